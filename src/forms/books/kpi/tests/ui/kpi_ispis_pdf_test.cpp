#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "forms/books/kpi/tests/kpi_knjiga.h"
#include "platform/report/ui/render.h"
#include "sample_report.h"

using namespace veltrano;
using namespace veltrano::kpi;

namespace {

using S = QString;

}  // namespace

// A book of 100 lines printed to PDF and read back: every page but the first
// starts with the sums the page before ended with, and the last page closes
// with the totals.
TEST(KpiIspisPdf, EachPageCarriesTheSumsThePageBeforeEndedWith) {
    test::KnjigaZaIspis k(100);
    QTemporaryDir mapa;
    const QString pdf = mapa.filePath(S("kpi.pdf"));
    k.m->ispis().postaviIzlaz([&](report::Report& r, NacinIspisa, const QString&) {
        report::writePdf(r, pdf);
        return true;
    });
    k.otvoriPanel();
    k.opcija().setItemIndex(CijelaGodina);
    ASSERT_TRUE(k.ispis().bt_ispis_2Click());
    QStringList stranice = sample::pdfText(pdf).split(u'\f');
    if (stranice.last().trimmed().isEmpty()) stranice.removeLast();
    const int n = int(stranice.size());
    ASSERT_GE(n, 3);
    const S dalje = S("Prijenos na iduću stranicu:"),
            prethodne = S("Prijenos s prethodne stranice:");
    EXPECT_FALSE(stranice[0].contains(prethodne));
    EXPECT_FALSE(stranice[n - 1].contains(dalje));
    EXPECT_TRUE(stranice[0].contains(S("OBRAZAC KPI")));
    EXPECT_TRUE(stranice[0].contains(S("Knjiga primitaka i izdataka za 2024. godinu")));
    EXPECT_TRUE(stranice[1].contains(S("stranica 2 od %1").arg(n)));
    for (int p = 1; p < n; ++p) {
        const QStringList nosi = sample::amountsAfter(stranice[p - 1], dalje);
        ASSERT_EQ(nosi.size(), 11) << "page " << p;
        EXPECT_EQ(sample::amountsAfter(stranice[p], prethodne), nosi) << "page " << p + 1;
    }
    const QStringList ukupno = sample::amountsAfter(stranice[n - 1], S("UKUPNO:"));
    ASSERT_EQ(ukupno.size(), 11);
    EXPECT_EQ(ukupno[0], S("5.050,00"));
    EXPECT_EQ(ukupno[10], S("50,00"));
    EXPECT_EQ(k.skriveni(), 0);
}

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "forms/books/kpr/kpr.h"
#include "platform/controls/controls.h"
#include "platform/report/report.h"
#include "platform/report/ui/render.h"
#include "sample_report.h"

using namespace veltrano;
using namespace veltrano::kpr;

namespace {

using S = QString;

}  // namespace

// A book of three pages printed to PDF and read back.
TEST(KprIspisPdf, EachPageCarriesTheSumsThePageBeforeEndedWith) {
    ControlRegistry k;
    ObrazacKpr m(k);
    k.get<EditControl>(polje(2)).setText(S("Ana Horvat"));
    for (int i = 0; i < 60; ++i) {
        if (i > 0) m.alati().dodajNaKraj();
        const int r = kPrviRed + i;
        m.tablica().editCell(StNadnevak, r, S("05.01.2024"));
        m.tablica().editCell(StOpis, r, S("Račun %1").arg(i + 1));
        m.tablica().editCell(StGotovina, r, S("1000,25"));
        m.tablica().editCell(StBezgotovinski, r, S("2"));
    }
    auto r = IzvjestajKpr();
    IspisKpr(*r, k);
    QTemporaryDir mapa;
    const QString pdf = mapa.filePath(S("kpr.pdf"));
    report::writePdf(*r, pdf);
    r->finishPrint();
    QStringList stranice = sample::pdfText(pdf).split(u'\f');
    if (stranice.last().trimmed().isEmpty()) stranice.removeLast();
    const int n = int(stranice.size());
    ASSERT_EQ(n, 3);
    const S dalje = S("Prijenos na iduću stranicu:"),
            prethodne = S("Prijenos s prethodne stranice:");
    EXPECT_TRUE(stranice[0].contains(S("KNJIGA PROMETA")));
    EXPECT_TRUE(sample::amountsAfter(stranice[0], prethodne).isEmpty())
        << "no carried sums on page 1";
    EXPECT_FALSE(stranice[n - 1].contains(dalje));
    for (int p = 1; p < n; ++p) {
        const QStringList nosi = sample::amountsAfter(stranice[p - 1], dalje);
        ASSERT_EQ(nosi.size(), 3) << p;
        EXPECT_EQ(sample::amountsAfter(stranice[p], prethodne), nosi) << p + 1;
    }
    EXPECT_EQ(sample::amountsAfter(stranice[n - 1], S("UKUPNO:")),
              (QStringList{"60.015,00", "120,00", "60.135,00"}));
    EXPECT_TRUE(stranice[1].contains(S("stranica 2 od 3")));
}

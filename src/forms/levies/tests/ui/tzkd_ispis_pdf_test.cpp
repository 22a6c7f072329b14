#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "forms/levies/tests/okolina.h"
#include "forms/levies/tzkd_ispis.h"
#include "platform/base/clock.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/report/report.h"
#include "platform/report/ui/render.h"
#include "sample_report.h"

using namespace veltrano;
using namespace veltrano::levies;
using veltrano::levies::test::s;

namespace {

// The texts a page's taxpayer and period print as.
struct Povrat {
    int stranica;
    const char* naziv;      // the taxpayer's name field
    const char* razdoblje;  // the report field of the period
};

}  // namespace

// Each return filled with a figure on every amount line, printed to PDF and
// read back: its taxpayer, its period and every amount as the return prints it.
TEST(TzKdIspisPdf, EveryReturnPrintsItsTaxpayerPeriodAndAmounts) {
    test::Okolina o;
    ControlRegistry& k = o.k;
    k.get<DateControl>(s("Spom16")).setText(s("01.01.2024"));
    k.get<DateControl>(s("Spom17")).setText(s("31.12.2024"));
    k.get<EditControl>(s("pp_mi_po_30")).setText(s("2025-03-01"));
    Grid& pp = k.get<GridControl>(s("sg_pp_mi_po")).grid();
    const QStringList red{s("1"), s("04812"), s("ZADAR"), s("2"), s("10000.5"), s("3"), s("300.02")};
    for (int c = 0; c < 7; ++c) pp.setCell(c, 0, red[c]);
    // TZ 1's breakdown: one unit and the totals.
    Grid& rz = k.get<GridControl>(s("sg_razrada")).grid();
    rz.setRowCount(3);
    const QStringList jedinica{s("5510"),       s("Hoteli"), s("Umag"),   s("1"),
                               s("A"),          s("0,14212"), s("80.000,00"), s("113,70"),
                               s("100,00"),     s("13,70"),  QString()};
    for (int c = 0; c < 11; ++c) rz.setCell(c, 1, jedinica[c]);
    rz.setCell(0, 2, s("UKUPNO"));
    rz.setCell(6, 2, s("80.000,00"));

    const Povrat stranice[] = {
        {KD, "KD_4", "kd_r_10"},       {TZ, "tz18_3", "tz18_rp_9"},
        {TZ1, "tz_3", "tz_rp_9"},      {OKFS, "SUME1", "sumeRep6a"},
        {SR, "Spom3", "SpomRep_16"},   {HGK, "hgk_fr_5", "hgk_rp_19"},
        {PPMIPO, "pp_mi_po_1", "r_pp_mi_po_31"}, {TZ2, "tz2_3", "tz2_rp_9_razdoblje"},
    };
    QTemporaryDir mapa;
    for (const Povrat& st : stranice) {
        const QString obveznik = s("Šišmiš d.o.o. Đurđevac ") + QString::number(st.stranica);
        k.get<EditControl>(s(st.naziv)).setText(obveznik);
        // A figure on every amount line, typed as a user types it.
        const PrijenosIspisa& p = prijenosIspisa(st.stranica);
        for (int n = 1; n <= p.zadnji; ++n)
            if (auto* a = k.find<AmountControl>(p.prozor + QString::number(n)))
                a->setText(a->decimals() == 0 ? QString::number(n)
                                              : QString::number(1000 * n) + s(".25"));
        if (st.stranica == TZ1) k.get<AmountControl>(s("tz_12")).setText(s("0.14212"));

        auto r = IzvjestajTzKd();
        IspisObrasca(*r, k, st.stranica);
        QStringList ocekivano{obveznik, r->text(s(st.razdoblje))};
        ASSERT_FALSE(ocekivano.last().isEmpty()) << st.stranica;
        for (int n = 1; n <= p.zadnji; ++n) {
            const auto* a = k.find<AmountControl>(p.prozor + QString::number(n));
            if (a && r->item(p.izvjestaj + QString::number(n)) && a->value() != 0)
                ocekivano << IspisVrijednost(*a);
        }
        if (st.stranica == TZ1)
            ocekivano << s("0,14212") << s("RAZRADA OBRAČUNA ČLANARINE") << s("Hoteli")
                      << s("Umag") << s("80.000,00") << s("UKUPNO") << s("za 2024. godinu");
        if (st.stranica == PPMIPO) ocekivano << s("10.000,50") << s("300,02") << s("ZADAR");
        ASSERT_GT(ocekivano.size(), 4) << st.stranica;

        const QString pdf = mapa.filePath(QStringLiteral("obrazac_%1.pdf").arg(st.stranica));
        report::writePdf(*r, pdf);
        r->finishPrint();
        const QString procitano = sample::pdfText(pdf);
        // One page a return; the breakdown on a page of its own.
        const int stranica = st.stranica == TZ1 ? 2 : 1;
        EXPECT_EQ(procitano.count(u'\f') + (procitano.endsWith(u'\f') ? 0 : 1), stranica)
            << st.stranica;
        for (const QString& t : ocekivano)
            EXPECT_TRUE(procitano.contains(t)) << st.stranica << " " << t.toStdString();
    }
    Clock::reset();
}

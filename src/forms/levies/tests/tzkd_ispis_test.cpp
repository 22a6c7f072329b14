#include "forms/levies/tzkd_ispis.h"

#include <gtest/gtest.h>

#include "forms/levies/tests/okolina.h"
#include "platform/base/clock.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"

using namespace veltrano;
using namespace veltrano::levies;
using veltrano::levies::test::s;

namespace {

struct Ispis : ::testing::Test {
    test::Okolina o;
    ControlRegistry& k = o.k;
    std::unique_ptr<report::Report> r = IzvjestajTzKd();

    void TearDown() override { Clock::reset(); }
    void tekst(const char* ime, const char* t) { k.get<EditControl>(s(ime)).setText(s(t)); }
    // The report as the page's print fills it.
    report::Report& ispisi(int stranica) {
        IspisStranice i = IspisLevyStranice(stranica);
        i.pripremi(*r, k);
        return *r;
    }
    QStringList vidljivi() const {
        QStringList v;
        for (const report::SubReport& sr : r->subReports())
            if (sr.visible) v << sr.name;
        return v;
    }
};

}  // namespace

// Each figure prints by its field's kind: an amount empty at 0, grouped with
// its field's decimals otherwise (a rate its five or four, a count none), a
// check box "DA" or "NE", a date with a point after the year; rates typed
// with a point or a comma print alike.
TEST_F(Ispis, FiguresPrintByTheirKind) {
    o.upisi("tz_12", "0.14212");
    o.upisi("tz_11", "1234.5");
    o.upisi("tz_14", "0");
    k.get<CheckBoxControl>(s("tz_36")).setChecked(true);
    o.upisi("hgk_fr_11", "0,0075");
    o.upisi("hgk_fr_3", "12");
    o.upisi("tz2_39", "3");
    o.upisi("tz2_49", "1234,5");
    o.upisi("Spom10", "0.0035");
    o.upisi("KD_13", "1234567.89");
    tekst("KD_4", "  Obrt Čačić  ");
    k.get<DateControl>(s("Spom16")).setText(s("01.01.2024"));
    const struct {
        int stranica;
        const char* polje;
        const char* ispis;
    } slucajevi[] = {
        {TZ1, "tz_rp_12", "0,14212"},
        {TZ1, "tz_rp_11", "1.234,50"},
        {TZ1, "tz_rp_14", ""},
        {TZ1, "tz_rp_36", "DA"},
        {HGK, "hgk_rp_11", "0,0075"},
        {HGK, "hgk_rp_3", "12"},
        {TZ2, "tz2_rp_39", "3"},
        {TZ2, "tz2_rp_49", "1.234,50"},
        {TZ2, "tz2_rp_46", ""},
        {SR, "SpomRep_10", "0,0035"},
        {SR, "SpomRep_16", "01.01.2024."},
        {KD, "kd_r_13", "1.234.567,89"},
        {KD, "kd_r_4", "Obrt Čačić"},
        {KD, "kd_r_12", ""},
    };
    for (const auto& c : slucajevi) {
        ispisi(c.stranica);
        EXPECT_EQ(r->text(s(c.polje)), s(c.ispis)) << c.polje;
    }
    // A check box left empty prints "NE".
    k.get<CheckBoxControl>(s("tz_36")).setChecked(false);
    EXPECT_EQ(ispisi(TZ1).text(s("tz_rp_36")), s("NE"));
}

// Only the page's own return is shown, whichever page printed before; TZ 1
// adds its breakdown only when the breakdown has rows.
TEST_F(Ispis, OnlyThePagesReturnIsShown) {
    for (int st = 0; st < BrojStranica; ++st) {
        ispisi(st);
        EXPECT_EQ(vidljivi(), QStringList{podizvjestajStranice(st)}) << st;
    }
    ispisi(KD);
    for (const char* ime : {"lb_kd_hok", "lb_kd_pok", "lb_kd_uo", "kd_r_1", "kd_r_2", "kd_r_3"})
        ASSERT_NE(r->item(s(ime)), nullptr) << ime;
}

// The breakdown by units: rows from 1, the totals row last in bold without
// activity, place and group; its heading names the taxpayer and the year.
TEST_F(Ispis, TheBreakdownPrintsItsRowsAndTotals) {
    tekst("tz_25", "Ana");
    tekst("tz_26", "Kovač");
    Grid& g = k.get<GridControl>(s("sg_razrada")).grid();
    g.setRowCount(3);
    const QStringList red{s("5510"),   s("Hoteli"),  s("Zagreb"),     s("1"),
                          s("A"),      s("0,14212"), s("100.000,00"), s("142,12"),
                          s("100,00"), s("42,12"),   QString()};
    for (int c = 0; c < 11; ++c) g.setCell(c, 1, red[c]);
    g.setCell(0, 2, s("UKUPNO"));
    g.setCell(1, 2, s("x"));
    g.setCell(7, 2, s("142,12"));
    ispisi(TZ1);
    EXPECT_EQ(vidljivi(), (QStringList{s("rp_obr_02"), s("rp_tz_razrada")}));
    EXPECT_EQ(r->text(s("tz_rp_3")), s("Ana Kovač"));
    EXPECT_EQ(r->text(s("lb_tz_razrada_obveznik")), s("Ana Kovač"));
    auto& godina = k.get<ComboControl>(s("cb_godina_tz"));
    godina.setItemIndex(godina.indexOfText(s("2023")));
    ispisi(TZ1);
    EXPECT_EQ(r->text(s("lb_tz_razrada_godina")), s("za 2023. godinu"));
    godina.setItemIndex(0);
    ispisi(TZ1);
    EXPECT_EQ(r->text(s("lb_tz_razrada_godina")), s("za 2011. godinu"));
    report::SubReport* sr = r->subReport(s("rp_tz_razrada"));
    ASSERT_TRUE(sr->pipeline);
    EXPECT_EQ(sr->pipeline->firstRecord(), 1);
    EXPECT_EQ(sr->pipeline->recordCount(), 2);
    EXPECT_EQ(sr->pipeline->value(1, s("stopa")), s("0,14212"));
    EXPECT_EQ(sr->pipeline->value(2, s("OBVEZA")), s("142,12"));

    const report::Document d = report::layout(*r, report::ApproximateMetrics());
    const QStringList svi = d.texts(1);
    for (const char* t : {"Hoteli", "Zagreb", "100.000,00", "UKUPNO", "142,12"})
        EXPECT_TRUE(svi.contains(s(t))) << t;
    EXPECT_FALSE(svi.contains(s("x")));
    const auto obveze = d.find(s("rz_Obveza"));
    ASSERT_EQ(obveze.size(), 2u);
    EXPECT_FALSE(obveze[0].second->font.bold);
    EXPECT_TRUE(obveze[1].second->font.bold);

    // The header row alone, or an empty first row: the return only.
    g.setRowCount(2);
    for (int c = 0; c < 11; ++c) g.setCell(c, 1, QString());
    ispisi(TZ1);
    EXPECT_EQ(vidljivi(), QStringList{s("rp_obr_02")});
    EXPECT_EQ(RazradaPolje(g, 0, s("Sifra")), QString());
    EXPECT_EQ(RazradaPolje(g, 1, s("nepoznato")), QString());
}

// The composed texts of each page.
TEST_F(Ispis, EachPageComposesItsTexts) {
    // TZ 2: the period without the first year, the OIB line, the shapes.
    k.get<DateControl>(s("tz2_9a")).setText(s("01.01.2024"));
    k.get<DateControl>(s("tz2_10a")).setText(s("31.12.2024"));
    tekst("tz2_3", "Apartmani Đurđa");
    tekst("tz2_4", "12345678903");
    tekst("tz2_5", "Poreč");
    tekst("tz2_23", "Obala");
    tekst("tz2_24", "7");
    tekst("tz2_6", "348");
    k.get<CheckBoxControl>(s("tz2_46")).setChecked(true);
    ispisi(TZ2);
    EXPECT_EQ(r->text(s("tz2_rp_9_razdoblje")), s("od 1. siječnja do 31. prosinca 2024. godine"));
    EXPECT_EQ(r->text(s("tz2_rp_4_OIB")), s("12345678903, Apartmani Đurđa, Poreč, Obala 7"));
    EXPECT_EQ(r->text(s("tz2_rp_6_grad")), s("348, Poreč"));
    EXPECT_TRUE(r->item(s("tz2_rp_46_da"))->visible);
    EXPECT_FALSE(r->item(s("tz2_rp_46_ne"))->visible);
    EXPECT_FALSE(r->item(s("tz2_rp_47_da"))->visible);
    EXPECT_TRUE(r->item(s("tz2_rp_47_ne"))->visible);

    // OKFŠ: the rate as the page shows it with "%", the period and the year.
    auto& godina = k.get<ComboControl>(s("cb_godina_sume"));
    godina.userSelect(godina.indexOfText(s("2023")));
    k.get<AmountControl>(s("sume9a")).setValue(0.01726L);
    ispisi(OKFS);
    EXPECT_EQ(r->text(s("sumeRep9a")), s("0,01726%"));
    EXPECT_EQ(r->text(s("sumeRep6a")),
              s("ZA RAZDOBLJE od: 1. siječnja 2023. do: 31. prosinca 2023."));
    EXPECT_EQ(r->text(s("sumeRepZaGodinu")), s("OBRAZAC OKFŠ za 2023 godinu"));

    // SR and TZ: the person's name when the page has no company name.
    tekst("Spom21", "Ivo");
    tekst("Spom22", "Horvat");
    tekst("Spom5", "Split");
    tekst("Spom23", "Riva");
    tekst("Spom24", "1");
    ispisi(SR);
    EXPECT_EQ(r->text(s("SpomRep_3")), s("Ivo Horvat"));
    EXPECT_EQ(r->text(s("SpomRep_5")), s("Split, Riva 1"));
    tekst("tz18_3", "Hotel Šipan d.o.o.");
    ispisi(TZ);
    EXPECT_EQ(r->text(s("tz18_rp_3a")), s("Hotel Šipan d.o.o."));

    // HGK: the fee label's caption.
    k.get<LabelControl>(s("hgk_fr_obveza")).setText(s("Obveza članarine: Druga"));
    ispisi(HGK);
    EXPECT_EQ(r->text(s("hgk_rp_16a")), s("Obveza članarine: Druga"));
}

// PP-MI-PO: the person's name, the address, the month and year, the totals
// and the municipality rows with their amounts as the grid shows them.
TEST_F(Ispis, TheConsumptionTaxReportPrintsItsRows) {
    tekst("pp_mi_po_2", "Ana");
    tekst("pp_mi_po_3", "Kovač");
    tekst("pp_mi_po_4", "Zadar");
    tekst("pp_mi_po_5", "Put Bokanjca");
    tekst("pp_mi_po_6", "3");
    k.get<EditControl>(s("pp_mi_po_30")).setText(s("2025-03-01"));
    Grid& g = k.get<GridControl>(s("sg_pp_mi_po")).grid();
    g.setRowCount(2);
    const QStringList r0{s("1"), s("04812"), s("ZADAR"), s("2"), s("10000.5"), s("3"), s("300.02")};
    for (int c = 0; c < 7; ++c) g.setCell(c, 0, r0[c]);
    g.setCell(0, 1, s("2"));
    g.setCell(2, 1, s("NIN"));
    g.setCell(4, 1, s("-"));
    Grid& suma = k.get<GridControl>(s("sg_pp_mi_po_suma")).grid();
    suma.setCell(3, 0, s("2"));
    suma.setCell(4, 0, s("10.000,50"));
    suma.setCell(6, 0, s("300,02"));
    ispisi(PPMIPO);
    EXPECT_EQ(r->text(s("r_pp_mi_po_1")), s("Ana Kovač"));
    EXPECT_EQ(r->text(s("r_pp_mi_po_4")), s("Zadar, Put Bokanjca 3"));
    EXPECT_EQ(r->text(s("r_pp_mi_po_30")), s("03"));
    EXPECT_EQ(r->text(s("r_pp_mi_po_31")), s("2025"));
    EXPECT_EQ(r->text(s("r_pp_mi_po_ukupno")), s("300,02"));
    EXPECT_EQ(r->text(s("r_pp_mi_po_ukupno_osn")), s("10.000,50"));
    EXPECT_EQ(r->text(s("r_pp_mi_po_ukupno_obj")), s("2"));
    report::SubReport* sr = r->subReport(s("rp_obr_pp_mi_po"));
    ASSERT_TRUE(sr->pipeline);
    EXPECT_EQ(sr->pipeline->firstRecord(), 0);
    EXPECT_EQ(sr->pipeline->recordCount(), 2);
    EXPECT_EQ(sr->pipeline->value(0, s("c4")), s("10.000,50"));
    EXPECT_EQ(sr->pipeline->value(0, s("C2")), s("ZADAR"));
    EXPECT_EQ(sr->pipeline->value(1, s("c4")), s("-"));
    EXPECT_EQ(sr->pipeline->value(1, s("c9")), QString());
}

// Every page's return fits the report's pages, and the breakdown follows TZ 1.
TEST_F(Ispis, EveryReturnLaysOutOnItsPages) {
    EXPECT_EQ(r->maxPages, 7);
    EXPECT_DOUBLE_EQ(r->margins.left, 14);
    EXPECT_DOUBLE_EQ(r->margins.top, 10);
    for (int st = 0; st < BrojStranica; ++st) {
        ispisi(st);
        const report::Document d = report::layout(*r, report::ApproximateMetrics());
        EXPECT_EQ(d.pageCount(), 1) << st;
        for (const report::Element& e : d.pages[0].elements) {
            EXPECT_LE(e.y + e.height, 287.01) << st << " " << e.name.toStdString();
            EXPECT_LE(e.x + e.width, 196.01) << st << " " << e.name.toStdString();
        }
    }
}

/*
 * Checks printing and the spreadsheet copy from the outside: a test builds a book through the
 * fixture KnjigaZaIspis, opens the panel, sets its controls by name and calls the print or Excel
 * command. The fixture keeps what the grid showed during the print and the last document laid out,
 * so a test can compare paper, grid and sums both during and after a run. Unless a test changes
 * it, line n carries the amount n in column 5, which makes the expected sums easy to work out.
 */
#include "forms/books/kpi/kpi_ispis.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "forms/books/kpi/tests/kpi_knjiga.h"
#include "xlsx_citac.h"

using namespace veltrano;
using namespace veltrano::kpi;
using veltrano::kpi::test::KnjigaZaIspis;

namespace {

using S = QString;

// Both ends are included: 5 and 8 give "5", "6", "7", "8".
QStringList brojevi(int od, int do_) {
    QStringList out;
    for (int k = od; k <= do_; ++k) out << QString::number(k);
    return out;
}

}  // namespace

// Every case gets a fresh book of 20 lines, so no choice or tick leaks into the next one.
TEST(KpiIspis, EachRangePrintsItsLinesWithTheirSumsAndLeavesTheBookWhole) {
    struct Slucaj {
        const char* naziv;
        std::function<void(KnjigaZaIspis&)> odaberi;
        QStringList linije;
    };
    const Slucaj slucajevi[] = {
        {"lines 5 to 8",
         [](KnjigaZaIspis& k) {
             k.kontrole.get<SpinEditControl>(S("ce_ispis_od")).setValue(5);
             k.kontrole.get<SpinEditControl>(S("ce_ispis_do")).setValue(8);
         },
         brojevi(5, 8)},
        {"month 3",
         [](KnjigaZaIspis& k) { k.kontrole.get<ComboControl>(S("cb_ispis_mjesec")).userSelect(2); },
         {S("3"), S("15")}},
        {"the whole year", [](KnjigaZaIspis& k) { k.opcija().setItemIndex(CijelaGodina); },
         brojevi(1, 20)},
        {"ticked lines 2 and 4, then 4 unticked",
         [](KnjigaZaIspis& k) {
             RowMarks& m = RowMarks::of(k.m->sg_1());
             m.setTicked(kPrviRed + 1, true);
             m.setTicked(kPrviRed + 3, true);
             m.setTicked(kPrviRed + 3, false);
             EXPECT_EQ(k.opcija().itemIndex(), -1) << "unticking clears the choice";
             // Must come after the ticking, because the unticking above has just cleared the
             // option.
             k.opcija().setItemIndex(Odabrani);
         },
         {S("2")}},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.naziv);
        KnjigaZaIspis k(20);
        // 1 + 2 + ... + 20 = 210, kept to compare with the sum after the print.
        const QString cijela = k.iznos(S("zbr_5"));
        EXPECT_EQ(cijela, S("210,00"));
        k.otvoriPanel();
        s.odaberi(k);
        ASSERT_TRUE(k.ispis().bt_ispis_2Click());
        // Recorded while the print ran; afterwards the hidden lines are back and the grid could no
        // longer show this.
        EXPECT_EQ(k.prikazaneTijekom, s.linije) << "the grid shows only the printed lines";
        qint64 zbroj = 0;
        for (const QString& l : s.linije) zbroj += l.toInt();
        const QString ocekivano = S("%1,00").arg(zbroj);
        EXPECT_EQ(k.zbrojTijekom, ocekivano);
        EXPECT_EQ(k.tekstovi(S("pp_Iznos1")), s.linije);
        EXPECT_EQ(k.zadnji.text(S("zbr_l_5")), ocekivano) << "UKUPNO holds the printed lines' sums";
        EXPECT_EQ(k.zadnji.text(S("lb_ukupno")), S("UKUPNO:"));
        // From here on the checks concern the clean-up: no hidden row, the full sum again and an
        // empty status label.
        EXPECT_EQ(k.skriveni(), 0) << "the book is whole again";
        EXPECT_EQ(k.iznos(S("zbr_5")), cijela);
        EXPECT_EQ(k.kontrole.get<LabelControl>(S("lb_ispis")).text(), QString());
    }
}

TEST(KpiIspis, RefusedPrintsSayWhyAndChangeNothing) {
    struct Slucaj {
        const char* naziv;
        std::function<void(KnjigaZaIspis&)> odaberi;
        QString poruka;
    };
    const Slucaj slucajevi[] = {
        {"no range", [](KnjigaZaIspis&) {}, S("Nije odabrana opcija ispisa.")},
        {"no ticked line", [](KnjigaZaIspis& k) { k.opcija().setItemIndex(Odabrani); },
         S("Nije odabran niti jedan primitak/izdatak.")},
        {"no month",
         [](KnjigaZaIspis& k) {
             // Opening a book chooses month "1"; the combo may still be emptied.
             k.kontrole.get<ComboControl>(S("cb_ispis_mjesec")).setItemIndex(-1);
             // The option is chosen outright after emptying the month, so the refusal is about the
             // missing month and not a missing range.
             k.opcija().setItemIndex(PoMjesecu);
         },
         S("Nije odabran mjesec!")},
        {"a month without lines",
         [](KnjigaZaIspis& k) { k.kontrole.get<ComboControl>(S("cb_ispis_mjesec")).userSelect(2); },
         S("Nema zapisa u odabranom mjesecu.")},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.naziv);
        // Every line in January or February: March has none.
        KnjigaZaIspis k(6, [](int n) { return S("05.0%1.2024").arg(n % 2 + 1); });
        k.otvoriPanel();
        s.odaberi(k);
        // Taken after the choice is made, so the comparison below covers only what the refused
        // print did.
        const QString prije = k.iznos(S("zbr_5"));
        EXPECT_FALSE(k.ispis().bt_ispis_2Click());
        // The output was not reached even once.
        EXPECT_EQ(k.ispisa, 0);
        // Stops the test here when no message came, since last() must not be called on an empty
        // list.
        ASSERT_FALSE(k.m->poruke().isEmpty());
        EXPECT_EQ(k.m->poruke().last(), s.poruka);
        EXPECT_EQ(k.skriveni(), 0);
        EXPECT_EQ(k.iznos(S("zbr_5")), prije);
        EXPECT_EQ(k.kontrole.get<LabelControl>(S("lb_ispis")).text(), QString());
    }
}

// The third line gets a number that cannot be compared with a range. The message has to quote it
// so the user can find the line, and no line may remain hidden.
TEST(KpiIspis, ALineNumberThatIsNoNumberStopsTheRangePrint) {
    KnjigaZaIspis k(5);
    k.m->sg_1().setCell(0, kPrviRed + 2, S("3a"));
    k.otvoriPanel();
    k.kontrole.get<SpinEditControl>(S("ce_ispis_od")).setValue(2);
    EXPECT_FALSE(k.ispis().bt_ispis_2Click());
    EXPECT_TRUE(k.m->poruke().last().contains(S("\"3a\""))) << k.m->poruke().last().toStdString();
    EXPECT_EQ(k.skriveni(), 0);
}

// One long run on a single book: the steps build on each other, so their order matters.
TEST(KpiIspis, ThePanelsRulesSelectOptionsAndTakeTheFilterAway) {
    KnjigaZaIspis k(12);
    EXPECT_EQ(k.opcija().itemIndex(), -1) << "no range is chosen at first";
    EXPECT_EQ(k.kontrole.get<RadioGroupControl>(S("rb_ispis_izlaz")).itemIndex(), SPregledom);
    EXPECT_EQ(k.kontrole.get<ComboControl>(S("cb_kpi_odaberi")).text(), S("KPI"));
    k.otvoriPanel();
    EXPECT_TRUE(k.m->zakljucano()) << "saving and the line commands are locked";
    EXPECT_FALSE(k.kontrole.get<ButtonControl>(S("bt_red_dodaj")).enabled());
    EXPECT_TRUE(RowMarks::of(k.m->sg_1()).hasTick(0, kPrviRed));
    // Index 4 is month 5; picking it is enough to select the month range.
    k.kontrole.get<ComboControl>(S("cb_ispis_mjesec")).userSelect(4);
    EXPECT_EQ(k.opcija().itemIndex(), PoMjesecu);
    auto& od = k.kontrole.get<SpinEditControl>(S("ce_ispis_od"));
    auto& do_ = k.kontrole.get<SpinEditControl>(S("ce_ispis_do"));
    // The upper bound is still below 7 at this point, so it is pushed to 7 + 1 = 8.
    od.setValue(7);
    EXPECT_EQ(k.opcija().itemIndex(), OdDo);
    EXPECT_EQ(do_.value(), 8) << "\"do\" below \"od\" becomes \"od\" + 1";
    // 10 is above 7, so the lower bound has no reason to move.
    do_.setValue(10);
    EXPECT_EQ(od.value(), 7);

    // A standing filter: "Ispiši filtrirano" keeps it, the others take it away.
    const auto filtriraj = [&] {
        // In a lambda a failed ASSERT only leaves the lambda; the test itself would go on.
        ASSERT_TRUE(k.m->Filtriraj({3, S("Usluga 1")}, true));
        ASSERT_TRUE(k.m->filtrirano());
    };
    filtriraj();
    k.opcija().setItemIndex(Filtrirano);
    EXPECT_TRUE(k.m->filtrirano());
    ASSERT_TRUE(k.ispis().bt_ispis_2Click());
    // Of twelve lines, those whose description matches "Usluga 1" are 1 and 10 to 12.
    EXPECT_EQ(k.prikazaneTijekom, (QStringList{"1", "10", "11", "12"}));
    EXPECT_TRUE(k.m->filtrirano()) << "the filter stays after printing what it shows";
    // Choosing another range is enough to drop the filter; no print is needed.
    k.opcija().setItemIndex(CijelaGodina);
    EXPECT_FALSE(k.m->filtrirano());

    // A tick among filtered lines takes the filter away and every box is unticked.
    filtriraj();
    // The same marks object is used again after the panel closes, to see that its boxes are gone.
    RowMarks& m = RowMarks::of(k.m->sg_1());
    m.setTicked(kPrviRed, true);
    EXPECT_FALSE(k.m->filtrirano());
    EXPECT_TRUE(m.tickedRows().empty());
    // The boxes themselves remain; only the ticks were removed.
    EXPECT_TRUE(m.hasTick(0, kPrviRed + 5));

    // Closing the panel unlocks and takes the boxes away; closing the filter
    // panel closes it too, with month "1" and the range 1 to 2.
    k.ispis().bt_ispisClick();
    EXPECT_FALSE(k.m->zakljucano());
    EXPECT_FALSE(m.ticksShown());
    k.otvoriPanel();
    k.m->FilterIspisPonisti();
    EXPECT_FALSE(k.ispis().panelPrikazan());
    EXPECT_EQ(k.kontrole.get<ComboControl>(S("cb_ispis_mjesec")).text(), S("1"));
    EXPECT_EQ(od.value(), 1);
    EXPECT_EQ(do_.value(), 2);
}

// The depreciation line needs both the whole-year range and a number in amrt_1. The second case
// fills in a description and an amount but no number, the third has the number but prints a range;
// neither shows the line or the grand total.
TEST(KpiIspis, TheDepreciationLinePrintsWithTheWholeYearOnly) {
    struct Slucaj {
        int opcija;
        const char* amrt1;
        bool ispisana;
    } slucajevi[] = {
        {CijelaGodina, "21", true},
        {CijelaGodina, "", false},
        {OdDo, "21", false},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.amrt1);
        KnjigaZaIspis k(3);
        k.kontrole.get<EditControl>(S("amrt_1")).setText(QString::fromLatin1(s.amrt1));
        k.kontrole.get<EditControl>(S("amrt_4")).setText(S("Amortizacija opreme"));
        k.kontrole.get<AmountControl>(S("amrt_12")).setValue(100);
        k.otvoriPanel();
        k.opcija().setItemIndex(s.opcija);
        ASSERT_TRUE(k.ispis().bt_ispis_2Click());
        // The last page is read because the depreciation and the grand total come after the book's
        // lines.
        const QStringList stranica = k.zadnji.texts(k.zadnji.pageCount() - 1);
        EXPECT_EQ(stranica.contains(S("Amortizacija")), s.ispisana);
        EXPECT_EQ(stranica.contains(S("SVEUKUPNO:")), s.ispisana);
        EXPECT_EQ(stranica.contains(S("Amortizacija opreme")), s.ispisana);
        if (s.ispisana) {
            EXPECT_EQ(k.zadnji.text(S("amrt_l_12")), S("100,00"));
            // The printed lines add nothing in column 12, so the grand total there equals the
            // 100,00 of depreciation.
            EXPECT_EQ(k.zadnji.text(S("svk_l_12")), S("100,00"));
        }
    }
}

// Follows the taxpayer's data from the list into the title page and the PDF name, here "Obrazac
// KPI_" + "Frizer Ana" + "_" + "2024".
TEST(KpiIspis, TheTitleTellsTheTaxpayerAndTheYear) {
    KnjigaZaIspis k(2);
    k.otvoriPanel();
    k.opcija().setItemIndex(CijelaGodina);
    k.kontrole.get<RadioGroupControl>(S("rb_ispis_izlaz")).setItemIndex(UPdf);
    ASSERT_TRUE(k.ispis().bt_ispis_2Click());
    EXPECT_EQ(k.nacin, UPdf);
    EXPECT_EQ(k.naziv, S("Obrazac KPI_Frizer Ana_2024"));
    const report::Document& d = k.zadnji;
    EXPECT_EQ(d.text(S("doh_z_r_4")), S("Knjiga primitaka i izdataka za 2024. godinu"));
    EXPECT_EQ(d.text(S("ispis_1")), S("Frizerski obrt, Frizer Ana"));
    EXPECT_EQ(d.text(S("ispis_2")), S("9602"));
    EXPECT_EQ(d.text(S("ispis_4")), S("Ana Horvat"));
    EXPECT_EQ(d.text(S("ispis_6")), S("Zagreb, Ilica 5"));
    EXPECT_EQ(d.text(S("ispis_9")), S("12345678903"));
    EXPECT_EQ(d.text(S("pp_Iznos2")), S("10.01.2024.")) << "the date ends with a dot";
    EXPECT_EQ(d.text(S("pp_Iznos9")), S("1,00"));
    EXPECT_EQ(d.text(S("pp_Iznos15")), S("0,50"));
    // Only the activity when there is no business name.
    k.m->sg_obrti().setCell(kNazivObrta, 1, {});
    // A second print from the same open panel: the list is read anew, and without a business name
    // the comma goes too.
    ASSERT_TRUE(k.ispis().bt_ispis_2Click());
    EXPECT_EQ(k.zadnji.text(S("ispis_1")), S("Frizerski obrt"));
}

TEST(KpiIspis, ALineWithoutANumberIsNotPrintedButCarriesItsSums) {
    KnjigaZaIspis k(4);
    k.m->sg_1().setCell(0, kPrviRed + 1, {});
    k.otvoriPanel();
    k.opcija().setItemIndex(CijelaGodina);
    ASSERT_TRUE(k.ispis().bt_ispis_2Click());
    EXPECT_EQ(k.tekstovi(S("pp_Iznos1")), (QStringList{"1", "3", "4"}));
    EXPECT_EQ(k.zadnji.text(S("zbr_l_5")), S("10,00"));
}

TEST(KpiIspis, TheSummaryShowsBaseAndIncome) {
    KnjigaZaIspis k(1);
    Grid& g = k.m->sg_1();
    g.setCell(kPrviIznos, kPrviRed, S("10000,00"));
    g.setCell(9, kPrviRed, S("4000,00"));
    // The cells were written directly, so the row's totals are worked out first and the column
    // sums after them; the summary needs both.
    PravilaRetka(g, kPrviRed);
    k.m->ZbrojKolona();
    k.kontrole.get<AmountControl>(S("amrt_12")).setValue(250);
    k.otvoriPanel();
    k.opcija().setItemIndex(CijelaGodina);
    // The second report choice is the summary; the first is the book itself.
    k.kontrole.get<ComboControl>(S("cb_kpi_odaberi")).setItemIndex(1);
    ASSERT_TRUE(k.ispis().bt_ispis_2Click());
    const report::Document& d = k.zadnji;
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.text(S("kpi_rp_sm_09")), S("10.000,00"));
    EXPECT_EQ(d.text(S("kpi_rp_sm_15")), S("4.000,00"));
    EXPECT_EQ(d.text(S("kpi_rp_sm_12a")), S("250,00"));
    EXPECT_EQ(d.text(S("kpi_rp_sm_12")), S("250,00"));
    // 10.000,00 - 4.000,00 = 6.000,00. The 250,00 of depreciation appears in its own fields and
    // changes neither the base nor the income here.
    EXPECT_EQ(d.text(S("kpi_rp_sm_oporez")), S("6.000,00"));
    EXPECT_EQ(d.text(S("kpi_rp_sm_doh")), S("6.000,00"));
    EXPECT_EQ(d.text(S("kpi_rp_sm_naziv")), S("Frizer Ana"));
    EXPECT_EQ(d.text(S("kpi_rp_sm_adresa")), S("Ilica 5, Zagreb"));
    EXPECT_EQ(d.text(S("kpi_rp_sm_razdoblje")), S("2024"));
}

TEST(KpiIspis, TheBooksPagesCarryTheirSums) {
    KnjigaZaIspis k(100);
    k.otvoriPanel();
    k.opcija().setItemIndex(CijelaGodina);
    ASSERT_TRUE(k.ispis().bt_ispis_2Click());
    const report::Document& d = k.zadnji;
    const int n = d.pageCount();
    // Three pages guarantee a middle one that both receives and passes on sums.
    ASSERT_GE(n, 3);
    EXPECT_EQ(d.text(S("ispis_p0_5"), 0), QString()) << "nothing is carried onto page 1";
    EXPECT_EQ(d.text(S("ispis_p1_5"), n - 1), QString()) << "nor out of the last page";
    // Page indexes start at 0. What page p shows as brought forward must equal, in each column,
    // what page p - 1 carried out.
    for (int p = 1; p < n; ++p)
        for (int c = 5; c <= 15; ++c)
            EXPECT_EQ(d.text(S("ispis_p0_%1").arg(c), p), d.text(S("ispis_p1_%1").arg(c), p - 1))
                << "page " << p + 1 << " column " << c;
    // 1 + 2 + ... + 100 = 5050.
    EXPECT_EQ(d.text(S("zbr_l_5"), n - 1), S("5.050,00"));
    EXPECT_EQ(d.text(S("lb_stranica"), 1), S("stranica 2 od %1").arg(n));
}

// The print panel is never opened: the copy follows the filter standing on the grid.
TEST(KpiIspis, TheWorkbookHoldsTheTitlesAndTheLinesShown) {
    KnjigaZaIspis k(12);
    ASSERT_TRUE(k.m->Filtriraj({3, S("Usluga 1")}, true));
    k.ispis().bt_excelClick();
    const QString put = k.m->ImeDirOdabranog(Tablica);
    EXPECT_TRUE(put.endsWith(S("/Frizerski obrt_2024.xlsx")));
    EXPECT_EQ(k.m->poruke().last(), S("Sljedeći excel dokument je kreiran: \r") + put);
    const auto redovi = veltrano::test::citajXlsx(put);
    // Three title rows and the four lines matching the filter. The row indexes used below depend
    // on this count.
    ASSERT_EQ(redovi.size(), 3u + 4u);
    EXPECT_EQ(redovi[0].value(0), S("R. br."));
    EXPECT_EQ(redovi[1].value(4), S("U GOTOVINI"));
    EXPECT_EQ(redovi[2].value(8), S("9 (5+6+7-8)"));
    QStringList linije;
    for (size_t r = 3; r < redovi.size(); ++r) linije << redovi[r].value(0);
    EXPECT_EQ(linije, (QStringList{"1", "10", "11", "12"}));
    EXPECT_EQ(redovi[4].value(1), S("10.10.2024"));
    EXPECT_EQ(redovi[4].value(4), S("10,00")) << "cells as the grid shows them";
}

TEST(KpiIspis, AWorkbookThatCannotBeWrittenLeavesTheOldOne) {
    KnjigaZaIspis k(2);
    const QString put = k.m->ImeDirOdabranog(Tablica);
    {
        // The inner block closes the file, so its bytes are on disk before the export runs.
        QFile stari(put);
        ASSERT_TRUE(stari.open(QIODevice::WriteOnly));
        stari.write("stari");
    }
    // A description longer than a spreadsheet cell holds: the write fails.
    k.m->sg_1().setCell(3, kPrviRed, QString(40000, u'x'));
    k.ispis().bt_excelClick();
    EXPECT_TRUE(k.m->poruke().last().startsWith(S("Program nije mogao kreirati excel dokument.")));
    QFile stari(put);
    ASSERT_TRUE(stari.open(QIODevice::ReadOnly));
    // The old bytes must survive, so a failed export may not truncate or replace the file first.
    EXPECT_EQ(stari.readAll(), QByteArray("stari"));
}

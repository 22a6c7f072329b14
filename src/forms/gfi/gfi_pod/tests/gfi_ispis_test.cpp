/*
 * Checks the functions that turn the general data and the sheet lines into printable text and
 * layout, without a window or a report. Most tests walk a table of cases, and SCOPED_TRACE names
 * the case that failed. opciPodaci fills the Grid that the label, date and general-data tests
 * read, so changing a value there also changes the expected texts. The line tests pass plain field
 * lists to a layout function and compare its answer as one string, and the print-file test fills a
 * grid of its own.
 */
#include "forms/gfi/gfi_pod/gfi_ispis.h"

#include <gtest/gtest.h>

#include "forms/gfi/gfi_pod/gfi_jezik.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"
#include "platform/grid/sheet.h"

using namespace veltrano;
using namespace veltrano::gfi;

namespace {

// Column 1 holds the values and the row tells which datum it is; setCell takes the column first.
// The expected texts show the use: rows 18, 16 and 17 become label 21, "Ilica 5, 10000  Zagreb",
// and rows 2 and 3 give the period. With 59 rows the highest index is 58, which covers the last
// row filled here, 55.
void opciPodaci(Grid& g) {
    g.setColCount(4);
    g.setRowCount(59);
    g.setCell(1, 2, QStringLiteral("01.01.2024"));
    g.setCell(1, 3, QStringLiteral("31.12.2024"));
    // This date ends in a dot and the two above do not. Both forms have to parse, as label 13
    // prints this one as "February 28, 2025".
    g.setCell(1, 54, QStringLiteral("28.02.2025."));
    g.setCell(1, 12, QStringLiteral("12345678903"));
    g.setCell(1, 15, QStringLiteral("Kovač d.o.o."));
    g.setCell(1, 16, QStringLiteral("10000"));
    g.setCell(1, 17, QStringLiteral("Zagreb"));
    g.setCell(1, 18, QStringLiteral("Ilica 5"));
    g.setCell(1, 24, QStringLiteral("6920"));
    g.setCell(1, 29, QStringLiteral("21"));
    g.setCell(1, 55, QStringLiteral("Split"));
}

}  // namespace

// The balance sheet states a single day, the period end from row 3, so its label 2 reads "As of
// December 31, 2024", while the P&L and the direct cash flow state the whole span of rows 2 and 3.
// The additional data ignores the language: with German its label 3 gives "Obrazac POD-DOP", where
// the balance sheet gives "Formular POD-BIL".
TEST(GfiIspis, LabelTextsByLanguageAndSheet) {
    Grid g;
    opciPodaci(g);
    struct Slucaj {
        int n, jezik, list;
        const char* tekst;
    };
    const Slucaj slucajevi[] = {
        {1, OdabirJezika, IspisBil, "Bilanca"},  // no language chosen prints Croatian
        {1, Engleski, IspisRdg, "Profit and Loss Account"},
        {1, Njemacki, IspisNti, "Kapitalflussrechnung - Indirekte Methode"},
        {1, Engleski, IspisDop, "Dodatni podaci"},
        {2, Hrvatski, IspisBil, "stanje na dan 31. prosinca 2024."},
        {2, Engleski, IspisBil, "As of December 31, 2024"},
        {2, Engleski, IspisRdg, "For the period from January 1, 2024 to December 31, 2024"},
        {2, Njemacki, IspisNtd, "für die Zeit vom 1. Januar 2024 bis zum 31. Dezember 2024"},
        {2, Hrvatski, IspisRdg, "za razdoblje od 1. siječnja 2024. do 31. prosinca 2024."},
        {3, Engleski, IspisNtd, "Form POD-NTD"},
        {3, Njemacki, IspisDop, "Obrazac POD-DOP"},
        {3, Njemacki, IspisBil, "Formular POD-BIL"},
        {4, Njemacki, IspisBil, "(in Euro)"},
        {5, Engleski, IspisBil, "Enterpreneur"},
        {6, Njemacki, IspisRdg, "UST-ID"},
        {9, Engleski, IspisBil, "In"},
        {12, Njemacki, IspisBil, "Vertreter des Unternehmers"},
        {13, Engleski, IspisBil, "February 28, 2025"},
        {14, Hrvatski, IspisBil, "Naziv pozicije"},
        {15, Njemacki, IspisBil, "EDV"},
        {16, Njemacki, IspisBil, "Nr. Erläut."},
        {17, Njemacki, IspisBil, "Vorjahr (Neto)"},
        {18, Hrvatski, IspisNti, "Tekuća godina"},
        {19, Engleski, IspisBil, "Kovač d.o.o."},
        {20, Hrvatski, IspisBil, "12345678903"},
        {21, Hrvatski, IspisBil, "Ilica 5, 10000  Zagreb"},
        {22, Hrvatski, IspisBil, "6920"},
        {23, Hrvatski, IspisBil, "Split"},
        {24, Hrvatski, IspisBil, "21"},
        {25, Njemacki, IspisBil, "Kovač d.o.o."},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(testing::Message() << s.n << "/" << s.jezik << "/" << s.list);
        EXPECT_EQ(ispis_polja(s.n, s.jezik, s.list, g).toStdString(), s.tekst);
    }
}

// The additional data yields 24 labels and the balance sheet 25, the difference being number 16.
// English is passed for both, yet label 14 of the additional data comes back in Croatian. The keys
// carry the sheet and the label number, as in lb_dop_r_14.
TEST(GfiIspis, TheAdditionalDataPrintsCroatianWithoutLabel16) {
    Grid g;
    opciPodaci(g);
    const auto dop = napuni_polja_ispisa(prefiksIspisa(IspisDop), Engleski, IspisDop, g);
    EXPECT_EQ(dop.size(), 24u);
    EXPECT_EQ(dop.count(QStringLiteral("lb_dop_r_16")), 0u);
    EXPECT_EQ(dop.at(QStringLiteral("lb_dop_r_14")), QStringLiteral("Naziv pozicije"));
    const auto bil = napuni_polja_ispisa(prefiksIspisa(IspisBil), Engleski, IspisBil, g);
    EXPECT_EQ(bil.size(), 25u);
    EXPECT_EQ(bil.at(QStringLiteral("lb_bil_r_16")), QStringLiteral("No."));
}

// Each of the three dates is broken in turn in a fresh grid, so the other two stay valid and the
// row named in the message has to be that of the broken one.
TEST(GfiIspis, AnInvalidDateNamesItsRow) {
    for (int red : {2, 3, 54}) {
        Grid g;
        opciPodaci(g);
        // There is no month 13, so this text has the shape of a date and still must be refused.
        g.setCell(1, red, QStringLiteral("31.13.2024"));
        try {
            napuni_polja_ispisa(prefiksIspisa(IspisRdg), Hrvatski, IspisRdg, g);
            // Reached only when no Error was thrown. ADD_FAILURE records it and lets the loop go
            // on to the remaining rows, where FAIL would leave the test.
            ADD_FAILURE() << red;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("redak %1").arg(red)))
                << e.message().toStdString();
        }
    }
}

// With no language chosen the balance sheet still gets a footer, of height 11, while for the
// additional data in Croatian postoji is false. vrhBroja is the page number's top measured from
// the top of the footer band; the report tests add it to the band's start to find the place on the
// page.
TEST(GfiIspis, FooterByReportAndLanguage) {
    EXPECT_EQ(podnozjeIspisa(IspisBil, OdabirJezika).visina, 11);
    EXPECT_EQ(podnozjeIspisa(IspisRdg, Njemacki).vrhBroja, 3);
    EXPECT_EQ(podnozjeIspisa(IspisNtd, Engleski).vrhBroja, 33);
    EXPECT_FALSE(podnozjeIspisa(IspisDop, Hrvatski).postoji);
}

namespace {

// The components shown, bold ones marked "*", widths after "@".
QString opis(const RasporedRetka& r) {
    QStringList out;
    // The expected strings list the components in name order, so the iteration has to yield them
    // in that order.
    for (const auto& [ime, k] : r) {
        // A hidden component leaves no trace in the text, so each expected string checks both what
        // shows and what does not.
        if (!k.vidljiva) continue;
        // + binds tighter than <<, so name, star and width are joined into one list item first. A
        // width of 0 counts as not set: pp_poz_nti_01 with width 73 and no bold becomes
        // "pp_poz_nti_01@73".
        out << ime + (k.podebljana ? QStringLiteral("*") : QString()) +
                   (k.sirina ? u'@' + QString::number(k.sirina) : QString());
    }
    return out.join(u' ');
}

}  // namespace

// The leading fields decide the layout. On the balance sheet and the P&L, two equal first fields
// make a heading that shows one bold memo and nothing else, and a filled first field that differs
// from the second makes a bold position. With the first field empty and the second filled, the P&L
// is still bold except for memo 1, while the balance sheet prints the line plain.
TEST(GfiIspis, EachLineLaysItselfOutFromItsFields) {
    struct Slucaj {
        const char* naziv;
        RasporedRetka (*raspored)(const QStringList&);
        // The cases give two to four fields, so the functions must settle the layout without the
        // amounts that follow on a full line.
        QStringList polja;
        const char* vidljivo;
    };
    // On the indirect cash flow, equal first fields alone make no heading. "cash flow from" does:
    // it loses its lines and widens memo 01 to 150. "novčani" and "*x" do not: the lines stay,
    // memo 01 keeps 73 and memo 02 hides. On the direct cash flow a leading "*" makes the heading.
    const Slucaj slucajevi[] = {
        {"bilanca: pozicija s oznakom",
         Nabrajanja_bil,
         {QStringLiteral("A)"), QStringLiteral("POTRAŽIVANJA"), QString()},
         "ln_bil_01 ln_bil_02 ln_bil_03 ln_bil_04 pp_aop_bil* pp_poz_bil_01* pp_poz_bil_02* "
         "pp_pret_bil* pp_rbr_bil* pp_tek_bil*"},
        {"bilanca: naslov",
         Nabrajanja_bil,
         {QStringLiteral("AKTIVA"), QStringLiteral("AKTIVA")},
         "pp_poz_bil_01*"},
        {"bilanca: obični redak",
         Nabrajanja_bil,
         {QString(), QStringLiteral("1."), QStringLiteral("Zemljište")},
         "ln_bil_01 ln_bil_02 ln_bil_03 ln_bil_04 pp_aop_bil pp_poz_bil_01 pp_poz_bil_02 "
         "pp_poz_bil_03 pp_pret_bil pp_rbr_bil pp_tek_bil"},
        {"rdg: naslov bez iznosa i crta",
         Nabrajanja_rdg,
         {QStringLiteral("PRIHODI"), QStringLiteral("PRIHODI"), QString(), QString()},
         "pp_poz_1*"},
        {"rdg: pozicija prve razine",
         Nabrajanja_rdg,
         {QStringLiteral("I."), QStringLiteral("POSLOVNI PRIHODI"), QString(), QString()},
         "ln_01 ln_02 ln_03 ln_04 pp_poz_1* pp_poz_2* pp_rdg_aop* pp_rdg_preth* pp_rdg_rbr* "
         "pp_rdg_tekuc*"},
        {"rdg: pozicija druge razine",
         Nabrajanja_rdg,
         {QString(), QStringLiteral("1."), QStringLiteral("Prihodi"), QString()},
         "ln_01 ln_02 ln_03 ln_04 pp_poz_1 pp_poz_2* pp_poz_3* pp_rdg_aop* pp_rdg_preth* "
         "pp_rdg_rbr* pp_rdg_tekuc*"},
        {"rdg: obični redak",
         Nabrajanja_rdg,
         {QString(), QString(), QStringLiteral("a)"), QStringLiteral("x")},
         "ln_01 ln_02 ln_03 ln_04 pp_poz_1 pp_poz_2 pp_poz_3 pp_poz_4 pp_rdg_aop pp_rdg_preth "
         "pp_rdg_rbr pp_rdg_tekuc"},
        {"dop: Kont…",
         Nabrajanja_dop,
         {QStringLiteral("Kontrolni zbroj"), QStringLiteral("Kontrolni zbroj")},
         "pp_dop_001* pp_dop_0aop pp_dop_0pret pp_dop_0tek"},
        {"dop: naslov",
         Nabrajanja_dop,
         {QStringLiteral("Zaposleni"), QStringLiteral("Zaposleni")},
         "pp_dop_001*"},
        {"dop: redak",
         Nabrajanja_dop,
         {QStringLiteral("1."), QStringLiteral("Broj")},
         "pp_dop_001 pp_dop_002 pp_dop_0aop pp_dop_0pret pp_dop_0tek"},
        {"ntd: * naslov odjeljka",
         Nabrajanja_ntd,
         {QStringLiteral("*Novčani tokovi"), QStringLiteral("*Novčani tokovi")},
         "pp_poz_ntd_01*@150 pp_poz_ntd_aop pp_poz_ntd_prt pp_poz_ntd_rbr pp_poz_ntd_tkc"},
        {"nti: cash flow malim slovima",
         Nabrajanja_nti,
         {QStringLiteral("cash flow from"), QStringLiteral("cash flow from")},
         "pp_aop_nti pp_poz_nti_01*@150 pp_pret_nti pp_rbr_nti pp_tek_nti"},
        {"nti: novč malim slovima nije naslov",
         Nabrajanja_nti,
         {QStringLiteral("novčani"), QStringLiteral("novčani")},
         "ln_nti_01 ln_nti_02 ln_nti_03 ln_nti_04 pp_aop_nti pp_poz_nti_01@73 pp_pret_nti "
         "pp_rbr_nti pp_tek_nti"},
        {"nti: * nije naslov neizravne metode",
         Nabrajanja_nti,
         {QStringLiteral("*x"), QStringLiteral("*x")},
         "ln_nti_01 ln_nti_02 ln_nti_03 ln_nti_04 pp_aop_nti pp_poz_nti_01@73 pp_pret_nti "
         "pp_rbr_nti pp_tek_nti"},
        {"nti: pozicija",
         Nabrajanja_nti,
         {QStringLiteral("A)"), QStringLiteral("Dobit")},
         "ln_nti_01 ln_nti_02 ln_nti_03 ln_nti_04 pp_aop_nti* pp_poz_nti_01*@73 pp_poz_nti_02* "
         "pp_pret_nti* pp_rbr_nti* pp_tek_nti*"},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.naziv);
        EXPECT_EQ(opis(s.raspored(s.polja)).toStdString(), s.vidljivo);
    }
}

// The map holds 1 + 38 + 9 + 8 = 56 labels. bila_ref_p_15 takes column 1 of row 15, and
// bila_ref_p_23_str takes column 2 of row 23.
TEST(GfiIspis, TheGeneralDataReportTakesItsLabelsFromTheRows) {
    Grid g;
    opciPodaci(g);
    g.setCell(2, 23, QStringLiteral("GRAD ZAGREB"));
    // Rows 44 and 3 both hold text, yet neither gets a label, so it is the row that decides and
    // not an empty cell.
    g.setCell(1, 44, QStringLiteral("nije labela"));
    const auto l = ispis_referentna(g);
    EXPECT_EQ(l.size(), 1u + 38u + 9u + 8u);
    EXPECT_EQ(l.at(QStringLiteral("bila_ref_p_15")), QStringLiteral("Kovač d.o.o."));
    EXPECT_EQ(l.at(QStringLiteral("bila_ref_p_23_str")), QStringLiteral("GRAD ZAGREB"));
    EXPECT_EQ(l.count(QStringLiteral("bila_ref_p_44")), 0u);
    EXPECT_EQ(l.count(QStringLiteral("bila_ref_p_3")), 0u);
}

// The row count belongs to the sheet and not to the grid, which has 140 rows in every case. Output
// starts at grid row 2: "prvi" comes first and "zaglavlje" in row 1 is left out. Columns run from
// 0 to zadnjiStupac, so the balance sheet gives 129 lines of 7 fields.
TEST(GfiIspis, ThePrintFileHoldsEachSheetsRowsAndColumns) {
    struct Slucaj {
        int list, redaka, stupaca, zadnjiStupac;
    };
    const Slucaj slucajevi[] = {{IspisBil, 129, 7, 6},
                                {IspisRdg, 107, 8, 7},
                                {IspisDop, 81, 5, 4},
                                {IspisNti, 53, 7, 6},
                                {IspisNtd, 47, 7, 6}};
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.list);
        Grid g;
        g.setColCount(s.stupaca);
        g.setRowCount(140);
        g.setCell(0, 2, QStringLiteral("prvi"));
        g.setCell(s.zadnjiStupac, 2, QStringLiteral("1.234,56"));
        g.setCell(0, 1, QStringLiteral("zaglavlje"));
        const SheetGrid list(g, QStringLiteral("list"));
        const QList<QStringList> r = redoviIspisa(list, s.list);
        // front() on an empty list is undefined, so a wrong count has to end the test here.
        ASSERT_EQ(r.size(), s.redaka);
        EXPECT_EQ(r.front().size(), s.zadnjiStupac + 1);
        EXPECT_EQ(r.front().front(), QStringLiteral("prvi"));
        EXPECT_EQ(r.front().back(), QStringLiteral("1.234,56"));
    }
}

TEST(GfiIspis, MonthNamesInThreeLanguages) {
    struct Slucaj {
        int mjesec;
        const char *hr, *en, *de;
    };
    const Slucaj slucajevi[] = {{1, "siječnja", "January", "Januar"},
                                {3, "ožujka", "March", "März"},
                                {11, "studenoga", "November", "November"},
                                {12, "prosinca", "December", "Dezember"},
                                {0, "x", "x", "x"},  // another number changes nothing
                                {13, "x", "x", "x"}};
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.mjesec);
        // The functions write into their argument. Starting from "x" tells a text left untouched,
        // as 0 and 13 require, from one that was emptied.
        QString hr = QStringLiteral("x"), en = hr, de = hr;
        mjesec_hrv(s.mjesec, hr);
        mjesec_eng(s.mjesec, en);
        mjesec_njem(s.mjesec, de);
        EXPECT_EQ(hr.toStdString(), s.hr);
        EXPECT_EQ(en.toStdString(), s.en);
        EXPECT_EQ(de.toStdString(), s.de);
    }
}

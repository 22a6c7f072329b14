/*
 * Exercises the five form pages without a window: controls are typed into, clicked and chosen, and
 * the computed fields, saved documents, table cells, XML and print labels are read back. Stranice
 * holds the registry, page descriptions and engines, and Prozor gives each test a fresh set.
 * Fields derive from one another as they are typed, so the order of steps within a test is part of
 * the case. The file chooser and the order of proposed names live outside the registry and are put
 * back when a test that changes them ends.
 */
#include "forms/vat/pdv_2010/pdv_2010.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "common/arhiva.h"
#include "common/datumi.h"
#include "common/identifikatori.h"
#include "common/izbor_datoteke.h"
#include "common/okvir_dokument.h"
#include "common/usluge.h"
#include "common/xml/control_value_source.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/report/report.h"
#include "platform/text/text.h"
#include "qstring_ispis.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::vat;

namespace {

using S = QString;

QString fiksna(const char* ime) {
    // The directory macro has to expand to a string literal, since it is joined to "/fixtures/" at
    // compile time.
    return S(VELTRANO_TEST_DIR "/fixtures/") + S::fromUtf8(ime);
}

// The window's five pages in one registry, as the frame makes them.
struct Stranice {
    // Declared before the engines, so it is destroyed after them; the engines are made from this
    // registry.
    ControlRegistry k;
    std::vector<OpisStranice> opisi;
    std::vector<std::unique_ptr<MotorStranice>> motori;
    // Holds the files a test writes and removes them with the fixture.
    QTemporaryDir mapa;

    // The fields of all five pages are registered before the first engine is made, so no engine is
    // built on a half-filled registry. The position in opisi and motori is the page number the
    // helpers take.
    Stranice() {
        for (int i = 0; i < 5; ++i) opisi.push_back(OpisStranice2010(i));
        for (const OpisStranice& o : opisi)
            for (const PanelStranice& p : o.paneli)
                for (const BlokPolja& b : p.blokovi) k.addFields(b.polja);
        for (const OpisStranice& o : opisi) motori.push_back(o.motor(k));
    }

    AmountControl& iznos(const char* ime) { return k.get<AmountControl>(S(ime)); }
    EditControl& tekst(const char* ime) { return k.get<EditControl>(S(ime)); }
    // Gives the text as the page shows it, for example "1.000,00", so expectations cover rounding
    // and formatting too.
    QString prikaz(const char* ime) { return iznos(ime).text(); }
    // The assertion leaves only this helper when a text is refused; the calling test is marked
    // failed but runs on.
    void upisi(const char* ime, const char* t) {
        ASSERT_TRUE(iznos(ime).setTypedText(S::fromUtf8(t))) << ime;
    }
    // 0 computes the tax from the base, 1 computes neither, 2 computes the base from the tax. It
    // sets page 0 only; PDV-K has a group of its own.
    void nacin(int n) { k.get<RadioGroupControl>(S("rgAutomat")).setItemIndex(n); }
    const OpisDokumenta& dokument(int i) { return opisi[static_cast<size_t>(i)].dokument; }
    // The page's preparation has to run before the document is read, and the engine passed must
    // belong to the same page, hence the one index for all three.
    void otvori(int i, const QString& put) {
        dokument(i).prijeOtvaranja(k);
        otvoriDokument(k, dokument(i), put, motori[static_cast<size_t>(i)].get());
    }
    // Only builds the path; the file exists once a test has written it.
    QString put(const char* ime) { return mapa.filePath(S::fromUtf8(ime)); }
    Grid& tablica() { return k.get<GridControl>(TablicaId()).grid(); }
    // The page's numbered fields as their document holds them.
    QStringList polja(int i) { return LinijeDokumenta2010(k, i); }
};

struct Prozor : ::testing::Test, Stranice {
    // A chooser set by a test may capture that test's local variables by reference, so it must not
    // outlive the test.
    void TearDown() override { postaviIzborDatoteke(nullptr); }
};

// The cases worked by hand: each a mode, the fields typed in order and the
// fields expected afterwards.
TEST_F(Prozor, TheModesComputeTheLinesOfPageZero) {
    struct Slucaj {
        int nacin;
        std::vector<std::pair<const char*, const char*>> upisano;
        std::vector<std::pair<const char*, const char*>> ocekivano;
    };
    // Some of the sums: 1.000,00 at 25 % is 250,00; a tax of 10,00 at 10 % comes from a base of
    // 100,00; 100,00 at 5 % and 200 at 10 % give 5 + 20 = 25,00; 10,01 at 5 % is 0,5005 and shows
    // as 0,50. In mode 1 the typed taxes still reach the totals: 100 - 150 = -50,00, and with -20
    // carried in, -70,00.
    const std::vector<Slucaj> slucajevi = {
        {0,
         {{"ce_49", "1.000,00"}},
         {{"ce_50", "250,00"}, {"CE_13", "1.000,00"}, {"CE_14", "250,00"}}},
        {2, {{"CE_44", "10,00"}}, {{"CE_43", "100,00"}, {"CE_25", "100,00"}, {"CE_26", "10,00"}}},
        {0, {{"CE_31", "100.00"}}, {{"CE_32", "23,00"}, {"CE_34", "-23,00"}}},
        {0,
         {{"ce_15_5", "100,00"}, {"ce_15_10", "200"}},
         {{"CE_15", "300,00"}, {"CE_16", "25,00"}}},
        {2, {{"ce_15_5", "5,00"}, {"ce_15_10", "0"}}, {{"CE_15", "100,00"}, {"CE_16", "5,00"}}},
        {0, {{"ce_22p", "100"}, {"ce_23p", "100"}}, {{"CE_17", "200,00"}, {"CE_18", "45,00"}}},
        {0, {{"ce_38_5", "10,01"}}, {{"CE_38", "10,01"}, {"CE_39", "0,50"}}},
        {1,
         {{"ce_49", "1000"}, {"ce_15_5", "100"}},
         {{"ce_50", "0,00"}, {"CE_15", "0,00"}, {"CE_13", "1.000,00"}}},
        {1,
         {{"CE_16", "100"}, {"CE_39", "150"}, {"CE_35", "-20"}},
         {{"CE_14", "100,00"}, {"CE_26", "150,00"}, {"CE_34", "-50,00"}, {"CE_36", "-70,00"}}},
        {0,
         {{"CE_8", "1.000,50"}, {"CE_19", "1000.5"}, {"CE_12", "1"}},
         {{"CE_9", "1.000,50"}, {"CE_7", "2.002,00"}, {"CE_6", "2.002,00"}}},
        {0, {{"ce_73", "1"}, {"CE_43", "33,33"}}, {{"CE_44", "3,33"}}},
    };
    for (size_t i = 0; i < slucajevi.size(); ++i) {
        // Each case gets pages of its own, because amounts left by the case before would enter its
        // totals.
        Stranice p;
        // The mode comes before the typing, since a field derives its partner at the moment it is
        // typed.
        p.nacin(slucajevi[i].nacin);
        for (const auto& [ime, t] : slucajevi[i].upisano) p.upisi(ime, t);
        for (const auto& [ime, t] : slucajevi[i].ocekivano)
            EXPECT_EQ(p.prikaz(ime), S::fromUtf8(t)) << "slučaj " << i << " " << ime;
    }
}

// PDV-K 2011: a typed field the mode derives nothing from runs no total.
TEST_F(Prozor, TheModesComputeTheLinesOfPdvk2011) {
    struct Slucaj {
        int nacin;
        std::vector<std::pair<const char*, const char*>> upisano;
        std::vector<std::pair<const char*, const char*>> ocekivano;
    };
    // The first case takes 22 % and 23 % of 1.000,00, so 220,00 + 230,00 = 450,00, and less the
    // 23,00 of pdvk30 leaves 427,00. The pairs of cases that share their first entry show the
    // total before and after a second field sets it going.
    const std::vector<Slucaj> slucajevi = {
        {0,
         {{"pdvk17", "1.000,00"}, {"pdvk61", "1000"}, {"pdvk29", "100.00"}},
         {{"pdvk18", "220,00"},
          {"pdvk62", "230,00"},
          {"pdvk30", "23,00"},
          {"pdvk13", "2.000,00"},
          {"pdvk14", "450,00"},
          {"pdvk6", "2.000,00"},
          {"pdvk26", "23,00"},
          {"pdvk34", "427,00"},
          {"pdvk36", "427,00"}}},
        {2,
         {{"pdvk16", "10,00"}, {"pdvk44", "5,00"}},
         {{"pdvk15", "100,00"}, {"pdvk43", "50,00"}, {"pdvk25", "50,00"}, {"pdvk34", "5,00"}}},
        // Mode 1: a base waits; the tax typed afterwards brings both totals up.
        {1, {{"pdvk15", "500,00"}}, {{"pdvk13", "0,00"}, {"pdvk16", "0,00"}}},
        {1, {{"pdvk15", "500,00"}, {"pdvk16", "40"}}, {{"pdvk13", "500,00"}, {"pdvk14", "40,00"}}},
        // Mode 0: a tax typed over waits for the next total.
        {0, {{"pdvk18", "99"}}, {{"pdvk14", "0,00"}, {"pdvk17", "0,00"}}},
        {0, {{"pdvk18", "99"}, {"pdvk35", "-9"}}, {{"pdvk14", "99,00"}, {"pdvk36", "90,00"}}},
        // Mode 2: a base typed runs only the totals.
        {2, {{"pdvk63", "100"}}, {{"pdvk64", "0,00"}, {"pdvk25", "100,00"}}},
        {0, {{"pdvk52", "100,00"}, {"pdvk59", "50"}}, {{"pdvk51", "100,00"}, {"pdvk70", "150,00"}}},
        {0, {{"pdvk8", "1.000,50"}, {"pdvk19", "1000.5"}}, {{"pdvk7", "2.001,00"}}},
    };
    for (size_t i = 0; i < slucajevi.size(); ++i) {
        Stranice p;
        // PDV-K listens to its own mode group, so the nacin helper would leave this page in its
        // default mode.
        p.k.get<RadioGroupControl>(S("rgAutomat_PDVK")).setItemIndex(slucajevi[i].nacin);
        for (const auto& [ime, t] : slucajevi[i].upisano) p.upisi(ime, t);
        for (const auto& [ime, t] : slucajevi[i].ocekivano)
            EXPECT_EQ(p.prikaz(ime), S::fromUtf8(t)) << "slučaj " << i << " " << ime;
    }
}

TEST_F(Prozor, TaxesRoundToFourDecimalsHalvesToEvenThenToCents) {
    // A hundredth at 25 % is exactly 0,0025, which still fits in four decimals and so must come
    // back unrounded.
    EXPECT_EQ(PorezIzOsnovice(0.01L, 25), 0.0025L);
    // 100 / 23 × 100 = 434,78260...: four decimals, then the field's two.
    upisi("CE_32", "100");
    EXPECT_EQ(prikaz("CE_31"), S("0,00")) << "mode 0 computes no base";
    nacin(2);
    upisi("CE_32", "100,01");
    // 100,01 / 23 × 100 = 434,82608..., which is 434,8261 at four decimals and 434,83 in the
    // field.
    EXPECT_EQ(prikaz("CE_31"), S("434,83"));
    // The function itself stops at four decimals; the second rounding belongs to the field.
    EXPECT_EQ(OsnovicaIzPoreza(100, 23), 434.7826L);
}

TEST_F(Prozor, ThePeriodOfRatesChangesOnlyTheCaptions) {
    auto& godina = k.get<ComboControl>(S("cb_pdv_godina"));
    // The second entry, the one for 2013, is chosen when the page is made.
    EXPECT_EQ(godina.itemIndex(), 1);
    EXPECT_TRUE(
        godina.hint().startsWith(S("2012. godina - u točkama II.1 i III.1. stopa PDV-a je 10%")));
    EXPECT_EQ(k.get<RadioGroupControl>(S("rgAutomat")).items(),
              (QStringList{S("PDV iz osnovice"), S("Isključen"), S("Osnovica iz PDV-a")}));
    // 100 at 5 % puts 5,00 into CE_16. The loop below expects that amount after every choice, so a
    // change of period neither recomputes nor clears it.
    upisi("ce_15_5", "100");
    // The created window shows 2013's captions; the choice of 2012 and back.
    const struct {
        // -1 stands for no choice at all and checks the captions as the page was created.
        int stavka;
        const char* ii1;
        const char* iii1;
    } slucajevi[] = {
        {-1,
         "(čl. 2. st. 1. toč. 1a. i 1b., čl. 3. st. 5., čl. 4. st. 4., čl. 7. st. 1. i 4. i čl. "
         "15. st. 8. Zakona) po stopi od 5% i 10% (+/-)",
         "(čl. 20. st. 1., 9., 10. i 11. Zakona) po stopi od 5% i 10% (+/-)"},
        {0,
         "(čl. 2. st. 1. toč. 1a. i 1b., čl. 3. st. 5., čl. 4. st. 4., čl. 7. st. 1. i 4. i čl. "
         "15. st. 8. Zakona) po stopi od 10% (+/-)",
         "(čl. 20. st. 1., 9., 10. i 11. Zakona) po stopi od 10% (+/-)"},
        {1,
         "(čl. 2. st. 1. toč. 1a. i 1b., čl. 3. st. 5., čl. 4. st. 4., čl. 7. st. 1. i 4. i čl. "
         "15. st. 8. Zakona) po stopi od 5% i 10% (+/-)",
         "(čl. 20. st. 1., 9., 10. i 11. Zakona) po stopi od 5% i 10% (+/-)"},
    };
    for (const auto& c : slucajevi) {
        if (c.stavka >= 0) godina.userSelect(c.stavka);
        EXPECT_EQ(k.get<LabelControl>(S("Label_II_1")).text(), S(c.ii1)) << c.stavka;
        EXPECT_EQ(k.get<LabelControl>(S("Label_III_1")).text(), S(c.iii1)) << c.stavka;
        EXPECT_EQ(prikaz("CE_16"), S("5,00")) << c.stavka;
    }
}

TEST_F(Prozor, TheCarryOverTakesOnlyAnAmountOwedBack) {
    // An amount is taken over only if it is negative and its line starts with "CE_36" in capitals.
    // A positive amount, the lower-case name and a file without the line all end in zero.
    const struct {
        const char* redak;
        const char* ocekivano;
    } slucajevi[] = {{"CE_36,1250", "0,00"},
                     {"CE_36,-300", "-300,00"},
                     {"ce_36,-300", "0,00"},
                     {"CE_35,-5", "0,00"}};
    for (const auto& s : slucajevi) {
        // A non-zero start lets the cases that expect 0,00 prove that the field was overwritten
        // and not merely left alone.
        upisi("CE_35", "7");
        const QString p = put("prethodni.pdv");
        text::writeCp1250Lines(p, {S("CE_2,01.01.2012"), S::fromUtf8(s.redak)});
        // The lambda stands in for the open dialog and returns the path at once. It refers to the
        // loop's p, which is still alive when the button is clicked below.
        postaviIzborDatoteke([&p](const DatotecniDijalog& d) {
            EXPECT_EQ(d.Filter, S("Tekst (*.txt)|*.txt|PDV (*.pdv)|*.pdv"));
            // Filters are counted from 1, so 2 preselects the *.pdv entry.
            EXPECT_EQ(d.FilterIndex, 2);
            return p;
        });
        k.get<ButtonControl>(S("Button1")).click();
        EXPECT_EQ(prikaz("CE_35"), S(s.ocekivano)) << s.redak;
        // Nothing else is filled in, so the final line equals the amount carried over.
        EXPECT_EQ(prikaz("CE_36"), S(s.ocekivano));
    }
    // Cancelled: nothing changes.
    upisi("CE_35", "7");
    // An empty path is how the chooser reports a cancelled dialog.
    postaviIzborDatoteke([](const DatotecniDijalog&) { return QString(); });
    k.get<ButtonControl>(S("Button1")).click();
    EXPECT_EQ(prikaz("CE_35"), S("7,00"));
}

TEST_F(Prozor, EveryAmountFieldReadsBothStyles) {
    int polja = 0;
    // The registry holds the fields of all five pages, so a new amount field is covered without
    // being listed here.
    for (const auto& c : k.controls()) {
        if (c->kind() != ControlKind::Amount) continue;
        const auto& a = static_cast<const AmountControl&>(*c);
        ++polja;
        // A lone point followed by one digit is read as the decimal mark, while in "1.000,50" the
        // point groups thousands and the comma is the mark.
        EXPECT_EQ(a.read(S("1000.5")), 1000.5L) << a.name().toStdString();
        EXPECT_EQ(a.read(S("1.000,50")), 1000.5L) << a.name().toStdString();
    }
    // Without this count the test would also pass if the loop met no amount field at all.
    EXPECT_GT(polja, 50);
}

TEST_F(Prozor, EachPageSavesAndReopensFieldByField) {
    for (int i = 0; i < 5; ++i) {
        // Supplies the page's field prefix, the highest number it saves and its file extension.
        const Stranica2010& s = Stranica2010Za(i);
        int n = 0;
        for (int broj = 1; broj <= s.spremi; ++broj) {
            Control* c = k.find(s.prefix + QString::number(broj));
            // The numbering may have gaps, and read-only fields are left to the page, which
            // computes or composes them.
            if (!c || c->readOnly()) continue;
            ++n;
            // The running number gives each field a value of its own, so two fields swapped on
            // reading would be noticed. The Croatian letters test the encoding of the file, and
            // the dates below stay between 1 and 28 January.
            if (c->kind() == ControlKind::Edit)
                static_cast<EditControl*>(c)->setText(S("Čćžšđ ") + QString::number(n));
            else if (c->kind() == ControlKind::Amount)
                static_cast<AmountControl*>(c)->setValue(n * 1.5L);
            else if (c->kind() == ControlKind::Date)
                static_cast<DateControl*>(c)->setDate(QDate(2012, 1, n % 28 + 1));
        }
        // In "PDV iz osnovice" a tax typed into PDV-K waits for the next total.
        if (i == 1) k.get<AmountControl>(S("pdvk33")).setValue(1000);
        // Only page 4 has the table. The added row makes its size differ from an empty one, and
        // the name holds a slash, the same character that separates the parts of a saved cell
        // line.
        if (i == 4) {
            tablica().insertRows(3, 1);
            tablica().setCell(4, 3, S("Grad/Općina"));
            tablica().setCell(5, 4, S("12,5"));
        }
        // Taken after all the filling, so it includes the values the page derived from what was
        // entered.
        const QStringList prije = polja(i);
        const QString p = put("dokument.") + s.ekstenzija;
        spremiDokument(k, dokument(i), p);
        // Clearing first means that a match after reopening can come only from the file.
        ocistiStranicu(k, dokument(i));
        // Proves that clearing did change the page; otherwise the comparison after reopening would
        // show nothing.
        EXPECT_NE(polja(i), prije) << i;
        otvori(i, p);
        EXPECT_EQ(polja(i), prije) << i;
        // Guards against a prefix or range that finds hardly any field, which would make the round
        // trip trivial.
        EXPECT_GT(n, 2) << i;
    }
}

TEST_F(Prozor, DocumentsHoldTheFieldsAsTheWindowsProgramWritesThem) {
    tekst("CE_21").setText(S("Čađavac d.o.o."));
    upisi("CE_8", "1.234,50");
    upisi("ce_49", "100");
    k.get<RadioGroupControl>(S("CE_48")).setItemIndex(1);
    k.get<DateControl>(S("CE_2")).setDate(QDate(2012, 3, 1));
    const QStringList l = polja(0);
    // Documents carry the bare number: no thousands point, a decimal comma and no trailing zero,
    // so 1.234,50 becomes 1234,5.
    EXPECT_TRUE(l.contains(S("CE_8,1234,5")));
    EXPECT_TRUE(l.contains(S("ce_49,100")));
    // Nobody typed this one; it is 25 % of the 100 above, and computed fields are saved like typed
    // ones.
    EXPECT_TRUE(l.contains(S("ce_50,25")));
    EXPECT_TRUE(l.contains(S("CE_11,"))) << "zero is empty";
    EXPECT_TRUE(l.contains(S("CE_2,01.03.2012")));
    EXPECT_TRUE(l.contains(S("CE_21,Čađavac d.o.o.")));
    // The refund choice has a number in the range but is not written to the document. The prefix
    // is compared without regard to case because the page mixes CE_ and ce_.
    for (const QString& r : l)
        EXPECT_FALSE(r.startsWith(S("CE_48"), Qt::CaseInsensitive)) << r.toStdString();
    // The 5 % part line has no plain number, so it is left out of the document.
    for (const QString& r : l) EXPECT_FALSE(r.startsWith(S("ce_15_5"))) << r.toStdString();
    const QString p = put("a.pdv");
    spremiDokument(k, dokument(0), p);
    const QByteArray b = text::readFile(p);
    // Checks the raw bytes: in code page 1250 Č is C8 and đ is F0. The literal is split because a
    // hex escape would otherwise swallow the letter a that follows it.
    EXPECT_TRUE(
        b.contains("CE_21,\xc8"
                   "a\xf0"
                   "avac d.o.o.\r\n"))
        << b.toStdString();
    // A choice of the refund kind stays as it was after opening.
    otvori(0, p);
    // The document says nothing about the choice, so opening must neither reset it nor guess it.
    EXPECT_EQ(k.get<RadioGroupControl>(S("CE_48")).itemIndex(), 1);
}

TEST_F(Prozor, WindowsDocumentsOpenOnTheirPages) {
    otvori(0, fiksna("pdv_2012_03.pdv"));
    EXPECT_EQ(tekst("CE_21").text(), S("Čađavac d.o.o."));
    EXPECT_EQ(prikaz("CE_16"), S("2.500,50"));
    EXPECT_EQ(prikaz("CE_13"), S("25.102,00"));
    EXPECT_EQ(prikaz("CE_14"), S("2.525,50"));
    EXPECT_EQ(prikaz("CE_6"), S("26.102,00"));
    EXPECT_EQ(prikaz("CE_36"), S("2.225,50"));
    EXPECT_EQ(k.get<DateControl>(S("CE_3")).date(), QDate(2012, 3, 31));
    EXPECT_EQ(tekst("CE_72").text(), S("0329"));
    // The stamp comes from the file, replacing the one the page had before.
    EXPECT_EQ(tekst("ce_76").text(), S("2012-04-05T10:11:12"));

    otvori(1, fiksna("pdvk_2011.pdk"));
    EXPECT_EQ(tekst("pdvk74").text(), S("Žuta kuća d.o.o."));
    EXPECT_EQ(k.get<DateControl>(S("pdvk3")).date(), QDate(2011, 12, 31));
    otvori(2, fiksna("ipp_2012_05.ipp"));
    EXPECT_EQ(tekst("ipp_fr_4").text(), S("10000 Zagreb, Ilica 1"));
    EXPECT_EQ(tekst("ipp_fr_1").text(), S("5"));
    otvori(3, fiksna("ippsd_2012.ipd"));
    EXPECT_EQ(tekst("ipp_sd_2").text(), S("Ljiljana Čop"));

    // A page-3 document read on page 0 brings nothing.
    const QStringList prije = polja(0);
    // None of the lines carries page 0's prefix, so they are passed over without an error, unlike
    // on the ID page, which refuses a foreign document.
    otvori(0, fiksna("ippsd_2012.ipd"));
    EXPECT_EQ(polja(0), prije);
}

TEST_F(Prozor, TheIdPageReadsItsTableInBothLayouts) {
    const struct {
        const char* datoteka;
        // Counts the three header rows and the totals row too: one municipality makes 5, three
        // make 7 and eleven make 15.
        int redova;
        std::vector<std::tuple<int, int, const char*>> celije;
        const char* ukupno5;
    } slucajevi[] = {
        {"id_jedan_red.idd", 5, {{0, 3, "1"}, {4, 3, "Zagreb"}, {7, 3, "1180"}}, "1000"},
        {"id_tri_reda.idd",
         7,
         {{0, 5, "3"},
          {4, 4, "Velika Gorica/Turopolje"},
          {3, 5, "7"},
          {5, 5, "250,5"},
          {4, 6, "UKUPNO"}},
         "1750,5"},
        {"id_stari.idd",
         15,
         {{0, 13, "11"}, {4, 3, "Općina 1"}, {4, 13, "Općina 11"}, {7, 13, "1100"}, {6, 13, ""}},
         "6600"},
    };
    for (const auto& s : slucajevi) {
        // All three documents open on the same page one after another, so the table must take the
        // size of each and keep no row of the last.
        otvori(4, fiksna(s.datoteka));
        EXPECT_EQ(tablica().rowCount(), s.redova) << s.datoteka;
        // The triples are column first, then row, as the grid's cell function takes them.
        for (const auto& [c, r, t] : s.celije)
            EXPECT_EQ(tablica().cell(c, r), S::fromUtf8(t)) << s.datoteka << " " << c << "/" << r;
        EXPECT_EQ(tablica().cell(5, s.redova - 1), S(s.ukupno5)) << s.datoteka;
    }
    EXPECT_EQ(tekst("id_3").text(), S("Stari obrt"));
    EXPECT_EQ(tekst("id_144").text(), S("Stari sastavljač"));

    // Saved again, the older document takes the new layout.
    const QString p = put("novi.idd");
    spremiDokument(k, dokument(4), p);
    const QStringList l = text::readCp1250Lines(p);
    // The new layout opens with a heading line and the row count, here 15, ahead of the cells.
    EXPECT_EQ(l.mid(0, 3), (QStringList{S("id_101"), S("sg_id_br_15"), S("sg_id_cl/1/3/1")}));
    // A document of one row is opened in between, so that the last check reads the saved file and
    // not rows still standing in the table.
    otvori(4, fiksna("id_jedan_red.idd"));
    otvori(4, p);
    EXPECT_EQ(tablica().cell(4, 13), S("Općina 11"));
}

// A document that is damaged or not the page's opens nothing at all.
TEST_F(Prozor, AForeignOrDamagedIdDocumentOpensNothing) {
    // A good document of three municipalities gives the page a known state that the refused ones
    // must leave untouched.
    otvori(4, fiksna("id_tri_reda.idd"));
    const QStringList prije = polja(4);
    int broj = 0;
    // Writes the lines to a new numbered file and returns its path, so no case overwrites the file
    // of another.
    const auto stranica = [this, &broj](const QStringList& linije) {
        const QString p = mapa.filePath(QStringLiteral("los_%1.idd").arg(++broj));
        text::writeCp1250Lines(p, linije);
        return p;
    };
    // In turn: another kind of document, a row count that is no number, two cell positions the
    // table does not take, and a line without a comma. The made-up ones also hold a readable id_3
    // line, which would show on the page if lines were applied as they were read.
    const QString slucajevi[] = {
        fiksna("idd_izvjesce.idd"),
        stranica({S("id_101"), S("sg_id_br_x"), S("id_3,A")}),
        stranica({S("id_101"), S("sg_id_br_5"), S("sg_id_cl/9/3/A"), S("id_3,A")}),
        stranica({S("id_101"), S("sg_id_br_5"), S("sg_id_cl/1/4/A"), S("id_3,A")}),
        stranica({S("id_3,A"), S("id_53,Zagreb"), S("bez zareza")}),
    };
    for (const QString& p : slucajevi) {
        EXPECT_THROW(otvori(4, p), Error) << p.toStdString();
        EXPECT_EQ(polja(4), prije) << p.toStdString();
        // The size is checked as well, since a table resized before the error would be a
        // half-opened document.
        EXPECT_EQ(tablica().rowCount(), 7);
    }
}

TEST_F(Prozor, TheArchiveListsASavedPageOnceAndOnlyWithAClient) {
    // The archive is shared by the whole program and not part of the fixture, so the rows are
    // counted by this test's own path.
    ArhivaObrazaca& a = arhivaObrazaca();
    const QString bez = put("bez.ipp");
    spremiDokument(k, dokument(2), bez);
    EXPECT_TRUE(QFileInfo::exists(bez));
    // No payer is filled in on page 2, so the file is written but not listed.
    EXPECT_FALSE(a.UArhivi(bez));

    tekst("id_132").setText(S("Ana"));
    tekst("id_133").setText(S("Kovač"));
    const QString p = put("id.idd");
    spremiDokument(k, dokument(4), p);
    // Saving to the same path again must find the existing row; the count of 1 below depends on
    // it.
    spremiDokument(k, dokument(4), p);
    int redova = 0;
    for (int r = 0; r < a.sg_arhiva.rowCount(); ++r)
        if (istiPut(a.sg_arhiva.cell(arh::File, r), p)) {
            ++redova;
            EXPECT_EQ(a.sg_arhiva.cell(arh::Obrazac, r), S("ID"));
            EXPECT_EQ(a.sg_arhiva.cell(arh::Klijent, r), S("Ana Kovač"));
            EXPECT_EQ(a.sg_arhiva.cell(arh::Forma, r), S("3"));
            // The tab is the page's number, which leads from an archive row back to the page.
            EXPECT_EQ(a.sg_arhiva.cell(arh::Tab, r), S("4"));
        }
    EXPECT_EQ(redova, 1);
    // The suggested name: surname first, the year and month of the period.
    k.get<DateControl>(S("id_141")).setDate(QDate(2012, 3, 1));
    // The accents are dropped from the name and the month has no leading zero.
    EXPECT_EQ(predlozeniNaziv(k, dokument(4), -1), S("2012_Kovac Ana_Obrazac ID_3"));
}

TEST_F(Prozor, NewKeepsDatesAndChoicesAndEraseKeepsTexts) {
    tekst("CE_21").setText(S("Firma"));
    upisi("CE_8", "10");
    k.get<DateControl>(S("CE_2")).setDate(QDate(2012, 2, 1));
    // The page sets this stamp by itself, so its value is remembered and not written out here.
    const QString oznaka = tekst("ce_76").text();
    // Erases the amounts alone; the full clearing further down takes the texts too but leaves the
    // dates.
    opisi[0].brisiIznose(k);
    EXPECT_EQ(tekst("CE_21").text(), S("Firma"));
    EXPECT_EQ(prikaz("CE_8"), S("0,00"));
    // Typed again because the erasing set it to zero, and the clearing below needs an amount to
    // remove.
    upisi("CE_8", "10");
    ocistiStranicu(k, dokument(0));
    EXPECT_EQ(tekst("CE_21").text(), S(""));
    EXPECT_EQ(prikaz("CE_6"), S("0,00"));
    EXPECT_EQ(k.get<DateControl>(S("CE_2")).date(), QDate(2012, 2, 1));
    EXPECT_EQ(tekst("ce_76").text(), oznaka);

    tablica().insertRows(3, 2);
    ocistiStranicu(k, dokument(4));
    // The clearing also takes the added rows away, back to three header rows, one data row and the
    // totals.
    EXPECT_EQ(tablica().rowCount(), 5);
    EXPECT_EQ(tablica().cell(4, 4), S("UKUPNO"));
}

TEST_F(Prozor, PeriodsFollowTheYearAndMonthOfEachPage) {
    // The current year comes from the clock, so the expectations hold in whatever year the test
    // runs.
    const QString ove = QString::number(Clock::today().year()) + u'.';
    EXPECT_EQ(tekst("CE_5").text(), ove);
    EXPECT_EQ(tekst("id_2").text(), ove);
    auto& godine = k.get<ComboControl>(S("cb_godina"));
    EXPECT_EQ(godine.items().front().text, S("Godina ..."));
    // The first entry is only a prompt and the years start at index 1, so index 3 chosen below is
    // 2012.
    EXPECT_EQ(godine.items().at(1).text, S("2010."));
    EXPECT_EQ(godine.items().back().text, QString::number(Clock::today().year() + 1) + u'.');

    godine.userSelect(3);
    k.get<ComboControl>(S("cb_mjeseci")).userSelect(2);
    EXPECT_EQ(tekst("CE_5").text(), S("2012."));
    EXPECT_EQ(k.get<DateControl>(S("CE_2")).date(), QDate(2012, 2, 1));
    // February of a leap year: the last day has to be worked out from the year as well as the
    // month.
    EXPECT_EQ(k.get<DateControl>(S("CE_3")).date(), QDate(2012, 2, 29));

    k.get<ComboControl>(S("cb_pdvk_godina")).userSelect(2);
    EXPECT_EQ(tekst("pdvk5").text(), S("2011."));
    EXPECT_EQ(k.get<DateControl>(S("pdvk3")).date(), QDate(2011, 12, 31));

    k.get<ComboControl>(S("cb_id_Mjesec")).userSelect(3);
    k.get<ComboControl>(S("cb_id_Godina")).userSelect(2);
    // The month is in the form needed after "u mjesecu", not the basic one.
    EXPECT_EQ(tekst("id_1").text(), S("ožujku"));
    // The month was chosen while another year was set; choosing the year afterwards moves both
    // ends of the period.
    EXPECT_EQ(k.get<DateControl>(S("id_141")).date(), QDate(2011, 3, 1));
    EXPECT_EQ(k.get<DateControl>(S("id_142")).date(), QDate(2011, 3, 31));

    // Without a month the IPP period is refused, and a year that is no number too.
    const QDate prije = k.get<DateControl>(S("dtp_ipp")).date();
    // The year is chosen before any month, so there is no period to build. The error must come
    // before the date is touched.
    EXPECT_THROW(k.get<ComboControl>(S("cb_ipp_godine")).userSelect(3), Error);
    EXPECT_EQ(k.get<DateControl>(S("dtp_ipp")).date(), prije);
    k.get<ComboControl>(S("cb_ipp_mjeseci")).userSelect(5);
    EXPECT_EQ(k.get<DateControl>(S("dtp_ipp")).date(), QDate(2012, 5, 1));
    tekst("CE_5").setText(S("dvije tisuće"));
    // The month takes its year from the text of CE_5, not from the combo, so a text that is no
    // number stops it and both dates keep February.
    EXPECT_THROW(k.get<ComboControl>(S("cb_mjeseci")).userSelect(4), Error);
    EXPECT_EQ(k.get<DateControl>(S("CE_2")).date(), QDate(2012, 2, 1));
}

TEST_F(Prozor, HeaderFieldsFollowEachOther) {
    k.get<ComboControl>(S("cb_podrucni_ured")).userSelect(1);
    EXPECT_FALSE(tekst("ce_4").text().isEmpty());
    k.get<ComboControl>(S("cb_ispostava")).userSelect(1);
    EXPECT_FALSE(tekst("CE_71").text().isEmpty());
    // The office code is kept at four characters, as in "0329".
    EXPECT_EQ(tekst("CE_72").text().size(), 4);

    tekst("ce_37").setText(S("Ana "));
    tekst("ce_63").setText(S("Kovač"));
    // The parts are joined by a space and not trimmed, so the space typed after "Ana" makes two.
    EXPECT_EQ(tekst("ce_77").text(), S("Ana  Kovač"));
    // One picker feeds two fields: the date in words for the print and the date part of the stamp.
    // The time part is set by the other picker below.
    k.get<DateControl>(S("ce_42a")).setDate(QDate(2012, 4, 5));
    EXPECT_EQ(tekst("ce_42").text(), S("5. travnja 2012."));
    EXPECT_TRUE(tekst("ce_76").text().startsWith(S("2012-04-05T")));
    k.get<DateControl>(S("ce_76a")).setTime(QTime(9, 8, 7));
    EXPECT_EQ(tekst("ce_76").text(), S("2012-04-05T09:08:07"));

    tekst("CE_21").setText(S("Firma"));
    tekst("CE_22").setText(S("Ana"));
    // A taxpayer is either a company or a person, so entering a first name empties the company
    // name; the ID page does the same on a surname.
    EXPECT_EQ(tekst("CE_21").text(), S(""));
    tekst("id_3").setText(S("Firma"));
    tekst("id_133").setText(S("Kovač"));
    EXPECT_EQ(tekst("id_3").text(), S(""));
    tekst("CE_64").setText(S("01 2345 678"));
    // The number is put into shape only when the field is left, since doing so on each key would
    // get in the way of typing.
    tekst("CE_64").leave();
    EXPECT_EQ(tekst("CE_64").text(), TelefonZaXml(S("01 2345 678")));
    for (const char* oib : {"ce_41", "pdvk41", "ipp_fr_5", "ipp_sd_4", "id_139"})
        EXPECT_TRUE(tekst(oib).numbersOnly()) << oib;
}

TEST_F(Prozor, ClientAndSettingsDataFillTheirPages) {
    TKlijent osoba;
    // The list is given its full width first, because the assignments below go by index and need
    // the places to exist.
    osoba.stupci = QStringList(TKlijent::BrojStupaca, QString());
    osoba.stupci[TKlijent::Ime] = S("Ivo");
    osoba.stupci[TKlijent::Prezime] = S("Ivić");
    osoba.stupci[TKlijent::Pbr] = S("10000");
    osoba.stupci[TKlijent::Mjesto] = S("Zagreb");
    osoba.stupci[TKlijent::Ulica] = S("Ilica");
    osoba.stupci[TKlijent::Broj] = S("1");
    // The blanks around the number are there to show that they are trimmed on the way to the
    // field.
    osoba.stupci[TKlijent::Oib] = S(" 12345678903 ");
    osoba.stupci[TKlijent::Vrsta] = TKlijent::Osoba();
    // Page 2 brings a function of its own that joins name and address into single lines; page 0
    // below gets its data through the fields named in its header description.
    opisi[2].klijent(k, osoba);
    EXPECT_EQ(tekst("ipp_fr_3").text(), S("Ivo Ivić"));
    EXPECT_EQ(tekst("ipp_fr_4").text(), S("10000 Zagreb, Ilica 1"));
    EXPECT_EQ(tekst("ipp_fr_5").text(), S("12345678903"));
    tekst("CE_21").setText(S("Firma"));
    KlijentUObrazac(k, opisi[0].zaglavlje->obveznik, osoba);
    EXPECT_EQ(tekst("CE_22").text(), S("Ivo"));
    EXPECT_EQ(tekst("CE_59").text(), S("Ivić"));
    // The person's name empties the company typed a moment before, just as it does when typed by
    // hand.
    EXPECT_EQ(tekst("CE_21").text(), S(""));

    PodaciServisa p;
    p.voditelj = S("Ana Kovač");
    p.godina = S("2012");
    p.mjesto = S("Split");
    p.datumIzrade = S("10.01.2013");
    OsnovnePostavkeUnos(k, opisi[0].zaglavlje->servis, p);
    // The leader's name is split into first name and surname, and the first name keeps the space
    // that followed it.
    EXPECT_EQ(tekst("ce_37").text(), S("Ana "));
    EXPECT_EQ(tekst("ce_63").text(), S("Kovač"));
    EXPECT_EQ(tekst("CE_5").text(), S("2012."));
    opisi[3].servis(k, p);
    EXPECT_EQ(tekst("ipp_sd_12").text(), S("Split"));
    // The same date as above, turned from digits into words.
    EXPECT_EQ(tekst("ipp_sd_14").text(), S("10. siječnja 2013."));
    opisi[4].servis(k, p);
    EXPECT_EQ(tekst("id_2").text(), S("2012."));
}

TEST_F(Prozor, TheReportPagesComputeTheirTotalsAndDifferences) {
    upisi("ipp_fr_6", "3");
    upisi("ipp_fr_9", "2");
    upisi("ipp_fr_7", "1000.5");
    upisi("ipp_fr_16", "1.000,50");
    upisi("ipp_fr_14", "10");
    // 3 + 2 = 5, shown without decimals because this line counts and holds no money.
    EXPECT_EQ(prikaz("ipp_fr_18"), S("5"));
    // 1000,5 + 1000,50 = 2001,00, with the two amounts typed in different styles.
    EXPECT_EQ(prikaz("ipp_fr_19"), S("2.001,00"));
    EXPECT_EQ(prikaz("ipp_fr_20"), S("10,00"));

    // Of the two differences at most one is above zero: 1.000 owed and 1.200 paid gives 200,00
    // back, the reverse gives 200,00 to pay, and equal amounts give zero in both.
    const struct {
        const char* obveza;
        const char* placeno;
        const char* zaUplatu;
        const char* zaPovrat;
    } ippSd[] = {{"1.000,00", "1.200,00", "0,00", "200,00"},
                 {"1000", "1000", "0,00", "0,00"},
                 {"1.200,00", "1000.00", "200,00", "0,00"}};
    for (const auto& c : ippSd) {
        upisi("ipp_sd_5", c.obveza);
        upisi("ipp_sd_6", c.placeno);
        EXPECT_EQ(prikaz("ipp_sd_7"), S(c.zaUplatu)) << c.obveza;
        EXPECT_EQ(prikaz("ipp_sd_8"), S(c.zaPovrat)) << c.obveza;
    }

    upisi("id_20", "10.000,00");
    EXPECT_EQ(prikaz("id_45"), S("170,00"));
    upisi("id_23", "1500");
    upisi("id_24", "500");
    EXPECT_EQ(prikaz("id_21"), S("2.000,00"));
    EXPECT_EQ(prikaz("id_42"), S("1.500,00"));
    EXPECT_EQ(prikaz("id_43"), S("50,00"));
    // 1.500 + 500 = 2.000,00 is taken from the 10.000,00 typed first, and the 1000 entered next
    // brings 8.000,00 down to 7.000,00.
    EXPECT_EQ(prikaz("id_30"), S("8.000,00"));
    upisi("id_31", "1000");
    EXPECT_EQ(prikaz("id_32"), S("7.000,00"));
    upisi("id_34", "333,33");
    upisi("id_130", "18");
    EXPECT_EQ(prikaz("id_35"), S("0,00")) << "without the box no surtax is computed";
    // Ticking the box computes at once from what is already typed: 333,33 at 18 % is 59,9994,
    // shown as 60,00, and the sum is 393,33.
    k.get<CheckBoxControl>(S("cb_prirez")).setChecked(true);
    EXPECT_EQ(prikaz("id_35"), S("60,00"));
    EXPECT_EQ(prikaz("id_33"), S("393,33"));
    EXPECT_EQ(prikaz("id_36"), S("393,33"));
    // The surtax follows the tax it is computed from, and the rate.
    upisi("id_34", "2.000,00");
    EXPECT_EQ(prikaz("id_35"), S("360,00"));
    EXPECT_EQ(prikaz("id_33"), S("2.360,00"));
    EXPECT_EQ(prikaz("id_36"), S("2.360,00"));
    upisi("id_130", "10");
    // 10 % of 2.000,00 is 200,00, so the sum falls from 2.360,00 to 2.200,00 without the tax being
    // typed again.
    EXPECT_EQ(prikaz("id_35"), S("200,00"));
    EXPECT_EQ(prikaz("id_36"), S("2.200,00"));
}

// The kind of payer is typed as its number, from 1 to 13; anything else is
// refused with a message, and the XML carries what was typed.
TEST_F(Prozor, TheIdPayerKindIsANumberFromOneToThirteen) {
    auto& vrsta = tekst("id_140");
    EXPECT_FALSE(vrsta.readOnly());
    EXPECT_EQ(vrsta.refusalMessage(), S("Identifikator podnositelja je broj od 1 do 13."));
    // The empty text must pass, or the field could not be cleared; "1" must pass on its own and on
    // the way to "10" or "13".
    for (const char* t : {"", "1", "9", "10", "13"}) EXPECT_TRUE(vrsta.acceptsTyped(S(t))) << t;
    // Includes a leading zero and a third digit after a valid "13", which a check of the first two
    // characters alone would let through.
    for (const char* t : {"0", "01", "14", "99", "1a", "-1", "130"})
        EXPECT_FALSE(vrsta.acceptsTyped(S(t))) << t;
    vrsta.setText(S("4"));
    const QByteArray d = XmlId(xml::ControlValueSource(k)).dokument.bytes();
    EXPECT_TRUE(d.contains("<IdentifikatorPodnositelja>4</IdentifikatorPodnositelja>"))
        << d.toStdString();
}

// The reports IPP and IPP-SD show their dates in words from the start, as
// their date pickers show today, and follow a new date.
TEST_F(Prozor, TheReportsShowTheirDateInWordsFromTheStart) {
    // Expected and shown texts use the same wording function, so the test is about the fields
    // being filled, not about the wording.
    const QString danas = DatumRijecima(Clock::today().toString(S("dd.MM.yyyy")));
    for (const char* t : {"ipp_fr_23", "ipp_sd_14", "id_48"})
        EXPECT_EQ(tekst(t).text(), danas) << t;
    k.get<DateControl>(S("ipp_fr_23a")).setDate(QDate(2012, 3, 5));
    EXPECT_EQ(tekst("ipp_fr_23").text(), DatumRijecima(S("05.03.2012")));
}

TEST_F(Prozor, TheMunicipalityTableAddsDeletesAndTotalsRows) {
    GridControl& g = k.get<GridControl>(TablicaId());
    // Enters tax and surtax through the control and not the grid, so the row sum and the totals
    // row are brought up to date as after typing.
    const auto red = [&](int r, const char* porez, const char* prirez) {
        g.editCell(5, r, S(porez));
        g.editCell(6, r, S(prirez));
    };
    red(3, "1000.5", "1.000,50");
    // The cell stores the bare number; the form with separators exists only in what the control
    // displays.
    EXPECT_EQ(tablica().cell(7, 3), S("2001"));
    // With one data row the totals row takes no new row; the data row does.
    tablica().setCurrentCell(1, 4);
    DodajRedId(k);
    EXPECT_EQ(tablica().rowCount(), 5);
    tablica().setCurrentCell(1, 3);
    DodajRedId(k);
    // Row 5 is the totals row by now. With two data rows above it, it does add a row, and the new
    // one takes its place just before the totals.
    tablica().setCurrentCell(1, 5);
    DodajRedId(k);
    ASSERT_EQ(tablica().rowCount(), 7);
    EXPECT_EQ(tablica().currentRow(), 5);
    red(4, "10", "1");
    red(5, "20", "2");
    // 1000,5 + 10 + 20 = 1030,5; the sums of the rows are 2001 + 11 + 22 = 2034.
    EXPECT_EQ(tablica().cell(5, 6), S("1030,5"));
    EXPECT_EQ(tablica().cell(7, 6), S("2034"));
    EXPECT_EQ(g.displayText(5, 3), S("1.000,50"));

    // Validating the totals row changes nothing.
    g.editCell(5, 6, S("5"));
    EXPECT_EQ(tablica().cell(7, 6), S("2034"));

    tablica().setCurrentCell(2, 4);
    ObrisiRedId(k);
    ASSERT_EQ(tablica().rowCount(), 6);
    // The rows below the deleted one are numbered afresh, so the former third row is now "2".
    EXPECT_EQ(tablica().cell(0, 4), S("2"));
    EXPECT_EQ(tablica().cell(5, 4), S("20"));
    // Without the row of 11 the totals drop from 2034 to 2023.
    EXPECT_EQ(tablica().cell(7, 5), S("2023"));
    EXPECT_EQ(tablica().currentRow(), 3);

    // The totals row is never removed; the only data row resets the table.
    tablica().setCurrentCell(1, 5);
    // Row 5 is the totals row here, so the call has no effect.
    ObrisiRedId(k);
    EXPECT_EQ(tablica().rowCount(), 6);
    tablica().setCurrentCell(1, 3);
    ObrisiRedId(k);
    // The first call removes one of two data rows; this one meets the last and only empties it, so
    // the table never loses its data row.
    ObrisiRedId(k);
    EXPECT_EQ(tablica().rowCount(), 5);
    EXPECT_EQ(tablica().cell(5, 3), S(""));
    EXPECT_EQ(tablica().cell(4, 4), S("UKUPNO"));
    EXPECT_EQ(tablica().cell(0, 3), S("1"));

    // A code cell takes one digit; the totals row's name cell no text.
    EXPECT_FALSE(g.acceptsTyped(1, S("12")));
    EXPECT_FALSE(g.acceptsTyped(2, S("a")));
    EXPECT_TRUE(g.acceptsTyped(3, S("7")));
    EXPECT_FALSE(g.canEdit(4, 4));
    // Only the label in column 4 is locked; the totals row's amount cells can be entered, and the
    // check above shows that an edit there leaves the sum alone.
    EXPECT_TRUE(g.canEdit(5, 4));
}

TEST_F(Prozor, TheCheckListsEachMissingFieldOfPagesZeroAndFour) {
    // Reads the registry at each check, so one source serves the whole test although the fields
    // change in between.
    const xml::ControlValueSource izvor(k);
    const OpisStranice& pdv = opisi[0];
    const OpisStranice& id = opisi[4];
    // "K" answers on every page; pages 1 to 3 find nothing and say so.
    for (const OpisStranice& o : opisi) {
        ASSERT_TRUE(o.kontrola) << o.naslov.toStdString();
        EXPECT_EQ(o.kontrola->bezNalaza, S("Kontrola nije našla pogrešku."));
        EXPECT_EQ(o.kontrola->crtica, 20);
        EXPECT_FALSE(o.kontrola->prijeIzvoza);
        if (o.indeks >= 1 && o.indeks <= 3) {
            EXPECT_EQ(o.kontrola->provjeri(izvor), QStringList()) << o.naslov.toStdString();
        }
    }

    // The stamp is filled from the start, so it has to be emptied to bring out the first finding.
    tekst("ce_76").setText({});
    EXPECT_EQ(pdv.kontrola->provjeri(izvor),
              (QStringList{S("Nije upisan \"Datum i vrijeme\"."),
                           S("Nije upisan podatak u \"Sastavio (ime i prezime)\"."),
                           S("Nije upisan podatak u \"Šifra ispostave\".")}));
    tekst("ce_76").setText(S("2012-04-05T10:00:00"));
    // A first name is enough for the compiler's line; the surname may stay empty.
    tekst("ce_37").setText(S("Ana"));
    tekst("CE_72").setText(S("0329"));
    EXPECT_EQ(pdv.kontrola->provjeri(izvor), QStringList());

    EXPECT_EQ(id.kontrola->provjeri(izvor),
              (QStringList{S("Nije upisan \"Datum i vrijeme sastavljanja za ePoreznu\"."),
                           S("Nije upisan podatak u \"Sastavio (ime i prezime)\"."),
                           S("Nije upisan podatak u \r\n\"IV. PODACI O OBRAČUNANOM POREZU I "
                             "PRIREZU PREMA OPĆINI/GRADU\"")}));
    k.get<DateControl>(S("deID")).setDate(QDate(2012, 4, 5));
    tekst("id_144").setText(S("Ana Kovač"));
    // A single code digit in the first data row already counts as an entry in the table.
    tablica().setCell(1, 3, S("0"));
    EXPECT_EQ(id.kontrola->provjeri(izvor), QStringList());
}

TEST_F(Prozor, SurtaxRatesAndMunicipalitiesFillTheIdPage) {
    auto& prirezi = k.get<ComboControl>(S("cbGradPrirez"));
    Grid stope(2, 2);
    stope.setCell(0, 0, S("Zagreb"));
    stope.setCell(1, 0, S("18"));
    stope.setCell(0, 1, S("Split"));
    stope.setCell(1, 1, S("15,5"));
    UbaciStopePrireza(prirezi, &stope);
    // Two rates and a first entry that stands for none, which sets the rate back to zero below.
    ASSERT_EQ(prirezi.items().size(), 3u);
    EXPECT_EQ(prirezi.items()[1].text, S("Zagreb [18]"));
    prirezi.userSelect(1);
    EXPECT_EQ(prikaz("id_130"), S("18,00"));
    prirezi.userSelect(2);
    EXPECT_EQ(prikaz("id_130"), S("15,50"));
    prirezi.userSelect(0);
    EXPECT_EQ(prikaz("id_130"), S("0,00"));
    // Null means that the rates could not be fetched; the combo then says so in its own text.
    UbaciStopePrireza(prirezi, nullptr);
    EXPECT_EQ(prirezi.text(), S("Ažuriranje nije uspjelo."));

    Grid gradovi(4, 5);
    const char* redci[][4] = {{"Naziv", "Šifra", "", "Županija"},
                              {"Zagreb", "133", "", "21"},
                              {"Samobor", "7", "", "1"},
                              {"Sesvete", "45", "", "21"},
                              {"Split", "388", "", "17"}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) gradovi.setCell(c, r, S::fromUtf8(redci[r][c]));
    // The number after the slash is matched against the last column as a whole, so 21 does not
    // bring in Samobor with its 1. The header row is skipped and the order of the list is kept.
    EXPECT_EQ(GradoviZupanije(gradovi, S("Grad Zagreb/21")),
              (QStringList{S("Zagreb/133"), S("Sesvete/45")}));
    // The search must leave no filter behind, or later readers of the same grid would see only
    // part of it.
    EXPECT_FALSE(gradovi.filterActive());

    tablica().setCurrentCell(1, 3);
    GradUTablicu(k, S("Samobor/7"));
    // The code is spread over three cells of one digit and filled with zeros from the left, so 7
    // becomes 0, 0, 7.
    EXPECT_EQ(tablica().rowCells(3).mid(1, 4), (QStringList{S("0"), S("0"), S("7"), S("Samobor")}));
    // The totals row takes no municipality.
    tablica().setCurrentCell(1, 4);
    GradUTablicu(k, S("Split/388"));
    EXPECT_EQ(tablica().cell(4, 4), S("UKUPNO"));
}

}  // namespace

namespace {

// The proposed names in the order title, taxpayer, year for the test's length.
struct RedoslijedNaziva {
    // The initializer runs before the constructor's body, so the old setting is saved before it is
    // changed. The destructor restores it even when an assertion ends the test early.
    int staro = postavkeUsluga().DokIme;
    RedoslijedNaziva() { postavkeUsluga().DokIme = 0; }
    ~RedoslijedNaziva() { postavkeUsluga().DokIme = staro; }
};

// A taxpayer, compiler and lines of the VAT return, as a return of 2013.
void popuniPdv(Stranice& s) {
    // The ampersand must be escaped in the XML and replaced in the file name, and the accented
    // letters test both.
    s.tekst("CE_21").setText(S("Čačić & Co d.o.o."));
    s.tekst("ce_41").setText(S("12345678903"));
    s.tekst("ce_40").setText(S("4711"));
    s.tekst("CE_60").setText(S("Žminj"));
    s.tekst("CE_61").setText(S("Glavna"));
    s.tekst("CE_62").setText(S("3"));
    s.tekst("ce_37").setText(S("Ana"));
    s.tekst("ce_63").setText(S("Kovač"));
    s.tekst("CE_64").setText(S("+38552111222"));
    s.tekst("CE_72").setText(S("3402"));
    s.tekst("CE_56").setText(S("Zastupnik d.o.o."));
    s.k.get<DateControl>(S("CE_2")).setDate(QDate(2013, 3, 1));
    s.k.get<DateControl>(S("CE_3")).setDate(QDate(2013, 3, 31));
    s.upisi("ce_49", "1.000,00");
    s.upisi("CE_43", "100");
    s.upisi("ce_73", "5");
    s.upisi("CE_45", "0,01");
}

QByteArray xmlPdv(Stranice& s) {
    // Goes through the maker that holds the document to its schema, so a document the schema
    // refuses ends in an error here.
    return XmlPdv2010(xml::ControlValueSource(s.k)).dokument.bytes();
}

}  // namespace

// The VAT return's document follows the rate period: ObrazacPDV v6-0 for
// 2013 with its author and date, v5-0 for 2012 with the same from its own
// places; each meets its schema.
TEST_F(Prozor, TheReturnsXmlMeetsTheSchemaOfItsRatePeriod) {
    const RedoslijedNaziva redoslijed;
    popuniPdv(*this);
    QByteArray d = xmlPdv(*this);
    EXPECT_EQ(test::schemaFindings(d, test::schemaDir() + u'/' + ShemaPdv2010(1)), QStringList());
    // Each document gets a new GUID, so the text is masked before it is compared with the stored
    // one.
    EXPECT_EQ(S::fromUtf8(test::maskVolatile(d)),
              test::goldenText(test::maskVolatile(d), fiksna("Obrazac PDV_2013.xml")));
    EXPECT_TRUE(d.contains("<Naziv>\xc4\x8c\x61\xc4\x8d\x69\xc4\x87 &amp; Co d.o.o.</Naziv>"));
    EXPECT_TRUE(
        d.contains("<Autor dc=\"http://purl.org/dc/elements/1.1/creator\">Ana "
                   "Kova\xc4\x8d</Autor>"));
    EXPECT_FALSE(d.contains("Zastupnik")) << "a representative without OIB";
    // The XML takes a decimal point, two decimals and no thousands separator, so 0,01 goes out as
    // 0.01.
    EXPECT_TRUE(d.contains("<Povrat>0.01</Povrat>"));
    EXPECT_FALSE(d.contains("Predujam"));
    EXPECT_TRUE(d.contains("<PorezNeOdb>5.00</PorezNeOdb>"));
    // Uses the maker without the schema step, since only the name is looked at. The ampersand
    // turns into "i" and the dots disappear.
    EXPECT_EQ(IzradiXmlPdv2010(xml::ControlValueSource(k)).naziv,
              S("Obrazac PDV_Cacic  i  Co doo_2013_3"));

    // A person of 2012: first name and surname, no refund.
    tekst("CE_21").setText({});
    tekst("CE_22").setText(S("Ivo"));
    tekst("CE_59").setText(S("Ivić"));
    // A refund of zero has to drop the element altogether, not write 0.00.
    upisi("CE_45", "0");
    k.get<ComboControl>(S("cb_pdv_godina")).userSelect(0);
    d = xmlPdv(*this);
    EXPECT_EQ(test::schemaFindings(d, test::schemaDir() + u'/' + ShemaPdv2010(0)), QStringList());
    EXPECT_TRUE(d.contains("<Ime>Ivo</Ime><Prezime>Ivi\xc4\x87</Prezime>"));
    EXPECT_TRUE(d.contains("verzijaSheme=\"5.0\""));
    EXPECT_FALSE(d.contains("Povrat"));
    EXPECT_EQ(IzradiXmlPdv2010(xml::ControlValueSource(k)).naziv, S("Obrazac PDV_Ivic_Ivo_2013_3"));

    // A document the schema refuses is not made.
    tekst("ce_41").setText(S("1"));
    EXPECT_THROW(xmlPdv(*this), Error);
}

// The fields of 2012 end at 75: a placeholder of 76 or 77 stays as it is.
TEST_F(Prozor, TheReturnOf2012FillsOnlyItsRange) {
    tekst("ce_37").setText(S("Ana"));
    for (int verzija : {0, 1}) {
        // A small template made from text is enough, as the fill needs no file. It lacks the named
        // places for author and date, so what happens to 76 and 77 depends on the range alone.
        xml::XmlPredlozak d(S("<a><b>CE_75</b><c>CE_76</c><d>CE_77</d></a>"));
        PopuniPdv2010(d, xml::ControlValueSource(k), verzija);
        // Version 0 stops at 75 and leaves both later placeholders; version 1 runs to 77 and
        // replaces them.
        EXPECT_EQ(d.text().contains(S(">CE_77<")), verzija == 0) << verzija;
        EXPECT_EQ(d.text().contains(S(">CE_76<")), verzija == 0) << verzija;
        EXPECT_FALSE(d.text().contains(S(">CE_75<"))) << verzija;
    }
}

TEST_F(Prozor, TheAnnualCalculationOf2011MeetsItsSchema) {
    const RedoslijedNaziva redoslijed;
    tekst("pdvk75").setText(S("Ivo"));
    tekst("pdvk76").setText(S("Ivić"));
    tekst("pdvk41").setText(S("12345678903"));
    tekst("pdvk40").setText(S("4711"));
    tekst("pdvk77").setText(S("Žminj"));
    tekst("pdvk78").setText(S("Glavna"));
    tekst("pdvk79").setText(S("3"));
    tekst("pdvk81").setText(S("Ana"));
    tekst("pdvk82").setText(S("Kovač"));
    tekst("pdvk85").setText(S("3402"));
    tekst("pdvk72").setText(S("Zastupnik d.o.o."));
    // Here the representative has a number as well as a name, so the element is written, unlike in
    // the VAT return above.
    tekst("pdvk71").setText(S("69435151530"));
    k.get<DateControl>(S("pdvk2")).setDate(QDate(2011, 1, 1));
    k.get<DateControl>(S("pdvk3")).setDate(QDate(2011, 12, 31));
    upisi("pdvk61", "1.000,00");
    upisi("pdvk68", "40");
    upisi("pdvk47", "7,5");
    const XmlDatoteka x = XmlPdvk2011(xml::ControlValueSource(k));
    const QByteArray d = x.dokument.bytes();
    // The schema is checked by the test itself, because XmlPdvk2011 returns its document without
    // that step.
    EXPECT_EQ(
        test::schemaFindings(d, test::schemaDir() + S("/ObrazacPDVK/v3-0/ObrazacPDVK-v3-0.xsd")),
        QStringList());
    EXPECT_EQ(S::fromUtf8(test::maskVolatile(d)),
              test::goldenText(test::maskVolatile(d), fiksna("Obrazac PDV-K.xml")));
    EXPECT_TRUE(d.contains("<Zastupnik><Naziv>Zastupnik d.o.o.</Naziv><OIB>69435151530</OIB>"));
    EXPECT_TRUE(d.contains("<Podatak740>40.00</Podatak740>"));
    EXPECT_TRUE(d.contains("<UstupPovrata>7.50</UstupPovrata>"));
    EXPECT_FALSE(d.contains("Podatak770"));
    EXPECT_EQ(x.naziv, S("Obrazac PDV-K_Ivic_Ivo_2011_1"));
}

// The ID report: one block per municipality row in the table's order, names
// escaped whatever they hold, the totals of the table's last row.
TEST_F(Prozor, TheIdXmlHasABlockPerMunicipalityRow) {
    const RedoslijedNaziva redoslijed;
    tekst("id_132").setText(S("Ana"));
    tekst("id_133").setText(S("Kovač"));
    tekst("id_139").setText(S("12345678903"));
    k.get<DateControl>(S("id_141")).setDate(QDate(2012, 3, 1));
    upisi("id_37", "1234");
    Grid& g = tablica();
    // Two rows in front of the existing one make three data rows, 3 to 5, with the totals in row
    // 6.
    g.insertRows(3, 2);
    NumerirajRedove(k);
    // None of the names may reach the XML, as the blocks carry only code and amounts. The last one
    // contains the name of a totals placeholder, which must not confuse the replacement.
    const char* imena[] = {"Čačinci & Co", "qq", "Köln id_127"};
    for (int r = 0; r < 3; ++r) {
        g.setCell(1, 3 + r, S("0"));
        g.setCell(2, 3 + r, S("1"));
        g.setCell(3, 3 + r, QString::number(r + 1));
        g.setCell(4, 3 + r, S::fromUtf8(imena[r]));
        // Writing to the grid directly does not recompute anything, so the validation is called by
        // hand. The call after column 6 is the one that sees both amounts.
        sg_idCellValidate(k, 5, 3 + r);
        g.setCell(5, 3 + r, QString::number(100 * (r + 1)) + S(",5"));
        g.setCell(6, 3 + r, S("10"));
        sg_idCellValidate(k, 6, 3 + r);
    }
    const XmlDatoteka x = XmlId(xml::ControlValueSource(k));
    const QByteArray d = x.dokument.bytes();
    EXPECT_EQ(test::wellFormedFindings(d), QStringList());
    EXPECT_EQ(d.count("<ObracunatiPorez>"), 3);
    const qsizetype a = d.indexOf(
        "<Sifra>011</Sifra><Poreza>100.50</Poreza><Prireza>10.00"
        "</Prireza><Ukupno>110.50</Ukupno>");
    const qsizetype b = d.indexOf("<Sifra>012</Sifra><Poreza>200.50</Poreza>");
    const qsizetype c = d.indexOf("<Sifra>013</Sifra><Poreza>300.50</Poreza>");
    // Comparing the positions proves the order of the rows; a block not found would give -1 and
    // fail.
    EXPECT_TRUE(a > 0 && a < b && b < c) << d.toStdString();
    EXPECT_FALSE(d.contains("qq"));
    EXPECT_FALSE(d.contains("id_12"));
    // 100,5 + 200,5 + 300,5 = 601,5, and with three times 10 of surtax 631,5 in all.
    EXPECT_TRUE(d.contains("<UkupnoPoreza>601.50</UkupnoPoreza>"));
    EXPECT_TRUE(d.contains("<Ukupno>631.50</Ukupno>"));
    // The page shows this count as 1.234, so the point has to be gone from the XML.
    EXPECT_TRUE(d.contains("<BrojPrimatelja>1234</BrojPrimatelja>"));
    EXPECT_TRUE(d.contains("<Ime>Ana</Ime><Prezime>Kova\xc4\x8d</Prezime>"));
    EXPECT_EQ(x.naziv, S("ID_Kovac_Ana_2012_3"));
}

// PDV-K 2011 prints its two pages with the labels of its fields.
TEST_F(Prozor, TheAnnualCalculationOf2011Prints) {
    const RedoslijedNaziva redoslijed;
    tekst("pdvk75").setText(S("Ivo"));
    tekst("pdvk76").setText(S("Ivić"));
    tekst("pdvk77").setText(S("Žminj"));
    tekst("pdvk78").setText(S("Glavna"));
    tekst("pdvk79").setText(S("3"));
    k.get<DateControl>(S("pdvk2")).setDate(QDate(2011, 3, 1));
    k.get<DateControl>(S("pdvk3")).setDate(QDate(2011, 3, 31));
    upisi("pdvk61", "1.000,00");
    upisi("pdvk68", "40");
    const OpisStranice& o = opisi[1];
    ASSERT_TRUE(o.ispis);
    auto r = o.ispis->izvjestaj();
    // Fills the labels from the registry as it stands now, so it has to come after the last entry.
    o.ispis->pripremi(*r, k);
    EXPECT_EQ(r->text(S("pdvkRep1")), S("Ivo Ivić"));
    EXPECT_EQ(r->text(S("pdvkRep77")), S("Žminj, Glavna 3"));
    EXPECT_EQ(r->text(S("pdvkRep2")), S("1.3."));
    EXPECT_EQ(r->text(S("pdvkRep3")), S("31.3."));
    EXPECT_EQ(r->text(S("pdvkRep62")), S("230,00"));
    // Nothing but the 40 was entered into the lines this total adds up.
    EXPECT_EQ(r->text(S("pdvkRep70")), S("40,00"));
    // No refund, advance or transfer amount was entered, so none of the boxes may be ticked.
    for (const char* kutija : {"rp_cb_povrat", "rp_cb_predujam", "rp_cb_ustup"})
        EXPECT_FALSE(r->item(S(kutija))->checked) << kutija;
    EXPECT_TRUE(r->subReport(S("pdvk_sr_1"))->visible);
    // The print joins surname and first name with a space, where the XML name of the same page
    // uses an underscore.
    EXPECT_EQ(o.ispis->nazivPdf(k), S("Obrazac PDV-K_Ivic Ivo_2011_3"));
}

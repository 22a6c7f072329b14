#include "forms/gfi/gfi_pod/referentna.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <variant>
#include <vector>

#include "common/paths.h"
#include "common/tablice/tablice.h"
#include "forms/gfi/gfi_pod/gfi_pod.h"
#include "forms/gfi/gfi_pod/pomoc.h"
#include "platform/archive/archive.h"
#include "platform/base/clock.h"

using namespace veltrano;
using namespace veltrano::gfi;

namespace {

QString s(const char* t) {
    return QString::fromUtf8(t);
}

// The window's engine as the window creates it, today being 14.03.2025,
// with the messages of the general data collected.
struct Opci {
    Opci() {
        Clock::setNowSource([] { return QDateTime(QDate(2025, 3, 14), QTime(9, 30)); });
        motor = std::make_unique<GfiPod>(kontrole);
        Clock::reset();
        QObject::connect(&motor->referentna(), &Referentna::poruka,
                         [this](const QString& p) { poruke << p; });
    }
    ControlRegistry kontrole;
    std::unique_ptr<GfiPod> motor;
    QStringList poruke;

    SheetGrid& ref() { return motor->sg_referentna(); }
    QString cell(int stupac, int red) { return ref().grid().cell(stupac, red); }
    // Picks an item of the cell's list as the view does: the choice's hook,
    // then the chosen text as the cell's new text.
    void odaberi(int stupac, int red, const QString& izbor) {
        const QStringList stavke = ref().format(stupac, red).items;
        const int i = stavke.indexOf(izbor);
        ASSERT_GE(i, 0) << izbor.toStdString() << " is an item of row " << red;
        ref().comboChanged(stupac, red, i);
        ref().editCell(stupac, red, izbor);
    }
};

// What a case does: types into column 1, picks from a list, or sets a cell
// by code (as a loaded document does) before the user acts.
struct Upisi {
    int red;
    const char* tekst;
};
struct Odaberi {
    int stupac, red;
    const char* izbor;
};
struct Postavi {
    int red;
    const char* tekst;
};
using Korak = std::variant<Upisi, Odaberi, Postavi>;

struct Celija {
    int stupac, red;
    const char* tekst;
};

}  // namespace

TEST(GfiReferentna, ChoicesAndChecksOfTheGeneralData) {
    const char* const dugi50 =
        "Izvještaj kojeg sastavlja obveznik u godini kada mijenja datum početka i kraja poslovne "
        "godine, a za razdoblje od kraja stare poslovne godine do datuma koji prethodi početku "
        "nove poslovne godine.";
    const struct {
        const char* naziv;
        std::vector<Korak> koraci;
        std::vector<Celija> ocekivano;
        std::vector<const char*> poruke;
    } slucajevi[] = {
        {"size code 2", {Odaberi{1, 28, "2"}}, {{2, 28, "Mali poduzetnik"}}, {}},
        {"report kind 50", {Odaberi{1, 6, "50"}}, {{1, 6, "50"}, {2, 6, dugi50}}, {}},
        {"autonomy 2 keeps its final blank",
         {Odaberi{1, 25, "2"}},
         {{2, 25, "Ovisno društvo (nema kontrolu nad drugim društvima), sa maticom u RH "}},
         {}},
        {"a short OIB stays", {Upisi{12, "1234"}}, {{1, 12, "1234"}}, {"OIB nema 11 znakova."}},
        {"a long OIB is cut",
         {Upisi{12, "123456789012"}},
         {{1, 12, "12345678901"}},
         {"OIB nema 11 znakova."}},
        {"an OIB of 11 digits", {Upisi{11, "12345678901"}}, {{1, 11, "12345678901"}}, {}},
        {"MBS of 8 digits",
         {Upisi{14, "12345678"}},
         {{1, 14, "12345678"}},
         {"MBS nema 9 znakova."}},
        {"postcode 9999", {Upisi{16, "9999"}}, {{1, 16, ""}}, {"PBR nije dobar."}},
        {"postcode 10000", {Upisi{16, "10000"}}, {{1, 16, "10000"}}, {}},
        {"postcode 54000", {Upisi{16, "54000"}}, {{1, 16, "54000"}}, {}},
        {"postcode 54001", {Upisi{16, "54001"}}, {{1, 16, ""}}, {"PBR nije dobar."}},
        {"an emptied postcode", {Postavi{16, "10000"}, Upisi{16, ""}}, {{1, 16, ""}}, {}},
        {"a postcode that is no number stays",
         {Upisi{16, "10a00"}},
         {{1, 16, "10a00"}},
         {"Osnovni podaci, redak 16 \"Poštanski broj:\": \"10a00\" nije cijeli broj."}},
        {"domestic 100", {Postavi{31, "40"}, Upisi{30, "100"}}, {{1, 30, "100"}, {1, 31, "0"}}, {}},
        {"domestic 30, foreign empty", {Upisi{30, "30"}}, {{1, 30, "30"}, {1, 31, "70"}}, {}},
        {"foreign 25 sets domestic", {Upisi{31, "25"}}, {{1, 31, "25"}, {1, 30, "75"}}, {}},
        {"domestic 50 with foreign 60",
         {Postavi{31, "60"}, Upisi{30, "50"}},
         {{1, 30, ""}, {1, 31, "60"}},
         {"Od 1 do 100. Zbroj <= 100."}},
        {"domestic 101",
         {Upisi{30, "101"}},
         {{1, 30, ""}, {1, 31, ""}},
         {"Od 1 do 100. Zbroj <= 100."}},
        {"an emptied share leaves the other",
         {Postavi{30, "30"}, Postavi{31, "70"}, Upisi{31, ""}},
         {{1, 30, "30"}, {1, 31, ""}},
         {}},
        {"the other share holds text",
         {Postavi{31, "abc"}, Upisi{30, "30"}},
         {{1, 30, "30"}, {1, 31, "abc"}},
         {"Osnovni podaci, redak 31 \"Porijeklo kapitala (strani kapital, %):\": \"abc\" nije "
          "cijeli broj."}},
        {"months 12", {Upisi{36, "12"}}, {{1, 36, "12"}}, {}},
        {"months 13", {Upisi{37, "13"}}, {{1, 37, ""}}, {"Od 0 do 12."}},
        {"an emptied month", {Postavi{37, "5"}, Upisi{37, ""}}, {{1, 37, ""}}, {}},
        {"a one-digit county code stays",
         {Upisi{23, "1"}},
         {{1, 23, "1"}},
         {"Šifra županije treba imati 2 znaka."}},
        {"Grad Zagreb",
         {Odaberi{2, 23, "GRAD ZAGREB"}},
         {{1, 23, "21"}, {2, 23, "GRAD ZAGREB"}},
         {}},
        {"Zagrebačka županija", {Odaberi{2, 23, "ZAGREBAČKA ŽUPANIJA"}}, {{1, 23, "1"}}, {}},
        {"Odabrati... clears the county",
         {Postavi{23, "21"}, Odaberi{2, 23, "Odabrati..."}},
         {{1, 23, ""}},
         {}},
        {"country 004", {Odaberi{2, 26, "Afganistan"}}, {{1, 26, "4"}}, {}},
        {"country 040", {Odaberi{2, 26, "Austrija"}}, {{1, 26, "40"}}, {}},
        {"country 191", {Odaberi{2, 26, "Hrvatska"}}, {{1, 26, "191"}}, {}},
        {"Odabrati... clears the country",
         {Odaberi{2, 26, "Hrvatska"}, Odaberi{2, 26, "Odabrati..."}},
         {{1, 26, ""}},
         {}},
        {"a checked row of column 2 runs no check", {Odaberi{1, 5, "NE"}}, {{1, 5, "NE"}}, {}},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.naziv);
        Opci o;
        for (const Korak& k : c.koraci) {
            if (const auto* u = std::get_if<Upisi>(&k)) {
                o.ref().editCell(1, u->red, s(u->tekst));
            } else if (const auto* i = std::get_if<Odaberi>(&k)) {
                o.odaberi(i->stupac, i->red, s(i->izbor));
            } else {
                const auto& p = std::get<Postavi>(k);
                o.ref().grid().setCell(1, p.red, s(p.tekst));
            }
        }
        for (const Celija& e : c.ocekivano)
            EXPECT_EQ(o.cell(e.stupac, e.red), s(e.tekst))
                << "row " << e.red << " column " << e.stupac;
        QStringList poruke;
        for (const char* p : c.poruke) poruke << s(p);
        EXPECT_EQ(o.poruke, poruke);
    }
}

TEST(GfiReferentna, TheSheetAsBuilt) {
    Opci o;
    const SheetGrid& r = o.ref();
    const Grid& g = r.grid();
    EXPECT_EQ(g.rowCount(), 59);
    EXPECT_EQ(g.colCount(), 4);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_TRUE(g.isColumnHidden(3));
    EXPECT_EQ(g.colWidth(0), 300);
    EXPECT_EQ(g.colWidth(2), 250);
    EXPECT_EQ(g.cell(0, 0), s("GODIŠNJI FINANCIJSKI IZVJEŠTAJ PODUZETNIKA"));
    EXPECT_EQ(g.cell(0, 36), s("Broj mjeseci poslovanja (u prethodnoj godini): "));
    EXPECT_EQ(g.cell(0, 58), s("Poslovna aktivnost u prethodnoj godini"));
    EXPECT_EQ(g.cell(1, 2), s("01.01.2024"));
    EXPECT_EQ(g.cell(1, 3), s("31.12.2024"));
    EXPECT_EQ(g.cell(1, 54), s("14.03.2025")) << "today, from the clock";
    EXPECT_EQ(g.cell(2, 23), s("Odabrati..."));
    EXPECT_EQ(g.cell(2, 26), s("Odabrati..."));
    EXPECT_EQ(r.spanAt(2, 0).cols, 3);
    EXPECT_EQ(r.spanAt(1, 15).cols, 2);
    EXPECT_EQ(r.spanAt(1, 55).cols, 2);
    EXPECT_EQ(r.spanAt(1, 16).cols, 1);

    const struct {
        int stupac, red;
        CellEditor urednik;
        int duljina;
        QStringList stavke;
    } urednici[] = {
        {1, 1, CellEditor::Digits, 0, {}},
        {1, 2, CellEditor::Date, 10, {}},
        {1, 5, CellEditor::List, 2, {s("DA"), s("NE")}},
        {1, 7, CellEditor::List, 0, {s("1"), s("2"), s("3")}},
        {1, 10, CellEditor::List, 4, {s("HSFI"), s("MSFI")}},
        {1, 12, CellEditor::Digits, 11, {}},
        {1, 15, CellEditor::Plain, 0, {}},
        {1, 28, CellEditor::List, 0, {s("1"), s("2"), s("3"), s("4")}},
        {1, 44, CellEditor::None, 0, {}},
        {1, 54, CellEditor::Date, 10, {}},
        {1, 56, CellEditor::List, 1, {s("1"), s("2"), s("3"), s("4")}},
        {2, 22, CellEditor::None, 0, {}},
        {0, 12, CellEditor::None, 0, {}},
    };
    for (const auto& u : urednici) {
        const CellFormat f = r.format(u.stupac, u.red);
        EXPECT_EQ(f.editor, u.urednik) << "row " << u.red << " column " << u.stupac;
        EXPECT_EQ(f.maxLength, u.duljina) << "row " << u.red;
        if (!u.stavke.isEmpty()) {
            EXPECT_EQ(f.items, u.stavke) << "row " << u.red;
        }
    }
    const QStringList zupanije = r.format(2, 23).items;
    ASSERT_EQ(zupanije.size(), 22);
    EXPECT_EQ(zupanije[0], s("Odabrati..."));
    EXPECT_EQ(zupanije[4], s("GRAD ZAGREB"));
    EXPECT_EQ(zupanije[16], s("ŠIBENSKO-KNINSKA ŽUPANIJA"));
    const QStringList drzave = r.format(2, 26).items;
    ASSERT_GT(drzave.size(), 200);
    EXPECT_EQ(drzave[0], s("Odabrati..."));
    EXPECT_EQ(drzave[1], s("Afganistan"));
    EXPECT_EQ(r.format(1, 4).items.last(), s("99"));
    EXPECT_EQ(r.format(1, 29).items.size(), 8);

    // Drawing: the meaning cells, the centred values, the bold headings.
    const CellFormat znacenje = r.format(2, 28);
    EXPECT_EQ(znacenje.foreground, (Rgb{0, 0, 255}));
    EXPECT_EQ(znacenje.background, (Rgb{236, 233, 216}));
    EXPECT_EQ(znacenje.fontSize, 9);
    EXPECT_FALSE(r.format(2, 23).foreground.has_value()) << "the county list is no meaning cell";
    EXPECT_FALSE(r.format(2, 15).foreground.has_value());
    EXPECT_EQ(r.format(1, 12).align, CellAlign::Center);
    EXPECT_EQ(r.format(1, 15).align, CellAlign::Default);
    EXPECT_EQ(r.format(1, 56).align, CellAlign::Default);
    EXPECT_TRUE(r.format(0, 0).bold);
    EXPECT_TRUE(r.format(0, 44).bold);
    EXPECT_FALSE(r.format(0, 43).bold);
    EXPECT_EQ(r.format(2, 44).background, (Rgb{236, 233, 216}));
    EXPECT_TRUE(r.format(2, 26).canEdit);
    EXPECT_FALSE(r.format(2, 25).canEdit);
}

TEST(GfiReferentna, ThePeriodRewritesTheTitles) {
    Opci o;
    EXPECT_TRUE(o.ref().editCell(1, 3, s("31.12.2025")));
    EXPECT_EQ(o.motor->naslov(List::PodBil).drugi, s("stanje na dan 31. prosinca 2025."));
    EXPECT_EQ(o.motor->naslov(List::Rdg).drugi,
              s("za razdoblje od 1. siječnja 2024. do 31. prosinca 2025."));
    o.motor->cb_jezikChange(Engleski, TsReferentna);
    o.ref().editCell(1, 2, s("01.02.2025"));
    EXPECT_EQ(o.motor->naslov(List::Rdg).drugi,
              s("for the period from February 1, 2025 to December 31, 2025"))
        << "in the chosen language";
    EXPECT_TRUE(o.poruke.isEmpty());

    // A period that is no date: a message, the text stays, no title changes.
    const NaslovLista prije = o.motor->naslov(List::PodBil);
    o.ref().editCell(1, 3, s("31.13.2025"));
    EXPECT_EQ(o.cell(1, 3), s("31.13.2025"));
    EXPECT_EQ(o.motor->naslov(List::PodBil), prije);
    EXPECT_EQ(o.poruke.size(), 1);
}

TEST(GfiReferentna, ALookupLeavesTheRowsToFitAgain) {
    Opci o;
    int puta = 0;
    QObject::connect(&o.ref(), &SheetGrid::rowHeightsToFit, [&] { ++puta; });
    o.odaberi(1, 6, s("10"));
    EXPECT_EQ(puta, 1);
    o.motor->pomoc().sg_podaciDblClickCell(0, 1);
    EXPECT_EQ(puta, 2);
}

TEST(GfiPomoc, TheCodeTableWritesCodeAndMeaning) {
    Opci o;
    Pomoc& p = o.motor->pomoc();
    const Grid& g = p.sg_podaci().grid();
    EXPECT_EQ(g.rowCount(), 5 + 4 + 8 + 9 + 17 + 3);
    EXPECT_EQ(g.fixedRows(), 0);
    EXPECT_EQ(g.fixedCols(), 0);
    EXPECT_EQ(g.colWidth(0), 400);
    EXPECT_EQ(g.cell(0, 0), s("Oznaka veličine:"));
    EXPECT_TRUE(p.sg_podaci().format(0, 0).bold);
    EXPECT_FALSE(p.sg_podaci().format(0, 1).bold);
    EXPECT_FALSE(p.sg_podaci().format(1, 1).canEdit);
    EXPECT_EQ(p.sg_podaci().format(1, 1).hint,
              s("Dvostrukim klikom ubaci šifru na odgovarajuću poziciju 1. stranice."));

    // Each heading and the last code of each list, to the right row.
    const struct {
        int red;
        const char* naslov;
        int cilj;
        const char* sifra;
    } slucajevi[] = {
        {4, "Veliki poduzetnik", 28, "4"},
        {5, "Oznaka vlasništva:", -1, ""},
        {13, "Mješovito vlasništvo s preko 50% državnog kapitala", 29, "42"},
        {14, "Vrsta izvještaja:", -1, ""},
        {15,
         "Izvještaj kojeg ispunjava obveznik kome je kalendarska godina jednaka poslovnoj "
         "godini i kod kojeg u godini za koju se izvještaj podnosi nije bilo statusnih "
         "promjena, stečaja ili likvidacije.",
         6, "10"},
        {24, "Vrsta poslovnog subjekta:", -1, ""},
        {41, "Ostali nespomenuti obveznici poreza na dobit", 4, "99"},
        {42, "Šifra svrhe predaje:", -1, ""},
        {45, "Predaja i za statističke svrhe i za javnu objavu", 7, "3"},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.red);
        EXPECT_EQ(g.cell(0, c.red), s(c.naslov));
        EXPECT_EQ(g.cell(1, c.red), s(c.sifra));
        EXPECT_EQ(p.redOznake(c.red), c.cilj);
        if (c.cilj < 0) {
            EXPECT_TRUE(p.sg_podaci().format(0, c.red).bold);
            continue;
        }
        p.sg_podaci().doubleClicked(0, c.red);
        EXPECT_EQ(o.cell(1, c.cilj), s(c.sifra));
        EXPECT_EQ(o.cell(2, c.cilj), s(c.naslov));
    }
    // A heading writes nothing.
    const QStringList prije = o.ref().grid().rowCells(28);
    p.sg_podaciDblClickCell(0, 0);
    EXPECT_EQ(o.ref().grid().rowCells(28), prije);
}

TEST(GfiPomoc, TownsAndActivitiesGoIntoTheGeneralData) {
    Opci o;
    Pomoc& p = o.motor->pomoc();
    Grid& gradovi = o.motor->sg_gradovi();
    int zagreb = -1;
    for (int r = 1; r < gradovi.rowCount(); ++r)
        if (gradovi.cell(0, r) == u"Zagreb") zagreb = r;
    ASSERT_GT(zagreb, 0);
    p.sg_gradoviDblClickCell(zagreb);
    EXPECT_EQ(o.cell(1, 22), s("133"));
    EXPECT_EQ(o.cell(2, 22), s("Zagreb"));
    EXPECT_EQ(o.cell(1, 23), s("21"));
    EXPECT_EQ(o.cell(2, 23), s("Grad Zagreb"));
    p.sg_gradoviDblClickCell(0);
    EXPECT_EQ(o.cell(2, 22), s("Zagreb")) << "the header row writes nothing";

    p.sg_NKDDblClickCell(1);
    EXPECT_EQ(o.cell(1, 24), s("0111"));
    EXPECT_EQ(o.cell(2, 24), s("Uzgoj žitarica (osim riže), mahunarki i uljanog sjemenja"));
    EXPECT_TRUE(o.poruke.isEmpty()) << "cells set by code run no check";
}

TEST(GfiPomoc, TheTownFilterIgnoresCaseAndTypingRemovesIt) {
    Opci o;
    Pomoc& p = o.motor->pomoc();
    Grid& g = o.motor->sg_gradovi();
    g.clear();
    g.setRowCount(6);
    const char* const gradovi[] = {"Split", "Kaštela", "PODSPLIT", "Solin", "Nesplitsko"};
    for (int r = 1; r <= 5; ++r) g.setCell(0, r, s(gradovi[r - 1]));

    p.ed_grad_filter().setText(s("split"));
    p.cb_filter_gradovi().setChecked(true);
    ASSERT_EQ(g.displayRowCount(), 4);
    EXPECT_EQ(g.realRow(1), 1);
    EXPECT_EQ(g.realRow(2), 3);
    EXPECT_EQ(g.realRow(3), 5);
    ASSERT_EQ(g.filter().size(), 1u);
    EXPECT_EQ(g.filter()[0].column, 0);
    EXPECT_EQ(g.filter()[0].condition, s("*split*"));

    p.ed_grad_filter().setText(s("splitx"));
    EXPECT_FALSE(p.cb_filter_gradovi().checked());
    EXPECT_EQ(g.displayRowCount(), 6) << "typing removes the filter";
    p.cb_filter_gradovi().setChecked(true);
    EXPECT_EQ(g.displayRowCount(), 1);
    p.cb_filter_gradovi().setChecked(false);
    EXPECT_EQ(g.displayRowCount(), 6);

    // The activities filter the same way.
    p.ed_NKD().setText(s("RIŽ"));
    p.cb_nkd().setChecked(true);
    Grid& nkd = o.motor->sg_NKD();
    ASSERT_GT(nkd.displayRowCount(), 2);
    for (int r = 1; r < nkd.displayRowCount(); ++r)
        EXPECT_TRUE(nkd.cell(0, nkd.realRow(r)).toLower().contains(u"riž"));
    p.ed_NKD().setText(QString());
    EXPECT_FALSE(p.cb_nkd().checked());
    EXPECT_EQ(nkd.displayRowCount(), nkd.rowCount());
}

namespace {

// The tables folder whose archive and folder lack the country table; the
// program's archive is put back afterwards (which also forgets every table
// loaded from the archive, so each test sees the state it set).
class BezTabliceDrzava : public ::testing::Test {
protected:
    static void vratiArhivu() {
        const QString nova = paths::MapaVK() + QStringLiteral("Tablice.fxc.nova");
        paths::napraviMapu(paths::MapaVK());
        QFile::remove(nova);
        ASSERT_TRUE(
            QFile::copy(paths::MapaPrograma() + QStringLiteral("tables/Tablice.fxc"), nova));
        tablice().zamijeniArhivu(nova);
    }
    void SetUp() override {
        vratiArhivu();
        const QString arhiva = paths::MapaVK() + QStringLiteral("Tablice.fxc");
        const QString bez = arhiva + QStringLiteral(".bez");
        {
            const ArchiveReader puna(arhiva);
            ArchiveWriter w(bez);
            for (const QString& clan : puna.memberNames())
                if (clan != u"PU_drzave_sifre.txt") w.addData(clan, puna.read(clan));
            w.commit();
        }
        QFile::remove(arhiva);
        ASSERT_TRUE(QFile::rename(bez, arhiva));
        QFile::remove(paths::MapaVK() + QStringLiteral("PU_drzave_sifre.txt"));
    }
    void TearDown() override { vratiArhivu(); }
};

}  // namespace

// Without the country table the list offers "Odabrati..." only, and the
// window is told why once, naming the table.
TEST_F(BezTabliceDrzava, TheWindowIsToldOnceWhichTableIsMissing) {
    Opci o;
    EXPECT_EQ(o.ref().format(2, 26).items, QStringList{s("Odabrati...")});
    EXPECT_TRUE(o.poruke.isEmpty()) << "told only when the window asks";
    o.motor->referentna().javiNedostatak();
    o.motor->referentna().javiNedostatak();
    ASSERT_EQ(o.poruke.size(), 1);
    EXPECT_TRUE(o.poruke[0].startsWith(
        s("Tablica država (PU_drzave_sifre.txt) nije učitana, pa popis država u Osnovnim "
          "podacima nudi samo \"Odabrati...\".")))
        << o.poruke[0].toStdString();
    EXPECT_TRUE(o.poruke[0].contains(s("nije nađena"))) << o.poruke[0].toStdString();
    // Choosing "Odabrati..." still clears the code, without a message.
    o.ref().grid().setCell(1, 26, s("191"));
    o.odaberi(2, 26, s("Odabrati..."));
    EXPECT_EQ(o.cell(1, 26), QString());
    EXPECT_EQ(o.poruke.size(), 1);
}

// With the table in place nothing is told.
TEST(GfiReferentna, WithTheCountryTableNothingIsTold) {
    Opci o;
    o.motor->referentna().javiNedostatak();
    EXPECT_TRUE(o.poruke.isEmpty()) << o.poruke.join(u'\n').toStdString();
}

/*
 * Drives a picker of codes that shows three tables on separate pages, each in a grid, with filters
 * set through edits, combos and check boxes. The tables come out of an archive in the program
 * folder: program() writes a small archive, and FormCreate then loads the grids through Tablice
 * and fills the first combo. Tests act on the controls by name and read back the rows still shown.
 * The archive must exist before FormCreate runs. The last two tests leave the program folder at
 * its default and so use the shipped tables.
 */
#include "common/sifre/odabir_sifre.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "common/paths.h"
#include "common/tablice/tablice.h"
#include "platform/archive/archive.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"
#include "platform/text/text.h"

using namespace veltrano;

// GoogleTest finds this through the argument type and uses it to print strings in failure
// messages. It has to stand in the namespace of QString, the global one; inside the unnamed
// namespace below it would not be found that way.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

using Redovi = std::vector<QStringList>;

// A grid text file of a header row and the rows given, as the tables archive holds it.
QByteArray gridDatoteka(const Redovi& redovi) {
    // The first row sets the number of columns for all rows, so the table must have at least its
    // header row.
    const int stupci = int(redovi.front().size());
    // The size comes first, as columns and rows, then a "cw" line for each column width, then
    // "column,row,text" for each cell that is not empty. kSfr becomes "3,1", three width lines and
    // three cells, the first of them "0,0,Šifra".
    QStringList linije{QStringLiteral("%1,%2").arg(stupci).arg(redovi.size())};
    for (int c = 0; c < stupci; ++c) linije << QStringLiteral("cw %1,64").arg(c);
    for (int r = 0; r < int(redovi.size()); ++r)
        for (int c = 0; c < stupci; ++c)
            if (!redovi[r].value(c).isEmpty())
                linije << QStringLiteral("%1,%2,%3").arg(c).arg(r).arg(redovi[r][c]);
    // The grid text files are in CP1250, and a character it cannot hold throws here instead of
    // being replaced unnoticed.
    return text::toCp1250OrThrow(linije.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Out of order and with repeated sections, and two sections whose names hold
// the "or" sign of the grids' filter syntax.
const Redovi kNkd = {
    {"Šifra", "Naziv djelatnosti", "Područje", "Odjeljak", "Skupina", "Razred"},
    {"4711", "Trgovina na malo u nespecijaliziranim prodavaonicama", "G Trgovina; popravak", "47",
     "47.1", "47.11"},
    {"0111", "Uzgoj žitarica", "A Poljoprivreda", "01", "01.1", "01.11"},
    {"4520", "Održavanje i popravak motornih vozila", "G Trgovina; popravak", "45", "45.2",
     "45.20"},
    {"0210", "Uzgoj šuma", "A Poljoprivreda", "02", "02.1", "02.10"},
    {"0121", "Uzgoj grožđa", "A Poljoprivreda", "01", "01.2", "01.21"},
    {"3600", "Skupljanje, pročišćavanje i opskrba vodom", "E Opskrba vodom; uklanjanje", "36",
     "36.0", "36.00"},
    {"0113", "Uzgoj povrća", "A Poljoprivreda", "01", "01.1", "01.13"},
    {"4511", "Trgovina automobilima", "G Trgovina; popravak", "45", "45.1", "45.11"},
};
// Two rows have ZAGREB in their names but different codes, which lets a test narrow a name by its
// code. Codes are text, so their leading zeros count in every search.
const Redovi kGrd = {
    {"Županija", "Brojčana oznaka", "Šifra (OPCINA_5)", "Grad/Općina"},
    {"Vukovarsko-srijemska županija", "001", "00019", "ANDRIJAŠEVCI"},
    {"Osječko-baranjska županija", "002", "00027", "ANTUNOVAC"},
    {"Grad Zagreb", "133", "01333", "ZAGREB"},
    {"Zagrebačka županija", "461", "04618", "ZAGREBAČKA DUBRAVA"},
    {"Inozemstvo", "705", "99705", "SLOVENIJA"},
};
// A header row alone: the page exists but has nothing to pick.
const Redovi kSfr = {{"Šifra", "Vrsta primitka", "Opis"}};

QString svi() {
    return OdabirSifre::svi();
}

class SifreTest : public ::testing::Test {
protected:
    // Clears out tables that an earlier test may have left there. A file newer than the archive is
    // kept on loading, so an old copy could otherwise stand in for the table under test.
    void SetUp() override { QDir(paths::MapaVK()).removeRecursively(); }
    void TearDown() override { paths::postaviMapuPrograma(QString()); }

    // A program's folder whose tables archive holds the picker's three tables.
    void program(const Redovi& nkd = kNkd, const Redovi& grd = kGrd, const Redovi& sfr = kSfr) {
        paths::postaviMapuPrograma(mapa.path());
        QDir().mkpath(mapa.filePath(QStringLiteral("tables")));
        // The picker looks its tables up by file name, so the three names added below must be the
        // ones it asks for.
        ArchiveWriter w(mapa.filePath(QStringLiteral("tables/Tablice.fxc")));
        w.addData(QStringLiteral("NKD_2007_00.txt"), gridDatoteka(nkd));
        w.addData(QStringLiteral("GRD_2013.txt"), gridDatoteka(grd));
        w.addData(QStringLiteral("SIFRA_PRIMITAK_INO_DOH.txt"), gridDatoteka(sfr));
        w.commit();
    }
    QTemporaryDir mapa;
};

class Odabir : public SifreTest {
protected:
    void SetUp() override {
        // The order matters: the base class clears old tables, program() writes the archive, and
        // only then can FormCreate load from it.
        SifreTest::SetUp();
        program();
        o = std::make_unique<OdabirSifre>(tablice);
        o->FormCreate();
    }
    ComboControl& combo(const char* ime) {
        return o->kontrole().get<ComboControl>(QString::fromLatin1(ime));
    }
    EditControl& edit(const char* ime) {
        return o->kontrole().get<EditControl>(QString::fromLatin1(ime));
    }
    CheckBoxControl& kvacica(const char* ime) {
        return o->kontrole().get<CheckBoxControl>(QString::fromLatin1(ime));
    }
    // Chooses an entry the way a user does, so that the lists and the filter depending on the
    // combo follow. ASSERT_GE leaves only this helper: after a missing entry the test itself goes
    // on with the old choice.
    void odaberi(const char* ime, const QString& tekst) {
        ComboControl& c = combo(ime);
        const int i = c.indexOfText(tekst);
        ASSERT_GE(i, 0) << ime << " has no " << tekst.toStdString();
        c.userSelect(i);
    }
    QStringList stavke(const char* ime) {
        QStringList t;
        for (const ComboItem& i : combo(ime).items()) t << i.text;
        return t;
    }
    // The cells of a column over the rows the filter shows.
    static QStringList prikazano(const Grid& g, int stupac) {
        // Under a filter the number of a shown row differs from its number in the table, and
        // realRow translates it. With "uzgoj" typed, shown row 2 is table row 4, code 0210.
        // Starting at fixedRows leaves the header out.
        QStringList t;
        for (int r = g.fixedRows(); r < g.displayRowCount(); ++r) t << g.cell(stupac, g.realRow(r));
        return t;
    }

    // Declared before the picker, which is built on it, so that it is destroyed after the picker.
    Tablice tablice;
    std::unique_ptr<OdabirSifre> o;
};

}  // namespace

TEST_F(Odabir, TheNkdCascadeListsSortedDistinctChoicesWithSviFirst) {
    // The table starts with a G row and has section A four times, so both the order and the single
    // entries are the work of the picker. The two lower lists offer only svi() until a choice is
    // made above them.
    EXPECT_EQ(stavke("cb_nkd_podrucje"),
              (QStringList{svi(), "A Poljoprivreda", "E Opskrba vodom; uklanjanje",
                           "G Trgovina; popravak"}));
    EXPECT_EQ(stavke("cb_nkd_odjeljak"), QStringList{svi()});
    EXPECT_EQ(stavke("cb_nkd_skupina"), QStringList{svi()});

    // Rows 0111 and 0113 share the group 01.1, which is listed once. The entry " Svi" must match
    // svi() with its leading blank, or odaberi would not find it.
    const struct {
        const char* podrucje;
        const char* odjeljak;  // nullptr: none chosen
        QStringList odjeljci;
        QStringList skupine;
    } cases[] = {
        {"A Poljoprivreda", nullptr, {svi(), "01", "02"}, {svi()}},
        {"A Poljoprivreda", "01", {svi(), "01", "02"}, {svi(), "01.1", "01.2"}},
        {"A Poljoprivreda", "02", {svi(), "01", "02"}, {svi(), "02.1"}},
        {"G Trgovina; popravak", nullptr, {svi(), "45", "47"}, {svi()}},
        {"G Trgovina; popravak", "45", {svi(), "45", "47"}, {svi(), "45.1", "45.2"}},
        {"E Opskrba vodom; uklanjanje", "36", {svi(), "36"}, {svi(), "36.0"}},
        // " Svi" empties the lists below it.
        {" Svi", nullptr, {svi()}, {svi()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.podrucje) + " / " + (c.odjeljak ? c.odjeljak : "-"));
        // Choosing the section refills the divisions and resets the groups, so a case does not
        // depend on the choices of the one before. The division can be chosen only after that.
        odaberi("cb_nkd_podrucje", QString::fromUtf8(c.podrucje));
        if (c.odjeljak) odaberi("cb_nkd_odjeljak", QString::fromUtf8(c.odjeljak));
        EXPECT_EQ(stavke("cb_nkd_odjeljak"), c.odjeljci);
        EXPECT_EQ(stavke("cb_nkd_skupina"), c.skupine);
        EXPECT_EQ(combo("cb_nkd_skupina").itemIndex(), 0);
    }
    // A new section drops the groups of the division chosen before.
    odaberi("cb_nkd_podrucje", "G Trgovina; popravak");
    odaberi("cb_nkd_odjeljak", "45");
    odaberi("cb_nkd_podrucje", "A Poljoprivreda");
    EXPECT_EQ(stavke("cb_nkd_skupina"), QStringList{svi()});
}

TEST_F(Odabir, TheNkdFilterFollowsItsFieldsWhileTicked) {
    const Grid& g = o->sg_nkd_2007();
    const QStringList sve = prikazano(g, 0);
    ASSERT_EQ(sve.size(), 8);

    // Ticking the box applies the filter at once, without a separate call.
    kvacica("cb_ObrPro").setChecked(true);
    EXPECT_TRUE(g.filterActive());
    EXPECT_EQ(prikazano(g, 0), sve) << "empty fields and no section show the whole table";

    // Name and code match on any part, and the name ignores case: "UZGOJ Ž" leaves only "Uzgoj
    // žitarica", and "11" finds 0113 as well as 4711. All conditions must hold together, so
    // "trgovina" within section G drops 4520. The rows keep the order of the table and are not
    // sorted.
    const struct {
        const char* naziv;
        const char* sifra;
        const char* podrucje;
        const char* odjeljak;
        const char* skupina;
        QStringList sifre;
    } cases[] = {
        {"uzgoj", "", " Svi", nullptr, nullptr, {"0111", "0210", "0121", "0113"}},
        {"UZGOJ Ž", "", " Svi", nullptr, nullptr, {"0111"}},
        {"", "11", " Svi", nullptr, nullptr, {"4711", "0111", "0113", "4511"}},
        {"", "", "G Trgovina; popravak", nullptr, nullptr, {"4711", "4520", "4511"}},
        {"", "", "G Trgovina; popravak", "45", nullptr, {"4520", "4511"}},
        {"", "", "G Trgovina; popravak", "45", "45.1", {"4511"}},
        {"", "", "E Opskrba vodom; uklanjanje", nullptr, nullptr, {"3600"}},
        {"trgovina", "", "G Trgovina; popravak", nullptr, nullptr, {"4711", "4511"}},
        {"", "01", "A Poljoprivreda", "01", nullptr, {"0111", "0121", "0113"}},
        {"nema", "", " Svi", nullptr, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.naziv) + " | " + c.sifra + " | " + c.podrucje);
        edit("ed_nkd_naziv").setText(QString::fromUtf8(c.naziv));
        edit("ed_nkd_sifra").setText(QString::fromUtf8(c.sifra));
        // Chosen in each case, even when it is " Svi", because this also clears the division and
        // the group left by the case before.
        odaberi("cb_nkd_podrucje", QString::fromUtf8(c.podrucje));
        if (c.odjeljak) odaberi("cb_nkd_odjeljak", QString::fromUtf8(c.odjeljak));
        if (c.skupina) odaberi("cb_nkd_skupina", QString::fromUtf8(c.skupina));
        EXPECT_EQ(prikazano(g, 0), c.sifre);
        // The NKD page is active from the start, so this asks about the grid filtered here. When
        // the filter hides every row, nothing may count as picked, although the table still holds
        // its eight rows.
        EXPECT_EQ(o->imaOdabir(), !c.sifre.isEmpty()) << "a shown row is current";
    }

    kvacica("cb_ObrPro").setChecked(false);
    EXPECT_EQ(prikazano(g, 0), sve);
    EXPECT_EQ(edit("ed_nkd_naziv").text(), "nema") << "the fields stay for the next use";
    edit("ed_nkd_naziv").setText(QStringLiteral("uzgoj"));
    EXPECT_EQ(prikazano(g, 0), sve) << "unticked, typing filters nothing";
    kvacica("cb_ObrPro").setChecked(true);
    // Ticking reads the fields as they are now: "uzgoj", typed while the filter was off, together
    // with the section " Svi" from the last case, gives four rows.
    EXPECT_EQ(prikazano(g, 0).size(), 4);
}

// Column 2 holds the code. "zagreb" matches both ZAGREB and ZAGREBAČKA DUBRAVA, and adding "0133"
// leaves only 01333. As on the NKD page, a ticked box with empty fields hides nothing.
TEST_F(Odabir, TheMunicipalityFilterLooksForPartsOfNameAndCode) {
    const Grid& g = o->sg_grd_2013();
    kvacica("cb_sg_grd_2013").setChecked(true);
    EXPECT_EQ(prikazano(g, 2).size(), 5);
    const struct {
        const char* naziv;
        const char* sifra;
        QStringList sifre;
    } cases[] = {
        {"zagreb", "", {"01333", "04618"}}, {"Zagreb", "0133", {"01333"}},
        {"", "00", {"00019", "00027"}},     {"", "99", {"99705"}},
        {"andrijaševci", "", {"00019"}},    {"x", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.naziv) + " | " + c.sifra);
        edit("ed_grd_naziv").setText(QString::fromUtf8(c.naziv));
        edit("ed_grd_sifra").setText(QString::fromUtf8(c.sifra));
        EXPECT_EQ(prikazano(g, 2), c.sifre);
    }
    kvacica("cb_sg_grd_2013").setChecked(false);
    EXPECT_EQ(prikazano(g, 2).size(), 5);
}

TEST_F(Odabir, APageIsOpenedAndItsCurrentRowRead) {
    EXPECT_EQ(o->aktivnaStranica(), OdabirSifre::kNkd);
    o->otvoriStranicu(OdabirSifre::kGradovi);
    EXPECT_EQ(o->aktivnaStranica(), OdabirSifre::kGradovi);
    Grid& g = o->sg_grd_2013();
    // The column comes first and the row second, so this is row 3, ZAGREB. What odabrano returns
    // depends on the current row and the column asked for, not on the current column.
    g.setCurrentCell(0, 3);
    EXPECT_TRUE(o->imaOdabir());
    EXPECT_EQ(o->odabrano(OdabirSifre::kGrdSifra), "01333");
    EXPECT_EQ(o->odabrano(OdabirSifre::kGrdNaziv), "ZAGREB");

    // A filter that hides the current row moves it to the first row shown.
    edit("ed_grd_naziv").setText(QStringLiteral("antu"));
    kvacica("cb_sg_grd_2013").setChecked(true);
    EXPECT_EQ(o->odabrano(OdabirSifre::kGrdSifra), "00027");

    // The kinds of foreign receipts hold no row yet: nothing to give.
    o->otvoriStranicu(OdabirSifre::kPrimiciIzInozemstva);
    EXPECT_EQ(o->sg_sfr_drz().rowCount(), 1);
    EXPECT_FALSE(o->imaOdabir());
    EXPECT_EQ(o->odabrano(0), QString());

    // Pages are numbered 0 to 2. A wrong number must be refused before anything changes, since the
    // page opened last has to stay active.
    EXPECT_THROW(o->otvoriStranicu(3), Error);
    EXPECT_EQ(o->aktivnaStranica(), OdabirSifre::kPrimiciIzInozemstva);
}

TEST_F(Odabir, TraziBrRedaFindsAWholeCodeOrLeavesTheCurrentRow) {
    // The grid is passed to the search, so it works although the NKD page is the active one.
    Grid& g = o->sg_grd_2013();
    // The result is the row number, and 0 means no hit, which is unambiguous because row 0 is the
    // header. A "?" stands for one character and "*" for any number of them: "0461?" finds 04618
    // in row 4.
    const struct {
        const char* tekst;
        int red;
    } cases[] = {
        {"00027", 2}, {"99705", 5},
        {"0461?", 4}, {"0133*", 3},
        {"0002", 0},                            // a part of a code is no hit
        {"12345", 0}, {"Šifra (OPCINA_5)", 0},  // nor is the header
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tekst);
        // Starts each search from column 3 and row 1. A hit moves the current row and a miss
        // leaves it at 1, but the current column goes to the searched one in both cases.
        g.setCurrentCell(3, 1);
        EXPECT_EQ(o->TraziBrReda(g, OdabirSifre::kGrdSifra, QString::fromUtf8(c.tekst)), c.red);
        EXPECT_EQ(g.currentRow(), c.red ? c.red : 1);
        EXPECT_EQ(g.currentCol(), OdabirSifre::kGrdSifra);
    }
    Grid& nkd = o->sg_nkd_2007();
    EXPECT_EQ(o->TraziBrReda(nkd, OdabirSifre::kNkdSifra, QStringLiteral("0113")), 7);
    EXPECT_EQ(nkd.cell(OdabirSifre::kNkdNaziv, 7), "Uzgoj povrća");
}

TEST_F(SifreTest, ADamagedTableIsNamed) {
    program(kNkd, kGrd, kSfr);
    Tablice tablice;
    // The archive has to be found first, or the error below could come from its absence and not
    // from the damaged file.
    ASSERT_FALSE(tablice.PutArhive().isEmpty());
    // Newer than the archive, so the archive does not replace it.
    text::writeFileSafely(paths::MapaVK() + "GRD_2013.txt", "4,x\r\n");
    OdabirSifre o(tablice);
    try {
        o.FormCreate();
        FAIL() << "a damaged table loads";
    } catch (const Error& e) {
        // The other two tables are sound, so the message is of use only if it says which file
        // failed.
        EXPECT_TRUE(e.message().contains("GRD_2013.txt")) << e.message().toStdString();
    }
}

// Without a call to program() the default program folder stays in force, and with it the archive
// shipped there. SetUp has removed earlier copies, so the files checked further down were written
// by this load.
TEST_F(SifreTest, TheShippedTablesLoadWithTheirRows) {
    Tablice tablice;
    OdabirSifre o(tablice);
    o.FormCreate();
    // Rows as data/README.md gives them, the header row besides.
    Grid& nkd = o.sg_nkd_2007();
    Grid& grd = o.sg_grd_2013();
    const Grid& sfr = o.sg_sfr_drz();
    EXPECT_EQ(nkd.rowCount(), 1 + 615);
    EXPECT_EQ(grd.rowCount(), 1 + 569);
    EXPECT_EQ(sfr.rowCount(), 1);
    EXPECT_EQ(nkd.colCount(), 6);
    EXPECT_EQ(grd.colCount(), 4);
    EXPECT_EQ(sfr.colCount(), 3);
    for (const Grid* g : std::initializer_list<const Grid*>{&nkd, &grd, &sfr}) {
        EXPECT_EQ(g->fixedRows(), 1);
        EXPECT_EQ(g->fixedCols(), 0);
    }
    // Widths are given for five of the six columns; the last is checked only for being hidden. The
    // columns from 2 on are out of sight but keep their data, since the section, division and
    // group filters work on them.
    const std::vector<int> sirine = {50, 300, 300, 300, 300};
    for (int c = 0; c < 6; ++c) {
        if (c < 5) {
            EXPECT_EQ(nkd.colWidth(c), sirine[c]) << c;
        }
        EXPECT_EQ(nkd.isColumnHidden(c), c >= 2) << c;
    }
    EXPECT_EQ(grd.colWidth(3), 300);
    EXPECT_EQ(sfr.colWidth(0), 40);
    EXPECT_EQ(grd.cell(2, 0), "Šifra (OPCINA_5)");
    // They came through the tables folder.
    for (int st = 0; st < OdabirSifre::kBrojStranica; ++st)
        EXPECT_TRUE(QFile::exists(paths::MapaVK() + OdabirSifre::datoteka(st))) << st;

    // The class code gives the division, the group and the section.
    const int r = o.TraziBrReda(nkd, OdabirSifre::kNkdSifra, QStringLiteral("6201"));
    ASSERT_GT(r, 0);
    EXPECT_EQ(nkd.cell(1, r), "Računalno programiranje");
    EXPECT_EQ(nkd.cell(2, r), "J Informacije i komunikacije");
    EXPECT_EQ(nkd.cell(3, r), "62");
    EXPECT_EQ(nkd.cell(4, r), "62.0");
    // One entry for svi() besides the 21 sections.
    EXPECT_EQ(o.kontrole().get<ComboControl>("cb_nkd_podrucje").items().size(), 1u + 21u);

    const int a = o.TraziBrReda(grd, OdabirSifre::kGrdSifra, QStringLiteral("00019"));
    ASSERT_GT(a, 0);
    EXPECT_EQ(grd.cell(3, a), "ANDRIJAŠEVCI");
    EXPECT_EQ(grd.cell(0, a), "Vukovarsko-srijemska županija");
    EXPECT_EQ(o.TraziBrReda(grd, OdabirSifre::kGrdSifra, QStringLiteral("00000")), 0);
    // Of several matches the first one counts. The 556 rows before it put it at row 557, and the
    // 13 entries then run to 569, the last row.
    EXPECT_EQ(o.TraziBrReda(grd, OdabirSifre::kGrdSifra, QStringLiteral("99*")), 557)
        << "the 13 foreign entries follow the 556 towns and municipalities";
}

// No FormCreate is called here, so the first call of odabirSifre() has to load the tables as well.
// Later calls return the same object, with the text and choices a user left in its fields.
TEST_F(SifreTest, ThePickerIsMadeOnceAndKept) {
    OdabirSifre& prvi = odabirSifre();
    prvi.kontrole().get<EditControl>("ed_grd_naziv").setText(QStringLiteral("zag"));
    EXPECT_EQ(&odabirSifre(), &prvi);
    EXPECT_EQ(odabirSifre().kontrole().get<EditControl>("ed_grd_naziv").text(), "zag");
    // The small table of the other tests has nine rows, so this count shows that the shipped one
    // was loaded.
    EXPECT_GT(prvi.sg_nkd_2007().rowCount(), 600);
}

/*
 * Saves test forms to disk and checks the three results of a save: the document itself, its row in
 * the archive list and its entry in the recent-documents list of the form's code. Most checks read
 * the files back through a second object or grid, so they test what a later start would see and
 * not only what memory holds. The two lists are shared objects that spremiDokument updates, so the
 * fixture empties them and sets the clock before each test. The later tests mostly work on an
 * archive list of their own, covering filters, sorting, deletion, damaged files and rows appended
 * to a file that was not read yet.
 */
#include "common/okvir_dokument.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/arhiva.h"
#include "common/formati.h"
#include "common/lista_obrazaca.h"
#include "common/paths.h"
#include "greska.h"
#include "platform/base/clock.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/text/text.h"
#include "test_obrazac.h"

using namespace veltrano;
using test::TestObrazac;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a comparison of two
// results says something only when the file is known to hold bytes.
QByteArray bajtovi(const QString& put) {
    QFile f(put);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Two forms count as equal when the lines their fields write are equal, so a comparison covers
// just what the layout writes.
QStringList vrijednosti(const TestObrazac& t) {
    return TestObrazac::layout(dokument::LineStyle::RedakKosa).write(t.reg);
}

// Every test starts on a new install: no maker's folder, the lists empty, a fixed day.
struct Spremanje : ::testing::Test {
    // Holds the documents and is deleted with the fixture. The recent lists live in the maker's
    // folder instead, which is why SetUp has to remove that one itself.
    QTemporaryDir mapa;
    // Googletest builds a new fixture for each test, so a test may change this description without
    // affecting the others.
    OpisDokumenta opis = TestObrazac::opis();

    // Deleting the folder is not enough, because both lists also live in memory for the whole run.
    // The clock's moment appears in three forms: "05.03.2024" in archive rows, "2024.03.05.
    // 09:30:15" in recent lists and "20240305-093015" in the names of damaged files set aside.
    void SetUp() override {
        QDir(paths::MapaProizvodjaca()).removeRecursively();
        Clock::setNowSource([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30, 15)); });
        arhivaObrazaca().isprazni();
        listaObrazaca().ListaObrazacaPut.clear();
        OcistiGrid(listaObrazaca().sg_obrasci);
    }
    // The time source is shared by the whole test program, so it must not outlast the test.
    void TearDown() override { Clock::reset(); }
    QString put(const QString& ime) const { return mapa.filePath(ime); }
    // Gives the live grid, not a copy: a reference kept from here shows the rows of later saves
    // too.
    const Grid& arhiva() const { return arhivaObrazaca().sg_arhiva; }
};

}  // namespace

TEST_F(Spremanje, FirstSaveOnANewInstallListsTheDocumentAndReopensIt) {
    // The save below has to create the maker's folder itself; this proves that it was not there
    // before.
    ASSERT_FALSE(QFileInfo::exists(paths::MapaProizvodjaca()));
    TestObrazac t;
    t.fill();
    const QString dokument = put(QStringLiteral("Šuma_2024.din"));
    EXPECT_EQ(spremiDokument(t.reg, opis, dokument), QStringList());
    EXPECT_TRUE(QFileInfo(dokument).isFile());

    // The archive row, written at once to "Arhiva.csv", as the next start reads it.
    ArhivaObrazaca ponovo;
    ponovo.ucitaj(PutArhive());
    // Row counts in these tests include the heading row, so 2 means one entry.
    EXPECT_EQ(ponovo.sg_arhiva.rowCount(), 2);
    EXPECT_EQ(ponovo.sg_arhiva.rowCells(1), (QStringList{"1", "DI", "Šime Čačić-Đurđević d.o.o.",
                                                         "05.03.2024", dokument, "6", "0"}));

    // The recent-documents entry in "Obrasci/TEST2024.txt".
    Grid lista(lo::Stupaca, 2);
    GridDatoteka::load(lista, paths::MapaProizvodjaca() + "Obrasci/TEST2024.txt");
    EXPECT_EQ(lista.rowCells(0), (QStringList{"Br.", "Datum/Sat", "Naziv obrasca", "Put"}));
    EXPECT_EQ(lista.rowCells(1),
              (QStringList{"1", "2024.03.05.   09:30:15", "Šuma_2024.din", dokument}));

    // Reopened through the archive list.
    const std::optional<OtvaranjeArhive> o = ponovo.zaOtvaranje(1);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->forma, 6);
    EXPECT_EQ(o->tab, 0);
    TestObrazac izArhive;
    otvoriDokument(izArhive.reg, opis, o->put);
    EXPECT_EQ(vrijednosti(izArhive), vrijednosti(t));
    // A negative amount with a thousands separator must come back exactly as it was shown.
    EXPECT_EQ(izArhive.osnovica.text(), QStringLiteral("-1.234,56"));

    // And through the recent-documents list.
    listaObrazaca().sg_obrasci_otvori(QStringLiteral("TEST2024"));
    // The arguments are column, then row. The list has to be opened under its code and a row made
    // current before odabraniPut can give the path.
    listaObrazaca().sg_obrasci.setCurrentCell(lo::Put, 1);
    TestObrazac izListe;
    otvoriDokument(izListe.reg, opis, listaObrazaca().odabraniPut());
    EXPECT_EQ(vrijednosti(izListe), vrijednosti(t));
}

TEST_F(Spremanje, SavingAgainRefreshesAndAnotherPathAddsARow) {
    TestObrazac t;
    t.naziv.setText(QStringLiteral("Firma d.o.o."));
    spremiDokument(t.reg, opis, put("a.din"));
    Clock::setNowSource([] { return QDateTime(QDate(2024, 3, 6), QTime(10, 0)); });
    spremiDokument(t.reg, opis, put("a.din"));
    EXPECT_EQ(arhiva().rowCount(), 2);
    // The two lists treat a repeated save differently: the archive keeps the date of the first
    // save, while the recent list takes the new time.
    EXPECT_EQ(arhiva().cell(arh::Datum, 1), QStringLiteral("05.03.2024"));
    // Bound by reference, so the checks after the save of "b.din" see its new entry without
    // fetching the grid again.
    const Grid& lista = listaObrazaca().sg_obrasci;
    EXPECT_EQ(lista.rowCount(), 2);
    EXPECT_EQ(lista.cell(lo::DatumSat, 1), QStringLiteral("2024.03.06.   10:00:00"));

    spremiDokument(t.reg, opis, put("b.din"));
    EXPECT_EQ(arhiva().rowCount(), 3);
    EXPECT_EQ(arhiva().cell(arh::RedBr, 2), QStringLiteral("2"));
    EXPECT_EQ(lista.rowCount(), 3);
    EXPECT_EQ(lista.cell(lo::Br, 2), QStringLiteral("2"));
}

TEST_F(Spremanje, ThePagesOwnRulesForTheArchiveRow) {
    TestObrazac t;
    // An empty archive code means that the save adds no archive row; the document is written all
    // the same.
    opis.kodArhive.clear();
    spremiDokument(t.reg, opis, put("bez_reda.din"));
    EXPECT_FALSE(arhivaObrazaca().UArhivi(put("bez_reda.din")));

    // The VAT pages write no row without a taxpayer.
    opis.kodArhive = QStringLiteral("PDV");
    // With this set, the row depends on a name being found. poljeImena points to "to_2", the field
    // behind t.adresa, so the save with that field empty adds no row and the one with "Ivo" does.
    opis.redSamoSObveznikom = true;
    opis.poljeImena = QStringLiteral("to_2");
    spremiDokument(t.reg, opis, put("prazno.din"));
    EXPECT_FALSE(arhivaObrazaca().UArhivi(put("prazno.din")));
    t.adresa.setText(QStringLiteral("Ivo"));
    spremiDokument(t.reg, opis, put("ivo.din"));
    // Row 1, because neither of the two saves before it added a row.
    EXPECT_EQ(arhiva().cell(arh::Klijent, 1), QStringLiteral("Ivo"));
}

TEST_F(Spremanje, AListThatCannotBeWrittenNeverCostsTheDocument) {
    // "Obrasci" taken by a file: the list cannot be written.
    ASSERT_TRUE(paths::napraviMapu(paths::MapaProizvodjaca()));
    text::writeFileSafely(paths::MapaProizvodjaca() + "Obrasci", "x");
    TestObrazac t;
    t.fill();
    // A list that fails is reported in the returned messages and not thrown, so the caller can
    // tell the user that the document itself is saved. The archive row does not depend on the
    // recent list and is still written.
    const QStringList poruke = spremiDokument(t.reg, opis, put("a.din"));
    ASSERT_EQ(poruke.size(), 1);
    EXPECT_TRUE(
        poruke[0].startsWith(QStringLiteral("Dokument je spremljen, ali popis spremljenih")))
        << poruke[0].toStdString();
    TestObrazac procitan;
    otvoriDokument(procitan.reg, opis, put("a.din"));
    EXPECT_EQ(vrijednosti(procitan), vrijednosti(t));
    EXPECT_TRUE(arhivaObrazaca().UArhivi(put("a.din")));
}

TEST_F(Spremanje, ADamagedRecentListIsNotWrittenOver) {
    const QString lista = putListeObrazaca(QStringLiteral("TEST2024"));
    ASSERT_TRUE(paths::napraviMapu(QFileInfo(lista).absolutePath()));
    // The first line announces four columns and two rows, and the second is no cell at all.
    // Writing the list anew would lose whatever the user could still rescue from it, so the save
    // must leave the bytes alone and name the file in its message.
    text::writeFileSafely(lista, "4,2\r\nnije redak\r\n");
    TestObrazac t;
    const QStringList poruke = spremiDokument(t.reg, opis, put("a.din"));
    ASSERT_EQ(poruke.size(), 1);
    EXPECT_TRUE(poruke[0].contains(lista)) << poruke[0].toStdString();
    EXPECT_EQ(bajtovi(lista), QByteArray("4,2\r\nnije redak\r\n"));
    EXPECT_TRUE(QFileInfo(put("a.din")).isFile());
}

TEST_F(Spremanje, AFailedReplaceLeavesTheOldDocumentWhole) {
    TestObrazac t;
    t.fill();
    spremiDokument(t.reg, opis, put("a.din"));
    // Taken before the failing save, so that the later comparison is with the bytes of the good
    // one.
    const QByteArray staro = bajtovi(put("a.din"));
    t.naziv.setText(QStringLiteral("Firma 字"));  // no CP1250 byte for it
    // A document that cannot be written throws, unlike a list that cannot; the message names the
    // character that stopped it.
    EXPECT_TRUE(porukaGreske([&] { spremiDokument(t.reg, opis, put("a.din")); }).contains(u'字'));
    EXPECT_EQ(bajtovi(put("a.din")), staro);
    // Listing the whole folder also catches a half-written temporary file left beside the
    // document.
    EXPECT_EQ(QDir(mapa.path()).entryList(QDir::Files), QStringList{"a.din"});
    EXPECT_EQ(arhiva().rowCount(), 2);
}

TEST_F(Spremanje, ListedPathsCompareWhole) {
    // The entry holds the code, the client, the path, the form and the page; the second argument
    // is the file the list is written to.
    arhivaObrazaca().Arhiviraj(
        {QStringLiteral("PDV"), {}, QStringLiteral("/home/k/PDV_2024.pdv"), 20, 0},
        put("Arhiva.csv"));
    struct Slucaj {
        const char* put;
        bool naPopisu;
    } slucajevi[] = {
        {"/home/k/PDV_2024.pdv", true},
        {"/home/k/PDV_2024.pd", false},  // a part of a listed path
        {"/home/k/PDV_2024.pdv.bak", false},
        {"/home/k/pdv_2024.pdv", false},  // another file on this system
        {"/home/k/../k/PDV_2024.pdv", true},
    };
    // The ".." case matches because "/home/k/../k" leads back to "/home/k". The other differences,
    // even of a single letter's case, make it another file.
    for (const Slucaj& s : slucajevi)
        EXPECT_EQ(arhivaObrazaca().UArhivi(putOvogSustava(QString::fromUtf8(s.put))), s.naPopisu)
            << s.put;

    // Paths of the Windows program ignore letter case, as Windows does.
    EXPECT_TRUE(istiPut(QStringLiteral("C:\\Dok\\Šuma.PDV"), QStringLiteral("c:\\dok\\šuma.pdv")));
    // Only case is forgiven: a path one letter shorter is still a different one.
    EXPECT_FALSE(istiPut(QStringLiteral("C:\\Dok\\Šuma.PDV"), QStringLiteral("C:\\Dok\\Šuma.PD")));
}

TEST_F(Spremanje, SuggestedNamesFollowTheSettingsOrderAndTheMonth) {
    TestObrazac t;
    t.naziv.setText(QStringLiteral("Firma d.o.o."));
    t.datum.setText(QStringLiteral("01.07.2014"));
    // The number picks the order of the parts: 0 gives form, name, year; 1 gives name, year, form;
    // -1 gives year, name, form. The dots of "d.o.o." are dropped from the name, and the year
    // comes from the date 01.07.2014.
    EXPECT_EQ(predlozeniNaziv(t.reg, opis, 0), QStringLiteral("Obrazac TEST_Firma doo_2014"));
    EXPECT_EQ(predlozeniNaziv(t.reg, opis, 1), QStringLiteral("Firma doo_2014_Obrazac TEST"));
    EXPECT_EQ(predlozeniNaziv(t.reg, opis, -1), QStringLiteral("2014_Firma doo_Obrazac TEST"));
    opis.mjesecUNazivu = true;
    // The month comes last and without a leading zero: July is "7", not "07".
    EXPECT_EQ(predlozeniNaziv(t.reg, opis, 0), QStringLiteral("Obrazac TEST_Firma doo_2014_7"));

    // No company name: first name, a blank and last name; no year source: this year.
    t.naziv.setText({});
    opis.poljeImena = QStringLiteral("to_2");
    opis.poljePrezimena = QStringLiteral("to_3");
    // With no year field named, the year is taken from the clock, which the fixture holds in 2024.
    opis.poljeGodine.clear();
    opis.mjesecUNazivu = false;
    t.adresa.setText(QStringLiteral("Ivo"));
    t.oib.setText(QStringLiteral("Ivić"));
    // "Ivić" becomes "Ivic": the suggested file name carries no diacritics here.
    EXPECT_EQ(predlozeniNaziv(t.reg, opis, 0), QStringLiteral("Obrazac TEST_Ivo Ivic_2024"));
}

TEST_F(Spremanje, DialogFiltersAndTheDefaultExtension) {
    // Label and pattern pairs become Qt filters, joined by ";;". Each pattern is given in small
    // and capital letters, because file names on this system differ by case.
    EXPECT_EQ(filterDijaloga(QStringLiteral("PDA (*.pda)|*.pda")),
              QStringLiteral("PDA (*.pda *.PDA)"));
    EXPECT_EQ(filterDijaloga(QStringLiteral("DIN (*.din)|*.din|DIM (*.dim)|*.dim")),
              QStringLiteral("DIN (*.din *.DIN);;DIM (*.dim *.DIM)"));
    const QString pda = QStringLiteral("PDA (*.pda)|*.pda");
    // The added extension is in capitals. A name that already has an extension is left alone, even
    // when it is not one of the filter's, as "a.txt" shows below.
    EXPECT_EQ(saZadanomEkstenzijom("/d/Obrazac PDV_Firma doo_2024_7", pda),
              QStringLiteral("/d/Obrazac PDV_Firma doo_2024_7.PDA"));
    EXPECT_EQ(saZadanomEkstenzijom("/d/a.pda", pda), QStringLiteral("/d/a.pda"));
    EXPECT_EQ(saZadanomEkstenzijom("/d/a.txt", pda), QStringLiteral("/d/a.txt"));
    EXPECT_TRUE(odgovaraFilteru("a.PDA", pda));
    EXPECT_FALSE(odgovaraFilteru("a.pdd", pda));
    EXPECT_EQ(XmlFilter(), QStringLiteral("XML (*.xml)|*.xml"));
}

TEST_F(Spremanje, NewEmptiesThePage) {
    TestObrazac t;
    t.fill();
    t.drugaStranica.setText(QStringLiteral("druga"));
    // Emptying depends on the kind of field: an amount goes back to "0,00" and not to an empty
    // text, and the table keeps its heading and one empty row. The field of the second page is
    // outside this description and keeps its text.
    ocistiStranicu(t.reg, opis);
    EXPECT_EQ(t.naziv.text(), QString());
    EXPECT_EQ(t.osnovica.text(), QStringLiteral("0,00"));
    EXPECT_EQ(t.datum.text(), QString());
    EXPECT_FALSE(t.ispravak.checked());
    EXPECT_TRUE(t.napomena.lines().isEmpty());
    EXPECT_EQ(t.stavke.grid().rowCount(), 2);
    EXPECT_EQ(t.stavke.grid().cell(2, 1), QString());
    EXPECT_EQ(t.drugaStranica.text(), QStringLiteral("druga"));
}

// A page's date that must never be empty is passed over by New, and so is
// the edit it names, whatever the letter case; the rest is emptied.
TEST_F(Spremanje, NewKeepsTheFieldsThePageNames) {
    TestObrazac t;
    t.fill();
    const QDate datum = t.datum.date();
    // Were the date invalid already, the comparison after the emptying could pass on two invalid
    // dates and prove nothing.
    ASSERT_TRUE(datum.isValid());
    const QString naziv = t.naziv.text();
    // The edit's name is given in capitals to show that names are matched without regard to case.
    opis.noviZadrzava = {t.datum.name(), t.naziv.name().toUpper()};
    ocistiStranicu(t.reg, opis);
    EXPECT_EQ(t.datum.date(), datum);
    EXPECT_EQ(t.naziv.text(), naziv);
    EXPECT_EQ(t.osnovica.text(), QStringLiteral("0,00"));
    EXPECT_TRUE(t.napomena.lines().isEmpty());
}

TEST_F(Spremanje, RecentListsKeepToTheirCode) {
    TestObrazac t;
    spremiDokument(t.reg, opis, put("a.din"));
    // Kept to prove that the save under "DI2015" does not touch the list of "TEST2024".
    const QByteArray listaA = bajtovi(putListeObrazaca("TEST2024"));
    // The dialog shows another form's list when a form saves under its own code.
    listaObrazaca().sg_obrasci_otvori(QStringLiteral("PDV_15"));
    opis.kodListe = QStringLiteral("DI2015");
    // The save has to switch the shared list from "PDV_15" to its own code first; otherwise the
    // entry would join the list that happens to be open.
    spremiDokument(t.reg, opis, put("b.din"));
    EXPECT_EQ(bajtovi(putListeObrazaca("TEST2024")), listaA);
    Grid di(lo::Stupaca, 2);
    GridDatoteka::load(di, putListeObrazaca("DI2015"));
    EXPECT_EQ(di.rowCount(), 2);
    EXPECT_EQ(di.cell(lo::Put, 1), put("b.din"));

    // Paths that differ in letter case are two files here, two entries.
    spremiDokument(t.reg, opis, put("B.din"));
    // The shared grid now holds the "DI2015" list: the heading, "b.din" and "B.din" make three
    // rows.
    EXPECT_EQ(listaObrazaca().sg_obrasci.rowCount(), 3);
}

TEST_F(Spremanje, TheDialogsButtonsOnTheList) {
    TestObrazac t;
    for (const char* ime : {"Obrazac PDV.pda", "DI 2024.din", "pdv_mali.pda"})
        spremiDokument(t.reg, opis, put(QString::fromUtf8(ime)));
    ListaObrazaca& l = listaObrazaca();
    // The filter looks for the text anywhere in the path and ignores case, so both "Obrazac
    // PDV.pda" and "pdv_mali.pda" stay while "DI 2024.din" is hidden.
    l.cb_filterClick(QStringLiteral("Put"), QStringLiteral("pdv"), true);
    QStringList shown;
    // Shown positions are not grid rows while a filter is on; realRow turns one into the other.
    for (int d = 1; d < l.sg_obrasci.displayRowCount(); ++d)
        shown << l.sg_obrasci.cell(lo::Naziv, l.sg_obrasci.realRow(d));
    EXPECT_EQ(shown, (QStringList{"Obrazac PDV.pda", "pdv_mali.pda"}));
    l.cb_filterClick(QStringLiteral("Put"), QStringLiteral("pdv"), false);
    EXPECT_EQ(l.sg_obrasci.displayRowCount(), 4);

    l.sg_obrasci.setCurrentCell(1, 2);
    // Removes the current row and closes the gap: with "DI 2024.din" gone from row 2,
    // "pdv_mali.pda" moves up from 3 and is numbered 2.
    l.SpeedButton17Click();
    EXPECT_EQ(l.sg_obrasci.rowCount(), 3);
    EXPECT_EQ(l.sg_obrasci.cell(lo::Br, 2), QStringLiteral("2"));
    EXPECT_EQ(l.sg_obrasci.cell(lo::Naziv, 2), QStringLiteral("pdv_mali.pda"));
    l.sg_obrasci.setCurrentCell(1, 2);
    l.SpeedButton17Click();
    l.sg_obrasci.setCurrentCell(1, 1);
    l.SpeedButton17Click();  // the only entry: one empty row stays
    EXPECT_EQ(l.sg_obrasci.rowCount(), 2);
    EXPECT_EQ(l.sg_obrasci.rowCells(1), (QStringList{"", "", "", ""}));
    // The file changes only when the list is saved.
    Grid spremljena(lo::Stupaca, 2);
    GridDatoteka::load(spremljena, putListeObrazaca("TEST2024"));
    // Still the heading and three entries, although the grid in memory is already down to one
    // empty row.
    EXPECT_EQ(spremljena.rowCount(), 4);
    // This is the step that writes the list; the file then holds the heading and the empty row.
    l.SpeedButton18Click();
    GridDatoteka::load(spremljena, putListeObrazaca("TEST2024"));
    EXPECT_EQ(spremljena.rowCount(), 2);
}

namespace {
struct Red {
    const char* obrazac;
    const char* datum;
};
// A list of rows saved on these days, in this order.
void napuni(ArhivaObrazaca& a, std::initializer_list<Red> redovi) {
    a.isprazni();
    Grid& g = a.sg_arhiva;
    // One row more than the entries, for the heading.
    g.setRowCount(static_cast<int>(redovi.size()) + 1);
    int r = 1;
    for (const Red& red : redovi) {
        g.setCell(arh::Obrazac, r, QString::fromUtf8(red.obrazac));
        g.setCell(arh::Datum, r, QString::fromUtf8(red.datum));
        // The paths are "/d/1", "/d/2" and so on, each one different; later tests expect them by
        // these names.
        g.setCell(arh::File, r, QStringLiteral("/d/%1").arg(r));
        ++r;
    }
    g.renumberColumn(arh::RedBr);
}
// Walks the rows in the order and number in which they are shown, so the result reflects both
// sorting and filtering. The first field is the row number, which lets the callers check the
// numbering as well.
QStringList prikazani(const Grid& g) {
    QStringList out;
    for (int d = g.fixedRows(); d < g.displayRowCount(); ++d) {
        const int r = g.realRow(d);
        out << g.cell(arh::RedBr, r) + u' ' + g.cell(arh::Obrazac, r) + u' ' +
                   g.cell(arh::Datum, r);
    }
    return out;
}
}  // namespace

TEST_F(Spremanje, TheArchiveFilterShowsTheRowsItNames) {
    ArhivaObrazaca a;
    napuni(a, {{"PDV", "01.05.2024"},
               {"PDV-K", "15.12.2023"},
               {"PDV", "15.12.2023"},
               {"GFI-POD", "01.05.2024"},
               {"pdv", "02.05.2024"},
               {"PDV", "30.04.2024"}});
    const QDate svibanj(2024, 5, 1);
    // Dates compare as dates: 30.04.2024 is before 01.05.2024 although its text sorts after it.
    // "PDV" takes in "pdv" but not "PDV-K". "Svi" as the comparison drops the date condition, and
    // "Svi obrasci" as the code shows every row whatever the comparison is. The numbers count only
    // the shown rows, from 1 in each case.
    struct Slucaj {
        const char* kod;
        const char* usporedba;
        QStringList vidljivi;
    } slucajevi[] = {
        {"PDV", "<", {"1 PDV 15.12.2023", "2 PDV 30.04.2024"}},
        {"PDV", ">=", {"1 PDV 01.05.2024", "2 pdv 02.05.2024"}},
        {"PDV", ">", {"1 pdv 02.05.2024"}},
        {"PDV", "<=", {"1 PDV 01.05.2024", "2 PDV 15.12.2023", "3 PDV 30.04.2024"}},
        {"PDV", "=", {"1 PDV 01.05.2024"}},
        {"PDV",
         "Svi",
         {"1 PDV 01.05.2024", "2 PDV 15.12.2023", "3 pdv 02.05.2024", "4 PDV 30.04.2024"}},
        {"GFI-POD", "=", {"1 GFI-POD 01.05.2024"}},
        {"Svi obrasci",
         "=",
         {"1 PDV 01.05.2024", "2 PDV-K 15.12.2023", "3 PDV 15.12.2023", "4 GFI-POD 01.05.2024",
          "5 pdv 02.05.2024", "6 PDV 30.04.2024"}},
    };
    for (const Slucaj& s : slucajevi) {
        // The cases run on the same list, so each call must bring back the rows the one before it
        // hid. After "<" has hidden the row of 01.05.2024, ">=" has to show it again.
        a.cb_arhiva_obrasciChange(QString::fromUtf8(s.kod), QString::fromUtf8(s.usporedba),
                                  svibanj);
        EXPECT_EQ(prikazani(a.sg_arhiva), s.vidljivi) << s.kod << " " << s.usporedba;
    }
}

TEST_F(Spremanje, DeletingKeepsTheFirstEntryAndClosesTheNumbers) {
    ArhivaObrazaca a;
    napuni(a, {{"PDV", "01.05.2024"}, {"DI", "02.05.2024"}, {"KD", "03.05.2024"}});
    // Row 1 is refused with false even though other entries follow it. Deleting row 2 then moves
    // "KD" up, and its number changes from 3 to 2.
    EXPECT_FALSE(a.bt_tablica_red_brisiClick(1));
    EXPECT_TRUE(a.bt_tablica_red_brisiClick(2));
    EXPECT_EQ(prikazani(a.sg_arhiva), (QStringList{"1 PDV 01.05.2024", "2 KD 03.05.2024"}));
}

TEST_F(Spremanje, ADamagedFormNumberOpensNothingAndNamesItsRow) {
    ArhivaObrazaca a;
    napuni(a, {{"PDV", "01.05.2024"}, {"DI", "02.05.2024"}});
    Grid& g = a.sg_arhiva;
    // An empty form or page number is no damage: there is simply nothing to open. Text that is no
    // whole number, a form such as 0 or 99, or a negative page is damage, and the error names the
    // row.
    struct Slucaj {
        const char* forma;
        const char* tab;
        bool otvara;
        bool greska;
    } slucajevi[] = {
        {"20", "4", true, false}, {"", "4", false, false},    {"20", "", false, false},
        {"x", "0", false, true},  {"20", "1,5", false, true}, {"99", "0", false, true},
        {"0", "0", false, true},  {"6", "-1", false, true},
    };
    for (const Slucaj& s : slucajevi) {
        g.setCell(arh::Forma, 2, QString::fromUtf8(s.forma));
        g.setCell(arh::Tab, 2, QString::fromUtf8(s.tab));
        // When zaOtvaranje throws, the inner check never runs and the message is tested instead.
        // When it does not, porukaGreske returns "(nije bacila)", so each case ends in exactly one
        // of the two branches.
        const QString poruka =
            porukaGreske([&] { EXPECT_EQ(a.zaOtvaranje(2).has_value(), s.otvara); });
        if (s.greska)
            EXPECT_TRUE(poruka.startsWith(QStringLiteral("Red 2 popisa arhive je oštećen")))
                << poruka.toStdString();
        else
            EXPECT_EQ(poruka, QStringLiteral("(nije bacila)"));
    }
}

TEST_F(Spremanje, ADamagedArchiveFileKeepsItsGoodRowsAndItsOriginalAside) {
    ASSERT_TRUE(paths::napraviMapu(paths::MapaPostavki()));
    const QByteArray ostecena(
        "7,3\r\ncw 0,60\r\n0,1,1\r\nto nije redak\r\n1,1,PDV\r\n4,1,/d/stari.pdv\r\n");
    text::writeFileSafely(PutArhive(), ostecena);
    const QString kopija = paths::MapaPostavki() + "Arhiva-ostecena-20240305-093015.csv";

    // Read when a form saves first: the save tells of the damage, once.
    ArhivaObrazaca& a = arhivaObrazaca();
    // Only puts the reading off, so the damage comes to light during the save and the notice
    // travels with the save's messages.
    a.odgodiUcitavanje(PutArhive());
    TestObrazac t;
    const QStringList upozorenja = spremiDokument(t.reg, opis, put("a.din"));
    ASSERT_EQ(upozorenja.size(), 1) << upozorenja.join(u'\n').toStdString();
    EXPECT_EQ(upozorenja[0],
              QStringLiteral("Datoteka \"%1\" je oštećena (redak 4): taj redak nije ni širina "
                             "stupca ni ćelija tablice, pa nije učitan.\nIzvorna datoteka "
                             "sačuvana je kao \"%2\".")
                  .arg(PutArhive(), kopija));
    // A notice is handed out once; the save has already taken it.
    EXPECT_EQ(a.uzmiObavijest(), QString());
    EXPECT_EQ(bajtovi(kopija), ostecena);

    // The good row stays, the new one follows it, and both are in the file.
    ArhivaObrazaca ponovo;
    ponovo.ucitaj(PutArhive());
    EXPECT_EQ(ponovo.uzmiObavijest(), QString());
    // The damaged file announced two entry rows but had cells only for the first. The new entry is
    // expected in row 2, so the empty row does not stay between them.
    ASSERT_EQ(ponovo.sg_arhiva.rowCount(), 3);
    EXPECT_EQ(ponovo.sg_arhiva.cell(arh::File, 1), QStringLiteral("/d/stari.pdv"));
    EXPECT_EQ(ponovo.sg_arhiva.cell(arh::File, 2), put("a.din"));
    // Reading the rewritten file must not set a second copy aside, since the damage is gone from
    // it.
    EXPECT_EQ(QDir(paths::MapaPostavki())
                  .entryList({QStringLiteral("Arhiva-ostecena-*")}, QDir::Files)
                  .size(),
              1);
}

TEST_F(Spremanje, AnArchiveFileAskingForMillionsOfRowsIsMovedAsideWhole) {
    ASSERT_TRUE(paths::napraviMapu(paths::MapaPostavki()));
    const QByteArray ostecena = bajtovi(
        QStringLiteral(VELTRANO_TEST_DIR "/../platform/grid/fixtures/arhiva_12_bajtova.csv"));
    // Twelve bytes on disk, so the "prevelik" in the message can only concern the size of the
    // table the file announces.
    ASSERT_EQ(ostecena.size(), 12);
    text::writeFileSafely(PutArhive(), ostecena);
    ArhivaObrazaca& a = arhivaObrazaca();
    // Unlike a single bad line, this throws, as there are no rows worth keeping. The file is still
    // set aside under a name with the time in it.
    const QString poruka = porukaGreske([&] { a.ucitaj(PutArhive()); });
    EXPECT_TRUE(poruka.contains(PutArhive())) << poruka.toStdString();
    EXPECT_TRUE(poruka.contains(QStringLiteral("prevelik"))) << poruka.toStdString();
    EXPECT_TRUE(poruka.contains(QStringLiteral("Arhiva-ostecena-20240305-093015.csv")))
        << poruka.toStdString();
    // After the failure the list is empty but usable: the heading, one blank row and the full set
    // of columns. The save below puts its entry into that blank row.
    EXPECT_EQ(a.sg_arhiva.rowCount(), 2);
    EXPECT_EQ(a.sg_arhiva.colCount(), arh::Stupaca);

    TestObrazac t;
    spremiDokument(t.reg, opis, put("a.din"));
    EXPECT_EQ(bajtovi(paths::MapaPostavki() + "Arhiva-ostecena-20240305-093015.csv"), ostecena);
    EXPECT_EQ(a.sg_arhiva.cell(arh::File, 1), put("a.din"));
    // The rewritten file holds one entry and carries nothing over from the size the damaged one
    // announced.
    EXPECT_LT(QFileInfo(PutArhive()).size(), 1000);
}

TEST_F(Spremanje, OldListsOfTheWindowsProgramLoadAsTheyAre) {
    ArhivaObrazaca a;
    a.ucitaj(QStringLiteral(VELTRANO_TEST_DIR "/../platform/grid/fixtures/arhiva_windows.csv"));
    ASSERT_EQ(a.sg_arhiva.rowCount(), 3);
    const std::optional<OtvaranjeArhive> o = a.zaOtvaranje(1);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->put, QStringLiteral("C:\\Dokumenti\\Šuma_2024.pdv"));
    EXPECT_EQ(o->forma, 20);
    EXPECT_EQ(o->tab, 4);
    // A path with a drive letter is compared without regard to case, even on a system where file
    // names are case-sensitive.
    EXPECT_TRUE(a.UArhivi(QStringLiteral("c:\\dokumenti\\šuma_2024.PDV")));

    // A list of five columns, from before Forma and Tab, gets both, empty.
    const QString stara = mapa.filePath("Arhiva5.csv");
    // "5,2" means five columns and two rows, so the file stops at column 4, File. Loading adds
    // columns 5 and 6 with their headings but leaves their cells empty, and zaOtvaranje then
    // returns nothing and reports no damage.
    text::writeCp1250Lines(stara, {"5,2", "cw 0,60", "cw 4,600", "0,0,Red. br.", "1,0,Obrazac",
                                   "4,0,File", "0,1,1", "1,1,KD", "4,1,C:\\kd.kdp"});
    a.ucitaj(stara);
    EXPECT_EQ(a.sg_arhiva.colCount(), 7);
    EXPECT_EQ(a.sg_arhiva.rowCells(0).mid(5), (QStringList{"Forma", "Tab"}));
    EXPECT_EQ(a.sg_arhiva.cell(arh::File, 1), QStringLiteral("C:\\kd.kdp"));
    EXPECT_FALSE(a.zaOtvaranje(1).has_value());
}

TEST_F(Spremanje, FiftyThousandRowsFilterAndSort) {
    ArhivaObrazaca a;
    Grid& g = a.sg_arhiva;
    constexpr int n = 50'000;
    const QStringList kodovi = {"PDV", "DI", "GFI-POD", "PDV-K", "KD"};
    const QDate pocetak(2020, 1, 1);
    int ocekivano = 0;
    g.beginUpdate();
    g.setRowCount(n + 1);
    for (int r = 1; r <= n; ++r) {
        const QString kod = kodovi[r % kodovi.size()];
        // 7919 and 1800 have no common factor, so the dates jump about over 1800 days and are not
        // sorted beforehand. Row 1 gets 7919 % 1800 = 719 days, that is 20.12.2021. The largest
        // product, 50,000 * 7919, still fits a 32-bit int.
        const QDate d = pocetak.addDays((r * 7919) % 1800);
        g.setCell(arh::Obrazac, r, kod);
        g.setCell(arh::Klijent, r, QStringLiteral("Klijent %1").arg(r % 311));
        g.setCell(arh::Datum, r, d.toString(QStringLiteral("dd.MM.yyyy")));
        g.setCell(arh::File, r, QStringLiteral("/home/k/Obrasci/dok_%1.pda").arg(r));
        g.setCell(arh::Forma, r, QStringLiteral("20"));
        g.setCell(arh::Tab, r, QStringLiteral("0"));
        // Counts the expected rows on real dates while filling, independently of the filter that
        // is checked against it.
        if (kod == u"PDV" && d >= QDate(2022, 6, 1)) ++ocekivano;
    }
    g.endUpdate();

    a.cb_arhiva_obrasciChange(QStringLiteral("PDV"), QStringLiteral(">="), QDate(2022, 6, 1));
    ASSERT_EQ(g.displayRowCount() - 1, ocekivano);
    EXPECT_EQ(g.cell(arh::RedBr, g.realRow(ocekivano)), QString::number(ocekivano));

    // Sorting moves the rows but not their numbers in sequence; sg_arhivaClickSort has to follow
    // it to number the shown rows from 1 again.
    g.sortByColumn(arh::Datum, Grid::SortDirection::Descending);
    a.sg_arhivaClickSort();
    ASSERT_EQ(g.displayRowCount() - 1, ocekivano);
    // Later than any date in the list, so the first comparison passes.
    QDate prethodni(9999, 1, 1);
    for (int d = 1; d < g.displayRowCount(); ++d) {
        const int r = g.realRow(d);
        // Compared as dates, because in the text the day comes first: "31.01.2020" would sort
        // after "01.02.2024".
        const QDate datum = tekstUDatum(g.cell(arh::Datum, r));
        ASSERT_LE(datum, prethodni) << r;
        ASSERT_EQ(g.cell(arh::RedBr, r), QString::number(d));
        prethodni = datum;
    }
    // The hidden rows are still listed.
    EXPECT_TRUE(a.UArhivi(QStringLiteral("/home/k/Obrasci/dok_1.pda")));
}

TEST_F(Spremanje, TheArchiveFileHoldsTheListAfterEverySaveWhateverChangedBefore) {
    const QString datoteka = put("Arhiva.csv");
    ArhivaObrazaca a;
    int n = 0;
    // The counter gives each entry a new client and path, also when another list object is passed
    // in, so no save is taken for a repeat and each one adds a row.
    const auto arhiviraj = [&](ArhivaObrazaca& u, const char* kod) {
        u.Arhiviraj({QString::fromUtf8(kod), QStringLiteral("Klijent %1").arg(n),
                     put(QStringLiteral("d%1.din").arg(n)), 20, 4},
                    datoteka);
        ++n;
    };
    // The file as a whole save writes it, and the shown rows numbered 1, 2, ...
    const auto provjeri = [&](const ArhivaObrazaca& u) {
        // Compares the file with what a full save of the list would produce, byte for byte. Any
        // shortcut in writing a single row must therefore give the same result as writing the
        // whole list.
        EXPECT_EQ(bajtovi(datoteka), GridDatoteka::saveBytes(u.sg_arhiva, datoteka));
        const Grid& g = u.sg_arhiva;
        for (int d = g.fixedRows(); d < g.displayRowCount(); ++d)
            EXPECT_EQ(g.cell(arh::RedBr, g.realRow(d)), QString::number(d)) << "row " << d;
    };
    // Each step changes something that a row simply appended to the file would miss: the order,
    // the numbers, a width, a cell or the file itself. The first step changes nothing, for the
    // plain case.
    const struct {
        const char* what;
        std::function<void()> change;
    } koraci[] = {
        {"rows added one after another", [] {}},
        {"a sort",
         [&] {
             a.sg_arhiva.sortByColumn(arh::Klijent, Grid::SortDirection::Descending);
             a.sg_arhivaClickSort();
         }},
        {"a filter that hides the new row",
         [&] { a.cb_arhiva_obrasciChange(QStringLiteral("DI"), QStringLiteral("Svi"), {}); }},
        {"the filter taken off",
         [&] { a.cb_arhiva_obrasciChange(sviObrasci(), QStringLiteral("Svi"), {}); }},
        {"a row removed", [&] { a.bt_tablica_red_brisiClick(2); }},
        {"a column made wider", [&] { a.sg_arhiva.setColWidth(arh::File, 700); }},
        {"a cell edited", [&] { a.sg_arhiva.setCell(arh::Klijent, 1, QStringLiteral("Ina")); }},
        {"another program added a row",
         [&] {
             // A second object adds its row behind the back of "a", so the file is no longer as
             // "a" left it. After the next saves the file and the list in "a" must agree again.
             ArhivaObrazaca druga;
             druga.ucitaj(datoteka);
             arhiviraj(druga, "KD");
         }},
    };
    arhiviraj(a, "PDV");
    provjeri(a);
    // The steps build on each other; the list is not reset between them.
    for (const auto& k : koraci) {
        SCOPED_TRACE(k.what);
        k.change();
        arhiviraj(a, "PDV");
        // The first save meets the change, and the second follows directly on a save, so both
        // situations are checked in every step.
        arhiviraj(a, "GFI-POD");
        provjeri(a);
    }
    // A list read back goes on from its last number.
    ArhivaObrazaca procitana;
    procitana.ucitaj(datoteka);
    arhiviraj(procitana, "PDV");
    provjeri(procitana);
    EXPECT_EQ(procitana.sg_arhiva.cell(arh::RedBr, procitana.sg_arhiva.rowCount() - 1),
              QString::number(procitana.sg_arhiva.rowCount() - 1));
}

namespace {
// The rows of a list file as a fresh start reads them.
QStringList redoviDatoteke(const QString& putArhive) {
    ArhivaObrazaca a;
    a.ucitaj(putArhive);
    QStringList out;
    // Empty cells stay visible as neighbouring bars: a row without client, form and page reads
    // "1|PDV||01.05.2024|/x/d/novi.pda||". The heading row is left out.
    for (int r = 1; r < a.sg_arhiva.rowCount(); ++r) out << a.sg_arhiva.rowCells(r).join(u'|');
    return out;
}
}  // namespace

TEST_F(Spremanje, TheFirstSavesAfterTheStartAddTheirRowWithoutReadingTheList) {
    ASSERT_TRUE(paths::napraviMapu(paths::MapaPostavki()));
    ArhivaObrazaca staro;
    napuni(staro, {{"PDV", "01.05.2024"}, {"DI", "02.05.2024"}, {"KD", "03.05.2024"}});
    // A path that ends another row's path, and one in another column, are not
    // the saved path; a path of the Windows program is listed as it was.
    staro.sg_arhiva.setCell(arh::File, 1, QStringLiteral("/x/d/novi.pda"));
    staro.sg_arhiva.setCell(arh::Klijent, 2, QStringLiteral("/d/novi.pda"));
    staro.sg_arhiva.setCell(arh::File, 3, QStringLiteral("C:\\Obrasci\\STARI.PDA"));
    staro.spremi(PutArhive());

    ArhivaObrazaca a;
    a.odgodiUcitavanje(PutArhive());
    const TArhivaStavka novi{QStringLiteral("PDV"), QStringLiteral("Šuma d.o.o."),
                             QStringLiteral("/d/novi.pda"), 20, 0};
    EXPECT_TRUE(a.Arhiviraj(novi, PutArhive()));
    // The list is still not read: only the file has the new row.
    EXPECT_EQ(a.sg_arhiva.rowCount(), 2);
    EXPECT_TRUE(a.sg_arhiva.cell(arh::File, 1).isEmpty());
    // The same path again, and a listed one, add nothing.
    EXPECT_FALSE(a.Arhiviraj(novi, PutArhive()));
    // The path alone decides: it is already listed in row 1 under "PDV", so the different code
    // "DI" does not make it a new entry.
    EXPECT_FALSE(a.Arhiviraj({QStringLiteral("DI"), {}, QStringLiteral("/x/d/novi.pda"), 6, 0},
                             PutArhive()));
    EXPECT_TRUE(
        a.Arhiviraj({QStringLiteral("KD"), {}, QStringLiteral("/d/drugi.kd"), 8, 1}, PutArhive()));
    EXPECT_EQ(a.sg_arhiva.rowCount(), 2);
    // The old rows come back unchanged and the new ones go on from the last number, 3, with 4 and
    // 5. The two refused saves left no gap.
    const QStringList ocekivani{
        "1|PDV||01.05.2024|/x/d/novi.pda||",
        "2|DI|/d/novi.pda|02.05.2024|/d/2||",
        "3|KD||03.05.2024|C:\\Obrasci\\STARI.PDA||",
        "4|PDV|Šuma d.o.o.|05.03.2024|/d/novi.pda|20|0",
        "5|KD||05.03.2024|/d/drugi.kd|8|1",
    };
    EXPECT_EQ(redoviDatoteke(PutArhive()), ocekivani);
    // When the list is read at last it holds them all, and a save after it
    // appends as before.
    a.ucitajOdgodjeno();
    // The heading and five entries; redoviDatoteke leaves the heading out, so its 6 after the next
    // save means six entries.
    ASSERT_EQ(a.sg_arhiva.rowCount(), 6);
    EXPECT_TRUE(
        a.Arhiviraj({QStringLiteral("DI"), {}, QStringLiteral("/d/treci.din"), 6, 0}, PutArhive()));
    EXPECT_EQ(redoviDatoteke(PutArhive()).size(), 6);
}

TEST_F(Spremanje, AListTheFirstSaveCannotSimplyExtendIsReadAndWrittenAsBefore) {
    ASSERT_TRUE(paths::napraviMapu(paths::MapaPostavki()));
    // Seven columns, three rows with the heading, and a width for each column; the cases add only
    // cells.
    const QByteArray glava =
        "7,3\r\ncw 0,60\r\ncw 1,70\r\ncw 2,300\r\ncw 3,90\r\ncw 4,600\r\n"
        "cw 5,30\r\ncw 6,30\r\n";
    // In each case, adding lines at the end would give a wrong list. The numbers 7 and 3 have to
    // become 1 and 2 before the new row can be 3. A blank row 1 has to be filled, not followed.
    // With a count of 3 the last row is 2, so "1,3,X" is ignored, but raising the count to 4 would
    // make that line part of row 3.
    struct Slucaj {
        const char* sto;
        QByteArray datoteka;
        QStringList redovi;
    } slucajevi[] = {
        // Numbers out of order are numbered anew.
        {"numbers out of order",
         glava + "0,1,7\r\n1,1,PDV\r\n4,1,/d/a\r\n0,2,3\r\n1,2,DI\r\n4,2,/d/b\r\n",
         {"1|PDV|||/d/a||", "2|DI|||/d/b||", "3|KD||05.03.2024|/d/n.kd|8|1"}},
        // A list of only its empty first row gets the entry in that row.
        {"only the empty row",
         "7,2\r\ncw 0,60\r\ncw 1,70\r\ncw 2,300\r\ncw 3,90\r\ncw 4,600\r\ncw 5,30\r\n"
         "cw 6,30\r\n1,0,Obrazac\r\n",
         {"1|KD||05.03.2024|/d/n.kd|8|1"}},
        // Rows left below the count by a write that was cut off stay out.
        {"lines below the count",
         glava + "0,1,1\r\n1,1,PDV\r\n4,1,/d/a\r\n0,2,2\r\n1,2,DI\r\n4,2,/d/b\r\n1,3,X\r\n",
         {"1|PDV|||/d/a||", "2|DI|||/d/b||", "3|KD||05.03.2024|/d/n.kd|8|1"}},
    };
    // Each case writes its own file and starts a new list object, so nothing read in one case
    // reaches the next.
    for (const Slucaj& s : slucajevi) {
        text::writeFileSafely(PutArhive(), s.datoteka);
        ArhivaObrazaca a;
        a.odgodiUcitavanje(PutArhive());
        EXPECT_TRUE(
            a.Arhiviraj({QStringLiteral("KD"), {}, QStringLiteral("/d/n.kd"), 8, 1}, PutArhive()))
            << s.sto;
        EXPECT_EQ(redoviDatoteke(PutArhive()), s.redovi) << s.sto;
    }
}

/*
 * Drives the working-time window over real data files, from choosing a company and its workers to
 * opening, filtering, changing, saving and closing a month. The fixture makes the window with the
 * date 5 March 2024, collects the questions it asks and answers them from a flag. Its helpers
 * write a company with workers to disk, make the window again and tick the company. Other tests
 * copy stored files into the data folder before the window is made and compare what is written
 * back. Paths, row search, totals and holidays are also checked through their own functions.
 */
#include "forms/books/erv/erv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/paths.h"
#include "erv_okolina.h"
#include "erv_pomoc.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/calendar.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/text/text.h"

using namespace veltrano;
using namespace veltrano::erv;
using namespace veltrano::erv::test;

namespace {

using S = QString;

// The folder is made first because a month's file lies in a folder for its year, which a fresh
// data folder does not have.
void kopiraj(const char* ime, const QString& cilj) {
    QDir().mkpath(QFileInfo(cilj).absolutePath());
    // QFile::copy does not overwrite, so an older file has to go first.
    QFile::remove(cilj);
    ASSERT_TRUE(QFile::copy(fixture(ime), cilj));
    // The copy takes over the permissions of the fixture; without this a read-only fixture would
    // give a file the window cannot save to.
    QFile(cilj).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// A workers row: code, first name, surname and the end of employment.
void radnik(Grid& g, int red, const QString& sifra, const QString& ime, const QString& prezime,
            const QString& kraj = {}) {
    // Grows the table only when the row is missing, so the same helper adds a worker or overwrites
    // one, as the renaming test does.
    if (g.rowCount() <= red) g.setRowCount(red + 1);
    g.setCell(kRedniBroj, red, QString::number(red));
    g.setCell(kSifraRadnika, red, sifra);
    g.setCell(kIme, red, ime);
    g.setCell(kPrezime, red, prezime);
    g.setCell(kPrestanak, red, kraj);
    g.setCell(kNocOd, red, S("22:00"));
    g.setCell(kNocDo, red, S("6:00"));
}

// Keeps each question in pitanja and replies with odgovor, so a test can check both what was asked
// and what the answer did.
struct RadnoVrijeme : OkolinaErv {
    QStringList pitanja;
    bool odgovor = true;

    RadnoVrijeme() : OkolinaErv(QDateTime(QDate(2024, 3, 5), QTime(10, 30))) {}
    ObrazacErv& stvori() {
        OkolinaErv::stvori();
        // Set again whenever the window is made, so questions from the latest window reach the
        // fixture too.
        m->postaviPitanje([this](const QString& t) {
            pitanja << t;
            return odgovor;
        });
        return *m;
    }
    // Companies 101 "Alfa" with the given workers, saved; the window made.
    void drustvoSRadnicima(const std::vector<std::array<QString, 4>>& radnici) {
        stvori();
        m->sg_drustva().setCell(kNazivDrustva, 1, S("Alfa"));
        m->bt_spremi_0Click();
        RadniciPocetno(m->radnici(), S("101"), Clock::today());
        int red = 1;
        // Row 0 holds the titles, so the first worker goes to row 1.
        for (const auto& r : radnici) radnik(m->sg_radnici(), red++, r[0], r[1], r[2], r[3]);
        GridDatoteka::save(m->sg_radnici(), PutDatoteke(Radnici, S("101")));
        // The window is made again so that the test starts from the saved files and not from
        // tables filled by hand.
        stvori();
    }
    void odaberi(const QString& drustvo = S("101")) {
        m->oznaci(m->cvorDrustva(drustvo));
        // On failure the window's own messages are printed, which tell why the company was not
        // taken.
        ASSERT_EQ(m->drustvo(), drustvo) << m->poruke().join(u'\n').toStdString();
    }
    QStringList tekstoviStabla() const {
        QStringList t;
        for (const TreeNode& n : m->tv1().nodes()) t << n.text;
        return t;
    }
    // The rows the open record shows below its titles and totals: day and code.
    QStringList prikazano() const {
        QStringList r;
        const Grid& g = m->sg_evidencija();
        // Goes through the shown rows and maps each to its real row; those above kPrviDan are
        // titles and totals and are left out.
        for (int d = 0; d < g.displayRowCount(); ++d) {
            const int red = g.realRow(d);
            if (red >= kPrviDan) r << g.cell(kDan, red) + u'/' + g.cell(kSifraUEvidenciji, red);
        }
        return r;
    }
};

TEST(ErvPutevi, EveryKindHasItsPathInTheDataFolder) {
    const QString mapa = paths::MapaErv();
    EXPECT_TRUE(mapa.endsWith(S("/LMR_ERV/")));
    // The month is written without a leading zero, 101_2024_3. Kinds outside the known ones, 8 and
    // -1, give an empty path.
    const std::vector<std::pair<int, QString>> slucajevi = {
        {Drustva, S("obveznici.erv")},
        {Radnici, S("101_radnici.erv")},
        {Evidencija, S("2024/101_2024_3_unos.erv")},
        {Auto, S("101_automatski_unos.erv")},
        {Drzavljanstva, S("drzavljanstva.txt")},
        {Obrazovanje, S("obrazovanje.txt")},
        {NazivPosla, S("naziv_posla.txt")},
        {MjestoRada, S("mjesto_rada.txt")},
        {8, QString()},
        {-1, QString()},
    };
    // An empty expectation stays empty; the folder is put before real file names only.
    for (const auto& [vrsta, put] : slucajevi)
        EXPECT_EQ(PutDatoteke(vrsta, S("101"), 2024, 3), put.isEmpty() ? put : mapa + put) << vrsta;
    EXPECT_EQ(OznakaDana(QDate(2024, 3, 7)), S("čet"));
    EXPECT_EQ(OznakaDana(QDate(2024, 3, 10)), S("ned"));
}

TEST_F(RadnoVrijeme, AFirstStartHasOneCompanyRowAndNoCompanyInTheTree) {
    stvori();
    const Grid& d = m->sg_drustva();
    // The title row and one prepared company, which has code 101 and the shift starts 6:00, 14:00
    // and 22:00 but no name. The tree therefore lists no company yet.
    ASSERT_EQ(d.rowCount(), 2);
    EXPECT_EQ(d.rowCells(1),
              (QStringList{S("101"), {}, {}, {}, {}, {}, S("6:00"), S("14:00"), S("22:00")}));
    EXPECT_EQ(d.cell(8, 0), S("III smjena - početak"));
    EXPECT_EQ(tekstoviStabla(),
              (QStringList{S("Naziv društva"), S("Radnici"), S("Svi"), S("Odaberi radnike")}));
    EXPECT_EQ(m->tv1().nodes()[0].kind, TreeNodeKind::Heading);
    EXPECT_FALSE(QFileInfo::exists(PutDatoteke(Drustva, {}))) << "the first company is not saved";
    EXPECT_FALSE(m->filtrirajOmogucen());
    // "Svi" before a company is refused and unticked.
    m->oznaci(m->cvorSvi());
    // Compares the whole list, so a second message, for instance from the unticking, would fail
    // too.
    EXPECT_EQ(m->poruke(), QStringList{porukaBezDrustva()});
    EXPECT_FALSE(m->tv1().checked(m->cvorSvi()));
    EXPECT_EQ(m->kal_od().date(), QDate(2024, 3, 5));
    EXPECT_EQ(m->sg_evidencija().rowCount(), kPrviDan + 1);
    EXPECT_EQ(m->evidencija().spanAt(7, 0), (CellSpan{6, 0, 8, 1}));
    EXPECT_EQ(m->sg_evidencija().cell(5, kRedUkupno), S("Ukupno"));
    EXPECT_EQ(m->sg_ukupno().colCount(), kStupciUkupno);
    EXPECT_EQ(m->sg_ukupno().cell(23, 0), S("Ukupno"));
    EXPECT_EQ(m->sg_auto().cell(28, 0), S("Tjedni raspored"));
    EXPECT_EQ(m->sg_auto().cell(11, 1), S("III smjena"));
}

TEST_F(RadnoVrijeme, ACompanyWithoutFilesGetsItsFirstWorkerAndEmptySettingsSaved) {
    stvori();
    m->sg_drustva().setCell(kNazivDrustva, 1, S("Alfa"));
    m->bt_spremi_0Click();
    stvori();
    EXPECT_EQ(tekstoviStabla(), (QStringList{S("Naziv društva"), S("Alfa"), S("Radnici"), S("Svi"),
                                             S("Odaberi radnike")}));
    // Choosing the company is what writes the two missing files, so they are read only after this.
    odaberi();
    EXPECT_EQ(m->nazivDrustva(), S("Alfa"));
    EXPECT_TRUE(m->stranicaOmogucena(StrRadnici));
    // Reads the file into a table of its own, so the checks below see what was saved and not what
    // the window holds.
    Grid radnici(1, 1);
    GridDatoteka::load(radnici, PutDatoteke(Radnici, S("101")));
    ASSERT_EQ(radnici.rowCount(), 2);
    EXPECT_EQ(radnici.cell(kSifraRadnika, 1), S("1001"));
    EXPECT_EQ(radnici.cell(kDrustvoRadnika, 1), S("101"));
    // The default birth date is the day of the fixture's clock.
    EXPECT_EQ(radnici.cell(kDatumRodjenja, 1), S("05.03.2024"));
    EXPECT_EQ(radnici.cell(kUgovoreniSati, 1), S("8:00"));
    Grid postavke(1, 1);
    GridDatoteka::load(postavke, PutDatoteke(Auto, S("101")));
    EXPECT_EQ(postavke.rowCount(), 3);
    EXPECT_EQ(postavke.colCount(), kStupciAuto);
    // The default worker has no name: no worker item, so no complete choice.
    m->oznaci(m->cvorSvi());
    // The option itself is accepted, but the filter button stays off because there is no named
    // worker to show.
    EXPECT_EQ(m->opcija(), Opcija::Svi);
    EXPECT_FALSE(m->filtrirajOmogucen());
}

TEST_F(RadnoVrijeme, AMonthListsEveryWorkerEmployedInItDayByDay) {
    Grid radnici(kStupciRadnika, 1);
    radnik(radnici, 1, S("1001"), S("Ana"), S("Šarić"));
    // Employment ending on 15 February still gives Ivo the 29 days of February; from March on he
    // is left out.
    radnik(radnici, 2, S("1002"), S("Ivo"), S("Čop"), S("15.02.2024"));
    SheetGrid s(*new Grid(1, 1, &radnici), S("e"));
    struct Slucaj {
        int godina, mjesec, redova;
        QStringList radnici;
    };
    const std::vector<Slucaj> slucajevi = {
        {2024, 2, 2 * 29, {S("1001"), S("1002")}},
        {2024, 3, 31, {S("1001")}},
        {2023, 2, 2 * 28, {S("1001"), S("1002")}},
        {2024, 1, 2 * 31, {S("1001"), S("1002")}},
    };
    for (const Slucaj& sl : slucajevi) {
        // The same sheet is filled again for each case, so rows of a longer month must not remain:
        // 58 rows for February are followed by 31 for March.
        NoviMjesec(s, radnici, sl.godina, sl.mjesec);
        const Grid& g = s.grid();
        SCOPED_TRACE(sl.mjesec);
        ASSERT_EQ(g.rowCount(), kPrviDan + sl.redova);
        QStringList sifre;
        // Takes each code at its first appearance, which also checks the order of the workers.
        for (int r = kPrviDan; r < g.rowCount(); ++r)
            if (!sifre.contains(g.cell(kSifraUEvidenciji, r)))
                sifre << g.cell(kSifraUEvidenciji, r);
        EXPECT_EQ(sifre, sl.radnici);
        EXPECT_EQ(g.cell(kDan, kPrviDan), S("1"));
        EXPECT_EQ(g.cell(kImeUEvidenciji, kPrviDan), S("Ana Šarić"));
        EXPECT_EQ(g.cell(kOznakaDana, kPrviDan), OznakaDana(QDate(sl.godina, sl.mjesec, 1)));
    }
    // Two workers in March 2024: rows 3 to 64, the second worker from row 34.
    radnik(radnici, 2, S("1002"), S("Ivo"), S("Čop"));
    NoviMjesec(s, radnici, 2024, 3);
    // 3 rows of titles and totals and 2 * 31 days make 65; the second worker starts at 3 + 31 =
    // 34.
    EXPECT_EQ(s.grid().rowCount(), 65);
    EXPECT_EQ(s.grid().rowCells(34).mid(0, 4),
              (QStringList{S("1"), S("pet"), S("1002"), S("Ivo Čop")}));
}

TEST_F(RadnoVrijeme, TheChoiceIsCompleteWithACompanyAndAllOrTickedWorkers) {
    drustvoSRadnicima(
        {{{S("1001"), S("Ana"), S("Šarić"), {}}}, {{S("1002"), S("Ivo"), S("Čop"), {}}}});
    EXPECT_FALSE(m->IzborPotpun());
    odaberi();
    // Skips the heading, the company, "Radnici" and "Svi", so the list starts at the item above
    // the workers.
    EXPECT_EQ(tekstoviStabla().mid(4),
              (QStringList{S("Odaberi radnike"), S("Šarić, Ana"), S("Čop, Ivo")}));
    EXPECT_FALSE(m->IzborPotpun()) << "no option";
    m->oznaci(m->cvorOdabir());
    EXPECT_FALSE(m->IzborPotpun()) << "no worker ticked";
    m->oznaci(m->cvorRadnika(S("1002")));
    EXPECT_TRUE(m->IzborPotpun());
    // Ticked second although it stands first in the tree, so the next check can tell tree order
    // from ticking order.
    m->oznaci(m->cvorRadnika(S("1001")));
    EXPECT_EQ(m->odabraniRadnici(), (QStringList{S("1001"), S("1002")})) << "in tree order";
    // "Svi" unticks the workers and stays chosen.
    m->oznaci(m->cvorSvi());
    EXPECT_EQ(m->opcija(), Opcija::Svi);
    EXPECT_TRUE(m->tv1().checked(m->cvorSvi()));
    EXPECT_FALSE(m->tv1().checked(m->cvorOdabir()));
    EXPECT_FALSE(m->tv1().checked(m->cvorRadnika(S("1001"))));
    EXPECT_TRUE(m->IzborPotpun());
    EXPECT_TRUE(m->filtrirajOmogucen());
    // Ticking a worker chooses "Odaberi radnike" again.
    m->oznaci(m->cvorRadnika(S("1001")));
    EXPECT_EQ(m->opcija(), Opcija::Odabrani);
    EXPECT_FALSE(m->tv1().checked(m->cvorSvi()));
    EXPECT_TRUE(m->IzborPotpun());
}

TEST_F(RadnoVrijeme, TheRecordShowsOneDayOfAllOrTheMonthOfOneWorker) {
    drustvoSRadnicima({{{S("1001"), S("Ana"), S("Šarić"), {}}},
                       {{S("1002"), S("Ivo"), S("Čop"), {}}},
                       {{S("1003"), S("Eva"), S("Kraj"), {}}}});
    // Three workers are needed so that a choice of two differs from both one worker and all of
    // them.
    odaberi();
    m->oznaci(m->cvorSvi());
    m->kal_od().setDay(QDate(2024, 3, 5));
    m->bt_filtrirajClick();
    ASSERT_TRUE(m->otvorena()) << m->poruke().join(u'\n').toStdString();
    EXPECT_EQ(prikazano(), (QStringList{S("5/1001"), S("5/1002"), S("5/1003")}));
    EXPECT_EQ(m->stranica(), StrEvidencija);
    EXPECT_TRUE(QFileInfo::exists(PutDatoteke(Evidencija, S("101"), 2024, 3)))
        << "a new month is saved at once";
    // The totals row keeps its own number among the shown rows, which means that no row above it
    // is hidden.
    EXPECT_EQ(m->sg_evidencija().displayRowOf(kRedUkupno), kRedUkupno) << "totals stay shown";

    // One worker: the whole month.
    m->oznaci(m->cvorRadnika(S("1002")));
    EXPECT_FALSE(m->otvorena()) << "a tick closes the record";
    EXPECT_EQ(m->stranica(), StrDrustva);
    m->bt_filtrirajClick();
    // Stops here on a wrong size, since first() and last() need a list that is not empty.
    ASSERT_EQ(prikazano().size(), 31);
    EXPECT_EQ(prikazano().first(), S("1/1002"));
    EXPECT_EQ(prikazano().last(), S("31/1002"));

    // Two workers: their day 5; a run of days filters by its first day.
    m->kal_od().userPick(QDate(2024, 3, 7), QDate(2024, 3, 9));
    EXPECT_FALSE(m->otvorena()) << "a click on the calendar closes the record";
    // Worker 1002 is still ticked from above, so this makes two and the view changes from a whole
    // month to one day. The picked run 7 to 9 March shows day 7.
    m->oznaci(m->cvorRadnika(S("1003")));
    m->bt_filtrirajClick();
    EXPECT_EQ(prikazano(), (QStringList{S("7/1002"), S("7/1003")}));
    // The same button closes the record when one is open, and the window goes back to the workers
    // page.
    m->bt_filtrirajClick();
    EXPECT_FALSE(m->otvorena());
    EXPECT_EQ(m->stranica(), StrRadnici);
    EXPECT_FALSE(m->stranicaOmogucena(StrEvidencija));
    EXPECT_TRUE(pitanja.isEmpty()) << "nothing changed, nothing asked";
}

TEST_F(RadnoVrijeme, AYearFolderThatCannotBeMadeOpensNoRecordAndSaysSo) {
    drustvoSRadnicima({{{S("1001"), S("Ana"), S("Šarić"), {}}}});
    odaberi();
    // A file where the year's folder should be.
    text::writeCp1250Lines(ErvMapa() + S("2024"), {S("x")});
    m->oznaci(m->cvorSvi());
    m->kal_od().setDay(QDate(2024, 3, 5));
    m->bt_filtrirajClick();
    EXPECT_FALSE(m->otvorena());
    ASSERT_FALSE(m->poruke().isEmpty());
    EXPECT_TRUE(
        m->poruke().last().startsWith(S("Nepoznata greška. Kontaktirajte programera programa.\n")))
        << m->poruke().last().toStdString();
    EXPECT_TRUE(m->poruke().last().contains(S("2024"))) << m->poruke().last().toStdString();
}

TEST_F(RadnoVrijeme, ClosingARecordWithChangesAsksBeforeItSavesOrDropsThem) {
    drustvoSRadnicima({{{S("1001"), S("Ana"), S("Šarić"), {}}}});
    odaberi();
    m->oznaci(m->cvorSvi());
    const QString put = PutDatoteke(Evidencija, S("101"), 2024, 3);
    // The refusal goes first: it must leave the file without the start time, so that the 8:00
    // found in the second pass comes from that pass.
    for (const bool da : {false, true}) {
        m->bt_filtrirajClick();
        ASSERT_TRUE(m->otvorena());
        // Taken after the record is opened, because opening a new month already writes its file.
        const QByteArray prije = procitaj(put);
        // Day 5 is shown, so the first shown row below the totals is real row 3 + 4 = 7, the same
        // row that is read from the file later.
        const int red = m->sg_evidencija().realRow(kPrviDan);
        m->sg_evidencija().setCell(kPocetak, red, S("8:00"));
        odgovor = da;
        pitanja.clear();
        // Ticking "Svi" again counts as a new choice and closes the record, which brings up the
        // question.
        m->oznaci(m->cvorSvi());
        EXPECT_EQ(pitanja, QStringList{pitanjeSpremiEvidenciju()});
        EXPECT_FALSE(m->otvorena());
        Grid g(1, 1);
        // Record cells can hold several lines, the hours and then the stretches, so the table has
        // to allow them before it loads.
        g.setMultiLineCells(true);
        GridDatoteka::load(g, put);
        EXPECT_EQ(g.cell(kPocetak, red), da ? S("8:00") : QString());
        if (!da) {
            EXPECT_EQ(procitaj(put), prije);
        }
    }
}

TEST_F(RadnoVrijeme, WindowsFilesOpenRightAndWriteBackByteForByte) {
    // The copies must be in place before stvori(), since the window reads the companies and the
    // lists when it is made.
    kopiraj("windows_obveznici.erv", PutDatoteke(Drustva, {}));
    kopiraj("windows_101_radnici.erv", PutDatoteke(Radnici, S("101")));
    kopiraj("windows_101_automatski_unos.erv", PutDatoteke(Auto, S("101")));
    kopiraj("windows_101_2024_3_unos.erv", PutDatoteke(Evidencija, S("101"), 2024, 3));
    kopiraj("windows_drzavljanstva.txt", PutDatoteke(Drzavljanstva, {}));
    stvori();
    EXPECT_TRUE(m->poruke().isEmpty()) << m->poruke().join(u'\n').toStdString();
    EXPECT_EQ(m->sg_drustva().cell(3, 1), S("Ulica\r\nbr."));
    EXPECT_EQ(m->popis(Drzavljanstva).cell(0, 1), S("slovensko"));
    EXPECT_EQ(tekstoviStabla().mid(1, 2), (QStringList{S("Čačić d.o.o."), S("Đurđa obrt")}));
    odaberi();
    // The shift starts are taken from the chosen company's row, so they are known only after
    // odaberi().
    EXPECT_EQ(m->smjene().prva, QTime(6, 0));
    EXPECT_EQ(m->sg_radnici().cell(10, 1), S("Ilica 1\r\nZagreb"));
    EXPECT_EQ(m->sg_auto().cell(4, 2), S("8\r\n(8:00-16:00)"));
    m->oznaci(m->cvorSvi());
    m->kal_od().setDay(QDate(2024, 3, 2));
    m->bt_filtrirajClick();
    ASSERT_TRUE(m->otvorena()) << m->poruke().join(u'\n').toStdString();
    EXPECT_EQ(prikazano(), (QStringList{S("2/1001"), S("2/1002")}));
    // Row 3 is day 1 of the first worker, so day 2 is row 4. The line break within the cell has to
    // survive loading.
    EXPECT_EQ(m->sg_evidencija().cell(6, 4), S("8\r\n(8:00-16:00)"));

    // Saves the four tables without an edit, so a differing byte can only come from reading or
    // writing.
    ASSERT_TRUE(m->bt_spremiClick());
    m->RadniciSpremi();
    m->AutoSpremi();
    m->bt_spremi_0Click();
    EXPECT_EQ(procitaj(PutDatoteke(Drustva, {})), procitaj(fixture("windows_obveznici.erv")));
    EXPECT_EQ(procitaj(PutDatoteke(Radnici, S("101"))),
              procitaj(fixture("windows_101_radnici.erv")));
    EXPECT_EQ(procitaj(PutDatoteke(Auto, S("101"))),
              procitaj(fixture("windows_101_automatski_unos.erv")));
    EXPECT_EQ(procitaj(PutDatoteke(Evidencija, S("101"), 2024, 3)),
              procitaj(fixture("windows_101_2024_3_unos.erv")));
    EXPECT_FALSE(QFileInfo::exists(paths::MapaErv() + S("obveznicix.erv")))
        << "the x copy goes once the file is written";
}

TEST_F(RadnoVrijeme, ADamagedFileOrATimeThatIsNoTimeIsNamedAndNothingIsLoaded) {
    kopiraj("windows_obveznici.erv", PutDatoteke(Drustva, {}));
    const QString radnici = PutDatoteke(Radnici, S("101"));
    kopiraj("windows_101_radnici.erv", radnici);
    QByteArray b = procitaj(radnici);
    // The entry keeps its place and loses only its time, so the message has to name the file and
    // row 2.
    b.replace("28,2,22:00", "28,2,22h");
    {
        // The inner block closes the file, which writes it out, before the window is made and
        // reads it.
        QFile f(radnici);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    stvori();
    // Does not use odaberi(), which expects the company to be accepted; here the choice must fail.
    m->oznaci(m->cvorDrustva(S("101")));
    ASSERT_EQ(m->poruke().size(), 1);
    EXPECT_TRUE(m->poruke()[0].contains(S("101_radnici.erv"))) << m->poruke()[0].toStdString();
    EXPECT_TRUE(m->poruke()[0].contains(S("redak 2"))) << m->poruke()[0].toStdString();
    EXPECT_TRUE(m->drustvo().isEmpty());
    EXPECT_FALSE(m->tv1().checked(m->cvorDrustva(S("101"))));
    EXPECT_EQ(m->sg_radnici().cell(kIme, 1), QString()) << "nothing half-loaded";
    EXPECT_EQ(procitaj(radnici), b) << "nothing written";
    // The settings file is missing as well, yet a failed choice must not create it as a successful
    // one would.
    EXPECT_FALSE(QFileInfo::exists(PutDatoteke(Auto, S("101"))));

    // A damaged line in the companies file: the defaults, and the message.
    QFile f(PutDatoteke(Drustva, {}));
    ASSERT_TRUE(f.open(QIODevice::Append));
    // The lines before this one are still good, but one bad line makes the window drop the whole
    // list and start with the unnamed first company.
    f.write("ovo nije redak\r\n");
    f.close();
    stvori();
    ASSERT_EQ(m->poruke().size(), 1);
    EXPECT_TRUE(m->poruke()[0].contains(S("obveznici.erv"))) << m->poruke()[0].toStdString();
    EXPECT_EQ(m->sg_drustva().cell(kNazivDrustva, 1), QString());

    // A shift start that is no time names the company.
    Grid d(1, 1);
    d.setMultiLineCells(true);
    GridDatoteka::load(d, fixture("windows_obveznici.erv"));
    d.setCell(7, 2, S("15h"));
    try {
        SmjeneDrustva(d, S("102"));
        // Reached only when nothing is thrown, so a bad time taken without an error fails the
        // test.
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(S("Đurđa obrt"))) << e.message().toStdString();
    }
    // A worker's night window that is no time names the worker.
    Grid w(1, 1);
    w.setMultiLineCells(true);
    GridDatoteka::load(w, fixture("windows_101_radnici.erv"));
    w.setCell(kNocDo, 2, S("šest"));
    // Only the requested cell is read: the start is returned although the end in the same row is
    // no time.
    EXPECT_EQ(RadnikVrijeme(w, kNocOd, S("1002")), QTime(22, 0));
    // An unknown worker gives 0:00 for a time, and a window from 0:00 to 0:00 holds no night
    // hours.
    EXPECT_EQ(RadnikVrijeme(w, kNocDo, S("9999")), QTime(0, 0));
    try {
        RadnikVrijeme(w, kNocDo, S("1002"));
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(S("Ivo Čop"))) << e.message().toStdString();
    }
}

TEST_F(RadnoVrijeme, FindingARowLooksColumnByColumnIgnoringCase) {
    Grid g(3, 3);
    g.setCell(2, 0, S("Ana"));
    g.setCell(0, 2, S("banana"));
    g.setCell(1, 1, S("ANA"));
    // setCell takes the column before the row. Column 0 is searched first and "banana" in row 2
    // contains "ana", so row 2 wins over "Ana" in row 0.
    EXPECT_EQ(NadjiRed(g, S("ana")), 2) << "column 0 first, a part of the cell";
    // The whole cell has to match, so "banana" is passed over and "ANA" in column 1, row 1, comes
    // before column 2. The search also moves the current row there.
    EXPECT_EQ(NadjiRedCijeli(g, S("ana")), 1);
    EXPECT_EQ(g.currentRow(), 1);
    EXPECT_EQ(NadjiRed(g, S("x")), -1);
}

}  // namespace

namespace {

TEST_F(RadnoVrijeme, ALoadedMonthTakesNewAndRenamedWorkersAndSumsOneWorkersMonth) {
    drustvoSRadnicima({{{S("1001"), S("Ana"), S("Šarić"), {}}}});
    odaberi();
    m->oznaci(m->cvorSvi());
    m->bt_filtrirajClick();
    ASSERT_TRUE(m->otvorena());
    Grid& e = m->sg_evidencija();
    // The total uses the first line of a cell, so this counts as 8 and gives 15,5 with the 7,5
    // below.
    e.setCell(6, kPrviDan, S("8\r\n(8:00-16:00)"));
    e.setCell(6, kPrviDan + 1, S("7,5"));
    e.setCell(17, kPrviDan + 1, S("7,5"));
    ASSERT_TRUE(m->bt_spremiClick());
    // Closes the saved record, so that the month is loaded from its file after the workers change.
    m->bt_filtrirajClick();

    // A worker added and the first one renamed after the month was made.
    radnik(m->sg_radnici(), 1, S("1001"), S("Ana"), S("Horvat"));
    radnik(m->sg_radnici(), 2, S("1002"), S("Ivo"), S("Čop"));
    m->RadniciSpremi();
    // The tree is built again before the tick, so that it follows the changed workers table.
    m->DrvoRadnici();
    m->oznaci(m->cvorRadnika(S("1001")));
    m->bt_filtrirajClick();
    ASSERT_TRUE(m->otvorena());
    // Both workers' rows are in the table, 2 * 31, although one is chosen; the filter hides rows
    // and does not remove them.
    EXPECT_EQ(e.rowCount(), kPrviDan + 62);
    // kPrviDan + 30 is Ana's day 31, so the new surname has reached her last row, and the added
    // worker starts right after it.
    EXPECT_EQ(e.cell(kImeUEvidenciji, kPrviDan + 30), S("Ana Horvat"));
    EXPECT_EQ(e.cell(kSifraUEvidenciji, kPrviDan + 31), S("1002"));
    // One worker's month: the totals row, a zero sum "0".
    EXPECT_EQ(e.cell(6, kRedUkupno), S("15,5"));
    EXPECT_EQ(e.cell(17, kRedUkupno), S("7,5"));
    EXPECT_EQ(e.cell(7, kRedUkupno), S("0"));
    // Taking in workers and writing totals while loading do not count as the user's changes, so
    // closing would ask nothing.
    EXPECT_FALSE(m->evidencijaIzmijenjena());

    // A cell that holds no hours is named, and the row stays.
    e.setCell(16, kPrviDan + 2, S("osam"));
    // The sum is given up as a whole: it returns false, names the column in a message and leaves
    // the earlier totals in place.
    EXPECT_FALSE(m->ZbrojiEvidenciju());
    EXPECT_TRUE(m->poruke().last().contains(S("Godišnji odmor")))
        << m->poruke().last().toStdString();
    EXPECT_EQ(e.cell(6, kRedUkupno), S("15,5"));
    EXPECT_EQ(SatiIzCelije(S("8\r\n(8:00-16:00)")), 8.0);
    EXPECT_EQ(SatiIzCelije(QString()), 0.0);
    // Whole sums have no decimals, and the separator is a comma.
    EXPECT_EQ(ZbrojTekst(168), S("168"));
    EXPECT_EQ(ZbrojTekst(7.25), S("7,25"));
}

}  // namespace

namespace {

TEST(ErvPraznici, AMonthTakesItsFirstFourHolidaysWrittenWithoutALeadingZeroMonth) {
    const QStringList popis = {
        S("1.1.2024\tNova godina"), S("1.5.2024\tPraznik rada"), S("30.5.2024\tDan državnosti"),
        S("01.05.2024\tKrivo"),     S("ovo nije redak"),         S("1.5.2023\tProšla godina")};
    // 01.05.2024 is passed over for its leading zero, the text without a date is ignored and 2023
    // is another year. Places left over hold 0.
    EXPECT_EQ(PrazniciMjeseca(popis, 2024, 5), (std::array<int, 4>{1, 30, 0, 0}));
    EXPECT_EQ(PrazniciMjeseca(popis, 2024, 1), (std::array<int, 4>{1, 0, 0, 0}));
    EXPECT_EQ(PrazniciMjeseca(popis, 2024, 2), (std::array<int, 4>{}));
    const QStringList pet = {S("1.5.2024\ta"), S("2.5.2024\tb"), S("3.5.2024\tc"), S("4.5.2024\td"),
                             S("5.5.2024\te")};
    // There is room for four days, so the fifth is dropped.
    EXPECT_EQ(PrazniciMjeseca(pet, 2024, 5), (std::array<int, 4>{1, 2, 3, 4}));
}

TEST_F(RadnoVrijeme, TheYearsHolidayListColoursItsDaysInTheOpenMonth) {
    drustvoSRadnicima({{{S("1001"), S("Ana"), S("Šarić"), {}}}});
    // Written before the month is opened, because opening it is when the list of its year is
    // applied.
    text::writeCp1250Lines(PutPraznika(2024),
                           {S("1.5.2024\tPraznik rada"), S("30.5.2024\tDan državnosti")});
    odaberi();
    // One worker shows the whole month, and in the real rows day n stands in row kPrviDan + n - 1.
    m->oznaci(m->cvorRadnika(S("1001")));
    m->kal_od().setDay(QDate(2024, 5, 2));
    m->bt_filtrirajClick();
    ASSERT_TRUE(m->otvorena()) << m->poruke().join(u'\n').toStdString();
    EXPECT_EQ(m->PrazniciMjeseca(), (std::array<int, 4>{1, 30, 0, 0}));
    // Row kPrviDan is 1 May, a holiday: red on yellow.
    const CellFormat praznik = m->evidencija().format(6, kPrviDan);
    EXPECT_EQ(praznik.background, (Rgb{255, 255, 0}));
    EXPECT_EQ(praznik.foreground, (Rgb{255, 0, 0}));
    EXPECT_EQ(m->evidencija().format(6, kPrviDan + 3).background, (Rgb{160, 207, 245}))
        << "4.5.2024 is a Saturday";
    // 2 May is a Thursday and not in the list, so it has no colour of its own.
    EXPECT_FALSE(m->evidencija().format(6, kPrviDan + 1).background.has_value());
    // The first click closes May and the one after the date change opens June, for which the list
    // has no day.
    m->bt_filtrirajClick();
    m->kal_od().setDay(QDate(2024, 6, 2));
    m->bt_filtrirajClick();
    EXPECT_EQ(m->PrazniciMjeseca(), (std::array<int, 4>{})) << "no days carried over";
}

}  // namespace

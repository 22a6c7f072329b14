/*
 * Drives the list of statements (ListaIzjava) through its combos, fields and buttons, and checks
 * both the grids and the bytes left on disk. Choosing a creditor and a year opens a pair of files
 * named by year and creditor code, one for statements and one for obligations; button 27 adds a
 * statement, 26 stores its fields and 28 deletes it. The statement list and its frame
 * (Kompenzacije) share one control registry and one party list, so opening a year here also
 * changes the counts in the parties grid. Each test starts from a removed data folder.
 */
#include "forms/settlements/kompenzacije/izjave.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/paths.h"
#include "forms/settlements/kompenzacije/kompenzacije.h"
#include "forms/settlements/kompenzacije/subjekti.h"
#include "forms/settlements/kompenzacije/tests/okolina.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"

using namespace veltrano;
using namespace veltrano::komp;
using namespace veltrano::komp::test;

namespace {

class IzjaveTest : public ::testing::Test {
protected:
    // The folder is cleared before any form is created, so files of an earlier test cannot be
    // opened as existing years. The three parties are entered before the forms start, since the
    // creditor and debtor combos are filled from them.
    void SetUp() override {
        QDir(paths::MapaKompenzacija()).removeRecursively();
        triStranke(subjekti);
        okvir.FormCreate();
        okvir.FormActivate();
        iz.FormCreate();
        // Questions are answered here without a dialog. The text is recorded and the current value
        // of odgovor returned, so a test can refuse and then accept the same click by changing the
        // flag between the two.
        iz.pitanje = [this](const QString&, const QString& tekst) {
            pitanja << tekst;
            return odgovor;
        };
    }
    void fixture(const QString& ime) {
        QDir().mkpath(paths::MapaKompenzacija());
        const QString put = paths::MapaKompenzacija() + ime;
        // QFile::copy does not overwrite, so a file left under this name would make it fail; hence
        // the removal just before.
        QFile::remove(put);
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELTRANO_TEST_DIR "/podaci/") + ime, put));
        // The copy takes over the permissions of its source. Were the test data read-only, saving
        // into the copy would fail without this.
        QFile::setPermissions(put, QFile::ReadOwner | QFile::WriteOwner);
    }
    // A fatal assertion in a helper ends the helper, not the test. With a text missing from the
    // combo the failure is reported, the selection is skipped and the calling test goes on.
    void odaberi(ComboControl& c, const QString& tekst) {
        const int i = c.indexOfText(tekst);
        ASSERT_GE(i, 0) << tekst.toStdString();
        c.userSelect(i);
    }
    // The year set first without its handler, then the creditor chosen.
    void otvori(const QString& vjerovnik, const QString& godina) {
        // Choosing the creditor first would open the year the combo starts on, the current one,
        // and add it to the creditor's count of new years.
        iz.cb_kompenzacije_godine.setItemIndex(iz.cb_kompenzacije_godine.indexOfText(godina));
        odaberi(iz.cb_kompenzacije_podnositelji, vjerovnik);
    }
    QString celija(int stupac, int red) const {
        return iz.sg_kompenzacije.grid().cell(stupac, red);
    }
    QString brPoj(int red) const { return subjekti.sg_subjekti.grid().cell(sb::BrPoj, red); }
    QStringList kmpDatoteke() const {
        // The pattern also matches names ending in _obveze_kmp.txt, so an empty result means that
        // neither the statements nor the obligations were written.
        return QDir(paths::MapaKompenzacija())
            .entryList({QStringLiteral("*_kmp.txt")}, QDir::Files);
    }

    ControlRegistry kontroleSubjekata;
    // Declared ahead of the forms whose callbacks return its address, so it is built before them
    // and destroyed after them.
    Subjekti subjekti{kontroleSubjekata};
    ControlRegistry kontrole;
    Kompenzacije okvir{kontrole, [this] { return &subjekti; }};
    // Takes the same registry as okvir, unlike the parties, which have one of their own.
    ListaIzjava iz{kontrole, [this] { return &subjekti; }};
    QStringList pitanja;
    bool odgovor = true;
};

}  // namespace

// Day and month must have two digits each, as the parts are taken by position: 5.3.2019. is
// refused, while 31.12.2024 is accepted without the closing point. A date missing from the
// calendar, such as 31 February, gives no date.
TEST_F(IzjaveTest, DatesAreWrittenWithAPointAfterTheYearAndReadByPosition) {
    EXPECT_EQ(DatumKompenzacije(QDate(2019, 3, 5)), QStringLiteral("05.03.2019."));
    const struct {
        const char* tekst;
        QDate datum;
    } slucajevi[] = {{"05.03.2019.", QDate(2019, 3, 5)},
                     {"31.12.2024", QDate(2024, 12, 31)},
                     {"31.02.2019.", QDate()},
                     {"5.3.2019.", QDate()},
                     {"", QDate()}};
    for (const auto& c : slucajevi) {
        // A missing result becomes an invalid QDate, so the refused rows of the table can be
        // compared in the same way as the valid ones.
        const std::optional<QDate> d = CitajDatumKompenzacije(QString::fromLatin1(c.tekst));
        EXPECT_EQ(d.value_or(QDate()), c.datum) << c.tekst;
    }
}

// The upper end and the starting choice follow the current date, so they are computed here rather
// than written out.
TEST_F(IzjaveTest, TheYearListRunsFrom2014ToNextYearAndStartsOnThisYear) {
    const std::vector<ComboItem>& godine = iz.cb_kompenzacije_godine.items();
    ASSERT_FALSE(godine.empty());
    EXPECT_EQ(godine.front().text, QStringLiteral("2014"));
    EXPECT_EQ(godine.back().text, QString::number(QDate::currentDate().year() + 1));
    EXPECT_EQ(iz.cb_kompenzacije_godine.text(), QString::number(QDate::currentDate().year()));
    EXPECT_TRUE(iz.sg_kompenzacije.grid().isColumnHidden(kl::Subjekti));
    EXPECT_TRUE(iz.sg_kompenzacije.grid().isColumnHidden(kl::Napomena));
}

// Follows one statement from refusal to disk and back. Opening a year counts it for the creditor
// but creates no file; adding a row creates none either; the first file appears when button 26
// accepts a complete statement.
TEST_F(IzjaveTest, ANewYearCountsTheCreditorOnceAndWritesNothingUntilAzurirati) {
    EXPECT_EQ(poruka([&] { iz.SpeedButton27Click(); }),
              QStringLiteral("Nije odabran podnositelj izjave!"));
    otvori(QStringLiteral("Beta"), QStringLiteral("2019"));
    EXPECT_EQ(brPoj(2), QStringLiteral("1"));
    // 2020 is new and raises the count to 2. Going back to 2019 must not raise it to 3, although
    // 2019 still has no file by which it could be recognised.
    odaberi(iz.cb_kompenzacije_godine, QStringLiteral("2020"));
    odaberi(iz.cb_kompenzacije_godine, QStringLiteral("2019"));
    EXPECT_EQ(brPoj(2), QStringLiteral("2")) << "2019 and 2020, each once";
    EXPECT_TRUE(kmpDatoteke().isEmpty());
    EXPECT_TRUE(iz.putIzjava().endsWith(QStringLiteral("/2019_10003_kmp.txt")));
    EXPECT_TRUE(iz.putObveza().endsWith(QStringLiteral("/2019_10003_obveze_kmp.txt")));

    iz.SpeedButton27Click();
    EXPECT_EQ(celija(kl::Broj, 1), QStringLiteral("1"));
    EXPECT_EQ(celija(kl::Sifra, 1), QStringLiteral("1000"));
    EXPECT_EQ(celija(kl::Vjerovnik, 1), QStringLiteral("Beta"));
    EXPECT_EQ(iz.sg_kompenzacije_3.value(), 2);
    EXPECT_EQ(iz.sg_kompenzacije_2.date(), QDate::currentDate());

    // The debtor is checked before the amount. Each refusal leaves the disk untouched, which the
    // empty file list below confirms for both.
    EXPECT_EQ(poruka([&] { iz.SpeedButton26Click(); }),
              QStringLiteral("Nije odabran glavni dužnik!"));
    odaberi(iz.cb_sg_kompenzacije_1, QStringLiteral("Gama"));
    EXPECT_EQ(iz.sg_kompenzacije_1.text(), QStringLiteral("Gama"));
    EXPECT_EQ(brPoj(3), QStringLiteral("1")) << "the main debtor is counted";
    EXPECT_EQ(poruka([&] { iz.SpeedButton26Click(); }),
              QStringLiteral("Nije odabran iznos kompenzacije!"));
    EXPECT_TRUE(kmpDatoteke().isEmpty());

    // A lone point is read as the decimal mark, so 1250.5 is stored as 1.250,50. When a comma
    // follows, the point groups thousands, so 1.250,50 is the same amount. The last row leaves
    // that amount in place for the checks further down.
    const struct {
        const char* upisano;
        const char* spremljeno;
    } iznosi[] = {{"400.00", "400,00"},
                  {"400,00", "400,00"},
                  {"1.250,50", "1.250,50"},
                  {"1250.5", "1.250,50"}};
    for (const auto& c : iznosi) {
        iz.sg_kompenzacije_4.setText(QString::fromLatin1(c.upisano));
        EXPECT_EQ(iz.ce_kompenzacija_2.value(), iz.sg_kompenzacije_4.value());
        iz.SpeedButton26Click();
        EXPECT_EQ(celija(kl::Svota, 1), QString::fromLatin1(c.spremljeno)) << c.upisano;
    }
    iz.sg_kompenzacije_2.setDate(QDate(2019, 3, 5));
    // The line break is stored as the mark </>, which keeps the note in one cell; opening the file
    // again splits it back into two lines.
    iz.re_napomena.setText(QStringLiteral("Prvi red\nDrugi red"));
    iz.sg_kompenzacije_5.setText(QStringLiteral("Čakovec"));
    iz.SpeedButton26Click();
    EXPECT_EQ(celija(kl::Datum, 1), QStringLiteral("05.03.2019."));
    EXPECT_EQ(celija(kl::Napomena, 1), QStringLiteral("Prvi red</>Drugi red"));
    // The chain holds the party codes in order, the creditor's first and the main debtor's last.
    EXPECT_EQ(celija(kl::Subjekti, 1), QStringLiteral("10003;10007"));
    EXPECT_EQ(celija(kl::Rok, 1), QStringLiteral("7"));
    EXPECT_EQ(iz.sifra(), QStringLiteral("1000"));
    EXPECT_EQ(kmpDatoteke(), QStringList{QStringLiteral("2019_10003_kmp.txt")});
    EXPECT_EQ(iz.cb_kompenzacije.items().front().text,
              QStringLiteral("Gama</>1.250,50</>05.03.2019.</>1000"));

    // Opened again, the row comes back into the fields.
    ControlRegistry druge;
    // A second pair of forms on its own registry, so the values checked below come from the saved
    // file and not from controls the first pair filled.
    Kompenzacije okvir2{druge, [this] { return &subjekti; }};
    ListaIzjava iz2{druge, [this] { return &subjekti; }};
    okvir2.FormActivate();
    iz2.FormCreate();
    iz2.cb_kompenzacije_godine.setItemIndex(
        iz2.cb_kompenzacije_godine.indexOfText(QStringLiteral("2019")));
    odaberi(iz2.cb_kompenzacije_podnositelji, QStringLiteral("Beta"));
    EXPECT_EQ(iz2.re_napomena.lines(),
              (QStringList{QStringLiteral("Prvi red"), QStringLiteral("Drugi red")}));
    EXPECT_EQ(iz2.sg_kompenzacije_2.date(), QDate(2019, 3, 5));
    EXPECT_EQ(iz2.sg_kompenzacije_1.text(), QStringLiteral("Gama"));
    EXPECT_EQ(iz2.sg_kompenzacije_5.text(), QStringLiteral("Čakovec"));
    EXPECT_EQ(iz2.lanac(), QStringLiteral("10003;10007"));
}

// Loading and saving without an edit must reproduce both files exactly. Any change in encoding,
// line ends, number format or row order would show as a difference in bytes.
TEST_F(IzjaveTest, WindowsFilesOpenRightAndWriteBackByteForByte) {
    fixture(QStringLiteral("2019_10003_kmp.txt"));
    fixture(QStringLiteral("2019_10003_obveze_kmp.txt"));
    const QByteArray izjave = citaj(paths::MapaKompenzacija() + "2019_10003_kmp.txt");
    const QByteArray obveze = citaj(paths::MapaKompenzacija() + "2019_10003_obveze_kmp.txt");
    otvori(QStringLiteral("Beta"), QStringLiteral("2019"));
    EXPECT_EQ(brPoj(2), QString()) << "a year with a file is no new year";
    EXPECT_EQ(iz.sg_kompenzacije_4.value(), 1250.5L);
    EXPECT_EQ(iz.sg_kompenzacije_2.date(), QDate(2019, 3, 5));
    EXPECT_EQ(iz.re_napomena.lines().size(), 2);
    EXPECT_EQ(iz.sg_kompenzacije_5.text(), QStringLiteral("Čakovec"));
    EXPECT_EQ(iz.brojObvezaKompenzacije(QStringLiteral("1000")), 2);
    EXPECT_EQ(iz.sg_obveze_sve.grid().cell(ko::Opis, 3), QStringLiteral("Ugovor Đ"));

    // Combo items count from 0 and grid rows from 1, so item 1 is the statement in row 2, with
    // code 1001.
    iz.cb_kompenzacije.userSelect(1);
    EXPECT_EQ(iz.sifra(), QStringLiteral("1001"));
    EXPECT_EQ(iz.sg_kompenzacije_6.value(), 15);
    EXPECT_EQ(iz.sg_kompenzacije_3.value(), 3);

    iz.KompenzacijeSpremi();
    iz.SveObvezeSpremi();
    EXPECT_EQ(citaj(paths::MapaKompenzacija() + "2019_10003_kmp.txt"), izjave);
    EXPECT_EQ(citaj(paths::MapaKompenzacija() + "2019_10003_obveze_kmp.txt"), obveze);
}

// Obligations are tied to a statement by a key that begins with its code: 100101 belongs to 1001
// and must survive when 1000 is deleted.
TEST_F(IzjaveTest, DeletingAStatementTakesItsObligationsAndLeavesTheOthers) {
    fixture(QStringLiteral("2019_10003_kmp.txt"));
    fixture(QStringLiteral("2019_10003_obveze_kmp.txt"));
    otvori(QStringLiteral("Beta"), QStringLiteral("2019"));
    const QByteArray prije = citaj(iz.putIzjava());

    odgovor = false;
    iz.sg_kompenzacijeSelectCell(1);
    iz.SpeedButton28Click();
    ASSERT_EQ(pitanja.size(), 1);
    EXPECT_EQ(pitanja[0],
              QStringLiteral("Ako želite obrisati odabranu kompenzaciju i sve "
                             "pridružene subjekte i njihove obveze, odaberite \"OK\"."));
    EXPECT_EQ(celija(kl::Sifra, 1), QStringLiteral("1000"));
    EXPECT_EQ(citaj(iz.putIzjava()), prije) << "Cancel rewrites the file unchanged";

    odgovor = true;
    iz.SpeedButton28Click();
    EXPECT_EQ(celija(kl::Sifra, 1), QStringLiteral("1001"));
    EXPECT_EQ(iz.brojObvezaKompenzacije(QStringLiteral("1000")), 0);
    EXPECT_EQ(iz.brojObvezaKompenzacije(QStringLiteral("1001")), 1);
    EXPECT_FALSE(citaj(iz.putObveza()).contains("R-1/2019"));
    EXPECT_TRUE(citaj(iz.putObveza()).contains("100101"));

    // The new statement's creditor is the open list's, whatever its combo shows.
    iz.cb_kompenzacije_podnositelji.setItemIndex(-1);
    // After the deletion only 1001 is left, in row 1. The new row is row 2 yet gets number 3 and
    // code 1002, so neither value is the row's position.
    iz.SpeedButton27Click();
    EXPECT_EQ(celija(kl::Sifra, 2), QStringLiteral("1002"));
    EXPECT_EQ(celija(kl::Broj, 2), QStringLiteral("3"));
    EXPECT_EQ(celija(kl::Vjerovnik, 2), QStringLiteral("Beta"));

    // A statement without obligations goes without a question.
    iz.sg_kompenzacijeSelectCell(2);
    iz.SpeedButton28Click();
    EXPECT_EQ(pitanja.size(), 2);
    // The row count includes the heading row, so 2 means that one statement, 1001, remains.
    EXPECT_EQ(iz.sg_kompenzacije.grid().rowCount(), 2);
}

// The stored chain has three places with the middle one empty. Reducing it to two asks first even
// though no code would be lost here, and on consent keeps the first and last places.
TEST_F(IzjaveTest, FewerPartiesThanTheStoredChainAsksBeforeDroppingCodes) {
    fixture(QStringLiteral("2019_10003_kmp.txt"));
    otvori(QStringLiteral("Beta"), QStringLiteral("2019"));
    iz.sg_kompenzacijeSelectCell(2);
    ASSERT_EQ(iz.lanac(), QStringLiteral("10003;;10000"));
    const QByteArray prije = citaj(iz.putIzjava());
    iz.sg_kompenzacije_3.setValue(2);
    odgovor = false;
    iz.SpeedButton26Click();
    EXPECT_EQ(pitanja.size(), 1);
    EXPECT_EQ(citaj(iz.putIzjava()), prije);
    EXPECT_EQ(celija(kl::BrojSubjekata, 2), QStringLiteral("3"));

    odgovor = true;
    // The field still holds 2 after the refusal, so the same click is simply repeated with the
    // other answer.
    iz.SpeedButton26Click();
    EXPECT_EQ(celija(kl::BrojSubjekata, 2), QStringLiteral("2"));
    EXPECT_EQ(celija(kl::Subjekti, 2), QStringLiteral("10003;10000"));
}

TEST_F(IzjaveTest, ACellThatCannotBeReadNamesTheFileAndRowAndLoadsNothing) {
    QDir().mkpath(paths::MapaKompenzacija());
    const QString put = paths::MapaKompenzacija() + QStringLiteral("2019_10003_kmp.txt");
    QFile f(put);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // After the first line each line is column, row and text. Column 4 holds the date, and the one
    // in row 2 does not exist in the calendar.
    f.write("12,3\r\n1,1,1000\r\n4,1,05.03.2019.\r\n1,2,1001\r\n4,2,31.02.2019.\r\n");
    f.close();
    const QByteArray prije = citaj(put);
    otvori(QStringLiteral("Beta"), QStringLiteral("2020"));
    iz.SpeedButton27Click();
    // The failing year is chosen while 2020 is open with an unsaved row, to show that a failed
    // load replaces neither the rows nor the path.
    const QString greska =
        poruka([&] { odaberi(iz.cb_kompenzacije_godine, QStringLiteral("2019")); });
    EXPECT_TRUE(greska.contains(QStringLiteral("2019_10003_kmp.txt"))) << greska.toStdString();
    EXPECT_TRUE(greska.contains(QStringLiteral("retku 2"))) << greska.toStdString();
    EXPECT_TRUE(greska.contains(QStringLiteral("31.02.2019."))) << greska.toStdString();
    EXPECT_EQ(celija(kl::Sifra, 1), QStringLiteral("1000")) << "the list keeps what it had";
    // Had the path moved to 2019 while the old rows stayed, the next save would put the rows of
    // 2020 into the file of 2019.
    EXPECT_TRUE(iz.putIzjava().endsWith(QStringLiteral("2020_10003_kmp.txt")));
    EXPECT_EQ(citaj(put), prije);
}

// The two files open together or not at all. If the statements stayed open without their
// obligations, a later save could replace the unreadable file with an empty list.
TEST_F(IzjaveTest, AYearWhoseObligationsCannotBeReadIsNotOpenedAndNothingWritesOverThem) {
    fixture(QStringLiteral("2019_10003_kmp.txt"));
    fixture(QStringLiteral("2019_10003_obveze_kmp.txt"));
    const QString izjave = paths::MapaKompenzacija() + QStringLiteral("2019_10003_kmp.txt");
    const QString obveze = paths::MapaKompenzacija() + QStringLiteral("2019_10003_obveze_kmp.txt");
    QByteArray b = citaj(obveze);
    // Guards the replacement below: without this text the file would stay valid and the test would
    // prove nothing.
    ASSERT_TRUE(b.contains("3,1,01.02.2019."));
    b.replace("3,1,01.02.2019.", "3,1,32.13.2019.");
    {
        // The inner block closes the file, which flushes the bytes before the form reads them.
        QFile f(obveze);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    const QByteArray prije = citaj(izjave);
    const QString greska = poruka([&] { otvori(QStringLiteral("Beta"), QStringLiteral("2019")); });
    EXPECT_TRUE(greska.contains(QStringLiteral("2019_10003_obveze_kmp.txt")))
        << greska.toStdString();
    EXPECT_TRUE(iz.putIzjava().isEmpty());
    EXPECT_EQ(celija(kl::Sifra, 1), QString()) << "no list of a year not opened";
    // The combo shows Beta, but what counts is the open list, and none is open.
    EXPECT_EQ(poruka([&] { iz.SpeedButton27Click(); }),
              QStringLiteral("Nije odabran podnositelj izjave!"));
    // Called directly, as no button leads here without an open list; with empty paths both must
    // leave the disk alone.
    iz.KompenzacijeSpremi();
    iz.SveObvezeSpremi();
    EXPECT_EQ(citaj(obveze), b);
    EXPECT_EQ(citaj(izjave), prije);
}

TEST_F(IzjaveTest, ObligationsAreSavedInTheOrderOfTheirStatementAndPartyAsNumbers) {
    otvori(QStringLiteral("Beta"), QStringLiteral("2019"));
    Grid& g = iz.sg_obveze_sve.grid();
    // As numbers 99901 comes before 100002, while as text it would come after. The empty key goes
    // first, and the two equal keys keep their order, b before e, which gives c, d, b, e, a.
    const char* const kljucevi[][2] = {
        {"100012", "a"}, {"100002", "b"}, {"", "c"}, {"99901", "d"}, {"100002", "e"}};
    g.setRowCount(6);
    for (int r = 1; r <= 5; ++r) {
        g.setCell(ko::SifraKompBroj, r, QString::fromLatin1(kljucevi[r - 1][0]));
        g.setCell(ko::Opis, r, QString::fromLatin1(kljucevi[r - 1][1]));
    }
    iz.SveObvezeSpremi();
    QStringList redoslijed;
    // Read from the grid without reloading, so saving must also reorder the rows on screen.
    for (int r = 1; r <= 5; ++r) redoslijed << g.cell(ko::Opis, r);
    EXPECT_EQ(redoslijed.join(QString()), QStringLiteral("cdbea"));
    iz.SveObvezeUcitaj();
    EXPECT_EQ(g.cell(ko::Opis, 4), QStringLiteral("e"));
}

/*
 * Plays a user's session with the return's window: opening it, taking a client, typing, saving,
 * reopening and closing, with simulated clicks and keys. The file dialog, the question box and the
 * client picker are replaced by handlers that answer at once, so nothing waits for a person, and
 * some record what they were shown. A handler must be in place before the step that would open its
 * dialog. Effects are read from the model's cells, the archive list and files in a temporary
 * folder.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include "common/arhiva.h"
#include "common/lista_obrazaca.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/ui/obrasci_ui.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_obveznik_ui.h"
#include "common/ui/poruka.h"
#include "forms/income/doh_2024/ui/doh_2024_prozor.h"
#include "koraci.h"
#include "platform/controls/controls.h"
#include "platform/grid/ui/sheet_view.h"
#include "platform/text/text.h"
#include "program_test.h"

using namespace veltrano;

namespace {

class DohDokumentProzor : public test::ProgramTest {
protected:
    QTemporaryDir mapa;
    // Collects the title and text of the questions asked, so a test can check that one was asked,
    // or none.
    QStringList pitanja;
    bool odgovor = true;

    void SetUp() override {
        // The base goes first here and last in TearDown, so the handlers set below exist only
        // while the base fixture is set up.
        ProgramTest::SetUp();
        postaviHandlerPitanja([this](const QString& naslov, const QString& tekst) {
            pitanja << naslov + QStringLiteral(": ") + tekst;
            return odgovor;
        });
        postaviOdabirKlijenta([](QWidget*) {
            TKlijent k;
            // The list needs its full length before fields are set by index; the fields not named
            // stay empty.
            k.stupci = QStringList(TKlijent::BrojStupaca, QString());
            k.stupci[TKlijent::Ime] = QStringLiteral("Ivana");
            k.stupci[TKlijent::Prezime] = QStringLiteral("Kovačić");
            k.stupci[TKlijent::Mjesto] = QStringLiteral("Split");
            k.stupci[TKlijent::Oib] = QStringLiteral("69435151530");
            k.stupci[TKlijent::PodrucniUred] = QStringLiteral("Split");
            k.stupci[TKlijent::Ispostava] = QStringLiteral("Split");
            k.stupci[TKlijent::Vrsta] = TKlijent::Osoba();
            return std::optional<TKlijent>(k);
        });
    }
    void TearDown() override {
        // The handlers outlast a test unless taken back, and several capture the fixture or locals
        // of the test by reference.
        postaviHandlerDijaloga(nullptr);
        Tfr_obrasci::postaviHandlerOdabira(nullptr);
        postaviOdabirKlijenta(nullptr);
        postaviHandlerPitanja(nullptr);
        ProgramTest::TearDown();
    }
    Tfr_dohodak* otvoriDoh() {
        // The cast gives null when another window, or none, was opened, so callers check the
        // pointer first.
        return qobject_cast<Tfr_dohodak*>(
            otvori(QStringLiteral("DOH-2024"), QStringLiteral("fr_dohodak")));
    }
    static QString celija(Tfr_dohodak* p, int grid, int c, int r) {
        return p->motor().sg(grid).grid().cell(c, r);
    }
};

}  // namespace

TEST_F(DohDokumentProzor, TheArchiveListOpensTheSavedReturnFilled) {
    Tfr_dohodak* p = otvoriDoh();
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    test::klikniRadnju(p, Radnja::Klijenti);
    test::upisiCeliju(p, 7, 2, 3, QStringLiteral("1234,56"));
    const QString put = mapa.filePath(QStringLiteral("Kovacic.dhd"));
    // Stands in for the dialog: the returned path is the one the user would have chosen.
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return put; });
    test::klikniRadnju(p, Radnja::SpremiKao);
    ASSERT_TRUE(QFileInfo::exists(put)) << poruke.join(u'\n').toStdString();
    test::klikniRadnju(p, Radnja::Novi);
    // The window has to be empty before reopening, or the old values would pass for loaded ones.
    ASSERT_EQ(celija(p, 0, 1, 5), QString());

    pitanja.clear();
    ASSERT_TRUE(otvoriIzArhive(put));
    // p is the window opened at the start: the archive loads into it.
    EXPECT_EQ(celija(p, 0, 1, 5), QStringLiteral("Kovačić"));
    EXPECT_EQ(celija(p, 7, 2, 3), QStringLiteral("1234,56"));
    EXPECT_FALSE(p->imaIzmjena()) << "a document just opened has nothing to save";
    const int red = redArhive(put);
    EXPECT_EQ(arhivaObrazaca().sg_arhiva.rowCells(red).mid(1, 2),
              (QStringList{"DOH-2024", "Kovačić Ivana"}));
    EXPECT_TRUE(pitanja.isEmpty()) << pitanja.join(u'\n').toStdString();
}

TEST_F(DohDokumentProzor, TakesAClientSavesStartsAnewAndReopensFromTheRecentList) {
    Tfr_dohodak* p = otvoriDoh();
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    EXPECT_TRUE(ekstenzijeDokumenata(registarObrazaca()).contains(QStringLiteral("dhd")));
    EXPECT_EQ(p->brojStranica(), doh::BrojStranica) << "the descriptor's page adds no page";

    test::klikniRadnju(p, Radnja::Klijenti);
    EXPECT_EQ(celija(p, 0, 1, 5), QStringLiteral("Kovačić"));
    // The client brings the branch's name, Split; its code is looked up.
    EXPECT_EQ(celija(p, 0, 1, 2), QStringLiteral("3421"));
    test::upisiCeliju(p, 7, 2, 3, QStringLiteral("1234,56"));

    QString predlozeno, filter;
    // Given without an extension, so that .dhd has to be added on saving.
    const QString bezEkstenzije = mapa.filePath(QStringLiteral("Kovacic"));
    postaviHandlerDijaloga([&](bool spremanje, const DatotecniDijalog& d) {
        EXPECT_TRUE(spremanje);
        predlozeno = d.FileName;
        filter = d.Filter;
        return bezEkstenzije;
    });
    test::klikniRadnju(p, Radnja::SpremiKao);
    const QString put = bezEkstenzije + QStringLiteral(".dhd");
    ASSERT_TRUE(QFileInfo::exists(put)) << poruke.join(u'\n').toStdString();
    // The proposed file name loses the diacritics, Kovacic for Kovačić, while the archive row
    // below keeps them.
    EXPECT_TRUE(predlozeno.contains(QStringLiteral("Kovacic Ivana"))) << predlozeno.toStdString();
    EXPECT_TRUE(predlozeno.contains(QStringLiteral("2024"))) << predlozeno.toStdString();
    EXPECT_EQ(filter, QStringLiteral("Text files (*.dhd)|*.dhd;"));
    EXPECT_EQ(p->windowTitle(), put);
    const int red = redArhive(put);
    ASSERT_GE(red, 0);
    // A reference to the live list, so later row counts show changes made after this point.
    const Grid& arhiva = arhivaObrazaca().sg_arhiva;
    EXPECT_EQ(arhiva.cell(arh::Obrazac, red), QStringLiteral("DOH-2024"));
    EXPECT_EQ(arhiva.cell(arh::Klijent, red), QStringLiteral("Kovačić Ivana"));
    EXPECT_EQ(arhiva.cell(arh::Forma, red), QStringLiteral("34"));
    EXPECT_EQ(arhiva.cell(arh::Tab, red), QStringLiteral("0"));
    const int redova = arhiva.rowCount();
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return put; });
    test::klikniRadnju(p, Radnja::SpremiKao);
    EXPECT_EQ(arhiva.rowCount(), redova) << "a listed path gets no second row";

    test::klikniRadnju(p, Radnja::Novi);
    EXPECT_EQ(celija(p, 0, 1, 5), QString());
    EXPECT_EQ(celija(p, 7, 2, 3), QString());
    EXPECT_EQ(celija(p, 0, 1, 14), QStringLiteral("NE"));

    Tfr_obrasci::postaviHandlerOdabira([&](ListaObrazaca&) {
        Grid& g = listaObrazaca().sg_obrasci;
        // Skips the heading rows and selects the row that holds the saved path, as a user would.
        for (int r = g.fixedRows(); r < g.rowCount(); ++r)
            if (g.rowCells(r).contains(put)) g.setCurrentCell(1, r);
        return true;
    });
    QString odabrano;
    postaviHandlerDijaloga([&](bool spremanje, const DatotecniDijalog& d) {
        EXPECT_FALSE(spremanje);
        odabrano = d.FileName;
        filter = d.Filter;
        // Returning the proposed name unchanged means the load succeeds only if the list's choice
        // reached the dialog.
        return d.FileName;
    });
    test::klikniGumb(p, QStringLiteral("fcShapeBtn_arhiva"));
    EXPECT_EQ(odabrano, put) << "the recent list's file is preselected";
    EXPECT_EQ(filter, QStringLiteral("Tekst files (*.dhd)|*.dhd|Tekst files (*.doh)|*.doh"));
    EXPECT_EQ(celija(p, 0, 1, 5), QStringLiteral("Kovačić"));
    EXPECT_EQ(celija(p, 7, 2, 3), QStringLiteral("1234,56"));
    EXPECT_EQ(celija(p, 0, 1, 16), QStringLiteral("3047"));
    EXPECT_EQ(p->windowTitle(), put);
    EXPECT_EQ(arhiva.rowCount(), redova) << "opening adds no row";
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();

    // Next wraps from the law page to the first, Back from the first to the law page.
    test::naStranicu(p, doh::Ts95_97);
    for (int ocekivana : {doh::TsZakon, doh::Ts1_14}) {
        test::klikniRadnju(p, Radnja::Naprijed);
        EXPECT_EQ(p->aktivnaStranica(), ocekivana);
    }
    test::klikniRadnju(p, Radnja::Nazad);
    EXPECT_EQ(p->aktivnaStranica(), doh::TsZakon);
}

TEST_F(DohDokumentProzor, ClosingWithACancelledOrFailedSaveKeepsTheWindow) {
    // QPointer turns null when the window is destroyed, which a successful close may do.
    QPointer<Tfr_dohodak> p = otvoriDoh();
    ASSERT_FALSE(p.isNull()) << poruke.join(u'\n').toStdString();
    p->show();
    test::upisiCeliju(p, 0, 1, 4, QStringLiteral("Ivana"));

    // An empty path is a cancelled dialog. The question was answered with yes, so the close
    // depends on a save that did not happen.
    postaviHandlerDijaloga([](bool, const DatotecniDijalog&) { return QString(); });
    test::zatvoriKaoKorisnik(p);
    ASSERT_EQ(pitanja.size(), 1);
    EXPECT_TRUE(pitanja[0].startsWith(QStringLiteral("Spremi izmjene: Ako želite sačuvati")));
    EXPECT_TRUE(p->isVisible());

    // The folder nema does not exist, so writing fails. The typed name must still be there
    // afterwards.
    const QString los = mapa.filePath(QStringLiteral("nema/DOH.dhd"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return los; });
    test::zatvoriKaoKorisnik(p);
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(poruke.isEmpty()) << "the failed save is reported";
    EXPECT_EQ(celija(p, 0, 1, 4), QStringLiteral("Ivana"));

    const QString put = mapa.filePath(QStringLiteral("DOH.dhd"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return put; });
    test::zatvoriKaoKorisnik(p);
    // Carries out pending deletions now; the check below accepts a window that is gone as well as
    // one that is hidden.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull() || !p->isVisible());
    EXPECT_TRUE(QFileInfo::exists(put));
}

TEST_F(DohDokumentProzor, AnOfficeGivesTheBranchCellItsListOnceAndDeleteEmptiesACell) {
    Tfr_dohodak* p = otvoriDoh();
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    p->show();
    SheetView* v = p->pogled(0);
    // The office is chosen from the cell's list.
    test::doCelije(v, 0, 1);
    test::odaberiUCeliji(v, 0, 1, QStringLiteral("Split"));
    EXPECT_EQ(celija(p, 0, 1, 0), QStringLiteral("Split"));
    EXPECT_FALSE(celija(p, 0, 1, 16).isEmpty());

    // F2 opens the branch cell's editor, Enter leaves it.
    test::klikniCelijuStranice(v, 1, 1);
    test::tipka(v, Qt::Key_F2);
    auto* ispostave = qobject_cast<QComboBox*>(v->indexWidget(v->currentIndex()));
    ASSERT_NE(ispostave, nullptr) << "the first opening offers the branches";
    EXPECT_GE(ispostave->findText(QStringLiteral("Split")), 0);
    test::tipka(ispostave, Qt::Key_Return);
    // Lets the closed combo box go, so the second opening is not judged by the old editor.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    test::klikniCelijuStranice(v, 1, 1);
    test::tipka(v, Qt::Key_F2);
    QWidget* urednik = v->indexWidget(v->currentIndex());
    // This check also passes when no editor is open; the line edit check after it rules that out.
    EXPECT_EQ(qobject_cast<QComboBox*>(urednik), nullptr) << "the second is plain text";
    ASSERT_NE(qobject_cast<QLineEdit*>(urednik), nullptr);
    test::tipka(urednik, Qt::Key_Return);

    test::upisiCeliju(p, 0, 1, 4, QStringLiteral("Ana"));
    EXPECT_EQ(celija(p, 0, 1, 4), QStringLiteral("Ana"));
    test::klikniCelijuStranice(v, 4, 1);
    test::tipka(v, Qt::Key_Delete);
    EXPECT_EQ(celija(p, 0, 1, 4), QString());

    test::naStranicu(p, doh::Ts95_97);
    EXPECT_NE(p->findChild<QPushButton*>(QStringLiteral("fcShapeBtn8")), nullptr);
    EXPECT_NE(p->findChild<QPushButton*>(QStringLiteral("fcShapeBtn7")), nullptr);
}

TEST_F(DohDokumentProzor, OpensA2016DocumentThroughTheDialogsSecondFilter) {
    Tfr_dohodak* p = otvoriDoh();
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    const QString put = mapa.filePath(QStringLiteral("Obrazac DOH_Ivana Kovačić_2023.doh"));
    {
        // The enclosing block closes the file before the window reads it.
        QFile f(put);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // These documents are Cp1250 text with one key and value to a line. A value may hold
        // commas: "Osijek, Ulica 10" ends up as Osijek in row 7 and 10 in row 9.
        f.write(text::toCp1250OrThrow(
            QStringLiteral("DOH1_1,Split\r\nDOH1_3,2023.\r\nDOH1_4,Ivana\r\nDOH1_45,Kovačić\r\n"
                           "DOH1_8,Osijek, Ulica 10\r\nDOH9_1_1,Obveznik\r\n"
                           "DOH9_1_2,1. dijete\r\nDOH9_3_2,100\r\n")));
    }
    QString filter;
    postaviHandlerDijaloga([&](bool spremanje, const DatotecniDijalog& d) {
        EXPECT_FALSE(spremanje);
        filter = d.Filter;
        return put;
    });
    test::klikniRadnju(p, Radnja::Otvori);
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    // The filter alternates description and pattern, so part 3, counted from 0, is the second
    // pattern.
    EXPECT_EQ(filter.split(u'|').value(3), QStringLiteral("*.doh"));
    // The full stop after the year in the file is dropped.
    EXPECT_EQ(celija(p, 0, 1, 3), QStringLiteral("2023"));
    EXPECT_EQ(celija(p, 0, 1, 7), QStringLiteral("Osijek"));
    EXPECT_EQ(celija(p, 0, 1, 9), QStringLiteral("10"));
    // The code is not in the file; it comes from the office name Split.
    EXPECT_EQ(celija(p, 0, 1, 16), QStringLiteral("3047"));
    EXPECT_EQ(celija(p, 33, 1, 2), QStringLiteral("1. dijete"));
    EXPECT_EQ(celija(p, 28, 2, 4), QStringLiteral("0,50"));
    EXPECT_EQ(p->windowTitle(), put);
}

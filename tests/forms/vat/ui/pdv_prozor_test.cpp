/*
 * Exercises the VAT return window through its widgets and commands: typing, focus, page switching,
 * checks, XML export, PDF printing, saving and reopening. One window class serves several returns,
 * each on its own numbered page, and a catalogue code decides which page opens. Tests either send
 * key events to the visible fields or set the controls through the registry, then read the results
 * back from both sides. Handlers stand in for the file dialogs, the client picker and the PDF
 * target. Handlers that refer to a test's local variables are removed before the test ends, while
 * messages gather in poruke and are cleared between stages.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include "../../../platform/report/sample_report.h"
#include "app/clients/baza_klijenata.h"
#include "app/clients/ui/baza.h"
#include "app/settings/postavke.h"
#include "app/ui/aplikacija.h"
#include "app/ui/prozori_obrazaca.h"
#include "app/ui/registr.h"
#include "common/datoteke.h"
#include "common/nalazi.h"
#include "common/okvir_obveznik.h"
#include "common/paths.h"
#include "common/porezne_uprave.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_prozor.h"
#include "common/ui/poruka.h"
#include "common/ui/zajednicki_prozori.h"
#include "common/usluge.h"
#include "forms/vat/pdv_2023/pdv_2023.h"
#include "forms/vat/pdv_2023/tests/pdv_2023_ispis_primjer.h"
#include "platform/controls/ui/control_widgets.h"
#include "platform/grid/ui/grid_view.h"
#include "platform/report/report.h"
#include "program_test.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::vat;

namespace {

// Sends a press and a release for each character to the given widget, whether or not it has the
// focus. The text goes in at the cursor, so callers select the old text first when it is to be
// replaced.
void type(QWidget* w, const QString& text) {
    for (QChar c : text) {
        // For digits and the point, Qt's key code equals the character's Unicode value: '5' is
        // 0x35 in both.
        const int key = c == u',' ? int(Qt::Key_Comma) : int(c.unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        // sendEvent returns only after the widget has handled the event, so the event can live on
        // the stack and the field has reacted before the next character.
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

struct ProzorPdv : test::ProgramTest {
    // This one-argument form hides the inherited otvori with two arguments, which is why the call
    // below names its class.
    ProzorObrasca* otvori(const QString& kod) {
        return ProgramTest::otvori(kod, QStringLiteral("fr_pdv"));
    }
};

// The header and footer of the 2023 return as its check wants them, for July 2023.
void popuniZaglavlje(ControlRegistry& k) {
    // Writes to the control through the registry, without keystrokes or focus, so it also works
    // for fields on panels that are not showing.
    const auto e = [&](int n, const QString& t) {
        k.get<EditControl>(QStringLiteral("pdv_15_%1").arg(n)).setText(t);
    };
    e(1, QStringLiteral("Dobra tvrtka d.o.o."));
    e(4, QStringLiteral("Zagreb"));
    e(5, QStringLiteral("Radnička cesta"));
    e(6, QStringLiteral("80a"));
    e(7, QStringLiteral("12345678903"));
    const auto odaberi = [&](const char* combo, int stavka) {
        k.get<ComboControl>(QLatin1String(combo)).userSelect(stavka);
    };
    // Office, branch, year and month are chosen as a user's selection. The export test relies on
    // what follows from them: 31 July 2023 in pdv_15_19 and a code of four characters in
    // pdv_15_17.
    odaberi("cb_podrucni_ured_15", 1);
    odaberi("cb_ispostava_15", 1);
    // The item for a year is its distance from 2010 plus one, so 2023 is item 14. Months need no
    // such shift: item 7 is July.
    odaberi("cb_godina_15", 2023 - 2010 + 1);
    odaberi("cb_mjeseci_15", 7);
    e(103, QStringLiteral("Pero"));
    e(104, QStringLiteral("Perić"));
    e(108, QStringLiteral("14. kolovoza 2023."));
}

}  // namespace

// Opens the return from its catalogue code and types one base, then follows the amount through the
// tax, the subtotals and the label of part IV without leaving the field.
TEST_F(ProzorPdv, TheCatalogueOpensThe2023ReturnAndTheTaxFollowsTheBase) {
    ProzorObrasca* w = otvori(QStringLiteral("PDV-2023"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Porez na dodanu vrijednost"));
    EXPECT_EQ(w->aktivnaStranica(), 10);
    EXPECT_EQ(w->pc_obrasci()->currentWidget()->objectName(), QStringLiteral("ts_pdv_15_1"));
    EXPECT_EQ(w->cb_obrasci()->currentText(), QStringLiteral("PDV_2023"));
    EXPECT_EQ(w->lb_obrazac()->text(),
              QStringLiteral("Prijava poreza na dodanu vrijednost (od 1. mjeseca 2023.)"));
    EXPECT_EQ(w->KodListe(), QStringLiteral("PDV_15"));

    // The panel has to be shown first, since the base is expected to be visible and take the
    // focus.
    w->prikaziPanel(2);
    auto* osnovica = w->findChild<QLineEdit*>(QStringLiteral("pdv_15_37"));
    auto* porez = w->findChild<QLineEdit*>(QStringLiteral("pdv_15_38"));
    ASSERT_TRUE(osnovica && porez);
    EXPECT_TRUE(osnovica->isVisible());
    osnovica->setFocus();
    // The field already holds an amount; selecting it makes the typed text replace it instead of
    // joining it.
    osnovica->selectAll();
    type(osnovica, QStringLiteral("1.000,00"));
    // The rate on this line is 13 %: 1.000,00 gives 130,00. No editingFinished was sent, so the
    // tax follows the keystrokes themselves.
    EXPECT_EQ(porez->text(), QStringLiteral("130,00"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("pdv_15_33"))->text(),
              QStringLiteral("1.000,00"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("pdv_15_34"))->text(),
              QStringLiteral("130,00"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("pdv_15_21"))->text(),
              QStringLiteral("1.000,00"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("pdv_15_96"))->text(),
              QStringLiteral("130,00"));
    // The label shows two amounts with a minus between them; with nothing entered as input tax the
    // second stays 0,00.
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lb_pdv_IV_15"))->text(),
              QStringLiteral("[130,00-0,00]"));

    // A text that is not an amount: the message, and the field shows its amount again.
    auto* i23 = w->findChild<QLineEdit*>(QStringLiteral("pdv_15_23"));
    i23->selectAll();
    type(i23, QStringLiteral("5"));
    // Key events sent straight to the widget do not end the edit, so the signal that commits the
    // amount is emitted by hand.
    Q_EMIT i23->editingFinished();
    i23->selectAll();
    type(i23, QStringLiteral("12a"));
    Q_EMIT i23->editingFinished();
    // Only "12a" raises a message; the earlier "5" was accepted. The field then goes back to 5,00,
    // the last good amount, and not to zero.
    EXPECT_EQ(poruke, QStringList{QStringLiteral("\"12a\" nije ispravan iznos.")});
    EXPECT_EQ(i23->text(), QStringLiteral("5,00"));

    // "Obriši iznose" on this page.
    w->bt_brisi_iznosClick();
    // Clearing the amounts also resets the computed tax, which went from 130,00 to 0,00 without
    // any typing in its base.
    EXPECT_EQ(porez->text(), QStringLiteral("0,00"));
}

// Types three amounts while moving only by Return and Down, then reads the fields by name to see
// where each amount landed.
TEST_F(ProzorPdv, EnterAndDownMoveThroughTheFieldsOfPartTwo) {
    ProzorObrasca* w = otvori(QStringLiteral("PDV-2023"));
    ASSERT_NE(w, nullptr);
    // Qt gives the keyboard focus only within an active window, and the change may need the event
    // loop, hence the activation here and processEvents before the focus is asserted.
    w->activateWindow();
    w->prikaziPanel(2);
    auto* prvo = w->findChild<QLineEdit*>(QStringLiteral("pdv_15_35"));
    ASSERT_NE(prvo, nullptr);
    prvo->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), prvo);
    auto tipka = [](int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        // The target is looked up again for each key, so every key goes to the field the previous
        // one moved to.
        QApplication::sendEvent(QApplication::focusWidget(), &e);
    };
    prvo->selectAll();
    type(QApplication::focusWidget(), QStringLiteral("100"));
    tipka(Qt::Key_Return);
    // Entering a field by the keys selects its text, so typing replaces it.
    type(QApplication::focusWidget(), QStringLiteral("200"));
    tipka(Qt::Key_Down);
    type(QApplication::focusWidget(), QStringLiteral("300"));
    tipka(Qt::Key_Return);
    // In focus order each base is followed by its tax: 5 % base, its tax, 13 % base.
    const auto tekst = [w](int n) {
        return w->findChild<QLineEdit*>(QStringLiteral("pdv_15_%1").arg(n))->text();
    };
    EXPECT_EQ(tekst(35), QStringLiteral("100,00"));
    // A tax may be overtyped: 5 % of 100,00 would be 5,00, but the 200,00 typed after Return
    // stays.
    EXPECT_EQ(tekst(36), QStringLiteral("200,00"));
    EXPECT_EQ(tekst(37), QStringLiteral("300,00"));
    // This tax was never typed: 13 % of 300,00 is 39,00.
    EXPECT_EQ(tekst(38), QStringLiteral("39,00"));
    EXPECT_EQ(tekst(39), QStringLiteral("0,00"));
    // Three moves lead from 35 over 36 and 37 to 38. Field 39 still being zero shows that no
    // amount slipped past the last stop.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("pdv_15_38"));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

// Walks the tree of pages by keys and checks that the panel shown follows the current item, then
// that the tree belongs to its page alone.
TEST_F(ProzorPdv, ThePageTreeFollowsTheKeysAndStaysBesideTheScrolledPage) {
    ProzorObrasca* w = otvori(QStringLiteral("PDV-2023"));
    ASSERT_NE(w, nullptr);
    // The window fits the screen it opens on.
    const QSize dostupno = w->screen()->availableGeometry().size();
    EXPECT_LE(w->width(), dostupno.width());
    EXPECT_LE(w->height(), dostupno.height());

    QTreeWidget* stablo = w->stablo(w->aktivnaStranica());
    ASSERT_NE(stablo, nullptr);
    // The tree must not be a descendant of the scroll box, or it would move away together with the
    // scrolled fields.
    EXPECT_FALSE(w->ScrollBox1()->isAncestorOf(stablo));
    EXPECT_TRUE(stablo->isVisible());
    w->activateWindow();
    stablo->setFocus();
    QApplication::processEvents();
    auto* osnovica = w->findChild<QLineEdit*>(QStringLiteral("pdv_15_37"));
    // From the first item, two steps down reach item 2, whose panel holds the 13 % base. One step
    // up leaves that panel, and the base is hidden again.
    for (int i = 0; i < 2; ++i) {
        QKeyEvent dolje(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(stablo, &dolje);
    }
    EXPECT_EQ(stablo->indexOfTopLevelItem(stablo->currentItem()), 2);
    EXPECT_TRUE(osnovica->isVisible());
    QKeyEvent gore(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(stablo, &gore);
    EXPECT_FALSE(osnovica->isVisible());

    // Another page of the window has its own tree, or none.
    w->postaviStranicu(4);
    ASSERT_EQ(w->aktivnaStranica(), 4);
    EXPECT_FALSE(stablo->isVisible());
    w->postaviStranicu(10);
    EXPECT_TRUE(stablo->isVisible());
}

// Starts on the 2014 page and moves to the 2023 page by the form combo, then uses the refund
// choice to bring up the account field.
TEST_F(ProzorPdv, TheFormComboSwitchesPagesAndTheRefundAccountShowsForARefund) {
    ProzorObrasca* w = otvori(QStringLiteral("PDV-201401"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->aktivnaStranica(), 4);
    EXPECT_EQ(w->KodListe(), QStringLiteral("PDV_14"));
    // Setting the index from code does not emit the combo's activated signal, so the page change
    // is called directly afterwards.
    w->cb_obrasci()->setCurrentIndex(w->cb_obrasci()->findText(QStringLiteral("PDV_2023")));
    w->pc_obrasciChange();
    EXPECT_EQ(w->aktivnaStranica(), 10);

    w->prikaziPanel(6);
    auto* racun = w->findChild<QLineEdit*>(QStringLiteral("pdv_15_150"));
    ASSERT_NE(racun, nullptr);
    // The panel with the account is already showing, so the field is hidden by the refund choice
    // alone. Picking item 0 of the group makes it visible.
    EXPECT_FALSE(racun->isVisible());
    w->kontrole().get<RadioGroupControl>(QStringLiteral("pdv_15_112")).setItemIndex(0);
    EXPECT_TRUE(racun->isVisible());
    EXPECT_TRUE(w->findChild<QLineEdit*>(QStringLiteral("pdv_15_110"))->isReadOnly());
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("pdv_15_147"))->toolTip(),
              QStringLiteral("Uključeno - PDV identifikacijski broj\nIsključeno - Napomena"));
    // The frame gives the compiled-by name fields their hint.
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("pdv_15_103"))->toolTip(),
              SavjetImenaServisa().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Takes one return through each outcome of the XML command: findings on an empty header, a
// cancelled dialog, a written file, an older page stopped by its check and a page with no
// document.
TEST_F(ProzorPdv, The2023ReturnIsCheckedThenExportedAsAValidDocument) {
    ProzorObrasca* w = otvori(QStringLiteral("PDV-2023"));
    ASSERT_NE(w, nullptr);
    QTemporaryDir mapa;
    ASSERT_TRUE(mapa.isValid());
    // This setting is the folder the save dialog should start in; it is compared with InitialDir
    // further down.
    postavke().postaviTekst(QStringLiteral("de_Podaci"), mapa.path());
    // What the program asked of one save dialog: the suggested name, the starting folder and the
    // file filter.
    struct Poziv {
        QString naziv, mapa, filter;
    };
    QList<Poziv> pozivi;
    QString odgovor;
    // The handler reads odgovor when it is called. Left unset it acts as a cancelled dialog; once
    // it holds a path, the same handler accepts the save.
    postaviHandlerDijaloga([&](bool spremanje, const DatotecniDijalog& d) {
        EXPECT_TRUE(spremanje);
        pozivi.append({d.FileName, d.InitialDir, d.Filter});
        return odgovor;
    });

    w->prikaziPanel(2);
    auto* osnovica = w->findChild<QLineEdit*>(QStringLiteral("pdv_15_39"));
    ASSERT_NE(osnovica, nullptr);
    osnovica->setFocus();
    osnovica->selectAll();
    type(osnovica, QStringLiteral("2.000,00"));
    // This line is taxed at 25 %, so 2.000,00 gives 500,00. The same two amounts are looked for in
    // the XML below.
    ASSERT_EQ(w->findChild<QLineEdit*>(QStringLiteral("pdv_15_40"))->text(),
              QStringLiteral("500,00"));

    // The header is empty: the findings in the list, and no dialog.
    QToolButton* xml = w->gumb(Radnja::Xml);
    ASSERT_NE(xml, nullptr);
    xml->click();
    // The check runs before the dialog: with findings present the user is not asked for a file
    // name.
    EXPECT_TRUE(pozivi.isEmpty());
    EXPECT_TRUE(poruke.isEmpty());
    Tfr_joppd_kontrole& kontrole = fr_joppd_kontrole();
    EXPECT_TRUE(kontrole.isVisible());
    EXPECT_EQ(zajednickiNalazi().brojNalaza(), 7);
    EXPECT_TRUE(kontrole.mm_kontrole->toPlainText().startsWith(QStringLiteral(
        "Nije upisan podatak u \"Sastavio (ime i prezime)\".\n--------------------\n")));

    popuniZaglavlje(w->kontrole());
    // The header got only a year and a month; the end of the period comes from them, the last day
    // of July 2023.
    ASSERT_EQ(w->kontrole().get<DateControl>(QStringLiteral("pdv_15_19")).date(),
              QDate(2023, 7, 31));
    ASSERT_EQ(w->kontrole().get<EditControl>(QStringLiteral("pdv_15_17")).text().size(), 4);

    // Cancelled: nothing written, no message.
    xml->click();
    ASSERT_EQ(pozivi.size(), 1);
    // The second run replaces the seven earlier findings rather than adding to them, so the count
    // is back to zero.
    EXPECT_EQ(zajednickiNalazi().brojNalaza(), 0);
    // The suggested name is made of the title, the taxpayer and the year, followed by the month: 7
    // for July.
    EXPECT_EQ(pozivi[0].naziv,
              NazivDokumenta(QStringLiteral("Obrazac PDV"), QStringLiteral("Dobra tvrtka d.o.o."),
                             QStringLiteral("2023")) +
                  QStringLiteral("_7"));
    EXPECT_EQ(pozivi[0].mapa, mapa.path());
    EXPECT_EQ(pozivi[0].filter, QStringLiteral("XML files|*.xml"));
    EXPECT_TRUE(QDir(mapa.path()).isEmpty());
    EXPECT_TRUE(poruke.isEmpty());

    odgovor = mapa.filePath(QStringLiteral("pdv.xml"));
    xml->click();
    EXPECT_EQ(poruke, QStringList{QStringLiteral("Uspješno kreirana XML datoteka.")});
    QFile f(odgovor);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dokument = f.readAll();
    const QStringList nalazi = test::schemaFindings(
        dokument, test::schemaDir() + QStringLiteral("/ObrazacPDV/v10-0/ObrazacPDV-v10-0.xsd"));
    EXPECT_TRUE(nalazi.isEmpty()) << nalazi.join(u'\n').toStdString();
    // The form shows 2.000,00 but the document needs a decimal point and no thousands separator,
    // 2000.00.
    EXPECT_TRUE(dokument.contains("<Vrijednost>2000.00</Vrijednost>"));
    EXPECT_TRUE(dokument.contains("<Porez>500.00</Porez>"));
    EXPECT_TRUE(dokument.contains("<Naziv>Dobra tvrtka d.o.o.</Naziv>"));
    // A clean check still leaves one row of text in the list, although the number of findings is
    // zero. Rows and findings must not be taken for the same count.
    EXPECT_EQ(zajednickiNalazi().redovi(),
              QStringList{QStringLiteral("Kontrola nije našla grešku.")});

    // An older page stops at its first finding, in a box, before any dialog;
    // its stamp was set when the window was made.
    poruke.clear();
    w->postaviStranicu(0);
    xml->click();
    EXPECT_EQ(
        poruke,
        QStringList{QStringLiteral("Greška: Podnožje/Ostali podaci/Sastavio. Nije upisano.")});
    // Still the cancelled and the accepted dialog from before: the older page stopped without
    // opening a third.
    EXPECT_EQ(pozivi.size(), 2);

    // A page without an e-filing document says so.
    poruke.clear();
    w->postaviStranicu(5);
    xml->click();
    EXPECT_EQ(poruke, QStringList{QStringLiteral("Ne postoji.")});
    EXPECT_EQ(pozivi.size(), 2);
    postaviHandlerDijaloga(nullptr);
}

// Tries three exports of one return: one stopped by the form's own check, one stopped by the
// schema, and one that goes through with a refund account.
TEST_F(ProzorPdv, AnExportThatBreaksItsSchemaIsRefusedAndARefundAccountIsNot) {
    ProzorObrasca* w = otvori(QStringLiteral("PDV-2023"));
    ASSERT_NE(w, nullptr);
    QTemporaryDir mapa;
    ASSERT_TRUE(mapa.isValid());
    const QString put = mapa.filePath(QStringLiteral("pdv.xml"));
    // Counts the dialogs. It stays at zero while an export is refused, as the user should be asked
    // for a path only for a document that can be written.
    int dijaloga = 0;
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) {
        ++dijaloga;
        return put;
    });
    ControlRegistry& k = w->kontrole();
    popuniZaglavlje(k);
    // Item 0 is the choice that shows the refund account, so the account set next belongs to this
    // return.
    k.get<RadioGroupControl>(QStringLiteral("pdv_15_112")).setItemIndex(0);
    k.get<EditControl>(QStringLiteral("pdv_15_150"))
        .setText(QStringLiteral("HR1210010051863000160"));
    QToolButton* xml = w->gumb(Radnja::Xml);
    ASSERT_NE(xml, nullptr);

    // A note longer than the schema allows is the return's own check's finding.
    k.get<CheckBoxControl>(QStringLiteral("pdv_15_147")).setChecked(true);
    // The note has 600 characters, over the limit of 500 that the finding is expected to mention.
    k.get<MemoControl>(QStringLiteral("pdv_15_146")).setText(QString(600, u'n'));
    xml->click();
    EXPECT_EQ(dijaloga, 0);
    EXPECT_TRUE(zajednickiNalazi().tekst().contains(QStringLiteral("500")))
        << zajednickiNalazi().tekst().toStdString();

    // An amount of more digits than the schema's: no check reads amounts, the
    // schema's findings stop the export; no dialog, no file.
    k.get<MemoControl>(QStringLiteral("pdv_15_146")).setText(QStringLiteral("Povrat na račun."));
    // 1e16 has 17 digits before the decimal point. The note is short by now, so this amount is the
    // only thing left to refuse.
    k.get<AmountControl>(QStringLiteral("pdv_15_121")).setValue(1e16L);
    xml->click();
    EXPECT_EQ(dijaloga, 0);
    // The refusal goes to the window of findings and not to a message box, so poruke stays empty.
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(put));
    EXPECT_TRUE(fr_joppd_kontrole().isVisible());
    const QStringList redovi = zajednickiNalazi().redovi();
    // One finding takes at least two rows: row 0 is the heading about the schema and row 1 names
    // the field.
    ASSERT_EQ(zajednickiNalazi().brojNalaza(), 1) << redovi.join(u'\n').toStdString();
    EXPECT_EQ(
        redovi.value(0),
        QStringLiteral("XML datoteka nije napravljena jer ne odgovara shemi Porezne uprave:"));
    // The finding names the form's field and what is wrong with it, in Croatian.
    EXPECT_TRUE(redovi.value(1).startsWith(QStringLiteral("Polje \"")))
        << redovi.value(1).toStdString();
    EXPECT_TRUE(redovi.value(1).endsWith(QStringLiteral(": neispravan oblik.")))
        << redovi.value(1).toStdString();
    // The amount goes back to zero, or the next export would be refused for the same reason.
    k.get<AmountControl>(QStringLiteral("pdv_15_121")).setValue(0);

    // A shorter note exports, the refund account with it, which the schema's
    // own pattern would refuse.
    k.get<MemoControl>(QStringLiteral("pdv_15_146")).setText(QStringLiteral("Povrat na račun."));
    xml->click();
    // Exactly one dialog over three attempts: the two refused exports never got as far as asking.
    EXPECT_EQ(dijaloga, 1) << zajednickiNalazi().tekst().toStdString();
    EXPECT_EQ(poruke, QStringList{QStringLiteral("Uspješno kreirana XML datoteka.")});
    QFile f(put);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dokument = f.readAll();
    EXPECT_TRUE(dokument.contains("<PovratIBAN>HR1210010051863000160</PovratIBAN>"));
    const QStringList nalazi = test::schemaFindings(
        dokument, test::schemaDir() + QStringLiteral("/ObrazacPDV/v10-0/ObrazacPDV-v10-0.xsd"));
    EXPECT_TRUE(nalazi.isEmpty()) << nalazi.join(u'\n').toStdString();
    // The handler holds references to dijaloga and put, which end with this test, so it is taken
    // out here.
    postaviHandlerDijaloga(nullptr);
}

// Prints a filled sample return with the built-in writer and reads the text of the PDF back page
// by page. The suggested file name, the clipboard and the two-sided setting are checked on the
// way.
TEST_F(ProzorPdv, ThePdfOfThe2023ReturnHoldsTaxpayerAmountsAndCroatianLetters) {
    ProzorObrasca* w = otvori(QStringLiteral("PDV-2023"));
    ASSERT_NE(w, nullptr);
    popuniPrimjerPdv2023(w->kontrole());
    QTemporaryDir mapa;
    const QString put = mapa.filePath(QStringLiteral("pdv.pdf"));
    QString ponudeno;
    // The callback keeps the path the program suggests and answers with another one. The
    // suggestion can then be checked while the file lands in the temporary folder.
    w->pdfPisac().odaberiPdf = [&](const QString& predlozak, QWidget*) {
        ponudeno = predlozak;
        return put;
    };
    postavke().postaviTekst(QStringLiteral("ed_pisac_PDF"), report::builtInPdfWriter());
    postavkeUsluga().DokIme = 0;
    // The setting is made before printing because the report built by that command is expected to
    // carry it as duplex.
    postavke().postaviOznaceno(QStringLiteral("rbIspisObostranoOP"), true);
    w->bt_pdfClick();
    ASSERT_TRUE(QFile::exists(put)) << poruke.join(u'\n').toStdString();
    EXPECT_TRUE(w->izvjestaj()->duplex) << "two-sided as the settings say";
    // File names lose Croatian letters and the points of the company form: Ž becomes Z and d.o.o.
    // becomes doo. The year and the month, 2023 and 7, close the name.
    EXPECT_TRUE(ponudeno.endsWith(QStringLiteral("/Obrazac PDV_Zitna polja doo_2023_7.pdf")))
        << ponudeno.toStdString();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(
        QStringLiteral("Obrazac PDV_Zitna polja doo_2023_7")))
        << "the document's PDF name, not the taxpayer line: "
        << QGuiApplication::clipboard()->text().toStdString();
    // With this environment variable set, the printed file is also copied to the path it names, so
    // a person can look at it.
    const QString keep = qEnvironmentVariable("VELTRANO_KEEP_PDF");
    if (!keep.isEmpty()) {
        // QFile::copy does not overwrite an existing file, so an earlier copy is removed first.
        QFile::remove(keep);
        QFile::copy(put, keep);
    }

    const QString tekst = sample::pdfText(put);
    // A form feed separates the pages in the extracted text. Skipping empty parts keeps a trailing
    // one from counting as a third page.
    const QStringList stranice = tekst.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(stranice.size(), 2) << tekst.toStdString();
    const QString prva = stranice[0].simplified();
    const QString druga = stranice[1].simplified();
    EXPECT_TRUE(prva.contains(QStringLiteral("PRIJAVA POREZA NA DODANU VRIJEDNOST")));
    EXPECT_TRUE(prva.contains(QStringLiteral("Žitna polja d.o.o. / Čakovec / Ulica Ivana")))
        << prva.toStdString();
    // These amounts are plain ASCII, so Latin-1 is enough; texts with Croatian letters are
    // compared through QStringLiteral instead.
    for (const char* a : {"98.765,43", "4.938,24", "1.234,56", "1.284,56", "104.703,67"})
        EXPECT_TRUE(prva.contains(QString::fromLatin1(a))) << a;
    EXPECT_TRUE(prva.contains(QStringLiteral("OSLOBOĐENE"))) << prva.toStdString();
    for (const char* a : {"1.184,56", "2.500,00", "100,00"})
        EXPECT_TRUE(druga.contains(QString::fromLatin1(a))) << a;
    EXPECT_TRUE(druga.contains(QStringLiteral("Đurđica Šimić"))) << druga.toStdString();
    EXPECT_TRUE(druga.contains(QStringLiteral("OTUĐENJE/STJECANJE GOSPODARSKE CJELINE")));
}

// Checks the two cases in which the PDF command ends before it asks for a file: no PDF writer in
// the settings, and a page that only gives an instruction.
TEST_F(ProzorPdv, PdfWithoutAPdfPrinterStopsAndPageNineOnlyShowsItsMessage) {
    ProzorObrasca* w = otvori(QStringLiteral("PDV-2023"));
    ASSERT_NE(w, nullptr);
    bool pisano = false;
    // If the program reached the choice of a file, the flag would record it. Both halves of the
    // test expect it to stay false.
    w->pdfPisac().odaberiPdf = [&](const QString&, QWidget*) {
        pisano = true;
        return QString();
    };
    int postavkeOtvorene = 0;
    w->pdfPisac().otvoriPostavkePdf = [&] { ++postavkeOtvorene; };
    // Without a writer the command shows a message and opens the settings once, through the
    // callback above.
    postavke().postaviTekst(QStringLiteral("ed_pisac_PDF"), QString());
    w->bt_pdfClick();
    EXPECT_FALSE(pisano);
    EXPECT_EQ(postavkeOtvorene, 1);
    // Calling last() on an empty list is not allowed, so the test stops here if no message came.
    ASSERT_FALSE(poruke.isEmpty());
    EXPECT_TRUE(poruke.last().startsWith(QStringLiteral("U osnovnim postavkama nije postavljen")));

    // A writer is set now, so the message of page 9 cannot be the one about the missing setting.
    postavke().postaviTekst(QStringLiteral("ed_pisac_PDF"), report::builtInPdfWriter());
    w->postaviStranicu(9);
    w->bt_pdfClick();
    EXPECT_FALSE(pisano);
    EXPECT_EQ(poruke.last(),
              QStringLiteral("Napraviti xml. Otvoriti XML u ePoreznoj. Ispisati iz ePorezne."));
}

#include "common/arhiva.h"
#include "common/klijent.h"
#include "common/lista_obrazaca.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_obveznik_ui.h"
#include "platform/text/text.h"

namespace {

// A company client of the client database, in Čakovec.
TKlijent zitoprerada(const QString& ulica) {
    TKlijent k;
    // All columns are created first, so the assignments below have valid indexes and the columns
    // not set stay empty.
    k.stupci = QStringList(TKlijent::BrojStupaca, QString());
    k.stupci[TKlijent::Naziv] = QStringLiteral("Žitoprerada d.o.o.");
    k.stupci[TKlijent::Mjesto] = QStringLiteral("Čakovec");
    k.stupci[TKlijent::Ulica] = ulica;
    // The spaces around the number are deliberate input: the form is expected to show it without
    // them.
    k.stupci[TKlijent::Oib] = QStringLiteral(" 94577403194 ");
    k.stupci[TKlijent::Vrsta] = TKlijent::Drustvo();
    return k;
}

// PDF prints of the window go to the built-in writer, into that file, named
// title first.
void uPdf(ProzorObrasca* w, const QString& put) {
    // The path is captured by value, as the window keeps this callback after the function has
    // returned.
    w->pdfPisac().odaberiPdf = [put](const QString&, QWidget*) { return put; };
    postavke().postaviTekst(QStringLiteral("ed_pisac_PDF"), report::builtInPdfWriter());
    postavkeUsluga().DokIme = 0;
}

}  // namespace

// Follows one document through its life: client picked, amount entered, saved under a new name,
// cleared and opened again from the same file.
TEST_F(ProzorPdv, The2023ReturnTakesAClientIsSavedListedAndReopened) {
    ProzorObrasca* w = otvori(QStringLiteral("PDV-2023"));
    ASSERT_NE(w, nullptr);
    QTemporaryDir mapa;
    ASSERT_TRUE(mapa.isValid());
    postavke().postaviTekst(QStringLiteral("de_Podaci"), mapa.path());

    const TKlijent k = zitoprerada(QStringLiteral("Ulica 5/1"));
    // Replaces the client picker with one that answers at once. It refers to the local client, so
    // it is removed at the end of the test.
    postaviOdabirKlijenta([&](QWidget*) { return std::optional<TKlijent>(k); });
    w->bt_klijentiClick();
    // The reference is used before and after the form is cleared and reopened: the control stays
    // the same object and only its text changes.
    auto& naziv = w->kontrole().get<EditControl>(QStringLiteral("pdv_15_1"));
    EXPECT_EQ(naziv.text(), QStringLiteral("Žitoprerada d.o.o."));
    EXPECT_EQ(w->kontrole().get<EditControl>(QStringLiteral("pdv_15_7")).text(),
              QStringLiteral("94577403194"));
    w->kontrole()
        .get<AmountControl>(QStringLiteral("pdv_15_39"))
        .setText(QStringLiteral("1.000,00"));
    // At 25 % the base of 1.000,00 gives 250,00, the amount looked for again after reopening.
    ASSERT_EQ(w->kontrole().get<AmountControl>(QStringLiteral("pdv_15_40")).text(),
              QStringLiteral("250,00"));

    const QString put = mapa.filePath(QStringLiteral("pdv2023.pdv"));
    QStringList ponudjeno;
    postaviHandlerDijaloga([&](bool spremanje, const DatotecniDijalog& d) {
        // Save and open share this handler and get the same path, so the later open reads the file
        // just saved. Only names offered for saving are collected.
        if (spremanje) ponudjeno << d.FileName;
        return put;
    });
    w->bt_spremi_kaoClick();
    EXPECT_TRUE(QFileInfo::exists(put));
    ASSERT_EQ(ponudjeno.size(), 1);
    EXPECT_TRUE(ponudjeno[0].contains(QStringLiteral("Zitoprerada doo")))
        << ponudjeno[0].toStdString();
    // The 2023 page writes no archive row (only pages 0, 1 and 4 do), but its
    // recent-documents list names the file.
    EXPECT_LT(redArhive(put), 0) << "the archive list, as its page shows it";
    // The recent-documents list is chosen by the document's list code and stored in code page
    // 1250, so its text is decoded before the path is searched for.
    const QString lista = putListeObrazaca(w->opisDokumenta()->kodListe);
    ASSERT_TRUE(QFileInfo::exists(lista)) << lista.toStdString();
    EXPECT_TRUE(text::fromCp1250(text::readFile(lista)).contains(put));

    w->bt_noviClick();
    // The name has to be empty here, or finding it after the open below would prove nothing.
    EXPECT_EQ(naziv.text(), QString());
    w->bt_otvoriClick();
    EXPECT_EQ(naziv.text(), QStringLiteral("Žitoprerada d.o.o."));
    EXPECT_EQ(w->kontrole().get<EditControl>(QStringLiteral("pdv_15_5")).text(),
              QStringLiteral("Ulica 5/1"));
    EXPECT_EQ(w->kontrole().get<AmountControl>(QStringLiteral("pdv_15_40")).text(),
              QStringLiteral("250,00"));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    postaviHandlerDijaloga(nullptr);
    postaviOdabirKlijenta(nullptr);
}

// The client database fills the representative on the 2023 page; leaving its
// identifier remembers it, and the 2014 page finds it in its own combo.
TEST_F(ProzorPdv, ARepresentativeFromTheClientDatabaseIsRememberedForThe2014Page) {
    // The whole folder is removed first, since the remembered list is later compared as an exact
    // text and an older entry would spoil it.
    QDir(paths::MapaVK()).removeRecursively();
    auto* baza =
        qobject_cast<Tfr_baza*>(ProzoriObrazaca::instanca().trenutni(QStringLiteral("fr_baza")));
    ASSERT_NE(baza, nullptr);
    BazaKlijenata& b = baza->baza();
    Grid& g = b.asg_Baza;
    // Row 0 is left alone; the two clients go into rows 1 and 2, which makes a row count of 3.
    g.setRowCount(3);
    const auto red = [&g](int r, const QString& vrsta, const QString& naziv, const QString& oib) {
        g.setCell(TKlijent::Vrsta, r, vrsta);
        g.setCell(TKlijent::Naziv, r, naziv);
        g.setCell(TKlijent::Ime, r, QStringLiteral("Ivana"));
        g.setCell(TKlijent::Prezime, r, QStringLiteral("Šarić"));
        g.setCell(TKlijent::Mjesto, r, QStringLiteral("Rijeka"));
        g.setCell(TKlijent::Oib, r, oib);
    };
    red(1, TKlijent::Drustvo(), QStringLiteral("Porezni savjetnik Đakovo d.o.o."),
        QStringLiteral("94577403194"));
    red(2, TKlijent::Osoba(), QStringLiteral("Obrt Šarić"), QStringLiteral("69435151530"));
    // A filter of the client window hides the person; the combo lists everyone.
    b.ed_filter.setText(QStringLiteral("Porezni"));
    b.cb_filter.setChecked(true);
    ASSERT_TRUE(g.filterActive());

    ProzorObrasca* w = otvori(QStringLiteral("PDV-2023"));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(g.filterActive());
    auto* klijenti = w->findChild<QComboBox*>(QStringLiteral("cb_baza_pdv_15"));
    ASSERT_NE(klijenti, nullptr);
    // Both clients are listed although the filter matched only the first. The company appears
    // under its name, the person as surname and first name.
    ASSERT_EQ(klijenti->count(), 2);
    EXPECT_EQ(klijenti->itemText(0), QStringLiteral("Porezni savjetnik Đakovo d.o.o."));
    EXPECT_EQ(klijenti->itemText(1), QStringLiteral("Šarić / Ivana"));

    QRadioButton* zastupnik = nullptr;
    // The button is found by its caption, so the test does not depend on the order of the choices
    // in the group.
    for (auto* rb :
         w->findChild<QWidget*>(QStringLiteral("rg_baza_pdv_15"))->findChildren<QRadioButton*>())
        if (rb->text() == QStringLiteral("Zastupnik")) zastupnik = rb;
    ASSERT_NE(zastupnik, nullptr);
    zastupnik->click();
    klijenti->setCurrentIndex(0);
    // Changing the index in code does not emit activated, so the signal of a user's choice is sent
    // by hand.
    Q_EMIT klijenti->activated(0);
    auto* oib = w->findChild<QLineEdit*>(QStringLiteral("pdv_15_14"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("pdv_15_8"))->text(),
              QStringLiteral("Porezni savjetnik Đakovo d.o.o."));
    EXPECT_EQ(oib->text(), QStringLiteral("94577403194"));
    // The taxpayer's name stays empty: the chosen radio button sends the client to the
    // representative's fields 8 and 14 instead.
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("pdv_15_1"))->text(), QString());

    // The user tabs away from the identifier.
    QFocusEvent izlaz(QEvent::FocusOut, Qt::TabFocusReason);
    // Leaving the field is what stores the representative. The event is sent straight to the
    // field, so this does not depend on where the focus really is.
    QApplication::sendEvent(oib, &izlaz);
    // One line holds one representative: the name with <0> after it, a tab, the identifier and a
    // line end of CR and LF.
    EXPECT_EQ(text::fromCp1250(
                  text::readFile(paths::MapaVK() + QStringLiteral("pdvs_oibi_zastupnici.txt"))),
              QStringLiteral("Porezni savjetnik Đakovo d.o.o.<0>\t94577403194\r\n"));

    const int stavka = w->cb_obrasci()->findText(QStringLiteral("PDV_2014_01"));
    // findText returns -1 when there is no such entry, and the test must not go on with that
    // index.
    ASSERT_GE(stavka, 0);
    w->cb_obrasci()->setCurrentIndex(stavka);
    Q_EMIT w->cb_obrasci()->activated(stavka);
    ASSERT_EQ(w->aktivnaStranica(), 4);
    auto* zastupnici = w->findChild<QComboBox*>(QStringLiteral("cb_pdv_oib_zastupnik_14"));
    ASSERT_NE(zastupnici, nullptr);
    ASSERT_EQ(zastupnici->count(), 1);
    // The combo shows the stored key with its <0>, while the name field filled from it below has
    // the name alone.
    EXPECT_EQ(zastupnici->itemText(0), QStringLiteral("Porezni savjetnik Đakovo d.o.o.<0>"));
    Q_EMIT zastupnici->activated(0);
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("pdv_14_8"))->text(),
              QStringLiteral("Porezni savjetnik Đakovo d.o.o."));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("pdv_14_14"))->text(),
              QStringLiteral("94577403194"));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

// "Iz baze" with "Obveznik" and "Klijenti" (Ctrl+K) fill the same fields of
// the window, the tax office, its branch code and both office combos included.
TEST_F(ProzorPdv, TheClientComboAndTheClientCommandFillTheSameFields) {
    // Fills the form by each of the two ways and compares everything shown, with a full reset
    // between them.
    auto* baza =
        qobject_cast<Tfr_baza*>(ProzoriObrazaca::instanca().trenutni(QStringLiteral("fr_baza")));
    ASSERT_NE(baza, nullptr);
    const QString ured = PodrucniUredi().value(1);
    QStringList ispostave;
    // The branch is taken from the list filled for an office number, so that office and branch
    // form a real pair with a code of its own.
    IspostavePopuni(2, ispostave);
    const QString ispostava = ispostave.value(1);
    TKlijent k = zitoprerada(QStringLiteral("Ulica 5/1"));
    k.stupci[TKlijent::PodrucniUred] = ured;
    k.stupci[TKlijent::Ispostava] = ispostava;
    Grid& g = baza->baza().asg_Baza;
    g.setRowCount(2);
    // Copies the client column by column into row 1, starting at column 1; column 0 is not
    // written. Both ways of filling thus start from the same data.
    for (int c = 1; c < TKlijent::BrojStupaca; ++c) g.setCell(c, 1, k[c]);

    ProzorObrasca* w = otvori(QStringLiteral("PDV-2023"));
    ASSERT_NE(w, nullptr);
    auto* cbUred = w->findChild<QComboBox*>(QStringLiteral("cb_podrucni_ured_15"));
    auto* cbIspostava = w->findChild<QComboBox*>(QStringLiteral("cb_ispostava_15"));
    ASSERT_TRUE(cbUred && cbIspostava);
    const auto prikazano = [w, cbUred, cbIspostava] {
        QStringList t;
        // The order of these numbers fixes the order of the expected list below: ten fields, then
        // the office and the branch as their combos show them.
        for (int n : {1, 2, 3, 4, 5, 6, 7, 15, 16, 17})
            t << w->findChild<QLineEdit*>(QStringLiteral("pdv_15_%1").arg(n))->text();
        return t << cbUred->currentText() << cbIspostava->currentText();
    };
    // The state before any client is kept, to show later that the reset brought the form back to
    // it.
    const QStringList prazno = prikazano();

    auto* klijenti = w->findChild<QComboBox*>(QStringLiteral("cb_baza_pdv_15"));
    ASSERT_NE(klijenti, nullptr);
    klijenti->setCurrentIndex(0);
    Q_EMIT klijenti->activated(0);
    const QStringList izBaze = prikazano();
    // The office and branch appear twice, first from the fields 15 and 16 and then from the
    // combos. Between them stands the branch's code from field 17.
    EXPECT_EQ(izBaze,
              (QStringList{"Žitoprerada d.o.o.", "", "", "Čakovec", "Ulica 5/1", "", "94577403194",
                           ured, ispostava, IspostavaSifra(ispostava), ured, ispostava}));

    w->bt_noviClick();
    w->opisDokumenta()->prijeOtvaranja(w->kontrole());
    // Without this the second comparison could pass on values left over from the first filling.
    ASSERT_EQ(prikazano(), prazno);
    postaviOdabirKlijenta([&](QWidget*) { return std::optional<TKlijent>(k); });
    w->bt_klijentiClick();
    EXPECT_EQ(prikazano(), izBaze);
    postaviOdabirKlijenta(nullptr);
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

// Opens a small list document written by the test and saves it under another name, to see that
// grid cells survive both directions.
TEST_F(ProzorPdv, AListPageKeepsItsGridRowsThroughOpenAndSave) {
    ProzorObrasca* w = otvori(QStringLiteral("PDV-S-2023"));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->aktivnaStranica(), 1);
    QTemporaryDir mapa;
    const QString put = mapa.filePath(QStringLiteral("lista.psa"));
    {
        // The file is written inside its own block, so it is closed and flushed before the window
        // opens it.
        QFile f(put);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A grid cell is stored as name, column, row and text: pdvs_13_30/2/1/U10223006 is column
        // 2 of row 1. The second row has only its first column.
        f.write(
            "pdvs_13_1/Dobra tvrtka d.o.o.\r\npdvs_13_30/1/1/AT\r\npdvs_13_30/2/1/U10223006\r\n"
            "pdvs_13_30/1/2/DE\r\n");
    }
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return put; });
    w->bt_otvoriClick();
    const auto& lista = w->kontrole().get<GridControl>(QStringLiteral("pdvs_13_30"));
    EXPECT_EQ(lista.cell(2, 1), QStringLiteral("U10223006"));
    EXPECT_EQ(lista.cell(1, 2), QStringLiteral("DE"));
    const QString drugi = mapa.filePath(QStringLiteral("drugi.psa"));
    // Saving goes to a second file, so the text found in it must have been written by the window
    // and cannot be the test's own input.
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return drugi; });
    w->bt_spremi_kaoClick();
    EXPECT_TRUE(
        text::fromCp1250(text::readFile(drugi)).contains(QStringLiteral("pdvs_13_30/1/2/DE")));
    postaviHandlerDijaloga(nullptr);
}

// The window opens a document whose stored totals disagree with its lines
// showing the totals of the lines; saved and opened again, nothing changes.
TEST_F(ProzorPdv, AnOpenedReturnShowsTheTotalsOfItsLinesAndSavesBackUnchanged) {
    ProzorObrasca* w = otvori(QStringLiteral("PDV-2023"));
    ASSERT_NE(w, nullptr);
    QTemporaryDir mapa;
    const QString izvor =
        QStringLiteral(VELTRANO_PDV_2023_FIXTURES "/pdv_2023_neuskladeni_zbrojevi.pde");
    const QString prvi = mapa.filePath(QStringLiteral("prvi.pde"));
    const QString drugi = mapa.filePath(QStringLiteral("drugi.pde"));
    QString odabrano = izvor;
    // The handler reads odabrano at the time of each call, so changing that variable redirects the
    // next open or save.
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return odabrano; });
    const auto iznos = [&](int n) {
        return w->kontrole().get<AmountControl>(QStringLiteral("pdv_15_%1").arg(n)).text();
    };
    w->bt_otvoriClick();
    // These are computed from the lines: part IV shows 250,00 minus 52,00, which is the 198,00 in
    // field 96.
    EXPECT_EQ(iznos(21), QStringLiteral("1.500,00"));
    EXPECT_EQ(iznos(96), QStringLiteral("198,00"));
    EXPECT_EQ(iznos(114), QStringLiteral("0,00"));
    EXPECT_EQ(w->kontrole().get<LabelControl>(QStringLiteral("lb_pdv_IV_15")).text(),
              QStringLiteral("[250,00-52,00]"));

    odabrano = prvi;
    w->bt_spremi_kaoClick();
    // The form is cleared in between, so the totals seen after the open come from the saved file
    // and not from what was still on screen.
    w->bt_noviClick();
    w->bt_otvoriClick();
    EXPECT_EQ(iznos(96), QStringLiteral("198,00"));
    odabrano = drugi;
    w->bt_spremi_kaoClick();
    // The two saves are compared with each other and not with the source, whose stored totals
    // differ from its lines.
    EXPECT_EQ(text::readFile(drugi), text::readFile(prvi));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    postaviHandlerDijaloga(nullptr);
}

// The January 2014 return: a client, a base typed on its panel, the check,
// the export and the PDF, saved, cleared and reopened.
TEST_F(ProzorPdv, The2014ReturnTakesAClientIsCheckedExportedAndReopened) {
    // Runs the 2014 return on page 4 of the same window. Its check reports differently from the
    // 2023 page: the first finding comes in a message box.
    ProzorObrasca* w = otvori(QStringLiteral("PDV-201401"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->aktivnaStranica(), 4);
    EXPECT_EQ(w->lb_obrazac()->text(),
              QStringLiteral("Prijava poreza na dodanu vrijednost (2014/01)"));
    ASSERT_NE(w->stablo(4), nullptr);
    QTemporaryDir mapa;
    ASSERT_TRUE(mapa.isValid());
    postavke().postaviTekst(QStringLiteral("de_Podaci"), mapa.path());

    const TKlijent k = zitoprerada(QStringLiteral("Ulica"));
    postaviOdabirKlijenta([&](QWidget*) { return std::optional<TKlijent>(k); });
    w->bt_klijentiClick();
    ControlRegistry& kontrole = w->kontrole();
    // The return type is written out because a lambda would otherwise return a copy; setText has
    // to reach the control itself.
    const auto e = [&](int n) -> EditControl& {
        return kontrole.get<EditControl>(QStringLiteral("pdv_14_%1").arg(n));
    };
    EXPECT_EQ(e(1).text(), QStringLiteral("Žitoprerada d.o.o."));
    EXPECT_EQ(e(7).text(), QStringLiteral("94577403194"));

    w->prikaziPanel(2);
    auto* osnovica = w->findChild<QLineEdit*>(QStringLiteral("pdv_14_37"));
    ASSERT_NE(osnovica, nullptr);
    EXPECT_TRUE(osnovica->isVisible());
    osnovica->setFocus();
    osnovica->selectAll();
    type(osnovica, QStringLiteral("200,00"));
    // 13 % of 200,00 is 26,00, and the label of part IV takes the same amount as its first part.
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("pdv_14_38"))->text(),
              QStringLiteral("26,00"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lb_pdv_IV_14"))->text(),
              QStringLiteral("[26,00-0,00]"));

    QStringList pozivi;
    QString odgovor;
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog& d) {
        pozivi << d.FileName;
        return odgovor;
    });
    // The footer is empty: the first finding in a box, and no dialog.
    QToolButton* xml = w->gumb(Radnja::Xml);
    ASSERT_NE(xml, nullptr);
    xml->click();
    EXPECT_EQ(
        poruke,
        QStringList{QStringLiteral("Greška: Podnožje/Ostali podaci/Sastavio. Nije upisano.")});
    EXPECT_TRUE(pozivi.isEmpty());

    poruke.clear();
    kontrole.get<ComboControl>(QStringLiteral("cb_podrucni_ured_14")).userSelect(1);
    kontrole.get<ComboControl>(QStringLiteral("cb_ispostava_14")).userSelect(1);
    // Counted as on the 2023 page: 2014 is item 5, and month 1 is January.
    kontrole.get<ComboControl>(QStringLiteral("cb_godina_14")).userSelect(2014 - 2010 + 1);
    kontrole.get<ComboControl>(QStringLiteral("cb_mjeseci_14")).userSelect(1);
    e(85).setText(QStringLiteral("Pero"));
    e(86).setText(QStringLiteral("Perić"));
    e(87).setText(QStringLiteral("+38540123456"));
    e(88).setText(QStringLiteral("+38540123457"));
    // From here on the same handler accepts the dialog. The variable is changed again later to
    // name the file of the saved document.
    odgovor = mapa.filePath(QStringLiteral("pdv.xml"));
    xml->click();
    EXPECT_EQ(poruke, QStringList{QStringLiteral("Uspješno kreirana XML datoteka.")});
    QFile f(odgovor);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dokument = f.readAll();
    EXPECT_TRUE(
        test::schemaFindings(
            dokument, test::schemaDir() + QStringLiteral("/ObrazacPDV/v8-0/ObrazacPDV-v8-0.xsd"))
            .isEmpty());
    EXPECT_TRUE(dokument.contains("<Porez>26.00</Porez>"));

    // Printed to a PDF: both pages with the taxpayer and the amounts; the
    // clipboard keeps the document's PDF name.
    const QString pdf = mapa.filePath(QStringLiteral("pdv2014.pdf"));
    uPdf(w, pdf);
    poruke.clear();
    ASSERT_NE(w->gumb(Radnja::Pdf), nullptr);
    w->gumb(Radnja::Pdf)->click();
    ASSERT_TRUE(QFile::exists(pdf)) << poruke.join(u'\n').toStdString();
    // The whole clipboard text is compared. The name ends with the year and the month, 2014 and 1.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Obrazac PDV_Zitoprerada doo_2014_1"));
    const QStringList stranice = sample::pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(stranice.size(), 2);
    const QString prva = stranice[0].simplified();
    EXPECT_TRUE(prva.contains(QStringLiteral("Žitoprerada d.o.o. / Čakovec / Ulica")))
        << prva.toStdString();
    EXPECT_TRUE(prva.contains(QStringLiteral("94577403194")));
    // The dates of the period are printed without the year next to them, 1.1. to 31.1., so the
    // year is looked for separately.
    for (const char* a : {"200,00", "26,00", "1.1.", "31.1.", "2014."})
        EXPECT_TRUE(prva.contains(QString::fromLatin1(a))) << a;
    EXPECT_TRUE(stranice[1].simplified().contains(QStringLiteral("Pero Perić")));
    EXPECT_TRUE(stranice[1].simplified().contains(QStringLiteral("+38540123456 / +38540123457")));

    const QString put = mapa.filePath(QStringLiteral("pdv2014.pdd"));
    odgovor = put;
    w->bt_spremi_kaoClick();
    EXPECT_TRUE(QFileInfo::exists(put));
    // Page 4 does write an archive row, unlike the 2023 page, so the row found must not be
    // negative.
    EXPECT_GE(redArhive(put), 0) << "the archive list, as its page shows it";
    w->bt_noviClick();
    EXPECT_EQ(e(1).text(), QString());
    w->bt_otvoriClick();
    EXPECT_EQ(e(1).text(), QStringLiteral("Žitoprerada d.o.o."));
    // The computed tax is back after the open as well. The clearing of amounts that follows is
    // checked on the base, which was typed.
    EXPECT_EQ(kontrole.get<AmountControl>(QStringLiteral("pdv_14_38")).text(),
              QStringLiteral("26,00"));
    w->bt_brisi_iznosClick();
    EXPECT_EQ(kontrole.get<AmountControl>(QStringLiteral("pdv_14_37")).text(),
              QStringLiteral("0,00"));
    postaviHandlerDijaloga(nullptr);
    postaviOdabirKlijenta(nullptr);
}

// The July 2013 return of the Windows program, opened and printed to a PDF:
// one sub-report of two pages, following the two-sided setting; the clipboard
// keeps the document's PDF name, not the taxpayer line.
TEST_F(ProzorPdv, ThePdfOfThe2013ReturnHoldsTaxpayerAndAmounts) {
    ProzorObrasca* w = otvori(QStringLiteral("PDV-201307"));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->aktivnaStranica(), 0);
    QString odabrano =
        QStringLiteral(VELTRANO_VAT_FORMS "/pdv_2013_07/tests/fixtures/pdv_2013_07_windows.pda");
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return odabrano; });
    w->bt_otvoriClick();
    // The tax is checked right after opening, so a document that failed to load is reported here
    // and not as a text missing from the PDF.
    ASSERT_EQ(w->kontrole().get<AmountControl>(QStringLiteral("pdv_13_38")).text(),
              QStringLiteral("100,00"));
    QTemporaryDir mapa;
    const QString pdf = mapa.filePath(QStringLiteral("pdv2013.pdf"));
    uPdf(w, pdf);
    postavke().postaviOznaceno(QStringLiteral("rbIspisObostranoOP"), true);
    // A known text is put on the clipboard first, so a name left there by something earlier cannot
    // satisfy the check after printing.
    QGuiApplication::clipboard()->setText(QStringLiteral("prije"));
    w->bt_pdfClick();
    ASSERT_TRUE(QFile::exists(pdf)) << poruke.join(u'\n').toStdString();
    EXPECT_TRUE(w->izvjestaj()->duplex);
    // Croatian letters are folded here too, Đ to D and č to c, while the comma inside the name
    // stays.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Obrazac PDV_Obrt Durdevic, Cakovec_2013_7"));
    const QStringList stranice = sample::pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(stranice.size(), 2);
    const QString prva = stranice[0].simplified();
    const QString druga = stranice[1].simplified();
    EXPECT_TRUE(prva.contains(QStringLiteral("Obrt Đurđević, Čakovec / Čakovec / Ulica žrtava")))
        << prva.toStdString();
    for (const char* a : {"1.000,00", "100,00", "1.7.", "31.7."})
        EXPECT_TRUE(prva.contains(QString::fromLatin1(a))) << a;
    // The amounts are split by page: these have to appear on the second sheet, those above on the
    // first.
    for (const char* a : {"40,00", "60,00", "50,00"})
        EXPECT_TRUE(druga.contains(QString::fromLatin1(a))) << a;
    EXPECT_TRUE(druga.contains(QStringLiteral("ISPRAVCI PRETPOREZA")));
    postaviHandlerDijaloga(nullptr);
}

// The annual return of 2014 from the catalogue: the amounts typed into the
// rows, the XML written against its schema, and the PDF of the rows printed
// through the print file, which is gone afterwards.
TEST_F(ProzorPdv, TheAnnualReturn2014IsTypedExportedAndPrinted) {
    // The annual return has its own page, 8, and its amount fields are named by two numbers. Base
    // and tax of one row share the last: pdvk_5_15 and pdvk_6_15.
    ProzorObrasca* w = otvori(QStringLiteral("PDV-K-201401"));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->aktivnaStranica(), 8);
    EXPECT_EQ(w->lb_obrazac()->text(), QStringLiteral("Obrazac PDV-K (2014)"));
    QTemporaryDir mapa;
    ASSERT_TRUE(mapa.isValid());
    postavke().postaviTekst(QStringLiteral("de_Podaci"), mapa.path());
    const TKlijent k = zitoprerada(QStringLiteral("Ulica"));
    postaviOdabirKlijenta([&](QWidget*) { return std::optional<TKlijent>(k); });
    w->bt_klijentiClick();
    ControlRegistry& kontrole = w->kontrole();
    const auto e = [&](int n) -> EditControl& {
        return kontrole.get<EditControl>(QStringLiteral("pdvk_14_%1").arg(n));
    };
    EXPECT_EQ(e(1).text(), QStringLiteral("Žitoprerada d.o.o."));

    w->prikaziPanel(2);
    auto* osnovica = w->findChild<QLineEdit*>(QStringLiteral("pdvk_5_15"));
    ASSERT_NE(osnovica, nullptr);
    EXPECT_TRUE(osnovica->isVisible());
    osnovica->setFocus();
    osnovica->selectAll();
    // Typed without a thousands separator, the amount is still read as one thousand: the tax is
    // 130,00 at 13 %.
    type(osnovica, QStringLiteral("1000,00"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("pdvk_6_15"))->text(),
              QStringLiteral("130,00"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lb_pdv_IV_pdvk_14"))->text(),
              QStringLiteral("[130,00-0,00]"));

    kontrole.get<ComboControl>(QStringLiteral("cb_pu_pdvk_14")).userSelect(1);
    kontrole.get<ComboControl>(QStringLiteral("cb_pdvk_14_ispostava")).userSelect(1);
    kontrole.get<ComboControl>(QStringLiteral("cb_godina_pdvk_14")).userSelect(2014 - 2010 + 1);
    // No month is picked for an annual return; the year alone sets the end of the period to 31
    // December 2014.
    EXPECT_EQ(kontrole.get<DateControl>(QStringLiteral("pdvk_14_19")).date(), QDate(2014, 12, 31));
    e(85).setText(QStringLiteral("Pero"));
    e(86).setText(QStringLiteral("Perić"));

    QString odgovor = mapa.filePath(QStringLiteral("pdvk.xml"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return odgovor; });
    QToolButton* xml = w->gumb(Radnja::Xml);
    ASSERT_NE(xml, nullptr);
    xml->click();
    EXPECT_EQ(poruke, QStringList{QStringLiteral("Uspješno kreirana XML datoteka.")});
    QFile f(odgovor);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dokument = f.readAll();
    // Comparing with an empty list makes a failure print the findings themselves.
    EXPECT_EQ(
        test::schemaFindings(dokument, test::schemaDir() + QStringLiteral("/ObrazacPDVK/v7-0/"
                                                                          "ObrazacPDVK-v7-0.xsd")),
        QStringList());
    EXPECT_TRUE(dokument.contains("<Vrijednost>1000.00</Vrijednost>"));
    EXPECT_TRUE(dokument.contains("<Porez>130.00</Porez>"));

    const QString pdf = mapa.filePath(QStringLiteral("pdvk2014.pdf"));
    uPdf(w, pdf);
    // Drops the message of the export, so the text shown if the PDF is missing holds only what
    // printing reported.
    poruke.clear();
    w->bt_pdfClick();
    ASSERT_TRUE(QFile::exists(pdf)) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Obrazac PDVK_Zitoprerada doo_2014_1"));
    const QString tekst = sample::pdfText(pdf).simplified();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Žitoprerada d.o.o. / Čakovec / Ulica")))
        << tekst.toStdString();
    for (const char* a : {"ISPORUKE DOBARA I USLUGA U RH PO STOPI 13%", "1.000,00", "130,00",
                          "XX XXX", "NABAVA NEKRETNINA", "Pero Perić", "1.1.", "31.12."})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(a))) << a;
    // The rows pass through a text file in the current folder. After printing the file must be
    // gone, and the sub-report's data source must no longer name it.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("ispis_pdvk14.txt"))));
    EXPECT_TRUE(
        w->izvjestaj()->subReport(QStringLiteral("sr_pdvk_14"))->pipeline->fileName().isEmpty());
    postaviHandlerDijaloga(nullptr);
    postaviOdabirKlijenta(nullptr);
}

// The annual return of July 2013 of the Windows program, opened and printed
// to a PDF of two pages with its part VIII; the clipboard keeps the PDF name.
TEST_F(ProzorPdv, ThePdfOfTheAnnualReturn2013HoldsItsPartsAndPartVIII) {
    ProzorObrasca* w = otvori(QStringLiteral("PDV-K-201307"));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->aktivnaStranica(), 3);
    const QString odabrano =
        QStringLiteral(VELTRANO_VAT_FORMS "/pdvk_2013/tests/fixtures/pdvk_2013_windows.pka");
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return odabrano; });
    w->bt_otvoriClick();
    // Reading one amount of the opened document first separates a failed open from a failed print.
    // The same 300,00 is later expected on the second page.
    ASSERT_EQ(w->kontrole().get<AmountControl>(QStringLiteral("pdvk_13_104")).text(),
              QStringLiteral("300,00"));
    QTemporaryDir mapa;
    const QString pdf = mapa.filePath(QStringLiteral("pdvk2013.pdf"));
    uPdf(w, pdf);
    w->bt_pdfClick();
    ASSERT_TRUE(QFile::exists(pdf)) << poruke.join(u'\n').toStdString();
    // The folded name ends in 2013_1, as for the 2014 annual return, although the document covers
    // the period from 1.1. to 31.12.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Obrazac PDVK_Trgovina Simic doo_2013_1"));
    const QStringList stranice = sample::pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(stranice.size(), 2);
    const QString prva = stranice[0].simplified();
    const QString druga = stranice[1].simplified();
    EXPECT_TRUE(prva.contains(QStringLiteral("Trgovina Šimić d.o.o. / Osijek / Ulica Ćirila")))
        << prva.toStdString();
    for (const char* a :
         {"GODIŠNJA PRIJAVA POREZA NA DODANU VRIJEDNOST", "1.000,00", "100,00", "1.1.", "31.12."})
        EXPECT_TRUE(prva.contains(QString::fromUtf8(a))) << a;
    // The second page must hold the remaining parts together with the date and the name of the
    // person who compiled the return.
    for (const char* a :
         {"OSTALI PODACI", "NABAVA NEKRETNINA", "300,00", "1. srpnja 2013.", "Marija Šimić"})
        EXPECT_TRUE(druga.contains(QString::fromUtf8(a))) << a;
    postaviHandlerDijaloga(nullptr);
}

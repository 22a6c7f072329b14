/*
 * Works the JOPPD window as a person does, by clicking through its tree, typing into fields and
 * pressing buttons, and then reads the outcome from the engine, the grid or the widgets. The
 * helpers build on each other: nadji() finds a widget by name, doPolja() brings it into view, and
 * upisi() and klikni() act on it. Messages to the user are collected in poruke, which a test
 * expects to be empty unless it provokes one. The quick list of payees lives in the report folder,
 * so that folder decides what a newly opened window knows.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "common/okvir_dokument.h"
#include "common/ui/okvir_prozor.h"
#include "common/ui/poruka.h"
#include "forms/payroll/joppd/joppd_2015.h"
#include "forms/payroll/joppd/joppd_prilozi.h"
#include "forms/payroll/joppd/ui/joppd_2015_prozor.h"
#include "forms/payroll/joppd/ui/joppd_prilozi_prozor.h"
#include "korisnik.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/grid/ui/grid_view.h"
#include "program_test.h"

using namespace veltrano;
using joppd::Joppd2015;

namespace {

using S = QString;

struct ProzorJoppd : test::ProgramTest {
    QTemporaryDir mapa;

    void SetUp() override {
        ProgramTest::SetUp();
        // Comes after the base class's own set-up and gives each test a data folder of its own,
        // since mapa is created with the fixture.
        postaviMapuPodataka(mapa.path());
    }
    // Each test starts without a report folder, so without a quick list.
    Tfr_joppd_2015_do_28_02* otvoriJoppd(bool svjeza = true) {
        // An engine is built here just to ask it where the report folder is. The folder has to go
        // before the window opens; pass false to let the next window find what an earlier one
        // wrote.
        if (svjeza)
            QDir(Joppd2015(postavkeDokumenta().mapaJoppd).MapaZaSpremanje()).removeRecursively();
        // The cast gives null if the opened window is of another class, so callers assert the
        // result before using it.
        return qobject_cast<Tfr_joppd_2015_do_28_02*>(
            otvori(S("JOPPD-201501"), S("fr_joppd_2015_do_28_02")));
    }
    template <class W>
    static W* nadji(QWidget* w, const char* ime) {
        auto* n = w->findChild<W*>(QString::fromLatin1(ime));
        // An ASSERT cannot be used in a function that returns a value. The failure is recorded
        // with the widget's name and the caller still receives the null.
        EXPECT_NE(n, nullptr) << ime;
        return n;
    }
    // The tree's node of that caption under a level-0 node (or the root
    // itself when `dijete` is null), chosen as the user clicks it.
    static void odaberi(QTreeWidget* t, const char* korijen, const char* dijete = nullptr) {
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
            QTreeWidgetItem* k = t->topLevelItem(i);
            // Captions must match as a whole. The first root with that caption ends the search,
            // and coming out of the loop without one fails the test with the caption looked for.
            if (k->text(0) != QString::fromUtf8(korijen)) continue;
            QTreeWidgetItem* cilj = k;
            for (int c = 0; dijete && c < k->childCount(); ++c)
                if (k->child(c)->text(0) == QString::fromUtf8(dijete)) cilj = k->child(c);
            test::klikniStavku(t, cilj);
            return;
        }
        ADD_FAILURE() << korijen;
    }
    static void odaberiStavku(QComboBox* c, const QString& tekst) { test::odaberi(c, tekst); }
    // Goes to the field through the window's tree, as a person looks for it.
    static QWidget* doPolja(QWidget* w, QWidget* polje) {
        // A window without this tree, which the lookup reports as null, is handled by going
        // straight to the field.
        if (auto* t = w->findChild<QTreeWidget*>(QStringLiteral("fc_joppd_1")))
            test::trazikrozStablo(t, polje);
        test::dodjiDo(polje);
        return polje;
    }
    // Clicks into the field, selects what it holds and types the text over it.
    static void upisi(QWidget* w, const char* ime, const QString& tekst) {
        auto* e = qobject_cast<QLineEdit*>(doPolja(w, nadji<QLineEdit>(w, ime)));
        test::upisi(e, tekst);
    }
    static void klikni(QWidget* w, const char* ime) {
        test::klikni(doPolja(w, nadji<QPushButton>(w, ime)));
    }
};

}  // namespace

TEST_F(ProzorJoppd, ANewUserFillsTheHeaderAddsTwoPayeesStepsBetweenThemAndDeletesOne) {
    Tfr_joppd_2015_do_28_02* w = otvoriJoppd();
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(w->windowTitle(), S("JOPPD"));
    ControlRegistry& k = w->kontrole();
    // Reads from the engine and not from the widget, so a match shows that what was typed or
    // picked has really arrived there.
    const auto tekst = [&](const char* ime) { return w->motor().tekst(S(ime)); };

    // Page A's first tab shows, and no page control shows its tabs.
    auto* stablo = qobject_cast<QTreeWidget*>(w->fc_joppd_1);
    ASSERT_NE(stablo, nullptr);
    EXPECT_EQ(stablo->currentItem()->text(0), S("I.-IV."));
    EXPECT_EQ(w->pc_joppd_1_0->currentIndex(), 0);
    EXPECT_EQ(w->pc_joppd_1_a->currentIndex(), 0);
    // isVisibleTo() leaves aside whether the window itself is on screen and tells whether the tab
    // bar would show in it.
    for (QTabWidget* t : {w->pc_joppd_1_0, w->pc_joppd_1_a, w->pc_joppd_1_b})
        EXPECT_FALSE(t->tabBar()->isVisibleTo(w));
    EXPECT_EQ(stablo->topLevelItem(0)->child(1)->toolTip(0),
              S("PODACI O UKUPNOM IZNOSU OBRACUNANOG PREDUJMA POREZA NA DOHODAK I PRIREZA "
                "POREZU NA DOHODAK"));

    // The report's date gives the mark on both pages.
    k.get<DateControl>(S("jpd_1_1_dt")).setDate(QDate(2015, 1, 1));
    EXPECT_EQ(tekst("jpd_1_1"), S("01.01.2015"));
    EXPECT_EQ(tekst("jpd_1_2"), S("15001"));
    EXPECT_EQ(tekst("j_1_B_II"), S("15001"));

    // The submitter's code through the annex window: code 7 opens the payer's fields.
    Tfr_joppd_prilozi& prilozi = fr_joppd_prilozi();
    bool vidjen = false;
    // The button is reached before the timer is started, because events handled on the way there
    // could fire the timer while the annex window is still closed.
    QWidget* sifra = doPolja(w, nadji<QPushButton>(w, "sb_jpd_1_8"));
    // Queued before the click, since the click returns only after the annex window has closed. The
    // timer runs inside that window's event loop, makes the choice there and notes in vidjen that
    // the window was open.
    QTimer::singleShot(0, &prilozi, [&] {
        vidjen = prilozi.isVisible();
        Grid& g = prilozi.motor().grid(joppd::PriloziJoppd::kPodnositelj);
        GridView* v = prilozi.gridView(joppd::PriloziJoppd::kPodnositelj);
        try {
            // The fixed header rows are skipped. The view counts its rows as displayed and without
            // the header, so the grid's row is translated by displayRowOf() and reduced by
            // fixedRows().
            for (int r = g.fixedRows(); r < g.rowCount(); ++r)
                if (g.cell(0, r).trimmed() == S("7"))
                    test::klikniCeliju(v, g.displayRowOf(r) - g.fixedRows(), 0);
            test::klikni(prilozi.bt_da);
        } catch (const std::exception& e) {
            // An exception must not pass through Qt's event loop, so it is turned into a test
            // failure here.
            ADD_FAILURE() << e.what();
        }
        // If the choice did not close the window, it is closed here; otherwise the click below
        // would wait for ever.
        if (prilozi.isVisible()) prilozi.reject();
    });
    test::klikni(sifra);
    EXPECT_TRUE(vidjen);
    EXPECT_EQ(tekst("jpd_1_8"), S("7"));
    EXPECT_TRUE(k.get<EditControl>(S("jpd_1_9")).enabled());
    upisi(w, "jpd_1_12", S("94577403194"));
    // The payer's OIB typed on page A appears in the heading of page B as well.
    EXPECT_EQ(tekst("j_1_B_I"), S("94577403194"));

    // To page B's points 1. to 10. through the tree.
    odaberi(stablo, "Str. B - unos", "1.-10.");
    EXPECT_EQ(w->pc_joppd_1_0->currentIndex(), 1);
    EXPECT_EQ(w->pc_joppd_1_b->currentIndex(), 1);

    // The town of residence through the county picker.
    odaberiStavku(nadji<QComboBox>(w, "cb_tz_zupa"), S("Brodsko-posavska županija/12"));
    auto* grad = nadji<QComboBox>(w, "cb_tz_grad");
    // The towns are filled in by the choice of county. Entry 0 is just the prompt, so a usable
    // list has more than one entry.
    ASSERT_GT(grad->count(), 1) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(grad->itemText(0), S("Odaberite ..."));
    odaberiStavku(grad, S("Bebrina/0108"));
    // The picker's four digits, 0108, are stored as a five-digit code with a leading zero.
    EXPECT_EQ(tekst("j_1_1"), S("00108"));

    // A letter in a digit field is refused with the engine's message.
    upisi(w, "j_1_3", S("x"));
    EXPECT_EQ(tekst("j_1_3"), QString());
    ASSERT_FALSE(poruke.isEmpty());
    EXPECT_EQ(poruke.last(), S("Oznaka nije broj: x"));
    // Emptied so that the check after the two payees sees new messages only.
    poruke.clear();

    // Types just the OIB and the name. The town chosen earlier stays in its field and goes into
    // both lines, as the 00108 in the second line shows.
    const auto primatelj = [&](const char* oib, const char* ime) {
        upisi(w, "j_1_3", S(oib));
        upisi(w, "j_1_4", QString::fromUtf8(ime));
        klikni(w, "bt_j_1_dodaj");
    };
    primatelj("94577403194", "Ana Anić");
    primatelj("69435151530", "Ivo Ivić");
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    const Grid& b = k.get<GridControl>(S("sg_j_1")).grid();
    // The header row and two lines.
    ASSERT_EQ(b.rowCount(), 3);
    EXPECT_EQ(b.cell(4, 1), S("Ana Anić"));
    EXPECT_EQ(b.cell(1, 2), S("00108"));
    EXPECT_EQ(tekst("jpd_1_14"), S("2"));
    EXPECT_EQ(tekst("jpd_1_13"), S("2"));
    EXPECT_EQ(w->sb_forma_1->text(), S("Str. B - Ivo Ivić"));

    // Stepping between the payees loads each.
    klikni(w, "bt_B_prvi");
    EXPECT_EQ(tekst("j_1_4"), S("Ana Anić"));
    // At the first payee there is nowhere to step back to: the message appears and the line stays
    // chosen, so the next step forward leads to the second payee.
    klikni(w, "bt_B_ptrethodni");
    EXPECT_EQ(poruke.value(0), S("Prvi!"));
    klikni(w, "bt_B_sljedeci");
    EXPECT_EQ(tekst("j_1_4"), S("Ivo Ivić"));
    EXPECT_EQ(tekst("j_1_3"), S("69435151530"));

    // The table page deletes the chosen line.
    odaberi(stablo, "Str. B - tablica");
    EXPECT_EQ(w->pc_joppd_1_0->currentIndex(), 2);
    // Chooses the first line for the deletion that follows. The second payee then moves up to row
    // 1, is renumbered from 2 to 1 and is loaded into the entry fields.
    klikni(w, "bt_sg_pocetak");
    klikni(w, "bt_sg_minus");
    ASSERT_EQ(b.rowCount(), 2);
    EXPECT_EQ(b.cell(4, 1), S("Ivo Ivić"));
    EXPECT_EQ(b.cell(0, 1), S("1"));
    EXPECT_EQ(tekst("jpd_1_14"), S("1"));
    EXPECT_EQ(tekst("j_1_4"), S("Ivo Ivić"));

    // Both payees went into the quick list in the report folder.
    const QString lista = w->motor().datotekaListe();
    EXPECT_TRUE(QFileInfo::exists(lista)) << lista.toStdString();
    // The list still holds both names, although one payee's line has been deleted from the table:
    // the deletion does not reach the list.
    EXPECT_EQ(nadji<QComboBox>(w, "cb_sg_str_B")->count(), 2);
}

TEST_F(ProzorJoppd, TheQuickListOfOneWindowIsTheNextWindowsAndChoosingRestoresPointsTwoToSevenTwo) {
    Tfr_joppd_2015_do_28_02* w = otvoriJoppd();
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    // Opening the window creates no report folder; it appears once a payee has been added, as the
    // check of the list file below shows.
    EXPECT_FALSE(QFileInfo::exists(w->motor().mapa()));
    ControlRegistry& k = w->kontrole();
    // Without the automatic amounts, which reset the codes of a line that
    // fits no code group.
    test::klikni(doPolja(w, nadji<QCheckBox>(w, "cb_automatika")));
    ASSERT_FALSE(k.get<CheckBoxControl>(S("cb_automatika")).checked());
    const std::pair<int, const char*> polja[] = {
        {1, "00108"}, {2, "01333"}, {3, "94577403194"}, {4, "Ana Anić"}, {5, "0001"},
        {6, "0001"},  {7, "1"},     {8, "2"},           {9, "3"},        {10, "1"}};
    odaberi(qobject_cast<QTreeWidget*>(w->fc_joppd_1), "Str. B - unos", "1.-10.");
    // The temporary byte array lives until the end of the whole call, so the pointer to its
    // characters stays valid while upisi() uses it.
    for (const auto& [broj, t] : polja)
        upisi(w, Joppd2015::poljeB(broj).toLatin1().constData(), QString::fromUtf8(t));
    klikni(w, "bt_j_1_dodaj");
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    ASSERT_TRUE(QFileInfo::exists(w->motor().datotekaListe()));
    // The report with its new line is closed without saving it.
    QStringList pitanja;
    // Answers no to the question about saving, and keeps its title to prove that it was asked
    // exactly once. The handler refers to a local list, so it is taken off again as soon as the
    // window has been closed.
    postaviHandlerPitanja([&](const QString& naslov, const QString&) {
        pitanja << naslov;
        return false;
    });
    w->close();
    postaviHandlerPitanja(nullptr);
    EXPECT_EQ(pitanja, QStringList{S("Spremi izmjene")});
    // Carries out deletions still queued from closing, so that the first window is gone before the
    // second one opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The folder is kept this time: the quick list in it is all that the second window should take
    // over, as the report was not saved.
    Tfr_joppd_2015_do_28_02* drugi = otvoriJoppd(false);
    ASSERT_NE(drugi, nullptr);
    test::klikni(doPolja(drugi, nadji<QCheckBox>(drugi, "cb_automatika")));
    ASSERT_FALSE(drugi->kontrole().get<CheckBoxControl>(S("cb_automatika")).checked());
    auto* lista = nadji<QComboBox>(drugi, "cb_sg_str_B");
    ASSERT_EQ(lista->count(), 1);
    // What fields 9 and 10 hold before the choice. Choosing a payee must leave these two alone,
    // although the first window's line had 3 and 1 in them.
    const QString osmi = drugi->motor().tekst(Joppd2015::poljeB(9));
    const QString deveti = drugi->motor().tekst(Joppd2015::poljeB(10));
    odaberiStavku(qobject_cast<QComboBox*>(doPolja(drugi, lista)), S("Ana Anić"));
    // Fields 1 to 8 must come back as typed in the first window, while 9 and 10 must keep the
    // values noted above.
    for (const auto& [broj, t] : polja)
        EXPECT_EQ(drugi->motor().tekst(Joppd2015::poljeB(broj)), broj <= 8   ? QString::fromUtf8(t)
                                                                 : broj == 9 ? osmi
                                                                             : deveti)
            << broj;
}

// A place of work typed before the codes stays; the boxes beside the kind of
// report and the submitter's code describe them; computed fields are blue.
TEST_F(ProzorJoppd, TypedCodesStayTheirDescriptionsShowAndComputedFieldsAreBlue) {
    Tfr_joppd_2015_do_28_02* w = otvoriJoppd();
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    auto* stablo = qobject_cast<QTreeWidget*>(w->fc_joppd_1);
    ASSERT_NE(stablo, nullptr);
    upisi(w, "jpd_1_3", S("2"));
    // Only the beginning is compared: the box shows the code together with its description.
    EXPECT_TRUE(nadji<QComboBox>(w, "jpd_1_3_cb")->currentText().startsWith(S("2 - oznaka 2")));
    upisi(w, "jpd_1_8", S("1"));
    EXPECT_EQ(nadji<QLineEdit>(w, "jpd_1_8_opis")->text(), S("Pravna osoba"));

    odaberi(stablo, "Str. B - unos", "1.-10.");
    upisi(w, "j_1_2", S("01333"));
    // Moving on from the field must leave the typed code as it is, leading zero included.
    EXPECT_EQ(nadji<QLineEdit>(w, "j_1_2")->text(), S("01333"));

    const QColor plava(207, 231, 250);
    for (const char* ime : {"jpd_1_34", "jpd_1_13", "j_1_28", "j_1_36"})
        EXPECT_EQ(nadji<QLineEdit>(w, ime)->palette().color(QPalette::Active, QPalette::Base),
                  plava)
            << ime;
    // A field the user types into must not have the computed fields' colour; without this check a
    // window that is blue all over would pass.
    EXPECT_NE(nadji<QLineEdit>(w, "j_1_15")->palette().color(QPalette::Active, QPalette::Base),
              plava);
    ASSERT_NE(w->gumb(Radnja::Klijenti), nullptr);
    EXPECT_EQ(w->gumb(Radnja::Klijenti)->text(), S("Klijenti iz baze"));
}

TEST_F(ProzorJoppd, TypedCodesAndAnAmountFillTheBlueFieldsUntilTheAutomaticAmountsAreUnticked) {
    Tfr_joppd_2015_do_28_02* w = otvoriJoppd();
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    auto* stablo = qobject_cast<QTreeWidget*>(w->fc_joppd_1);
    ASSERT_NE(stablo, nullptr);
    // Reads the widgets here, because the test is about what the user sees after each entry.
    const auto polje = [&](const char* ime) { return nadji<QLineEdit>(w, ime)->text(); };
    auto* gumb = nadji<QPushButton>(w, "bt_13_2");

    upisi(w, "jpd_1_8", S("1"));
    odaberi(stablo, "Str. B - unos", "1.-10.");
    upisi(w, "j_1_5", S("0001"));
    upisi(w, "j_1_6", S("0001"));
    upisi(w, "j_1_2", S("01333"));
    odaberi(stablo, "Str. B - unos", "11.-13.5.");
    upisi(w, "j_1_27", S("100"));
    upisi(w, "j_1_29", S("300"));
    // Points 13.2 and 13.4 are already in, so this amount completes the sums, with 13.1 empty and
    // counted as nothing: 13.3 = 1000 - 0 - 100 = 900, 13.5 = 900 - 300 = 600 and 16.2 = 1000 -
    // 100 = 900.
    upisi(w, "j_1_15", S("1000"));
    // Group 1: 13.3 = 11 - 13.1 - 13.2, 13.5 = 13.3 - 13.4, 16.2 = 11 - 13.2.
    EXPECT_EQ(polje("j_1_28"), S("900,00"));
    EXPECT_EQ(polje("j_1_30"), S("600,00"));
    EXPECT_EQ(polje("j_1_36"), S("900,00"));
    EXPECT_EQ(polje("j_1_2"), S("01333"));
    // isHidden() tells whether the button itself was hidden, whatever the state of the pages
    // around it.
    EXPECT_FALSE(gumb->isHidden());
    EXPECT_EQ(gumb->text(), S("12.1+12.2"));

    // Unticked, nothing follows and nothing is undone.
    auto* automatika = nadji<QCheckBox>(w, "cb_automatika");
    test::klikni(automatika);
    EXPECT_FALSE(w->kontrole().get<CheckBoxControl>(S("cb_automatika")).checked());
    // With the automatic amounts on, these two entries would give 13.3 = 2000 - 50 - 100 = 1850
    // and 16.2 = 2000 - 100 = 1900; both must stay at 900,00.
    upisi(w, "j_1_15", S("2000"));
    upisi(w, "j_1_26", S("50"));
    EXPECT_EQ(polje("j_1_26"), S("50"));
    EXPECT_EQ(polje("j_1_28"), S("900,00"));
    EXPECT_EQ(polje("j_1_36"), S("900,00"));

    // Ticked again, a receipt code of group 6 turns the 13.2 button to its
    // percentage and clears 11.
    test::klikni(automatika);
    odaberi(stablo, "Str. B - unos", "1.-10.");
    upisi(w, "j_1_6", S("0044"));
    EXPECT_EQ(gumb->text(), S("12×10,75/100"));
    EXPECT_FALSE(gumb->isHidden());
    EXPECT_EQ(polje("j_1_15"), S("0,00"));
    EXPECT_EQ(polje("j_1_28"), S("0,00"));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

// A full digit field takes a new number typed over its selected text, as a
// person replaces an OIB: Ctrl+A, then the digits.
TEST_F(ProzorJoppd, ANumberTypedOverAFullDigitFieldReplacesIt) {
    Tfr_joppd_2015_do_28_02* w = otvoriJoppd();
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    auto* stablo = qobject_cast<QTreeWidget*>(w->fc_joppd_1);
    for (const char* ime : {"jpd_1_12", "j_1_3"}) {
        SCOPED_TRACE(ime);
        // The second field lies on page B, so its tab is chosen first. The QByteArray makes this a
        // comparison of the text; == on two char pointers would compare addresses.
        if (QByteArray(ime) == "j_1_3") odaberi(stablo, "Str. B - unos", "1.-10.");
        auto* e = qobject_cast<QLineEdit*>(doPolja(w, nadji<QLineEdit>(w, ime)));
        ASSERT_NE(e, nullptr);
        test::upisi(e, S("94577403194"));
        EXPECT_EQ(w->motor().tekst(S(ime)), S("94577403194"));
        // The field already holds its 11 digits. The new ones are accepted only if the selected
        // text gives way to them instead of counting towards a full field.
        test::upisi(e, S("69435151530"));
        EXPECT_EQ(w->motor().tekst(S(ime)), S("69435151530"));
        // The engine and the widget are both checked, since either could keep the old number while
        // the other changes.
        EXPECT_EQ(e->text(), S("69435151530"));
    }
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

#include "common/ui/okvir_prozor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "common/ikone.h"
#include "common/iznosi.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/poruka.h"
#include "korisnik.h"
#include "platform/base/clock.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "test_prozor.h"

using namespace veltrano;

namespace {
// A form of five pages whose last two are not part of the paged form.
class TestniObrazac : public ProzorObrasca {
public:
    QStringList klikovi;
    QLineEdit* prvi = new QLineEdit;
    QLineEdit* drugi = new QLineEdit;
    QLineEdit* treci = new QLineEdit;
    QComboBox* godine = new QComboBox;

    explicit TestniObrazac(const OpisObrasca& o) : ProzorObrasca(o) {
        for (int i = 0; i < 5; ++i) {
            auto* p = new QWidget;
            p->setMinimumHeight(2000);
            if (i == 0) {
                auto* l = new QVBoxLayout(p);
                for (QLineEdit* e : {prvi, drugi, treci}) {
                    l->addWidget(e);
                    PomakFokusa(e);
                }
                godine->addItems({QStringLiteral("2024"), QStringLiteral("2025")});
                l->addWidget(godine);
            }
            dodajStranicu(p, QStringLiteral("Stranica %1").arg(i));
        }
    }
    void bt_spremi_kaoClick() override { klikovi << "spremi kao"; }
    void bt_xmlClick() override { klikovi << "xml"; }
    void bt_pdfClick() override { klikovi << "pdf"; }
    void bt_pomocClick() override { klikovi << "pomoc"; }
};

struct Okvir : ::testing::Test {
    Grid ikone;
    QStringList pitanja;
    bool odgovor = true;
    void SetUp() override {
        IkonePopuni(ikone);
        postaviTablicuIkona(&ikone);
        postaviHandlerPitanja([this](const QString& n, const QString& t) {
            pitanja << n + ": " + t;
            return odgovor;
        });
    }
    void TearDown() override {
        postaviHandlerPitanja(nullptr);
        postaviTablicuIkona(nullptr);
    }
};
}  // namespace

TEST_F(Okvir, ToolBarAndMenuTakeTheIconTableAndRunOneHandler) {
    TestniObrazac f(
        {QStringLiteral("fr_test"), QStringLiteral("Test"), {Radnja::Xml, Radnja::Izlaz}, 2});
    EXPECT_EQ(f.objectName(), QStringLiteral("fr_test"));
    ASSERT_NE(f.gumb(Radnja::Xml), nullptr);
    EXPECT_EQ(f.gumb(Radnja::Novi), nullptr);
    EXPECT_EQ(f.gumb(Radnja::Xml)->toolTip(),
              QStringLiteral("Izradi xml dokument za eporeznu (Ctrl+X)"));
    EXPECT_EQ(f.stavka(Radnja::Xml)->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
    EXPECT_EQ(f.stavka(Radnja::Izlaz)->text(), QStringLiteral("Izlaz"));
    f.show();
    test::klikni(f.gumb(Radnja::Xml));
    f.stavka(Radnja::Xml)->trigger();
    EXPECT_EQ(f.klikovi, (QStringList{"xml", "xml"}));
}

// A window's own menus make its whole menu bar: an item runs the page's
// button of its name, or else the frame's command of that button.
TEST_F(Okvir, AWindowsOwnMenusRunTheFramesCommandsAndThePagesButtons) {
    OpisObrasca o{QStringLiteral("fr_test"), QStringLiteral("Test"), {Radnja::Xml}, 2};
    o.izbornici = {
        {QStringLiteral("&Obrazac"),
         {{QStringLiteral("XML"), QStringLiteral("bt_xml")},
          {QStringLiteral("Ispis_01_04"), QStringLiteral("bt_pdf")}}},
        {QStringLiteral("&Alati"), {{QStringLiteral("Zbroji"), QStringLiteral("bt_zbroj")}}}};
    TestniObrazac f(o);
    int zbroj = 0;
    f.kontrole().add<ButtonControl>(QStringLiteral("bt_zbroj")).setOnChange([&zbroj] { ++zbroj; });
    QStringList naslovi;
    for (QAction* a : f.menuBar()->actions()) naslovi << a->text();
    EXPECT_EQ(naslovi, (QStringList{"&Obrazac", "&Alati"}));
    EXPECT_EQ(f.MainMenu1()->title(), QStringLiteral("&Obrazac"));
    ASSERT_NE(f.stavka(Radnja::Pdf), nullptr);
    EXPECT_EQ(f.stavka(Radnja::Pdf)->objectName(), QStringLiteral("miPdf"));
    f.stavka(Radnja::Xml)->trigger();
    f.stavka(Radnja::Pdf)->trigger();
    EXPECT_EQ(f.klikovi, (QStringList{"xml", "pdf"}));
    f.findChild<QAction*>(QStringLiteral("mi_bt_zbroj"))->trigger();
    EXPECT_EQ(zbroj, 1);
}

// The icon table captions the frame's item of a command ("mixml" reads as the
// table says); an item with a name of its own keeps its caption and runs the
// same command.
TEST_F(Okvir, AMenuItemWithANameOfItsOwnKeepsItsCaption) {
    OpisObrasca o{QStringLiteral("fr_test"), QStringLiteral("Test"), {Radnja::Pomoc}, 2};
    o.izbornici = {
        {QStringLiteral("&Obrazac"), {{QStringLiteral("mixml"), QStringLiteral("bt_xml")}}},
        {QStringLiteral("&Pomoć"),
         {{QStringLiteral("Osnovni podaci o poduzeću"), QStringLiteral("bt_pomoc"),
           QStringLiteral("miOsnovniPodaci")}}}};
    TestniObrazac f(o);
    ASSERT_NE(f.stavka(Radnja::Xml), nullptr);
    EXPECT_EQ(f.stavka(Radnja::Xml)->text(), QStringLiteral("Izradi xml dokument za eporeznu"));
    auto* pomoc = f.findChild<QAction*>(QStringLiteral("miOsnovniPodaci"));
    ASSERT_NE(pomoc, nullptr);
    EXPECT_EQ(pomoc->text(), QStringLiteral("Osnovni podaci o poduzeću"));
    EXPECT_EQ(f.findChild<QAction*>(QStringLiteral("miPomoc")), nullptr);
    pomoc->trigger();
    EXPECT_EQ(f.klikovi, QStringList{"pomoc"});
}

TEST_F(Okvir, NextStopsBeforeTrailingPagesAndScrollsToTop) {
    TestniObrazac f(
        {QStringLiteral("fr_test"), QStringLiteral("Test"), {Radnja::Nazad, Radnja::Naprijed}, 2});
    f.resize(400, 300);
    f.show();
    for (int expected : {1, 2, 3, 3}) {
        // The page scrolled down as a person pages down it.
        for (int i = 0; i < 3; ++i) test::tipka(f.ScrollBox1(), Qt::Key_PageDown);
        ASSERT_GT(f.ScrollBox1()->verticalScrollBar()->value(), 0);
        test::klikni(f.gumb(Radnja::Naprijed));
        EXPECT_EQ(f.aktivnaStranica(), expected);
        EXPECT_EQ(f.ScrollBox1()->verticalScrollBar()->value(), 0);
    }
    for (int expected : {2, 1, 0, 0}) {
        test::klikni(f.gumb(Radnja::Nazad));
        EXPECT_EQ(f.aktivnaStranica(), expected);
    }
    EXPECT_EQ(sljedecaStranica(5, 4, 0), 4) << "never beyond the last page";
}

TEST_F(Okvir, ExitAsksAndCancelKeepsTheWindow) {
    auto* f =
        new TestniObrazac({QStringLiteral("fr_test"), QStringLiteral("Test"), {Radnja::Izlaz}, 1});
    f->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<TestniObrazac> p(f);
    f->show();
    test::dodjiDo(f->prvi);
    test::upisi(f->prvi, QStringLiteral("12"));
    odgovor = false;
    test::klikni(f->gumb(Radnja::Izlaz));
    ASSERT_EQ(pitanja.size(), 1);
    EXPECT_EQ(pitanja[0],
              QStringLiteral("Zatvaranje: Ako želite zatvoriti program, kliknite na OK, ako ne "
                             "želite kliknite na CANCEL."));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->prvi->text(), QStringLiteral("12"));
    odgovor = true;
    test::klikni(f->gumb(Radnja::Izlaz));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());
}

TEST_F(Okvir, ExitWithTypedWorkAsksBothQuestionsAndOkSaves) {
    QTemporaryDir mapa;
    const QString put = mapa.filePath(QStringLiteral("Firma.din"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return put; });
    test::TestProzor f;
    f.show();
    odgovor = false;
    f.klikni(Radnja::Izlaz);
    EXPECT_EQ(pitanja.size(), 1) << "nothing typed: only the exit question";
    EXPECT_TRUE(f.isVisible());

    f.upisiNaziv(QStringLiteral("Firma d.o.o."));
    pitanja.clear();
    odgovor = true;
    f.klikni(Radnja::Izlaz);
    ASSERT_EQ(pitanja.size(), 2);
    EXPECT_EQ(pitanja[1], QStringLiteral("Spremi izmjene: Ako želite sačuvati izmjene, kliknite "
                                         "na OK, ako ne želite kliknite na CANCEL."));
    EXPECT_TRUE(QFileInfo::exists(put));
    EXPECT_FALSE(f.isVisible());
    postaviHandlerDijaloga(nullptr);
}

// Knowing whether closing loses anything costs no document write at Open or
// Save, nor while nothing changed: a change marks the page, and only a
// marked page's document is written out, to confirm it, at close.
TEST_F(Okvir, OnlyAChangedPageIsWrittenOutToConfirmItAtClose) {
    QTemporaryDir mapa;
    const QString put = mapa.filePath(QStringLiteral("Firma.din"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return put; });
    test::TestProzor f;
    int pisanja = 0;
    f.opis.pisi = [&](const ControlRegistry& k, const QString& p) {
        ++pisanja;
        f.opis.raspored.save(k, p);
    };
    f.show();
    f.upisiNaziv(QStringLiteral("Firma d.o.o."));
    pisanja = 0;
    f.klikni(Radnja::SpremiKao);
    EXPECT_EQ(pisanja, 1) << "the save alone";
    EXPECT_FALSE(f.imaIzmjena());
    f.klikni(Radnja::Otvori);
    EXPECT_FALSE(f.imaIzmjena());
    EXPECT_EQ(pisanja, 1) << "an open and an unchanged page write nothing";

    // Typed and typed back: the page is marked, and its document confirms
    // that nothing changed.
    f.upisiNaziv(QStringLiteral("Firma"));
    f.upisiNaziv(QStringLiteral("Firma d.o.o."));
    EXPECT_FALSE(f.imaIzmjena());
    EXPECT_EQ(pisanja, 2);
    f.upisiNaziv(QStringLiteral("Druga firma"));
    EXPECT_TRUE(f.imaIzmjena());

    // A save cancelled in its dialog leaves the page marked.
    postaviHandlerDijaloga([](bool, const DatotecniDijalog&) { return QString(); });
    f.klikni(Radnja::SpremiKao);
    EXPECT_TRUE(f.imaIzmjena());
    odgovor = false;
    pitanja.clear();
    EXPECT_TRUE(f.close());
    EXPECT_EQ(pitanja.size(), 1);
    postaviHandlerDijaloga(nullptr);
}

TEST_F(Okvir, EnterAndArrowsMoveTheFocus) {
    TestniObrazac f({QStringLiteral("fr_test"), QStringLiteral("Test"), {}, 1});
    f.show();
    f.activateWindow();
    f.prvi->setFocus();
    QApplication::processEvents();
    auto press = [](QWidget* w, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    press(f.prvi, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.drugi);
    press(f.drugi, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f.treci);
    press(f.treci, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), f.drugi);
}

TEST_F(Okvir, TheWindowsShortcutsComeBeforeTheFieldsOwnKeys) {
    TestniObrazac f({QStringLiteral("fr_test"), QStringLiteral("Test"), {}, 1});
    odgovor = false;
    f.show();
    f.activateWindow();
    QApplication::processEvents();
    const struct {
        QKeyCombination tipke;
        const char* radnja;
    } slucajevi[] = {
        {Qt::CTRL | Qt::Key_X, "xml"},
        {Qt::CTRL | Qt::Key_Z, "pdf"},
        {Qt::CTRL | Qt::ALT | Qt::Key_S, "spremi kao"},
        {Qt::ALT | Qt::Key_F4, "izlaz"},
    };
    for (const auto& s : slucajevi) {
        f.klikovi.clear();
        pitanja.clear();
        test::dodjiDo(f.prvi);
        test::upisi(f.prvi, QStringLiteral("1.234,56"));
        f.prvi->selectAll();
        // A typed key gives the edit something to undo as well as a selection to cut.
        QKeyEvent sedam(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QApplication::sendEvent(f.prvi, &sedam);
        f.prvi->selectAll();
        QKeyEvent e(QEvent::KeyPress, s.tipke.key(), s.tipke.keyboardModifiers());
        QApplication::sendEvent(f.prvi, &e);
        QStringList ran = f.klikovi;
        if (!pitanja.isEmpty()) ran << "izlaz";
        EXPECT_EQ(ran, QStringList{QString::fromLatin1(s.radnja)}) << s.radnja;
        EXPECT_EQ(f.prvi->text(), QStringLiteral("7")) << s.radnja;
    }
    EXPECT_TRUE(f.isVisible());
}

TEST_F(Okvir, TheWheelOverAFormsComboIsThePagesUnlessTheComboHasTheFocus) {
    TestniObrazac f({QStringLiteral("fr_test"), QStringLiteral("Test"), {}, 1});
    f.show();
    f.activateWindow();
    f.prvi->setFocus();
    QApplication::processEvents();
    auto okreni = [&] {
        const QPointF p(5, 5);
        QWheelEvent e(p, f.godine->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.godine, &e);
        return e.isAccepted();
    };
    // Left unaccepted, the event goes on to the scroll box under the combo.
    EXPECT_FALSE(okreni());
    EXPECT_EQ(f.godine->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f.prvi);
    f.godine->setFocus();
    EXPECT_TRUE(okreni());
    EXPECT_EQ(f.godine->currentIndex(), 1);
}

TEST_F(Okvir, FormComboSelectsThePageOfItsValue) {
    TestniObrazac f({QStringLiteral("fr_test"), QStringLiteral("Test"), {}, 1});
    f.postaviStavkeObrazaca(
        {"Asignacije\t1", "Cesije\t2", "Kompenzacije\t0", "Preuzimanje duga\t3"});
    EXPECT_EQ(f.cb_obrasci()->itemText(0), QStringLiteral("Asignacije"));
    EXPECT_EQ(f.stavkeObrazaca().size(), 4);
    f.postaviIndeksObrasca(3);
    f.pc_obrasciChange();
    EXPECT_EQ(f.aktivnaStranica(), 3);
    f.postaviIndeksObrasca(-1);
    f.pc_obrasciChange();  // nothing selected: the page stays
    EXPECT_EQ(f.aktivnaStranica(), 3);
}

TEST(OkvirPolja, DigitsOnlyAndComboWidth) {
    QLineEdit oib;
    ProzorObrasca::EditNumbersOnly(&oib);
    int pos = 0;
    QString t = QStringLiteral("12a");
    EXPECT_NE(oib.validator()->validate(t, pos), QValidator::Acceptable);
    t = QStringLiteral("12345678903");
    EXPECT_EQ(oib.validator()->validate(t, pos), QValidator::Acceptable);

    QComboBox c;
    c.resize(60, 24);
    c.addItems(
        {QStringLiteral("kratko"), QStringLiteral("Obrazac s vrlo dugim nazivom koji ne stane")});
    ProzorObrasca::SetComboDropDownWidth(&c, -1);
    EXPECT_GT(c.view()->minimumWidth(),
              QFontMetrics(c.font()).horizontalAdvance(QStringLiteral("kratko")));
    ProzorObrasca::SetComboDropDownWidth(&c, 500);
    EXPECT_EQ(c.view()->minimumWidth(), 500);
}

TEST(OkvirPolja, YearComboAndDateFields) {
    QComboBox godine;
    godine.addItem(QStringLiteral("staro"));
    ProzorObrasca::GodinePuni(&godine);
    EXPECT_EQ(godine.count(), GodineLista().size());
    EXPECT_EQ(godine.itemText(0), QStringLiteral("Godine..."));
    EXPECT_EQ(godine.currentText(), QString::number(ZadanaGodina()));

    QLineEdit polje, rijecima, oznaka;
    ProzorObrasca::DatumUPolje(QDate(2024, 3, 5), &polje);
    EXPECT_EQ(polje.text(), QStringLiteral("05.03.2024"));
    ProzorObrasca::DatumVrijemePredaje(QDate(2024, 3, 5), QTime(9, 7, 3), &rijecima, &oznaka);
    EXPECT_EQ(oznaka.text(), QStringLiteral("2024-03-05T09:07:03"));
    EXPECT_FALSE(rijecima.text().isEmpty());
}

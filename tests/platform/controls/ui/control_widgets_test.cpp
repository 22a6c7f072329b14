/*
 * Drives real Qt widgets and checks that they stay in step with the controls behind them, in both
 * directions. Either keys, focus events or signals are sent to a widget and the control is read,
 * or the control is changed by code and the widget is read. The Page fixture builds a whole form
 * for its tests, while the others build a page or a single widget themselves, the control being
 * created before its widget so that it outlives it. Messages for the user are caught by a reporter
 * set through a free function, so a test that sets one has to take it away again before its list
 * of messages is gone.
 */
#include "platform/controls/ui/control_widgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <memory>

#include "../../../support/korisnik.h"
#include "platform/base/datum_unos.h"
#include "platform/base/error.h"
#include "platform/controls/calendar.h"
#include "platform/controls/ui/calendar_widget.h"
#include "platform/controls/ui/widget_factory.h"
#include "platform/grid/grid.h"
#include "test_obrazac.h"

using namespace veltrano;
using test::TestObrazac;

namespace {

// Types the text into the widget key by key, as the user does.
void type(QWidget* w, const QString& text) {
    // sendEvent delivers at once, so each character is fully handled before the next one is sent,
    // and a caller can check the control right after type() returns.
    for (QChar c : text) {
        // The widgets take what they insert from the event's text, not from this code: for a small
        // 'a' it is 97, while Qt::Key_A is 65. A test that depends on the real key code or on a
        // modifier has to build its own event.
        const int key = c == u','   ? int(Qt::Key_Comma)
                        : c == u'-' ? int(Qt::Key_Minus)
                                    : int(c.unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// Commits what was typed without moving the focus, so a test can look at the field as it is shown
// after Return and go on typing in it.
void pressReturn(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// The order of the members matters: the page is built from the form's registry and is destroyed
// before the form, so the widgets never outlive the controls they show. Every test gets a fresh
// form, page and list of messages.
struct Page : ::testing::Test {
    TestObrazac f;
    std::unique_ptr<QWidget> page{buildPage(f.reg, TestObrazac::fields())};
    QStringList errors;

    void SetUp() override {
        // The reporter holds this fixture by pointer. Without the reset in TearDown, an error
        // reported by a later test would be written into a fixture that no longer exists.
        setControlErrorReporter([this](const QString& m, QWidget*) { errors << m; });
    }
    void TearDown() override { setControlErrorReporter(nullptr); }

    // Finds a widget by the name of its control. A missing one or one of another class fails the
    // test but still returns null, as EXPECT does not stop the test, so a caller that goes on to
    // use the pointer often should add an ASSERT of its own.
    template <class W>
    W* widget(const char* name) {
        W* w = page->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

}  // namespace

// Follows one amount through the form: 1234,5 gives a tax of 25 %, 308,625, shown as 308,63, and
// the total 1234,50 + 308,63 = 1543,13. The control behind the tax is checked first and its widget
// next, so a failure tells whether the sum or the display is wrong.
TEST_F(Page, TypingAnAmountMovesTheEngineAndTheDerivedLines) {
    auto* osnovica = widget<QLineEdit>("to_4");
    auto* porez = widget<QLineEdit>("to_5");
    auto* ukupno = widget<QLineEdit>("to_6");
    ASSERT_TRUE(osnovica && porez && ukupno);

    osnovica->selectAll();  // as entering the field with Tab does
    type(osnovica, QStringLiteral("1234,5"));
    // An exact comparison is sound here, because 1234.5 has an exact binary form.
    EXPECT_EQ(f.osnovica.value(), 1234.5L);
    EXPECT_EQ(f.porez.text(), QStringLiteral("308,63"));  // 308,625 rounded half away from zero
    EXPECT_EQ(porez->text(), QStringLiteral("308,63"));
    EXPECT_EQ(ukupno->text(), QStringLiteral("1.543,13"));
    // The field keeps what the user typed until the user leaves it.
    EXPECT_EQ(osnovica->text(), QStringLiteral("1234,5"));
    // Return is what turns the typed text into the formatted one. Formatting at each key would
    // move the cursor and put separators into a number that is still being typed.
    pressReturn(osnovica);
    EXPECT_EQ(osnovica->text(), QStringLiteral("1.234,50"));

    // Only keystrokes that change the two-decimal text recompute.
    const int totals = f.totals;
    // The field was just reformatted with the cursor at its end, so the suffix is appended. The
    // amount is still 1.234,50 after each of the three keys, and the count of recalculations must
    // stand still.
    type(osnovica, QStringLiteral(" kn"));  // "1.234,50 kn"
    EXPECT_EQ(f.totals, totals);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Page, AnAmountTypedWithADecimalPointIsReadAsOne) {
    auto* osnovica = widget<QLineEdit>("to_4");
    ASSERT_TRUE(osnovica);
    osnovica->selectAll();
    // type() sends its keys without a modifier, so the decimal key is built by hand below with the
    // keypad modifier. The point arrives between 320 and 50.
    type(osnovica, QStringLiteral("320"));
    // The keypad's decimal key of a layout whose decimal is a point.
    QKeyEvent tocka(QEvent::KeyPress, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
    QApplication::sendEvent(osnovica, &tocka);
    type(osnovica, QStringLiteral("50"));
    // Were the point taken for a thousands separator or dropped, the value would be 32050. With
    // 320,50 the tax is 80,125, rounded to 80,13, which makes the total 400,63.
    EXPECT_EQ(f.osnovica.value(), 320.5L);
    pressReturn(osnovica);
    EXPECT_EQ(osnovica->text(), QStringLiteral("320,50"));
    EXPECT_EQ(widget<QLineEdit>("to_6")->text(), QStringLiteral("400,63"));
    EXPECT_TRUE(errors.isEmpty());
}

// On its way to "12a" the text passes through "1" and "12", which are amounts by themselves.
// Giving back the 5 must therefore also leave the derived tax as it was before the typing.
TEST_F(Page, ATextThatIsNoAmountGivesTheMessageAndThePreviousAmountBack) {
    auto* osnovica = widget<QLineEdit>("to_4");
    ASSERT_TRUE(osnovica);
    f.osnovica.setValue(5);
    const QString porez = f.porez.text();
    osnovica->selectAll();
    type(osnovica, QStringLiteral("12a"));
    // No message may come while the user is still typing, since an unfinished text is often not an
    // amount yet. Only Return, or leaving the field, judges it.
    EXPECT_TRUE(errors.isEmpty());
    pressReturn(osnovica);
    EXPECT_EQ(errors, QStringList{QStringLiteral("\"12a\" nije ispravan iznos.")});
    EXPECT_EQ(osnovica->text(), QStringLiteral("5,00"));
    EXPECT_EQ(f.osnovica.value(), 5);
    EXPECT_EQ(f.porez.text(), porez);

    // The next edit starts from the amount the field holds then.
    errors.clear();
    // Commits 7 and then fails with "x". The field must fall back to 7,00 and not to the 5,00 of
    // the first round, so the amount to return to has to be renewed with each edit.
    osnovica->selectAll();
    type(osnovica, QStringLiteral("7"));
    pressReturn(osnovica);
    osnovica->selectAll();
    type(osnovica, QStringLiteral("x"));
    pressReturn(osnovica);
    EXPECT_EQ(osnovica->text(), QStringLiteral("7,00"));
    EXPECT_EQ(errors.size(), 1);
}

// Someone scrolling a long page with the mouse over a combo must not change its value unnoticed.
TEST_F(Page, TheWheelChangesAComboOnlyWhileItHasTheFocus) {
    // Focus is only given to a widget in an active window, so the page has to be shown and
    // activated, and the pending events handled, before hasFocus() can mean anything.
    page->show();
    page->activateWindow();
    auto* naziv = widget<QLineEdit>("to_1");
    auto* combo = widget<QComboBox>("to_11");
    ASSERT_TRUE(naziv && combo);
    naziv->setFocus();
    QApplication::processEvents();
    f.godina.setItemIndex(0);
    // Sends one notch of the wheel, 120 units, towards the user, which in a combo means the next
    // item. The result tells whether the event was accepted; Qt hands one that is not on to the
    // parent, which can then scroll.
    auto turn = [combo] {
        const QPointF at(5, 5);
        QWheelEvent e(at, combo->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &e);
        return e.isAccepted();
    };
    EXPECT_FALSE(turn());
    EXPECT_EQ(f.godina.itemIndex(), 0);
    EXPECT_EQ(combo->currentIndex(), 0);
    // With Qt::WheelFocus, the usual policy of a combo, the wheel itself would give it the focus
    // and so get round the rule tested here.
    EXPECT_NE(combo->focusPolicy(), Qt::WheelFocus);
    combo->setFocus();
    EXPECT_TRUE(turn());
    EXPECT_EQ(combo->currentIndex(), 1);
}

// For an edit, text set by code does run the change handler, but once: if the widget sent the new
// text back to its control as though typed, the count would be 2 instead of 1.
TEST_F(Page, EngineChangesShowWithoutEchoing) {
    int runs = 0;
    f.naziv.setOnChange([&] { ++runs; });
    f.naziv.setText(QStringLiteral("Čakovec"));
    EXPECT_EQ(widget<QLineEdit>("to_1")->text(), QStringLiteral("Čakovec"));
    EXPECT_EQ(runs, 1);
    type(widget<QLineEdit>("to_1"), QStringLiteral("x"));
    EXPECT_EQ(f.naziv.text(), QStringLiteral("Čakovecx"));
    EXPECT_EQ(runs, 2);

    // One fill() by code has to reach a widget of every kind on the page: date, check box, combo,
    // memo, radio group and grid.
    f.fill();
    EXPECT_EQ(widget<QLineEdit>("to_7")->text(), QStringLiteral("31.12.2024"));
    EXPECT_TRUE(widget<QCheckBox>("to_8")->isChecked());
    EXPECT_EQ(widget<QComboBox>("to_11")->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(widget<QPlainTextEdit>("to_10")->toPlainText(), f.napomena.text());
    auto buttons = widget<QWidget>("to_9")->findChildren<QRadioButton*>();
    // The group's buttons are found in the order of its items, so buttons[2] is the third item,
    // the one that fill() chose.
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_TRUE(buttons[2]->isChecked());
    auto* grid = widget<QTableView>("sg_stavke");
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, 2)).toString(),
              QStringLiteral("Šišmiš / ždral | 5 $ kuna"));
}

// For a combo, code and user differ: an index set by code only moves the display, while the user's
// choice also runs the handler. Edits behave otherwise, see EngineChangesShowWithoutEchoing.
TEST_F(Page, UserChoicesRunTheHandlersCodeDoesNot) {
    int comboRuns = 0;
    f.godina.setOnChange([&] { ++comboRuns; });
    auto* combo = widget<QComboBox>("to_11");
    f.godina.setItemIndex(1);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(comboRuns, 0);
    // Qt emits activated only for a choice made by the user, while currentIndexChanged comes for
    // changes by code too. Emitting it by hand stands for the user's pick without opening the
    // list.
    Q_EMIT combo->activated(2);
    EXPECT_EQ(f.godina.itemIndex(), 2);
    EXPECT_EQ(comboRuns, 1);

    widget<QWidget>("to_9")->findChildren<QRadioButton*>()[1]->click();
    EXPECT_EQ(f.nacin.itemIndex(), 1);
    widget<QCheckBox>("to_8")->click();
    EXPECT_TRUE(f.ispravak.checked());

    std::vector<std::pair<int, int>> edits;
    f.stavke.setOnCellEdit([&](int c, int r) { edits.emplace_back(c, r); });
    auto* grid = widget<QTableView>("sg_stavke");
    // The model's index takes the row first and leaves out the grid's heading row, while cell()
    // takes the column first and counts that row. So index(0, 2) is cell(2, 1), and the edit
    // handler is told column 2, row 1.
    grid->model()->setData(grid->model()->index(0, 2), QStringLiteral("Novi opis"));
    EXPECT_EQ(f.stavke.cell(2, 1), QStringLiteral("Novi opis"));
    EXPECT_EQ(edits, (std::vector<std::pair<int, int>>{{2, 1}}));
    f.stavke.setCell(1, 1, QStringLiteral("5,00"));
    // A cell written by code appears in the view but is no edit, so the count stays at the one
    // made through the model.
    EXPECT_EQ(edits.size(), 1u);
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, 1)).toString(), QStringLiteral("5,00"));
}

// Qt does not support exceptions that leave an event handler, so whatever a form's handler throws
// has to be caught at the widget and passed on as a message. One key typed means one change and
// one message.
TEST_F(Page, AFailingHandlerIsReportedNotThrownIntoTheEventLoop) {
    f.oib.setOnChange([] { throw Error(QStringLiteral("OIB nije ispravan.")); });
    type(widget<QLineEdit>("to_3"), QStringLiteral("1"));
    EXPECT_EQ(errors, QStringList({"OIB nije ispravan."}));
}

// Leaving a field runs its exit handler, however often the user leaves it
// and whether or not the text changed; code and a switch of windows do not.
TEST_F(Page, LeavingAFieldRunsItsExitHandler) {
    int exits = 0;
    f.oib.setOnExit([&] { ++exits; });
    auto* edit = widget<QLineEdit>("to_3");
    // Sends the event alone without really moving the focus, so the same field can be left several
    // times in a row, each time with a chosen reason.
    const auto leave = [&](Qt::FocusReason reason) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(edit, &out);
    };
    // The text is changed by code here, to show that the exit handler depends on leaving the field
    // and not on the change.
    f.oib.setText(QStringLiteral("12345678903"));
    EXPECT_EQ(exits, 0);
    leave(Qt::TabFocusReason);
    leave(Qt::MouseFocusReason);
    EXPECT_EQ(exits, 2);
    // With these two reasons the user has not gone on to another field: the focus went to another
    // window or to a popup such as the context menu, and comes back afterwards.
    leave(Qt::ActiveWindowFocusReason);
    leave(Qt::PopupFocusReason);
    EXPECT_EQ(exits, 2);
    // A failing exit handler takes the same way to the user as a failing change handler.
    f.oib.setOnExit([] { throw Error(QStringLiteral("Popis nije spremljen.")); });
    leave(Qt::TabFocusReason);
    EXPECT_EQ(errors, QStringList({"Popis nije spremljen."}));
}

// Each case starts from 15.1.2024, so a refused text shows itself in three ways: the control keeps
// that date, the field shows it again, and the message quotes the text exactly as typed. 29.2. is
// accepted in 2024 and refused in 2023, and a year of two digits is refused rather than guessed.
TEST_F(Page, ADateFieldTakesTheDateAsTypedAndRefusesOnLeavingWhatIsNone) {
    auto* edit = widget<QLineEdit>("to_7");
    ASSERT_TRUE(edit);
    const QDate prije(2024, 1, 15);
    const struct {
        const char* typed;
        QDate date;          // invalid: no date, the field keeps the one before
        const char* quoted;  // what the message quotes
    } cases[] = {
        {"1.3.2024", {2024, 3, 1}, nullptr},
        {"01.03.2024", {2024, 3, 1}, nullptr},
        {"01.03.2024.", {2024, 3, 1}, nullptr},
        {"29.2.2024", {2024, 2, 29}, nullptr},
        {"5.11.2023", {2023, 11, 5}, nullptr},
        {"01032024", {2024, 3, 1}, nullptr},  // the field's own dots
        {"31.02.2024", {}, "31.02.2024"},
        {"29.2.2023", {}, "29.2.2023"},
        {"1.3.", {}, "1.3."},
        {"1.3.24", {}, "1.3.24"},
        {"13.13.2024", {}, "13.13.2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Resets both the date and the messages, so that no case can pass on what the one before
        // it left behind.
        f.datum.setDate(prije);
        errors.clear();
        edit->selectAll();
        type(edit, QString::fromLatin1(c.typed));
        // Typing alone decides nothing; losing the focus is what reads the text as a date.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
        // A case without a date has a default QDate, which is invalid, and that selects the branch
        // for refused texts. Only those cases have a text in "quoted", so the null pointers of the
        // others are not read there.
        if (c.date.isValid()) {
            EXPECT_EQ(f.datum.date(), c.date);
            EXPECT_EQ(edit->text(), c.date.toString(QStringLiteral("dd.MM.yyyy")));
            EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        } else {
            EXPECT_EQ(f.datum.date(), prije);
            EXPECT_EQ(edit->text(), QStringLiteral("15.01.2024"));
            EXPECT_EQ(errors, QStringList{PorukaNijeDatum(QString::fromLatin1(c.quoted))});
        }
    }
    // Return shows a typed date as the field keeps it; emptying the field
    // empties the date without a word.
    edit->selectAll();
    type(edit, QStringLiteral("1.3.2024"));
    pressReturn(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("01.03.2024"));
    errors.clear();
    edit->selectAll();
    // Delete on the selected text leaves the field empty. An empty field means no date and is
    // accepted, unlike a text that cannot be read, which brings back the date before.
    QKeyEvent brisi(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(edit, &brisi);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
    EXPECT_FALSE(f.datum.date().isValid());
    EXPECT_TRUE(errors.isEmpty());
}

// The first row is in order and only the second names a control the registry lacks, so one bad row
// is enough to refuse the whole table instead of giving a page with a gap.
TEST(WidgetFactory, ATableNamingAMissingControlBuildsNothing) {
    TestObrazac f;
    const FieldTable table = {{QStringLiteral("Naziv"), QStringLiteral("to_1"), ControlKind::Edit},
                              {QStringLiteral("Nema"), QStringLiteral("to_99"), ControlKind::Edit}};
    EXPECT_THROW(buildPage(f.reg, table), Error);
    // The control exists but is listed as another kind. That has to be refused too, as the widget
    // made for an amount would not fit an edit.
    const FieldTable wrongKind = {
        {QStringLiteral("Naziv"), QStringLiteral("to_1"), ControlKind::Amount}};
    EXPECT_THROW(buildPage(f.reg, wrongKind), Error);
}

TEST(WidgetFactory, EveryLineHasItsLabel) {
    TestObrazac f;
    std::unique_ptr<QWidget> page(buildPage(f.reg, TestObrazac::fields()));
    for (const FieldRow& row : TestObrazac::fields()) {
        QWidget* w = page->findChild<QWidget*>(row.name);
        ASSERT_NE(w, nullptr) << row.name.toStdString();
        bool labelled = false;
        // A label belongs to a field through its buddy, which also makes a mnemonic in the label
        // move the focus there. Checking the buddy as well as the text finds labels that are right
        // but tied to the neighbouring field.
        for (QLabel* l : page->findChildren<QLabel*>())
            if (l->buddy() == w && l->text() == row.label) labelled = true;
        EXPECT_TRUE(labelled) << row.name.toStdString();
    }
}

TEST(ControlWidgets, PageControlAndMemoFollowBothWays) {
    PageControl pc(QStringLiteral("pc_obrasci"));
    pc.setPages({QStringLiteral("PDV"), QStringLiteral("PDV-S")});
    int runs = 0;
    pc.setOnChange([&] { ++runs; });
    // Created without a parent, so the unique_ptr owns the widget. It is declared after its
    // control and goes first.
    std::unique_ptr<QWidget> w(createControlWidget(pc));
    auto* tabs = qobject_cast<QTabWidget*>(w.get());
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("PDV-S"));
    // QTabWidget reports a changed tab whoever changed it, so the widget has to tell its own
    // updates from the user's, or this call would run the handler as well.
    pc.setActivePage(1);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(runs, 0);
    tabs->setCurrentIndex(0);  // the user's tab click
    EXPECT_EQ(pc.activePage(), 0);
    EXPECT_EQ(runs, 1);

    MemoControl memo(QStringLiteral("m_1"));
    std::unique_ptr<QWidget> mw(createControlWidget(memo));
    auto* edit = qobject_cast<QPlainTextEdit*>(mw.get());
    ASSERT_NE(edit, nullptr);
    // The trailing line break gives no further entry in lines(), which stays {"prvi"}. The widget
    // must not be refilled from those lines after the user's input, or the new line just opened
    // with Enter would vanish under the cursor.
    edit->setPlainText(QStringLiteral("prvi\n"));  // Enter at the end of the first line
    EXPECT_EQ(memo.lines(), QStringList({"prvi"}));
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("prvi\n"));
    // Lines set by code are the other case: they do replace the text shown.
    memo.setLines({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("a\nb"));
}

// Grid row 0 holds the headings and column 0 the labels, so the first control stands at (1, 1) and
// a row without a label moves one column on, to (1, 2). The third row has a label but no control;
// it leaves column 1 empty, which puts the total at (2, 2), under the second heading.
TEST(WidgetFactory, ARowWithoutALabelStandsBesideTheRowBeforeUnderItsHeading) {
    TestObrazac f;
    const FieldTable table = {
        {QStringLiteral("Osnovica i porez"), QStringLiteral("to_4"), ControlKind::Amount},
        {QString(), QStringLiteral("to_5"), ControlKind::Amount},
        {QStringLiteral("Samo ukupno"), QString(), ControlKind::Amount},
        {QString(), QStringLiteral("to_6"), ControlKind::Amount},
    };
    std::unique_ptr<QWidget> page(
        buildPage(f.reg, table, nullptr, {QStringLiteral("Osnovica"), QStringLiteral("Porez")}));
    auto* grid = qobject_cast<QGridLayout*>(page->layout());
    ASSERT_NE(grid, nullptr);
    const auto position = [&](const char* name) {
        int row = -1, col = -1, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(page->findChild<QWidget*>(QLatin1String(name))), &row,
                              &col, &rs, &cs);
        return std::pair(row, col);
    };
    EXPECT_EQ(position("to_4"), std::pair(1, 1));
    EXPECT_EQ(position("to_5"), std::pair(1, 2));
    EXPECT_EQ(position("to_6"), std::pair(2, 2));
    EXPECT_EQ(page->findChildren<QLabel*>().size(), 4);  // two lines, two headings
}

TEST(WidgetFactory, ARowBesideStandsWithItsLabelOnTheLineOfTheRowBefore) {
    ControlRegistry reg;
    FieldTable table = {
        {QStringLiteral("Primatelj"), QStringLiteral("bt_prvi"), ControlKind::Button},
        {QString(), QStringLiteral("bt_zadnji"), ControlKind::Button},
        {QStringLiteral("Primatelji"), QStringLiteral("cb_primatelji"), ControlKind::Combo},
        {QStringLiteral("Unos"), QStringLiteral("bt_novi"), ControlKind::Button},
    };
    // Set afterwards, because the rows above give only their first three members. It makes the
    // combo's row stay on the line of the buttons although it has a label, which would otherwise
    // start a new line.
    table[2].column = kBeside;
    reg.addFields(table);
    std::unique_ptr<QWidget> page(buildPage(reg, table));
    // Positions are only known once the page is shown and its layout has run, so the events are
    // handled before anything is measured.
    page->show();
    QApplication::processEvents();
    // Measures in the page's coordinates, so widgets can be compared even if they sit in different
    // containers inside it.
    const auto rect = [&](const QWidget* w) {
        return QRect(w->mapTo(page.get(), QPoint()), w->size());
    };
    const auto* zadnji = page->findChild<QWidget*>(QStringLiteral("bt_zadnji"));
    const auto* combo = page->findChild<QWidget*>(QStringLiteral("cb_primatelji"));
    const auto* novi = page->findChild<QWidget*>(QStringLiteral("bt_novi"));
    ASSERT_TRUE(zadnji && combo && novi);
    QLabel* label = nullptr;
    for (QLabel* l : page->findChildren<QLabel*>())
        if (l->buddy() == combo) label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Primatelji"));
    // Label and combo on the buttons' line, after them; the next label starts a line.
    for (const QWidget* w : {static_cast<const QWidget*>(label), combo}) {
        // The rectangle is a band as high as the button and far wider than the page, so this asks
        // only for an overlap in height. A label and a button on one line may differ in height,
        // and equal tops would be too strict.
        EXPECT_TRUE(rect(w).intersects(QRect(0, rect(zadnji).top(), 10000, rect(zadnji).height())));
        EXPECT_GT(rect(w).left(), rect(zadnji).right());
    }
    EXPECT_LT(rect(label).right(), rect(combo).left());
    EXPECT_GT(rect(novi).top(), rect(zadnji).bottom());
}

TEST(WidgetFactory, AnEditFollowsALengthAndAReadOnlyTextTheFormSetsLater) {
    ControlRegistry reg;
    const FieldTable table = {
        {QStringLiteral("Naziv"), QStringLiteral("ed_naziv"), ControlKind::Edit},
        {QStringLiteral("Izrađeno"), QStringLiteral("ed_izradeno"), ControlKind::Edit, {}, true, 4},
    };
    reg.addFields(table);
    std::unique_ptr<QWidget> page(buildPage(reg, table));
    // Wide enough that the layout need not squeeze any field, so the widths measured below come
    // from the fields' own rules.
    page->resize(1300, 200);
    page->show();
    auto* naziv = page->findChild<QLineEdit*>(QStringLiteral("ed_naziv"));
    auto* izradeno = page->findChild<QLineEdit*>(QStringLiteral("ed_izradeno"));
    ASSERT_TRUE(naziv && izradeno);
    // Widths are compared with that of n zeros in the field's own font, and as limits rather than
    // exact pixels, because frame and margins depend on the style.
    const auto znakova = [&](int n) {
        return naziv->fontMetrics().horizontalAdvance(QString(n, u'0'));
    };
    // A changed length or text only asks for a new layout, which Qt does later from the event
    // queue. Without handling the events, the old width would be read.
    const auto sirina = [&](QLineEdit* e) {
        QApplication::processEvents();
        return e->width();
    };

    // A code's length makes the field narrow, a name's wide.
    reg.get<EditControl>(QStringLiteral("ed_naziv")).setMaxLength(2);
    // Both limits leave room: a length of 2 has to stay below six characters, and one of 128 has
    // to reach at least forty, though not its full length.
    EXPECT_LT(sirina(naziv), znakova(6));
    reg.get<EditControl>(QStringLiteral("ed_naziv")).setMaxLength(128);
    EXPECT_GE(sirina(naziv), znakova(40));

    // A read-only text longer than its length shows whole.
    EXPECT_LT(sirina(izradeno), znakova(8));
    const QString sada = QStringLiteral("2026-12-17T07:25:07");
    reg.get<EditControl>(QStringLiteral("ed_izradeno")).setText(sada);
    // The text has 19 characters and the field's length is 4. The 8 pixels on top ask for some
    // room for the frame, without which the end of the text would be cut off.
    EXPECT_GT(sirina(izradeno), izradeno->fontMetrics().horizontalAdvance(sada) + 8);
}

TEST(ControlWidgets, AnEditRefusesWhatItsRulesRefuseAsTypedAndCanHideItsText) {
    const struct {
        bool digitsOnly;
        bool noX;
        const char* typed;
        const char* held;
    } cases[] = {
        {false, false, "a1x", "a1x"},
        {true, false, "a1x2", "12"},
        {false, true, "a1x", "a1"},
        {true, true, "x1a2", "12"},
    };
    // A refused key drops only itself and the typing goes on: of "a1x2" a digit field holds "12".
    // With both rules set, a character has to pass both.
    for (const auto& c : cases) {
        EditControl e(QStringLiteral("ed"));
        e.setNumbersOnly(c.digitsOnly);
        if (c.noX) e.setTypingRule([](const QString& t) { return !t.contains(u'x'); });
        std::unique_ptr<QWidget> w(createControlWidget(e));
        type(w.get(), QString::fromLatin1(c.typed));
        EXPECT_EQ(e.text(), QString::fromLatin1(c.held)) << c.typed;
        // Text set by code is kept whatever the rules.
        e.setText(QStringLiteral("x-y"));
        // The rules guard typing only. "x-y" breaks both of them and still has to be shown, since
        // a value loaded by the form must not be lost or changed by the display.
        EXPECT_EQ(qobject_cast<QLineEdit*>(w.get())->text(), QStringLiteral("x-y"));
    }

    EditControl lozinka(QStringLiteral("ed_lozinka"));
    std::unique_ptr<QWidget> w(createControlWidget(lozinka));
    auto* edit = qobject_cast<QLineEdit*>(w.get());
    EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
    // Set after the widget was created, so the change has to reach a widget that already exists.
    lozinka.setPassword(true);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
}

// The Delete key reaches the form's handler with the current cell, and only
// a grid that has one takes it.
TEST(ControlWidgets, DeleteOnAGridCellRunsTheFormsHandlerWithThatCell) {
    // Two fixed rows make the difference visible: the cell in grid row 3 is row 1 of the view. The
    // handler has to get the grid's own numbers, column first, so {2, 3} and not {2, 1}.
    GridControl g(QStringLiteral("sg_DI"));
    g.grid().setColCount(4);
    g.grid().setRowCount(5);
    g.grid().setFixedRows(2);
    std::vector<std::pair<int, int>> pozivi;
    g.setOnKeyDelete([&](int col, int row) { pozivi.emplace_back(col, row); });
    std::unique_ptr<QWidget> w(createControlWidget(g));
    g.grid().setCurrentCell(2, 3);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &del);
    EXPECT_EQ(pozivi, (std::vector<std::pair<int, int>>{{2, 3}}));

    GridControl bez(QStringLiteral("sg_1"));
    bez.grid().setColCount(2);
    bez.grid().setRowCount(2);
    std::unique_ptr<QWidget> w2(createControlWidget(bez));
    // The grid without a handler gets the very same event and must simply let it pass.
    QApplication::sendEvent(w2.get(), &del);  // no handler: nothing happens
    EXPECT_FALSE(bez.handlesKeyDelete());
}

// A refused key says why where the field carries a message, and only there.
TEST(ControlWidgets, AnEditWithARefusalMessageShowsItForEachRefusedKey) {
    QStringList shown;
    setControlErrorReporter([&](const QString& m, QWidget*) { shown << m; });
    // Both rounds type "1a2b" and hold "12", so the message changes nothing in what is refused.
    // With a message there are two, one each for "a" and "b".
    for (const bool withMessage : {true, false}) {
        shown.clear();
        EditControl oib(QStringLiteral("KD_5"));
        oib.setNumbersOnly(true);
        if (withMessage) oib.setRefusalMessage(QStringLiteral("Otipkati samo broj!"));
        std::unique_ptr<QWidget> w(createControlWidget(oib));
        type(w.get(), QStringLiteral("1a2b"));
        EXPECT_EQ(oib.text(), QStringLiteral("12"));
        EXPECT_EQ(shown, withMessage ? QStringList(2, QStringLiteral("Otipkati samo broj!"))
                                     : QStringList());
    }
    // The reporter refers to the local list above, so it has to go before the test returns.
    setControlErrorReporter(nullptr);
}

// A full digit field takes a number typed over its selected text, Ctrl+A
// selecting it whatever text the keyboard gives that key; a refused key is
// named where the message asks for it.
TEST(ControlWidgets, ADigitFieldFullToItsLimitTakesANumberTypedOverItsSelection) {
    QStringList shown;
    setControlErrorReporter([&](const QString& m, QWidget*) { shown << m; });
    EditControl oib(QStringLiteral("jpd_1_7"));
    oib.setNumbersOnly(true);
    oib.setMaxLength(11);
    oib.setRefusalMessage(QStringLiteral("Oznaka nije broj: %1"));
    std::unique_ptr<QWidget> w(createControlWidget(oib));
    type(w.get(), QStringLiteral("94577403194"));
    // The twelfth digit is refused because the field is full, not because of its kind, and so
    // gives no message; the list checked at the end holds only the "x".
    type(w.get(), QStringLiteral("5"));
    EXPECT_EQ(oib.text(), QStringLiteral("94577403194"));
    // A keyboard may give Ctrl+A a control character as its text. It must be seen as a shortcut,
    // or the digit rule would refuse it and nothing would be selected.
    QTest::keyClick(w.get(), Qt::Key_A, Qt::ControlModifier);
    // The first 6 replaces all eleven selected digits, so the limit must count the selection as
    // gone. Ten digits are then in, the "x" is refused and named in place of %1, and the last 0 is
    // the eleventh.
    type(w.get(), QStringLiteral("6943515153x0"));
    EXPECT_EQ(oib.text(), QStringLiteral("69435151530"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("Oznaka nije broj: x")});
    setControlErrorReporter(nullptr);
}

// Typing stops at the memo's limit, line breaks counted as its export writes
// them; what the code sets is shown whole.
TEST(ControlWidgets, AMemoRefusesTypingPastItsLimit) {
    MemoControl memo(QStringLiteral("m_1"));
    memo.setMaxLength(10);
    std::unique_ptr<QWidget> w(createControlWidget(memo));
    auto* edit = qobject_cast<QPlainTextEdit*>(w.get());
    ASSERT_NE(edit, nullptr);
    // Of ten letters eight stay: the line's break counts as two characters, and 8 + 2 reaches the
    // limit of 10.
    type(edit, QStringLiteral("abcdefghij"));
    EXPECT_EQ(memo.lines(), QStringList({QStringLiteral("abcdefgh")}));
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("abcdefgh"));
    // The first line alone already fills the limit, yet both are shown whole, because shortening
    // them would lose text the form has loaded.
    memo.setLines({QStringLiteral("0123456789"), QStringLiteral("x")});
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("0123456789\nx"));
}

// A time picker shows the control's time and gives it the user's.
TEST(ControlWidgets, ATimePickerFollowsBothWays) {
    DateControl vrijeme(QStringLiteral("dt_vrijeme"));
    // Has to come before the widget is created, as it decides that the control gets a time picker
    // and not a date field.
    vrijeme.setShowsTime(true);
    vrijeme.setDate(QDate(2023, 1, 31));
    vrijeme.setTime(QTime(10, 15, 0));
    std::unique_ptr<QWidget> w(createControlWidget(vrijeme));
    auto* edit = qobject_cast<QTimeEdit*>(w.get());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->time(), QTime(10, 15, 0));
    EXPECT_EQ(edit->displayFormat(), QStringLiteral("HH:mm:ss"));
    vrijeme.setTime(QTime(11, 0, 5));
    EXPECT_EQ(edit->time(), QTime(11, 0, 5));
    // Qt reports a time set this way just as one entered by the user, so it stands for the user's
    // input. The date below must survive it, since the picker shows only the time.
    edit->setTime(QTime(14, 30, 0));
    EXPECT_EQ(vrijeme.time(), QTime(14, 30, 0));
    EXPECT_EQ(vrijeme.date(), QDate(2023, 1, 31));
}

TEST(ControlWidgets, SpinCheckListPanelAndEnabledFollowTheirControls) {
    SpinEditControl spin(QStringLiteral("se_god"));
    spin.setRange(1, 10);
    // Range and value are set before the widget exists, so it has to read them when created and
    // not only follow later changes.
    spin.setValue(2);
    CheckListControl list(QStringLiteral("cbObrasci"));
    list.setItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    list.setColumns(2);
    PanelControl panel(QStringLiteral("pn_pdb"));
    panel.setCaption(QStringLiteral("PD"));
    std::unique_ptr<QWidget> s(createControlWidget(spin));
    std::unique_ptr<QWidget> l(createControlWidget(list));
    std::unique_ptr<QWidget> p(createControlWidget(panel));

    auto* box = qobject_cast<QSpinBox*>(s.get());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->maximum(), 10);
    EXPECT_EQ(box->value(), 2);
    box->setValue(7);  // as the user's arrows
    EXPECT_EQ(spin.value(), 7);
    spin.setValue(3);
    EXPECT_EQ(box->value(), 3);

    // The boxes are named after the list with the item's index from 0, so "_1" is the second item.
    auto* b = l->findChild<QCheckBox*>(QStringLiteral("cbObrasci_1"));
    ASSERT_TRUE(b);
    b->click();
    EXPECT_TRUE(list.checked(1));
    list.setItemEnabled(1, false);
    EXPECT_FALSE(b->isEnabled());
    // Two columns: the third item heads the second.
    auto* grid = qobject_cast<QGridLayout*>(l->layout());
    ASSERT_TRUE(grid);
    int row = -1, col = -1, rs = 0, cs = 0;
    // The items run down the columns: three in two columns make 2 + 1, so item 2 stands at row 0,
    // column 1. Filled row by row, it would be at row 1, column 0.
    grid->getItemPosition(grid->indexOf(l->findChild<QCheckBox*>(QStringLiteral("cbObrasci_2"))),
                          &row, &col, &rs, &cs);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 1);

    auto* group = qobject_cast<QGroupBox*>(p.get());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->title(), QStringLiteral("PD"));
    panel.setEnabled(false);
    EXPECT_FALSE(group->isEnabled());
    spin.setEnabled(false);
    EXPECT_FALSE(box->isEnabled());
    spin.setEnabled(true);
    EXPECT_TRUE(box->isEnabled());
}

// A radio item with a hint of its own shows it where the mouse rests on it;
// one without shows the group's.
TEST(ControlWidgets, ARadioItemShowsItsOwnHintOrElseTheGroups) {
    RadioGroupControl r(QStringLiteral("rb_ispis"));
    r.setItems({QStringLiteral("Odabrani"), QStringLiteral("od - do"), QStringLiteral("Godina")});
    r.setHint(QStringLiteral("Skupina"));
    // Two hints for three items: the empty one and the one not given at all both fall back to the
    // group's hint. The first also shows that a CR LF in a hint comes out as a single line break.
    r.setItemHints({QStringLiteral("Odabrati.\r\nPrvi"), QString()});
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The window takes the widget over as its child. It is declared after the control, so the
    // buttons are gone before the control they refer to.
    layout->addWidget(createControlWidget(r, &window));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto gumb = [&window](const char* tekst) -> QRadioButton* {
        for (QRadioButton* b : window.findChildren<QRadioButton*>())
            if (b->text() == QString::fromUtf8(tekst)) return b;
        return nullptr;
    };
    // The text is copied before the tip is taken down, because QToolTip::text() is empty once no
    // tip is visible.
    const auto hint = [](QRadioButton* b) {
        test::zadrziMis(b);
        const QString t = QToolTip::text();
        QToolTip::hideText();
        return t;
    };
    ASSERT_TRUE(gumb("Odabrani") && gumb("od - do") && gumb("Godina"));
    EXPECT_EQ(hint(gumb("Odabrani")), QStringLiteral("Odabrati.\nPrvi"));
    EXPECT_EQ(hint(gumb("od - do")), QStringLiteral("Skupina"));
    EXPECT_EQ(hint(gumb("Godina")), QStringLiteral("Skupina"));

    // The form gives the last item its own later.
    r.setItemHints({QString(), QString(), QStringLiteral("Cijela godina.")});
    // A new list replaces the old one as a whole, so the first item loses its own hint and shows
    // the group's again.
    EXPECT_EQ(hint(gumb("Odabrani")), QStringLiteral("Skupina"));
    EXPECT_EQ(hint(gumb("Godina")), QStringLiteral("Cijela godina."));
}

TEST(ControlWidgets, AGridsCurrentCellFollowsTheViewBothWaysAndItsCellsTakeTheFormsAlignment) {
    GridControl c(QStringLiteral("sg_lista"));
    Grid& g = c.grid();
    g.setColCount(3);
    g.setRowCount(4);
    g.setFixedCols(0);
    g.setCell(0, 0, QStringLiteral("Naslov"));
    // An empty alignment leaves the cell to the grid's default. The function is asked with the
    // grid's own column and row, in which row 0 is the heading.
    c.setCellAlignment([](int col, int row) -> Qt::Alignment {
        return row > 0 && col == 2 ? Qt::AlignRight : Qt::Alignment();
    });
    std::unique_ptr<QWidget> w(createControlWidget(c));
    auto* view = qobject_cast<QTableView*>(w.get());
    ASSERT_TRUE(view);
    std::vector<int> redci;
    QObject::connect(&g, &Grid::currentCellChanged, [&](int, int row) { redci.push_back(row); });

    // The view does not count the heading row, so its row 2 is the grid's row 3. The columns
    // agree, as there are no fixed ones.
    view->setCurrentIndex(view->model()->index(2, 1));  // a click on the grid's row 3
    EXPECT_EQ(g.currentRow(), 3);
    EXPECT_EQ(g.currentCol(), 1);
    EXPECT_EQ(redci, std::vector<int>({3}));
    g.setCurrentCell(2, 1);
    EXPECT_EQ(view->currentIndex().row(), 0);
    EXPECT_EQ(view->currentIndex().column(), 2);
    // Moving the view's current cell makes the view report a change of its own. Were that passed
    // back to the grid as a new choice, row 1 could be listed twice.
    EXPECT_EQ(redci, std::vector<int>({3, 1})) << "no echo back from the view";

    const auto poravnanje = [&](int row, int col) {
        return view->model()->index(row, col).data(Qt::TextAlignmentRole).toInt();
    };
    // The value may carry a vertical alignment as well, so only the bit for the right edge is
    // compared.
    EXPECT_EQ(poravnanje(0, 2) & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(poravnanje(0, 1) & Qt::AlignRight, 0);
}

TEST(ControlWidgets, AButtonsKeyIsItsShortcut) {
    ButtonControl b(QStringLiteral("SpeedButton13"));
    b.setShortcut(QStringLiteral("F4"));
    std::unique_ptr<QWidget> w(createControlWidget(b));
    auto* gumb = qobject_cast<QPushButton*>(w.get());
    ASSERT_TRUE(gumb);
    EXPECT_EQ(gumb->shortcut(), QKeySequence(Qt::Key_F4));
}

TEST(ControlWidgets, ADisabledFieldShowsItsTintAndTakesTypingWhenEnabledAgain) {
    EditControl naziv(QStringLiteral("ob_6"));
    EditControl oib(QStringLiteral("ob_7"));
    naziv.setDisabledTint(ControlColor{207, 231, 250});
    std::unique_ptr<QWidget> n(createControlWidget(naziv));
    std::unique_ptr<QWidget> o(createControlWidget(oib));
    const QColor plava(207, 231, 250);
    // A palette keeps separate colours for the disabled state, so the tint can be checked while
    // the field is still enabled.
    EXPECT_EQ(n->palette().color(QPalette::Disabled, QPalette::Base), plava);
    EXPECT_NE(o->palette().color(QPalette::Disabled, QPalette::Base), plava)
        << "a field without a tint keeps the style's";

    // A handler switches the field off and on.
    naziv.setEnabled(false);
    EXPECT_FALSE(n->isEnabled());
    EXPECT_EQ(n->palette().color(QPalette::Disabled, QPalette::Base), plava);
    naziv.setEnabled(true);
    EXPECT_TRUE(n->isEnabled());
    auto* e = qobject_cast<QLineEdit*>(n.get());
    ASSERT_NE(e, nullptr);
    // Being enabled is not enough for typing: a field left read-only after it was switched off
    // would look right and still refuse every key.
    EXPECT_FALSE(e->isReadOnly());

    naziv.setDisabledTint(std::nullopt);
    // Compared with the field that never had a tint and not with a fixed colour, because the style
    // decides what the untinted colour is.
    EXPECT_EQ(n->palette().color(QPalette::Disabled, QPalette::Base),
              o->palette().color(QPalette::Disabled, QPalette::Base));
}

TEST(ControlWidgets, ATreeShowsItsNodesExpandedWithHintsAndItsSelectionFollowsBothWays) {
    TreeControl t(QStringLiteral("fc_1"));
    // The nodes come as a flat list whose last number is the depth, so the second hangs under the
    // first. The control counts in list order: Str. A is 0, its child 1 and Str. B 2, although
    // Str. B is the tree's top-level item 1.
    t.setNodes({{QStringLiteral("Str. A"), QStringLiteral("A"), QStringLiteral("Stranica A"), 0},
                {QStringLiteral("I.-IV."), QStringLiteral("A"), QStringLiteral("Oznaka"), 1},
                {QStringLiteral("Str. B"), QStringLiteral("B"), {}, 0}});
    std::vector<int> clicks;
    int changes = 0;
    t.setOnChange([&] { ++changes; });
    t.setOnClick([&](int i) { clicks.push_back(i); });
    std::unique_ptr<QWidget> w(createControlWidget(t));
    auto* tree = qobject_cast<QTreeWidget*>(w.get());
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->objectName(), QStringLiteral("fc_1"));
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* a = tree->topLevelItem(0);
    ASSERT_EQ(a->childCount(), 1);
    EXPECT_TRUE(a->isExpanded());
    EXPECT_EQ(a->child(0)->text(0), QStringLiteral("I.-IV."));
    EXPECT_EQ(a->child(0)->toolTip(0), QStringLiteral("Oznaka"));
    EXPECT_EQ(changes, 0);

    // Unlike a combo's index, a selection set by code runs the change handler too, and exactly
    // once although the tree reports its new current item as well.
    t.setSelected(1);
    EXPECT_EQ(tree->currentItem(), a->child(0));
    EXPECT_EQ(changes, 1);
    tree->setCurrentItem(tree->topLevelItem(1));  // as the user's arrow key
    EXPECT_EQ(t.selected(), 2);
    EXPECT_EQ(changes, 2);
    // A click both selects the node and runs the click handler with its index in the flat list.
    Q_EMIT tree->itemClicked(a, 0);
    EXPECT_EQ(t.selected(), 0);
    EXPECT_EQ(clicks, std::vector<int>{0});
}

TEST(ControlWidgets, ATreeWithCheckBoxesShowsAndTakesTheTicksWithoutRunningItsHandler) {
    TreeControl t(QStringLiteral("tv_djeca"));
    t.setNodes({{QStringLiteral("prvo"), QStringLiteral("1")},
                {QStringLiteral("drugo"), QStringLiteral("2")},
                {QStringLiteral("treće"), QStringLiteral("3")}});
    int changes = 0;
    t.setOnChange([&] { ++changes; });
    std::unique_ptr<QWidget> w(createControlWidget(t));
    auto* tree = qobject_cast<QTreeWidget*>(w.get());
    ASSERT_TRUE(tree);
    // Without data for this role Qt draws no box at all; an unchecked state would already draw an
    // empty one.
    EXPECT_FALSE(tree->topLevelItem(0)->data(0, Qt::CheckStateRole).isValid());

    t.setCheckBoxes(true);
    t.setChecked(1, true);
    EXPECT_EQ(tree->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(tree->topLevelItem(1)->checkState(0), Qt::Checked);
    // Qt reports a changed item in the same way for this call and for a click on the box, so the
    // control takes the tick as the user's.
    tree->topLevelItem(2)->setCheckState(0, Qt::Checked);  // as the user's click
    tree->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(t.checked(1));
    EXPECT_TRUE(t.checked(2));
    EXPECT_EQ(changes, 0);
}

TEST(ControlWidgets, ATreeDrawsHeadingsBoldAndTicksRadioAndCheckItemsThroughTheControl) {
    using K = TreeNodeKind;
    TreeControl t(QStringLiteral("tv1"));
    t.setNodes({{QStringLiteral("Naziv"), {}, {}, 0, K::Heading},
                {QStringLiteral("Alfa"), {}, {}, 1, K::Radio},
                {QStringLiteral("Beta"), {}, {}, 1, K::Radio},
                {QStringLiteral("Ana"), {}, {}, 1, K::Check}});
    std::vector<int> ticks;
    t.setOnToggle([&](int i) { ticks.push_back(i); });
    std::unique_ptr<QWidget> w(createControlWidget(t));
    auto* tree = qobject_cast<QTreeWidget*>(w.get());
    ASSERT_NE(tree, nullptr);
    QTreeWidgetItem* naziv = tree->topLevelItem(0);
    EXPECT_TRUE(naziv->font(0).bold());
    EXPECT_FALSE(naziv->data(0, Qt::CheckStateRole).isValid()) << "a heading has no tick";
    // Nodes 1 and 2 are radio items under one heading, so ticking the second takes the tick from
    // the first. That removal is not the user's doing and must not run the handler, hence {1, 2}
    // and no third entry.
    naziv->child(0)->setCheckState(0, Qt::Checked);
    naziv->child(1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(ticks, (std::vector<int>{1, 2}));
    EXPECT_EQ(naziv->child(0)->checkState(0), Qt::Unchecked) << "the other radio item unticked";
    EXPECT_TRUE(t.checked(2));
    t.setChecked(3, true);
    EXPECT_EQ(naziv->child(2)->checkState(0), Qt::Checked);
}

// A tick whose handler rebuilds the tree (a company's workers listed under
// it) leaves the ticked item usable until Qt is done with it.
TEST(ControlWidgets, ATickThatRebuildsTheTreeShowsTheNewNodes) {
    using K = TreeNodeKind;
    TreeControl t(QStringLiteral("tv1"));
    t.setNodes({{QStringLiteral("Naziv"), {}, {}, 0, K::Heading},
                {QStringLiteral("Alfa"), {}, {}, 1, K::Radio},
                {QStringLiteral("Radnici"), {}, {}, 0, K::Heading}});
    // Runs while Qt is still reporting the change of the ticked item. The new nodes have depth 0
    // here because it counts from the node they are put under, node 2.
    t.setOnToggle([&](int) {
        t.replaceChildren(2, {{QStringLiteral("Šarić, Ana"), {}, {}, 0, K::Check},
                              {QStringLiteral("Čop, Ivo"), {}, {}, 0, K::Check}});
    });
    std::unique_ptr<QWidget> w(createControlWidget(t));
    auto* tree = qobject_cast<QTreeWidget*>(w.get());
    ASSERT_NE(tree, nullptr);
    tree->topLevelItem(0)->child(0)->setCheckState(0, Qt::Checked);
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    // Fetched only after the tick, since the rebuild may have replaced the items, and a pointer
    // taken earlier could be to one about to go.
    QTreeWidgetItem* radnici = tree->topLevelItem(1);
    ASSERT_EQ(radnici->childCount(), 2);
    EXPECT_EQ(radnici->child(1)->text(0), QStringLiteral("Čop, Ivo"));
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->checkState(0), Qt::Checked);
    // Items taken out by the rebuild may only be deleted once control is back in the event loop.
    // The new ones, read again afterwards, must not go with them.
    QApplication::processEvents();  // the old items go
    EXPECT_EQ(radnici->child(0)->text(0), QStringLiteral("Šarić, Ana"));
}

TEST(ControlWidgets, ACalendarPicksADayOrARunWithShiftAndReportsPaging) {
    MonthCalendarControl k(QStringLiteral("kal_od"));
    k.setDay(QDate(2024, 3, 5));
    int klikovi = 0, mjeseci = 0;
    k.setOnClick([&] { ++klikovi; });
    k.setOnMonthView([&] { ++mjeseci; });
    std::unique_ptr<QWidget> w(createCalendarWidget(k));
    auto* c = qobject_cast<QCalendarWidget*>(w.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->selectedDate(), QDate(2024, 3, 5));
    // A plain click sets both ends of the run to the same day and runs the click handler once.
    Q_EMIT c->clicked(QDate(2024, 3, 12));
    EXPECT_EQ(k.date(), QDate(2024, 3, 12));
    EXPECT_EQ(k.endDate(), QDate(2024, 3, 12));
    EXPECT_EQ(klikovi, 1);
    // The run includes the 14th, between its ends, and stops before the 16th, whose background has
    // to stay empty. The mark is compared with the palette's highlight, as the colour depends on
    // the style.
    k.setRange(QDate(2024, 3, 12), QDate(2024, 3, 15));
    EXPECT_EQ(c->dateTextFormat(QDate(2024, 3, 14)).background(), c->palette().highlight())
        << "the run is marked";
    EXPECT_EQ(c->dateTextFormat(QDate(2024, 3, 16)).background(), QBrush());
    // Turning the page only reports the month now shown; it is counted apart from the clicks on
    // days.
    c->setCurrentPage(2024, 4);
    EXPECT_EQ(mjeseci, 1);
    EXPECT_EQ(k.shownMonth(), 4);
}

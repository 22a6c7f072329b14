/*
 * Checks a view that shows a sheet: a grid together with the rules that say which cells can be
 * edited, with what editor and how they look. The tests mostly go in through the view, by opening
 * editors, sending keys and clicks or setting model data, and then read the grid, since an
 * accepted edit ends up there. Others change the grid, its row marks or the sheet and read the
 * view. Grid calls take the column first and model indexes the row first, so the same cell appears
 * with its numbers swapped.
 */
#include "platform/grid/ui/sheet_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QTest>

#include "platform/grid/grid_rows.h"
#include "platform/grid/ui/sheet_keys_view.h"
#include "platform/grid/ui/sheet_sort.h"

using namespace veltrano;

namespace {
// Three columns by four rows, with one rule that opens rows 1 to 3 of columns 1 and 2 to number
// entry. Row 0 and column 0 stay locked. Tests add rules on top of it: a later rule wins in the
// fields it sets, and the others keep their value, so a cell given a List editor is still editable
// without saying so.
struct Fixture {
    Grid grid{3, 4};
    SheetGrid sheet{grid, QStringLiteral("Test")};
    Fixture() {
        grid.setColWidth(0, 40);
        grid.setColWidth(1, 60);
        grid.setColWidth(2, 80);
        sheet.setRules({{.range = CellRange::rows(1, 3, 1, 2),
                         .canEdit = true,
                         .editor = CellEditor::Float,
                         .background = Rgb{236, 233, 216},
                         .bold = true}});
    }
};
}  // namespace

TEST(SheetView, ShowsFixedCellsSpansAndRules) {
    Fixture f;
    f.grid.setCell(0, 0, QStringLiteral("Naziv"));
    f.sheet.setSpan(0, 0, 3);
    SheetView view(&f.sheet);
    EXPECT_EQ(view.model()->rowCount(), 4) << "fixed rows are shown as rows";
    EXPECT_EQ(view.columnSpan(0, 0), 3);
    EXPECT_EQ(view.model()->index(0, 0).data().toString(), QStringLiteral("Naziv"));
    // Column 1, row 2: inside the fixture's rule, so it is editable, coloured and bold, while
    // column 0 of the same row is not editable.
    const QModelIndex amount = view.model()->index(2, 1);
    EXPECT_TRUE(view.model()->flags(amount) & Qt::ItemIsEditable);
    EXPECT_FALSE(view.model()->flags(view.model()->index(2, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(amount.data(Qt::BackgroundRole).value<QColor>(), QColor(236, 233, 216));
    EXPECT_TRUE(amount.data(Qt::FontRole).value<QFont>().bold());
}

TEST(SheetView, AnEditGoesThroughTheValidationWhichMayChangeIt) {
    Fixture f;
    // The text comes by reference before it is stored, and what the callback leaves in it is what
    // the grid gets: 7 goes in and 7,00 is written. Returning true accepts the edit.
    f.sheet.setOnValidate([](int, int, QString& v) {
        v = v + QStringLiteral(",00");
        return true;
    });
    SheetView view(&f.sheet);
    view.model()->setData(view.model()->index(1, 2), QStringLiteral("7"));
    EXPECT_EQ(f.grid.cell(2, 1), QStringLiteral("7,00"));
}

TEST(SheetView, EndingAnOpenEditKeepsWhatWasTyped) {
    Fixture f;
    SheetView view(&f.sheet);
    view.resize(300, 200);
    view.show();
    const QModelIndex i = view.model()->index(1, 1);
    view.setCurrentIndex(i);
    view.edit(i);
    auto* editor = view.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("12,5"));
    // Writes the typed text and detaches the editor before returning, so both can be checked
    // without running the event loop.
    view.endEdit();
    EXPECT_EQ(f.grid.cell(1, 1), QStringLiteral("12,5"));
    EXPECT_EQ(view.indexWidget(i), nullptr) << "the editor is closed";
}

TEST(SheetView, RowsFitTheirTallestWrappedTextPlusFourPixels) {
    Fixture f;
    SheetView view(&f.sheet);
    const QFontMetrics fm(view.font());
    const QString longText = QStringLiteral("riječ ").repeated(20).trimmed();
    f.grid.setCell(0, 2, longText);
    f.grid.setCell(0, 3, QStringLiteral("kratko"));
    // The span gives the short text 40 + 60 + 80 = 180 pixels, so it is measured on one line and
    // not in the 40 pixels of its own column.
    f.sheet.setSpan(0, 3, 3);
    view.fitRowHeights();
    EXPECT_EQ(view.rowHeight(1), 21) << "an empty row keeps the default height";
    // The wrapping width is the column's 40 pixels less 6. The great height sets no limit, so the
    // rectangle returned is as tall as the text needs.
    const int wrapped =
        fm.boundingRect(QRect(0, 0, 40 - 6, 100000), Qt::TextWordWrap, longText).height();
    EXPECT_GT(wrapped, fm.height() * 3) << "the fixture's text wraps";
    // The default height of 21 is the lower bound: a text 60 pixels tall gives 64, while one of 12
    // would give 16 and stays at 21.
    EXPECT_EQ(view.rowHeight(2), std::max(21, wrapped + 4));
    EXPECT_EQ(view.rowHeight(3), std::max(21, fm.height() + 4));
}

TEST(SheetView, AListTakesOnlyItsItemsAndAChoiceIsTheCellsTextAtOnce) {
    Fixture f;
    f.sheet.addRule({.range = CellRange::cell(1, 2),
                     .editor = CellEditor::List,
                     .items = QStringList{QStringLiteral("DA"), QStringLiteral("NE")}});
    std::vector<std::pair<int, QString>> izbori;
    // Notes the item's index along with the cell's text at the moment of the call, which shows
    // whether the hook runs before or after the cell is written.
    f.sheet.setOnComboChange(
        [&](int col, int row, int i) { izbori.emplace_back(i, f.grid.cell(col, row)); });
    SheetView view(&f.sheet);
    view.resize(300, 200);
    view.show();
    const QModelIndex i = view.model()->index(2, 1);

    // A text that is none of the items stays when the list is left unchosen.
    f.grid.setCell(1, 2, QStringLiteral("možda"));
    view.setCurrentIndex(i);
    view.edit(i);
    auto* cb = view.findChild<QComboBox*>();
    ASSERT_NE(cb, nullptr);
    EXPECT_FALSE(cb->isEditable());
    // No item matches the cell's text, so nothing is preselected. Were the first item chosen
    // instead, merely opening and leaving the cell would replace its text.
    EXPECT_EQ(cb->currentIndex(), -1);
    view.endEdit();
    EXPECT_EQ(f.grid.cell(1, 2), QStringLiteral("možda"));
    // A closed editor is deleted later, through the event queue. Running those deletions now
    // ensures that the next findChild() finds the new combo box and not the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    view.edit(i);
    cb = view.findChild<QComboBox*>();
    ASSERT_NE(cb, nullptr);
    cb->setCurrentIndex(1);
    // setCurrentIndex() alone does not emit activated(), which stands for a choice made by the
    // user, so the test emits it.
    Q_EMIT cb->activated(1);
    ASSERT_EQ(izbori.size(), 1u);
    EXPECT_EQ(izbori[0].first, 1);
    EXPECT_EQ(izbori[0].second, QStringLiteral("možda")) << "the hook runs before the cell changes";
    EXPECT_EQ(f.grid.cell(1, 2), QStringLiteral("NE")) << "without leaving the cell";
}

// The choice's hook fills another cell, and a colour rule that follows the
// texts repaints the whole sheet: the open list, reloaded from its cell,
// still gives the cell the item chosen.
TEST(SheetView, AChoiceThatFillsOtherCellsStands) {
    Fixture f;
    f.sheet.addRule({.range = CellRange::cell(1, 2),
                     .editor = CellEditor::List,
                     .items = QStringList{QStringLiteral("Zagreb"), QStringLiteral("Split")}});
    // The callback leaves the format as it is; the test needs only that one is set.
    f.sheet.setOnFormat([](int, int, CellFormat&) {});
    // Writes to column 2, row 3 while the list in column 1, row 2 is still open. Item 1, Split,
    // gives 3421.
    f.sheet.setOnComboChange([&](int, int, int i) {
        f.grid.setCell(2, 3, i == 1 ? QStringLiteral("3421") : QStringLiteral("3433"));
    });
    f.grid.setCell(1, 2, QStringLiteral("Odaberite ..."));
    SheetView view(&f.sheet);
    view.resize(300, 200);
    view.show();
    const QModelIndex i = view.model()->index(2, 1);
    view.setCurrentIndex(i);
    view.edit(i);
    auto* cb = view.findChild<QComboBox*>();
    ASSERT_NE(cb, nullptr);
    cb->setCurrentIndex(1);
    Q_EMIT cb->activated(1);
    EXPECT_EQ(f.grid.cell(2, 3), QStringLiteral("3421"));
    // The hook runs while the cell still holds its old text, so a list reloaded at that point
    // could fall back to it. Both the open list and the cell must end on Split.
    EXPECT_EQ(cb->currentText(), QStringLiteral("Split"));
    EXPECT_EQ(f.grid.cell(1, 2), QStringLiteral("Split"));
}

TEST(SheetView, RowsFitAgainWhenTheSheetAsks) {
    Fixture f;
    SheetView view(&f.sheet);
    f.grid.setCell(0, 2, QStringLiteral("riječ ").repeated(20).trimmed());
    EXPECT_EQ(view.rowHeight(2), 21) << "a cell set by code fits nothing by itself";
    // The request is made on the sheet and not on the view; the view that shows the sheet does the
    // fitting.
    f.sheet.fitRowHeights();
    EXPECT_GT(view.rowHeight(2), 21);
}

TEST(SheetView, TheEditorsShapeTypingAsTheRulesSay) {
    Fixture f;
    f.sheet.addRule({.range = CellRange::cell(1, 1), .editor = CellEditor::Capitals});
    f.sheet.addRule({.range = CellRange::cell(2, 1), .editor = CellEditor::Float});
    // In these masks a 9 is a digit that may be left out and a 0 one that must be typed, the other
    // way round from QLineEdit's own mask letters. So a short number passes here, while the mask
    // of zeros below refuses one.
    f.sheet.addRule({.range = CellRange::cell(1, 2),
                     .editor = CellEditor::Plain,
                     .inputMask = QStringLiteral("+9999999999999")});
    f.sheet.addRule({.range = CellRange::cell(2, 2),
                     .editor = CellEditor::Digits,
                     .inputMask = QStringLiteral("00000000000")});
    QStringList failed;
    SheetView view(&f.sheet);
    // Collects the messages of refused edits: none may come from the cases in the table, and one
    // from the short number at the end.
    QObject::connect(&view, &SheetView::editFailed, [&](const QString& m) { failed << m; });
    view.resize(300, 200);
    view.show();
    struct Case {
        int col, row;
        const char* keys;
        const char* shown;  // in the editor
        const char* cell;   // after the edit ends
    };
    // The editors act at different moments. Capitals raises letters as they are typed, the plus
    // sign comes from the mask, and Digits drops the x at once. The number stays as typed,
    // 1,234.5, until the edit ends; then the dot is read as the decimal sign and the cell gets
    // 1.234,5.
    const Case cases[] = {
        {1, 1, "sibenik", "SIBENIK", "SIBENIK"},
        {2, 1, "1,234.5", "1,234.5", "1.234,5"},
        {1, 2, "385911", "+385911", "+385911"},
        {2, 2, "69435x151530", "69435151530", "69435151530"},
    };
    for (const Case& c : cases) {
        const QModelIndex i = view.model()->index(c.row, c.col);
        view.setCurrentIndex(i);
        view.edit(i);
        auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(i));
        ASSERT_NE(editor, nullptr) << c.keys;
        editor->clear();
        QTest::keyClicks(editor, QString::fromUtf8(c.keys));
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.shown)) << c.keys;
        view.endEdit();
        // Deletes the closed editor before the next case opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(f.grid.cell(c.col, c.row), QString::fromUtf8(c.cell)) << c.keys;
    }
    EXPECT_TRUE(failed.isEmpty()) << failed.join(u'\n').toStdString();

    // An OIB not typed whole is refused with a message; the cell keeps its text.
    const QModelIndex oib = view.model()->index(2, 2);
    view.setCurrentIndex(oib);
    view.edit(oib);
    auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(oib));
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("6943"));
    // Four digits do not fill the mask, so the editor itself already reports the text as
    // incomplete.
    EXPECT_FALSE(editor->hasAcceptableInput());
    view.endEdit();
    // The number written by the last case is still there: a refused edit neither clears the cell
    // nor stores the four digits.
    EXPECT_EQ(f.grid.cell(2, 2), QStringLiteral("69435151530"));
    EXPECT_EQ(failed.size(), 1);
}

TEST(SheetView, ACellThatCannotBeSelectedIsPassedOverAndDrawnAsAnyOther) {
    Fixture f;
    f.sheet.addRule({.range = CellRange::cell(1, 1), .canSelect = false});
    SheetView view(&f.sheet);
    view.resize(300, 200);
    view.show();
    const QModelIndex skipped = view.model()->index(1, 1);
    EXPECT_FALSE(view.model()->flags(skipped) & Qt::ItemIsSelectable);
    view.setCurrentIndex(view.model()->index(1, 0));
    QTest::keyClick(&view, Qt::Key_Right);
    // From column 0 the arrow goes straight to column 2, because column 1 of this row cannot be
    // selected.
    EXPECT_EQ(view.currentIndex(), view.model()->index(1, 2)) << "the arrow passes over it";
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(skipped).center());
    EXPECT_EQ(view.currentIndex(), view.model()->index(1, 2)) << "a click does not select it";

    QStyleOptionViewItem option;
    // Gives the option the view's own state, enabled included, so the check below shows that the
    // delegate does not take it away for this cell.
    option.initFrom(&view);
    auto* delegate = qobject_cast<SheetDelegate*>(view.itemDelegate());
    ASSERT_NE(delegate, nullptr);
    delegate->initStyleOption(&option, skipped);
    EXPECT_TRUE(option.state & QStyle::State_Enabled) << "not drawn greyed";
}

// The form's buttons act on the sheet's current cell: it is the cell the
// user clicked or went to with the keys.
TEST(SheetView, TheCellTheUserGoesToIsTheSheetsCurrentCell) {
    Fixture f;
    SheetView view(&f.sheet);
    view.resize(300, 200);
    view.show();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.visualRect(view.model()->index(2, 1)).center());
    EXPECT_EQ(f.grid.currentRow(), 2);
    EXPECT_EQ(f.grid.currentCol(), 1);
    // The keys carry on from the clicked cell: from column 1, row 2 down to row 3, then right to
    // column 2. The grid is read straight after the key, with no call in between that copies the
    // position.
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(f.grid.currentRow(), 3);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(f.grid.currentCol(), 2);
}

TEST(SheetView, HintsAndListsComeFromTheSheetAsTheCellOpens) {
    Fixture f;
    f.sheet.addRule({.range = CellRange::rows(0, 3, 0, 2), .textHint = true});
    f.sheet.addRule({.range = CellRange::cell(1, 2),
                     .editor = CellEditor::List,
                     .items = QStringList{QStringLiteral("DA"), QStringLiteral("NE")}});
    f.grid.setCell(0, 1, QStringLiteral("Porezni obveznik\r\nIme i prezime"));
    SheetView view(&f.sheet);
    view.resize(300, 200);
    view.show();
    // The carriage return is taken out, so the two lines of the cell are parted by a single line
    // break in the hint.
    EXPECT_EQ(view.model()->index(1, 0).data(Qt::ToolTipRole).toString(),
              QStringLiteral("Porezni obveznik\nIme i prezime"));
    // The rule covers this cell too, but its text is empty, so there is no hint to show.
    EXPECT_FALSE(view.model()->index(3, 0).data(Qt::ToolTipRole).isValid());

    // The prepared items serve one opening of the cell and take the place of the rule's own.
    f.sheet.prepareList(1, 2,
                        {QStringLiteral("Zagreb - Centar"), QStringLiteral("Zagreb - Trnje")});
    const QModelIndex i = view.model()->index(2, 1);
    // The order of the two lists matters: the first opening uses up the prepared items, and the
    // second falls back to DA and NE from the rule.
    for (const QStringList& expected :
         {QStringList{QStringLiteral("Zagreb - Centar"), QStringLiteral("Zagreb - Trnje")},
          QStringList{QStringLiteral("DA"), QStringLiteral("NE")}}) {
        view.setCurrentIndex(i);
        view.edit(i);
        auto* cb = qobject_cast<QComboBox*>(view.indexWidget(i));
        ASSERT_NE(cb, nullptr);
        QStringList items;
        for (int k = 0; k < cb->count(); ++k) items << cb->itemText(k);
        EXPECT_EQ(items, expected);
        view.endEdit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(SheetView, ADropDownOpensAsManyLinesAsItsRuleSays) {
    Fixture f;
    QStringList drzave;
    // Forty items are more than the thirty lines allowed, so the limit shows in the visible lines
    // while the list still holds all of them.
    for (int i = 0; i < 40; ++i) drzave << QString::number(i);
    f.sheet.addRule({.range = CellRange::cell(1, 2),
                     .editor = CellEditor::DropDown,
                     .items = drzave,
                     .dropDownRows = 30});
    SheetView view(&f.sheet);
    view.resize(300, 200);
    view.show();
    view.edit(view.model()->index(2, 1));
    auto* cb = view.findChild<QComboBox*>();
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->maxVisibleItems(), 30);
    EXPECT_EQ(cb->count(), 40);
}

TEST(SheetView, WholeTextHintsShowACellsTextWhereItHasNoHintOfItsOwn) {
    Fixture f;
    f.grid.setCell(0, 1, QStringLiteral("Dugi natpis\n\rdrugi red"));
    f.grid.setCell(1, 1, QStringLiteral("1234,5"));
    f.sheet.addRule({.range = CellRange::cell(1, 1), .displayFormat = QStringLiteral("%.2n")});
    f.sheet.addRule({.range = CellRange::cell(2, 1), .hint = QStringLiteral("Iznos")});
    SheetView view(&f.sheet);
    auto hint = [&](int c, int r) { return view.model()->index(r, c).data(Qt::ToolTipRole); };
    EXPECT_FALSE(hint(0, 1).isValid()) << "off by default";
    view.sheetModel()->setWholeTextHints(true);
    // A line feed followed by a carriage return counts as one line break, not two.
    EXPECT_EQ(hint(0, 1).toString(), QStringLiteral("Dugi natpis\ndrugi red"));
    // The hint shows the text as the display format writes it, 1.234,50, and not the 1234,5 stored
    // in the grid.
    EXPECT_EQ(hint(1, 1).toString(), QStringLiteral("1.234,50"));
    // A hint set by a rule comes first, and it shows here even though the cell itself is empty.
    EXPECT_EQ(hint(2, 1).toString(), QStringLiteral("Iznos"));
    EXPECT_FALSE(hint(1, 2).isValid()) << "an empty cell has none";
}

TEST(SheetView, ClipboardKeysCopyCutAndPasteACellAsTheUsersEdit) {
    Fixture f;
    int provjera = 0;
    // Counts the edits that reach validation and accepts them unchanged.
    f.sheet.setOnValidate([&](int, int, QString&) {
        ++provjera;
        return true;
    });
    f.grid.setCell(1, 1, QStringLiteral("12,50"));
    f.grid.setCell(0, 1, QStringLiteral("Naziv"));
    SheetView view(&f.sheet);
    new SheetClipboardKeys(&view);
    // Makes the cell current and then sends the view the key combination of a standard action. The
    // combination is looked up because it can differ between platforms, and the first one listed
    // is used.
    auto tipka = [&](int c, int r, QKeySequence::StandardKey k) {
        view.setCurrentIndex(view.model()->index(r, c));
        const QKeySequence niz(k);
        QKeyEvent e(QEvent::KeyPress, niz[0].key(), niz[0].keyboardModifiers());
        // sendEvent() returns after the key has been handled, so the clipboard and the grid can be
        // read on the next line.
        QApplication::sendEvent(&view, &e);
    };
    tipka(1, 1, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12,50"));
    tipka(2, 3, QKeySequence::Paste);
    EXPECT_EQ(f.grid.cell(2, 3), QStringLiteral("12,50"));
    tipka(1, 1, QKeySequence::Cut);
    EXPECT_EQ(f.grid.cell(1, 1), QString());
    // One call for the paste and one for the cut; copying changes nothing and is not validated.
    EXPECT_EQ(provjera, 2);
    // A locked cell copies but takes nothing.
    tipka(0, 1, QKeySequence::Cut);
    // Column 0 is outside the fixture's rule. Cutting there still puts the text on the clipboard,
    // as a copy would.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Naziv"));
    QGuiApplication::clipboard()->setText(QStringLiteral("7\r\n8"));
    tipka(0, 1, QKeySequence::Paste);
    // Covers both keys: neither the cut nor the paste has changed the locked cell.
    EXPECT_EQ(f.grid.cell(0, 1), QStringLiteral("Naziv"));
    tipka(2, 2, QKeySequence::Paste);
    EXPECT_EQ(f.grid.cell(2, 2), QStringLiteral("7")) << "the first line only";
}

TEST(SheetView, EnterKeepsTheNumberAndMovesToTheNextEditableCell) {
    Fixture f;
    // With this cell locked, the path of Enter is row 1 columns 1 and 2, row 2 column 1, then row
    // 3 columns 1 and 2.
    f.sheet.addRule({.range = CellRange::cell(2, 2), .canEdit = false});
    SheetView view(&f.sheet);
    view.resize(300, 200);
    view.show();
    // Types into whatever cell is current, so a call depends on where the Enter of the previous
    // one led.
    const auto typeIn = [&](const char* keys, bool keypadDecimal = false) {
        const QModelIndex i = view.currentIndex();
        view.edit(i);
        auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(i));
        // A failed ASSERT leaves only this helper; the test itself goes on with its next line.
        ASSERT_NE(editor, nullptr) << keys;
        editor->clear();
        QTest::keyClicks(editor, QString::fromUtf8(keys));
        if (keypadDecimal) {
            // The keypad modifier is what tells this key from the ordinary dot: 12, the key and 5
            // must give 12,5.
            QTest::keyClick(editor, Qt::Key_Period, Qt::KeypadModifier);
            QTest::keyClicks(editor, QStringLiteral("5"));
        }
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets anything Enter has queued run, so that the cell is written and the move is done
        // before the checks.
        QCoreApplication::processEvents();
    };
    view.setCurrentIndex(view.model()->index(1, 1));
    typeIn("320.50");
    // An ordinary dot is read as the decimal sign and stored as a comma, with the last zero kept.
    EXPECT_EQ(f.grid.cell(1, 1), QStringLiteral("320,50"));
    EXPECT_EQ(view.currentIndex(), view.model()->index(1, 2)) << "on to the right";
    typeIn("12", true);
    EXPECT_EQ(f.grid.cell(2, 1), QStringLiteral("12,5")) << "the keypad's key types a comma";
    EXPECT_EQ(view.currentIndex(), view.model()->index(2, 1)) << "then the next row's first";
    // Enter on a cell not being edited moves on too, past a cell that takes no edit.
    QTest::keyClick(&view, Qt::Key_Return);
    // Column 2 of row 2 is locked, so the move goes from row 2, column 1 to the first editable
    // cell of row 3.
    EXPECT_EQ(view.currentIndex(), view.model()->index(3, 1));
    EXPECT_EQ(f.grid.cell(1, 1), QStringLiteral("320,50")) << "nothing typed over";
    view.setCurrentIndex(view.model()->index(3, 2));
    QTest::keyClick(&view, Qt::Key_Return);
    // No editable cell follows, and the move does not start again from the top.
    EXPECT_EQ(view.currentIndex(), view.model()->index(3, 2)) << "the last cell stays";
}

// Cells typed one after the other as a person does: a click on the cell,
// the keys, Enter; the next cell is then the current one, and typing right
// after clicking it loses no key. A click alone on the current cell still
// opens its editor.
TEST(SheetView, CellsTypedOneAfterTheOtherAreAllKept) {
    Fixture f;
    SheetView view(&f.sheet);
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Takes row and column in that order, unlike the grid's calls: the text entered at (1, 2) is
    // read back below as cell(2, 1).
    const auto upisi = [&](int red, int stupac, const QString& tekst) {
        const QPoint tocka = view.visualRect(view.model()->index(red, stupac)).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, tocka);
        // The first character goes to the viewport, since no editor is open yet. It must both open
        // the editor and be its first letter: for 15 the 1 is sent here and the 5 to the editor.
        QTest::keyClick(view.viewport(), tekst.at(0).toLatin1());
        QCoreApplication::processEvents();
        // The editor takes the focus when it opens, so the rest of the text goes where a person's
        // keys would go.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, &view) << "the first key opens the editor";
        QTest::keyClicks(editor, tekst.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    upisi(1, 1, QStringLiteral("15"));
    // Enter has already moved to the cell that is clicked next, so that click falls on the current
    // cell and the key follows before the wait for a double click is over.
    ASSERT_EQ(view.currentIndex(), view.model()->index(1, 2));
    upisi(1, 2, QStringLiteral("27"));
    upisi(2, 1, QStringLiteral("3"));
    EXPECT_EQ(f.grid.cell(1, 1), QStringLiteral("15"));
    EXPECT_EQ(f.grid.cell(2, 1), QStringLiteral("27"));
    EXPECT_EQ(f.grid.cell(1, 2), QStringLiteral("3"));

    const QModelIndex i = view.currentIndex();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualRect(i).center());
    // A click on the current cell opens the editor only after the double-click time has passed
    // without a second click, so the test waits 100 milliseconds longer than that.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_NE(view.indexWidget(i), nullptr) << "the click opened the editor";
}

TEST(SheetView, AClickOnTheTitleRowSortsUnderMergedTitles) {
    Grid grid(2, 6);
    grid.setFixedRows(3);
    SheetGrid sheet(grid, QStringLiteral("Knjiga"));
    grid.setCell(0, 0, QStringLiteral("R. br."));
    // The title in column 0 spans rows 0 and 1, which leaves row 2 as the unmerged row of column
    // numbers.
    sheet.setSpan(0, 0, 1, 2);
    grid.setCell(0, 2, QStringLiteral("1"));
    grid.setCell(1, 2, QStringLiteral("2"));
    // Sorts the column by value and not as text.
    grid.setColumnSortStyle(0, Grid::SortStyle::Number);
    for (int r = 3; r < 6; ++r) grid.setCell(0, r, QString::number(7 - r));  // 4, 3, 2
    SheetView view(&sheet);
    view.resize(300, 300);
    // Only clicks on row 2 are to sort, so the click on the merged title above it leaves 4 in the
    // first data row.
    sortOnTitleRowClick(&view, 2);
    const auto click = [&](int col, int row) {
        const QRect r = view.visualRect(view.model()->index(row, col));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, r.center());
    };
    click(0, 0);
    EXPECT_EQ(grid.cell(0, 3), QStringLiteral("4")) << "the merged title does not sort";
    click(0, 2);
    // The first click sorts upwards: 4, 3, 2 in rows 3 to 5 become 2, 3, 4, below the three fixed
    // rows, which stay in place.
    EXPECT_EQ(grid.cell(0, 3), QStringLiteral("2"));
    click(0, 2);
    EXPECT_EQ(grid.cell(0, 3), QStringLiteral("4")) << "a second click reverses";

    // No column has this number, so it would show that the callback never ran.
    int asked = -1;
    sortOnTitleRowClick(&view, 1, [&](int col) { asked = col; });
    // Row 1 of column 1 is its own cell, since the merged title covers column 0 only.
    click(1, 1);
    EXPECT_EQ(asked, 1) << "a form's own sort gets the column";
}

TEST(SheetView, RowsTheFilterOrAMarkHidesAreNotShown) {
    Fixture f;
    f.grid.setFixedRows(1);
    for (int r = 1; r < 4; ++r) f.grid.setCell(0, r, QString::number(r));
    SheetView view(&f.sheet);
    // The marks are looked up from the grid and know nothing of the view, yet the view must hide
    // the row at once.
    RowMarks::of(f.grid).hideRows({2});
    EXPECT_FALSE(view.isRowHidden(1));
    EXPECT_TRUE(view.isRowHidden(2));
    // Keeps the rows with 3 in column 0, so row 1 is now hidden by the filter while row 2 is
    // hidden by its mark as well.
    f.grid.filter().push_back({0, QStringLiteral("3")});
    f.grid.setFilterActive(true);
    EXPECT_TRUE(view.isRowHidden(1));
    EXPECT_FALSE(view.isRowHidden(3));
    // A row shows when neither the filter nor a mark hides it, so both are lifted. The filter's
    // entry stays in the list and has no effect while the filter is off.
    f.grid.setFilterActive(false);
    RowMarks::of(f.grid).showAll();
    for (int r = 0; r < 4; ++r) EXPECT_FALSE(view.isRowHidden(r)) << r;
}

TEST(SheetView, TickBoxesShowInTheirColumnAndAClickTicksTheRow) {
    Fixture f;
    f.grid.setFixedRows(1);
    SheetView view(&f.sheet);
    RowMarks& m = RowMarks::of(f.grid);
    // One index serves the whole test, since the rows do not change and its data is asked for anew
    // each time.
    const QModelIndex line = view.model()->index(2, 0);
    EXPECT_FALSE(line.data(Qt::CheckStateRole).isValid());
    m.showTicks(0, 1);
    EXPECT_EQ(line.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(line.flags() & Qt::ItemIsUserCheckable);
    // The heading in fixed row 0 gets no box, although it is in the tick column.
    EXPECT_FALSE(view.model()->index(0, 0).flags() & Qt::ItemIsUserCheckable);
    // Sets the check state through the model, as a click on the box does. Column 0 takes no text
    // edits under the fixture's rule, yet the tick is accepted.
    EXPECT_TRUE(view.model()->setData(line, Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(m.ticked(2));
    EXPECT_EQ(line.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    m.removeTicks();
    // Without the tick column the role gives no value at all, which is different from an empty
    // box.
    EXPECT_FALSE(line.data(Qt::CheckStateRole).isValid());
}

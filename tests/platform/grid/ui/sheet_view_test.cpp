#include "platform/grid/ui/sheet_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/grid/ui/sheet_keys_view.h"

using namespace veltrano;

namespace {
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
    const QModelIndex amount = view.model()->index(2, 1);
    EXPECT_TRUE(view.model()->flags(amount) & Qt::ItemIsEditable);
    EXPECT_FALSE(view.model()->flags(view.model()->index(2, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(amount.data(Qt::BackgroundRole).value<QColor>(), QColor(236, 233, 216));
    EXPECT_TRUE(amount.data(Qt::FontRole).value<QFont>().bold());
}

TEST(SheetView, AnEditGoesThroughTheValidationWhichMayChangeIt) {
    Fixture f;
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
    f.sheet.setSpan(0, 3, 3);
    view.fitRowHeights();
    EXPECT_EQ(view.rowHeight(1), 21) << "an empty row keeps the default height";
    const int wrapped =
        fm.boundingRect(QRect(0, 0, 40 - 6, 100000), Qt::TextWordWrap, longText).height();
    EXPECT_GT(wrapped, fm.height() * 3) << "the fixture's text wraps";
    EXPECT_EQ(view.rowHeight(2), std::max(21, wrapped + 4));
    EXPECT_EQ(view.rowHeight(3), std::max(21, fm.height() + 4));
}

TEST(SheetView, AListTakesOnlyItsItemsAndAChoiceIsTheCellsTextAtOnce) {
    Fixture f;
    f.sheet.addRule({.range = CellRange::cell(1, 2),
                     .editor = CellEditor::List,
                     .items = QStringList{QStringLiteral("DA"), QStringLiteral("NE")}});
    std::vector<std::pair<int, QString>> izbori;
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
    EXPECT_EQ(cb->currentIndex(), -1);
    view.endEdit();
    EXPECT_EQ(f.grid.cell(1, 2), QStringLiteral("možda"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    view.edit(i);
    cb = view.findChild<QComboBox*>();
    ASSERT_NE(cb, nullptr);
    cb->setCurrentIndex(1);
    Q_EMIT cb->activated(1);
    ASSERT_EQ(izbori.size(), 1u);
    EXPECT_EQ(izbori[0].first, 1);
    EXPECT_EQ(izbori[0].second, QStringLiteral("možda")) << "the hook runs before the cell changes";
    EXPECT_EQ(f.grid.cell(1, 2), QStringLiteral("NE")) << "without leaving the cell";
}

TEST(SheetView, RowsFitAgainWhenTheSheetAsks) {
    Fixture f;
    SheetView view(&f.sheet);
    f.grid.setCell(0, 2, QStringLiteral("riječ ").repeated(20).trimmed());
    EXPECT_EQ(view.rowHeight(2), 21) << "a cell set by code fits nothing by itself";
    f.sheet.fitRowHeights();
    EXPECT_GT(view.rowHeight(2), 21);
}

TEST(SheetView, ADropDownOpensAsManyLinesAsItsRuleSays) {
    Fixture f;
    QStringList drzave;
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
    EXPECT_EQ(hint(0, 1).toString(), QStringLiteral("Dugi natpis\ndrugi red"));
    EXPECT_EQ(hint(1, 1).toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(hint(2, 1).toString(), QStringLiteral("Iznos"));
    EXPECT_FALSE(hint(1, 2).isValid()) << "an empty cell has none";
}

TEST(SheetView, ClipboardKeysCopyCutAndPasteACellAsTheUsersEdit) {
    Fixture f;
    int provjera = 0;
    f.sheet.setOnValidate([&](int, int, QString&) {
        ++provjera;
        return true;
    });
    f.grid.setCell(1, 1, QStringLiteral("12,50"));
    f.grid.setCell(0, 1, QStringLiteral("Naziv"));
    SheetView view(&f.sheet);
    new SheetClipboardKeys(&view);
    auto tipka = [&](int c, int r, QKeySequence::StandardKey k) {
        view.setCurrentIndex(view.model()->index(r, c));
        const QKeySequence niz(k);
        QKeyEvent e(QEvent::KeyPress, niz[0].key(), niz[0].keyboardModifiers());
        QApplication::sendEvent(&view, &e);
    };
    tipka(1, 1, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12,50"));
    tipka(2, 3, QKeySequence::Paste);
    EXPECT_EQ(f.grid.cell(2, 3), QStringLiteral("12,50"));
    tipka(1, 1, QKeySequence::Cut);
    EXPECT_EQ(f.grid.cell(1, 1), QString());
    EXPECT_EQ(provjera, 2);
    // A locked cell copies but takes nothing.
    tipka(0, 1, QKeySequence::Cut);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Naziv"));
    QGuiApplication::clipboard()->setText(QStringLiteral("7\r\n8"));
    tipka(0, 1, QKeySequence::Paste);
    EXPECT_EQ(f.grid.cell(0, 1), QStringLiteral("Naziv"));
    tipka(2, 2, QKeySequence::Paste);
    EXPECT_EQ(f.grid.cell(2, 2), QStringLiteral("7")) << "the first line only";
}

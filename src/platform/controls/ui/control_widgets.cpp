#include "platform/controls/ui/control_widgets.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/base/datum_unos.h"
#include "platform/base/error.h"
#include "platform/controls/amounts.h"
#include "platform/controls/calendar.h"
#include "platform/controls/controls.h"
#include "platform/controls/ui/calendar_widget.h"
#include "platform/controls/ui/control_guard.h"
#include "platform/controls/ui/control_of_widget.h"
#include "platform/grid/grid.h"
#include "platform/grid/ui/grid_view.h"
#include "platform/grid/ui/sheet_view.h"

namespace veltrano {
namespace {

ControlErrorReporter& reporter() {
    static ControlErrorReporter r;
    return r;
}

// Exceptions must not cross the event loop: a failed handler is reported here.
template <class Fn>
void guarded(QWidget* widget, Fn&& fn) {
    QString message;
    try {
        fn();
        return;
    } catch (const Error& e) {
        message = e.message();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    }
    if (reporter())
        reporter()(message, widget);
    else
        QMessageBox::critical(widget ? widget->window() : nullptr, QStringLiteral("Greška"),
                              message);
}

// Runs `fn` on the control's updates while both live.
template <class C, class Fn>
void onUpdate(C* control, QWidget* widget, Fn fn) {
    QObject::connect(control, &Control::updated, widget, [control = QPointer<C>(control), fn] {
        if (control) fn(*control);
    });
    fn(*control);
}

// Refuses, as it is typed, what the edit does not take from the user.
class TypedTextValidator : public QValidator {
public:
    TypedTextValidator(EditControl& control, QObject* parent)
        : QValidator(parent), control_(&control) {}
    State validate(QString& input, int&) const override {
        return !control_ || control_->acceptsTyped(input) ? Acceptable : Invalid;
    }

private:
    QPointer<EditControl> control_;
};

// Tells the user why the field refused what was typed, where the field says
// what to type.
void tellRefused(QLineEdit* w, const EditControl& c, const QString& typed) {
    if (c.refusalMessage().isEmpty()) return;
    const QString message = c.refusalFor(typed);
    if (reporter())
        reporter()(message, w);
    else
        QMessageBox::information(w->window(), QApplication::applicationName(), message);
}

// A key that types a character is judged by the text it makes where it
// lands, over the selection it replaces, and a refused one never reaches the
// field; the message names the refused character. A key held with Ctrl, Alt
// or Meta is a command (Ctrl+A selects all), whatever text the platform gives
// it.
class TypedKeyJudge : public QObject {
public:
    TypedKeyJudge(EditControl& control, QLineEdit* edit) : QObject(edit), control_(&control) {}
    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !control_) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString typed = key->text();
        auto* w = static_cast<QLineEdit*>(obj);
        if (typed.isEmpty() || !typed[0].isPrint() || w->isReadOnly()) return false;
        QString after = w->text();
        int at = w->cursorPosition();
        if (w->hasSelectedText()) {
            at = w->selectionStart();
            after.remove(at, w->selectedText().size());
        }
        after.insert(at, typed);
        if (control_->acceptsTyped(after)) return false;
        // A full field takes no more key, as silently as any field.
        const int limit = control_->maxLength();
        if (limit <= 0 || after.size() <= limit) tellRefused(w, *control_, typed);
        return true;
    }

private:
    QPointer<EditControl> control_;
};

QWidget* widgetFor(EditControl& c, QWidget* parent) {
    auto* w = new QLineEdit(parent);
    w->setValidator(new TypedTextValidator(c, w));
    w->installEventFilter(new TypedKeyJudge(c, w));
    QPointer<EditControl> p(&c);
    // What the keys did not bring (a paste) the validator refuses.
    QObject::connect(w, &QLineEdit::inputRejected, w, [w, p] {
        if (p) tellRefused(w, *p, QString());
    });
    QObject::connect(w, &QLineEdit::textEdited, w, [w, p](const QString& t) {
        if (p) guarded(w, [&] { p->setText(t); });
    });
    onUpdate(&c, w, [w](EditControl& e) {
        if (w->text() != e.text()) w->setText(e.text());
        if (e.password() != (w->echoMode() == QLineEdit::Password))
            w->setEchoMode(e.password() ? QLineEdit::Password : QLineEdit::Normal);
    });
    return w;
}

QWidget* widgetFor(AmountControl& c, QWidget* parent) {
    auto* w = new QLineEdit(parent);
    keypadTypesDecimalComma(w);
    w->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // As wide as the largest amount a return holds, however wide its column.
    w->setMaximumWidth(w->fontMetrics().horizontalAdvance(QStringLiteral("-999.999.999.999,99")) +
                       24);
    // While the user types, the field keeps the typed text ("12,5"); it shows
    // the amount's own text ("12,50") when the user leaves it.
    auto typing = std::make_shared<bool>(false);
    // The amount before the user's edit, which a text that is no amount restores.
    auto before = std::make_shared<std::optional<long double>>();
    QPointer<AmountControl> p(&c);
    QObject::connect(w, &QLineEdit::textEdited, w, [w, p, typing, before](const QString& t) {
        if (!p) return;
        if (!*before) *before = p->value();
        *typing = true;
        guarded(w, [&] { p->setTypedText(t); });
        *typing = false;
    });
    QObject::connect(w, &QLineEdit::editingFinished, w, [w, p, before] {
        if (!p) return;
        const QString typed = w->text();
        const std::optional<long double> old = std::exchange(*before, std::nullopt);
        const bool amount = p->read(typed).has_value();
        if (!amount && old) guarded(w, [&] { p->setValue(*old); });
        if (typed != p->text()) w->setText(p->text());
        if (!amount) guarded(w, [&] { p->setText(typed); });
    });
    onUpdate(&c, w, [w, typing](AmountControl& a) {
        if (!*typing && w->text() != a.text()) w->setText(a.text());
    });
    return w;
}

QWidget* timeWidgetFor(DateControl& c, QWidget* parent) {
    auto* w = new QTimeEdit(parent);
    w->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    QPointer<DateControl> p(&c);
    QObject::connect(w, &QTimeEdit::userTimeChanged, w, [w, p](QTime t) {
        if (p) guarded(w, [&] { p->setTime(t); });
    });
    onUpdate(&c, w, [w](DateControl& d) {
        if (!d.time().isValid() || w->time() == d.time()) return;
        const QSignalBlocker block(w);
        w->setTime(d.time());
    });
    return w;
}

// The date the user typed into a date field: "1.3.2024", "01.03.2024" or
// "01.03.2024." (the mask drops the closing dot), or the emptied field; no
// two-digit year. `ok` is false when the text is no date.
QDate typedDate(const QString& text, bool* ok) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QStringLiteral("..")) {
        *ok = true;
        return {};
    }
    const std::optional<QDate> d = CitajDatum(t);
    *ok = d.has_value();
    return d.value_or(QDate());
}

// Leaving a date field whose text is no date tells the user so and shows the
// field's date again; a date the user typed shows as "dd.MM.yyyy".
class DateOnFocusOut : public QObject {
public:
    DateOnFocusOut(DateControl& control, QLineEdit* edit) : QObject(edit), control_(&control) {}
    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() != QEvent::FocusOut || !control_) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        auto* w = static_cast<QLineEdit*>(obj);
        const QString typed = w->text();
        bool ok = false;
        typedDate(typed, &ok);
        if (w->text() != control_->text()) w->setText(control_->text());
        if (!ok) guarded(w, [&] { throw Error(PorukaNijeDatum(typed)); });
        return false;
    }

private:
    QPointer<DateControl> control_;
};

QWidget* widgetFor(DateControl& c, QWidget* parent) {
    if (c.showsTime()) return timeWidgetFor(c, parent);
    auto* w = new QLineEdit(parent);
    w->setInputMask(QStringLiteral("00.00.0000; "));
    QPointer<DateControl> p(&c);
    // The date is taken as soon as the text is one, while the user types.
    QObject::connect(w, &QLineEdit::textEdited, w, [w, p](const QString& t) {
        bool ok = false;
        const QDate d = typedDate(t, &ok);
        if (p && ok) guarded(w, [&] { p->setDate(d); });
    });
    QObject::connect(w, &QLineEdit::returnPressed, w, [w, p] {
        bool ok = false;
        typedDate(w->text(), &ok);
        if (p && ok && w->text() != p->text()) w->setText(p->text());
    });
    w->installEventFilter(new DateOnFocusOut(c, w));
    onUpdate(&c, w, [w](DateControl& d) {
        bool ok = false;
        if (typedDate(w->text(), &ok) != d.date() || !ok) w->setText(d.text());
    });
    return w;
}

QWidget* widgetFor(ComboControl& c, QWidget* parent) {
    auto* w = new QComboBox(parent);
    wheelOnlyWhenFocused(w);
    QPointer<ComboControl> p(&c);
    QObject::connect(w, &QComboBox::activated, w, [w, p](int i) {
        if (p) guarded(w, [&] { p->userSelect(i); });
    });
    onUpdate(&c, w, [w, p](ComboControl& cb) {
        const QSignalBlocker block(w);
        QStringList texts;
        for (const ComboItem& item : cb.items()) texts << item.text;
        QStringList shown;
        for (int i = 0; i < w->count(); ++i) shown << w->itemText(i);
        if (w->isEditable() != cb.editable()) {
            w->setEditable(cb.editable());
            if (cb.editable())
                QObject::connect(w->lineEdit(), &QLineEdit::textEdited, w,
                                 [w, p](const QString& t) {
                                     if (p) guarded(w, [&] { p->userSetText(t); });
                                 });
        }
        if (shown.size() == texts.size()) {
            // One line changed: its item alone is written again.
            for (qsizetype i = 0; i < texts.size(); ++i)
                if (shown[i] != texts[i]) w->setItemText(int(i), texts[i]);
        } else {
            w->clear();
            w->addItems(texts);
        }
        w->setCurrentIndex(cb.itemIndex());
        if (cb.editable() && w->currentText() != cb.text()) w->setEditText(cb.text());
    });
    return w;
}

QWidget* widgetFor(CheckBoxControl& c, QWidget* parent) {
    auto* w = new QCheckBox(parent);
    QPointer<CheckBoxControl> p(&c);
    QObject::connect(w, &QCheckBox::clicked, w, [w, p](bool on) {
        if (p) guarded(w, [&] { p->setChecked(on); });
    });
    onUpdate(&c, w, [w](CheckBoxControl& cb) {
        const QSignalBlocker block(w);
        w->setChecked(cb.checked());
    });
    return w;
}

QWidget* widgetFor(RadioGroupControl& c, QWidget* parent) {
    auto* w = new QGroupBox(parent);
    auto* layout = new QGridLayout(w);
    auto* buttons = new QButtonGroup(w);
    QPointer<RadioGroupControl> p(&c);
    QObject::connect(buttons, &QButtonGroup::idClicked, w, [w, p](int id) {
        if (p) guarded(w, [&] { p->setItemIndex(id); });
    });
    onUpdate(&c, w, [w, layout, buttons](RadioGroupControl& r) {
        QStringList shown;
        for (QAbstractButton* b : buttons->buttons()) shown << b->text();
        if (shown != r.items() || w->property("columns").toInt() != r.columns()) {
            for (QAbstractButton* b : buttons->buttons()) delete b;
            // Items run down the columns, as the window's radio groups fill them.
            const int perColumn =
                (static_cast<int>(r.items().size()) + r.columns() - 1) / r.columns();
            for (int i = 0; i < r.items().size(); ++i) {
                auto* b = new QRadioButton(r.items()[i], w);
                buttons->addButton(b, i);
                layout->addWidget(b, i % std::max(1, perColumn), i / std::max(1, perColumn));
            }
            w->setProperty("columns", r.columns());
        }
        for (QAbstractButton* b : buttons->buttons())
            b->setToolTip(r.itemHints()
                              .value(buttons->id(b))
                              .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // An exclusive group cannot show "none selected".
        buttons->setExclusive(false);
        for (QAbstractButton* b : buttons->buttons())
            b->setChecked(buttons->id(b) == r.itemIndex());
        buttons->setExclusive(true);
    });
    return w;
}

QWidget* widgetFor(MemoControl& c, QWidget* parent) {
    auto* w = new QPlainTextEdit(parent);
    auto updating = std::make_shared<bool>(false);
    // What the widget showed before the last keystroke, to undo one that
    // would take the memo past its limit.
    auto accepted = std::make_shared<QString>();
    QPointer<MemoControl> p(&c);
    QObject::connect(w, &QPlainTextEdit::textChanged, w, [w, p, updating, accepted] {
        if (!p || *updating) return;
        const QString typed = w->toPlainText();
        if (!p->acceptsTyped(typed)) {
            const int at = w->textCursor().position() - int(typed.size() - accepted->size());
            *updating = true;
            w->setPlainText(*accepted);
            *updating = false;
            QTextCursor cursor = w->textCursor();
            cursor.setPosition(std::clamp(at, 0, int(accepted->size())));
            w->setTextCursor(cursor);
            return;
        }
        *accepted = typed;
        guarded(w, [&] { p->setText(typed); });
    });
    onUpdate(&c, w, [w, updating, accepted](MemoControl& m) {
        // A line break just typed at the end is the user's, not a change.
        if (MemoControl::splitText(w->toPlainText()) == m.lines()) return;
        *updating = true;
        w->setPlainText(m.text());
        *accepted = m.text();
        *updating = false;
    });
    return w;
}

QWidget* widgetFor(PageControl& c, QWidget* parent) {
    auto* w = new QTabWidget(parent);
    auto updating = std::make_shared<bool>(false);
    QPointer<PageControl> p(&c);
    QObject::connect(w, &QTabWidget::currentChanged, w, [w, p, updating](int i) {
        if (p && !*updating) guarded(w, [&] { p->userSelectPage(i); });
    });
    onUpdate(&c, w, [w, updating](PageControl& pc) {
        *updating = true;
        for (int i = 0; i < pc.pageCount(); ++i) {
            if (i >= w->count()) {
                auto* page = new QWidget;
                new QVBoxLayout(page);
                w->addTab(page, pc.pages()[i]);
            } else if (w->tabText(i) != pc.pages()[i]) {
                w->setTabText(i, pc.pages()[i]);
            }
        }
        while (w->count() > pc.pageCount()) delete w->widget(w->count() - 1);
        if (pc.activePage() >= 0) w->setCurrentIndex(pc.activePage());
        *updating = false;
    });
    return w;
}

// The grid's model, with the cells right of the fixed columns editable as
// the user's edits.
class EditableGridModel : public GridModel {
public:
    EditableGridModel(GridControl& control, QObject* parent)
        : GridModel(&control.grid(), parent), control_(&control) {}

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = GridModel::flags(index);
        if (index.isValid() && control_ && control_->canEdit(index.column(), realRow(index.row())))
            f |= Qt::ItemIsEditable;
        return f;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (control_ && index.isValid()) {
            if (role == Qt::DisplayRole)
                return control_->displayText(index.column(), realRow(index.row()));
        }
        return GridModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (control_ && orientation == Qt::Horizontal && role == Qt::DisplayRole &&
            section < control_->columnTitles().size())
            return control_->columnTitles().at(section);
        return GridModel::headerData(section, orientation, role);
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!control_ || role != Qt::EditRole || !index.isValid()) return false;
        if (!control_->acceptsTyped(index.column(), value.toString())) return false;
        const int row = realRow(index.row());
        guarded(qobject_cast<QWidget*>(QObject::parent()),
                [&] { control_->editCell(index.column(), row, value.toString()); });
        return true;
    }

private:
    QPointer<GridControl> control_;
};

// The editors of a grid's number cells type "," with the keypad's decimal key.
class GridCellDelegate : public QStyledItemDelegate {
public:
    GridCellDelegate(GridControl& control, EditableGridModel* model, QObject* parent)
        : QStyledItemDelegate(parent), control_(&control), model_(model) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor && control_ &&
            control_->numberDecimals(index.column(), model_->realRow(index.row())) >= 0)
            keypadTypesDecimalComma(editor);
        return editor;
    }

private:
    QPointer<GridControl> control_;
    EditableGridModel* model_;
};

QWidget* widgetFor(LabelControl& c, QWidget* parent) {
    auto* w = new QLabel(parent);
    onUpdate(&c, w, [w](LabelControl& l) { w->setText(l.text()); });
    return w;
}

QWidget* widgetFor(ButtonControl& c, QWidget* parent) {
    auto* w = new QPushButton(parent);
    QPointer<ButtonControl> p(&c);
    QObject::connect(w, &QPushButton::clicked, w, [w, p] {
        if (p) guarded(w, [&] { p->click(); });
    });
    onUpdate(&c, w, [w](ButtonControl& b) { w->setText(b.caption()); });
    if (!c.shortcut().isEmpty()) w->setShortcut(QKeySequence(c.shortcut()));
    return w;
}

QWidget* widgetFor(SpinEditControl& c, QWidget* parent) {
    auto* w = new QSpinBox(parent);
    wheelOnlyWhenFocused(w);
    QPointer<SpinEditControl> p(&c);
    QObject::connect(w, &QSpinBox::valueChanged, w, [w, p](int v) {
        if (p && v != p->value()) guarded(w, [&] { p->setValue(v); });
    });
    onUpdate(&c, w, [w](SpinEditControl& s) {
        const QSignalBlocker block(w);
        w->setRange(s.minimum(), s.maximum());
        w->setValue(s.value());
    });
    return w;
}

QWidget* widgetFor(CheckListControl& c, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* layout = new QGridLayout(w);
    auto boxes = std::make_shared<std::vector<QCheckBox*>>();
    QPointer<CheckListControl> p(&c);
    onUpdate(&c, w, [w, layout, boxes, p](CheckListControl& l) {
        QStringList shown;
        for (QCheckBox* b : *boxes) shown << b->text();
        if (shown != l.items() || w->property("columns").toInt() != l.columns()) {
            for (QCheckBox* b : *boxes) delete b;
            boxes->clear();
            // Items run down the columns, as the original's check lists fill them.
            const int perColumn =
                std::max(1, (static_cast<int>(l.items().size()) + l.columns() - 1) / l.columns());
            for (int i = 0; i < l.count(); ++i) {
                auto* b = new QCheckBox(l.items()[i], w);
                b->setObjectName(l.name() + QStringLiteral("_") + QString::number(i));
                QObject::connect(b, &QCheckBox::clicked, w, [w, p, i](bool on) {
                    if (p) guarded(w, [&] { p->setChecked(i, on); });
                });
                layout->addWidget(b, i % perColumn, i / perColumn);
                boxes->push_back(b);
            }
            w->setProperty("columns", l.columns());
        }
        for (int i = 0; i < static_cast<int>(boxes->size()); ++i) {
            const QSignalBlocker block((*boxes)[i]);
            (*boxes)[i]->setChecked(l.checked(i));
            (*boxes)[i]->setEnabled(l.itemEnabled(i));
        }
    });
    return w;
}

QWidget* widgetFor(PanelControl& c, QWidget* parent) {
    auto* w = new QGroupBox(parent);
    new QVBoxLayout(w);
    onUpdate(&c, w, [w](PanelControl& pn) { w->setTitle(pn.caption()); });
    return w;
}

// The tree shows the nodes fully expanded, each with its hint and, when the
// control has them, its check box; the user's selection, clicks and ticks go
// to the control, and the control's selection and ticks show.
QWidget* widgetFor(TreeControl& c, QWidget* parent) {
    auto* w = new QTreeWidget(parent);
    w->setHeaderHidden(true);
    auto items = std::make_shared<std::vector<QTreeWidgetItem*>>();
    QPointer<TreeControl> p(&c);
    QObject::connect(w, &QTreeWidget::currentItemChanged, w, [w, p, items](QTreeWidgetItem* item) {
        const auto at = std::find(items->begin(), items->end(), item);
        if (p && at != items->end())
            guarded(w, [&] { p->setSelected(static_cast<int>(at - items->begin())); });
    });
    QObject::connect(w, &QTreeWidget::itemClicked, w, [w, p, items](QTreeWidgetItem* item) {
        const auto at = std::find(items->begin(), items->end(), item);
        if (p && at != items->end())
            guarded(w, [&] { p->userClick(static_cast<int>(at - items->begin())); });
    });
    QObject::connect(w, &QTreeWidget::itemChanged, w, [w, p, items](QTreeWidgetItem* item) {
        const auto at = std::find(items->begin(), items->end(), item);
        const int i = static_cast<int>(at - items->begin());
        if (p && at != items->end() && p->checkable(i))
            guarded(w, [&] { p->userToggle(i, item->checkState(0) == Qt::Checked); });
    });
    onUpdate(&c, w, [w, items](TreeControl& t) {
        const QSignalBlocker block(w);
        bool same = static_cast<int>(items->size()) == t.count();
        for (int i = 0; same && i < t.count(); ++i)
            same =
                (*items)[static_cast<size_t>(i)]->text(0) == t.nodes()[static_cast<size_t>(i)].text;
        if (!same) {
            // A tick of the user may rebuild the tree while Qt still works on
            // the ticked item: the old items leave the tree now and are deleted
            // once that is done.
            struct Stari {
                QList<QTreeWidgetItem*> items;
                ~Stari() { qDeleteAll(items); }
            };
            auto stari = std::make_shared<Stari>();
            while (w->topLevelItemCount() > 0) stari->items << w->takeTopLevelItem(0);
            QTimer::singleShot(0, w, [stari] {});
            items->clear();
            for (int i = 0; i < t.count(); ++i) {
                const TreeNode& n = t.nodes()[static_cast<size_t>(i)];
                const int parent = t.parentOf(i);
                auto* item = parent < 0
                                 ? new QTreeWidgetItem(w)
                                 : new QTreeWidgetItem((*items)[static_cast<size_t>(parent)]);
                item->setText(0, n.text);
                item->setToolTip(0, n.hint);
                if (n.kind == TreeNodeKind::Heading) {
                    QFont f = item->font(0);
                    f.setBold(true);
                    item->setFont(0, f);
                }
                items->push_back(item);
            }
            w->expandAll();
        }
        for (int i = 0; i < t.count(); ++i) {
            QTreeWidgetItem* item = (*items)[static_cast<size_t>(i)];
            if (t.checkable(i))
                item->setCheckState(0, t.checked(i) ? Qt::Checked : Qt::Unchecked);
            else
                item->setData(0, Qt::CheckStateRole, QVariant());
        }
        const int s = t.selected();
        w->setCurrentItem(s >= 0 && s < static_cast<int>(items->size())
                              ? (*items)[static_cast<size_t>(s)]
                              : nullptr);
    });
    return w;
}

// The Delete key on a grid whose cell is not being edited goes to the form's
// handler with the current cell; `realRow` turns the view's row into the
// grid's.
class DeleteKeyToGrid : public QObject {
public:
    DeleteKeyToGrid(GridControl& control, std::function<int(int)> realRow, QTableView* view)
        : QObject(view), control_(&control), realRow_(std::move(realRow)), view_(view) {}
    bool eventFilter(QObject* obj, QEvent* event) override {
        if (obj != view_ || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Delete || key->modifiers() != Qt::NoModifier) return false;
        // While a cell is edited its editor has the keys, not the view.
        if (!control_) return false;
        const QModelIndex at = view_->currentIndex();
        if (!at.isValid()) return true;
        const int row = realRow_(at.row());
        guarded(view_, [&] { control_->keyDelete(at.column(), row); });
        return true;
    }

private:
    QPointer<GridControl> control_;
    std::function<int(int)> realRow_;
    QTableView* view_;
};

// The view's current cell and the grid's follow each other, so that a click
// on a row is the grid's current row for the form.
void followCurrentCell(QTableView* w, Grid& grid, std::function<int(int)> realRow,
                       std::function<int(int)> modelRow) {
    QPointer<Grid> g(&grid);
    QObject::connect(w->selectionModel(), &QItemSelectionModel::currentChanged, w,
                     [w, g, realRow](const QModelIndex& current) {
                         if (!current.isValid() || !g) return;
                         const int row = realRow(current.row());
                         if (row == g->currentRow() && current.column() == g->currentCol()) return;
                         guarded(w, [&] { g->setCurrentCell(current.column(), row); });
                     });
    QObject::connect(&grid, &Grid::currentCellChanged, w, [w, modelRow](int col, int row) {
        const int r = modelRow(row);
        const QModelIndex want = r >= 0 ? w->model()->index(r, col) : QModelIndex();
        if (want.isValid() && want != w->currentIndex()) {
            w->setCurrentIndex(want);
            if (w->isVisible()) w->scrollTo(want);
        }
    });
}

// A grid the form keeps a sheet over: the sheet's view, whose rows are the
// grid's, with the current cell and the Delete key as on a plain grid.
QWidget* sheetWidgetFor(GridControl& c, QWidget* parent) {
    auto* w = new SheetView(c.sheet(), parent);
    const auto same = [](int row) { return row; };
    followCurrentCell(w, c.grid(), same, same);
    if (c.handlesKeyDelete()) w->installEventFilter(new DeleteKeyToGrid(c, same, w));
    QObject::connect(w, &SheetView::editFailed, w,
                     [w](const QString& message) { guarded(w, [&] { throw Error(message); }); });
    return w;
}

QWidget* widgetFor(GridControl& c, QWidget* parent) {
    if (c.sheet()) return sheetWidgetFor(c, parent);
    auto* w = new QTableView(parent);
    auto* model = new EditableGridModel(c, w);
    w->setModel(model);
    w->setItemDelegate(new GridCellDelegate(c, model, w));
    if (c.handlesEnterPastEnd())
        moveOnWithEnter(w, [w, control = QPointer<GridControl>(&c)] {
            if (control) guarded(w, [&] { control->enterPastEnd(); });
        });
    else
        moveOnWithEnter(w);
    if (const GridControl::CellAlignment& a = c.cellAlignment())
        model->setCellStyle([a](int col, int row) {
            CellLook look;
            look.alignment = a(col, row);
            return look;
        });
    followCurrentCell(
        w, c.grid(), [model](int row) { return model->realRow(row); },
        [model](int row) { return model->modelRowOf(row); });
    if (c.handlesKeyDelete())
        w->installEventFilter(new DeleteKeyToGrid(
            c, [model](int row) { return model->realRow(row); }, w));
    w->verticalHeader()->hide();
    w->horizontalHeader()->setStretchLastSection(true);
    auto layout = [w, grid = QPointer<Grid>(&c.grid())] {
        if (!grid) return;
        for (int col = 0; col < grid->colCount(); ++col) {
            w->setColumnHidden(col, grid->isColumnHidden(col));
            w->setColumnWidth(col, shownColumnWidth(w, col, grid->colWidth(col)));
        }
    };
    QObject::connect(&c.grid(), &Grid::layoutChanged, w, layout);
    wrapHeaderCaptions(w);
    layout();
    return w;
}

// Turns the wheel over to the page, which scrolls, unless the field has the focus.
class WheelToPage : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w || w->hasFocus()) return false;
        event->ignore();
        return true;
    }
};

// Runs the control's exit handler when the user moves the focus away from its
// widget; switching to another window or opening a pop-up menu is no exit.
class LeaveOnFocusOut : public QObject {
public:
    LeaveOnFocusOut(Control& control, QWidget* widget) : QObject(widget), control_(&control) {}
    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() != QEvent::FocusOut || !control_) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        auto* w = qobject_cast<QWidget*>(obj);
        guarded(w, [&] { control_->leave(); });
        return false;
    }
    Control* control() const { return control_; }

private:
    QPointer<Control> control_;
};

}  // namespace

Control* controlOfWidget(const QWidget* widget) {
    for (QObject* o : widget->children())
        if (auto* f = dynamic_cast<LeaveOnFocusOut*>(o)) return f->control();
    return nullptr;
}

void wheelOnlyWhenFocused(QWidget* widget) {
    static QPointer<WheelToPage> filter;
    if (!filter) filter = new WheelToPage(QCoreApplication::instance());
    // The wheel must not give the field the focus either.
    if (widget->focusPolicy() == Qt::WheelFocus) widget->setFocusPolicy(Qt::StrongFocus);
    widget->installEventFilter(filter);
}

void setControlErrorReporter(ControlErrorReporter r) {
    reporter() = std::move(r);
}

void runGuarded(QWidget* widget, const std::function<void()>& fn) {
    guarded(widget, fn);
}

QWidget* createControlWidget(Control& control, QWidget* parent) {
    QWidget* w = visitControl(control, [parent](auto& c) { return widgetFor(c, parent); });
    w->setObjectName(control.name());
    w->installEventFilter(new LeaveOnFocusOut(control, w));
    QObject::connect(&control, &Control::focusRequested, w, [w] {
        if (w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
    });
    for (const Control::MenuItem& m : control.menuItems()) {
        auto* a = new QAction(m.caption, w);
        QObject::connect(a, &QAction::triggered, w,
                         [w, h = m.handler] { guarded(w, [&] { h(); }); });
        w->addAction(a);
    }
    if (!control.menuItems().empty()) w->setContextMenuPolicy(Qt::ActionsContextMenu);
    // What every control shows alike: hidden, read-only, its hint, each
    // applied when the control's own state changes, so a view may still set
    // them on the widget. A label beside the control follows its visibility.
    struct Shown {
        bool visible = true;
        bool readOnly = false;
        bool enabled = true;
        QString hint;
        std::optional<ControlColor> tint;
    };
    auto last = std::make_shared<Shown>();
    onUpdate(&control, w, [w, last](Control& c) {
        if (c.visible() != last->visible) {
            last->visible = c.visible();
            w->setVisible(c.visible());
            if (w->parentWidget())
                for (QLabel* l :
                     w->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                    if (l->buddy() == w) l->setVisible(c.visible());
        }
        if (c.readOnly() != last->readOnly || c.enabled() != last->enabled) {
            last->readOnly = c.readOnly();
            last->enabled = c.enabled();
            // A read-only text stays readable, selectable and scrollable.
            auto* e = qobject_cast<QLineEdit*>(w);
            auto* m = qobject_cast<QPlainTextEdit*>(w);
            if (e) e->setReadOnly(c.readOnly());
            if (m) m->setReadOnly(c.readOnly());
            w->setEnabled(c.enabled() && (e || m || !c.readOnly()));
        }
        if (c.disabledTint() != last->tint) {
            last->tint = c.disabledTint();
            // A disabled field shows its tint where it shows its text.
            QPalette p = w->palette();
            const QColor tint =
                last->tint ? QColor(last->tint->r, last->tint->g, last->tint->b)
                           : QApplication::palette(w).color(QPalette::Disabled, QPalette::Base);
            p.setColor(QPalette::Disabled, QPalette::Base, tint);
            w->setPalette(p);
        }
        if (c.hint() != last->hint) {
            last->hint = c.hint();
            w->setToolTip(QString(c.hint()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        }
    });
    return w;
}

}  // namespace veltrano

namespace veltrano {

QWidget* createCalendarWidget(MonthCalendarControl& c, QWidget* parent) {
    auto* w = new QCalendarWidget(parent);
    w->setObjectName(c.name());
    w->setGridVisible(true);
    w->setFirstDayOfWeek(Qt::Monday);
    w->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    QPointer<MonthCalendarControl> p(&c);
    auto oznaceni = std::make_shared<std::pair<QDate, QDate>>();
    QObject::connect(w, &QCalendarWidget::clicked, w, [w, p](const QDate& dan) {
        if (!p) return;
        const bool niz = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
        guarded(w, [&] { p->userPick(niz && p->date().isValid() ? p->date() : dan, dan); });
    });
    QObject::connect(w, &QCalendarWidget::currentPageChanged, w, [w, p](int godina, int mjesec) {
        if (p) guarded(w, [&] { p->userShowMonth(godina, mjesec); });
    });
    onUpdate(&c, w, [w, oznaceni](MonthCalendarControl& k) {
        const QSignalBlocker block(w);
        for (QDate d = oznaceni->first; d.isValid() && d <= oznaceni->second; d = d.addDays(1))
            w->setDateTextFormat(d, QTextCharFormat());
        QTextCharFormat izbor;
        izbor.setBackground(w->palette().highlight());
        izbor.setForeground(w->palette().highlightedText());
        *oznaceni = {k.date(), k.endDate()};
        for (QDate d = k.date(); d.isValid() && d <= k.endDate(); d = d.addDays(1))
            w->setDateTextFormat(d, izbor);
        if (k.date().isValid()) w->setSelectedDate(k.date());
        if (k.shownYear() > 0) w->setCurrentPage(k.shownYear(), k.shownMonth());
        w->setEnabled(k.enabled());
    });
    return w;
}

}  // namespace veltrano

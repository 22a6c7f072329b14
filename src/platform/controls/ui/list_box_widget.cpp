#include "platform/controls/ui/list_box_widget.h"

#include <QEvent>
#include <QHelpEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "platform/controls/list_box.h"
#include "platform/controls/ui/control_guard.h"

namespace veltrano {
namespace {

// Draws an item's text at its left edge, bold where the control says, over
// the style's background and selection.
class ItemDelegate : public QStyledItemDelegate {
public:
    ItemDelegate(ListBoxControl& control, QObject* parent)
        : QStyledItemDelegate(parent), control_(&control) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* w = opt.widget;
        QStyle* style = w ? w->style() : nullptr;
        if (style) style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
        painter->save();
        painter->setFont(font(index, option.font));
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(opt.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(std::max(s.height(), QFontMetrics(font(index, option.font)).height() + 2));
        return s;
    }

private:
    QFont font(const QModelIndex& index, QFont f) const {
        f.setBold(control_ && control_->bold(index.row()));
        return f;
    }
    QPointer<ListBoxControl> control_;
};

// The hint of the item under the mouse: shown for the control's time, and
// shown anew only when the mouse reaches another item.
class ItemHints : public QObject {
public:
    ItemHints(ListBoxControl& control, QListWidget* list)
        : QObject(list), control_(&control), list_(list) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseMove: {
                const auto* m = static_cast<QMouseEvent*>(e);
                const QModelIndex at = list_->indexAt(m->position().toPoint());
                const int row = at.isValid() ? at.row() : -1;
                if (row == shown_) break;
                shown_ = row;
                QToolTip::hideText();
                if (row >= 0 && control_)
                    QToolTip::showText(m->globalPosition().toPoint(), control_->itemHint(row),
                                       list_->viewport(), list_->visualRect(at),
                                       control_->hintTime());
                break;
            }
            case QEvent::Leave:
                shown_ = -1;
                QToolTip::hideText();
                break;
            case QEvent::ToolTip:
                return true;  // the items' hints are shown above, not by the style's delay
            default:
                break;
        }
        return false;
    }

private:
    QPointer<ListBoxControl> control_;
    QListWidget* list_;
    int shown_ = -1;
};

}  // namespace

QWidget* createListBoxWidget(ListBoxControl& c, QWidget* parent) {
    auto* w = new QListWidget(parent);
    w->setObjectName(c.name());
    w->setItemDelegate(new ItemDelegate(c, w));
    w->setUniformItemSizes(false);
    w->viewport()->setMouseTracking(true);
    w->viewport()->installEventFilter(new ItemHints(c, w));
    QPointer<ListBoxControl> p(&c);
    QObject::connect(w, &QListWidget::clicked, w, [w, p](const QModelIndex& i) {
        if (p && i.isValid()) runGuarded(w, [&] { p->userClick(i.row()); });
    });
    const auto follow = [w](ListBoxControl& k) {
        const QSignalBlocker block(w);
        bool same = w->count() == static_cast<int>(k.items().size());
        for (int i = 0; same && i < w->count(); ++i)
            same = w->item(i)->text() == k.items()[static_cast<size_t>(i)].text;
        if (!same) {
            w->clear();
            for (const ComboItem& item : k.items()) w->addItem(item.text);
        }
        if (w->currentRow() != k.itemIndex()) w->setCurrentRow(k.itemIndex());
        w->setEnabled(k.enabled());
        w->viewport()->update();
    };
    QObject::connect(&c, &Control::updated, w, [p, follow] {
        if (p) follow(*p);
    });
    follow(c);
    return w;
}

}  // namespace veltrano

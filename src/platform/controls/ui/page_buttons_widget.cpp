#include "platform/controls/ui/page_buttons_widget.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

#include "platform/controls/page_buttons.h"
#include "platform/controls/ui/control_guard.h"

namespace veltrano {

QWidget* createPageButtonsWidget(PageButtonsControl& c, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(c.name());
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(w);
    group->setExclusive(false);  // the control decides which button stays pressed
    QPointer<PageButtonsControl> p(&c);
    for (int i = 0; i < c.count(); ++i) {
        auto* b = new QPushButton(c.items()[i], w);
        b->setObjectName(c.buttonNames().value(i));
        b->setCheckable(true);
        group->addButton(b, i);
        row->addWidget(b);
    }
    const auto follow = [group](PageButtonsControl& k) {
        const QSignalBlocker block(group);
        for (int i = 0; i < k.count(); ++i) {
            QAbstractButton* b = group->button(i);
            if (!b) continue;
            const QSignalBlocker blockButton(b);
            b->setChecked(i == k.itemIndex());
            b->setEnabled(k.enabled() && k.buttonEnabled(i));
            const PageButtonsControl::Look look = k.look(i);
            QFont f = b->font();
            f.setBold(look.bold);
            b->setFont(f);
            QPalette pal = b->parentWidget()->palette();
            if (look.color)
                pal.setColor(QPalette::ButtonText,
                             QColor(look.color->r, look.color->g, look.color->b));
            b->setPalette(pal);
        }
    };
    QObject::connect(group, &QButtonGroup::idClicked, w, [w, p, follow](int i) {
        if (!p) return;
        runGuarded(w, [&] { p->userPress(i); });
        // A press the control refused leaves the buttons as they were.
        if (p) follow(*p);
    });
    QObject::connect(&c, &Control::updated, w, [p, follow] {
        if (p) follow(*p);
    });
    follow(c);
    return w;
}

}  // namespace veltrano

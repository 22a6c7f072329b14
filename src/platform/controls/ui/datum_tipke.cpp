/*
 * Watches the key presses of a date editor and swallows a dot that comes right after a digit which
 * moved the editor on.
 */
#include "platform/controls/ui/datum_tipke.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

namespace veltrano {

namespace {

class TockaNakonDijela : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* e = static_cast<QDateTimeEdit*>(obj);
        const QString t = static_cast<QKeyEvent*>(event)->text();
        const int dio = dioZnamenke_;
        dioZnamenke_ = -1;
        if (t.size() == 1 && t[0].isDigit()) {
            // The filter runs before the editor handles the key, so this is the section the digit
            // goes into.
            dioZnamenke_ = e->currentSectionIndex();
            return false;
        }
        // After "05" in section 0 the editor stands in 1, which is 0 + 1, so the dot is dropped.
        return t == u"." && dio >= 0 && e->currentSectionIndex() == dio + 1;
    }

private:
    // The part of the date the last key, a digit, was typed into.
    int dioZnamenke_ = -1;
};

}  // namespace

void datumPrimaTockeKaoUpis(QDateTimeEdit* editor) {
    editor->installEventFilter(new TockaNakonDijela(editor));
}

}  // namespace veltrano

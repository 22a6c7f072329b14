/*
 * Shows widget hints for a time set by rule, through one event filter on the application. A rule
 * is stored as properties on a widget and looked up from the hinted widget upwards at each hint,
 * so a change applies from the next one.
 */
#include "platform/controls/ui/hint_pause.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <limits>

namespace veltrano {

namespace {

constexpr const char* kPerCharacter = "veltranoHintPausePerCharacter";
constexpr const char* kFixed = "veltranoHintPauseFixed";

HintPause ruleOf(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        const QVariant perCharacter = w->property(kPerCharacter);
        // The nearest widget with a rule wins; setHintPause writes both properties, so testing one
        // is enough.
        if (perCharacter.isValid()) return {perCharacter.toInt(), w->property(kFixed).toInt()};
    }
    return {};
}

class HintPauseFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::ToolTip || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        // Widgets that show their own hints (item views, the list boxes) or
        // keep a time of their own are left to themselves.
        const QString hint = w->toolTip();
        if (hint.isEmpty() || w->toolTipDuration() >= 0) return false;
        const auto* help = static_cast<QHelpEvent*>(e);
        QToolTip::showText(help->globalPos(), hint, w, QRect(), hintPauseMs(hint, ruleOf(w)));
        return true;
    }
};

}  // namespace

int hintPauseMs(const QString& hint, HintPause rule) {
    if (rule.fixedMs > 0) return rule.fixedMs;
    const qint64 ms = qint64(rule.perCharacterMs) * hint.size();
    // With 50 ms per character, 40 characters give 2000 ms; the lower bound keeps the time
    // positive, as QToolTip would otherwise choose its own.
    return int(std::clamp<qint64>(ms, 1, std::numeric_limits<int>::max()));
}

void installHintPause() {
    static bool installed = false;
    // Without an application the flag stays false, so a later call can still install the filter.
    if (installed || !qApp) return;
    installed = true;
    qApp->installEventFilter(new HintPauseFilter(qApp));
}

void setHintPause(QWidget* window, HintPause rule) {
    window->setProperty(kPerCharacter, rule.perCharacterMs);
    window->setProperty(kFixed, rule.fixedMs);
}

HintPause hintPauseOf(const QWidget* widget) {
    return ruleOf(widget);
}

}  // namespace veltrano

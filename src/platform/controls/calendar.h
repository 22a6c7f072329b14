#pragma once

#include <QDate>
#include <functional>

#include "platform/controls/controls.h"

namespace veltrano {

// A month calendar on which the user picks one day or a run of days: its
// date is the first day of the run and its end date the last. Walks that
// branch on the kind read it as a date. The month it shows may differ from
// the chosen days; the user's paging to another month runs its own handler.
class MonthCalendarControl : public DateControl {
public:
    explicit MonthCalendarControl(const QString& name, QObject* parent = nullptr);

    QDate endDate() const { return end_; }
    // The run from the earlier to the later day, either order; the month
    // shown becomes the first day's. An invalid day changes nothing.
    void setRange(const QDate& first, const QDate& last);
    void setDay(const QDate& day) { setRange(day, day); }
    int shownYear() const { return shownYear_; }
    int shownMonth() const { return shownMonth_; }

    // The user's click on a day (with `last` the other end of a run picked
    // with Shift): the run is set, then the click handler runs.
    void setOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }
    void userPick(const QDate& first, const QDate& last);
    // The user paged the calendar to another month: the handler runs when
    // the month shown changes.
    void setOnMonthView(std::function<void()> handler) { onMonthView_ = std::move(handler); }
    void userShowMonth(int year, int month);

private:
    QDate end_;
    int shownYear_ = 0;
    int shownMonth_ = 0;
    std::function<void()> onClick_;
    std::function<void()> onMonthView_;
};

}  // namespace veltrano

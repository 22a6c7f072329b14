/*
 * Keeps a picked run of days and the month on view, with the first day held as the base control's
 * date.
 */
#include "platform/controls/calendar.h"

#include <utility>

#include "platform/base/error.h"

namespace veltrano {

MonthCalendarControl::MonthCalendarControl(const QString& name, QObject* parent)
    : DateControl(name, parent) {}

void MonthCalendarControl::setRange(const QDate& first, const QDate& last) {
    if (!first.isValid() || !last.isValid()) return;
    const auto [od, kraj] = first <= last ? std::pair{first, last} : std::pair{last, first};
    end_ = kraj;
    shownYear_ = od.year();
    shownMonth_ = od.month();
    // setDate() returns early for an unchanged date, so a new end or month must be announced here.
    // Both are stored beforehand, so a change handler already sees the whole run.
    if (od == date())
        shown();
    else
        setDate(od);
}

void MonthCalendarControl::userPick(const QDate& first, const QDate& last) {
    if (!first.isValid() || !last.isValid()) return;
    setRange(first, last);
    if (onClick_) onClick_();
}

void MonthCalendarControl::userShowMonth(int year, int month) {
    if (month < 1 || month > 12 || (year == shownYear_ && month == shownMonth_)) return;
    shownYear_ = year;
    shownMonth_ = month;
    shown();
    if (onMonthView_) onMonthView_();
}

}  // namespace veltrano

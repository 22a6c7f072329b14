#include "platform/base/clock.h"

#include <QUuid>

namespace veltrano {
namespace {
std::function<QDateTime()>& nowSource() {
    static std::function<QDateTime()> source;
    return source;
}
std::function<QString()>& guidSource() {
    static std::function<QString()> source;
    return source;
}
}  // namespace

QDateTime Clock::now() {
    return nowSource() ? nowSource()() : QDateTime::currentDateTime();
}

QString Clock::newGuid() {
    if (guidSource()) return guidSource()();
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

void Clock::setNowSource(std::function<QDateTime()> source) {
    nowSource() = std::move(source);
}
void Clock::setGuidSource(std::function<QString()> source) {
    guidSource() = std::move(source);
}
void Clock::reset() {
    nowSource() = nullptr;
    guidSource() = nullptr;
}

}  // namespace veltrano

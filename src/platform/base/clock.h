#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

namespace veltrano {

// Today's date, the clock and new GUIDs come from here, so that tests of
// dated rules and of XML output can fix them.
class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    // A new GUID as upper-case hexadecimal in braces: {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
    static QString newGuid();

    static void setNowSource(std::function<QDateTime()> source);
    static void setGuidSource(std::function<QString()> source);
    static void reset();
};

}  // namespace veltrano

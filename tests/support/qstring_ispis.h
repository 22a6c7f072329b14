#pragma once

#include <QString>
#include <ostream>

// Test failures show a QString as its text rather than as bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << s.toStdString();
}
QT_END_NAMESPACE

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>

#include "platform/base/error.h"

namespace veltrano::komp::test {

// A file's bytes; empty when it cannot be read.
inline QByteArray citaj(const QString& put) {
    QFile f(put);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The message a step throws; empty when it throws none.
inline QString poruka(const std::function<void()>& korak) {
    try {
        korak();
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

}  // namespace veltrano::komp::test

#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

// The records' tests read files whole and take their fixtures from the tests folder.
namespace veltrano::erv::test {

inline QByteArray procitaj(const QString& put) {
    QFile f(put);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << put.toStdString();
    return f.readAll();
}

inline QString fixture(const char* ime) {
    return QStringLiteral(VELTRANO_TEST_DIR "/") + QString::fromUtf8(ime);
}

}  // namespace veltrano::erv::test

#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "platform/sheets/workbook.h"

// The ".xls" reader runs as a program of its own (veltrano-xls, beside the
// program's executable) under these limits; a crash, a limit reached or an
// answer that is not one becomes the usual Croatian message.
namespace veltrano::sheets::xls {

struct Limits {
    // Empty: "veltrano-xls" in the folder of the running executable.
    QString program;
    int seconds = 30;
    qint64 memoryBytes = qint64(2) << 30;
    qint64 answerBytes = qint64(256) << 20;
};
// The limits in force; tests change them.
Limits& limits();

// Reads the workbook through the reader program.
std::vector<ReadSheet> read(const QString& path);

// The sheets of the reader's answer; throws veltrano::Error with the message
// for `path` when the answer is refused or damaged.
std::vector<ReadSheet> decode(const QByteArray& answer, const QString& path);

}  // namespace veltrano::sheets::xls

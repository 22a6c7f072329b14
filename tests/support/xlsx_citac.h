#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace veltrano::test {

// Reads back the first sheet of an .xlsx workbook without any office suite:
// the members come out through the archive layer and the sheet's XML is read
// with QXmlStreamReader. Rows by their row number (a missing row is an empty
// list), cells by their column letters, shared and inline strings alike.
// Throws veltrano::Error when the workbook is damaged.
std::vector<QStringList> citajXlsx(const QString& path);

// The sheet's tab name as the workbook names it.
QString imePrvogLista(const QString& path);

}  // namespace veltrano::test

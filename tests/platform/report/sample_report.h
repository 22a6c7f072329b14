#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/report/report.h"

// A small form-like report shared by the engine and the rendering tests: a
// title with the taxpayer's labels, amounts and refund check boxes, a table
// of customers read through a text pipeline over a Tab-separated file that
// the before-print hook writes, a summary, page numbers in the footer, a
// hidden sub-report and a second page with rich text and a note.
namespace sample {

struct Sample {
    std::unique_ptr<veltrano::report::Report> report;
    int rows = 0;
    int beforePrintRuns = 0;
    int afterPrintRuns = 0;
    QString tabFile;  // the print file the last before-print hook wrote
};

std::unique_ptr<Sample> makeSample(int rows);

// The customer of a table row, and its amount as printed ("1.234,56" style).
QString customer(int row);
QString amount(int row);
QString total(int rows);

inline const QString kTaxpayer = QStringLiteral("Šišmiš d.o.o. Čakovec – Đurđevac i Žabljak");
inline const QString kAddress = QStringLiteral("Ulica Ćirila i Metoda 5, Požega");

// The text of a PDF as poppler reads it, page breaks as form feeds.
QString pdfText(const QString& path);

// The amounts ("1.234,56") printed after a caption on its line of a page's
// text; empty when the page has no such caption.
QStringList amountsAfter(const QString& page, const QString& caption);

}  // namespace sample

#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/report/layout.h"

class QPagedPaintDevice;
class QPainter;
class QPrintPreviewDialog;
class QPrinter;
class QWidget;

// Output of a report: the pages of its layout drawn with QPainter to the
// preview, to a printer or to a PDF file. Every output runs the report's
// before-print hook first and finishes the print (after-print hook, print
// files removed) whatever happens.
namespace veltrano::report {

// Measures texts with the fonts the renderer draws with.
class QtTextMetrics : public TextMetrics {
public:
    QtTextMetrics();
    ~QtTextMetrics() override;
    double width(const QString& text, const Font& font) const override;
    double lineHeight(const Font& font) const override;
    double ascent(const Font& font) const override;

private:
    struct Cache;
    std::unique_ptr<Cache> cache_;
};

// The report's layout measured for drawing (runs the before-print hook).
Document generate(Report& report);

// Draws one page; the painter's units are hundredths of a millimetre from
// the paper's corner.
void paintPage(QPainter& painter, const Page& page);
// Draws the whole document on A4 pages of its orientation.
void paint(QPagedPaintDevice& device, const Document& document);

// Writes the report as a PDF file; an existing file is replaced only when the
// new one is complete. The file's title is the given one, else the file's
// name without its extension. Throws veltrano::Error.
void writePdf(Report& report, const QString& path, const QString& title = {});
// Prints on the system printer of that name without any dialog. Throws
// veltrano::Error when there is no such printer or the job fails.
void printToPrinter(Report& report, const QString& printerName);
// Whether the system has a printer of this name.
bool printerInstalled(const QString& printerName);
// The modal preview, from which the user prints on any printer.
void preview(Report& report, QWidget* parent = nullptr);
// The preview window over a laid-out document, not yet shown.
std::unique_ptr<QPrintPreviewDialog> createPreview(QPrinter& printer, const Document& document,
                                                   QWidget* parent = nullptr);

// The printers the settings offer for PDF: the built-in PDF writer first,
// then the system's printers in the order the system lists them.
QStringList printerNames();

}  // namespace veltrano::report

#pragma once

#include <QString>
#include <functional>

#include "common/okvir_dokument.h"
#include "common/pdf_pisac.h"

class QWidget;

namespace veltrano {

// The settings window on its PDF page, which the application installs at
// start; every form's PdfPisac opens it when no PDF printer is set.
void postaviOtvaranjePostavkiPdf(std::function<void()> otvori);
const std::function<void()>& otvaranjePostavkiPdf();

// The shared print and PDF handlers of a form window. The form owns one,
// fills its report in the report's before-print hook and calls these from
// its print and PDF buttons.
class PdfPisac {
public:
    // True from the PDF click to the end of that print.
    bool ZaPdf = false;

    // The settings window on its PDF page with its arrow shown; it saves the
    // settings on OK and reads them back on Cancel.
    std::function<void()> otvoriPostavkePdf;
    // The built-in writer's save dialog: the suggested path in, the chosen
    // path out (empty when cancelled).
    std::function<QString(const QString& predlozak, QWidget* roditelj)> odaberiPdf;
    // The folder the form's dialogs share; without one the PDF is offered in
    // the settings' save folder.
    ZadnjaMapa* zadnjaMapa = nullptr;

    // Print with preview.
    void bt_ispisClick(report::Report& report, const PostavkeIspisa& postavke,
                       QWidget* roditelj = nullptr);
    // PDF with the suggested name on the clipboard; false when nothing printed.
    bool bt_pdfClick(report::Report& report, const PostavkeIspisa& postavke, const QString& naziv,
                     QWidget* roditelj = nullptr);

    // The steps of the two clicks, for forms that put more between them.
    // pdf_ispis is false when the print stops (no PDF printer: the message
    // and the settings window, ZaPdf cleared).
    bool pdf_ispis(const PostavkeIspisa& postavke, QWidget* roditelj = nullptr);
    // Puts a suggested PDF name on the clipboard; the built-in writer's save
    // dialog offers the last one.
    void naMeduspremnik(const QString& naziv);
    // Prints where pdf_ispis set up; false when nothing printed. Errors are shown.
    bool ispisi(report::Report& report, QWidget* roditelj = nullptr);

private:
    QString predlozakPdf(const report::Report& report) const;

    PostavaIspisa postava_;
    PostavkeIspisa postavke_;
    QString naziv_;
};

}  // namespace veltrano

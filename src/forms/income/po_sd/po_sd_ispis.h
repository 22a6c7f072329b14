#pragma once

#include <QString>
#include <memory>

#include "forms/income/po_sd/po_sd.h"

namespace veltrano::report {
class Report;
}

// The printed PO-SD (the form and its page of bands and footnotes) and
// PO-SD-Z, from one report of three sub-reports.
namespace veltrano::po_sd {

// The name of the document last saved or opened, without its folder; empty
// after "Novi". The window keeps it here for the PDF name.
inline const QString kImeSpremljenog = QStringLiteral("ImeSpremljenog");

// A period label before it is filled.
QString PrazanPeriod();

std::unique_ptr<report::Report> IzvjestajPoSd();
// Each print starts from the report's own texts, then shows the active
// report's sub-reports and fills their labels from the controls.
void IspisPoSd(report::Report& r, const ControlRegistry& k);
void IspisPoSdZ(report::Report& r, const ControlRegistry& k);

// The PDF name: the saved document's with ".pdf" in place of its extension
// when it is a document of this report, else the report's default name.
QString NazivPdf(const ControlRegistry& k, const Oblik& o, const QString& imeSpremljenog);

}  // namespace veltrano::po_sd

#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "common/dokument/dokument.h"

namespace veltrano {
class ControlRegistry;
}

namespace veltrano::joppd {

// The ".jpe" report: page A as "jpd_1_N/value" lines for every field with a
// value (amounts as "1.234,56", no line for 0), then page B as
// "sg_j_1/column/row/text" lines for the non-empty cells of rows 1 on and
// columns 0 to 37; CP1250 with CR LF, as the Windows program writes it.
dokument::DocumentLayout rasporedJoppd();
QString filterJoppd();

// The report's lines (JoppdSpremi), and their safe save: an amount beyond
// the limit or a report that would not open again throws veltrano::Error and
// the old file stays.
QStringList JoppdSpremi(const ControlRegistry& kontrole);
void spremiJoppd(const ControlRegistry& kontrole, const QString& put);

// Reads the report's lines into the controls (JoppdUcitaj): a page-A line
// into its control found by name, letter case ignored, by the control's
// kind; a page-B line into its row, rows the file skips packed. Empty lines
// are passed over. A line of neither page, or a bad column, row or value,
// throws veltrano::Error naming `izvor` and the line, and nothing changes;
// otherwise `prijePrimjene` runs before the first line is applied.
void JoppdUcitaj(ControlRegistry& kontrole, const QStringList& retci, const QString& izvor,
                 const std::function<void()>& prijePrimjene = {});

// The proposed file name: firm name, mark, kind and date joined by "_", or
// surname and first name in place of the firm name, made a file name.
QString NazivJoppd(const ControlRegistry& kontrole);

}  // namespace veltrano::joppd

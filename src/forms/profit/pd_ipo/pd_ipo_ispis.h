#pragma once

#include <QString>
#include <memory>

#include "forms/profit/pd_ipo/pd_ipo_tablice.h"
#include "platform/report/report.h"

namespace veltrano {
class ControlRegistry;
}

namespace veltrano::pd_ipo {

class PdIpo;

// The printed form "OBRAZAC PD-IPO", A4 landscape, from its layout file
// "pd_ipo.txt": the taxpayer, the four tables in sub-reports whose records
// are the tables' rows, their grand totals, the notes and the signature.
std::unique_ptr<report::Report> rp_pd_ipo();

// Before every print: the taxpayer's and the compiler's labels, the grand
// totals, and each table's rows from 5 to the one before "Sveukupno" as its
// sub-report's records.
void rp_pd_ipoBeforePrint(report::Report& r, PdIpo& izvjesce);

// A table's field "P_I_1_1" ... of table row `red`: column N - 1 of field N,
// as the cell holds it; "<qqq>" and any other field give the empty text.
QString pl_sgGetFieldValue(const Grid& g, const OpisTablice& t, int red, const QString& polje);

// The taxpayer line: first name and surname of a person, else the name.
QString ObveznikIspisa(const ControlRegistry& k);
// The PDF names: "PD_IPO_", the taxpayer (surname, "_" and first name of a
// person) and the year of the period's end; and the document name of the
// report, the taxpayer line and that year, with ".pdf".
QString PdfNazivNoviji(const ControlRegistry& k);
QString PdfNazivDokumenta(const ControlRegistry& k);

}  // namespace veltrano::pd_ipo

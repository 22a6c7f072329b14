#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace veltrano {
class ControlRegistry;
namespace report {
class Report;
}
}  // namespace veltrano

// The asset list printed as the form "OBRAZAC DI": the title block with the
// taxpayer's data and one table row per row of the list.
namespace veltrano::di {

std::unique_ptr<report::Report> rp_Obrasci();
// The rows the table prints: the list's rows from the first asset to the
// last row (a totals row included), its columns 0 to 12 as the grid keeps them.
QList<QStringList> RedciIspisa(const ControlRegistry& k);
// The title block and the table's rows into the report, just before it prints.
void Ispis_DI(report::Report& r, const ControlRegistry& k);
// The PDF's name: "Obrazac DI", the taxpayer and the current calendar year.
QString NazivPdf(const ControlRegistry& k);

}  // namespace veltrano::di

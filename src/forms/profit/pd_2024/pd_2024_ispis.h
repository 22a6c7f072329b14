#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace veltrano {
class ControlRegistry;
class Grid;
namespace report {
class Report;
}
}  // namespace veltrano

// The printed profit-tax returns: the official form's first page, the return's
// lines one per grid row through a just-in-time pipeline, the loss and
// donation tables. The return of 2024 and the cash-basis return share it and
// differ only in what IspisPd says.
namespace veltrano::pd {

struct IspisPd {
    QString raspored;    // the print layout in the layouts' folder
    QString izvor;       // the pipeline of the lines
    QString poljeBroja;  // its fields: number, description, amount
    QString poljeOpisa;
    QString poljeIznosa;
    QStringList podebljani;  // line numbers printed bold, besides the headings
    // A heading's description runs over the amount column, without rules.
    bool naslovPrekoIznosa = true;
    bool datum = true;   // the date of making under the loss table
    QString prefiksPdf;  // of the newer PDF name
    QString naslovPdf;   // of the document name left on the clipboard
};
const IspisPd& ispisPd2024();
const IspisPd& ispisPdNn();

// The report read from its layout (throws veltrano::Error when the layout is
// missing or damaged). Its labels stay empty until rp_obrazacBeforePrint.
std::unique_ptr<report::Report> rp_obrazac(const IspisPd& ispis);

// The grids the print reads: the return, the losses by year, the donations.
struct GridoviPd {
    const Grid& obrazac;
    const Grid& gubitak;
    const Grid& darovanja;
};

// Fills the labels from the controls and the loss and donation grids as
// stored, and points the lines' pipeline at rows 1 to the last of the return.
void rp_obrazacBeforePrint(report::Report& r, const IspisPd& ispis, const ControlRegistry& k,
                           const GridoviPd& g);

// A field of a line (compared in capitals): the number, the description or
// the amount as stored. The number's request also styles the line: bold for
// a heading or a listed number, and a heading's description widened over the
// amount column with the rules hidden where the print does that.
QString pl_obrazacGetFieldValue(report::Report& r, const IspisPd& ispis, const Grid& obrazac,
                                int red, const QString& polje);

// The taxpayer as the first page names him: the company, else first name
// and surname.
QString ObveznikIspisa(const ControlRegistry& k);
// The newer PDF name: prefix, taxpayer and the period's year, file-safe.
QString PdfNazivNoviji(const IspisPd& ispis, const ControlRegistry& k);
// The document name left on the clipboard: the title, the taxpayer (surname
// first for a person) and the period's year, with ".pdf". The year is the
// period's, as the document's own name has it, so that a return printed in a
// later year keeps its own year.
QString PdfNazivDokumenta(const IspisPd& ispis, const ControlRegistry& k);

}  // namespace veltrano::pd

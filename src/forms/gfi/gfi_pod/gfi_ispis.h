#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

// The printed statements of the GFI-POD window: the labels of a report's
// header and footer in the chosen language, and how each printed line lays
// itself out from its own fields.
namespace veltrano {
class Grid;
class SheetGrid;
}  // namespace veltrano

namespace veltrano::gfi {

// The sheet numbers of the statement reports: 1 balance sheet, 2 profit and
// loss, 3 additional data, 4 indirect and 5 direct cash flow.
enum BrojIspisa { IspisBil = 1, IspisRdg = 2, IspisDop = 3, IspisNti = 4, IspisNtd = 5 };

// The date of a general-data row (column 1, "dd.MM.yyyy", a final dot
// allowed); one that is no date throws veltrano::Error naming the row.
QDate datumIspisa(const Grid& sg_referentna, int red);

// The label prefixes of the reports ("lb_bil_r_" ...), by sheet number.
QString prefiksIspisa(int brojLista);

// The text of label N (1 to 25) of a statement report in the language (the
// combo's index: 0 and 1 Croatian, 2 English, 3 German), from the general
// data (column 1). A date the label needs (rows 2, 3 and 54) that is no date
// throws veltrano::Error naming the row.
QString ispis_polja(int n, int jezik, int brojLista, const Grid& sg_referentna);
// Labels prefix + 1 to prefix + 25 (the additional data skips 16) with their
// texts; the additional data always prints Croatian.
std::map<QString, QString> napuni_polja_ispisa(const QString& prefiks, int jezik, int brojLista,
                                               const Grid& sg_referentna);

// The footer band's height and the top of its page number, in millimetres,
// by report and language; nothing for the additional data, which keeps its
// design.
struct Podnozje {
    double visina = 0, vrhBroja = 0;
    bool postoji = false;
};
Podnozje podnozjeIspisa(int brojLista, int jezik);

// How one component of a printed line shows.
struct Komponenta {
    bool vidljiva = true;
    bool podebljana = false;
    double sirina = 0;  // millimetres; 0 keeps the design's
    bool operator==(const Komponenta&) const = default;
};
using RasporedRetka = std::map<QString, Komponenta>;

// The layouts of the five statements for one line, from its pipeline fields
// in file order (the grid row's cells from column 0).
RasporedRetka Nabrajanja_bil(const QStringList& polja);
RasporedRetka Nabrajanja_rdg(const QStringList& polja);
RasporedRetka Nabrajanja_dop(const QStringList& polja);
RasporedRetka Nabrajanja_nti(const QStringList& polja);
RasporedRetka Nabrajanja_ntd(const QStringList& polja);

// SpremiGrid's rows of a statement's print file, by sheet number: the grid's
// rows 2 to the sheet's last printed row, each row's cells from column 0 to
// the last printed column (balance sheet 2-130 and 0-6, profit and loss 2-108
// and 0-7, additional data 2-82 and 0-4, cash flows 2-54 and 2-48, 0-6), each
// as the sheet prints it (amounts typed or computed alike).
QList<QStringList> redoviIspisa(const SheetGrid& list, int brojLista);

// The general-data report's labels: "bila_ref_p_" + N from column 1 for
// N = 1, 6 to 43 and 45 to 53, and the eight "_str" labels from column 2.
std::map<QString, QString> ispis_referentna(const Grid& sg_referentna);

}  // namespace veltrano::gfi

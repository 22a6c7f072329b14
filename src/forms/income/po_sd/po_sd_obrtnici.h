#pragma once

#include <QString>
#include <functional>

#include "common/okvir.h"
#include "forms/income/po_sd/po_sd.h"

namespace veltrano {
class Grid;
}

// The list of taxpayers both flat-rate reports share: one row per taxpayer
// from row 0, ten columns (first name, surname, OIB, place, street, house
// number, activity, kind of activity, telephone, e-mail), kept in
// "po_sd_obrtnici.txt" of the reference-tables folder.
namespace veltrano::po_sd {

inline const QString kObrtnici = QStringLiteral("sg_obrtnici");
inline constexpr int kStupciObrtnika = 10;

// The file of the list.
QString ObrtniciDatoteka();

// A list of the earlier four-column layout (name, OIB, address, activity)
// in the ten columns; a ten-column list stays as it is.
void PrepraviGrid(Grid& g);

// The row whose cell in that column is the whole text, made current; -1
// when none. The list holds taxpayers from row 0, so 0 is a row here.
int TraziRedObrtnika(Grid& g, int stupac, const QString& tekst);

// The picker of a report and its three buttons.
QString birac(const Oblik& o);
QString gumbDodaj(const Oblik& o);
QString gumbZamijeni(const Oblik& o);
QString gumbObrisi(const Oblik& o);
FieldTable PoljaObrtnika(const Oblik& o);

// The question of replacing a taxpayer who is not in the list yet (caption,
// text): true for OK. The window installs it; without one the answer is Cancel.
void postaviPitanjeObrtnika(std::function<bool(const QString&, const QString&)> pitanje);

// The list in the window's controls: read from its file when the first report
// makes it, shared by both. Gives the Croatian message of a damaged file
// (its readable rows are in the list, the file is kept aside) or of one that
// could not be read; empty when all went well.
QString UcitajObrtnike(ControlRegistry& k);

// Refills every picker of the window from the list.
void cb_obrtnici_puni(ControlRegistry& k);

// One report's picker and buttons over the shared list.
class ListaObrtnika {
public:
    ListaObrtnika(ControlRegistry& k, const Oblik& o);

    // The chosen taxpayer into the report's ten fields.
    void odaberi();
    // The report's taxpayer added, replaced in its row, or the chosen one
    // deleted; the list is saved after each. A refusal throws veltrano::Error.
    void dodaj();
    void zamijeni();
    void obrisi();

private:
    Grid& grid() const;
    QString polje(int stupac) const;
    void upisiRed(int red);
    void spremi();

    ControlRegistry& k_;
    const Oblik& o_;
};

}  // namespace veltrano::po_sd

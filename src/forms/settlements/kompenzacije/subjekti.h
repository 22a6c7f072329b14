#pragma once

#include <QString>
#include <vector>

#include "common/klijent.h"

namespace veltrano {

class ComboControl;
class ControlRegistry;
class GridControl;

namespace komp {

// Columns of the parties table.
namespace sb {
constexpr int Sifra = 0, Naziv = 1, Oib = 2, Adresa = 3, Mjesto = 4, Telefon = 5, Fax = 6,
              Email = 7, Iban = 8, Zastupnik = 9, BrPoj = 10;
constexpr int Stupaca = 11;
}  // namespace sb

// The parties of the settlement documents: the grid `sg_subjekti` kept in
// "SubjektiKomp.txt" of the settlement data folder, numbered from 10000, filled
// from the client database's companies and protected from deletion while a
// document uses them. Every settlement page reads its parties through the
// lookups here. Handlers throw veltrano::Error with the message to show.
class Subjekti {
public:
    // Creates the window's controls in the registry.
    explicit Subjekti(ControlRegistry& kontrole);

    // Column widths, the table from its file (a missing file leaves the header
    // and one empty row), the party names and the companies of the clients.
    // A damaged file is kept beside itself and its readable rows are loaded.
    void FormCreate(const std::vector<TKlijent>& klijenti);
    static QString Put();

    // "+": a new party row with the next code; not saved until "Spremiti".
    void SpeedButton27Click();
    // The chosen client into the current row; Telefon, Fax and the use count stay.
    void cb_bazaChange();
    // Deletes the current row unless a document uses it.
    void SpeedButton28Click();
    // "Spremiti": the table into its file, then the party names again.
    void SubjektiSpremi();
    // The chosen name's row becomes current.
    void cb_subjektiChange();
    // An edited OIB that fails its check gives the message; the text stays.
    void sg_subjektiCellValidate(int stupac, int red);

    // A combo of parties: the name of every data row, sorted, nothing chosen.
    void cb_subjekti_puni(ComboControl& combo) const;

    // Lookups: the whole cell, case ignored, first match; the row found
    // becomes current. Empty text, or -1, when nothing is found.
    QString SifraSubjekta(const QString& naziv);
    QString NazivSubjekta(const QString& sifra);
    int RedSubjekta(const QString& sifra, const QString& naziv);
    // "Adresa, Mjesto; Telefon: ...; Fax: ...; Email: ...; ".
    QString KontaktSubjekta(const QString& sifra);
    // "OIB: ...; IBAN: ...; Zastupan od: ...".
    QString IdentitetSubjekta(const QString& sifra);
    // A document took the party: its use count goes up by one and the table
    // is saved, unsaved edits included.
    void PovecajBrojPonavljanjaUSubjekti(const QString& sifra);

    GridControl& sg_subjekti;
    ComboControl& cb_subjekti;
    ComboControl& cb_baza;

private:
    int trazi(int stupac, const QString& tekst);
    QString celija(int red, int stupac) const;

    std::vector<TKlijent> klijenti_;
};

}  // namespace komp
}  // namespace veltrano

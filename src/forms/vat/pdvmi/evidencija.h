#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "common/obrazac/opis_obrasca.h"
#include "common/okvir_dokument.h"
#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pdv_zaglavlje.h"
#include "platform/controls/registry.h"

namespace veltrano::report {
class Report;
}

// The margin-scheme records of a dealer in used goods: the record of goods
// sold (PDV-MI, page 6 of the VAT window) and of goods bought (PDV-MU, page
// 7). Each is a list of invoices, one grid row each, entered through fields
// below a short taxpayer header; partners and goods once entered are
// remembered in lists of the reference-tables folder.
namespace veltrano::vat {

// What a cell of the record holds and how its entry field is made.
enum class VrstaStupca { Broj, Tekst, Datum, Iznos };

struct StupacEvidencije {
    QString naslov;  // the grid's heading
    QString oznaka;  // the entry field's label; empty for the row number
    int sirina;
    VrstaStupca vrsta;
    bool desno = false;  // right-aligned in the data rows
    bool izracunato = false;
};

struct OpisEvidencije {
    int stranica;
    QString prefix;  // "pdvmi_14_"
    // The record of sales: margin and VAT, goods with both prices, combos
    // that shrink when left.
    bool prodaja;
    std::vector<StupacEvidencije> stupci;  // column 0 is the row number
    QString dodaj, oduzmi, azuriraj;       // the row buttons
    QString partneri, ukloniPartnera, datotekaPartnera;
    QString dobra, ukloniDobro, datotekaDobara;
    QString cvorZaglavlja, cvorEvidencije;  // the panels' names

    QString polje(int n) const { return prefix + QString::number(n); }
    QString grid() const { return polje(7); }
    QString unos(int n) const { return grid() + u'_' + QString::number(n); }
    // Where "Klijenti" puts a person's surname, which the engine then joins
    // to the first name in field 1; no document holds it.
    QString prezime() const { return prefix + QStringLiteral("prezime"); }
    int zadnjiStupac() const { return static_cast<int>(stupci.size()) - 1; }
    // The entry fields that hold amounts: purchase price on.
    int prviIznos() const { return 7; }
};

const OpisEvidencije& EvidencijaPdvmi();
const OpisEvidencije& EvidencijaPdvmu();

// The margin: the sale price less the purchase price when it is greater, else 0.
long double Marza(long double nabavna, long double prodajna);
// The VAT contained in a margin at a rate in per cent: the converted rates
// 4.7619, 9.0909 and 20 for 5, 10 and 25; another rate above 0 converted as
// rate × 100 / (rate + 100) and the VAT rounded to four decimals; none for 0
// or less.
long double PdvIzMarze(long double marza, long double stopa);

// The header's and the record's fields, buttons, lists and grid.
FieldTable PoljaZaglavlja(const OpisEvidencije& o);
FieldTable PoljaEvidencije(const OpisEvidencije& o);
std::vector<PanelStranice> PaneliEvidencije(const OpisEvidencije& o);

// The width of a list combo: narrow beside its field, wide while chosen from.
inline constexpr int kUskaKombinacija = 21;
inline constexpr int kSirokaKombinacija = 200;

class Evidencija : public MotorStranice {
    Q_OBJECT
public:
    // Creates the page's controls that are not there yet, sets up the grid
    // and the entry fields and connects their handlers.
    Evidencija(const OpisEvidencije& opis, ControlRegistry& kontrole, QObject* parent = nullptr);

    const OpisEvidencije& opis() const { return o_; }
    GridControl& grid() const;

    // An opened document shows its row 1 in the entry fields.
    void dokumentProcitan() override;
    // The remembered lists are read again and shown in their combos.
    void stranicaPrikazana() override;
    // "Klijenti" gave a person: field 1 holds the first name and surname.
    void klijentPreuzet() override;

    // The entry fields into a row: row 1 while it is empty, else a new last
    // row; then the partner and the goods are remembered.
    void dodaj();
    // Removes the selected data row; the only row is emptied instead.
    void oduzmi();
    // Rewrites the selected data row from the entry fields.
    void azuriraj();
    // The row's cells into the entry fields; nothing for a row without an
    // invoice number.
    void odaberiRed(int red);
    // New and "Obriši iznose": texts empty, amounts zero.
    static void isprazniUnos(const OpisEvidencije& o, ControlRegistry& kontrole);

    void pamtiPartnera();
    void pamtiDobro();
    void partnerOdabran();
    void dobroOdabrano();
    void ukloniPartnera();
    void ukloniDobro();

    const PamceniPopis& partneri() const { return partneri_; }
    const PamceniPopis& dobra() const { return dobra_; }

    // The width a list combo is shown in.
    int sirina(const QString& kombinacija) const;
    // The user enters a list combo (and clicks the partners'): it widens.
    void kombinacijaUlaz(const QString& kombinacija);

private:
    void redUStupce(int red);
    void prikazi(const PamceniPopis& p, const QString& kombinacija);
    void ukloni(PamceniPopis& p, const QString& kombinacija);
    void suzi(const QString& kombinacija);
    void marza();
    void pdv();
    EditControl& tekst(int n) const;
    AmountControl& iznos(int n) const;
    DateControl& datum() const;

    const OpisEvidencije& o_;
    ControlRegistry& kontrole_;
    PamceniPopis partneri_;
    PamceniPopis dobra_;
    int sirinaPartnera_ = kUskaKombinacija;
    int sirinaDobara_ = kUskaKombinacija;
    bool tiho_ = false;  // the row is selected by code: nothing is picked
};

// The page's print: the pipeline over the grid's data rows, the header's
// labels and the page's sub-report shown.
void IspisEvidencije(const OpisEvidencije& o, report::Report& r, const ControlRegistry& k);
// The pipeline's value of a field for a grid row, by the field's name.
QString PoljeIspisa(const OpisEvidencije& o, const QStringList& red, const QString& polje);

// The page's descriptor: document, header, panels, engine, New, "Obriši
// iznose", print; the catalogue rows give the caption.
OpisStranice OpisEvidencijeStranice(const OpisEvidencije& o, const StranicaPdv& s,
                                    const QString& stavka, const QString& raspored);

// The two pages: their document rows and their descriptors.
const StranicaPdv& StranicaPdvmi();
const StranicaPdv& StranicaPdvmu();
OpisStranice OpisPdvmi();
OpisStranice OpisPdvmu();

}  // namespace veltrano::vat

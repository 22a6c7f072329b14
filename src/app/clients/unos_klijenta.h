#pragma once

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

#include "platform/controls/registry.h"

namespace veltrano {

class BazaKlijenata;
class Grid;

// What the client card reads of the reference-tables window (fr_tablice):
// its bank, activity, towns and postcode grids and its look-up. The
// reference-tables window implements it and installs itself with
// postaviReferentneTablice; without it the card's pickers stay empty.
class ReferentneTablice {
public:
    virtual ~ReferentneTablice() = default;
    // sg_banke: column 1 the bank name, column 2 its code.
    virtual Grid& sg_banke() = 0;
    // sg_NKD: column 0 the activity, column 1 its code.
    virtual Grid& sg_NKD() = 0;
    // sg_gradovi: column 0 the town or municipality, 1 its number, 3 its county's number.
    virtual Grid& sg_gradovi() = 0;
    // sg_pbr: column 1 the postcode, column 2 the place.
    virtual Grid& sg_pbr() = 0;
    // Loads sg_pbr when it is still empty.
    virtual void PBR_puni() = 0;
    // The text anywhere in a cell (case ignored); the result column of the
    // row found, empty when none.
    virtual QString TraziUKoloni(Grid& grid, int kljucniStupac, const QString& tekst,
                                 int stupacRezultata) = 0;
};
ReferentneTablice* referentneTablice();
void postaviReferentneTablice(ReferentneTablice* tablice);

// What the keys typed into an edit may be: anything, digits only, or an
// account (digits and what an account form adds to them, see ZnakDopusten).
enum class Tipkanje { Slobodno, Znamenke, Racun };

// An edit of the card: b_N shows column N of the client row. The keys typed
// are checked as they come; text put in by code (a bank code with its "-")
// stays.
struct PoljeUnosa {
    int broj;
    const char16_t* natpis;
    int najviseZnakova;  // 0: no limit
    Tipkanje tipkanje;
};
// The 26 edits b_1 to b_26 in column order.
std::span<const PoljeUnosa> poljaUnosa();

// Whether a key typed into the edit is taken: `tekst` is the edit's text
// without its selection, `mjesto` where the key lands in it. A number edit
// takes digits only. An account takes the key when the text it makes is an
// account form on its way: the old form (bank code, "-", account number:
// digits and "-" only) or an IBAN ("H", or "HR" followed by digits and the
// blanks between the groups of a printed IBAN); "h" and "r" count as their
// capitals. A digit also goes into an account whose text is in neither form,
// as it always did. Anything else is refused with "Otipkati samo broj!".
bool ZnakDopusten(Tipkanje tipkanje, const QString& tekst, int mjesto, QChar znak);
// An account as the client table keeps it: trimmed, and an IBAN in upper case
// without the blanks of its printed form ("hr12 1001 0051 8630 0016 0" gives
// "HR1210010051863000160"). Other texts only lose their outer blanks.
QString RacunZaUpis(const QString& racun);

// The client card "Unos" (the engine of the window Tfr_unos): one client of
// the client database as the edits b_1 to b_26, walking to the next and the
// previous client, a new client, the pickers of tax office, activity,
// county, town and banks, and the write-back into the client table, which is
// then saved.
class UnosKlijenta {
public:
    explicit UnosKlijenta(BazaKlijenata& baza, ReferentneTablice* tablice = referentneTablice());
    UnosKlijenta(const UnosKlijenta&) = delete;
    UnosKlijenta& operator=(const UnosKlijenta&) = delete;

    ControlRegistry kontrole;
    EditControl& b(int broj) const;
    ComboControl& cb_podrucni_ured;
    ComboControl& cb_ispostava;
    ComboControl& cb_kd_djelatnosti;
    EditControl& ed_kd_nkd;
    CheckBoxControl& cb_kd_filtriraj;
    ComboControl& cb_tz_zupa;
    ComboControl& cb_tz_grad;
    ComboControl& cb_ziro_1;
    ComboControl& cb_ziro_2;

    // Opening: the fields from the current client row, the pickers filled.
    void FormShow();
    // The client row the card shows; -1 while the table has none.
    int red() const { return red_; }

    // "Slje&deći" and "&Prethodni": nothing at the last or the first client.
    void Sljedeci();
    void Prethodni();
    // "&Novi": an empty client row appended, the fields emptied.
    void Novi();
    // The checks of the card before it is written: the OIB, both accounts
    // and the e-mail address, each when filled in. One finding per line.
    QStringList Provjera() const;
    // "Pro&mijeni": the accounts in the form the table keeps (RacunZaUpis),
    // the fields into the client row, then the client database saved. False
    // when the database has no folder (the row is written, the file not).
    // Throws veltrano::Error when the save fails.
    bool Promijeni();
    // Closing: new rows that were never written back go away again.
    void Zatvori();

    // "D/&O": "Društvo" after anything else, "Osoba" after "Društvo".
    void DO();
    // Whether the name, and the first name and surname, take typing.
    bool nazivUredan() const;
    bool imePrezimeUredni() const;
    // Leaving edit N: trimmed; an IBAN without its blanks; the web address completed.
    void Napusti(int broj);

private:
    void popuniIzReda();
    void odaberiRed(int red);
    void imePrezimeChange();
    void cb_podrucni_uredChange();
    void cb_kd_filtrirajClick();
    void cb_tz_zupaChange();
    void cb_tz_gradChange();
    void cb_ziroChange(ComboControl& picker, int racun, int banka);

    BazaKlijenata& baza_;
    ReferentneTablice* tablice_;
    std::vector<EditControl*> polja_;
    std::vector<int> noviRedovi_;
    int red_ = -1;
    bool puni_ = false;
    // The database's unsaved edits before the first new row, and whether a
    // write-back saved the file while new rows stood in the table.
    bool izmijenjenoPrije_ = false;
    bool spremljenoSNovim_ = false;
};

}  // namespace veltrano

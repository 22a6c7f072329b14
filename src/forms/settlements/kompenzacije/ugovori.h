#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace veltrano {

class AmountControl;
class ButtonControl;
class ComboControl;
class ControlRegistry;
class DateControl;
class EditControl;
class Grid;
class GridControl;
class RadioGroupControl;

namespace komp {

class Subjekti;

// Columns every kind's list of contracts begins with.
namespace ul {
constexpr int Broj = 0, Sifra = 1, Stranka1 = 2, Stranka2 = 3, Stranka3 = 4;
}  // namespace ul

// Columns of a year's obligations file of contracts (one document of a debt).
namespace uo {
constexpr int Oznaka = 0, Sifra = 1, Dokument = 2, DatumDokumenta = 3, DatumDospijeca = 4,
              Iznos = 5, Kljuc = 6, SifraObveze = 7;
constexpr int Stupaca = 8;
}  // namespace uo

// Columns of a contract's role grid: who owes, claims or pays whom.
namespace ur {
constexpr int Oznaka = 0, Subjekt1 = 1, Odnos = 2, Subjekt2 = 3, Iznos = 4, Kljuc = 5;
constexpr int Stupaca = 6;
}  // namespace ur

// Columns of the obligations of the chosen role.
namespace uv {
constexpr int Oznaka = 0, Dokument = 1, DatumDokumenta = 2, DatumDospijeca = 3, Iznos = 4,
              SifraObveze = 5;
constexpr int Stupaca = 6;
}  // namespace uv

// A role row of a contract: its two parties (list columns of their names),
// what ties them, the list column its amount shows, and whether documents
// make up its debt (then its key is the contract code and the role in two
// digits, and the user may choose it).
struct UlogaUgovora {
    int stranka1;
    QString odnos;
    int stranka2;
    int stupacIznosa;
    bool dokumenti;
};

// A date of the fill-in dialog: its picker, caption and list column.
struct DatumUgovora {
    QString kontrola;
    QString natpis;
    int stupac;
};

// What makes one kind of contract: its files, its list, its roles, its
// dialog and its texts. The machinery below is the same for every kind.
struct OpisUgovora {
    // The kind, whose how-to hint the dialog shows.
    int vrsta = 0;
    // "asignacije": "<year>_asignacije.txt" and "<year>_asignacije_obveze.txt".
    QString rijec;
    // The list of a year's contracts: its captions, widths, right-aligned
    // columns, and the columns of the place, the contract date and the
    // parties' codes (hidden).
    QString lista;
    QStringList stupci;
    std::vector<int> sirine;
    std::vector<int> desno;
    int stupacMjesta = 0;
    int stupacDatuma = 0;
    int stupacSifri = 0;
    // The list combo: these columns joined by "</>"; the last is the code.
    std::vector<int> dijeloviOdabira;
    // The controls of the list page.
    QString godine, odabir, unos, brisi, otvori;
    // The controls of the contract page: role grid, obligations view, the
    // year's working grid, the four obligation fields, the buttons, the
    // difference (none: empty) and the list column it shows.
    QString uloge, obveze, analitika;
    QStringList polja;
    QString nova, spremi, brisiObvezu, ispis;
    QString uputaSpremi = {};  // the hint of the save button; none: empty
    QString razlika;
    int stupacRazlike = -1;
    std::vector<UlogaUgovora> ulogeUgovora;
    // The role chosen when a contract opens.
    int prvaUloga = 1;
    // The role rows an emptied role grid keeps.
    int prazniRedovi = 1;
    // Hints of the year list, the list combo and the four obligation fields.
    QString uputaGodina, uputaOdabira;
    QStringList upute;
    // The list columns computed from the role totals of the row; may be none.
    void (*izvedi)(Grid& lista, int red) = nullptr;
    // The fill-in dialog: its instance, caption and hint, the roles it
    // offers with their hint, the name fields (list columns 2 to 4), the dates.
    QString dijalog, naslovDijaloga, uputaUloga;
    QStringList stranke;
    QStringList imena;
    std::vector<DatumUgovora> datumi;
    // An amount typed in the dialog (none: empty), its caption and column.
    QString iznos, natpisIznosa;
    int stupacIznosa = -1;
    // The picker takes typed names too.
    bool tipkanje = false;
    // The hint of the dialog's new-contract button.
    QString uputaNovog;
    // The deletion question of a contract that has parties.
    QString naslovBrisanja, pitanjeBrisanja;
};

// The contracts of one kind: the year's list and its file, the year's
// obligations of all contracts and their file, opening a contract on its
// role grid, the obligations of a role with their fields, the totals and the
// deletions. Handlers throw veltrano::Error with the message to show;
// nothing is written when they do.
class Ugovori {
public:
    Ugovori(ControlRegistry& kontrole, const OpisUgovora& opis,
            std::function<Subjekti*()> subjekti);

    // The years from 2014 to next year, none chosen; the buttons off until
    // a year is; widths and hidden columns.
    void FormCreate();
    // A year chosen: its list loaded every time, its obligations when the
    // window does not hold them yet.
    void UcitajGodinu();
    void SpremiListu();
    void ListaPuni();
    void odabirChange();
    // A row of the list became current: its parties' codes with it.
    void listaSelectCell(int red);
    // A new contract row with the next code and number (the dialog's "new").
    void NoviUgovor();
    // "Otvoriti": the role grid of the selected contract, its first role's
    // obligations and totals.
    void Otvori();
    void Isprazni();
    // A role chosen in the role grid.
    void ulogeSelectCell(int stupac, int red);
    void obvezeSelectCell(int red);
    // "Nova", "Spremiti", "Brisati" of an obligation.
    void NovaObveza();
    void SpremiObvezu();
    void BrisiObvezu();
    void Zbrojevi();
    // "Obrisati": the contract with its obligations.
    void Brisi();

    const OpisUgovora& opis() const { return opis_; }
    QString putListe() const;
    QString putObveza() const;
    int odabraniRed() const;
    const QString& sifre() const { return sifre_; }
    void postaviSifre(const QString& sifre) { sifre_ = sifre; }
    // The role the obligations view shows, 0 for none.
    int uloga() const;

    // The OK/Cancel question of a deletion; the fill-in dialog; the tree
    // turned to the contract page. The view installs them.
    std::function<bool(const QString& naslov, const QString& tekst)> pitanje;
    std::function<void()> prikaziDijalog;
    std::function<void()> prikaziUgovor;

    ComboControl& cb_godine;
    ComboControl& cb_odabir;
    ButtonControl& sb_unos;
    ButtonControl& sb_brisi;
    ButtonControl& sb_otvori;
    GridControl& sg_lista;
    GridControl& sg_uloge;
    GridControl& sg_obveze;
    GridControl& sg_analitika;
    EditControl& polje_dokument;
    DateControl& polje_datum;
    DateControl& polje_dospijece;
    AmountControl& polje_iznos;
    ButtonControl& sb_nova;
    ButtonControl& sb_spremi;
    ButtonControl& sb_brisi_obvezu;
    ButtonControl& sb_ispis;
    AmountControl* razlika = nullptr;

private:
    void postaviStupce();
    void ucitajObveze();
    void ObvezeUlogePuni(int uloga);
    void ObvezaRedUPolja(int red);
    void ObvezaProvjeri() const;
    void poredajObveze();
    void spremiObveze();
    void ObvezeUgovoraBrisi(const QString& sifra);
    QString kljucUloge(int uloga) const;
    QString celija(int stupac) const;

    const OpisUgovora& opis_;
    std::function<Subjekti*()> subjekti_;
    QString godina_;
    QString sifre_;
    QString drziObveze_;
    int uloga_ = 0;
};

// The fill-in dialog of a contract: its three parties picked from the
// parties table (each pick counted in the party's use count), the dates and
// the place, a new contract and saving the row.
class PopunaUgovora {
public:
    PopunaUgovora(ControlRegistry& kontrole, Ugovori& ugovori, std::function<Subjekti*()> subjekti);

    // The dates today, the kind's how-to hint.
    void FormCreate();

    // The kind's how-to hint, which the dialog shows.
    QString uputa;
    // Shown: the picker refilled, the selected row into the fields.
    void FormActivate();
    void rg_subjektiClick();
    void cb_subjektiChange();
    // A name field changed: its party looked up and counted, the codes joined.
    void imeChange(int uloga);
    // "new": a new contract row, the names and place emptied.
    void SpeedButton1Click();
    // "save": the fields into the row, the list written, the dialog closed.
    void SpeedButton2Click();
    void CelijeUPolja();
    void PoljaUCelije();
    void PoljaIsprazni();

    // Closes the dialog with OK; the view installs it.
    std::function<void()> zatvori;

    RadioGroupControl& rg_subjekti;
    ComboControl& cb_subjekti;
    std::vector<EditControl*> imena;
    std::vector<DateControl*> datumi;
    AmountControl* ed_iznos = nullptr;
    EditControl& ed_mjesto;
    ButtonControl& SpeedButton1;
    ButtonControl& SpeedButton2;

private:
    Subjekti* subjekti() const;

    Ugovori& ugovori_;
    std::function<Subjekti*()> subjekti_;
    QStringList sifre_;
};

// The assignments: asignatar, asignant and asignat, two debts and the
// difference the asignant pays himself.
const OpisUgovora& OpisAsignacija();
// The cessions: the cedent's claim on the cesus goes to the cesionar for the
// cedent's debt to him.
const OpisUgovora& OpisCesija();
// The debt assumptions: the assumer pays the debtor's creditor the amount
// typed, in place of his own debt to the debtor.
const OpisUgovora& OpisPreuzimanja();

}  // namespace komp
}  // namespace veltrano

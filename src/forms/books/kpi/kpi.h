#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/controls/registry.h"
#include "platform/grid/grid.h"
#include "platform/grid/sheet.h"

namespace veltrano::kpi {

inline constexpr int kForma = 12;

// The taxpayer list `sg_obrti`: title row 0, one taxpayer a row.
inline constexpr int kStupciObveznika = 11;
inline constexpr int kNazivDjelatnosti = 1;
inline constexpr int kSifraDjelatnosti = 2;
inline constexpr int kNazivObrta = 3;
inline constexpr int kOib = 4;
inline constexpr int kIndeks = 10;
// The index of the first, empty row of a list that starts without a file.
inline constexpr int kPrviIndeks = 1000;

// The line grid `sg_1`: three title rows, one book line a row from row 3.
inline constexpr int kStupci = 15;
inline constexpr int kPrviRed = 3;
inline constexpr int kDatum = 1;
inline constexpr int kPrviIznos = 4;
inline constexpr int kUkupniPrimici = 8;
inline constexpr int kUkupniIzdaci = 14;

// The column rules of a line row: the total receipts (book column 9) are
// 5 + 6 + 7 - 8 and the allowed expenditures (15) 10 + 11 + 12 - 13 - 14,
// written "1234,56", each side where asked. Throws veltrano::Error naming
// the line and column of a cell that is no amount; the row is then unchanged.
void PravilaRetka(Grid& g, int red, bool primici = true, bool izdaci = true);

// An amount cell of a line in cents (empty and "-" are 0); throws
// veltrano::Error naming the line and column of a cell that is no amount.
qint64 CentiCelije(const Grid& g, int stupac, int red);

class IspisKpi;

// The book's texts that the window shows.
QString porukaGodinaOtvaranje();
QString porukaGodinaSpremanje();
QString pitanjeNovaKnjiga();
QString pitanjeSpremitiKnjigu();
QString porukaBezUkupnih();
// Opening a book whose stored totals differ from the sums of its lines (the
// two files were left of different saves): the lines' sums are shown.
QString porukaUkupnoNeSlaze();

// The book of receipts and expenditures `Tfr_kpi`: the taxpayer list with its
// year, and the open book of one taxpayer and year with its sums, its
// depreciation line and its grand totals, kept in the data folder under
// names that follow from the taxpayer's index and the year.
class ObrazacKpi : public QObject {
    Q_OBJECT
public:
    explicit ObrazacKpi(ControlRegistry& kontrole, QObject* parent = nullptr);
    ~ObrazacKpi() override;

    // The view's questions (Yes/No) and messages; without a view every
    // question is answered yes and messages are kept in `poruke()`.
    void postaviPitanje(std::function<bool(const QString&)> pitaj) { pitaj_ = std::move(pitaj); }
    void postaviPoruke(std::function<void(const QString&)> poruka) { poruka_ = std::move(poruka); }
    // The wait window while the book is read, written or sorted: its text,
    // and how far the work got (done of total); an empty text hides it.
    using Napredak = std::function<void(const QString& tekst, qint64 gotovo, qint64 ukupno)>;
    void postaviNapredak(Napredak napredak) { napredak_ = std::move(napredak); }
    // The activity picker: the chosen activity's name and code, none on Cancel.
    using OdabirDjelatnosti = std::function<std::optional<std::pair<QString, QString>>()>;
    void postaviOdabirDjelatnosti(OdabirDjelatnosti odabir) { odabir_ = std::move(odabir); }
    const QStringList& poruke() const { return poruke_; }

    SheetGrid& obveznici() const { return *obrti_; }
    SheetGrid& knjiga() const { return *knjiga_; }
    Grid& sg_obrti() const;
    Grid& sg_1() const;
    const Grid& sg_NKD() const { return nkd_; }
    const Grid& sg_opis() const { return opisi_; }

    // The page shown: 0 "Obveznici", 1 "Obrazac" (only while a book is open).
    int stranica() const;
    bool knjigaOtvorena() const { return otvorena_; }
    // The taxpayer row and year of the open book, or those chosen.
    int odabraniObveznik() const;
    void odaberiObveznika(int red);
    QString godina() const;

    // Taxpayer page.
    void bt_otvori_0Click();
    void bt_spremi_0Click();
    void bt_tablica_red_brisi_0Click();
    void bt_nkdClick();
    void bt_gore_0Click();
    void bt_dolje_0Click();
    // Enter or the right arrow past the last cell of the last taxpayer row:
    // a new row with its own index.
    void DodajRedObveznika();
    // The path of a file of the selected taxpayer and chosen year.
    QString ImeDirOdabranog(int vrsta) const;

    // Book page.
    // Saves the book: lines sorted by column 0 in the current direction,
    // then the lines and the totals file. False when nothing was written
    // (no year, or a write failed; the message has been shown).
    bool bt_spremiClick();
    void bt_red_dodajClick();
    void bt_tablica_red_dodajClick();
    void bt_tablica_red_brisiClick();
    void bt_goreClick();
    void bt_doljeClick();
    // Enter or the right arrow past the last cell of the last line.
    void AutomatskiNoviRed();
    // A click on a title of row 2: sorts the lines by that column.
    void SortirajPoStupcu(int stupac);
    // The column sums into zbr_5 to zbr_15 (and so the grand totals).
    void ZbrojKolona();
    // Back to the taxpayer page, asking whether to save the book first.
    void ZatvoriKnjigu();
    // The columns' left edges and widths of the totals fields under them.
    std::pair<int, int> SirinaUkupno(int stupacKnjige) const;

    // Whether the book or the taxpayer list changed since it was last saved
    // or opened; closing the window asks then. `SpremiSve` saves what changed.
    bool knjigaIzmijenjena() const { return knjigaIzmjena_; }
    bool obvezniciIzmijenjeni() const { return obvezniciIzmjena_; }
    // What closing asks about and `SpremiSve` saves: the open book's changes
    // and the list's. With no book open its fields hold nothing to save (the
    // window fills some of them as it opens).
    bool imaNespremljeno() const { return (otvorena_ && knjigaIzmjena_) || obvezniciIzmjena_; }
    bool SpremiSve();
    // Resets the filter (and what printing adds to it) when a book opens,
    // the taxpayer page shows or the filter panel closes.
    void FilterIspisPonisti();
    bool filtrirano() const;

    // One line from the line-entry dialog: into the last row when it has no
    // line number, else into a new row; numbered the highest number plus
    // one; its sums, then the book saved (refused while filtered). Amounts
    // are the dialog's display texts. Throws veltrano::Error without a book.
    void DodajStavku(const QString& datum, const QString& broj, const QString& opis,
                     const QStringList& iznosi);
    // A description no entry of the list holds (anywhere, case ignored) is
    // added, the list sorted and written to its file; true when it was added.
    bool OpisiAzuriraj(const QString& opis);
    // A taxpayer from the new-taxpayer dialog (list columns 1 to 9): into the
    // first row while it holds no taxpayer, else into a new row, with a new
    // index; the list is written at once.
    void DodajNovogObveznika(const QStringList& stupci);
    Grid& nkd() { return nkd_; }

    // The filter of the line grid: one condition on one column ("2" the
    // date: a date with its operator, or a month text such as ".03."; the
    // others a text anywhere in the cell). Applying refuses with a message
    // when a month is missing or no line holds the text, and the filter is
    // then off; `ukljuci` false only removes it. The sums follow the lines
    // shown.
    struct UvjetFiltra {
        int stupac = -1;
        QString tekst;
        bool poMjesecu = false;
        QString operacija = QStringLiteral("=");
    };
    bool Filtriraj(const UvjetFiltra& uvjet, bool ukljuci);
    // The filter panel `pn_filter`: `bt_filter` shows it (locking saving and
    // the line commands) or hides it (removing the filter); its column
    // `cb_filter` ("1" to "15"), text `ed_filter`, date `de_filter`, by date
    // or month `rb_filter`, month `cb_mjesec`, operator
    // `de_arhiva_veci_manji` and switch `cb_filter_ukljuci`.
    void bt_filterClick();
    void cb_filterChange();
    void cb_filter_ukljuciClick();
    bool filterPrikazan() const { return filterPrikazan_; }

    // The lines by their numbers, in the direction of the last title sort
    // (before saving, and as the filter panel opens or closes).
    void SortirajPoBrojevima();
    // While the filter panel is open, saving, the line commands and the
    // line-entry dialog are locked (true), and unlocked as it closes.
    void Filter_Ispis_Ukljuci(bool ukljuci);
    bool zakljucano() const { return zakljucano_; }

    // Printing the book and its spreadsheet copy.
    IspisKpi& ispis() const { return *ispis_; }

    // Find and find next in the line grid with the find dialog's options; a
    // match becomes the current cell, a miss throws veltrano::Error
    // ("Tekst nije nađen").
    void Trazi(const QString& tekst, Grid::FindOptions opcije);
    void TraziDalje();

Q_SIGNALS:
    // The page to show changed; the view follows.
    void stranicaPromijenjena(int stranica);
    // The view selects this cell of the grid (0 taxpayers, 1 lines).
    void odaberiCeliju(int tablica, int stupac, int red);
    // The description list changed: pick lists fill again.
    void opisiPromijenjeni();
    // The filter went on or off: the view locks or unlocks saving and the
    // line commands.
    void filterPromijenjen(bool ukljucen);
    // The filter panel is shown or hidden.
    void panelFiltra(bool prikazan);

private:
    friend class IspisKpi;
    template <class T>
    T& k(const QString& ime) const {
        return kontrole_.get<T>(ime);
    }
    void napraviKontrole();
    void napraviFilter();
    void PrikaziDijeloveFiltra();
    void pripremiObveznike();
    void pripremiKnjigu();
    void ucitajObveznike();
    void ucitajNkd();
    void ucitajOpise();
    bool validirajObveznika(int stupac, int red, QString& tekst);
    bool validirajStavku(int stupac, int red, QString& tekst);
    void SvkIzracun(int stupac);
    void KnjigaOtvori();
    void KnjigaNova(const QString& stavke);
    void KnjigaOcisti();
    void UkupnoNule();
    void PrikaziStranicu(int stranica);
    void Renumeriraj();
    void NoviRedNaKraju(bool renumeriraj);
    int najveciBrojRetka() const;
    int noviIndeks() const;
    int brojStavki() const { return sg_1().rowCount() - kPrviRed; }
    bool pitaj(const QString& tekst) const;
    void javi(const QString& tekst);
    void javiNapredak(const QString& tekst, qint64 gotovo, qint64 ukupno) const;

    ControlRegistry& kontrole_;
    std::unique_ptr<SheetGrid> obrti_;
    std::unique_ptr<SheetGrid> knjiga_;
    Grid nkd_{2, 1};
    Grid opisi_{1, 1};
    bool otvorena_ = false;
    int redKnjige_ = 0;
    QString godinaKnjige_;
    int stupacSorta_ = -1;
    Grid::SortDirection smjer_ = Grid::SortDirection::Ascending;
    bool knjigaIzmjena_ = false;
    bool zakljucano_ = false;
    bool filterPrikazan_ = false;
    int filtrira_ = 0;
    bool obvezniciIzmjena_ = false;
    // Amounts set by the book's own steps are no user's change.
    int tiho_ = 0;
    std::function<bool(const QString&)> pitaj_;
    std::function<void(const QString&)> poruka_;
    Napredak napredak_;
    OdabirDjelatnosti odabir_;
    QStringList poruke_;
    std::unique_ptr<IspisKpi> ispis_;
};

}  // namespace veltrano::kpi

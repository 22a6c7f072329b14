#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <span>
#include <vector>

#include "common/tablice/prirezi_pu.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"

namespace veltrano {

// Where a reference table is read from.
enum class IzvorTablice {
    Arhiva,        // a member of the tables archive "Tablice.fxc"
    MapaPrograma,  // the folder "VK" in the program's folder
    MapaTablica,   // the tables folder MapaPomocnihTablica, filled from the archive
};

// One reference table: its grid, its file, the page of the reference-tables
// window that shows it and how the grid is set up after loading.
struct OpisTablice {
    const char16_t* grid;
    const char16_t* datoteka;
    IzvorTablice izvor;
    int stranica;  // -1: no page leads to it
    int stupci;    // the column count after loading; 0 keeps the file's
    int fiksniRedovi;
    int redZaglavlja;             // the fixed row that names the columns
    bool sortiranje;              // a click on a column header sorts
    std::array<short, 9> sirine;  // column widths; 0 keeps the file's
};

// A node of the tree of the window: a group (no page) or a leaf with its page.
// The leaves 200 to 208 show page 24 and name the file loaded into sg_kol_1.
struct CvorStabla {
    int razina;  // 0 at the top, 1 under the group before it
    const char16_t* naslov;
    int stranica;  // -1 for a group
    const char16_t* datoteka = nullptr;
};

// One condition of a filter bar of the window: the edit and the column it
// filters (or the combo that chooses the column), under its check box
// "Filtriraj".
struct UvjetFiltra {
    const char16_t* kvacica;
    const char16_t* grid;
    const char16_t* unos;
    const char16_t* natpis;
    int stupac;
    const char16_t* kombinacija = nullptr;
    bool pocetak = false;  // the cell begins with the text, rather than holds it
};

// How a cell of a reference grid is drawn; colours as 0xRRGGBB, -1 for the
// grid's own.
struct IzgledCelije {
    enum class Poravnanje { Lijevo, Desno, Sredina };
    int pozadina = -1;
    int boja = -1;
    bool podebljano = false;
    Poravnanje poravnanje = Poravnanje::Lijevo;
};

// A link of the page "Linkovi" and the groups they are shown in.
struct Link {
    QString naziv;
    QString adresa;
};
struct GrupaLinkova {
    QString naziv;
    std::vector<Link> linkovi;
};

// The reference tables of the program and the state of the reference-tables
// window: the grids (loaded on first use from the tables archive, the folder
// "VK" of the program or the tables folder), the look-ups that windows all
// over the program call, the filter bars, the tree of pages and the archive
// update.
class Tablice : public QObject {
    Q_OBJECT
public:
    explicit Tablice(QObject* parent = nullptr);
    ~Tablice() override;

    static std::span<const OpisTablice> opisi();
    static const OpisTablice* opis(const QString& grid);
    static std::span<const CvorStabla> stablo();
    static std::span<const UvjetFiltra> filtri();

    // The grids (sg_...) and the controls of the filter bars by name.
    ControlRegistry& kontrole() { return kontrole_; }
    // The grid without loading it; throws veltrano::Error for an unknown name.
    Grid& grid(const QString& ime);
    // The grid with its table, loaded on first use. Throws veltrano::Error
    // with a Croatian message when the table is missing or damaged; the grid
    // then stays as it was and the next use tries again.
    Grid& tablica(const QString& ime);
    bool ucitana(const QString& ime) const { return ucitane_.contains(ime); }

    // The archive "Tablice.fxc" of the tables folder. On the first call a
    // missing or older copy there is replaced by the program's own; when the
    // tables folder cannot take it the program's copy is read. Empty when
    // there is no archive at all.
    QString PutArhive();
    static QString porukaNemaArhive();

    // Loads a table of the tables folder into a grid of another window (the
    // code-list picker); the archive puts the table there when the folder has
    // none or an older one. Throws veltrano::Error with a Croatian message;
    // the grid then stays as it was.
    void ucitajIzMapeTablica(const QString& datoteka, Grid& grid);
    // Fills the grid from a member of the archive, read into memory.
    void PuniCsv(const QString& clan, Grid& grid);
    // Writes one member of the archive "Tablice.fxc" of the folder into that
    // folder. False when the member could not be written and no older copy of
    // it is there; an older copy is replaced only by a complete one.
    bool TabliceFxcIzvadi(const QString& clan, const QString& mapa);

    // The three look-ups of the windows, through the grid's find (over the
    // rows the filter shows). TraziBrReda: a whole-cell match with "*" and "?"
    // in the column; the row, also made current, or 0. TraziUKoloni: the text
    // within any non-fixed cell, column by column; the result column of that
    // row, or empty. TraziUOdabranaKolona: the same within the key column only.
    static int TraziBrReda(Grid& grid, int stupac, const QString& tekst);
    static QString TraziUKoloni(Grid& grid, int kljucniStupac, const QString& tekst,
                                int stupacRezultata);
    static QString TraziUOdabranaKolona(Grid& grid, int kljucniStupac, const QString& tekst,
                                        int stupacRezultata);
    // The size of a file in bytes, -1 when there is none.
    static qint64 FileSize(const QString& put);
    // The postcodes and the municipality numbers, for windows that read them
    // before their pages were shown.
    void PBR_puni() { tablica(QStringLiteral("sg_pbr")); }
    void PpsBrjOzn() { tablica(QStringLiteral("sg_PpsBrjOzn")); }

    // The window. FormCreate finds the archive and throws the message of a
    // missing one; tv_tabliceChange loads the page's tables when it is shown
    // for the first time (leaves 200 to 208 reload sg_kol_1 each time) and
    // makes it active, also when loading fails (it then throws).
    void FormCreate();
    void tv_tabliceChange(int stranica);
    int aktivnaStranica() const { return aktivnaStranica_; }
    QString statusnaTraka() const { return statusnaTraka_; }
    // The grids a page shows, in order.
    static QStringList gridoviStranice(int stranica);
    // Switches off the filters of the first five pages.
    void FormClose();

    // The text that "Kopiraj" puts on the clipboard on pages 8 and 9: a giro
    // account from the leading number and the current cell, or the cell.
    QString bt_kopirajClick();
    QString bt_ur_hokClick();
    // Page 10: finds in sg_novac with the find dialog's options; a hit
    // becomes the current cell.
    Grid::CellPos trazi(const QString& tekst, unsigned opcije);
    Grid::CellPos traziDalje();
    // Page 12: the address of the regulation in the row.
    QString adresaPropisa(int red);
    // Page 13: the links by group, from sg_Linkovi.
    std::vector<GrupaLinkova> linkovi();

    // Drawing of the reference grids.
    static IzgledCelije izgled(const Grid& grid, const QString& ime, int stupac, int red);
    // How many columns from column 0 a row spans (0 or 1: none).
    static int spojeniStupci(const Grid& grid, const QString& ime, int red);

    // The maintenance command: the address of the archive on the maker's
    // server from the settings (an https address and the user's own
    // credentials are required; none is built in). Throws veltrano::Error.
    static QString adresaArhiveTablica();
    // Puts a downloaded archive in place of the tables folder's one when it
    // holds every table in sound shape; otherwise deletes it, keeps the old
    // archive and throws veltrano::Error. Tables are read again on next use.
    void zamijeniArhivu(const QString& preuzeta);

    // Refreshes the surtax list sg_prirezi_pu and "PU_prirezi_stope.txt" from
    // the tax administration's page. A failed download, a page without rows
    // or a file that cannot be written changes neither the list nor the file
    // and gives the message for the user. On success the window is closed
    // (prireziAzurirani).
    IshodAzuriranja PrireziStopeAzuriranje();

    // The look-up by a whole cell (letter case and surrounding blanks
    // ignored, no wildcards, filters ignored): the first data row whose cell
    // in the column equals the key, or -1. Loads the table on first use.
    int red(const QString& ime, int stupac, const QString& kljuc);
    // The text of a column in that row; empty when there is no such row.
    QString vrijednost(const QString& ime, int kljucniStupac, const QString& kljuc, int stupac);

Q_SIGNALS:
    // The surtax list was refreshed: the window closes when it is open.
    void prireziAzurirani();

private:
    void ucitaj(const OpisTablice& opis, const QString& datoteka, Grid& grid);
    static void ucitajBajtove(const QByteArray& bajtovi, const QString& datoteka, Grid& grid,
                              const std::function<void()>& uredi);
    void uredi(const OpisTablice& opis, Grid& grid);
    QByteArray procitaj(IzvorTablice izvor, const QString& datoteka);
    void postaviFiltar(const QString& kvacica);
    void unosPromijenjen(const QString& kvacica);
    QString kopirajRacun(const QString& ime, int prviStupac, int zadnjiStupac, int prviRed,
                         bool prazanBezBroja);

    ControlRegistry kontrole_;
    QSet<QString> ucitane_;
    QString putArhive_;
    bool arhivaTrazena_ = false;
    int aktivnaStranica_ = 0;
    QString statusnaTraka_;
};

// The one instance, the engine of the window fr_tablice, which forms read.
Tablice& tablice();

}  // namespace veltrano

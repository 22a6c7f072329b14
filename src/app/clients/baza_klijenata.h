#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <span>
#include <vector>

#include "common/klijent.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"

namespace veltrano {

class Nalazi;

// A column of the client database: its header text in the file, its width
// after loading (0 keeps the width), and what typing into it may hold.
struct StupacBaze {
    const char16_t* naslov;
    int sirina;
    bool samoZnamenke;
    int najviseZnakova;  // 0: no limit
};
// The 27 columns of TKlijent in file order.
std::span<const StupacBaze> stupciBaze();

// A web address as the client database keeps it: trimmed, and "http://" in
// front unless it begins with "http://" or "https://" (an empty text too).
QString WwwAdresa(const QString& tekst);
// The address that may be opened with the desktop's handler: http or https
// with a host. Throws veltrano::Error for anything else (file:, javascript:,
// an empty "http://").
QUrl WebPoveznica(const QString& www);
// A mailto: link to one valid address with the subject given. Throws
// veltrano::Error when the text is not one e-mail address.
QUrl EmailPoveznica(const QString& email, const QString& predmet);

// The client database "Baza.csv" (the engine of the window Tfr_baza): the
// grid asg_Baza with a header row and one row per client, its file at the
// location of the settings (PutBaze), the filter controls, and the commands
// of the window's tool bar.
class BazaKlijenata : public QObject {
    Q_OBJECT
public:
    explicit BazaKlijenata(QObject* parent = nullptr);

    Grid asg_Baza;
    // ed_filter ("Upiši dio teksta"), cb_filter (the filter on or off) and
    // cb_stupci (the column it filters).
    ControlRegistry kontrole;
    EditControl& ed_filter;
    CheckBoxControl& cb_filter;
    ComboControl& cb_stupci;

    // The file and its folder ("" when no location is set).
    static QString PutBaze();
    static QString MapaBaze(const QString& put = PutBaze());
    static bool MapaBazePostoji(const QString& put = PutBaze());

    // Loads the file into the grid (BazaOtvori). Returns the message to show
    // about a missing location, or "" (an existing folder without the file
    // says nothing and keeps the grid). A file of 25 or 26 columns is brought
    // to 27 and written back at once. A file with damaged lines gives its
    // good clients, is copied aside as it was, is not written back, and the
    // message names the lines and the copy. Throws veltrano::Error naming the
    // file when it cannot be read, its count line is damaged or it is no
    // client database; the grid then keeps what it had. Loading replaces the
    // grid's cells entirely.
    QString BazaOtvori();
    // Activation of the window: the file is loaded again unless the grid
    // holds edits that were not saved (they are kept) or the grid already
    // holds the file as it is on disk. Returns what BazaOtvori returns.
    QString FormActivate();
    // "Ažuriraj": the filter off and the file loaded again, unsaved edits
    // dropped; false when the file does not exist (nothing happens).
    bool bt_azurirajClick();

    // Saves the grid (the filter is lifted for the write and put back): the
    // old file shows as its copy with an "x" before its extension while
    // columns after the 27th are dropped and the grid is written through a
    // temporary file renamed over the old file; the copy is then deleted
    // (ZapisiUzRezervu). The file is never missing, and an older "x" copy that
    // differs from it stays. Returns false when the folder of PutBaze does
    // not exist (nothing written). Throws veltrano::Error when the write
    // fails; the old file is then in its place unchanged.
    bool Spremi();
    // The same into another file: the database that was loaded before the
    // location in the settings changed.
    bool SpremiU(const QString& put);
    // A save of an older version of the program that was cut short can leave
    // the database only as its "x" copy (Bazax.csv) beside the missing file.
    // That copy's path while it is so; "" otherwise.
    QString rezervaBezBaze() const;
    // Puts that copy back under the database's name and loads it. Throws
    // veltrano::Error when the copy cannot be renamed or loaded.
    void vratiRezervu();
    // The file the unsaved edits belong to when the location has changed
    // since; "" otherwise. Loading the new location would drop them, and
    // saving would write them over another database.
    QString izmjeneDrugeBaze() const;

    // Edits not saved yet; the window keeps them when it is activated again.
    bool izmijenjeno() const { return izmijenjeno_; }
    void oznaciIzmjenu() { izmijenjeno_ = true; }
    void postaviIzmijenjeno(bool da) { izmijenjeno_ = da; }
    // The user declined to save at closing: the next activation loads the file.
    void odbaciIzmjene();

    // Rows: the header is row 0; clients are rows 1 onwards.
    int brojKlijenata() const { return std::max(asg_Baza.rowCount() - 1, 0); }
    bool jeKlijent(int red) const { return red >= 1 && red < asg_Baza.rowCount(); }
    TKlijent klijent(int red) const;
    // Every client, rows 1 to the last, the filter switched off first: what
    // the forms' client combos list.
    std::vector<TKlijent> sviKlijenti();
    // The client of the current row (empty columns when the row is the header).
    TKlijent trenutniKlijent() const { return klijent(asg_Baza.currentRow()); }
    // Column 0 becomes 1, 2, 3 ... over the shown client rows.
    void Prenumeriraj();
    // "Dodaj novi red": an empty row before the current client row.
    void bt_tablica_red_dodajClick();
    // "Ukloni red": the current client row, or the first 25 columns of the
    // only one.
    void bt_tablica_red_brisiClick();
    // An empty client row after the last one (the user walking past the last
    // row, a new client of the entry window); returns its row.
    int dodajRedNaKraj();
    // The Delete key: the cell empties (column 0 keeps its number).
    void isprazniCeliju(int stupac, int red);
    // A cell the user has finished editing: the value trimmed, an OIB of
    // another length than 11 reported (the value kept), a web address
    // completed. Returns the message to show, or "".
    QString celijaUredjena(int stupac, int red);

    // The filter (cb_filterClick): cb_stupci chooses the column, the text of
    // ed_filter is looked for anywhere in its cells.
    static int stupacFiltera(const QString& odabir);
    void cb_filterClick();
    // Entering ed_filter: its prompt cleared, the filter off.
    void ed_filterEnter();
    // The filter switched off with the client numbers over all rows again.
    void iskljuciFilter();

    // Find ("Alat za pretraživanje") with the find dialog's options, and
    // find next; a hit becomes the current cell. False on a miss.
    bool trazi(const QString& tekst, Grid::FindOptions opcije);
    bool traziDalje();

    // Selecting a row: the labels of the window.
    QString oznakaNaziva() const;
    QString oznakaOsobe() const;
    QString oznakaVrste() const;
    // The kind toggle beside its label: "Osoba" after "Društvo", "Društvo"
    // after anything else.
    void promijeniVrstu();
    // The navigation list: "Naziv obveznika [1]" for every column.
    QStringList stavkeNavigacije() const;

    // "OIB": every client whose OIB fails the check, or "Svi OIB-i su dobri!".
    void ProvjeriOibe(Nalazi& nalazi) const;
    // "IBAN": both account columns of every client to IBAN where they hold a
    // bank code and an account number.
    void RacuniUIban();
    // "MB u OIB": a valid OIB found in the MB/JMBG column fills a bad OIB.
    void MbUOib();
    // "RNO": the column of the register number. Returns the message to show:
    // a filtered grid is not changed.
    QString DodajRno();

    // ">XLS": the header and the shown client rows as a workbook (.xlsx).
    // Throws veltrano::Error when the file cannot be written.
    void Izvezi(const QString& path) const;

Q_SIGNALS:
    // The grid was loaded from the file.
    void ucitano();

private:
    void postaviZaglavlje();
    void postaviSirine();
    // Appends the missing columns up to the given count, filling the kind when
    // it is among them; true when the grid changed.
    bool nadogradi(int doStupaca);
    QDateTime vrijemeDatoteke() const;

    bool izmijenjeno_ = false;
    bool zastarjelo_ = false;
    QString ucitaniPut_;
    QDateTime ucitanoVrijeme_;
    qint64 ucitanaVelicina_ = -1;
};

}  // namespace veltrano

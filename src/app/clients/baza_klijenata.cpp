/*
 * Keeps the client table in a grid and moves it between memory and its CSV file. Loading goes
 * through a temporary grid, which is checked, copied over the shown one and, when it comes from an
 * older layout, widened and written back. The path, time and size noted at each load or save let
 * activation of the window decide whether the file must be read again, while a separate flag
 * protects unsaved edits from that. Commands that depend on every row being shown lift the filter
 * first, and those that change the row set or the filter renumber the first column afterwards.
 */
#include "app/clients/baza_klijenata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrlQuery>

#include "app/settings/postavke.h"
#include "common/datoteke.h"
#include "common/identifikatori.h"
#include "common/nalazi.h"
#include "platform/base/error.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/sheets/sheets.h"

namespace veltrano {
namespace {

// The position in this table is the grid column and the TKlijent index at once, so a new column
// goes at the end and to the same place in TKlijent. The tab in "Područni ured PU" is part of the
// header text; the navigation list and the export trim it off.
constexpr StupacBaze kStupci[] = {
    {u"Šifra", 40, false, 0},
    {u"Naziv obveznika", 150, false, 0},
    {u"MB/JMBG", 100, true, 0},
    {u"Ulica", 100, false, 0},
    {u"Broj", 50, false, 0},
    {u"PBR", 30, true, 5},
    {u"Mjesto", 50, false, 0},
    {u"Područni ured PU\t", 100, false, 0},
    {u"Ispostava PU", 100, false, 0},
    {u"Žiroračun_1", 70, false, 0},
    {u"Sjedište_1", 70, false, 0},
    {u"Žiroračun_2", 70, false, 0},
    {u"Sjedište_2", 70, false, 0},
    {u"Djelatnost", 150, false, 0},
    {u"Šifra djelatnosti", 50, true, 4},
    {u"Područna obr. komora", 70, false, 0},
    {u"Udruženje obrtnika", 70, false, 0},
    {u"Šifra općine", 40, true, 3},
    {u"Ime", 40, false, 0},
    {u"Prezime", 150, false, 0},
    {u"Ime roditelja", 100, false, 0},
    {u"OIB", 80, true, 11},
    {u"MBS", 50, true, 9},
    {u"E-mail", 150, false, 0},
    {u"www", 150, false, 0},
    {u"Društvo/Osoba", 60, false, 0},
    {u"RNO broj", 0, false, 0},
};
// Checks the count only. Two entries swapped would still compile and would put the wrong heading
// and width on a column.
static_assert(std::size(kStupci) == TKlijent::BrojStupaca);

// Older versions wrote 25 columns (no kind, no register number) or 26. Loading
// adds only the kind; the register number comes with its own command.
constexpr int kNajmanjeStupaca = 25;
// A count, not an index: the kind is column 25, so a table that includes it has 26 columns.
constexpr int kStupacaSVrstom = TKlijent::Vrsta + 1;

// Takes an index into the table without a check; callers keep it below TKlijent::BrojStupaca.
QString naslov(int stupac) {
    return QString::fromUtf16(kStupci[stupac].naslov);
}

// Loading replaces every cell: a cell the file does not name must not keep
// the text of another database.
void prepisi(Grid& cilj, const Grid& izvor) {
    // The size is set before the cells, so that each position written below exists, and rows or
    // columns left from a larger previous table go away.
    cilj.beginUpdate();
    cilj.setColCount(izvor.colCount());
    cilj.setRowCount(izvor.rowCount());
    for (int r = 0; r < izvor.rowCount(); ++r)
        for (int c = 0; c < izvor.colCount(); ++c) cilj.setCell(c, r, izvor.cell(c, r));
    for (int c = 0; c < izvor.colCount(); ++c) cilj.setColWidth(c, izvor.colWidth(c));
    cilj.endUpdate();
}

bool pocinjeSemom(const QString& s, const char16_t* shema) {
    return s.startsWith(QString::fromUtf16(shema), Qt::CaseInsensitive);
}

}  // namespace

// The span points at a constant with static lifetime, so callers may keep it.
std::span<const StupacBaze> stupciBaze() {
    return kStupci;
}

QString WwwAdresa(const QString& tekst) {
    const QString s = tekst.trimmed();
    if (pocinjeSemom(s, u"http://") || pocinjeSemom(s, u"https://")) return s;
    return u"http://" + s;
}

QUrl WebPoveznica(const QString& www) {
    QString s = www.trimmed();
    if (s.isEmpty() || s.compare(u"http://", Qt::CaseInsensitive) == 0 ||
        s.compare(u"https://", Qt::CaseInsensitive) == 0)
        throw Error(QStringLiteral("Klijent nema upisanu web adresu."));
    if (!s.contains(u"://") && QUrl(s).scheme().isEmpty()) s = WwwAdresa(s);
    // Strict mode makes malformed text invalid instead of letting QUrl repair it, so the address
    // opened is the one that was entered.
    const QUrl url(s, QUrl::StrictMode);
    const QString shema = url.scheme().toLower();
    if (!url.isValid() || (shema != u"http" && shema != u"https") || url.host().isEmpty())
        throw Error(QStringLiteral("Adresa \"%1\" se ne otvara: otvaraju se samo web adrese "
                                   "(http i https).")
                        .arg(www.trimmed()));
    return url;
}

QUrl EmailPoveznica(const QString& email, const QString& predmet) {
    const QString e = email.trimmed();
    if (e.isEmpty()) throw Error(QStringLiteral("Klijent nema upisanu e-mail adresu."));
    // The check comes before the text becomes the path of the link, so text that fails it never
    // reaches the mail program.
    if (!EmailIspravan(e))
        throw Error(QStringLiteral("\"%1\" nije ispravna e-mail adresa.").arg(e));
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(e);
    // Without a subject the link gets no query at all, not an empty "subject=".
    if (!predmet.isEmpty()) {
        QUrlQuery upit;
        upit.addQueryItem(QStringLiteral("subject"), predmet);
        url.setQuery(upit);
    }
    return url;
}

// The control references are bound to objects that the registry creates, so kontrole must stay
// declared before them in the class. The grid starts with two rows, the header and one blank
// client.
BazaKlijenata::BazaKlijenata(QObject* parent)
    : QObject(parent),
      asg_Baza(TKlijent::BrojStupaca, 2),
      ed_filter(kontrole.add<EditControl>(QStringLiteral("ed_filter"))),
      cb_filter(kontrole.add<CheckBoxControl>(QStringLiteral("cb_filter"))),
      cb_stupci(kontrole.add<ComboControl>(QStringLiteral("cb_stupci"))) {
    asg_Baza.setObjectName(QStringLiteral("asg_Baza"));
    postaviZaglavlje();
    postaviSirine();
    Prenumeriraj();
    ed_filter.setText(QStringLiteral("Upiši dio teksta"));
    cb_stupci.setItems(QStringList{QStringLiteral("Naziv obveznika"), QStringLiteral("OIB"),
                                   QStringLiteral("Ulica"), QStringLiteral("Mjesto"),
                                   QStringLiteral("Ime"), QStringLiteral("Prezime")});
    // The handlers are attached after the first texts are set, so filling the controls here does
    // not run them.
    cb_filter.setOnChange([this] { cb_filterClick(); });
    // The grid filters by the text and column that held when the box was ticked. Changing either
    // one unticks it, so the shown rows never belong to an older condition.
    const auto iskljuci = [this] {
        if (cb_filter.checked()) cb_filter.setChecked(false);
    };
    ed_filter.setOnChange(iskljuci);
    cb_stupci.setOnChange(iskljuci);
}

QString BazaKlijenata::PutBaze() {
    return postavke().PutBaze();
}

// An unset location gives an empty folder, and MapaBazePostoji then answers false.
QString BazaKlijenata::MapaBaze(const QString& put) {
    return put.isEmpty() ? QString() : QFileInfo(put).absolutePath();
}

bool BazaKlijenata::MapaBazePostoji(const QString& put) {
    const QString mapa = MapaBaze(put);
    return !mapa.isEmpty() && QFileInfo(mapa).isDir();
}

void BazaKlijenata::postaviZaglavlje() {
    for (int c = 0; c < std::min<int>(asg_Baza.colCount(), TKlijent::BrojStupaca); ++c)
        asg_Baza.setCell(c, 0, naslov(c));
}

void BazaKlijenata::postaviSirine() {
    // One change for the views, not one per column.
    asg_Baza.beginUpdate();
    // Both limits matter: a loaded file may give the grid 26 columns, fewer than the table has, or
    // more than 27.
    for (int c = 0; c < std::min<int>(asg_Baza.colCount(), TKlijent::BrojStupaca); ++c)
        if (kStupci[c].sirina > 0) asg_Baza.setColWidth(c, kStupci[c].sirina);
    asg_Baza.endUpdate();
}

// Reads the time for ucitaniPut_, so callers set that path first.
QDateTime BazaKlijenata::vrijemeDatoteke() const {
    return QFileInfo(ucitaniPut_).lastModified();
}

QString BazaKlijenata::BazaOtvori() {
    const QString put = PutBaze();
    if (QFileInfo(put).isFile()) {
        // The file is read into a separate grid, so an error thrown before prepisi leaves the
        // shown clients untouched.
        Grid novi(0, 0);
        const GridDatoteka::LoadReport izvjestaj = GridDatoteka::load(novi, put);
        if (novi.colCount() < kNajmanjeStupaca)
            throw Error(QStringLiteral("Datoteka %1 nije baza klijenata: ima %2 stupaca, a baza ih "
                                       "ima %3.")
                            .arg(QDir::toNativeSeparators(put))
                            .arg(novi.colCount())
                            .arg(int(TKlijent::BrojStupaca)));
        // The good clients of a damaged file are shown; the file as it was
        // stays beside it, since the next save writes over it.
        QString poruka;
        // The copy is made before the shown grid is replaced. If it cannot be made, loading stops
        // here, because a later save would destroy the only record of the damaged lines.
        if (izvjestaj.damaged()) {
            const QString kopija = GridDatoteka::keepDamaged(put, GridDatoteka::Keep::Copy);
            poruka = GridDatoteka::damagedLinesMessage(QDir::toNativeSeparators(put), izvjestaj);
            if (kopija.isEmpty())
                throw Error(poruka + QStringLiteral("\r\nBaza klijenata nije učitana jer se "
                                                    "oštećena datoteka ne može sačuvati."));
            poruka += QStringLiteral("\r\nIzvorna baza sačuvana je kao %1.")
                          .arg(QDir::toNativeSeparators(kopija));
        }
        prepisi(asg_Baza, novi);
        // These values describe the file as loaded; FormActivate compares them with the disk.
        ucitaniPut_ = put;
        ucitanoVrijeme_ = vrijemeDatoteke();
        ucitanaVelicina_ = QFileInfo(put).size();
        izmijenjeno_ = false;
        zastarjelo_ = false;
        // Runs before the widths are set, so that an added kind column gets its width of 60 too.
        const bool nadogradjeno = nadogradi(kStupacaSVrstom);
        postaviSirine();
        if (cb_stupci.itemIndex() < 0) cb_stupci.setItemIndex(0);
        // Listeners hear of the load before the widened table is written back, so they see the new
        // clients even if that write fails.
        Q_EMIT ucitano();
        if (nadogradjeno) {
            // Set before the save, so that after a failed one the widened grid counts as unsaved
            // and FormActivate does not load over it. A save that succeeds clears it.
            izmijenjeno_ = true;
            // A table read from a damaged file is written only by the user's save.
            if (izvjestaj.damaged()) return poruka;
            try {
                Spremi();
            } catch (const Error& e) {
                throw Error(QStringLiteral("Baza klijenata je dopunjena novim stupcima, ali nije "
                                           "spremljena.\r\n") +
                            e.message());
            }
        }
        return poruka;
    }
    // The path is set but no file is there. An existing folder is a normal start without a
    // database and gives no message; only a missing folder does.
    if (!put.isEmpty()) {
        if (!QFileInfo(MapaBaze()).isDir())
            return QStringLiteral(
                "Nije dobro postavljen put u Osnovnim postavkama do dokumenta Baza.csv.\r\n"
                "Otvorite Osnovne postavke i locirajte file Baza.csv.");
        return QString();
    }
    return QStringLiteral(
        "Nije postavljen put u Osnovnim postavkama do dokumenta Baza.csv.\r\n"
        "Otvorite Osnovne postavke i locirajte file Baza.csv.");
}

// Does nothing when the grid is already wide enough, so it can be called again without harm. The
// result tells the caller whether a save is due.
bool BazaKlijenata::nadogradi(int doStupaca) {
    const int stupaca = asg_Baza.colCount();
    if (stupaca >= doStupaca) return false;
    asg_Baza.beginUpdate();
    asg_Baza.setColCount(doStupaca);
    for (int c = stupaca; c < doStupaca; ++c) asg_Baza.setCell(c, 0, naslov(c));
    // True only when the kind column is among the added ones: going from 25 to 26 columns fills
    // it, going from 26 to 27 leaves the existing kinds alone.
    if (stupaca <= TKlijent::Vrsta) {
        // Rows without a name were persons: their name is surname and first name.
        for (int r = 1; r < asg_Baza.rowCount(); ++r) {
            if (!asg_Baza.cell(TKlijent::Naziv, r).isEmpty()) {
                asg_Baza.setCell(TKlijent::Vrsta, r, TKlijent::Drustvo());
                continue;
            }
            asg_Baza.setCell(TKlijent::Vrsta, r, TKlijent::Osoba());
            asg_Baza.setCell(TKlijent::Naziv, r,
                             TKlijent::NazivOsobe(asg_Baza.cell(TKlijent::Prezime, r),
                                                  asg_Baza.cell(TKlijent::Ime, r)));
        }
    }
    asg_Baza.endUpdate();
    return true;
}

QString BazaKlijenata::FormActivate() {
    // Unsaved edits win over any change on disk or in the settings; izmjeneDrugeBaze tells whether
    // they belong to another file.
    if (izmijenjeno_) return QString();
    const QString put = PutBaze();
    const QFileInfo datoteka(put);
    // The load is skipped only if path, time and size all match what was noted. The size also
    // catches a rewrite that leaves the same time stamp. The stale flag forces a load even when
    // the file has not changed.
    if (!zastarjelo_ && put == ucitaniPut_ && datoteka.isFile() &&
        datoteka.lastModified() == ucitanoVrijeme_ && datoteka.size() == ucitanaVelicina_)
        return QString();
    return BazaOtvori();
}

bool BazaKlijenata::bt_azurirajClick() {
    if (!QFileInfo(PutBaze()).isFile()) return false;
    iskljuciFilter();
    BazaOtvori();
    return true;
}

// The path is noted by loading and by saving, so a grid that has done neither belongs to no file
// and gives an empty answer.
QString BazaKlijenata::izmjeneDrugeBaze() const {
    return izmijenjeno_ && !ucitaniPut_.isEmpty() && ucitaniPut_ != PutBaze() ? ucitaniPut_
                                                                              : QString();
}

bool BazaKlijenata::Spremi() {
    return SpremiU(PutBaze());
}

// Returns false before touching the filter or the grid if the folder is missing. The caller must
// look at the result, since nothing is thrown in that case.
bool BazaKlijenata::SpremiU(const QString& put) {
    if (!MapaBazePostoji(put)) return false;
    const bool filtrirano = cb_filter.checked();
    // Unticking the box runs cb_filterClick, which renumbers over all rows; the saved numbers are
    // then those of the whole table and not of the filtered view.
    if (filtrirano) cb_filter.setChecked(false);
    asg_Baza.setFilterActive(false);
    // Called on the failure path as well as after success, so the user gets the filtered view back
    // either way.
    const auto vratiFilter = [&] {
        if (filtrirano) cb_filter.setChecked(true);
    };

    if (asg_Baza.colCount() > TKlijent::BrojStupaca) asg_Baza.setColCount(TKlijent::BrojStupaca);
    try {
        ZapisiUzRezervu(put, [&] { GridDatoteka::save(asg_Baza, put); });
    } catch (const Error& e) {
        vratiFilter();
        throw Error(QStringLiteral("Baza klijenata nije spremljena.\r\n") + e.message());
    }
    // Noting the new time and size keeps the next activation from reloading what was just written.
    // After a save into another file the noted path differs from PutBaze, so that activation loads
    // the database of the current settings.
    ucitaniPut_ = put;
    ucitanoVrijeme_ = vrijemeDatoteke();
    ucitanaVelicina_ = QFileInfo(put).size();
    izmijenjeno_ = false;
    zastarjelo_ = false;
    vratiFilter();
    return true;
}

QString BazaKlijenata::rezervaBezBaze() const {
    const QString put = PutBaze();
    // Anything that exists under the database's name, even a folder, rules out the recovery.
    if (put.isEmpty() || QFileInfo::exists(put)) return QString();
    const QString rezerva = ImeRezerve(put);
    return QFileInfo(rezerva).isFile() ? rezerva : QString();
}

void BazaKlijenata::vratiRezervu() {
    // The state is checked again at the moment of the call; if the database has reappeared
    // meanwhile, nothing is done.
    const QString rezerva = rezervaBezBaze();
    if (rezerva.isEmpty()) return;
    const QString put = PutBaze();
    QFile kopija(rezerva);
    // QFile::rename does not overwrite an existing file, so a database that appears after the
    // check is kept and the call throws.
    if (!kopija.rename(put))
        throw Error(QStringLiteral("Kopija %1 nije vraćena kao %2: %3")
                        .arg(QDir::toNativeSeparators(rezerva), QDir::toNativeSeparators(put),
                             kopija.errorString()));
    BazaOtvori();
}

// Clearing the edit flag alone would not bring the file back: on disk it still matches the noted
// time and size, so FormActivate would keep the declined edits. The stale flag forces the load.
void BazaKlijenata::odbaciIzmjene() {
    izmijenjeno_ = false;
    zastarjelo_ = true;
}

// The header row and a row outside the grid give a client with no columns instead of header texts
// passing for a client.
TKlijent BazaKlijenata::klijent(int red) const {
    return TKlijent{jeKlijent(red) ? asg_Baza.rowCells(red) : QStringList()};
}

std::vector<TKlijent> BazaKlijenata::sviKlijenti() {
    iskljuciFilter();
    std::vector<TKlijent> klijenti;
    klijenti.reserve(static_cast<size_t>(brojKlijenata()));
    // Walks the grid rows in order, so element i of the result is the client in row i + 1.
    for (int red = 1; red < asg_Baza.rowCount(); ++red) klijenti.push_back(klijent(red));
    return klijenti;
}

void BazaKlijenata::Prenumeriraj() {
    asg_Baza.renumberColumn(TKlijent::Sifra);
}

void BazaKlijenata::bt_tablica_red_dodajClick() {
    const int red = asg_Baza.currentRow();
    if (!jeKlijent(red)) return;
    // A new empty row would be hidden by the filter.
    iskljuciFilter();
    // The new row takes the index of the current client, which moves down by one: inserting at row
    // 3 makes the old row 3 row 4.
    asg_Baza.insertRows(red, 1);
    asg_Baza.setCurrentCell(asg_Baza.currentCol(), red);
    Prenumeriraj();
    izmijenjeno_ = true;
}

void BazaKlijenata::bt_tablica_red_brisiClick() {
    const int red = asg_Baza.currentRow();
    // The last client row is blanked instead of removed, so the grid keeps a row to type in. This
    // applies even when the header is the current row. The kind and the register number stay, and
    // renumbering puts the 1 back.
    if (brojKlijenata() == 1) {
        for (int c = TKlijent::Sifra; c <= TKlijent::Www; ++c) asg_Baza.setCell(c, 1, QString());
    } else if (jeKlijent(red)) {
        asg_Baza.removeRows(red, 1);
    } else {
        return;
    }
    Prenumeriraj();
    izmijenjeno_ = true;
}

int BazaKlijenata::dodajRedNaKraj() {
    iskljuciFilter();
    // The row count before growing is the index of the new row: with the header and 4 clients it
    // is 5.
    const int red = asg_Baza.rowCount();
    asg_Baza.setRowCount(red + 1);
    asg_Baza.setCurrentCell(TKlijent::Naziv, red);
    Prenumeriraj();
    izmijenjeno_ = true;
    return red;
}

void BazaKlijenata::isprazniCeliju(int stupac, int red) {
    // An already empty cell returns early, so pressing Delete on it does not mark the table as
    // changed.
    if (stupac <= TKlijent::Sifra || !jeKlijent(red) || asg_Baza.cell(stupac, red).isEmpty())
        return;
    asg_Baza.setCell(stupac, red, QString());
    izmijenjeno_ = true;
}

QString BazaKlijenata::celijaUredjena(int stupac, int red) {
    if (!jeKlijent(red)) return QString();
    // Set whether or not the text differs, since finishing an edit counts as a change.
    izmijenjeno_ = true;
    QString tekst = asg_Baza.cell(stupac, red).trimmed();
    QString poruka;
    // Counts characters after trimming and does not test the check digit; ProvjeriOibe does the
    // full check. Ten characters give a message ending in 10, and the value is stored all the
    // same.
    if (stupac == TKlijent::Oib && tekst.size() != 11)
        poruka = QStringLiteral("OIB mora imati 11 brojeva! Ovaj broj ima %1.").arg(tekst.size());
    if (stupac == TKlijent::Www) tekst = WwwAdresa(tekst);
    asg_Baza.setCell(stupac, red, tekst);
    return poruka;
}

// The texts must match the items put into cb_stupci by the constructor. Anything else, an empty
// choice included, filters by the client's name.
int BazaKlijenata::stupacFiltera(const QString& odabir) {
    if (odabir == u"OIB") return TKlijent::Oib;
    if (odabir == u"Ulica") return TKlijent::Ulica;
    if (odabir == u"Mjesto") return TKlijent::Mjesto;
    if (odabir == u"Ime") return TKlijent::Ime;
    if (odabir == u"Prezime") return TKlijent::Prezime;
    return TKlijent::Naziv;
}

// Runs for ticking and unticking alike. The condition is rewritten both times, and only the state
// of the box decides whether it applies.
void BazaKlijenata::cb_filterClick() {
    const int stupac = stupacFiltera(cb_stupci.text());
    asg_Baza.filter() = {{stupac, u'*' + ed_filter.text() + u'*', false}};
    asg_Baza.setFilterActive(cb_filter.checked());
    Prenumeriraj();
    // A hidden current row would leave the commands working on a client the user cannot see. If
    // rows 0, 4 and 9 are shown and row 2 was current, the first shown client, row 4, takes over;
    // with no match it is the header, row 0.
    int red = asg_Baza.currentRow();
    if (asg_Baza.displayRowOf(red) < 0 || !jeKlijent(red))
        red = asg_Baza.displayRowCount() > 1 ? asg_Baza.realRow(1) : 0;
    const bool osoba = stupac == TKlijent::Ime || stupac == TKlijent::Prezime;
    asg_Baza.setCurrentCell(osoba ? TKlijent::Prezime : TKlijent::Naziv, red);
}

void BazaKlijenata::ed_filterEnter() {
    // The prompt is recognised by its first word, so a search text that begins with "Upiši" is
    // cleared on entry too.
    if (ed_filter.text().startsWith(u"Upiši")) ed_filter.setText(QString());
    iskljuciFilter();
}

// With the box ticked, unticking it is enough, since its handler deactivates the filter and
// renumbers. Otherwise both are done here, for a filter that is active in the grid without the
// box.
void BazaKlijenata::iskljuciFilter() {
    if (cb_filter.checked()) {
        cb_filter.setChecked(false);
        return;
    }
    asg_Baza.setFilterActive(false);
    Prenumeriraj();
}

// A miss leaves the current cell where it was.
bool BazaKlijenata::trazi(const QString& tekst, Grid::FindOptions opcije) {
    const Grid::CellPos p = asg_Baza.findFirst(tekst, opcije);
    if (p.found()) asg_Baza.setCurrentCell(p.col, p.row);
    return p.found();
}

bool BazaKlijenata::traziDalje() {
    const Grid::CellPos p = asg_Baza.findNext();
    if (p.found()) asg_Baza.setCurrentCell(p.col, p.row);
    return p.found();
}

QString BazaKlijenata::oznakaNaziva() const {
    return trenutniKlijent()[TKlijent::Naziv];
}

QString BazaKlijenata::oznakaOsobe() const {
    const TKlijent k = trenutniKlijent();
    // The test for no columns keeps the header row from giving a label made of a lone space.
    return k.stupci.isEmpty() ? QString() : k[TKlijent::Ime] + u' ' + k[TKlijent::Prezime];
}

QString BazaKlijenata::oznakaVrste() const {
    return trenutniKlijent()[TKlijent::Vrsta];
}

void BazaKlijenata::promijeniVrstu() {
    const int red = asg_Baza.currentRow();
    if (asg_Baza.colCount() <= TKlijent::Vrsta || !jeKlijent(red)) return;
    // The kind is compared as text, so an empty or unknown one counts as not a company and becomes
    // one.
    const bool drustvo = asg_Baza.cell(TKlijent::Vrsta, red) == TKlijent::Drustvo();
    asg_Baza.setCell(TKlijent::Vrsta, red, drustvo ? TKlijent::Osoba() : TKlijent::Drustvo());
    izmijenjeno_ = true;
}

QStringList BazaKlijenata::stavkeNavigacije() const {
    QStringList out;
    // The number in brackets is the zero-based grid column: "Područni ured PU [7]".
    for (int c = 0; c < asg_Baza.colCount(); ++c)
        out << asg_Baza.cell(c, 0).trimmed() + QStringLiteral(" [") + QString::number(c) + u']';
    return out;
}

void BazaKlijenata::ProvjeriOibe(Nalazi& nalazi) const {
    nalazi.ocisti();
    // Goes over the grid rows and not the display rows, so clients hidden by the filter are
    // checked too.
    for (int r = 1; r < asg_Baza.rowCount(); ++r) {
        const QString oib = asg_Baza.cell(TKlijent::Oib, r);
        if (!OibIspravan(oib))
            nalazi.dodajNalaz(asg_Baza.cell(TKlijent::Naziv, r) + QStringLiteral("; OIB: ") + oib +
                              QStringLiteral(" nije dobar!"));
    }
    if (nalazi.prazno()) nalazi.dodajTekst(QStringLiteral("Svi OIB-i su dobri!"));
}

void BazaKlijenata::RacuniUIban() {
    for (int r = 1; r < asg_Baza.rowCount(); ++r) {
        for (int c : {int(TKlijent::Ziro1), int(TKlijent::Ziro2)}) {
            const QString racun = asg_Baza.cell(c, r);
            if (racun.isEmpty()) continue;
            const QString iban = RacunUIban(racun);
            // An unchanged result means there was nothing to convert. Skipping it keeps the table
            // from being marked as changed when no account was.
            if (iban == racun) continue;
            asg_Baza.setCell(c, r, iban);
            izmijenjeno_ = true;
        }
    }
}

// A valid OIB is never overwritten, and the MB/JMBG cell keeps its value after the copy. The table
// is only marked as changed; saving is left to the user.
void BazaKlijenata::MbUOib() {
    for (int r = 1; r < asg_Baza.rowCount(); ++r) {
        if (OibIspravan(asg_Baza.cell(TKlijent::Oib, r))) continue;
        const QString mb = asg_Baza.cell(TKlijent::MbJmbg, r).trimmed();
        if (!OibIspravan(mb)) continue;
        asg_Baza.setCell(TKlijent::Oib, r, mb);
        izmijenjeno_ = true;
    }
}

QString BazaKlijenata::DodajRno() {
    // The filter is switched off and the user asked to repeat the command; the second call finds
    // it off and adds the column.
    if (cb_filter.checked()) {
        cb_filter.setChecked(false);
        return QStringLiteral("Baza je bila filtrirana. Filter je isključen. Ponovite.");
    }
    // A grid that already has 27 columns ends here with no message and no save.
    if (!nadogradi(TKlijent::BrojStupaca)) return QString();
    izmijenjeno_ = true;
    // When the folder is missing, the new column stays in the grid as an unsaved change.
    if (!Spremi())
        return QStringLiteral(
            "U Osnovnim postavkama pod stavkom Baza nije popunjeno polje Lokacija baze.");
    return QString();
}

void BazaKlijenata::Izvezi(const QString& path) const {
    sheets::Sheet list;
    list.name = QStringLiteral("Baza klijenata");
    list.boldFirstRow = true;
    // The grid width is divided by 7 and kept at 4 or more: 150 gives about 21.4, while 20 would
    // give 2.9 and becomes 4.
    for (int c = 0; c < asg_Baza.colCount(); ++c)
        list.colWidths.push_back(std::max(asg_Baza.colWidth(c) / 7.0, 4.0));
    // Display rows are walked and mapped to grid rows, so the workbook holds what the filter
    // shows, in the shown order.
    for (int d = 0; d < asg_Baza.displayRowCount(); ++d) {
        const int r = asg_Baza.realRow(d);
        if (r < 0) continue;
        QStringList red = asg_Baza.rowCells(r);
        // Only the exported copy of the header is trimmed; the grid keeps its texts as they are in
        // the file.
        if (r == 0)
            for (QString& s : red) s = s.trimmed();
        list.rows.push_back(red);
    }
    sheets::writeXlsx(path, list);
}

}  // namespace veltrano

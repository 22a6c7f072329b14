/*
 * Keeps one year's contracts of a kind described by an OpisUgovora, with the obligations behind
 * them, in grids backed by two text files per year. UcitajGodinu fills sg_lista with contracts and
 * sg_analitika with obligations; Otvori spreads the selected contract over its roles and shows one
 * role's obligations. Saving or deleting an obligation updates sg_analitika, then Zbrojevi carries
 * the sum into the list and writes it. PopunaUgovora edits the parties, dates and place of the
 * same selected row. A year must be loaded first, and uloga_ above 0 marks an open contract. Both
 * classes find their contract through the current row of sg_lista.
 */
#include "forms/settlements/kompenzacije/ugovori.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>

#include "common/iznosi.h"
#include "common/lista_obrazaca.h"
#include "common/paths.h"
#include "common/razdvoji.h"
#include "forms/settlements/kompenzacije/izjave.h"
#include "forms/settlements/kompenzacije/kompenzacije.h"
#include "forms/settlements/kompenzacije/subjekti.h"
#include "forms/settlements/kompenzacije/tablica.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"

namespace veltrano::komp {
namespace {

// Joins the parts of an entry in cb_odabir and splits them again in odabirChange, so both sides
// must use the same text.
const QString kGranica = QStringLiteral("</>");
// Given to the first contract of an empty list; later codes are the largest one plus 1.
constexpr int kPrvaSifra = 1000;
// The role grid and the obligations view are the same for every kind.
const int kSirineUloga[ur::Stupaca] = {60, 200, 200, 200, 150, 80};
const int kSirineObveza[uv::Stupaca] = {60, 200, 100, 100, 150, 80};
const int kSirineAnalitike[uo::Stupaca] = {50, 50, 200, 100, 100, 100, 80, 80};

// An empty cell passes, since an amount may not be entered yet; iznos() then counts it as 0.
bool jeIznos(const QString& tekst) {
    long double broj = 0;
    return tekst.isEmpty() || TekstUBrojProvjera(tekst, broj);
}

long double iznos(const QString& tekst) {
    return tekst.isEmpty() ? 0 : IznosUBroj(tekst);
}

// Empty passes here as well; the code that fills date fields leaves the field alone for an empty
// cell.
bool jeDatum(const QString& tekst) {
    return tekst.isEmpty() || CitajDatumKompenzacije(tekst).has_value();
}

// Columns in desno go right, sredina is centred and the rest go left; the header row is centred
// throughout. The default -1 matches no column. The list is moved into the callback because the
// grid calls it long after this function has returned.
void poravnaj(GridControl& g, std::vector<int> desno, int sredina = -1) {
    g.setCellAlignment([desno = std::move(desno), sredina](int stupac, int red) -> Qt::Alignment {
        if (red == 0 || stupac == sredina) return Qt::AlignCenter;
        if (std::find(desno.begin(), desno.end(), stupac) != desno.end())
            return Qt::AlignRight | Qt::AlignVCenter;
        return Qt::AlignLeft | Qt::AlignVCenter;
    });
}

}  // namespace

// The handlers set below capture this, so the object must stay at one address for as long as its
// controls can fire. The subjekti callback is moved into the member, while opis is still read from
// the parameter.
Ugovori::Ugovori(ControlRegistry& k, const OpisUgovora& opis, std::function<Subjekti*()> subjekti)
    : cb_godine(k.add<ComboControl>(opis.godine)),
      cb_odabir(k.add<ComboControl>(opis.odabir)),
      sb_unos(k.add<ButtonControl>(opis.unos)),
      sb_brisi(k.add<ButtonControl>(opis.brisi)),
      sb_otvori(k.add<ButtonControl>(opis.otvori)),
      sg_lista(k.add<GridControl>(opis.lista)),
      sg_uloge(k.add<GridControl>(opis.uloge)),
      sg_obveze(k.add<GridControl>(opis.obveze)),
      sg_analitika(k.add<GridControl>(opis.analitika)),
      polje_dokument(k.add<EditControl>(opis.polja.value(0))),
      polje_datum(k.add<DateControl>(opis.polja.value(1))),
      polje_dospijece(k.add<DateControl>(opis.polja.value(2))),
      polje_iznos(k.add<AmountControl>(opis.polja.value(3))),
      sb_nova(k.add<ButtonControl>(opis.nova)),
      sb_spremi(k.add<ButtonControl>(opis.spremi)),
      sb_brisi_obvezu(k.add<ButtonControl>(opis.brisiObvezu)),
      sb_ispis(k.add<ButtonControl>(opis.ispis)),
      opis_(opis),
      subjekti_(std::move(subjekti)) {
    // Kinds without a difference field name none, so Zbrojevi tests the pointer before it writes
    // to it.
    if (!opis.razlika.isEmpty()) {
        razlika = &k.add<AmountControl>(opis.razlika);
        razlika->setReadOnly(true);
    }
    sb_unos.setCaption(QStringLiteral("Promijeniti"));
    sb_brisi.setCaption(QStringLiteral("Obrisati"));
    sb_otvori.setCaption(QStringLiteral("Otvoriti"));
    sb_nova.setCaption(QStringLiteral("Nova"));
    sb_spremi.setCaption(QStringLiteral("Spremiti"));
    sb_brisi_obvezu.setCaption(QStringLiteral("Brisati"));
    sb_ispis.setCaption(QStringLiteral("Ispisati"));
    polje_dokument.setHint(opis.upute.value(0, QStringLiteral("Naziv računa/dokumenta")));
    polje_datum.setHint(opis.upute.value(1, QStringLiteral("Datum nastanka obveze")));
    polje_dospijece.setHint(opis.upute.value(2, QStringLiteral("Datum dospijeća")));
    polje_iznos.setHint(opis.upute.value(3, QStringLiteral("Iznos obveze")));
    cb_godine.setHint(opis.uputaGodina);
    cb_odabir.setHint(opis.uputaOdabira);
    sb_spremi.setHint(opis.uputaSpremi);

    ZaglavljeTablice(sg_lista, opis.stupci);
    ZaglavljeTablice(sg_uloge,
                     {QStringLiteral("Oznaka"), QStringLiteral("Subjekt 1"),
                      QStringLiteral("Duguje / Potražuje / Plaća"), QStringLiteral("Subjekt 2"),
                      QStringLiteral("Iznos"), QStringLiteral("Šifra / oznaka")});
    ZaglavljeTablice(sg_obveze,
                     {QStringLiteral("Oznaka"), QStringLiteral("Dokument"),
                      QStringLiteral("Datum dokumenta"), QStringLiteral("Datum dospijeća"),
                      QStringLiteral("Iznos"), QStringLiteral("Šifra obveze")});
    ZaglavljeTablice(sg_analitika,
                     {QStringLiteral("Oznaka"), QStringLiteral("Šifra"), QStringLiteral("Dokument"),
                      QStringLiteral("Datum dokumenta"), QStringLiteral("Datum dospijeća"),
                      QStringLiteral("Iznos"), QStringLiteral("Šifra / oznaka"),
                      QStringLiteral("Šifra obveze")});
    // No cell can be typed into: values reach the grids through the loaders and the entry fields,
    // which keeps dates and amounts in the format the loaders check.
    for (GridControl* g : {&sg_lista, &sg_uloge, &sg_obveze, &sg_analitika})
        g->setCanEdit([](int, int) { return false; });
    poravnaj(sg_lista, opis.desno);
    poravnaj(sg_uloge, {ur::Oznaka, ur::Iznos}, ur::Odnos);
    poravnaj(sg_obveze, {uv::Oznaka, uv::Iznos});
    for (int c = 0; c < ur::Stupaca; ++c) sg_uloge.grid().setColWidth(c, kSirineUloga[c]);
    for (int c = 0; c < uv::Stupaca; ++c) sg_obveze.grid().setColWidth(c, kSirineObveza[c]);
    for (int c = 0; c < uo::Stupaca; ++c) sg_analitika.grid().setColWidth(c, kSirineAnalitike[c]);
    sg_uloge.grid().hideColumn(ur::Kljuc);
    // The hidden code still ties a shown obligation to its row in sg_analitika; SpremiObvezu and
    // BrisiObvezu look it up by this cell.
    sg_obveze.grid().hideColumn(uv::SifraObveze);

    cb_godine.setOnChange([this] { UcitajGodinu(); });
    cb_odabir.setOnChange([this] { odabirChange(); });
    // The callback is tested at the moment of the click, so the owner can assign it after
    // construction.
    sb_unos.setOnChange([this] {
        if (prikaziDijalog) prikaziDijalog();
    });
    sb_brisi.setOnChange([this] { Brisi(); });
    sb_otvori.setOnChange([this] { Otvori(); });
    sb_nova.setOnChange([this] { NovaObveza(); });
    sb_spremi.setOnChange([this] { SpremiObvezu(); });
    sb_brisi_obvezu.setOnChange([this] { BrisiObvezu(); });
}

void Ugovori::FormCreate() {
    QStringList godine;
    for (int g : Godine(2014)) godine << QString::number(g);
    cb_godine.setItems(godine);
    // These stay disabled until UcitajGodinu has loaded both the contracts and the obligations of
    // a year.
    for (Control* c : std::initializer_list<Control*>{&cb_odabir, &sb_unos, &sb_brisi, &sb_otvori})
        c->setEnabled(false);
    postaviStupce();
    polje_datum.setDate(Clock::today());
    polje_dospijece.setDate(Clock::today());
}

// Runs again after each load and save, because the column count may have been set anew and widths
// and the hidden column have to follow it.
void Ugovori::postaviStupce() {
    Grid& g = sg_lista.grid();
    for (size_t c = 0; c < opis_.sirine.size(); ++c)
        g.setColWidth(static_cast<int>(c), opis_.sirine[c]);
    g.hideColumn(opis_.stupacSifri);
}

// Empty while no year is loaded. For year 2020 and a rijec of "x" the file name is 2020_x.txt, and
// the obligations lie beside it in 2020_x_obveze.txt.
QString Ugovori::putListe() const {
    return godina_.isEmpty()
               ? QString()
               : paths::MapaKompenzacija() + godina_ + u'_' + opis_.rijec + QStringLiteral(".txt");
}

QString Ugovori::putObveza() const {
    return godina_.isEmpty() ? QString()
                             : paths::MapaKompenzacija() + godina_ + u'_' + opis_.rijec +
                                   QStringLiteral("_obveze.txt");
}

// Falls back to the first data row when the grid's cursor is on the header or outside the grid, so
// callers get a row below the header. That row can be the blank placeholder; those who need a real
// contract check its code.
int Ugovori::odabraniRed() const {
    const Grid& g = sg_lista.grid();
    const int red = g.currentRow();
    return red >= g.fixedRows() && red < g.rowCount() ? red : g.fixedRows();
}

int Ugovori::uloga() const {
    return uloga_;
}

QString Ugovori::celija(int stupac) const {
    return sg_lista.grid().cell(stupac, odabraniRed());
}

// Joins the contract's code and the role padded to two digits: contract 1003, role 2 gives
// "100302". The padding keeps keys apart: without it, 1000 with role 11 and 10001 with role 1
// would both give "100011". The code comes from the currently selected contract.
QString Ugovori::kljucUloge(int uloga) const {
    return celija(ul::Sifra) + QStringLiteral("%1").arg(uloga, 2, 10, QLatin1Char('0'));
}

void Ugovori::UcitajGodinu() {
    const QString godina = cb_godine.text();
    if (godina.size() != 4) throw Error(QStringLiteral("Nije odabrana godina!"));
    const QString prije = godina_;
    // Built from the chosen year and not by putListe(), because godina_ still names the previous
    // year until the load succeeds. The pattern must stay equal to the one in putListe().
    const QString put = paths::MapaKompenzacija() + godina + u'_' + opis_.rijec + ".txt";
    if (QFileInfo::exists(put)) {
        // Gathers the columns to check while loading: the contract date and the described dates,
        // then each role's amount and, where the kind has one, the difference. A bad cell is
        // reported with its file and row, and the load ends in an exception.
        std::vector<int> datumi{opis_.stupacDatuma};
        for (const DatumUgovora& d : opis_.datumi) datumi.push_back(d.stupac);
        std::vector<int> iznosi;
        for (const UlogaUgovora& u : opis_.ulogeUgovora) iznosi.push_back(u.stupacIznosa);
        if (opis_.stupacRazlike >= 0) iznosi.push_back(opis_.stupacRazlike);
        try {
            UcitajTablicu(
                sg_lista, put, static_cast<int>(opis_.stupci.size()),
                [&](const Grid& g, int r) -> QString {
                    for (int c : datumi)
                        if (!jeDatum(g.cell(c, r)))
                            return LosaCelija(put, r, QStringLiteral("datum"), g.cell(c, r));
                    for (int c : iznosi)
                        if (!jeIznos(g.cell(c, r)))
                            return LosaCelija(put, r, QStringLiteral("iznos"), g.cell(c, r));
                    return {};
                });
        } catch (...) {
            // The year shown stays the one whose list the page holds.
            cb_godine.setItemIndex(cb_godine.indexOfText(prije));
            throw;
        }
        postaviStupce();
    } else {
        // A year without a file is valid and starts as an empty list; the file first appears when
        // SpremiListu runs.
        sg_lista.clearRows();
        Isprazni();
    }
    // From here putListe() and putObveza() point to the new year, which ucitajObveze() below
    // relies on.
    godina_ = godina;
    sg_lista.grid().setCurrentCell(ul::Sifra, sg_lista.grid().fixedRows());
    ListaPuni();
    // Keeps the party codes in step with the row just selected; Brisi and PoljaUCelije read them
    // from the member, not from the grid.
    sifre_ = celija(opis_.stupacSifri);
    try {
        ucitajObveze();
    } catch (...) {
        // A year whose obligations cannot be read is not opened: its list
        // would total and write over them.
        godina_.clear();
        cb_godine.setItemIndex(-1);
        sg_lista.clearRows();
        Isprazni();
        ListaPuni();
        sifre_.clear();
        for (Control* c :
             std::initializer_list<Control*>{&cb_odabir, &sb_unos, &sb_brisi, &sb_otvori})
            c->setEnabled(false);
        throw;
    }
    if (prije != godina_) Isprazni();
    for (Control* c : std::initializer_list<Control*>{&cb_odabir, &sb_unos, &sb_brisi, &sb_otvori})
        c->setEnabled(true);
}

// Checks the dates and the amount of each row as it is read. The path is remembered last, so
// drziObveze_ names a file only after its rows are in the grid; spremiObveze writes back to
// exactly that path.
void Ugovori::ucitajObveze() {
    const QString put = putObveza();
    // The grid already holds this file, so choosing the same year again does not read it a second
    // time.
    if (drziObveze_ == put) return;
    if (QFileInfo::exists(put)) {
        UcitajTablicu(sg_analitika, put, uo::Stupaca, [&](const Grid& g, int r) -> QString {
            for (int c : {uo::DatumDokumenta, uo::DatumDospijeca})
                if (!jeDatum(g.cell(c, r)))
                    return LosaCelija(put, r, QStringLiteral("datum"), g.cell(c, r));
            if (!jeIznos(g.cell(uo::Iznos, r)))
                return LosaCelija(put, r, QStringLiteral("iznos"), g.cell(uo::Iznos, r));
            return {};
        });
    } else {
        // No file means no obligations yet; the rows of the previously loaded year must go, or
        // they would be saved under the new year.
        sg_analitika.clearRows();
    }
    poredajObveze();
    drziObveze_ = put;
}

void Ugovori::poredajObveze() {
    PoredajPoKljucu(sg_analitika.grid(), uo::Kljuc);
}

// Sorting moves rows, so a row index into sg_analitika taken before this call must not be used
// after it.
void Ugovori::spremiObveze() {
    poredajObveze();
    if (drziObveze_.isEmpty()) return;
    ZapisiTablicu(sg_analitika.grid(), drziObveze_);
}

// Saves the whole list, not one row. It then restores the layout and rebuilds the picker, since a
// changed name or code would otherwise leave old entries there.
void Ugovori::SpremiListu() {
    if (godina_.isEmpty()) throw Error(QStringLiteral("Nije odabrana godina!"));
    // Brings the grid to the described number of columns before writing, the same number
    // UcitajGodinu passes when it reads the file.
    sg_lista.grid().setColCount(static_cast<int>(opis_.stupci.size()));
    ZapisiTablicu(sg_lista.grid(), putListe());
    postaviStupce();
    ListaPuni();
}

// Each entry is made of the columns in dijeloviOdabira, which must end with the contract code,
// because odabirChange takes the last part as that code. Rows without a code, such as the blank
// placeholder, are left out. Sorting compares whole entries as text.
void Ugovori::ListaPuni() {
    const Grid& g = sg_lista.grid();
    QStringList stavke;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
        if (g.cell(ul::Sifra, r).isEmpty()) continue;
        QStringList dijelovi;
        for (int c : opis_.dijeloviOdabira) dijelovi << g.cell(c, r);
        stavke << dijelovi.join(kGranica);
    }
    stavke.sort();
    cb_odabir.setItems(stavke);
}

// Turns the chosen entry back into a row: with three parts, "A</>B</>1003" looks up code 1003.
// Text with too few parts, such as an empty picker, is ignored, and so is a code not found in the
// list.
void Ugovori::odabirChange() {
    const QStringList dijelovi = Razdvoji(cb_odabir.text(), kGranica);
    if (dijelovi.size() < static_cast<qsizetype>(opis_.dijeloviOdabira.size())) return;
    const int red = TraziRed(sg_lista.grid(), ul::Sifra, dijelovi.last());
    if (red >= sg_lista.grid().fixedRows()) listaSelectCell(red);
}

// Moves the cursor and the party codes together; the cursor alone would leave the codes of the
// contract selected before.
void Ugovori::listaSelectCell(int red) {
    Grid& g = sg_lista.grid();
    if (red < g.fixedRows() || red >= g.rowCount()) return;
    g.setCurrentCell(ul::Sifra, red);
    sifre_ = g.cell(opis_.stupacSifri, red);
}

// Adds the row in memory only. It reaches the file with the next SpremiListu, normally when the
// entry window stores its fields through PoljaUCelije.
void Ugovori::NoviUgovor() {
    if (godina_.isEmpty()) throw Error(QStringLiteral("Nije odabrana godina!"));
    Grid& g = sg_lista.grid();
    const int sifra = NajveciUStupcu(g, ul::Sifra) + 1;
    const int broj = NajveciUStupcu(g, ul::Broj) + 1;
    // The blank first row of an empty list is reused; otherwise one row is appended at the end.
    if (!g.cell(ul::Broj, g.fixedRows()).isEmpty()) g.setRowCount(g.rowCount() + 1);
    const int red = g.rowCount() - 1;
    // A largest code of 1004 gives 1005. A list without codes gives 0 + 1 = 1, which is replaced
    // by 1000. The running number in ul::Broj has no such start and begins at 1.
    g.setCell(ul::Sifra, red, QString::number(sifra == 1 ? kPrvaSifra : sifra));
    g.setCell(ul::Broj, red, QString::number(broj));
    g.setCurrentCell(ul::Sifra, red);
    // The new contract has no parties yet; codes kept from the previous row would be stored with
    // it.
    sifre_.clear();
}

void Ugovori::Isprazni() {
    sg_uloge.clearRows();
    sg_uloge.grid().setRowCount(1 + std::max(opis_.prazniRedovi, 1));
    sg_obveze.clearRows();
    polje_dokument.setText({});
    polje_iznos.setValue(0);
    // Marks that no contract is open: Zbrojevi then does nothing and NovaObveza refuses to add a
    // row.
    uloga_ = 0;
}

// Shows the selected contract as one line per role, with parties and amount taken from the list
// columns the description names. Does nothing without a year or on a row without a code.
void Ugovori::Otvori() {
    const Grid& l = sg_lista.grid();
    const int red = odabraniRed();
    if (godina_.isEmpty() || l.cell(ul::Sifra, red).isEmpty()) return;
    Isprazni();
    Grid& u = sg_uloge.grid();
    const int uloga = static_cast<int>(opis_.ulogeUgovora.size());
    u.setRowCount(uloga + 1);
    for (int i = 1; i <= uloga; ++i) {
        const UlogaUgovora& o = opis_.ulogeUgovora[static_cast<size_t>(i - 1)];
        u.setCell(ur::Oznaka, i, QString::number(i));
        u.setCell(ur::Subjekt1, i, l.cell(o.stranka1, red));
        u.setCell(ur::Odnos, i, o.odnos);
        u.setCell(ur::Subjekt2, i, l.cell(o.stranka2, red));
        u.setCell(ur::Iznos, i, l.cell(o.stupacIznosa, red));
        // Only roles backed by documents get a key; ulogeSelectCell refuses the others by the same
        // flag.
        u.setCell(ur::Kljuc, i, o.dokumenti ? kljucUloge(i) : QString());
    }
    // Must come before Zbrojevi, because it sets uloga_ and loads the rows that are summed.
    // Zbrojevi also saves the list, so opening a contract writes the file.
    ObvezeUlogePuni(opis_.prvaUloga);
    Zbrojevi();
    ObvezaRedUPolja(1);
    if (prikaziUgovor) prikaziUgovor();
}

// Copies the role's obligations out of sg_analitika by key and makes that role the open one. Rows
// added to sg_obveze but not saved are dropped by the clearing.
void Ugovori::ObvezeUlogePuni(int uloga) {
    sg_obveze.clearRows();
    Grid& v = sg_obveze.grid();
    const Grid& a = sg_analitika.grid();
    const QString kljuc = kljucUloge(uloga);
    int red = 0;
    for (int r = a.fixedRows(); r < a.rowCount(); ++r) {
        if (a.cell(uo::Kljuc, r) != kljuc) continue;
        ++red;
        // Row 0 is the header and the first match takes row 1, so the grid grows as needed: three
        // matches end with four rows.
        if (red >= v.rowCount()) v.setRowCount(red + 1);
        v.setCell(uv::Oznaka, red, a.cell(uo::Oznaka, r));
        v.setCell(uv::Dokument, red, a.cell(uo::Dokument, r));
        v.setCell(uv::DatumDokumenta, red, a.cell(uo::DatumDokumenta, r));
        v.setCell(uv::DatumDospijeca, red, a.cell(uo::DatumDospijeca, r));
        v.setCell(uv::Iznos, red, a.cell(uo::Iznos, r));
        v.setCell(uv::SifraObveze, red, a.cell(uo::SifraObveze, r));
    }
    v.setCurrentCell(uv::Dokument, 1);
    uloga_ = uloga;
    sg_uloge.grid().setCurrentCell(ur::Oznaka, uloga);
}

// Accepts a click only in the Oznaka column of a filled role that has documents. Otherwise the
// cursor returns to the open role, so the marked role and the listed obligations stay the same
// one.
void Ugovori::ulogeSelectCell(int stupac, int red) {
    const auto natrag = [this] {
        if (uloga_ > 0) sg_uloge.grid().setCurrentCell(ur::Oznaka, uloga_);
    };
    if (stupac != ur::Oznaka || red < 1 || red > static_cast<int>(opis_.ulogeUgovora.size()) ||
        !opis_.ulogeUgovora[static_cast<size_t>(red - 1)].dokumenti ||
        sg_uloge.grid().cell(ur::Oznaka, red).isEmpty()) {
        natrag();
        return;
    }
    // Clicking the open role again reloads nothing, so rows and field values not yet saved
    // survive.
    if (red == uloga_) return;
    ObvezeUlogePuni(red);
    ObvezaRedUPolja(1);
}

void Ugovori::obvezeSelectCell(int red) {
    ObvezaRedUPolja(red);
}

// An empty date or amount leaves its field as it was, while the document name is overwritten even
// with empty text. A row outside the data is ignored.
void Ugovori::ObvezaRedUPolja(int red) {
    const Grid& v = sg_obveze.grid();
    if (red < v.fixedRows() || red >= v.rowCount()) return;
    polje_dokument.setText(v.cell(uv::Dokument, red));
    for (auto [stupac, polje] : {std::pair{uv::DatumDokumenta, &polje_datum},
                                 std::pair{uv::DatumDospijeca, &polje_dospijece}})
        if (const std::optional<QDate> d = CitajDatumKompenzacije(v.cell(stupac, red)))
            polje->setDate(*d);
    if (const QString i = v.cell(uv::Iznos, red); !i.isEmpty()) polje_iznos.setValue(iznos(i));
}

// Prepares a row holding just the role and a fresh code; SpremiObvezu later fills the rest and
// copies it to sg_analitika. The date fields keep their values, ready for the next document.
void Ugovori::NovaObveza() {
    if (uloga_ <= 0)
        throw Error(QStringLiteral("Prvo treba otvoriti ugovor (\"Otvoriti\") i odabrati oznaku."));
    Grid& v = sg_obveze.grid();
    // Above every code of the year's file and every one a row not yet saved holds.
    const int sifra = std::max(NajveciUStupcu(sg_analitika.grid(), uo::SifraObveze),
                               NajveciUStupcu(v, uv::SifraObveze)) +
                      1;
    // An empty Oznaka in row 1 means the role has no obligations, so that blank row is used
    // instead of adding another.
    if (!v.cell(uv::Oznaka, 1).isEmpty()) v.setRowCount(v.rowCount() + 1);
    const int red = v.rowCount() - 1;
    v.setCell(uv::Oznaka, red, QString::number(uloga_));
    v.setCell(uv::SifraObveze, red, QString::number(sifra));
    v.setCurrentCell(uv::Dokument, red);
    polje_dokument.setText({});
    polje_iznos.setValue(0);
}

// A usable row has its Oznaka filled by NovaObveza or by ObvezeUlogePuni, so the blank placeholder
// is refused. A name of spaces counts as empty. An amount of exactly zero is refused, a negative
// one is not.
void Ugovori::ObvezaProvjeri() const {
    const Grid& v = sg_obveze.grid();
    const int red = v.currentRow();
    if (red < 1 || red >= v.rowCount() || v.cell(uv::Oznaka, red).isEmpty())
        throw Error(QStringLiteral("Nije dodana nova obveza. Gumb sa slikom \"+\"."));
    if (polje_dokument.text().trimmed().isEmpty())
        throw Error(QStringLiteral("Nije upisan naziv dokumenta (broj računa ili sl.)."));
    if (polje_iznos.value() == 0) throw Error(QStringLiteral("Nije upisan iznos obveze."));
}

// Writes the fields to both grids: the visible one, which Zbrojevi sums, and sg_analitika, which
// goes to the file. The check runs first, so a refused entry changes neither.
void Ugovori::SpremiObvezu() {
    ObvezaProvjeri();
    Grid& v = sg_obveze.grid();
    const int red = v.currentRow();
    const QString datum = DatumKompenzacije(polje_datum.date());
    const QString dospijece = DatumKompenzacije(polje_dospijece.date());
    const QString svota = BrojUIznos(polje_iznos.value());
    v.setCell(uv::Dokument, red, polje_dokument.text());
    v.setCell(uv::DatumDokumenta, red, datum);
    v.setCell(uv::DatumDospijeca, red, dospijece);
    v.setCell(uv::Iznos, red, svota);

    Grid& a = sg_analitika.grid();
    const QString sifraObveze = v.cell(uv::SifraObveze, red);
    // A found code means an existing obligation is being changed in place; a row below the first
    // data row means it is new.
    int o = TraziRed(a, uo::SifraObveze, sifraObveze);
    if (o < a.fixedRows()) {
        // A new obligation takes the blank first row if there is one, otherwise an appended last
        // row. The second test repeats the first because the row count may just have changed.
        if (!PrazanRed(a, a.fixedRows())) a.setRowCount(a.rowCount() + 1);
        o = PrazanRed(a, a.fixedRows()) ? a.fixedRows() : a.rowCount() - 1;
    }
    a.setCell(uo::Oznaka, o, QString::number(uloga_));
    a.setCell(uo::Kljuc, o, kljucUloge(uloga_));
    a.setCell(uo::Sifra, o, celija(ul::Sifra));
    a.setCell(uo::Dokument, o, polje_dokument.text());
    a.setCell(uo::DatumDokumenta, o, datum);
    a.setCell(uo::DatumDospijeca, o, dospijece);
    a.setCell(uo::Iznos, o, svota);
    a.setCell(uo::SifraObveze, o, sifraObveze);
    // The obligations are written before the list, and index o is no longer valid after the sort
    // inside.
    spremiObveze();
    Zbrojevi();
    v.setCurrentCell(uv::Dokument, red);
}

// Sums the visible obligations into the open role's amount in the list: 100 and 50 make 150.
// sg_obveze must therefore hold all obligations of that role, or the stored total comes out too
// low.
void Ugovori::Zbrojevi() {
    if (uloga_ <= 0) return;
    const Grid& v = sg_obveze.grid();
    long double t = 0;
    for (int r = v.fixedRows(); r < v.rowCount(); ++r) t += iznos(v.cell(uv::Iznos, r));
    Grid& l = sg_lista.grid();
    const int red = odabraniRed();
    l.setCell(opis_.ulogeUgovora[static_cast<size_t>(uloga_ - 1)].stupacIznosa, red, BrojUIznos(t));
    // Lets the kind compute its dependent amounts from the new sum. It has to run before the
    // copying below, which may show amounts it changed in other roles.
    if (opis_.izvedi) opis_.izvedi(l, red);
    Grid& u = sg_uloge.grid();
    for (int i = 1; i <= static_cast<int>(opis_.ulogeUgovora.size()) && i < u.rowCount(); ++i)
        u.setCell(ur::Iznos, i,
                  l.cell(opis_.ulogeUgovora[static_cast<size_t>(i - 1)].stupacIznosa, red));
    if (razlika && opis_.stupacRazlike >= 0)
        razlika->setValue(iznos(l.cell(opis_.stupacRazlike, red)));
    SpremiListu();
}

void Ugovori::BrisiObvezu() {
    Grid& v = sg_obveze.grid();
    const int red = v.currentRow();
    if (red < v.fixedRows() || red >= v.rowCount()) return;
    const QString sifraObveze = v.cell(uv::SifraObveze, red);
    // A row added but never saved has a code that sg_analitika does not know; it just leaves the
    // view and the obligations file is not written.
    if (!sifraObveze.isEmpty()) {
        Grid& a = sg_analitika.grid();
        if (const int o = TraziRed(a, uo::SifraObveze, sifraObveze); o >= a.fixedRows()) {
            UkloniRedTablice(a, o);
            spremiObveze();
        }
    }
    UkloniRedTablice(v, red);
    // The totals follow at once: the list never shows a debt of documents gone.
    Zbrojevi();
    // Shows the row that moved up into the gap, or the new last one: deleting row 3 of 3 shows row
    // 2.
    ObvezaRedUPolja(std::min(red, v.rowCount() - 1));
}

// Runs from the bottom up, so that removing a row does not shift those still to be checked. An
// empty code removes nothing, and the file is written once, after the last removal.
void Ugovori::ObvezeUgovoraBrisi(const QString& sifra) {
    Grid& a = sg_analitika.grid();
    bool uklonjeno = false;
    for (int r = a.rowCount() - 1; r >= a.fixedRows() && !sifra.isEmpty(); --r)
        if (a.cell(uo::Sifra, r) == sifra && !PrazanRed(a, r)) {
            UkloniRedTablice(a, r);
            uklonjeno = true;
        }
    if (uklonjeno) spremiObveze();
}

void Ugovori::Brisi() {
    Grid& l = sg_lista.grid();
    // A single row without a number is the placeholder of an empty list, so there is nothing to
    // delete.
    if (godina_.isEmpty() || (l.rowCount() - l.fixedRows() == 1 && l.cell(ul::Broj, 1).isEmpty()))
        return;
    const int red = odabraniRed();
    const QString sifra = l.cell(ul::Sifra, red);
    // Obligations never outlive their contract: a later contract given the
    // same code would take them over.
    const Grid& a = sg_analitika.grid();
    bool obveze = false;
    for (int r = a.fixedRows(); r < a.rowCount() && !sifra.isEmpty(); ++r)
        obveze = obveze || a.cell(uo::Sifra, r) == sifra;
    // Codes are joined by '/', so "//" means three parties without a code and counts as none,
    // while "12//7" counts as some.
    const bool stranke = !QString(sifre_).remove(u'/').trimmed().isEmpty();
    if (obveze || stranke) {
        // Asked only when the contract has obligations or party codes. If no question callback is
        // set, such a contract is not deleted at all.
        if (!pitanje || !pitanje(opis_.naslovBrisanja, opis_.pitanjeBrisanja)) return;
        ObvezeUgovoraBrisi(sifra);
    }
    // Closes the open contract before its row goes, so no later total is written into the row that
    // takes its place.
    Isprazni();
    UkloniRedTablice(l, red);
    l.setCurrentCell(ul::Sifra, std::min(red, l.rowCount() - 1));
    SpremiListu();
    // The cursor now stands on another contract, so the codes must be read again from its row.
    sifre_ = celija(opis_.stupacSifri);
}

// Index i links four things: the item in rg_subjekti, the name field, the entry in sifre_ and the
// list column ul::Stranka1 + i. The order of imena in the description must match all of them.
// Ugovori is held by reference and must outlive this object.
PopunaUgovora::PopunaUgovora(ControlRegistry& k, Ugovori& ugovori,
                             std::function<Subjekti*()> subjekti)
    : rg_subjekti(k.add<RadioGroupControl>(QStringLiteral("rg_subjekti"))),
      cb_subjekti(k.add<ComboControl>(QStringLiteral("cb_subjekti"))),
      ed_mjesto(k.add<EditControl>(QStringLiteral("ed_mjesto"))),
      SpeedButton1(k.add<ButtonControl>(QStringLiteral("SpeedButton1"))),
      SpeedButton2(k.add<ButtonControl>(QStringLiteral("SpeedButton2"))),
      ugovori_(ugovori),
      subjekti_(std::move(subjekti)) {
    const OpisUgovora& o = ugovori.opis();
    rg_subjekti.setItems(o.stranke);
    rg_subjekti.setItemIndex(0);
    rg_subjekti.setHint(o.uputaUloga);
    for (int i = 0; i < o.imena.size(); ++i) {
        EditControl& e = k.add<EditControl>(o.imena[i]);
        // Names come from the picker and are not typed here; the change handler then looks up the
        // code for the new name.
        e.setReadOnly(true);
        e.setOnChange([this, i] { imeChange(i); });
        imena.push_back(&e);
        sifre_ << QString();
    }
    for (const DatumUgovora& d : o.datumi) {
        DateControl& dt = k.add<DateControl>(d.kontrola);
        dt.setHint(d.natpis);
        datumi.push_back(&dt);
    }
    if (!o.iznos.isEmpty()) {
        ed_iznos = &k.add<AmountControl>(o.iznos);
        ed_iznos->setHint(o.natpisIznosa);
    }
    cb_subjekti.setEditable(o.tipkanje);
    ed_mjesto.setHint(QStringLiteral("Mjesto sastavljanja ugovora"));
    SpeedButton1.setCaption(QStringLiteral("+"));
    SpeedButton1.setHint(o.uputaNovog);
    SpeedButton2.setCaption(QStringLiteral("Spremiti svaku promjenu"));
    SpeedButton2.setHint(QStringLiteral("Spremiti svaku promjenu u odabrani ugovor"));
    rg_subjekti.setOnChange([this] { rg_subjektiClick(); });
    cb_subjekti.setOnChange([this] { cb_subjektiChange(); });
    SpeedButton1.setOnChange([this] { SpeedButton1Click(); });
    SpeedButton2.setOnChange([this] { SpeedButton2Click(); });
}

// Asks anew on each call, so callers must be ready for null when there is no subject page.
Subjekti* PopunaUgovora::subjekti() const {
    return subjekti_ ? subjekti_() : nullptr;
}

void PopunaUgovora::FormCreate() {
    for (DateControl* d : datumi) d->setDate(Clock::today());
    uputa = uputaVrste(ugovori_.opis().vrsta);
}

// Refreshes the picker and loads the selected contract, so the row has to be chosen before the
// window is activated.
void PopunaUgovora::FormActivate() {
    if (Subjekti* s = subjekti())
        s->cb_subjekti_puni(cb_subjekti);
    else
        cb_subjekti.setItems(QStringList());
    CelijeUPolja();
}

// Clears the picker so that the same subject can be chosen again for another role.
void PopunaUgovora::rg_subjektiClick() {
    cb_subjekti.setItemIndex(-1);
}

void PopunaUgovora::cb_subjektiChange() {
    // With no role chosen the index is -1, and the name goes to the first party.
    const int i = std::max(rg_subjekti.itemIndex(), 0);
    if (i < static_cast<int>(imena.size()) &&
        (cb_subjekti.itemIndex() >= 0 || cb_subjekti.editable()))
        imena[static_cast<size_t>(i)]->setText(cb_subjekti.text());
}

// Replaces the code of one party. A blank or unknown name, or a missing subject page, gives an
// empty code, so an old code does not stay beside a new name.
void PopunaUgovora::imeChange(int uloga) {
    const QString naziv = imena[static_cast<size_t>(uloga)]->text();
    QString sifra;
    if (Subjekti* s = subjekti(); s && !naziv.trimmed().isEmpty()) {
        sifra = s->SifraSubjekta(naziv);
        if (!sifra.isEmpty()) s->PovecajBrojPonavljanjaUSubjekti(sifra);
    }
    sifre_[uloga] = sifra;
    // Empty codes keep their place: three parties with the second unknown give "12//7".
    ugovori_.postaviSifre(sifre_.join(u'/'));
}

// Loads the row into the fields. An empty date leaves the field unchanged; an unreadable one stops
// with the file and row in the message, after the names have already been set.
void PopunaUgovora::CelijeUPolja() {
    const OpisUgovora& o = ugovori_.opis();
    const Grid& g = ugovori_.sg_lista.grid();
    const int red = ugovori_.odabraniRed();
    // The window's codes stay those of the row unless a name changes here.
    for (size_t i = 0; i < imena.size(); ++i)
        imena[i]->setText(g.cell(ul::Stranka1 + static_cast<int>(i), red));
    for (size_t i = 0; i < datumi.size(); ++i) {
        const QString tekst = g.cell(o.datumi[i].stupac, red);
        if (tekst.isEmpty()) continue;
        const std::optional<QDate> d = CitajDatumKompenzacije(tekst);
        if (!d) throw Error(LosaCelija(ugovori_.putListe(), red, QStringLiteral("datum"), tekst));
        datumi[i]->setDate(*d);
    }
    ed_mjesto.setText(g.cell(o.stupacMjesta, red));
    if (ed_iznos) {
        const QString iznos = g.cell(o.stupacIznosa, red);
        ed_iznos->setValue(iznos.trimmed().isEmpty() ? 0 : IznosUBroj(iznos));
    }
}

// Stores the fields in the selected row and saves the list. A row without a code is refused, since
// ListaPuni would skip it and it could not be chosen again.
void PopunaUgovora::PoljaUCelije() {
    const OpisUgovora& o = ugovori_.opis();
    Grid& g = ugovori_.sg_lista.grid();
    const int red = ugovori_.odabraniRed();
    if (g.cell(ul::Sifra, red).isEmpty())
        throw Error(QStringLiteral("Nije odabran ugovor. Novi se otvara gumbom \"+\"."));
    for (size_t i = 0; i < imena.size(); ++i)
        g.setCell(ul::Stranka1 + static_cast<int>(i), red, imena[i]->text());
    for (size_t i = 0; i < datumi.size(); ++i)
        g.setCell(o.datumi[i].stupac, red, DatumKompenzacije(datumi[i]->date()));
    g.setCell(o.stupacMjesta, red, ed_mjesto.text());
    g.setCell(o.stupacSifri, red, ugovori_.sifre());
    if (ed_iznos) g.setCell(o.stupacIznosa, red, BrojUIznos(ed_iznos->value()));
    ugovori_.SpremiListu();
}

// The dates stay as they are and serve as a starting value for the next contract.
void PopunaUgovora::PoljaIsprazni() {
    for (EditControl* e : imena) e->setText({});
    ed_mjesto.setText({});
    if (ed_iznos) ed_iznos->setValue(0);
    rg_subjekti.setItemIndex(0);
    // Nothing chosen in the picker, so that its first party can be chosen.
    cb_subjekti.setItemIndex(-1);
}

void PopunaUgovora::SpeedButton1Click() {
    // Comes first because it throws when no year is loaded; the fields then keep what was entered.
    ugovori_.NoviUgovor();
    PoljaIsprazni();
}

void PopunaUgovora::SpeedButton2Click() {
    PoljaUCelije();
    // Reached only if saving did not throw, so after a failed save the window stays open with its
    // values.
    if (zatvori) zatvori();
}

}  // namespace veltrano::komp

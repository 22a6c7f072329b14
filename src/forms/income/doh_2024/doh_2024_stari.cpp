/*
 * Brings older documents into the current grids. Doh2016Ucitaj turns each saved line into a cell
 * address through the mapping table and collects the writes; then it clears the grids, fills them
 * and derives persons, dates, phone, address and monthly factors, and an Error on the way puts the
 * cells back from a snapshot. The numeric PreslikajAdresu translates addresses of earlier grid
 * layouts, and vrijednostPoljaGridaPrethodnaGodinaTekucaGodina moves last year's dates to the
 * current year. The mapping table must be loaded before an older layout is read.
 */
#include <QFileInfo>
#include <QRegularExpression>
#include <array>

#include "common/datumi.h"
#include "common/dokument/dokument.h"
#include "common/porezne_uprave.h"
#include "forms/income/doh_2024/doh_2024.h"
#include "platform/base/error.h"
#include "platform/controls/amounts.h"
#include "platform/controls/controls.h"

// Older documents: the ".doh" of the 2016 return, ".dhd" documents of an
// earlier grid layout and ".dhd" documents of the previous year, all brought
// to the 2024 layout.
namespace veltrano::doh {
namespace {

// The column of the mapping table that holds the current addresses.
constexpr int kStupacAdrese = 3;
// The stamp that stands for any text that is no number.
constexpr int kOznakaNijeBroj = 99;
// Being no number, this text makes PreslikajAdresu look for "/DOH/" in the head row of the mapping
// table.
const QString kOznaka2016 = QStringLiteral("DOH");
const QString kObveznik = QStringLiteral("Obveznik");
const QString kInvalidManje = QStringLiteral("Invalidnost <100%");
const QString kInvalidPuno = QStringLiteral("Invalidnost =100%");
// The factors of a taxpayer's disability in the persons list.
constexpr long double kFaktorInvalid = 0.4L;
constexpr long double kFaktorInvalidPuno = 1.5L;
// The persons' rows of the 'Izračun' tab.
constexpr int kPrvaOsoba = 2;
constexpr int kZadnjaOsoba = 21;

QString datumGodine(int dan, int mjesec) {
    return QDate(kGodina, mjesec, dan).toString(QStringLiteral("dd.MM.yyyy"));
}

// "sg_n$c$r" split; false when the text is no such address.
bool razdvojiAdresu(const QString& adresa, QString& grid, int& stupac, int& red) {
    // "sg_28$2$4" gives grid sg_28, column 2, row 4. The outputs are set after both numbers have
    // proved to fit an int, so the caller's values survive a false.
    static const QRegularExpression uzorak(QStringLiteral("^(sg_[0-9A-Za-z]+)\\$(\\d+)\\$(\\d+)$"));
    const QRegularExpressionMatch m = uzorak.match(adresa);
    if (!m.hasMatch()) return false;
    bool c = false, r = false;
    const int st = m.captured(2).toInt(&c);
    const int rd = m.captured(3).toInt(&r);
    if (!c || !r) return false;
    grid = m.captured(1);
    stupac = st;
    red = rd;
    return true;
}

// A text that is no amount counts as 0, so an empty or unreadable factor adds nothing.
long double broj(const QString& t) {
    return amounts::tryParse(t.trimmed()).value_or(0);
}

// The cells of every grid, to put back when an opening fails half-way.
struct Snimka {
    // Holds the cell texts and plain pointers to the grids, which must therefore outlive it. vrati
    // reads the texts back in the same row-by-row order, so a grid has to keep its size in
    // between.
    std::vector<std::pair<Grid*, std::vector<QString>>> gridovi;
    explicit Snimka(const std::vector<Grid*>& g) {
        for (Grid* x : g) {
            std::vector<QString> celije;
            celije.reserve(static_cast<size_t>(x->colCount() * x->rowCount()));
            for (int r = 0; r < x->rowCount(); ++r)
                for (int c = 0; c < x->colCount(); ++c) celije.push_back(x->cell(c, r));
            gridovi.emplace_back(x, std::move(celije));
        }
    }
    void vrati() const {
        for (const auto& [x, celije] : gridovi) {
            size_t i = 0;
            for (int r = 0; r < x->rowCount(); ++r)
                for (int c = 0; c < x->colCount(); ++c) x->setCell(c, r, celije[i++]);
        }
    }
};

}  // namespace

Grid* Dohodak2024::gridPoImenu(const QString& ime) {
    if (ime == u"sg_doh") return &sg_doh().grid();
    if (!ime.startsWith(QStringLiteral("sg_"))) return nullptr;
    bool ok = false;
    const int n = ime.mid(3).toInt(&ok);
    // Comparing with the rebuilt name rejects spellings such as "sg_07", so a numbered grid has
    // one accepted name.
    if (!ok || n < 0 || n >= kBrojGridova || ime != QStringLiteral("sg_%1").arg(n)) return nullptr;
    return &sg(n).grid();
}

// Row 0 is the head row, so checking starts at 1, while the message counts rows from 1. It stops
// at the first address that is malformed, names no grid or lies outside the grid's size; an empty
// address fails too, and an empty table passes.
void Dohodak2024::provjeriMapiranje() {
    const Grid& m = sg_DOHuDHD1().grid();
    for (int r = 1; r < m.rowCount(); ++r) {
        const QString adresa = m.cell(kStupacAdrese, r);
        QString grid;
        int c = 0, red = 0;
        const Grid* g = razdvojiAdresu(adresa, grid, c, red) ? gridPoImenu(grid) : nullptr;
        if (!g || c >= g->colCount() || red >= g->rowCount())
            throw Error(QStringLiteral("U %1. retku tablice adresa \"%2\" nije ćelija obrasca.")
                            .arg(r + 1)
                            .arg(adresa));
    }
}

// Gives the current address for an old key, or an empty text when there is none. The stamp is
// searched with its slashes, so that "1" does not match "/12/". The first column whose head cell
// holds it is used, and column 0 when none does.
QString Dohodak2024::PreslikajAdresu(const QString& oznaka, const QString& kljuc) const {
    bool jeBroj = false;
    int n = oznaka.trimmed().toInt(&jeBroj);
    if (!jeBroj) n = kOznakaNijeBroj;
    if (n == kOznakaSg0) return kljuc;
    // An empty key would find the first item that this layout lacks.
    if (kljuc.isEmpty()) return {};
    const Grid& m = mapiranje_->grid();
    if (m.rowCount() == 0) return {};
    const QString trazi = u'/' + oznaka + u'/';
    int stupac = 0;
    for (int c = 0; c < m.colCount(); ++c)
        if (m.cell(c, 0).contains(trazi, Qt::CaseInsensitive)) {
            stupac = c;
            break;
        }
    for (int r = 1; r < m.rowCount(); ++r)
        if (m.cell(stupac, r).compare(kljuc, Qt::CaseInsensitive) == 0)
            return m.cell(kStupacAdrese, r);
    return {};
}

// True means the address was translated in place, or was current already; false leaves it
// untouched because no current cell matches. An empty table throws instead, so that a table that
// was not loaded is not taken for cells that no longer exist.
bool Dohodak2024::PreslikajAdresu(int oznaka, QString& grid, int& stupac, int& red) const {
    if (oznaka == kOznakaSg0) return true;
    if (mapiranje_->grid().rowCount() == 0)
        throw Error(QStringLiteral("njegov je oblik stariji (oznaka %1), a tablica za "
                                   "preslikavanje starijih obrazaca (DOHuDHD1.txt) nije učitana.")
                        .arg(oznaka));
    const QString adresa = PreslikajAdresu(
        QString::number(oznaka), QStringLiteral("%1$%2$%3").arg(grid).arg(stupac).arg(red));
    return !adresa.isEmpty() && razdvojiAdresu(adresa, grid, stupac, red);
}

// The first character decides before the separators go: "01/234-567" loses its 0 and "234-567"
// gains +3851, and both end as "+3851234567".
QString Dohodak2024::TelefonNormiraj(const QString& telefon) {
    if (telefon.isEmpty()) return {};
    QString t;
    if (telefon.startsWith(u'0'))
        t = QStringLiteral("+385") + telefon.mid(1);
    else if (telefon.startsWith(u'+'))
        t = telefon;
    else
        t = QStringLiteral("+3851") + telefon;
    t.remove(u'-').remove(u'/').remove(u' ');
    return t;
}

// Parts that were not found stay unset, and the loader writes just those that are set. "Zagreb,
// Duga ulica 12" gives the place Zagreb, the street "Duga ulica " with its closing blank and the
// number 12. A second part of exactly six characters, counted before trimming, is tried as a
// postcode first.
Dohodak2024::DijeloviAdrese Dohodak2024::AdresaRazdvoji(const QString& adresa) {
    DijeloviAdrese d;
    if (adresa.isEmpty()) return d;
    if (!adresa.contains(u',')) {
        d.ulica = adresa;
        return d;
    }
    const QStringList dijelovi = adresa.split(u',');
    // Street and number part at its last blank; the last character is not looked at.
    const auto ulicaIBroj = [&d](const QString& dio, bool bezRazmakaUlica) {
        // Texts under two characters are kept from lastIndexOf, where a negative start position
        // counts from the end.
        const qsizetype razmak = dio.size() < 2 ? -1 : dio.lastIndexOf(u' ', dio.size() - 2);
        if (razmak < 0) {
            d.ulica = bezRazmakaUlica ? dio : QString();
            if (!bezRazmakaUlica) d.broj = dio;
            return;
        }
        d.ulica = dio.left(razmak + 1);
        d.broj = dio.mid(razmak + 1);
    };
    if (dijelovi.size() >= 2 && dijelovi[1].size() == 6) {
        // "street number, postcode": the place follows the postcode's five digits.
        const QString drugi = dijelovi[1].trimmed();
        // No postcode: the address stays whole in the street, not lost.
        if (drugi.left(5).toInt() == 0) {
            d.ulica = adresa;
            return d;
        }
        d.mjesto = drugi.mid(5);
        ulicaIBroj(dijelovi[0].trimmed(), true);
        return d;
    }
    if (dijelovi.size() >= 2) {
        d.mjesto = dijelovi[0].trimmed();
        ulicaIBroj(dijelovi[1].trimmed(), false);
        return d;
    }
    d.ulica = adresa;
    return d;
}

// Unlike FaktoriPoMjesecima, an empty or unreadable date falls back to the first or last day of
// the year, so it does not stop the loading. A month counts when the stay touches it: 31.03. to
// 01.05. counts for March, April and May. The dates are compared with their years, so a stay
// wholly in another year adds nothing.
void Dohodak2024::FaktoriIzOsoba() {
    const Grid& o = sg(33).grid();
    std::array<long double, 12> faktori{};
    const QDate pocetak(kGodina, 1, 1), kraj(kGodina, 12, 31);
    const auto datumIli = [](const QString& t, const QDate& zadani) {
        try {
            return t.trimmed().isEmpty() ? zadani : TekstUDatumTocke(t.trimmed());
        } catch (const Error&) {
            return zadani;
        }
    };
    for (int r = kPrvaOsoba; r <= kZadnjaOsoba && r < o.rowCount(); ++r) {
        if (o.cell(1, r).isEmpty()) continue;
        const long double faktor = broj(o.cell(5, r));
        const QDate od = datumIli(o.cell(6, r), pocetak), doDana = datumIli(o.cell(7, r), kraj);
        for (int m = 1; m <= 12; ++m) {
            const QDate prvi(kGodina, m, 1);
            if (od <= prvi.addMonths(1).addDays(-1) && doDana >= prvi)
                faktori[static_cast<size_t>(m - 1)] += faktor;
        }
    }
    const auto osnovni = static_cast<double>(iznosiGodine(kGodina).osnovniOdbitak);
    for (int m = 1; m <= 12; ++m) {
        upisi(28, 1, 3 + m, osnovni);
        upisi(28, 2, 3 + m, static_cast<double>(faktori[static_cast<size_t>(m - 1)]));
    }
    OsobniOdbitak_9_1();
    PoreznaOsnovicaPorez();
}

// Works in three passes: the family is copied without gaps, the taxpayer's own disability takes
// the row after it, and then each filled row gets the current factors. Copying ends once row 21 is
// filled.
void Dohodak2024::osobe2016() {
    const Grid& stari = sg_doh().grid();
    Grid& o = sg(33).grid();
    int sljedeci = kPrvaOsoba;
    for (int r = 1; r < stari.rowCount() && sljedeci <= kZadnjaOsoba; ++r) {
        const QString vrsta = stari.cell(1, r);
        if (vrsta.isEmpty() || vrsta == kObveznik) continue;
        for (int c = 1; c <= 5; ++c) o.setCell(c, sljedeci, stari.cell(c, r));
        ++sljedeci;
    }
    for (int r = 1; r < stari.rowCount(); ++r) {
        if (stari.cell(1, r) != kObveznik || sljedeci > kZadnjaOsoba) continue;
        const long double faktor = broj(stari.cell(4, r));
        o.setCell(4, sljedeci, stari.cell(4, r));
        if (faktor == 0) continue;
        // An old factor below 1 becomes 0.4 and exactly 1 becomes 1.5, each with its kind. Above 1
        // the kind is left empty, so the last pass skips the row.
        if (faktor < 1) {
            o.setCell(1, sljedeci, kInvalidManje);
            upisi(33, 4, sljedeci, static_cast<double>(kFaktorInvalid));
        } else if (faktor == 1) {
            o.setCell(1, sljedeci, kInvalidPuno);
            upisi(33, 4, sljedeci, static_cast<double>(kFaktorInvalidPuno));
        } else {
            o.setCell(1, sljedeci, QString());
        }
    }
    for (int r = kPrvaOsoba; r <= kZadnjaOsoba && r < o.rowCount(); ++r) {
        const QString vrsta = o.cell(1, r);
        if (vrsta.isEmpty()) continue;
        const long double koeficijent = FaktorOsobe(vrsta);
        upisi(33, 2, r, static_cast<double>(koeficijent));
        const long double inv = broj(o.cell(4, r));
        // The factor 1.5 of a full disability is the one the tab itself writes.
        if (inv > 0 && inv < 1)
            upisi(33, 4, r, static_cast<double>(kFaktorInvalid));
        else if (inv == 1 || (inv == kFaktorInvalidPuno && vrsta == kInvalidPuno))
            upisi(33, 4, r, static_cast<double>(kFaktorInvalidPuno));
        else
            o.setCell(4, r, QString());
        // Column 4 is read back here, so it must already hold the current factor: "1. dijete" at
        // 50 with an old factor of 1 gives 50 * 0.5 / 100 + 1.5 = 1.75.
        upisi(33, 5, r,
              static_cast<double>(broj(o.cell(3, r)) * koeficijent / 100 + broj(o.cell(4, r))));
    }
}

// Old periods are replaced, not shifted: where a period or a member is entered, the dates become
// the first and last day of kGodina.
void Dohodak2024::datumiTekuceGodine() {
    const QString od = datumGodine(1, 1), doDana = datumGodine(31, 12);
    Grid& inv = sg(2).grid();
    if (!inv.cell(2, 2).isEmpty()) {
        inv.setCell(2, 2, od);
        inv.setCell(4, 2, doDana);
    }
    Grid& clanovi = sg(4).grid();
    for (int r = 3; r < clanovi.rowCount(); ++r)
        if (!clanovi.cell(1, r).isEmpty()) {
            clanovi.setCell(5, r, od);
            clanovi.setCell(6, r, doDana);
        }
    Grid& g = sg(23).grid();
    for (int r = 2; r <= 6; ++r)
        for (const auto& [prvi, drugi] : {std::pair{1, 3}, std::pair{5, 7}}) {
            const QString t = g.cell(prvi, r);
            if (t.isEmpty()) continue;
            // A start text that begins with a dot holds no day; its pair is emptied instead of
            // being stretched over the year.
            const bool prazan = t.startsWith(u'.');
            g.setCell(prvi, r, prazan ? QString() : od);
            g.setCell(drugi, r, prazan ? QString() : doDana);
        }
}

void Dohodak2024::Doh2016Ucitaj(const QStringList& retci, const QString& izvor) {
    const QString datoteka = QFileInfo(izvor).fileName();
    if (sg_DOHuDHD1().grid().rowCount() == 0)
        throw Error(QStringLiteral("Dokument \"%1\" je obrazac DOH iz 2016. godine, a tablica za "
                                   "preslikavanje starijih obrazaca (DOHuDHD1.txt) nije učitana. "
                                   "Ništa nije učitano.")
                        .arg(datoteka));
    struct Upis {
        Grid* grid;
        int stupac, red;
        QString tekst;
    };
    std::vector<Upis> stavke;
    QString adresa, ispostava;
    for (const QString& redak : retci) {
        const QString ime = dokument::tekst_Spremljenih_naz_komp(redak);
        QString vrijednost = dokument::tekst_Spremljenih_podataka(redak).trimmed();
        // The address is picked up before the mapping, so it is found even when the table has no
        // cell for it.
        if (ime == u"DOH1_8") adresa = vrijednost;
        QString grid;
        int c = 0, r = 0;
        // A line without a cell in the current layout is passed over, not refused.
        if (!razdvojiAdresu(PreslikajAdresu(kOznaka2016, ime), grid, c, r)) continue;
        Grid* g = gridPoImenu(grid);
        if (!g || c >= g->colCount() || r >= g->rowCount()) continue;
        // In row 14 of the header the old "2" becomes NE, and any other value, an empty one
        // included, becomes DA.
        if (g == &sg(0).grid() && r == 14)
            vrijednost = vrijednost == u"2" ? QStringLiteral("NE") : QStringLiteral("DA");
        if (g == &sg(0).grid() && r == 1) ispostava = vrijednost;
        stavke.push_back({g, c, r, vrijednost});
    }
    if (stavke.empty())
        throw Error(QStringLiteral("Dokument \"%1\" nema nijednog podatka obrasca DOH iz 2016. "
                                   "godine. Ništa nije učitano.")
                        .arg(datoteka));
    // The branch code comes from a table that may be missing: it is looked up
    // before any cell changes.
    const QString sifraIspostave = IspostavaSifra(ispostava);

    std::vector<Grid*> sviGridovi;
    for (int n = 0; n < kBrojGridova; ++n) sviGridovi.push_back(&sg(n).grid());
    // The 2016 persons' grid lies outside the numbered ones and has to be added by hand to be
    // restored with them.
    sviGridovi.push_back(&sg_doh().grid());
    const Snimka prije(sviGridovi);
    try {
        GridoviOcisti();
        for (const Upis& u : stavke) u.grid->setCell(u.stupac, u.red, u.tekst);
        // The order matters: osobe2016 reads sg_doh, which the loop above may fill, and
        // FaktoriIzOsoba needs the totals that osobe2016 writes.
        osobe2016();
        datumiTekuceGodine();
        Grid& zaglavlje = sg(0).grid();
        zaglavlje.setCell(1, 11, TelefonNormiraj(zaglavlje.cell(1, 11)));
        FaktoriIzOsoba();
        const DijeloviAdrese d = AdresaRazdvoji(adresa);
        if (d.mjesto) zaglavlje.setCell(1, 7, *d.mjesto);
        if (d.ulica) zaglavlje.setCell(1, 8, *d.ulica);
        if (d.broj) zaglavlje.setCell(1, 9, *d.broj);
        if (zaglavlje.cell(1, 3).size() > 4) zaglavlje.setCell(1, 3, zaglavlje.cell(1, 3).left(4));
        zaglavlje.setCell(1, 2, sifraIspostave);
    } catch (const Error& e) {
        prije.vrati();
        throw Error(QStringLiteral("Dokument \"%1\" nije učitan: %2").arg(datoteka, e.message()));
    }
    // Set after the last step that can fail, so a refused document leaves both fields as they
    // were.
    oznakaDokumenta_ = 0;
    prethodnaGodina_ = false;
}

// Just the year's digits are exchanged, at their first place in a cell: with kGodina 2024,
// "15.03.2023" becomes "15.03.2024", and dates of other years stay. An r2 of -1 stands for the
// grid's last row. The monthly allowance is recalculated last, once the dates are in place.
void Dohodak2024::vrijednostPoljaGridaPrethodnaGodinaTekucaGodina() {
    const QString prosla = QString::number(kGodina - 1), tekuca = QString::number(kGodina);
    sg(0).grid().setCell(1, 3, tekuca);
    const struct {
        int grid, c1, c2, r1, r2;
    } rasponi[] = {
        {1, 2, 4, 2, 4}, {2, 2, 4, 2, 3}, {33, 6, 7, 2, -1}, {4, 5, 6, 2, -1}, {23, 1, 7, 2, 6},
    };
    for (const auto& p : rasponi) {
        Grid& g = sg(p.grid).grid();
        const int zadnji = p.r2 < 0 ? g.rowCount() - 1 : p.r2;
        for (int c = p.c1; c <= p.c2; ++c)
            for (int r = p.r1; r <= zadnji; ++r) {
                QString t = g.cell(c, r);
                const qsizetype i = t.indexOf(prosla);
                if (t.isEmpty() || i < 0) continue;
                g.setCell(c, r, t.replace(i, prosla.size(), tekuca));
            }
    }
    kontrole_.get<AmountControl>(QStringLiteral("DOH_6")).setValue(kPragStope);
    kontrole_.get<AmountControl>(QStringLiteral("DOH_1")).setValue(kNajnizaOsnovica);
    OsobniOdbitakPoMjesecima();
}

}  // namespace veltrano::doh

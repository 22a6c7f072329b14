#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <optional>

#include "common/datumi.h"
#include "common/dokument/dokument.h"
#include "common/porezne_uprave.h"
#include "forms/income/doh_2024/doh_2024.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/amounts.h"
#include "platform/controls/controls.h"
#include "platform/text/text.h"

// The return's document: the ".dhd" file, New, and the taxpayer and service
// data of its header.
namespace veltrano::doh {
namespace {

const QString kDolar = QStringLiteral("$");
const QString kX = QStringLiteral("X");
const QString kNula = QStringLiteral("0,00");
const QString kNe = QStringLiteral("NE");
const QString kGradPrirez = QStringLiteral("cbGradPrirez");
constexpr int kDoZadnjeg = -1;
// The amount edits the document may hold.
constexpr int kZadnjeIzPolja = 20;

QString doh(int n) {
    return QStringLiteral("DOH_") + QString::number(n);
}

// Columns c1..c2 of rows r1..r2 of grid sg_<grid>; kDoZadnjeg: to the grid's
// last row.
struct Raspon {
    int grid, c1, c2, r1, r2;
};

// The document's cell ranges in file order; within one range the columns
// are walked outermost. sg_33 has its own rule (persons' rows only).
const std::vector<Raspon>& rasponi() {
    static const std::vector<Raspon> r = [] {
        std::vector<Raspon> v = {
            {0, 1, 1, 0, 16}, {1, 2, 2, 2, 4},  {1, 4, 10, 2, 4}, {2, 2, 2, 2, 3}, {2, 4, 5, 2, 3},
            {2, 7, 7, 2, 3},  {2, 9, 10, 2, 3}, {3, 1, 1, 0, 1},  {3, 1, 1, 2, 2}, {3, 1, 1, 5, 7},
            {3, 1, 1, 9, 13}, {4, 1, 8, 3, 22}, {5, 1, 1, 1, 3},
        };
        for (int g : {7, 8}) {
            v.push_back({g, 1, 5, 3, 8});
            v.push_back({g, 4, 5, 9, 9});
        }
        v.push_back({9, 1, 4, 4, 7});
        v.push_back({9, 2, 4, 8, 8});
        v.push_back({10, 1, 5, 4, 7});
        v.push_back({10, 2, 5, 8, 8});
        v.push_back({11, 1, 5, 3, 8});
        v.push_back({11, 4, 5, 9, 9});
        v.push_back({12, 1, 5, 4, 7});
        v.push_back({12, 2, 5, 8, 8});
        const std::vector<Raspon> ostali = {
            {13, 1, 3, 2, 2},          {14, 1, 3, 3, 5},          {15, 2, 6, 3, 11},
            {15, 5, 6, 12, 12},        {16, 1, 4, 4, 9},          {16, 2, 4, 10, 10},
            {17, 1, 1, 2, 2},          {18, 1, 8, 8, 10},         {18, 1, 8, 13, 15},
            {18, 5, 8, 16, 18},        {19, 1, 1, 0, 0},          {20, 2, 2, 3, 7},
            {21, 1, 5, 3, 8},          {22, 2, 3, 3, 4},          {23, 1, 1, 2, 6},
            {23, 3, 3, 2, 6},          {23, 5, 5, 2, 6},          {23, 7, 7, 2, 15},
            {24, 1, 3, 2, 2},          {25, 2, 2, 3, 10},         {26, 0, 0, 1, kDoZadnjeg},
            {27, 0, 0, 1, kDoZadnjeg}, {28, 1, 4, 4, 15},         {28, 4, 4, 16, 18},
            {29, 1, 1, 1, 3},          {30, 1, 1, 1, 10},         {31, 1, 1, 1, 16},
            {32, 1, 1, 1, 2},          {33, 1, 7, 2, kDoZadnjeg}, {34, 1, 1, 0, kDoZadnjeg},
        };
        v.insert(v.end(), ostali.begin(), ostali.end());
        return v;
    }();
    return r;
}

int zadnjiRed(const Raspon& r, const Grid& g) {
    return r.r2 == kDoZadnjeg ? g.rowCount() - 1 : std::min(r.r2, g.rowCount() - 1);
}

// The cells the document holds as dates ("d.m.yyyy" in the file).
bool datumskaCelija(int grid, int stupac, int red) {
    switch (grid) {
        case 1:
        case 2:
            return stupac == 2 || stupac == 4;
        case 4:
            return stupac == 5 || stupac == 6;
        case 23:
            return (red == 2 || red == 6) &&
                   (stupac == 1 || stupac == 3 || stupac == 5 || stupac == 7);
        default:
            return false;
    }
}

QString datumUDatoteku(const QDate& d) {
    return QStringLiteral("%1.%2.%3").arg(d.day()).arg(d.month()).arg(d.year());
}

// A number of an address, or "X" (-1).
std::optional<int> dioAdrese(const QString& t) {
    if (t == kX) return -1;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// One line of a document, checked and ready to apply.
struct Stavka {
    enum class Vrsta { Polje, Celija } vrsta;
    QString ime = {};
    int stupac = 0, red = 0;
    QString tekst = {};
    long double iznos = 0;
};

}  // namespace

// A whole document, checked.
struct Dohodak2024::ProcitaniDhd {
    int oznaka = 0;
    bool prethodna = false;
    std::vector<Stavka> stavke;
    std::optional<QString> grad;
};

void Dohodak2024::napraviKontroleDokumenta() {
    kontrole_.add<EditControl>(poljeNaziva());
    kontrole_.add<EditControl>(poljeGodine()).setText(QString::number(kGodina));
}

OpisDokumenta Dohodak2024::opisDokumentaDoh() {
    OpisDokumenta o;
    o.naslov = QStringLiteral("Obrazac DOH");
    o.raspored = dokument::DocumentLayout(dokument::LineStyle::RedakDolar);
    o.filter = QStringLiteral("Text files (*.dhd)|*.dhd;");
    o.filterOtvaranja = QStringLiteral("Tekst files (*.dhd)|*.dhd|Tekst files (*.doh)|*.doh");
    o.zadanaEkstenzija = QStringLiteral("dhd");
    o.kodListe = QStringLiteral("DOH_2017");
    o.kodArhive = QStringLiteral("DOH-2024");
    o.forma = kFormaDoh;
    o.tab = 0;
    o.poljeNaziva = poljeNaziva();
    o.poljeGodine = poljeGodine();
    o.datotekaUNaslovu = true;
    return o;
}

OpisDokumenta Dohodak2024::opisDokumenta() {
    OpisDokumenta o = opisDokumentaDoh();
    o.citaj = [this](ControlRegistry&, const QString& put) { Otvori(put); };
    o.pisi = [this](const ControlRegistry&, const QString& put) { DhdSpremi(put); };
    o.nakonNovog = [this](ControlRegistry&) { bt_noviClick(); };
    return o;
}

QStringList Dohodak2024::DhdRetci() const {
    QStringList l;
    l << QStringLiteral("sg_0_tag$%1$0$0").arg(kOznakaSg0)
      << QStringLiteral("sg_1_tag$%1$0$0").arg(kOznakaSg1)
      << QStringLiteral("sg_3_tag$%1$0$0").arg(kOznakaSg3);
    for (int n = 1; n <= kZadnjeIzPolja; ++n) {
        const Control* c = kontrole_.find(doh(n));
        if (!c) continue;
        long double v = 0;
        if (const auto* a = kontrole_.find<AmountControl>(doh(n)))
            v = a->value();
        else if (const auto* e = kontrole_.find<EditControl>(doh(n)))
            v = amounts::tryParse(e->text()).value_or(0);
        else
            continue;
        l << c->name() + QStringLiteral("$X$X$") + amounts::pointText(v);
    }
    // The chosen city, so that the return reopens with it beside its rates.
    if (const QString grad = kontrole_.get<ComboControl>(kGradPrirez).value(); !grad.isEmpty())
        l << kGradPrirez + QStringLiteral("$X$X$") + grad;
    const auto redak = [&l](int grid, int c, int r, const QString& t) {
        l << QStringLiteral("sg_%1$%2$%3$").arg(grid).arg(c).arg(r) + t;
    };
    for (const Raspon& r : rasponi()) {
        const Grid& g = sg(r.grid).grid();
        const int zadnji = zadnjiRed(r, g);
        for (int c = r.c1; c <= r.c2; ++c)
            for (int red = r.r1; red <= zadnji; ++red) {
                if (r.grid == 33) {
                    // A person's row is written whole, empty cells included.
                    if (!g.cell(1, red).isEmpty()) redak(33, c, red, g.cell(c, red));
                    continue;
                }
                QString t = g.cell(c, red);
                if (t.isEmpty() || t == kNula) continue;
                if (datumskaCelija(r.grid, c, red)) {
                    // A text that is no date is kept as it stands.
                    try {
                        t = datumUDatoteku(TekstUDatumTocke(t.trimmed()));
                    } catch (const Error&) {
                    }
                }
                // A line break would cut the line in two.
                t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
                t.replace(u'\r', u' ').replace(u'\n', u' ');
                redak(r.grid, c, red, t);
            }
    }
    return l;
}

void Dohodak2024::DhdSpremi(const QString& put) const {
    for (int n = 1; n <= kZadnjeIzPolja; ++n)
        if (const auto* a = kontrole_.find<AmountControl>(doh(n))) dokument::checkAmountForSave(*a);
    dokument::saveVerified(
        put, text::toCp1250OrThrow(text::joinCrLf(DhdRetci())),
        [&](const QString& privremena) { procitajDhd(text::readCp1250Lines(privremena), put); });
}

void Dohodak2024::Otvori(const QString& put) {
    const QStringList retci = text::readCp1250Lines(put);
    // Which reader takes the file is said by its extension alone.
    if (QFileInfo(put).suffix().compare(QStringLiteral("doh"), Qt::CaseInsensitive) == 0) {
        Doh2016Ucitaj(retci, put);
        return;
    }
    DhdUcitaj(retci, put, true);
}

void Dohodak2024::DhdUcitaj(const QStringList& retci, const QString& izvor, bool isprazni) {
    const ProcitaniDhd d = procitajDhd(retci, izvor);
    if (isprazni) GridoviOcisti();
    oznakaDokumenta_ = d.oznaka;
    prethodnaGodina_ = d.prethodna;
    for (const Stavka& s : d.stavke) {
        if (s.vrsta == Stavka::Vrsta::Polje) {
            if (auto* a = kontrole_.find<AmountControl>(s.ime))
                a->setValue(s.iznos);
            else if (auto* e = kontrole_.find<EditControl>(s.ime))
                e->setText(QString::number(std::llround(s.iznos)));
        } else {
            sg(s.ime.mid(3).toInt()).grid().setCell(s.stupac, s.red, s.tekst);
        }
    }
    // The city is shown as chosen; its rates are those the document keeps.
    auto& gradovi = kontrole_.get<ComboControl>(kGradPrirez);
    if (d.grad)
        gradovi.setItemIndex(gradovi.indexOfValue(*d.grad));
    else if (isprazni)
        gradovi.setItemIndex(-1);
    if (prethodnaGodina_) vrijednostPoljaGridaPrethodnaGodinaTekucaGodina();
}

Dohodak2024::ProcitaniDhd Dohodak2024::procitajDhd(const QStringList& retci,
                                                   const QString& izvor) const {
    const QString datoteka = QFileInfo(izvor).fileName();
    ProcitaniDhd d;
    int& oznaka = d.oznaka;
    std::vector<Stavka>& stavke = d.stavke;
    int izgubljenih = 0;
    for (qsizetype i = 0; i < retci.size(); ++i) {
        const QString& redak = retci[i];
        const auto greska = [&](const QString& sto) {
            return Error(QStringLiteral("Dokument \"%1\" je oštećen u %2. retku: %3 Ništa nije "
                                        "učitano.")
                             .arg(datoteka)
                             .arg(i + 1)
                             .arg(sto));
        };
        if (redak.isEmpty()) continue;
        // Name, column and row; the value is the rest of the line, "$" included.
        const qsizetype a = redak.indexOf(kDolar);
        const qsizetype b = a < 0 ? -1 : redak.indexOf(kDolar, a + 1);
        const qsizetype c = b < 0 ? -1 : redak.indexOf(kDolar, b + 1);
        if (c < 0) throw greska(QStringLiteral("redak nema četiri dijela odvojena znakom \"$\"."));
        QString ime = redak.left(a);
        const auto stupac = dioAdrese(redak.mid(a + 1, b - a - 1));
        const auto red = dioAdrese(redak.mid(b + 1, c - b - 1));
        if (!stupac || !red)
            throw greska(QStringLiteral("stupac i redak moraju biti cijeli brojevi ili \"X\"."));
        const QString vrijednost = redak.mid(c + 1);
        if (ime == u"sg_0_tag") {
            oznaka = *stupac;
            continue;
        }
        if (*stupac == -1 && ime == kGradPrirez) {
            d.grad = vrijednost.trimmed();
            continue;
        }
        if (*stupac == -1) {
            // An amount edit; other names are passed over.
            const Control* k = kontrole_.find(ime);
            if (!k || !ime.startsWith(QStringLiteral("DOH_")) ||
                (k->kind() != ControlKind::Amount && k->kind() != ControlKind::Edit))
                continue;
            Stavka s{Stavka::Vrsta::Polje, ime};
            try {
                s.iznos = amounts::parsePoint(vrijednost);
            } catch (const Error&) {
                throw greska(QStringLiteral("\"%1\" nije iznos.").arg(vrijednost));
            }
            if (!IznosUGranicama(s.iznos))
                throw greska(QStringLiteral("iznos \"%1\" je prevelik.").arg(vrijednost));
            stavke.push_back(std::move(s));
            continue;
        }
        int st = *stupac, rd = *red;
        try {
            if (!PreslikajAdresu(oznaka, ime, st, rd)) {
                ++izgubljenih;
                continue;
            }
        } catch (const Error& e) {
            throw Error(QStringLiteral("Dokument \"%1\" nije učitan: %2 Ništa nije učitano.")
                            .arg(datoteka, e.message()));
        }
        // Only the document's own cells take a value.
        if (!ime.startsWith(QStringLiteral("sg_"))) continue;
        bool broj = false;
        const int grid = ime.mid(3).toInt(&broj);
        if (!broj || grid < 0 || grid >= kBrojGridova || ime != QStringLiteral("sg_%1").arg(grid))
            continue;
        const Grid& g = sg(grid).grid();
        bool uRasponu = false;
        for (const Raspon& r : rasponi())
            if (r.grid == grid && st >= r.c1 && st <= r.c2 && rd >= r.r1 && rd <= zadnjiRed(r, g))
                uRasponu = true;
        if (!uRasponu) continue;
        Stavka s{Stavka::Vrsta::Celija, ime, st, rd, vrijednost};
        if (grid == 0 && st == 1 && rd == 3 && vrijednost != QString::number(kGodina))
            d.prethodna = true;
        const bool datum = datumskaCelija(grid, st, rd) || (grid == 33 && (st == 6 || st == 7));
        // An empty date stays empty.
        if (datum && !vrijednost.trimmed().isEmpty()) {
            try {
                s.tekst =
                    TekstUDatumTocke(vrijednost.trimmed()).toString(QStringLiteral("dd.MM.yyyy"));
            } catch (const Error&) {
                throw greska(QStringLiteral("\"%1\" nije ispravan datum.").arg(vrijednost));
            }
        }
        stavke.push_back(std::move(s));
    }

    // A layout the mapping table does not know would open as an empty return.
    const bool celija = std::any_of(stavke.begin(), stavke.end(), [](const Stavka& s) {
        return s.vrsta == Stavka::Vrsta::Celija;
    });
    if (izgubljenih > 0 && !celija)
        throw Error(QStringLiteral("Dokument \"%1\" je starijeg oblika (oznaka %2) koji tablica "
                                   "za preslikavanje starijih obrazaca (DOHuDHD1.txt) ne poznaje. "
                                   "Ništa nije učitano.")
                        .arg(datoteka)
                        .arg(oznaka));
    return d;
}

void Dohodak2024::GridoviOcisti() {
    for (const Raspon& r : rasponi()) {
        if (r.grid == 33 || r.grid == 34) continue;
        Grid& g = sg(r.grid).grid();
        const int zadnji = zadnjiRed(r, g);
        for (int c = r.c1; c <= r.c2; ++c)
            for (int red = r.r1; red <= zadnji; ++red) g.setCell(c, red, QString());
    }
    // The persons keep their percentage and stay dates.
    Grid& osobe = sg(33).grid();
    for (int c : {1, 2, 4, 5})
        for (int red = 2; red < osobe.rowCount(); ++red) osobe.setCell(c, red, QString());
    Grid& racun = sg(34).grid();
    for (int red = 0; red < racun.rowCount(); ++red) racun.setCell(1, red, QString());
    racun.setCell(1, 0, kNe);
    Grid& stari = sg_doh().grid();
    for (int c = 1; c <= 8 && c < stari.colCount(); ++c)
        for (int red = 1; red < stari.rowCount(); ++red) stari.setCell(c, red, QString());
    sg(0).grid().setCell(1, 14, kNe);
}

void Dohodak2024::bt_noviClick() {
    GridoviOcisti();
    OsobniOdbitakPoMjesecima();
}

void Dohodak2024::OsobniOdbitakPoMjesecima() {
    // The same reset as when the grids are built.
    OsobniOdbitakPocetni();
}

QString Dohodak2024::nazivObveznika() const {
    return TKlijent::NazivOsobe(sg(0).grid().cell(1, 5), sg(0).grid().cell(1, 4));
}

void Dohodak2024::NazivObveznikaPuni() {
    kontrole_.get<EditControl>(poljeNaziva()).setText(nazivObveznika());
}

void Dohodak2024::nakonOtvaranja() {
    NazivObveznikaPuni();
    Grid& g = sg(0).grid();
    g.setCell(1, 16, ZupanijaSifra(g.cell(1, 0)));
}

void Dohodak2024::KlijentUObrazac(const TKlijent& k) {
    using K = TKlijent;
    if (kontrole_.get<CheckBoxControl>(QStringLiteral("cbOpunomocenik")).checked()) {
        Grid& g = sg(3).grid();
        if (!k.osoba()) {
            g.setCell(1, 5, k[K::Naziv]);
            g.setCell(1, 6, QString());
            g.setCell(1, 7, QString());
        } else {
            g.setCell(1, 5, QString());
            g.setCell(1, 6, k[K::Ime]);
            g.setCell(1, 7, k[K::Prezime]);
        }
        g.setCell(1, 9, k[K::Mjesto]);
        g.setCell(1, 10, k[K::Ulica]);
        g.setCell(1, 11, k[K::Broj]);
        g.setCell(1, 13, k[K::Oib].trimmed());
        return;
    }
    // The offices' codes come from a table that may be missing: they are
    // looked up before any cell changes.
    const QString sifraIspostave = IspostavaSifra(k[K::Ispostava]);
    const QString sifraUreda = ZupanijaSifra(k[K::PodrucniUred]);
    Grid& g = sg(0).grid();
    g.setCell(1, 4, k[K::Ime]);
    g.setCell(1, 5, k[K::Prezime]);
    g.setCell(1, 6, k[K::ImeRoditelja]);
    g.setCell(1, 7, k[K::Mjesto]);
    g.setCell(1, 8, k[K::Ulica]);
    g.setCell(1, 9, k[K::Broj]);
    g.setCell(1, 13, k[K::Oib].trimmed());
    g.setCell(1, 12, k[K::Email]);
    g.setCell(1, 0, k[K::PodrucniUred]);
    g.setCell(1, 1, k[K::Ispostava]);
    g.setCell(1, 2, sifraIspostave);
    g.setCell(1, 16, sifraUreda);
    Grid& racun = sg(3).grid();
    racun.setCell(1, 0, k[K::Ziro1].trimmed());
    racun.setCell(1, 1, k[K::Sjediste1].trimmed());
    NazivObveznikaPuni();
}

void Dohodak2024::ServisUObrazac(const PodaciServisa& servis) {
    Grid& g = sg(0).grid();
    g.setCell(1, 3, servis.godina);
    g.setCell(1, 0, servis.poreznaUprava);
    g.setCell(1, 1, servis.ispostava);
    g.setCell(1, 11, servis.telefonXml);
    kontrole_.get<AmountControl>(doh(5)).setValue(servis.stopaPrireza);
}

}  // namespace veltrano::doh

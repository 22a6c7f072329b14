/*
 * Turns the entry fields, totals and payment cells into text lines and back. Saving and opening
 * share one parser, which collects a document into a Sadrzaj and throws at the first bad line, so
 * the controls change only after every line has passed. The order of lines carries meaning: the
 * last one tells how many rows the table has, so the cells are written last and row by row.
 */
#include <map>
#include <vector>

#include "common/arhiva.h"
#include "common/datoteke.h"
#include "forms/income/dnr/dnr.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"
#include "platform/text/text.h"

namespace veltrano::dnr {
namespace {

using S = QString;

// Bounds the row number taken from the last line, since it sizes a vector and the grid; a lone
// "sg_1/0/2000000000/" would otherwise ask for two billion rows.
constexpr int kNajviseRedaka = 100000;

struct Celija {
    int stupac, red;
    QString tekst;
};

// What a document holds, read whole before anything of the window changes.
struct Sadrzaj {
    // Holds only names the registry knew as edit controls, so applying them later finds each one.
    std::vector<std::pair<QString, QString>> polja;
    std::vector<std::pair<QString, long double>> zbrojevi;
    // An absolute grid row, headers counted: 8 means five payments, in rows 4 to 8.
    int zadnjiRed = -1;
    std::vector<Celija> celije;
};

// Gives -1 for text that is no int. toInt tolerates surrounding blanks, so the comparison with the
// trimmed text turns " 4" away; a negative number passes through, and celija refuses it as below
// zero.
int broj(const QString& t) {
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && t.trimmed() == t && !t.isEmpty() ? n : -1;
}

// "sg_1/col/row/text": the text is the rest of the line.
std::optional<Celija> celija(const QString& red) {
    const QStringList d = red.split(u'/');
    // At least four pieces, not exactly four: a cell text may hold slashes itself, as in
    // "sg_1/3/4/a/b".
    if (d.size() < 4 || d[0].compare(kTablica, Qt::CaseInsensitive) != 0) return std::nullopt;
    const int c = broj(d[1]), r = broj(d[2]);
    if (c < 0 || r < 0) return std::nullopt;
    // The 3 counts the slashes: for "sg_1/3/4/a/b" the text starts at 4 + 1 + 1 + 3 = 9 and is
    // "a/b".
    return Celija{c, r, red.mid(d[0].size() + d[1].size() + d[2].size() + 3)};
}

Sadrzaj procitaj(const ControlRegistry& k, QStringList redci, const QString& izvor) {
    const auto greska = [&izvor](int i, const QString& sto) {
        return Error(S("Dokument \"%1\" je oštećen u %2. retku: %3 Podaci obrasca nisu "
                       "promijenjeni.")
                         .arg(izvor)
                         .arg(i + 1)
                         .arg(sto));
    };
    while (!redci.isEmpty() && redci.last().isEmpty()) redci.removeLast();
    Sadrzaj s;
    const std::optional<Celija> zadnja = redci.isEmpty() ? std::nullopt : celija(redci.last());
    if (!zadnja || zadnja->red < kPrviRed || zadnja->red > kNajviseRedaka)
        throw greska(static_cast<int>(redci.size()) - 1,
                     S("zadnji redak nije ćelija tablice s brojem reda."));
    s.zadnjiRed = zadnja->red;
    // Indexed by absolute row; the header slots stay false and the closing loop starts below them.
    std::vector<bool> ima(static_cast<size_t>(s.zadnjiRed + 1), false);
    for (int i = 0; i < redci.size(); ++i) {
        const QString& l = redci[i];
        if (l.startsWith(S("unos_")) || l.startsWith(S("zbr_"))) {
            // Only the first comma separates, so a value may contain commas, as "zbr_2,5.000,00"
            // does.
            const qsizetype zarez = l.indexOf(u',');
            if (zarez < 0) throw greska(i, S("redak nema vrijednosti."));
            const QString ime = l.left(zarez), vrijednost = l.mid(zarez + 1);
            if (l.startsWith(S("unos_"))) {
                if (k.find<EditControl>(ime)) s.polja.emplace_back(ime, vrijednost);
                continue;
            }
            if (!k.find<AmountControl>(ime)) continue;
            const std::optional<long double> v = CitajUtipkano(vrijednost, 2);
            if (!v) throw greska(i, S("\"%1\" nije iznos.").arg(vrijednost));
            s.zbrojevi.emplace_back(ime, *v);
            continue;
        }
        const std::optional<Celija> c = celija(l);
        if (!c) throw greska(i, S("redak nije redak ovog obrasca: \"%1\".").arg(l));
        // The upper bound on the row also keeps the index into `ima` below within its size.
        if (c->stupac >= kStupaca || c->red < kPrviRed || c->red > s.zadnjiRed)
            throw greska(i, S("tablica nema reda %1, stupca %2.").arg(c->red).arg(c->stupac));
        ima[static_cast<size_t>(c->red)] = true;
        s.celije.push_back(*c);
    }
    // One cell is enough for a row to count as present; DnrUcitaj leaves its other cells blank.
    for (int r = kPrviRed; r <= s.zadnjiRed; ++r)
        if (!ima[static_cast<size_t>(r)])
            throw greska(static_cast<int>(redci.size()) - 1,
                         S("dokument broji %1 redova tablice, a red %2 nema ni jedne ćelije.")
                             .arg(s.zadnjiRed - kPrviRed + 1)
                             .arg(r));
    return s;
}

}  // namespace

// Field numbers without a control are skipped. Empty cells are written as well, so each payment
// row has all its columns and the last line names the last row.
QStringList DnrRedci(const ControlRegistry& k) {
    QStringList redci;
    const auto jedanRed = [](QString t) { return t.replace(u'\r', u' ').replace(u'\n', u' '); };
    for (int n = 1; n <= 16; ++n)
        if (const auto* e = k.find<EditControl>(unos(n)))
            redci << e->name() + u',' + jedanRed(e->text());
    for (int n = 1; n <= kStupaca; ++n)
        if (const auto* a = k.find<AmountControl>(zbr(n))) redci << a->name() + u',' + a->text();
    const Grid& g = k.get<GridControl>(kTablica).grid();
    for (int r = kPrviRed; r < g.rowCount(); ++r)
        for (int c = 0; c < kStupaca; ++c)
            redci << S("%1/%2/%3/").arg(kTablica).arg(c).arg(r) + jedanRed(g.cell(c, r));
    return redci;
}

void DnrSpremi(const ControlRegistry& k, const QString& put) {
    // Whatever is saved must open again: the written file is read back first.
    text::writeCp1250Lines(put, DnrRedci(k), [&](const QString& privremena) {
        // Reads the temporary file but passes `put`, so an error names the document the user is
        // saving.
        procitaj(k, text::readCp1250Lines(privremena), put);
    });
}

void DnrUcitaj(ControlRegistry& k, const QStringList& redci, const QString& izvor) {
    const Sadrzaj s = procitaj(k, redci, izvor);
    for (const auto& [ime, tekst] : s.polja) k.get<EditControl>(ime).setText(tekst);
    Grid& g = k.get<GridControl>(kTablica).grid();
    // Sets the count instead of adding to it, so a longer table shrinks: last row 5 gives 6 rows,
    // two of them payments.
    g.setRowCount(s.zadnjiRed + 1);
    // Rows that were already there still hold their old texts, and the document need not name
    // every column.
    for (int r = kPrviRed; r <= s.zadnjiRed; ++r)
        for (int c = 0; c < kStupaca; ++c) g.setCell(c, r, QString());
    for (const Celija& c : s.celije) g.setCell(c.stupac, c.red, c.tekst);
    // The totals as the file has them.
    for (const auto& [ime, v] : s.zbrojevi) k.get<AmountControl>(ime).setValue(v);
}

void DnrOtvori(ControlRegistry& k, const QString& put) {
    DnrUcitaj(k, text::readCp1250Lines(put), put);
}

OpisDokumenta OpisDokumentaDnr() {
    OpisDokumenta d;
    d.naslov = S("Obrazac DNR");
    // What New empties; the file itself is written and read by DnrSpremi
    // and DnrOtvori.
    d.raspored = dokument::DocumentLayout(dokument::LineStyle::RedakZarez)
                     .family(S("unos_"), 16)
                     .grid(kTablica, kPrviRed);
    d.filter = S("DNR (*.dnr)|*.dnr");
    d.zadanaEkstenzija = S("DNR");
    d.kodListe = QString();
    d.kodArhive = S("DNR");
    d.forma = kForma;
    d.tab = 0;
    d.poljeNaziva = unos(3);
    d.poljeImena = unos(9);
    d.poljePrezimena = unos(10);
    d.datotekaUNaslovu = true;
    // Needs a readable first payment date; GodinaPrveIsplate throws otherwise, and no name without
    // a year comes out.
    d.nazivDatoteke = [](const ControlRegistry& k) {
        return NazivDokumenta(S("Obrazac DNR"), Poslodavac(k, S("_")), GodinaPrveIsplate(k));
    };
    d.citaj = DnrOtvori;
    d.pisi = DnrSpremi;
    return d;
}

}  // namespace veltrano::dnr

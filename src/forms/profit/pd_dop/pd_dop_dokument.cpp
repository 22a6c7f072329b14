/*
 * Turns the form into the lines of its ".pdh" document and back, empties it, and runs the form
 * check. The address list of celije() drives saving, emptying and the test of addresses on
 * reading, so a cell left out of it is neither written nor accepted. Reading has two stages:
 * procitaj parses all lines into a Procitano, and only then does PdhUcitaj touch the controls.
 * PdhSpremi reads its own output back through the same parser. Kontrola stands apart: it takes
 * grid texts from a ValueSource and returns findings without changing anything.
 */
#include <QDate>
#include <vector>

#include "common/datumi.h"
#include "common/dokument/dokument.h"
#include "common/identifikatori.h"
#include "common/xml/value_source.h"
#include "forms/profit/pd_dop/pd_dop.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/text/text.h"

// The ".pdh" document of the report, "New" and the form check "K".
namespace veltrano::pd_dop {
namespace {

using S = QString;

// Stands between name and value in an amount line. Split on "$", such a line has "X" as its second
// field, where a cell line has a column number, and redak tells the two kinds apart by that.
const QString kDolar = QStringLiteral("$X$X$");

struct Adresa {
    const char* grid;
    int stupac, red;
};

// The document's cells, in the order of the file.
const std::vector<Adresa>& celije() {
    // Built once, on the first call. It holds 52 addresses: 18 basic data rows, 20 period dates, 2
    // month counts, 6 rows of the chain, 3 rates and 3 contributions.
    static const std::vector<Adresa> c = [] {
        std::vector<Adresa> v;
        for (int r = 0; r < RedovaPodataka; ++r) v.push_back({"sg_1", 1, r});
        for (int s : {1, 3, 6, 9})
            for (int r = PrviPeriod; r <= ZadnjiPeriod; ++r) v.push_back({"sg_2", s, r});
        for (int r : {RedMjeseci, RedMjeseciDruge}) v.push_back({"sg_2", kStupacIznosa, r});
        for (int r = RedDobit; r <= RedOsnovica; ++r) v.push_back({"sg_2", kStupacIznosa, r});
        for (int r = PrviDoprinos; r <= ZadnjiDoprinos; ++r) v.push_back({"sg_2", kStupacStope, r});
        for (int r = PrviDoprinos; r <= ZadnjiDoprinos; ++r)
            v.push_back({"sg_2", kStupacIznosa, r});
        return v;
    }();
    return c;
}

// The first and the last period rows keep their dates as "d.m.yyyy".
bool kratkiDatum(const QString& grid, int stupac, int red) {
    return grid == u"sg_2" && (red == PrviPeriod || red == ZadnjiPeriod) &&
           (stupac == 1 || stupac == 3 || stupac == 6 || stupac == 9);
}

// Tests an address read from a file against the list. Column 9, row 11 of `sg_2` passes; column 9,
// row 10 does not, because no loop in celije() adds it.
bool celijaDokumenta(const QString& grid, int stupac, int red) {
    for (const Adresa& a : celije())
        if (grid == QLatin1String(a.grid) && a.stupac == stupac && a.red == red) return true;
    return false;
}

// What a file holds, kept away from the controls until the last line has parsed, so that an error
// midway changes nothing on the form.
struct Procitano {
    std::vector<std::pair<QString, long double>> iznosi;
    std::vector<std::tuple<QString, int, int, QString>> celije;
};

int cijeliBroj(const QString& t) {
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok) throw Error(S("\"%1\" nije cijeli broj.").arg(t));
    return n;
}

void redak(Procitano& p, const QString& red) {
    const QStringList d = red.split(u'$');
    // A cell line such as "sg_2$9$11$1.000,00" gives grid, column, row and text; fewer than four
    // pieces cannot be either kind of line. A "$" in the text only adds pieces.
    if (d.size() < 4) throw Error(S("Redak nije redak ovog obrasca: \"%1\".").arg(red));
    // The text is the rest of the line: a "$" inside it stays.
    const QString tekst = red.mid(d[0].size() + d[1].size() + d[2].size() + 3);
    const QString ime = d[0].trimmed();
    if (d[1] == u"X") {
        // The name is matched without regard to case and stored as doh(n) spells it, since
        // PdhUcitaj looks the control up by it. An amount line with another name is skipped
        // without an error.
        for (int n = 1; n <= 4; ++n) {
            if (ime.compare(doh(n), Qt::CaseInsensitive) != 0) continue;
            const QString v = red.mid(red.indexOf(kDolar) + kDolar.size());
            const auto broj = CitajUtipkano(v, 2);
            // The separator is tested as a whole here: a line with "X" only in its second field
            // gets this far but has no "$X$X$", so it is refused.
            if (!red.contains(kDolar) || !broj) throw Error(S("\"%1\" nije iznos.").arg(v));
            p.iznosi.emplace_back(doh(n), *broj);
        }
        return;
    }
    const QString grid = ime.toLower();
    // Lines of other grids are skipped, while an address outside the list in one of these two
    // grids is an error.
    if (grid != u"sg_1" && grid != u"sg_2") return;
    const int stupac = cijeliBroj(d[1]);
    const int r = cijeliBroj(d[2]);
    if (!celijaDokumenta(grid, stupac, r))
        throw Error(
            S("Tablica %1 nema ćelije u stupcu %2, retku %3.").arg(grid).arg(stupac).arg(r));
    QString vrijednost = tekst;
    // Undoes the shortening of PdhRedci: "5.3.2024" in row 2 goes back to "05.03.2024". An empty
    // text is let through as an empty cell.
    if (kratkiDatum(grid, stupac, r) && !tekst.trimmed().isEmpty()) {
        const QDate datum = TekstUDatumTocke(tekst.trimmed());
        if (!datum.isValid()) throw Error(S("\"%1\" nije datum.").arg(tekst));
        vrijednost = datum.toString(S("dd.MM.yyyy"));
    }
    p.celije.emplace_back(grid, stupac, r, vrijednost);
}

Procitano procitaj(const QStringList& redci, const QString& izvor) {
    Procitano p;
    for (qsizetype i = 0; i < redci.size(); ++i) {
        // Empty lines are passed over but still counted, so the number in the message is the
        // line's place in the file, starting from 1.
        if (redci[i].isEmpty()) continue;
        try {
            redak(p, redci[i]);
        } catch (const Error& e) {
            throw Error(S("Dokument \"%1\" je oštećen u %2. retku: %3 "
                          "Podaci obrasca nisu promijenjeni.")
                            .arg(izvor, QString::number(i + 1), e.message()));
        }
    }
    return p;
}

QString prikaz(const ControlRegistry& k, const Adresa& a) {
    // The document holds the text as the sheet shows it; the raw cell serves only when the control
    // has no sheet.
    const auto& gc = k.get<GridControl>(S::fromLatin1(a.grid));
    return gc.sheet() ? gc.sheet()->displayText(a.stupac, a.red) : gc.grid().cell(a.stupac, a.red);
}

}  // namespace

QStringList PdhRedci(const ControlRegistry& k) {
    QStringList redci;
    // The four amounts are written even when zero, unlike the cells below.
    for (int n = 1; n <= 4; ++n)
        redci << doh(n) + kDolar + BrojUTekstXml(k.get<AmountControl>(doh(n)).value());
    for (const Adresa& a : celije()) {
        QString t = prikaz(k, a);
        // Empty and zero cells are left out of the file. Reading makes up for this by emptying the
        // listed cells before it fills any.
        if (t.isEmpty() || t == u"0,00") continue;
        if (kratkiDatum(S::fromLatin1(a.grid), a.stupac, a.red)) {
            const QDate d = QDate::fromString(t.trimmed(), S("dd.MM.yyyy"));
            // "05.03.2024" becomes "5.3.2024" in the first and last period rows; rows 3 to 5 keep
            // the shown text. A text that is not such a date is written unchanged.
            if (d.isValid()) t = d.toString(S("d.M.yyyy"));
        }
        // A cell must stay on one line, or its remainder would be read as a line of its own and
        // refused.
        t.replace(u'\r', u' ').replace(u'\n', u' ');
        redci << S::fromLatin1(a.grid) + u'$' + QString::number(a.stupac) + u'$' +
                     QString::number(a.red) + u'$' + t;
    }
    return redci;
}

void PdhSpremi(const ControlRegistry& k, const QString& put) {
    // Runs before any writing, so an exception from the amount check stops the save before the
    // file is begun.
    for (int n = 1; n <= 4; ++n) dokument::checkAmountForSave(k.get<AmountControl>(doh(n)));
    text::writeCp1250Lines(put, PdhRedci(k), [&](const QString& privremena) {
        // The parsed result is dropped; only an exception matters. The message names the target
        // path, not the temporary file.
        procitaj(text::readCp1250Lines(privremena), put);
    });
}

void PdhIsprazni(ControlRegistry& k) {
    // Covers the listed cells only. The four amounts are controls outside the grids and keep their
    // values.
    for (const Adresa& a : celije())
        k.get<GridControl>(S::fromLatin1(a.grid)).grid().setCell(a.stupac, a.red, QString());
}

void PdhUcitaj(ControlRegistry& k, const QStringList& redci, const QString& izvor) {
    // Must stay ahead of the first setValue: an exception here leaves amounts and cells as they
    // were.
    const Procitano p = procitaj(redci, izvor);
    // The amounts first: their handlers recompute, and the cells then take
    // what the document holds.
    for (const auto& [ime, iznos] : p.iznosi) k.get<AmountControl>(ime).setValue(iznos);
    // Follows the amounts so that whatever their handlers wrote is cleared too. Without it, a cell
    // missing from the file would keep an old or recomputed value.
    PdhIsprazni(k);
    for (const auto& [grid, stupac, red, tekst] : p.celije)
        k.get<GridControl>(grid).grid().setCell(stupac, red, tekst);
}

void PdhOtvori(ControlRegistry& k, const QString& put) {
    PdhUcitaj(k, text::readCp1250Lines(put), put);
}

QStringList Kontrola(const xml::ValueSource& v) {
    const QList<QStringList> p = v.gridRows(S("sg_1"));
    const QList<QStringList> o = v.gridRows(S("sg_2"));
    // QList::value gives an empty result beyond the end, so a short grid reads as empty cells and
    // needs no bounds check.
    const auto celija = [&](int s, int r) { return o.value(r).value(s).trimmed(); };
    const auto podatak = [&](int r) { return p.value(r).value(1).trimmed(); };
    QStringList nalazi;
    // A column of the periods with an empty cell above its last date.
    const std::pair<int, const char16_t*> praznine[] = {
        {1, u"Točka 1., Razdoblje djelatnosti (Od), prazno polje ispred zadnjeg datuma"},
        {3, u"Točka 1., Razdoblje djelatnosti (Do), prazno polje ispred zadnjeg datuma"},
        {6,
         u"Točka 2., Razdoblje obavljanja druge djelatnosti (Od), prazno polje ispred "
         u"zadnjeg datuma"},
        {9,
         u"Točka 2., Razdoblje obavljanja druge djelatnosti (Do), prazno polje ispred "
         u"zadnjeg datuma"},
    };
    for (const auto& [s, nalaz] : praznine) {
        // Stays -1 for a column without dates, and the second loop then does not run. With dates
        // in rows 2 and 4, zadnji is 4 and the empty row 3 gives the finding.
        int zadnji = -1;
        for (int r = PrviPeriod; r <= ZadnjiPeriod; ++r)
            if (!celija(s, r).isEmpty()) zadnji = r;
        for (int r = PrviPeriod; r < zadnji; ++r)
            if (celija(s, r).isEmpty()) {
                nalazi << S::fromUtf16(nalaz);
                // One finding per column, however many gaps it has.
                break;
            }
    }
    // A period of which one date is missing: from and to column, and the
    // finding when the start is there without its end, and the reverse.
    struct Par {
        int od, doS;
        const char16_t* bezKraja;
        const char16_t* bezPocetka;
    };
    const Par parovi[] = {
        {1, 3, u"Točka 1., Razdoblje djelatnosti (Od), nedostaje datum",
         u"Točka 1., Razdoblje djelatnosti (Do), nedostaje datum"},
        {6, 9, u"Točka 2., Razdoblje obavljanja druge djelatnosti (Od), nedostaje datum",
         u"Točka 2., Razdoblje obavljanja druge djelatnosti (Do), nedostaje datum"},
    };
    for (const Par& par : parovi)
        for (int r = PrviPeriod; r <= ZadnjiPeriod; ++r) {
            // Rows with both dates or neither give nothing. The finding does not name the row, so
            // two incomplete rows can give the same text twice.
            const bool imaOd = !celija(par.od, r).isEmpty();
            const bool imaDo = !celija(par.doS, r).isEmpty();
            if (imaOd && !imaDo) nalazi << S::fromUtf16(par.bezKraja);
            if (!imaOd && imaDo) nalazi << S::fromUtf16(par.bezPocetka);
        }
    if (!OibIspravan(podatak(RedOibNositelja)))
        nalazi << S("Osnovni podaci, polje \"OIB nositelja djelatnosti\", nije dobar broj");
    if (!OibIspravan(podatak(RedOibObveznika)))
        nalazi << S("Osnovni podaci, polje \"OIB obveznika doprinosa\", nije dobar broj");
    // Only the length is tested, on the untrimmed text: "2024" passes, "24" is a finding.
    if (p.value(RedGodina).value(1).size() != 4)
        nalazi << S("Osnovni podaci, polje \"godina\", nije dobar broj");
    if (podatak(RedEmail).isEmpty())
        nalazi << S("Osnovni podaci, polje \"Email:\", obavezno popuniti");
    if (p.value(RedSastavio).value(1).size() < 2) nalazi << S("Osnovni podaci, polje \"Sastavio\"");
    if (podatak(RedDatum).isEmpty()) nalazi << S("Osnovni podaci, polje \"Nadnevak\"");
    if (podatak(RedVrijeme).isEmpty()) nalazi << S("Osnovni podaci, polje \"Vrijeme izrade\"");
    return nalazi;
}

}  // namespace veltrano::pd_dop

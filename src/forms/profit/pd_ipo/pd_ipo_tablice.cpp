/*
 * Describes four grids of related persons as data and runs one set of routines over all of them.
 * tablice() supplies the descriptions, novaTablica lays out an empty grid from one, and the other
 * functions read or change a grid with its help. The grid itself holds the structure: a serial
 * number in column 0 opens a person's block and a label in the key column closes it. Numeracija
 * derives the numbers from the labels, UkupnoSveukupno the labels from the numbers. Block sums
 * have to be written by IzracunUkupno before Sveukupno adds them up.
 */
#include "forms/profit/pd_ipo/pd_ipo_tablice.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/novac.h"

namespace veltrano::pd_ipo {
namespace {

// Differs from kStatus only in the small first letter and in "nema" for "nemaju". Both are shown
// as they stand, so using one for the other changes what the user reads.
const char16_t* const kStatusI1 =
    u"slovna oznaka \"DA\" ukoliko povezana\r\nosoba ili porezni obveznik imaju povlašteni "
    u"porezni status\r\niz članka 13. stavka 5. točke 1. Zakona. \"NE\" ako nema.";
const char16_t* const kStatus =
    u"Slovna oznaka \"DA\" ukoliko povezana\r\nosoba ili porezni obveznik imaju povlašteni "
    u"porezni status\r\niz članka 13. stavka 5. točke 1. Zakona. \"NE\" ako nemaju.";
// The four loss hints are the same up to the words after "NE"; each table has its own ending.
const char16_t* const kGubitakI1 =
    u"Slovna oznaka \"DA\" ukoliko\r\npovezana osoba ili porezni obveznik imaju pravo na "
    u"prijenos\r\nporeznog gubitka iz članka 13. stavka 5. točke 2. Zakona. "
    u"\"NE\" ako nema pravo na prijenos.";
const char16_t* const kGubitakI2 =
    u"Slovna oznaka \"DA\" ukoliko\r\npovezana osoba ili porezni obveznik imaju pravo na "
    u"prijenos\r\nporeznog gubitka iz članka 13. stavka 5. točke 2. Zakona. "
    u"\"NE\" ako nema pravo.";
const char16_t* const kGubitakII1 =
    u"Slovna oznaka \"DA\" ukoliko\r\npovezana osoba ili porezni obveznik imaju pravo na "
    u"prijenos\r\nporeznog gubitka iz članka 13. stavka 5. točke 2. Zakona. "
    u"\"NE\" ako nemaju pravo.";
const char16_t* const kGubitakII2 =
    u"Slovna oznaka \"DA\" ukoliko\r\npovezana osoba ili porezni obveznik imaju pravo na "
    u"prijenos\r\nporeznog gubitka iz članka 13. stavka 5. točke 2. Zakona. "
    u"\"NE\" ako nemaju.";

// Explains the choices for column 3 in a block's third row; these letters and the list in
// pravilaCelije have to change together.
const char16_t* const kSavjetOsnove =
    u"-\r\nU - član uprave\r\nS - srodnik\r\nP - pravna osoba koja nije član uprave ili "
    u"srodnik\r\nO - ostale osobe\r\nD - ukoliko porezni obveznik ima udjele u kapitalu ili "
    u"glasačkom pravu dužnika";
// Explains the marks 1, 2 and 3 that pravilaCelije offers in the last column of a person's first
// row.
const char16_t* const kSavjetOznake = u"1 - OIB\r\n2 - PDV-ID\r\n3 - porezni broj";

// Columns count from 0, and the fields depend on one another: 4 plus the number of titles equals
// stupaca (4 + 11 = 15 for I.1), and zbrojeni is kljuc + 1 to zadnjiZbrojeni without preskoceni. A
// column added or moved has to be followed through all of them.
std::vector<OpisTablice> napraviTablice() {
    const QStringList bezVrsta;
    const QStringList vrste{QStringLiteral("Roba"), QStringLiteral("Usluga"),
                            QStringLiteral("Ostalo")};
    std::vector<OpisTablice> t;
    // Column 4 is an extra amount here, so the date key sits in column 5 and the summed amounts
    // start at 6, one further right than in I.2. Column 9, the interest rate, is edited as a
    // number but has no total.
    t.push_back({
        .ime = u"sg_I_1",
        .oznaka = u"I.1.",
        .stupaca = 15,
        .kljuc = 5,
        .tag = 16,
        .preskoceni = 9,
        .zadnjiZbrojeni = 13,
        .zbrojeni = {6, 7, 8, 10, 11, 12, 13},
        .prviStupacReda = 6,
        .naslov = u"1.1. Obveze prema povezanim osobama po osnovi primljenih zajmova i kredita",
        .spojNaslova = 14,
        .vjerovnici = true,
        .sjediste = u"3. Sjedište / prebivalište",
        .naslovi = {u"10. Četverostruka svota udjela u kapitalu ili glasačkom pravu",
                    u"11. Datum nastanka obveze", u"12. Iznos obveze na datum nastanka obveze",
                    u"13. Stanje obveze (glavnice) na prvi dan poreznog razdoblja",
                    u"14. Stanje obveze (glavnice) na zadnji dan poreznog razdoblja",
                    u"15. Kamatna stopa", u"16. Obveze za kamate (tijekom poreznog razdoblja)",
                    u"17. Kamata obračunata po stopi iznad propisane (članak 14. Zakona)",
                    u"18. Kamate obračunate na iznos iznad visine kapitala (članak 8. Zakona)",
                    u"19. Obveze za kamate na zadnji dan poreznog razdoblja",
                    u"20. Oznaka identifikacijskog broja"},
        .sirina4 = 100,
        .punila = true,
        .iznosSamoNaPrvom = true,
        .brojevi = {4, 6, 7, 8, 9, 10, 11, 12, 13},
        .brojeviUUkupno = false,
        .datum = 5,
        .vrste = bezVrsta,
        .zakljucaniUkupno = {4, 5, 9},
        .zakljucaniSveukupno = {0, 1, 2, 3, 4, 5, 9},
        .udioNula = false,
        .savjetStatusa = kStatusI1,
        .savjetGubitka = kGubitakI1,
        .brisanjeDo = 14,
    });
    // Only this table keeps the number editor on "Ukupno" rows and has udioNula set for the shares
    // in column 3.
    t.push_back({
        .ime = u"sg_I_2",
        .oznaka = u"I.2.",
        .stupaca = 13,
        .kljuc = 4,
        .tag = 0,
        .preskoceni = 8,
        .zadnjiZbrojeni = 11,
        .zbrojeni = {5, 6, 7, 9, 10, 11},
        .prviStupacReda = 5,
        .naslov = u"I.2. Potraživanja od povezanih osoba po osnovi danih zajmova i kredita",
        .spojNaslova = 11,
        .vjerovnici = false,
        .sjediste = u"3. Sjedište / boravište",
        .naslovi = {u"10. Datum nastanka potraživanja",
                    u"11. Iznos potraživanja na datum nastanka potraživanja",
                    u"12. Stanje potraživanja (glavnice) na prvi dan poreznog razdoblja",
                    u"13. Stanje potraživanja (glavnice) na zadnji dan poreznog razdoblja",
                    u"14. Kamatna stopa", u"15. Potraživanja za kamate tijekom poreznog razdoblja",
                    u"16. Povećanje porezne osnovice za kamate iz članka 14. Zakona",
                    u"17. Potraživanja za kamate na zadnji dan poreznog razdoblja",
                    u"18. Oznaka identifikacijskog broja"},
        .sirina4 = 100,
        .punila = false,
        .iznosSamoNaPrvom = false,
        .brojevi = {5, 6, 7, 8, 9, 10, 11},
        .brojeviUUkupno = true,
        .datum = 4,
        .vrste = bezVrsta,
        .zakljucaniUkupno = {4, 8},
        .zakljucaniSveukupno = {0, 1, 2, 3, 4, 8},
        .udioNula = true,
        .savjetStatusa = kStatus,
        .savjetGubitka = kGubitakI2,
        .brisanjeDo = 11,
    });
    // The tables for goods and services differ only in these arguments. preskoceni = 0 leaves
    // nothing out, since the sums start at kljuc + 1 = 5, and datum = -1 matches no column, so
    // column 4 gets the pick list.
    const auto druga = [&](const char16_t* ime, const char16_t* oznaka, const char16_t* naslov,
                           bool vjerovnici, const char16_t* sjediste,
                           std::vector<const char16_t*> naslovi, const char16_t* gubitak) {
        return OpisTablice{
            .ime = ime,
            .oznaka = oznaka,
            .stupaca = 9,
            .kljuc = 4,
            .tag = 0,
            .preskoceni = 0,
            .zadnjiZbrojeni = 7,
            .zbrojeni = {5, 6, 7},
            .prviStupacReda = 0,
            .naslov = naslov,
            .spojNaslova = 8,
            .vjerovnici = vjerovnici,
            .sjediste = sjediste,
            .naslovi = std::move(naslovi),
            .sirina4 = 80,
            .punila = false,
            .iznosSamoNaPrvom = false,
            .brojevi = {5, 6, 7},
            .brojeviUUkupno = false,
            .datum = -1,
            .vrste = vrste,
            .zakljucaniUkupno = {4},
            .zakljucaniSveukupno = {0, 1, 2, 3, 4},
            .udioNula = false,
            .savjetStatusa = kStatus,
            .savjetGubitka = gubitak,
            .brisanjeDo = 7,
        };
    };
    t.push_back(
        druga(u"sg_II_1", u"II.1.",
              u"II.1. Obveze prema povezanim osobama po osnovi nabave roba i usluga", true,
              u"3. Sjedište / prebivalište",
              {u"10. Nabava robe ili usluga", u"11. Iznos obveze na prvi dan poreznog razdoblja",
               u"12. Ukupne obveze nastale tijekom poreznog razdoblja",
               u"13. Iznos obveza na zadnji dan poreznog razdoblja",
               u"14. Oznaka identifikacijskog broja"},
              kGubitakII1));
    t.push_back(druga(
        u"sg_II_2", u"II.2.",
        u"II.2. Potraživanja od povezanih osoba po osnovi isporuke roba i usluga", false,
        u"3. Sjedište prebivalište",
        {u"10. Isporuka roba ili usluga", u"11. Iznos potraživanja na prvi dan poreznog razdoblja",
         u"12. Ukupna potraživanja nastala tijekom poreznog razdoblja",
         u"13. Iznos potraživanja na zadnji dan poreznog razdoblja",
         u"14. Oznaka identifikacijskog broja"},
        kGubitakII2));
    return t;
}

bool sadrzi(const std::vector<int>& stupci, int stupac) {
    return std::find(stupci.begin(), stupci.end(), stupac) != stupci.end();
}

}  // namespace

// The bounds are tested first, so callers may pass rows outside the data, as jeDrugiRed and
// jeTreciRed do with red - 1 and red - 2. The lower bound also matters for content: header row 4
// holds the column number "1" in column 0, which would otherwise pass for a serial number.
bool imaRedniBroj(const Grid& g, int red) {
    return red >= kPrviRed && red < g.rowCount() && !g.cellView(0, red).isEmpty();
}

// Built on the first call and kept until the program ends, so a reference to a description stays
// valid.
const std::vector<OpisTablice>& tablice() {
    static const std::vector<OpisTablice> t = napraviTablice();
    return t;
}

void novaTablica(SheetGrid& s, const OpisTablice& t) {
    Grid& g = s.grid();
    // Going down to no rows first is what clears the old contents; setting nine rows directly
    // would leave the surviving rows filled.
    g.setRowCount(0);
    g.setColCount(t.stupaca);
    g.setRowCount(kPrviRed + 4);
    g.setFixedRows(kZaglavlje);
    g.setFixedCols(0);
    for (int c = 0; c < t.stupaca; ++c)
        g.setColWidth(c, c == 0 ? 35 : c <= 2 ? 100 : c == 3 ? 120 : c == 4 ? t.sirina4 : 80);
    s.clearSpans();
    s.setSpan(0, 0, t.spojNaslova, 1);
    g.setCell(0, 0, QString::fromUtf16(t.naslov));
    s.setSpan(0, 1, 1, 3);
    g.setCell(0, 1, QStringLiteral("R. br."));
    const QString tko = t.vjerovnici ? QStringLiteral("vjerovnika") : QStringLiteral("dužnika");
    // Indexed by column, then row: naslovi[1][2] goes to column 2, row 3. The three title rows
    // mirror the three rows of a person's data.
    const QString naslovi[3][3] = {
        {QStringLiteral("1. Naziv/ime i prezime ") + tko,
         QStringLiteral("2. Osobni identifikacijski broj (OIB)"), QString::fromUtf16(t.sjediste)},
        {QStringLiteral("4. Država"), QStringLiteral("5. Povlašteni porezni status"),
         QStringLiteral("6. Preneseni porezni gubitak")},
        {QStringLiteral("7. Udio ") + tko + QStringLiteral(" u dionicama ili kapitalu"),
         QStringLiteral("8. Udio ") + tko + QStringLiteral(" u glasačkom pravu"),
         QStringLiteral("9. Druga osnova povezanosti")},
    };
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) g.setCell(c + 1, r + 1, naslovi[c][r]);
    // Title i belongs to column 4 + i and is merged over header rows 1 to 3, because these columns
    // have one meaning in all rows of a block.
    for (size_t i = 0; i < t.naslovi.size(); ++i) {
        const int c = 4 + static_cast<int>(i);
        s.setSpan(c, 1, 1, 3);
        g.setCell(c, 1, QString::fromUtf16(t.naslovi[i]));
    }
    for (int c = 0; c < t.stupaca; ++c) g.setCell(c, 4, QString::number(c + 1));
    // The smallest table is one block of three rows, 5 to 7, as a person's data in columns 1 to 3
    // takes three rows. The "Ukupno" label therefore shares its row with the seat in column 1.
    g.setCell(0, kPrviRed, QStringLiteral("1"));
    g.setCell(t.kljuc, kPrviRed + 2, kUkupno);
    g.setCell(t.kljuc, kPrviRed + 3, kSveukupno);
    // Comes last because the heights depend on the texts, widths and merges set above.
    s.fitRowHeights();
}

// 0 can mean "not found" because row 0 belongs to the header. The match is exact, so "Sveukupno"
// does not end a block here.
int UkupnoRedBroj(const Grid& g, int kljuc, int od) {
    for (int r = std::max(od, 0); r < g.rowCount(); ++r)
        if (g.cellView(kljuc, r) == kUkupno) return r;
    return 0;
}

// A `red` past the end starts from the last row. From the "Sveukupno" row the search runs up into
// the last person's block, so a result above 0 does not prove that `red` belongs to that person.
int RedRedniBrojPremaGore(const Grid& g, int red) {
    if (red < kPrviRed) return 0;
    for (int r = std::min(red, g.rowCount() - 1); r >= kPrviRed; --r)
        if (imaRedniBroj(g, r)) return r;
    return 0;
}

// Walks from the block's first row down to its label. The "Ukupno" row ends the walk before its
// own cells are looked at: with rows 5 and 6 filled and the label in row 7 the answer is true
// whatever else row 7 holds. One non-empty cell is enough for a row. Needs a prviStupacReda above
// 0, because the label is looked for in the column before it (6 - 1 = 5, the key column, in I.1).
bool KontrolaPopunjenosti(const Grid& g, const OpisTablice& t, int red, int& prvi) {
    prvi = imaRedniBroj(g, red) ? red : RedRedniBrojPremaGore(g, red);
    // With no serial number at or above it, `red` itself is taken as the start and handed back to
    // the caller.
    if (prvi == 0) prvi = red;
    for (int r = prvi; r < g.rowCount(); ++r) {
        if (g.cellView(t.prviStupacReda - 1, r) == kUkupno) return true;
        bool ima = false;
        for (int c = t.prviStupacReda; c <= t.zadnji() && !ima; ++c)
            ima = !g.cellView(c, r).isEmpty();
        if (!ima) return false;
    }
    return true;
}

// `od` and `u` have to be different rows; with the same one the cells would be copied onto
// themselves and then emptied. What `u` held in these columns is overwritten.
void prebaciRedIspredUkupnoUUkupno(Grid& g, int od, int u) {
    for (int c = 1; c <= 3; ++c) {
        g.setCell(c, u, g.cell(c, od));
        g.setCell(c, od, QString());
    }
}

// Needs the labels in place, since each number goes on the row after the previous "Ukupno". With
// "Ukupno" in rows 7 and 10 and "Sveukupno" in row 11, row 5 gets "1" and row 8 gets "2". Numbers
// standing on other rows are not removed.
void Numeracija(Grid& g, int kljuc) {
    const int zadnji = g.rowCount() - 1;
    int n = 1;
    for (int r = kPrviRed; r < zadnji;) {
        g.setCell(0, r, QString::number(n));
        const int u = UkupnoRedBroj(g, kljuc, r);
        if (u == 0) break;
        r = u + 1;
        if (r >= zadnji || g.cellView(kljuc, r) == kSveukupno) break;
        ++n;
    }
}

// The reverse of Numeracija: the row above each serial number closes the previous block, and the
// last two rows get the closing labels. Labels standing elsewhere are not removed.
void UkupnoSveukupno(Grid& g, int kljuc) {
    const int zadnji = g.rowCount() - 1;
    if (zadnji < kPrviRed) return;
    g.setCell(kljuc, zadnji, kSveukupno);
    g.setCell(kljuc, zadnji - 1, kUkupno);
    // Starts one row below kPrviRed, because the row above the first person is a header row.
    for (int r = kPrviRed + 1; r <= zadnji; ++r)
        if (imaRedniBroj(g, r)) g.setCell(kljuc, r - 1, kUkupno);
}

// Reads character by character, collecting whole part and decimals separately, and applies the
// sign at the end. Whether a digit was seen decides between a value and the check for empty or
// lone-sign texts.
long double broj(const Grid& g, const OpisTablice& t, int stupac, int red) {
    const QStringView tekst = g.cellView(stupac, red);
    long double cijeli = 0, decimale = 0, mjesto = 1;
    bool znamenka = false, zarez = false, minus = false, pocetak = true;
    for (const QChar c : tekst) {
        // Dots drop out wherever they stand: "1.234,50" gives 1234.5, and "12.50" gives 1250.
        if (c == u'.') continue;
        if (pocetak && c == u' ') continue;
        // One sign is taken, before any digit. A space after it stops the reading, so "- 5" has no
        // digit and throws.
        if (pocetak && (c == u'-' || c == u'+')) {
            minus = c == u'-';
            pocetak = false;
            continue;
        }
        pocetak = false;
        if (c >= u'0' && c <= u'9') {
            znamenka = true;
            if (zarez) {
                // For "12,34" mjesto is 0.1 and then 0.01, so decimale grows to 0.3 and then 0.34.
                mjesto /= 10;
                decimale += (c.unicode() - u'0') * mjesto;
            } else {
                cijeli = cijeli * 10 + (c.unicode() - u'0');
            }
        } else if (c == u',' && !zarez) {
            zarez = true;
        } else {
            // A second comma also ends here: "1,2,3" gives 1.2.
            break;
        }
    }
    if (!znamenka) {
        const QString t2 = tekst.toString().trimmed();
        if (t2.isEmpty() || t2 == u"-" || t2 == u"." || t2 == u"+") return 0;
        // Row and column are grid positions counted from 0, so the first data row is reported as
        // 5.
        throw Error(QStringLiteral("\"%1\" nije broj (tablica %2, redak %3, stupac %4).")
                        .arg(tekst.toString(), QString::fromUtf16(t.oznaka))
                        .arg(red)
                        .arg(stupac));
    }
    const long double v = cijeli + decimale;
    return minus ? -v : v;
}

QString brojTablice(long double vrijednost) {
    return FormatirajBroj(QStringLiteral("%.3n"), vrijednost);
}

// One pass from top to bottom: amounts collect per column until an "Ukupno" row takes them.
// Amounts already on that row are replaced and not added, so running it again gives the same sums.
void IzracunUkupno(Grid& g, const OpisTablice& t) {
    const int k = t.kljuc, l = t.zadnjiZbrojeni;
    // Indexed by the grid's column number, so the entries up to the key column stay unused.
    std::vector<long double> zbroj(static_cast<size_t>(l + 1), 0);
    for (int r = kPrviRed; r < g.rowCount(); ++r) {
        if (g.cellView(k, r) == kUkupno) {
            for (int c = k + 1; c <= l; ++c) {
                if (c == t.preskoceni) continue;
                long double& z = zbroj[static_cast<size_t>(c)];
                const QString tekst = brojTablice(z);
                if (g.cellView(c, r) != tekst) g.setCell(c, r, tekst);
                // Without this the next person's sum would include this one's.
                z = 0;
            }
        } else {
            // The skipped column is read here too, so an interest rate that is no number throws
            // although its sum is not written. The last row also lands here, but no "Ukupno"
            // follows it and its amounts go nowhere.
            for (int c = k + 1; c <= l; ++c) {
                if (g.cellView(c, r).isEmpty()) continue;
                zbroj[static_cast<size_t>(c)] += broj(g, t, c, r);
            }
        }
    }
}

// Adds the block sums as texts read back from the cells, so it works with their three decimals and
// needs IzracunUkupno to have run. A samoStupac that is not in zbrojeni changes nothing.
void Sveukupno(Grid& g, const OpisTablice& t, int samoStupac) {
    const int zadnji = g.rowCount() - 1;
    for (int c : t.zbrojeni) {
        if (samoStupac >= 0 && c != samoStupac) continue;
        long double z = 0;
        for (int r = kPrviRed; r < zadnji; ++r)
            if (g.cellView(t.kljuc, r) == kUkupno) z += broj(g, t, c, r);
        g.setCell(c, zadnji, brojTablice(z));
    }
}

bool jeDrugiRed(const Grid& g, int red) {
    return imaRedniBroj(g, red - 1);
}

bool jeTreciRed(const Grid& g, int red) {
    return imaRedniBroj(g, red - 2);
}

// Everything is derived from the grid's present contents, so a cell's rules follow when labels or
// serial numbers move. In a block of three rows the last is both `treci` and `ukupno` and its
// columns 1 to 3 stay editable; in a longer block the "Ukupno" row is `ispod` and they are locked.
void pravilaCelije(const Grid& g, const OpisTablice& t, int c, int r, CellFormat& f) {
    // Starts from the defaults, so nothing set earlier in f carries over to this cell.
    f = CellFormat();
    if (r < kZaglavlje) {
        f.canEdit = false;
        f.canSelect = false;
        f.align = CellAlign::Center;
        f.bold = r == 0;
        return;
    }
    const QStringView tekst = g.cellView(c, r);
    const QStringView oznaka = g.cellView(t.kljuc, r);
    const bool ukupno = oznaka == kUkupno;
    const bool sveukupno = r == g.rowCount() - 1 && oznaka == kSveukupno;
    const bool prvi = imaRedniBroj(g, r);
    const int g0 = RedRedniBrojPremaGore(g, r);
    const bool ispod = g0 > 0 && r > g0 + 2;  // below the block's third row
    const bool punilo = t.punila && c >= 1 && c <= 3 && tekst == kPunilo;
    const bool drugi = !prvi && jeDrugiRed(g, r);
    const bool treci = !prvi && !drugi && jeTreciRed(g, r);

    // Editing.
    f.canEdit = !(c == 0 || (ukupno && sadrzi(t.zakljucaniUkupno, c)) ||
                  (sveukupno && sadrzi(t.zakljucaniSveukupno, c)) || (c >= 1 && c <= 3 && ispod) ||
                  (t.iznosSamoNaPrvom && c == 4 && !prvi) || (c == t.zadnji() && !prvi));
    // Selecting.
    f.canSelect =
        !(c == 0 || (c == t.kljuc && (tekst == kUkupno || tekst == kSveukupno)) || punilo);

    // The editor and how the text is shown.
    const auto lista = [&f](QStringList stavke) {
        f.editor = CellEditor::List;
        f.items = std::move(stavke);
    };
    f.editor = CellEditor::Plain;
    // The order of these tests decides what column 4 is: an amount in I.1, the date in I.2, the
    // pick list in II.1 and II.2. On an "Ukupno" row without brojeviUUkupno the number format
    // still applies but the editor stays plain.
    if (sadrzi(t.brojevi, c)) {
        f.displayFormat = QStringLiteral("%.2n");
        if (!ukupno || t.brojeviUUkupno) f.editor = CellEditor::Float;
    } else if (c == t.datum) {
        f.editor = CellEditor::Date;
    } else if (c == 4 && !t.vrste.isEmpty()) {
        lista(t.vrste);
    } else if (c == 2) {
        // Columns 2 and 3 hold something different in each of a person's three rows, so the editor
        // follows the row and not just the column.
        if (prvi) {
            lista({});  // the country table's names, filled as the list opens
            f.dropDownRows = 30;
            f.showCapitals = true;
        } else if (drugi || treci) {
            lista({QStringLiteral("DA"), QStringLiteral("NE")});
        }
    } else if (c == 3) {
        if (prvi || drugi) {
            f.editor = CellEditor::Float;
            f.displayFormat = QStringLiteral("%.2n");
            f.formatEmpty = t.udioNula;
        } else if (treci) {
            lista({QStringLiteral("-"), QStringLiteral("U"), QStringLiteral("S"),
                   QStringLiteral("P"), QStringLiteral("O"), QStringLiteral("D")});
        }
    } else if (c == t.zadnji() && prvi) {
        lista({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    }

    // Alignment.
    if (c == 0 || sadrzi(t.brojevi, c))
        f.align = CellAlign::Right;
    else if (c == t.kljuc)
        f.align = tekst == kUkupno || tekst == kSveukupno ? CellAlign::Right : CellAlign::Center;
    else if (c == 2 || c == 3)
        f.align = CellAlign::Center;
    else
        f.align = CellAlign::Left;

    // Colours.
    if (c == 0 || (ukupno && sadrzi(t.zakljucaniUkupno, c)) || (c == t.zadnji() && !prvi))
        f.background = kSivoBez;
    // Set after the beige so that silver wins in column 0. The last column is not in the list and
    // stays beige.
    if (sveukupno && sadrzi(t.zakljucaniSveukupno, c)) f.background = kSrebrna;
    // Text and background in the same colour hide the filler, while its text stays in the cell to
    // be recognised.
    if (punilo) {
        f.background = kSivoBez;
        f.foreground = kSivoBez;
    }

    // Hints.
    if (punilo) return;
    if (c == 2 && r + 1 < g.rowCount() && g.cellView(t.kljuc, r + 1) == kUkupno)
        f.hint = QString::fromUtf16(t.savjetStatusa);
    else if (c == 2 && ukupno)
        f.hint = QString::fromUtf16(t.savjetGubitka);
    else if (c == 3 && ukupno)
        f.hint = QString::fromUtf16(kSavjetOsnove);
    else if (c == t.zadnji() && prvi)
        f.hint = QString::fromUtf16(kSavjetOznake);
}

// The row limit 1 << 20 (1048576) reaches past the present rows, so the rule does not depend on
// the row count. Serial numbers lie outside the range and the labels are kept, so the blocks can
// still be found after a deletion.
std::vector<DeleteRule> brisanje(const OpisTablice& t) {
    return {{.range = CellRange::rows(kPrviRed, 1 << 20, 1, t.brisanjeDo),
             .text = QString(),
             .validate = false,
             .keeps = {kUkupno, kSveukupno}}};
}

}  // namespace veltrano::pd_ipo

/*
 * Works out what the printed statements show: the label texts by number and language, the footer
 * measures, the rows to print and the look of each line. napuni_polja_ispisa collects the labels
 * by calling ispis_polja for each number, which reads the general data and the fixed text tables.
 * redoviIspisa yields rows of cells, and the Nabrajanja functions expect fields in that order,
 * telling headings from ordinary lines by comparing the leading ones. No state is kept between
 * calls; sheet numbers run from 1, while the tables are indexed from 0.
 */
#include "forms/gfi/gfi_pod/gfi_ispis.h"

#include <QDate>
#include <array>
#include <initializer_list>

#include "forms/gfi/gfi_pod/gfi_jezik.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"
#include "platform/grid/sheet.h"

namespace veltrano::gfi {
namespace {

// The three languages of a label: Croatian, English, German.
struct Tekst3 {
    const char16_t* hr;
    const char16_t* en;
    const char16_t* de;
};

// Turns the combo's index into the position in the three-language tables: 2 gives 1, 3 gives 2,
// and 0, 1 or an unknown value gives 0, Croatian.
int jezikIspisa(int jezik) {
    return jezik == Engleski ? 1 : jezik == Njemacki ? 2 : 0;
}

QString izaberi(const Tekst3& t, int jezik) {
    const int j = jezikIspisa(jezik);
    return QString::fromUtf16(j == 1 ? t.en : j == 2 ? t.de : t.hr);
}

// Labels 4 to 18 that are the same on every sheet (13 is the date).
constexpr Tekst3 kStalni[] = {
    {u"(iznosi u eurima)", u"(in euros)", u"(in Euro)"},
    {u"Naziv obveznika", u"Enterpreneur", u"Unternehmen"},
    {u"OIB", u"Id. nu.", u"UST-ID"},
    {u"Adresa", u"Address", u"Adresse"},
    {u"Šifra djelatnosti", u"Production code", u"Produktions-Code"},
    {u"U", u"In", u"In"},
    {u"Oznaka vlasništva", u"Kind of ownership", u"Art des Eigentums"},
    {u"Voditelj računovodstva", u"Account manager", u"Kundenbetreuer"},
    {u"Osoba ovlaštena za zastupanje", u"Legal representative", u"Vertreter des Unternehmers"},
    {nullptr, nullptr, nullptr},
    {u"Naziv pozicije", u"Position", u"Beschreibung"},
    {u"AOP", u"EDP", u"EDV"},
    {u"Bilj.", u"No.", u"Nr. Erläut."},
    {u"Prethodna godina", u"Previous year", u"Vorjahr (Neto)"},
    {u"Tekuća godina", u"Current year", u"Laufendes Jahr (Netto)"},
};

// Indexed by sheet number minus 1. The third row repeats the Croatian text because
// napuni_polja_ispisa prints that sheet in Croatian whatever the language.
constexpr Tekst3 kObrasci[5] = {
    {u"Obrazac POD-BIL", u"Form POD-BIL", u"Formular POD-BIL"},
    {u"Obrazac POD-RDG", u"Form POD-RDG", u"Formular POD-RDG"},
    {u"Obrazac POD-DOP", u"Obrazac POD-DOP", u"Obrazac POD-DOP"},
    {u"Obrazac POD-NTI", u"Form POD-NTI", u"Formular POD-NTI"},
    {u"Obrazac POD-NTD", u"Form POD-NTD", u"Formular POD-NTD"},
};

// Passes on the error of datumIspisa when the row holds no valid date.
QString datumRijecima(const Grid& ref, int red, int jezik) {
    return DatumJezikom(datumIspisa(ref, red), jezik);
}

// The letters a to z as capitals, other letters as they are.
QString velikaAscii(const QString& t) {
    QString out = t;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return out;
}

// value() answers an empty text past the end, so a short line behaves as if its missing fields
// were empty.
QString polje(const QStringList& p, int i) {
    return p.value(i);
}

// Enters each name with the default look: visible, not bold, the design's width. The loops that
// hide a whole line walk over this map, so a component left out here would escape them.
RasporedRetka pocetak(std::initializer_list<const char16_t*> imena) {
    RasporedRetka r;
    for (const char16_t* i : imena) r[QString::fromUtf16(i)] = {};
    return r;
}

// Leaves the width alone, so a width set earlier survives. A name not yet in the map is added.
void postavi(RasporedRetka& r, std::initializer_list<const char16_t*> imena, bool vidljiva,
             bool podebljana) {
    for (const char16_t* i : imena) {
        Komponenta& k = r[QString::fromUtf16(i)];
        k.vidljiva = vidljiva;
        k.podebljana = podebljana;
    }
}

// Shared by both cash flows, which differ in component names and in the "*" test. An empty first
// field keeps the plain look, equal first two fields make a heading, and two different ones make a
// bold line with its amounts.
RasporedRetka novcaniTok(const QStringList& p, bool direktni) {
    const char16_t* m1 = direktni ? u"pp_poz_ntd_01" : u"pp_poz_nti_01";
    const char16_t* m2 = direktni ? u"pp_poz_ntd_02" : u"pp_poz_nti_02";
    const char16_t* m3 = direktni ? u"pp_poz_ntd_03" : u"pp_poz_nti_03";
    // The lists live as long as the program: a list built inside a condition
    // would not outlive it.
    static constexpr std::array<const char16_t*, 4> kIznosiNtd{
        u"pp_poz_ntd_aop", u"pp_poz_ntd_rbr", u"pp_poz_ntd_prt", u"pp_poz_ntd_tkc"};
    static constexpr std::array<const char16_t*, 4> kIznosiNti{u"pp_aop_nti", u"pp_rbr_nti",
                                                               u"pp_pret_nti", u"pp_tek_nti"};
    static constexpr std::array<const char16_t*, 4> kCrteNtd{u"ln_ntd_01", u"ln_ntd_02",
                                                             u"ln_ntd_03", u"ln_ntd_04"};
    static constexpr std::array<const char16_t*, 4> kCrteNti{u"ln_nti_01", u"ln_nti_02",
                                                             u"ln_nti_03", u"ln_nti_04"};
    const auto& iznosi = direktni ? kIznosiNtd : kIznosiNti;
    const auto& crte = direktni ? kCrteNtd : kCrteNti;
    RasporedRetka r = pocetak({m1, m2, m3});
    for (const char16_t* i : iznosi) r[QString::fromUtf16(i)] = {};
    for (const char16_t* i : crte) r[QString::fromUtf16(i)] = {};
    r[QString::fromUtf16(m1)].sirina = 73;
    const QString f1 = polje(p, 0), f2 = polje(p, 1);
    // Must come before the comparison below: two empty fields are equal as well and would be laid
    // out as a heading.
    if (f1.isEmpty()) return r;
    if (f1 == f2) {
        // Only a to z are raised, so "Cash flow" matches in any case, while the Croatian title
        // needs its Č already as a capital: "Novčani" becomes "NOVčANI" and does not match.
        const QString v = velikaAscii(f1);
        const bool naslov = v.startsWith(u"NOVČ") || v.startsWith(u"CASH FLOW") ||
                            v.startsWith(u"KAPITALFLUSS") || (direktni && v.startsWith(u'*'));
        // The text stands in both fields, so only the first component shows it. The amounts stay
        // visible for these lines.
        postavi(r, {m2, m3}, false, false);
        if (naslov) {
            Komponenta& k = r[QString::fromUtf16(m1)];
            // A title gets 150 mm instead of the 73 set above, and loses the lines; other headings
            // keep 73 and their lines.
            k.sirina = 150;
            k.podebljana = true;
            for (const char16_t* i : crte) r[QString::fromUtf16(i)].vidljiva = false;
        }
        return r;
    }
    // The first two fields carry the text here, so the third component is hidden and the rest
    // turns bold.
    r[QString::fromUtf16(m3)].vidljiva = false;
    postavi(r, {m1, m2}, true, true);
    for (const char16_t* i : iznosi) r[QString::fromUtf16(i)].podebljana = true;
    return r;
}

}  // namespace

// At most one final dot is taken off: "31.12.2024." is read, "31.12.2024.." is refused. The error
// quotes the cell as typed, before trimming.
QDate datumIspisa(const Grid& ref, int red) {
    QString t = ref.cell(1, red).trimmed();
    if (t.endsWith(u'.')) t.chop(1);
    const QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        throw Error(QStringLiteral("Osnovni podaci, redak %1: \"%2\" nije ispravan datum, pa se "
                                   "izvještaj ne može ispisati. Upišite datum kao dd.mm.gggg.")
                        .arg(red)
                        .arg(ref.cell(1, red)));
    return d;
}

// A sheet number outside 1 to 5 gives an empty text.
QString prefiksIspisa(int brojLista) {
    static const char16_t* const kPrefiksi[5] = {u"lb_bil_r_", u"lb_rdg_r_", u"lb_dop_r_",
                                                 u"lb_nti_r_", u"lb_ntd_r_"};
    return brojLista >= 1 && brojLista <= 5 ? QString::fromUtf16(kPrefiksi[brojLista - 1])
                                            : QString();
}

// The switch handles the labels that depend on the sheet or the general data; the other numbers
// from 4 to 18 come from kStalni. An unknown sheet or label number gives an empty text, not an
// error.
QString ispis_polja(int n, int jezik, int brojLista, const Grid& ref) {
    if (brojLista < 1 || brojLista > 5) return {};
    const int l = brojLista - 1;
    const int j = jezikIspisa(jezik);
    const auto r = [&ref](int red) { return ref.cell(1, red); };
    switch (n) {
        case 1:
            // Only the first title line is used. The dates passed are constants, so this label
            // does not read rows 2 and 3 and a bad date there cannot stop it.
            return naslovLista(static_cast<List>(l), jezik, QDate(2000, 1, 1), QDate(2000, 1, 1))
                .prvi;
        // The balance sheet states a single day and needs row 3 only; the other sheets state a
        // period and need row 2 as well. Row 3 is read first, so it is the one named when both are
        // bad.
        case 2: {
            const QString d3 = datumRijecima(ref, 3, jezik);
            if (brojLista == IspisBil)
                return (j == 1 ? u"As of " : j == 2 ? u"Stand zum " : u"stanje na dan ") + d3;
            const QString d2 = datumRijecima(ref, 2, jezik);
            if (j == 1) return u"For the period from " + d2 + u" to " + d3;
            if (j == 2) return u"für die Zeit vom " + d2 + u" bis zum " + d3;
            return u"za razdoblje od " + d2 + u" do " + d3;
        }
        case 3:
            return izaberi(kObrasci[l], jezik);
        case 13:
            return datumRijecima(ref, 54, jezik);
        case 19:
        case 25:
            return r(15);
        case 20:
            return r(12);
        case 21:
            // The separators are fixed, so the comma and the two spaces remain even when the cells
            // are empty.
            return r(18) + u", " + r(16) + u"  " + r(17);
        case 22:
            return r(24);
        case 23:
            return r(55);
        case 24:
            return r(29);
        default:
            break;
    }
    // Label 4 is entry 0, so 16 gives entry 12, "Bilj.". Entry 9 holds null pointers and would
    // belong to 13, which the switch has already answered.
    if (n >= 4 && n <= 18) return izaberi(kStalni[n - 4], jezik);
    return {};
}

// Labels 2 and 13 are among those filled, so one bad date in a row they need throws and no labels
// are returned at all.
std::map<QString, QString> napuni_polja_ispisa(const QString& prefiks, int jezik, int brojLista,
                                               const Grid& ref) {
    // Changed before the loop, so the dates come out in Croatian too, not just the fixed texts.
    if (brojLista == IspisDop) jezik = Hrvatski;
    std::map<QString, QString> out;
    for (int n = 1; n <= 25; ++n) {
        // Label 16 is the heading of the note column; its key is left out of the map, not set to
        // an empty text.
        if (brojLista == IspisDop && n == 16) continue;
        out[prefiks + QString::number(n)] = ispis_polja(n, jezik, brojLista, ref);
    }
    return out;
}

// For profit and loss in English the entry is {20, 17}: a band 20 mm high with the number at 17
// mm. A sheet without an entry returns postoji false, and its zeros are then not measures to
// apply.
Podnozje podnozjeIspisa(int brojLista, int jezik) {
    // Croatian, English, German: height and the page number's top.
    struct Red {
        int broj;
        std::array<std::pair<double, double>, 3> mjere;
    };
    constexpr Red kPodnozja[] = {
        {IspisBil, {{{11, 6}, {14, 9}, {10, 7}}}},
        {IspisRdg, {{{22, 17}, {20, 17}, {12, 3}}}},
        {IspisNti, {{{20, 15}, {42, 37}, {42, 37}}}},
        {IspisNtd, {{{28, 27}, {42, 33}, {32, 27}}}},
    };
    for (const Red& r : kPodnozja)
        if (r.broj == brojLista) {
            const auto& m = r.mjere[size_t(jezikIspisa(jezik))];
            return {m.first, m.second, true};
        }
    return {};
}

// Different first two fields with the first one filled make a bold line with its amounts; equal
// ones leave only the first component. An empty first field with a filled second keeps the plain
// look.
RasporedRetka Nabrajanja_bil(const QStringList& p) {
    RasporedRetka r = pocetak({u"pp_poz_bil_01", u"pp_poz_bil_02", u"pp_poz_bil_03", u"pp_aop_bil",
                               u"pp_rbr_bil", u"pp_pret_bil", u"pp_tek_bil", u"ln_bil_01",
                               u"ln_bil_02", u"ln_bil_03", u"ln_bil_04"});
    const QString f1 = polje(p, 0), f2 = polje(p, 1);
    if (!f1.isEmpty() && f1 != f2) {
        postavi(r,
                {u"pp_poz_bil_01", u"pp_poz_bil_02", u"pp_aop_bil", u"pp_rbr_bil", u"pp_pret_bil",
                 u"pp_tek_bil"},
                true, true);
        r[QStringLiteral("pp_poz_bil_03")] = {false, true, 0};
    } else if (f1 == f2) {
        // Everything is hidden first, lines and amounts included, and then the heading alone is
        // shown again; the reverse order would hide it too.
        for (auto& [ime, k] : r) k.vidljiva = false;
        r[QStringLiteral("pp_poz_bil_01")] = {true, true, 0};
    }
    return r;
}

// Goes one level deeper than the balance sheet. Equal first two fields make a heading, a filled
// first field a bold line from components 1 and 2, and with the first empty, a second that differs
// from the third a bold line from 2 and 3. Anything else keeps the plain look.
RasporedRetka Nabrajanja_rdg(const QStringList& p) {
    RasporedRetka r =
        pocetak({u"pp_poz_1", u"pp_poz_2", u"pp_poz_3", u"pp_poz_4", u"pp_rdg_aop", u"pp_rdg_rbr",
                 u"pp_rdg_preth", u"pp_rdg_tekuc", u"ln_01", u"ln_02", u"ln_03", u"ln_04"});
    const QString p1 = polje(p, 0), p2 = polje(p, 1), p3 = polje(p, 2);
    const std::initializer_list<const char16_t*> iznosi = {u"pp_rdg_aop", u"pp_rdg_rbr",
                                                           u"pp_rdg_preth", u"pp_rdg_tekuc"};
    if (!p1.isEmpty() && p1 == p2) {
        for (auto& [ime, k] : r) k.vidljiva = false;
        r[QStringLiteral("pp_poz_1")] = {true, true, 0};
    } else if (!p1.isEmpty()) {
        postavi(r, {u"pp_poz_3", u"pp_poz_4"}, false, false);
        postavi(r, {u"pp_poz_1", u"pp_poz_2"}, true, true);
        postavi(r, iznosi, true, true);
    } else if (!p2.isEmpty() && p2 != p3) {
        // Component 1 is not touched and stays visible but not bold; its field is empty on such a
        // line.
        postavi(r, {u"pp_poz_4"}, false, false);
        postavi(r, {u"pp_poz_2", u"pp_poz_3"}, true, true);
        postavi(r, iznosi, true, true);
    }
    return r;
}

// Lines whose first two fields differ keep the plain look. Of the equal ones, those starting with
// "Kont", in exactly this case, keep their amounts and only turn the text bold; the others shrink
// to the heading alone.
RasporedRetka Nabrajanja_dop(const QStringList& p) {
    RasporedRetka r =
        pocetak({u"pp_dop_001", u"pp_dop_002", u"pp_dop_0aop", u"pp_dop_0pret", u"pp_dop_0tek"});
    const QString f1 = polje(p, 0), f2 = polje(p, 1);
    if (f1 != f2) return r;
    if (f1.left(4) != u"Kont") {
        for (auto& [ime, k] : r) k.vidljiva = false;
        r[QStringLiteral("pp_dop_001")] = {true, true, 0};
    } else {
        r[QStringLiteral("pp_dop_002")].vidljiva = false;
        r[QStringLiteral("pp_dop_001")].podebljana = true;
    }
    return r;
}

RasporedRetka Nabrajanja_nti(const QStringList& p) {
    return novcaniTok(p, false);
}

RasporedRetka Nabrajanja_ntd(const QStringList& p) {
    return novcaniTok(p, true);
}

// Rows 0 and 1 are not printed. For sheet 2 the result is rows 2 to 108 with eight cells each; a
// shorter grid gives fewer rows, and an unknown sheet number gives none.
QList<QStringList> redoviIspisa(const SheetGrid& list, int brojLista) {
    const Grid& g = list.grid();
    struct Opseg {
        int zadnjiRed, zadnjiStupac;
    };
    // The entries follow BrojIspisa, as last row and last column, both inclusive.
    constexpr Opseg kOpsezi[5] = {{130, 6}, {108, 7}, {82, 4}, {54, 6}, {48, 6}};
    QList<QStringList> out;
    if (brojLista < 1 || brojLista > 5) return out;
    const Opseg o = kOpsezi[brojLista - 1];
    for (int r = 2; r <= o.zadnjiRed && r < g.rowCount(); ++r) {
        // A column the grid lacks is filled with an empty text, so each row has the same number of
        // fields and their positions hold for the layouts.
        QStringList red;
        for (int c = 0; c <= o.zadnjiStupac; ++c)
            red << (c < g.colCount() ? list.printText(c, r) : QString());
        out << red;
    }
    return out;
}

// The label's number is also the grid row. Cells are copied as they stand, so a bad date does not
// throw here, unlike in ispis_polja.
std::map<QString, QString> ispis_referentna(const Grid& ref) {
    std::map<QString, QString> out;
    const QString p = QStringLiteral("bila_ref_p_");
    for (int n = 1; n <= 53; ++n) {
        if ((n >= 2 && n <= 5) || n == 44) continue;
        out[p + QString::number(n)] = ref.cell(1, n);
    }
    // These rows give two labels each: row 6 fills "bila_ref_p_6" from column 1 and
    // "bila_ref_p_6_str" from column 2.
    for (int n : {6, 7, 22, 23, 25, 26, 28, 29})
        out[p + QString::number(n) + QStringLiteral("_str")] = ref.cell(2, n);
    return out;
}

}  // namespace veltrano::gfi

/*
 * Carries out the window's commands on the cells of its sheets: fills the general data from a
 * client or an accounting service, empties a sheet for a new statement and moves the current
 * year's figures into the previous year's column. The commands get their sheet from GfiPod, and
 * small tables give the rows and columns that differ between statements. The county is found in
 * two steps, from the municipality code to a number and from the number to a name. The carry-over
 * parses the whole column before it writes, so a bad amount leaves the sheet unchanged.
 */
#include "forms/gfi/gfi_pod/gfi_okvir.h"

#include <optional>
#include <vector>

#include "forms/gfi/gfi_pod/gfi_pod.h"
#include "forms/gfi/gfi_pod/referentna.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/grid/grid.h"
#include "platform/grid/sheet.h"

namespace veltrano::gfi {
namespace {

// The position is the county number less one, so ZupanijaNazivIzSifre depends on this order: "1"
// reads the first entry and "21" the last.
constexpr const char16_t* kZupanije[21] = {u"ZAGREBAČKA ŽUPANIJA",
                                           u"KRAPINSKO-ZAGORSKA ŽUPANIJA",
                                           u"SISAČKO-MOSLAVAČKA ŽUPANIJA",
                                           u"KARLOVAČKA ŽUPANIJA",
                                           u"VARAŽDINSKA ŽUPANIJA",
                                           u"KOPRIVNIČKO-KRIŽEVAČKA ŽUPANIJA",
                                           u"BJELOVARSKO-BILOGORSKA ŽUPANIJA",
                                           u"PRIMORSKO-GORANSKA ŽUPANIJA",
                                           u"LIČKO-SENJSKA ŽUPANIJA",
                                           u"VIROVITIČKO-PODRAVSKA ŽUPANIJA",
                                           u"POŽEŠKO-SLAVONSKA ŽUPANIJA",
                                           u"BRODSKO-POSAVSKA ŽUPANIJA",
                                           u"ZADARSKA ŽUPANIJA",
                                           u"OSJEČKO-BARANJSKA ŽUPANIJA",
                                           u"ŠIBENSKO-KNINSKA ŽUPANIJA",
                                           u"VUKOVARSKO-SRIJEMSKA ŽUPANIJA",
                                           u"SPLITSKO-DALMATINSKA ŽUPANIJA",
                                           u"ISTARSKA ŽUPANIJA",
                                           u"DUBROVAČKO-NERETVANSKA ŽUPANIJA",
                                           u"MEĐIMURSKA ŽUPANIJA",
                                           u"GRAD ZAGREB"};

// The sheet, rows and current-year column of the carry-over by page; page 0
// works on the balance sheet.
struct Prijenos {
    int stranica, prviRed, tekuci;
};
// The previous-year column is not listed, because tekuca_prethodna writes to tekuci - 1: column 5
// in POD-BIL, 6 in RDG and 3 in POD-DOP.
constexpr Prijenos kPrijenosi[] = {
    {TsPodBil, 3, 6}, {TsPodRdg, 2, 7}, {TsPodDop, 3, 4}, {TsPodNti, 3, 6}, {TsPodNtd, 3, 6}};

}  // namespace

int TraziBrRedaGFI(Grid& grid, int stupac, const QString& tekst) {
    for (int c = 0; c < grid.colCount(); ++c)
        for (int r = 0; r < grid.rowCount(); ++r)
            if (grid.cell(c, r).compare(tekst, Qt::CaseInsensitive) == 0) {
                // Columns are searched from the left, so a match right of stupac proves that the
                // permitted columns hold none and the search can stop.
                if (c > stupac) return 0;
                // The current cell is kept out of the fixed columns: with one fixed column, a
                // match in column 0 selects column 1 of that row.
                grid.setCurrentCell(grid.fixedCols() <= c ? c : grid.fixedCols(), r);
                return r;
            }
    return 0;
}

QString ZupanijaIzGrada(Grid& sg_gradovi, const QString& sifraGrada) {
    if (sifraGrada.isEmpty()) return {};
    // The code may stand in column 0 or 1. The lookup also moves the current row of the towns'
    // grid, and a result of 0 counts as not found, so a match in row 0 gives no county.
    const int red = TraziBrRedaGFI(sg_gradovi, 1, sifraGrada);
    return red > 0 ? sg_gradovi.cell(3, red) : QString();
}

QString ZupanijaNazivIzSifre(const QString& broj) {
    bool ok = false;
    const int n = broj.toInt(&ok);
    // Turning the number back into text rejects other spellings of a valid number: "07" parses as
    // 7 but differs from "7", so it gives an empty name.
    if (!ok || n < 1 || n > 21 || broj != QString::number(n)) return {};
    return QString::fromUtf16(kZupanije[n - 1]);
}

void KlijentUGfi(GfiPod& gfi, const TKlijent& k) {
    Grid& g = gfi.sg_referentna().grid();
    const std::pair<int, QString> polja[] = {
        {12, k[TKlijent::Oib]},
        {13, k[TKlijent::MbJmbg]},
        {14, k[TKlijent::Mbs]},
        {15, k[TKlijent::Naziv]},
        {16, k[TKlijent::Pbr]},
        {17, k[TKlijent::Mjesto]},
        {18, k[TKlijent::Ulica] + u' ' + k[TKlijent::Broj]},
        {19, k[TKlijent::Email]},
        {21, k[TKlijent::Www]},
        {22, k[TKlijent::SifraOpcine]},
        {24, k[TKlijent::SifraDjelatnosti]},
    };
    for (const auto& [red, tekst] : polja) g.setCell(1, red, tekst);
    // The municipality code must already stand in row 22, which the loop above has written. A code
    // without a match empties the county number and, through it, the name in column 2, so the
    // county of an earlier client does not remain.
    g.setCell(1, referentna::Zupanija, ZupanijaIzGrada(gfi.sg_gradovi(), g.cell(1, 22)));
    g.setCell(2, referentna::Zupanija, ZupanijaNazivIzSifre(g.cell(1, referentna::Zupanija)));
}

void ServisUGfi(GfiPod& gfi, const PodaciServisa& s) {
    Grid& g = gfi.sg_referentna().grid();
    g.setCell(1, 38, s.mbServisa);
    g.setCell(1, 39, s.firma);
    g.setCell(1, 40, s.osobaKontakt);
    g.setCell(1, 41, s.pozivni + u' ' + s.telefon);
    g.setCell(1, 42, s.email);
    g.setCell(1, 43, s.voditelj);
    g.setCell(1, 55, s.mjesto);
}

void bt_noviClick(GfiPod& gfi, int stranica) {
    if (stranica == TsReferentna) {
        Grid& g = gfi.sg_referentna().grid();
        for (int r = 1; r <= 56 && r < g.rowCount(); ++r) {
            // The period has to survive, because GfiPod::ZaglavljeForma reads it for the titles
            // and throws on a cell that is no date.
            if (r == referentna::Od || r == referentna::Do || r == referentna::DatumIzrade)
                continue;
            g.setCell(1, r, QString());
            g.setCell(2, r, QString());
        }
        // A new statement starts with the year of its period and no county
        // or country chosen.
        ref_merge(gfi.sg_referentna(), true);
        return;
    }
    // The first figure column and the first row of each statement.
    struct Novi {
        int stranica, prviStupac, zadnjiStupac, prviRed;
    };
    // prviRed and zadnjiStupac equal prviRed and tekuci in kPrijenosi, so a change to a sheet's
    // columns or header rows belongs in both tables. A page without an entry, such as TsRadna, is
    // left as it is.
    constexpr Novi kNovi[] = {
        {TsPodBil, 4, 6, 3}, {TsPodRdg, 5, 7, 2}, {TsPodDop, 3, 4, 3},
        {TsPodNti, 4, 6, 3}, {TsPodNtd, 4, 6, 3},
    };
    for (const Novi& n : kNovi) {
        if (n.stranica != stranica) continue;
        Grid& g = gfi.listStranice(stranica).grid();
        for (int r = n.prviRed; r < g.rowCount(); ++r)
            for (int c = n.prviStupac; c <= n.zadnjiStupac; ++c) g.setCell(c, r, QString());
    }
}

void tekuca_prethodna(SheetGrid& list, int prvi, int zadnji, int tekuci, bool euri) {
    Grid& g = list.grid();
    // An empty optional stands for an empty cell and keeps it apart from an amount of zero: the
    // first empties the previous year, the second writes a formatted zero there.
    std::vector<std::optional<long double>> iznosi;
    for (int r = prvi; r <= zadnji; ++r) {
        const QString t = g.cell(tekuci, r);
        if (t.trimmed().isEmpty()) {
            iznosi.emplace_back();
            continue;
        }
        long double v = 0;
        if (!TekstUBrojProvjera(t, v))
            throw Error(QStringLiteral("%1, redak %2: \"%3\" nije broj, pa tekuća godina nije "
                                       "prenesena u prethodnu.")
                            .arg(list.name())
                            .arg(r)
                            .arg(t));
        // With euri, 7534.50 is stored as 7534.50 / 7.5345 = 1000; rounding to cents waits for the
        // second pass.
        iznosi.emplace_back(euri ? v / TecajEura : v);
    }
    for (int r = prvi; r <= zadnji; ++r) {
        // Row r was stored at r - prvi: with prvi 3, row 5 reads entry 2. The first pass adds one
        // entry for every row, empty ones included, which keeps the two in step.
        const std::optional<long double>& v = iznosi[size_t(r - prvi)];
        g.setCell(tekuci - 1, r, v ? BrojUIznos(Zaokruzi2(*v)) : QString());
        g.setCell(tekuci, r, QString());
    }
}

void bt_tek_prethodnaClick(GfiPod& gfi, int stranica, bool euri) {
    const int s = stranica == TsReferentna ? TsPodBil : stranica;
    // A page missing from the table, such as TsObrasci, matches nothing, and the command ends
    // without a change.
    for (const Prijenos& p : kPrijenosi)
        if (p.stranica == s) {
            SheetGrid& list = gfi.listStranice(s);
            tekuca_prethodna(list, p.prviRed, GfiPod::zadnjiRed(list), p.tekuci, euri);
        }
}

}  // namespace veltrano::gfi

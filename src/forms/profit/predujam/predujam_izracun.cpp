/*
 * Keeps the derived amounts of four tax calculators current on named form fields. PoveziIzracune
 * registers the fields that PoljaIzracuna lists, gives each of them a change handler and then puts
 * in the starting rates. From then on a change in a field runs izracunaj for that field's
 * calculator, which reads its inputs by name and writes the results back into the same registry.
 * Fixed and starting rates come from the row of kStope with the latest year. The calculators are
 * joined only by the field names and by one flag that stops a calculation from starting another.
 */
#include "forms/profit/predujam/predujam_izracun.h"

#include <algorithm>
#include <memory>

#include "platform/controls/controls.h"

namespace veltrano::predujam {
namespace {

using S = QString;
using K = ControlKind;

// The rates by the year they were set for; a later year adds a row.
constexpr StopeIzracuna kStope[] = {
    {2016, 12, 18, 1.164958L, 40, 1.66666L},
};

long double v(const ControlRegistry& k, const char* ime) {
    return k.get<AmountControl>(QString::fromLatin1(ime)).value();
}

void postavi(ControlRegistry& k, const char* ime, long double x) {
    k.get<AmountControl>(QString::fromLatin1(ime)).setValue(x);
}

// A share of a base at a rate when both are above zero.
long double udio(long double osnovica, long double stopa) {
    // A zero or negative base or rate gives 0, so no tax turns negative: 1000 at 12 gives 120,
    // while -200 at 12 gives 0.
    return osnovica > 0 && stopa > 0 ? osnovica * stopa / 100 : 0;
}

// The order of the lines within a case matters, because later lines read back the fields that
// earlier ones have just set.
void izracunaj(ControlRegistry& k, int izracun) {
    const StopeIzracuna& st = StopeIzracunaZadnje();
    switch (izracun) {
        case 0:
            // A share of 1000 at 12 and 18 per cent gives a tax of 120, a surtax of 21.6 counted
            // on the tax and not on the share, 141.6 together and 858.4 net.
            postavi(k, "ce_0_4", udio(v(k, "ce_0_1"), v(k, "ce_0_2")));
            postavi(k, "ce_0_5", udio(v(k, "ce_0_4"), v(k, "ce_0_3")));
            postavi(k, "ce_0_6", v(k, "ce_0_4") + v(k, "ce_0_5"));
            postavi(k, "ce_0_7", v(k, "ce_0_1") - v(k, "ce_0_6"));
            break;
        case 1: {
            const bool zahtjev = k.get<CheckBoxControl>(S("cb_zahtjev")).checked();
            // A ticked request applies the lower of the two rates, so a treaty rate above the
            // statutory one changes nothing: 12 against 15 stays 12, 12 against 5 becomes 5.
            postavi(k, "ce_1_4",
                    zahtjev ? std::min(v(k, "ce_1_2"), v(k, "ce_1_3")) : v(k, "ce_1_2"));
            postavi(k, "ce_1_5", udio(v(k, "ce_1_1"), v(k, "ce_1_4")));
            postavi(k, "ce_1_6", v(k, "ce_1_1") - v(k, "ce_1_5"));
            break;
        }
        case 2:
            // Goes from net to gross: 1000 times 1.164958 is 1164.958, on which 12 per cent is
            // about 139.79 and 18 per cent of that about 25.16. Together they are about 164.96,
            // the gap between gross and net. The coefficient is an input of its own and does not
            // follow the two rates, so the net shown is the amount entered.
            postavi(k, "ce_2_3", v(k, "ce_2_1") * v(k, "ce_2_2"));
            postavi(k, "ce_2_5", udio(v(k, "ce_2_3"), v(k, "ce_2_4")));
            postavi(k, "ce_2_6", udio(v(k, "ce_2_5"), v(k, "ce_2_9")));
            postavi(k, "ce_2_7", v(k, "ce_2_5") + v(k, "ce_2_6"));
            postavi(k, "ce_2_8", v(k, "ce_2_1"));
            break;
        default:
            // An advance of 1000 with 400 covered by profit leaves 600 uncovered, taxed at 72. The
            // remaining 528 times 1.66666 is about 880, 40 per cent of it about 352, and less the
            // 72 already charged about 280 is still due. These rates come from the table and not
            // from fields. If more is covered than was advanced, udio holds both taxes on the
            // uncovered part at 0.
            postavi(k, "ce_3_2", udio(v(k, "ce_3_1"), st.porez));
            postavi(k, "ce_3_3", v(k, "ce_3_1") - v(k, "ce_3_2"));
            postavi(k, "ce_3_5", udio(v(k, "ce_3_4"), st.porez));
            postavi(k, "ce_3_6", v(k, "ce_3_1") - v(k, "ce_3_4"));
            postavi(k, "ce_3_7", udio(v(k, "ce_3_6"), st.porez));
            postavi(k, "ce_3_8", (v(k, "ce_3_6") - v(k, "ce_3_7")) * st.faktor);
            postavi(k, "ce_3_9", udio(v(k, "ce_3_8"), st.izuzimanje));
            postavi(k, "ce_3_10", v(k, "ce_3_7"));
            postavi(k, "ce_3_11", v(k, "ce_3_9") - v(k, "ce_3_10"));
            break;
    }
}

}  // namespace

const StopeIzracuna& StopeIzracunaZadnje() {
    // The rows may stand in any order, but the table must not be empty, since the result is
    // dereferenced. The reference points into the static table and stays valid.
    return *std::max_element(std::begin(kStope), std::end(kStope),
                             [](const auto& a, const auto& b) { return a.godina < b.godina; });
}

QStringList NaziviIzracuna() {
    // The position of a caption is the calculator's number as PoljaIzracuna and izracunaj take it,
    // so the three must keep the same order.
    return {S("Obračun poreza na dohodak od kapitala za fizičku osobu rezidenta"),
            S("Obračun poreza na dohodak od kapitala za fizičku i pravnu osobu nerezidenta"),
            S("Obračun poreza na dohodak u naravi za fizičku osobu rezidenta"),
            S("Porez na dohodak od izuzimanja")};
}

FieldTable PoljaIzracuna(int izracun) {
    // The names must match those izracunaj uses, letter for letter. Here too, any number other
    // than 0 to 2 means the fourth calculator.
    switch (izracun) {
        case 0:
            return {{S("Udio u dobitku"), S("ce_0_1"), K::Amount},
                    {S("Stopa poreza na dohodak od kapitala"), S("ce_0_2"), K::Amount},
                    {S("Stopa prireza porezu na dohodak od kapitala"), S("ce_0_3"), K::Amount},
                    {S("Porez na dohodak od kapitala"), S("ce_0_4"), K::Amount},
                    {S("Prirez porezu na dohodak"), S("ce_0_5"), K::Amount},
                    {S("Porez na dohodak i prirez porezu na dohodak"), S("ce_0_6"), K::Amount},
                    {S("Neto za isplatu predujma dividende"), S("ce_0_7"), K::Amount}};
        case 1:
            return {{S("Udio u dobitku"), S("ce_1_1"), K::Amount},
                    {S("Stopa poreza na dohodak od kapitala -prema čl. 51. st. 4. Zakona o "
                       "porezu na dohodak"),
                     S("ce_1_2"), K::Amount},
                    {S("Stopa poreza na dohodak prema čl. 10 ugovora o izbjegavanju dvostrukog "
                       "oporezivanja"),
                     S("ce_1_3"), K::Amount},
                    {S("Zahtjev"), S("cb_zahtjev"), K::CheckBox},
                    {S("Stopa poreza koja se primjenjuje"), S("ce_1_4"), K::Amount},
                    {S("Porez na dohodak od kapitala"), S("ce_1_5"), K::Amount},
                    {S("Neto za isplatu predujma dividende"), S("ce_1_6"), K::Amount}};
        case 2:
            // The rows follow the order on the form and not the numbers: ce_2_9, the surtax rate,
            // stands before the ce_2_6 computed from it.
            return {{S("Udio u dobitku (neto primitak)"), S("ce_2_1"), K::Amount},
                    {S("Koeficijent za preračun iz neta u bruto"), S("ce_2_2"), K::Amount},
                    {S("Bruto svota primitka"), S("ce_2_3"), K::Amount},
                    {S("Stopa poreza na dohodak prema čl. 51. Zakona o porezu na dohodak"),
                     S("ce_2_4"), K::Amount},
                    {S("Porez na dohodak od kapitala"), S("ce_2_5"), K::Amount},
                    {S("Stopa prireza porezu na dohodak"), S("ce_2_9"), K::Amount},
                    {S("Prirez porezu na dohodak"), S("ce_2_6"), K::Amount},
                    {S("Porez na dohodak od kapitala i prirez"), S("ce_2_7"), K::Amount},
                    {S("Neto za isplatu predujma dividende"), S("ce_2_8"), K::Amount}};
        default:
            return {{S("Predujam udjela u dobitku (bruto)"), S("ce_3_1"), K::Amount},
                    {S("Obračunani porez na dohodak od kapitala"), S("ce_3_2"), K::Amount},
                    {S("Neto isplata predujma udjela u dobitku"), S("ce_3_3"), K::Amount},
                    {S("Svota predujma \"pokrivena\" ostvarenim dobitkom"), S("ce_3_4"), K::Amount},
                    {S("Porez na dohodak od udjela u dobitku"), S("ce_3_5"), K::Amount},
                    {S("Svota predujma koja nije \"pokrivena\" ostvarenim dobitkom - dohodak od "
                       "kapitala po osnovi izuzimanja"),
                     S("ce_3_6"), K::Amount},
                    {S("Porez na dohodak od kapitala koji nije \"pokriven\" ostvarenim dobitkom"),
                     S("ce_3_7"), K::Amount},
                    {S("Bruto svota izuzimanja"), S("ce_3_8"), K::Amount},
                    {S("Porez na dohodak od izuzimanja"), S("ce_3_9"), K::Amount},
                    {S("Priznani porez na dohodak od kapitala - za preknjiženje (čl. 73. st. 12. "
                       "Pravilnika o porezu na dohodak)"),
                     S("ce_3_10"), K::Amount},
                    {S("Razlika poreza za uplatu"), S("ce_3_11"), K::Amount}};
    }
}

void PoveziIzracune(ControlRegistry& k) {
    const StopeIzracuna& st = StopeIzracunaZadnje();
    // One flag is shared by the handlers of all four calculators and lives as long as any of them
    // holds it.
    auto racuna = std::make_shared<bool>(false);
    for (int i = 0; i < 4; ++i) {
        const FieldTable t = PoljaIzracuna(i);
        // The fields must be in the registry before the loop below can look them up to attach the
        // handlers.
        k.addFields(t);
        for (const FieldRow& f : t)
            k.get(f.name).setOnChange([&k, i, racuna] {
                // The derived fields set here run this again; one pass does all.
                if (*racuna) return;
                *racuna = true;
                // The flag has to be cleared on an exception too, or every later change in any
                // calculator would be ignored.
                try {
                    izracunaj(k, i);
                } catch (...) {
                    *racuna = false;
                    throw;
                }
                *racuna = false;
            });
    }
    k.get<AmountControl>(S("ce_2_2")).setFormat(6);
    // The handlers are already attached, so a starting rate that changes a field also computes its
    // calculator. The rates in ce_1_3, ce_2_4 and ce_2_9 get no starting value here.
    postavi(k, "ce_0_2", st.porez);
    postavi(k, "ce_0_3", st.prirez);
    postavi(k, "ce_1_2", st.porez);
    postavi(k, "ce_2_2", st.koeficijent);
}

}  // namespace veltrano::predujam

/*
 * Keeps the amounts of a VAT return consistent while the user types. The constructor attaches
 * change handlers to the fields named in the table; a handler derives the matching base or tax
 * according to the mode, then reruns the totals. Values are passed on through the controls
 * themselves, so a later total reads what an earlier one wrote.
 */
#include "forms/vat/pdv_redci.h"

#include "platform/base/zaokruzivanje_parno.h"

namespace veltrano::vat {

using S = QString;

long double PorezIzOsnovice(long double osnovica, int stopa) {
    // A base with two decimals times a whole percentage has at most four decimals, so rounding
    // only removes binary noise: 10.55 at 23 % gives 2.4265.
    return zaokruziParno(osnovica * stopa / 100.0L, 4);
}

long double OsnovicaIzPoreza(long double porez, int stopa) {
    // The division rarely ends: a tax of 10 at 23 % gives 43.4783. The rate must not be zero.
    return zaokruziParno(porez * 100.0L / stopa, 4);
}

const std::vector<ZbrojPolja>& ZbrojeviPdvk() {
    // Order matters, as each sum must follow those it reads: 9 before 7, 7 and 13 before 6, 14 and
    // 26 before 34, 34 before 36. With 14 = 1000, 26 = 400 and 35 = 50, field 34 becomes 600 and
    // 36 becomes 650.
    static const std::vector<ZbrojPolja> z = {
        {9, {19, 21, 10, 11}},
        {7, {8, 9, 12}},
        {13, {15, 17, 61, 23}},
        {6, {7, 13}},
        {25, {38, 27, 63, 29, 43, 31, 65}},
        {14, {16, 18, 62, 24}},
        {26, {39, 28, 64, 30, 44, 32, 66, 33}},
        {34, {14, -26}},
        {36, {34, 35}},
    };
    return z;
}

ZaglavljeObveznika ZaglavljePdvk() {
    ZaglavljeObveznika z;
    // Names are matched to members by position; the empty braces hold the place of entries without
    // a field here.
    z.obveznik = {S("pdvk74"),
                  S("pdvk75"),
                  S("pdvk76"),
                  S("pdvk77"),
                  S("pdvk78"),
                  S("pdvk79"),
                  S("pdvk41"),
                  S("pdvk4"),
                  S("pdvk80"),
                  {},
                  {},
                  S("cb_pdvk_pu"),
                  S("cb_pdvk_is"),
                  {{TKlijent::SifraDjelatnosti, S("pdvk40")}}};
    z.servis = {S("pdvk81"), S("pdvk82"), S("pdvk83"), S("pdvk84"), S("pdvk37"), S("pdvk5"),
                {},          {},          S("pdvk72"), S("pdvk71"), true};
    return z;
}

void PripremiVerzijuPdv(ComboControl& verzija) {
    // The item order is tied to NatpisII1 and NatpisIII1, where index 0 selects the 2012 captions
    // and any other index those of 2013.
    verzija.setItems({S("za 2012. godinu"), S("za 2013. godinu")});
    verzija.setItemIndex(1);
    verzija.setHint(
        S("2012. godina - u točkama II.1 i III.1. stopa PDV-a je 10%\r\n2013. godina - u "
          "točkama II.1 i III.1. stope PDV-a su 5% i 10%"));
}

QString NatpisII1(int verzija) {
    return verzija == 0 ? S("(čl. 2. st. 1. toč. 1a. i 1b., čl. 3. st. 5., čl. 4. st. 4., čl. 7. "
                            "st. 1. i 4. i čl. 15. st. 8. Zakona) po stopi od 10%")
                        : S("(čl. 2. st. 1. toč. 1a. i 1b., čl. 3. st. 5., čl. 4. st. 4., čl. 7. "
                            "st. 1. i 4. i čl. 15. st. 8. Zakona) po stopi od 5% i 10%");
}

QString NatpisIII1(int verzija) {
    return verzija == 0 ? S("(čl. 20. st. 1., 9., 10. i 11. Zakona) po stopi od 10%")
                        : S("(čl. 20. st. 1., 9., 10. i 11. Zakona) po stopi od 5% i 10%");
}

RedciPdvStari::RedciPdvStari(const RedciPdv& tablica, ControlRegistry& kontrole, QObject* parent)
    : QObject(parent), t_(tablica), kontrole_(kontrole) {
    auto& nacin = kontrole_.get<RadioGroupControl>(t_.nacin);
    // The positions of these items are the mode numbers the handlers compare with. No handler is
    // attached to the group here, so switching the mode recalculates nothing until an amount
    // changes.
    nacin.setItems({S("PDV iz osnovice"), S("Isključen"), S("Osnovica iz PDV-a")});
    nacin.setItemIndex(0);
    nacin.setHint(S("Isključite automatski izračun kod ručnog ispravljanja desetinki i stotinki."));

    // The handlers keep references to the table's rows and to this object, so the table must
    // outlive it unchanged, and it must live as long as the fields can report changes.
    for (const RedakStope& r : t_.stope) {
        iznos(r.osnovica).setOnChange([this, &r] { osnovica(r); });
        iznos(r.porez).setOnChange([this, &r] { porez(r); });
        if (r.uz) iznos(r.uz).setOnChange([this, &r] { osnovica(r); });
    }
    for (const RedakPodjele& r : t_.podjele) {
        iznos(r.prva).setOnChange([this, &r] { podjela(r); });
        iznos(r.druga).setOnChange([this, &r] { podjela(r); });
    }
    for (int n : t_.zbrajaju) iznos(n).setOnChange([this] { Zbrojevi(); });
    for (int n : t_.ostaliPokrecu) iznos(n).setOnChange([this] { OstaliPodaci(); });
}

AmountControl& RedciPdvStari::iznos(int n) const {
    return iznos(t_.prefix + QString::number(n));
}

AmountControl& RedciPdvStari::iznos(const QString& ime) const {
    return kontrole_.get<AmountControl>(ime);
}

int RedciPdvStari::nacin() const {
    return kontrole_.get<RadioGroupControl>(t_.nacin).itemIndex();
}

void RedciPdvStari::osnovica(const RedakStope& r) {
    const int n = nacin();
    // Writing the tax may run its own handler, but in this mode porez() writes nothing back, so
    // the two cannot chase each other. A base of 200 at 10 % writes 20.
    if (n == 0) iznos(r.porez).setValue(PorezIzOsnovice(iznos(r.osnovica).value(), r.stopa));
    if (n != 1 || t_.pravilo == PraviloNacina::UvijekZbraja) Zbrojevi();
}

void RedciPdvStari::porez(const RedakStope& r) {
    const int n = nacin();
    if (n == 2) iznos(r.osnovica).setValue(OsnovicaIzPoreza(iznos(r.porez).value(), r.stopa));
    // In mode 1 a typed tax still runs the totals under either rule, whereas a typed base does so
    // only under UvijekZbraja.
    if (n != 0 || t_.pravilo == PraviloNacina::UvijekZbraja) Zbrojevi();
}

// The line's fields keep the unrounded sums at two decimals; their own
// handlers run the totals.
void RedciPdvStari::podjela(const RedakPodjele& r) {
    const long double prva = iznos(r.prva).value();
    const long double druga = iznos(r.druga).value();
    // At 5 % and 10 %, bases of 100 and 200 give base 300 and tax 25; in mode 2, taxes of 5 and 20
    // lead to the same pair. Mode 1 leaves both fields as they are.
    if (nacin() == 0) {
        iznos(r.osnovica).setValue(prva + druga);
        iznos(r.porez).setValue(prva * r.stopaPrve / 100.0L + druga * r.stopaDruge / 100.0L);
    } else if (nacin() == 2) {
        iznos(r.osnovica)
            .setValue((prva != 0 ? prva * 100.0L / r.stopaPrve : 0) +
                      (druga != 0 ? druga * 100.0L / r.stopaDruge : 0));
        iznos(r.porez).setValue(prva + druga);
    }
}

void RedciPdvStari::zbroji(const std::vector<ZbrojPolja>& zbrojevi) {
    for (const ZbrojPolja& z : zbrojevi) {
        long double zbroj = 0;
        // The sign only marks subtraction: -26 takes away the value of field 26.
        for (int n : z.pribrojnici) zbroj += n < 0 ? -iznos(-n).value() : iznos(n).value();
        iznos(z.rezultat).setValue(zbroj);
    }
}

void RedciPdvStari::Zbrojevi() {
    zbroji(t_.zbrojevi);
}

// Zbrojevi() does not call this; it runs for the fields listed in ostaliPokrecu or when called
// directly.
void RedciPdvStari::OstaliPodaci() {
    zbroji(t_.ostali);
}

}  // namespace veltrano::vat

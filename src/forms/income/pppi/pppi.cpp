#include "forms/income/pppi/pppi.h"

#include "common/datumi.h"
#include "common/iznosi.h"
#include "common/klijent.h"
#include "platform/base/clock.h"
#include "platform/base/formati.h"
#include "platform/controls/controls.h"

namespace veltrano::pppi {
namespace {

using S = QString;
using K = ControlKind;

// A line of the form: its caption and its amount field.
struct Redak {
    const char* oznaka;
    int broj;
};

BlokPolja blok(const char* naslov, std::initializer_list<Redak> redci) {
    BlokPolja b{S::fromUtf8(naslov), {}};
    for (const Redak& r : redci)
        b.polja.push_back({S::fromUtf8(r.oznaka), polje(r.broj), K::Amount});
    return b;
}

}  // namespace

QString polje(int n) {
    return QStringLiteral("ob_%1").arg(n);
}

FieldTable PoljaObveznika() {
    return {
        {S("Ime"), polje(1), K::Edit, S("Ime osobe ili naziv tvrtke")},
        {S("Prezime"), polje(2), K::Edit},
        {S("Mjesto / grad"), polje(5), K::Edit},
        {S("Ulica"), polje(6), K::Edit},
        {S("Broj"), polje(7), K::Edit},
        {S("OIB"), polje(8), K::Edit, {}, false, 11, true},
        {S("Godina"), kGodina, K::Combo},
        {QString(), polje(13), K::Edit, {}, true},
        {S("Nadnevak"), kNadnevak, K::Date},
        {QString(), polje(14), K::Edit},
    };
}

std::vector<BlokPolja> BlokoviOpisa() {
    std::vector<BlokPolja> b;
    b.push_back(
        blok("II. PRIMICI", {{"1. primici u gotovini", 15},
                             {"2. primici putem žiroračuna", 16},
                             {"3. primici u naravi", 17},
                             {"4. primici u svezi otuđenja", 18},
                             {"5. primici poreznog razdoblja u visini iznosa evidentiranih "
                              "izdataka nastalih temeljem amortizacije iz članka 31. stavak "
                              "7. Zakona",
                              19},
                             {"6. PDV u primicima [1]", 20},
                             {"7. UKUPNI PRIMICI (1. + 2. + 3. - 6.)", 21}}));
    b.push_back(
        blok("II. IZDACI", {{"1. izdaci u gotovini", 22},
                            {"2. izdaci putem žiroračuna", 23},
                            {"3. izdaci u naravi", 24},
                            {"4. izdaci otpisa", 25},
                            {"5. izdaci reprezentacije", 26},
                            {"6. izdaci u svezi s otuđenjem", 27},
                            {"7. PDV u izdacima [2]", 28},
                            {"8. izdaci koji se porezno ne priznaju iz članka 33. Zakona", 29},
                            {"9. UKUPNI IZDACI (1. + 2. + 3. - 7. - 8.)", 30}}));
    b.push_back(blok("IV.", {{"IV. OSTVARENI DOHODAK/GUBITAK (II.7-III.9)", 31}}));
    b.push_back(blok(
        "V.", {{"1. broj zaposlenih radnika na dan 31. prosinca", 33},
               {"2. razlika između prometa po žiroračunu i iskazanih primitaka pod II.2. "
                "(2.1.+2.2.+2.3.+2.4.+2.5.+2.6.)",
                34},
               {"2.1. polog utrška koji je iskazan pod II.1.", 35},
               {"2.2. polog utrška iz ranijeg poreznog razdoblja", 40},
               {"2.3. primljeni iznos kredita", 36},
               {"2.4. primljeni iznos zajmova", 37},
               {"2.5. primljeni iznosi po osnovi državnih pomoći, poticaja i potpora namijenjenih "
                "za nabavu dugotrajne imovine koja podliježe amortizaciji",
                38},
               {"2.6. ostali nenavedeni primici, koji se ne smatraju oporezivim primicima", 39}}));
    b.push_back({S("Napomene"),
                 {{S("[1], [2] Iznose PDV-a upisuju samo porezni obveznici koji su ujedno i "
                     "obveznici poreza na dodanu vrijednost."),
                   S("lb_napomena"), K::Label}}});
    return b;
}

void Klijent(ControlRegistry& k, const TKlijent& t) {
    const auto e = [&k](int n) -> EditControl& { return k.get<EditControl>(polje(n)); };
    e(8).setText(t[TKlijent::Oib].trimmed());
    if (t.osoba()) {
        e(1).setText(t[TKlijent::Ime]);
        e(2).setText(t[TKlijent::Prezime]);
    } else {
        e(1).setText(t[TKlijent::Naziv]);
    }
    e(5).setText(t[TKlijent::Mjesto]);
    e(6).setText(t[TKlijent::Ulica]);
    e(7).setText(t[TKlijent::Broj]);
}

ObrazacPppi::ObrazacPppi(ControlRegistry& kontrole, QObject* parent)
    : MotorStranice(parent), kontrole_(kontrole) {
    kontrole_.addFields(PoljaObveznika());
    for (const BlokPolja& b : BlokoviOpisa()) kontrole_.addFields(b.polja);
    kontrole_.get<AmountControl>(polje(33)).setFormat(0);
    // The list ends at next year: no item is a safe default, so the year
    // stays empty until one is chosen.
    auto& godina = kontrole_.get<ComboControl>(kGodina);
    godina.setItems(GodineLista());
    godina.setItemIndex(0);
    godina.setOnChange([this] {
        const auto& g = kontrole_.get<ComboControl>(kGodina);
        if (g.itemIndex() > 0) kontrole_.get<EditControl>(polje(13)).setText(g.text());
    });
    auto& nadnevak = kontrole_.get<DateControl>(kNadnevak);
    nadnevak.setDate(Clock::today());
    nadnevak.setOnChange([this] {
        const QDate d = kontrole_.get<DateControl>(kNadnevak).date();
        if (d.isValid())
            kontrole_.get<EditControl>(polje(14)).setText(DatumRijecima(datumUTekst(d)));
    });
    for (int n = 15; n <= 20; ++n)
        kontrole_.get<AmountControl>(polje(n)).setOnChange([this] { ukupniPrimici(); });
    for (int n = 22; n <= 29; ++n)
        kontrole_.get<AmountControl>(polje(n)).setOnChange([this] { ukupniIzdaci(); });
    for (int n : {21, 30})
        kontrole_.get<AmountControl>(polje(n)).setOnChange([this] { dohodakGubitak(); });
    for (int n = 35; n <= 40; ++n)
        kontrole_.get<AmountControl>(polje(n)).setOnChange([this] { razlikaZiroPrimici(); });
}

long double ObrazacPppi::v(int n) const {
    return kontrole_.get<AmountControl>(polje(n)).value();
}

void ObrazacPppi::postavi(int n, long double vrijednost) {
    kontrole_.get<AmountControl>(polje(n)).setValue(vrijednost);
}

// II.7: cash, bank and in kind less VAT; disposals and depreciation are no part of it.
void ObrazacPppi::ukupniPrimici() {
    postavi(21, v(15) + v(16) + v(17) - v(20));
}

// III.9: cash, bank and in kind less VAT and what is not recognised.
void ObrazacPppi::ukupniIzdaci() {
    postavi(30, v(22) + v(23) + v(24) - v(28) - v(29));
}

void ObrazacPppi::dohodakGubitak() {
    postavi(31, v(21) - v(30));
}

void ObrazacPppi::razlikaZiroPrimici() {
    postavi(34, v(35) + v(40) + v(36) + v(37) + v(38) + v(39));
}

}  // namespace veltrano::pppi

#include <algorithm>

#include "common/broj_mjeseci.h"
#include "forms/income/po_sd/po_sd.h"
#include "platform/base/datum_unos.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"

// The lump-sum income and tax of PO-SD: sections III to VII from the
// receipts, the periods and the share in a joint activity. Each step reads
// what the fields and cells show, so a chain works in whole cents; within a
// step the figures are not rounded.
namespace veltrano::po_sd {
namespace {

using S = QString;

constexpr int kPrviRed = 2, kZadnjiRed = 8;

}  // namespace

QString DatumRazdoblja(const Grid& g, int stupac, int red, const QString& posljedica) {
    const QString tekst = g.cell(stupac, red);
    if (tekst.trimmed().isEmpty()) return QString();
    const std::optional<QDate> d = CitajDatum(tekst);
    if (d) return d->toString(S("dd.MM.yyyy"));
    const QString djelatnost = stupac <= 1 ? S("pojedinačne") : S("zajedničke");
    const QString kraj = stupac % 2 == 0 ? S("Datum od") : S("Datum do");
    QString poruka = S("Razdoblje obavljanja %1 djelatnosti, %2. redak, \"%3\": %4")
                         .arg(djelatnost)
                         .arg(red - kPrviRed + 1)
                         .arg(kraj, PorukaNijeDatum(tekst.trimmed()));
    if (!posljedica.isEmpty()) poruka += u' ' + posljedica;
    throw Error(poruka);
}

void ProvjeriRazdoblja(const Grid& g, const QString& posljedica) {
    for (int stupac = 0; stupac < 4; ++stupac)
        for (int red = kPrviRed; red <= kZadnjiRed && red < g.rowCount(); ++red)
            DatumRazdoblja(g, stupac, red, posljedica);
}

long double PoSd::iznos(int n) const {
    return k<AmountControl>(polje(n)).value();
}

void PoSd::postavi(int n, long double vrijednost) {
    k<AmountControl>(polje(n)).setValue(vrijednost);
}

void PoSd::upisiPorez(int red, long double vrijednost) {
    porez_->grid().setCell(2, red, FormatirajBroj(S("%.2f"), vrijednost));
}

long double PoSd::celijaPoreza(int red) const {
    if (porez_->grid().cell(2, red).trimmed().isEmpty()) return 0;
    return porez_->floatAt(2, red);
}

bool PoSd::podrucje() const {
    return std::ranges::any_of(std::initializer_list<int>{47, 48, 49},
                               [this](int n) { return k<CheckBoxControl>(polje(n)).checked(); });
}

int PoSd::mjeseciGrida(int stupac) const {
    const Grid& g = razdoblja_->grid();
    int mjeseci = 0;
    const QString posljedica = S("Broj mjeseci nije ponovno izračunat.");
    for (int red = kPrviRed; red < g.rowCount(); ++red) {
        const QString od = DatumRazdoblja(g, stupac, red, posljedica);
        const QString do_ = DatumRazdoblja(g, stupac + 1, red, posljedica);
        if (od.isEmpty() || do_.isEmpty()) break;
        const auto datum = [](const QString& t) { return QDate::fromString(t, S("dd.MM.yyyy")); };
        mjeseci += broj_mjeseci(datum(od), datum(do_));
    }
    return mjeseci;
}

int PoSd::mjeseci_pojedinacne() const {
    return mjeseciGrida(0);
}

int PoSd::mjeseci_zajednicke() const {
    return mjeseciGrida(2);
}

void PoSd::ukupno_mjeseci() {
    postavi(8, std::max(iznos(52), iznos(53)));
}

void PoSd::razlika_uplata() {
    const long double placeno = celijaPoreza(VII_4);
    const long double obveza = celijaPoreza(VII_3);
    upisiPorez(VII_5a, placeno > obveza ? 0 : obveza - placeno);
    upisiPorez(VII_5b, placeno > obveza ? placeno - obveza : 0);
}

void PoSd::izracun_primici() {
    if (!k<CheckBoxControl>(kAutomatika).checked() || !razredi_) return;
    const RazrediGodine r = *razredi_;
    const long double m1 = iznos(52), m2 = iznos(53);
    const long double primici = iznos(7) + iznos(54);
    const long double godisnji = m1 > 0 && primici > 0 ? primici / m1 * 12 : 0;
    const long double dohodak = pausalni_dohodak(r, godisnji);
    const long double pojedinacni = dohodak / 12 * m1;
    const long double zajednicki = iznos(58);
    const long double ukupno = pojedinacni + zajednicki;
    const long double vii1 = ukupno * r.stopaPoreza / 100;
    const long double vii2 = podrucje() ? umanjenje_podrucje(r, pojedinacni) : 0;
    long double vii6 = 0;
    if (zajednicki == 0)
        vii6 = mjesecni_porez(r, dohodak, m1);
    else if (zajednicki > 0 && pojedinacni > 0)
        vii6 = mjesecni_porez_ukupno(r, ukupno, m1, m2);
    else if (zajednicki > 0)
        vii6 = mjesecni_porez_zajednicki(r, ukupno, m1, m2);
    postavi(56, pojedinacni);
    postavi(59, ukupno);
    upisiPorez(VII_1, vii1);
    upisiPorez(VII_2, vii2);
    upisiPorez(VII_3, vii1 - vii2);
    razlika_uplata();
    upisiPorez(VII_6, vii6);
}

void PoSd::izracun_udjel(long double primiciSvih, long double m2, long double m1,
                         long double udjel) {
    if (!razredi_) return;
    const RazrediGodine r = *razredi_;
    if (udjel == 0) {
        postavi(58, 0);
        return;
    }
    const long double dohodak = pausalni_dohodak(r, primiciSvih);
    const long double porez = dohodak * r.stopaPoreza / 100;
    const long double mjesecni = dohodak / 12;
    // Each write below may run the receipts path to its end first.
    postavi(56, mjesecni * m1);
    const long double zajednicki = mjesecni * udjel / 100 * m2;
    postavi(58, zajednicki);
    const long double ukupno = iznos(56) + iznos(58);
    postavi(59, ukupno);
    const long double vii1 = porez * m1 / 12 + porez * m2 / 12 * udjel / 100;
    const long double vii2 = podrucje() ? vii1 * r.umanjenje / 100 : 0;
    upisiPorez(VII_1, vii1);
    upisiPorez(VII_2, vii2);
    upisiPorez(VII_3, vii1 - vii2);
    razlika_uplata();
    long double vii6 = 0;
    if (zajednicki == 0)
        vii6 = mjesecni_porez(r, dohodak, m1);
    else if (zajednicki > 0 && mjesecni * m1 > 0)
        vii6 = mjesecni_porez_ukupno(r, ukupno, m1, m2);
    else if (zajednicki > 0)
        vii6 = mjesecni_porez_zajednicki(r, ukupno, m1, m2);
    upisiPorez(VII_6, vii6);
}

void PoSd::izracun_najmanji() {
    if (!razredi_) return;
    const RazrediGodine r = *razredi_;
    const long double m1 = iznos(52), m2 = iznos(53), udjel = iznos(9);
    postavi(56, r.najmanjiDohodak * m1 / 12);
    postavi(58, m2 > 0 ? udjel / 100 * r.najmanjiDohodak / 12 * m2 : 0);
    postavi(59, iznos(56) + iznos(58));
    const long double vii1 = udjel * (r.najmanjiPorez * m2 / 12) / 100 + r.najmanjiPorez * m1 / 12;
    const long double vii2 = podrucje() ? vii1 * r.umanjenje / 100 : 0;
    const long double vii3 = vii1 - vii2;
    // The lines are written too, so that they stand with the automatic
    // calculation switched off.
    upisiPorez(VII_1, vii1);
    upisiPorez(VII_2, vii2);
    upisiPorez(VII_3, vii3);
    razlika_uplata();
    upisiPorez(VII_6, vii3 / 12);
}

void PoSd::izracun_zajednicke() {
    if (!razredi_) return;
    const auto ce = [this](int n) -> AmountControl& { return k<AmountControl>(S("ce_%1").arg(n)); };
    const long double mjeseci = ce(3).value();
    ce(4).setValue(mjeseci == 0 ? 0 : ce(1).value() / mjeseci * 12);
    ce(5).setValue(pausalni_dohodak(*razredi_, ce(4).value()));
    ce(6).setValue(ce(5).value() / 12);
    ce(7).setValue(ce(6).value() * ce(3).value() * ce(2).value() / 100);
}

void PoSd::po_sd_50CellValidate(int stupac, int red) {
    if (red < kPrviRed || red > kZadnjiRed || stupac < 0 || stupac > 3) return;
    if (stupac <= 1)
        postavi(52, mjeseci_pojedinacne());
    else
        postavi(53, mjeseci_zajednicke());
    izaberiPut();
}

void PoSd::izaberiPut() {
    if (iznos(11) >= 0 && iznos(9) > 0)
        izracun_udjel(iznos(11), iznos(53), iznos(52), iznos(9));
    else if (iznos(55) != 0)
        izracun_primici();
    else
        izracun_najmanji();
}

}  // namespace veltrano::po_sd

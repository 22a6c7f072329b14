#include "forms/payroll/joppd/joppd_godine.h"

#include <algorithm>

#include "common/tablice/placa_godine.h"
#include "common/tablice/stope_grada.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_datoteka.h"

namespace veltrano::joppd {

namespace {

using S = QString;

constexpr int kPrvaStara = 2003;
constexpr int kZadnjaStara = 2017;
constexpr int kPrvaOpcinska = 2024;

// The highest base of an old year from the shipped table (year, base).
long double staraNajvisaOsnovica(int godina, const QString& mapaVK) {
    const QString put = mapaVK + S("JOPPD_osnovice.txt");
    Grid g;
    GridDatoteka::requireWhole(put, GridDatoteka::load(g, put));
    for (int r = 1; r < g.rowCount(); ++r) {
        if (g.cell(0, r).trimmed() != QString::number(godina)) continue;
        try {
            return IznosUBroj(g.cell(1, r));
        } catch (const Error&) {
            break;
        }
    }
    throw Error(
        S("U tablici \"%1\" nema ispravne najviše osnovice za %2. godinu.").arg(put).arg(godina));
}

}  // namespace

std::optional<int> GodinaDatuma(const QString& datum) {
    bool ok = false;
    const int g = datum.trimmed().mid(6, 4).toInt(&ok);
    if (!ok || datum.trimmed().size() != 10) return std::nullopt;
    return g;
}

std::optional<DoprinosiGodine> DoprinosiZaGodinu(int godina, const QString& mapaVK) {
    if (godina >= kPrvaStara && godina <= kZadnjaStara)
        return DoprinosiGodine{staraNajvisaOsnovica(godina, mapaVK), 15, 20, 5, 15, 0.5L, 1.7L};
    if (godina < kPrvaOpcinska) return std::nullopt;
    const std::optional<PravilaPlace> p = PravilaPlaceGodine(godina);
    if (!p) return std::nullopt;
    return DoprinosiGodine{p->najvisaOsnovica, p->mio1UzDrugiStup, p->mio1BezDrugogStupa, p->mio2,
                           p->zdravstveno,     p->ozljeda,         p->zaposljavanje};
}

long double PorezGodine::porez(long double osnovica) const {
    if (osnovica <= 0) return 0;
    long double porez = 0, donja = 0;
    for (size_t i = 0; i < stope.size(); ++i) {
        const bool zadnja = i >= granice.size();
        const long double gornja = zadnja ? osnovica : std::min(osnovica, granice[i]);
        if (gornja > donja) porez += Zaokruzi2((gornja - donja) * stope[i] / 100);
        if (zadnja || osnovica <= granice[i]) break;
        donja = granice[i];
    }
    return porez;
}

std::optional<PorezGodine> PorezZaGodinu(int godina, const QString& sifraOpcine,
                                         const Grid* gradovi, QString& razlog) {
    if (godina >= kPrvaStara && godina <= kZadnjaStara) return PorezGodine{{24, 36}, {17500}, true};
    const std::optional<PravilaPlace> p =
        godina >= kPrvaOpcinska ? PravilaPlaceGodine(godina) : std::nullopt;
    if (!p || !p->opcinskeStope || p->graniceRazreda.empty()) {
        razlog = PorukaNemaPoreza(godina);
        return std::nullopt;
    }
    // The code is "0", the municipality's number and its control digit.
    QString grad;
    const QString sifra = sifraOpcine.trimmed();
    for (int r = gradovi ? gradovi->fixedRows() : 0; gradovi && r < gradovi->rowCount(); ++r)
        if (sifra.size() == 5 && u'0' + gradovi->cell(3, r).trimmed() == sifra) {
            grad = gradovi->cell(1, r).trimmed();
            break;
        }
    if (grad.isEmpty()) {
        razlog = S("Šifra općine/grada prebivališta \"%1\" (točka 2.) nije u tablici gradova i "
                   "općina, pa porez nije izračunat.")
                     .arg(sifra);
        return std::nullopt;
    }
    const StopeGradaGodine s = StopePorezaGrada(grad, godina);
    if (s.ishod != NadjeneStope::Nadjene) {
        razlog = s.ishod == NadjeneStope::NemaGodine
                     ? PorukaNemaStopaGodine(godina)
                     : S("Za %1. godinu tablica nema stopa poreza za %2, pa porez nije "
                         "izračunat.")
                           .arg(godina)
                           .arg(grad);
        return std::nullopt;
    }
    return PorezGodine{{s.stope.niza, s.stope.visa}, {p->graniceRazreda.front()}, false};
}

QString PorukaNemaDoprinosa(int godina) {
    return S("Za %1. godinu (točka 10.1.) program nema stopa doprinosa, pa točke 12.1. do 12.5. "
             "nisu izračunate. Ima ih za godine 2003. do 2017. i od 2024.")
        .arg(godina);
}

QString PorukaNemaPoreza(int godina) {
    return S("Za %1. godinu (točka 10.1.) program nema stopa poreza, pa točke 14.1. i 14.2. "
             "nisu izračunate. Ima ih za godine 2003. do 2017. i od 2024.")
        .arg(godina);
}

}  // namespace veltrano::joppd

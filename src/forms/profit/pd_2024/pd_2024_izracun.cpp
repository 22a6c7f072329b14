#include "forms/profit/pd_2024/pd_2024_izracun.h"

#include <algorithm>

#include "common/iznosi.h"
#include "forms/profit/pd_2024/pd_2024.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/base/zaokruzivanje.h"
#include "platform/controls/controls.h"

namespace veltrano::pd {
namespace {

QString ob(int n) {
    return QStringLiteral("ob_") + QString::number(n);
}

constexpr int kIznos = 2;  // the amount column of the return

void upisi(SheetGrid& s, int stupac, int red, Desettisucinke iznos) {
    s.grid().setFloats(stupac, red, static_cast<double>(static_cast<long double>(iznos) / 10000));
}

void upisi(SheetGrid& s, int stupac, int red, long double iznos) {
    s.grid().setFloats(stupac, red, static_cast<double>(iznos));
}

Desettisucinke celija(const SheetGrid& s, int stupac, int red) {
    return UDesettisucinke(s.floatAt(stupac, red));
}

// The months of operation: the spin field's 1 to 12.
int mjeseci(Pd2024& pd) {
    return std::clamp(pd.kontrole().get<SpinEditControl>(ob(20)).value(), 1, 12);
}

// Row 3 of X.: the donations of line 1. in per cent of this period's income;
// no income gives 0.
void udioDarovanja(Pd2024& pd) {
    SheetGrid& d = pd.sgRashodiDar();
    const long double darovanja = d.floatAt(4, 1);
    const long double prihodi = pd.sg_obrazac().floatAt(kIznos, 2);
    upisi(d, 3, 3, prihodi == 0 ? 0.0L : darovanja * 100 / prihodi);
}

void zbrojDarovanja(Pd2024& pd) {
    SheetGrid& d = pd.sgRashodiDar();
    const Desettisucinke zbroj = celija(d, 4, 1) + celija(d, 4, 4) + celija(d, 4, 5);
    upisi(d, 4, 14, zbroj);
    udioDarovanja(pd);
}

}  // namespace

Desettisucinke UDesettisucinke(long double iznos) {
    const DecimalniZapis z = zaokruziDecimalno(iznos, 4);
    // 14 digits of euros and 4 decimals: every sum of the return stays in 63 bits.
    if (z.cijelih + z.decimala > 18)
        throw Error(QStringLiteral("Iznos %1 je prevelik za izračun obrasca.")
                        .arg(static_cast<double>(iznos), 0, 'f', 2));
    Desettisucinke n = 0;
    for (int i = 0; i < z.cijelih + z.decimala; ++i) n = n * 10 + (z.znamenke[i] - '0');
    return z.negativan ? -n : n;
}

long double ZbrojRedaka(Pd2024& pd, int prvi, int zadnji) {
    return sumColumn(pd.sg_obrazac(), prvi, zadnji, kIznos);
}

long double DobitNakonKorekcija(Pd2024& pd) {
    const SheetGrid& s = pd.sg_obrazac();
    return static_cast<long double>(s.floatAt(kIznos, 4)) - s.floatAt(kIznos, 5) +
           s.floatAt(kIznos, 28) - s.floatAt(kIznos, 40);
}

void IzracunObrasca(Pd2024& pd) {
    if (pd.citaSe()) return;
    SheetGrid& s = pd.sg_obrazac();
    auto red = [&s](int r) { return celija(s, kIznos, r); };
    // Each line taken on its own, as the return shows it.
    const Desettisucinke P = red(4) - red(5) + red(28) - red(40);
    const Desettisucinke L = UDesettisucinke(pd.kontrole().get<AmountControl>(ob(18)).value());
    const Desettisucinke R = UDesettisucinke(pd.kontrole().get<AmountControl>(ob(19)).value());
    const int M = mjeseci(pd);
    const Desettisucinke r54 = red(54), r57 = red(57), r62 = red(62);
    const Desettisucinke F = red(71), V = red(73);

    Desettisucinke r42 = 0, r43 = 0, r44 = 0, r46 = 0, r47 = 0, r48 = 0;
    if (P >= 0 && L <= P) {
        r42 = P;
        r43 = L;
        r44 = P - L;
    } else {
        // A loss, or a profit that the transferred loss swallows: the loss to carry.
        r46 = P;
        r47 = L;
        r48 = L - P;
    }

    Desettisucinke r50 = 0, T = 0;
    if (r44 > 0) {
        r50 = r44;
        // Base × rate / 100 in euros: ten-thousandths twice, so 10^10.
        T = UDesettisucinke(Zaokruzi2(static_cast<long double>(r44) * R / 1e10L));
    }
    const Desettisucinke r67 = r57 + r62;
    const Desettisucinke r68 = r54 + r67;
    Desettisucinke A = 0, B = 0;
    if (r68 < T) {
        A = T - r68;
        B = A >= F ? A - F : 0;
    }
    Desettisucinke r74 = 0, r75 = 0;
    if (V > B)
        r75 = V - B;
    else
        r74 = B - V;
    // The advance follows the tax of line 44., before reliefs and foreign tax.
    const Desettisucinke r76 =
        UDesettisucinke(zaokruzi(static_cast<long double>(T) / M / 10000, 4));

    const std::pair<int, Desettisucinke> redci[] = {
        {42, r42}, {43, r43}, {44, r44}, {46, r46}, {47, r47}, {48, r48}, {50, r50}, {51, R},
        {52, T},   {67, r67}, {68, r68}, {70, A},   {72, B},   {74, r74}, {75, r75}, {76, r76},
    };
    for (const auto& [r, iznos] : redci) upisi(s, kIznos, r, iznos);
    // The period's row of IX.: with a profit below the transferred loss, line
    // 39. holds that profit and the loss column shows it negated.
    upisi(pd.sg_obrazac_2(), 3, 12, r42);
    upisi(pd.sg_obrazac_2(), 4, 12, -r46);
}

void sg_obrazacCellValidate(Pd2024& pd, int stupac, int red) {
    if (stupac != kIznos) return;
    SheetGrid& s = pd.sg_obrazac();
    auto zbroj = [&](int cilj, int prvi, int zadnji) {
        upisi(s, kIznos, cilj, ZbrojRedaka(pd, prvi, zadnji));
    };
    if (red == 2 || red == 3) {
        const Desettisucinke prihodi = celija(s, kIznos, 2);
        const Desettisucinke rashodi = celija(s, kIznos, 3);
        const bool dobit = prihodi - rashodi > 0;
        upisi(s, kIznos, 4, dobit ? prihodi - rashodi : Desettisucinke{0});
        upisi(s, kIznos, 5, dobit ? Desettisucinke{0} : rashodi - prihodi);
        // A new rate recomputes the return through the rate's own handler.
        pd.kontrole().get<AmountControl>(ob(19)).setValue(prihodi <= kPragPrihoda ? kNizaStopa
                                                                                  : kVisaStopa);
    } else if (red >= 7 && red <= 27) {
        zbroj(28, 7, 27);
    } else if (red >= 30 && red <= 37) {
        zbroj(40, 30, 37);
    } else if (red == 38 || red == 39) {
        zbroj(37, 38, 39);
        zbroj(40, 30, 37);
    } else if (red == 55 || red == 56) {
        zbroj(54, 55, 56);
    } else if (red >= 58 && red <= 61) {
        zbroj(57, 58, 61);
    } else if (red >= 63 && red <= 66) {
        zbroj(62, 63, 66);
    }
    IzracunObrasca(pd);
    if (red == 2) udioDarovanja(pd);
}

void sg_obrazac_2CellValidate(Pd2024& pd, int stupac, int red) {
    if (!pd.kontrole().get<CheckBoxControl>(QStringLiteral("cbAutomatski")).checked()) return;
    if (stupac < 2 || stupac > 6 || red < 2 || red > 12) return;
    SheetGrid& g = pd.sg_obrazac_2();
    // Profit minus loss minus the loss brought forward plus the loss whose
    // right of transfer ends.
    const Desettisucinke X =
        celija(g, 3, red) - celija(g, 4, red) - celija(g, 2, red) + celija(g, 5, red);
    const Desettisucinke prijenos = X >= 0 ? 0 : -X;
    upisi(g, 6, red, prijenos);
    // The tax period's row has no next year.
    if (red < 12) upisi(g, 2, red + 1, prijenos);
}

void sgRashodiDarCellValidate(Pd2024& pd, int stupac, int red) {
    if (stupac != 4) return;
    SheetGrid& d = pd.sgRashodiDar();
    if (red >= 7 && red <= 13) {
        Desettisucinke primatelji = 0;
        for (int r = 7; r <= 13; ++r) primatelji += celija(d, 4, r);
        upisi(d, 4, 5, primatelji);
        zbrojDarovanja(pd);
    } else if (red == 1 || red == 4 || red == 5) {
        zbrojDarovanja(pd);
    }
}

void Button8Click(Pd2024& pd) {
    SheetGrid& g = pd.sg_obrazac_2();
    for (int r = 2; r <= 12; ++r)
        for (int c = 2; c <= 6; ++c) {
            const QString tekst = g.grid().cell(c, r);
            long double kune = 0;
            if (tekst.isEmpty() || !TekstUBrojProvjera(tekst, kune) || kune == 0) continue;
            upisi(g, c, r, kune / TecajEura);
        }
}

void ob_19Change(Pd2024& pd) {
    // The rate field stops at 100 of itself.
    IzracunObrasca(pd);
}

void spojiIzracun(Pd2024& pd) {
    ControlRegistry& k = pd.kontrole();
    k.get(ob(18)).setOnChange([&pd] { IzracunObrasca(pd); });
    k.get(ob(19)).setOnChange([&pd] { ob_19Change(pd); });
    k.get(ob(20)).setOnChange([&pd] { IzracunObrasca(pd); });
    // A typed amount stands in its cell (line 59. is computed but open to
    // input), except that the transfer of IX. is always its row's own.
    auto validacija = [&pd](SheetGrid& s, void (*handler)(Pd2024&, int, int), bool izracunata) {
        s.setOnValidate([&pd, &s, handler, izracunata](int stupac, int red, QString& tekst) {
            handler(pd, stupac, red);
            if (izracunata) tekst = s.grid().cell(stupac, red);
            return true;
        });
    };
    validacija(pd.sg_obrazac(), &sg_obrazacCellValidate, false);
    validacija(pd.sg_obrazac_2(), &sg_obrazac_2CellValidate, true);
    validacija(pd.sgRashodiDar(), &sgRashodiDarCellValidate, false);
}

}  // namespace veltrano::pd

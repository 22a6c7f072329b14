#include "forms/profit/pd_nn/pd_nn_izracun.h"

#include <algorithm>

#include "forms/profit/pd_2024/pd_2024.h"
#include "forms/profit/pd_2024/pd_2024_izracun.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"

namespace veltrano::pd {
namespace {

constexpr int kIznos = 2;
constexpr long double kPrag = 1000000;

QString ob(int n) {
    return QStringLiteral("ob_") + QString::number(n);
}

long double celija(Pd2024& pd, int red) {
    return pd.sg_obrazac().floatAt(kIznos, red);
}

void upisi(Pd2024& pd, int red, long double iznos) {
    pd.sg_obrazac().grid().setFloats(kIznos, red, static_cast<double>(iznos));
}

void zbroj(Pd2024& pd, int cilj, int prvi, int zadnji) {
    upisi(pd, cilj, ZbrojRedaka(pd, prvi, zadnji));
}

// The calculation proper; IzracunObrascaNn turns its cell errors into the
// window's message.
void izracunaj(Pd2024& pd) {
    ControlRegistry& k = pd.kontrole();
    const long double P = DobitNakonKorekcijaNn(pd);
    const long double L = k.get<AmountControl>(ob(18)).value();
    const long double stopa = k.get<AmountControl>(ob(19)).value();
    const int M = std::clamp(k.get<SpinEditControl>(ob(20)).value(), 1, 12);

    if (P < 0) {
        for (int r : {62, 63, 64}) upisi(pd, r, 0);
        upisi(pd, 66, -P);
        upisi(pd, 67, L);
        upisi(pd, 68, L - P);
    } else if (L > P) {
        for (int r : {62, 63, 64}) upisi(pd, r, 0);
        upisi(pd, 66, P);
        upisi(pd, 67, L);
        upisi(pd, 68, L - P);
    } else {
        upisi(pd, 62, P);
        upisi(pd, 63, L);
        upisi(pd, 64, P - L);
        for (int r : {66, 67, 68}) upisi(pd, r, 0);
    }

    const long double osnovica = celija(pd, 64);
    if (osnovica > 0) {
        upisi(pd, 70, osnovica);
        upisi(pd, 71, stopa);
        upisi(pd, 72, osnovica * stopa / 100);
    } else {
        for (int r : {70, 71, 72}) upisi(pd, r, 0);
    }

    upisi(pd, 87, celija(pd, 77) + celija(pd, 82));
    upisi(pd, 88, celija(pd, 74) + celija(pd, 87));

    const long double porez = celija(pd, 72), olaksice = celija(pd, 88);
    long double O = 0, R = 0;
    if (olaksice < porez) {
        O = porez - olaksice;
        const long double inozemni = celija(pd, 91);
        R = inozemni <= O ? O - inozemni : 0;
    }
    const long double T = celija(pd, 93);
    if (R < T) {
        upisi(pd, 95, T - R);
        upisi(pd, 94, 0);
    } else {
        upisi(pd, 94, R - T);
        upisi(pd, 95, 0);
    }
    upisi(pd, 90, O);
    upisi(pd, 92, R);
    // The advance follows the tax after reliefs (line 69.).
    upisi(pd, 96, O > 0 ? O / M : 0);
}

}  // namespace

long double DobitNakonKorekcijaNn(Pd2024& pd) {
    return celija(pd, 4) - celija(pd, 5) + celija(pd, 21) - celija(pd, 34) + celija(pd, 51) -
           celija(pd, 60);
}

void IzracunObrascaNn(Pd2024& pd) {
    if (pd.citaSe()) return;
    try {
        izracunaj(pd);
    } catch (const Error& e) {
        // The cell's place stays in the message, below the window's own words.
        const QString mjesto = e.message().section(u'\n', 1);
        throw Error(mjesto.isEmpty() ? QStringLiteral("Greška broj #11")
                                     : QStringLiteral("Greška broj #11\n") + mjesto);
    }
}

void sg_pd_nnCellValidate(Pd2024& pd, int stupac, int red) {
    if (stupac != kIznos) return;
    if (red == 2 || red == 3) {
        const long double prihodi = celija(pd, 2), rashodi = celija(pd, 3);
        upisi(pd, 4, prihodi - rashodi > 0 ? prihodi - rashodi : 0);
        upisi(pd, 5, rashodi - prihodi > 0 ? rashodi - prihodi : 0);
        // A new rate recomputes the return through the rate's own handler.
        pd.kontrole().get<AmountControl>(ob(19)).setValue(prihodi > kPrag ? kVisaStopa
                                                                          : kNizaStopa);
    } else if (red >= 8 && red <= 20) {
        zbroj(pd, 21, 8, 20);
    } else if (red >= 23 && red <= 33) {
        zbroj(pd, 34, 23, 33);
    } else if (red >= 36 && red <= 50) {
        zbroj(pd, 51, 36, 50);
    } else if (red >= 53 && red <= 57) {
        zbroj(pd, 60, 53, 57);
    } else if (red == 58 || red == 59) {
        zbroj(pd, 57, 58, 59);
        zbroj(pd, 60, 53, 57);
    } else if (red == 75 || red == 76) {
        zbroj(pd, 74, 75, 76);
    } else if (red >= 78 && red <= 81) {
        zbroj(pd, 77, 78, 81);
    } else if (red >= 83 && red <= 86) {
        zbroj(pd, 82, 83, 86);
    }
    IzracunObrascaNn(pd);
}

void spojiIzracunNn(Pd2024& pd) {
    ControlRegistry& k = pd.kontrole();
    // The rate shares the transferred loss's handler and has no upper limit.
    for (int n : {18, 19, 20}) k.get(ob(n)).setOnChange([&pd] { IzracunObrascaNn(pd); });
    auto validacija = [&pd](SheetGrid& s, void (*handler)(Pd2024&, int, int), bool izracunata) {
        s.setOnValidate([&pd, &s, handler, izracunata](int stupac, int red, QString& tekst) {
            handler(pd, stupac, red);
            if (izracunata) tekst = s.grid().cell(stupac, red);
            return true;
        });
    };
    validacija(pd.sg_obrazac(), &sg_pd_nnCellValidate, false);
    validacija(pd.sg_obrazac_2(), &sg_obrazac_2CellValidate, true);
    validacija(pd.sgRashodiDar(), &sgRashodiDarCellValidate, false);
}

}  // namespace veltrano::pd

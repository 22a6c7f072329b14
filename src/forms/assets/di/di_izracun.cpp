#include "forms/assets/di/di_izracun.h"

#include <algorithm>

#include "common/iznosi.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"

namespace veltrano::di {
namespace {

using S = QString;

long double dvije(long double x) {
    return FormatUBroj(S("0.##"), x);
}

long double tri(long double x) {
    return FormatUBroj(S("0.###"), x);
}

// An empty date stands as 1 January 1899.
QDate iliPrazan(const QDate& d) {
    return d.isValid() ? d : QDate(1899, 1, 1);
}

int mjeseciGodine(const Mjeseci& t, int Ay, int Am, int K, bool ima, int Dy, int Dm) {
    const int T = t.T;
    if (K < Ay) return 0;
    if (!ima && K > Ay && T == 0) return 0;
    if (!ima && K == Ay && T > 0) return 13 - Am;
    if (!ima && K > Ay && T >= 12) return 12;
    if (!ima && K > Ay && T > 0 && T < 12) return T;
    if (K == Ay && Ay == Dy && T > 12 && Am > Dm) return 0;
    if (K == Ay && Ay == Dy && Am == Dm) return 0;
    if (K == Ay && Ay == Dy && T > 0 && Dm > Am) return Dm - Am + 1;
    if (K == Ay && Ay < Dy && T >= 12) return 13 - Am;
    if (K == Ay && Ay < Dy && T > 0 && Dm < T) return 13 - Am;
    if (Ay < K && K == Dy && T > 0 && Dm >= T) return T;
    if (Ay < K && K == Dy && T >= 12 && Am == 12) return Dm - 1;
    if (Ay < K && K == Dy && T > 0 && Am == 12) return 1;
    if (Ay < K && K < Dy && T >= 12) return 12;
    if (Ay < K && K < Dy && T > 0) return 12;
    if (Ay < Dy && Dy < K && T == 0) return 0;
    if (Ay < K && K <= Dy && T > 0 && Dm < T) return Dm - 1;
    if (Ay < K && Dy < K && T > 0) return 0;
    return 12;
}

int mjeseciNaDan(const Mjeseci& t, int Ay, int Am, int K, bool ima, int Dy, int Dm, int Nm) {
    const int T = t.T;
    if (ima && Dy < Ay) return 0;
    if (!ima && K == Ay && T > 0 && Nm >= T) return T;
    if (!ima && K == Ay && T > 0 && Nm > Am) return Nm - Am;
    if (!ima && K > Ay && T > 0 && Nm >= T) return T;
    if (!ima && K > Ay && T == 0) return 0;
    if (!ima && K > Ay && T > 0 && Nm < T) return Nm;
    if (ima && K < Ay) return 0;
    if (K == Ay && Ay < Dy && T > 0 && Nm <= Am) return 0;
    if (K == Ay && Ay < Dy && T > 0 && Nm > Am) return Nm - Am;
    if (K == Ay && Ay == Dy && T > 0 && Nm >= Am && Nm >= Dm) return Dm - Am;
    if (K == Ay && Ay == Dy && T > 0 && Nm == Dm) return 0;
    if (K == Ay && Ay == Dy && T > 0 && Am < Nm && Nm < Dm) return Nm - Am;
    if (Ay < K && K == Dy && T > 0 && Nm < T && Nm <= Dm) return Nm;
    if (Ay < K && Dy < K && T > 0) return 0;
    if (Ay < K && K == Dy && T > 0 && Dm < Nm && Nm < T) return Dm;
    if (Ay < K && K < Dy && T > 0) return Nm;
    if (Ay < K && K == Dy && T > 0 && T < 12 && Nm <= T && Nm == Dm) return Nm;
    if (Ay < K && K == Dy && T > 0 && T < 12 && Nm > T && Nm > Dm) return Dm;
    if (Ay < K && K == Dy && T > 0 && T < 12 && Dm > T && Nm >= T && Nm >= Dm) return T;
    return 12;
}

}  // namespace

Mjeseci BrojMjeseci(const UlazMjeseci& u) {
    QDate a = iliPrazan(u.nabava);
    if (a.day() > 1) a = QDate(a.year(), a.month(), 1).addMonths(1);
    const QDate naDan = iliPrazan(u.naDan);
    const QDate d = iliPrazan(u.otudenje);
    const int K = u.naDatum ? naDan.year() : (u.godina > 0 ? u.godina : 1899);
    const int O = 13 - a.month();
    const int Sm = a.year() == K ? O : 12 * (K - a.year() - 1) + O;
    Mjeseci r;
    r.T = std::max(0, 12 * u.vijek - Sm);
    const bool ima = u.otudenje.isValid();
    r.m = u.naDatum
              ? mjeseciNaDan(r, a.year(), a.month(), K, ima, d.year(), d.month(), naDan.month())
              : mjeseciGodine(r, a.year(), a.month(), K, ima, d.year(), d.month());
    return r;
}

long double StopaNaPromjenu(int vijek, int metoda) {
    if (vijek == 0) return 0;
    return tri((metoda == 2 ? 200.0L : 100.0L) / vijek);
}

GodinaSume SumaBrojevaVijeka(const QDate& nabava, int vijek, int K, int m, long double G) {
    if (vijek <= 0 || !nabava.isValid()) return {};
    int y = nabava.year();
    int mo = nabava.month();
    int d = nabava.day();
    if (mo == 12 && d > 1) {
        ++y;
        mo = 1;
        d = 1;
    }
    const long double SD = vijek * (vijek + 1) / 2.0L;
    const bool prviPuni = mo == 1 && d == 1;
    const int n = prviPuni ? vijek : vijek + 1;
    GodinaSume r;
    if (K >= y && K < y + n) r.k = n - (K - y) - (prviPuni ? 0 : 1);
    const long double k = r.k;
    const int f = d == 1 ? 13 - mo : 12 - mo;
    const int s = 12 - f;
    if (prviPuni || K == y)
        r.iznos = k * G / SD * m / 12;
    else if (m < 12)
        r.iznos = (k + 1) * G / SD * m / 12;
    else
        r.iznos = (k + 1) * G / SD * s / 12 + k * G / SD * f / 12;
    return r;
}

RezultatIzracuna izracun(const UlazIzracuna& u) {
    const UlazMjeseci& um = u.mjeseci;
    if (um.naDatum && !um.naDan.isValid())
        throw Error(S("Nije upisan datum \"na datum\" a odabrana je opcija \"na datum\""));
    if (!um.nabava.isValid()) throw Error(S("Nije upisan nadnevak isprave!"));
    if (u.p == 0 && u.B > 0) throw Error(S("Nije upisana stopa otpisa!"));
    if (u.P == 0) throw Error(S("Nije upisana nabavna vrijednost!"));
    if (!u.imaAop) throw Error(S("Nije upisana AOP oznaka!"));

    RezultatIzracuna r;
    r.mjeseci = BrojMjeseci(um);
    const int m = r.mjeseci.m;
    const int T = r.mjeseci.T;
    const long double G = u.P - u.R;
    const auto stopaOd = [&](long double otpis) { return G == 0 ? 0 : tri(otpis / G * 100); };
    const int K = um.naDatum ? um.naDan.year() : um.godina;
    switch (u.metoda) {
        case 1: {
            const long double stopa = u.vijek == 0 ? 0 : tri(100.0L / u.vijek);
            long double w = dvije(G * stopa / 100 * m / 12);
            if (u.B < w) w = u.B;
            r.otpis = w;
            r.kraj = T <= 12 && m != 0 ? u.R : u.B - w;
            r.preracunataStopa = stopaOd(w);
            break;
        }
        case 2: {
            const long double a = m * (u.B * u.p / 100) / 12;
            if (u.R > u.B - a) {
                r.kraj = dvije(u.R);
                r.otpis = dvije(u.B - u.R);
            } else {
                r.kraj = dvije(u.B - a);
                r.otpis = dvije(a);
            }
            r.preracunataStopa = stopaOd(r.otpis);
            break;
        }
        case 3: {
            const GodinaSume g = SumaBrojevaVijeka(um.nabava, u.vijek, K, m, G);
            const long double iznos = g.iznos;
            r.kraj = g.k == 0 ? u.R : u.B - iznos;
            r.otpis = iznos;
            r.preracunataStopa = stopaOd(iznos);
            break;
        }
        default: {
            long double c = dvije(m * (u.P * u.p / 100) / 12);
            if (u.B < c) c = u.B;
            r.otpis = c;
            r.kraj = u.B - c;
            r.preracunataStopa = stopaOd(c);
            break;
        }
    }
    if (um.otudenje.isValid() && um.otudenje.year() < K) r.kraj = 0;
    return r;
}

std::optional<std::vector<GodinaPlana>> PlanAmortizacije(const UlazPlana& u) {
    if (u.vijek < 1) throw Error(S("Nije upisan vijek trajanja."));
    if (!u.nabava.isValid()) throw Error(S("Nije upisan datum nabave."));
    long double stopa = 0;
    switch (u.metoda) {
        case 1:
            stopa = 100.0L / u.vijek;
            break;
        case 2:
            stopa = 200.0L / u.vijek;
            break;
        case 3:
            break;
        case 4:
            stopa = u.p;
            break;
        default:
            return std::nullopt;
    }
    const auto mjeseciGodine = [&u](int godina) {
        UlazMjeseci m;
        m.godina = godina;
        m.vijek = u.vijek;
        m.nabava = u.nabava;
        return BrojMjeseci(m).m;
    };
    const int m0 = mjeseciGodine(u.nabava.year());
    const int prva = m0 == 0 ? u.nabava.year() + 1 : u.nabava.year();
    const int godina = m0 >= 1 && m0 <= 11 ? u.vijek + 1 : u.vijek;
    const long double G = u.P - u.R;

    std::vector<GodinaPlana> plan;
    long double pocetak = u.P;
    long double akumulirano = 0;
    for (int i = 0; i < godina; ++i) {
        GodinaPlana g;
        g.godina = prva + i;
        g.mjeseci = mjeseciGodine(g.godina);
        g.pocetak = pocetak;
        const bool zadnja = i == godina - 1;
        // The declining methods stop at the residual value.
        const auto doOstatka = [&](long double otpis) {
            if (pocetak - otpis < u.R) {
                g.otpis = pocetak - u.R;
                g.kraj = u.R;
            } else {
                g.otpis = otpis;
                g.kraj = pocetak - otpis;
            }
        };
        switch (u.metoda) {
            case 1:
            case 4:
                g.otpis = std::min(dvije(G * stopa / 100 * g.mjeseci / 12), pocetak);
                g.kraj = zadnja && g.mjeseci != 0 ? u.R : pocetak - g.otpis;
                break;
            case 2:
                doOstatka(std::min(dvije(pocetak * stopa / 100 * g.mjeseci / 12), pocetak));
                g.postotak = pocetak == 0 ? 0 : g.otpis * 100 / pocetak;
                break;
            default:
                doOstatka(SumaBrojevaVijeka(u.nabava, u.vijek, g.godina, g.mjeseci, G).iznos);
                g.osnovica = G;
                g.postotak = G == 0 ? 0 : g.otpis * 100 / G;
                break;
        }
        akumulirano += g.otpis;
        g.akumulirano = akumulirano;
        pocetak = g.kraj;
        plan.push_back(g);
    }
    return plan;
}

QStringList StupciPlana(int metoda) {
    const S pocetak = S("Knjigovodstvena vrijednost na početku godine");
    const S kraj = S("Knjigovodstvena vrijednost na kraju godine");
    const S otpis = S("Amortizacija");
    const S akumulirano = S("Akumulirana amortizacija");
    const S postotak = S("Postotak amortizacije");
    switch (metoda) {
        case 2:
            return {S("Godina"), pocetak, postotak, otpis, akumulirano, kraj};
        case 3:
            return {S("Godina"), pocetak, S("Amortizacijski iznos"), postotak, otpis,
                    akumulirano, kraj};
        default:
            return {S("Godina"), pocetak, otpis, akumulirano, kraj};
    }
}

QStringList RedPlana(const GodinaPlana& g, int metoda) {
    // The grid keeps amounts as "%.2f" writes them: a decimal comma, no grouping.
    const auto f = [](long double x) { return formatFloat(static_cast<double>(x), S("%.2f")); };
    switch (metoda) {
        case 2:
            return {S::number(g.godina), f(g.pocetak),     f(g.postotak),
                    f(g.otpis),          f(g.akumulirano), f(g.kraj)};
        case 3:
            return {S::number(g.godina), f(g.pocetak),     f(g.osnovica), f(g.postotak),
                    f(g.otpis),          f(g.akumulirano), f(g.kraj)};
        default:
            return {S::number(g.godina), f(g.pocetak), f(g.otpis), f(g.akumulirano), f(g.kraj)};
    }
}

long double UEure(long double kune) {
    return tri(kune / TecajEura);
}

}  // namespace veltrano::di

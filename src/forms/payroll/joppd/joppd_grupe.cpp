#include "forms/payroll/joppd/joppd_grupe.h"

#include <initializer_list>
#include <vector>

namespace veltrano::joppd {

namespace {

// A run of codes, one code when both ends are equal. Codes compared as text
// are four-digit texts; they are written here by their number (41 is "0041").
struct Raspon {
    int od;
    int doo;
    // Implicit, so that a single code is written bare in the tables.
    constexpr Raspon(int broj) : od(broj), doo(broj) {}
    constexpr Raspon(int prvi, int zadnji) : od(prvi), doo(zadnji) {}
};

enum class Nacin {
    Broj,   // the field read as a number
    Tekst,  // the field must be one of the four-digit codes
    Iznos,  // not a code: point 12.2 must be above 0
};

struct Skup {
    Nacin nacin;
    std::vector<Raspon> rasponi;

    bool sadrzi(int broj) const {
        for (const Raspon& r : rasponi)
            if (broj >= r.od && broj <= r.doo) return true;
        return false;
    }
};

Skup broj(std::initializer_list<Raspon> r) {
    return {Nacin::Broj, r};
}
Skup tekst(std::initializer_list<Raspon> r) {
    return {Nacin::Tekst, r};
}

// One allowed combination: 6.1, 6.2 and III.1.5 (always read as a number).
struct Alternativa {
    Skup primatelj;
    Skup primitak;
    Skup podnositelj;
};

constexpr int kStupac61 = 5;
constexpr int kStupac62 = 6;
constexpr int kStupac122 = 18;

bool ispunjava(const Skup& s, const QString& t, long double iznos122) {
    switch (s.nacin) {
        case Nacin::Broj:
            return s.sadrzi(OznakaKaoBroj(t));
        case Nacin::Tekst:
            return s.sadrzi(OznakaKaoTekst(t));
        case Nacin::Iznos:
            return iznos122 > 0;
    }
    return false;
}

using Grupa = std::vector<Alternativa>;

const std::vector<Grupa>& grupe() {
    static const std::vector<Grupa> g = [] {
        const Skup p1245 = broj({1, 2, 4, 5});
        const Skup p1do5 = broj({{1, 5}});
        const Skup p1do10 = broj({{1, 10}});
        const Skup p1 = broj({1});
        // S12: the employees' codes that most receipt codes admit; 0004 is
        // not among them.
        const Skup s12 = tekst({{1, 3}, {5, 9}, {21, 24}});
        const Skup iznos122{Nacin::Iznos, {}};
        return std::vector<Grupa>{
            // 1
            {{broj({{1, 3}, {5, 10}, {21, 24}}), broj({{1, 3}, {201, 203}}), p1245},
             {broj({{31, 33}}), broj({101, 102}), p1245},
             {broj({{1, 3}, 9}), broj({85}), broj({13})},
             {broj({{1, 3}, 9}), broj({86}), broj({3})}},
            // 2
            {{broj({{1, 3}, {5, 9}, {21, 24}, 41, 43}),
              tekst({41, 42, 43, 45, 46, 204, 205, 206, 5801}), p1245}},
            // 3
            {{broj({{5, 7}, 11}), broj({{61, 63}}), p1245}},
            // 4
            {{broj({{31, 33}}), broj({103}), broj({2})}},
            // 5
            {{broj({1, 5, 8, 9, 21, 24}), broj({4, 52, 209}), p1245}},
            // 6
            {{broj({1, 5, 8, 9, 21, 24}), broj({44}), p1245}, {broj({5}), broj({64}), p1245}},
            // 7
            {{broj({4}), broj({71, 210}), p1245},
             {broj({101, 102, {104, 108}}), tekst({301}), p1},
             {broj({121}), tekst({{331, 335}}), p1245}},
            // 8
            {{broj({9}), tekst({403}), p1245}, {tekst({5403}), tekst({5101}), p1}},
            // 9
            {{broj({1}), tekst({91, 214}), p1245}, {tekst({5402}), tekst({5112}), p1}},
            // 10
            {{broj({{1, 3}, 9}), tekst({82, 84, 212}), broj({1, 3})}},
            // 11
            {{broj({1, 5, 8, 9, 21, 24}), tekst({207}), p1do5}},
            // 12
            {{tekst({5401}), tekst({5102}), p1},
             {tekst({5608}), tekst({5103}), broj({1, 7, 8})},
             {tekst({5701, 5702}), tekst({5701, 5702}), p1do5},
             {tekst({5702}), tekst({5703}), p1do5}},
            // 13
            {{tekst({5001}), tekst({5001, 5005}), p1do5},
             {tekst({5002}), tekst({{5002, 5004}}), p1do5},
             {tekst({{1, 9}, {21, 24}, 5701, 5702}), tekst({5001, 5002}), p1do5},
             {tekst({{31, 33}}), tekst({5004, 5005}), p1do5},
             {tekst({4001, 4002}), tekst({5003}), p1do5},
             {tekst({5103, {5201, 5211}, 5213}), tekst({5107, 0}), p1do5},
             {tekst({5601, 5602, 5603, 5605}), tekst({5109}), p1do5},
             {tekst({5302, 5604}), tekst({5108, 5110}), p1do5},
             {tekst({0, 5101, 5102, 5212, 5301}), tekst({5106, 0}), p1},
             {tekst({5104}), tekst({5111}), p1},
             {tekst({5606, 5607}), tekst({5108, 5110}), broj({6})}},
            // 14
            {{tekst({101, 102, 103, 104, 105, 107, 108}), tekst({321}), p1}},
            // 15
            {{s12, tekst({51}), p1245},
             {tekst({1, 2, 3, 9}), tekst({81, 83, 211}), p1do5},
             {tekst({101, 102, 104, 105, 106, 107, 108}), tekst({302, 303}), p1},
             {tekst({1}), tekst({213}), broj({2, 4})},
             {tekst({9}), tekst({404}), p1245}},
            // 16
            {{tekst({101, 102, 103, 104, 105, 107, 108}), tekst({322, 323}), p1}},
            // 17
            {{tekst({5501, 5606}), tekst({5104, 5110}), p1}},
            // 18
            {{iznos122, tekst({5721}), p1do10}},
            // 19
            {{s12, tekst({208}), p1245}},
            // 20
            {{tekst({{1, 3}, {5, 10}, {21, 24}}), tekst({21, 25, 27, 93, 96, 414}), p1245}},
            // 21
            {{s12, tekst({23, 94, 418}), p1do5}},
            // 22
            {{tekst({201}), tekst({401, 402, 404}), p1245},
             {tekst({4002}),
              tekst({4004, 4005, 4007, 4008, 4010, 4011, 4014, 4015, 4017, 4018, 4023, 4025, 4026,
                     4029, 4030, 4031, 4035, 4036}),
              p1245}},
            // 23
            {{tekst({{1, 9}, {21, 24}, {31, 33}, 101, {103, 107}, 121, 201, 5403}), tekst({406}),
              p1do5}},
            // 24
            {{tekst({1001}), tekst({{1001, 1005}}), p1245},
             {tekst({2001, 2005}), tekst({2001, 2002}), p1245},
             {tekst({3001}), tekst({3001, 3002}), p1245},
             {tekst({4001}),
              tekst({4001, 4002, 4003, 4006, 4009, 4012, 4013, 4016, 4019, 4020, 4021, 4022, 4024,
                     4027, 4028, 4032, 4033, 4034, 4037}),
              p1245}},
            // 25
            {{s12, tekst({22, 26, 28}), p1245}},
            // 26
            {{s12, tekst({24}), p1do5}},
            // 27
            {{tekst({0}), tekst({0}), p1do10}},
        };
    }();
    return g;
}

}  // namespace

int OznakaKaoBroj(const QString& tekst) {
    bool ok = false;
    const int broj = tekst.toInt(&ok);
    return ok ? broj : -1;
}

int OznakaKaoTekst(const QString& tekst) {
    if (tekst.size() != 4) return -1;
    for (QChar c : tekst)
        if (c < u'0' || c > u'9') return -1;
    return tekst.toInt();
}

bool KombinacijaGrupe(int grupa, const ZapisPrimateljaB& zapis) {
    const auto& g = grupe();
    if (grupa < 1 || grupa > static_cast<int>(g.size())) return false;
    const QString& primatelj = zapis.tekst[kStupac61];
    const QString& primitak = zapis.tekst[kStupac62];
    const long double iznos122 = zapis.iznos[kStupac122];
    for (const Alternativa& a : g[static_cast<size_t>(grupa - 1)]) {
        if (ispunjava(a.primatelj, primatelj, iznos122) &&
            ispunjava(a.primitak, primitak, iznos122) &&
            ispunjava(a.podnositelj, zapis.oznakaPodnositelja, iznos122))
            return true;
    }
    return false;
}

int PrvaGrupa(const ZapisPrimateljaB& zapis) {
    for (int g = 1; g <= kBrojGrupa; ++g)
        if (KombinacijaGrupe(g, zapis)) return g;
    return 0;
}

}  // namespace veltrano::joppd

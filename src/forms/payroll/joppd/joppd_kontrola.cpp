#include "forms/payroll/joppd/joppd_kontrola.h"

#include <algorithm>

#include "common/nalazi.h"
#include "common/tablice/placa_godine.h"
#include "forms/payroll/joppd/joppd_2015.h"
#include "forms/payroll/joppd/joppd_godine.h"
#include "forms/payroll/joppd/joppd_grupe.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"

namespace veltrano::joppd {

namespace {

// A group of the control: the receipt codes (6.2) that route to it, compared
// as numbers for groups 1 to 6 and as exact four-digit codes from group 7 on,
// and the rules it runs, point by point. These receipt codes are the
// control's own: they differ from the code combinations of the groups.
struct GrupaPravila {
    int grupa;
    std::vector<int> brojevi;
    std::vector<int> oznake;
    std::vector<int> pravila;
};

// clang-format off
const std::vector<GrupaPravila>& grupe() {
    static const std::vector<GrupaPravila> g = {
        {1, {1, 2, 3, 101, 102, 201, 202, 203}, {}, {1, 4, 5, 7, 9, 13, 15, 20, 25, 30, 32, 33, 36, 40, 42, 45, 47, 49, 51, 53, 56, 58, 60, 67, 72, 76, 79, 82, 84, 88, 91, 93}},
        {2, {41, 42, 43, 45, 46, 204, 205, 206}, {}, {1, 4, 5, 7, 9, 13, 15, 20, 25, 30, 32, 34, 36, 40, 42, 45, 47, 49, 51, 53, 56, 58, 60, 67, 73, 75, 77, 80, 83, 84, 88, 91, 94}},
        {3, {61, 62, 63}, {}, {1, 2, 4, 5, 7, 9, 13, 15, 20, 25, 30, 32, 34, 36, 40, 42, 45, 47, 49, 51, 53, 56, 58, 60, 67, 73, 75, 77, 80, 83, 85, 88, 91, 95}},
        {4, {103}, {}, {1, 3, 4, 6, 8, 9, 13, 17, 20, 25, 30, 32, 34, 36, 40, 42, 45, 47, 50, 52, 54, 57, 59, 60, 66, 73, 75, 77, 80, 83, 84, 88, 91, 94, 100}},
        {5, {4, 52, 209}, {}, {1, 4, 5, 8, 9, 13, 15, 22, 27, 30, 32, 33, 36, 40, 42, 45, 47, 49, 51, 53, 56, 59, 61, 68, 71, 72, 76, 79, 82, 84, 88, 91, 93}},
        {6, {44, 64}, {}, {1, 4, 5, 8, 9, 13, 15, 22, 27, 30, 32, 34, 36, 40, 42, 45, 47, 49, 51, 53, 56, 59, 61, 68, 71, 73, 75, 77, 80, 83, 84, 88, 91, 96}},
        {7, {}, {71, 210, 301, 331, 332, 333, 334}, {1, 4, 6, 8, 9, 14, 16, 21, 26, 30, 32, 33, 38, 41, 43, 46, 48, 50, 52, 54, 57, 59, 62, 66, 72, 76, 79, 82, 84, 88, 91, 96}},
        {8, {}, {403, 5101}, {1, 3, 4, 5, 7, 10, 14, 16, 21, 26, 30, 32, 33, 36, 40, 42, 45, 47, 49, 51, 53, 56, 58, 60, 67, 72, 76, 79, 82, 84, 88, 91, 96}},
        {9, {}, {91, 214, 5112}, {1, 4, 6, 8, 9, 14, 16, 21, 26, 30, 32, 34, 36, 40, 42, 46, 48, 50, 52, 54, 56, 59, 60, 66, 73, 75, 77, 80, 83, 84, 88, 91, 94}},
        {10, {}, {82, 84, 212}, {1, 3, 4, 6, 8, 9, 13, 15, 21, 26, 30, 32, 34, 36, 40, 42, 45, 47, 49, 52, 54, 56, 58, 60, 66, 73, 75, 77, 80, 83, 86, 89, 92, 97}},
        {11, {}, {207}, {1, 4, 5, 7, 9, 13, 15, 21, 26, 30, 32, 34, 36, 41, 43, 45, 47, 49, 52, 54, 56, 58, 60, 66, 73, 75, 77, 80, 83, 86, 89, 92, 97}},
        {12, {}, {5102, 5103, 5701, 5702, 5703}, {1, 4, 6, 8, 9, 14, 16, 21, 26, 30, 32, 34, 36, 40, 42, 45, 47, 49, 52, 54, 57, 59, 60, 66, 73, 75, 77, 80, 83, 84, 88, 91, 94}},
        {13, {}, {5001, 5002, 5003, 5004, 5005, 5106, 5107, 5108, 5109, 5110, 5111, 0}, {1, 2, 4, 6, 8, 9, 14, 16, 21, 26, 30, 32, 34, 39, 40, 42, 45, 47, 50, 52, 53, 56, 59, 60, 66, 73, 75, 77, 80, 83, 84, 88, 91, 94}},
        {14, {}, {321}, {1, 2, 4, 6, 8, 9, 14, 17, 21, 26, 30, 32, 33, 36, 41, 43, 45, 48, 50, 52, 54, 57, 59, 63, 66, 72, 76, 79, 82, 84, 88, 91, 93, 100}},
        {15, {}, {51, 81, 211, 83, 302, 303, 213, 404}, {1, 4, 5, 7, 10, 14, 18, 21, 26, 31, 32, 33, 38, 41, 43, 46, 48, 50, 52, 54, 57, 59, 62, 69, 72, 76, 79, 82, 84, 88, 91, 93}},
        {16, {}, {322, 323}, {1, 2, 4, 6, 8, 9, 14, 17, 21, 26, 31, 32, 33, 36, 41, 43, 45, 48, 50, 52, 54, 57, 59, 64, 66, 72, 76, 79, 82, 84, 88, 91, 93, 100}},
        {17, {}, {5104}, {1, 2, 4, 6, 8, 12, 14, 17, 21, 26, 31, 32, 35, 36, 40, 43, 46, 47, 50, 52, 54, 57, 59, 60, 66, 74, 75, 78, 81, 82, 84, 88, 91, 93, 100}},
        {18, {}, {5721}, {1, 4, 5, 7, 10, 14, 17, 21, 26, 31, 32, 34, 38, 41, 44, 46, 48, 50, 52, 55, 57, 59, 60, 66, 73, 75, 77, 80, 83, 86, 89, 92, 97, 100}},
        {19, {}, {208}, {1, 4, 5, 7, 9, 13, 17, 20, 25, 31, 32, 33, 38, 41, 43, 46, 48, 50, 52, 54, 57, 59, 60, 69, 72, 76, 79, 82, 84, 88, 91, 93, 100}},
        {20, {}, {21, 25, 27}, {1, 4, 5, 7, 11, 14, 17, 23, 28, 31, 33, 36, 40, 42, 45, 47, 49, 51, 53, 57, 58, 61, 70, 72, 76, 79, 82, 84, 88, 91, 93, 100}},
        {21, {}, {23}, {1, 4, 5, 7, 11, 14, 19, 23, 28, 31, 34, 36, 40, 42, 45, 47, 49, 51, 53, 57, 58, 60, 66, 73, 75, 77, 80, 83, 84, 88, 91, 98, 100}},
        {22, {}, {401, 402, 4004, 405, 4007, 4008, 4010, 4011, 4014, 4015, 4017, 4018, 4023, 4025, 4026, 4029, 4030, 4031, 4035, 4036}, {1, 2, 4, 6, 8, 10, 14, 17, 23, 28, 31, 33, 36, 37, 40, 42, 45, 48, 50, 52, 54, 57, 59, 65, 67, 72, 76, 81, 82, 84, 88, 91, 93, 100}},
        {23, {}, {406}, {1, 4, 5, 7, 10, 14, 17, 23, 28, 31, 35, 38, 41, 43, 46, 48, 50, 52, 54, 57, 59, 60, 66, 73, 86, 89, 91, 100}},
        {24, {}, {1001, 1002, 1003, 1004, 1005, 2001, 3001, 3002, 4001, 4002, 4003, 4006, 4009, 4012, 4013, 4016, 4019, 4020, 4021, 4022, 4024, 4027, 4028, 4032, 4033, 4034, 4037}, {1, 2, 4, 6, 8, 12, 14, 17, 23, 28, 31, 33, 38, 41, 43, 46, 48, 50, 52, 54, 57, 59, 62, 66, 72, 75, 76, 79, 82, 84, 88, 91, 99, 100}},
        {25, {}, {22, 26, 28}, {1, 4, 5, 7, 11, 14, 17, 24, 29, 31, 33, 36, 40, 42, 45, 47, 49, 51, 53, 57, 58, 60, 67, 72, 76, 79, 82, 84, 88, 91, 93, 100}},
        {26, {}, {24}, {1, 4, 5, 7, 11, 14, 17, 24, 29, 31, 34, 36, 40, 42, 45, 47, 49, 51, 53, 57, 58, 60, 66, 73, 75, 77, 80, 83, 84, 88, 91, 98}},
    };
    return g;
}
// clang-format on

bool sadrzi(const std::vector<int>& skup, int oznaka) {
    return std::find(skup.begin(), skup.end(), oznaka) != skup.end();
}

}  // namespace

QString KontrolaBezPogreske() {
    return QStringLiteral("Kontrola nije našla pogrešku.");
}

int GrupaKontrole(const QString& oznakaPrimitka) {
    const int broj = OznakaKaoBroj(oznakaPrimitka);
    const int tekst = OznakaKaoTekst(oznakaPrimitka);
    for (const GrupaPravila& g : grupe()) {
        if (!g.brojevi.empty() ? sadrzi(g.brojevi, broj) : (tekst >= 0 && sadrzi(g.oznake, tekst)))
            return g.grupa;
    }
    return 0;
}

const std::vector<int>& PravilaGrupe(int grupa) {
    static const std::vector<int> nijedno;
    if (grupa < 1 || grupa > kGrupeKontrole) return nijedno;
    return grupe()[static_cast<size_t>(grupa - 1)].pravila;
}

QStringList MatematickaKontrolaB(const UlazKontrole& ulaz) {
    const int grupa = GrupaKontrole(ulaz.zapis.tekst[stupacB::K62]);
    // A line whose codes do not go together is told so, whether its receipt
    // code routes nowhere or its group refuses the payee's or the
    // submitter's code: a clean list would pass a line that was never checked.
    if (grupa == 0 || !KombinacijaGrupe(grupa, ulaz.zapis)) return {NalazBezGrupe()};
    QStringList nalazi;
    for (int pravilo : PravilaGrupe(grupa)) nalazi << PraviloKontrole(pravilo, ulaz);
    return nalazi;
}

void MatematickaKontrolaPrikaz(const UlazKontrole& ulaz, Nalazi& popis) {
    popis.ocisti();
    for (const QString& nalaz : MatematickaKontrolaB(ulaz)) popis.dodajNalaz(nalaz, 20);
}

MatematickaKontrola::MatematickaKontrola(Joppd2015& motor, Nalazi& popis)
    : motor_(motor), popis_(popis) {
    motor_.kontrole()
        .get<ButtonControl>(QStringLiteral("bt_kontrola_2_matematicka"))
        .setOnChange([this] { bt_kontrola_2_matematickaClick(); });
    motor_.postaviRedakPredan([this](int redak) { redakPredan(redak); });
}

void MatematickaKontrola::redakPredan(int redak) {
    // The engine has copied the row into the record before handing it over.
    redak_ = redak;
}

std::optional<long double> OlaksicaMio1Godine(const QString& datum101) {
    const std::optional<int> godina = GodinaDatuma(datum101);
    if (!godina || *godina < kGodinaOlaksice) return std::nullopt;
    try {
        const std::optional<PravilaPlace> p = PravilaPlaceGodine(*godina);
        if (!p || !p->olaksicaMio1 || p->olaksicaNepotvrdena) return std::nullopt;
        return p->olaksicaMio1->iznos;
    } catch (const Error&) {
        return std::nullopt;
    }
}

UlazKontrole MatematickaKontrola::ulaz() const {
    UlazKontrole u{motor_.zapisB(), motor_.stope(), Clock::today()};
    u.olaksicaMio1 = OlaksicaMio1Godine(motor_.zapisB().tekst[stupacB::K101]);
    for (int i = 0; i < 11; ++i)
        u.poljaZbroja[static_cast<size_t>(i)] =
            motor_.kontrole().get<AmountControl>(Joppd2015::poljeB(stupacB::K121 + i)).value();
    return u;
}

void MatematickaKontrola::MatematickaKontrolaPrikaz() {
    joppd::MatematickaKontrolaPrikaz(ulaz(), popis_);
    if (prikaz_) prikaz_();
}

void MatematickaKontrola::bt_kontrola_2_matematickaClick() {
    MatematickaKontrolaPrikaz();
    if (popis_.prazno()) popis_.dodajTekst(KontrolaBezPogreske());
}

}  // namespace veltrano::joppd

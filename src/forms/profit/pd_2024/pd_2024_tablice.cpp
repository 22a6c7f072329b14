#include "forms/profit/pd_2024/pd_2024_tablice.h"

#include <algorithm>
#include <initializer_list>

namespace veltrano::pd {
namespace {

using V = VrstaRetka;

constexpr const char16_t* kPovecanjeSmanjenje =
    u"Dobit / gubitak nakon povećanja i smanjenja (r. br. 3. + r. br. 26. - r. br. 35.) ili "
    u"(r. br. 4. - r. br. 26. + r. br. 35.)";
constexpr const char16_t* kPreneseniGubitak = u"Preneseni porezni gubitak (čl. 17. Zakona)";
constexpr const char16_t* kMikro =
    u"Iznos olakšice za mikropoduzetnike uz primjenu umanjene stope za 50%";
constexpr const char16_t* kUmanjena50 = u"Iznos olakšice uz primjenu umanjene stope za 50%";
constexpr const char16_t* kUmanjena75 = u"Iznos olakšice uz primjenu umanjene stope za 75%";
constexpr const char16_t* kUmanjena100 = u"Iznos olakšice uz primjenu umanjene stope za 100%";

// The rows of a list such as {0, 1, {4, 6}, 28}: single rows and ranges.
struct Raspon {
    int od, do_;
    Raspon(int red) : od(red), do_(red) {}
    Raspon(int prvi, int zadnji) : od(prvi), do_(zadnji) {}
};

// One rule per range of rows over the columns given.
void zaRedove(std::vector<CellRule>& out, std::initializer_list<Raspon> redovi, int stupac1,
              int stupac2, CellRule uzorak) {
    for (const Raspon& r : redovi) {
        uzorak.range = {stupac1, r.od, stupac2, r.do_};
        out.push_back(uzorak);
    }
}

OblikGrida napravi(const char16_t* ime, int redaka, int stupaca, int fr, int fs,
                   std::vector<int> sirine) {
    return {ime, redaka, stupaca, fr, fs, std::move(sirine)};
}

Celije poredaj(Celije c) {
    std::sort(c.begin(), c.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    return c;
}

const QString kIznos = QStringLiteral("%.2n");

}  // namespace

const std::vector<RedakObrasca>& redciObrasca() {
    static const std::vector<RedakObrasca> r = {
        {1, u"", u"I. DOBIT / GUBITAK IZ RAČUNA DOBITI I GUBITKA", V::H},
        {2, u"1.", u"UKUPNI PRIHODI", V::I},
        {3, u"2.", u"UKUPNI RASHODI", V::I},
        {4, u"3.", u"DOBIT (r. br. 1. - r. br. 2.)", V::C},
        {5, u"4.", u"GUBITAK (r. br. 2. - r. br. 1.)", V::C},
        {6, u"", u"II. POVEĆANJE DOBITI / SMANJENJE GUBITKA", V::H},
        {7, u"5.", u"Amortizacija (čl. 12. st. 13., 16., 17., 18. i 19. Zakona)", V::I},
        {8, u"6.", u"50% troškova reprezentacije (čl. 7. st. 1. t. 3. Zakona)", V::I},
        {9, u"7.", u"Iznos nepriznatih troškova za osobni prijevoz (čl. 7. st. 1. t. 4. Zakona)",
         V::I},
        {10, u"8.",
         u"Manjkovi na imovini iznad visine utvrđene odlukom Hrvatske gospodarske komore, odnosno "
         u"Hrvatske obrtničke komore (čl. 7. st. 1. t. 5. Zakona)",
         V::I},
        {11, u"9.",
         u"Rashodi utvrđeni u postupku nadzora, troškovi prisilne naplate poreza i drugih davanja "
         u"i zatezne kamate između povezanih osoba (čl. 7. st. 1. t. 6, 8. i 12. Zakona)",
         V::I},
        {12, u"10.", u"Dobit kontroliranog inozemnog društva (čl. 30.b i 30c Zakona)", V::I},
        {13, u"11.", u"Troškovi kazni za prekršaje i prijestupe (čl. 7. st. 1. t. 7. Zakona)",
         V::I},
        {14, u"12.", u"Prekoračeni troškovi zaduživanja (čl. 30.a Zakona)", V::I},
        {15, u"13.", u"Povlastice i drugi oblici imovinskih koristi (čl. 7. st. 1. t. 9. Zakona)",
         V::I},
        {16, u"14.", u"Rashodi darovanja iznad propisanih svota (čl. 7. st. 1. t. 10. Zakona)",
         V::I},
        {17, u"15.", u"Kamate na zajmove dioničara i članova društva (čl. 8. Zakona)", V::I},
        {18, u"16.", u"Kamate između povezanih osoba (čl. 14. Zakona)", V::I},
        {19, u"17.", u"Rashodi od nerealiziranih gubitaka (čl. 7. st. 1. t. 1. Zakona)", V::I},
        {20, u"18.",
         u"Amortizacija iznad propisanih stopa (čl. 12. st. 5. i 6. Zakona i čl. 22. Pravilnika)",
         V::I},
        {21, u"19.",
         u"Iznos povećanja porezne osnovice zbog promjene metode utvrđivanja porezne osnovice "
         u"(čl. 16. Zakona)",
         V::I},
        {22, u"20.", u"Vrijednosno usklađenje i otpis potraživanja (čl. 9. Zakona)", V::I},
        {23, u"21.", u"Vrijednosno usklađenje zaliha (čl. 10. Zakona)", V::I},
        {24, u"22.", u"Vrijednosno usklađenje financijske imovine (čl. 10. Zakona)", V::I},
        {25, u"23.", u"Troškovi rezerviranja (čl. 11. Zakona)", V::I},
        {26, u"24.",
         u"Povećanja porezne osnovice za sve druge rashode (čl. 7. st. 1. t. 13. Zakona)", V::I},
        {27, u"25.",
         u"Povećanja dobiti za ostale prihode, druga povećanja dobiti (čl. 17. Zakona, čl. 30.d do "
         u"30.i Zakona te ostala propisana povećanja)",
         V::I},
        {28, u"26.", u"UKUPNA POVEĆANJA DOBITI / SMANJENJA GUBITKA (r. br. 5. do 25.)", V::C},
        {29, u"", u"III. SMANJENJE DOBITI / POVEĆANJE GUBITKA", V::H},
        {30, u"27.", u"Prihodi od dividendi i udjela u dobiti (čl. 6. st. 1. t. 1. Zakona)", V::I},
        {31, u"28.", u"Potpore u slučaju posebnih okolnosti (čl. 6. st. 6. Zakona)", V::I},
        {32, u"29.", u"Prihodi od naplaćenih otpisanih potraživanja (čl. 6. st. 1. t. 3. Zakona)",
         V::I},
        {33, u"30.",
         u"Nerealizirani dobici i ostali rashodi ranijih razdoblja (čl. 6. st. 1. t. 2. i st. 2. "
         u"Zakona)",
         V::I},
        {34, u"31.", u"Smanjenje dobiti za ostale prihode i ostala umanjenja", V::I},
        {35, u"32.",
         u"Smanjenje dobiti zbog promjene metode utvrđivanja porezne osnovice (čl. 16. Zakona)",
         V::I},
        {36, u"33.",
         u"Trošak amortizacije koji ranije nije bio priznat (čl. 6. st. 1. t. 4. Zakona)", V::I},
        {37, u"34.",
         u"Ukupni iznos državnih potpora, čl. 6. st. 1. t. 5. (r. br. 34.1. i r. br. 34.2.)", V::C},
        {38, u"34.1.", u"Državna potpora za obrazovanje i izobrazbu (čl. 14. Pravilnika)", V::I},
        {39, u"34.2.", u"Državna potpora za istraživačko razvojne projekte (čl. 15. Pravilnika)",
         V::I},
        {40, u"35.", u"UKUPNA SMANJENJA DOBITI / POVEĆANJA GUBITKA (r. br. 27. do 34.)", V::C},
        {41, u"", u"IV. POREZNA OSNOVICA", V::H},
        {42, u"36.", kPovecanjeSmanjenje, V::C},
        {43, u"37.", kPreneseniGubitak, V::C},
        {44, u"38.", u"Porezna osnovica (r. br. 36. - r. br. 37.)", V::C},
        {45, u"", u"V. POREZNI GUBITAK", V::H},
        {46, u"39.", kPovecanjeSmanjenje, V::C},
        {47, u"40.", kPreneseniGubitak, V::C},
        {48, u"41.", u"Porezni gubitak za prijenos (r. br. 39. - r. br. 40.)", V::C},
        {49, u"", u"VI. POREZNA OBVEZA", V::H},
        {50, u"42.", u"Porezna osnovica (r. br. 38.)", V::C},
        {51, u"43.", u"Porezna stopa (čl. 28. Zakona)", V::C},
        {52, u"44.", u"Porezna obveza (r. br. 42. × r. br. 43.)", V::C},
        {53, u"", u"VII. POREZNE OLAKŠICE, OSLOBOĐENJA I POTICAJI", V::H},
        {54, u"45.", u"Olakšice i oslobođenja za potpomognuta područja (r. br. 46. + r. br. 47.)",
         V::C},
        {55, u"46.",
         u"Olakšice i oslobođenja na području Grada Vukovara (čl. 28.a st. 1. Zakona i čl. 42. "
         u"Pravilnika)",
         V::I},
        {56, u"47.",
         u"Olakšice i oslobođenja na području I. skupine (čl. 28.a st. 2. Zakona i čl. 42. "
         u"Pravilnika)",
         V::I},
        {57, u"49.",
         u"Olakšice prema čl. 12., 13. i 20. Zakona o poticanju ulaganja i čl. 43.a st. 1. "
         u"Pravilnika (r. br. 49.1. + r. br. 49.2. + r. br. 49.3. + r. br. 49.4.)",
         V::C},
        {58, u"49.1.", kMikro, V::I},
        {59, u"49.2.", kUmanjena50, V::I},
        {60, u"49.3.", kUmanjena75, V::I},
        {61, u"49.4.", kUmanjena100, V::I},
        {62, u"50.",
         u"Olakšice prema čl. 31. st. 1 Zakona o poticanju ulaganja i čl. 43.a st. 2. i 3. "
         u"Pravilnika (r. br. 50.1. + r. br. 50.2. + r. br. 50.3. + r. br. 50.4.)",
         V::C},
        {63, u"50.1.", kMikro, V::I},
        {64, u"50.2.", kUmanjena50, V::I},
        {65, u"50.3.", kUmanjena75, V::I},
        {66, u"50.4.", kUmanjena100, V::I},
        {67, u"51.", u"Ukupni iznos poticanja ulaganja (r. br. 49. + r. br. 50.)", V::C},
        {68, u"52.", u"Ukupni iznos olakšica, oslobođenja i poticaja (r. br. 45. + r. br. 51.)",
         V::C},
        {69, u"", u"VIII. POREZNA OBVEZA NAKON ODBITKA OLAKŠICA, OSLOBOĐENJA I POTICAJA", V::H},
        {70, u"53.", u"Porezna obveza (r. br. 44. - r. br. 52.)", V::C},
        {71, u"54.", u"Uračunavanje poreza plaćenog u inozemstvu (čl. 30. Zakona)", V::I},
        {72, u"55.", u"Porezna obveza (r. br. 53. - r. br. 54.)", V::C},
        {73, u"56.", u"Uplaćeni predujmovi", V::I},
        {74, u"57.", u"Razlika za uplatu (r. br. 55. - r. br. 56.)", V::C},
        {75, u"58.", u"Razlika za povrat (r. br. 56. - r. br. 55.)", V::C},
        {76, u"59.", u"Predujmovi za sljedeće porezno razdoblje (čl. 47. st. 3. t. 59. Pravilnika)",
         V::IC},
    };
    return r;
}

const OblikGrida& oblikObrasca() {
    static const OblikGrida o = napravi(u"sg_obrazac", 77, 3, 1, 2, {40, 400, 100});
    return o;
}
// The first column reads "Prethodna razdoblja po godinama" and "Porezno
// razdoblje" whole.
const OblikGrida& oblikGubitka() {
    static const OblikGrida o =
        napravi(u"sg_obrazac_2", 13, 7, 2, 2, {120, 55, 110, 110, 110, 110, 110});
    return o;
}
const OblikGrida& oblikDarovanja() {
    static const OblikGrida o = napravi(u"sgRashodiDar", 16, 5, 1, 0, {55, 400, 50, 50, 190});
    return o;
}

std::vector<CellRule> pravilaObrasca() {
    std::vector<CellRule> p;
    CellRule sve;
    sve.range = CellRange::rows(0, 76);
    sve.canEdit = true;
    p.push_back(sve);
    zaRedove(p, {0, 1, {4, 6}, 28, 29, 37, {40, 54}, 57, 62, {67, 70}, 72, 74, 75}, 0, 2,
             {.range = {}, .canEdit = false});
    zaRedove(p, {0, 1, {4, 6}, 28, 29, 37, 40, 41, 44, 45, 49, 53, 54, 57, 62, 69}, 0, 2,
             {.range = {}, .bold = true});
    zaRedove(p, {0, 1, {4, 6}, 28, 29, 37, 40, 41, 44, 45, 49, 53, 54, 57, 62, 69}, 2, 2,
             {.range = {}, .background = kSivoBez});
    // A description's hint shows it whole, however narrow its column.
    p.push_back({.range = {1, 1, 1, 76}, .textHint = true});
    zaRedove(p, {{2, 76}}, 2, 2,
             {.range = {},
              .editor = CellEditor::Float,
              .align = CellAlign::Right,
              .displayFormat = kIznos});
    return p;
}

std::vector<CellRule> pravilaGubitka() {
    std::vector<CellRule> p;
    zaRedove(p, {{2, 12}}, 2, 6,
             {.range = {},
              .canEdit = true,
              .editor = CellEditor::Float,
              .align = CellAlign::Right,
              .displayFormat = kIznos});
    zaRedove(p, {{0, 1}}, 0, 6, {.range = {}, .bold = true, .align = CellAlign::Center});
    zaRedove(p, {{2, 12}}, 0, 1, {.range = {}, .align = CellAlign::Center});
    zaRedove(p, {{0, 1}}, 0, 6, {.range = {}, .textHint = true});
    return p;
}

std::vector<CellRule> pravilaDarovanja() {
    std::vector<CellRule> p;
    zaRedove(p, {{1, 15}}, 0, 4, {.range = {}, .canEdit = true});
    zaRedove(p, {0, 6}, 0, 4, {.range = {}, .canEdit = false, .align = CellAlign::Center});
    zaRedove(p, {{1, 5}, 14, 15}, 0, 1, {.range = {}, .canEdit = false});
    zaRedove(p, {{2, 3}}, 4, 4, {.range = {}, .canEdit = false});
    zaRedove(p, {0}, 0, 4, {.range = {}, .bold = true});
    zaRedove(p, {14, 15}, 1, 1, {.range = {}, .bold = true});
    zaRedove(p, {{1, 5}, {7, 15}}, 3, 4, {.range = {}, .align = CellAlign::Right});
    zaRedove(p, {1, 4, 5, {7, 15}}, 4, 4, {.range = {}, .displayFormat = kIznos});
    zaRedove(p, {{2, 3}}, 3, 3, {.range = {}, .displayFormat = kIznos});
    zaRedove(p, {1, 4, 5, {7, 13}}, 4, 4, {.range = {}, .editor = CellEditor::Float});
    zaRedove(p, {{2, 3}}, 3, 3, {.range = {}, .editor = CellEditor::Float});
    zaRedove(p, {{7, 13}}, 1, 1, {.range = {}, .maxLength = 72});
    // Column headings and purposes show whole in their hints.
    zaRedove(p, {0, {1, 15}}, 1, 1, {.range = {}, .textHint = true});
    zaRedove(p, {0}, 4, 4, {.range = {}, .textHint = true});
    return p;
}

std::vector<CellSpan> spojeviGubitka() {
    return {{0, 0, 2, 1}, {0, 1, 2, 1}, {2, 1, 5, 1}, {0, 2, 1, 10}};
}

std::vector<CellSpan> spojeviDarovanja() {
    std::vector<CellSpan> s{{1, 0, 3, 1}, {1, 2, 2, 1}, {1, 3, 2, 1}, {2, 6, 2, 1}};
    for (int r : {1, 4, 5, 14, 15}) s.push_back({1, r, 3, 1});
    for (int r = 7; r <= 13; ++r) s.push_back({2, r, 2, 1});
    return s;
}

std::vector<DeleteRule> deleteObrasca() {
    return {{{2, 1, 2, 76}, QString()}};
}

std::vector<DeleteRule> deleteGubitka() {
    return {{{2, 2, 6, 12}, QStringLiteral("0,00")}};
}

std::vector<DeleteRule> deleteDarovanja() {
    const QString nula = QStringLiteral("0,00");
    std::vector<DeleteRule> d;
    for (int r : {1, 4, 5}) d.push_back({CellRange::cell(4, r), nula});
    d.push_back({{4, 7, 4, 13}, nula});
    d.push_back({{3, 2, 3, 3}, nula});
    d.push_back({{1, 7, 2, 13}, QString()});
    return d;
}

std::vector<TekstCelije> tekstoviGubitka() {
    std::vector<TekstCelije> t = {
        {0, 0, QStringLiteral("Nastali događaj")},
        {2, 0, QStringLiteral("Preneseni porezni gubitak")},
        {3, 0, QStringLiteral("Dobit u poslovnoj godini")},
        {4, 0, QStringLiteral("Gubitak u poslovnoj godini")},
        {5, 0, QStringLiteral("Porezni gubitak za koji prestaje pravo prijenosa")},
        {6, 0, QStringLiteral("Prijenos poreznog gubitka u sljedeće porezno razdoblje")},
        {0, 1, QStringLiteral("Godina")},
        {2, 1, QStringLiteral("Iznosi (u eurima i centima)")},
        {0, 2, QStringLiteral("Prethodna razdoblja po godinama")},
        {0, 12, QStringLiteral("Porezno razdoblje")},
    };
    for (int r = 2; r <= 12; ++r) t.push_back({1, r, QString::number(2012 + r) + u'.'});
    return t;
}

std::vector<TekstCelije> tekstoviDarovanja() {
    return {
        {0, 0, QStringLiteral("R.br.")},
        {1, 0, QStringLiteral("Svrha darovanja")},
        {4, 0, QStringLiteral("Iznos darovanja\r\n(u eurima i centima)")},
        {0, 1, QStringLiteral("1.")},
        {1, 1,
         QStringLiteral("Ukupan iznos darovanja za svrhe iz članka 7. stavka 7. Zakona, "
                        "isključujući iznos darovanja iz članka 30. stavaka 2. i 4. Pravilnika")},
        {0, 2, QStringLiteral("1.1.")},
        {1, 2,
         QStringLiteral("Postotak udjela rashoda darovanja u ukupnim prihodima prethodnog "
                        "poreznog razdoblja")},
        {0, 3, QStringLiteral("1.2.")},
        {1, 3,
         QStringLiteral(
             "Postotak udjela rashoda darovanja u ukupnim prihodima poreznog razdoblja")},
        {0, 4, QStringLiteral("2.")},
        {1, 4,
         QStringLiteral(
             "Ukupan iznos darovanja hrane za svrhe iz članka 30. stavka 4. Pravilnika")},
        {0, 5, QStringLiteral("3.")},
        {1, 5,
         QStringLiteral("Ukupan iznos darovanja za svrhe iz članka 30. stavka 2. Pravilnika")},
        {1, 6, QStringLiteral("Naziv primatelja")},
        {2, 6, QStringLiteral("OIB")},
        {0, 7, QStringLiteral("3.1.")},
        {0, 8, QStringLiteral("3.2.")},
        {0, 9, QStringLiteral("3.3.")},
        {0, 10, QStringLiteral("3.4.")},
        {0, 11, QStringLiteral("3.5.")},
        {0, 12, QStringLiteral("3.6.")},
        {0, 13, QStringLiteral("3.7.")},
        {0, 14, QStringLiteral("4.")},
        {1, 14, QStringLiteral("Ukupan iznos darovanja (r.br. 1. + r.br. 2. + r.br. 3.)")},
        {0, 15, QStringLiteral("5.")},
        {1, 15, QStringLiteral("Ukupan iznos porezno priznatih rashoda darovanja")},
    };
}

const Celije& spremljeneObrasca() {
    static const Celije c = [] {
        Celije out;
        for (int r = 1; r <= 76; ++r) out.push_back({2, r});
        return out;
    }();
    return c;
}

const Celije& spremljeneGubitka() {
    static const Celije c = [] {
        Celije out;
        for (int r = 2; r <= 12; ++r)
            for (int s = 2; s <= 6; ++s) out.push_back({s, r});
        return out;
    }();
    return c;
}

const Celije& spremljeneDarovanja() {
    static const Celije c = [] {
        Celije out;
        for (int r : {1, 4, 5}) out.push_back({4, r});
        for (int r = 7; r <= 15; ++r) out.push_back({4, r});
        for (int r : {2, 3}) out.push_back({3, r});
        for (int r = 7; r <= 13; ++r) {
            out.push_back({1, r});
            out.push_back({2, r});
        }
        return poredaj(out);
    }();
    return c;
}

}  // namespace veltrano::pd

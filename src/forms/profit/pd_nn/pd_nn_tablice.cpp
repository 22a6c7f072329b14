#include "forms/profit/pd_nn/pd_nn_tablice.h"

#include <initializer_list>

namespace veltrano::pd {
namespace {

using V = VrstaRetka;

struct Raspon {
    int od, do_;
    Raspon(int red) : od(red), do_(red) {}
    Raspon(int prvi, int zadnji) : od(prvi), do_(zadnji) {}
};

void zaRedove(std::vector<CellRule>& out, std::initializer_list<Raspon> redovi, int stupac1,
              int stupac2, CellRule uzorak) {
    for (const Raspon& r : redovi) {
        uzorak.range = {stupac1, r.od, stupac2, r.do_};
        out.push_back(uzorak);
    }
}

const QString kIznos = QStringLiteral("%.2n");

}  // namespace

const std::vector<RedakObrasca>& redciPdNn() {
    static const std::vector<RedakObrasca> r = {
        {1, u"", u"I. DOBIT / GUBITAK IZ RAČUNA DOBITI I GUBITKA", V::H},
        {2, u"1.", u"UKUPNI PRIHODI", V::I},
        {3, u"2.", u"UKUPNI RASHODI", V::I},
        {4, u"3.", u"DOBIT (r. br. 1. - r. br. 2.)", V::C},
        {5, u"4.", u"GUBITAK (r. br. 2. - r. br. 1.)", V::C},
        {6, u"", u"II. SVOĐENJE DOBITI/GUBITKA NA POREZNU OSNOVICU PREMA NOVČANOM NAČELU", V::H},
        {7, u"II.1.", u"POVEĆANJE DOBITI / SMANJENJE GUBITKA PREMA NOVČANOM NAČELU", V::H},
        {8, u"5.",
         u"Rashodi (gubici) od vrijednosnih usklađenja dugotrajne materijalne i nematerijalne "
         u"imovine",
         V::I},
        {9, u"6.", u"Rashodi (gubici) od vrijednosnih usklađenja financijske imovine", V::I},
        {10, u"7.",
         u"Rashodi vrijednosnog usklađenja potraživanje od kupaca za isporučena dobra i obavljene "
         u"usluge",
         V::I},
        {11, u"8.", u"Rashodi od rezerviranja", V::I},
        {12, u"9.", u"Rashodi od nerealiziranih tečajnih razlika", V::I},
        {13, u"10.", u"Rashodi od ostalih nenovčanih transakcija", V::I},
        {14, u"11.",
         u"Smanjenje potraživanja od poslovnih aktivnosti (bez učinka kamata i bez učinka obveze "
         u"PDV-a)",
         V::I},
        {15, u"12.",
         u"Smanjenje kratkotrajnih potraživanja po osnovi kamata priznatih u prihode (od svih "
         u"aktivnosti)",
         V::I},
        {16, u"13.", u"Smanjenje vrijednosti zaliha", V::I},
        {17, u"14.",
         u"Povećanje kratkoročnih obveza od poslovnih aktivnosti (bez učinka kamata i bez učinka "
         u"prava na odbitak pretporeza)",
         V::I},
        {18, u"15.",
         u"Povećanje kratkoročnih obveza po osnovi kamata priznatih u rashode (od svih aktivnosti)",
         V::I},
        {19, u"16.", u"Iznos uvećanja prema članku 11.b stavcima 3., 4. i 5. Pravilnika", V::I},
        {20, u"17.", u"Ostale korekcije koje povećavaju dobit", V::I},
        {21, u"18.",
         u"UKUPNA POVEĆANJA DOBITI / SMANJENJA GUBITKA PREMA NOVČANOM NAČELU (r. br. 5. do 17.)",
         V::C},
        {22, u"II.2.", u"SMANJENJE DOBITI / POVEĆANJE GUBITKA PREMA NOVČANOM NAČELU", V::H},
        {23, u"19.", u"Prihodi (dobici) od vrijednosnih usklađenja financijske imovine", V::I},
        {24, u"20.", u"Prihodi od rezerviranja", V::I},
        {25, u"21.", u"Prihodi od nerealiziranih tečajnih razlika", V::I},
        {26, u"22.", u"Prihodi od ostalih nenovčanih transakcija", V::I},
        {27, u"23.",
         u"Povećanje potraživanja od poslovnih aktivnosti (bez učinka kamata i bez učinka obveze "
         u"PDV-a)",
         V::I},
        {28, u"24.",
         u"Povećanje kratkotrajnih potraživanja po osnovi kamata priznatih u prihode (od svih "
         u"aktivnosti)",
         V::I},
        {29, u"25.", u"Povećanje vrijednosti zaliha", V::I},
        {30, u"26.",
         u"Smanjenje kratkoročnih obveza od poslovnih aktivnosti (bez učinka kamata i bez učinka "
         u"prava na odbitak pretporeza)",
         V::I},
        {31, u"27.",
         u"Smanjenje kratkoročnih obveza po osnovi kamata priznatih u rashode (od svih aktivnosti)",
         V::I},
        {32, u"28.", u"Iznos umanjenja prema članku 11.b stavcima 3., 4. i 5. Pravilnika", V::I},
        {33, u"29.", u"Ostale korekcije koje smanjuju dobit", V::I},
        {34, u"30.",
         u"UKUPNA SMANJENJA DOBITI / POVEĆANJA GUBITKA PREMA NOVČANOM NAČELU (r. br. 19. do 29.)",
         V::C},
        {35, u"", u"III. POVEĆANJE DOBITI/SMANJENJE GUBITKA", V::H},
        {36, u"31.", u"Amortizacija (čl. 12. st. 13., 16., 17., 18. i 19. Zakona)", V::I},
        {37, u"32.", u"50% realiziranih troškova za reprezentaciju (čl. 7. st. 1. t. 3. Zakona)",
         V::I},
        {38, u"33.",
         u"Iznos porezno nepriznat realizirani trošak za osobni prijevoz (čl. 7. st. 1. t. 4. "
         u"Zakona)",
         V::I},
        {39, u"34.",
         u"Manjkovi na imovini iznad visine utvrđene odlukom Hrvatske gospodarske komore, odnosno "
         u"Hrvatske obrtničke komore (čl. 7. st. 1. t. 5. Zakona)",
         V::I},
        {40, u"35.",
         u"Izdaci po osnovi realiziranih rashoda utvrđenih u postupku nadzora, realizirani "
         u"troškovi za prisilnu naplatu poreza i drugih davanja i realizirani troškovi za zatezne "
         u"kamate između povezanih osoba (čl. 7. st. 1. t. 6., 8. i 12. Zakona)",
         V::I},
        {41, u"36.", u"Dobit kontroliranog inozemnog društva (čl. 30.b i 30c Zakona)", V::I},
        {42, u"37.",
         u"Realizirani troškovi po osnovi kazni za prekršaje i prijestupe (čl. 7. st. 1. t. 7. "
         u"Zakona)",
         V::I},
        {43, u"38.", u"Realizirani prekoračeni troškovi zaduživanja (čl. 30.a Zakona)", V::I},
        {44, u"39.",
         u"Realizirani troškovi za povlastice i druge oblike imovinskih koristi (čl. 7. st. 1. t. "
         u"9. Zakona)",
         V::I},
        {45, u"40.",
         u"Realizirani troškovi za darovanja iznad propisanih svota (čl. 7. st. 1. t. 10. Zakona)",
         V::I},
        {46, u"41.",
         u"Realizirani troškovi za kamate na zajmove dioničara i članova društva (čl. 8. Zakona)",
         V::I},
        {47, u"42.", u"Realizirani troškovi za kamate između povezanih osoba (čl. 14. Zakona)",
         V::I},
        {48, u"43.",
         u"Amortizacija iznad propisanih stopa (čl. 12. st. 5. i 6. Zakona i čl. 22. Pravilnika)",
         V::I},
        {49, u"44.",
         u"Povećanje porezne osnovice zbog promjene metode utvrđivanja porezne osnovice prema "
         u"članku 5. stavku 1. Zakona na utvrđivanje porezne osnovice prema stavku 7. istog članka "
         u"Zakona odnosno prema članku 16. stavku 4. Zakona",
         V::I},
        {50, u"45.",
         u"Povećanje porezne osnovice po osnovi svih drugih realiziranih rashoda i drugih "
         u"povećanja (čl. 7. st. 1. t. 13. Zakona, čl. 17. st. 5., 6. i 7. Zakona, čl. 30.d do "
         u"30.i Zakona te ostala propisna povećanja)",
         V::I},
        {51, u"46.", u"UKUPNA POVEĆANJA DOBITI/SMANJENJA GUBITKA (red. br. 31. do 45.)", V::C},
        {52, u"", u"IV. SMANJENJE DOBITI/POVEĆANJE GUBITKA", V::H},
        {53, u"47.",
         u"Prihodi od primljenih ili iskazanih dividendi i udjela u dobiti (čl. 6. st. 1. t. 1. "
         u"Zakona)",
         V::I},
        {54, u"48.", u"Potpore u slučaju posebnih okolnosti (čl. 6. st. 6. Zakona)", V::I},
        {55, u"49.",
         u"Smanjenje porezne osnovice zbog promjene metode utvrđivanja porezne osnovice prema "
         u"članku 5. stavku 1. Zakona na utvrđivanje porezne osnovice prema stavku 7. istog članka "
         u"Zakona odnosno prema članku 16. stavku 4. Zakona",
         V::I},
        {56, u"50.",
         u"Realizirani rashod, gubitak ili prihod koji nije bio uključen u poreznu osnovicu u "
         u"prethodnim poreznim razdobljima i trošak amortizacije koji ranije nije bio priznat",
         V::I},
        {57, u"51.",
         u"Ukupni iznos državnih potpora čl. 6. st. 1. t. 5. Zakona (r. br. 51.1. i r. br. 51.2.)",
         V::C},
        {58, u"51.1.",
         u"Državna potpora po osnovi realiziranog troška za obrazovanje i izobrazbu (čl. 14. "
         u"Pravilnika)",
         V::I},
        {59, u"51.2.",
         u"Državna potpora po osnovi realiziranog troška za istraživačko razvojne projekte (čl. "
         u"15. Pravilnika)",
         V::I},
        {60, u"52.", u"UKUPNA SMANJENJA DOBITI/POVEĆANJA GUBITKA (r. br. 47. do 51.)", V::C},
        {61, u"", u"V. POREZNA OSNOVICA", V::H},
        {62, u"53.",
         u"Dobit/gubitak nakon povećanja i smanjena (r. br. 3. + r. br.18. - r. br. 30. + r. br. "
         u"46. - r. br. 52. ) ili (r. br. 4. - r. br. 18. + r. br. 30. - r. br. 46. + r. br. 52.)",
         V::C},
        {63, u"54.", u"Preneseni porezni gubitak (čl. 17. Zakona)", V::C},
        {64, u"55.", u"Porezna osnovica (r. br. 53. - r. br. 54.)", V::C},
        {65, u"", u"VI. POREZNI GUBITAK", V::H},
        {66, u"56.",
         u"Dobit/gubitak nakon povećanja i smanjena (r. br. 3. + r. br.18. - r. br. 30. + r. br. "
         u"46. - r. br. 52. ) ili (r. br. 4. - r. br. 18. + r. br. 30. - r. br. 46. + r. br. 52.)",
         V::C},
        {67, u"57.", u"Preneseni porezni gubitak (čl. 17. Zakona)", V::C},
        {68, u"58.", u"Porezni gubitak za prijenos (r. br. 56. - r. br. 57.)", V::C},
        {69, u"", u"VII. POREZNA OBVEZA", V::H},
        {70, u"59.", u"Porezna osnovica (r. br. 55.)", V::C},
        {71, u"60.", u"Porezna stopa (čl. 28. Zakona)", V::C},
        {72, u"61.", u"Porezna obveza (r. br. 59. x r. br. 60.)", V::C},
        {73, u"", u"VIII. POREZNE OLAKŠICE, OSLOBOĐENJA I POTICAJI", V::H},
        {74, u"62.", u"Olakšice i oslobođenja za potpomognuta područja (r. br. 63. + r. br. 64.)",
         V::C},
        {75, u"63.",
         u"Olakšice i oslobođenja na području Grada Vukovara (čl. 48.a st. 1. Zakona i čl. 42. "
         u"Pravilnika)",
         V::I},
        {76, u"64.",
         u"Olakšice i oslobođenja na području I. skupine (čl. 48.a st. 2. Zakona i čl. 42. "
         u"Pravilnika)",
         V::I},
        {77, u"65.",
         u"Olakšice prema čl. 12., 13., 20. Zakona o poticanju ulaganja i čl. 43.a st. 1. "
         u"Pravilnika (r. br. 65.1. + r. br. 65.2. + r. br. 65.3. + r. br. 65.4.)",
         V::C},
        {78, u"65.1.", u"Iznos olakšice za mikropoduzetnike uz primjenu umanjene stope za 50%",
         V::I},
        {79, u"65.2.", u"Iznos olakšice uz primjenu umanjene stope za 50%", V::I},
        {80, u"65.3.", u"Iznos olakšice uz primjenu umanjene stope za 75%", V::I},
        {81, u"65.4.", u"Iznos olakšice uz primjenu umanjene stope za 100%", V::I},
        {82, u"66.",
         u"Olakšice prema čl. 31. st. 1. Zakona o poticanju ulaganja i čl. 43.a st. 2. i 3. "
         u"Pravilnika (r. br. 66.1. + r. br. 66.2. + r. br. 66.3. + r. br. 66.4.)",
         V::C},
        {83, u"66.1.", u"Iznos olakšice za mikropoduzetnike uz primjenu umanjene stope za 50%",
         V::I},
        {84, u"66.2.", u"Iznos olakšice uz primjenu umanjene stope za 50%", V::I},
        {85, u"66.3.", u"Iznos olakšice uz primjenu umanjene stope za 75%", V::I},
        {86, u"66.4.", u"Iznos olakšice uz primjenu umanjene stope za 100%", V::I},
        {87, u"67.", u"Ukupni iznos poticanja ulaganja (r. br. 65. + r. br. 66.)", V::C},
        {88, u"68.", u"Ukupni iznos olakšica, oslobođenja i poticaja (r. br. 62. + r. br.67.)",
         V::C},
        {89, u"", u"IX. POREZNA OBVEZA NAKON ODBITKA OLAKŠICA, OSLOBOĐENJA I POTICAJA", V::H},
        {90, u"69.", u"Porezna obveza (r. br. 61. - r. br. 68.)", V::C},
        {91, u"70.", u"Uračunavanje poreza plaćenog u inozemstvu (čl. 30. Zakona)", V::I},
        {92, u"71.", u"Porezna obveza (r. br. 69. - r. br. 70.)", V::C},
        {93, u"72.", u"Uplaćeni predujmovi", V::I},
        {94, u"73.", u"Razlika za uplatu (r. br. 71. - r. br. 72.)", V::C},
        {95, u"74.", u"Razlika za povrat (r. br. 72. - r. br. 71.)", V::C},
        {96, u"75.", u"Predujmovi za sljedeće porezno razdoblje", V::IC},
    };
    return r;
}

const OblikGrida& oblikPdNn() {
    static const OblikGrida o{u"sg_pd_nn", 97, 3, 1, 2, {40, 400, 100}};
    return o;
}

std::vector<CellRule> pravilaPdNn() {
    std::vector<CellRule> p;
    CellRule sve;
    sve.range = CellRange::rows(0, 96);
    sve.canEdit = true;
    p.push_back(sve);
    zaRedove(p, {0, 1, {4, 7}, 21, 22, 34, 35, 51, 52, 57, {60, 74}, 77, 82, {87, 90}, 92, 94, 95},
             0, 2, {.range = {}, .canEdit = false});
    p.push_back({.range = CellRange::cell(2, 1), .canSelect = false});
    zaRedove(p, {0, 1, 6, 7, 22, 35, 52, 61, 65, 68, 69, 73, 89}, 0, 2,
             {.range = {}, .bold = true});
    zaRedove(
        p,
        {0, 1, {4, 7}, 21, 22, 34, 35, 51, 52, 57, {60, 69}, 73, 74, 77, 82, {87, 90}, 92, 94, 95},
        2, 2, {.range = {}, .background = kSivoBez});
    p.push_back({.range = {1, 1, 1, 96}, .textHint = true});
    p.push_back({.range = {2, 2, 2, 96}, .align = CellAlign::Right, .displayFormat = kIznos});
    zaRedove(p, {{2, 5}, {8, 21}, {23, 64}, {66, 68}, {70, 72}, {74, 88}, {90, 96}}, 2, 2,
             {.range = {}, .editor = CellEditor::Float});
    return p;
}

std::vector<DeleteRule> deletePdNn() {
    return {{{2, 1, 2, 96}, QString()}};
}

const Celije& spremljenePdNn() {
    static const Celije c = [] {
        Celije out;
        for (int r = 1; r <= 96; ++r) out.push_back({2, r});
        return out;
    }();
    return c;
}

}  // namespace veltrano::pd

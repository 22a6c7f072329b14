#include "forms/levies/tzkd.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "common/datumi.h"
#include "common/iznosi.h"
#include "common/porezne_uprave.h"
#include "common/tablice/pretrage.h"
#include "common/tablice/tablice.h"
#include "common/zupanije.h"
#include "forms/levies/tz_stopa.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/formati.h"
#include "platform/grid/grid.h"
#include "platform/grid/sheet.h"
#include "platform/text/text.h"

namespace veltrano::levies {
namespace {

using V = Vrsta;
using S = QString;

const QString kUcitavanje = QStringLiteral("Ucitavanje");
const QString kObrasci = QStringLiteral("pc_obrasci");
const QString kRazrada = QStringLiteral("sg_razrada");
const QString kPpMiPo = QStringLiteral("sg_pp_mi_po");
const QString kPpMiPoSuma = QStringLiteral("sg_pp_mi_po_suma");
constexpr int kStupciRazrade = 11;
constexpr int kStupciPpMiPo = 7;

S odaberite() {
    return QStringLiteral("Odaberite ...");
}

// The pages, in the window's order.
const std::array<OpisLevyStranice, BrojStranica>& stranice() {
    // clang-format off
    static const std::array<OpisLevyStranice, BrojStranica> s{{
        {KD, S("KD"), S("ts_KD"), S("Obrazac KD"), S("Obrazac KD - OBRAČUN KOMORSKOG DOPRINOSA"),
         S("KD_"), 31, S("kdp"), S("KDP (*.kdp)|*.kdp"), S("KD"), S("OBRASCI-KD"), S("Obrazac KD"),
         S("KD_4"), {}, {}, S("KD_10a"), S("KD_pageControl"), {S("Osnovni podaci"), S("Obračun")}},
        {TZ, S("TZ"), S("TZ"), S("Obrazac TZ"),
         S("Obrazac TZ - OBRAČUN ČLANARINE TURISTIČKOJ ZAJEDNICI"), S("TZ18_"), 37, S("tz0"),
         S("TZ0 (*.tz0)|*.tz0"), S("TZ"), S("OBRASCI-TURISTICKA-TZ"), S("Obrazac TZ"), S("tz18_3"),
         S("tz18_25"), S("tz18_26"), S("tz18_9a"), S("pc_tz18"),
         {S("Osnovni podaci"), S("Obračun"), S("Zakon, Pravilnik, Uputa")}},
        {TZ1, S("TZ 1"), S("ts_TZ"), S("Obrazac TZ"),
         S("Obrazac TZ 1 - OBRAČUN ČLANARINE TURISTIČKOJ ZAJEDNICI"), S("TZ_"), 37, S("tzj"),
         S("TZJ (*.tzj)|*.tzj"), S("TZ1"), S("OBRASCI-TURISTICKA"), S("Obrazac TZ1"), S("tz_3"),
         S("tz_25"), S("tz_26"), S("tz_9a"), S("tz_pc"),
         {S("Osnovni podaci"), S("Obrazac"), S("Stopa"), S("Zakon, Pravilnik, Uputa")}},
        {OKFS, S("OKFŠ"), S("ts_okfs"), S("Obrazac OKFŠ"),
         S("Obrazac OKFŠ - OBRAČUN NAKNADE ZA KORIŠTENJE OPĆEKORISNIH FUNKCIJA ŠUMA"), S("sume"),
         25, S("okf"), S("OKFŠ (*.okf)|*.okf"), S("OKFŠ"), S("OBRASCI-SUME"), S("Obrazac OKFŠ"),
         S("SUME1"), {}, {}, S("DEsume6"), S("pc_sume"),
         {S("Obrazac"), S("Zakon, Pravilnik, Uputa")}},
        {SR, S("SR"), S("ts_sr"), S("Obrazac SR"), S("Obrazac SR - OBRAČUN SPOMENIČKE RENTE"),
         S("Spom"), 28, S("srn"), S("SRN (*.srn)|*.srn"), S("SR"), S("OBRASCI-SPOMENICKA"),
         S("Obrazac SR"), S("Spom3"), S("Spom21"), S("Spom22"), S("Spom16"), S("PageControl1"),
         {S("Osnovni podaci"), S("Obrazac"), S("Zakon, Pravilnik, Uputa")}},
        {HGK, S("HGK"), S("ts_hgk"), S("Obrazac HGK"),
         S("OBRAČUN DOPRINOSA HRVATSKOJ GOSPODARSKOJ KOMORI"), S("hgk_fr_"), 28, S("hgk"),
         S("HGK (*.hgk)|*.hgk"), S("HGK"), S("OBRASCI-HGK"), S("Obrazac HGK"), S("hgk_fr_5"), {},
         {}, S("hgk_fr_19a"), {}, {S("Obrazac")}, S("Obračun doprinosa HGK")},
        {PPMIPO, S("PP-MI-PO"), S("ts_ppmipo"), S("Obrazac PP-MI-PO"),
         S("Obrazac PP-MI-PO - IZVJEŠĆE O OBRAČUNU POREZA NA POTROŠNJU ZA MJESEC"), S("pp_mi_po_"),
         34, S("ppn"), S("PPMIPO (*.ppn)|*.ppn"), S("PP-MI-PO"), S("OBRASCI-PPMIPO"),
         S("Obrazac PP-MI-PO"), S("pp_mi_po_1"), S("pp_mi_po_2"), S("pp_mi_po_3"),
         S("pp_mi_po_13a"), {}, {S("Obrazac")}},
        {TZ2, S("TZ 2"), S("ts_tz2"), S("Obrazac TZ2"),
         S("Obrazac TZ 2 - OBRAČUN ČLANARINE TURISTIČKOJ ZAJEDNICI"), S("TZ2_"), 75, S("tz2"),
         S("TZ2 (*.tz2)|*.tz2"), S("TZ2"), S("OBRASCI-TURISTICKA-TZ2"), S("Obrazac TZ2"),
         S("tz2_3"), S("tz2_25"), S("tz2_26"), S("tz2_9a"), S("pc_tz2"),
         {S("Osnovni podaci"), S("Obrazac")}},
    }};
    // clang-format on
    return s;
}

// The year of the forms' default periods, which their year combos show.
constexpr int kGodinaObrazaca = 2024;

// The pickers of a page and the fields they fill; an empty name: the page has none.
struct Odabiri {
    S ured = {}, ispostava = {}, zupanija = {}, grad = {}, filter = {}, filtriraj = {},
      djelatnost = {};
    S poljeUreda = {}, poljeIspostave = {}, sifraIspostave = {}, sifraUreda = {};
    S mjesto = {}, sifraOpcine = {}, nazivDjelatnosti = {}, sifraDjelatnosti = {};
    // Every county list asks first ("Odaberite ..."); the large one names
    // the counties in capitals.
    enum class Zupanije { Prva, Velika } zupanije = Zupanije::Prva;
    // Towns from the municipality numbers (column, digits), or SR's from the towns table.
    int stupacSifre = 2;
    int znamenki = 3;
    bool izGradova = false;
};

const Odabiri& odabiri(int stranica) {
    using Z = Odabiri::Zupanije;
    static const std::array<Odabiri, BrojStranica> o{{
        {{},
         {},
         S("cb_kd_zupa"),
         S("cb_kd_grad"),
         S("ed_kd_nkd"),
         S("cb_kd_filtriraj"),
         S("cb_kd_djelatnosti"),
         {},
         {},
         {},
         {},
         {},
         S("KD_7"),
         S("KD_8"),
         S("KD_9")},
        {S("cb_tz18_pu"),
         S("cb_tz18_is"),
         S("cb_tz18_zupa"),
         S("cb_tz18_grad"),
         S("ed_tz18_NKD_filter"),
         S("cb_tz18_NKD_filter"),
         S("cb_tz18_nkd"),
         S("tz18_1"),
         S("tz18_2"),
         S("tz18_22"),
         {},
         S("tz18_5"),
         S("tz18_6"),
         S("tz18_7"),
         S("tz18_8")},
        {S("cb_tz_pu"), S("cb_tz_is"), S("cb_tz_zupa"), S("cb_tz_grad"), S("ed_tz_NKD_filter"),
         S("cb_tz_NKD_filter"), S("cb_tz_nkd"), S("tz_1"), S("tz_2"), S("tz_22"), S("tz_37"),
         S("tz_5"), S("tz_6"), S("tz_7"), S("tz_8")},
        {},
        {S("cb_id_pu"),
         S("cb_id_is"),
         S("cb_zupanije"),
         S("cb_gradovi"),
         S("ed_filter"),
         S("cb_NKD1"),
         S("cb_NKD_filtrirano"),
         S("Spom1"),
         S("Spom2"),
         S("Spom25"),
         {},
         S("Spom5"),
         S("Spom6"),
         S("Spom7"),
         S("Spom8"),
         Z::Prva,
         1,
         3,
         true},
        {S("cb_hgk_pu"),
         S("cb_hgk_is"),
         S("cb_hgk_zupa"),
         S("cb_hgk_grad"),
         S("ed_hgk_filter"),
         S("cb_hgk_filter"),
         S("cb_hgk_djelatnosti"),
         S("hgk_fr_25"),
         S("hgk_fr_4"),
         S("hgk_fr_28"),
         {},
         {},
         S("hgk_fr_8"),
         S("hgk_fr_26"),
         S("hgk_fr_9")},
        // The consumption-tax report puts its town into a row of its list:
        // the five-digit code with its control digit.
        {S("cb_ppmipo_pu"),
         S("cb_ppmipo_is"),
         S("cb_zupa_ppmipo"),
         S("cb_ppmipo_grad"),
         {},
         {},
         {},
         S("pp_mi_po_8"),
         S("pp_mi_po_9"),
         S("pp_mi_po_10"),
         {},
         {},
         {},
         {},
         {},
         Z::Velika,
         3,
         5},
        {S("cb_tz2_pu"), S("cb_tz2_is"), S("cb_tz2_zupa"), S("cb_tz2_grad"), S("ed_tz2_NKD_filter"),
         S("cb_tz2_NKD_filter"), S("cb_tz2_nkd"), S("tz2_1"), S("tz2_2"), S("tz2_22"), S("tz2_37"),
         S("tz2_5"), S("tz2_6"), S("tz2_7"), S("tz2_8")},
    }};
    return o[static_cast<size_t>(stranica)];
}

// The basic sheet of the three tourist-board pages, on the page's prefix.
void osnovniTz(std::vector<PoljeStranice>& p, const S& n, bool sifraUreda, const S& godina,
               const S& dan, const S& vrijeme) {
    const S c = n.chopped(1);  // "tz18"
    p.insert(p.end(), {
                          {S("cb_") + c + S("_pu"), V::Izbor, S("Područni ured")},
                          {n + S("1"), V::Citanje, S("Područni ured")},
                          {S("cb_") + c + S("_is"), V::Izbor, S("Ispostava")},
                          {n + S("2"), V::Citanje, S("Ispostava")},
                          {n + S("22"), V::Tekst, S("Šifra ispostave"), 0, 4, true},
                      });
    if (sifraUreda) p.push_back({n + S("37"), V::Tekst, S("Šifra područnog ureda"), 0, 4, true});
    p.insert(p.end(), {
                          {n + S("3"), V::Tekst, S("Naziv obveznika"), 0, 128},
                          {n + S("25"), V::Tekst, S("Ime")},
                          {n + S("26"), V::Tekst, S("Prezime")},
                          {n + S("4"), V::Tekst, S("OIB"), 0, 11, true},
                          {S("cb_") + c + S("_zupa"), V::Izbor, S("Županija")},
                          {S("cb_") + c + S("_grad"), V::Izbor, S("Grad / općina")},
                          {n + S("5"), V::Tekst, S("Mjesto")},
                          {n + S("6"), V::Tekst, S("Oznaka općine")},
                          {n + S("23"), V::Tekst, S("Ulica"), 0, 128},
                          {n + S("24"), V::Tekst, S("Broj"), 0, 10},
                          {S("ed_") + c + S("_NKD_filter"), V::Tekst, S("Djelatnost (traži)")},
                          {S("cb_") + c + S("_NKD_filter"), V::Kvacica, S("Filtrirajte")},
                          {S("cb_") + c + S("_nkd"), V::Izbor, S("Djelatnost")},
                          {n + S("7"), V::Tekst, S("Naziv djelatnosti")},
                          {n + S("8"), V::Tekst, S("Šifra djelatnosti"), 0, 4},
                          {godina, V::Izbor, S("Godina")},
                          {n + S("9a"), V::Datum, S("Razdoblje od")},
                          {n + S("9"), V::Citanje, {}},
                          {n + S("10a"), V::Datum, S("do")},
                          {n + S("10"), V::Citanje, {}},
                          {n + S("21"), V::Tekst, S("U")},
                          {dan, V::Datum, S("Datum izrade obrasca")},
                          {vrijeme, V::Vrijeme, S("Vrijeme izrade obrasca")},
                          {n + S("18"), V::Citanje, S("Mjesto i datum")},
                          {n + S("20"), V::Tekst, S("Sastavio"), 0, 128},
                          {n + S("27"), V::Citanje, S("Datum i vrijeme")},
                      });
}

std::vector<PoljeStranice> napraviPolja(int stranica) {
    std::vector<PoljeStranice> p;
    switch (stranica) {
        case KD:
            p = {
                {S("KD_1"), V::Tekst, S("PODRUČNA OBRTNIČKA KOMORA")},
                {S("KD_2"), V::Tekst, {}},
                {S("KD_3"), V::Tekst, S("UDRUŽENJE OBRTNIKA")},
                {S("KD_4"), V::Tekst, S("naziv obveznika")},
                {S("KD_5"), V::Tekst, S("OIB"), 0, 11, true},
                {S("KD_6"), V::Tekst, S("Matični broj obrta")},
                {S("KD_31"), V::Tekst, S("adresa")},
                {S("cb_kd_zupa"), V::Izbor, S("Županija")},
                {S("cb_kd_grad"), V::Izbor, S("Grad / općina")},
                {S("KD_7"), V::Tekst, S("šifra općine")},
                {S("ed_kd_nkd"), V::Tekst, S("Djelatnost (traži)")},
                {S("cb_kd_filtriraj"), V::Kvacica, S("Filtrirajte")},
                {S("cb_kd_djelatnosti"), V::Izbor, S("Djelatnost")},
                {S("KD_8"), V::Tekst, S("naziv djelatnosti")},
                {S("KD_9"), V::Tekst, S("šifra djelatnosti")},
                {S("cb_godina"), V::Izbor, S("Godina")},
                {S("KD_10a"), V::Datum, S("Razdoblje od")},
                {S("KD_10"), V::Citanje, {}},
                {S("KD_11a"), V::Datum, S("do")},
                {S("KD_11"), V::Citanje, {}},
                {S("kd_27"), V::Tekst, S("U")},
                {S("kd_28a"), V::Datum, S("dana")},
                {S("kd_28"), V::Citanje, {}},
                {S("kd_30"), V::Tekst, S("Osoba odgovorna za sastavljanje izvještaja:")},
                {S("KD_12"), V::Iznos, S("1. Dug iz ranijeg razdoblja"), 1},
                {S("KD_13"), V::Iznos, S("2. Obveza za obračunsku godinu"), 1},
                {S("KD_14"), V::Iznos, S("3. Obveza za kamate"), 1},
                {S("KD_15"), V::Iznos, S("4. UKUPNO (1 + 2 + 3)"), 1},
                {S("KD_16"), V::Iznos, S("5. UPLAĆENO TIJEKOM OBRAČUNSKE GODINE"), 1},
                {S("KD_17"), V::Iznos, S("6. Razlika za uplatu (4 - 5)"), 1},
                {S("KD_18"), V::Iznos, S("7. Razlika za akontaciju u narednom razdoblju (5 - 4)"),
                 1},
            };
            break;
        case TZ:
            osnovniTz(p, S("tz18_"), false, S("cb_godina_tz18"), S("deDanaTZ18"),
                      S("dtp_tz18_vrijeme"));
            p.insert(
                p.end(),
                {
                    {S("cbNKDTZ0"), V::Izbor, S("Stopa iz NKD skupina"), 1},
                    {S("tz18_11"), V::Iznos,
                     S("1. OSNOVICA - UKUPNI PRIHOD / UKUPNI PRIMICI (u privitku obrasca "
                       "razrada za sjedište i poslovne jedinice te ako se plaća po "
                       "djelatnostima) (članak 11. Zakona)"),
                     1},
                    {S("tz18_12"), V::Iznos5, S("2. STOPA (članak 9. ili 10. Zakona)"), 1},
                    {S("tz18_13"), V::Iznos, S("3. OBRAČUNATA SVOTA (red. br. 1 x red. br. 2)"), 1},
                    {S("tz18_14"), V::Iznos, S("4. UPLAĆENI PREDUJAM"), 1},
                    {S("tz18_15"), V::Iznos, S("5. RAZLIKA ZA UPLATU (Red. br. 3 - 4)"), 1},
                    {S("tz18_16"), V::Iznos, S("6. RAZLIKA ZA POVRAT (Red. br. 4 - 3)"), 1},
                    {S("tz18_19a"), V::Cijeli, S("Broj mjeseci"), 1},
                    {S("tz18_17"), V::Iznos,
                     S("7. MJESEČNI PREDUJAM ZA NAREDNO RAZDOBLJE [(Red. br. 3 / br. mjeseci)]"),
                     1},
                    {S("CheckBox3"), V::Kvacica, S("Kontrola XML"), 1},
                    {S("lb_zakon_tz18"), V::Natpis, {}, 2},
                });
            break;
        case TZ1:
            osnovniTz(p, S("tz_"), true, S("cb_godina_tz"), S("deDanaTZ"), S("dtp_tz_vrijeme"));
            p.insert(
                p.end(),
                {
                    {S("cbNKDTZ"), V::Izbor, S("Stopa iz NKD skupina"), 1},
                    {S("tz_11"), V::Iznos, S("1. OSNOVICA (članak 7. Zakona)"), 1},
                    {S("tz_12"), V::Iznos5, S("2. STOPA (članak 6.)"), 1},
                    {S("tz_13"), V::Iznos, S("3. OBRAČUNANI IZNOS (r. br. 1. x r. br. 2.)"), 1},
                    {S("tz_28"), V::Iznos, S("4. Umanjenje - I. skupina razvijenosti"), 1},
                    {S("tz_29"), V::Iznos, S("5. Umanjenje - II. skupina razvijenosti"), 1},
                    {S("tz_30"), V::Iznos, S("6. Umanjenje - III. skupina razvijenosti"), 1},
                    {S("tz_31"), V::Iznos, S("7. Umanjenje - IV. skupina razvijenosti"), 1},
                    {S("tz_32"), V::Iznos,
                     S("8. UKUPNO UMANJENJA NA POTPOMOGNUTIM PODRUČJIMA - članak 8. stavak 4. "
                       "Zakona (r. br. 4. + r. br. 5. + r. br. 6. + r. br. 7.)"),
                     1},
                    {S("tz_33"), V::Iznos,
                     S("9. OBRAČUNANI IZNOS NAKON UMANJENJA (r. br. 3.- r. br. 8.)"), 1},
                    {S("tz_14"), V::Iznos, S("10. UPLAĆENI PREDUJAM"), 1},
                    {S("tz_15"), V::Iznos, S("11. RAZLIKA ZA UPLATU (r. br. 9. - r. br. 10.)"), 1},
                    {S("tz_16"), V::Iznos, S("12. RAZLIKA ZA POVRAT (r. br. 10. - r. br. 9.)"), 1},
                    {S("tz_19a"), V::Cijeli, S("Broj mjeseci"), 1},
                    {S("tz_17"), V::Iznos, S("13. MJESEČNI PREDUJAM ZA NAREDNO RAZDOBLJE"), 1},
                    {S("tz_36"), V::Kvacica, S("14. JEDNOKRATNA UPLATA (DA/NE)"), 1},
                    {S("tz_35"), V::Iznos,
                     S("15. JEDNOKRATNA UPLATA - članak 10. stavak 3. Zakona (r. br. 13. x 12)"),
                     1},
                    {S("cbKontrola"), V::Kvacica, S("Kontrola XML"), 1},
                    {S("cb_tz_stopa_zupa"), V::Izbor, S("Odredi razred: županija"), 2},
                    {S("cb_tz_stopa_grad"), V::Izbor, S("Grad"), 2},
                    {S("cb_tz_stopa_opcina"), V::Izbor, S("Općina"), 2},
                    {S("cb_tz_stopa_naselje"), V::Izbor, S("Naselje"), 2},
                    {S("ed_razred"), V::Tekst, S("Razred"), 2, 1},
                    {S("ed_tz_djelatnost"), V::Tekst, S("Odredi djelatnost i stopu:"), 2},
                    {S("cb_tz_stopa_djelatnost"), V::Kvacica, S("Filtriraj"), 2},
                    {S("cb_tz_stopa_djelatnosti_filter"), V::Izbor, S("Djelatnost"), 2},
                    {S("ed_sifra_nkd"), V::Tekst, S("Šifra NKD"), 2},
                    {S("ed_skupina"), V::Citanje, S("Skupina"), 2},
                    {S("ce_tz_stopa"), V::Iznos5, S("Stopa"), 2},
                    {S("cb_tz_vanjska"), V::Kvacica, S("Vanjska trgovina"), 2},
                    {S("ce_prihod"), V::Iznos, S("Prihod"), 2},
                    {S("ce_placeno"), V::Iznos, S("Plaćeno"), 2},
                    {S("ce_obveza"), V::Iznos, S("Obveza"), 2},
                    {S("ce_uplata"), V::Iznos, S("Za uplatu"), 2},
                    {S("ce_povrat"), V::Iznos, S("Za povrat"), 2},
                    {S("sb_obrisi_red"), V::Gumb, {}, 2},
                    {S("sb_dodaj"), V::Gumb, {}, 2},
                    {S("sb_ukupno"), V::Gumb, {}, 2},
                    {S("sb_u_obrazac"), V::Gumb, {}, 2},
                    {kRazrada, V::Tablica, S("Razrada po sjedištu i poslovnim jedinicama"), 2},
                    {S("lb_zakon_tz"), V::Natpis, {}, 3},
                });
            break;
        case OKFS:
            p = {
                {S("SUME1"), V::Tekst, S("Naziv obveznika")},
                {S("SUME2"), V::Tekst, S("OIB"), 0, 11, true},
                {S("SUME4"), V::Tekst, S("Adresa sjedišta: poštanski broj, mjesto, ulica i broj")},
                {S("SUME5"), V::Tekst, S("Kontakt (e-pošta)")},
                {S("SUME9"), V::Tekst, S("Kontakt (telefon)")},
                {S("cb_godina_sume"), V::Izbor, S("Godina")},
                {S("sume24"), V::Citanje, {}},
                {S("DEsume6"), V::Datum, S("Razdoblje od")},
                {S("SUME6"), V::Citanje, {}},
                {S("deSume7"), V::Datum, S("do")},
                {S("SUME7"), V::Citanje, {}},
                {S("sume14"), V::Iznos, S("1. Ukupni prihodi")},
                {S("sume15"), V::Iznos, S("2. Prihodi od ukidanja dugoročnih rezerviranja")},
                {S("sume22"), V::Iznos, S("3. Prihodi od dividendi i udjela u dobiti")},
                {S("Button8"), V::Gumb, S("Iz prijave poreza na dobit")},
                {S("sume8"), V::Iznos, S("4. Osnovica za obračun (01-02-03)")},
                {S("cb_stope"), V::Izbor, S("Stope")},
                {S("sume9a"), V::Postotak, S("5. Stopa")},
                {S("sume10"), V::Iznos, S("6. Obračunati iznos (4 × 5)")},
                {S("sume11"), V::Iznos, S("7. Uplaćena svota")},
                {S("sume12"), V::Iznos, S("8. Razlika za uplatu (6 - 7)")},
                {S("sume17"), V::Iznos, S("9. Razlika za povrat (7 - 6)")},
                {S("sume20"), V::Cijeli, S("Broj mjeseci poslovanja:")},
                {S("sume18"), V::Iznos,
                 S("10. Tromjesečna akontacija za naredno razdoblje\n"
                   "[(br. 6 / broj mjeseci poslovanja) × 3]")},
                {S("sume21"), V::Tekst, S("Mjesto")},
                {S("deSume13"), V::Datum, S("Datum")},
                {S("sume23"), V::Citanje, {}},
                {S("lb_zakon_sume"), V::Natpis, {}, 1},
            };
            break;
        case SR:
            p = {
                {S("cb_id_pu"), V::Izbor, S("PODRUČNI URED")},
                {S("Spom1"), V::Citanje, S("PODRUČNI URED")},
                {S("cb_id_is"), V::Izbor, S("ISPOSTAVA")},
                {S("Spom2"), V::Citanje, S("ISPOSTAVA")},
                {S("Spom25"), V::Tekst, S("Šifra ispostave"), 0, 4, true},
                {S("Spom3"), V::Tekst, S("Naziv")},
                {S("Spom21"), V::Tekst, S("Ime")},
                {S("Spom22"), V::Tekst, S("Prezime")},
                {S("Spom4"), V::Tekst, S("OIB"), 0, 11, true},
                {S("cb_zupanije"), V::Izbor, S("Županija")},
                {S("cb_gradovi"), V::Izbor, S("Grad / općina")},
                {S("Spom6"), V::Tekst, S("Šifra općine")},
                {S("Spom5"), V::Tekst, S("Mjesto")},
                {S("Spom23"), V::Tekst, S("Ulica")},
                {S("Spom24"), V::Tekst, S("Broj")},
                {S("ed_filter"), V::Tekst, S("Djelatnost (traži)")},
                {S("cb_NKD1"), V::Kvacica, S("Filtrirajte")},
                {S("cb_NKD_filtrirano"), V::Izbor, S("Djelatnost")},
                {S("Spom7"), V::Tekst, S("Naziv djelatnosti")},
                {S("Spom8"), V::Tekst, S("Šifra djelatnosti")},
                {S("cb_godina_sr"), V::Izbor, S("Godina"), 1},
                {S("Spom16"), V::Datum, S("od"), 1},
                {S("Spom17"), V::Datum, S("do"), 1},
                {S("Spom9"), V::Iznos, S("01 OSNOVICA - UKUPNI PRIHOD"), 1},
                {S("Button9"), V::Gumb, S("Iz prijave poreza na dobit"), 1},
                {S("Spom10"), V::Iznos4, S("02 STOPA %"), 1},
                {S("Spom11"), V::Iznos, S("03 OBRAČUNATA SVOTA"), 1},
                {S("Spom12"), V::Iznos, S("04 PLAĆENI PREDUJAM"), 1},
                {S("Spom13"), V::Iznos, S("05 RAZLIKA ZA UPLATU (Red. br. 3-4)"), 1},
                {S("Spom14"), V::Iznos, S("06 RAZLIKA ZA POVRAT (Red. br. 4-3)"), 1},
                {S("Spom18"), V::Cijeli, S("Broj mjeseci"), 1},
                {S("Spom15"), V::Iznos,
                 S("07 MJESEČNI PREDUJAM ZA NAREDNO RAZDOBLJE (Red. br. 3/br. mjeseci)"), 1},
                {S("Spom19"), V::Tekst, S("Mjesto"), 1},
                {S("Spom20"), V::Datum, S("Datum"), 1},
                {S("dtp_spom_sati"), V::Vrijeme, S("Vrijeme izrade obrasca"), 1},
                {S("Spom27"), V::Citanje, S("Datum i vrijeme"), 1},
                {S("Spom26"), V::Tekst, S("Sastavio"), 1},
                {S("lb_zakon_sr"), V::Natpis, {}, 2},
            };
            break;
        case HGK:
            p = {
                {S("hgk_fr_1"), V::Iznos, S("Ukupna aktiva (POD-BIL AOP 60)")},
                {S("hgk_fr_2"), V::Iznos, S("Ukupni prihod (POD-RDG AOP 142)")},
                {S("hgk_fr_3"), V::Cijeli, S("Broj zaposlenih")},
                {S("cb_hgk_pu"), V::Izbor, S("Područni ured")},
                {S("hgk_fr_25"), V::Citanje, S("Ministarstvo financija PU - Područni ured")},
                {S("cb_hgk_is"), V::Izbor, S("Ispostava")},
                {S("hgk_fr_4"), V::Citanje, S("Nadležna ispostava PU")},
                {S("hgk_fr_28"), V::Tekst, S("Šifra ispostave"), 0, 4, true},
                {S("hgk_fr_5"), V::Tekst, S("Naziv obveznika")},
                {S("hgk_fr_6"), V::Tekst, S("OIB:"), 0, 11, true},
                {S("hgk_fr_7"), V::Tekst, S("Poštanski broj,  mjesto, ulica i kućni broj")},
                {S("cb_hgk_zupa"), V::Izbor, S("Županija")},
                {S("cb_hgk_grad"), V::Izbor, S("Grad / općina")},
                {S("hgk_fr_8"), V::Tekst, S("Šifra općine/grada")},
                {S("ed_hgk_filter"), V::Tekst, S("Djelatnost (traži)")},
                {S("cb_hgk_filter"), V::Kvacica, S("Filtrirajte")},
                {S("cb_hgk_djelatnosti"), V::Izbor, S("Djelatnost")},
                {S("hgk_fr_9"), V::Tekst, S("Šifra NKD-a")},
                {S("hgk_fr_26"), V::Tekst, S("Naziv djelatnosti")},
                {S("Button6"), V::Gumb, S("Automatski unos podataka iz GFI-POD obrasca")},
                {S("cbDoprinos"), V::Izbor, S("Odaberi stopu:")},
                {S("lb_hgk_stope"), V::Natpis, {}},
                {S("lb_hgk_doprinos"), V::Natpis, {}},
                {S("hgk_fr_10"), V::Iznos, S("1. Osnovica - Ukupni prihod")},
                {S("hgk_fr_11"), V::Iznos4, S("2. Stopa")},
                {S("hgk_fr_12"), V::Iznos, S("3. Obveza (1. × 2./100)")},
                {S("hgk_fr_13"), V::Iznos, S("4. Uplaćeni predujmovi")},
                {S("hgk_fr_14"), V::Iznos, S("5. Razlika za uplatu (3. - 4.)")},
                {S("hgk_fr_15"), V::Iznos, S("6. Razlika za povrat (4. - 3.)")},
                {S("hgk_fr_obveza"), V::Natpis, {}},
                {S("hgk_fr_16"), V::Iznos, S("7. Obveza")},
                {S("hgk_fr_17"), V::Iznos, S("8. Uplaćeno")},
                {S("hgk_fr_18"), V::Iznos, S("9. Razlika za uplatu")},
                {S("hgk_fr_24"), V::Iznos, S("Članarina")},
                {S("cb_godina_hgk"), V::Izbor, S("Godina")},
                {S("hgk_fr_19a"), V::Datum, S("od")},
                {S("hgk_fr_19"), V::Citanje, {}},
                {S("hgk_fr_20a"), V::Datum, S("do")},
                {S("hgk_fr_20"), V::Citanje, {}},
                {S("hgk_fr_21"), V::Tekst, S("U")},
                {S("hgk_fr_22a"), V::Datum, S("dana")},
                {S("hgk_fr_22"), V::Citanje, {}},
                {S("hgk_fr_23"), V::Tekst, S("Osoba odgovorna za sastavljanje izvještaja")},
                {S("hgk_fr_27"), V::Tekst, S("Odgovorna osoba")},
            };
            break;
        case PPMIPO:
            p = {
                {S("pp_mi_po_1"), V::Tekst, S("Naziv")},
                {S("pp_mi_po_2"), V::Tekst, S("Ime")},
                {S("pp_mi_po_3"), V::Tekst, S("Prezime")},
                {S("pp_mi_po_4"), V::Tekst, S("Mjesto")},
                {S("pp_mi_po_5"), V::Tekst, S("Ulica")},
                {S("pp_mi_po_6"), V::Tekst, S("Broj")},
                {S("pp_mi_po_7"), V::Tekst, S("OIB"), 0, 11, true},
                {S("cb_ppmipo_pu"), V::Izbor, S("Područni ured")},
                {S("pp_mi_po_8"), V::Citanje, S("Područni ured")},
                {S("cb_ppmipo_is"), V::Izbor, S("Ispostava")},
                {S("pp_mi_po_9"), V::Citanje, S("Ispostava")},
                {S("pp_mi_po_10"), V::Tekst, S("Šifra ispostave"), 0, 4, true},
                {S("cb_godina_ppmipo"), V::Izbor, S("Godina")},
                {S("cb_mjeseci_ppmipo"), V::Izbor, S("Mjesec")},
                {S("pp_mi_po_30"), V::Citanje, S("OD")},
                {S("pp_mi_po_31"), V::Citanje, S("DO")},
                {S("cb_zupa_ppmipo"), V::Izbor, S("Županija")},
                {S("cb_ppmipo_grad"), V::Izbor, S("Grad")},
                {S("lb_ppmipo_grad"), V::Natpis, {}},
                {S("SpeedButton1"), V::Gumb, {}},
                {S("SpeedButton2"), V::Gumb, {}},
                {S("sg_pp_mi_po_0"), V::Tablica, {}},
                {kPpMiPo, V::Tablica, {}},
                {kPpMiPoSuma, V::Tablica, {}},
                {S("pp_mi_po_11"), V::Tekst, S("OBRAČUN SASTAVIO: Ime")},
                {S("pp_mi_po_12"), V::Tekst, S("Prezime")},
                {S("pp_mi_po_13a"), V::Datum, S("Nadnevak primitka")},
                {S("pp_mi_po_13"), V::Citanje, {}},
                {S("pp_mi_po_14"), V::Vrijeme, S("Vrijeme izrade")},
                {S("pp_mi_po_15"), V::Citanje, S("Datum i vrijeme")},
                {S("pp_mi_po_16"), V::Citanje, S("Sastavio (Ime i prezime)")},
            };
            break;
        case TZ2: {
            osnovniTz(p, S("tz2_"), true, S("cb_godina_tz2"), S("deDanaTZ2"), S("dtp_tz2_vrijeme"));
            static const char* const opisi[] = {
                "Krevet u sobi, apartmanu ili kući za odmor",
                "Pomoćni krevet u sobi, apartmanu ili kući za odmor",
                "Smještajna jedinica u kampu i kamp odmorištu",
                "Smještajna jedinica u objektu za robinzonski smještaj",
                "Krevet u sobi, apartmanu ili kući za odmor na OPG-u",
                "Pomoćni krevet u sobi, apartmanu ili kući za odmor na OPG-u",
                "Smještajna jedinica u kampu i kamp odmorištu na OPG-u",
                "Smještajna jedinica u objektu za robinzonski smještaj na OPG-u",
            };
            for (int i = 0; i < 8; ++i) {
                const S red = QString::number(i + 1) + S(". ") + QString::fromUtf8(opisi[i]);
                p.push_back({S("tz2_%1").arg(38 + i), V::Cijeli, red, 1});
                p.push_back({S("tz2_%1").arg(48 + i), V::Iznos, S("IZNOS"), 1});
                p.push_back({S("tz2_%1").arg(58 + i), V::Iznos, S("UKUPNO"), 1});
            }
            p.insert(
                p.end(),
                {
                    {S("tz2_66"), V::Iznos,
                     S("9. UKUPNO OBRAČUNANI IZNOS - članak 8. stavak 3. Zakona"), 1},
                    {S("tz2_67"), V::Iznos, S("10. Umanjenje - I. skupina razvijenosti"), 1},
                    {S("tz2_68"), V::Iznos, S("11. Umanjenje - II. skupina razvijenosti"), 1},
                    {S("tz2_69"), V::Iznos, S("12. Umanjenje - III. skupina razvijenosti"), 1},
                    {S("tz2_70"), V::Iznos, S("13. Umanjenje - IV. skupina razvijenosti"), 1},
                    {S("tz2_71"), V::Iznos, S("14. UKUPNO UMANJENJA (10 + 11 + 12 + 13)"), 1},
                    {S("tz2_72"), V::Iznos,
                     S("15. OBRAČUNANI IZNOS NAKON UMANJENJA (r. br. 9. - r. br. 14.)"), 1},
                    {S("tz2_46"), V::Kvacica, S("16. NAČIN PLAĆANJA: jednokratno"), 1},
                    {S("tz2_73"), V::Iznos, S("JEDNOKRATNA UPLATA\niznos iz r. br. 15."), 1},
                    {S("tz2_47"), V::Kvacica, S("obročno"), 1},
                    {S("tz2_74"), V::Iznos, S("OBROČNO PLAĆANJE \niznos iz r. br. 15. / 3"), 1},
                    {S("tz2_75"), V::Iznos, S("17. UKUPAN IZNOS PRIMITKA IZ EVIDENCIJE PROMETA"),
                     1},
                });
            break;
        }
        default:
            break;
    }
    return p;
}

ControlKind vrstaKontrole(Vrsta v) {
    switch (v) {
        case V::Tekst:
        case V::Citanje:
            return ControlKind::Edit;
        case V::Iznos:
        case V::Cijeli:
        case V::Iznos4:
        case V::Iznos5:
        case V::Postotak:
            return ControlKind::Amount;
        case V::Datum:
        case V::Vrijeme:
            return ControlKind::Date;
        case V::Kvacica:
            return ControlKind::CheckBox;
        case V::Izbor:
            return ControlKind::Combo;
        case V::Natpis:
            return ControlKind::Label;
        case V::Tablica:
            return ControlKind::Grid;
        case V::Gumb:
            return ControlKind::Button;
    }
    return ControlKind::Edit;
}

// The regulations each page's law sheet names.
S zakoni(int stranica) {
    switch (stranica) {
        case KD:
            return S("Zakon o obrtu; Odluka o komorskom doprinosu");
        case TZ:
        case TZ1:
        case TZ2:
            return S(
                "Zakon o članarinama u turističkim zajednicama; Pravilnik o obrascima TZ, "
                "TZ 1 i TZ 2; Uputa za popunjavanje obrazaca");
        case OKFS:
            return S(
                "Zakon o šumama; Pravilnik o naknadi za korištenje općekorisnih funkcija "
                "šuma; Uputa za popunjavanje obrasca OKFŠ");
        case SR:
            return S(
                "Zakon o zaštiti i očuvanju kulturnih dobara; Pravilnik o spomeničkoj "
                "renti; Uputa za popunjavanje obrasca SR");
        default:
            return {};
    }
}

S tekst(const ControlRegistry& k, const S& ime) {
    if (ime.isEmpty()) return {};
    if (const auto* e = k.find<EditControl>(ime)) return e->text();
    if (const auto* c = k.find<ComboControl>(ime)) return c->text();
    return {};
}

void upisi(ControlRegistry& k, const S& ime, const S& vrijednost) {
    if (ime.isEmpty()) return;
    if (auto* e = k.find<EditControl>(ime)) e->setText(vrijednost);
}

// The item of that text, case ignored; 0 (the first) when there is none.
int stavkaBezVelicine(const ComboControl& c, const S& tekst) {
    for (size_t i = 0; i < c.items().size(); ++i)
        if (c.items()[i].text.compare(tekst, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return 0;
}

S datumRijecima(const QDate& d) {
    return d.isValid() ? DatumRijecima(datumUTekst(d)) : S();
}

S vremenskaOznaka(const QDate& datum, const QTime& vrijeme) {
    return datum.toString(S("yyyy-MM-dd")) + u'T' + vrijeme.toString(S("hh:mm:ss"));
}

// A grid of the reference tables, or none when its table cannot be had.
const Grid* tablicaIliNista(const char* ime) {
    try {
        return &tablice().tablica(QString::fromLatin1(ime));
    } catch (const Error&) {
        return nullptr;
    }
}

// The date fields whose date goes into a text field in words.
struct DatumURijeci {
    int stranica;
    const char* datum;
    const char* rijeci;
};
constexpr DatumURijeci kDatumi[] = {
    {KD, "KD_10a", "KD_10"},
    {KD, "KD_11a", "KD_11"},
    {KD, "kd_28a", "kd_28"},
    {TZ, "tz18_9a", "tz18_9"},
    {TZ, "tz18_10a", "tz18_10"},
    {TZ1, "tz_9a", "tz_9"},
    {TZ1, "tz_10a", "tz_10"},
    {TZ2, "tz2_9a", "tz2_9"},
    {TZ2, "tz2_10a", "tz2_10"},
    {OKFS, "DEsume6", "SUME6"},
    {OKFS, "deSume7", "SUME7"},
    {HGK, "hgk_fr_19a", "hgk_fr_19"},
    {HGK, "hgk_fr_20a", "hgk_fr_20"},
    {HGK, "hgk_fr_22a", "hgk_fr_22"},
    {PPMIPO, "pp_mi_po_13a", "pp_mi_po_13"},
};

}  // namespace

const OpisLevyStranice& opisStranice(int indeks) {
    return stranice().at(static_cast<size_t>(indeks));
}

QString imeKontrole(int stranica, int broj) {
    const QString n = QString::number(broj);
    for (const PoljeStranice& p : poljaStranice(stranica)) {
        const S& prefiks = opisStranice(stranica).prefiks;
        if (p.ime.size() == prefiks.size() + n.size() &&
            p.ime.startsWith(prefiks, Qt::CaseInsensitive) && p.ime.endsWith(n))
            return p.ime;
    }
    return {};
}

const std::vector<PoljeStranice>& poljaStranice(int stranica) {
    static const std::array<std::vector<PoljeStranice>, BrojStranica> svi = [] {
        std::array<std::vector<PoljeStranice>, BrojStranica> a;
        for (int i = 0; i < BrojStranica; ++i) a[static_cast<size_t>(i)] = napraviPolja(i);
        return a;
    }();
    return svi.at(static_cast<size_t>(stranica));
}

FieldTable tablicaPolja(int stranica, int panel) {
    // The pickers that say what to choose.
    static const std::pair<const char16_t*, const char16_t*> kHintovi[] = {
        {u"cb_zupa_ppmipo", u"Odabrati županiju"},
        {u"cb_ppmipo_grad", u"Odabrati grad"},
        {u"cb_stope",
         u"Stope\nOd 28.02.2012. g. - primjenjuje se stopa od 0,0265%\n"
         u"Prosječna stopa za 2012. = 0,0306%\n[(0,0525 x 58) + (0,0265 x 308)]/366 = 0,0306"},
    };
    FieldTable t;
    for (const PoljeStranice& p : poljaStranice(stranica)) {
        if (p.panel != panel) continue;
        FieldRow r{p.natpis, p.ime, vrstaKontrole(p.vrsta)};
        for (const auto& [ime, hint] : kHintovi)
            if (p.ime == QStringView(ime)) r.hint = QString::fromUtf16(hint);
        r.readOnly = p.vrsta == V::Citanje;
        r.maxLength = p.duljina;
        r.digitsOnly = p.znamenke;
        // The OIB and code fields say why a key is refused.
        if (p.znamenke) r.refusalMessage = QStringLiteral("Otipkati samo broj!");
        t.push_back(std::move(r));
    }
    return t;
}

QString SifraOpcine(const QString& sifra, int znamenki) {
    const QString t = sifra.trimmed();
    if (t.isEmpty()) return t;
    for (QChar c : t)
        if (!c.isDigit()) return t;
    return t.rightJustified(znamenki, u'0');
}

QStringList DijeloviStavke(const QString& stavka) {
    return stavka.split(u'/', Qt::SkipEmptyParts);
}

QStringList GradoviZupanije(const Grid& opcine, const QString& zupanija, int stupac, int znamenki) {
    QStringList out{odaberite()};
    const QString naziv = DijeloviStavke(zupanija).value(0).trimmed();
    if (naziv.isEmpty()) return out;
    for (int r = std::max(1, opcine.fixedRows()); r < opcine.rowCount(); ++r)
        if (opcine.cell(0, r).trimmed().compare(naziv, Qt::CaseInsensitive) == 0)
            out << opcine.cell(1, r) + u'/' + SifraOpcine(opcine.cell(stupac, r), znamenki);
    return out;
}

QStringList GradoviPoSifriZupanije(const Grid& gradovi, const QString& zupanija) {
    QStringList out{QStringLiteral("Odaberite...")};
    const QString sifra = DijeloviStavke(zupanija).value(1).trimmed();
    if (sifra.isEmpty()) return out;
    for (int r = std::max(1, gradovi.fixedRows()); r < gradovi.rowCount(); ++r)
        if (gradovi.cell(3, r).trimmed() == sifra)
            out << gradovi.cell(0, r) + u'/' + gradovi.cell(1, r);
    return out;
}

QStringList Djelatnosti(const Grid& nkd, const QString& tekst, bool filtriraj) {
    QStringList out{QStringLiteral("Odaberite...")};
    for (int r = std::max(1, nkd.fixedRows()); r < nkd.rowCount(); ++r) {
        const QString naziv = nkd.cell(0, r);
        if (naziv.isEmpty() && nkd.cell(1, r).isEmpty()) continue;
        if (filtriraj && !naziv.contains(tekst, Qt::CaseInsensitive)) continue;
        out << naziv + u'/' + nkd.cell(1, r);
    }
    return out;
}

bool Ucitavanje(const ControlRegistry& k) {
    const auto* c = k.find<CheckBoxControl>(kUcitavanje);
    return c && c->checked();
}

namespace {

// Whether the page's basic data are shown: its inner sheet on the first
// panel, or the page itself the window's page.
bool osnovniPodaciPrikazani(const ControlRegistry& k, int stranica) {
    const S& panel = opisStranice(stranica).kontrolaPanela;
    if (stranica == KD || stranica == TZ || stranica == TZ1 || stranica == TZ2) {
        const auto* pc = k.find<PageControl>(panel);
        return pc && pc->activePage() <= 0;
    }
    const auto* obrasci = k.find<PageControl>(kObrasci);
    return obrasci && obrasci->activePage() == stranica;
}

// The office pickers after the office and branch fields got the client's:
// the office item of that name (the first when none), its handler; the
// branch item of that name without its handler, and the branch's code.
void uredIzKlijenta(ControlRegistry& k, int stranica, const TKlijent& klijent) {
    const Odabiri& o = odabiri(stranica);
    upisi(k, o.sifraIspostave, {});
    auto* ured = k.find<ComboControl>(o.ured);
    auto* ispostava = k.find<ComboControl>(o.ispostava);
    if (!ured || !ispostava) return;
    ured->userSelect(stavkaBezVelicine(*ured, klijent[TKlijent::PodrucniUred]));
    ispostava->setItemIndex(stavkaBezVelicine(*ispostava, klijent[TKlijent::Ispostava]));
    upisi(k, o.sifraIspostave,
          ispostava->itemIndex() > 0 ? IspostavaSifra(ispostava->text()) : QString());
}

// The county and town pickers follow the client's town (by its municipality
// number, else its name); a town the tables lack leaves "Odaberite ...".
void zupanijaIzKlijenta(ControlRegistry& k, int stranica, const TKlijent& c) {
    const Odabiri& o = odabiri(stranica);
    auto* zupanija = o.zupanija.isEmpty() ? nullptr : k.find<ComboControl>(o.zupanija);
    auto* grad = o.grad.isEmpty() ? nullptr : k.find<ComboControl>(o.grad);
    if (!zupanija || !grad) return;
    std::optional<Opcina> opcina;
    try {
        if (!c[TKlijent::SifraOpcine].trimmed().isEmpty())
            opcina = OpcinaPoSifri(c[TKlijent::SifraOpcine]);
        if (!opcina) opcina = OpcinaPoNazivu(c[TKlijent::Mjesto]);
    } catch (const Error&) {
        opcina.reset();
    }
    const auto nadji = [](const ComboControl& cb, const S& naziv) {
        for (size_t i = 1; i < cb.items().size(); ++i)
            if (DijeloviStavke(cb.items()[i].text)
                    .value(0)
                    .trimmed()
                    .compare(naziv, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        return 0;
    };
    const int z = opcina ? nadji(*zupanija, opcina->zupanija) : 0;
    if (z == 0) {
        zupanija->setItemIndex(0);
        grad->setItems(QStringList{odaberite()});
        grad->setItemIndex(0);
        return;
    }
    zupanija->userSelect(z);
    grad->setItemIndex(nadji(*grad, opcina->naziv));
}

void tzIzKlijenta(ControlRegistry& k, int stranica, const TKlijent& c) {
    const S n = opisStranice(stranica).prefiks.toLower();
    upisi(k, n + S("1"), c[TKlijent::PodrucniUred]);
    upisi(k, n + S("2"), c[TKlijent::Ispostava]);
    uredIzKlijenta(k, stranica, c);
    upisi(k, n + S("3"), c[TKlijent::Naziv]);
    upisi(k, n + S("4"), c[TKlijent::Oib]);
    upisi(k, n + S("5"), c[TKlijent::Mjesto]);
    upisi(k, n + S("23"), c[TKlijent::Ulica]);
    upisi(k, n + S("24"), c[TKlijent::Broj]);
    upisi(k, n + S("6"), c[TKlijent::SifraOpcine]);
    upisi(k, n + S("7"), c[TKlijent::Djelatnost]);
    upisi(k, n + S("8"), c[TKlijent::SifraDjelatnosti]);
    zupanijaIzKlijenta(k, stranica, c);
}

}  // namespace

void KlijentUStranice(ControlRegistry& k, const TKlijent& c) {
    using K = TKlijent;
    if (osnovniPodaciPrikazani(k, KD)) {
        upisi(k, S("KD_1"), c[K::Komora]);
        upisi(k, S("KD_3"), c[K::Udruzenje]);
        upisi(k, S("KD_4"), c[K::Naziv]);
        upisi(k, S("KD_5"), c[K::Oib]);
        upisi(k, S("KD_6"), c[K::Mbs]);
        upisi(k, S("KD_31"),
              c[K::Ulica] + u' ' + c[K::Broj] + S(", ") + c[K::Pbr] + S(", ") + c[K::Mjesto]);
        upisi(k, S("KD_7"), c[K::SifraOpcine]);
        upisi(k, S("KD_8"), c[K::Djelatnost]);
        upisi(k, S("KD_9"), c[K::SifraDjelatnosti]);
    }
    for (int s : {TZ1, TZ, TZ2})
        if (osnovniPodaciPrikazani(k, s)) tzIzKlijenta(k, s, c);
    if (osnovniPodaciPrikazani(k, OKFS)) {
        upisi(k, S("SUME1"), c[K::Naziv]);
        upisi(k, S("SUME2"), c[K::Oib]);
        upisi(k, S("SUME4"),
              c[K::Pbr] + S(", ") + c[K::Mjesto] + S(", ") + c[K::Ulica] + u' ' + c[K::Broj]);
        upisi(k, S("SUME5"), c[K::Email]);
    }
    if (osnovniPodaciPrikazani(k, SR)) {
        upisi(k, S("Spom1"), c[K::PodrucniUred]);
        upisi(k, S("Spom2"), c[K::Ispostava]);
        upisi(k, S("Spom3"), c[K::Naziv]);
        upisi(k, S("Spom4"), c[K::Oib]);
        upisi(k, S("Spom23"), c[K::Ulica]);
        upisi(k, S("Spom5"), c[K::Mjesto]);
        upisi(k, S("Spom24"), c[K::Broj]);
        upisi(k, S("Spom6"), c[K::SifraOpcine]);
        upisi(k, S("Spom7"), c[K::Djelatnost]);
        upisi(k, S("Spom8"), c[K::SifraDjelatnosti]);
    }
    if (osnovniPodaciPrikazani(k, HGK)) {
        upisi(k, S("hgk_fr_25"), c[K::PodrucniUred]);
        upisi(k, S("hgk_fr_4"), c[K::Ispostava]);
        uredIzKlijenta(k, HGK, c);
        upisi(k, S("hgk_fr_5"), c[K::Naziv]);
        upisi(k, S("hgk_fr_6"), c[K::Oib]);
        upisi(k, S("hgk_fr_7"),
              c[K::Pbr] + u' ' + c[K::Mjesto] + S(", ") + c[K::Ulica] + u' ' + c[K::Broj]);
        upisi(k, S("hgk_fr_8"), c[K::SifraOpcine]);
        upisi(k, S("hgk_fr_9"), c[K::SifraDjelatnosti]);
        upisi(k, S("hgk_fr_26"), c[K::Djelatnost]);
        upisi(k, S("hgk_fr_27"), c[K::Ime] + u' ' + c[K::Prezime]);
    }
    if (osnovniPodaciPrikazani(k, PPMIPO)) {
        upisi(k, S("pp_mi_po_8"), c[K::PodrucniUred]);
        upisi(k, S("pp_mi_po_9"), c[K::Ispostava]);
        upisi(k, S("pp_mi_po_1"), c[K::Naziv]);
        upisi(k, S("pp_mi_po_7"), c[K::Oib]);
        upisi(k, S("pp_mi_po_4"), c[K::Mjesto]);
        upisi(k, S("pp_mi_po_5"), c[K::Ulica]);
        upisi(k, S("pp_mi_po_6"), c[K::Broj]);
    }
}

void ServisUStranicu(ControlRegistry& k, int stranica, const PodaciServisa& s) {
    const auto datum = [&k](const S& ime, const QDate& d) {
        if (auto* c = k.find<DateControl>(ime)) c->setDate(d);
    };
    switch (stranica) {
        case KD:
            upisi(k, S("kd_27"), s.mjesto);
            upisi(k, S("kd_28"), DatumRijecima(s.datumIzrade));
            upisi(k, S("KD_1"), s.obrtnickaKomora);
            upisi(k, S("KD_3"), s.udruzenjeObrtnika);
            upisi(k, S("kd_30"), s.voditelj);
            upisi(k, S("KD_10"), DatumRijecima(s.odPodBil));
            upisi(k, S("KD_11"), DatumRijecima(s.doPodBil));
            break;
        case TZ:
        case TZ1:
        case TZ2: {
            const S n = opisStranice(stranica).prefiks.toLower();
            const int godina = kGodinaObrazaca;
            datum(n + S("9a"), QDate(godina, 1, 1));
            datum(n + S("10a"), QDate(godina, 12, 31));
            upisi(k, n + S("9"), datumRijecima(QDate(godina, 1, 1)));
            upisi(k, n + S("10"), datumRijecima(QDate(godina, 12, 31)));
            const S dan = stranica == TZ    ? S("deDanaTZ18")
                          : stranica == TZ1 ? S("deDanaTZ")
                                            : S("deDanaTZ2");
            datum(dan, Clock::today());
            upisi(k, n + S("21"), s.mjesto);
            upisi(k, n + S("20"), s.voditelj);
            upisi(k, n + S("18"), tekst(k, n + S("21")));
            break;
        }
        case OKFS:
            upisi(k, S("SUME6"), DatumRijecima(s.odPodBil));
            upisi(k, S("SUME7"), DatumRijecima(s.doPodBil));
            upisi(k, S("sume23"),
                  s.mjesto + S(", dana ") + DatumRijecima(s.datumIzrade) + S(" godine"));
            upisi(k, S("SUME9"), s.telefonXml);
            break;
        case SR:
            datum(S("Spom16"), TekstUDatum(s.odPodBil));
            datum(S("Spom17"), TekstUDatum(s.doPodBil));
            upisi(k, S("Spom19"), s.mjesto);
            datum(S("Spom20"), TekstUDatum(s.datumIzrade));
            break;
        case HGK:
            upisi(k, S("hgk_fr_21"), s.mjesto);
            upisi(k, S("hgk_fr_22"), DatumRijecima(s.datumIzrade));
            upisi(k, S("hgk_fr_23"), s.voditelj);
            break;
        default:
            break;
    }
}

void OdabiriPonisti(ControlRegistry& k, int stranica) {
    const Odabiri& o = odabiri(stranica);
    for (const S& ime : {o.ured, o.ispostava, o.zupanija, o.grad, o.djelatnost})
        if (auto* c = ime.isEmpty() ? nullptr : k.find<ComboControl>(ime))
            c->setItemIndex(c->items().empty() ? -1 : 0);
    upisi(k, o.filter, {});
}

QStringList RazradaCelije(const QString& ostatak) {
    const QStringList dijelovi = ostatak.split(u'/');
    if (dijelovi.size() < kStupciRazrade)
        throw Error(QStringLiteral("Redak razrade ima manje od %1 stupaca.").arg(kStupciRazrade));
    QStringList celije;
    celije << dijelovi.first();
    const qsizetype kraj = dijelovi.size() - (kStupciRazrade - 2);
    celije << dijelovi.mid(1, kraj - 1).join(u'/');
    celije << dijelovi.mid(kraj);
    for (QString& c : celije)
        if (c == u"x") c.clear();
    return celije;
}

QStringList zapisStranice(const ControlRegistry& k, int stranica) {
    QStringList out = opisDokumenta(stranica).raspored.write(k);
    if (stranica == OKFS)
        if (const auto* stopa = k.find<AmountControl>(S("sume9a")))
            out << stopa->name() + u',' + stopa->text();
    if (stranica == TZ1)
        if (const auto* g = k.find<GridControl>(kRazrada)) {
            const Grid& r = g->grid();
            out << S("sg_razrada_broj_redova/") + QString::number(r.rowCount());
            for (int red = 1; red < r.rowCount(); ++red) {
                QString linija = S("sg_razrada_red_") + QString::number(red);
                for (int c = 0; c < kStupciRazrade; ++c) {
                    QString t = r.cell(c, red);
                    t.replace(u'\r', u' ').replace(u'\n', u' ');
                    linija += u'/' + (t.isEmpty() ? S("x") : t);
                }
                out << linija;
            }
        }
    return out;
}

void ucitajStranicu(ControlRegistry& k, int stranica, const QStringList& retci,
                    const QString& izvor) {
    const OpisLevyStranice& o = opisStranice(stranica);
    const QString prefiks = o.prefiks.toUpper();
    QStringList polja;
    std::vector<std::pair<int, QStringList>> razrada;
    int redovaRazrade = -1;
    bool imaPolja = false;
    for (qsizetype i = 0; i < retci.size(); ++i) {
        const QString& r = retci[i];
        const auto ostecen = [&](const QString& zasto) {
            return Error(QStringLiteral("Dokument \"%1\" je oštećen u %2. retku: %3 "
                                        "Podaci obrasca nisu promijenjeni.")
                             .arg(izvor, QString::number(i + 1), zasto));
        };
        if (r.startsWith(S("sg_razrada_"), Qt::CaseInsensitive)) {
            if (stranica != TZ1) continue;
            imaPolja = true;
            const QString glava = r.section(u'/', 0, 0);
            const QString ostatak = r.mid(glava.size() + 1);
            bool ok = false;
            if (glava.compare(S("sg_razrada_broj_redova"), Qt::CaseInsensitive) == 0) {
                redovaRazrade = ostatak.trimmed().toInt(&ok);
                if (!ok || redovaRazrade < 2 || redovaRazrade > 10000)
                    throw ostecen(
                        QStringLiteral("\"%1\" nije ispravan broj redova razrade.").arg(ostatak));
                continue;
            }
            const int red = glava.mid(15).toInt(&ok);
            if (!ok || red < 1 || !r.contains(u'/'))
                throw ostecen(QStringLiteral("\"%1\" nije ispravan redak razrade.").arg(glava));
            try {
                razrada.emplace_back(red, RazradaCelije(ostatak));
            } catch (const Error& e) {
                throw ostecen(e.message());
            }
            continue;
        }
        const QString ime = r.section(u'/', 0, 0).section(u',', 0, 0);
        if (ime.toUpper().contains(prefiks) && k.find(ime)) imaPolja = true;
        if (stranica == PPMIPO && (ime.compare(kPpMiPo, Qt::CaseInsensitive) == 0 ||
                                   ime.compare(kPpMiPoSuma, Qt::CaseInsensitive) == 0))
            imaPolja = true;
        polja << r;
    }
    if (!imaPolja)
        throw Error(QStringLiteral("Dokument \"%1\" nije obrazac %2: ne sadrži nijedno polje "
                                   "ove stranice. Podaci obrasca nisu promijenjeni.")
                        .arg(izvor, o.tab));
    auto* zastavica = k.find<CheckBoxControl>(kUcitavanje);
    if (zastavica) zastavica->setChecked(true);
    struct Spusti {
        CheckBoxControl* z;
        ~Spusti() {
            if (z) z->setChecked(false);
        }
    } spusti{zastavica};
    // The rows lie within the count the document gives, or the rows it names.
    int redova = redovaRazrade;
    for (const auto& [red, celije] : razrada) redova = std::max(redova, red + 1);
    opisDokumenta(stranica).raspored.read(k, polja, izvor);
    if (stranica == TZ1 && (redova > 0 || !razrada.empty()))
        if (auto* g = k.find<GridControl>(kRazrada)) {
            g->clearRows();
            Grid& r = g->grid();
            r.setRowCount(std::max(redova, 2));
            for (const auto& [red, celije] : razrada)
                for (int c = 0; c < kStupciRazrade; ++c) r.setCell(c, red, celije.value(c));
        }
}

OpisDokumenta opisDokumenta(int stranica) {
    const OpisLevyStranice& s = opisStranice(stranica);
    OpisDokumenta d;
    d.naslov = s.nazivObrasca;
    d.raspored = dokument::DocumentLayout(dokument::LineStyle::RedakZarez);
    d.raspored.family(s.prefiks, s.broj);
    if (stranica == PPMIPO) {
        d.raspored.grid({kPpMiPo, 0, 0, 6, dokument::GridStyle::GridKosa});
        d.raspored.grid({kPpMiPoSuma, 0, 3, 6, dokument::GridStyle::GridKosa});
    }
    d.filter = s.filter;
    d.kodListe = s.kodListe;
    d.kodArhive = s.kodArhive;
    d.poljeNaziva = s.poljeNaziva;
    d.poljeImena = s.poljeImena;
    d.poljePrezimena = s.poljePrezimena;
    d.poljeGodine = s.poljeDatuma;
    d.mjesecUNazivu = true;
    d.datotekaUNaslovu = true;
    for (const PoljeStranice& p : poljaStranice(stranica))
        if (p.vrsta == V::Datum || p.vrsta == V::Vrijeme) d.noviZadrzava << p.ime;
    d.citaj = [stranica](ControlRegistry& k, const QString& put) {
        ucitajStranicu(k, stranica, text::readCp1250Lines(put), put);
    };
    d.pisi = [stranica](const ControlRegistry& k, const QString& put) {
        opisDokumenta(stranica).raspored.saveLines(k, zapisStranice(k, stranica), put);
    };
    d.prijeOtvaranja = [stranica](ControlRegistry& k) { OdabiriPonisti(k, stranica); };
    return d;
}

// ---------------------------------------------------------------------------

MotorTzKd::MotorTzKd(ControlRegistry& k, int stranica, QObject* parent)
    : MotorStranice(parent), k_(k), stranica_(stranica) {
    pripremi();
    poveziDatume();
    poveziOdabire();
    poveziIzracun();
    poveziPdGumbe();
}

QString MotorTzKd::imeNa(const char* sufiks) const {
    return opisStranice(stranica_).prefiks.toLower() + QString::fromLatin1(sufiks);
}

void MotorTzKd::pripremi() {
    // The window's own state, made by the first page.
    if (!k_.find(kUcitavanje)) k_.add<CheckBoxControl>(kUcitavanje).setVisible(false);
    if (!k_.find(kObrasci)) {
        auto& pc = k_.add<PageControl>(kObrasci);
        QStringList tabovi;
        for (const auto& s : stranice()) tabovi << s.tab;
        pc.setPages(tabovi);
        pc.setVisible(false);
    }
    const OpisLevyStranice& o = opisStranice(stranica_);
    if (!o.kontrolaPanela.isEmpty() && !k_.find(o.kontrolaPanela)) {
        auto& pc = k_.add<PageControl>(o.kontrolaPanela);
        pc.setPages(o.paneli);
        pc.setActivePage(0);
        pc.setVisible(false);
    }
    FieldTable sve;
    for (int p = 0; p < o.paneli.size(); ++p) {
        const FieldTable t = tablicaPolja(stranica_, p);
        sve.insert(sve.end(), t.begin(), t.end());
    }
    k_.addFields(sve);

    const QStringList godine = GodineLista();
    for (const PoljeStranice& p : poljaStranice(stranica_)) {
        switch (p.vrsta) {
            case V::Cijeli:
                k_.get<AmountControl>(p.ime).setFormat(0);
                break;
            case V::Iznos4:
                k_.get<AmountControl>(p.ime).setFormat(4);
                break;
            case V::Iznos5:
                k_.get<AmountControl>(p.ime).setFormat(5);
                break;
            case V::Postotak:
                k_.get<AmountControl>(p.ime).setFormat(11, S("%"));
                break;
            case V::Vrijeme: {
                auto& d = k_.get<DateControl>(p.ime);
                d.setHint(S("Vrijeme izrade obrasca potrebno za e-Poreznu"));
                d.setShowsTime(true);
                d.setDate(Clock::today());
                d.setTime(Clock::now().time());
                break;
            }
            case V::Natpis:
                // The HGK page's remark and fee label follow its figures.
                if (!p.ime.startsWith(S("lb_hgk")) && !p.ime.startsWith(S("hgk_")))
                    k_.get<LabelControl>(p.ime).setText(zakoni(stranica_));
                break;
            case V::Gumb:
                if (p.ime == u"Button6") {
                    auto& b = k_.get<ButtonControl>(p.ime);
                    b.setCaption(S("Ubaci"));
                    b.setHint(
                        S("1. uzima podatke iz POD-BIL i POD-RDG\r\n2. popunjava "
                          "odgovarajuća polja obrasca"));
                } else if (p.ime == u"Button8" || p.ime == u"Button9") {
                    auto& b = k_.get<ButtonControl>(p.ime);
                    b.setCaption(S("Obrazac PD >>>"));
                    b.setHint(p.ime == u"Button8"
                                  ? S("1. Odabrati Obrazac PD (*.pdb)\r\n......................."
                                      ".\r\nPopunjavaju se sljedeća polja:\r\n- ukupni prihodi"
                                      "\r\n- prihodi od naplaćenih prethodno otpisanih "
                                      "potraživanja\r\n- prihodi od dividendi i udjela u dobiti.")
                                  : S("1. Odabrati Obrazac PD (*.pdb)\r\n......................."
                                      ".\r\nPopunjava se sljedeće polje:\r\n- ukupni prihodi"));
                }
                break;
            default:
                break;
        }
        if (p.vrsta == V::Izbor && p.ime.startsWith(S("cb_godina"))) {
            auto& c = k_.get<ComboControl>(p.ime);
            if (p.ime == u"cb_godina_ppmipo") {
                // A monthly report: the list runs to next year and shows this one.
                QStringList g{S("Godina ...")};
                for (int y : Godine(2010)) g << QString::number(y);
                c.setItems(g);
                c.setItemIndex(c.indexOfText(QString::number(Clock::today().year())));
            } else {
                // The year shown is the year of the page's period.
                c.setItems(godine);
                c.setItemIndex(c.indexOfText(QString::number(kGodinaObrazaca)));
            }
        }
    }
    // Offices, counties and activities.
    const Odabiri& od = odabiri(stranica_);
    if (auto* c = od.ured.isEmpty() ? nullptr : k_.find<ComboControl>(od.ured)) {
        c->setItems(QStringList{odaberite()} + PodrucniUredi());
        c->setItemIndex(0);
        QStringList ispostave;
        IspostavePopuni(0, ispostave);
        auto& is = k_.get<ComboControl>(od.ispostava);
        is.setItems(ispostave);
        is.setItemIndex(0);
    }
    if (auto* c = od.zupanija.isEmpty() ? nullptr : k_.find<ComboControl>(od.zupanija)) {
        QStringList z = ZupanijeSaSifrom();
        if (od.zupanije == Odabiri::Zupanije::Velika) {
            z.clear();
            for (const Zupanija& zu : Zupanije())
                z << QString::fromUtf16(zu.naziv).toUpper() + u'/' + QString::number(zu.sifra);
        }
        z.prepend(odaberite());
        c->setItems(z);
        c->setItemIndex(0);
        auto& grad = k_.get<ComboControl>(od.grad);
        grad.setItems(QStringList{odaberite()});
        grad.setItemIndex(0);
    }
    if (auto* c = od.djelatnost.isEmpty() ? nullptr : k_.find<ComboControl>(od.djelatnost)) {
        c->setItems(QStringList{QStringLiteral("Odaberite...")});
        c->setItemIndex(0);
    }
    if (stranica_ == PPMIPO) {
        QStringList m{S("Mjesec ...")};
        for (int i = 1; i <= 12; ++i) m << QString::number(i) + u'.';
        auto& mj = k_.get<ComboControl>(S("cb_mjeseci_ppmipo"));
        mj.setItems(m);
        mj.setItemIndex(0);
        poveziPpMiPo();
    }
    if (stranica_ == TZ1) {
        auto& g = k_.get<GridControl>(kRazrada);
        g.grid().setColCount(kStupciRazrade);
        g.grid().setFixedRows(1);
        g.clearRows();
        for (int c = 0; c < kStupciRazrade; ++c) g.grid().setCell(c, 0, NasloviRazrade()[c]);
        poveziStopu();
    }
    // The default periods of 2024, today's dates and the e-filing timestamps.
    const auto datum = [this](const S& ime, const QDate& d) {
        if (auto* c = k_.find<DateControl>(ime)) c->setDate(d);
    };
    const QDate pocetak(kGodinaObrazaca, 1, 1), kraj(kGodinaObrazaca, 12, 31);
    const std::pair<S, S> periodi[] = {
        {S("KD_10a"), S("KD_11a")},   {S("tz18_9a"), S("tz18_10a")},
        {S("tz_9a"), S("tz_10a")},    {S("tz2_9a"), S("tz2_10a")},
        {S("DEsume6"), S("deSume7")}, {S("hgk_fr_19a"), S("hgk_fr_20a")},
        {S("Spom16"), S("Spom17")}};
    for (const auto& [od_, do_] : periodi) {
        datum(od_, pocetak);
        datum(do_, kraj);
    }
    for (const S& ime : {S("deDanaTZ"), S("deDanaTZ18"), S("deDanaTZ2"), S("deSume13"), S("Spom20"),
                         S("hgk_fr_22a"), S("pp_mi_po_13a"), S("kd_28a")})
        datum(ime, Clock::today());
    for (const DatumURijeci& d : kDatumi)
        if (d.stranica == stranica_)
            upisi(k_, QString::fromLatin1(d.rijeci),
                  datumRijecima(k_.get<DateControl>(QString::fromLatin1(d.datum)).date()));
    const S sada = vremenskaOznaka(Clock::today(), Clock::now().time());
    switch (stranica_) {
        case TZ:
        case TZ1:
        case TZ2:
            upisi(k_, imeNa("27"), sada);
            break;
        case SR:
            upisi(k_, S("Spom27"), sada);
            break;
        case PPMIPO:
            upisi(k_, S("pp_mi_po_15"), sada);
            break;
        default:
            break;
    }
    // Defaults of the calculation lines.
    const auto iznos = [this](const S& ime, long double v) {
        if (auto* a = k_.find<AmountControl>(ime)) a->setValue(v);
    };
    iznos(S("tz18_19a"), 12);
    iznos(S("tz_19a"), 12);
    iznos(S("sume20"), 12);
    iznos(S("sume9a"), 0.01726L);
    iznos(S("Spom18"), 12);
    iznos(S("Spom10"), 0.05L);
    for (const char* kontrola : {"CheckBox3", "cbKontrola"})
        if (auto* c = k_.find<CheckBoxControl>(S(kontrola))) {
            c->setChecked(true);
            c->setHint(
                S("Uključeno - prije izrade treba proći kontrolu\r\nIsključeno - prije izrade ne "
                  "prolazi kontrolu"));
        }
    if (auto* m = k_.find<AmountControl>(S("tz18_19a"))) m->setMaximum(12);
    if (auto* m = k_.find<AmountControl>(S("tz_19a"))) m->setMaximum(12);
    if (auto* m = k_.find<AmountControl>(S("Spom18"))) m->setMaximum(12);
    if (auto* c = k_.find<ComboControl>(S("cbDoprinos"))) {
        QStringList stope;
        for (const StopaDoprinosaHgk& st : StopeDoprinosaHgk()) stope << st.stavka;
        c->setItems(stope);
    }
}

void MotorTzKd::poveziDatume() {
    for (const DatumURijeci& d : kDatumi) {
        if (d.stranica != stranica_) continue;
        auto& polje = k_.get<DateControl>(QString::fromLatin1(d.datum));
        const S rijeci = QString::fromLatin1(d.rijeci);
        polje.setOnChange([this, &polje, rijeci] {
            if (polje.date().isValid()) upisi(k_, rijeci, datumRijecima(polje.date()));
        });
    }
}

void MotorTzKd::poveziOdabire() {
    const Odabiri& o = odabiri(stranica_);
    const auto povezi = [this](const S& ime, void (MotorTzKd::*f)()) {
        if (Control* c = ime.isEmpty() ? nullptr : k_.find(ime))
            c->setOnChange([this, f] { (this->*f)(); });
    };
    povezi(o.ured, &MotorTzKd::uredPromijenjen);
    povezi(o.ispostava, &MotorTzKd::ispostavaPromijenjena);
    povezi(o.zupanija, &MotorTzKd::zupanijaPromijenjena);
    povezi(o.grad, &MotorTzKd::gradPromijenjen);
    povezi(o.filtriraj, &MotorTzKd::filtrirajDjelatnosti);
    povezi(o.djelatnost, &MotorTzKd::djelatnostPromijenjena);
    // Typing a new search text unticks the filter.
    if (auto* f = o.filter.isEmpty() ? nullptr : k_.find<EditControl>(o.filter))
        f->setOnChange([this, &o] {
            if (auto* c = k_.find<CheckBoxControl>(o.filtriraj)) c->setChecked(false);
        });
}

void MotorTzKd::uredPromijenjen() {
    const Odabiri& o = odabiri(stranica_);
    auto& ured = k_.get<ComboControl>(o.ured);
    QStringList ispostave;
    IspostavePopuni(ured.itemIndex(), ispostave);
    auto& is = k_.get<ComboControl>(o.ispostava);
    is.setItems(ispostave);
    is.setItemIndex(0);
    upisi(k_, o.poljeUreda, ured.text());
    upisi(k_, o.sifraUreda, ured.itemIndex() > 0 ? ZupanijaSifra(ured.text()) : QString());
}

void MotorTzKd::ispostavaPromijenjena() {
    const Odabiri& o = odabiri(stranica_);
    const auto& is = k_.get<ComboControl>(o.ispostava);
    upisi(k_, o.poljeIspostave, is.text());
    upisi(k_, o.sifraIspostave, is.itemIndex() > 0 ? IspostavaSifra(is.text()) : QString());
}

void MotorTzKd::zupanijaPromijenjena() {
    const Odabiri& o = odabiri(stranica_);
    const auto& zupanija = k_.get<ComboControl>(o.zupanija);
    auto& grad = k_.get<ComboControl>(o.grad);
    if (zupanija.itemIndex() <= 0) return;
    const Grid* t = tablicaIliNista(o.izGradova ? "sg_gradovi" : "sg_PpsBrjOzn");
    QStringList gradovi;
    if (!t)
        gradovi << (o.izGradova ? QStringLiteral("Odaberite...") : odaberite());
    else if (o.izGradova)
        gradovi = GradoviPoSifriZupanije(*t, zupanija.text());
    else
        gradovi = GradoviZupanije(*t, zupanija.text(), o.stupacSifre, o.znamenki);
    grad.setItems(gradovi);
    grad.setItemIndex(0);
}

void MotorTzKd::gradPromijenjen() {
    const Odabiri& o = odabiri(stranica_);
    const auto& grad = k_.get<ComboControl>(o.grad);
    if (grad.itemIndex() <= 0) return;
    const QStringList d = DijeloviStavke(grad.text());
    // The consumption-tax report takes the town into the row being filled.
    if (stranica_ == PPMIPO) {
        Grid& g = k_.get<GridControl>(kPpMiPo).grid();
        const int red = std::clamp(g.currentRow(), 0, g.rowCount() - 1);
        g.setCell(1, red, SifraOpcine(d.value(1), o.znamenki));
        g.setCell(2, red, d.value(0));
        return;
    }
    upisi(k_, o.mjesto, d.value(0));
    upisi(k_, o.sifraOpcine,
          o.izGradova ? d.value(1).left(3) : SifraOpcine(d.value(1), o.znamenki));
}

void MotorTzKd::filtrirajDjelatnosti() {
    const Odabiri& o = odabiri(stranica_);
    const Grid* nkd = tablicaIliNista("sg_NKD");
    auto& c = k_.get<ComboControl>(o.djelatnost);
    const bool filtriraj = k_.get<CheckBoxControl>(o.filtriraj).checked();
    c.setItems(nkd ? Djelatnosti(*nkd, tekst(k_, o.filter), filtriraj)
                   : QStringList{QStringLiteral("Odaberite...")});
    c.setItemIndex(0);
}

void MotorTzKd::djelatnostPromijenjena() {
    const Odabiri& o = odabiri(stranica_);
    const auto& c = k_.get<ComboControl>(o.djelatnost);
    if (c.itemIndex() <= 0) return;
    const QStringList d = DijeloviStavke(c.text());
    upisi(k_, o.nazivDjelatnosti, d.value(0));
    upisi(k_, o.sifraDjelatnosti, d.value(1));
}

void MotorTzKd::stranicaPrikazana() {
    if (auto* pc = k_.find<PageControl>(kObrasci)) pc->setActivePage(stranica_);
}

void MotorTzKd::dokumentNov() {
    if (stranica_ != PPMIPO) return;
    Grid& suma = k_.get<GridControl>(kPpMiPoSuma).grid();
    for (int c = 0; c < kStupciPpMiPo; ++c) suma.setCell(c, 0, {});
    suma.setCell(0, 0, S("UKUPNO:"));
}

}  // namespace veltrano::levies

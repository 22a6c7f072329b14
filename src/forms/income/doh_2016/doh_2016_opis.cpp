/*
 * Describes the window of the income-tax return and its two sheets, EPOM and DPOM, to the registry
 * of forms: buttons, menus and one description per page. A page description takes its field blocks
 * from blokoviStranice and its document from opisDokumenta, and carries callbacks that run later
 * with the window's ControlRegistry. Those callbacks copy client or service data into named
 * controls, and the document kind of the page decides which names they use. Pages are matched by
 * index alone, so the tab table, vrstaStranice and blokoviStranice have to agree on the order.
 */
#include <array>

#include "common/datumi.h"
#include "common/klijent.h"
#include "common/obrazac/opis_obrasca.h"
#include "forms/income/doh_2016/doh_2016.h"
#include "forms/income/doh_2016/doh_2016_ispis.h"
#include "platform/controls/controls.h"

namespace veltrano {
namespace doh2016 {
namespace {

using S = QString;

// Joins four parts by index as "3 4, 5 6". The blanks and the comma go in even when a part is
// empty.
QString adresa(const TKlijent& c) {
    return c[3] + u' ' + c[4] + S(", ") + c[5] + u' ' + c[6];
}

void klijent(ControlRegistry& k, const TKlijent& c, Vrsta vrsta) {
    const auto tekst = [&k](const QString& ime, const QString& t) {
        k.get<EditControl>(ime).setText(t);
    };
    switch (vrsta) {
        case Vrsta::Doh:
            tekst(S("DOH1_1"), c[7]);
            tekst(S("DOH1_2"), c[8]);
            tekst(S("DOH1_6"), c[21]);
            tekst(S("DOH1_8"), adresa(c));
            tekst(S("DOH1_35"), c[9]);
            tekst(S("DOH1_39"), c[10]);
            tekst(S("DOH1_4"), c[18]);
            tekst(S("DOH1_45"), c[19]);
            tekst(S("DOH1_46"), c[20]);
            break;
        case Vrsta::Epom:
        case Vrsta::Dpom: {
            const bool epom = vrsta == Vrsta::Epom;
            // The sheets have one field for the whole name, so elements 18 and 19 are joined here;
            // the return puts them in DOH1_4 and DOH1_45.
            tekst(S(epom ? "epom_F_2" : "dpom_F_5"), c[18] + u' ' + c[19]);
            tekst(S(epom ? "epom_F_3" : "dpom_F_6"), adresa(c));
            tekst(S(epom ? "epom_F_4" : "dpom_F_7"), c[21]);
            break;
        }
    }
}

void servis(ControlRegistry& k, const PodaciServisa& p, Vrsta vrsta) {
    const auto tekst = [&k](const char* ime, const QString& t) {
        k.get<EditControl>(S::fromLatin1(ime)).setText(t);
    };
    switch (vrsta) {
        case Vrsta::Doh:
            // The year goes to the return's first and ninth pages with a full stop added: "2016"
            // becomes "2016.". Both can be filled from any page of the return, as the registry
            // holds the whole window.
            tekst("DOH1_3", p.godina + u'.');
            tekst("DOH7_1", p.godina + u'.');
            tekst("DOH1_41", p.porezniZastupnik);
            tekst("DOH1_44", p.oibZastupnika);
            k.get<AmountControl>(S("DOH7_145")).setValue(p.stopaPrireza);
            break;
        case Vrsta::Epom:
            tekst("epom_F_1", p.godina + u'.');
            tekst("epom_F_24", p.mjesto);
            tekst("epom_F_25", DatumRijecimaBezProvjere(p.datumIzrade));
            break;
        case Vrsta::Dpom:
            tekst("dpom_F_1", p.godina + u'.');
            tekst("dpom_F_46", p.mjesto);
            tekst("dpom_F_47", DatumRijecimaBezProvjere(p.datumIzrade));
            break;
    }
}

struct Stranica {
    const char* tab;
    const char* naslov;
};
// Row i belongs to page i, in the order of the cases in blokoviStranice. A kBrojStranica raised
// without a new row here still compiles and leaves null pointers in the last row.
constexpr std::array<Stranica, kBrojStranica> kStranice = {{
    {"ts_1_dio", "1. dio"},
    {"ts_izracun", "Izračun"},
    {"ts_2_3_dio", "2. i 3. dio"},
    {"ts_4_dio_1", "4. dio 1."},
    {"ts_4_dio_2", "4. dio 2."},
    {"ts_4_dio_3_5", "4. dio 3.-5. t."},
    {"ts_4_dio_6_7", "4. dio 6.-7. t."},
    {"ts_5_8_dio", "5.-8. dio"},
    {"ts_9_dio", "9. dio"},
    {"ts_epom", "EPOM"},
    {"ts_dpom", "DPOM"},
}};

OpisStranice stranica(int i) {
    const Vrsta vrsta = vrstaStranice(i);
    OpisStranice s;
    s.indeks = i;
    s.tabSheet = S::fromLatin1(kStranice[static_cast<size_t>(i)].tab);
    // Captions hold letters such as č, so they are read as UTF-8; the tab names are plain ASCII.
    s.naslov = S::fromUtf8(kStranice[static_cast<size_t>(i)].naslov);
    s.paneli = {{s.naslov, s.tabSheet, blokoviStranice(i)}};
    // One engine serves every page: the controls are the window's.
    if (i == 0)
        s.motor = [](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
            return std::make_unique<PorDhd>(k);
        };
    s.dokument = opisDokumenta(vrsta);
    if (i == 0 || i == kStranicaEpom || i == kStranicaDpom)
        s.gumbObrasci = i == 0               ? S("fcShapeBtn1")
                        : i == kStranicaEpom ? S("fcShapeBtn2")
                                             : S("fcShapeBtn3");
    s.naslovProzora = s.dokument.naslov;
    s.zaglavlje = ZaglavljeObveznika{};
    // vrsta is captured by value because the callback outlives this call.
    s.klijent = [vrsta](ControlRegistry& k, const TKlijent& c) { klijent(k, c, vrsta); };
    s.servis = [vrsta](ControlRegistry& k, const PodaciServisa& p) { servis(k, p, vrsta); };
    s.servisNakonNovog = true;
    // True on the page that opens each document: the return's first, EPOM and DPOM. The other
    // pages of the return carry the same callback but leave this off.
    s.servisPriStvaranju = i == 0 || i == kStranicaEpom || i == kStranicaDpom;
    s.ispis = ispisStranice(i);
    return s;
}

}  // namespace
}  // namespace doh2016

// The income-tax return on the 2016 rules with the seafarers' sheets.
void registriraj_doh_2016(RegistarObrazaca& r) {
    OpisObrasca o;
    o.forma = doh2016::kForma;
    o.naslov = QStringLiteral("Obrazac DOH");
    using R = Radnja;
    o.gumbi = {R::Novi,   R::Otvori, R::SpremiKao, R::Ispis, R::Pdf,  R::Klijenti,
               R::Servis, R::Nazad,  R::Naprijed,  R::Izlaz, R::Pomoc};
    using S = QString;
    // The window's own captions: Open and Save as work on the document of
    // the page shown, the return or either seafarer's sheet.
    o.izbornici = {
        {S("&Obrazac"),
         {{S("Novi"), S("bt_novi")},
          {S("Otvori (Obrazac DOH, EPOM i DPOM)"), S("bt_otvori")},
          {S("Spremi kao (Obrazac DOH, EPOM i DPOM)"), S("bt_spremi_kao")},
          {S("Ispis svih obrazaca s pregledom"), S("bt_ispis")},
          {S("PDF"), S("bt_pdf")},
          {S("Klijenti"), S("bt_klijenti")},
          {S("Servis"), S("bt_servis")},
          {S("Naprijed"), S("bt_naprijed")},
          {S("Nazad"), S("bt_nazad")},
          {S("Izlaz"), S("bt_izlaz")}}},
        {S("&Pomoć"), {{S("&Help"), S("bt_pomoc")}}},
    };
    o.zaustavi = 0;
    o.sirina = 1340;
    for (int i = 0; i < doh2016::kBrojStranica; ++i) o.stranice.push_back(doh2016::stranica(i));
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano

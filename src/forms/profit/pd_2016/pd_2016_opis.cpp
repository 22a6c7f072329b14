#include <QDate>
#include <array>

#include "common/klijent.h"
#include "common/obrazac/opis_obrasca.h"
#include "forms/profit/pd_2016/pd_2016.h"
#include "platform/controls/controls.h"
#include "platform/report/report.h"

namespace veltrano {
namespace pd2016 {
namespace {

using S = QString;

constexpr std::array<std::pair<const char*, const char*>, kBrojStranica> kStranice = {{
    {"ts_podaci", "Podaci"},
    {"ts_I", "I."},
    {"ts_II", "II."},
    {"ts_III", "III."},
    {"ts_IV_VI", "IV., V. i VI."},
    {"ts_VII", "VII."},
    {"ts_VIII", "VIII."},
    {"ts_IX", "IX."},
}};

// The settings' date of making and period of the financial statements.
void servis(ControlRegistry& k, const PodaciServisa& p) {
    const auto datum = [&k](const char* ime, const QString& tekst) {
        bool ok = false;
        const QDate d = DateControl::parse(tekst, &ok);
        if (ok && d.isValid()) k.get<DateControl>(S::fromLatin1(ime)).setDate(d);
    };
    datum("deNadn", p.datumIzrade);
    datum("dePgOd", p.odPodBil);
    datum("dePgDo", p.doPodBil);
}

// One page of one document, its parts chosen by the nodes beside them.
OpisStranice stranica() {
    OpisStranice s;
    s.tabSheet = S("ts_obrazac");
    s.naslov = S("Obrazac PD");
    for (int i = 0; i < kBrojStranica; ++i)
        s.paneli.push_back({S::fromUtf8(kStranice[static_cast<size_t>(i)].second),
                            S::fromLatin1(kStranice[static_cast<size_t>(i)].first),
                            blokoviStranice(i)});
    s.stablo = S("pc_obrasci");
    s.hintObrasci = HintObrasci();
    s.naprijedPoPanelima = true;
    s.motor = [](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        return std::make_unique<Dobit2016>(k);
    };
    s.dokument = opisDokumenta();
    s.zaglavlje = ZaglavljeObveznika{};
    s.klijent = klijentUObrazac;
    s.servis = servis;
    s.servisNakonNovog = true;
    s.brisiIznose = brisiIznose;
    KontrolaStranice k{kratkaKontrola};
    k.crtica = 20;
    k.bezNalaza = S("Kontrola nije našla pogrešku.");
    // The export runs its own, fuller check first.
    k.prijeIzvoza = false;
    s.kontrola = k;
    IzvozStranice x{xmlIzradi};
    x.bezSheme =
        S("Za prijavu PD po propisima do 2016. program nema shemu Porezne uprave; "
          "predložak je složen prema službenom obrascu PD.");
    s.xml = x;
    IspisStranice ispis;
    ispis.izvjestaj = izvjestajDobit;
    ispis.pripremi = napuniLabeleDobit;
    ispis.nazivPdf = nazivPdfDobit;
    s.ispis = std::move(ispis);
    return s;
}

}  // namespace

void brisiIznose(ControlRegistry& k) {
    for (int n = 1; n <= kBrojPolja; ++n) {
        if (n == 179 || n == 241 || (n >= 293 && n <= 297)) continue;
        if (auto* a = k.find<AmountControl>(db(n))) a->setValue(0);
    }
}

}  // namespace pd2016

// The profit-tax return on the rules up to 2016.
void registriraj_pd_2016(RegistarObrazaca& r) {
    OpisObrasca o;
    o.forma = pd2016::kForma;
    o.naslov = QStringLiteral("Obrazac PD");
    o.ikone = VarijantaIkona::B;
    using R = Radnja;
    o.gumbi = {R::Novi,  R::Otvori,   R::Spremi,   R::SpremiKao,  R::Ispis,
               R::Pdf,   R::Xml,      R::Kontrola, R::BrisiIznos, R::Klijenti,
               R::Nazad, R::Naprijed, R::Pomoc,    R::Izlaz};
    o.izbornici = {
        {QStringLiteral("&Obrazac"),
         {{QStringLiteral("Novi"), QStringLiteral("bt_novi")},
          {QStringLiteral("Otvori"), QStringLiteral("bt_otvori")},
          {QStringLiteral("Spremi"), QStringLiteral("bt_spremi")},
          {QStringLiteral("Spremi kao ..."), QStringLiteral("bt_spremi_kao")},
          {QStringLiteral("Uvoz"), QStringLiteral("btUvoz")},
          {QStringLiteral("Ispis_01_04"), QStringLiteral("bt_ispis")},
          {QStringLiteral("PDF"), QStringLiteral("bt_pdf")},
          {QStringLiteral("XML"), QStringLiteral("bt_xml")},
          {QStringLiteral("Kontrola"), QStringLiteral("bt_kontrola")},
          {QStringLiteral("Briši iznos"), QStringLiteral("bt_brisi_iznos")},
          {QStringLiteral("Klijenti"), QStringLiteral("bt_klijenti")},
          {QStringLiteral("Pomogni"), QStringLiteral("bt_pomoc")},
          {QStringLiteral("Izlaz"), QStringLiteral("bt_izlaz")}}},
        {QStringLiteral("&Navigacija"),
         {{QStringLiteral("Naprijed"), QStringLiteral("bt_naprijed")},
          {QStringLiteral("Nazad"), QStringLiteral("bt_nazad")}}},
    };
    o.zaustavi = 0;
    o.stranice.push_back(pd2016::stranica());
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano

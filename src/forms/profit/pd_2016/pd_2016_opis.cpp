#include <QDate>
#include <array>

#include "common/klijent.h"
#include "common/obrazac/opis_obrasca.h"
#include "forms/profit/pd_2016/pd_2016.h"
#include "platform/controls/controls.h"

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
    o.gumbi = {R::Novi,     R::Otvori, R::Spremi,   R::SpremiKao, R::BrisiIznos,
               R::Klijenti, R::Nazad,  R::Naprijed, R::Pomoc,     R::Izlaz};
    o.zaustavi = 0;
    o.stranice.push_back(pd2016::stranica());
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano

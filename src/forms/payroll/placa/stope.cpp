#include "forms/payroll/placa/stope.h"

#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"

namespace veltrano {
namespace {

QString S(const char16_t* t) {
    return QString::fromUtf16(t);
}

constexpr const char16_t* kDjeca[] = {
    u"prvo", u"drugo",  u"treće",  u"četvrto",    u"peto",      u"šesto",     u"sedmo",
    u"osmo", u"deveto", u"deseto", u"jedanaesto", u"dvanaesto", u"trinaesto", u"četrnaesto"};

}  // namespace

KoeficijentOdbitka::KoeficijentOdbitka(QObject* parent)
    : QObject(parent),
      kontrole_(std::make_unique<ControlRegistry>()),
      izvor_([](int godina) { return PravilaPlaceGodine(godina); }),
      godina_(Clock::today().year()) {
    ControlRegistry& k = *kontrole_;
    auto& djeca = k.add<TreeControl>(QStringLiteral("tv_djeca"));
    std::vector<TreeNode> cvorovi;
    for (size_t i = 0; i < std::size(kDjeca); ++i)
        cvorovi.push_back({S(kDjeca[i]), QString::number(i + 1)});
    djeca.setNodes(std::move(cvorovi));
    djeca.setCheckBoxes(true);
    djeca.setHint(S(u"Odabir djece"));
    auto& clanovi = k.add<SpinEditControl>(QStringLiteral("se_br_clanova"));
    clanovi.setRange(0, 10);
    auto& invaliditet = k.add<RadioGroupControl>(QStringLiteral("rg_invaliditet"));
    invaliditet.setItems({S(u"invaliditet <100%"), S(u"invaliditet =100%")});
    auto& invalid = k.add<SpinEditControl>(QStringLiteral("se_invalid"));
    invalid.setRange(0, 14);
    invalid.setHint(
        S(u"Porezni obveznik i svaki uzdržavani član uže obitelji i svako dijete \r\nako su "
          u"osobe kojima je rješenjem, na temelju posebnih propisa, \r\nutvrđena invalidnost po "
          u"jednoj osnovi 100% i/ili \r\nkoji radi invalidnosti imaju, na temelju posebnih "
          u"propisa, \r\npravo na tuđu pomoć i njegu\r\n*U ovim slučajevima porezni obveznik ne "
          u"može za sebe \r\nkoristiti osobni odbitak za invalidnost (faktor 0,3), niti za "
          u"uzdržavanu osobu"));
    auto& skupina = k.add<RadioGroupControl>(QStringLiteral("rg_skupina"));
    skupina.setItems({S(u"Izvan potpomognutih područja i područja grada Vukovara"),
                      S(u"1. skupina potpomognutih područja i područje grada Vukovara"),
                      S(u"2. skupina potpomognutih područja")});
    skupina.setItemIndex(0);
    k.add<LabelControl>(QStringLiteral("lb_koeficijent"))
        .setText(S(u"Koeficijent osobnog odbitka"));
    k.add<AmountControl>(QStringLiteral("ce_koeficijent"));
    k.add<AmountControl>(QStringLiteral("ce_osb_odb"));
    k.add<ButtonControl>(QStringLiteral("Button1")).setCaption(S(u"Izračunaj"));
    auto& isprazni = k.add<ButtonControl>(QStringLiteral("Button2"));
    isprazni.setCaption(S(u"Isprazni"));
    isprazni.setHint(S(u"Stavi vrijednosti na nule"));
}

KoeficijentOdbitka::~KoeficijentOdbitka() = default;

std::optional<PravilaPlace> KoeficijentOdbitka::pravila() const {
    return izvor_(godina_);
}

long double KoeficijentOdbitka::koeficijent_djeca(int dijete) const {
    const std::optional<PravilaPlace> p = pravila();
    if (!p || dijete < 1 || dijete > static_cast<int>(p->faktoriDjece.size())) return 0;
    return p->faktoriDjece[static_cast<size_t>(dijete - 1)];
}

long double KoeficijentOdbitka::tv_djeca_stope() const {
    const auto& t = kontrole_->get<TreeControl>(QStringLiteral("tv_djeca"));
    long double zbroj = 0;
    for (int i = 0; i < t.count(); ++i)
        if (t.checked(i))
            zbroj += koeficijent_djeca(t.nodes()[static_cast<size_t>(i)].data.toInt());
    return zbroj;
}

void KoeficijentOdbitka::Button1Click() {
    const std::optional<PravilaPlace> p = pravila();
    if (!p) throw Error(PorukaNemaPravilaPlace(godina_));
    const ControlRegistry& k = *kontrole_;
    const auto& t = k.get<TreeControl>(QStringLiteral("tv_djeca"));
    for (int i = 0; i < t.count(); ++i)
        if (t.checked(i) && t.nodes()[static_cast<size_t>(i)].data.toInt() >
                                static_cast<int>(p->faktoriDjece.size()))
            throw Error(QStringLiteral("Program za %1. godinu ima faktore osobnog odbitka do "
                                       "%2. djeteta; za %3 dijete faktor nije poznat, pa "
                                       "koeficijent nije izračunat.")
                            .arg(godina_)
                            .arg(p->faktoriDjece.size())
                            .arg(t.nodes()[static_cast<size_t>(i)].text));

    const bool sOsnovnim = p->osnovniKoeficijent > 0;
    k.get<LabelControl>(QStringLiteral("lb_koeficijent"))
        .setText(sOsnovnim ? S(u"Koeficijent osobnog odbitka")
                           : S(u"Ukupni koeficijent uvećanja osnovnog osobnog odbitka"));
    const long double clanovi =
        k.get<SpinEditControl>(QStringLiteral("se_br_clanova")).value() * p->faktorClana;
    const int vrsta = k.get<RadioGroupControl>(QStringLiteral("rg_invaliditet")).itemIndex();
    const int osoba = k.get<SpinEditControl>(QStringLiteral("se_invalid")).value();
    const long double invaliditet = vrsta == 0   ? osoba * p->faktorInvalidnosti
                                    : vrsta == 1 ? osoba * p->faktorInvalidnosti100
                                                 : 0.0L;
    auto& koef = k.get<AmountControl>(QStringLiteral("ce_koeficijent"));
    koef.setValue(p->osnovniKoeficijent + tv_djeca_stope() + clanovi + invaliditet);
    const int skupina = k.get<RadioGroupControl>(QStringLiteral("rg_skupina")).itemIndex();
    if (skupina >= 0)
        k.get<AmountControl>(QStringLiteral("ce_osb_odb"))
            .setValue(p->odbitak(koef.value(), skupina));
}

void KoeficijentOdbitka::Button2Click() {
    ControlRegistry& k = *kontrole_;
    k.get<SpinEditControl>(QStringLiteral("se_br_clanova")).setValue(0);
    k.get<SpinEditControl>(QStringLiteral("se_invalid")).setValue(0);
    k.get<RadioGroupControl>(QStringLiteral("rg_skupina")).setItemIndex(0);
    k.get<RadioGroupControl>(QStringLiteral("rg_invaliditet")).setItemIndex(-1);
    k.get<AmountControl>(QStringLiteral("ce_koeficijent")).setValue(0);
    k.get<AmountControl>(QStringLiteral("ce_osb_odb")).setValue(0);
}

long double KoeficijentOdbitka::koeficijent() const {
    return kontrole_->get<AmountControl>(QStringLiteral("ce_koeficijent")).value();
}

}  // namespace veltrano

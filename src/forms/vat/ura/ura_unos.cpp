#include "forms/vat/ura/ura_unos.h"

#include "platform/controls/controls.h"

namespace veltrano::ura {
namespace {

using S = QString;
using K = ControlKind;

QString ob(int n) {
    return QStringLiteral("ob_") + QString::number(n);
}

// The rates, each with its base, its deductible and non-deductible tax and
// its percentage.
struct Stopa {
    int postotak;
    int osnovica, odbitni, neodbitni;
    const char* udio;
};
constexpr Stopa kStope[] = {
    {5, 8, 13, 14, "se_5"},
    {13, 9, 15, 16, "se_13"},
    {25, 10, 17, 18, "se_25"},
};

}  // namespace

FieldTable UnosUra::polja() {
    FieldTable t = {
        {S("1. Redni broj:"), ob(0), K::Edit, {}, true},
        {S("2. Broj računa:"), ob(1), K::Edit, {}, false, 25},
        {S("3. Datum računa:"), ob(2), K::Edit, {}, true, 10},
        {QString(), S("dePgOd"), K::Date},
        {S("4. Naziv/Ime i prezime dobavljača:"), ob(3), K::Edit, {}, false, 128},
        {S("5. Sjedište, prebivalište ili uobičajeno boravište:"), ob(4), K::Edit, {}, false, 200},
        {S("6. Tip ID broja dobavljača:"), ob(5), K::Edit, {}, true},
        {QString(), S("cb_oib_pdv_id"), K::Combo},
        {S("7. OIB/PDV ID dobavljača:"), ob(6), K::Edit, {}, false, 11},
        {S("8. Porezna osnovica 0%:"), ob(7), K::Amount},
        {S("9. Porezna osnovica 5%:"), ob(8), K::Amount},
        {S("10. Porezna osnovica 13%:"), ob(9), K::Amount},
        {S("11. Porezna osnovica 25%:"), ob(10), K::Amount},
        {S("12. Ukupni iznos računa s PDV-om:"), ob(11), K::Amount},
        {S("13. Ukupno (14+15+16+17+18+19):"), ob(12), K::Amount, {}, true},
        {S("14. Pretporez 5% (može se odbiti):"), ob(13), K::Amount},
        {S("15. Pretporez 5% (ne može se odbiti):"), ob(14), K::Amount},
        {S("16. Pretporez 13% (može se odbiti):"), ob(15), K::Amount},
        {S("17. Pretporez 13% (ne može se odbiti):"), ob(16), K::Amount},
        {S("18. Pretporez 25% (može se odbiti):"), ob(17), K::Amount},
        {S("19. Pretporez 25% (ne može se odbiti):"), ob(18), K::Amount},
        {S("Automatski izračun pretporeza iz porezne osnovice"), S("cb_5_13_25"), K::CheckBox},
        {S("Može se odbiti (%) uz 5%:"), S("se_5"), K::SpinEdit},
        {S("uz 13%:"), S("se_13"), K::SpinEdit},
        {S("uz 25%:"), S("se_25"), K::SpinEdit},
    };
    return t;
}

UnosUra::UnosUra(QObject* parent) : QObject(parent) {
    kontrole_.addFields(polja());
    kontrole_.get<ComboControl>(S("cb_oib_pdv_id"))
        .setItems(QStringList{S("OIB"), S("PDV ID broj")});
    for (const Stopa& s : kStope) {
        auto& udio = kontrole_.get<SpinEditControl>(S(s.udio));
        udio.setRange(0, 100);
        udio.setValue(100);
    }
    povezi();
}

void UnosUra::povezi() {
    for (int n : {8, 9, 10, 11})
        kontrole_.get<AmountControl>(ob(n)).setOnChange([this] {
            if (!puni_) izracun_5_13_25();
        });
    // Changing a percentage by hand turns the automatic computation on.
    for (const Stopa& s : kStope)
        kontrole_.get<SpinEditControl>(S(s.udio)).setOnChange([this] {
            if (puni_) return;
            auto& cb = kontrole_.get<CheckBoxControl>(S("cb_5_13_25"));
            if (!cb.checked())
                cb.setChecked(true);
            else
                izracun_5_13_25();
        });
    kontrole_.get<CheckBoxControl>(S("cb_5_13_25")).setOnChange([this] {
        if (!puni_) izracun_5_13_25();
    });
    for (int n = 13; n <= 18; ++n)
        kontrole_.get<AmountControl>(ob(n)).setOnChange([this] { ob_12Zbroj(); });
    kontrole_.get<AmountControl>(ob(7)).setOnChange([this] {
        if (!puni_) ob_11Zbroj();
    });
    kontrole_.get<ComboControl>(S("cb_oib_pdv_id")).setOnChange([this] {
        kontrole_.get<EditControl>(ob(5)).setText(
            kontrole_.get<ComboControl>(S("cb_oib_pdv_id")).text());
    });
    kontrole_.get<DateControl>(S("dePgOd")).setOnChange([this] {
        if (puni_) return;
        kontrole_.get<EditControl>(ob(2)).setText(kontrole_.get<DateControl>(S("dePgOd")).text());
    });
}

void UnosUra::izracun_5_13_25() {
    if (!kontrole_.get<CheckBoxControl>(S("cb_5_13_25")).checked()) return;
    for (const Stopa& s : kStope) {
        const long double porez =
            kontrole_.get<AmountControl>(ob(s.osnovica)).value() * s.postotak / 100.0L;
        auto& odbitni = kontrole_.get<AmountControl>(ob(s.odbitni));
        odbitni.setValue(porez * kontrole_.get<SpinEditControl>(S(s.udio)).value() / 100.0L);
        kontrole_.get<AmountControl>(ob(s.neodbitni)).setValue(porez - odbitni.value());
    }
    ob_11Zbroj();
}

void UnosUra::ob_12Zbroj() {
    long double zbroj = 0;
    for (int n = 13; n <= 18; ++n) zbroj += kontrole_.get<AmountControl>(ob(n)).value();
    kontrole_.get<AmountControl>(ob(12)).setValue(zbroj);
}

void UnosUra::ob_11Zbroj() {
    long double zbroj = 0;
    for (int n : {7, 8, 9, 10, 12}) zbroj += kontrole_.get<AmountControl>(ob(n)).value();
    kontrole_.get<AmountControl>(ob(11)).setValue(zbroj);
}

}  // namespace veltrano::ura

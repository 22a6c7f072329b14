#include <QDate>
#include <array>

#include "forms/income/doh_2016/doh_2016.h"
#include "forms/income/doh_2016/doh_2016_godine.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"

// The page "Izračun": the persons whose allowance the taxpayer claims, their
// factors by month and area carried into part 9, the pensioner's own
// allowance, and the dependants carried into part 2.
namespace veltrano::doh2016 {
namespace {

using S = QString;

constexpr int kOsoba = 17;
const QString kObveznik = QStringLiteral("Obveznik");
const QString kIzvan = QStringLiteral("Izvan P1 i P2");

QString osoba(int stupac, int red) {
    return S("DOH9_%1_%2").arg(stupac).arg(red);
}
QString mjesecni(int stupac, int mjesec) {
    return S("DOH9_m_%1_%2").arg(stupac).arg(mjesec);
}

// The factor of a dependant by kind under the 2016 rules.
struct Faktor {
    const char* osoba;
    long double faktor;
};
constexpr std::array<Faktor, 11> kFaktori = {{{"Uža obitelj", 0.5L},
                                              {"1. dijete", 0.5L},
                                              {"2. dijete", 0.7L},
                                              {"3. dijete", 1.0L},
                                              {"4. dijete", 1.4L},
                                              {"5. dijete", 1.9L},
                                              {"6. dijete", 2.5L},
                                              {"7. dijete", 3.2L},
                                              {"8. dijete", 4.0L},
                                              {"9. dijete", 4.9L},
                                              {"10. dijete", 5.9L}}};

}  // namespace

void obrisiSveOsobe(ControlRegistry& k) {
    // The taxpayer's row stays.
    for (int r = 2; r <= kOsoba; ++r) {
        k.get<LabelControl>(osoba(1, r)).setText({});
        k.get<LabelControl>(osoba(6, r)).setText({});
        k.get<DateControl>(osoba(7, r)).setDate({});
        k.get<DateControl>(osoba(8, r)).setDate({});
        for (int c : {2, 4, 5}) k.get<AmountControl>(osoba(c, r)).setValue(0);
        k.get<AmountControl>(osoba(3, r)).setValue(100);
    }
    // The basic amounts of columns 3, 5 and 7 stay.
    for (int m = 1; m <= 12; ++m)
        for (int c : {1, 2, 4, 6, 8, 10, 12}) k.get<AmountControl>(mjesecni(c, m)).setValue(0);
}

int PorDhd::odabraniRed() const {
    return kontrole_.get<RadioGroupControl>(S("RGoSoD")).itemIndex() + 1;
}

bool PorDhd::umirovljenik() const {
    return kontrole_.get<RadioGroupControl>(S("DOH9_5")).itemIndex() == 1;
}

void PorDhd::povezIzracun() {
    kontrole_.get<ComboControl>(S("DOH9_3")).setOnChange([this] { osobaIliPodrucje(); });
    kontrole_.get<ComboControl>(S("DOH9_4")).setOnChange([this] { osobaIliPodrucje(); });
    for (int r = 1; r <= kOsoba; ++r)
        for (int c : {2, 3, 4})
            na(osoba(c, r), [this, r] {
                postavi(osoba(5, r), v(osoba(2, r)) * v(osoba(3, r)) / 100 + v(osoba(4, r)));
            });
    na(S("DOH9_1"), [this] { mirovina(); });
    kontrole_.get<RadioGroupControl>(S("DOH9_5")).setOnChange([this] { faktorUmirovljenika(); });
    // The choosers show the chosen row's person and area, so that choosing
    // a kind for another row is a choice even when it is the same kind.
    kontrole_.get<RadioGroupControl>(S("RGoSoD")).setOnChange([this] {
        const int r = odabraniRed();
        for (const auto& [combo, stupac] : {std::pair{S("DOH9_3"), 1}, std::pair{S("DOH9_4"), 6}}) {
            auto& c = kontrole_.get<ComboControl>(combo);
            c.setItemIndex(c.indexOfText(kontrole_.get<LabelControl>(osoba(stupac, r)).text()));
        }
    });
    kontrole_.get<ButtonControl>(S("Button1")).setOnChange([this] { potvrdiPromjenu(); });
    kontrole_.get<ButtonControl>(S("Button2")).setOnChange([this] { obrisiSveOsobe(kontrole_); });
    kontrole_.get<ButtonControl>(S("Button3")).setOnChange([this] { obrisiOdabranog(); });
    kontrole_.get<ButtonControl>(S("Button4")).setOnChange([this] {
        const int r = odabraniRed();
        kontrole_.get<DateControl>(osoba(7, r)).setDate(QDate(kGodinaPravila, 1, 1));
        kontrole_.get<DateControl>(osoba(8, r)).setDate(QDate(kGodinaPravila, 12, 31));
    });
    for (int m = 1; m <= 12; ++m) {
        for (int c : {4, 6, 8, 10})
            na(mjesecni(c, m), [this] {
                for (int x = 1; x <= 12; ++x)
                    postavi(mjesecni(2, x), v(mjesecni(4, x)) + v(mjesecni(6, x)));
            });
        for (int c : {1, 2, 3, 5, 7})
            na(mjesecni(c, m), [this] {
                for (int x = 1; x <= 12; ++x)
                    postavi(mjesecni(12, x), v(mjesecni(1, x)) * v(mjesecni(3, x)) +
                                                 v(mjesecni(4, x)) * v(mjesecni(5, x)) +
                                                 v(mjesecni(6, x)) * v(mjesecni(7, x)));
            });
        na(mjesecni(12, m), [this] { mjesecniUDio9(); });
    }
}

void PorDhd::osobaIliPodrucje() {
    const int r = odabraniRed();
    const QString vrsta = kontrole_.get<ComboControl>(S("DOH9_3")).text();
    const QString podrucje = kontrole_.get<ComboControl>(S("DOH9_4")).text();
    if (r == 1) {
        kontrole_.get<LabelControl>(osoba(1, 1)).setText(kObveznik);
        kontrole_.get<LabelControl>(osoba(6, 1)).setText(podrucje);
        auto& faktor = kontrole_.get<AmountControl>(osoba(2, 1));
        if (umirovljenik()) faktor.setValue(0);
        faktor.setReadOnly(umirovljenik());
    } else {
        kontrole_.get<LabelControl>(osoba(1, r)).setText(vrsta);
        kontrole_.get<LabelControl>(osoba(6, r)).setText(podrucje);
    }
    for (int x = 2; x <= kOsoba; ++x) {
        const QString o = kontrole_.get<LabelControl>(osoba(1, x)).text();
        long double faktor = o.isEmpty() ? 0 : umirovljenik() ? 0 : 1;
        for (const Faktor& f : kFaktori)
            if (o == QString::fromUtf8(f.osoba)) faktor = f.faktor;
        postavi(osoba(2, x), faktor);
    }
}

void PorDhd::mirovina() {
    const PorezGodine& p = porez();
    const long double iznos = v(S("DOH9_1"));
    if (iznos == 0) {
        postavi(S("DOH9_2"), 0);
    } else if (iznos <= p.mirovinaOd) {
        postavi(S("DOH9_2"), p.osnovniOdbitak);
    } else if (iznos <= p.mirovinaDo) {
        // The pension's monthly share over the months of the taxpayer's row;
        // without a month the allowance stays as it is.
        const QDate od = kontrole_.get<DateControl>(osoba(7, 1)).date();
        const QDate do_ = kontrole_.get<DateControl>(osoba(8, 1)).date();
        const int mjeseci = od.isValid() && do_.isValid() ? do_.month() - od.month() + 1 : 0;
        if (mjeseci >= 1) postavi(S("DOH9_2"), iznos / mjeseci);
    } else {
        postavi(S("DOH9_2"), p.najveciOdbitakUmirovljenika);
    }
    faktorUmirovljenika();
}

void PorDhd::faktorUmirovljenika() {
    auto& faktor = kontrole_.get<AmountControl>(osoba(2, 1));
    const bool bez = umirovljenik() && v(S("DOH9_1")) > porez().mirovinaBezFaktora;
    faktor.setValue(bez ? 0 : 1);
    faktor.setReadOnly(bez);
}

void PorDhd::obrisiOdabranog() {
    const int r = odabraniRed();
    if (r == 1) return;
    kontrole_.get<LabelControl>(osoba(1, r)).setText({});
    kontrole_.get<LabelControl>(osoba(6, r)).setText({});
    for (int c : {2, 4, 5}) postavi(osoba(c, r), 0);
    kontrole_.get<DateControl>(osoba(7, r)).setDate({});
    kontrole_.get<DateControl>(osoba(8, r)).setDate({});
}

void PorDhd::mjesecniUDio9() {
    for (int m = 1; m <= 12; ++m) {
        const int i = m - 1;
        postavi(S("DOH7_%1").arg(5 + 4 * i), v(mjesecni(12, m)));
        postavi(S("DOH7_%1").arg(4 + 4 * i), 0);
        postavi(S("DOH7_%1").arg(75 + 5 * i), v(mjesecni(1, m)));
        postavi(S("DOH7_%1").arg(2 + 4 * i), v(mjesecni(4, m)));
        postavi(S("DOH7_%1").arg(154 + i), v(mjesecni(6, m)));
    }
}

void PorDhd::potvrdiPromjenu() {
    const PorezGodine& p = porez();
    // Factors by month and area.
    std::array<std::array<double, 12>, 3> zbroj{};
    for (int r = 1; r <= kOsoba; ++r) {
        const QDate od = kontrole_.get<DateControl>(osoba(7, r)).date();
        const QDate do_ = kontrole_.get<DateControl>(osoba(8, r)).date();
        if (!od.isValid() || !do_.isValid() || do_.month() < od.month()) continue;
        const QString podrucje = kontrole_.get<LabelControl>(osoba(6, r)).text();
        const int a = podrucje == kIzvan ? 0 : podrucje == u"P1" ? 1 : podrucje == u"P2" ? 2 : -1;
        if (a < 0) continue;
        for (int m = od.month(); m <= do_.month(); ++m)
            zbroj[static_cast<size_t>(a)][static_cast<size_t>(m - 1)] +=
                static_cast<double>(v(osoba(5, r)));
    }
    for (int i = 0; i < 12; ++i) {
        postavi(S("DOH7_%1").arg(75 + 5 * i), zbroj[0][static_cast<size_t>(i)]);
        postavi(S("DOH7_%1").arg(2 + 4 * i), zbroj[1][static_cast<size_t>(i)]);
        postavi(S("DOH7_%1").arg(154 + i), zbroj[2][static_cast<size_t>(i)]);
    }

    // The pensioner's allowance in the months of the pensioner period.
    std::array<long double, 12> umirovljenika{};
    if (kontrole_.get<LabelControl>(osoba(1, 1)).text() == kObveznik) {
        const QDate od = kontrole_.get<DateControl>(S("DOH1_51")).date();
        const QDate do_ = kontrole_.get<DateControl>(S("DOH1_52")).date();
        const long double odbitak = v(S("DOH9_2"));
        const QString podrucje = kontrole_.get<LabelControl>(osoba(6, 1)).text();
        long double iznos = odbitak;
        if (odbitak != 0 && podrucje != kIzvan)
            iznos = std::max(odbitak, podrucje == u"P1"   ? p.najmanjiP1
                                      : podrucje == u"P2" ? p.najmanjiP2
                                                          : p.najmanjiOstalo);
        if (od.isValid() && do_.isValid())
            for (int m = od.month(); m <= do_.month(); ++m)
                umirovljenika[static_cast<size_t>(m - 1)] = iznos;
    }
    for (int i = 0; i < 12; ++i)
        postavi(S("DOH7_%1").arg(4 + 4 * i), umirovljenika[static_cast<size_t>(i)]);

    // The dependants into part 2; their OIBs and names stay.
    for (int n = 1; n <= 172; ++n)
        if ((n - 2) % 10 != 0 || n > 82)
            if (auto* e = kontrole_.find<EditControl>(S("DOH2_%1").arg(n))) e->setText({});
    QStringList poruke;
    int i = 0;
    for (int r = 1; r <= kOsoba; ++r) {
        const QString o = kontrole_.get<LabelControl>(osoba(1, r)).text();
        if (o.isEmpty() || o == kObveznik) continue;
        const QDate od = kontrole_.get<DateControl>(osoba(7, r)).date();
        if (!od.isValid()) {
            poruke << S("Datum nije dobar!");
            continue;
        }
        if (i == 9) {
            poruke << S("Automatski unos je moguć za ukupno 9 redova.");
            break;
        }
        ++i;
        const int o10 = 10 * (i - 1);
        const auto tekst = [this](int n, const QString& t) {
            kontrole_.get<EditControl>(S("DOH2_%1").arg(n)).setText(t);
        };
        tekst(163 + i, QString::number(i) + u'.');
        tekst(1 + o10, o);
        const QString podrucje = kontrole_.get<LabelControl>(osoba(6, r)).text();
        tekst(136 + i, podrucje == kIzvan ? QString() : podrucje);
        const long double invalid = v(osoba(4, r));
        tekst(3 + o10, invalid == 1 ? S("I*") : invalid > 0 && invalid < 1 ? S("I") : QString());
        const QDate do_ = kontrole_.get<DateControl>(osoba(8, r)).date();
        tekst(5 + o10, QString::number(od.day()) + u'.');
        tekst(6 + o10, QString::number(od.month()) + u'.');
        tekst(7 + o10, do_.isValid() ? QString::number(do_.day()) + u'.' : QString());
        tekst(8 + o10, do_.isValid() ? QString::number(do_.month()) + u'.' : QString());
        const long double postotak = v(osoba(3, r));
        tekst(146 + i,
              postotak != 100 ? QString::number(static_cast<double>(100 - postotak)) : QString());
    }
    if (!poruke.isEmpty()) throw Error(poruke.join(u'\n'));
}

}  // namespace veltrano::doh2016

#include "forms/income/doh_2016/doh_2016.h"

#include <QDate>
#include <algorithm>
#include <array>

#include "common/broj_mjeseci.h"
#include "common/klijent.h"
#include "common/okvir_obveznik.h"
#include "common/stranica_posluzitelja.h"
#include "common/tablice/pretrage.h"
#include "common/tablice/tablice.h"
#include "forms/income/doh_2016/doh_2016_godine.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"

namespace veltrano::doh2016 {
namespace {

using S = QString;

QString d(int obitelj, int n) {
    return S("DOH%1_%2").arg(obitelj).arg(n);
}

// The rows of the income tables: the fields of a line.
struct Placa {
    int primitak, doprinosi, dohodak, porez;
};
constexpr std::array<Placa, 6> kPlace = {{{2, 3, 4, 7},
                                          {9, 10, 11, 14},
                                          {16, 17, 18, 21},
                                          {119, 120, 122, 123},
                                          {125, 126, 128, 129},
                                          {131, 132, 134, 135}}};
constexpr std::array<Placa, 5> kMirovine = {{{92, 95, 28, 31},
                                             {93, 96, 72, 73},
                                             {94, 97, 76, 77},
                                             {138, 139, 140, 141},
                                             {144, 145, 146, 147}}};
struct Red421 {
    int pojedinacni, umanjenje, zajednicki, gubitak, dohodak, porez;
};
constexpr std::array<Red421, 3> k421 = {
    {{2, 108, 4, 109, 5, 6}, {7, 110, 9, 111, 10, 11}, {12, 112, 14, 113, 15, 16}}};
// 4.2.6: carried loss, reduction, current-year loss, loss to carry.
constexpr std::array<int, 6> k426 = {127, 132, 137, 142, 147, 152};
// 4.2.8 periods: from and to of the five rows of each column.
constexpr std::array<int, 5> kSamostalna = {161, 163, 165, 167, 169};
constexpr std::array<int, 5> kDruga = {171, 173, 175, 177, 179};
// 4.3: individual, joint, total, tax.
struct Imovina {
    int pojedinacni, zajednicki, ukupno, porez;
};
constexpr std::array<Imovina, 3> kImovina = {
    {{150, 152, 154, 155}, {156, 158, 160, 161}, {162, 164, 166, 167}}};
// 4.4 and 4.5: the rows' income and tax and the table's totals.
struct Tablica44 {
    std::array<int, 6> redovi;
    int dohodak, porez;
};
constexpr std::array<Tablica44, 6> kKapital = {{{{3, 4, 7, 8, 11, 12}, 21, 22},
                                                {{68, 69, 71, 72, 74, 75}, 76, 77},
                                                {{79, 80, 171, 172, 174, 175}, 81, 82},
                                                {{84, 85, 177, 178, 180, 181}, 86, 87},
                                                {{183, 184, 186, 187, 189, 190}, 191, 192},
                                                {{89, 90, 92, 93, 95, 96}, 97, 98}}};
// 4.7: income, tax at home, tax abroad.
constexpr std::array<std::array<int, 3>, 3> kInozemni = {
    {{110, 111, 126}, {116, 117, 127}, {122, 123, 128}}};

// The share of a part in the total, in per cent.
long double udio(long double dio, long double ukupno) {
    return dio / ukupno * 100;
}

}  // namespace

PorDhd::PorDhd(ControlRegistry& kontrole, QObject* parent)
    : MotorStranice(parent), kontrole_(kontrole) {
    dodajPolja(kontrole_);
    auto& k = kontrole_;
    k.get<RadioGroupControl>(S("DOH1_68")).setItems({S("DA"), S("NE")});
    k.get<RadioGroupControl>(S("DOH1_68")).setItemIndex(1);
    k.get<RadioGroupControl>(S("DOH1_67")).setItems({S("P1"), S("P2"), S("izvan P1 i P2")});
    k.get<RadioGroupControl>(S("DOH1_67")).setItemIndex(2);
    k.get<RadioGroupControl>(S("DOH1_67")).setColumns(3);
    k.get<RadioGroupControl>(S("DOH1_68")).setColumns(2);
    QStringList redovi;
    for (int r = 1; r <= 17; ++r) redovi << QString::number(r) + u'.';
    k.get<RadioGroupControl>(S("RGoSoD")).setItems(redovi);
    k.get<RadioGroupControl>(S("RGoSoD")).setColumns(9);
    k.get<RadioGroupControl>(S("RGoSoD")).setItemIndex(0);
    k.get<RadioGroupControl>(S("DOH9_5")).setItems({S("Nije umirovljenik"), S("Umirovljenik")});
    k.get<RadioGroupControl>(S("DOH9_5")).setItemIndex(0);
    QStringList osobe{S("Obveznik"), S("Uža obitelj")};
    for (int i = 1; i <= 10; ++i) osobe << S("%1. dijete").arg(i);
    k.get<ComboControl>(S("DOH9_3")).setItems(osobe);
    k.get<ComboControl>(S("DOH9_4")).setItems({S("Izvan P1 i P2"), S("P1"), S("P2")});
    static const std::pair<const char*, const char*> kNatpisi[] = {
        {"Button1", "Potvrdi promjenu"},
        {"Button2", "Obriši sve"},
        {"Button3", "Obriši odabranog"},
        {"Button4", "Predložak datuma"},
        {"Button5", "Obriši OIB"},
        {"btObrisiImena", "Obriši imena"},
        {"Button6", "Izračun razlike"},
        {"Button7", "Izračun razlike"},
        {"Button8", "2016."},
        {"SpeedButton1", "Ažurirajte stope"},
        {"bt_428_1", "01.01.-31.12."},
        {"bt_428_2", "  .  .  "},
        {"bt_428_3", "01.01.-31.12."},
        {"bt_428_4", "  .  .  "},
        {"lb_ispostave", "Ispostave"},
        {"fcShapeBtn1", "Obrasci"},
        {"fcShapeBtn2", "Obrasci"},
        {"fcShapeBtn3", "Obrasci"}};
    for (const auto& [gumb, natpis] : kNatpisi)
        k.get<ButtonControl>(S::fromLatin1(gumb)).setCaption(S::fromUtf8(natpis));
    // The pickers show a prompt until a choice is made.
    for (const char* c : {"cb_428_7", "cb_ziro_1", "cbGradPrirez"})
        k.get<ComboControl>(S::fromLatin1(c)).setEditable(true);
    k.get<ComboControl>(S("cb_428_7")).setItems(stavkeOsnovica());
    k.get<ComboControl>(S("cb_428_7")).setText(S("Odabrati ..."));
    k.get<ComboControl>(S("cb_ziro_1")).setText(S("Odabrati banku ..."));
    auto& decimale = k.get<ComboControl>(S("cb_broj_decimala"));
    decimale.setItems({S("Broj decimalnih mjesta"), S("2"), S(">2")});
    decimale.setItemIndex(2);

    // Day counts have no decimals.
    for (int n : {10, 11, 12, 13, 26}) k.get<AmountControl>(S("epom_F_%1").arg(n)).setFormat(0);
    for (const auto& c : k.controls())
        if (c->kind() == ControlKind::Amount && c->name().startsWith(u"dpom_F_"))
            static_cast<AmountControl&>(*c).setFormat(0);

    const QString godina = QString::number(kGodinaPravila);
    k.get<EditControl>(S("DOH1_3")).setText(godina + u'.');
    k.get<EditControl>(S("DOH7_1")).setText(godina + u'.');
    k.get<DateControl>(S("DOH1_51")).setDate(QDate(kGodinaPravila, 1, 1));
    k.get<DateControl>(S("DOH1_52")).setDate(QDate(kGodinaPravila, 12, 31));
    k.get<LabelControl>(S("DOH9_1_1")).setText(S("Obveznik"));
    k.get<AmountControl>(S("DOH9_2_1")).setValue(1);
    for (int r = 1; r <= 17; ++r) {
        k.get<AmountControl>(S("DOH9_3_%1").arg(r)).setValue(100);
        k.get<DateControl>(S("DOH9_7_%1").arg(r)).setDate(QDate(kGodinaPravila, 1, 1));
        k.get<DateControl>(S("DOH9_8_%1").arg(r)).setDate(QDate(kGodinaPravila, 12, 31));
    }
    for (int m = 1; m <= 12; ++m) {
        k.get<AmountControl>(S("DOH9_m_3_%1").arg(m)).setValue(2600);
        k.get<AmountControl>(S("DOH9_m_5_%1").arg(m)).setValue(3500);
        k.get<AmountControl>(S("DOH9_m_7_%1").arg(m)).setValue(3000);
    }
    povezi();
    // The return is of 2016, and the program holds no list of the surtax
    // rates of 2016: the list of today's rates would give another year's.
    prireziPuni(nullptr);
    // The taxpayer's total factor from the starting values.
    postavi(S("DOH9_5_1"), v(S("DOH9_2_1")) * v(S("DOH9_3_1")) / 100 + v(S("DOH9_4_1")));
}

long double PorDhd::v(const QString& ime) const {
    return kontrole_.get<AmountControl>(ime).value();
}

void PorDhd::postavi(const QString& ime, long double vrijednost) {
    kontrole_.get<AmountControl>(ime).setValue(vrijednost);
}

void PorDhd::na(const QString& ime, std::function<void()> pravilo) {
    pravila_[ime].push_back(std::move(pravilo));
}

void PorDhd::povezi() {
    na(d(2, 173), [this] { dio3(); });
    na(d(2, 176), [this] { dio3(); });
    na(d(2, 177), [this] {
        // Health contributions raise the allowance only up to the year's limit.
        const PravilaGodine* p = pravilaGodine(kGodinaPravila);
        const long double zdravstveno = v(d(2, 173));
        postavi(d(7, 135), p && p->granicaZdravstvenog && zdravstveno > *p->granicaZdravstvenog
                               ? v(d(2, 176)) + *p->granicaZdravstvenog
                               : v(d(2, 177)));
    });

    for (int r = 0; r < static_cast<int>(kPlace.size()); ++r) {
        na(d(3, kPlace[r].primitak), [this, r] { placa(r); });
        na(d(3, kPlace[r].doprinosi), [this, r] { placa(r); });
        na(d(3, kPlace[r].dohodak), [this] { zbroj413(); });
        na(d(3, kPlace[r].porez), [this] { zbroj413(); });
    }
    for (int r = 0; r < static_cast<int>(kMirovine.size()); ++r) {
        na(d(3, kMirovine[r].primitak), [this, r] { mirovina(r); });
        na(d(3, kMirovine[r].doprinosi), [this, r] { mirovina(r); });
        na(d(3, kMirovine[r].dohodak), [this] { zbroj413(); });
        na(d(3, kMirovine[r].porez), [this] { zbroj413(); });
    }
    for (int n : {22, 25, 78, 79}) na(d(3, n), [this] { zbroj413(); });
    na(d(3, 148), [this] { dio5(); });
    na(d(3, 149), [this] { dio5Porez(); });
    na(d(3, 151), [this] { udjeliBranitelja(); });
    na(d(3, 154), [this] { udjeliBranitelja(); });
    kontrole_.get<EditControl>(d(1, 57)).setOnChange([this] {
        if (const auto b = CitajUtipkano(kontrole_.get<EditControl>(d(1, 57)).text(), 2))
            postavi(d(3, 150), *b);
    });
    kontrole_.get<EditControl>(d(1, 62)).setOnChange([this] {
        if (const auto b = CitajUtipkano(kontrole_.get<EditControl>(d(1, 62)).text(), 2))
            postavi(d(3, 153), *b);
    });
    kontrole_.get<EditControl>(d(1, 6)).setOnChange([this] {
        const QString oib = kontrole_.get<EditControl>(d(1, 6)).text();
        kontrole_.get<EditControl>(d(4, 1)).setText(oib);
        kontrole_.get<EditControl>(d(6, 2)).setText(oib);
    });
    kontrole_.get<EditControl>(d(1, 3)).setOnChange([this] {
        kontrole_.get<EditControl>(d(7, 1)).setText(kontrole_.get<EditControl>(d(1, 3)).text());
    });

    for (int r = 0; r < static_cast<int>(k421.size()); ++r)
        for (int n : {k421[r].pojedinacni, k421[r].umanjenje, k421[r].zajednicki})
            na(d(4, n), [this, r] { red421(r); });
    for (const Red421& r : k421)
        for (int n : {r.gubitak, r.dohodak, r.porez}) na(d(4, n), [this] { zbroj421(); });
    for (int n : {121, 122, 123, 124}) na(d(4, n), [this] { zbroj425(); });
    na(d(4, 125), [this] { postavi(d(4, 108), v(d(4, 125))); });
    for (int pocetak : k426)
        for (int n : {pocetak, pocetak + 1, pocetak + 2}) na(d(4, n), [this] { gubitak426(); });
    na(d(4, 52), [this] { dohodak423(); });
    na(d(4, 116), [this] { dohodak423(); });
    na(d(4, 53), [this] { postavi(d(4, 120), v(d(4, 53))); });
    na(d(4, 119), [this] { dio5(); });
    na(d(4, 120), [this] { dio5Porez(); });
    na(d(4, 156), [this] { udjeli427(); });
    na(d(4, 158), [this] { udjeli427(); });
    for (int n : kSamostalna) {
        kontrole_.get<DateControl>(d(4, n)).setOnChange([this] { mjeseci428(true); });
        kontrole_.get<DateControl>(d(4, n + 1)).setOnChange([this] { mjeseci428(true); });
    }
    for (int n : kDruga) {
        kontrole_.get<DateControl>(d(4, n)).setOnChange([this] { mjeseci428(false); });
        kontrole_.get<DateControl>(d(4, n + 1)).setOnChange([this] { mjeseci428(false); });
    }
    for (int n : {181, 182, 183}) na(d(4, n), [this] { dohodak428(); });
    na(d(4, 190), [this] { osnovica428(); });
    for (int n : {184, 185})
        na(d(4, n), [this] { postavi(d(4, 186), std::min(v(d(4, 184)), v(d(4, 185)))); });
    for (int n : {186, 191, 192, 193}) na(d(4, n), [this] { doprinosi428(); });
    auto& osnovica = kontrole_.get<ComboControl>(S("cb_428_7"));
    osnovica.setOnChange([this, &osnovica] {
        // "2016>62.688,60": the amount after the year and its mark.
        if (osnovica.itemIndex() > 0)
            kontrole_.get<AmountControl>(d(4, 190)).setText(osnovica.text().mid(5));
    });
    kontrole_.get<ButtonControl>(S("bt_428_1")).setOnChange([this] { cijelaGodina(true); });
    kontrole_.get<ButtonControl>(S("bt_428_2")).setOnChange([this] { obrisiDatume(true); });
    kontrole_.get<ButtonControl>(S("bt_428_3")).setOnChange([this] { cijelaGodina(false); });
    kontrole_.get<ButtonControl>(S("bt_428_4")).setOnChange([this] { obrisiDatume(false); });
    kontrole_.get<ButtonControl>(S("btObrisiImena")).setOnChange([this] { obrisiImena(); });
    kontrole_.get<ButtonControl>(S("Button5")).setOnChange([this] { obrisiOib(); });
    kontrole_.get<ButtonControl>(S("lb_ispostave")).setOnChange([] {
        otvoriStranicuPosluzitelja(S("Ispostave.pdf"), S("Ispostave"));
    });
    kontrole_.get<ComboControl>(S("cb_baza_1")).setOnChange([this] { cb_baza_1Change(); });
    kontrole_.get<ComboControl>(S("cb_ziro_1")).setOnChange([this] { cb_ziro_1Change(); });

    for (const Imovina& r : kImovina) {
        na(d(6, r.pojedinacni), [this] { imovina(); });
        na(d(6, r.zajednicki), [this] { imovina(); });
        na(d(6, r.ukupno), [this] { imovina(); });
        na(d(6, r.porez), [this] { imovina(); });
    }
    for (const Tablica44& t : kKapital)
        for (int n : t.redovi) na(d(6, n), [this] { kapital(); });
    for (int n : {168, 23, 97}) na(d(6, n), [this] { dio5(); });
    for (int n : {169, 24, 98}) na(d(6, n), [this] { dio5Porez(); });

    for (int i = 0; i < 8; ++i)
        for (int n : {56, 57, 58, 60, 61}) na(d(5, n + 6 * i), [this] { drugi(); });
    for (const auto& r : kInozemni)
        for (int n : r) na(d(5, n), [this] { inozemni(); });
    na(d(5, 104), [this] { dio5(); });
    na(d(5, 124), [this] { dio5(); });
    na(d(5, 105), [this] { dio5Porez(); });
    na(d(5, 125), [this] { dio5Porez(); });
    na(d(5, 129), [this] { postavi(d(7, 69), v(d(5, 129))); });

    na(d(10, 1), [this] { doh10_1Change(); });
    na(d(10, 2), [this] { postavi(d(7, 68), v(d(10, 2))); });

    povezi9();
    poveziListove();
    povezIzracun();

    for (auto it = pravila_.cbegin(); it != pravila_.cend(); ++it) {
        const std::vector<std::function<void()>>* pravila = &it.value();
        kontrole_.get(it.key()).setOnChange([pravila] {
            for (const auto& p : *pravila) p();
        });
    }
}

void PorDhd::dio3() {
    postavi(d(2, 177), v(d(2, 173)) + v(d(2, 176)));
}

void PorDhd::placa(int r) {
    const Placa& p = kPlace[static_cast<size_t>(r)];
    postavi(d(3, p.dohodak), v(d(3, p.primitak)) - v(d(3, p.doprinosi)));
}

void PorDhd::mirovina(int r) {
    const Placa& p = kMirovine[static_cast<size_t>(r)];
    postavi(d(3, p.dohodak), v(d(3, p.primitak)) - v(d(3, p.doprinosi)));
}

void PorDhd::zbroj413() {
    long double dohodak = 0, porez = 0;
    for (const Placa& p : kPlace) {
        dohodak += v(d(3, p.dohodak));
        porez += v(d(3, p.porez));
    }
    postavi(d(3, 22), dohodak);
    postavi(d(3, 25), porez);
    dohodak = porez = 0;
    for (const Placa& p : kMirovine) {
        dohodak += v(d(3, p.dohodak));
        porez += v(d(3, p.porez));
    }
    postavi(d(3, 78), dohodak);
    postavi(d(3, 79), porez);
    postavi(d(3, 148), v(d(3, 22)) + v(d(3, 78)));
    postavi(d(3, 149), v(d(3, 25)) + v(d(3, 79)));
}

void PorDhd::udjeliBranitelja() {
    // Without a total income the shares keep what they were.
    const long double ukupno = v(d(10, 1));
    if (ukupno <= 0) return;
    postavi(d(3, 152), udio(v(d(3, 151)), ukupno));
    postavi(d(3, 155), udio(v(d(3, 154)), ukupno));
}

void PorDhd::red421(int r) {
    const Red421& x = k421[static_cast<size_t>(r)];
    const long double vrijednost =
        v(d(4, x.pojedinacni)) - v(d(4, x.umanjenje)) + v(d(4, x.zajednicki));
    postavi(d(4, x.gubitak), vrijednost < 0 ? -vrijednost : 0);
    postavi(d(4, x.dohodak), vrijednost < 0 ? 0 : vrijednost);
    postavi(d(4, 183), v(d(4, 2)) + v(d(4, 7)) + v(d(4, 12)));
}

void PorDhd::zbroj421() {
    long double gubitak = 0, dohodak = 0, porez = 0;
    for (const Red421& r : k421) {
        gubitak += v(d(4, r.gubitak));
        dohodak += v(d(4, r.dohodak));
        porez += v(d(4, r.porez));
    }
    postavi(d(4, 114), gubitak);
    postavi(d(4, 52), dohodak);
    postavi(d(4, 53), porez);
}

void PorDhd::zbroj425() {
    postavi(d(4, 125), v(d(4, 121)) + v(d(4, 122)) + v(d(4, 123)) + v(d(4, 124)));
}

void PorDhd::gubitak426() {
    for (int pocetak : k426)
        postavi(d(4, pocetak + 3), v(d(4, pocetak)) - v(d(4, pocetak + 1)) + v(d(4, pocetak + 2)));
    // The reduction of the lowest row that has one: one row's amount, not the column's sum.
    long double umanjenje = 0;
    for (int i = static_cast<int>(k426.size()) - 1; i >= 0; --i)
        if (const long double u = v(d(4, k426[static_cast<size_t>(i)] + 1)); u != 0) {
            umanjenje = u;
            break;
        }
    postavi(d(4, 116), umanjenje);
}

void PorDhd::dohodak423() {
    postavi(d(4, 119), v(d(4, 52)) - v(d(4, 116)));
}

void PorDhd::udjeli427() {
    const long double ukupno = v(d(10, 1));
    postavi(d(4, 157), ukupno == 0 ? 0 : udio(v(d(4, 156)), ukupno));
    postavi(d(4, 159), ukupno == 0 ? 0 : udio(v(d(4, 158)), ukupno));
}

void PorDhd::mjeseci428(bool samostalna) {
    int mjeseci = 0;
    for (int n : samostalna ? kSamostalna : kDruga) {
        const QDate od = kontrole_.get<DateControl>(d(4, n)).date();
        const QDate do_ = kontrole_.get<DateControl>(d(4, n + 1)).date();
        if (od.isValid() && do_.isValid()) mjeseci += broj_mjeseci(od, do_);
    }
    postavi(d(4, samostalna ? 181 : 182), mjeseci);
}

void PorDhd::dohodak428() {
    const long double samostalna = v(d(4, 181));
    postavi(d(4, 184), samostalna == 0 ? 0 : v(d(4, 182)) / samostalna * v(d(4, 183)));
    osnovica428();
}

void PorDhd::osnovica428() {
    postavi(d(4, 185), v(d(4, 182)) / 12 * v(d(4, 190)));
}

void PorDhd::doprinosi428() {
    const long double osnovica = v(d(4, 186));
    postavi(d(4, 187), osnovica * v(d(4, 191)) / 100);
    postavi(d(4, 188), osnovica * v(d(4, 192)) / 100);
    postavi(d(4, 189), osnovica * v(d(4, 193)) / 100);
}

void PorDhd::cijelaGodina(bool samostalna) {
    // The year of the return, not a fixed one.
    const int godina = kontrole_.get<EditControl>(d(1, 3)).text().left(4).toInt();
    if (godina < 1 || godina > 9999)
        throw Error(S("Godina prijave (\"%1\") nije ispravna.")
                        .arg(kontrole_.get<EditControl>(d(1, 3)).text()));
    const int n = samostalna ? kSamostalna[0] : kDruga[0];
    kontrole_.get<DateControl>(d(4, n)).setDate(QDate(godina, 1, 1));
    kontrole_.get<DateControl>(d(4, n + 1)).setDate(QDate(godina, 12, 31));
    mjeseci428(samostalna);
}

void PorDhd::obrisiDatume(bool samostalna) {
    for (int n : samostalna ? kSamostalna : kDruga) {
        kontrole_.get<DateControl>(d(4, n)).setDate({});
        kontrole_.get<DateControl>(d(4, n + 1)).setDate({});
    }
    postavi(d(4, samostalna ? 181 : 182), 0);
}

void PorDhd::obrisiImena() {
    for (int n = 178; n <= 186; ++n) kontrole_.get<EditControl>(d(2, n)).setText({});
}

void PorDhd::obrisiOib() {
    for (int n = 2; n <= 82; n += 10) kontrole_.get<EditControl>(d(2, n)).setText({});
}

void PorDhd::stranicaPrikazana() {
    auto& banke = kontrole_.get<ComboControl>(S("cb_ziro_1"));
    if (banke.items().empty()) {
        const Grid& g = tablice().tablica(S("sg_banke"));
        QStringList nazivi;
        for (int r = g.fixedRows(); r < g.rowCount(); ++r)
            if (const QString n = g.cell(1, r); !n.isEmpty()) nazivi << n;
        banke.setItems(nazivi);
        banke.setText(S("Odabrati banku ..."));
    }
    auto& osobe = kontrole_.get<ComboControl>(S("cb_baza_1"));
    if (osobe.items().empty()) osobePuni();
}

void PorDhd::klijentPreuzet() {
    osobePuni();
}

void PorDhd::osobePuni() {
    QStringList osobe;
    for (const TKlijent& c : sviKlijenti())
        if (c.osoba()) osobe << c[TKlijent::Prezime] + S(" / ") + c[TKlijent::Ime];
    kontrole_.get<ComboControl>(S("cb_baza_1")).setItems(osobe);
}

void PorDhd::cb_baza_1Change() {
    const QString odabrano = kontrole_.get<ComboControl>(S("cb_baza_1")).text();
    const QString prezime = odabrano.section(S(" / "), 0, 0);
    const QString ime_ = odabrano.section(S(" / "), 1);
    for (const TKlijent& c : sviKlijenti()) {
        if (c[TKlijent::Prezime] != prezime || c[TKlijent::Ime] != ime_) continue;
        const auto tekst = [this](int n, const QString& t) {
            kontrole_.get<EditControl>(d(1, n)).setText(t);
        };
        tekst(4, c[TKlijent::Ime]);
        tekst(45, c[TKlijent::Prezime]);
        tekst(46, c[TKlijent::ImeRoditelja]);
        tekst(8, c[TKlijent::Ulica] + u' ' + c[TKlijent::Broj] + S(", ") + c[TKlijent::Mjesto]);
        tekst(6, c[TKlijent::Oib].trimmed());
        return;
    }
}

void PorDhd::cb_ziro_1Change() {
    const auto& banke = kontrole_.get<ComboControl>(S("cb_ziro_1"));
    if (banke.itemIndex() < 0) return;
    const QString naziv = banke.text();
    const std::optional<Banka> b = BankaPoNazivu(naziv);
    kontrole_.get<EditControl>(d(1, 39)).setText(naziv);
    kontrole_.get<EditControl>(d(1, 35)).setText(b ? b->vodeciBroj + u'-' : QString());
}

void PorDhd::imovina() {
    long double dohodak = 0, porez = 0;
    for (const Imovina& r : kImovina) {
        postavi(d(6, r.ukupno), v(d(6, r.pojedinacni)) + v(d(6, r.zajednicki)));
        dohodak += v(d(6, r.ukupno));
        porez += v(d(6, r.porez));
    }
    postavi(d(6, 168), dohodak);
    postavi(d(6, 169), porez);
}

void PorDhd::kapital() {
    long double ukupnoDohodak = 0, ukupnoPorez = 0;
    for (size_t t = 0; t < kKapital.size(); ++t) {
        const Tablica44& x = kKapital[t];
        long double dohodak = 0, porez = 0;
        for (size_t i = 0; i < x.redovi.size(); i += 2) {
            dohodak += v(d(6, x.redovi[i]));
            porez += v(d(6, x.redovi[i + 1]));
        }
        postavi(d(6, x.dohodak), dohodak);
        postavi(d(6, x.porez), porez);
        // Insurance income (the last table) is no capital income.
        if (t + 1 < kKapital.size()) {
            ukupnoDohodak += v(d(6, x.dohodak));
            ukupnoPorez += v(d(6, x.porez));
        }
    }
    postavi(d(6, 23), ukupnoDohodak);
    postavi(d(6, 24), ukupnoPorez);
}

void PorDhd::drugi() {
    long double dohodak = 0, porez = 0;
    for (int i = 0; i < 8; ++i) {
        const int n = 56 + 6 * i;
        postavi(d(5, n + 4), v(d(5, n)) - v(d(5, n + 1)) - v(d(5, n + 2)));
        dohodak += v(d(5, n + 4));
        porez += v(d(5, n + 5));
    }
    postavi(d(5, 104), dohodak);
    postavi(d(5, 105), porez);
}

void PorDhd::inozemni() {
    std::array<long double, 3> zbroj{};
    for (const auto& r : kInozemni)
        for (size_t c = 0; c < r.size(); ++c) zbroj[c] += v(d(5, r[c]));
    postavi(d(5, 124), zbroj[0]);
    postavi(d(5, 125), zbroj[1]);
    postavi(d(5, 129), zbroj[2]);
}

void PorDhd::dio5() {
    long double ukupno = 0;
    for (const QString& n :
         {d(3, 148), d(4, 119), d(6, 168), d(6, 23), d(6, 97), d(5, 104), d(5, 124)})
        ukupno += v(n);
    postavi(d(10, 1), ukupno);
    const long double t = v(d(10, 1));
    postavi(d(7, 190), t == 0 ? 0 : udio(v(d(4, 119)), t));
}

void PorDhd::dio5Porez() {
    long double ukupno = 0;
    for (const QString& n :
         {d(3, 149), d(4, 120), d(6, 169), d(6, 24), d(6, 98), d(5, 105), d(5, 125)})
        ukupno += v(n);
    postavi(d(10, 2), ukupno);
}

void PorDhd::doh10_1Change() {
    const long double ukupno = v(d(10, 1));
    postavi(d(7, 52), ukupno);
    udjeli427();
    udjeliBranitelja();
    postavi(d(7, 184), ukupno - v(d(7, 183)));
    postavi(d(7, 190), ukupno == 0 ? 0 : udio(v(d(4, 119)), ukupno));
    prosjecnaStopa();
}

}  // namespace veltrano::doh2016

#include "forms/vat/pdv_2023/pdv_2023.h"

#include "common/datumi.h"
#include "common/formati.h"
#include "common/iznosi.h"
#include "common/porezne_uprave.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/zaokruzivanje.h"

namespace veltrano::vat {
namespace {

using S = QString;
using K = ControlKind;

const QString kPrefix = QStringLiteral("pdv_15_");

QString ime(int n) {
    return kPrefix + QString::number(n);
}

// Parts II and III, their base and tax fields, and the total each feeds.
constexpr int kPrviII = 35, kZadnjiII = 64;
constexpr int kPrviIII = 67, kZadnjiIII = 95;
constexpr int kDioI[] = {23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 149};
constexpr int kDioVI[] = {115, 117, 118, 119, 120};
constexpr int kRazdoblje[] = {18, 19};

std::vector<RedakPdv2023> redci() {
    const S pretporez = S("PRETPOREZ OD PRIMLJENIH ISPORUKA U TUZEMSTVU");
    const S stjecanje = S("PRETPOREZ OD STJECANJA DOBARA UNUTAR EU");
    const S usluge = S("PRETPOREZ OD PRIMLJENIH USLUGA IZ EU");
    const S bezSjedista = S(
        "PRETPOREZ OD PRIMLJENIH ISPORUKE DOBARA I USLUGA OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH");
    const auto stopom = [](const S& tekst, int stopa) -> QString {
        return tekst + QStringLiteral("\npo stopi od %1%").arg(stopa);
    };
    // clang-format off
    return {
        {S(""), S("OBRAČUN PDV-a U OBAVLJENIM TRANSAKCIJAMA DOBARA I USLUGA\n- UKUPNO (I. + II.)"), 21, 0, 0},
        {S("I."), S("TRANSAKCIJE KOJE NE PODLIJEŽU OPOREZIVANJU I OSLOBOĐENE - UKUPNO (1.+2.+3.+4.+5.+6.+7.+8.+9.+10.+11.)"), 22, 0, 0},
        {S("1."), S("ISPORUKE U RH ZA KOJE PDV OBRAČUNAVA PRIMATELJ\n(tuzemni prijenos porezne obveze)"), 23, 0, 0},
        {S("2."), S("ISPORUKE DOBARA OBAVLJENE U DRUGIM DRŽAVAMA ČLANICAMA"), 24, 0, 0},
        {S("3."), S("ISPORUKE DOBARA UNUTAR EU"), 25, 0, 0},
        {S("4."), S("OBAVLJENE USLUGE UNUTAR EU"), 26, 0, 0},
        {S("5."), S("OBAVLJENE USLUGE OSOBAMA BEZ SJEDIŠTA U RH"), 27, 0, 0},
        {S("6."), S("SASTAVLJANJE I POSTAVLJANJE DOBARA\nU DRUGOJ DRŽAVI ČLANICI EU"), 28, 0, 0},
        {S("7."), S("ISPORUKE NOVIH PRIJEVOZNIH SREDSTAVA U EU"), 29, 0, 0},
        {S("8."), S("TUZEMNE ISPORUKE"), 30, 0, 0},
        {S("9."), S("IZVOZNE ISPORUKE"), 31, 0, 0},
        {S("10."), S("OSTALA OSLOBOĐENJA"), 32, 0, 0},
        {S("11."), S("ISPORUKE PO STOPI 0%"), 149, 0, 0},
        {S("II."), S("OPOREZIVE TRANSAKCIJE - UKUPNO (1.+2.+3.+4.+5.+6.+7.+8.+9.+10.+11.+12.+13.+14.+15.)"), 33, 34, 0},
        {S("1."), S("ISPORUKE DOBARA I USLUGA U RH PO STOPI 5%"), 35, 36, 5},
        {S("2."), S("ISPORUKE DOBARA I USLUGA U RH PO STOPI 13%"), 37, 38, 13},
        {S("3."), S("ISPORUKE DOBARA I USLUGA U RH PO STOPI 25%"), 39, 40, 25},
        {S("4."), S("PRIMLJENE ISPORUKE U RH ZA KOJE PDV OBRAČUNAVA PRIMATELJ (tuzemni prijenos porezne obveze)"), 41, 42, 0},
        {S("5."), S("STJECANJE DOBARA UNUTAR EU PO STOPI 5%"), 43, 44, 5},
        {S("6."), S("STJECANJE DOBARA UNUTAR EU PO STOPI 13%"), 45, 46, 13},
        {S("7."), S("STJECANJE DOBARA UNUTAR EU PO STOPI 25%"), 47, 48, 25},
        {S("8."), S("PRIMLJENE USLUGE IZ EU PO STOPI 5%"), 49, 50, 5},
        {S("9."), S("PRIMLJENE USLUGE IZ EU PO STOPI 13%"), 51, 52, 13},
        {S("10."), S("PRIMLJENE USLUGE IZ EU PO STOPI 25%"), 53, 54, 25},
        {S("11."), S("PRIMLJENE ISPORUKE DOBARA I USLUGA OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH PO STOPI 0% i 5%"), 55, 56, 5},
        {S("12."), S("PRIMLJENE ISPORUKE DOBARA I USLUGA OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH PO STOPI 13%"), 57, 58, 13},
        {S("13."), S("PRIMLJENE ISPORUKE DOBARA I USLUGA OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH PO STOPI 25%"), 59, 60, 25},
        {S("14."), S("NAKNADNO OSLOBOĐENJE IZVOZA U OKVIRU OSOBNOG PUTNIČKOG PROMETA"), 61, 62, 0},
        {S("15."), S("OBRAČUNANI PDV PRI UVOZU"), 63, 64, 0},
        {S("III."), S("OBRAČUNANI PRETPOREZ - UKUPNO (1.+2.+3.+4.+5.+6.+7.+8.+9.+10.+11.+12.+13.+14.+15.)"), 65, 66, 0},
        {S("1."), stopom(pretporez, 5), 67, 68, 5},
        {S("2."), stopom(pretporez, 13), 69, 70, 13},
        {S("3."), stopom(pretporez, 25), 71, 72, 25},
        {S("4."), S("PRETPOREZ OD PRIMLJENIH ISPORUKA U RH ZA KOJE PDV OBRAČUNAVA PRIMATELJ (tuzemni prijenos porezne obveze)"), 73, 74, 0},
        {S("5."), stopom(stjecanje, 5), 75, 76, 5},
        {S("6."), stopom(stjecanje, 13), 77, 78, 13},
        {S("7."), stopom(stjecanje, 25), 79, 80, 25},
        {S("8."), stopom(usluge, 5), 81, 82, 5},
        {S("9."), stopom(usluge, 13), 83, 84, 13},
        {S("10."), stopom(usluge, 25), 85, 86, 25},
        {S("11."), stopom(bezSjedista, 5), 87, 88, 5},
        {S("12."), stopom(bezSjedista, 13), 89, 90, 13},
        {S("13."), stopom(bezSjedista, 25), 91, 92, 25},
        {S("14."), S("PRETPOREZ PRI UVOZU"), 93, 94, 0},
        {S("15."), S("ISPRAVCI PRETPOREZA"), 0, 95, 0},
        {S("IV."), S("OBVEZA PDV-a U OBRAČUNSKOM RAZDOBLJU: ZA UPLATU (II. - III.) ILI ZA POVRAT (III. - II.)"), 0, 96, 0},
        {S("V."), S("IZNOS GODIŠNJEG RAZMJERNOG ODBITKA PRETPOREZA (%)"), 99, 0, 0},
    };
    // clang-format on
}

// The layout rows of the amount lines from index `prvi` to the one before
// `kraj`: the base in the first column, the tax in the second.
FieldTable redciOd(int prvi, int kraj) {
    FieldTable t;
    const auto& r = RedciPdv2023();
    for (int i = prvi; i < kraj; ++i) {
        const RedakPdv2023& red = r[i];
        const QString label = red.oznaka.isEmpty() ? red.tekst : red.oznaka + u' ' + red.tekst;
        t.push_back({label, red.osnovica ? ime(red.osnovica) : QString(), K::Amount});
        if (red.porez) t.push_back({{}, ime(red.porez), K::Amount});
    }
    return t;
}

int indeksOznake(const QString& oznaka) {
    const auto& r = RedciPdv2023();
    for (size_t i = 0; i < r.size(); ++i)
        if (r[i].oznaka == oznaka) return static_cast<int>(i);
    return static_cast<int>(r.size());
}

// `duljina`: the most characters the e-filing schema takes of the field.
FieldRow polje(const char* label, int n, K kind, int duljina = 0) {
    FieldRow r{S(label), ime(n), kind};
    r.maxLength = duljina;
    return r;
}
FieldRow uz(int n, K kind, int duljina = 0) {
    FieldRow r{{}, ime(n), kind};
    r.maxLength = duljina;
    return r;
}
FieldRow uz(const char* name, K kind) {
    return {{}, S(name), kind};
}

std::vector<PanelStranice> paneli() {
    const int ii = indeksOznake(S("II."));
    const int iii = indeksOznake(S("III."));
    const int iv = indeksOznake(S("IV."));
    const int kraj = static_cast<int>(RedciPdv2023().size());
    // Names, places and streets, house numbers, identifiers, the note.
    constexpr int N = 128, B = 10, O = 11, M = 500;
    // clang-format off
    const FieldTable obveznik = {
        polje("Ime i prezime", 135, K::CheckBox),
        polje("Naziv", 1, K::Edit, N), polje("Ime", 2, K::Edit, N), polje("Prezime", 3, K::Edit, N),
        polje("Mjesto / grad", 4, K::Edit, N), polje("Ulica", 5, K::Edit, N), polje("Broj", 6, K::Edit, B),
        polje("OIB", 7, K::Edit, O),
        polje("PDV identifikacijski broj", 133, K::Edit, O), uz(134, K::CheckBox),
    };
    const FieldTable zastupnik = {
        polje("Porezni zastupnik", 136, K::CheckBox), polje("Ime i prezime", 138, K::CheckBox),
        polje("Naziv", 8, K::Edit, N), polje("Ime", 9, K::Edit, N), polje("Prezime", 10, K::Edit, N),
        polje("Mjesto / grad", 11, K::Edit, N), polje("Ulica", 12, K::Edit, N), polje("Broj", 13, K::Edit, B),
        polje("OIB", 14, K::Edit, O), uz("cb_pdv_oib_zastupnik_15", K::Combo),
        polje("PDV identifikacijski broj", 139, K::Edit, O), uz(137, K::CheckBox),
    };
    const FieldTable ispostava = {
        {S("Područni ured"), S("cb_podrucni_ured_15"), K::Combo}, uz(15, K::Edit),
        {S("Ispostava"), S("cb_ispostava_15"), K::Combo}, uz(16, K::Edit),
        polje("Šifra ispostave", 17, K::Edit, 4),
    };
    const FieldTable razdoblje = {
        {S("Godina"), S("cb_godina_15"), K::Combo}, uz(20, K::Edit),
        {S("Mjesec"), S("cb_mjeseci_15"), K::Combo},
        polje("od", 18, K::Date), polje("do", 19, K::Date),
    };
    const FieldTable napomena = {polje("Napomena:", 147, K::CheckBox), uz(146, K::Memo, M)};
    const FieldTable ostali = {
        polje("1. ZA ISPRAVAK PRETPOREZA\n(UKUPNO 1.1.+1.2.+1.3.+1.4.+1.5.)", 114, K::Amount),
        polje("1.1. NABAVA NEKRETNINA", 115, K::Amount),
        polje("1.2. NABAVA OSOBNIH AUTOMOBILA I DRUGIH SREDSTAVA ZA OSOBNI PRIJEVOZ", 117, K::Amount),
        polje("1.3. PRODAJA OSOBNIH AUTOMOBILA I DRUGIH SREDSTAVA ZA OSOBNI PRIJEVOZ", 118, K::Amount),
        polje("1.4. NABAVA OSTALE DUGOTRAJNE IMOVINE", 119, K::Amount),
        polje("1.5. PRODAJA OSTALE DUGOTRAJNE IMOVINE", 120, K::Amount),
        polje("2. OTUĐENJE/STJECANJE GOSPODARSKE CJELINE ILI POGONA", 121, K::Amount),
        polje("3. UKUPNO PRIMLJENE USLUGE OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH (EU + TREĆE ZEMLJE)", 130, K::Amount),
        polje("4. UKUPNO OBAVLJENE USLUGE POREZNIM OBVEZNICIMA BEZ SJEDIŠTA U RH (EU + TREĆE ZEMLJE)", 131, K::Amount),
        polje("5. PRIMLJENA DOBRA IZ EU U OKVIRU TROSTRANOG POSLA", 148, K::Amount),
        polje("6. POSTUPAK OPOREZIVANJA PREMA NAPLAĆENIM NAKNADAMA", 132, K::RadioGroup),
    };
    const FieldTable povrat = {
        {{}, ime(112), K::RadioGroup}, {{}, S("Button5"), K::Button},
        polje("POVRAT", 100, K::Amount), polje("PREDUJAM", 101, K::Amount),
        polje("USTUP POVRATA", 102, K::Amount),
        polje("Broj računa povrata: ", 150, K::Edit, 21),
    };
    const FieldTable sastavio = {
        polje("Ime", 103, K::Edit, N), polje("Prezime", 104, K::Edit, N),
        polje("Nadnevak primitka", 108, K::Edit), uz("pdv_15_108_de", K::Date),
        polje("Vrijeme izrade", 109, K::Date),
        polje("Datum i vrijeme", 110, K::Edit, 19),
        polje("Sastavio (Ime i prezime)", 111, K::Edit, N),
    };
    const FieldTable subjekt = {
        polje("Zaposlenik drugog subjekta:", 140, K::CheckBox),
        polje("OIB", 141, K::Edit, O), polje("Ime", 142, K::Edit, N), polje("Prezime", 143, K::Edit, N),
        polje("Naziv tvrtke", 144, K::Edit, N), uz(145, K::CheckBox),
    };
    return {
        {S("Zaglavlje"), S("pn_pdv_15_0"),
         {{S("POREZNI OBVEZNIK"), obveznik}, {S("POREZNI ZASTUPNIK"), zastupnik},
          {S("NADLEŽNA ISPOSTAVA"), ispostava},
          {S("Prijava poreza na dodanu vrijednost (od 1. mjeseca 2023.)"), razdoblje},
          {{}, napomena}}},
        {S("I. dio"), S("pn_pdv_15_1"), {{{}, redciOd(0, ii), {S("Vrijednost")}}}},
        {S("II. dio"), S("pn_pdv_15_2"), {{{}, redciOd(ii, iii), {S("Vrijednost"), S("PDV")}}}},
        {S("III. dio"), S("pn_pdv_15_3"),
         {{{}, redciOd(iii, iv), {S("Vrijednost"), S("Pretporez")}}}},
        {S("IV.-VII."), S("pn_pdv_15_4"),
         {{{}, redciOd(iv, kraj)}, {{}, {{{}, S("lb_pdv_IV_15"), K::Label}}}}},
        {S("VIII."), S("pn_pdv_15_5"),
         {{S("VI. OSTALI PODACI"), ostali, {S("Vrijednost isporuke iznos u eurima i centima")}}}},
        {S("Podnožje"), S("pn_pdv_15_6"),
         {{{}, povrat}, {S("OBRAČUN SASTAVIO"), sastavio}, {{}, subjekt}}},
    };
    // clang-format on
}

long double postotkom(long double iznos, int stopa) {
    return iznos * stopa / 100.0L;
}

}  // namespace

const std::vector<RedakPdv2023>& RedciPdv2023() {
    static const std::vector<RedakPdv2023> r = redci();
    return r;
}

const std::vector<PanelStranice>& PaneliPdv2023() {
    static const std::vector<PanelStranice> p = paneli();
    return p;
}

QStringList CvoroviPdv2023() {
    QStringList c;
    for (const PanelStranice& p : PaneliPdv2023()) c << p.cvor;
    return c << QStringLiteral("Obrasci");
}

const std::vector<std::pair<QString, QString>>& SavjetiPdv2023() {
    static const std::vector<std::pair<QString, QString>> s = [] {
        const QString identifikator =
            QStringLiteral("Uključeno - PDV identifikacijski broj\r\nIsključeno - OIB");
        std::vector<std::pair<QString, QString>> v;
        for (int n : {134, 135, 136, 137, 138, 140, 145}) v.emplace_back(ime(n), identifikator);
        v.emplace_back(
            ime(147),
            QStringLiteral("Uključeno - PDV identifikacijski broj\r\nIsključeno - Napomena"));
        v.emplace_back(QStringLiteral("rgAutomat_15"),
                       QStringLiteral("Isključite automatski izračun kod ručnog ispravljanja "
                                      "desetinki i stotinki."));
        return v;
    }();
    return s;
}

const QStringList& OnemogucenaPoljaPdv2023() {
    static const QStringList p = {ime(15), ime(16), ime(17), ime(110), ime(111)};
    return p;
}

Pdv2023::Pdv2023(ControlRegistry& kontrole, QObject* parent)
    : MotorStranice(parent), kontrole_(kontrole) {
    for (const PanelStranice& p : PaneliPdv2023())
        for (const BlokPolja& b : p.blokovi) {
            FieldTable t;
            for (const FieldRow& r : b.polja)
                if (!r.name.isEmpty()) t.push_back(r);
            kontrole_.addFields(t);
        }
    kontrole_.addFields({{{}, QStringLiteral("rgAutomat_15"), K::RadioGroup}});
    nacin_ = &kontrole_.get<RadioGroupControl>(QStringLiteral("rgAutomat_15"));
    nacin_->setItems(
        {QStringLiteral("PDV"), QStringLiteral("Osnovicu"), QStringLiteral("Isključeno")});
    nacin_->setItemIndex(static_cast<int>(NacinIzracuna::Pdv));
    for (int n = 1; n <= 150; ++n) iznosi_[n] = kontrole_.find<AmountControl>(ime(n));

    kontrole_.get<RadioGroupControl>(ime(112)).setItems(
        {QStringLiteral("POVRAT"), QStringLiteral("PREDUJAM"), QStringLiteral("USTUP POVRATA")});
    kontrole_.get<RadioGroupControl>(ime(132)).setItems(
        {QStringLiteral("DA"), QStringLiteral("NE")});
    tekst(7).setNumbersOnly(true);
    tekst(14).setNumbersOnly(true);
    // The refund kind and the cash-basis choice run across the line.
    kontrole_.get<RadioGroupControl>(ime(112)).setColumns(3);
    kontrole_.get<RadioGroupControl>(ime(132)).setColumns(2);
    kontrole_.get<ButtonControl>(QStringLiteral("Button5")).setCaption(QStringLiteral("Obriši"));
    kontrole_.get<ButtonControl>(QStringLiteral("Button5")).setOnChange([this] { Button5Click(); });
    lbIV_ = &kontrole_.get<LabelControl>(QStringLiteral("lb_pdv_IV_15"));
    for (const auto& [polje, savjet] : SavjetiPdv2023()) kontrole_.get(polje).setHint(savjet);
    for (const QString& polje : OnemogucenaPoljaPdv2023()) kontrole_.get(polje).setReadOnly(true);
    // The refund account is asked for only while "POVRAT" is chosen.
    kontrole_.setVisibleWhen(tekst(150),
                             [this](const ControlRegistry&) { return pdv_15_150Vidljivo(); });

    QStringList urediStavke{QStringLiteral("Odaberite ...")};
    urediStavke << PodrucniUredi();
    kontrole_.get<ComboControl>(QStringLiteral("cb_podrucni_ured_15")).setItems(urediStavke);
    QStringList ispostave;
    IspostavePopuni(0, ispostave);
    kontrole_.get<ComboControl>(QStringLiteral("cb_ispostava_15")).setItems(ispostave);
    QStringList godine{QStringLiteral("Godina ...")};
    for (int g : Godine(2010)) godine << QString::number(g) + u'.';
    kontrole_.get<ComboControl>(QStringLiteral("cb_godina_15")).setItems(godine);
    QStringList mjeseci{QStringLiteral("Mjesec ...")};
    for (int m = 1; m <= 12; ++m) mjeseci << QString::number(m) + u'.';
    kontrole_.get<ComboControl>(QStringLiteral("cb_mjeseci_15")).setItems(mjeseci);
    for (const char* c :
         {"cb_podrucni_ured_15", "cb_ispostava_15", "cb_godina_15", "cb_mjeseci_15"})
        kontrole_.get<ComboControl>(S(c)).setItemIndex(0);

    const QDateTime sada = Clock::now();
    tekst(20).setText(QString::number(sada.date().year()) + u'.');
    for (int n : kRazdoblje) kontrole_.get<DateControl>(ime(n)).setDate(sada.date());
    kontrole_.get<DateControl>(QStringLiteral("pdv_15_108_de")).setDate(sada.date());
    auto& vrijeme = kontrole_.get<DateControl>(ime(109));
    vrijeme.setShowsTime(true);
    vrijeme.setDate(sada.date());
    vrijeme.setTime(sada.time());
    tekst(110).setText(sada.toString(QStringLiteral("yyyy-MM-dd'T'hh:mm:ss")));
    lbIV_->setText(QStringLiteral("[0,00-0,00]"));

    povezi();
}

EditControl& Pdv2023::tekst(int n) const {
    return kontrole_.get<EditControl>(ime(n));
}

NacinIzracuna Pdv2023::nacin() const {
    const int i = nacin_->itemIndex();
    return i == 1   ? NacinIzracuna::Osnovicu
           : i == 2 ? NacinIzracuna::Iskljuceno
                    : NacinIzracuna::Pdv;
}

void Pdv2023::povezi() {
    for (const RedakPdv2023& r : RedciPdv2023()) {
        const bool dioII = r.porez >= kPrviII && r.porez <= kZadnjiII;
        const bool dioIII = r.porez >= kPrviIII && r.porez <= kZadnjiIII;
        if (!dioII && !dioIII) continue;
        if (r.osnovica) iznos(r.osnovica).setOnChange([this, &r] { osnovicaPromijenjena(r); });
        iznos(r.porez).setOnChange([this, &r] { porezPromijenjen(r); });
    }
    zbrajaj(kDioI, 22);
    const auto ukupno = [this] { iznos(21).setValue(iznos(22).value() + iznos(33).value()); };
    iznos(22).setOnChange(ukupno);
    iznos(33).setOnChange(ukupno);
    iznos(34).setOnChange([this] { pdv_15_34Change(); });
    iznos(66).setOnChange([this] { pdv_15_34Change(); });
    zbrajaj(kDioVI, 114);

    iskljuci(1, {2, 3});
    iskljuci(2, {1});
    iskljuci(3, {1});
    iskljuci(8, {9, 10});
    iskljuci(9, {8});
    iskljuci(10, {8});
    iskljuci(144, {142, 143});
    iskljuci(142, {144});
    iskljuci(143, {144});
    auto& osoba = kontrole_.get<CheckBoxControl>(ime(135));
    osoba.setOnChange([this, &osoba] {
        if (osoba.checked()) tekst(1).setText({});
    });
    auto& naziv = kontrole_.get<CheckBoxControl>(ime(145));
    naziv.setOnChange([this, &naziv] {
        if (naziv.checked()) {
            tekst(142).setText({});
            tekst(143).setText({});
        } else {
            tekst(144).setText({});
        }
    });

    kontrole_.get<ComboControl>(QStringLiteral("cb_podrucni_ured_15")).setOnChange([this] {
        podrucniUred();
    });
    auto& ispostava = kontrole_.get<ComboControl>(QStringLiteral("cb_ispostava_15"));
    ispostava.setOnChange([this, &ispostava] { tekst(16).setText(ispostava.text()); });
    tekst(16).setOnChange([this] { tekst(17).setText(IspostavaSifra(tekst(16).text())); });
    auto& godina = kontrole_.get<ComboControl>(QStringLiteral("cb_godina_15"));
    godina.setOnChange([this, &godina] {
        if (godina.itemIndex() > 0) tekst(20).setText(godina.text());
    });
    kontrole_.get<ComboControl>(QStringLiteral("cb_mjeseci_15")).setOnChange([this] { mjesec(); });

    kontrole_.get<DateControl>(QStringLiteral("pdv_15_108_de")).setOnChange([this] {
        const QDate d = kontrole_.get<DateControl>(QStringLiteral("pdv_15_108_de")).date();
        if (d.isValid()) tekst(108).setText(DatumRijecima(datumUTekst(d)));
        vremenskaOznaka();
    });
    kontrole_.get<DateControl>(ime(109)).setOnChange([this] { vremenskaOznaka(); });
    const auto sastavio = [this] {
        tekst(111).setText(tekst(103).text() + u' ' + tekst(104).text());
    };
    tekst(103).setOnChange(sastavio);
    tekst(104).setOnChange(sastavio);

    kontrole_.get<RadioGroupControl>(ime(112)).setOnChange([this] {
        if (!pdv_15_150Vidljivo()) tekst(150).setText({});
        Q_EMIT prikazPromijenjen();
    });
    for (int n : {100, 101, 102}) iznos(n).setOnChange([this, n] { povratIliPredujam(n); });
}

long double Pdv2023::zbroj(std::span<const int> polja) const {
    long double z = 0;
    for (int n : polja) z += iznos(n).value();
    return z;
}

// A change of any of the fields sets the total to their sum.
void Pdv2023::zbrajaj(std::span<const int> polja, int ukupno) {
    for (int n : polja)
        iznos(n).setOnChange([this, polja, ukupno] { iznos(ukupno).setValue(zbroj(polja)); });
}

void Pdv2023::Zbrojevi() {
    iznos(22).setValue(zbroj(kDioI));
    Zbroj_pdv_15_II();
    Zbroj_pdv_15_III();
    iznos(21).setValue(iznos(22).value() + iznos(33).value());
    pdv_15_34Change();
    iznos(114).setValue(zbroj(kDioVI));
}

void Pdv2023::osnovicaPromijenjena(const RedakPdv2023& r) {
    if (r.stopa && nacin() == NacinIzracuna::Pdv)
        iznos(r.porez).setValue(zaokruzi(postotkom(iznos(r.osnovica).value(), r.stopa), 4));
    zbrojDijela(r.porez);
}

void Pdv2023::porezPromijenjen(const RedakPdv2023& r) {
    if (r.stopa && r.osnovica && nacin() == NacinIzracuna::Osnovicu)
        iznos(r.osnovica).setValue(zaokruzi(iznos(r.porez).value() * 100.0L / r.stopa, 4));
    zbrojDijela(r.porez);
}

void Pdv2023::zbrojDijela(int polje) {
    if (polje <= kZadnjiII)
        Zbroj_pdv_15_II();
    else
        Zbroj_pdv_15_III();
}

void Pdv2023::Zbroj_pdv_15_II() {
    long double osnovice = 0, porezi = 0;
    for (int n = kPrviII; n <= kZadnjiII; n += 2) {
        osnovice += iznos(n).value();
        porezi += iznos(n + 1).value();
    }
    iznos(33).setValue(osnovice);
    iznos(34).setValue(porezi);
}

void Pdv2023::Zbroj_pdv_15_III() {
    long double osnovice = 0, porezi = 0;
    for (int n = kPrviIII; n < kZadnjiIII; n += 2) {
        osnovice += iznos(n).value();
        porezi += iznos(n + 1).value();
    }
    iznos(65).setValue(osnovice);
    iznos(66).setValue(porezi + iznos(95).value());
}

void Pdv2023::pdv_15_34Change() {
    const AmountControl& izlazni = iznos(34);
    const AmountControl& ulazni = iznos(66);
    iznos(96).setValue(izlazni.value() - ulazni.value());
    const QString oznaka = izlazni.value() >= ulazni.value()
                               ? QString(u'[' + izlazni.text() + u'-' + ulazni.text() + u']')
                               : QString(QStringLiteral("[-(") + ulazni.text() + u'-' +
                                         izlazni.text() + QStringLiteral(")]"));
    if (oznaka == lbIV_->text()) return;
    lbIV_->setText(oznaka);
    Q_EMIT prikazPromijenjen();
}

// A name of one kind empties the fields of the other. Only a field that
// holds a name does so: the emptied field must not empty the first in turn,
// which would wipe what the user has just typed.
void Pdv2023::iskljuci(int polje, std::initializer_list<int> druga) {
    const std::vector<int> ostala(druga);
    tekst(polje).setOnChange([this, polje, ostala] {
        if (tekst(polje).text().isEmpty()) return;
        for (int n : ostala) tekst(n).setText({});
    });
}

void Pdv2023::podrucniUred() {
    auto& ured = kontrole_.get<ComboControl>(QStringLiteral("cb_podrucni_ured_15"));
    auto& ispostava = kontrole_.get<ComboControl>(QStringLiteral("cb_ispostava_15"));
    QStringList stavke;
    IspostavePopuni(ured.itemIndex(), stavke);
    ispostava.setItems(stavke);
    ispostava.setItemIndex(0);
    tekst(15).setText(ured.text());
}

void Pdv2023::mjesec() {
    const auto& mjeseci = kontrole_.get<ComboControl>(QStringLiteral("cb_mjeseci_15"));
    const QString godinaTekst = tekst(20).text();
    if (mjeseci.itemIndex() <= 0 || godinaTekst.isEmpty()) return;
    QString bezTocke = godinaTekst;
    bezTocke.remove(u'.');
    bool ok = false;
    const int godina = bezTocke.trimmed().toInt(&ok);
    if (!ok) throw Error(QStringLiteral("'%1' nije ispravan broj.").arg(bezTocke));
    if (godina < 2000 || godina > 2050) return;
    const int m = mjeseci.itemIndex();
    kontrole_.get<DateControl>(ime(18)).setDate(QDate(godina, m, 1));
    kontrole_.get<DateControl>(ime(19)).setDate(QDate(godina, m, DanaUMjesecu(m, godina)));
}

// The e-filing stamp: the date picked beside the date in words and the time
// of the time picker pdv_15_109, whose own date plays no part.
void Pdv2023::vremenskaOznaka() {
    const QDate d = kontrole_.get<DateControl>(QStringLiteral("pdv_15_108_de")).date();
    const QTime t = kontrole_.get<DateControl>(ime(109)).time();
    if (!d.isValid() || !t.isValid()) return;
    tekst(110).setText(d.toString(QStringLiteral("yyyy-MM-dd")) + u'T' +
                       t.toString(QStringLiteral("hh:mm:ss")));
}

bool Pdv2023::pdv_15_150Vidljivo() const {
    return kontrole_.get<RadioGroupControl>(ime(112)).itemIndex() == 0;
}

// The field the user fills keeps its amount and the other two become zero.
// A field set to zero here does not in turn zero the others.
void Pdv2023::povratIliPredujam(int polje) {
    if (iznos(polje).value() == 0) return;
    for (int n : {100, 101, 102})
        if (n != polje) iznos(n).setValue(0);
}

void Pdv2023::Button5Click() {
    kontrole_.get<RadioGroupControl>(ime(112)).setItemIndex(-1);
}

void Pdv2023::novi() {
    for (int n = 1; n <= 150; ++n) {
        Control* c = kontrole_.find(ime(n));
        if (!c) continue;
        if (c->kind() == ControlKind::Edit)
            static_cast<EditControl*>(c)->setText({});
        else if (c->kind() == ControlKind::Amount)
            static_cast<AmountControl*>(c)->setValue(0);
    }
}

}  // namespace veltrano::vat

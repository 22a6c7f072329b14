#include "forms/vat/opz_stat/opz_stat.h"

#include "common/datumi.h"
#include "common/identifikatori.h"
#include "common/klijent.h"
#include "common/okvir_obveznik.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"
#include "platform/grid/sheet_rules.h"

namespace veltrano::opz_stat {
namespace {

using S = QString;
using K = ControlKind;

constexpr int kDo = 1 << 20;
const QString kDatumOd = QStringLiteral("datumod");
const QString kDatumDo = QStringLiteral("datumdo");
const QString kNaDan = QStringLiteral("nadan");
const QString kNisuPl = QStringLiteral("datumNisuPl");
const QString kPrimitak = QStringLiteral("nad_prim_dt");

// The date edits and the text fields they fill.
struct DatumPolje {
    const QString& datum;
    int polje;
};
const DatumPolje kDatumi[] = {{kNaDan, 13}, {kNisuPl, 28}, {kDatumOd, 29}, {kDatumDo, 30}};

// The invoice table's column captions and the form's numbers of them.
const char* const kNaziviRacuna[RStupaca] = {"R. b. računa",
                                             "Broj izdanog računa",
                                             "Datum izdanog računa",
                                             "Valuta plaćanja računa",
                                             "Broj dana kašnjenja u plaćanju",
                                             "Iznos računa",
                                             "Iznos PDV-a",
                                             "Ukupan iznos računa s PDV-om",
                                             "Plaćeni iznos računa",
                                             "Neplaćeni dio računa",
                                             "Šifra"};
const char* const kBrojeviRacuna[RStupaca] = {"5",  "6",          "7",  "8",          "9", "10",
                                              "11", "12 (10+11)", "13", "14 (12-13)", ""};
constexpr int kSirineRacuna[RStupaca] = {60, 80, 100, 100, 80, 80, 80, 80, 80, 80, 60};

QString naziv(const char* t) {
    return QString::fromUtf8(t);
}

QString tekst(const ControlRegistry& k, int n) {
    if (const auto* e = k.find<EditControl>(ob(n))) return e->text();
    return {};
}

}  // namespace

QString ob(int n) {
    return QStringLiteral("ob_%1").arg(n);
}

FieldTable PoljaOsnovni() {
    const S sastavio =
        S("1. upisati ime\r\n2. upisati prezime\r\n>>>>>>>>>>\r\nPolje sastavio (Ime i prezime) "
          "popunjava se automatski.\r\nPolje ne smije biti prazno.");
    const S telefon = S("Broj mora biti u formatu:\r\n+3851xxxxxxx");
    return {
        {S("Porezni obveznik/Naziv:"), ob(1), K::Edit, {}, false, 128},
        {S("Ime i prezime"), ob(4), K::CheckBox,
         S("Uključeno - Porezni obveznik/Ime i prezime\r\nIsključeno - Porezni "
           "obveznik/Naziv")},
        {S("Ime:"), ob(2), K::Edit, {}, false, 128},
        {S("Prezime:"), ob(3), K::Edit, {}, false, 128},
        {S("Mjesto:"), ob(5), K::Edit, {}, false, 128},
        {S("Ulica:"), ob(6), K::Edit, {}, false, 128},
        {S("Kućni broj:"), ob(7), K::Edit, {}, false, 20},
        {S("OIB:"), ob(8), K::Edit, {}, false, 11, true},
        {S("E-mail:"), ob(10), K::Edit, {}, false, 100},
        {S("Razdoblje od:"), kDatumOd, K::Date},
        {QString(), ob(29), K::Edit, {}, true, 10},
        {S("Razdoblje do:"), kDatumDo, K::Date},
        {QString(), ob(30), K::Edit, {}, true, 10},
        {S("Na dan:"), kNaDan, K::Date},
        {QString(), ob(13), K::Edit, {}, true, 10},
        {S("Nisu naplaćeni do:"), kNisuPl, K::Date},
        {QString(), ob(28), K::Edit, {}, true, 10},
        {S("OBRAČUN SASTAVIO"), S("lb_sastavio"), K::Label},
        {S("Ime:"), ob(14), K::Edit, sastavio, false, 128},
        {S("Prezime:"), ob(15), K::Edit, sastavio, false, 128},
        {S("Telefon:"), ob(16), K::Edit, telefon, false, 14},
        {S("Fax:"), ob(17), K::Edit, telefon, false, 14},
        {S("E-mail:"), ob(18), K::Edit, {}, false, 100},
        {S("Sastavio (Ime i prezime):"), ob(27), K::Edit, {}, true},
        {S("Nadnevak primitka:"), kPrimitak, K::Date},
        {QString(), ob(24), K::Edit, {}, true},
        {S("Vrijeme izrade:"), ob(25), K::Date},
        {S("Datum i vrijeme:"), ob(26), K::Edit, {}, true},
    };
}

FieldTable PoljaKupaca() {
    return {
        {S("Kupci"), S("ppo_1_sg_plus"), K::Button, S("Dodaj red na kraju")},
        {QString(), S("ppo_1_sg_minus"), K::Button, S("Oduzmi red")},
        {QString(), S("numeriraj1"), K::Button, S("Numeriranje prve kolone")},
        {QString(), S("traziSfr"), K::Button,
         S("Trazi prvi račun odabranog (označenog) subjekta.")},
        {QString(), kKupci, K::Grid},
    };
}

FieldTable PoljaRacuna() {
    return {
        {S("Računi"), S("fcShapeBtn1"), K::Button, S("Dodaj red na kraju")},
        {QString(), S("fcShapeBtn2"), K::Button, S("Oduzmi red")},
        {QString(), S("fcShapeBtn3"), K::Button, S("Ukupno se ne računa automatski kod promjene.")},
        {QString(), S("numeriraj2"), K::Button, S("Numeriranje računa svakog kupca")},
        {QString(), kZaglavljeRacuna, K::Grid},
        {QString(), kRacuni, K::Grid},
        {QString(), S("fcShapeBtn6"), K::Button, S("Ukupno se ne računa automatski.")},
        {QString(), kUkupno, K::Grid},
    };
}

FieldTable PoljaIII() {
    return {{QString(), kTablicaIII, K::Grid}};
}

void PripremiKupce(Grid& g) {
    static const char* const nazivi[KStupaca] = {"R. br.", "Oznaka poreznog broja", "Porezni broj",
                                                 "Naziv/Ime i prezime", "Šifra"};
    static const int sirine[KStupaca] = {50, 140, 100, 200, 50};
    g.setColCount(KStupaca);
    g.setRowCount(2);
    g.setFixedRows(1);
    g.setFixedCols(0);
    for (int c = 0; c < KStupaca; ++c) {
        g.setColWidth(c, sirine[c]);
        g.setCell(c, 0, naziv(nazivi[c]));
        g.setCell(c, 1, QString());
    }
    g.setCell(KRbr, 1, S("1"));
    g.setCell(KSifra, 1, kPrvaSifra);
}

void PripremiRacune(Grid& g) {
    g.setColCount(RStupaca);
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setFloatFormat(S("%.2n"));
    g.setRowCount(0);
    g.setRowCount(2);
    for (int c = 0; c < RStupaca; ++c) g.setColWidth(c, kSirineRacuna[c]);
}

void PripremiZaglavlje(Grid& g) {
    g.setColCount(RStupaca);
    g.setRowCount(2);
    g.setFixedRows(2);
    g.setFixedCols(0);
    for (int c = 0; c < RStupaca; ++c) {
        g.setColWidth(c, kSirineRacuna[c]);
        g.setCell(c, 0, naziv(kNaziviRacuna[c]));
        g.setCell(c, 1, naziv(kBrojeviRacuna[c]));
    }
}

void PripremiUkupno(Grid& g) {
    g.setColCount(RSifra);
    g.setRowCount(1);
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setFloatFormat(S("%.2n"));
    for (int c = 0; c < RSifra; ++c) {
        g.setColWidth(c, kSirineRacuna[c]);
        g.setCell(c, 0, QString());
    }
    g.setCell(0, 0, S("Ukupno:"));
}

void PripremiIII(Grid& g) {
    static const char* const nazivi[3] = {"R. br.", "Ukupan iznos računa sa PDV-om", "Iznos PDV-a"};
    static const int sirine[3] = {40, 180, 180};
    g.setColCount(3);
    g.setRowCount(kRedIII + 1);
    g.setFixedRows(kRedIII);
    g.setFixedCols(0);
    g.setFloatFormat(S("%.2n"));
    for (int c = 0; c < 3; ++c) {
        g.setColWidth(c, sirine[c]);
        g.setCell(c, 0, naziv(nazivi[c]));
        g.setCell(c, 1, QString::number(c + 1) + u'.');
        g.setCell(c, kRedIII, QString());
    }
    g.setCell(0, kRedIII, S("1."));
}

std::vector<CellRule> PravilaKupaca() {
    std::vector<CellRule> p{headerRowsRule(1)};
    p.push_back({.range = CellRange::rows(1, kDo), .canEdit = true, .editor = CellEditor::Plain});
    p.push_back({.range = {KRbr, 1, KRbr, kDo},
                 .canEdit = false,
                 .canSelect = false,
                 .align = CellAlign::Right});
    p.push_back({.range = {KOznaka, 1, KOznaka, kDo},
                 .editor = CellEditor::List,
                 .maxLength = 1,
                 .items = QStringList{S("1"), S("2"), S("3")},
                 .align = CellAlign::Center,
                 .hint = S("1 - OIB; 2 - PDV identifikacijski broj; 3 - ostali porezni brojevi")});
    p.push_back({.range = {KPorezniBroj, 1, KPorezniBroj, kDo}, .maxLength = 30});
    p.push_back({.range = {KNaziv, 1, KNaziv, kDo}, .maxLength = 128});
    p.push_back({.range = {KSifra, 1, KSifra, kDo}, .canEdit = false});
    return p;
}

std::vector<CellRule> PravilaRacuna() {
    std::vector<CellRule> p;
    p.push_back({.range = CellRange::rows(0, kDo), .canEdit = true, .editor = CellEditor::Plain});
    p.push_back({.range = {RRbr, 0, RRbr, kDo},
                 .canEdit = false,
                 .canSelect = false,
                 .align = CellAlign::Right});
    p.push_back({.range = {RBroj, 0, RBroj, kDo}, .maxLength = 128});
    for (int c : {RDatum, RValuta})
        p.push_back({.range = {c, 0, c, kDo},
                     .editor = CellEditor::Date,
                     .maxLength = 10,
                     .align = CellAlign::Center});
    p.push_back(
        {.range = {RDana, 0, RDana, kDo}, .editor = CellEditor::Digits, .align = CellAlign::Right});
    p.push_back({.range = {RIznos, 0, RNeplaceno, kDo},
                 .editor = CellEditor::Float,
                 .align = CellAlign::Right,
                 .displayFormat = S("%.2n")});
    p.push_back({.range = {RSifra, 0, RSifra, kDo}, .canEdit = false, .align = CellAlign::Center});
    return p;
}

std::vector<CellRule> PravilaZaglavlja() {
    return {headerRowsRule(2)};
}

std::vector<CellRule> PravilaUkupno() {
    return {{.range = CellRange::rows(0, 0), .canEdit = false, .canSelect = false, .bold = true},
            {.range = {4, 0, RNeplaceno, 0}, .align = CellAlign::Right},
            {.range = {RIznos, 0, RNeplaceno, 0}, .displayFormat = S("%.2n")}};
}

std::vector<CellRule> PravilaIII() {
    return {headerRowsRule(kRedIII + 1),
            {.range = CellRange::rows(kRedIII, kRedIII, 1, 2),
             .canEdit = true,
             .canSelect = true,
             .editor = CellEditor::Float,
             .bold = false,
             .align = CellAlign::Right,
             .displayFormat = S("%.2n")}};
}

bool JeUkupno(const QStringList& red) {
    return red.value(RRbr) == kUkupnoRed;
}

long double IznosRacuna(const QStringList& red, int stupac, int brojReda) {
    const QString t = red.value(stupac).trimmed();
    const std::optional<long double> v = CitajUtipkano(t, 2);
    if (!v)
        throw Error(S("Tablica računa, red %1, stupac %2 (\"%3\"): \"%4\" nije iznos. Upišite "
                      "iznos, npr. 1.234,56 ili 1234.56.")
                        .arg(brojReda + 1)
                        .arg(kBrojeviRacuna[stupac])
                        .arg(naziv(kNaziviRacuna[stupac]), t));
    return Zaokruzi2(*v);
}

QList<QStringList> SaZbrojevima(const QList<QStringList>& racuni) {
    QList<QStringList> out = racuni;
    long double zbroj[RSifra] = {};
    QString sifra;
    for (int r = 0; r < out.size(); ++r) {
        QStringList& red = out[r];
        while (red.size() < RStupaca) red << QString();
        if (red[RSifra] != sifra) {
            sifra = red[RSifra];
            for (long double& z : zbroj) z = 0;
        }
        if (JeUkupno(red)) {
            for (int c = RIznos; c <= RNeplaceno; ++c) red[c] = BrojUIznos(Zaokruzi2(zbroj[c]));
            for (long double& z : zbroj) z = 0;
        } else {
            for (int c = RIznos; c <= RNeplaceno; ++c) zbroj[c] += IznosRacuna(red, c, r);
        }
    }
    return out;
}

QList<long double> UkupnoIzvjesca(const QList<QStringList>& racuni) {
    QList<long double> u(RSifra, 0);
    for (int r = 0; r < racuni.size(); ++r)
        if (JeUkupno(racuni[r]))
            for (int c = RIznos; c <= RNeplaceno; ++c) u[c] += IznosRacuna(racuni[r], c, r);
    for (long double& z : u) z = Zaokruzi2(z);
    return u;
}

QString Obveznik(const ControlRegistry& k) {
    const auto* osoba = k.find<CheckBoxControl>(ob(4));
    if (osoba && osoba->checked()) return QString(tekst(k, 2) + u' ' + tekst(k, 3)).trimmed();
    return tekst(k, 1);
}

void Klijent(ControlRegistry& kontrole, const TKlijent& t) {
    const auto e = [&kontrole](int n) -> EditControl& { return kontrole.get<EditControl>(ob(n)); };
    auto& osoba = kontrole.get<CheckBoxControl>(ob(4));
    if (t.osoba()) {
        osoba.setChecked(true);
        e(2).setText(t[TKlijent::Ime]);
        e(3).setText(t[TKlijent::Prezime]);
    } else {
        osoba.setChecked(false);
        e(1).setText(t[TKlijent::Naziv]);
    }
    e(5).setText(t[TKlijent::Mjesto]);
    e(6).setText(t[TKlijent::Ulica]);
    e(7).setText(t[TKlijent::Broj]);
    e(8).setText(t[TKlijent::Oib].trimmed());
    e(10).setText(t[TKlijent::Email]);
}

void Servis(ControlRegistry& kontrole, const PodaciServisa& p) {
    const auto e = [&kontrole](int n) -> EditControl& { return kontrole.get<EditControl>(ob(n)); };
    const QString voditelj = p.voditelj;
    const qsizetype blank = voditelj.trimmed().indexOf(u' ');
    const QString ime = (blank < 0 ? voditelj.trimmed() : voditelj.trimmed().left(blank)).trimmed();
    e(14).setText(ime);
    e(15).setText(voditelj.trimmed().mid(ime.size()).trimmed());
    e(16).setText(TelefonZaXml(p.pozivni + p.telefon));
    e(17).setText(TelefonZaXml(p.pozivni + p.fax));
    e(18).setText(p.email);
}

ObrazacOpzStat::ObrazacOpzStat(ControlRegistry& kontrole, QObject* parent)
    : MotorStranice(parent), kontrole_(kontrole) {
    for (const FieldTable& t : {PoljaOsnovni(), PoljaKupaca(), PoljaRacuna(), PoljaIII()})
        kontrole_.addFields(t);
    const auto list = [this](const QString& ime, std::vector<CellRule> pravila) {
        auto s = std::make_unique<SheetGrid>(k<GridControl>(ime).grid(), ime);
        s->setRules(std::move(pravila));
        k<GridControl>(ime).setSheet(s.get());
        return s;
    };
    PripremiKupce(kupci());
    PripremiRacune(racuni());
    PripremiZaglavlje(k<GridControl>(kZaglavljeRacuna).grid());
    PripremiUkupno(ukupno());
    PripremiIII(tablicaIII());
    kupci_ = list(kKupci, PravilaKupaca());
    racuni_ = list(kRacuni, PravilaRacuna());
    zaglavlje_ = list(kZaglavljeRacuna, PravilaZaglavlja());
    ukupno_ = list(kUkupno, PravilaUkupno());
    ukupno_->setSpan(0, 0, 5);
    iii_ = list(kTablicaIII, PravilaIII());
    // Total rows are bold and closed to editing.
    racuni_->setOnFormat([this](int, int red, CellFormat& f) {
        if (red < racuni().rowCount() && racuni().cell(RRbr, red) == kUkupnoRed) {
            f.bold = true;
            f.canEdit = false;
        }
    });
    racuni_->setOnValidate(
        [this](int stupac, int red, QString& v) { return racunIzmijenjen(stupac, red, v); });
    kupci_->setOnValidate(
        [this](int stupac, int red, QString& v) { return kupacIzmijenjen(stupac, red, v); });

    k<DateControl>(ob(25)).setShowsTime(true);
    const QDate danas = Clock::today();
    k<DateControl>(kDatumOd).setDate(QDate(2024, 1, 1));
    k<DateControl>(kDatumDo).setDate(QDate(2024, 3, 31));
    for (const QString& d : {kNaDan, kNisuPl, kPrimitak}) k<DateControl>(d).setDate(danas);
    k<DateControl>(ob(25)).setDate(danas);
    k<DateControl>(ob(25)).setTime(Clock::now().time());
    for (const auto& [ime, natpis] : std::initializer_list<std::pair<const char*, const char*>>{
             {"ppo_1_sg_plus", "Dodaj red na kraju"},
             {"ppo_1_sg_minus", "Oduzmi red"},
             {"numeriraj1", "Numeriraj"},
             {"traziSfr", "Traži prvi račun"},
             {"fcShapeBtn1", "Dodaj red na kraju"},
             {"fcShapeBtn2", "Oduzmi red"},
             {"fcShapeBtn3", "Izračunaj ukupno."},
             {"numeriraj2", "Numeriraj"},
             {"fcShapeBtn6", "Izračunaj ukupno"}})
        k<ButtonControl>(S::fromLatin1(ime)).setCaption(naziv(natpis));
    povezi();
    // The date texts follow the date edits from the start, so that a new
    // report's days and XML dates never stand empty beside shown dates.
    datumiUPolja();
    datumPrimitka();
}

Grid& ObrazacOpzStat::kupci() const {
    return k<GridControl>(kKupci).grid();
}
Grid& ObrazacOpzStat::racuni() const {
    return k<GridControl>(kRacuni).grid();
}
Grid& ObrazacOpzStat::ukupno() const {
    return k<GridControl>(kUkupno).grid();
}
Grid& ObrazacOpzStat::tablicaIII() const {
    return k<GridControl>(kTablicaIII).grid();
}

void ObrazacOpzStat::povezi() {
    k<EditControl>(ob(1)).setOnChange([this] {
        if (k<EditControl>(ob(1)).text().isEmpty()) return;
        k<EditControl>(ob(2)).setText(QString());
        k<EditControl>(ob(3)).setText(QString());
    });
    for (int n : {2, 3})
        k<EditControl>(ob(n)).setOnChange([this, n] {
            if (!k<EditControl>(ob(n)).text().isEmpty()) k<EditControl>(ob(1)).setText(QString());
        });
    for (int n : {14, 15})
        k<EditControl>(ob(n)).setOnChange([this] {
            k<EditControl>(ob(27)).setText(k<EditControl>(ob(14)).text() + u' ' +
                                           k<EditControl>(ob(15)).text());
        });
    for (const DatumPolje& d : kDatumi)
        k<DateControl>(d.datum).setOnChange([this, d] {
            const QDate datum = k<DateControl>(d.datum).date();
            if (datum.isValid())
                k<EditControl>(ob(d.polje)).setText(datum.toString(S("dd.MM.yyyy")));
        });
    k<DateControl>(kPrimitak).setOnChange([this] { datumPrimitka(); });
    k<DateControl>(ob(25)).setOnChange([this] { datumPrimitka(); });
    const auto gumb = [this](const char* ime, void (ObrazacOpzStat::*f)()) {
        k<ButtonControl>(S::fromLatin1(ime)).setOnChange([this, f] { (this->*f)(); });
    };
    gumb("ppo_1_sg_plus", &ObrazacOpzStat::ppo_1_sg_plusClick);
    gumb("ppo_1_sg_minus", &ObrazacOpzStat::ppo_1_sg_minusClick);
    gumb("numeriraj1", &ObrazacOpzStat::numeriraj1Click);
    gumb("traziSfr", &ObrazacOpzStat::traziSfrClick);
    gumb("fcShapeBtn1", &ObrazacOpzStat::fcShapeBtn1Click);
    gumb("fcShapeBtn2", &ObrazacOpzStat::fcShapeBtn2Click);
    gumb("fcShapeBtn3", &ObrazacOpzStat::fcShapeBtn3Click);
    gumb("numeriraj2", &ObrazacOpzStat::numeriraj2Click);
    gumb("fcShapeBtn6", &ObrazacOpzStat::fcShapeBtn6Click);
}

void ObrazacOpzStat::datumiUPolja() {
    for (const DatumPolje& d : kDatumi) {
        const QDate datum = k<DateControl>(d.datum).date();
        if (datum.isValid()) k<EditControl>(ob(d.polje)).setText(datum.toString(S("dd.MM.yyyy")));
    }
}

void ObrazacOpzStat::datumPrimitka() {
    const QDate datum = k<DateControl>(kPrimitak).date();
    if (!datum.isValid()) return;
    k<EditControl>(ob(24)).setText(DatumRijecima(datum.toString(S("dd.MM.yyyy"))));
    k<EditControl>(ob(26)).setText(datum.toString(S("yyyy-MM-dd")) + u'T' +
                                   k<DateControl>(ob(25)).time().toString(S("hh:mm:ss")));
}

void ObrazacOpzStat::resetirajTablice() {
    PripremiKupce(kupci());
    PripremiRacune(racuni());
    PripremiUkupno(ukupno());
    PripremiIII(tablicaIII());
}

long double ObrazacOpzStat::iznos(int stupac, int red) const {
    return IznosRacuna(racuni().rowCells(red), stupac, red);
}

void ObrazacOpzStat::upisiIznos(int stupac, int red, long double iznos) {
    racuni().setCell(stupac, red, BrojUIznos(Zaokruzi2(iznos)));
}

bool ObrazacOpzStat::racunIzmijenjen(int stupac, int red, QString& vrijednost) {
    switch (stupac) {
        case RValuta:
            if (vrijednost.trimmed().isEmpty()) return false;
            racuni().setCell(RDana, red, DanaIzmedju(vrijednost, k<EditControl>(ob(28)).text()));
            return true;
        case RDana:
            return !vrijednost.trimmed().isEmpty();
        case RIznos:
        case RPdv:
            upisiIznos(RSPdv, red, iznos(RIznos, red) + iznos(RPdv, red));
            // Column 14 follows as well: the unpaid part of a changed
            // invoice would otherwise stay as it was.
            upisiIznos(RNeplaceno, red, iznos(RSPdv, red) - iznos(RPlaceno, red));
            return true;
        case RSPdv:
        case RPlaceno:
            upisiIznos(RNeplaceno, red, iznos(RSPdv, red) - iznos(RPlaceno, red));
            return true;
        default:
            return true;
    }
}

bool ObrazacOpzStat::kupacIzmijenjen(int stupac, int, QString& vrijednost) {
    if (stupac != KPorezniBroj) return true;
    if (vrijednost.isEmpty()) return false;
    // The three findings only warn: a foreign number is kept as typed.
    if (vrijednost.size() == 11 && !OibIspravan(vrijednost)) throw Error(S("OIB nije dobar"));
    if (vrijednost.size() > 11) throw Error(S("OIB ima preko 11 znakova."));
    if (vrijednost.size() < 11) throw Error(S("OIB ima manje od 11 znakova."));
    return true;
}

void ObrazacOpzStat::ppo_1_sg_plusClick() {
    Grid& g = kupci();
    if (g.rowCount() == 2 && g.cell(KRbr, 1).isEmpty()) throw Error(S("Prvi red nije popunjen"));
    const int zadnji = g.rowCount() - 1;
    const int sifra = g.cell(KSifra, zadnji).toInt();
    const int broj = g.cell(KRbr, zadnji).toInt();
    g.insertRows(g.rowCount());
    const int novi = g.rowCount() - 1;
    g.setCell(KSifra, novi, QString::number(sifra + 1));
    g.setCell(KRbr, novi, QString::number(broj + 1));
    g.setCurrentCell(KOznaka, novi);
}

void ObrazacOpzStat::ppo_1_sg_minusClick() {
    Grid& g = kupci();
    const int red = g.currentRow();
    if (red < 1 || red >= g.rowCount()) return;
    const QString sifra = g.cell(KSifra, red);
    if (sifra.isEmpty()) return;
    const Grid& r = racuni();
    for (int i = 0; i < r.rowCount(); ++i)
        if (r.cell(RSifra, i) == sifra)
            throw Error(
                S("Prije brisanja reda treba obrisati sve redove iz donje tablice s istom "
                  "šifrom."));
    if (g.rowCount() == 2) {
        for (int c = 0; c < KStupaca; ++c) g.setCell(c, 1, QString());
        g.setCell(KSifra, 1, kPrvaSifra);
        g.setCell(KRbr, 1, S("1"));
        return;
    }
    g.removeRows(red);
}

void ObrazacOpzStat::numeriraj1Click() {
    Grid& g = kupci();
    for (int r = 1; r < g.rowCount(); ++r) g.setCell(KRbr, r, QString::number(r));
}

void ObrazacOpzStat::traziSfrClick() {
    const Grid& g = kupci();
    const int red = g.currentRow();
    if (red < 1 || red >= g.rowCount()) return;
    const QString sifra = g.cell(KSifra, red);
    Grid& r = racuni();
    for (int i = 0; i < r.rowCount(); ++i)
        if (!sifra.isEmpty() && r.cell(RSifra, i) == sifra) {
            r.setCurrentCell(RBroj, i);
            return;
        }
}

void ObrazacOpzStat::fcShapeBtn1Click() {
    const Grid& g = kupci();
    const int odabran = g.currentRow();
    if (odabran < 1 || odabran >= g.rowCount())
        throw Error(S("Nije odabran subjekt iz gornje tablice."));
    const QString sifra = g.cell(KSifra, odabran);
    if (sifra.size() != 5) return;
    Grid& r = racuni();
    const auto imaRedova = [&r](const QString& s) {
        for (int i = 0; i < r.rowCount(); ++i)
            if (r.cell(RSifra, i) == s) return true;
        return false;
    };
    QString prethodna;
    if (g.rowCount() == 2)
        prethodna = sifra;
    else if (odabran > 1)
        prethodna = g.cell(KSifra, odabran - 1);
    if (!prethodna.isEmpty() && prethodna != sifra && !imaRedova(prethodna))
        throw Error(S("Prije unosa ove šifre potrebno je unijeti prethodnu šifru!!!"));

    int novi = -1;
    if (r.rowCount() == 0 || r.cell(RSifra, 0).isEmpty()) {
        if (r.rowCount() < 2) r.setRowCount(2);
        r.setCell(RRbr, 0, S("1"));
        r.setCell(RSifra, 0, sifra);
        r.setCell(RRbr, 1, kUkupnoRed);
        r.setCell(RSifra, 1, sifra);
        novi = 0;
    } else if (imaRedova(sifra)) {
        int ukupno = -1;
        for (int i = 0; i < r.rowCount(); ++i)
            if (r.cell(RSifra, i) == sifra) ukupno = i;
        r.insertRows(ukupno);
        r.setCell(RSifra, ukupno, sifra);
        const int iznad = ukupno > 0 ? r.cell(RRbr, ukupno - 1).toInt() : 0;
        r.setCell(RRbr, ukupno, QString::number(iznad + 1));
        novi = ukupno;
    } else {
        novi = r.rowCount();
        r.insertRows(novi, 2);
        r.setCell(RRbr, novi, S("1"));
        r.setCell(RSifra, novi, sifra);
        r.setCell(RRbr, novi + 1, kUkupnoRed);
        r.setCell(RSifra, novi + 1, sifra);
    }
    r.setCurrentCell(RBroj, novi);
}

void ObrazacOpzStat::fcShapeBtn2Click() {
    Grid& r = racuni();
    const int red = r.currentRow();
    if (red < 0 || red >= r.rowCount()) return;
    if (r.rowCount() == 2) {
        for (int i = 0; i < 2; ++i)
            for (int c = 0; c < RStupaca; ++c) r.setCell(c, i, QString());
        return;
    }
    if (r.cell(RRbr, red) == kUkupnoRed) throw Error(S("Red s \"Ukupno\" ne možete obrisati."));
    const QString sifra = r.cell(RSifra, red);
    const bool gore = red > 0 && r.cell(RSifra, red - 1) == sifra;
    const bool dolje = red + 1 < r.rowCount() && r.cell(RSifra, red + 1) == sifra;
    if (gore && dolje) {
        r.removeRows(red);
    } else if (!gore && dolje && r.cell(RRbr, red + 1) == kUkupnoRed) {
        r.removeRows(red, 2);
    }
}

void ObrazacOpzStat::fcShapeBtn3Click() {
    Grid& r = racuni();
    const int red = r.currentRow();
    const QString sifra = red >= 0 && red < r.rowCount() ? r.cell(RSifra, red) : QString();
    if (sifra.isEmpty()) throw Error(S("Nije upisana šifra."));
    int prvi = -1, zadnji = -1;
    for (int i = 0; i < r.rowCount(); ++i)
        if (r.cell(RSifra, i) == sifra) {
            if (prvi < 0) prvi = i;
            zadnji = i;
        }
    if (r.cell(RRbr, zadnji) != kUkupnoRed) throw Error(S("Nije dodano ukupno."));
    QList<QStringList> blok;
    for (int i = prvi; i <= zadnji; ++i) blok << r.rowCells(i);
    const QStringList ukupno = SaZbrojevima(blok).last();
    for (int c = RIznos; c <= RNeplaceno; ++c) r.setCell(c, zadnji, ukupno[c]);
}

void ObrazacOpzStat::numeriraj2Click() {
    Grid& r = racuni();
    int broj = 1;
    for (int i = 0; i < r.rowCount(); ++i) {
        if (r.cell(RSifra, i).isEmpty()) continue;
        if (r.cell(RRbr, i) == kUkupnoRed) {
            broj = 1;
        } else {
            r.setCell(RRbr, i, QString::number(broj++));
        }
    }
}

void ObrazacOpzStat::fcShapeBtn6Click() {
    Grid& u = ukupno();
    for (int c = RIznos; c <= RNeplaceno; ++c) u.setCell(c, 0, QString());
    QList<QStringList> redovi;
    for (int i = 0; i < racuni().rowCount(); ++i) redovi << racuni().rowCells(i);
    const QList<long double> z = UkupnoIzvjesca(redovi);
    for (int c = RIznos; c <= RNeplaceno; ++c) u.setCell(c, 0, BrojUIznos(z[c]));
}

void ObrazacOpzStat::dokumentNov() {
    resetirajTablice();
    datumiUPolja();
    datumPrimitka();
}

void ObrazacOpzStat::dokumentProcitan() {
    // A document read into the tables: the invoice table keeps its two rows,
    // the fixed captions stand again, and the days are whole numbers.
    if (racuni().rowCount() < 2) racuni().setRowCount(2);
    if (kupci().rowCount() == 2 && kupci().rowCells(1).join(QString()).isEmpty()) {
        kupci().setCell(KRbr, 1, S("1"));
        kupci().setCell(KSifra, 1, kPrvaSifra);
    }
    ukupno().setCell(0, 0, S("Ukupno:"));
    tablicaIII().setCell(0, kRedIII, S("1."));
    for (Grid* g : {&kupci(), &racuni(), &ukupno()})
        for (int r = g->fixedRows(); r < g->rowCount(); ++r)
            if (g->colCount() > 4 && g->cell(4, r).contains(u'.'))
                g->setCell(4, r, g->cell(4, r).remove(u'.'));
}

}  // namespace veltrano::opz_stat

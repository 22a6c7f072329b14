#include "forms/vat/pdv_2023/pdv_2023_ispis.h"

#include <algorithm>

#include "common/datoteke.h"
#include "forms/vat/pdv_2023/pdv_2023.h"
#include "forms/vat/pdv_stranica.h"
#include "platform/base/clock.h"
#include "platform/controls/registry.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"

namespace veltrano::vat {
namespace {

using report::Align;
using report::Band;
using report::Font;
using report::Item;

const QString kPolje15 = QStringLiteral("pdv_15_");
const QString kOznaka15 = QStringLiteral("pp_pdv_15_");

QString oznaka15(int n) {
    return kOznaka15 + QString::number(n);
}

// The columns of the return's table on the 190 mm between the margins.
constexpr double kSirina = 190;
constexpr double kOznakaX = 0, kOznakaW = 10;
constexpr double kTekstX = 10, kTekstW = 110;
constexpr double kOsnovicaX = 120, kIznosW = 35;
constexpr double kPorezX = 155;
constexpr double kSlova = 7;  // points of the lines' texts
// The headless measure runs narrower than the drawn fonts: rows are sized
// for the lines the drawn text may take.
constexpr double kRezerva = 0.82;
const QString kSivo = QStringLiteral("#e6e6e6");
const QString kTamnije = QStringLiteral("#cccccc");

double visinaReda(const QString& tekst, bool podebljano) {
    Font f;
    f.size = kSlova;
    f.bold = podebljano;
    const report::ApproximateMetrics m;
    const int redaka =
        static_cast<int>(report::wrapText(tekst, f, (kTekstW - 3) * kRezerva, m).size());
    return std::max(5.0, redaka * m.lineHeight(f) + 1.6);
}

// A text in its cell, centred from top to bottom.
Item& tekstUCeliji(Band& b, const QString& ime, double x, double y, double w, double h,
                   const QString& tekst, double velicina, bool podebljano = false) {
    Font f;
    f.size = velicina;
    f.bold = podebljano;
    const report::ApproximateMetrics m;
    const int redaka = std::max<int>(
        1, static_cast<int>(report::wrapText(tekst, f, (w - 2) * kRezerva, m).size()));
    const double vis = redaka * m.lineHeight(f);
    Item& it = b.label(ime, x + 1, y + std::max(0.3, (h - vis) / 2), w - 2, vis + 0.5, tekst);
    it.setSize(velicina).setBold(podebljano).setWordWrap();
    return it;
}

Item& iznosUCeliji(Band& b, int polje, double x, double y, double h) {
    return tekstUCeliji(b, oznaka15(polje), x, y, kIznosW, h, {}, 8).setAlign(Align::Right);
}

// The frame of a table row: its cells and their separating lines.
void okvirReda(Band& b, double y, double h, const QString& ispuna, bool imaOsnovicu,
               bool imaPorez) {
    b.shape({}, report::ShapeKind::Rectangle, 0, y, kSirina, h).setFill(ispuna);
    if (!imaOsnovicu)
        b.shape({}, report::ShapeKind::Rectangle, kOsnovicaX, y, kIznosW, h).setFill(kTamnije);
    if (!imaPorez)
        b.shape({}, report::ShapeKind::Rectangle, kPorezX, y, kIznosW, h).setFill(kTamnije);
    for (double x : {kTekstX, kOsnovicaX, kPorezX}) b.vline({}, x, y, h);
}

// The heading row of a table: the two amount columns' titles.
double zaglavljeTablice(Band& b, double y, const QString& osnovica, const QString& porez) {
    const double h = 8;
    b.shape({}, report::ShapeKind::Rectangle, 0, y, kSirina, h).setFill(kSivo);
    for (double x : {kTekstX, kOsnovicaX, kPorezX}) b.vline({}, x, y, h);
    tekstUCeliji(b, {}, kTekstX, y, kTekstW, h, QStringLiteral("OPIS"), 7.5, true)
        .setAlign(Align::Center);
    tekstUCeliji(b, {}, kOsnovicaX, y, kIznosW, h, osnovica, 7, true).setAlign(Align::Center);
    tekstUCeliji(b, {}, kPorezX, y, kIznosW, h, porez, 7, true).setAlign(Align::Center);
    return y + h;
}

// The lines of the return from index prvi to the one before kraj; returns
// the height below the last.
double redciTablice(Band& b, double y, int prvi, int kraj) {
    const auto& redci = RedciPdv2023();
    for (int i = prvi; i < kraj; ++i) {
        const RedakPdv2023& r = redci[i];
        // Part totals and the grand total stand out; their marks are Roman.
        const bool zbroj = r.oznaka.isEmpty() || !r.oznaka.front().isDigit();
        const QString tekst = QString(r.tekst).replace(u'\n', u' ');
        const double h = visinaReda(tekst, zbroj);
        okvirReda(b, y, h, zbroj ? kSivo : QString(), r.osnovica, r.porez);
        tekstUCeliji(b, {}, kOznakaX, y, kOznakaW, h, r.oznaka, kSlova, zbroj);
        tekstUCeliji(b, {}, kTekstX, y, kTekstW, h, tekst, kSlova, zbroj);
        if (r.osnovica) iznosUCeliji(b, r.osnovica, kOsnovicaX, y, h).setBold(zbroj);
        if (r.porez) iznosUCeliji(b, r.porez, kPorezX, y, h).setBold(zbroj);
        y += h;
    }
    return y;
}

int indeksOznake(const QString& oznaka) {
    const auto& r = RedciPdv2023();
    const auto it = std::find_if(r.begin(), r.end(),
                                 [&](const RedakPdv2023& red) { return red.oznaka == oznaka; });
    return static_cast<int>(it - r.begin());
}

Item& sitno(Band& b, double x, double y, double w, const QString& tekst) {
    return b.label({}, x, y, w, 3.5, tekst).setSize(6.5);
}

// A framed box of the header with its caption, a value and the identifier beside it.
void okvirObveznika(Band& b, double y, double h, const QString& opis, int naziv, int oib) {
    b.shape({}, report::ShapeKind::Rectangle, 0, y, kSirina, h);
    b.vline({}, 140, y, h);
    sitno(b, 1.5, y + 1, 135, opis);
    b.label(oznaka15(naziv), 1.5, y + 5, 136, h - 6).setSize(9).setBold().setWordWrap();
    sitno(b, 141.5, y + 1, 47, QStringLiteral("OIB / PDV identifikacijski broj:"));
    b.label(oznaka15(oib), 141.5, y + 5, 47, 5).setSize(10).setBold();
}

void podnozjeStranice(Band& b, double y, int stranica) {
    b.hline({}, 0, y, kSirina).setPen(0.1);
    sitno(b, 0, y + 1, 120, QStringLiteral("Obrazac PDV – prijava poreza na dodanu vrijednost"));
    b.label({}, 140, y + 1, 50, 3.5, QStringLiteral("Stranica %1 od 2").arg(stranica))
        .setSize(6.5)
        .setAlign(Align::Right);
}

void prvaStranica(report::SubReport& sr) {
    Band& b = sr.detail;
    b.height = 277;
    b.label({}, 0, 0, 100, 4, QStringLiteral("POREZNA UPRAVA")).setSize(7).setBold();
    b.label({}, 150, 0, 40, 5, QStringLiteral("Obrazac PDV"))
        .setSize(10)
        .setBold()
        .setAlign(Align::Right);

    okvirObveznika(b, 6, 16, QStringLiteral("Porezni obveznik (ime i prezime / naziv, adresa):"), 1,
                   7);
    okvirObveznika(b, 22, 14, QStringLiteral("Porezni zastupnik (ime i prezime / naziv, adresa):"),
                   8, 14);
    b.shape({}, report::ShapeKind::Rectangle, 0, 36, kSirina, 10);
    sitno(b, 1.5, 37, 60, QStringLiteral("Nadležna ispostava Porezne uprave:"));
    b.label(oznaka15(16), 1.5, 41, 110, 4.5).setSize(8.5).setBold();
    sitno(b, 114, 37, 40, QStringLiteral("Područni ured:"));
    b.label(oznaka15(15), 114, 41, 50, 4.5).setSize(8.5).setBold();
    b.vline({}, 112, 36, 10);
    b.vline({}, 166, 36, 10);
    sitno(b, 167.5, 37, 22, QStringLiteral("Šifra ispostave:"));
    b.label(oznaka15(17), 167.5, 41, 21, 4.5).setSize(8.5).setBold();

    b.label({}, 0, 50, kSirina, 7, QStringLiteral("PRIJAVA POREZA NA DODANU VRIJEDNOST"))
        .setSize(13)
        .setBold()
        .setAlign(Align::Center);
    b.label({}, 35, 59, 33, 5, QStringLiteral("za razdoblje od")).setSize(9).setAlign(Align::Right);
    b.label(oznaka15(18), 69, 59, 18, 5).setSize(9).setBold().setAlign(Align::Center);
    b.hline({}, 69, 64, 18).setPen(0.1);
    b.label({}, 87, 59, 8, 5, QStringLiteral("do")).setSize(9).setAlign(Align::Center);
    b.label(oznaka15(19), 95, 59, 18, 5).setSize(9).setBold().setAlign(Align::Center);
    b.hline({}, 95, 64, 18).setPen(0.1);
    b.label(oznaka15(20), 113, 59, 13, 5).setSize(9).setBold().setAlign(Align::Right);
    b.hline({}, 113, 64, 13).setPen(0.1);
    b.label({}, 126, 59, 30, 5, QStringLiteral(". godine")).setSize(9);
    sitno(b, 0, 66, kSirina, QStringLiteral("Iznosi u eurima i centima"))
        .setItalic()
        .setAlign(Align::Right);

    const double y = zaglavljeTablice(b, 70, QStringLiteral("VRIJEDNOST"), QStringLiteral("PDV"));
    redciTablice(b, y, 0, indeksOznake(QStringLiteral("III.")));
    podnozjeStranice(b, 271, 1);
}

double dioVI(Band& b, double y) {
    struct Red {
        const char* oznaka;
        const char* tekst;
        int polje;
    };
    // clang-format off
    static const Red redci[] = {
        {"1.", "ZA ISPRAVAK PRETPOREZA (UKUPNO 1.1.+1.2.+1.3.+1.4.+1.5.)", 114},
        {"1.1.", "NABAVA NEKRETNINA", 115},
        {"1.2.", "NABAVA OSOBNIH AUTOMOBILA I DRUGIH SREDSTAVA ZA OSOBNI PRIJEVOZ", 117},
        {"1.3.", "PRODAJA OSOBNIH AUTOMOBILA I DRUGIH SREDSTAVA ZA OSOBNI PRIJEVOZ", 118},
        {"1.4.", "NABAVA OSTALE DUGOTRAJNE IMOVINE", 119},
        {"1.5.", "PRODAJA OSTALE DUGOTRAJNE IMOVINE", 120},
        {"2.", "OTUĐENJE/STJECANJE GOSPODARSKE CJELINE ILI POGONA", 121},
        {"3.", "UKUPNO PRIMLJENE USLUGE OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH (EU + TREĆE ZEMLJE)", 130},
        {"4.", "UKUPNO OBAVLJENE USLUGE POREZNIM OBVEZNICIMA BEZ SJEDIŠTA U RH (EU + TREĆE ZEMLJE)", 131},
        {"5.", "PRIMLJENA DOBRA IZ EU U OKVIRU TROSTRANOG POSLA", 148},
        {"6.", "POSTUPAK OPOREZIVANJA PREMA NAPLAĆENIM NAKNADAMA", 132},
    };
    // clang-format on
    const double h0 = 8;
    b.shape({}, report::ShapeKind::Rectangle, 0, y, kSirina, h0).setFill(kSivo);
    for (double x : {kTekstX, kOsnovicaX, kPorezX}) b.vline({}, x, y, h0);
    tekstUCeliji(b, {}, kOznakaX, y, kOznakaW, h0, QStringLiteral("VI."), kSlova, true);
    tekstUCeliji(b, {}, kTekstX, y, kTekstW, h0, QStringLiteral("OSTALI PODACI"), kSlova, true);
    b.shape({}, report::ShapeKind::Rectangle, kPorezX, y, kIznosW, h0).setFill(kTamnije);
    tekstUCeliji(b, {}, kOsnovicaX, y, kIznosW, h0,
                 QStringLiteral("Vrijednost isporuke iznos u eurima i centima"), 6, true)
        .setAlign(Align::Center);
    y += h0;
    for (const Red& r : redci) {
        const QString tekst = QString::fromUtf8(r.tekst);
        const double h = visinaReda(tekst, false);
        okvirReda(b, y, h, {}, true, false);
        tekstUCeliji(b, {}, kOznakaX, y, kOznakaW, h, QString::fromUtf8(r.oznaka), kSlova);
        tekstUCeliji(b, {}, kTekstX, y, kTekstW, h, tekst, kSlova);
        Item& iznos = iznosUCeliji(b, r.polje, kOsnovicaX, y, h);
        if (r.polje == 132) iznos.setAlign(Align::Center).setBold();
        y += h;
    }
    return y;
}

// The refund choice: a box, its name and its amount for each kind.
double povrat(Band& b, double y) {
    b.label({}, 0, y, kSirina, 4,
            QStringLiteral("Ako je iznos pod IV. za povrat, porezni obveznik traži:"))
        .setSize(7.5)
        .setBold();
    y += 5;
    struct Vrsta {
        const char* kutija;
        const char* tekst;
        int polje;
    };
    static const Vrsta vrste[] = {{"lb_cb_pov_15", "POVRAT", 100},
                                  {"lb_cb_pre_15", "PREDUJAM", 101},
                                  {"lb_cb_ust_15", "USTUP POVRATA", 102}};
    double x = 0;
    for (const Vrsta& v : vrste) {
        b.checkBox(QString::fromLatin1(v.kutija), x, y + 0.5, 3.5);
        b.label({}, x + 5, y + 0.5, 28, 4, QString::fromLatin1(v.tekst)).setSize(7.5);
        b.shape({}, report::ShapeKind::Rectangle, x + 30, y - 0.5, 30, 5.5);
        b.label(oznaka15(v.polje), x + 31, y + 0.5, 28, 4).setSize(8).setAlign(Align::Right);
        x += 64;
    }
    y += 7;
    sitno(b, 0, y + 0.5, 30, QStringLiteral("Broj računa povrata:"));
    b.label(oznaka15(150), 30, y, 100, 4.5).setSize(8.5).setBold();
    b.hline({}, 30, y + 4.5, 100).setPen(0.1);
    return y + 8;
}

void drugaStranica(report::SubReport& sr) {
    Band& b = sr.detail;
    b.height = 277;
    b.label({}, 150, 0, 40, 5, QStringLiteral("Obrazac PDV"))
        .setSize(10)
        .setBold()
        .setAlign(Align::Right);
    b.label(QStringLiteral("pp_pdv_15_obveznik_2"), 0, 0, 145, 4).setSize(7.5).setBold();

    double y = zaglavljeTablice(b, 7, QStringLiteral("VRIJEDNOST"), QStringLiteral("PRETPOREZ"));
    y = redciTablice(b, y, indeksOznake(QStringLiteral("III.")),
                     static_cast<int>(RedciPdv2023().size()));
    y = dioVI(b, y + 3);
    y = povrat(b, y + 3);

    b.shape({}, report::ShapeKind::Rectangle, 0, y, kSirina, 24);
    b.vline({}, 95, y, 24);
    sitno(b, 1.5, y + 1, 90, QStringLiteral("OBRAČUN SASTAVIO (ime i prezime):"));
    b.label(oznaka15(111), 1.5, y + 5, 90, 5).setSize(9).setBold();
    sitno(b, 1.5, y + 12, 40, QStringLiteral("Nadnevak:"));
    b.label(oznaka15(108), 1.5, y + 16, 90, 5).setSize(9).setBold();
    sitno(b, 96.5, y + 1, 90, QStringLiteral("Potpis odgovorne osobe:"));
    b.hline({}, 110, y + 17, 70).setPen(0.1);
    b.label({}, 96.5, y + 18, 12, 4, QStringLiteral("M. P.")).setSize(7);
    y += 27;

    sitno(b, 0, y, 60, QStringLiteral("Zaposlenik drugog subjekta:"));
    b.checkBox(oznaka15(140), 33, y, 3);
    sitno(b, 40, y, 10, QStringLiteral("OIB:"));
    b.label(oznaka15(141), 47, y - 0.3, 30, 4).setSize(8);
    sitno(b, 80, y, 20, QStringLiteral("Naziv / ime:"));
    b.label(QStringLiteral("pp_pdv_15_subjekt"), 96, y - 0.3, 94, 4).setSize(8);

    podnozjeStranice(b, 271, 2);
}

QString tekstPolja(const ControlRegistry& k, const QString& ime) {
    if (const auto* e = k.find<EditControl>(ime)) return e->text().trimmed();
    return {};
}

bool oznaceno(const ControlRegistry& k, const QString& ime) {
    const auto* c = k.find<CheckBoxControl>(ime);
    return c && c->checked();
}

QString dan(const ControlRegistry& k, const QString& ime) {
    const auto* d = k.find<DateControl>(ime);
    if (!d || !d->date().isValid()) return {};
    return QStringLiteral("%1.%2.").arg(d->date().day()).arg(d->date().month());
}

QString p15(int n) {
    return kPolje15 + QString::number(n);
}

// The name of the taxpayer or representative: first name and surname, or the company.
QString imeIliNaziv(const ControlRegistry& k, bool osoba, int naziv, int ime, int prezime) {
    if (osoba) return tekstPolja(k, p15(ime)) + u' ' + tekstPolja(k, p15(prezime));
    return tekstPolja(k, p15(naziv));
}

}  // namespace

std::unique_ptr<report::Report> IzvjestajPdv() {
    auto r = std::make_unique<report::Report>(QStringLiteral("rpPDV"));
    r->margins = {10, 10, 10, 10};
    prvaStranica(r->addSubReport(QStringLiteral("sr_pdv_15_1")));
    drugaStranica(r->addSubReport(QStringLiteral("sr_pdv_15_2")));
    r->hideAllSubReports();
    return r;
}

void PoljaUIzvjestaj(report::Report& report, const ControlRegistry& kontrole,
                     const QString& prefiksPolja, const QString& prefiksOznake, int broj) {
    for (int n = 1; n <= broj; ++n) {
        const Control* c = kontrole.find(prefiksPolja + QString::number(n));
        const QString oznaka = prefiksOznake + QString::number(n);
        if (!c || !report.item(oznaka)) continue;
        switch (c->kind()) {
            case ControlKind::Edit:
                report.setText(oznaka, static_cast<const EditControl*>(c)->text().trimmed());
                break;
            case ControlKind::Amount:
                report.setText(oznaka, static_cast<const AmountControl*>(c)->text());
                break;
            case ControlKind::Date:
                report.setText(oznaka, static_cast<const DateControl*>(c)->text());
                break;
            case ControlKind::CheckBox:
                report.setChecked(oznaka, static_cast<const CheckBoxControl*>(c)->checked());
                break;
            default:
                break;
        }
    }
}

QString RedakObveznika(const QString& ime, const QString& mjesto, const QString& ulica,
                       const QString& broj) {
    QString s =
        QString(ime + QStringLiteral(" / ") + mjesto + QStringLiteral(" / ") + ulica + u' ' + broj)
            .trimmed();
    for (int i = 0; i < 2; ++i) s.remove(QStringLiteral("/  /"), Qt::CaseInsensitive);
    return s.trimmed();
}

QString Ispis_pdv_15(report::Report& report, const ControlRegistry& k) {
    PoljaUIzvjestaj(report, k, kPolje15, kOznaka15, 150);
    report.setText(oznaka15(18), dan(k, p15(18)));
    report.setText(oznaka15(19), dan(k, p15(19)));

    const QString obveznik =
        RedakObveznika(imeIliNaziv(k, oznaceno(k, p15(135)), 1, 2, 3), tekstPolja(k, p15(4)),
                       tekstPolja(k, p15(5)), tekstPolja(k, p15(6)));
    report.setText(oznaka15(1), obveznik);
    report.setText(QStringLiteral("pp_pdv_15_obveznik_2"), obveznik);
    report.setText(oznaka15(7), tekstPolja(k, p15(oznaceno(k, p15(134)) ? 133 : 7)));

    const bool zastupnik = oznaceno(k, p15(136));
    report.setText(oznaka15(8),
                   zastupnik ? RedakObveznika(imeIliNaziv(k, oznaceno(k, p15(138)), 8, 9, 10),
                                              tekstPolja(k, p15(11)), tekstPolja(k, p15(12)),
                                              tekstPolja(k, p15(13)))
                             : QString());
    report.setText(oznaka15(14),
                   zastupnik ? tekstPolja(k, p15(oznaceno(k, p15(137)) ? 139 : 14)) : QString());

    report.setText(oznaka15(111),
                   QString(tekstPolja(k, p15(103)) + u' ' + tekstPolja(k, p15(104))).trimmed());

    const auto* vrsta = k.find<RadioGroupControl>(p15(112));
    const QString odabrano =
        vrsta && vrsta->itemIndex() >= 0 && vrsta->itemIndex() < vrsta->items().size()
            ? vrsta->items()[vrsta->itemIndex()]
            : QString();
    const std::pair<const char*, const char*> kutije[] = {{"lb_cb_pov_15", "POVRAT"},
                                                          {"lb_cb_pre_15", "PREDUJAM"},
                                                          {"lb_cb_ust_15", "USTUP POVRATA"}};
    for (const auto& [kutija, tekst] : kutije)
        report.setChecked(QString::fromLatin1(kutija), odabrano == QLatin1String(tekst));

    const auto* naplacene = k.find<RadioGroupControl>(p15(132));
    report.setText(oznaka15(132), naplacene && naplacene->itemIndex() == 0 ? QStringLiteral("DA")
                                                                           : QStringLiteral("NE"));

    const QString subjekt = oznaceno(k, p15(140))
                                ? imeIliNaziv(k, !oznaceno(k, p15(145)), 144, 142, 143).trimmed()
                                : QString();
    report.setText(QStringLiteral("pp_pdv_15_subjekt"), subjekt);

    for (const char* sr : {"sr_pdv_15_1", "sr_pdv_15_2"})
        if (auto* s = report.subReport(QString::fromLatin1(sr))) s->visible = true;
    return obveznik;
}

QString NazivDokumentaPdv(const StranicaPdv& stranica, const ControlRegistry& kontrole) {
    QString obveznik = tekstPolja(kontrole, stranica.obveznikNaziv);
    if (obveznik.isEmpty())
        obveznik = tekstPolja(kontrole, stranica.obveznikIme) + u' ' +
                   tekstPolja(kontrole, stranica.obveznikPrezime);
    QDate razdoblje;
    if (const auto* d = kontrole.find<DateControl>(stranica.razdoblje)) razdoblje = d->date();
    if (!razdoblje.isValid()) razdoblje = Clock::today();
    return NazivDokumenta(stranica.naslovDokumenta, obveznik, QString::number(razdoblje.year())) +
           u'_' + QString::number(razdoblje.month());
}

}  // namespace veltrano::vat

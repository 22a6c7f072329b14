#include "forms/income/doh_2016/doh_2016_ispis.h"

#include <QDate>
#include <array>

#include "common/okvir_dokument.h"
#include "common/paths.h"
#include "platform/controls/amounts.h"
#include "platform/controls/controls.h"
#include "platform/report/layout_file.h"
#include "platform/report/report.h"

namespace veltrano::doh2016 {
namespace {

using S = QString;

// Which labels show which fields: the family of the window and that of the
// report, and the highest number copied.
struct Prijenos {
    const char* polje;
    const char* labela;
    int zadnji;
};
constexpr std::array<Prijenos, 10> kPrijenosi = {{
    {"DOH1_", "VK1_", 200},
    {"DOH2_", "VK2_", 200},
    {"DOH3_", "VK3_", 200},
    {"DOH4_", "VK4_", 200},
    {"DOH5_", "VK5_", 200},
    {"DOH6_", "VK6_", 200},
    {"DOH7_", "VK7_", 200},
    {"DOH10_", "VK10_", 200},
    {"epom_F_", "epom_", 37},
    {"dpom_F_", "dpom_", 58},
}};

QString tekst(const ControlRegistry& k, const QString& ime) {
    if (const auto* e = k.find<EditControl>(ime)) return e->text();
    return {};
}

QString odabrano(const ControlRegistry& k, const QString& ime) {
    const auto* r = k.find<RadioGroupControl>(ime);
    return r ? r->items().value(r->itemIndex()) : QString();
}

QString datum(const ControlRegistry& k, const QString& ime) {
    const auto* d = k.find<DateControl>(ime);
    return d && d->date().isValid() ? d->date().toString(S("dd.MM.yyyy")) + u'.' : QString();
}

QString spojeno(const QStringList& dijelovi, const QString& razmak) {
    QStringList puni;
    for (const QString& d : dijelovi)
        if (!d.trimmed().isEmpty()) puni << d.trimmed();
    return puni.join(razmak);
}

}  // namespace

QString podizvjestajLista(int list) {
    if (list == kListEpom) return S("rpepom");
    if (list == kListDpom) return S("rpdpom");
    return S("rp_doh_%1").arg(list, 2, 10, QChar(u'0'));
}

std::vector<int> listoviVrste(Vrsta vrsta) {
    switch (vrsta) {
        case Vrsta::Epom:
            return {kListEpom};
        case Vrsta::Dpom:
            return {kListDpom};
        case Vrsta::Doh:
            break;
    }
    return {1, 2, 3, 4, 5, 6, 7, 8, 9};
}

std::vector<int> listoviStranice(int stranica) {
    // Pages 5 and 8 hold fields of two sheets each: 4.3 to 4.5, and part 9.
    static const std::array<std::vector<int>, kBrojStranica> kListovi = {{
        {1},
        {},
        {1},
        {2},
        {3},
        {5, 6},
        {6},
        {7},
        {8, 9},
        {kListEpom},
        {kListDpom},
    }};
    if (stranica < 0 || stranica >= kBrojStranica) return {};
    return kListovi[static_cast<size_t>(stranica)];
}

std::optional<QString> tekstLabele(const Control& polje) {
    switch (polje.kind()) {
        case ControlKind::Edit:
            return static_cast<const EditControl&>(polje).text();
        case ControlKind::Amount: {
            const auto& a = static_cast<const AmountControl&>(polje);
            if (a.value() == 0) return QString();
            // The average rate keeps the decimals it was worked out to.
            if (a.decimals() == 2 && a.name() != u"DOH7_182") return amounts::display(a.value());
            QString t = a.text();
            if (!a.suffix().isEmpty() && t.endsWith(a.suffix())) t.chop(a.suffix().size());
            return t;
        }
        case ControlKind::Date: {
            const QDate d = static_cast<const DateControl&>(polje).date();
            return d.isValid() ? d.toString(S("dd.MM.yyyy")) + u'.' : QString();
        }
        default:
            return std::nullopt;
    }
}

void prepisiLabele(report::Report& r, const ControlRegistry& k) {
    for (const Prijenos& p : kPrijenosi)
        for (int n = 1; n <= p.zadnji; ++n) {
            const Control* c = k.find(QLatin1String(p.polje) + QString::number(n));
            const QString labela = QLatin1String(p.labela) + QString::number(n);
            if (!c || !r.item(labela)) continue;
            if (const auto t = tekstLabele(*c)) r.setText(labela, *t);
        }
}

void sastaviLabele(report::Report& r, const ControlRegistry& k) {
    // The marks drawn round the pensioner's answer, the area and the
    // disability of each row.
    const QString umirovljenik = odabrano(k, S("DOH1_68"));
    const QString podrucje = odabrano(k, S("DOH1_67"));
    r.setVisible(S("VK1_178"), umirovljenik == u"DA");
    r.setVisible(S("VK1_179"), umirovljenik == u"NE");
    r.setVisible(S("VK1_180"), podrucje == u"P1");
    r.setVisible(S("VK1_181"), podrucje == u"P2");
    for (int n = 63; n <= 66; ++n) {
        const auto* c = k.find<CheckBoxControl>(S("DOH1_%1").arg(n));
        r.setVisible(S("VK1_%1").arg(n), c && c->checked());
    }
    // "Ime Prezime / ime roditelja".
    const QString osoba = spojeno({tekst(k, S("DOH1_4")), tekst(k, S("DOH1_45"))}, S(" "));
    const QString roditelj = tekst(k, S("DOH1_46")).trimmed();
    r.setText(S("VK1_4"), roditelj.isEmpty() ? osoba : osoba + S(" / ") + roditelj);
    // Each dependant as name "/" relationship, and the period as the days and
    // months typed.
    for (int i = 0; i < 9; ++i) {
        const int o = 10 * i;
        const QString ime = tekst(k, S("DOH2_%1").arg(178 + i));
        r.setText(S("VK2_%1").arg(1 + o), ime.trimmed().isEmpty()
                                              ? QString()
                                              : ime + u'/' + tekst(k, S("DOH2_%1").arg(1 + o)));
        const auto dio = [&](int n) { return tekst(k, S("DOH2_%1").arg(n + o)); };
        if (!dio(5).trimmed().isEmpty())
            r.setText(S("VK2_%1").arg(5 + o),
                      dio(5) + u' ' + dio(6) + S(" - ") + dio(7) + u' ' + dio(8));
    }
    const auto* dohodak = k.find<AmountControl>(S("DOH4_119"));
    if (dohodak && dohodak->value() == 0) r.setText(S("VK4_119"), S("0,00"));
    // The pensioner's period only for a pensioner.
    const bool period = umirovljenik == u"DA";
    r.setText(S("VK1_51"), period ? datum(k, S("DOH1_51")) : QString());
    r.setText(S("VK1_52"), period ? datum(k, S("DOH1_52")) : QString());
}

void pripremiListove(report::Report& r, const ControlRegistry& k, const std::vector<int>& listovi) {
    r.hideAllSubReports();
    for (int list : listovi)
        if (report::SubReport* sr = r.subReport(podizvjestajLista(list))) sr->visible = true;
    prepisiLabele(r, k);
    sastaviLabele(r, k);
}

std::unique_ptr<report::Report> izvjestajDoh2016() {
    return report::readLayoutFile(paths::MapaIspisa() + S("doh_2016.txt"));
}

QString nazivPdf(const ControlRegistry& k, Vrsta vrsta) {
    return predlozeniNaziv(k, opisDokumenta(vrsta), postavkeDokumenta().redoslijedNaziva);
}

IspisStranice ispisStranice(int stranica) {
    const Vrsta vrsta = vrstaStranice(stranica);
    IspisStranice i;
    i.izvjestaj = izvjestajDoh2016;
    i.pripremi = [vrsta](report::Report& r, const ControlRegistry& k) {
        pripremiListove(r, k, listoviVrste(vrsta));
    };
    i.nazivPdf = [vrsta](const ControlRegistry& k) { return nazivPdf(k, vrsta); };
    return i;
}

}  // namespace veltrano::doh2016

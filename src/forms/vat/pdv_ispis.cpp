/*
 * Turns VAT form pages into filled reports. Two factories bundle three callbacks for a page: load
 * the layout, fill it from the controls, propose a PDF name. The two fills for numbered fields
 * work in passes: PoljaUIzvjestaj copies fields into the labels of the same number, then composed
 * texts overwrite some of those labels, so the copy has to stay first. Sub-reports start hidden
 * and are shown at the end of a fill.
 */
#include "forms/vat/pdv_ispis.h"

#include "common/datoteke.h"
#include "common/paths.h"
#include "forms/vat/pdv_redci.h"
#include "forms/vat/pdv_stranica.h"
#include "platform/base/clock.h"
#include "platform/controls/registry.h"
#include "platform/report/layout_file.h"
#include "platform/report/report.h"

namespace veltrano::vat {
namespace {

// A field that is not found reads as empty text, so callers need one test for both a missing and a
// blank field.
QString tekstPolja(const ControlRegistry& k, const QString& ime) {
    if (const auto* e = k.find<EditControl>(ime)) return e->text().trimmed();
    return {};
}

}  // namespace

std::unique_ptr<report::Report> IzvjestajIzRasporeda(const QString& datoteka) {
    auto r = report::readLayoutFile(paths::MapaIspisa() + datoteka);
    r->hideAllSubReports();
    return r;
}

IspisStranice ispisPdv(const StranicaPdv& stranica, const QString& raspored,
                       std::function<void(report::Report&, const ControlRegistry&)> popuni) {
    IspisStranice i;
    i.izvjestaj = [raspored] { return IzvjestajIzRasporeda(raspored); };
    i.pripremi = [popuni = std::move(popuni)](report::Report& r, const ControlRegistry& k) {
        r.hideAllSubReports();
        popuni(r, k);
    };
    // The page is captured by reference and must outlive the returned callbacks; the layout name
    // and the fill are held by value.
    i.nazivPdf = [&stranica](const ControlRegistry& k) { return NazivDokumentaPdv(stranica, k); };
    return i;
}

void PoljaUIzvjestaj(report::Report& report, const ControlRegistry& kontrole,
                     const QString& prefiksPolja, const QString& prefiksOznake, int broj) {
    for (int n = 1; n <= broj; ++n) {
        const Control* c = kontrole.find(prefiksPolja + QString::number(n));
        const QString oznaka = prefiksOznake + QString::number(n);
        if (!c || !report.item(oznaka)) continue;
        // The casts below rely on kind() matching the control's class. Other kinds, such as radio
        // groups, leave their label to the calling fill.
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
    // With no place, "Alfa /  / Ilica 5" becomes "Alfa  Ilica 5"; with only a name, the first trim
    // leaves "Alfa /  /" and the result is "Alfa". The pattern needs exactly two blanks between
    // the slashes, which is what an empty middle part produces.
    for (int i = 0; i < 2; ++i) s.remove(QStringLiteral("/  /"), Qt::CaseInsensitive);
    return s.trimmed();
}

QString DanIMjesec(const ControlRegistry& k, const QString& polje) {
    const auto* d = k.find<DateControl>(polje);
    // A missing control and an invalid date both give empty text. Numbers are not padded: 5 March
    // gives "5.3.".
    if (!d || !d->date().isValid()) return {};
    return QStringLiteral("%1.%2.").arg(d->date().day()).arg(d->date().month());
}

QString NazivDokumentaPdv(const StranicaPdv& stranica, const ControlRegistry& kontrole) {
    QString obveznik = tekstPolja(kontrole, stranica.obveznikNaziv);
    if (obveznik.isEmpty())
        obveznik = tekstPolja(kontrole, stranica.obveznikIme) + u' ' +
                   tekstPolja(kontrole, stranica.obveznikPrezime);
    QDate razdoblje;
    if (const auto* d = kontrole.find<DateControl>(stranica.razdoblje)) razdoblje = d->date();
    // A missing control leaves the default QDate, which is invalid, so it falls back to today just
    // as an empty field does. The month is not padded: March ends the name in "_3".
    if (!razdoblje.isValid()) razdoblje = Clock::today();
    return NazivDokumenta(stranica.naslovDokumenta, obveznik, QString::number(razdoblje.year())) +
           u'_' + QString::number(razdoblje.month());
}

namespace {

QString oznakaPdvk(int n) {
    return QStringLiteral("pdvkRep") + QString::number(n);
}

}  // namespace

void IspisPdvk(report::Report& r, const ControlRegistry& k) {
    const auto t = [&k](int n) {
        const auto* e = k.find<EditControl>(QStringLiteral("pdvk") + QString::number(n));
        return e ? e->text() : QString();
    };
    // Labels 1, 2, 3, 37, 73, 77 and 91 are overwritten below. Label 37, for example, first
    // receives field 37 and then fields 81 and 82, while field 37 itself ends up in label 73.
    PoljaUIzvjestaj(r, k, QStringLiteral("pdvk"), QStringLiteral("pdvkRep"), 96);
    r.setText(oznakaPdvk(2), DanIMjesec(k, QStringLiteral("pdvk2")));
    r.setText(oznakaPdvk(3), DanIMjesec(k, QStringLiteral("pdvk3")));

    QString obveznik = t(74);
    if (obveznik.isEmpty() && !t(75).isEmpty()) obveznik = t(75) + u' ' + t(76);
    r.setText(oznakaPdvk(1), obveznik);
    // This label's name is not a plain number, so the copy above cannot reach it.
    r.setText(QStringLiteral("pdvkRep1_2"), obveznik);
    r.setText(oznakaPdvk(77), t(77) + QStringLiteral(", ") + t(78) + u' ' + t(79));
    r.setText(oznakaPdvk(37), t(81) + u' ' + t(82));
    // Field 92 wins over 93 and 94. With both 92 and 93 empty the text stays empty, which also
    // clears the bare field 91 that the copy put into the label.
    QString drugi;
    if (!t(92).isEmpty())
        drugi = t(91) + u' ' + t(92);
    else if (!t(93).isEmpty())
        drugi = t(91) + u' ' + t(93) + u' ' + t(94);
    r.setText(oznakaPdvk(91), drugi);
    r.setText(oznakaPdvk(73),
              t(83) + QStringLiteral(" / ") + t(84) + QStringLiteral(" / ") + t(37));

    // The captions of the version, where the form has them.
    if (const auto* v = k.find<ComboControl>(QStringLiteral("cb_pdv_godina"))) {
        const int verzija = v->itemIndex() == 0 ? 0 : 1;
        r.setText(QStringLiteral("ppLabel_II_1"), NatpisII1(verzija));
        r.setText(QStringLiteral("ppLabel_III_1"), NatpisIII1(verzija));
    }

    // Unlike the optional combo above, this group is fetched by reference and has to exist on the
    // page.
    const int povrat = k.get<RadioGroupControl>(QStringLiteral("pdvk48")).itemIndex();
    const char* kutije[] = {"rp_cb_povrat", "rp_cb_predujam", "rp_cb_ustup"};
    // All three boxes are written each time, so refilling a report clears an earlier choice; an
    // index outside 0 to 2 leaves none checked.
    for (int i = 0; i < 3; ++i) r.setChecked(QString::fromLatin1(kutije[i]), povrat == i);

    for (const char* sr : {"pdvk_sr_1", "pdvk_sr_2"})
        if (auto* s = r.subReport(QString::fromLatin1(sr))) s->visible = true;
}

QString NazivPdvk(const ControlRegistry& k, const QString& naslov) {
    const auto tekst = [&k](const char* ime) { return tekstPolja(k, QString::fromLatin1(ime)); };
    // Here field 76 precedes 75, the reverse of the order IspisPdvk prints.
    const QString obveznik = tekst("pdvk74").isEmpty()
                                 ? QString(tekst("pdvk76") + u' ' + tekst("pdvk75"))
                                 : tekst("pdvk74");
    QDate od;
    if (const auto* d = k.find<DateControl>(QStringLiteral("pdvk2"))) od = d->date();
    if (!od.isValid()) od = Clock::today();
    return NazivDokumenta(naslov, obveznik, QString::number(od.year())) + u'_' +
           QString::number(od.month());
}

IspisStranice ispisPdvk(const QString& raspored, const QString& naslov) {
    IspisStranice i;
    i.izvjestaj = [raspored] { return IzvjestajIzRasporeda(raspored); };
    // No hiding step is needed before this fill: the loader has hidden the sub-reports, and the
    // fill shows the same two on every run.
    i.pripremi = IspisPdvk;
    i.nazivPdf = [naslov](const ControlRegistry& k) { return NazivPdvk(k, naslov); };
    return i;
}

QString IspisPdvStari(report::Report& report, const ControlRegistry& k, const IspisStarogPdv& i) {
    // The explicit QString return types matter: if Qt's string builder is enabled, a deduced type
    // would be an unfinished expression referring to temporaries that are already gone.
    const auto p = [&i](int n) -> QString { return i.prefiksPolja + QString::number(n); };
    const auto oznaka = [&i](int n) -> QString { return i.prefiksOznake + QString::number(n); };
    const auto t = [&](int n) -> QString { return tekstPolja(k, p(n)); };

    // The raw copy comes first because labels 1, 8, 18, 19, 85 and 87 get composed text
    // afterwards.
    PoljaUIzvjestaj(report, k, i.prefiksPolja, i.prefiksOznake, i.broj);
    report.setText(oznaka(18), DanIMjesec(k, p(18)));
    report.setText(oznaka(19), DanIMjesec(k, p(19)));

    // The name: first name and surname when a first name is given, else the company.
    const auto ime = [&](int naziv, int imeP, int prezime) -> QString {
        return t(imeP).isEmpty() ? t(naziv) : t(imeP) + u' ' + t(prezime);
    };
    const QString obveznik = RedakObveznika(ime(1, 2, 3), t(4), t(5), t(6));
    report.setText(oznaka(1), obveznik);
    report.setText(i.prefiksOznake + QStringLiteral("obveznik_2"), obveznik);
    report.setText(oznaka(8), RedakObveznika(ime(8, 9, 10), t(11), t(12), t(13)));

    report.setText(oznaka(85), QString(t(85) + u' ' + t(86)).trimmed());
    QString kontakt =
        QString(t(87) + QStringLiteral(" / ") + t(88) + QStringLiteral(" / ") + t(89)).trimmed();
    // An empty middle part leaves "/  /", which is dropped; with all three parts empty the trimmed
    // text is exactly that, so the label ends up empty.
    kontakt.remove(QStringLiteral("/  /"), Qt::CaseInsensitive);
    report.setText(oznaka(87), kontakt.trimmed());

    const auto* vrsta = k.find<RadioGroupControl>(p(i.vrstaPovrata));
    // Without the group the index is -1, which matches no box and so clears all three.
    const int odabrano = vrsta ? vrsta->itemIndex() : -1;
    for (int n = 0; n < 3; ++n) report.setChecked(i.kutije[static_cast<size_t>(n)], odabrano == n);

    for (const QString& sr : i.podizvjestaji)
        if (auto* s = report.subReport(sr)) s->visible = true;
    return obveznik;
}

}  // namespace veltrano::vat

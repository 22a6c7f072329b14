#include "common/okvir_dokument.h"
#include "forms/vat/pdv_2010/pdv_2010.h"
#include "forms/vat/pdv_ispis.h"
#include "platform/report/report.h"

// The printed VAT return of page 0: one sub-report of two pages (its title
// band the first, its detail band the second, so that two-sided printing puts
// the return on one sheet), each field in the label of its number.
namespace veltrano::vat {
namespace {

using S = QString;

// The pieces that are filled, joined by the separator: an empty place or
// telephone leaves no stray comma or slash on the form.
QString spojeno(std::initializer_list<QString> dijelovi, const QString& razdjelnik) {
    QStringList s;
    for (const QString& d : dijelovi)
        if (!d.trimmed().isEmpty()) s << d.trimmed();
    return s.join(razdjelnik);
}

}  // namespace

void IspisPdv2010(report::Report& r, const ControlRegistry& k) {
    const auto t = [&k](const char* ime) {
        const auto* e = k.find<EditControl>(S(ime));
        return e ? e->text().trimmed() : S();
    };
    PoljaUIzvjestaj(r, k, S("CE_"), S("lb_"), Stranica2010Za(0).izvjestaj);

    // The company, else the first name and surname; neither leaves the label
    // empty rather than with the name of an earlier print.
    QString obveznik = t("CE_21");
    if (obveznik.isEmpty() && !t("CE_22").isEmpty()) obveznik = t("CE_22") + u' ' + t("CE_59");
    r.setText(S("lb_1"), obveznik);
    r.setText(S("lb_1_2"), obveznik);
    r.setText(S("LB_60"),
              spojeno({t("CE_60"), spojeno({t("CE_61"), t("CE_62")}, S(" "))}, S(", ")));
    r.setText(S("lb_2"), DanIMjesec(k, S("CE_2")));
    r.setText(S("lb_3"), DanIMjesec(k, S("CE_3")));
    r.setText(S("lb_37"), spojeno({t("ce_37"), t("ce_63")}, S(" ")));
    r.setText(S("lb_58"), spojeno({t("CE_64"), t("CE_65"), t("CE_66")}, S(" / ")));

    const auto* povrat = k.find<RadioGroupControl>(S("CE_48"));
    const int odabrano = povrat ? povrat->itemIndex() : -1;
    const char* kutije[] = {"lb_cb_pov", "lb_cb_pre", "lb_cb_ust"};
    for (int i = 0; i < 3; ++i) r.setChecked(S::fromLatin1(kutije[i]), odabrano == i);

    const auto* godina = k.find<ComboControl>(S("cb_pdv_godina"));
    const int verzija = godina ? godina->itemIndex() : 1;
    r.setText(S("ppLabel_II_1"), Pdv2010::natpisII1(verzija));
    r.setText(S("ppLabel_III_1"), Pdv2010::natpisIII1(verzija));

    if (auto* s = r.subReport(S("pdv_sr"))) s->visible = true;
}

IspisStranice IspisStranicePdv2010() {
    IspisStranice i;
    i.izvjestaj = [] { return IzvjestajIzRasporeda(S("pdv_2010.txt")); };
    i.pripremi = [](report::Report& r, const ControlRegistry& k) {
        r.hideAllSubReports();
        IspisPdv2010(r, k);
    };
    // The name "Spremi kao" proposes for the document.
    i.nazivPdf = [](const ControlRegistry& k) {
        static const OpisDokumenta dokument = OpisStranice2010(0).dokument;
        return predlozeniNaziv(k, dokument, postavkeDokumenta().redoslijedNaziva);
    };
    return i;
}

}  // namespace veltrano::vat

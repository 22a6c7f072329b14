#include "forms/profit/predujam/predujam_ispis.h"

#include "common/okvir_dokument.h"
#include "forms/profit/predujam/predujam.h"
#include "platform/controls/controls.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"
#include "platform/report/report.h"

namespace veltrano::predujam {
namespace {

using S = QString;

// The columns as they print, left to right: the four texts, the four
// amounts, then the date.
struct Stupac {
    int stupac;
    double sirina;
    const char* naslov;
};
constexpr Stupac kStupci[] = {
    {PrmNaziv, 45, "Naziv"},
    {PrmAdresa, 40, "Adresa"},
    {PrmMjesto, 30, "Mjesto"},
    {PrmOib, 25, "OIB"},
    {PrmPredujam, 28, "Iznos isplaćenog predujma"},
    {PrmPorez, 31, "Iznos obračunatog poreza na dohodak od kapitala"},
    {PrmUdio, 27, "Iznos ostvarenog udjela u dobiti"},
    {PrmPorezIzuzimanja, 31,
     "Iznos obračunatog poreza na dohodak od kapitala po osnovi izuzimanja"},
    {PrmDatum, 20, "Nadnevak isplaćenog predujma"},
};

// The column headers and the detail of a list whose fields are `prefiks`
// and the column.
void stupci(report::SubReport& sr, const char* prefiks) {
    double x = 0;
    sr.header.height = 16;
    sr.detail.height = 6;
    for (const Stupac& st : kStupci) {
        const S polje = QString::fromLatin1(prefiks) + QString::number(st.stupac);
        sr.header.label(S("lb_") + polje, x, 0, st.sirina, 14, S(st.naslov))
            .setWordWrap()
            .setBold()
            .setSize(7)
            .setAlign(st.stupac >= PrmPredujam && st.stupac <= PrmPorezIzuzimanja
                          ? report::Align::Right
                          : report::Align::Left);
        sr.detail.dataText(polje, x, 0, st.sirina, 5, polje)
            .setSize(8)
            .setAlign(st.stupac >= PrmPredujam && st.stupac <= PrmPorezIzuzimanja
                          ? report::Align::Right
                          : report::Align::Left);
        x += st.sirina;
    }
    sr.header.hline(S("ln_") + QString::fromLatin1(prefiks), 0, 15, x);
}

const Grid* tablica(const ControlRegistry& k, const char* ime) {
    const auto* g = k.find<GridControl>(QString::fromLatin1(ime));
    return g ? &g->grid() : nullptr;
}

S tekst(const ControlRegistry& k, const char* ime) {
    const auto* e = k.find<EditControl>(QString::fromLatin1(ime));
    return e ? e->text() : S();
}

S godina(const ControlRegistry& k) {
    const auto* g = k.find<SpinEditControl>(S("se_godina"));
    return g ? QString::number(g->value()) : S();
}

}  // namespace

std::unique_ptr<report::Report> IzvjestajEvidencije() {
    auto r = std::make_unique<report::Report>(S("rp_evidencija"));
    r->orientation = report::Orientation::Landscape;
    report::SubReport& popis = r->addSubReport(S("rp_evidencija_popis"));
    popis.title.height = 34;
    popis.title.label(S("lb_naslov"), 0, 0, 277, 8, {})
        .setBold()
        .setSize(12)
        .setAlign(report::Align::Center);
    popis.title.label(S("pp_isp_nzv"), 0, 11, 150, 5, {}).setBold();
    popis.title.label(S("pp_isp_adr"), 0, 16, 150, 5, {});
    popis.title.label(S("pp_isp_pbr"), 0, 21, 15, 5, {});
    popis.title.label(S("pp_isp_mjs"), 15, 21, 135, 5, {});
    popis.title.label(S("pp_isp_oib"), 0, 26, 150, 5, {});
    stupci(popis, "p");
    popis.footer.height = 12;
    popis.footer.label(S("lb_potpis"), 200, 0, 77, 5, S("potpis i pečat"))
        .setAlign(report::Align::Center);
    popis.footer.hline(S("ln_potpis"), 200, 0, 77);
    popis.footer.pageNumber(S("lb_stranica"), 0, 6, 277, 5, S("{page}"))
        .setAlign(report::Align::Center);

    report::SubReport& ukupno = r->addSubReport(S("rp_evidencija_ukupno"));
    ukupno.newPage = false;
    ukupno.title.height = 10;
    ukupno.title.label(S("lb_ukupno"), 0, 3, 100, 6, S("UKUPNO:")).setBold().setSize(10);
    stupci(ukupno, "u");
    return r;
}

QString PoljeEvidencije(const Grid& t, int red, const QString& polje) {
    const S p = polje.toLower();
    if (p.size() != 2 || (p[0] != u'p' && p[0] != u'u') || !p[1].isDigit()) return {};
    const int stupac = p[1].digitValue();
    if (stupac > PrmPorezIzuzimanja || red < 0 || red >= t.rowCount()) return {};
    const S v = t.cell(stupac, red);
    return stupac == PrmDatum && !v.isEmpty() ? v + u'.' : v;
}

void PripremiEvidenciju(report::Report& r, const ControlRegistry& k) {
    r.setText(S("lb_naslov"), S("Evidencija o isplaćenom predujmu udjela u dobiti za ") +
                                  godina(k) + S(". godinu"));
    r.setText(S("pp_isp_nzv"), tekst(k, "ed_naziv_isp"));
    r.setText(S("pp_isp_adr"), tekst(k, "ed_adresa_isp"));
    r.setText(S("pp_isp_pbr"), tekst(k, "ed_pbr_isp"));
    r.setText(S("pp_isp_mjs"), tekst(k, "ed_mjesto_isp"));
    r.setText(S("pp_isp_oib"), S("OIB: ") + tekst(k, "ed_oib_isp"));
    // The report reads copies: the tables may change while a preview is open.
    auto primatelji = std::make_shared<Grid>(PrmStupaca, 1);
    auto ukupno = std::make_shared<Grid>(PrmStupaca, 1);
    if (const Grid* g = tablica(k, "sg_primatelji")) {
        primatelji->setRowCount(g->rowCount());
        for (int red = 0; red < g->rowCount(); ++red)
            for (int c = 0; c < PrmStupaca; ++c) primatelji->setCell(c, red, g->cell(c, red));
    }
    PredujamUkupno(*primatelji, *ukupno);
    const auto pipeline = [](std::shared_ptr<Grid> t) {
        return std::make_shared<report::Pipeline>(report::Pipeline::jit(
            0, BrojRedova(*t),
            [t](int red, const QString& p) { return PoljeEvidencije(*t, red, p); }));
    };
    r.subReport(S("rp_evidencija_popis"))->pipeline = pipeline(primatelji);
    r.subReport(S("rp_evidencija_ukupno"))->pipeline = pipeline(ukupno);
}

QString NazivPdfEvidencije(const ControlRegistry& k) {
    return S("Evidencija predujma_") + tekst(k, "ed_naziv_isp") + u'_' + godina(k);
}

}  // namespace veltrano::predujam

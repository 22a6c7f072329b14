#include "forms/levies/tzkd_ispis.h"

#include "common/okvir_dokument.h"
#include "common/paths.h"
#include "forms/levies/tz_stopa.h"
#include "forms/levies/tzkd.h"
#include "platform/controls/amounts.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/report/layout_file.h"
#include "platform/report/report.h"

namespace veltrano::levies {
namespace {

using S = QString;

const S kRazrada = S("rp_tz_razrada");

QString tekst(const ControlRegistry& k, const QString& ime) {
    if (const Control* c = k.find(ime)) return IspisVrijednost(*c);
    return {};
}

// The taxpayer as the returns print it: the name, else first name and surname.
QString obveznikStranice(const ControlRegistry& k, int stranica) {
    return obveznik(k, opisDokumenta(stranica)).trimmed();
}

// Texts joined by ", ", the empty ones left out, so that a missing part
// leaves no stray comma.
QString spojeno(const QStringList& dijelovi) {
    QStringList d;
    for (const QString& t : dijelovi)
        if (!t.trimmed().isEmpty()) d << t.trimmed();
    return d.join(S(", "));
}

// "Mjesto, Ulica 5": a place, a comma and the street with its number.
QString adresa(const ControlRegistry& k, const QString& mjesto, const QString& ulica,
               const QString& broj) {
    return spojeno({tekst(k, mjesto), tekst(k, ulica) + u' ' + tekst(k, broj)});
}

// A rate as the page shows it, without the zeros its long display pads it with.
QString stopaBezNula(const AmountControl& a) {
    QString t = a.text();
    if (!a.suffix().isEmpty() && t.endsWith(a.suffix())) t.chop(a.suffix().size());
    if (t.contains(u',')) {
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u',')) t.chop(1);
    }
    return t;
}

const Grid* grid(const ControlRegistry& k, const QString& ime) {
    const auto* g = k.find<GridControl>(ime);
    return g ? &g->grid() : nullptr;
}

void sastaviTz(report::Report& r, const ControlRegistry& k, int stranica) {
    const QString obv = obveznikStranice(k, stranica);
    if (stranica == TZ) {
        r.setText(S("tz18_rp_3a"), obv);
        r.setText(S("tz18_rp_5a"), adresa(k, S("tz18_5"), S("tz18_23"), S("tz18_24")));
        return;
    }
    if (stranica == TZ1) {
        r.setText(S("tz_rp_3"), obv);
        r.setText(S("tz_rp_5"), adresa(k, S("tz_5"), S("tz_23"), S("tz_24")));
        return;
    }
    // TZ 2: the OIB with the taxpayer and the seat on one line, the period
    // without the year of its first day.
    r.setText(S("tz2_rp_4_OIB"), spojeno({tekst(k, S("tz2_4")), obv,
                                          adresa(k, S("tz2_5"), S("tz2_23"), S("tz2_24"))}));
    r.setText(S("tz2_rp_6_grad"), spojeno({tekst(k, S("tz2_6")), tekst(k, S("tz2_5"))}));
    const QString pocetak = tekst(k, S("tz2_9"));
    r.setText(S("tz2_rp_9_razdoblje"),
              S("od ") + pocetak.left(std::max<qsizetype>(0, pocetak.size() - 6)) + S(" do ") +
                  tekst(k, S("tz2_10")) + S(" godine"));
    r.setText(S("tz2_rp_18_nadnevak"), S("u ") + tekst(k, S("tz2_18")));
    for (const char* n : {"46", "47"}) {
        const auto* c = k.find<CheckBoxControl>(S("tz2_") + QLatin1String(n));
        const bool da = c && c->checked();
        r.setVisible(S("tz2_rp_%1_da").arg(QLatin1String(n)), da);
        r.setVisible(S("tz2_rp_%1_ne").arg(QLatin1String(n)), !da);
    }
}

// TZ 1's breakdown by units: its grid's rows from 1 on, the last (the
// totals) in bold and without activity, place and group.
void razrada(report::Report& r, const ControlRegistry& k) {
    report::SubReport* sr = r.subReport(kRazrada);
    const Grid* g = grid(k, S("sg_razrada"));
    if (!sr || !g || RazradaPrazna(*g)) return;
    sr->visible = true;
    const int redova = g->rowCount() - 1;
    sr->pipeline = std::make_shared<report::Pipeline>(report::Pipeline::jit(
        1, redova, [g](int red, const QString& polje) { return RazradaPolje(*g, red, polje); }));
    const int zadnji = redova;
    sr->onRecord = [&r, zadnji](int red) {
        const bool ukupno = red == zadnji;
        for (const char* polje : {"Sifra", "Djelatnost", "Mjesto", "Skupina", "Razred", "Stopa",
                                  "Prihod", "Obveza", "Placeno", "Platiti", "Preplata"})
            if (report::Item* i = r.item(S("rz_") + QLatin1String(polje))) i->font.bold = ukupno;
        for (const char* ime : {"rz_Djelatnost", "rz_Mjesto", "rz_Skupina"})
            r.setVisible(QLatin1String(ime), !ukupno);
        r.setVisible(S("rz_crta"), red != 1 && !ukupno);
    };
    r.setText(S("lb_tz_razrada_obveznik"), obveznikStranice(k, TZ1));
    const auto* godina = k.find<ComboControl>(S("cb_godina_tz"));
    const QString g2 = !godina || godina->itemIndex() <= 0 ? S("2011") : godina->text();
    r.setText(S("lb_tz_razrada_godina"), S("za ") + g2 + S(". godinu"));
}

// PP-MI-PO's municipality rows; the amounts as the grid shows them.
void ppMiPo(report::Report& r, const ControlRegistry& k) {
    report::SubReport* sr = r.subReport(podizvjestajStranice(PPMIPO));
    const Grid* g = grid(k, S("sg_pp_mi_po"));
    if (!sr || !g) return;
    sr->pipeline = std::make_shared<report::Pipeline>(
        report::Pipeline::jit(0, g->rowCount(), [g](int red, const QString& polje) {
            const QString v = PpMiPoPolje(*g, red, polje);
            const int stupac = polje.right(1).toInt();
            if (stupac < 4 || v.trimmed().isEmpty() || v.trimmed() == S("-")) return v;
            const auto iznos = amounts::tryParseTyped(v);
            return iznos ? amounts::display(*iznos) : v;
        }));
}

}  // namespace

const PrijenosIspisa& prijenosIspisa(int stranica) {
    static const PrijenosIspisa p[BrojStranica] = {
        {S("kd_"), S("kd_r_"), 40},
        {S("tz18_"), S("tz18_rp_"), 40},
        {S("tz_"), S("tz_rp_"), 40},
        {S("Sume"), S("SumeRep"), 25},
        {S("Spom"), S("SpomRep_"), 25},
        {S("hgk_fr_"), S("hgk_rp_"), 27},
        {S("pp_mi_po_"), S("r_pp_mi_po_"), 33},
        {S("tz2_"), S("tz2_rp_"), 75},
    };
    return p[stranica];
}

QString podizvjestajStranice(int stranica) {
    static const char* const imena[BrojStranica] = {"rp_obr_01",       "rp_tz18",   "rp_obr_02",
                                                    "rp_obr_05",       "rp_obr_06", "rp_obr_07",
                                                    "rp_obr_pp_mi_po", "rp_obr_tz2"};
    return QLatin1String(imena[stranica]);
}

QString IspisVrijednost(const Control& polje) {
    switch (polje.kind()) {
        case ControlKind::Edit:
            return static_cast<const EditControl&>(polje).text().trimmed();
        case ControlKind::Label:
            return static_cast<const LabelControl&>(polje).text().trimmed();
        case ControlKind::CheckBox:
            return static_cast<const CheckBoxControl&>(polje).checked() ? S("DA") : S("NE");
        case ControlKind::Memo:
            return static_cast<const MemoControl&>(polje).lines().join(u'\n');
        case ControlKind::Date: {
            const QDate d = static_cast<const DateControl&>(polje).date();
            return d.isValid() ? d.toString(S("dd.MM.yyyy")) + u'.' : QString();
        }
        case ControlKind::Amount: {
            const auto& a = static_cast<const AmountControl&>(polje);
            if (a.value() == 0) return {};
            QString t = a.text();
            if (!a.suffix().isEmpty() && t.endsWith(a.suffix())) t.chop(a.suffix().size());
            return t;
        }
        case ControlKind::Combo:
            return static_cast<const ComboControl&>(polje).text().trimmed();
        default:
            return {};
    }
}

void NapuniLabele(report::Report& r, const ControlRegistry& k, int stranica) {
    const PrijenosIspisa& p = prijenosIspisa(stranica);
    for (int n = 1; n <= p.zadnji; ++n) {
        const Control* c = k.find(p.prozor + QString::number(n));
        const QString polje = p.izvjestaj + QString::number(n);
        if (c && r.item(polje)) r.setText(polje, IspisVrijednost(*c));
    }
    if (stranica == HGK) {
        r.setText(S("hgk_rp_16a"), tekst(k, S("hgk_fr_obveza")));
    } else if (stranica == PPMIPO) {
        if (const Grid* suma = grid(k, S("sg_pp_mi_po_suma")); suma && suma->rowCount() > 0) {
            r.setText(S("r_pp_mi_po_ukupno"), suma->cell(6, 0));
            r.setText(S("r_pp_mi_po_ukupno_osn"), suma->cell(4, 0));
            r.setText(S("r_pp_mi_po_ukupno_obj"), suma->cell(3, 0));
        }
        QString naziv = tekst(k, S("pp_mi_po_1"));
        if (naziv.isEmpty() && !tekst(k, S("pp_mi_po_2")).isEmpty())
            naziv = tekst(k, S("pp_mi_po_2")) + u' ' + tekst(k, S("pp_mi_po_3"));
        r.setText(S("r_pp_mi_po_1"), naziv);
        r.setText(S("r_pp_mi_po_4"), adresa(k, S("pp_mi_po_4"), S("pp_mi_po_5"), S("pp_mi_po_6")));
        const QString od = tekst(k, S("pp_mi_po_30"));
        r.setText(S("r_pp_mi_po_30"), od.mid(5, 2));
        r.setText(S("r_pp_mi_po_31"), od.left(4));
    }
}

QString RazradaPolje(const Grid& razrada, int red, const QString& polje) {
    static const QStringList polja = {S("SIFRA"),   S("DJELATNOST"), S("MJESTO"),  S("SKUPINA"),
                                      S("RAZRED"),  S("STOPA"),      S("PRIHOD"),  S("OBVEZA"),
                                      S("PLACENO"), S("PLATITI"),    S("PREPLATA")};
    const int stupac = polja.indexOf(polje.toUpper());
    if (red <= 0 || red >= razrada.rowCount() || stupac < 0 || stupac >= razrada.colCount())
        return {};
    return razrada.cell(stupac, red);
}

std::unique_ptr<report::Report> IzvjestajTzKd() {
    return report::readLayoutFile(paths::MapaIspisa() + S("tzkd.txt"));
}

void IspisObrasca(report::Report& r, const ControlRegistry& k, int stranica) {
    r.hideAllSubReports();
    for (report::SubReport& sr : r.subReports()) {
        sr.pipeline.reset();
        sr.onRecord = {};
    }
    NapuniLabele(r, k, stranica);
    switch (stranica) {
        case KD:
            for (const char* ime :
                 {"lb_kd_hok", "lb_kd_pok", "lb_kd_uo", "kd_r_1", "kd_r_2", "kd_r_3"})
                r.setVisible(QLatin1String(ime), true);
            break;
        case TZ:
        case TZ2:
            sastaviTz(r, k, stranica);
            break;
        case TZ1:
            sastaviTz(r, k, stranica);
            razrada(r, k);
            break;
        case OKFS: {
            r.setText(S("sumeRep23"), S("U ") + tekst(k, S("sume23")));
            const auto* stopa = k.find<AmountControl>(S("sume9a"));
            r.setText(S("sumeRep9a"), (stopa ? stopaBezNula(*stopa) : QString()) + u'%');
            r.setText(S("sumeRep6a"), S("ZA RAZDOBLJE od: ") + tekst(k, S("SUME6")) + S(" do: ") +
                                          tekst(k, S("SUME7")));
            // The year the year combo gave, else that of the period's start.
            QString godina = tekst(k, S("sume24"));
            if (godina.isEmpty()) godina = GodinaSuma(tekst(k, S("SUME6")));
            r.setText(S("sumeRepZaGodinu"), S("OBRAZAC OKFŠ za ") + godina + S(" godinu"));
            break;
        }
        case SR:
            r.setText(S("SpomRep_3"), obveznikStranice(k, SR));
            r.setText(S("SpomRep_5"), adresa(k, S("Spom5"), S("Spom23"), S("Spom24")));
            break;
        case PPMIPO:
            ppMiPo(r, k);
            break;
        default:
            break;
    }
    if (report::SubReport* sr = r.subReport(podizvjestajStranice(stranica))) sr->visible = true;
}

IspisStranice IspisLevyStranice(int stranica) {
    IspisStranice i;
    i.izvjestaj = [] { return IzvjestajTzKd(); };
    i.pripremi = [stranica](report::Report& r, const ControlRegistry& k) {
        IspisObrasca(r, k, stranica);
    };
    i.nazivPdf = [stranica](const ControlRegistry& k) {
        return predlozeniNaziv(k, opisDokumenta(stranica), postavkeDokumenta().redoslijedNaziva);
    };
    return i;
}

}  // namespace veltrano::levies

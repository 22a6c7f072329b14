#include "forms/profit/pd_2024/pd_2024_ispis.h"

#include "common/datoteke.h"
#include "common/datumi.h"
#include "common/paths.h"
#include "common/pdf_pisac.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"
#include "platform/report/layout_file.h"
#include "platform/report/report.h"

namespace veltrano::pd {
namespace {

const QString kBroj = QStringLiteral("pp_sg_pd_nn_01");
const QString kOpis = QStringLiteral("pp_sg_pd_nn_02");
const QString kIznos = QStringLiteral("pp_sg_pd_nn_03");
const QString kLinije = QStringLiteral("sr_pd_nn_02");
// The description's width on a numbered line.
constexpr double kSirinaOpisa = 125.677;

QString ob(const ControlRegistry& k, int n) {
    if (const auto* e = k.find<EditControl>(QStringLiteral("ob_") + QString::number(n)))
        return e->text().trimmed();
    return {};
}

bool osoba(const ControlRegistry& k) {
    const auto* c = k.find<CheckBoxControl>(QStringLiteral("ob_10"));
    return (c && c->checked()) || (ob(k, 6).isEmpty() && !ob(k, 8).isEmpty());
}

// Each label prefix + column + "_" + row that the layout has gets its cell.
void celijeUOznake(report::Report& r, const QString& prefiks, const Grid& g) {
    for (int red = 0; red < g.rowCount(); ++red)
        for (int s = 0; s < g.colCount(); ++s)
            r.setText(prefiks + QString::number(s) + u'_' + QString::number(red), g.cell(s, red));
}

}  // namespace

const IspisPd& ispisPd2024() {
    static const IspisPd i{
        QStringLiteral("pd_2024.txt"),
        QStringLiteral("pl_obrazac"),
        QStringLiteral("PL_SG_PD_NN_01"),
        QStringLiteral("PL_SG_PD_NN_02"),
        QStringLiteral("PL_SG_PD_NN_03"),
        {QStringLiteral("3."), QStringLiteral("4."), QStringLiteral("34."), QStringLiteral("38."),
         QStringLiteral("49."), QStringLiteral("50."), QStringLiteral("51."),
         QStringLiteral("52.")},
        true,
        true,
        QStringLiteral("PD_"),
        QStringLiteral("Obrazac PD-"),
    };
    return i;
}

const IspisPd& ispisPdNn() {
    static const IspisPd i{
        QStringLiteral("pd_nn_2024.txt"),
        QStringLiteral("pl_pd_nn"),
        QStringLiteral("pl_sg_pd_nn_01"),
        QStringLiteral("pl_sg_pd_nn_02"),
        QStringLiteral("pl_sg_pd_nn_03"),
        {QStringLiteral("3."), QStringLiteral("4."), QStringLiteral("18."), QStringLiteral("II.1."),
         QStringLiteral("II.2."), QStringLiteral("46."), QStringLiteral("52."),
         QStringLiteral("55."), QStringLiteral("58.")},
        false,
        false,
        QStringLiteral("PD_NN_"),
        QStringLiteral("Obrazac PD-NN"),
    };
    return i;
}

std::unique_ptr<report::Report> rp_obrazac(const IspisPd& ispis) {
    return report::readLayoutFile(paths::MapaIspisa() + ispis.raspored);
}

QString ObveznikIspisa(const ControlRegistry& k) {
    const QString naziv = ob(k, 6);
    if (!naziv.isEmpty()) return naziv;
    return QString(ob(k, 8) + u' ' + ob(k, 9)).trimmed();
}

void rp_obrazacBeforePrint(report::Report& r, const IspisPd& ispis, const ControlRegistry& k,
                           const GridoviPd& g) {
    if (report::SubReport* s = r.subReport(kLinije)) {
        const IspisPd* i = &ispis;
        const Grid* obrazac = &g.obrazac;
        report::Report* rp = &r;
        s->pipeline = std::make_shared<report::Pipeline>(report::Pipeline::jit(
            1, g.obrazac.rowCount() - 1, [rp, i, obrazac](int red, const QString& polje) {
                return pl_obrazacGetFieldValue(*rp, *i, *obrazac, red, polje);
            }));
    }
    r.setText(QStringLiteral("pp_4"), DatumRijecimaBezProvjere(ob(k, 4)));
    r.setText(QStringLiteral("pp_5"), DatumRijecimaBezProvjere(ob(k, 5)));
    r.setText(QStringLiteral("pp_6"), ObveznikIspisa(k));
    r.setText(QStringLiteral("pp_7"), ob(k, 7));
    r.setText(QStringLiteral("pp_14"), ob(k, 14));
    celijeUOznake(r, QStringLiteral("pp_"), g.gubitak);
    r.setText(QStringLiteral("pp_datum"), ispis.datum ? ob(k, 16) : QString());
    celijeUOznake(r, QStringLiteral("rp_rd_"), g.darovanja);
}

QString pl_obrazacGetFieldValue(report::Report& r, const IspisPd& ispis, const Grid& obrazac,
                                int red, const QString& polje) {
    const QString p = polje.toUpper();
    if (p == ispis.poljeBroja.toUpper()) {
        const QString broj = obrazac.cell(0, red).trimmed();
        const bool naslov = broj.isEmpty();
        const bool podebljan = naslov || ispis.podebljani.contains(broj);
        for (const QString& ime : {kBroj, kOpis, kIznos})
            if (report::Item* it = r.item(ime)) it->font.bold = podebljan;
        if (ispis.naslovPrekoIznosa) {
            report::Item* opis = r.item(kOpis);
            const report::Item* iznos = r.item(kIznos);
            if (opis) opis->width = kSirinaOpisa + (naslov && iznos ? iznos->width : 0);
            r.setVisible(QStringLiteral("pp_linija1"), !naslov);
            r.setVisible(QStringLiteral("pp_linija2"), !naslov);
        }
        return obrazac.cell(0, red);
    }
    if (p == ispis.poljeOpisa.toUpper()) return obrazac.cell(1, red);
    if (p == ispis.poljeIznosa.toUpper()) return obrazac.cell(2, red);
    return {};
}

QString PdfNazivNoviji(const IspisPd& ispis, const ControlRegistry& k) {
    return PdfNaziv(ispis.prefiksPdf, PdfObveznik(osoba(k), ob(k, 6), ob(k, 8), ob(k, 9)),
                    ob(k, 4));
}

QString PdfNazivDokumenta(const IspisPd& ispis, const ControlRegistry& k) {
    const QString obveznik = osoba(k) ? QString(ob(k, 9) + u' ' + ob(k, 8)).trimmed() : ob(k, 6);
    return NazivDokumenta(ispis.naslovPdf, obveznik, ob(k, 4).right(4)) + QStringLiteral(".pdf");
}

}  // namespace veltrano::pd

#include "forms/assets/di/di_ispis.h"

#include "common/datoteke.h"
#include "common/paths.h"
#include "common/tablice/pretrage.h"
#include "forms/assets/di/di.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/report/layout_file.h"
#include "platform/report/report.h"

namespace veltrano::di {
namespace {

using S = QString;

QString tekst(const ControlRegistry& k, int n) {
    return k.get<EditControl>(QStringLiteral("di_%1").arg(n)).text();
}

// The taxpayer: first name and surname of a person, else the name.
QString obveznik(const ControlRegistry& k) {
    if (k.get<CheckBoxControl>(S("di_4")).checked()) return tekst(k, 2) + u' ' + tekst(k, 3);
    return tekst(k, 1);
}

// The name of the activity of the code; empty when the table lacks it.
QString djelatnost(const QString& sifra) {
    if (sifra.trimmed().isEmpty()) return {};
    try {
        return DjelatnostNaziv(sifra);
    } catch (const Error&) {
        return {};
    }
}

}  // namespace

std::unique_ptr<report::Report> rp_Obrasci() {
    return report::readLayoutFile(paths::MapaIspisa() + S("di.txt"));
}

QList<QStringList> RedciIspisa(const ControlRegistry& k) {
    const Grid& g = k.get<GridControl>(S("sg_DI")).grid();
    QList<QStringList> redci;
    for (int r = kPrviRed; r < g.rowCount(); ++r) {
        QStringList red;
        for (int c = 0; c <= StMetoda; ++c) red << g.cell(c, r);
        redci << red;
    }
    return redci;
}

void Ispis_DI(report::Report& r, const ControlRegistry& k) {
    report::SubReport* sr = r.subReport(S("sr_obrazac_di"));
    if (!sr || !sr->pipeline) throw Error(S("Ispis obrasca DI nije moguć: nema tablice popisa."));
    sr->pipeline->close();
    sr->pipeline->setFileName(r.writeTabFile(S("DI_ispis3.txt"), RedciIspisa(k)));
    r.setText(S("r_DI_nzv_djl"), djelatnost(tekst(k, 22)));
    r.setText(S("r_DI_ime_prz"), obveznik(k));
    r.setText(S("r_DI_adr_prb"), obveznik(k) + S(", ") +
                                     QString(tekst(k, 6) + u' ' + tekst(k, 7)).trimmed() + S(", ") +
                                     tekst(k, 5));
    r.setText(S("r_DI_mbg_pdz"), tekst(k, 8));
    const QDate naDan = k.get<DateControl>(S("di_29")).date();
    r.setText(S("popis"),
              k.get<CheckBoxControl>(S("di_30")).checked()
                  ? S("POPIS DUGOTRAJNE IMOVINE NA DAN ") + naDan.toString(S("dd.MM.yyyy.")) +
                        S(" GODINE")
                  : S("POPIS DUGOTRAJNE IMOVINE NA DAN 31.12.") + tekst(k, 13) + S(". GODINE"));
    sr->pipeline->open();
}

QString NazivPdf(const ControlRegistry& k) {
    return NazivDokumenta(S("Obrazac DI"), obveznik(k),
                          QString::number(Clock::now().date().year()));
}

}  // namespace veltrano::di

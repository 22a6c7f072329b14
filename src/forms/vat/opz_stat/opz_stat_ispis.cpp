/*
 * Turns the form's controls into the printed report. The layout is read first, then the preparing
 * step sets the heading texts and totals straight from the controls, while the invoice rows go
 * through a tab-separated file that the subreport's pipeline reads back. As each record is
 * printed, a callback looks up its customer by code in a copy of the customer table taken
 * beforehand. Totals are summed anew on the way, so the grids stay unchanged.
 */
#include "common/datoteke.h"
#include "common/paths.h"
#include "common/pdf_pisac.h"
#include "forms/vat/opz_stat/opz_stat.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"
#include "platform/report/layout_file.h"
#include "platform/report/report.h"

namespace veltrano::opz_stat {
namespace {

using S = QString;

QString tekst(const ControlRegistry& k, int n) {
    if (const auto* e = k.find<EditControl>(ob(n))) return e->text();
    return {};
}

// The header row is included, so list indexes equal grid rows; the customer loop and kRedIII rely
// on this.
QList<QStringList> redovi(const ControlRegistry& k, const QString& ime) {
    const Grid& g = k.get<GridControl>(ime).grid();
    QList<QStringList> r;
    for (int i = 0; i < g.rowCount(); ++i) r << g.rowCells(i);
    return r;
}

// "31.03. god. 2024." of a date text, as the report's heading writes it.
QString godinaDatuma(const QString& datum) {
    // Cuts by position, so day and month need two digits: "1.3.2024." would come out as "1.3.20
    // god. 24..".
    return datum.left(6) + S(" god. ") + datum.mid(6, 4) + u'.';
}

void pripremi(report::Report& r, const ControlRegistry& k) {
    report::SubReport* sr = r.subReport(S("sr_ob"));
    if (!sr || !sr->pipeline)
        throw Error(S("Ispis izvješća OPZ-STAT-1 nije moguć: nema popisa računa."));
    r.setText(S("r_ob_1a"), Obveznik(k));
    r.setText(S("r_ob_13a"), S("O DOSPJELIM, A NENAPLAĆENIM RAČUNIMA NA DAN ") +
                                 godinaDatuma(tekst(k, 13)) + S(" KOJI NISU NAPLAĆENI DO ") +
                                 godinaDatuma(tekst(k, 28)));
    r.setText(S("r_ob_5a"), tekst(k, 6) + u' ' + tekst(k, 7) + S(", ") + tekst(k, 5));
    const QList<long double> ukupno = UkupnoIzvjesca(SaZbrojevima(redovi(k, kRacuni)));
    // Columns 5 to 9 land in r_sg_ukupno_10 to r_sg_ukupno_14.
    for (int c = RIznos; c <= RNeplaceno; ++c)
        r.setText(S("r_sg_ukupno_%1").arg(c + 5), BrojUIznos(ukupno[c]));
    const QStringList iii = redovi(k, kTablicaIII).value(kRedIII);
    for (int c = 1; c <= 2; ++c) r.setText(S("r_sg_III_%1").arg(c + 1), IznosZaIspis(iii.value(c)));
    for (int n = 1; n <= kBrojPolja; ++n)
        if (r.item(S("r_ob_%1").arg(n)) && k.find<EditControl>(ob(n)))
            r.setText(S("r_ob_%1").arg(n), tekst(k, n));

    // The pipeline is closed before its file is replaced and reopened afterwards, so that it reads
    // the rows just written.
    sr->pipeline->close();
    sr->pipeline->setFileName(r.writeTabFile(S("OB_ispis.txt"), RedciIspisa(k)));
    sr->pipeline->open();

    // The customer's data stand on the first row of its block; a line closes
    // each block under its total row.
    const QList<QStringList> kupci = redovi(k, kKupci);
    std::shared_ptr<report::Pipeline> p = sr->pipeline;
    // Shared because the callback outlives this function and must remember the last code between
    // records.
    auto zadnja = std::make_shared<QString>(S("qqq"));
    sr->onRecord = [&r, p, kupci, zadnja](int zapis) {
        const QString sifra = p->value(zapis, S("r_sifra"));
        QStringList kupac;
        // Codes 10000, 10000, 10001 show customer data on the first and third records. The
        // first-record test restarts this when the records are run through again, even if the last
        // code equals the first.
        if (sifra != *zadnja || zapis == p->firstRecord()) {
            *zadnja = sifra;
            for (int i = 1; i < kupci.size(); ++i)
                if (kupci[i].value(KSifra) == sifra) kupac = kupci[i];
            if (kupac.isEmpty()) kupac = QStringList{QString(), QString(), QString(), QString()};
        }
        // Set on every record, so later rows of a block blank out the customer's data.
        for (int c = 0; c < 4; ++c) r.setText(S("r_grid_1_%1").arg(c + 1), kupac.value(c));
        r.setVisible(S("r_line_1"), p->value(zapis, S("red_broj")) == kUkupnoRed);
    };
    IspisDuplex(r, postavkeIspisa().obostrano);
}

}  // namespace

QList<QStringList> RedciIspisa(const ControlRegistry& k) {
    QList<QStringList> out;
    for (QStringList red : SaZbrojevima(redovi(k, kRacuni))) {
        // Formatting comes after summing, because the totals are computed from the cell texts.
        for (int c = RIznos; c <= RNeplaceno; ++c) red[c] = IznosZaIspis(red[c]);
        out << red.mid(0, RStupaca);
    }
    return out;
}

IspisStranice IspisOpz() {
    IspisStranice i;
    i.izvjestaj = [] { return report::readLayoutFile(paths::MapaIspisa() + S("opz_stat.txt")); };
    i.pripremi = pripremi;
    i.nazivPdf = [](const ControlRegistry& k) {
        return NazivDokumenta(S("Obrazac OPZ-STAT"), Obveznik(k),
                              QString::number(Clock::today().year()));
    };
    return i;
}

}  // namespace veltrano::opz_stat

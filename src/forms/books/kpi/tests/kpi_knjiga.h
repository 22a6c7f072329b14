#pragma once

#include <QDir>

#include "common/paths.h"
#include "forms/books/kpi/kpi.h"
#include "forms/books/kpi/kpi_datoteke.h"
#include "forms/books/kpi/kpi_ispis.h"
#include "platform/base/clock.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid_rows.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"

// An open book of the 2024 year of "Frizer Ana" for the print tests: lines
// numbered 1 to n, line k dated in month (k - 1) % 12 + 1 (or as given),
// with receipts in cash k,00 and expenditures in cash 0,50 a line.
namespace veltrano::kpi::test {

struct KnjigaZaIspis {
    ControlRegistry kontrole;
    std::unique_ptr<ObrazacKpi> m;
    report::Document zadnji;  // the last print, laid out
    int ispisa = 0;
    NacinIspisa nacin = SPregledom;
    QString naziv;
    // What the grid shows while the print runs: its lines and zbr_5.
    QStringList prikazaneTijekom;
    QString zbrojTijekom;

    explicit KnjigaZaIspis(int n, std::function<QString(int)> datum = {}) {
        Clock::setNowSource([] { return QDateTime(QDate(2024, 6, 15), QTime(10, 30)); });
        QDir(MapaKnjige()).removeRecursively();
        m = std::make_unique<ObrazacKpi>(kontrole);
        m->postaviPitanje([](const QString&) { return true; });
        Grid& o = m->sg_obrti();
        o.setCell(kNazivDjelatnosti, 1, QStringLiteral("Frizerski obrt"));
        o.setCell(kSifraDjelatnosti, 1, QStringLiteral("9602"));
        o.setCell(kNazivObrta, 1, QStringLiteral("Frizer Ana"));
        o.setCell(kOib, 1, QStringLiteral("12345678903"));
        o.setCell(5, 1, QStringLiteral("Ana"));
        o.setCell(6, 1, QStringLiteral("Horvat"));
        o.setCell(7, 1, QStringLiteral("Zagreb"));
        o.setCell(8, 1, QStringLiteral("Ilica"));
        o.setCell(9, 1, QStringLiteral("5"));
        m->odaberiObveznika(1);
        kontrole.get<ComboControl>(QStringLiteral("cb_godina_ppmipo"))
            .setText(QStringLiteral("2024"));
        m->bt_otvori_0Click();
        Grid& g = m->sg_1();
        g.setRowCount(kPrviRed + n);
        for (int k = 1; k <= n; ++k) {
            const int r = kPrviRed + k - 1;
            g.setCell(0, r, QString::number(k));
            g.setCell(kDatum, r,
                      datum
                          ? datum(k)
                          : QStringLiteral("10.%1.2024").arg((k - 1) % 12 + 1, 2, 10, QChar(u'0')));
            g.setCell(2, r, QStringLiteral("R-%1").arg(k));
            g.setCell(3, r, QStringLiteral("Usluga %1").arg(k));
            for (int c = kPrviIznos; c < kStupci; ++c) g.setCell(c, r, QStringLiteral("0,00"));
            g.setCell(kPrviIznos, r, QStringLiteral("%1,00").arg(k));
            g.setCell(9, r, QStringLiteral("0,50"));
            PravilaRetka(g, r);
        }
        m->ZbrojKolona();
        m->ispis().postaviIzlaz([this](report::Report& r, NacinIspisa n, const QString& ime) {
            ++ispisa;
            nacin = n;
            naziv = ime;
            prikazaneTijekom.clear();
            const Grid& g = m->sg_1();
            for (int d = kPrviRed; d < g.displayRowCount(); ++d)
                prikazaneTijekom << g.cell(0, g.realRow(d));
            zbrojTijekom = iznos(QStringLiteral("zbr_5"));
            zadnji = report::prepare(r, report::ApproximateMetrics());
            r.finishPrint();
            return true;
        });
    }
    ~KnjigaZaIspis() {
        m.reset();
        QDir(MapaKnjige()).removeRecursively();
        Clock::reset();
    }
    IspisKpi& ispis() { return m->ispis(); }
    QString iznos(const QString& ime) const { return kontrole.get<AmountControl>(ime).text(); }
    RadioGroupControl& opcija() {
        return kontrole.get<RadioGroupControl>(QStringLiteral("rb_ispis"));
    }
    void otvoriPanel() {
        if (!ispis().panelPrikazan()) ispis().bt_ispisClick();
    }
    // Every text the last print laid out under a name, page by page.
    QStringList tekstovi(const QString& ime) const {
        QStringList out;
        for (const auto& [p, e] : zadnji.find(ime)) out << e->text();
        return out;
    }
    int skriveni() const { return m->sg_1().rowCount() - m->sg_1().displayRowCount(); }
};

}  // namespace veltrano::kpi::test

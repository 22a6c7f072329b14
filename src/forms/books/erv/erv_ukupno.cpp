#include "forms/books/erv/erv_ukupno.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <vector>

#include "forms/books/erv/erv.h"
#include "platform/base/error.h"
#include "platform/controls/calendar.h"
#include "platform/controls/controls.h"

namespace veltrano::erv {

QString porukaEvidencijaNijeOtvorena() {
    return QStringLiteral("Evidencija nije otvorena.");
}

QString porukaUkupnoNijeZbrojeno() {
    return QStringLiteral("Sati još nisu zbrojeni: najprije kliknite \"Zbroji kolone\".");
}

void ObrazacErv::pravilaUkupno() {
    CellRule naslovi{CellRange::rows(0, 1)};
    naslovi.align = CellAlign::Center;
    naslovi.bold = true;
    CellRule sati{CellRange::rows(kPrviRedUkupno, 1 << 20, 1, kStupciUkupno - 1)};
    sati.align = CellAlign::Right;
    ukupno_->setRules({naslovi, sati});
    // The chosen worker's name in the status label.
    connect(&sg_ukupno(), &Grid::currentCellChanged, this, [this](int, int red) {
        const Grid& g = sg_ukupno();
        if (red >= kPrviRedUkupno && red < g.rowCount())
            kontrole_.get<LabelControl>(QStringLiteral("lb_radnik")).setText(g.cell(0, red));
    });
}

bool ObrazacErv::bt_ukupnoClick() {
    kontrole_.get<LabelControl>(QStringLiteral("lb_radnik")).setText({});
    if (drustvo_.isEmpty()) {
        javi(porukaBezDrustva());
        return false;
    }
    // The totals come from the saved month: an open record is closed first,
    // its changes saved only when the user says so.
    if (otvorena()) zatvori();
    odaberiStranicu(StrUkupno);
    zbroj_ = {};
    Grid& e = sg_evidencija();
    Grid& u = sg_ukupno();
    ++tiho_;
    UkupnoPocetno(*ukupno_);
    EvidencijaPocetno(*evidencija_);
    const QDate dan = kal_od().date();
    godina_ = dan.year();
    mjesec_ = dan.month();
    // The month is loaded only to be summed: its table is told only of the
    // end (a view would refit its rows).
    const bool tiha = e.blockSignals(true);
    const auto prekini = [&](const QString& poruka) {
        e.blockSignals(tiha);
        EvidencijaPocetno(*evidencija_);
        UkupnoPocetno(*ukupno_);
        --tiho_;
        napredak(0);
        if (!poruka.isEmpty()) javi(poruka);
        Q_EMIT stanjePromijenjeno();
        return false;
    };
    const QString put = PutDatoteke(Evidencija);
    if (!QFileInfo::exists(put)) return prekini(porukaEvidencijaNijeOtvorena());
    try {
        UcitajCijelo(e, put, {kPrviDan, kPocetak, kZavrsetak});
    } catch (const Error& greska) {
        return prekini(greska.message());
    }
    e.setFixedRows(kPrviDan);
    e.setFixedCols(1);

    // Each worker's rows of the month, gathered in one pass; a code matches
    // the record's code cell as a whole, letter case ignored.
    QHash<QString, std::vector<int>> redoviRadnika;
    for (int red = kPrviDan; red < e.rowCount(); ++red)
        redoviRadnika[e.cellView(kSifraUEvidenciji, red).toString().toCaseFolded()].push_back(red);
    const std::vector<int> bezRedova;

    const Grid& r = sg_radnici();
    std::vector<int> redovi;
    for (int red = 1; red < r.rowCount(); ++red)
        if (!r.cellView(kSifraRadnika, red).trimmed().isEmpty()) redovi.push_back(red);
    u.setRowCount(kPrviRedUkupno + std::max<int>(1, static_cast<int>(redovi.size())));
    int red = kPrviRedUkupno;
    for (size_t i = 0; i < redovi.size(); ++i) {
        napredak(std::max(1, static_cast<int>((i + 1) * 10 / redovi.size())));
        const QString sifra = r.cell(kSifraRadnika, redovi[i]).trimmed().toCaseFolded();
        const auto nadjeni = redoviRadnika.constFind(sifra);
        const std::vector<int>& dani = nadjeni == redoviRadnika.cend() ? bezRedova : *nadjeni;
        // ZbrojRedova names a cell that holds no hours; the run stops there
        // rather than give a worker a wrong sum.
        const auto zbroj = ZbrojRedova(dani);
        if (!zbroj) return prekini({});
        // A worker without days in the month keeps the name of the workers
        // table, so that the next worker does not take the row over.
        const QString ime = !dani.empty()
                                ? e.cell(kImeUEvidenciji, dani.front())
                                : r.cell(kIme, redovi[i]) + u' ' + r.cell(kPrezime, redovi[i]);
        u.setCell(0, red, ime);
        for (int c = 1; c < kStupciUkupno; ++c) {
            const QString tekst =
                ZbrojTekst((*zbroj)[static_cast<size_t>(kPrviStupacSati + c - 1)]);
            u.setCell(c, red, tekst == u"0" ? QString() : tekst);
        }
        ++red;
    }
    e.blockSignals(tiha);
    EvidencijaPocetno(*evidencija_);
    --tiho_;
    zbroj_ = {drustvo_, nazivDrustva_, godina_, mjesec_};
    napredak(0);
    Q_EMIT stupciPromijenjeni();
    Q_EMIT stanjePromijenjeno();
    return true;
}

}  // namespace veltrano::erv

/*
 * Turns the book's file kinds into paths, and its totals fields into text lines and back.
 * LinijeUkupno collects the fields as "name,text" lines through spremi_obr, and ucitaj_obr puts
 * such lines back into the controls of the same names. ZapisiKnjigu makes the folder before it
 * hands the write on.
 */
#include "forms/books/kpi/kpi_datoteke.h"

#include <QDir>
#include <QFileInfo>
#include <optional>
#include <vector>

#include "common/datoteke.h"
#include "common/paths.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/controls/registry.h"

namespace veltrano::kpi {

QString MapaKnjige() {
    return paths::MapaKpi();
}

// The folder is joined without a separator, so MapaKnjige() has to end in one. Index 1000 and year
// 2024 give "1000_2024.kpi" for the lines and "1000_2024_a.kpi" for the totals; an unknown kind
// gives an empty path.
QString ImeDir(int vrsta, const QString& indeks, const QString& djelatnost, const QString& godina) {
    const QString mapa = MapaKnjige();
    switch (vrsta) {
        case Obveznici:
            return mapa + QStringLiteral("a_obveznici.obv");
        case Stavke:
            return mapa + indeks + u'_' + godina + QStringLiteral(".kpi");
        case Ukupno:
            return mapa + indeks + u'_' + godina + QStringLiteral("_a.kpi");
        case Tablica:
            return mapa + ImeDatoteke(djelatnost + u'_' + godina) + QStringLiteral(".xlsx");
        case Opisi:
            return mapa + QStringLiteral("a_opis.ops");
        default:
            return {};
    }
}

void spremi_obr(const ControlRegistry& kontrole, const QString& prefiks, int broj,
                QStringList& linije) {
    // Numbers without an edit or amount control are skipped, so `broj` is an upper bound and gaps
    // are allowed.
    for (int i = 1; i <= broj; ++i) {
        const QString ime = prefiks + QString::number(i);
        if (const auto* e = kontrole.find<EditControl>(ime))
            linije << ime + u',' + e->text();
        else if (const auto* a = kontrole.find<AmountControl>(ime))
            linije << ime + u',' + a->text();
    }
}

void ucitaj_obr(ControlRegistry& kontrole, const QStringList& linije, const QString& prefiks) {
    struct Upis {
        Control* polje;
        QString tekst;
    };
    // Collected first and set only after the last line has passed, so a bad amount throws before
    // any setText.
    std::vector<Upis> upisi;
    for (qsizetype i = 0; i < linije.size(); ++i) {
        const QString& l = linije[i];
        // Only the first comma splits, as amounts hold one too: "zbr_5,1234,56" is field zbr_5
        // with "1234,56".
        const qsizetype zarez = l.indexOf(u',');
        const QString ime = zarez < 0 ? l : l.left(zarez);
        if (!ime.startsWith(prefiks)) continue;
        Control* c = kontrole.find(ime);
        if (!c) continue;
        const QString tekst = zarez < 0 ? QString() : l.mid(zarez + 1);
        if (auto* a = dynamic_cast<AmountControl*>(c); a && !a->read(tekst))
            throw Error(
                QStringLiteral("Redak %1 (\"%2\") ukupnih iznosa nije iznos.").arg(i + 1).arg(l));
        upisi.push_back({c, tekst});
    }
    // In file order, so of two lines for one field the later wins.
    for (const Upis& u : upisi) {
        if (auto* e = dynamic_cast<EditControl*>(u.polje))
            e->setText(u.tekst);
        else if (auto* a = dynamic_cast<AmountControl*>(u.polje))
            a->setText(u.tekst);
    }
}

QStringList LinijeUkupno(const ControlRegistry& kontrole) {
    QStringList linije;
    spremi_obr(kontrole, QStringLiteral("amrt_"), 15, linije);
    spremi_obr(kontrole, QStringLiteral("zbr_"), 15, linije);
    spremi_obr(kontrole, QStringLiteral("svk_"), 15, linije);
    return linije;
}

void ZapisiKnjigu(const QString& put, const std::function<void()>& zapisi) {
    const QString mapa = QFileInfo(put).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(mapa))
        throw Error(QStringLiteral("Ne mogu napraviti mapu \"%1\" za knjigu primitaka i izdataka.")
                        .arg(mapa));
    ZapisiUzRezervu(put, zapisi);
}

}  // namespace veltrano::kpi

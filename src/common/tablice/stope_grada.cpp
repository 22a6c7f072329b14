#include "common/tablice/stope_grada.h"

#include <algorithm>

#include "common/tablice/tablice.h"
#include "platform/base/novac.h"

namespace veltrano {
namespace {

// The columns of "GradPorezStope.txt".
constexpr int kGrad = 0;
constexpr int kNiza = 1;
constexpr int kVisa = 2;
constexpr int kGodina = 5;

const Grid& tablica() {
    return tablice().tablica(QStringLiteral("sg_grad_porez"));
}

StopeGrada stope(const Grid& g, int red) {
    StopeGrada s{g.cell(kGrad, red), g.cell(kNiza, red), g.cell(kVisa, red)};
    s.niza = IznosUBroj(s.nizaTekst);
    s.visa = IznosUBroj(s.visaTekst);
    return s;
}

bool godinaReda(const Grid& g, int red, int godina) {
    return g.cell(kGodina, red).trimmed() == QString::number(godina);
}

}  // namespace

StopeGradaGodine StopePorezaGrada(const QString& grad, int godina) {
    const Grid& g = tablica();
    const QString kljuc = grad.trimmed();
    bool imaGodine = false;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
        if (!godinaReda(g, r, godina)) continue;
        imaGodine = true;
        if (g.cell(kGrad, r).trimmed().compare(kljuc, Qt::CaseInsensitive) == 0)
            return {NadjeneStope::Nadjene, stope(g, r)};
    }
    return {imaGodine ? NadjeneStope::NemaGrada : NadjeneStope::NemaGodine, {}};
}

std::vector<StopeGrada> GradoviGodine(int godina) {
    const Grid& g = tablica();
    std::vector<StopeGrada> gradovi;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r)
        if (godinaReda(g, r, godina)) gradovi.push_back(stope(g, r));
    return gradovi;
}

QList<int> GodineStopaGradova() {
    const Grid& g = tablica();
    QList<int> godine;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
        bool ok = false;
        const int godina = g.cell(kGodina, r).trimmed().toInt(&ok);
        if (ok && !godine.contains(godina)) godine << godina;
    }
    std::sort(godine.begin(), godine.end());
    return godine;
}

QString PorukaNemaStopaGodine(int godina) {
    QStringList godine;
    for (int g : GodineStopaGradova()) godine << QString::number(g) + u'.';
    return QStringLiteral(
               "Za %1. godinu nema stopa poreza na dohodak gradova i općina; tablica "
               "ih ima za godine: %2")
        .arg(godina)
        .arg(godine.join(QStringLiteral(", ")));
}

}  // namespace veltrano

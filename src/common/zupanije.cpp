#include "common/zupanije.h"

namespace veltrano {
namespace {

constexpr Zupanija kZupanije[] = {
    {7, u"Bjelovarsko-bilogorska županija"},
    {12, u"Brodsko-posavska županija"},
    {19, u"Dubrovačko-neretvanska županija"},
    {21, u"Grad Zagreb"},
    {18, u"Istarska županija"},
    {4, u"Karlovačka županija"},
    {6, u"Koprivničko-križevačka županija"},
    {2, u"Krapinsko-zagorska županija"},
    {9, u"Ličko-senjska županija"},
    {20, u"Međimurska županija"},
    {14, u"Osječko-baranjska županija"},
    {11, u"Požeško-slavonska županija"},
    {8, u"Primorsko-goranska županija"},
    {3, u"Sisačko-moslavačka županija"},
    {17, u"Splitsko-dalmatinska županija"},
    {15, u"Šibensko-kninska županija"},
    {5, u"Varaždinska županija"},
    {10, u"Virovitičko-podravska županija"},
    {16, u"Vukovarsko-srijemska županija"},
    {13, u"Zadarska županija"},
    {1, u"Zagrebačka županija"},
};

QString naziv(const Zupanija& z) {
    return QString::fromUtf16(z.naziv);
}

}  // namespace

std::span<const Zupanija> Zupanije() {
    return kZupanije;
}

QString ZupanijaNazivIzSifre(const QString& sifra) {
    bool ok = false;
    const QString t = sifra.trimmed();
    const int broj = t.toInt(&ok);
    // Only digits: "+1" or " 1" name no county.
    if (!ok || t.isEmpty() || !t.front().isDigit()) return {};
    for (const Zupanija& z : kZupanije)
        if (z.sifra == broj) return naziv(z).toUpper();
    return {};
}

QString ZupanijaSifraPoNazivu(const QString& tekst) {
    const QString trazeni = tekst.toUpper();
    for (const Zupanija& z : kZupanije)
        if (naziv(z).toUpper() == trazeni) return QString::number(z.sifra);
    return {};
}

QStringList ZupanijeVelikimSlovima() {
    QStringList out;
    for (const Zupanija& z : kZupanije) out << naziv(z).toUpper();
    return out;
}

QStringList ZupanijeSaSifrom() {
    QStringList out;
    for (const Zupanija& z : kZupanije) out << naziv(z) + u'/' + QString::number(z.sifra);
    return out;
}

}  // namespace veltrano

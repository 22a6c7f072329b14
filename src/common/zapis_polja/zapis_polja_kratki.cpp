#include "common/zapis_polja/zapis_polja_kratki.h"

#include <QFileInfo>
#include <QtEndian>

#include "common/zapis_polja/zapis_polja.h"
#include "platform/text/text.h"

namespace veltrano::zapis_polja_kratki {
using zapis_polja::citajTekst;
using zapis_polja::pisiTekst;

QByteArray zapisi(const TZapisPoljaKratki& z) {
    QByteArray out(kVelicina, '\0');
    char* p = out.data();
    pisiTekst(p + kPomakNaziva, kDuljinaNaziva, z.Naziv);
    qToLittleEndian(z.Tag, p + kPomakTaga);
    qToLittleEndian(z.BrojRedova, p + kPomakBrojaRedova);
    qToLittleEndian(z.Stupac, p + kPomakStupca);
    qToLittleEndian(z.Red, p + kPomakReda);
    pisiTekst(p + kPomakVrijednosti, kDuljinaVrijednosti, z.Vrijednost);
    return out;
}

TZapisPoljaKratki procitaj(const char* p) {
    TZapisPoljaKratki z;
    z.Naziv = citajTekst(p + kPomakNaziva, kDuljinaNaziva);
    z.Tag = qFromLittleEndian<qint32>(p + kPomakTaga);
    z.BrojRedova = qFromLittleEndian<qint32>(p + kPomakBrojaRedova);
    z.Stupac = qFromLittleEndian<qint32>(p + kPomakStupca);
    z.Red = qFromLittleEndian<qint32>(p + kPomakReda);
    z.Vrijednost = citajTekst(p + kPomakVrijednosti, kDuljinaVrijednosti);
    return z;
}

QByteArray zapisiSve(const std::vector<TZapisPoljaKratki>& zapisi_) {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(zapisi_.size()) * kVelicina);
    for (const TZapisPoljaKratki& z : zapisi_) out += zapisi(z);
    return out;
}

std::vector<TZapisPoljaKratki> procitajSve(const QByteArray& podaci, const QString& imeDatoteke) {
    zapis_polja::provjeriDuljinu(podaci.size(), kVelicina, imeDatoteke);
    std::vector<TZapisPoljaKratki> out;
    out.reserve(static_cast<size_t>(podaci.size() / kVelicina));
    for (qsizetype i = 0; i < podaci.size(); i += kVelicina)
        out.push_back(procitaj(podaci.constData() + i));
    return out;
}

void spremi(const QString& put, const std::vector<TZapisPoljaKratki>& zapisi_) {
    text::writeFileSafely(put, zapisiSve(zapisi_));
}

std::vector<TZapisPoljaKratki> ucitaj(const QString& put) {
    return procitajSve(text::readFile(put), QFileInfo(put).fileName());
}

}  // namespace veltrano::zapis_polja_kratki

#include "common/zapis_polja/zapis_polja.h"

#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "platform/base/error.h"
#include "platform/text/text.h"

namespace veltrano::zapis_polja {
namespace {

void pisiBroj(char* cilj, qint32 broj) {
    qToLittleEndian(broj, cilj);
}

qint32 citajBroj(const char* izvor) {
    return qFromLittleEndian<qint32>(izvor);
}

}  // namespace

void pisiTekst(char* cilj, int najvise, const QString& tekst) {
    QByteArray bajtovi;
    text::toCp1250(tekst.left(najvise), bajtovi);
    bajtovi.truncate(najvise);
    cilj[0] = static_cast<char>(bajtovi.size());
    std::memcpy(cilj + 1, bajtovi.constData(), static_cast<size_t>(bajtovi.size()));
}

QString citajTekst(const char* izvor, int najvise) {
    const int duljina = std::min<int>(static_cast<unsigned char>(izvor[0]), najvise);
    return text::fromCp1250(QByteArray(izvor + 1, duljina));
}

void provjeriDuljinu(qsizetype duljina, int velicina, const QString& imeDatoteke) {
    if (duljina % velicina != 0)
        throw Error(QStringLiteral("Datoteka \"%1\" nije ispravan spremljeni obrazac: njezina "
                                   "duljina (%2 bajtova) nije cijeli broj zapisa od %3 bajta. "
                                   "Ništa nije učitano.")
                        .arg(imeDatoteke)
                        .arg(duljina)
                        .arg(velicina));
}

QByteArray zapisi(const TZapisPolja& z) {
    QByteArray out(kVelicina, '\0');
    char* p = out.data();
    pisiTekst(p + kPomakVrste, kDuljinaVrste, z.Vrsta);
    pisiTekst(p + kPomakNaziva, kDuljinaNaziva, z.Naziv);
    pisiBroj(p + kPomakIzgleda, z.Izgled);
    pisiTekst(p + kPomakCelije, kDuljinaCelije, z.Celija);
    pisiTekst(p + kPomakVrijednosti, kDuljinaVrijednosti, z.Vrijednost);
    pisiBroj(p + kPomakReda, z.Red);
    pisiBroj(p + kPomakStupca, z.Stupac);
    pisiBroj(p + kPomakBrojaRedova, z.BrojRedova);
    return out;
}

TZapisPolja procitaj(const char* p) {
    TZapisPolja z;
    z.Vrsta = citajTekst(p + kPomakVrste, kDuljinaVrste);
    z.Naziv = citajTekst(p + kPomakNaziva, kDuljinaNaziva);
    z.Izgled = citajBroj(p + kPomakIzgleda);
    z.Celija = citajTekst(p + kPomakCelije, kDuljinaCelije);
    z.Vrijednost = citajTekst(p + kPomakVrijednosti, kDuljinaVrijednosti);
    z.Red = citajBroj(p + kPomakReda);
    z.Stupac = citajBroj(p + kPomakStupca);
    z.BrojRedova = citajBroj(p + kPomakBrojaRedova);
    return z;
}

QByteArray zapisiSve(const std::vector<TZapisPolja>& zapisi_) {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(zapisi_.size()) * kVelicina);
    for (const TZapisPolja& z : zapisi_) out += zapisi(z);
    return out;
}

std::vector<TZapisPolja> procitajSve(const QByteArray& podaci, const QString& imeDatoteke) {
    provjeriDuljinu(podaci.size(), kVelicina, imeDatoteke);
    std::vector<TZapisPolja> out;
    out.reserve(static_cast<size_t>(podaci.size() / kVelicina));
    for (qsizetype i = 0; i < podaci.size(); i += kVelicina)
        out.push_back(procitaj(podaci.constData() + i));
    return out;
}

void spremi(const QString& put, const std::vector<TZapisPolja>& zapisi_) {
    text::writeFileSafely(put, zapisiSve(zapisi_));
}

std::vector<TZapisPolja> ucitaj(const QString& put) {
    return procitajSve(text::readFile(put), QFileInfo(put).fileName());
}

std::optional<TZapisPolja> nadji(const std::vector<TZapisPolja>& zapisi_, const QString& naziv,
                                 int red, int stupac) {
    for (const TZapisPolja& z : zapisi_)
        if (z.Naziv == naziv && z.Red == red && z.Stupac == stupac) return z;
    return std::nullopt;
}

std::optional<TZapisPolja> nadjiKontrolu(const std::vector<TZapisPolja>& zapisi_,
                                         const QString& naziv) {
    for (const TZapisPolja& z : zapisi_)
        if (z.Naziv.compare(naziv, Qt::CaseInsensitive) == 0) return z;
    return std::nullopt;
}

}  // namespace veltrano::zapis_polja

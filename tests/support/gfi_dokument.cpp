#include "gfi_dokument.h"

#include <QFile>
#include <QtEndian>
#include <array>
#include <map>
#include <stdexcept>

#include "platform/grid/grid.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/text/text.h"

namespace veltrano::test {
namespace {

using R = GfiUvoz::Radni;

// A short string of the record: its length byte, then the text padded.
QByteArray kratki(const QString& s, int duljina) {
    const QByteArray b = text::toCp1250OrThrow(s).left(duljina);
    return char(b.size()) + b + QByteArray(duljina - b.size(), '\0');
}

}  // namespace

QByteArray zapisGfi(const QString& grid, int verzija, int red, const QString& prethodna,
                    const QString& tekuca, const QString& tekst) {
    char broj[4];
    qToLittleEndian<qint32>(verzija, broj);
    QByteArray z = kratki(grid, 23) + QByteArray(broj, 4) + kratki({}, 3) + kratki(prethodna, 25) +
                   kratki(tekuca, 25) + kratki(tekst, 200) + QByteArray(3, '\0');
    qToLittleEndian<qint32>(red, broj);
    return z + QByteArray(broj, 4);
}

GfiUvoz::PuniMapu mapeIzvora() {
    return [](const QString& clan, Grid& g) {
        const QByteArray utf8 =
            text::readFile(QStringLiteral(VELTRANO_SOURCE_DIR "/data/tables/") + clan);
        (void)GridDatoteka::loadBytes(g, text::toCp1250OrThrow(QString::fromUtf8(utf8)), clan);
    };
}

void pisiGfi(const QString& put, const std::vector<Stavka>& stavke) {
    GfiUvoz karta(mapeIzvora());
    karta.postaviKolone(QStringLiteral("v.18z/"));
    const char* imena[] = {"sg_referentna", "sg_bil", "sg_rdg"};
    std::map<std::pair<int, int>, std::array<QString, 3>> redovi;
    for (const Stavka& s : stavke) {
        const int red = karta.TraziBrReda(s.grid, 2, QString::fromLatin1(s.kljuc));
        const int redLista = karta.grid(s.grid).cell(karta.kolona(s.grid), red).toInt();
        if (red <= 0 || redLista <= 0 || s.grid > R::RDG) throw std::logic_error(s.kljuc);
        redovi[{int(s.grid), redLista}][s.grid == R::Opci ? 0 : s.stupac - 4] = s.vrijednost;
    }
    QByteArray dokument;
    for (const auto& [kljuc, v] : redovi)
        dokument +=
            zapisGfi(QString::fromLatin1(imena[kljuc.first]), 18, kljuc.second, v[1], v[2], v[0]);
    QFile f(put);
    if (!f.open(QIODevice::WriteOnly) || f.write(dokument) != dokument.size())
        throw std::runtime_error("fixture");
}

}  // namespace veltrano::test

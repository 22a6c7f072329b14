#include "odluke_fixture.h"

#include <QFile>
#include <QtEndian>
#include <map>
#include <stdexcept>

#include "platform/grid/grid_datoteka.h"
#include "platform/text/text.h"

namespace veltrano::odluke::test {
namespace {

using R = GfiUvoz::Radni;

QByteArray kratki(const QString& s, int duljina) {
    const QByteArray b = text::toCp1250OrThrow(s).left(duljina);
    return char(b.size()) + b + QByteArray(duljina - b.size(), '\0');
}

QByteArray zapis(const QString& grid, int red, const QString& prethodna, const QString& tekuca,
                 const QString& tekst) {
    char broj[4];
    qToLittleEndian<qint32>(18, broj);
    QByteArray z = kratki(grid, 23) + QByteArray(broj, 4) + kratki({}, 3) + kratki(prethodna, 25) +
                   kratki(tekuca, 25) + kratki(tekst, 200) + QByteArray(3, '\0');
    qToLittleEndian<qint32>(red, broj);
    return z + QByteArray(broj, 4);
}

}  // namespace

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
        dokument += zapis(QString::fromLatin1(imena[kljuc.first]), kljuc.second, v[1], v[2], v[0]);
    QFile f(put);
    if (!f.open(QIODevice::WriteOnly) || f.write(dokument) != dokument.size())
        throw std::runtime_error("fixture");
}

std::vector<Stavka> opciPodaci(bool sviIzvjestaji) {
    std::vector<Stavka> s = {
        {R::Opci, "naziv_obveznika", 4, QStringLiteral("Šušnjar i kćeri d.o.o.")},
        {R::Opci, "ulica_i_kucni_broj", 4, QStringLiteral("Ilica 12")},
        {R::Opci, "mjesto", 4, QStringLiteral("Zagreb")},
        {R::Opci, "razdoblje_izvjestavanja_od", 4, QStringLiteral("01.01.2023.")},
        {R::Opci, "razdoblje_izvjestavanja_do", 4, QStringLiteral("31.12.2023.")},
        {R::Opci, "prezime_i_ime_osoba_ovlastene_za_zastupanje", 4, QStringLiteral("Đurić Ana")},
        {R::Opci, "za_godinu", 4, QStringLiteral("2023")},
        {R::Bilanca, "ukupno_aktiva", 6, QStringLiteral("1234567,8")},
        {R::RDG, "ukupni_prihodi", 6, QStringLiteral("500000")},
        {R::RDG, "ukupni_rashodi", 6, QStringLiteral("400000,5")},
    };
    if (sviIzvjestaji) {
        s.push_back({R::Opci, "izvjestaj_o_novcanom_tijeku", 4, QStringLiteral("DA")});
        s.push_back({R::Opci, "izvjestaj_o_promjenama_kapitala", 4, QStringLiteral("DA")});
    }
    return s;
}

}  // namespace veltrano::odluke::test

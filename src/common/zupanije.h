#pragma once

#include <QString>
#include <QStringList>
#include <span>

// The 21 counties with their numbers 1 to 21, as the general data of the
// financial statements, the statistical report and the client entry window
// name them.
namespace veltrano {

struct Zupanija {
    int sifra;
    const char16_t* naziv;  // "Bjelovarsko-bilogorska županija", "Grad Zagreb"
};

// In the order of the pickers (alphabetical).
std::span<const Zupanija> Zupanije();

// The name in capitals ("GRAD ZAGREB") by the number as text ("21"; a leading
// zero may be there); any other text gives the empty text.
QString ZupanijaNazivIzSifre(const QString& sifra);
// The number without a leading zero ("1") by the name, letter case ignored;
// empty for any other text.
QString ZupanijaSifraPoNazivu(const QString& naziv);
// The names in capitals, in the pickers' order.
QStringList ZupanijeVelikimSlovima();
// The pickers' items: name, "/" and number ("Grad Zagreb/21").
QStringList ZupanijeSaSifrom();

}  // namespace veltrano

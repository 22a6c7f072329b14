#include "common/ui/radna_knjiga_ui.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include "common/ui/poruka.h"

namespace veltrano {
namespace {

OtvaranjeRadneKnjige& otvaranje() {
    static OtvaranjeRadneKnjige o;
    return o;
}

}  // namespace

void postaviOtvaranjeRadneKnjige(OtvaranjeRadneKnjige o) {
    otvaranje() = std::move(o);
}

void otvoriRadnuKnjigu(const QString& put, QWidget* roditelj) {
    const bool otvoreno =
        otvaranje() ? otvaranje()(put) : QDesktopServices::openUrl(QUrl::fromLocalFile(put));
    if (!otvoreno)
        prikaziPoruku(QStringLiteral("Radna knjiga je spremljena u %1, ali je nijedan program "
                                     "nije otvorio.")
                          .arg(QDir::toNativeSeparators(put)),
                      roditelj);
}

}  // namespace veltrano

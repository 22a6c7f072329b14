#include <QApplication>

#include "app/ui/aplikacija.h"
#include "app/ui/izlaz_nakon_pokretanja.h"
#include "app/ui/registr.h"
#include "platform/grid/ui/grid_view.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    veltrano::Aplikacija aplikacija;
    if (QApplication::arguments().contains(QStringLiteral("--provjeri-podatke")))
        return aplikacija.provjeriPodatke();
    aplikacija.zapocni();
    const auto izlaz = veltrano::IzlazNakonPokretanja::akoJeZadan(
        aplikacija.registr(),
        [&aplikacija]() -> QWidget* { return aplikacija.registr()->sg_obrasciView()->viewport(); },
        [&aplikacija] { aplikacija.dovrsi(); });
    aplikacija.prikazi();
    return app.exec();
}

// The peer of the start-up measurement: the least a Qt Widgets program does to
// show a main window. It ends as the program does with
// VELTRANO_IZLAZ_NAKON_POKRETANJA, so that both times end at the same point.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "app/ui/izlaz_nakon_pokretanja.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow prozor;
    prozor.setWindowTitle(QStringLiteral("Veltrano "));
    auto* popis = new QLabel(QStringLiteral("Popis obrazaca"), &prozor);
    prozor.setCentralWidget(popis);
    prozor.resize(760, 580);
    const auto izlaz = veltrano::IzlazNakonPokretanja::akoJeZadan(
        &prozor, [popis] { return popis; }, [] {});
    prozor.show();
    return app.exec();
}

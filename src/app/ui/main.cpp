#include <QApplication>

#include "app/ui/aplikacija.h"
#include "app/ui/registr.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    veltrano::Aplikacija aplikacija;
    if (QApplication::arguments().contains(QStringLiteral("--provjeri-podatke")))
        return aplikacija.provjeriPodatke();
    aplikacija.pokreni();
    aplikacija.registr()->show();
    return app.exec();
}

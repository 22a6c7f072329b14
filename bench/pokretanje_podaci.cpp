// Writes the user data of the start-up measurement into the user's data folder
// (XDG_DATA_HOME): the settings file, an archive list of 100,000 saved
// documents and a client database of 5,000 clients, as an accounting service
// has them after some years.
#include <QCoreApplication>
#include <cstdio>

#include "app/settings/postavke.h"
#include "arhiva_data.h"
#include "baza_data.h"

using namespace veltrano;

namespace {

constexpr int kRedovaArhive = 100'000;
constexpr int kKlijenata = 5'000;

void napraviArhivu() {
    ArhivaObrazaca a;
    bench::fillArchive(a, kRedovaArhive);
    a.spremi(PutArhive());
}

void napraviBazu() {
    BazaKlijenata b;
    bench::fillClients(b, kKlijenata);
    b.Prenumeriraj();
    b.oznaciIzmjenu();
    b.Spremi();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        Postavke& p = postavke();
        // The settings file written, so that the start is not a first run.
        p.FormCreate();
        p.SpremiIni();
        napraviArhivu();
        napraviBazu();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

// The client database saved over and over until the process is killed: the
// kill test of the save starts it and kills it at random points. It loads the
// database named by its argument, says "spremna", then saves it again and
// again, the first client's name going from "A" to "B" and back, so that
// every save writes a whole database that differs from the one before.
#include <QCoreApplication>
#include <cstdio>

#include "app/clients/baza_klijenata.h"
#include "app/settings/postavke.h"
#include "platform/base/error.h"

using namespace veltrano;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    postavke().postaviTekst(QStringLiteral("de_baza"), QString::fromLocal8Bit(argv[1]));
    BazaKlijenata baza;
    try {
        baza.BazaOtvori();
        std::puts("spremna");
        std::fflush(stdout);
        for (;;) {
            const bool a = baza.asg_Baza.cell(TKlijent::Naziv, 1) == u"A";
            baza.asg_Baza.setCell(TKlijent::Naziv, 1,
                                  a ? QStringLiteral("B") : QStringLiteral("A"));
            baza.oznaciIzmjenu();
            baza.Spremi();
        }
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
}

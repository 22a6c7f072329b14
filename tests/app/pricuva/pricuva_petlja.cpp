// A backup or a restore done over and over until the process is killed: the
// kill trials start it and kill it at random points. It says "spremna", then
//   pricuva <folder> <backups>: backs the folder up into the backups, a day
//     later each time, so that every archive of the seven is written in turn;
//   vracanje <archive> <archive> <target>: restores the two archives into the
//     target in turn.
#include <QCoreApplication>
#include <QDate>
#include <cstdio>
#include <cstring>

#include "app/pricuva/pricuva.h"
#include "platform/base/error.h"

using namespace veltrano;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const auto arg = [&](int i) { return QString::fromLocal8Bit(argv[i]); };
    try {
        if (argc == 4 && std::strcmp(argv[1], "pricuva") == 0) {
            pricuva::SadrzajPricuve sadrzaj;
            sadrzaj.mapeCijele << arg(2);
            std::puts("spremna");
            std::fflush(stdout);
            for (QDate dan(2025, 1, 1);; dan = dan.addDays(1)) pricuva::Arhiv(sadrzaj, arg(3), dan);
        }
        if (argc == 5 && std::strcmp(argv[1], "vracanje") == 0) {
            std::puts("spremna");
            std::fflush(stdout);
            for (;;) {
                pricuva::VratiPricuvu(arg(2), arg(4));
                pricuva::VratiPricuvu(arg(3), arg(4));
            }
        }
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 2;
}

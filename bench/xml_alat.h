#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "common/obrazac/opis_obrasca.h"
#include "common/paths.h"
#include "common/xml/control_value_source.h"
#include "platform/base/error.h"

// The XML button of a page from the command line, for the measurements beside
// xmllint (scripts/bench-peers.d/*_xml.sh): `alat FILE N` makes the page's
// document N times, checks it against its schema and writes FILE; prints the
// median seconds of one, a Tab, the schema's path, a Tab and the median CPU
// seconds (user and system) of one.
namespace veltrano::bench {

// The CPU time the process has taken so far, user and system.
inline double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// `pripremi` fills the page once and gives its controls; `izvozStranice`
// gives the page's export. Both run once the application object stands.
inline int mjeriXmlGumb(int argc, char** argv, const char* ime,
                        const std::function<const ControlRegistry&()>& pripremi,
                        const std::function<IzvozStranice()>& izvozStranice) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2) {
        std::fprintf(stderr, "%s FILE N\n", ime);
        return 2;
    }
    try {
        const ControlRegistry& kontrole = pripremi();
        const IzvozStranice izvoz = izvozStranice();
        std::vector<double> seconds, cpu;
        for (int n = std::max(1, args[1].toInt()); n > 0; --n) {
            QElapsedTimer t;
            t.start();
            const double c0 = cpuSeconds();
            const XmlDatoteka d = izvoz.izradi(xml::ControlValueSource(kontrole));
            const QStringList nalazi = izvoz.nalaziSheme(d);
            d.dokument.spremi(args[0]);
            seconds.push_back(double(t.nsecsElapsed()) / 1e9);
            cpu.push_back(cpuSeconds() - c0);
            if (n == 1 && !nalazi.isEmpty())
                std::fprintf(stderr, "%lld findings, the first: %s\n", qlonglong(nalazi.size()),
                             qPrintable(nalazi.first()));
        }
        std::sort(seconds.begin(), seconds.end());
        std::sort(cpu.begin(), cpu.end());
        std::printf("%.4f\t%s\t%.4f\n", seconds[seconds.size() / 2],
                    qPrintable(paths::MapaShema() + izvoz.shema), cpu[cpu.size() / 2]);
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

}  // namespace veltrano::bench

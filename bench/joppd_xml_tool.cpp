// The payroll report's XML button from the command line, for the measurement
// beside xmllint (scripts/bench-peers.d/joppd_xml.sh):
//   joppd_xml_tool FILE N   makes a report of 10,000 page-B lines, then N times
//                           makes its XML, checks it against the schema and
//                           writes FILE; prints the median seconds of one, a
//                           Tab and the schema's path
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/paths.h"
#include "common/xml/control_value_source.h"
#include "forms/payroll/joppd/joppd_xml.h"
#include "joppd_data.h"
#include "platform/base/error.h"

using namespace veltrano;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2) {
        std::fputs("joppd_xml_tool FILE N\n", stderr);
        return 2;
    }
    try {
        bench::Izvjesce i;
        const IzvozStranice izvoz = joppd::IzvozJoppd();
        std::vector<double> seconds;
        for (int n = std::max(1, args[1].toInt()); n > 0; --n) {
            QElapsedTimer t;
            t.start();
            const XmlDatoteka d = izvoz.izradi(xml::ControlValueSource(i.j.kontrole()));
            const QStringList nalazi = izvoz.nalaziSheme(d);
            d.dokument.spremi(args[0]);
            seconds.push_back(double(t.nsecsElapsed()) / 1e9);
            if (n == 1 && !nalazi.isEmpty())
                std::fprintf(stderr, "%lld findings, the first: %s\n", qlonglong(nalazi.size()),
                             qPrintable(nalazi.first()));
        }
        std::sort(seconds.begin(), seconds.end());
        std::printf("%.4f\t%s\n", seconds[seconds.size() / 2],
                    qPrintable(paths::MapaShema() + izvoz.shema));
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

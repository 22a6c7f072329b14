// The grid text file from the command line, for measurements beside other
// programs (scripts/bench-peers.d/grid_file.sh):
//   grid_file_tool make-table FILE      writes the 100,001-row table of the benchmarks
//   grid_file_tool load FILE            loads it into a grid, as a start-up would
//   grid_file_tool make-archive FILE    writes an archive list of 100,000 rows
//   grid_file_tool save-archive FILE N  loads that list, adds N rows as N saves of a
//                                       form do, and prints the median seconds of one
//   grid_file_tool first-save FILE      names that list as a start-up does, adds one
//                                       row as the first save of a form does, and
//                                       prints the seconds of that save
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "arhiva_data.h"
#include "common/arhiva.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_datoteka.h"
#include "tablica_data.h"

using namespace veltrano;

namespace {

int usage() {
    std::fputs(
        "grid_file_tool make-table FILE | load FILE | make-archive FILE | save-archive FILE N | "
        "first-save FILE\n",
        stderr);
    return 2;
}

int run(const QStringList& args) {
    if (args.size() < 2) return usage();
    const QString& command = args[0];
    const QString& file = args[1];
    if (command == u"make-table") {
        Grid g;
        bench::fillTable(g);
        GridDatoteka::save(g, file);
    } else if (command == u"load") {
        Grid g(1, 1);
        const GridDatoteka::LoadReport report = GridDatoteka::load(g, file);
        std::printf("%d rows, %d columns, %zu damaged lines\n", g.rowCount(), g.colCount(),
                    report.damagedLines.size());
    } else if (command == u"make-archive") {
        ArhivaObrazaca a;
        bench::fillArchive(a);
        a.spremi(file);
    } else if (command == u"save-archive" && args.size() == 3) {
        ArhivaObrazaca a;
        a.ucitaj(file);
        const int n = std::max(1, args[2].toInt());
        std::vector<double> seconds;
        for (int i = 0; i < n; ++i) {
            QElapsedTimer t;
            t.start();
            a.Arhiviraj({QStringLiteral("PDV"), QStringLiteral("Firma d.o.o."),
                         QStringLiteral("/home/korisnik/novi_%1_%2.pda")
                             .arg(QCoreApplication::applicationPid())
                             .arg(i),
                         20, 10},
                        file);
            seconds.push_back(double(t.nsecsElapsed()) / 1e9);
        }
        std::sort(seconds.begin(), seconds.end());
        std::printf("%.4f\n", seconds[seconds.size() / 2]);
    } else if (command == u"first-save") {
        ArhivaObrazaca a;
        a.odgodiUcitavanje(file);
        QElapsedTimer t;
        t.start();
        a.Arhiviraj(
            {QStringLiteral("PDV"), QStringLiteral("Firma d.o.o."),
             QStringLiteral("/home/korisnik/prvi_%1.pda").arg(QCoreApplication::applicationPid()),
             20, 10},
            file);
        std::printf("%.4f\n", double(t.nsecsElapsed()) / 1e9);
    } else {
        return usage();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        return run(app.arguments().mid(1));
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}

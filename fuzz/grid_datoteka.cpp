// The grid text file reader over any bytes: a load either refuses the file
// whole, leaving the grid as it was, or fills the grid within the counts of
// the file; what it loaded is written and read back to the same table.
#include "platform/grid/grid_datoteka.h"

#include <cstdint>
#include <cstdlib>

#include "platform/base/error.h"
#include "platform/grid/grid.h"

namespace {

using namespace veltrano;

QStringList snapshot(const Grid& g) {
    QStringList s{QString::number(g.colCount()), QString::number(g.rowCount())};
    for (int c = 0; c < g.colCount(); ++c) s << QString::number(g.colWidth(c));
    for (int r = 0; r < g.rowCount(); ++r) s << g.rowCells(r);
    return s;
}

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString name = QStringLiteral("tablica.txt");
    for (const bool multiLine : {true, false}) {
        Grid g(3, 3);
        g.setMultiLineCells(multiLine);
        g.setCell(1, 1, QStringLiteral("prije"));
        const QStringList before = snapshot(g);
        GridDatoteka::LoadReport report;
        try {
            report = GridDatoteka::loadBytes(g, bytes, name);
        } catch (const Error&) {
            check(snapshot(g) == before);
            continue;
        }
        // A table costs memory in proportion to its file.
        check(g.colCount() <= qint64(size) + 16 && g.rowCount() <= qint64(size) + 1000);
        if (report.damaged()) check(!GridDatoteka::damagedLinesMessage(name, report).isEmpty());
        for (qsizetype l : report.damagedLines) check(l >= 2);

        const QByteArray saved = GridDatoteka::saveBytes(g, name);
        Grid back(1, 1);
        back.setMultiLineCells(multiLine);
        // The file written has no damaged line; it may still be refused when
        // the damaged lines of the first one made its counts reachable.
        try {
            check(!GridDatoteka::loadBytes(back, saved, name).damaged());
        } catch (const Error& e) {
            check(e.message().contains(QStringLiteral("je prevelik")));
            continue;
        }
        check(snapshot(back) == snapshot(g));
        check(GridDatoteka::saveBytes(back, name) == saved);
    }
    return 0;
}

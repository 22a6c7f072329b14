#pragma once

#include <QString>

#include "platform/grid/grid.h"

// The agency's workbooks of the import engine's tests and maps that place
// their figures into the window's sheets.
namespace veltrano::gfi::uzorci {

inline QString knjiga(const char* ime) {
    return QStringLiteral(VELTRANO_TEST_DIR "/../../../../../tests/common/tablice/fixtures/gfi/") +
           QString::fromLatin1(ime);
}

// Maps with a column of the workbooks' versions 2013, 3.1 and 4.0.2: the
// Excel row of each item (the general data's cell address) and its row in
// the window's layout 18.
inline void mapeKnjiga(const QString& clan, Grid& g) {
    struct Stavka {
        const char16_t* clan;
        const char16_t* excel;
        int red;
    };
    static constexpr Stavka kStavke[] = {
        {u"OPci.txt", u"C12", 15},  {u"OPci.txt", u"C14", 16}, {u"Bilanca.txt", u"10", 6},
        {u"Bilanca.txt", u"70", 7}, {u"RDG.txt", u"30", 4},    {u"PodDop.txt", u"8", 3},
        {u"NT_I.txt", u"8", 3},     {u"NT_D.txt", u"8", 3},
    };
    g.setColCount(10);
    g.setRowCount(1);
    g.setCell(2, 0, QStringLiteral("Kljuc"));
    g.setCell(7, 0, QStringLiteral("v.18z/v.16z/"));
    g.setCell(8, 0, QStringLiteral("2013/3.1/4.0.2/"));
    for (const Stavka& s : kStavke) {
        if (clan != QString::fromUtf16(s.clan)) continue;
        const int r = g.rowCount();
        g.setRowCount(r + 1);
        g.setCell(2, r, QStringLiteral("stavka%1").arg(r));
        g.setCell(7, r, QString::number(s.red));
        g.setCell(8, r, QString::fromUtf16(s.excel));
    }
}

}  // namespace veltrano::gfi::uzorci

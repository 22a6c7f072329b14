#pragma once

#include <QDate>
#include <QTemporaryDir>

#include "forms/payroll/joppd/joppd_2015.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"

namespace veltrano::bench {

constexpr int kRedaka = 10000;

// A payroll report of 10,000 page-B lines, each with its codes and amounts.
struct Izvjesce {
    QTemporaryDir dir;
    joppd::Joppd2015 j{QString(), dir.path()};
    Izvjesce() {
        j.FormCreate(QDate(2015, 3, 15));
        j.upisi(QStringLiteral("jpd_1_4"), QStringLiteral("Alfa d.o.o."));
        Grid& g = j.kontrole().get<GridControl>(QStringLiteral("sg_j_1")).grid();
        g.setRowCount(kRedaka + 1);
        const char* const oznake[] = {"0001", "0019", "0119", "0045", "5750", "1001"};
        for (int r = 1; r <= kRedaka; ++r) {
            g.setCell(0, r, QString::number(r));
            g.setCell(1, r, QStringLiteral("01333"));
            g.setCell(2, r, QStringLiteral("01333"));
            g.setCell(3, r, QStringLiteral("%1").arg(10000000000LL + r));
            g.setCell(4, r, QStringLiteral("Primatelj %1").arg(r));
            g.setCell(5, r, QString::fromLatin1(oznake[r % 6]));
            g.setCell(6, r, QStringLiteral("0001"));
            for (int s = 7; s <= 10; ++s) g.setCell(s, r, QStringLiteral("1"));
            g.setCell(11, r, QStringLiteral("160"));
            g.setCell(13, r, QStringLiteral("01.03.2015"));
            g.setCell(14, r, QStringLiteral("31.03.2015"));
            for (int s = 15; s <= 32; ++s)
                g.setCell(s, r,
                          QStringLiteral("1.%1,%2").arg(s * 10).arg(r % 100, 2, 10, QChar(u'0')));
            g.setCell(34, r, QStringLiteral("100,00"));
            g.setCell(35, r, QStringLiteral("1"));
            g.setCell(36, r, QStringLiteral("3.456,78"));
        }
    }
    QString put() const { return dir.filePath(QStringLiteral("izvjesce.jpe")); }
};

}  // namespace veltrano::bench

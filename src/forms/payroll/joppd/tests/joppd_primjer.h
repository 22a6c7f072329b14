#pragma once

#include <QString>
#include <QStringList>

#include "forms/payroll/joppd/joppd_2015.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"

// A report as the export tests fill it: page A's fields and the page-B
// table set directly, as the entry fields and the totals would leave them.
namespace veltrano::joppd::test {

inline QString s(const char* t) {
    return QString::fromUtf8(t);
}

// A firm that files for itself, compiled by Ana Kovač.
inline void tvrtka(Joppd2015& j, const char* naziv = "Veltrano d.o.o.") {
    const char* const polja[][2] = {
        {"jpd_1_3", "1"},           {"jpd_1_4", naziv},  {"jpd_1_5", "Zagreb"},
        {"jpd_1_15", "Ilica"},      {"jpd_1_16", "12a"}, {"jpd_1_6", "ured@veltrano.hr"},
        {"jpd_1_7", "94577403194"}, {"jpd_1_8", "1"},    {"jpd_1_67", "Ana"},
        {"jpd_1_68", "Kovač"},
    };
    for (const auto& p : polja) j.upisi(s(p[0]), s(p[1]));
}

// A payee's line of the page-B table: the codes, January 2025 and the
// amounts as the table shows them (an empty amount cell is 0).
inline QStringList redak(int broj, const char* oib, const char* ime, const char* primitak) {
    QStringList r{QString::number(broj),
                  s("01333"),
                  s("01333"),
                  s(oib),
                  s(ime),
                  s("0001"),
                  s("0001"),
                  s("0"),
                  s("0"),
                  s("1"),
                  s("1"),
                  s("168"),
                  s("0"),
                  s("01.01.2025"),
                  s("31.01.2025"),
                  s(primitak),
                  s(primitak),
                  s("246,91"),
                  s(""),
                  s("203,70")};
    for (int c = 20; c <= 27; ++c) r << QString();
    r << s("987,65") << s("560,00") << s("427,65") << s("85,53") << s("") << s("0") << s("")
      << s("1") << s("902,12") << s(primitak) << QString();
    return r;
}

// The lines into the page-B table, and their counts into page A.
inline void retci(Joppd2015& j, const QList<QStringList>& r) {
    Grid& g = j.kontrole().get<GridControl>(s("sg_j_1")).grid();
    g.setRowCount(static_cast<int>(r.size()) + 1);
    for (int i = 0; i < r.size(); ++i)
        for (int c = 0; c < r[i].size(); ++c) g.setCell(c, i + 1, r[i][c]);
    j.upisi(s("jpd_1_13"), QString::number(r.size()));
    j.upisi(s("jpd_1_14"), QString::number(r.size()));
}

}  // namespace veltrano::joppd::test

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>

#include "forms/settlements/kompenzacije/subjekti.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"

namespace veltrano::komp::test {

// A file's bytes; empty when it cannot be read.
inline QByteArray citaj(const QString& put) {
    QFile f(put);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The message a step throws; empty when it throws none.
inline QString poruka(const std::function<void()>& korak) {
    try {
        korak();
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

// The parties table of the tests: Alfa 10000, Beta 10003 and Gama 10007.
inline void triStranke(Subjekti& subjekti) {
    Grid& g = subjekti.sg_subjekti.grid();
    g.setRowCount(4);
    const char* const stranke[][2] = {{"10000", "Alfa"}, {"10003", "Beta"}, {"10007", "Gama"}};
    for (int r = 1; r <= 3; ++r) {
        g.setCell(sb::Sifra, r, QString::fromLatin1(stranke[r - 1][0]));
        g.setCell(sb::Naziv, r, QString::fromLatin1(stranke[r - 1][1]));
    }
}

}  // namespace veltrano::komp::test

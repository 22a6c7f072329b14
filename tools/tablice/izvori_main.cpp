// Builds the text sources of the tables in data/tables that come from the
// public lists of facts (per diems, the profit-tax account, working days,
// personal allowances, municipal income-tax rates, the payroll report's
// annexes). Run by hand when a list changes; the sources it writes are kept
// in the repository and packed by the build as every other table:
//   veltrano_tablice_izvori <folder of the lists> <data/tables> [year]
// The working-days table keeps the year it has unless another one is given.

#include <QDir>
#include <cstdio>

#include "izvori.h"
#include "platform/base/error.h"
#include "platform/text/text.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "upotreba: %s <mapa popisa> <mapa tablica> [godina radnih dana]\n",
                     argv[0]);
        return 2;
    }
    const QString referenca = QString::fromLocal8Bit(argv[1]);
    const QString tablice = QString::fromLocal8Bit(argv[2]);
    try {
        int godina = 0;
        if (argc == 4) {
            bool ok = false;
            godina = QString::fromLocal8Bit(argv[3]).toInt(&ok);
            if (!ok || godina < 1900 || godina > 2999)
                throw veltrano::Error(QStringLiteral("Godina \"%1\" nije ispravna.")
                                          .arg(QString::fromLocal8Bit(argv[3])));
        } else {
            godina = veltrano::izvori::GodinaRadnihDana(tablice);
        }
        // Every table is built before any is written.
        const auto sve = veltrano::izvori::SveTablice(referenca, tablice, godina);
        for (const auto& t : sve)
            veltrano::text::writeFileSafely(QDir(tablice).filePath(t.datoteka), t.tekst.toUtf8());
    } catch (const veltrano::Error& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

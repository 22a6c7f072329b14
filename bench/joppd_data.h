#pragma once

#include <QDate>
#include <QTemporaryDir>

#include "forms/payroll/joppd/joppd_2015.h"
#include "forms/payroll/joppd/tests/joppd_primjer.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"

namespace veltrano::bench {

constexpr int kRedaka = 10000;

// A payroll report of 10,000 page-B lines that meets its schema: a firm
// filing for itself, and salary lines of three payees with their codes,
// January 2025 and every amount.
struct Izvjesce {
    QTemporaryDir dir;
    joppd::Joppd2015 j{QString(), dir.path()};
    Izvjesce() {
        j.FormCreate(QDate(2025, 1, 15));
        joppd::test::tvrtka(j, "Alfa d.o.o.");
        const char* const oibi[] = {"12345678903", "94577403194", "69435151530"};
        QList<QStringList> retci;
        for (int r = 1; r <= kRedaka; ++r)
            retci << joppd::test::redak(r, oibi[r % 3], "Primatelj Horvat",
                                        r % 2 ? "1.234,56" : "987,65");
        joppd::test::retci(j, retci);
    }
    QString put() const { return dir.filePath(QStringLiteral("izvjesce.jpe")); }
};

}  // namespace veltrano::bench

#pragma once

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "erv_pomoc.h"
#include "izvori.h"

// The holiday lists the tests' download server publishes, built from the
// public holidays of the reference list holidays_hr.csv.
namespace veltrano::erv::test {

// Easter Sunday of a year of the Gregorian calendar.
inline QDate Uskrs(int y) {
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25;
    const int g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    const int n = h + l - 7 * m + 114;
    return QDate(y, n / 31, n % 31 + 1);
}

// The public holidays that apply in the year, in date order: "d.m.yyyy", a
// Tab and the name.
inline QStringList PopisIzReference(int godina) {
    const izvori::Csv csv(QStringLiteral("holidays_hr.csv"), procitaj(fixture("holidays_hr.csv")));
    const auto celija = [&](int r, const char* stupac) {
        return csv.celija(r, QString::fromLatin1(stupac));
    };
    std::vector<std::pair<QDate, QString>> dani;
    for (int r = 0; r < csv.redovi(); ++r) {
        if (!celija(r, "kind").startsWith(QStringLiteral("blagdan"))) continue;
        const QString od = celija(r, "valid_from"), doS = celija(r, "valid_to");
        if ((!od.isEmpty() && od.left(4).toInt() > godina) ||
            (!doS.isEmpty() && doS.left(4).toInt() < godina))
            continue;
        const QString pravilo = celija(r, "date_rule");
        const QDate d = pravilo.startsWith(QStringLiteral("easter+"))
                            ? Uskrs(godina).addDays(pravilo.mid(7).toInt())
                            : QDate(godina, pravilo.left(2).toInt(), pravilo.mid(3, 2).toInt());
        EXPECT_TRUE(d.isValid()) << pravilo.toStdString();
        dani.emplace_back(d, celija(r, "name_hr"));
    }
    std::stable_sort(dani.begin(), dani.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    QStringList popis;
    for (const auto& [d, ime] : dani)
        popis << QStringLiteral("%1.%2.%3\t%4").arg(d.day()).arg(d.month()).arg(d.year()).arg(ime);
    return popis;
}

}  // namespace veltrano::erv::test

#pragma once

#include <QDateTime>
#include <memory>
#include <vector>

#include "forms/levies/tzkd.h"
#include "platform/base/clock.h"

namespace veltrano::levies::test {

inline QString s(const char* t) {
    return QString::fromUtf8(t);
}

// The window's controls as the frame makes them: every page's fields first,
// then each page's engine, on the clock of 14 February 2025, 9:05:07.
struct Okolina {
    ControlRegistry k;
    std::vector<std::unique_ptr<MotorTzKd>> motori;

    Okolina() {
        Clock::setNowSource([] { return QDateTime(QDate(2025, 2, 14), QTime(9, 5, 7)); });
        for (int st = 0; st < BrojStranica; ++st)
            for (int p = 0; p < opisStranice(st).paneli.size(); ++p)
                k.addFields(tablicaPolja(st, p));
        for (int st = 0; st < BrojStranica; ++st)
            motori.push_back(std::make_unique<MotorTzKd>(k, st));
    }

    // An amount typed, its shown text, a text field's text.
    void upisi(const char* ime, const char* iznos) {
        k.get<AmountControl>(s(ime)).setText(s(iznos));
    }
    QString iznos(const char* ime) const { return k.get<AmountControl>(s(ime)).text(); }
    QString tekst(const char* ime) const { return k.get<EditControl>(s(ime)).text(); }
};

}  // namespace veltrano::levies::test

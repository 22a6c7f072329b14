#pragma once

#include <QString>
#include <array>

namespace veltrano::joppd {

// The current page-B line as the automatic amounts and the mathematical
// control read it: one entry per column of the page-B table (column c is the
// entry field `j_1_c`; column 0 is the line number). Codes, dates and the
// texts of points 15.1 and 16.1 are kept as text, the amounts (columns 15 to
// 32, 34, 36 and 37) also as numbers. Page A's kind of report (II.) and the
// submitter's code (III.1.5) are kept beside the line.
struct ZapisPrimateljaB {
    static constexpr int kStupci = 38;
    std::array<QString, kStupci> tekst;
    std::array<long double, kStupci> iznos{};
    QString vrstaIzvjesca;
    QString oznakaPodnositelja;
};

// The eleven maximum rates of the tab "Postavke", in percent, that bound the
// contribution and tax amounts of the mathematical control. The values at
// creation are the defaults of the rates file.
struct StopeJoppd {
    long double moIStup = 20;
    long double moIIStup = 15;
    long double zo = 13;
    long double zastitaZdravljaNaRadu = 0.5;
    long double zaposljavanje = 1.7;
    long double moIPovecanoTrajanje = 20;
    long double moIIPovecanoTrajanje = 15;
    long double zoZastitaZdravljaUInozemstvu = 10;
    long double zaposljavanjeInvalida = 0.2;
    long double porezNaDohodak = 40;
    long double prirez = 18;
};

}  // namespace veltrano::joppd

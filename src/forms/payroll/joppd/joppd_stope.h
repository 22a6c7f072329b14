#pragma once

#include <QString>
#include <vector>

#include "forms/payroll/joppd/joppd_zapis.h"

namespace veltrano::joppd {

// A rate field of the tab "Postavke": its label, its control, its key in the
// section [Stope] of "JOPPD_stope.ini", the text read when the key is missing
// or empty, and the rate of StopeJoppd it sets.
struct PoljeStope {
    QString natpis;
    QString polje;
    QString kljuc;
    QString zadano;
    long double StopeJoppd::*stopa;
};

// The eleven rate fields in the order of the tab and of the file.
const std::vector<PoljeStope>& poljaStopa();
// The rate a field takes when the rates file lacks it, in a year: from 2024
// health at the year's rate of the payroll rules table and no surtax, the
// report's own maximum otherwise. An existing file is read as it is.
QString zadanaStopa(const PoljeStope& polje, int godina);

// The rates file of the payroll report, in the folder "LMR_JOPPD" under
// the folder above the program (`mapaIznad`; empty: the program's own).
QString datotekaStopa(const QString& mapaIznad = {});

// The hint display time of the window: long when "Trajanje opisa polja" is
// ticked, short otherwise (milliseconds).
constexpr int kOpisDugo = 20000;
constexpr int kOpisKratko = 8000;

}  // namespace veltrano::joppd

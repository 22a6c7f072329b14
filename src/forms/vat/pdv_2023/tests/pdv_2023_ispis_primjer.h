/*
 * Enters a company's return for July 2023 into the registry, as shared input for the print tests.
 * The page must have created its controls in that registry beforehand. No check box is ticked, so
 * the company name and the OIB are used and no representative prints.
 */
#pragma once

#include <QDate>

#include "platform/controls/registry.h"

// A filled VAT return 2023 as a user leaves it before printing.
inline void popuniPrimjerPdv2023(veltrano::ControlRegistry& k) {
    using namespace veltrano;
    const auto p = [](int n) { return QStringLiteral("pdv_15_%1").arg(n); };
    const auto tekst = [&](int n, const QString& t) { k.get<EditControl>(p(n)).setText(t); };
    const auto iznos = [&](int n, const QString& t) { k.get<AmountControl>(p(n)).setText(t); };
    tekst(1, QStringLiteral("Žitna polja d.o.o."));
    tekst(4, QStringLiteral("Čakovec"));
    tekst(5, QStringLiteral("Ulica Ivana Gorana Kovačića"));
    tekst(6, QStringLiteral("12"));
    tekst(7, QStringLiteral("69435151530"));
    tekst(16, QStringLiteral("ČAKOVEC"));
    tekst(17, QStringLiteral("2003"));
    tekst(20, QStringLiteral("2023"));
    k.get<DateControl>(p(18)).setDate(QDate(2023, 7, 1));
    k.get<DateControl>(p(19)).setDate(QDate(2023, 7, 31));
    // Bases alone are entered; the tests expect the page to work out the tax, such as 50,00 from
    // 1.000,00 at 5%.
    iznos(30, QStringLiteral("98.765,43"));
    iznos(35, QStringLiteral("1.000,00"));
    iznos(39, QStringLiteral("4.938,24"));
    iznos(71, QStringLiteral("400,00"));
    iznos(101, QStringLiteral("2.500,00"));
    // Index 1 is "PREDUJAM", the kind that amount 101 belongs to.
    k.get<RadioGroupControl>(p(112)).setItemIndex(1);
    k.get<RadioGroupControl>(p(132)).setItemIndex(0);
    tekst(103, QStringLiteral("Đurđica"));
    tekst(104, QStringLiteral("Šimić"));
    tekst(108, QStringLiteral("15.08.2023"));
}

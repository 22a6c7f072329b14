#pragma once

#include <QString>

#include "common/identifikatori.h"
#include "common/xml/value_source.h"
#include "common/xml/xml_predlozak.h"

namespace veltrano::vat {

// One page's controls by number, as its checks and its XML read them.
class PoljaPdv {
public:
    PoljaPdv(const xml::ValueSource& izvor, const QString& prefix)
        : izvor_(izvor), prefix_(prefix) {}
    QString ime(int n) const { return prefix_ + QString::number(n); }
    QString tekst(int n) const { return izvor_.control(ime(n)).text; }
    qsizetype duljina(int n) const { return tekst(n).size(); }
    bool prazno(int n) const { return tekst(n).isEmpty(); }
    bool oznaceno(int n) const { return izvor_.control(ime(n)).checked; }
    bool oibLos(int n) const { return !OibIspravan(tekst(n)); }
    // The amount as the XML writes it; "0.00" for a field without one.
    QString iznos(int n) const {
        return xml::fieldValue(izvor_, ime(n)).value_or(QStringLiteral("0.00"));
    }
    const xml::ValueSource& izvor() const { return izvor_; }

private:
    const xml::ValueSource& izvor_;
    QString prefix_;
};

}  // namespace veltrano::vat

#include "common/nalazi.h"

#include <algorithm>

namespace veltrano {

Nalazi& zajednickiNalazi() {
    static Nalazi k;
    return k;
}

Napredak& zajednickiNapredak() {
    static Napredak n;
    return n;
}

void Nalazi::ocisti() {
    redovi_.clear();
    nalaza_ = 0;
    Q_EMIT promijenjeno();
}

void Nalazi::dodajNalaz(const QString& tekst, int crtica) {
    redovi_ << tekst << QString(crtica, u'-');
    ++nalaza_;
    Q_EMIT promijenjeno();
}

void Nalazi::dodajTekst(const QString& tekst) {
    redovi_ << tekst;
    Q_EMIT promijenjeno();
}

bool NalaziUPopis(const QStringList& nalazi, Nalazi& popis, int crtica, const QString& bezNalaza) {
    popis.ocisti();
    for (const QString& nalaz : nalazi) popis.dodajNalaz(nalaz, crtica);
    if (nalazi.isEmpty())
        popis.dodajTekst(bezNalaza.isEmpty() ? QStringLiteral("Kontrola nije našla grešku.")
                                             : bezNalaza);
    return nalazi.isEmpty();
}

void Napredak::zapocni() {
    Prekid = false;
    ukupno = 0;
    datoteka = 0;
    imeDatoteke.clear();
    Q_EMIT promijenjeno();
}

void Napredak::postaviUkupno(int posto) {
    ukupno = std::clamp(posto, 0, 100);
    Q_EMIT promijenjeno();
}

void Napredak::postaviDatoteku(const QString& ime, int posto) {
    imeDatoteke = ime;
    datoteka = std::clamp(posto, 0, 100);
    Q_EMIT promijenjeno();
}

}  // namespace veltrano

#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "common/obrazac/opis_obrasca.h"
#include "platform/controls/registry.h"

namespace veltrano {

struct TKlijent;

namespace kpi {

class ObrazacKpi;

// The line-entry dialog "Unos primitaka i izdataka" `Tfr_kpi_unos_iznos`:
// the date, the document number with its prefix, the description with its
// pick list and the eleven amounts, whose totals 9 and 15 follow the others.
// "&Dodaj" adds the line to the open book, sums and saves it, and keeps the
// description list; the fields keep their values for the next line.
class UnosIznosa : public QObject {
    Q_OBJECT
public:
    explicit UnosIznosa(ObrazacKpi& knjiga, QObject* parent = nullptr);

    static QString naslov();
    // The dialog's fields under the heading of their section.
    static std::vector<BlokPolja> blokovi();
    // The dialog's fields, in the order Enter moves through them.
    static FieldTable polja();
    ControlRegistry& kontrole() { return kontrole_; }

    // "&Dodaj": throws veltrano::Error, adding nothing, for a date that is
    // not one.
    void Button2Click();
    // The pick list refilled from the book's description list.
    void OpisiPuni();

private:
    ControlRegistry kontrole_;
    ObrazacKpi& knjiga_;
};

// The new-taxpayer dialog "Unos obveznika" `Tfr_unos_obveznika`: nine fields,
// filled by hand, from the client database or with an activity found by
// part of its name; "&Dodaj" adds the taxpayer and writes the list at once.
class UnosObveznika : public QObject {
    Q_OBJECT
public:
    explicit UnosObveznika(ObrazacKpi& knjiga, QObject* parent = nullptr);

    static QString naslov();
    // The activity finder, then the taxpayer's data in the groups of the
    // form's section I.
    static std::vector<BlokPolja> blokovi();
    static FieldTable polja();
    ControlRegistry& kontrole() { return kontrole_; }

    // "Klijenti": the client's columns into the nine fields.
    void KlijentUPolja(const TKlijent& klijent);
    // The activity finder: the activities whose name holds the typed text
    // while "Filtrirajte" is ticked, else all, after "Odaberite...".
    void cb_NKDFiltriraj();
    void bt_dodajClick();

private:
    void cb_kd_djelatnostiChange();

    ControlRegistry kontrole_;
    ObrazacKpi& knjiga_;
};

}  // namespace kpi
}  // namespace veltrano

#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "common/obrazac/opis_obrasca.h"

namespace veltrano {
class ControlRegistry;
namespace report {
class Report;
}
}  // namespace veltrano

// The printed forms of the VAT return window: each page's report, read from
// its print layout, and what the pages share in filling their labels.
namespace veltrano::vat {

struct StranicaPdv;

// The report of a print layout in the layouts' folder ("pdv_2023.txt"), its
// sub-reports hidden until the page fills them. Throws veltrano::Error when
// the layout is missing or damaged.
std::unique_ptr<report::Report> IzvjestajIzRasporeda(const QString& datoteka);

// A page's print: its layout, its fill (run with every sub-report hidden
// first) and its suggested PDF name. The clipboard keeps that name; what the
// fill builds goes only into the report.
IspisStranice ispisPdv(const StranicaPdv& stranica, const QString& raspored,
                       std::function<void(report::Report&, const ControlRegistry&)> popuni);

// Fields prefix + 1 to prefix + count into the labels of the same numbers:
// an edit's text trimmed, an amount's displayed text, a date's text, a check
// box's state into the report check box; a field or label that does not
// exist is passed over.
void PoljaUIzvjestaj(report::Report& report, const ControlRegistry& kontrole,
                     const QString& prefiksPolja, const QString& prefiksOznake, int broj);

// "Name / place / street number" with an empty place's slashes dropped.
QString RedakObveznika(const QString& ime, const QString& mjesto, const QString& ulica,
                       const QString& broj);

// "d.M." of a date field; empty when it holds no date.
QString DanIMjesec(const ControlRegistry& kontrole, const QString& polje);

// The suggested document name of a page: its title, the taxpayer (company
// name, else first name, a blank and surname) and the period's year, then
// "_" and the month; today's when the period is empty.
QString NazivDokumentaPdv(const StranicaPdv& stranica, const ControlRegistry& kontrole);

// The annual calculations PDV-K of 2011 to 2013 ("pdvk" fields): each field
// into the label "pdvkRep" of its number, the name, address, compiler and
// contact labels, the period as "d.M.", the captions of the form's version
// where it has one, the refund boxes; both sub-reports shown.
void IspisPdvk(report::Report& report, const ControlRegistry& kontrole);
// Their proposed name: the title, the taxpayer (surname first), the year of
// the period, "_" and its month.
QString NazivPdvk(const ControlRegistry& kontrole, const QString& naslov);
// Such a page's print: its layout, that fill and that name.
IspisStranice ispisPdvk(const QString& raspored, const QString& naslov);

// The print of the monthly returns of July 2013 and January 2014: which
// fields go into which labels, the refund choice and its three report check
// boxes, and the sub-reports shown.
struct IspisStarogPdv {
    QString prefiksPolja;           // "pdv_14_"
    QString prefiksOznake;          // "pp_pdv_14_"
    int broj;                       // fields 1 to broj are copied into their labels
    int vrstaPovrata;               // the refund choice group
    std::array<QString, 3> kutije;  // refund, advance, assignment
    QStringList podizvjestaji;
};

// Fills such a return's labels: the label copy, the period as "d.M.", the
// taxpayer and representative lines, compiled by and contact, the refund
// boxes; then shows its sub-reports. Returns the taxpayer line.
QString IspisPdvStari(report::Report& report, const ControlRegistry& kontrole,
                      const IspisStarogPdv& ispis);

}  // namespace veltrano::vat

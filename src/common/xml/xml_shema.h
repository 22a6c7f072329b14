#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// Validation of an e-filing document against the tax administration's schema
// with libxml2, before the document is written.
namespace veltrano::xml {

// What is wrong with a value, as a user is told it.
enum class VrstaNalaza {
    Ostalo,      // none of the below: libxml2's own words say it
    Obavezan,    // a required value is missing or empty
    Predugacak,  // a text longer than the schema allows
    Oblik,       // a value of the wrong shape (pattern, number, date)
    Vrijednost,  // a value the schema does not list or allow
};
// "obavezan podatak", "predugačak tekst", ...; empty for Ostalo.
QString opisVrste(VrstaNalaza vrsta);

// One fault of a document, as libxml2 reports it.
struct NalazSheme {
    QString element;  // the element at fault, without its namespace; empty when none
    QString facet;    // the facet it breaks ("pattern", "maxLength"); empty for other faults
    int redak = 0;    // the document's line; 0 when unknown
    QString tekst;    // in Croatian, naming the element and line, with libxml2's message
    // The element's path from the root ("ObrazacDI/Zaglavlje/Obveznik/OIB");
    // for a missing element, the path it should have had.
    QString put = {};
    VrstaNalaza vrsta = VrstaNalaza::Ostalo;
    QString poruka = {};  // libxml2's message without namespaces
};

// A finding a page's document raises rightly: that element breaking that facet.
struct IzuzetakSheme {
    QString element;
    QString facet;

    bool pokriva(const NalazSheme& nalaz) const;
};

// Validates the document against the schema file and returns its faults;
// empty when it is valid. A document that is not well-formed XML and a schema
// that cannot be read are faults too. Prints nothing.
std::vector<NalazSheme> provjeriShemu(const QByteArray& dokument, const QString& shema);

// The texts of the faults that no excuse covers.
QStringList NalaziSheme(const QByteArray& dokument, const QString& shema,
                        const std::vector<IzuzetakSheme>& izuzeci = {});

}  // namespace veltrano::xml

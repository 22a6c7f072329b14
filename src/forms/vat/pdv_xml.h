#pragma once

#include <QDate>
#include <QString>

#include "common/xml/xml_predlozak.h"

// The e-filing documents of the VAT return window's pages, filled from the
// page's controls through the XML template mechanism.
namespace veltrano::vat {

// A page's document and the parts of its suggested file name: the document
// title, the taxpayer (company name, else first name "_" last name) and the
// period start, whose year and month the name carries.
struct XmlIzvoz {
    xml::XmlPredlozak dokument;
    QString naslov;
    QString obveznik;
    QDate razdoblje;
};

// The suggested file name of the document: the document name of the title,
// the taxpayer and the year in the settings' order, then "_" and the month
// ("Obrazac PDV_Dobra tvrtka doo_2023_7"). No folder, no extension.
QString NazivXml(const XmlIzvoz& izvoz);

XmlIzvoz XmlPdv2013(const xml::ValueSource& polja);   // page 0, "Obrazac PDV_2013_07.xml"
XmlIzvoz XmlPdvs(const xml::ValueSource& polja);      // page 1, "Obrazac PDVS.xml"
XmlIzvoz XmlZp(const xml::ValueSource& polja);        // page 2, "Obrazac ZP.xml"
XmlIzvoz XmlPdvk2013(const xml::ValueSource& polja);  // page 3, "PDVK_2013_07.xml"
XmlIzvoz XmlPdv2014(const xml::ValueSource& polja);   // page 4, "Obrazac PDV_2014_01.xml"
XmlIzvoz Xml_pdvk_14(const xml::ValueSource& polja);  // page 8, "PDVK_2014_01.xml"

class PoljaPdv;

// A page's document with the parts of its name: the title, the taxpayer of
// fields 1 (company) or 2 and 3 (person) and the period start of field 18.
XmlIzvoz IzvozPdv(const QString& naslov, const QString& prefix, const xml::ValueSource& izvor,
                  xml::XmlPredlozak dokument);
// The address block of the place, street and number fields from `mjesto` on.
xml::Replacement AdresaPdv(const PoljaPdv& polja, int mjesto);

// The fragments of the returns of 2010 to 2013 for one field number: the
// taxpayer's name, else a person's first name and surname; a block of two
// fields (representative, other entity) dropped unless both are filled; a
// refund element of 0.00 dropped. True when the number was handled.
struct FragmentiPdv {
    int naziv, ime, prezime;           // the taxpayer
    int zastupnikNaziv, zastupnikOib;  // "<Zastupnik><Naziv>…</Naziv><OIB>…</OIB></Zastupnik>"
    int subjektNaziv = 0, subjektOib = 0;  // "<PoslovniSubjekt>…"; 0: none
    int povrat = 0;                        // Povrat, Predujam, UstupPovrata from here on
};
bool PravilaFragmenata(xml::XmlPredlozak& d, const PoljaPdv& p, const FragmentiPdv& f, int n,
                       const std::optional<QString>& vrijednost);

}  // namespace veltrano::vat

#pragma once

#include <QString>
#include <QStringList>

#include "forms/vat/pdv_xml.h"

// The check and the e-filing document of the VAT return 2023.
namespace veltrano::vat {

// The line of hyphens under each finding of the 2023 return.
inline constexpr int kCrticaPdv15 = 20;

// The checks of the VAT return 2023: every finding in the order of the tests;
// empty when nothing was found. No amount is checked.
QStringList Kontrola_pdv_15(const xml::ValueSource& polja);

// The document "Obrazac PDV_2023.xml" filled from the return's controls.
XmlIzvoz Xml_pdv_15(const xml::ValueSource& polja);

// The return writes the layout ObrazacPDV v10-0, which the tax administration
// takes for periods before 2025: for a later period the user is told before
// the file is written. Empty for an earlier period.
QString UpozorenjeXml_pdv_15(const xml::ValueSource& polja);

}  // namespace veltrano::vat

#pragma once

#include "common/obrazac/opis_obrasca.h"
#include "forms/vat/pdv_zaglavlje.h"
#include "forms/vat/ppo/ppo.h"

namespace veltrano::report {
class Report;
}

// The quarterly reverse-charge report PPO in its own window (Tfr_ppo_2015_1,
// "Obrazac PPO - 2023"): the three months of a quarter on the shared
// reverse-charge component.
namespace veltrano::vat {

// The catalogue's form number of the window.
inline constexpr int kFormaPpo2015 = 24;

// The quarterly report on the component: three months, the quarter chosen by
// its first month, fields ppo_1_1 to ppo_1_45 and the boxes that switch the
// taxpayer's, the representative's and the other subject's fields.
const OblikPpo& OblikPpo2015();
// The header's row: client picker under the tree, the remembered
// representatives read and trimmed, none added.
const ZaglavljeStranice& ZaglavljePpo2015();
// The window's page.
OpisStranice OpisPpo2015();

// "Prvi mjesec tromjesečja" ... "Treći mjesec tromjesečja".
QString MjesecTromjesecja(int i);

// The e-filing document "ObrazacPPO2015.xml" (ObrazacPPO v1-0) filled from
// the report: the taxpayer by name or first name and surname, by OIB or VAT
// number, the representative's block when one is reported, the three months,
// the other business subject when ticked, the year. Throws veltrano::Error
// naming a value cell that is no number.
XmlIzvoz Xml_ppo_2015(const xml::ValueSource& polja);

// Fills the printed form: the month lists, the taxpayer and representative,
// "ZA TROMJESEČJE 01.07.2016. GODINA 2016.", the month captions and totals,
// the quarter's total and the composer.
void Ispis_ppo_2015(report::Report& report, const ControlRegistry& kontrole);

}  // namespace veltrano::vat

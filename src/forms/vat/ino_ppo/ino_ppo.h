#pragma once

#include "common/obrazac/opis_obrasca.h"
#include "forms/vat/pdv_zaglavlje.h"
#include "forms/vat/ppo/ppo.h"

namespace veltrano::report {
class Report;
}

// The monthly report INO PPO (Tfr_ino_ppo_2015_1): the supplies of goods and
// services under article 75 paragraph 2 of the VAT act, one row per recipient
// by country code and VAT number, at the rates of 5 %, 13 % and 25 % with the
// row's total, on the shared reverse-charge component.
namespace veltrano::vat {

// The catalogue's form number of the window.
inline constexpr int kFormaInoPpo = 25;

// The list's columns.
inline constexpr int kInoDrzava = 1;
inline constexpr int kInoBroj = 2;
inline constexpr int kIno5 = 3;
inline constexpr int kIno13 = 4;
inline constexpr int kIno25 = 5;
inline constexpr int kInoUkupno = 6;

// The member states' codes a recipient is listed by, Croatia among them.
const QStringList& DrzaveInoPpo();

const OblikPpo& OblikInoPpo();
const ZaglavljeStranice& ZaglavljeInoPpo();
OpisDokumenta DokumentInoPpo();
OpisStranice OpisInoPpo();

// The e-filing document "ObrazacINOPPO2015_1.xml" filled from the report:
// the taxpayer by name or first name and surname, the representative's
// number when ticked, one Isporuka per row of the list (an empty one too),
// the four totals. Throws veltrano::Error naming a cell that is no number.
XmlIzvoz Xml_ino_ppo(const xml::ValueSource& polja);

// Fills the printed form: the taxpayer, the representative's number when
// ticked, "ZA MJESEC 02 GODINA 2016.", the totals, the composer and the rows.
void Ispis_ino_ppo(report::Report& report, const ControlRegistry& kontrole);

}  // namespace veltrano::vat

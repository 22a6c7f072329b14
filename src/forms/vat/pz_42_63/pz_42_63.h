#pragma once

#include "common/obrazac/opis_obrasca.h"
#include "forms/vat/pdv_zaglavlje.h"
#include "forms/vat/ppo/ppo.h"

namespace veltrano::report {
class Report;
}

// The monthly report PZ 42 i 63 (Tfr_pz_42_63_2015_1): supplies to other
// member states of goods first imported under customs procedures 42 and 63,
// one row per supply with the foreign supplier's numbers, the recipient's
// country and VAT number and the value, on the shared reverse-charge component.
namespace veltrano::vat {

// The catalogue's form number of the window.
inline constexpr int kFormaPz4263 = 26;

// The list's columns.
inline constexpr int kPzPdvId = 1;      // the supplier's VAT or tax number
inline constexpr int kPzPorezni = 2;    // the supplier's tax number
inline constexpr int kPzEori = 3;       // the supplier's EORI number
inline constexpr int kPzDrzava = 4;     // the recipient's country
inline constexpr int kPzPrimatelj = 5;  // the recipient's VAT number
inline constexpr int kPzVrijednost = 6;

// The member states' codes of a recipient: every one but Croatia.
const QStringList& DrzavePz4263();

const OblikPpo& OblikPz4263();
const ZaglavljeStranice& ZaglavljePz4263();
OpisDokumenta DokumentPz4263();
OpisStranice OpisPz4263();

// The e-filing document "ObrazacPZ4263_2015_1.xml": the taxpayer or
// representative by name or (ppo_1_40) first name and surname, one Isporuka
// per row of the list (an empty one too) and the total.
XmlIzvoz Xml_pz_42_63(const xml::ValueSource& polja);

// Fills the printed form: "Za 12. mjesec, 2023. godine", the taxpayer, the
// total, the composer and the rows (the supplier's VAT number, else its tax
// number; the recipient's country followed by its number).
void Ispis_pz_42_63(report::Report& report, const ControlRegistry& kontrole);

}  // namespace veltrano::vat

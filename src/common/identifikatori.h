#pragma once

#include <QString>

// Identifiers that the forms carry and check: the OIB, the IBAN of a Croatian
// account, VAT numbers of the EU member states, e-mail addresses, telephone
// numbers as the e-filing service takes them. None of these shows anything.
namespace veltrano {

// 11 digits whose last is the ISO 7064 MOD 11,10 control digit of the first ten.
bool OibIspravan(const QString& oib);
// "2360000-1101234567" or "23600001101234567" to "HR" + check digits + the 17
// digits; any other text comes back unchanged.
QString RacunUIban(const QString& racun);
// A Croatian IBAN: "HR", two check digits and the 17 digits of bank code and
// account, whose MOD 97-10 remainder is 1.
bool IbanIspravan(const QString& iban);
// The remainder of a decimal number of any length divided by the divisor, by
// long division. Throws veltrano::Error when either text is not a number.
QString Mod97(const QString& znamenke, const QString& djelitelj);
// The shortest leading part of the digits whose value is not below the
// divisor; the empty text when there is none.
QString Mod97Dio(const QString& znamenke, const QString& djelitelj);
// The VAT number (without its country prefix) has the format of that member
// state ("AT", "DE", "EL", "HR" with a valid OIB, ...).
bool PdvIdIspravan(const QString& drzava, const QString& broj);
// A member state other than Croatia, by its VAT prefix ("DE", "EL", "GB").
bool JeEuDrzava(const QString& drzava);
bool EmailIspravan(const QString& email);
// "+385" followed by the digits: "01/234-5678" gives "+38512345678".
QString TelefonZaXml(const QString& telefon);
// A number as TelefonZaXml gives it: 9 to 14 characters, no "0" after "+385".
bool TelefonIspravan(const QString& telefon);
// Only a dialling prefix and no number: "+", "+385", or "+385" with an area
// or mobile code ("+3851", "+38521", "+38598"), blanks aside. A field keeps
// such a prefix before the number is typed (or when a form puts it in).
bool SamoPozivniBroj(const QString& telefon);
// 2 to 128 characters.
bool DuljinaNazivaIspravna(const QString& naziv);

}  // namespace veltrano

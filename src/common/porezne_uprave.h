#pragma once

#include <QString>
#include <QStringList>

// The tax administration's regional offices with their branch offices and
// codes, and the banks by the code of a Croatian account. The tables are read
// from the program's folder ("VK/porezne_uprave.txt", "VK/banke.txt") on first
// use; a missing or damaged table throws veltrano::Error naming the file.
namespace veltrano {

// The 21 regional offices in the order of the forms' combo box (the
// large-taxpayers office last); the combo puts "Odaberite ..." before them.
QStringList PodrucniUredi();
// Adds "Odaberite..." and the branch offices of the regional office with that
// index (1 to 21) to the list; any other index adds "Odaberite..." only.
void IspostavePopuni(int indeks, QStringList& lista);
// The four-digit code of a branch office by its name, case ignored; empty when unknown.
QString IspostavaSifra(const QString& naziv);
// The four-digit code of a regional office by its name, case ignored; empty when unknown.
QString ZupanijaSifra(const QString& naziv);
// The bank's name by its seven-digit code, compared exactly; empty when unknown.
QString BankaNaziv(const QString& sifra);

}  // namespace veltrano

#pragma once

#include <QString>

namespace veltrano {

// The address of the maker's web shop, which the printed settlement
// documents name after "Obrada: Veltrano"; empty (and then not printed) until
// the settings layer sets it.
QString adresaTrgovine();
void postaviAdresuTrgovine(const QString& adresa);

}  // namespace veltrano

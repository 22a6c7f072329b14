#include "forms/vat/pdvmi/evidencija.h"

// Page 7 of the VAT return window: the margin-scheme record of goods bought (PDV-MU).
namespace veltrano {

void registriraj_pdvmu(RegistarObrazaca& r) {
    r.dodajStranicu(vat::kFormaPdv, vat::OpisPdvmu());
}

}  // namespace veltrano

#include "forms/vat/pdvmi/evidencija.h"

// Page 6 of the VAT return window: the margin-scheme record of goods sold (PDV-MI).
namespace veltrano {

void registriraj_pdvmi(RegistarObrazaca& r) {
    r.dodajStranicu(vat::kFormaPdv, vat::OpisPdvmi());
}

}  // namespace veltrano

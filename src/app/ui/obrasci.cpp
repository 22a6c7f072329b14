#include "app/ui/obrasci.h"

#include "app/ui/prozori_obrazaca.h"
#include "forms/vat/ui/pdv_prozor.h"

namespace veltrano {

void registrirajObrasce() {
    ProzoriObrazaca& p = ProzoriObrazaca::instanca();
    p.registriraj(QStringLiteral("fr_pdv"), [] { return new vat::Tfr_pdv; });
}

}  // namespace veltrano

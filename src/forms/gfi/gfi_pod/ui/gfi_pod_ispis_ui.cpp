#include "common/pdf_pisac.h"
#include "common/ui/poruka.h"
#include "forms/gfi/gfi_pod/gfi_izvjestaji.h"
#include "forms/gfi/gfi_pod/ui/gfi_pod_prozor.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"

namespace veltrano {

gfi::IspisGfi& Tfr_gfi_pod_engleski::ispisGfi() {
    if (!ispis_) ispis_ = std::make_unique<gfi::IspisGfi>(*motor_);
    return *ispis_;
}

void Tfr_gfi_pod_engleski::bt_ispisClick() {
    zavrsiUredjivanja();
    try {
        const int list = gfi::listIspisa(aktivnaStranica());
        // A date the statement prints is named before the preview opens.
        if (list != 0) gfi::provjeriDatumeIspisa(motor_->sg_referentna().grid());
        pdfPisac().bt_ispisClick(ispisGfi().izvjestaj(aktivnaStranica()), postavkeIspisa(), this);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_gfi_pod_engleski::bt_pdfClick() {
    zavrsiUredjivanja();
    try {
        const Grid& ref = motor_->sg_referentna().grid();
        if (gfi::listIspisa(aktivnaStranica()) != 0) gfi::provjeriDatumeIspisa(ref);
        const QString naziv = gfi::nazivPdfGfi(ref);
        pdfPisac().bt_pdfClick(ispisGfi().izvjestaj(aktivnaStranica()), postavkeIspisa(), naziv,
                               this);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

}  // namespace veltrano

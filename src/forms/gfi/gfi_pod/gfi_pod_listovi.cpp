#include "forms/gfi/gfi_pod/bilanca.h"
#include "forms/gfi/gfi_pod/gfi_pod.h"
#include "forms/gfi/gfi_pod/pod_dop.h"
#include "forms/gfi/gfi_pod/pod_nt.h"
#include "forms/gfi/gfi_pod/rdg.h"
#include "platform/controls/controls.h"

namespace veltrano::gfi {

bool GfiPod::prijenosNtiUkljucen() const {
    const auto* cb = kontrole_.find<CheckBoxControl>(QStringLiteral("cb_nti"));
    return cb && cb->checked();
}

void GfiPod::napuniListove() {
    bil_popuni(sg_bil());
    bil_popuni_hrvatski(sg_bil());
    pod_dop_napuni(sg_pod_dop());
    pod_nti_napuni(sg_pod_nti());
    pod_nti_napuni_hrv(sg_pod_nti());
    pod_ntd_napuni(sg_pod_ntd());
    pod_ntd_hrvatski(sg_pod_ntd());

    // With cb_nti on, the copy into POD-NTI is checked before the sheet's own
    // sums, so that a bad cell anywhere changes nothing.
    sg_rdg().setOnValidate([this](int stupac, int red, QString&) {
        const bool prijenos = prijenosNtiUkljucen() && stupac == rdg::Tekuca;
        if (prijenos) provjeriPrijenosNti(sg_rdg(), sg_bil(), sg_pod_nti(), IzvorNti::Rdg);
        sg_rdgCellValidate(sg_rdg(), stupac, red);
        if (prijenos) prijenosNti(sg_rdg(), sg_bil(), sg_pod_nti(), IzvorNti::Rdg);
        return true;
    });
    sg_bil().setOnValidate([this](int stupac, int red, QString&) {
        const bool prijenos =
            prijenosNtiUkljucen() && (stupac == bil::Prethodna || stupac == bil::Tekuca);
        if (prijenos) provjeriPrijenosNti(sg_rdg(), sg_bil(), sg_pod_nti(), IzvorNti::Bil);
        sg_bilCellValidate(sg_bil(), stupac, red);
        if (prijenos) prijenosNti(sg_rdg(), sg_bil(), sg_pod_nti(), IzvorNti::Bil);
        return true;
    });
    sg_pod_dop().setOnValidate([this](int stupac, int red, QString&) {
        sg_pod_dopCellValidate(sg_pod_dop(), stupac, red);
        return true;
    });
    sg_pod_nti().setOnValidate([this](int stupac, int red, QString&) {
        const QString poruka = upozorenjeNti(sg_pod_nti(), stupac, red);
        if (!poruka.isEmpty()) Q_EMIT upozorenje(poruka);
        sg_pod_ntiCellValidate(sg_pod_nti(), stupac, red);
        return true;
    });
    sg_pod_ntd().setOnValidate([this](int stupac, int red, QString&) {
        sg_pod_ntdCellValidate(sg_pod_ntd(), stupac, red);
        return true;
    });
}

}  // namespace veltrano::gfi

#include "forms/gfi/gfi_pod/gfi_uvoz_listova.h"

#include "common/tablice/gfi_uvoz.h"
#include "forms/gfi/gfi_pod/bilanca.h"
#include "forms/gfi/gfi_pod/gfi_pod.h"
#include "forms/gfi/gfi_pod/pod_dop.h"
#include "forms/gfi/gfi_pod/pod_nt.h"
#include "forms/gfi/gfi_pod/rdg.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"

namespace veltrano::gfi {

void RadniGfi_u_KorisnickiGfi(GfiPod& gfi, GfiUvoz& uvoz) {
    const int tag = gfi.kontrole().get<GridControl>(QStringLiteral("sg_referentna")).tag();
    uvoz.RadniGfi_u_KorisnickiGfi(
        {&gfi.sg_referentna().grid(), &gfi.sg_bil().grid(), &gfi.sg_rdg().grid(),
         &gfi.sg_pod_dop().grid(), &gfi.sg_pod_nti().grid(), &gfi.sg_pod_ntd().grid()},
        tag);
    // The sums of every sheet, in the order the sheets depend on each other.
    Zbrojevi_bil(gfi.sg_bil());
    Izracun_4(gfi.sg_rdg());
    Izracun_5(gfi.sg_rdg());
    Zbrojevi_dop(gfi.sg_pod_dop());
    Zbrojevi_nti(gfi.sg_pod_nti());
    Zbrojevi_ntd(gfi.sg_pod_ntd());
}

UpisStarijegOblika citajKrozUvoz(GfiUvoz& uvoz, const QString& put, const QString& oblik) {
    const qsizetype prije = uvoz.poruke().size();
    bool procitan = false;
    if (oblik == u"v.10s")
        procitan = uvoz.GfiPuni_V10s(put);
    else if (oblik == u"v.10z")
        procitan = uvoz.GfiPuni_V10Z(put);
    else if (oblik == u"v.11z" || oblik == u"v.16z" || oblik == u"v.17z")
        procitan = uvoz.OtvoriRecord11UGfi(put, oblik + u'/');
    else if (oblik == u"XLS")
        procitan = uvoz.XLS_u_R_GFI_0(put);
    if (!procitan) {
        const QStringList poruke = uvoz.poruke().mid(prije);
        throw Error(poruke.isEmpty() ? porukaNepoznatOblik() : poruke.join(u'\n'));
    }
    return [&uvoz](GfiPod& gfi) { RadniGfi_u_KorisnickiGfi(gfi, uvoz); };
}

}  // namespace veltrano::gfi

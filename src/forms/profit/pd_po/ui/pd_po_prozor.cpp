#include <QShowEvent>

#include "common/ui/okvir_prozor.h"
#include "common/ui/pogledi_obrazaca.h"
#include "forms/profit/pd_po/pd_po.h"

namespace veltrano {
namespace {

// The report's window is made at start-up, but a closed report is gone: the
// catalogue makes a new one for the next report.
class Tfr_pd_po : public ProzorObrasca {
public:
    using ProzorObrasca::ProzorObrasca;

protected:
    void showEvent(QShowEvent* event) override {
        setAttribute(Qt::WA_DeleteOnClose, true);
        ProzorObrasca::showEvent(event);
    }
};

}  // namespace

void registriraj_pd_po_ui(RegistarPogleda& r) {
    r.dodaj(pd_po::kForma, [](const OpisObrasca& o) { return new Tfr_pd_po(o); });
}

}  // namespace veltrano

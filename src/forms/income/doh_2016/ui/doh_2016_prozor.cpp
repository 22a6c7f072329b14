#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

#include "common/ui/okvir_prozor.h"
#include "common/ui/pogledi_obrazaca.h"
#include "common/ui/poruka.h"
#include "forms/income/doh_2016/doh_2016.h"
#include "platform/controls/controls.h"

namespace veltrano {
namespace {

// A click into the pension field of the allowance calculator reminds the
// user that the pensioner's marks of part 1 come first.
class NapomenaUmirovljenika : public QObject {
public:
    NapomenaUmirovljenika(ProzorObrasca* prozor, QObject* parent)
        : QObject(parent), prozor_(prozor) {}

protected:
    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
            const auto* umirovljenik =
                prozor_->kontrole().find<RadioGroupControl>(QStringLiteral("DOH1_68"));
            if (umirovljenik &&
                umirovljenik->items().value(umirovljenik->itemIndex()) != QLatin1String("DA"))
                prikaziPoruku(
                    QStringLiteral(
                        "Ako radite prijavu za umirovljenika, popunite točke 1.4. i 1.5. za "
                        "umirovljenika (\"1.4. Umirovljenik (potvrdi)\" i \"1.5. PPDS i druga "
                        "područja (1)\") na prvoj stranici"),
                    prozor_);
        }
        return QObject::eventFilter(obj, event);
    }

private:
    ProzorObrasca* prozor_;
};

}  // namespace

// The 2016 return is the frame's window, with the reminder on the pension
// field of its allowance calculator.
void registriraj_doh_2016_ui(RegistarPogleda& r) {
    r.dodaj(doh2016::kForma, [](const OpisObrasca& o) {
        auto* w = new ProzorObrasca(o);
        if (auto* mirovina = w->findChild<QWidget*>(QStringLiteral("DOH9_1")))
            mirovina->installEventFilter(new NapomenaUmirovljenika(w, mirovina));
        return w;
    });
}

}  // namespace veltrano

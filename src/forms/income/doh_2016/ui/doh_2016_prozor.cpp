#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <functional>
#include <vector>

#include "common/ui/okvir_prozor.h"
#include "common/ui/pogledi_obrazaca.h"
#include "common/ui/poruka.h"
#include "common/ui/zadani_pisac.h"
#include "forms/income/doh_2016/doh_2016.h"
#include "forms/income/doh_2016/doh_2016_ispis.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/report/report.h"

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

// Sheets straight to the default printer: the chosen ones, or those of the
// page shown (none for the calculator's page).
void ispisiListove(ProzorObrasca* prozor, std::vector<int> listovi) {
    if (listovi.empty()) return;
    try {
        auto r = doh2016::izvjestajDoh2016();
        const ControlRegistry* k = &prozor->kontrole();
        r->beforePrint = [k, listovi](report::Report& rp) {
            doh2016::pripremiListove(rp, *k, listovi);
        };
        ispisiNaZadaniPisac(*r, prozor);
    } catch (const Error& e) {
        prikaziGresku(e, prozor);
    }
}

// The menu "&Ispis": each sheet on its own, the sheets of the page shown.
// Ctrl+D stays "Naprijed", so "Ispis DPOM" has no shortcut.
void dodajIzbornikIspisa(ProzorObrasca* prozor) {
    QMenu* izbornik = prozor->menuBar()->addMenu(QStringLiteral("&Ispis"));
    izbornik->setObjectName(QStringLiteral("miIspisListova"));
    const auto stavka = [&](const QString& ime, const QString& natpis, const QString& kratica,
                            std::function<std::vector<int>()> listovi) {
        QAction* a = izbornik->addAction(natpis);
        a->setObjectName(ime);
        if (!kratica.isEmpty()) a->setShortcut(QKeySequence(kratica));
        // The shortcut runs also while the menu is closed.
        prozor->addAction(a);
        QObject::connect(a, &QAction::triggered, prozor,
                         [prozor, listovi] { ispisiListove(prozor, listovi()); });
    };
    for (int list = 1; list <= 9; ++list)
        stavka(list == 9 ? QStringLiteral("Ispis9obr2") : QStringLiteral("Ispis%1obr1").arg(list),
               QStringLiteral("Ispis %1. obr.").arg(list), QStringLiteral("Ctrl+%1").arg(list),
               [list] { return std::vector<int>{list}; });
    stavka(QStringLiteral("Ispis9obr1"), QStringLiteral("Ispis EPOM"), QStringLiteral("Ctrl+M"),
           [] { return std::vector<int>{doh2016::kListEpom}; });
    stavka(QStringLiteral("IspisDPOM1"), QStringLiteral("Ispis DPOM"), QString(),
           [] { return std::vector<int>{doh2016::kListDpom}; });
    stavka(QStringLiteral("Ispistekuestranice1"), QStringLiteral("Ispis tekuće stranice"),
           QStringLiteral("Ctrl+T"),
           [prozor] { return doh2016::listoviStranice(prozor->aktivnaStranica()); });
}

}  // namespace

// The 2016 return is the frame's window, with the reminder on the pension
// field of its allowance calculator and the menu of single sheets.
void registriraj_doh_2016_ui(RegistarPogleda& r) {
    r.dodaj(doh2016::kForma, [](const OpisObrasca& o) {
        auto* w = new ProzorObrasca(o);
        if (auto* mirovina = w->findChild<QWidget*>(QStringLiteral("DOH9_1")))
            mirovina->installEventFilter(new NapomenaUmirovljenika(w, mirovina));
        dodajIzbornikIspisa(w);
        return w;
    });
}

}  // namespace veltrano

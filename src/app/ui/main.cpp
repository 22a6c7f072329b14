#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <cstdlib>

#include "app/ui/aplikacija.h"
#include "app/ui/registr.h"

namespace {
// For timing the start: with VELTRANO_IZLAZ_NAKON_POKRETANJA set, the process
// ends the first time its event loop falls idle after the main window was
// painted; set to "sve", once every start-up window is made as well. Users
// never set it; without it nothing here runs.
class IzlazNakonPokretanja : public QObject {
public:
    IzlazNakonPokretanja(const veltrano::Aplikacija& aplikacija, bool sve)
        : aplikacija_(aplikacija), sve_(sve) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window() == aplikacija_.registr()) {
            qApp->removeEventFilter(this);
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                    this, [this] {
                        if (!sve_ || aplikacija_.dovrseno()) std::_Exit(0);
                    });
        }
        return false;
    }

private:
    const veltrano::Aplikacija& aplikacija_;
    bool sve_;
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    veltrano::Aplikacija aplikacija;
    if (QApplication::arguments().contains(QStringLiteral("--provjeri-podatke")))
        return aplikacija.provjeriPodatke();
    aplikacija.zapocni();
    std::unique_ptr<IzlazNakonPokretanja> izlaz;
    if (qEnvironmentVariableIsSet("VELTRANO_IZLAZ_NAKON_POKRETANJA"))
        izlaz = std::make_unique<IzlazNakonPokretanja>(
            aplikacija, qgetenv("VELTRANO_IZLAZ_NAKON_POKRETANJA") == "sve");
    aplikacija.prikazi();
    return app.exec();
}

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <cstdlib>

#include "app/ui/aplikacija.h"
#include "app/ui/registr.h"

namespace {
// For timing the start: with VELTRANO_IZLAZ_NAKON_POKRETANJA set, the process
// ends the first time its event loop falls idle after the main window was
// painted. Users never set it; without it nothing here runs.
class IzlazNakonPokretanja : public QObject {
public:
    explicit IzlazNakonPokretanja(QWidget* prozor) : prozor_(prozor) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window() == prozor_) {
            qApp->removeEventFilter(this);
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                    this, [] { std::_Exit(0); });
        }
        return false;
    }

private:
    QWidget* prozor_;
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    veltrano::Aplikacija aplikacija;
    aplikacija.pokreni();
    std::unique_ptr<IzlazNakonPokretanja> izlaz;
    if (qEnvironmentVariableIsSet("VELTRANO_IZLAZ_NAKON_POKRETANJA"))
        izlaz = std::make_unique<IzlazNakonPokretanja>(aplikacija.registr());
    aplikacija.registr()->show();
    return app.exec();
}

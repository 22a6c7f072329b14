// The peer of the start-up measurement: the least a Qt Widgets program does to
// show a main window. Its process ends the first time its event loop falls
// idle after the window was painted, as the program's does with
// VELTRANO_IZLAZ_NAKON_POKRETANJA, so that both times end at the same point.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <cstdlib>

namespace {
class IzlazNakonPrikaza : public QObject {
public:
    explicit IzlazNakonPrikaza(QWidget* prozor) : prozor_(prozor) {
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
    QMainWindow prozor;
    prozor.setWindowTitle(QStringLiteral("Veltrano "));
    prozor.setCentralWidget(new QLabel(QStringLiteral("Popis obrazaca"), &prozor));
    prozor.resize(760, 580);
    IzlazNakonPrikaza izlaz(&prozor);
    prozor.show();
    return app.exec();
}

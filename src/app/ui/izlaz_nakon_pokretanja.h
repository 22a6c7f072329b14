#pragma once

// For timing the start: with VELTRANO_IZLAZ_NAKON_POKRETANJA set, the process
// ends the first time its event loop falls idle after the main window was
// painted. Set to "klik", a click on the window's first page is sent at that
// moment and the process ends once the click has been answered; set to
// "sve", once every start-up window has been made as well. Users never set
// it. The bench's bare Qt window includes this too, so that both times end at
// the same point.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

namespace veltrano {

class IzlazNakonPokretanja : public QObject {
public:
    // `prozor` is the main window, `meta` what the click goes to, `sve`
    // makes every start-up window.
    IzlazNakonPokretanja(QWidget* prozor, std::function<QWidget*()> meta, std::function<void()> sve)
        : prozor_(prozor), meta_(std::move(meta)), sve_(std::move(sve)) {
        const QByteArray nacin = qgetenv("VELTRANO_IZLAZ_NAKON_POKRETANJA");
        klik_ = nacin == "klik";
        if (nacin != "sve") sve_ = nullptr;
        qApp->installEventFilter(this);
    }

    // An object that ends the process as the variable asks; null when it is not set.
    static std::unique_ptr<IzlazNakonPokretanja> akoJeZadan(QWidget* prozor,
                                                            std::function<QWidget*()> meta,
                                                            std::function<void()> sve) {
        if (!qEnvironmentVariableIsSet("VELTRANO_IZLAZ_NAKON_POKRETANJA")) return nullptr;
        return std::make_unique<IzlazNakonPokretanja>(prozor, std::move(meta), std::move(sve));
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!o->isWidgetType()) return false;
        if (!nacrtan_ && e->type() == QEvent::Paint &&
            static_cast<QWidget*>(o)->window() == prozor_) {
            nacrtan_ = true;
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                    this, &IzlazNakonPokretanja::naPrazno);
        } else if (e->type() == QEvent::MouseButtonRelease && o == cilj_) {
            odgovoreno_ = true;
        }
        return false;
    }

private:
    void naPrazno() {
        if (sve_) {
            std::exchange(sve_, nullptr)();
            return;
        }
        if (klik_ && !cilj_) {
            cilj_ = meta_();
            const QPointF tocka(5, 5);
            for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(
                    cilj_,
                    new QMouseEvent(t, tocka, cilj_->mapToGlobal(tocka), Qt::LeftButton,
                                    t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                    Qt::NoModifier));
            return;
        }
        if (klik_ && !odgovoreno_) return;
        std::_Exit(0);
    }

    QWidget* prozor_;
    std::function<QWidget*()> meta_;
    std::function<void()> sve_;
    bool klik_ = false;
    bool nacrtan_ = false;
    QWidget* cilj_ = nullptr;
    bool odgovoreno_ = false;
};

}  // namespace veltrano

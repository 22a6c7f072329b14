#include "common/ui/prozor.h"

#include <QGuiApplication>
#include <QScreen>

namespace veltrano {
namespace {
std::function<void(const QString&)>& priprema() {
    static std::function<void(const QString&)> p;
    return p;
}
}  // namespace

void pripremiProzorPokretanja(const QString& instanca) {
    if (priprema()) priprema()(instanca);
}

void postaviPripremuProzora(std::function<void(const QString&)> p) {
    priprema() = std::move(p);
}

Prozor::Prozor(const QString& instanca, const QString& naslov, QWidget* parent) : QDialog(parent) {
    setObjectName(instanca);
    setWindowTitle(naslov);
}

bool Prozor::FormModal() {
    return exec() == QDialog::Accepted;
}

void Prozor::centriraj() {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect r = s->availableGeometry();
    move(r.left() + std::max(0, (r.width() - width()) / 2),
         r.top() + std::max(0, (r.height() - height()) / 2));
}

}  // namespace veltrano

#include "common/ui/prozor.h"

namespace veltrano {

Prozor::Prozor(const QString& instanca, const QString& naslov, QWidget* parent) : QDialog(parent) {
    setObjectName(instanca);
    setWindowTitle(naslov);
}

bool Prozor::FormModal() {
    return exec() == QDialog::Accepted;
}

}  // namespace veltrano

#include "common/iznosi.h"

namespace veltrano {

const QStringList& GodineLista() {
    static const QStringList lista = [] {
        QStringList l{QStringLiteral("Godine...")};
        for (int godina = 2010; godina <= 2024; ++godina) l << QString::number(godina);
        return l;
    }();
    return lista;
}

}  // namespace veltrano

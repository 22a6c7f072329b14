#include "common/iznosi.h"

#include "platform/base/clock.h"

namespace veltrano {

QList<int> Godine(int prva) {
    QList<int> godine;
    for (int godina = prva; godina <= Clock::today().year() + 1; ++godina) godine << godina;
    return godine;
}

int ZadanaGodina() {
    return Clock::today().year() - 1;
}

QStringList GodineLista() {
    QStringList l{QStringLiteral("Godine...")};
    for (int godina : Godine(2010)) l << QString::number(godina);
    return l;
}

}  // namespace veltrano

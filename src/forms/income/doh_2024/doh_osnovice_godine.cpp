/*
 * Finds the base of one year and builds the picker items from the same table, so a new row serves
 * both.
 */
#include "forms/income/doh_2024/doh_osnovice_godine.h"

#include "platform/base/clock.h"

namespace veltrano::doh {

std::optional<QString> osnovicaGodine(int godina) {
    for (const OsnovicaGodine& o : kOsnoviceGodina)
        if (o.godina == godina) return QString::fromUtf8(o.iznos);
    return std::nullopt;
}

QStringList stavkeOsnovica() {
    QStringList s{QStringLiteral("Odabrati...")};
    const int danas = Clock::today().year();
    // Rows of future years stay out of the picker until the clock reaches them, though
    // osnovicaGodine already finds them.
    for (const OsnovicaGodine& o : kOsnoviceGodina)
        if (o.godina <= danas) s << QString::number(o.godina) + u'>' + QString::fromUtf8(o.iznos);
    return s;
}

}  // namespace veltrano::doh

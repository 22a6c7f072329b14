/*
 * Trims a date field's text and has DatumUIso convert it; an Error from there is thrown again as
 * GreskaPolja, which adds the control's name to the message's origin. A text of blanks counts as
 * empty.
 */
#include "common/xml/datum_polja.h"

#include "common/datumi.h"
#include "platform/base/greska_polja.h"

namespace veltrano::xml {

QString datumPoljaUIso(const QString& tekst, const QString& kontrola) {
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        throw GreskaPolja(kontrola, QStringLiteral("datum nije upisan, pa XML datoteka nije "
                                                   "napravljena."));
    try {
        return DatumUIso(t);
    } catch (const Error& e) {
        throw GreskaPolja(kontrola,
                          e.message() + QStringLiteral(" XML datoteka nije napravljena."));
    }
}

}  // namespace veltrano::xml

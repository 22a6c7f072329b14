#pragma once

#include <QString>

#include "platform/controls/registry.h"

// The field rows the layouts of the VAT returns of 2010 to 2013 are built of.
namespace veltrano::vat::polja {

inline FieldRow polje(const char* label, const char* ime, ControlKind kind = ControlKind::Edit,
                      int duljina = 0) {
    FieldRow r{QString::fromUtf8(label), QString::fromUtf8(ime), kind};
    r.maxLength = duljina;
    return r;
}
// A field beside the one before it, without a caption of its own.
inline FieldRow uz(const char* ime, ControlKind kind = ControlKind::Edit) {
    return FieldRow{{}, QString::fromUtf8(ime), kind};
}
inline FieldRow oib(const char* label, const char* ime) {
    FieldRow r = polje(label, ime, ControlKind::Edit, 11);
    r.digitsOnly = true;
    return r;
}
inline FieldRow samoCitanje(FieldRow r) {
    r.readOnly = true;
    return r;
}
// A line of a return: its amount with its caption, a long caption broken at
// a blank so that the amounts stay in view.
inline FieldRow redak(const char* label, const char* ime) {
    QString tekst = QString::fromUtf8(label);
    constexpr qsizetype kSirina = 44;
    for (qsizetype od = 0; tekst.size() - od > kSirina;) {
        const qsizetype razmak = tekst.lastIndexOf(u' ', od + kSirina);
        if (razmak <= od) break;
        tekst[razmak] = u'\n';
        od = razmak + 1;
    }
    return FieldRow{tekst, QString::fromUtf8(ime), ControlKind::Amount};
}

}  // namespace veltrano::vat::polja

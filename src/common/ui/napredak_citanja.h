#pragma once

#include <QStringList>

#include "common/tablice/gfi_uvoz.h"
#include "common/ui/zajednicki_prozori.h"

namespace veltrano {

// While it lives, the statements engine moves the wait window's bar as it
// reads (a workbook's steps); the messages the engine keeps meanwhile (a
// sheet it could not read) are there to be shown after the work.
class NapredakCitanja {
public:
    NapredakCitanja(GfiUvoz& citac, Tfr_ucitavam& cekanje)
        : citac_(citac), prije_(citac.poruke().size()) {
        citac_.postaviNapredak([&cekanje](int p) { cekanje.postaviPostotak(p); });
    }
    ~NapredakCitanja() { citac_.postaviNapredak({}); }
    NapredakCitanja(const NapredakCitanja&) = delete;
    NapredakCitanja& operator=(const NapredakCitanja&) = delete;

    QStringList novePoruke() const { return citac_.poruke().mid(prije_); }

private:
    GfiUvoz& citac_;
    qsizetype prije_;
};

}  // namespace veltrano

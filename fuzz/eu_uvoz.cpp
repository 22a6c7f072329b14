// The import of the EU lists (PDV-S and ZP, the first byte's lowest bit
// chooses) from a workbook of any cells: the rest of the input is the sheet,
// lines as rows and Tabs between cells. The import checks the table and
// refuses it with a message, or appends its rows to the page's list and
// computes the totals; nothing may fault.
#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>

#include "common/obrazac/opis_obrasca.h"
#include "forms/vat/pdv_eu_liste.h"
#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pdv_uvoz_excela.h"
#include "forms/vat/pdv_zaglavlje.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/sheets/sheets.h"

namespace veltrano {
void registriraj_pdvs(RegistarObrazaca& r);
void registriraj_zp(RegistarObrazaca& r);
}  // namespace veltrano

namespace {

using namespace veltrano;
using namespace veltrano::vat;

// Enough rows for every check; a longer sheet only repeats them.
constexpr int kNajviseRedaka = 64;

const OpisStranice& opis(int stranica) {
    static const RegistarObrazaca r = [] {
        RegistarObrazaca reg;
        registriraj_pdvs(reg);
        registriraj_zp(reg);
        return reg;
    }();
    return *r.obrazac(kFormaPdv)->stranica(stranica);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int stranica = 1 + data[0] % 2;
    const QString tekst = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1,
                                            static_cast<qsizetype>(size - 1));
    sheets::Sheet list{QStringLiteral("Popis"), {}, {}, false};
    for (const QString& red : tekst.split(u'\n')) {
        if (list.rows.size() == kNajviseRedaka) break;
        list.rows.push_back(red.split(u'\t'));
    }

    ControlRegistry reg;
    const OpisStranice& o = opis(stranica);
    for (const PanelStranice& p : o.paneli)
        for (const BlokPolja& b : p.blokovi) reg.addFields(b.polja);
    const std::unique_ptr<MotorStranice> motor = o.motor(reg);
    auto* stranicaListe =
        &static_cast<StranicaListe&>(static_cast<MotorSaZaglavljem&>(*motor).motor());

    static QTemporaryDir box;
    const QString put = box.filePath(ListaZaStranicu(stranica)->datoteka);
    try {
        // Cells that the workbook cannot hold (over 32,767 characters) are no
        // sheet a user could bring.
        sheets::writeXlsx(put, list);
    } catch (const Error&) {
        return 0;
    }
    UvozExcela uvoz(stranicaListe);
    uvoz.kontrole().get<EditControl>(QStringLiteral("ed_adr_mapa")).setText(box.path());
    try {
        uvoz.sb_excelClick();
        uvoz.bt_napuniClick();
    } catch (const Error&) {
        // The workbook's own message; the list keeps what it had.
    }
    return 0;
}

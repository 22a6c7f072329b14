// The imports of statements and reports into the TSI-POD window and the HGK
// page over any bytes; the first byte chooses: a saved ".tsi" opened, last
// year's statements into the TSI-POD figures (a saved ".gfi", a text file or
// an ".xlsx" workbook), last year's report into them (a saved ".tsi" or an
// ".xlsx" workbook), or a statements text file into the HGK page ("Ubaci").
// What is read is taken or refused with a message; the document then holding
// it is saved as its window saves it and opens again.
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/okvir_dokument.h"
#include "forms/gfi/tsi_pod/tsi_pod.h"
#include "forms/levies/tzkd.h"
#include "platform/base/error.h"
#include "platform/controls/registry.h"
#include "spremi_otvori.h"

namespace {

using namespace veltrano;

struct Razina {
    ControlRegistry k;
    std::vector<std::unique_ptr<levies::MotorTzKd>> motori;
    Razina() {
        for (int st = 0; st < levies::BrojStranica; ++st)
            for (int p = 0; p < levies::opisStranice(st).paneli.size(); ++p)
                k.addFields(levies::tablicaPolja(st, p));
        for (int st = 0; st < levies::BrojStranica; ++st)
            motori.push_back(std::make_unique<levies::MotorTzKd>(k, st));
    }
};

void hgk(const QString& ulaz, const QString& izlaz) {
    Razina p;
    try {
        levies::HgkIzGfiTeksta(p.k, ulaz);
    } catch (const Error&) {
        return;
    }
    const OpisDokumenta opis = levies::opisDokumenta(levies::HGK);
    fuzz::spremiIOtvori([&] { opis.pisi(p.k, izlaz); },
                        [&] {
                            Razina opet;
                            opis.citaj(opet.k, izlaz);
                        });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::aplikacija();
    if (size == 0) return 0;
    struct Uvoz {
        const char* ekstenzija;
        void (tsi::TsiPod::*korak)(const QString&);
    };
    static const Uvoz uvozi[] = {
        {"tsi", &tsi::TsiPod::otvori},
        {"gfi", &tsi::TsiPod::bt_bilancaClick},
        {"txt", &tsi::TsiPod::bt_bilancaClick},
        {"xlsx", &tsi::TsiPod::bt_bilancaClick},
        {"tsi", &tsi::TsiPod::bt_uvoz_prethodnaClick},
        {"xlsx", &tsi::TsiPod::bt_uvoz_prethodnaClick},
        {"txt", nullptr},
    };
    const Uvoz& u = uvozi[data[0] % std::size(uvozi)];
    static QTemporaryDir box;
    const QString ulaz = box.filePath(QStringLiteral("ulaz.") + QLatin1String(u.ekstenzija));
    fuzz::zapisiUlaz(ulaz, data + 1, size - 1);
    if (!u.korak) {
        hgk(ulaz, box.filePath(QStringLiteral("izlaz.hgk")));
        return 0;
    }
    ControlRegistry k;
    tsi::TsiPod motor(k);
    try {
        (motor.*u.korak)(ulaz);
    } catch (const Error&) {
        return 0;
    }
    const QString izlaz = box.filePath(QStringLiteral("izlaz.tsi"));
    fuzz::spremiIOtvori([&] { motor.spremi(izlaz); },
                        [&] {
                            ControlRegistry k2;
                            tsi::TsiPod opet(k2);
                            opet.otvori(izlaz);
                        });
    return 0;
}

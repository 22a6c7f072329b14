// The documents of the forms that open through the frame, over any bytes, each
// on its own page: the first byte chooses the page from the table below (every
// page with a document of each window, in the table's order; set
// VELTRANO_FUZZ_STRANICE to list them), then PD-IPO, whose engine keeps its
// document. A document opens or is refused with a message and the page keeps
// what it had; what opened is saved as the page saves it and opens again.
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "common/obrazac/kontrole_stranica.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/okvir_dokument.h"
#include "forms/profit/pd_ipo/pd_ipo.h"
#include "platform/controls/registry.h"
#include "spremi_otvori.h"

namespace veltrano {
void registriraj_dnr(RegistarObrazaca&);
void registriraj_du(RegistarObrazaca&);
void registriraj_inodoh(RegistarObrazaca&);
void registriraj_pdmo(RegistarObrazaca&);
void registriraj_po_sd(RegistarObrazaca&);
void registriraj_doh_z(RegistarObrazaca&);
void registriraj_pppi(RegistarObrazaca&);
void registriraj_zppdoh(RegistarObrazaca&);
void registriraj_doh_2016(RegistarObrazaca&);
void registriraj_pd_2016(RegistarObrazaca&);
void registriraj_pd_dop(RegistarObrazaca&);
void registriraj_pd_ipo(RegistarObrazaca&);
void registriraj_pd_po(RegistarObrazaca&);
void registriraj_ura(RegistarObrazaca&);
void registriraj_opz_stat(RegistarObrazaca&);
void registriraj_kpr(RegistarObrazaca&);
void registriraj_pdvk_2012(RegistarObrazaca&);
void registriraj_ino_ppo(RegistarObrazaca&);
void registriraj_ppo_2015(RegistarObrazaca&);
void registriraj_pz_42_63(RegistarObrazaca&);
void registriraj_pdv_2010(RegistarObrazaca&);
}  // namespace veltrano

namespace {

using namespace veltrano;

// The windows, in a fixed order: a page's number in the corpus depends on it,
// so new windows go at the end.
using Registracija = void (*)(RegistarObrazaca&);
constexpr Registracija kProzori[] = {
    registriraj_dnr,       registriraj_du,      registriraj_inodoh,   registriraj_pdmo,
    registriraj_po_sd,     registriraj_doh_z,   registriraj_pppi,     registriraj_zppdoh,
    registriraj_doh_2016,  registriraj_pd_2016, registriraj_pd_dop,   registriraj_pd_ipo,
    registriraj_pd_po,     registriraj_ura,     registriraj_opz_stat, registriraj_kpr,
    registriraj_pdvk_2012, registriraj_ino_ppo, registriraj_ppo_2015, registriraj_pz_42_63,
    registriraj_pdv_2010,
};

struct Stranica {
    const OpisObrasca* prozor;
    const OpisStranice* stranica;
};

const std::vector<Stranica>& stranice() {
    static RegistarObrazaca registar;
    static std::vector<Stranica> sve = [] {
        std::vector<Stranica> out;
        for (Registracija r : kProzori) {
            const std::vector<int> prije = registar.forme();
            r(registar);
            for (int forma : registar.forme()) {
                if (std::find(prije.begin(), prije.end(), forma) != prije.end()) continue;
                const OpisObrasca* o = registar.obrazac(forma);
                for (const OpisStranice& s : o->stranice)
                    if (!s.dokument.filter.isEmpty()) out.push_back({o, &s});
            }
        }
        return out;
    }();
    return sve;
}

// A window as the frame makes it: the pages' controls, then every page's
// engine in one registry (a window of several pages may have one engine for
// all of them).
struct Prozor {
    ControlRegistry k;
    std::vector<std::unique_ptr<MotorStranice>> motori;
    MotorStranice* motor = nullptr;
    explicit Prozor(const Stranica& st) {
        dodajKontroleStranica(k, *st.prozor);
        for (const OpisStranice& s : st.prozor->stranice) {
            if (!s.motor) continue;
            motori.push_back(s.motor(k));
            if (&s == st.stranica || !motor) motor = motori.back().get();
        }
    }
};

// PD-IPO keeps its document in its engine, not on its page: it is the page
// after the table's.
void pdIpo(const QString& ulaz, const QString& izlaz) {
    ControlRegistry k;
    pd_ipo::PdIpo m(k);
    try {
        m.Otvori(ulaz);
    } catch (const Error&) {
        return;
    }
    fuzz::spremiIOtvori([&] { m.SpremiRecord(izlaz); },
                        [&] {
                            ControlRegistry k2;
                            pd_ipo::PdIpo opet(k2);
                            opet.Otvori(izlaz);
                        });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::aplikacija();
    // VELTRANO_FUZZ_STRANICE=<folder>: lists the pages and writes into the
    // folder a seed of each, its new document as the page saves it.
    if (const char* mapa = std::getenv("VELTRANO_FUZZ_STRANICE")) {
        const auto& sve = stranice();
        for (size_t i = 0; i < sve.size(); ++i) {
            const OpisStranice& s = *sve[i].stranica;
            std::printf("%zu\t%s\t%d\t%s\n", i, qPrintable(sve[i].prozor->imeInstance()), s.indeks,
                        qPrintable(s.dokument.filter));
            Prozor p(sve[i]);
            QFile f(QString::fromLocal8Bit(mapa) + QStringLiteral("/%1_nov").arg(i));
            if (!f.open(QIODevice::WriteOnly)) continue;
            f.write(QByteArray(1, char(i)) + sadrzajDokumenta(p.k, s.dokument));
        }
        std::printf("%zu\tPD-IPO\t0\tPDI (*.pdi)|*.pdi\n", sve.size());
        ControlRegistry k;
        const pd_ipo::PdIpo m(k);
        const QString put =
            QString::fromLocal8Bit(mapa) + QStringLiteral("/%1_nov").arg(sve.size());
        m.SpremiRecord(put + QStringLiteral(".pdi"));
        QFile d(put + QStringLiteral(".pdi"));
        QFile f(put);
        if (d.open(QIODevice::ReadOnly) && f.open(QIODevice::WriteOnly))
            f.write(QByteArray(1, char(sve.size())) + d.readAll());
        f.close();
        d.remove();
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& sve = stranice();
    if (size == 0 || sve.empty()) return 0;
    static QTemporaryDir box;
    const size_t stranica = data[0] % (sve.size() + 1);
    if (stranica == sve.size()) {
        const QString ulaz = box.filePath(QStringLiteral("ulaz.pdi"));
        fuzz::zapisiUlaz(ulaz, data + 1, size - 1);
        pdIpo(ulaz, box.filePath(QStringLiteral("izlaz.pdi")));
        return 0;
    }
    const Stranica& s = sve[stranica];
    const OpisDokumenta& opis = s.stranica->dokument;
    const QString ext = ekstenzijaFiltera(opis.filter);
    const QString ulaz = box.filePath(QStringLiteral("ulaz.") + ext);
    fuzz::zapisiUlaz(ulaz, data + 1, size - 1);
    Prozor p(s);
    try {
        otvoriDokument(p.k, opis, ulaz, p.motor);
    } catch (const Error&) {
        return 0;
    }
    const QString izlaz = box.filePath(QStringLiteral("izlaz.") + ext);
    fuzz::spremiIOtvori(
        [&] {
            if (opis.pisi)
                opis.pisi(p.k, izlaz);
            else
                opis.raspored.save(p.k, izlaz);
        },
        [&] {
            Prozor opet(s);
            otvoriDokument(opet.k, opis, izlaz, opet.motor);
        });
    return 0;
}

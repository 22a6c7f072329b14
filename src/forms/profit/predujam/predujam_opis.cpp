#include "common/obrazac/opis_obrasca.h"
#include "common/okvir_obveznik.h"
#include "forms/profit/predujam/predujam.h"
#include "forms/profit/predujam/predujam_ispis.h"
#include "forms/profit/predujam/predujam_motor.h"
#include "platform/base/error.h"
#include "platform/report/report.h"

// "Predujmovi": the register of advances paid on profit shares, a window of
// two panels (payers and recipients) without a document, an archive row or
// an e-filing file.
namespace veltrano::predujam {

Okolina& okolinaProzora() {
    static Okolina o{
        [](const QString&, const QString&) { return false; },
        [](const QString& poruka) { throw Error(poruka); },
        [] { return sviKlijenti(); },
        [](const QStringList&) -> std::optional<QString> { return std::nullopt; },
    };
    return o;
}

}  // namespace veltrano::predujam

namespace veltrano {

void registriraj_predujam(RegistarObrazaca& r) {
    OpisStranice s;
    s.tabSheet = QStringLiteral("ts_predujam");
    s.naslov = QStringLiteral("Evidencija o isplaćenom predujmu udjela u dobiti");
    s.motor = [](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        return std::make_unique<predujam::MotorPredujam>(k, predujam::MapaPredujma(),
                                                         predujam::okolinaProzora());
    };
    s.paneli = {{QStringLiteral("Isplatitelji"),
                 QStringLiteral("ts_isplatitelji"),
                 {{QString(), predujam::PoljaIsplatitelja()}}},
                {QStringLiteral("Primatelji"),
                 QStringLiteral("ts_primatelji"),
                 {{QString(), predujam::PoljaPrimatelja()}}}};
    s.stablo = QStringLiteral("tv_predujam");
    s.ispis = IspisStranice{predujam::IzvjestajEvidencije, predujam::PripremiEvidenciju,
                            predujam::NazivPdfEvidencije};

    OpisObrasca o;
    o.forma = predujam::kForma;
    o.naslov = QStringLiteral("Evidencija o isplaćenom predujmu udjela u dobiti");
    o.gumbi = {Radnja::Ispis, Radnja::Pdf, Radnja::Izlaz};
    o.stranice.push_back(std::move(s));
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano

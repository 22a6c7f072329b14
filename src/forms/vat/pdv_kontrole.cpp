#include "forms/vat/pdv_kontrole.h"

#include <optional>

#include "forms/vat/pdv_polja.h"

namespace veltrano::vat {
namespace {

// The fields of an older page that its check reads; 0: the page has none.
struct ProvjeraStranice {
    int stranica;
    const char16_t* prefix;
    int datum, sastavio, lista, ispostava, telefon, fax, oib, oibZastupnika;
};

// clang-format off
const ProvjeraStranice kStranice[] = {
    {0, u"pdv_13_", 92, 93, 0, 17, 87, 88, 7, 14},
    {1, u"pdvs_13_", 28, 29, 30, 17, 23, 24, 7, 14},
    {2, u"zp_13_", 28, 29, 30, 17, 23, 24, 7, 14},
    {3, u"pdvk_13_", 92, 93, 0, 17, 87, 88, 7, 14},
    {4, u"pdv_14_", 92, 93, 0, 17, 87, 88, 7, 14},
    {9, u"ppo_1_", 34, 35, 0, 0, 27, 28, 0, 0},
};
// clang-format on

const ProvjeraStranice* provjeraStranice(int stranica) {
    for (const ProvjeraStranice& s : kStranice)
        if (s.stranica == stranica) return &s;
    return nullptr;
}

// The period dates of the lists PDV-S and ZP.
constexpr int kRazdobljeOd = 18, kRazdobljeDo = 19;

bool bezPlusa(const PoljaPdv& p, int n) {
    return !p.tekst(n).startsWith(u'+');
}

// The month lists of the PPO reports: a grid of two or more rows needs an OIB
// in every row; the months a report lacks have no grid.
std::optional<QString> PpoKontrola(const xml::ValueSource& izvor, int stupacOiba = 1) {
    for (int k = 1; k <= 6; ++k) {
        const QList<QStringList> redovi = izvor.gridRows(QStringLiteral("ppo_sg_%1").arg(k));
        if (redovi.size() < 2) continue;
        for (const QStringList& red : redovi)
            if (red.value(stupacOiba).isEmpty())
                return QStringLiteral(
                           "Greška: %1. mjesec. Postoji red, nema OIB-a. Obrisati "
                           "prazan red.")
                    .arg(k);
    }
    return std::nullopt;
}

std::optional<QString> prviNalaz(const ProvjeraStranice& s, const PoljaPdv& p) {
    const QString telefonIFax =
        QStringLiteral("Greška: Podnožje/Obračun sastavio/Telefon i Fax. Nije dobar format.");
    if (p.prazno(s.datum))
        return QStringLiteral("Greška: Podnožje/Ostali podaci/Datum i vrijeme. Nije upisano.");
    if (p.prazno(s.sastavio))
        return QStringLiteral("Greška: Podnožje/Ostali podaci/Sastavio. Nije upisano.");
    if (s.stranica == 9) {
        if (bezPlusa(p, s.telefon) || bezPlusa(p, s.fax)) return telefonIFax;
        return std::nullopt;
    }
    const bool lista = s.lista != 0;
    if (lista && p.izvor().gridRows(p.ime(s.lista)).value(1).value(0).isEmpty())
        return QStringLiteral("Greška: I. dio/Tablica/Prazna.");
    // A list is filed for a month or a quarter: a period that starts and ends
    // on one day is the start value the user has not changed.
    if (lista && !p.prazno(kRazdobljeOd) && p.tekst(kRazdobljeOd) == p.tekst(kRazdobljeDo))
        return QStringLiteral(
                   "Greška: Zaglavlje/Razdoblje od %1 do %2 je samo jedan dan. Odaberite "
                   "mjesec ili upišite razdoblje prijave.")
            .arg(p.tekst(kRazdobljeOd), p.tekst(kRazdobljeDo));
    if (p.prazno(s.ispostava))
        return QStringLiteral("Greška: Zaglavlje/Šifra ispostave. Nije upisana.");
    if (lista) {
        // A list may leave its telephone and fax empty; one given starts with "+".
        if (!p.prazno(s.telefon) && bezPlusa(p, s.telefon))
            return QStringLiteral("Greška: Podnožje/Obračun sastavio/Telefon. Nije dobar format.");
        if (!p.prazno(s.fax) && bezPlusa(p, s.fax))
            return QStringLiteral("Greška: Podnožje/Obračun sastavio/Fax. Nije dobar format.");
    } else if (bezPlusa(p, s.telefon) || bezPlusa(p, s.fax)) {
        return telefonIFax;
    }
    if (p.oibLos(s.oib))
        return s.stranica == 2 ? QStringLiteral("Greška: OIB nije dobar.")
                               : QStringLiteral("Greška: OIB poreznog obveznika nije dobar.");
    if (!p.prazno(s.oibZastupnika) && p.oibLos(s.oibZastupnika))
        return QStringLiteral("Greška: OIB poreznog zastupnika nije dobar.");
    return std::nullopt;
}

}  // namespace

QStringList KontrolaPpo(const xml::ValueSource& polja) {
    return KontrolaPpoStupca(polja, 1);
}

QStringList KontrolaPpoStupca(const xml::ValueSource& polja, int stupacOiba) {
    const PoljaPdv p(polja, QStringLiteral("ppo_1_"));
    if (p.prazno(34))
        return {QStringLiteral("Greška: Podnožje/Ostali podaci/Datum i vrijeme. Nije upisano.")};
    if (p.prazno(35))
        return {QStringLiteral("Greška: Podnožje/Ostali podaci/Sastavio. Nije upisano.")};
    // The report may leave its telephone and fax empty; one given starts with "+".
    if (!p.prazno(27) && bezPlusa(p, 27))
        return {QStringLiteral("Greška: Podnožje/Obračun sastavio/Telefon. Nije dobar format.")};
    if (!p.prazno(28) && bezPlusa(p, 28))
        return {QStringLiteral("Greška: Podnožje/Obračun sastavio/Fax. Nije dobar format.")};
    if (const auto ppo = PpoKontrola(polja, stupacOiba))
        return {*ppo,
                QStringLiteral("Greška: Greška u tablicama za unos mjesečnih iznosa i OIB-a.")};
    return {};
}

QStringList KontrolaPdv(int stranica, const xml::ValueSource& polja) {
    const ProvjeraStranice* s = provjeraStranice(stranica);
    if (!s) return {};
    const PoljaPdv p(polja, QString::fromUtf16(s->prefix));
    if (const auto nalaz = prviNalaz(*s, p)) return {*nalaz};
    if (stranica == 9)
        if (const auto ppo = PpoKontrola(polja))
            return {*ppo,
                    QStringLiteral("Greška: Greška u tablicama za unos mjesečnih iznosa i OIB-a.")};
    return {};
}

}  // namespace veltrano::vat

#include "forms/vat/pdv_kontrole.h"

#include <optional>

#include "common/identifikatori.h"
#include "common/nalazi.h"
#include "common/xml/value_source.h"

namespace veltrano::vat {
namespace {

class Polja {
public:
    Polja(const xml::ValueSource& izvor, const QString& prefix) : izvor_(izvor), prefix_(prefix) {}
    QString ime(int n) const { return prefix_ + QString::number(n); }
    QString tekst(int n) const { return izvor_.control(ime(n)).text; }
    qsizetype duljina(int n) const { return tekst(n).size(); }
    bool prazno(int n) const { return tekst(n).isEmpty(); }
    bool oznaceno(int n) const { return izvor_.control(ime(n)).checked; }
    bool oibLos(int n) const { return !OibIspravan(tekst(n)); }
    const xml::ValueSource& izvor() const { return izvor_; }

private:
    const xml::ValueSource& izvor_;
    QString prefix_;
};

QString podatak(const char* element) {
    return QStringLiteral("Podatak za \"%1\" nije u redu.").arg(QLatin1String(element));
}
QString identifikator(const char* element) {
    return QStringLiteral("Podatak za %1 nije u redu.").arg(QLatin1String(element));
}

// A name of a person (first name and surname) or of a company: which fields
// are in use and the message that names each.
struct Ime {
    int naziv, ime, prezime;
    const char *porukaNaziv, *porukaIme, *porukaPrezime;
};

void imeUUporabi(const Polja& p, const Ime& i, bool osoba, QStringList& nalazi) {
    // An empty name was found above; one character is no name either.
    const auto jednoSlovo = [&](int n, const char* poruka) {
        if (p.duljina(n) == 1) nalazi << podatak(poruka);
    };
    if (osoba) {
        jednoSlovo(i.ime, i.porukaIme);
        jednoSlovo(i.prezime, i.porukaPrezime);
    } else {
        jednoSlovo(i.naziv, i.porukaNaziv);
    }
}

void prazanNaziv(const Polja& p, const Ime& i, bool osoba, QStringList& nalazi) {
    if (osoba) {
        if (p.prazno(i.ime)) nalazi << podatak(i.porukaIme);
        if (p.prazno(i.prezime)) nalazi << podatak(i.porukaPrezime);
    } else if (p.prazno(i.naziv)) {
        nalazi << podatak(i.porukaNaziv);
    }
}

const Ime kObveznik{1, 2, 3, "ObveznikNaziv", "ObveznikIme", "ObveznikPrezime"};
const Ime kZastupnik{8, 9, 10, "ZastupnikNaziv", "ZastupnikIme", "ZastupnikPrezime"};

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

bool bezPlusa(const Polja& p, int n) {
    return !p.tekst(n).startsWith(u'+');
}

// The month lists of the PPO report: a grid of two or more rows needs an OIB
// in every row.
std::optional<QString> PpoKontrola(const xml::ValueSource& izvor) {
    for (int k = 1; k <= 6; ++k) {
        const QList<QStringList> redovi = izvor.gridRows(QStringLiteral("ppo_sg_%1").arg(k));
        if (redovi.size() < 2) continue;
        for (const QStringList& red : redovi)
            if (red.value(1).isEmpty())
                return QStringLiteral(
                           "Greška: %1. mjesec. Postoji red, nema OIB-a. Obrisati "
                           "prazan red.")
                    .arg(k);
    }
    return std::nullopt;
}

std::optional<QString> prviNalaz(const ProvjeraStranice& s, const Polja& p) {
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

QStringList Kontrola_pdv_15(const xml::ValueSource& polja) {
    const Polja p(polja, QStringLiteral("pdv_15_"));
    QStringList n;
    if (p.duljina(110) < 19)
        n << QStringLiteral("Nije upisan \"Nadnevak i vrijeme izrade za ePoreznu\".");
    if (p.duljina(111) < 2)
        n << QStringLiteral("Nije upisan podatak u \"Sastavio (ime i prezime)\".");
    if (p.prazno(108)) n << QStringLiteral("Nije upisan podatak u \"Nadnevak\".");

    const bool osoba = p.oznaceno(135);
    prazanNaziv(p, kObveznik, osoba, n);
    imeUUporabi(p, kObveznik, osoba, n);
    if (p.duljina(4) < 2) n << podatak("ObveznikAdresaMjesto");
    if (p.duljina(5) < 2) n << podatak("ObveznikAdresaUlica");
    if (p.oznaceno(134) ? p.oibLos(133) : p.oibLos(7))
        n << identifikator(p.oznaceno(134) ? "ObveznikPDVID" : "OIB");
    if (p.duljina(17) < 4) n << podatak("Ispostava");

    if (p.oznaceno(136)) {
        const bool zastupnikOsoba = p.oznaceno(138);
        prazanNaziv(p, kZastupnik, zastupnikOsoba, n);
        if (p.oznaceno(137) ? p.oibLos(139) : p.oibLos(14))
            n << identifikator(p.oznaceno(137) ? "ZastupnikPDVID" : "ZastupnikOIB");
        imeUUporabi(p, kZastupnik, zastupnikOsoba, n);
        if (p.duljina(11) < 2) n << podatak("ZastupnikAdresaMjesto");
        if (p.duljina(12) < 2) n << podatak("ZastupnikAdresaUlica");
    }

    if (p.oznaceno(140)) {
        if (p.oznaceno(145)) {
            if (p.prazno(144)) n << podatak("PoslovniSubjektNaziv");
        } else {
            if (p.prazno(142)) n << podatak("PoslovniSubjektIme");
            if (p.prazno(143)) n << podatak("PoslovniSubjektPrezime");
        }
        if (p.oibLos(141)) n << identifikator("PoslovniSubjektOIB");
    }
    return n;
}

bool KontrolePdv15UPopis(const QStringList& nalazi, Nalazi& popis) {
    popis.ocisti();
    for (const QString& nalaz : nalazi) popis.dodajNalaz(nalaz, kCrticaPdv15);
    if (nalazi.isEmpty()) popis.dodajTekst(QStringLiteral("Kontrola nije našla grešku."));
    return nalazi.isEmpty();
}

QStringList KontrolaPdv(int stranica, const xml::ValueSource& polja) {
    const ProvjeraStranice* s = provjeraStranice(stranica);
    if (!s) return {};
    const Polja p(polja, QString::fromUtf16(s->prefix));
    if (const auto nalaz = prviNalaz(*s, p)) return {*nalaz};
    if (stranica == 9)
        if (const auto ppo = PpoKontrola(polja))
            return {*ppo,
                    QStringLiteral("Greška: Greška u tablicama za unos mjesečnih iznosa i OIB-a.")};
    return {};
}

}  // namespace veltrano::vat

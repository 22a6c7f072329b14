#include "forms/vat/pdv_2023/pdv_2023.h"
#include "forms/vat/pdv_2023/pdv_2023_izvoz.h"
#include "forms/vat/pdv_polja.h"

namespace veltrano::vat {
namespace {

QString podatak(const char* element) {
    return QStringLiteral("Podatak za \"%1\" nije u redu.").arg(QLatin1String(element));
}

// A name of a person (first name and surname) or of a company: which fields
// are in use and the message that names each.
struct Ime {
    int naziv, ime, prezime;
    const char *porukaNaziv, *porukaIme, *porukaPrezime;
};

void imeUUporabi(const PoljaPdv& p, const Ime& i, bool osoba, QStringList& nalazi) {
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

void prazanNaziv(const PoljaPdv& p, const Ime& i, bool osoba, QStringList& nalazi) {
    if (osoba) {
        if (p.prazno(i.ime)) nalazi << podatak(i.porukaIme);
        if (p.prazno(i.prezime)) nalazi << podatak(i.porukaPrezime);
    } else if (p.prazno(i.naziv)) {
        nalazi << podatak(i.porukaNaziv);
    }
}

// A field over the length its e-filing element takes: typing stops at the
// limit, but a document may bring more, which the service would refuse.
void preduga(const PoljaPdv& p, QStringList& nalazi) {
    for (const PanelStranice& panel : PaneliPdv2023())
        for (const BlokPolja& blok : panel.blokovi) {
            QString oznaka;
            for (const FieldRow& r : blok.polja) {
                // A field without a label of its own belongs to the one before.
                if (!r.label.isEmpty()) oznaka = r.label.trimmed();
                // A note that is not sent does not reach the service.
                if (r.name == p.ime(146) && !p.oznaceno(147)) continue;
                if (r.maxLength <= 0 || p.izvor().control(r.name).text.size() <= r.maxLength)
                    continue;
                const QString gdje =
                    blok.naslov.isEmpty() ? oznaka : blok.naslov + QStringLiteral(": ") + oznaka;
                nalazi << QStringLiteral("Podatak \"%1\" dulji je od %2 znakova.")
                              .arg(gdje)
                              .arg(r.maxLength);
            }
        }
}

const Ime kObveznik{1, 2, 3, "ObveznikNaziv", "ObveznikIme", "ObveznikPrezime"};
const Ime kZastupnik{8, 9, 10, "ZastupnikNaziv", "ZastupnikIme", "ZastupnikPrezime"};

}  // namespace

QStringList Kontrola_pdv_15(const xml::ValueSource& polja) {
    const PoljaPdv p(polja, QStringLiteral("pdv_15_"));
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
        n << (p.oznaceno(134) ? QStringLiteral("Podatak za ObveznikPDVID nije u redu.")
                              : QStringLiteral("Podatak za OIB nije u redu."));
    if (p.duljina(17) < 4) n << podatak("Ispostava");

    if (p.oznaceno(136)) {
        const bool zastupnikOsoba = p.oznaceno(138);
        prazanNaziv(p, kZastupnik, zastupnikOsoba, n);
        if (p.oznaceno(137) ? p.oibLos(139) : p.oibLos(14))
            n << (p.oznaceno(137) ? QStringLiteral("Podatak za ZastupnikPDVID nije u redu.")
                                  : QStringLiteral("Podatak za ZastupnikOIB nije u redu."));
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
        if (p.oibLos(141)) n << QStringLiteral("Podatak za PoslovniSubjektOIB nije u redu.");
    }
    // A document may bring an empty period; the pickers themselves never are.
    if (p.prazno(18)) n << podatak("DatumOd");
    if (p.prazno(19)) n << podatak("DatumDo");
    preduga(p, n);
    return n;
}

}  // namespace veltrano::vat

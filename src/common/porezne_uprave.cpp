#include "common/porezne_uprave.h"

#include <QHash>
#include <QStringDecoder>
#include <vector>

#include "common/paths.h"
#include "platform/base/error.h"
#include "platform/text/text.h"

namespace veltrano {
namespace {

struct Redak {
    int broj;
    QStringList polja;
};

Error ostecena(const QString& putanja, int redak) {
    return Error(QStringLiteral("Tablica \"%1\" je oštećena: redak %2 nije ispravan.")
                     .arg(putanja)
                     .arg(redak));
}

// The records of a table of the program's folder: UTF-8 lines of fields
// separated by ";", each with `polja` fields; empty lines and "#" comments skipped.
std::vector<Redak> citajTablicu(const QString& putanja, int polja) {
    const QByteArray bajtovi = text::readFile(putanja);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString tekst = utf8(bajtovi);
    if (utf8.hasError()) {
        throw Error(
            QStringLiteral("Tablica \"%1\" je oštećena: nije zapisana u UTF-8.").arg(putanja));
    }
    std::vector<Redak> redci;
    const QStringList linije = text::splitLines(tekst);
    for (int i = 0; i < linije.size(); ++i) {
        if (linije[i].trimmed().isEmpty() || linije[i].startsWith(u'#')) continue;
        Redak r{i + 1, linije[i].split(u';')};
        if (r.polja.size() != polja) throw ostecena(putanja, r.broj);
        redci.push_back(std::move(r));
    }
    if (redci.empty()) throw Error(QStringLiteral("Tablica \"%1\" je prazna.").arg(putanja));
    return redci;
}

bool jeSifra(const QString& tekst, int duljina) {
    if (tekst.size() != duljina) return false;
    for (const QChar c : tekst) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

struct Ured {
    QString naziv;
    QString sifra;
    QStringList ispostave;
};

struct Uredi {
    QString putanja;
    std::vector<Ured> uredi;
    QHash<QString, QString> sifraIspostave;  // upper-case name -> code
    QHash<QString, QString> sifraUreda;
};

Uredi ucitajUrede(const QString& putanja) {
    Uredi u;
    u.putanja = putanja;
    QHash<QString, int> sifre;  // every code once, with its line
    for (const Redak& r : citajTablicu(putanja, 3)) {
        const QString& vrsta = r.polja[0];
        const QString& naziv = r.polja[1];
        const QString& sifra = r.polja[2];
        const bool ured = vrsta == u"U";
        if (naziv.trimmed().isEmpty() || (vrsta != u"U" && vrsta != u"I" && vrsta != u"S") ||
            (vrsta == u"I" && u.uredi.empty()) ||
            !(jeSifra(sifra, 4) || (ured && sifra.isEmpty()))) {
            throw ostecena(putanja, r.broj);
        }
        if (!sifra.isEmpty()) {
            if (sifre.contains(sifra)) {
                throw Error(QStringLiteral("Tablica \"%1\" je oštećena: šifra %2 u retku %3 već je "
                                           "u retku %4.")
                                .arg(putanja, sifra)
                                .arg(r.broj)
                                .arg(sifre.value(sifra)));
            }
            sifre.insert(sifra, r.broj);
        }
        if (ured) {
            u.uredi.push_back({naziv, sifra, {}});
            if (!sifra.isEmpty()) u.sifraUreda.insert(naziv.toUpper(), sifra);
            continue;
        }
        if (vrsta == u"I") u.uredi.back().ispostave << naziv;
        // The first of two equal names keeps the code.
        if (!u.sifraIspostave.contains(naziv.toUpper()))
            u.sifraIspostave.insert(naziv.toUpper(), sifra);
    }
    if (u.uredi.empty()) throw ostecena(putanja, 1);
    return u;
}

// Loaded once per program folder; a failed load is tried again on the next call.
const Uredi& uredi() {
    static Uredi ucitani;
    const QString putanja = paths::MapaPrograma() + QStringLiteral("VK/porezne_uprave.txt");
    if (ucitani.putanja != putanja) ucitani = ucitajUrede(putanja);
    return ucitani;
}

const QHash<QString, QString>& banke() {
    static QString ucitanaPutanja;
    static QHash<QString, QString> nazivi;
    const QString putanja = paths::MapaPrograma() + QStringLiteral("VK/banke.txt");
    if (ucitanaPutanja != putanja) {
        QHash<QString, QString> novi;
        for (const Redak& r : citajTablicu(putanja, 2)) {
            if (!jeSifra(r.polja[0], 7) || r.polja[1].trimmed().isEmpty() ||
                novi.contains(r.polja[0])) {
                throw ostecena(putanja, r.broj);
            }
            novi.insert(r.polja[0], r.polja[1]);
        }
        nazivi = std::move(novi);
        ucitanaPutanja = putanja;
    }
    return nazivi;
}

}  // namespace

QStringList PodrucniUredi() {
    QStringList nazivi;
    for (const Ured& u : uredi().uredi) nazivi << u.naziv;
    return nazivi;
}

void IspostavePopuni(int indeks, QStringList& lista) {
    lista << QStringLiteral("Odaberite...");
    const std::vector<Ured>& svi = uredi().uredi;
    if (indeks >= 1 && indeks <= static_cast<int>(svi.size())) lista << svi[indeks - 1].ispostave;
}

QString IspostavaSifra(const QString& naziv) {
    return uredi().sifraIspostave.value(naziv.toUpper());
}

QString ZupanijaSifra(const QString& naziv) {
    return uredi().sifraUreda.value(naziv.toUpper());
}

QString BankaNaziv(const QString& sifra) {
    return banke().value(sifra);
}

}  // namespace veltrano

#pragma once

#include <QString>
#include <QStringList>

namespace veltrano {

// TKlijent: one client of the client database "Baza.csv", its 27 text
// columns in the file's fixed order. Forms read the columns by these numbers.
struct TKlijent {
    enum Stupac : int {
        Sifra,
        Naziv,
        MbJmbg,
        Ulica,
        Broj,
        Pbr,
        Mjesto,
        PodrucniUred,
        Ispostava,
        Ziro1,
        Sjediste1,
        Ziro2,
        Sjediste2,
        Djelatnost,
        SifraDjelatnosti,
        Komora,
        Udruzenje,
        SifraOpcine,
        Ime,
        Prezime,
        ImeRoditelja,
        Oib,
        Mbs,
        Email,
        Www,
        Vrsta,
        Rno,
        BrojStupaca
    };

    QStringList stupci;

    // A column the row does not have reads as empty.
    QString operator[](int stupac) const { return stupci.value(stupac); }
    // Column 25 says "Osoba": forms take the first name and surname, not the name.
    bool osoba() const { return stupci.value(Vrsta) == Osoba(); }

    // A person's taxpayer name: surname, a blank and first name.
    static QString NazivOsobe(const QString& prezime, const QString& ime) {
        return QString(prezime + u' ' + ime).trimmed();
    }

    static QString Drustvo() { return QStringLiteral("Društvo"); }
    static QString Osoba() { return QStringLiteral("Osoba"); }
};

}  // namespace veltrano

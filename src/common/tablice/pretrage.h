#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the forms look up in the reference tables, by code and by name. Each
// call loads its table on first use (tablice()) and throws veltrano::Error with
// a Croatian message when the table is missing or damaged. Keys are compared
// as whole texts, letter case and surrounding blanks ignored; a key that is
// not there gives the empty text or no value. The branch offices of the tax
// administration by name are IspostavaSifra of porezne_uprave.h.
namespace veltrano {

class Grid;

struct Banka {
    QString naziv;
    QString vodeciBroj;  // the seven digits that begin its accounts
    QString bic;
    QString sjediste;
};
std::optional<Banka> BankaPoVodecemBroju(const QString& vodeciBroj);
std::optional<Banka> BankaPoNazivu(const QString& naziv);
// The bank of an account: "2360000-1101234567" or an IBAN "HR12 2360 0001 ...".
std::optional<Banka> BankaIzRacuna(const QString& racun);

struct Opcina {
    QString naziv;
    QString sifra;  // three digits
    QString zupanija;
    QString sifraZupanije;  // 1 to 21
    QString oznakaSKontrolnimBrojem;
    QString racunProracuna;  // the IBAN of its budget
};
// By the three-digit code (leading zeros may be left out) or the name.
std::optional<Opcina> OpcinaPoSifri(const QString& sifra);
std::optional<Opcina> OpcinaPoNazivu(const QString& naziv);

// The surtax rate of a city or municipality as the surtax table holds it
// ("12,00"), by its name or its three-digit code.
QString StopaPrireza(const QString& nazivIliOznaka);
// The rate of the downloaded list of the tax administration.
QString StopaPrirezaPU(const QString& naziv);

QString PostanskiBroj(const QString& naselje);
QString PostaPoBroju(const QString& postanskiBroj);

struct Valuta {
    QString naziv;
    QString oznaka;  // "EUR"
    QString broj;    // "978"
};
// By the letter code or the three-digit number.
std::optional<Valuta> ValutaPoOznaci(const QString& oznaka);
std::optional<Valuta> ValutaPoNazivu(const QString& naziv);

// The three-digit ISO number of a country ("191"), and back.
QString DrzavaSifra(const QString& naziv);
QString DrzavaNaziv(const QString& sifra);
QString PozivniBroj(const QString& drzava);

// The country combos' items: each country of the table (name in column 0,
// code in column 1) as the name, " [", the prefix and the code, "]".
QStringList StavkeDrzava(const Grid& drzave, const QString& predznak = {});
// The code of such an item: the text from "[" with "[", "]" and blanks
// removed; empty for a text without "[".
QString SifraStavke(const QString& stavka);
// The name of such an item: the text before "[" (the whole text without
// one), trimmed.
QString NazivStavke(const QString& stavka);

// The activity code of four digits ("6920", also written "69.20"), and back.
QString DjelatnostNaziv(const QString& sifra);
QString DjelatnostSifra(const QString& naziv);

struct Ispostava {
    QString poreznaUprava;
    QString ispostava;
};
std::optional<Ispostava> IspostavaPoSifri(const QString& sifra);

}  // namespace veltrano

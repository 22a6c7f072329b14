#pragma once

#include <QDate>
#include <QString>

// The languages of the financial statements: the sheet titles and the dates
// in words, which the window and its print share.
namespace veltrano::gfi {

// The item index of the language combo: 0 ("Odabir jezika:") and 1 are
// Croatian, 2 English, 3 German.
enum Jezik { OdabirJezika = 0, Hrvatski = 1, Engleski = 2, Njemacki = 3 };
inline bool jeHrvatski(int jezik) {
    return jezik == OdabirJezika || jezik == Hrvatski;
}

// "31. prosinca 2024.", "December 31, 2024", "31. Dezember 2024"; day and
// year without leading zeros. Any other index writes Croatian.
QString DatumJezikom(const QDate& datum, int jezik);

// The month's name (1 to 12) in the genitive of Croatian dates, in English and
// in German; another number leaves `naziv` as it was.
void mjesec_hrv(int mjesec, QString& naziv);
void mjesec_eng(int mjesec, QString& naziv);
void mjesec_njem(int mjesec, QString& naziv);

// The five statement sheets that carry a title.
enum class List { PodBil, Rdg, PodDop, PodNti, PodNtd };

struct NaslovLista {
    QString prvi;   // bold
    QString drugi;  // the date or the period
    bool operator==(const NaslovLista&) const = default;
};

// A sheet's title in the language for the period from `od` to `do_`. POD-DOP
// is Croatian in every language.
NaslovLista naslovLista(List list, int jezik, const QDate& od, const QDate& do_);

}  // namespace veltrano::gfi

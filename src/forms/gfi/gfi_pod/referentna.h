#pragma once

#include <QDate>
#include <QObject>
#include <QStringList>
#include <functional>
#include <span>

#include "platform/grid/sheet.h"

// The general data of the financial statements, the page "Osnovni podaci"
// (grid sg_referentna): period, kind of subject and report, identifiers,
// address, codes with their meanings, capital origin, employees, accounting
// service, contacts and the documents filed. Column 1 holds the values,
// column 2 the meaning of a code or, on rows 23 and 26, the county or the
// country by name.
namespace veltrano::gfi {

namespace referentna {
constexpr int Redaka = 59, Stupaca = 4, Tag = 18;
constexpr int Vrijednost = 1, Znacenje = 2;
constexpr int Od = 2, Do = 3, Zupanija = 23, Drzava = 26, DatumIzrade = 54;
}  // namespace referentna

// A code of a code list and its meaning.
struct SifraZnacenje {
    int sifra;
    const char16_t* znacenje;
};
// A code list: the general-data row it belongs to and its label there.
struct PopisSifri {
    int red;
    const char16_t* naslov;
    std::span<const SifraZnacenje> sifre;
};
// The lists of rows 4, 6, 7, 25, 28 and 29; nullptr for any other row.
const PopisSifri* popisSifriReda(int red);
// The meaning of a code in the list of the row; empty when it has none.
QString znacenjeSifre(int red, int sifra);

QString vrsta_posl_subjekta(int sifra);
QString vrsta_izvjestaja(int sifra);
QString sifra_svrhe_predaje(int sifra);
QString status_autonomnosti(int sifra);
QString oznaka_velicine(int sifra);
QString oznaka_vlasnistva(int sifra);
// The county's number without a leading zero by its name, letter case
// ignored; empty for "Odabrati..." and any other text.
QString sifra_zupanije(const QString& naziv);
// A country's code of the country table as the sheet writes it: "004" gives
// "4", "040" gives "40", any other code stays whole.
QString sifraDrzaveBezNula(const QString& sifra);
// The code of the first country of the reference table (sg_drzave_sifre)
// whose name is the text, letter case ignored, without leading zeros; empty
// when there is none. Throws veltrano::Error when the table is missing.
QString sifra_drzave_sjedista(const QString& naziv);
// "Odabrati..." and the names of the country table in its order. Throws
// veltrano::Error when the table is missing.
QStringList drzaveZaPopis();

// Builds the sheet: widths, the hidden column 3, the labels, the editors with
// their lists and lengths, the drawing rules, the spans, the default period
// (the year 2024), the date of preparation `danas` and "Odabrati..." beside
// the county and the country. `drzave` is the country list of row 26.
void refer_popuni(SheetGrid& sg_referentna, const QStringList& drzave, const QDate& danas);

// The general data's display after column 1 was filled by a document or
// emptied by New: the meaning of every code beside it, the county and the
// country by name ("Odabrati..." for none) and the spans. A new statement
// (`nova`) also takes the year of its period's end when it has none; an
// opened one keeps what its document holds.
void ref_merge(SheetGrid& sg_referentna, bool nova);

// The general data's list choices and checks. Messages of the checks go out
// through `poruka`; the sheet titles follow the period through the callback.
class Referentna : public QObject {
    Q_OBJECT
public:
    // Hooks itself to the sheet's list choices and validation.
    Referentna(SheetGrid& sg_referentna, std::function<void()> naslovi, QObject* parent = nullptr);

    SheetGrid& list() { return sheet_; }

    // A choice of a list: the meaning of a code beside it (column 1), the
    // code of a county or a country (column 2); then the rows fit again.
    void sg_referentnaComboChange(int stupac, int red, const QString& izbor);
    // After the user changed a cell of column 1: may cut or clear the value
    // and set the other capital share; the edit always stands with the value
    // as the check leaves it. An emptied number cell runs no rule; a text
    // that is not a whole number is kept and named in a message.
    bool sg_referentnaCellValidate(int stupac, int red, QString& vrijednost);

    // A fault found while the sheet was built (the country table missing),
    // kept until the window can show it; javiNedostatak tells it through
    // `poruka` once and forgets it.
    void postaviNedostatak(const QString& tekst) { nedostatak_ = tekst; }
    void javiNedostatak();

Q_SIGNALS:
    void poruka(const QString& tekst);

private:
    // The whole number of a cell, or a message naming the row.
    bool cijeliBroj(int red, const QString& tekst, int& broj);
    void udioKapitala(int red, QString& vrijednost);

    SheetGrid& sheet_;
    std::function<void()> naslovi_;
    QString nedostatak_;
};

}  // namespace veltrano::gfi

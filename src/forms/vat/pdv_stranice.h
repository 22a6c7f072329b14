#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/dokument/dokument.h"

// The eleven pages of the VAT return window and what the shared document,
// taxpayer and list handlers need of each: one row per page.
namespace veltrano::vat {

// The catalogue's form number of the VAT return window.
inline constexpr int kFormaPdv = 20;

// A family of numbered controls of a page: prefix + 1 to prefix + broj.
struct PoljaStranice {
    QString prefix;
    int broj;
};

// A grid whose cells the page's document holds.
struct GridStranice {
    QString ime;
    int odReda;
    int prviStupac;
    int zadnjiStupac;
};

// The archive-list row a page writes after saving.
struct ArhivaStranice {
    QString kod;
};

struct StranicaPdv {
    int indeks;
    QString tabSheet;
    QString naslov;  // the title shown in lb_obrazac
    std::vector<PoljaStranice> polja;
    std::vector<GridStranice> gridovi;
    QString ekstenzija;
    QStringList citaci;  // the upper-case prefixes the document reader is given
    QString kodListe;
    QString naslovDokumenta;
    std::optional<ArhivaStranice> arhiva;
    // The company name, or the one name field of pages 5 to 7.
    QString obveznikNaziv;
    // A person's first name and surname; empty where the page has none.
    QString obveznikIme;
    QString obveznikPrezime;
    // The date field whose year and month name the document; empty: today.
    QString razdoblje;
    // The amount fields "Obriši iznose" sets to zero; empty where the page
    // clears in its own way.
    std::optional<PoljaStranice> iznosiZaBrisanje;

    // "PDE (*.pde)|*.pde": the open and save dialogs' filter and default extension.
    QString filter() const;
    // The page's document: RedakKosa control lines and GridKosa grid lines.
    dokument::DocumentLayout dokument() const;
};

// The pages by index 0 to 10.
const std::vector<StranicaPdv>& StranicePdv();
// The page of that index; throws veltrano::Error for an index that is no page.
const StranicaPdv& StranicaPdvIndeksa(int indeks);

// The form combo cb_obrasci: display text, a Tab and the page, sorted by the
// display text.
QStringList StavkeObrazacaPdv();

// The list code of a page; "PDV_13" for any other index.
QString KodListePdv(int indeks);

// Every document extension of the window, for the backup's masks.
QStringList EkstenzijePdv();

}  // namespace veltrano::vat

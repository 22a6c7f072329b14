#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/dokument/dokument.h"
#include "common/obrazac/opis_obrasca.h"
#include "forms/vat/pdv_xml.h"

// What the shared document, taxpayer and list handlers need of a page of the
// VAT return window; each return gives its own row in its folder.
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

// The page's descriptor as the window's frame takes it: its document, its
// list and archive rows, its suggested names and "Obriši iznose"; the return
// adds its controls, layout, checks, export and print.
OpisStranice opisStranicePdv(const StranicaPdv& stranica);

// A return's XML export: its document, under the name of its title, taxpayer,
// year and month, checked against the official schema (relative to the
// schema folder; empty: the page says why it has none).
IzvozStranice izvozPdv(XmlIzvoz (*izvoz)(const xml::ValueSource&), const QString& shema);
// A page whose versions each have their own schema checks the document of
// the version chosen as it makes it: throws veltrano::Error listing the
// findings in the words of the page's fields; the document otherwise.
XmlDatoteka PremaShemi(XmlDatoteka datoteka, const QString& shema, const OpisStranice& opis);

// The check of the older pages: the first finding in a message box.
KontrolaStranice kontrolaPdv(int stranica);

}  // namespace veltrano::vat

#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "common/klijent.h"

namespace veltrano {

class ControlRegistry;

// The taxpayer fields of a form page, by the names of the form's controls;
// an empty name means the page has no such field.
struct PoljaObveznika {
    QString naziv;  // company name, for a client of the kind "Društvo"
    QString ime;    // first name and surname, for a client of the kind "Osoba"
    QString prezime;
    QString mjesto;
    QString ulica;
    QString kucniBroj;
    QString oib;
    QString podrucniUred;  // regional office name
    QString ispostava;     // branch name
    // The branch's four-digit code, written by the forms that carry it (variant B).
    QString sifraIspostave;
    // The person switch of the forms that have one: ticked for a person.
    QString osoba;
    // The regional-office and branch combos of the header.
    QString cbPodrucniUred;
    QString cbIspostava;
    // Further client columns the form copies: {column of TKlijent, field}.
    std::vector<std::pair<int, QString>> dodatno;
};

// The compiled-by fields of a form page, filled from the accounting service's settings.
struct PoljaServisa {
    QString ime;
    QString prezime;
    QString telefon;
    QString fax;
    QString email;
    // Variants: the year followed by "."; the settings' regional office and
    // branch; the tax representative and its OIB.
    QString godina;
    QString podrucniUred;
    QString ispostava;
    QString zastupnik;
    QString oibZastupnika;
    // One variant keeps the first name as cut, with its blank.
    bool imeNeskraceno = false;
};

// A page's header: what "Klijenti" and "Servis" fill.
struct ZaglavljeObveznika {
    PoljaObveznika obveznik;
    PoljaServisa servis;
};

// The settings that the compiled-by part reads (ed_Voditelj, ed_pozivni,
// ed_Tel_servis, ed_fax_servis, ed_email, se_godina, ed_poreznaUp,
// ed_Ispostava_PU, ed_porezni_zastupnik, ed_OIB_pz).
struct PodaciServisa {
    QString voditelj;
    QString pozivni;
    QString telefon;
    QString fax;
    QString email;
    QString godina;
    QString poreznaUprava;
    QString ispostava;
    QString porezniZastupnik;
    QString oibZastupnika;
    // The service itself (ed_MB_servis, ed_Firma, ed_OsobaKontakt, ed_mjesto),
    // ed_datumIzrade ("dd.mm.yyyy"), ed_ObrtKomora, ed_ObrtUdruzenje,
    // ed_Od_POD_BIL, ed_Do_POD_BIL, the telephone of the e-filing documents
    // (ed_tel_xml) and the surtax rate (ne_stopaPrireza).
    QString mbServisa = {};
    QString firma = {};
    QString osobaKontakt = {};
    QString mjesto = {};
    QString datumIzrade = {};
    QString obrtnickaKomora = {};
    QString udruzenjeObrtnika = {};
    QString odPodBil = {};
    QString doPodBil = {};
    QString telefonXml = {};
    long double stopaPrireza = 0;
};

// The head of accounting's first name: the text up to and including its
// first blank, trimmed unless asked; empty when there is no blank.
QString ImeVoditelja(const QString& voditelj, bool skrati = true);
// The rest after the first name, trimmed: "Ana Marija Kovač" gives "Marija Kovač".
QString PrezimeVoditelja(const QString& voditelj);

// Every client of the client database, rows 1 to the last, with the client
// grid's filter switched off, as the forms' client combos list them. The
// application installs the source at start-up; without one there are none.
using IzvorKlijenata = std::function<std::vector<TKlijent>()>;
void postaviIzvorKlijenata(IzvorKlijenata izvor);
std::vector<TKlijent> sviKlijenti();

// The chosen client into the page's taxpayer fields: a person's first name
// and surname, or a company's name (the fields of the other kind keep their
// text), then place, street, house number, offices, the trimmed OIB and the
// form's further columns. Throws veltrano::Error when the form lacks a named field.
void KlijentUObrazac(ControlRegistry& kontrole, const PoljaObveznika& polja,
                     const TKlijent& klijent);

// A telephone or fax of the settings for a form: the area code and the
// number in the XML form; empty when the settings give no number, since a
// dialling prefix alone is no number and the schemas refuse it.
QString TelefonServisa(const QString& pozivni, const QString& broj);
// The accounting service into the page's compiled-by fields.
void OsnovnePostavkeUnos(ControlRegistry& kontrole, const PoljaServisa& polja,
                         const PodaciServisa& servis);

// The hints of the compiled-by fields: the name fields say how they are
// filled, the telephone and fax fields the number's form. A field that has a
// hint of its own keeps it.
QString SavjetImenaServisa();
QString SavjetTelefona();
void SavjetiServisa(ControlRegistry& kontrole, const PoljaServisa& polja);

// Shows a regional office and its branch in the header's combos, as if the
// user had chosen them: the branch combo holds that office's branches. A name
// the combo does not list leaves it on "Odaberite ...". Selecting by code
// fires no handler, so the fields keep their texts.
void OdaberiUrede(ControlRegistry& kontrole, const QString& cbUred, const QString& cbIspostava,
                  const QString& ured, const QString& ispostava);

// Fills the regional-office combo ("Odaberite ..." and the 21 offices) and
// the branch combo with its prompt, and makes the two handlers below the
// combos' change handlers.
void PripremiUrede(ControlRegistry& kontrole, const PoljaObveznika& polja);
// The branches of the chosen office into the branch combo, its prompt
// selected (which runs no handler); the office's text into its field.
void cb_podrucni_uredChange(ControlRegistry& kontrole, const PoljaObveznika& polja);
// The chosen branch's text into its field and, where the form has one, its code.
void cb_ispostavaChange(ControlRegistry& kontrole, const PoljaObveznika& polja);

}  // namespace veltrano

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <vector>

#include "common/klijent.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/okvir_dokument.h"
#include "platform/controls/registry.h"

// The taxpayer header that the pages of the VAT return window share: the
// client combo that fills the taxpayer's or the representative's block from
// the client database, the representatives remembered in
// "pdvs_oibi_zastupnici.txt" and the names remembered by OIB in
// "pdvs_oibi.txt". One table row per page says which of these the page has.
namespace veltrano::vat {

// The remembered lists in the reference-tables folder. The second one is
// also read and trimmed by the reverse-charge report windows, in the same
// format.
QString DatotekaOibi();
QString DatotekaZastupnika();

// A page's header. The numbered fields of the prefix have the same roles on
// every page that carries the header: 1 the company name, 2 and 3 the first
// name and surname, 4 to 6 place, street and house number, 7 the OIB; 8 to 14
// the same of the tax representative; 15 to 17 regional office, branch and
// the branch's four-digit code; 18 to 20 the period and the year.
struct ZaglavljeStranice {
    int stranica;
    QString prefix;  // "pdv_15_"
    // Pages 6 and 7 have one block only: 1 the one name field, 2 to 4 place,
    // street and house number, 5 the activity code, 6 the identifier.
    bool kratki = false;
    // The client combo; empty: the page has none.
    QString klijenti = {};
    // The choice of the block the client fills, "Obveznik" (0) or
    // "Zastupnik" (1); empty where only the taxpayer is filled.
    QString cilj = {};
    // The representatives' combo and its removal button; empty: none.
    QString zastupnici = {};
    QString ukloni = {};
    // The combo of names remembered by OIB; empty: none.
    QString oibi = {};
    // Choosing an empty representative text empties the names and stops.
    bool praznoZaustavlja = false;
    // Page 7 tells a person from a company by the found client's column 25,
    // the others by the " / " of the chosen text.
    bool vrstaIzBaze = false;
    // The names excluding each other and the branch writing its code are the
    // header's own here; false where the page's line engine does both.
    bool imenaISifra = false;
    // The box that gives the representative by the VAT number, and the field
    // that then takes a chosen representative's identifier instead of 14;
    // empty and 0: none.
    QString zastupnikPoPdvId = {};
    int pdvIdZastupnika = 0;
    // The regional-office and branch combos of the tax-office block; empty: none.
    QString cbUred = {};
    QString cbIspostava = {};
    // Leaving the representative's identifier remembers the representative;
    // false where the page only reads and trims the list.
    bool pamtiZastupnike = true;
    // The client combo and its choice of block stand under the page's tree.
    bool klijentiPodStablom = false;
    // The boxes that say the taxpayer, the representative is a person and
    // that a representative is reported: a chosen client or representative
    // sets them before its names go in, so that its fields are the ones
    // switched on. Empty: the page has none.
    QString osobaObveznika = {};
    QString osobaZastupnika = {};
    QString zastupnikPrijavljen = {};
    // The field a picked taxpayer's OIB goes into; 0: the OIB stays out.
    int oibKlijenta = 7;
    // A representative picked for a report that names it by its number
    // alone: only the client's OIB goes there (0: the whole block).
    int samoOibZastupnika = 0;

    QString polje(int n) const { return prefix + QString::number(n); }
};

// The header of the page; nullptr for a page without one.
const ZaglavljeStranice* ZaglavljeZaStranicu(int stranica);

// The text a client shows in a client combo: the company name for a
// "Društvo", otherwise "surname / first name" (an empty column 25 counting as
// a person).
QString StavkaKlijenta(const TKlijent& klijent);
// Every client's text, sorted as the combo sorts them (letters in the
// Croatian order, their case ignored).
QStringList StavkeKlijenata(const std::vector<TKlijent>& klijenti);

// A remembered list as its file holds it: one line per entry, the text shown,
// a Tab and the value. A line of another writer without a Tab shows whole,
// has an empty value and is written back as it was.
class PamceniPopis {
public:
    explicit PamceniPopis(QString datoteka, bool sortiran = false);

    const QString& datoteka() const { return datoteka_; }
    // The file in the reference-tables folder.
    QString put() const;
    const QStringList& redci() const { return redci_; }
    static QString prikaz(const QString& red);
    static QString vrijednost(const QString& red);
    // The value of the first entry that shows the text; empty when none does.
    QString vrijednostZa(const QString& tekst) const;

    // Reads the file when it exists; otherwise the list keeps what it had.
    // Throws veltrano::Error when it exists but cannot be read.
    bool ucitaj();
    // Appends the entry unless the very same line is listed already (true
    // when it was added); a sorted list puts it in its place.
    bool dodaj(const QString& red);
    void ukloni(int indeks);
    // Writes every entry to the file, CP1250 with CR LF, whole and through a
    // temporary file. Throws veltrano::Error with the message to show; the
    // list keeps its entries.
    void spremi() const;
    // The combo's items: each entry's text and value.
    std::vector<ComboItem> stavke() const;

private:
    void sortiraj();
    QString datoteka_;
    bool sortiran_;
    QStringList redci_;
};

// The header's engine on a page's controls: the client combo, the
// representatives and the remembered OIBs.
class ZaglavljePdv : public QObject {
    Q_OBJECT
public:
    ZaglavljePdv(const ZaglavljeStranice& t, ControlRegistry& kontrole, QObject* parent = nullptr);

    // The page is shown: its remembered lists are read again from their
    // files and its client combo is refilled.
    void ucitajPopise();
    // The client combo holds one entry per client of the client database.
    void napuniKlijente();
    // The client combo's choice into the chosen block.
    void klijentOdabran();
    // The office combos show the office and branch of fields 15 and 16, and
    // field 17 holds the branch's code: what a client taken either way needs.
    void uredIzPolja();
    // Leaving the representative's identifier field remembers the
    // representative.
    void zastupnikNapusten();
    // The representative combo's choice into fields 8 to 10 and 14.
    void zastupnikOdabran();
    // Removes the selected representative; nothing when none is selected.
    void ukloniZastupnika();

    const PamceniPopis& zastupnici() const { return zastupnici_; }
    const PamceniPopis& oibi() const { return oibi_; }

private:
    EditControl& tekst(int n) const;
    void isprazni(std::initializer_list<int> polja);
    void popuniKratki(const QString& odabrano);
    void kvaci(const QString& kvacica, bool kvaceno);
    void prikaziPopis(const PamceniPopis& p, const QString& kombinacija);

    const ZaglavljeStranice& t_;
    ControlRegistry& kontrole_;
    PamceniPopis zastupnici_;
    PamceniPopis oibi_;
};

// The page's engine with its header: the engine's own work, and on showing
// the page and after "Klijenti" the header's lists.
class MotorSaZaglavljem : public MotorStranice {
    Q_OBJECT
public:
    MotorSaZaglavljem(std::unique_ptr<MotorStranice> motor, const ZaglavljeStranice& t,
                      ControlRegistry& kontrole);
    void dokumentProcitan() override { motor_->dokumentProcitan(); }
    // New empties the office fields: the office combos follow them.
    void dokumentNov() override;
    void citanje(bool traje) override { motor_->citanje(traje); }
    void stranicaPrikazana() override;
    void klijentPreuzet() override;
    MotorStranice& motor() const { return *motor_; }
    ZaglavljePdv& zaglavlje() { return zaglavlje_; }

private:
    std::unique_ptr<MotorStranice> motor_;
    ZaglavljePdv zaglavlje_;
};

// Adds the page's header to its descriptor: the client combo with its
// choice of block above the taxpayer, the removal button beside the
// representatives' combo, and the header's engine beside the page's.
void dodajZaglavlje(OpisStranice& o);
// The same with the header's row given: a window of its own keeps it.
void dodajZaglavlje(OpisStranice& o, const ZaglavljeStranice& t);

}  // namespace veltrano::vat

#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "common/okvir_dokument.h"
#include "common/zapis_polja/zapis_polja.h"
#include "forms/vat/ura/ura_unos.h"
#include "platform/controls/registry.h"
#include "platform/grid/sheet.h"

namespace veltrano::ura {

// The catalogue's form number of the book of received invoices.
inline constexpr int kForma = 37;
// The numbered controls the document walks ("ob_1" to "ob_35"; 24 and 30 to
// 35 have none, and the year and month combos are not stored).
inline constexpr int kBrojPolja = 35;

// The book `sg_obrazac`: titles, the official column numbers, the invoices
// and the total row "UKUPNO" last.
inline constexpr int kStupaca = 19;
inline constexpr int kRedNaslova = 0;
inline constexpr int kRedBrojeva = 1;
inline constexpr int kPrviRacun = 2;
// Columns: running number, the invoice, the supplier, the amounts.
inline constexpr int StRedniBroj = 0;
inline constexpr int StBroj = 1;
inline constexpr int StDatum = 2;
inline constexpr int StDobavljac = 3;
inline constexpr int StSjediste = 4;
inline constexpr int StTipId = 5;
inline constexpr int StId = 6;
inline constexpr int StOsnovica0 = 7;
inline constexpr int StUkupnoRacun = 11;
inline constexpr int StPretporez = 12;
inline constexpr int StPrviPorez = 13;
inline constexpr int StZadnji = 18;
// The longest cell text a record holds.
inline constexpr int kNajduljaCelija = zapis_polja::kDuljinaCelije;
// A book of more rows is not one the program wrote: a damaged file.
inline constexpr int kNajviseRedova = 100000;

QString ob(int n);
// The column titles of row 0.
QStringList NasloviStupaca();

// The window's layout: the period, taxpayer, compiler and other entity
// ("Osnovni podaci"), the book with its buttons ("Obrazac").
FieldTable PoljaOsnovni();
FieldTable PoljaObrasca();
// The ".ura" document, the recent list "U-RA" and archive rows "URA-2019".
OpisDokumenta OpisDokumentaUra();

// The record file: the controls by number, then every cell of the invoice
// and total rows with the book's row count. Saving throws veltrano::Error
// naming the cell whose text a record cannot hold, before anything is
// written. Reading checks the whole file first and throws for a damaged one,
// the window keeping what it had; it sets each control by its own kind and
// resizes the book to the stored row count.
std::vector<TZapisPolja> ZapisiKnjige(const ControlRegistry& kontrole);
void SpremiKnjigu(const ControlRegistry& kontrole, const QString& put);
void OtvoriKnjigu(ControlRegistry& kontrole, const QString& put);
void PrimijeniZapise(ControlRegistry& kontrole, const std::vector<TZapisPolja>& zapisi,
                     const QString& imeDatoteke);

// The book of received invoices U-RA for one month (Tfr_ura_2019): the
// period and header handlers, the book and its totals, the entry dialog and
// the record file.
class ObrazacUra : public MotorStranice {
    Q_OBJECT
public:
    explicit ObrazacUra(ControlRegistry& kontrole, QObject* parent = nullptr);

    ControlRegistry& kontrole() const { return kontrole_; }
    SheetGrid& sg_obrazac() const { return *knjiga_; }
    Grid& grid() const { return knjiga_->grid(); }
    UnosUra& unos() { return unos_; }
    // The total row, the last.
    int redUkupno() const;

    // The view shows the entry dialog modally: true when it was closed with
    // "DA". Without a view nothing is shown and nothing changes.
    void postaviPrikazUnosa(std::function<bool(UnosUra&)> prikazi) {
        prikaziUnos_ = std::move(prikazi);
    }

    // Period: the first and last day of the chosen month, also as texts.
    void ob_0Change();
    void ob_2AcceptDate();
    void ob_3AcceptDate();
    // "Nadnevak" in words, and the e-filing timestamp of it and the time.
    void ob_18AcceptDate();
    void ob_15Postavi();
    // Taxpayer by OIB or VAT number; the compiler's other entity.
    void ob_19Click();
    void ob_10Click();
    void ob_23Click();
    // The activity of a typed code from the NKD table: its area letter and name.
    void ob_21Change();
    // The activity chosen in the NKD picker.
    void NkdOdabran(const QString& sifra, const QString& naziv, const QString& podrucje);

    // Book: a new invoice row (then the dialog), the current row deleted.
    void fcShapeBtn2Click();
    void fcShapeBtn3Click();
    // The current invoice row in the entry dialog; "DA" writes it back.
    void sbUnosClick();
    // After a user's edit of an invoice row's amount: its totals.
    bool sg_obrazacCellValidate(int stupac, int red, QString& vrijednost);
    void sg_obrazacKeyDelete(int stupac, int red);
    void zbrojevi();
    void renumeracija();
    void sg_obrazac_unos(int red);
    void unos_sg_obrazac(int red);
    // "Naprijed" and "Nazad": column 1 of the last invoice row or of row 2
    // becomes current; the view shows the book there.
    void bt_idi_na_krajClick();
    void bt_idi_na_pocetakClick();
    void postaviNaPrikazKnjige(std::function<void(int stupac, int red)> prikazi) {
        prikaziKnjigu_ = std::move(prikazi);
    }

    std::vector<TZapisPolja> zapisi() const { return ZapisiKnjige(kontrole_); }

    // New: the numbered fields emptied and a book of one empty invoice.
    void dokumentNov() override;

private:
    template <class T>
    T& k(const QString& ime) const {
        return kontrole_.get<T>(ime);
    }
    void postaviKnjigu();
    void povezi();
    int trenutniRed() const;
    bool jeRacun(int red) const { return red >= kPrviRacun && red < redUkupno(); }
    void postaviRazdoblje(const QDate& od, const QDate& do_);

    ControlRegistry& kontrole_;
    std::unique_ptr<SheetGrid> knjiga_;
    UnosUra unos_;
    std::function<bool(UnosUra&)> prikaziUnos_;
    std::function<void(int, int)> prikaziKnjigu_;
    // The activity's look-up waits while the picker's choice fills the
    // fields it would set.
    bool bezTrazenja_ = false;
};

}  // namespace veltrano::ura

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "common/obrazac/opis_obrasca.h"
#include "common/okvir_dokument.h"
#include "platform/controls/registry.h"
#include "platform/grid/sheet.h"

namespace veltrano {
struct TKlijent;
struct PodaciServisa;
namespace xml {
class ValueSource;
}
namespace report {
class Report;
}
}  // namespace veltrano

// The statistical report OPZ-STAT-1 of issued invoices that were due and not
// paid by a given date: the taxpayer, the customers in one table and, below
// it, each customer's unpaid invoices in a block closed by its total row.
namespace veltrano::opz_stat {

inline constexpr int kForma = 30;
inline constexpr int kBrojPolja = 30;  // ob_1 .. ob_30
inline const QString kKupci = QStringLiteral("sg_naziv_ime");
inline const QString kRacuni = QStringLiteral("sg_ob");
inline const QString kZaglavljeRacuna = QStringLiteral("sg_ob_zag");
inline const QString kUkupno = QStringLiteral("sg_ukupno");
inline const QString kTablicaIII = QStringLiteral("sg_III");
inline const QString kUkupnoRed = QStringLiteral("Ukupno");
inline const QString kPrvaSifra = QStringLiteral("10000");

QString ob(int n);

// The customer table: one header row, customers from row 1.
enum StupacKupca : int { KRbr, KOznaka, KPorezniBroj, KNaziv, KSifra, KStupaca };
// The invoice table: blocks of invoice rows, each closed by a total row.
enum StupacRacuna : int {
    RRbr,
    RBroj,
    RDatum,
    RValuta,
    RDana,
    RIznos,
    RPdv,
    RSPdv,
    RPlaceno,
    RNeplaceno,
    RSifra,
    RStupaca
};
// Table III.'s data row and its two amounts.
inline constexpr int kRedIII = 2;

// The page layouts.
FieldTable PoljaOsnovni();
FieldTable PoljaKupaca();
FieldTable PoljaRacuna();
FieldTable PoljaIII();

// The five tables as a new report has them, and their rules.
void PripremiKupce(Grid& g);
void PripremiRacune(Grid& g);
void PripremiZaglavlje(Grid& g);
void PripremiUkupno(Grid& g);
void PripremiIII(Grid& g);
std::vector<CellRule> PravilaKupaca();
std::vector<CellRule> PravilaRacuna();
std::vector<CellRule> PravilaZaglavlja();
std::vector<CellRule> PravilaUkupno();
std::vector<CellRule> PravilaIII();

// The amount of an invoice-table cell, to the cent, in either style; the
// empty cell is 0. A cell that is no amount throws veltrano::Error naming
// the row and the column.
long double IznosRacuna(const QStringList& red, int stupac, int brojReda);

// The invoice rows with every total row summed anew from its block's
// invoices (columns 5 to 9), and the report's totals over the total rows.
// The totals are not kept current as cells change, so the print and the XML
// take them from here.
QList<QStringList> SaZbrojevima(const QList<QStringList>& racuni);
QList<long double> UkupnoIzvjesca(const QList<QStringList>& racuni);

bool JeUkupno(const QStringList& red);

// "Klijenti" and "Servis".
void Klijent(ControlRegistry& k, const TKlijent& t);
void Servis(ControlRegistry& k, const PodaciServisa& p);

// The taxpayer as saving and printing name it: a person's first name and
// surname, else the firm's name.
QString Obveznik(const ControlRegistry& k);

OpisDokumenta OpisDokumentaOpz();
XmlDatoteka IzvozOpz(const xml::ValueSource& v);
IzvozStranice IzvozStraniceOpz();
IspisStranice IspisOpz();
// The print file's rows: the invoice table with its totals summed anew,
// amounts as printed.
QList<QStringList> RedciIspisa(const ControlRegistry& k);

// The window's engine: the taxpayer's handlers, the dates, and the customer
// and invoice tables with their rules and tools.
class ObrazacOpzStat : public MotorStranice {
    Q_OBJECT
public:
    explicit ObrazacOpzStat(ControlRegistry& kontrole, QObject* parent = nullptr);

    Grid& kupci() const;
    Grid& racuni() const;
    Grid& ukupno() const;
    Grid& tablicaIII() const;
    SheetGrid& listKupaca() const { return *kupci_; }
    SheetGrid& listRacuna() const { return *racuni_; }
    SheetGrid& listIII() const { return *iii_; }

    // Customers: add one at the end, remove the selected one, renumber.
    void ppo_1_sg_plusClick();
    void ppo_1_sg_minusClick();
    void numeriraj1Click();
    // The first invoice of the selected customer.
    void traziSfrClick();
    // Invoices: add one for the selected customer, remove the selected one,
    // total the selected one's customer, renumber, total the report.
    void fcShapeBtn1Click();
    void fcShapeBtn2Click();
    void fcShapeBtn3Click();
    void numeriraj2Click();
    void fcShapeBtn6Click();

    void dokumentNov() override;
    void dokumentProcitan() override;

private:
    template <class T>
    T& k(const QString& ime) const {
        return kontrole_.get<T>(ime);
    }
    void povezi();
    void resetirajTablice();
    void datumiUPolja();
    void datumPrimitka();
    bool racunIzmijenjen(int stupac, int red, QString& vrijednost);
    bool kupacIzmijenjen(int stupac, int red, QString& vrijednost);
    void upisiIznos(int stupac, int red, long double iznos);
    long double iznos(int stupac, int red) const;

    ControlRegistry& kontrole_;
    std::unique_ptr<SheetGrid> kupci_, racuni_, zaglavlje_, ukupno_, iii_;
};

}  // namespace veltrano::opz_stat

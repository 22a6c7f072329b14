#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "common/obrazac/opis_obrasca.h"
#include "common/okvir_dokument.h"
#include "forms/income/doh_2024/doh_doprinosi.h"
#include "platform/controls/registry.h"
#include "platform/grid/sheet.h"

// The report on the contribution obligation from other activity "PD-DOP":
// the basic data in the grid `sg_1`, the form in the grid `sg_2`, whose
// months, base and contributions follow the contribution routines of the
// income-tax return on this grid's own cells, and the panel of rates.
namespace veltrano::pd_dop {

// The catalogue's form number.
constexpr int kForma = 35;

// Rows of the basic data (`sg_1`, values in column 1).
enum RedPodataka : int {
    RedNositelj = 1,
    RedOibNositelja = 2,
    RedObveznik = 4,
    RedOibObveznika = 5,
    RedIme = 7,
    RedPrezime = 8,
    RedTelefon = 9,
    RedFax = 10,
    RedEmail = 11,
    RedGodina = 13,
    RedSastavio = 15,
    RedDatum = 16,
    RedVrijeme = 17,
    RedovaPodataka = 18
};

// The form (`sg_2`): periods in rows 2 to 6, the chain in column 9.
enum RedObrasca : int {
    PrviPeriod = 2,
    ZadnjiPeriod = 6,
    RedMjeseci = 8,
    RedMjeseciDruge = 9,
    RedDobit = 11,
    RedUdio = 12,
    RedDobitPoduzetnika = 13,
    RedDobitDruge = 14,
    RedNajvisaOsnovica = 15,
    RedOsnovica = 16,
    PrviDoprinos = 19,
    ZadnjiDoprinos = 21,
    RedovaObrasca = 28
};
constexpr int kStupacIznosa = 9;
constexpr int kStupacStope = 7;
constexpr int kStupaca = 10;

// The form's cells in the contribution routines' terms.
inline constexpr doh::RasporedDoprinosa kRaspored{1,
                                                  3,
                                                  6,
                                                  9,
                                                  kStupacIznosa,
                                                  RedMjeseci,
                                                  RedMjeseciDruge,
                                                  RedDobitPoduzetnika,
                                                  RedDobitDruge,
                                                  RedNajvisaOsnovica,
                                                  RedOsnovica,
                                                  {19, 20, 21},
                                                  kStupacStope};

QString doh(int n);

// The year of the report: `sg_1` row 13 when it holds four digits, else last
// year by the clock.
QString godinaIzvjesca(const ControlRegistry& k);

// The window's engine.
class PdDop : public MotorStranice {
    Q_OBJECT
public:
    explicit PdDop(ControlRegistry& kontrole, QObject* parent = nullptr);
    ~PdDop() override;

    static FieldTable poljaPodataka();
    static FieldTable poljaObrasca();
    static FieldTable poljaStopa();
    // The law page: the official form with where its rates come from, and
    // the published versions of the profit-tax act and its rulebook.
    static FieldTable poljaZakona();

    SheetGrid& sg_1() { return *sg1_; }
    SheetGrid& sg_2() { return *sg2_; }
    Grid& g1();
    Grid& g2();

    // The month count of the side whose date columns hold the cell, then
    // the recalculation from the entrepreneur's share.
    void sg_2CellValidate(int stupac, int red);
    // The recalculation: from the share of the profit (od = 1) or from the
    // rates (od = 2).
    void Izracun(int od = 1);
    // The picker of a rate field: the amount of the chosen item into it.
    void izPickera(const QString& combo, const QString& polje, bool odSestog);
    // The date buttons: a whole year into the first period row of a side,
    // or every date of a side emptied.
    void Button9Click();
    void Button10Click();
    void Button1Click();
    void Button2Click();
    // "Uvoz/Dobit": the profit of a saved profit-tax return into row 11.
    void PDO_u_PD_DOP();
    void PDO_u_PD_DOP(const QString& put);
    // The annual base of the report's year into `DOH_1`; false for a year
    // without a base, the field left as typed.
    bool osnovicaGodine();

    void dokumentNov() override;
    void dokumentProcitan() override;

private:
    void napraviGridove();
    void spojiHandlere();
    void periodi(int stupacOd, int stupacDo, int redMjeseci, bool popuni);
    bool sg_1CellValidate(int stupac, int red, QString& value);
    void naslov();

    ControlRegistry& kontrole_;
    std::unique_ptr<SheetGrid> sg1_;
    std::unique_ptr<SheetGrid> sg2_;
    int tekuciStupac_ = 1, tekuciRed_ = PrviPeriod;
    bool citanje_ = false;
};

// The client of "Klijenti" into the holder's or the payer's rows by `rgBaza`,
// and the service's data into rows 7 to 11.
void KlijentUPodatke(ControlRegistry& k, const TKlijent& c);
void ServisUPodatke(ControlRegistry& k, const PodaciServisa& p);

// ".pdh": the lines of the document and their reading. Reading checks the
// whole file first; a damaged line throws veltrano::Error naming the file and
// the line, and the window keeps what it had.
QStringList PdhRedci(const ControlRegistry& k);
void PdhSpremi(const ControlRegistry& k, const QString& put);
void PdhUcitaj(ControlRegistry& k, const QStringList& redci, const QString& izvor);
void PdhOtvori(ControlRegistry& k, const QString& put);
// "Novi": the cells the document holds emptied.
void PdhIsprazni(ControlRegistry& k);

// "K": the findings of the form check.
QStringList Kontrola(const xml::ValueSource& v);

// The e-filing document from "Obrazac PD_DOP_2017.xml". Throws
// veltrano::Error for a period with a start and no end, naming the row.
XmlDatoteka XmlIzradi(const xml::ValueSource& v);

// The print: the layout "pd_dop.txt" (throws veltrano::Error when it is
// missing or damaged), its fill, and the PDF's name for the clipboard.
std::unique_ptr<report::Report> rpIspis();
void rpIspisBeforePrint(report::Report& r, const ControlRegistry& k);
QString NazivPdf(const ControlRegistry& k);

OpisObrasca opisProzora();

}  // namespace veltrano::pd_dop

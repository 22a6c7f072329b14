#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "common/obrazac/opis_obrasca.h"
#include "common/zapis_polja/zapis_polja_kratki.h"
#include "platform/controls/registry.h"
#include "platform/grid/sheet.h"

namespace veltrano {
struct TKlijent;
}

// The report on the profit tax paid as a flat amount "PD-PO", with its two
// annexes: Dodatak I, the monument annuity (form SR), and Dodatak II, the
// tourist-board membership fee (form TZ 1). Each of its three tables is
// computed as its cells change while its automatic box is ticked.
namespace veltrano::pd_po {

inline constexpr int kForma = 38;
// The tag every record of a ".pdp" carries.
inline constexpr qint32 kTag = 2022;
inline constexpr int kBrojPolja = 45;

inline const QString kII = QStringLiteral("asg_II");
inline const QString kDodatakI = QStringLiteral("asg_dodatak_I");
inline const QString kDodatakII = QStringLiteral("asg_dodatak_II");
inline const QString kAutoII = QStringLiteral("auto_II");
inline const QString kAutoDI = QStringLiteral("auto_d_I");
inline const QString kAutoDII = QStringLiteral("auto_d_II");
inline const QString kZupanija = QStringLiteral("cb_tz_zupa");
inline const QString kGrad = QStringLiteral("cb_tz_grad");
inline const QString kNkdFilter = QStringLiteral("ed_tz_NKD_filter");
inline const QString kNkdFiltriraj = QStringLiteral("cb_tz_NKD_filter");
inline const QString kNkd = QStringLiteral("cb_tz_nkd");
inline const QString kNadnevak = QStringLiteral("nad_prim_dt");
inline const QString kPorukaStope = QStringLiteral("lb_stopa");

QString pdpo(int n);

// One table: its name, its size, fixed rows, column widths, the texts of
// its cells row by row and the rows its calculation follows.
struct OpisTablice {
    const char16_t* ime;
    int redova, stupaca, fiksnihRedova;
    std::vector<int> sirine;
    std::vector<std::vector<const char16_t*>> tekstovi;
    int stupacIznosa;       // the column of the amounts
    int prviRed;            // the first amount row
    std::vector<int> unos;  // typed rows that run the calculation
    std::vector<int> podebljani;
};
const std::array<OpisTablice, 3>& Tablice();

// The flat-tax rate of line 4 of table II, by the year of the period; none
// for a year the program has no rate of.
std::optional<long double> StopaPausala(int godina);
QString PorukaBezStope(int godina);

// The three calculations on the typed values, each row of the result in the
// table's row order, unrounded; the window writes them once, with three
// decimals.
struct IzracunII {
    long double osnovica, obveza, razlika, mjesecni;
};
IzracunII IzracunajII(long double prihod, long double rashod, long double predujmovi,
                      long double stopa, int mjeseci);
struct IzracunDodatkaI {
    long double svota, uplata, povrat, mjesecni;
};
IzracunDodatkaI IzracunajDodatakI(long double osnovica, long double stopa, long double placeno,
                                  int mjeseci);
struct IzracunDodatkaII {
    long double iznos, umanjenje, nakonUmanjenja, uplata, povrat, mjesecni, jednokratno;
};
IzracunDodatkaII IzracunajDodatakII(long double osnovica, long double stopa,
                                    const std::array<long double, 4>& umanjenja,
                                    long double placeno, int mjeseci);

// The 21 counties of the county picker: name, "/", number.
const QStringList& Zupanije();

class PdPo : public MotorStranice {
    Q_OBJECT
public:
    explicit PdPo(ControlRegistry& kontrole, QObject* parent = nullptr);
    ~PdPo() override;

    static FieldTable poljaOsnovnih();
    static FieldTable poljaII();
    static FieldTable poljaDodatkaI();
    static FieldTable poljaDodatkaII();
    static FieldTable poljaZakona();
    static FieldTable poljaUzStablo();

    SheetGrid& tablica(int i) const { return *tablice_[static_cast<size_t>(i)]; }
    SheetGrid& ii() const { return tablica(0); }
    SheetGrid& dodatakI() const { return tablica(1); }
    SheetGrid& dodatakII() const { return tablica(2); }

    // A cell as a number: thousands dots ignored, empty 0; a text that is
    // no number throws veltrano::Error naming the table, row and column.
    long double broj(int tablica, int red) const;
    int mjeseci() const;

    // Each calculation when its box is ticked: everything it reads is read
    // first, then every computed row is written.
    void racunajII();
    void racunajDodatakI();
    void racunajDodatakII();
    void racunajSve();

    // "01.01.20xx-31.12.20xx": last year by the clock.
    void Button1Click();
    void cb_tz_zupaChange();
    void cb_tz_gradChange();
    void cb_tz_NKD_filterClick();
    void cb_tz_nkdChange();
    // The three tables emptied and laid out with their fixed texts.
    void slozTablice();
    // "Novi": the period of 2024, today, the fields emptied, 12 months, the
    // tables laid out.
    void novi();

    void dokumentNov() override { novi(); }

private:
    void povezi();
    void postaviDatume(const QDate& od, const QDate& do_);
    void upisi(int tablica, int red, long double vrijednost);
    void prazno(int tablica, int red);
    bool auto_(const QString& ime) const;
    void stopaGodine();
    void kodUDodatke(int stupac, const QString& kod);

    ControlRegistry& k_;
    std::array<std::unique_ptr<SheetGrid>, 3> tablice_;
};

void Klijent(ControlRegistry& k, const TKlijent& t);
// The three tables emptied and laid out, "NE" in the one-off payment's
// choice and the codes of the basic data in the annexes.
void SlozTablice(ControlRegistry& k);

// ".pdp": the records of the report, and a report read from them. The
// records are all checked before anything is set: a damaged one throws
// veltrano::Error naming the file and the record, and the report keeps what
// it had. The automatic boxes are off while the records are set, so nothing
// is computed again, and ticked after.
std::vector<TZapisPoljaKratki> ZapisiPdp(const ControlRegistry& k);
void PrimijeniPdp(ControlRegistry& k, const std::vector<TZapisPoljaKratki>& zapisi,
                  const QString& ime);

// The document and the print.
OpisDokumenta OpisDokumentaPdPo();
std::unique_ptr<report::Report> IzvjestajPdPo();
void IspisPdPo(report::Report& r, const ControlRegistry& k);
QString NazivPdf(const ControlRegistry& k);

}  // namespace veltrano::pd_po

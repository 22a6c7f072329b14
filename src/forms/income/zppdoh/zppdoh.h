#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

#include "common/obrazac/opis_obrasca.h"
#include "common/okvir_dokument.h"
#include "platform/controls/registry.h"
#include "platform/grid/sheet.h"

namespace veltrano {
struct TKlijent;
namespace report {
class Report;
}
}  // namespace veltrano

// The taxpayer's request for the recognition of rights in the special
// procedure of the annual income tax (ZPP-DOH): residence and disability,
// the supported family members, contributions and donations, the heirs of a
// deceased taxpayer, income taxed abroad, the attached documents and notes.
namespace veltrano::zppdoh {

inline constexpr int kForma = 29;
inline constexpr int kBrojPolja = 50;  // ob_1 .. ob_50
inline const QString kUred = QStringLiteral("ppo_1_cb_podrucni_ured");
inline const QString kIspostava = QStringLiteral("ppo_1_cb_ispostava");
inline const QString kGodina = QStringLiteral("cb_ob_50");
inline const QString kNadnevak = QStringLiteral("nadnevak");
inline const QString kOdIII3 = QStringLiteral("ed_datum_od_III_3");
inline const QString kDoIII3 = QStringLiteral("ed_datum_do_III_3");
inline const QString kDatumOdIII3 = QStringLiteral("DateEdit10");
inline const QString kDatumDoIII3 = QStringLiteral("DateEdit11");

QString polje(int n);

// The four growable tables: their names, columns, header rows and print
// file fields.
struct OpisTablice {
    QString ime;
    int stupaca;
    int prviRed;    // the first data row
    QString ispis;  // the print file ("ispis1.txt")
    QString podizvjestaj;
};
inline constexpr int kTablica = 4;
const std::array<OpisTablice, kTablica>& Tablice();
enum : int { TIII3, TIV2, TV1, TVI1 };
// The three row buttons of a table: "Dodaj red", "Oduzmi red", "Numeracija".
QString gumb(int tablica, int koji);

// The seven pages of the window, each a panel of blocks.
std::vector<PanelStranice> Paneli();

// ".zpp": the ob_ lines (a memo's lines each followed by "<>", the radio
// group by its index), then the non-empty cells of the four tables.
OpisDokumenta OpisDokumentaZpp();
// "Obrazac ZPP-DOH", the name and the year of the request (ob_50).
QString NazivDokumentaZpp(const ControlRegistry& k);
// "Obrazac ZPPDOH", the name and the year of the request.
QString NazivPdfZpp(const ControlRegistry& k);
void Klijent(ControlRegistry& k, const TKlijent& t);

// A table's print file: one line per row from its first data row, the
// displayed texts of its columns joined by Tabs.
QList<QStringList> RedoviIspisa(const ControlRegistry& k, int tablica);
std::unique_ptr<report::Report> IzvjestajZpp();
void IspisZpp(report::Report& r, const ControlRegistry& k);

// The window's engine: offices, year, dates, III.3 periods, III.4 and the
// tables' row buttons.
class ObrazacZpp : public MotorStranice {
    Q_OBJECT
public:
    explicit ObrazacZpp(ControlRegistry& kontrole, QObject* parent = nullptr);
    ~ObrazacZpp() override;

    Grid& grid(int tablica) const;
    SheetGrid& sheet(int tablica) const { return *sheets_[static_cast<size_t>(tablica)]; }

    // "Dodaj red", "Oduzmi red" and "Numeracija" of a table.
    void dodajRed(int tablica);
    void oduzmiRed(int tablica);
    void numeriraj(int tablica);
    // A III.3 row selected: its period into the two period fields.
    void redIII3Odabran(int red);

    void dokumentNov() override;
    void dokumentProcitan() override;

private:
    void pripremiTablice();
    void povezi();
    void uredChange();
    void ispostavaChange();
    void razdobljeIII3();

    ControlRegistry& kontrole_;
    std::array<std::unique_ptr<SheetGrid>, kTablica> sheets_;
};

}  // namespace veltrano::zppdoh

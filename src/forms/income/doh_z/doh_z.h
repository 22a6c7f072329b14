#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "common/dokument/fiksna_tablica.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/okvir_dokument.h"
#include "platform/controls/registry.h"
#include "platform/grid/sheet.h"

namespace veltrano {
struct TKlijent;
namespace xml {
class ValueSource;
}
namespace report {
class Report;
}
}  // namespace veltrano

// The return of income or loss from a joint activity (DOH-Z): the holder
// reports the common receipts, expenditures and reductions, the
// co-entrepreneurs and how the common income is split among them.
namespace veltrano::doh_z {

inline constexpr int kForma = 8;
inline constexpr int kBrojPolja = 35;  // doh_z_1 .. doh_z_35, none for 22
inline const QString kSupoduzetnici = QStringLiteral("sg_supoduzetnici_1");
inline const QString kPodaci = QStringLiteral("sg_podaci");
inline const QString kPopis = QStringLiteral("sg_popis");
inline const QString kSamostalna = QStringLiteral("samostalna djelatnost");
inline const QString kOibPoruka = QStringLiteral("OIB nema 11 znakova.");

// The pages of the window, as its side buttons choose them.
enum Stranica { Referentna = 0, Podaci = 1 };

QString polje(int n);

// The cells the return keeps of its three grids: co-entrepreneurs 3.1 to
// 3.10, the ten distribution rows, the nine attachments.
const std::vector<dokument::FiksnaTablica>& Rasponi();
// The nine attachment texts of the official form.
const QStringList& Prilozi();

// The pages' fields.
FieldTable PoljaUreda();
FieldTable PoljaDjelatnosti();
FieldTable PoljaNositelja();
FieldTable PoljaPredaje();
FieldTable PoljaUvoza();
FieldTable PoljaSupoduzetnika();
FieldTable PoljaDohotka();
FieldTable PoljaRaspodjele();
FieldTable PoljaOlaksica();
FieldTable PoljaPriloga();

// "Klijenti": the chosen client into the page shown, as "rg_baza" says on
// "Referentna", or into the selected co-entrepreneur on "Podaci".
void Klijent(ControlRegistry& k, const TKlijent& t);

// The ".dhz" document: the numbered fields, then every cell of the three
// grids, the empty ones too.
dokument::DokumentSTablicama DokumentDohZ();
OpisDokumenta OpisDokumentaDohZ();
// The e-filing document.
XmlDatoteka IzvozDohZ(const xml::ValueSource& v);
// The printed return on two pages and its fill.
std::unique_ptr<report::Report> IzvjestajDohZ();
void IspisDohZ(report::Report& r, const ControlRegistry& k);
QString NazivPdf(const ControlRegistry& k);

// The window's engine: the offices, the year and period, the activity, the
// e-filing stamp, lines 4 and 9, the OIB copies and the shares.
class DohZ : public MotorStranice {
    Q_OBJECT
public:
    explicit DohZ(ControlRegistry& kontrole, QObject* parent = nullptr);

    SheetGrid& supoduzetnici() const { return *supoduzetnici_; }
    SheetGrid& podaci() const { return *podaci_; }
    SheetGrid& popis() const { return *popis_; }

    void cb_pdvk_godinaChange();
    void cb_djelatnostChange();
    void cb_priloziChange();
    void doh_z_30Change();
    void doh_z_13Change();
    void vrijemeIzrade();

    // The Delete key on a cell: emptied, then its end-of-edit rules run.
    void obrisiCeliju(SheetGrid& sheet, int stupac, int red);

    void dokumentNov() override;
    void dokumentProcitan() override;

private:
    template <class T>
    T& k(const QString& ime) const {
        return kontrole_.get<T>(ime);
    }
    void pripremiGridove();
    void povezi();
    bool supoduzetnikIzmijenjen(int stupac, int red, QString& vrijednost);
    bool raspodjelaIzmijenjena(int stupac, int red, QString& vrijednost);
    long double redak9() const;

    ControlRegistry& kontrole_;
    std::unique_ptr<SheetGrid> supoduzetnici_, podaci_, popis_;
};

}  // namespace veltrano::doh_z

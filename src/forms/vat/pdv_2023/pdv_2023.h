#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <span>
#include <utility>
#include <vector>

#include "common/obrazac/opis_obrasca.h"
#include "platform/controls/registry.h"

// Page 10 of the VAT return window: the VAT return of 2023. The page's
// figures live in its controls; this engine creates them in the window's
// registry, keeps their tables (labels, names, kinds, rates) and runs the
// page's change handlers, so that every derived line follows a change.
namespace veltrano::vat {

struct StranicaPdv;

// The page's row of the window: its document, list and names.
const StranicaPdv& StranicaPdv2023();
// The return as the window's frame takes it.
OpisStranice OpisPdv2023();

// What a change of an amount of a line with a rate computes (rgAutomat_15).
enum class NacinIzracuna { Pdv = 0, Osnovicu = 1, Iskljuceno = 2 };

// A line of parts I to V: its mark, its text on the form, the numbers of its
// base and tax fields (0: the line has none) and its rate in percent (0: none).
struct RedakPdv2023 {
    QString oznaka;
    QString tekst;
    int osnovica;
    int porez;
    int stopa;
};

// The lines of parts I to V in the order of the form.
const std::vector<RedakPdv2023>& RedciPdv2023();

// The seven panels in the order of the tree's nodes 0 to 6.
const std::vector<PanelStranice>& PaneliPdv2023();
// The tree's nodes: the seven panels' nodes and "Obrasci".
QStringList CvoroviPdv2023();

// The hints of the page's controls, by control name.
const std::vector<std::pair<QString, QString>>& SavjetiPdv2023();

// Fields the user reads but does not type into.
const QStringList& OnemogucenaPoljaPdv2023();

class Pdv2023 : public MotorStranice {
    Q_OBJECT
public:
    // Creates the page's controls in the registry, with the values a new
    // window starts with, and connects their handlers.
    explicit Pdv2023(ControlRegistry& kontrole, QObject* parent = nullptr);

    ControlRegistry& kontrole() const { return kontrole_; }
    NacinIzracuna nacin() const;

    // The totals of part II (pdv_15_33, pdv_15_34) and of part III
    // (pdv_15_65, pdv_15_66) from their lines.
    void Zbroj_pdv_15_II();
    void Zbroj_pdv_15_III();

    // Line IV's label: "[1.250,00-300,00]" or "[-(1.250,00-300,00)]".
    const QString& lb_pdv_IV_15() const { return lbIV_->text(); }
    // The refund account pdv_15_150 is shown only while "POVRAT" is chosen.
    bool pdv_15_150Vidljivo() const;

    // Every total from its lines, in the order they feed each other: part I,
    // parts II and III, the sum of both, line IV with its label, and part VI.
    void Zbrojevi();
    // An opened document shows the totals of its lines, whatever it stored.
    void dokumentProcitan() override { Zbrojevi(); }

    // "Obriši": no refund kind chosen.
    void Button5Click();
    // A new document: every edit empty, every amount zero.
    void novi();

Q_SIGNALS:
    // The label of line IV or the refund account's visibility changed.
    void prikazPromijenjen();

private:
    AmountControl& iznos(int n) const { return *iznosi_[n]; }
    EditControl& tekst(int n) const;
    void povezi();
    void osnovicaPromijenjena(const RedakPdv2023& r);
    void porezPromijenjen(const RedakPdv2023& r);
    void zbrojDijela(int polje);
    void zbrajaj(std::span<const int> polja, int ukupno);
    long double zbroj(std::span<const int> polja) const;
    void pdv_15_34Change();
    void iskljuci(int polje, std::initializer_list<int> druga);
    void podrucniUred();
    void mjesec();
    void vremenskaOznaka();
    void povratIliPredujam(int polje);

    ControlRegistry& kontrole_;
    std::array<AmountControl*, 151> iznosi_{};
    RadioGroupControl* nacin_ = nullptr;
    LabelControl* lbIV_ = nullptr;
};

}  // namespace veltrano::vat

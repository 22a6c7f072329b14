#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "forms/payroll/joppd/joppd_zapis.h"

namespace veltrano {
class Nalazi;
}

namespace veltrano::joppd {

class Joppd2015;

// The columns of a page-B line by their points (column c is the entry field
// `j_1_c`), as the control's rules name them.
namespace stupacB {
enum : int {
    K2 = 1,
    K3 = 2,
    K4 = 3,
    K61 = 5,
    K62 = 6,
    K71 = 7,
    K72 = 8,
    K8 = 9,
    K9 = 10,
    K10 = 11,
    K101 = 13,
    K102 = 14,
    K11 = 15,
    K12 = 16,
    K121 = 17,
    K122 = 18,
    K123 = 19,
    K124 = 20,
    K125 = 21,
    K126 = 22,
    K127 = 23,
    K128 = 24,
    K129 = 25,
    K131 = 26,
    K132 = 27,
    K133 = 28,
    K134 = 29,
    K135 = 30,
    K141 = 31,
    K142 = 32,
    K151 = 33,
    K152 = 34,
    K161 = 35,
    K162 = 36,
    K17 = 37,
};
}  // namespace stupacB

// What the mathematical control of a page-B line reads: the line, the
// eleven maximum rates as they stand at the run, today's date for the
// "current month" and "current year" bounds, and the entry fields 12.1 to
// 12.9, 13.1 and 13.2 (columns 17 to 27) as typed, which the sum rule of
// 13.1 and 13.2 reads instead of the line.
struct UlazKontrole {
    const ZapisPrimateljaB& zapis;
    const StopeJoppd& stope;
    QDate danas;
    std::array<long double, 11> poljaZbroja{};
    // From 2024 (the year of point 10.1) the highest relief of the pension
    // pillar I base that point 12.9 carries; none where the year's rules do
    // not state it.
    std::optional<long double> olaksicaMio1{};
};

// The first year whose point 12.9 carries the pillar I relief.
inline constexpr int kGodinaOlaksice = 2024;
// The highest relief of the pillar I base of the year of a "dd.mm.yyyy"
// point 10.1, from the payroll rules table; none before 2024, for a year
// without rules, or one whose relief is not confirmed.
std::optional<long double> OlaksicaMio1Godine(const QString& datum101);

inline constexpr int kPravilaKontrole = 100;
inline constexpr int kGrupeKontrole = 26;

// What the list says after a run that found nothing.
QString KontrolaBezPogreske();

// One rule of the catalogue (1 to 100): its findings on the line, each laid
// out as the list shows it (text lines, the code line), without the dashes.
QStringList PraviloKontrole(int pravilo, const UlazKontrole& ulaz);
// The one finding of a line whose codes do not go together (RM_B000_0).
QString NalazBezGrupe();
// The group (1 to 26) whose receipt codes hold point 6.2; 0 for none.
int GrupaKontrole(const QString& oznakaPrimitka);
// The rules that a group runs, in their order.
const std::vector<int>& PravilaGrupe(int grupa);
// The whole control of the line: routed by 6.2, confirmed by the group's
// code combination, then the group's rules. A line that routes nowhere or
// fails its group's combination gets the one finding RM_B000_0.
QStringList MatematickaKontrolaB(const UlazKontrole& ulaz);
// The findings into the list, which is emptied first; each finding under
// twenty dashes.
void MatematickaKontrolaPrikaz(const UlazKontrole& ulaz, Nalazi& popis);

// The control on the report window: the button "Matematička kontrola
// tekućeg primatelja" checks the current page-B line and lists what it
// found, and a written or loaded line is handed to it through the engine's
// hook.
class MatematickaKontrola {
public:
    // Connects the button and the hook of `motor`; the findings go to `popis`.
    MatematickaKontrola(Joppd2015& motor, Nalazi& popis);

    // How the view shows the message-list window without blocking the report.
    void postaviPrikaz(std::function<void()> prikaz) { prikaz_ = std::move(prikaz); }
    // A line of the page-B table (its row) was written or loaded: the record
    // that the control checks holds it now.
    void redakPredan(int redak);
    int predaniRedak() const { return redak_; }

    UlazKontrole ulaz() const;
    void MatematickaKontrolaPrikaz();
    void bt_kontrola_2_matematickaClick();

private:
    Joppd2015& motor_;
    Nalazi& popis_;
    std::function<void()> prikaz_;
    int redak_ = 0;
};

}  // namespace veltrano::joppd

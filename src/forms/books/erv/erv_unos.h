#pragma once

#include <QString>
#include <QStringList>

namespace veltrano {

class Grid;

namespace erv {

// Columns of the month record that the manual entry and the fill write, and
// of the automatic settings that they read.
inline constexpr int kNocUEvidenciji = 7;
inline constexpr int kBlagdanUEvidenciji = 9;
inline constexpr int kPrvaSmjenaUEvidenciji = 11;
inline constexpr int kUkupnoDana = 28;
inline constexpr int kUkupnoPostavki = 26;
inline constexpr int kSmjenskiRad = 27;
inline constexpr int kTjedniRaspored = 28;

// The weekend choice `cbSubote` of the manual entry: which of Saturday and
// Sunday take the range; the others' cells are emptied.
enum Vikend { SubotaRadna = 0, NedjeljaRadna = 1, ObaRadna = 2, ObaNeradna = 3 };
QStringList VikendIzbori();

// The scope `cb_auto` of the automatic fill: the whole month or the
// calendar's run of days, for all or the ticked workers.
enum Opseg { MjesecSvi = 0, MjesecOdabrani = 1, DaniSvi = 2, DaniOdabrani = 3 };
QStringList OpsegIzbori();
// What `cb_auto` shows until an item is chosen.
QString OpsegPocetno();

// The worker's row of the automatic settings (the whole code in column 0),
// -1 when there is none.
int RedPostavki(const Grid& autoUnos, const QString& sifra);

// The contracted daily hours of the workers' table, a time of day ("8:00"),
// as whole hours: 8:00 gives 8, 7:30 gives 7; 0 for an empty cell or one
// that is no time.
int UgovoreniSati(const QString& vrijeme);

// The range of the manual entry typed into `tm_odEvd` and `tm_doEvd`, read
// as the time cells read it ("8" is 8:00, "8.30" 8:30); throws
// veltrano::Error naming the field when a text is empty or no time.
struct RasponUnosa {
    QString od, doS;
};
RasponUnosa CitajRaspon(const QString& od, const QString& doS);

// The manual entry's and the fill's messages.
QString porukaNijeOtvorena();

}  // namespace erv
}  // namespace veltrano

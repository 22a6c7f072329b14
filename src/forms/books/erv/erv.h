#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "forms/books/erv/erv_podaci.h"
#include "forms/books/erv/erv_sati.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"
#include "platform/grid/sheet.h"

namespace veltrano {

class CellChoice;
class MonthCalendarControl;
class TreeControl;

namespace erv {

class StraniceErv;

// The pages of `pc_evidencija`, one per page button.
enum Stranica { StrDrustva = 0, StrRadnici = 1, StrEvidencija = 2, StrAuto = 3, StrUkupno = 4 };

// Which workers the record shows: none chosen yet, all, or the ticked ones.
enum class Opcija { Nijedna, Svi, Odabrani };

// What the totals table was summed for.
struct ZbrojMjeseca {
    QString drustvo, nazivDrustva;
    int godina = 0;
    int mjesec = 0;
};

// The working-time records `Tfr_erv`: the companies, the chosen company's
// workers and automatic-fill settings, and the month record opened for the
// workers and days chosen in the tree and the calendar. Every change is
// saved by the action that makes it; the paths follow from the company,
// the year and the month.
class ObrazacErv : public QObject {
    Q_OBJECT
public:
    explicit ObrazacErv(ControlRegistry& kontrole, QObject* parent = nullptr);
    ~ObrazacErv() override;

    // The view's questions (Yes/No) and messages; without a view every
    // question is answered yes and messages are kept in `poruke()`.
    void postaviPitanje(std::function<bool(const QString&)> pitaj) { pitaj_ = std::move(pitaj); }
    void postaviPoruke(std::function<void(const QString&)> poruka) { poruka_ = std::move(poruka); }
    // The progress bar `pb_ukupno`: position 0 to 10.
    void postaviNapredak(std::function<void(int)> napredak) { napredak_ = std::move(napredak); }
    const QStringList& poruke() const { return poruke_; }

    SheetGrid& drustva() const { return *drustva_; }
    SheetGrid& radnici() const { return *radnici_; }
    SheetGrid& evidencija() const { return *evidencija_; }
    SheetGrid& autoUnos() const { return *auto_; }
    SheetGrid& ukupno() const { return *ukupno_; }
    Grid& sg_drustva() const { return drustva_->grid(); }
    Grid& sg_radnici() const { return radnici_->grid(); }
    Grid& sg_evidencija() const { return evidencija_->grid(); }
    Grid& sg_auto() const { return auto_->grid(); }
    Grid& sg_ukupno() const { return ukupno_->grid(); }
    Grid& popis(int vrsta) { return popisi_[static_cast<size_t>(vrsta - Drzavljanstva)]; }
    const Grid& sg_ikone() const { return ikone_; }
    TreeControl& tv1() const;
    MonthCalendarControl& kal_od() const;

    // Window state.
    const QString& drustvo() const { return drustvo_; }
    const QString& nazivDrustva() const { return nazivDrustva_; }
    int godina() const { return godina_; }
    int mjesec() const { return mjesec_; }
    Opcija opcija() const { return opcija_; }
    const QStringList& odabraniRadnici() const { return odabrani_; }
    const Smjene& smjene() const { return smjene_; }
    const std::array<int, 4>& PrazniciMjeseca() const { return praznici_; }
    QString PutDatoteke(int vrsta) const;

    // The page shown and which page buttons are enabled.
    int stranica() const { return stranica_; }
    bool stranicaOmogucena(int s) const { return omogucene_[static_cast<size_t>(s)]; }
    void odaberiStranicu(int s);
    // The page buttons, the column navigator and the status label.
    StraniceErv& stranice() const { return *stranice_; }

    // The tree.
    void DrvoPocetno();
    void DrvoRadnici();
    // The user ticked or unticked a node of `tv1`.
    void tv1ToggleCheckbox(int cvor);
    bool IzborPotpun() const;
    void OdabraniRadnici();
    // Unticks every worker under "Odaberi radnike".
    void RadniciOdznaci();
    // Nodes by what they stand for.
    int cvorDrustva(const QString& sifra) const;
    int cvorRadnika(const QString& sifra) const;
    int cvorSvi() const;
    int cvorOdabir() const;
    // Ticks a node as the user does.
    void oznaci(int cvor, bool da = true);

    // The month record: open while its filter is on. The button
    // `bt_filtriraj` ("E&videncija") is enabled with a complete choice, red
    // while closed and green while open.
    bool otvorena() const;
    bool filtrirajOmogucen() const { return filtrirajOmogucen_; }
    void bt_filtrirajClick();
    void FiltarRadnika();
    // A click on the calendar, or a change of its month view.
    void kal_odClick();
    // Changes of the open record since it was opened or saved.
    bool evidencijaIzmijenjena() const { return izmjena_; }
    void oznaciIzmjenu() { izmjena_ = true; }
    // Saves the month record ("Spremi" of the records page); false, with
    // the message shown, when it could not be written.
    bool bt_spremiClick();

    // The companies of the tree rebuilt from `sg_drustva`: none ticked, and
    // no worker items listed.
    void DrvoDrustvaOsvjezi();
    // A company just added becomes the chosen one: an open record is closed
    // first, and its workers' and settings' files start with their defaults.
    void NovoDrustvo(const QString& sifra, const QString& naziv);
    // Closes an open month record as "E&videncija" does (asking first).
    void ZatvoriEvidenciju();

    // A loaded month follows the workers: a worker missing from it gets
    // the month's days, a renamed one their new name on all of them.
    void RadniciUMjesec();
    // The "Ukupno" row: each hour column's sum over the rows shown; false,
    // the row as it was and the cell named in the message, when a cell holds
    // no hours.
    bool ZbrojiEvidenciju();
    // Each hour column's sum over the given rows of the record; nothing, the
    // cell named in the message, when a cell holds no hours.
    std::optional<std::array<double, kStupciEvidencije>> ZbrojRedova(
        const std::vector<int>& redovi);
    // The same when the record shows one worker's month.
    void ZbrojiEvidencijuRadnika();

    // "Zbroji kolone": each worker's sums of the saved month of the calendar
    // into `sg_ukupno`; false, with the message shown, when nothing is summed.
    bool bt_ukupnoClick();
    // The company and month of the totals in `sg_ukupno`, empty before a run.
    const ZbrojMjeseca& zbrojMjeseca() const { return zbroj_; }

    // Files of the chosen company.
    void RadniciUcitaj();
    void AutoUcitaj();
    void bt_spremi_0Click();
    void RadniciSpremi();
    void AutoSpremi();

    // The hours of a worker's range with the worker's night window and the
    // company's shifts; throws veltrano::Error naming the worker or the
    // company whose cell holds no time.
    SatiDana SatiRaspona(const QString& sifra, const QTime& od, const QTime& kraj) const;

    // Manual entry on the records page (erv_unos.cpp): the cells chosen in
    // the month record; "&OK" writes the range `tm_odEvd` to `tm_doEvd` into
    // them by the weekend choice `cbSubote` (false, with the message, when a
    // time is no time); emptying them.
    CellChoice& izborCelija() const;
    bool bt_unosJedanEvdClick();
    void OdabraneCelijeObrisi();
    void SpeedButton2Click();
    // The holiday days of the open month from the year's list, fetched from
    // the download server when missing (erv_praznici.cpp); false, with the
    // message, when the list cannot be read.
    bool PrazniciUcitaj();
    // "&Popuni": the automatic fill of the scope `cb_auto` from the workers'
    // settings (erv_popuni.cpp); false, with the message, when nothing was
    // filled or saved.
    bool bt_auto_okClick();
    ControlRegistry& kontrole() const { return kontrole_; }

    // `MultiLine` ("2-re&d/1-red"): two-line rows of the settings.
    bool viseRedova() const { return viseRedova_; }
    void postaviViseRedova(bool da);

Q_SIGNALS:
    void stranicaPromijenjena(int stranica);
    // The record opened or closed, the page buttons or the filter button changed.
    void stanjePromijenjeno();
    // The rows of a grid should fit their text.
    void visineRedova();
    // A table got new columns or headings (the totals after a run).
    void stupciPromijenjeni();

private:
    void javi(const QString& tekst);
    bool pitaj(const QString& tekst) const;
    void napredak(int n) const;
    // Closes an open record, asking first whether to save its changes.
    void zatvori();
    void otvori();
    void odaberiDrustvo(int cvor);
    void bezDrustva();
    void omoguci(int s, bool da);
    void ucitajPopise();
    void pravilaPrikaza();
    void pravilaUkupno();
    void kontroleUnosa();

    ControlRegistry& kontrole_;
    std::unique_ptr<SheetGrid> drustva_, radnici_, evidencija_, auto_, ukupno_;
    std::array<Grid, 4> popisi_;
    Grid ikone_;
    QString drustvo_, nazivDrustva_;
    int godina_ = 0;
    int mjesec_ = 0;
    Opcija opcija_ = Opcija::Nijedna;
    QStringList odabrani_;
    Smjene smjene_;
    std::array<int, 4> praznici_{};
    int stranica_ = StrDrustva;
    std::array<bool, 5> omogucene_{true, false, false, false, true};
    bool filtrirajOmogucen_ = false;
    bool izmjena_ = false;
    bool viseRedova_ = true;
    int tiho_ = 0;
    std::function<bool(const QString&)> pitaj_;
    std::function<void(const QString&)> poruka_;
    std::function<void(int)> napredak_;
    QStringList poruke_;
    ZbrojMjeseca zbroj_;
    std::unique_ptr<StraniceErv> stranice_;
};

// The records' icon table `sg_ikone`: 88 component names from row 1, and of
// those the window and its cards use, column 1 the picture, 2 the shortcut,
// 3 the menu text, 4 the hint and 5 a card button's caption.
inline constexpr int kStupciIkona = 10;
void IkoneTablica(Grid& sg_ikone);
// The text of a component's column, empty when the table lacks it.
QString IkonaNatpis(const Grid& sg_ikone, const QString& ime, int stupac);

// The hints over the titles of the workers' columns that the law numbers.
std::vector<std::pair<int, QString>> NasloviRadnika();

// The texts the window shows.
QString porukaBezDrustva();
QString porukaBezOpcije();
QString porukaBezRadnika();
QString pitanjeSpremiEvidenciju();

}  // namespace erv
}  // namespace veltrano

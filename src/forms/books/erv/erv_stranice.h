#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

namespace veltrano {

class ControlRegistry;
class Grid;
class LabelControl;
class ListBoxControl;
class PageButtonsControl;
class SheetGrid;

namespace erv {

class ObrazacErv;

// The width of the column navigator beside the tables.
inline constexpr int kSirinaNavigatora = 200;

// The navigator's items for a page's table, one per column, item index =
// column: "<heading> [<n>]" where the heading of row 0 changes, else the
// text of row 1; on the pages of the month record, the settings and the
// totals an item under a spanning heading reads "> <row 1> [<n>]". The
// companies page and a totals table without its headings list nothing.
QStringList StupciNavigatora(const SheetGrid& tablica, int stranica);
// The columns whose navigator items a page draws bold.
QSet<int> PodebljaniStupci(int stranica);
// Whether the page shows the navigator beside its table.
bool NavigatorVidljiv(int stranica);

// The page buttons `bg_tablice`, the column navigator `lb_stupci` and the
// status label `lb_radnik` of the records window, following the engine's
// page and its tables' current rows.
class StraniceErv : public QObject {
    Q_OBJECT
public:
    StraniceErv(ObrazacErv& motor, ControlRegistry& kontrole);

    PageButtonsControl& bg_tablice() const { return *bg_tablice_; }
    ListBoxControl& lb_stupci() const { return *lb_stupci_; }
    LabelControl& lb_radnik() const { return *lb_radnik_; }

    // The page switch: the status label cleared, the captions of the page
    // left grey and regular and of the new one black and bold, the new page
    // pressed and its navigator filled.
    void bg_tabliceChange(int stranica);
    // Fills the navigator for the page shown.
    void StupciPopuni();
    // A click on the navigator's item: its column in the current row of the
    // page's table becomes the current cell.
    void lb_stupciClick(int stupac);
    // "Idi na početak" / "Idi na kraj" of the settings page: column 2 of the
    // first or the last settings row.
    void bt_gore_2Click();
    void bt_dolje_2Click();

private:
    Grid& tablica(int stranica) const;
    void stanje();

    ObrazacErv& motor_;
    PageButtonsControl* bg_tablice_;
    ListBoxControl* lb_stupci_;
    LabelControl* lb_radnik_;
    int mijenja_ = 0;
    int pritisnuta_ = -1;  // the page whose caption is drawn black and bold
};

}  // namespace erv
}  // namespace veltrano

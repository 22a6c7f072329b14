#pragma once

#include "common/ui/okvir_prozor.h"
#include "forms/books/kpi/kpi.h"
#include "forms/books/kpi/kpi_ispis.h"

class QTabWidget;

namespace veltrano {

class SheetView;
class Tfr_ucitavam;

// The book of receipts and expenditures: the frame's tool bar and menus over
// two pages of its own, "Obveznici" (the taxpayer list and the year) and
// "Obrazac" (the open book, its tab shown only while a book is open). Its
// files live in the book's data folder; closing asks when the book or the
// list changed since they were saved.
class Tfr_kpi : public ProzorObrasca {
    Q_OBJECT
public:
    explicit Tfr_kpi(const OpisObrasca& opis, QWidget* parent = nullptr);
    ~Tfr_kpi() override;

    kpi::ObrazacKpi& motor() const { return *motor_; }
    SheetView* sg_obrti() const { return obrti_; }
    SheetView* sg_1() const { return knjiga_; }
    QTabWidget* pc_obrasci_kpi() const { return stranice_; }

    void bt_spremiClick() override;
    // The line-entry and new-taxpayer dialogs, modal, released when closed.
    void bt_unosClick();
    void bt_unos_2Click();
    void bt_traziClick();
    void bt_trazi_daljeClick();

    // The filter panel, its fields the engine's controls.
    QWidget* pn_filter = nullptr;
    // The print panel, likewise.
    QWidget* pn_ispis = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    // A grid of the window: the keys past its last cell and its messages.
    SheetView* tablica(SheetGrid& list, const QString& ime, QWidget* roditelj);
    QWidget* stranicaObveznika();
    QWidget* stranicaKnjige();
    QWidget* ukupno();
    QWidget* filtar();
    QWidget* panelIspisa();
    // A print of the book as its output option says; false when nothing printed.
    bool ispisi(report::Report& r, kpi::NacinIspisa nacin, const QString& naziv);
    void zakljucavanje();
    void prikaziStranicu(int stranica);
    void napredak(const QString& tekst, qint64 gotovo, qint64 ukupno);
    void SirinaUkupno();

    kpi::ObrazacKpi* motor_ = nullptr;
    QTabWidget* stranice_ = nullptr;
    SheetView* obrti_ = nullptr;
    SheetView* knjiga_ = nullptr;
    QWidget* ukupno_ = nullptr;
    Tfr_ucitavam* cekanje_ = nullptr;
};

}  // namespace veltrano

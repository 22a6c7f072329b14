#pragma once

#include "common/ui/okvir_prozor.h"
#include "forms/books/kpi/kpi.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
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
    // The filter panel: shown or hidden, its column, its switch.
    void bt_filterClick();
    void cb_filterChange();
    void cb_filter_ukljuciClick();
    void bt_traziClick();
    void bt_trazi_daljeClick();

    QWidget* pn_filter = nullptr;
    QCheckBox* cb_filter_ukljuci = nullptr;
    QComboBox* cb_filter = nullptr;
    QLineEdit* ed_filter = nullptr;
    QDateEdit* de_filter = nullptr;
    QRadioButton* rb_filter_datum = nullptr;
    QRadioButton* rb_filter_mjesec = nullptr;
    QComboBox* cb_mjesec = nullptr;
    QComboBox* de_arhiva_veci_manji = nullptr;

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
    // The panel back to its start: no filter, column "1", operator "=", hidden.
    void filterPonisti();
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
    QWidget* dioTeksta_ = nullptr;
    QWidget* dioDatuma_ = nullptr;
    QWidget* dioOperacije_ = nullptr;
};

}  // namespace veltrano

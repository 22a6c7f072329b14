#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "common/ui/okvir_prozor.h"
#include "forms/income/doh_2024/doh_2024.h"
#include "forms/income/doh_2024/ui/doh_izracun_2_prozor.h"
#include "platform/report/report.h"

class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace veltrano {

class SheetView;

// The income-tax return window "Prijava poreza na dohodak - Obrazac DOH
// (2024)": the frame's tool bar and menu, the side buttons that change its
// pages (whose tabs are hidden), the 35 grids on fifteen pages, the fields of
// lines 4.3.8 and 9.5, the law page and two working pages. Opens maximised.
class Tfr_dohodak : public ProzorObrasca {
    Q_OBJECT
public:
    explicit Tfr_dohodak(const OpisObrasca& opis, QWidget* parent = nullptr);
    ~Tfr_dohodak() override;

    doh::Dohodak2024& motor() { return *motor_; }
    SheetView* pogled(int grid) const { return pogledi_[static_cast<size_t>(grid)]; }
    QPushButton* bocniGumb(int stranica) const { return bocni_[static_cast<size_t>(stranica)]; }

    void postaviStranicu(int stranica) override;
    void bt_naprijedClick() override;
    void bt_nazadClick() override;
    // Line 1.6: the date button on the current row of sg_2, the clear button.
    void Button3Click();
    void Button4Click();
    // "4.1.8./9.6.4.": the calculation window on its page '9.6.4.'.
    void fcShapeBtn2Click();

private:
    QWidget* stranicaGridova(int stranica);
    QWidget* stranicaZakona();
    QWidget* radnaStranica(SheetGrid& grid, const QString& ime);
    SheetView* napraviPogled(SheetGrid& grid, int prikazanih, QWidget* roditelj);
    QWidget* polje(const QString& ime, QWidget* roditelj);
    void dodajPolja1(QWidget* w, QVBoxLayout* l);
    void dodajPolja438(QWidget* w, QVBoxLayout* l);
    void dodajPolja95(QWidget* w, QVBoxLayout* l);
    void greska(const QString& poruka);

    std::unique_ptr<doh::Dohodak2024> motor_;
    std::array<SheetView*, doh::kBrojGridova> pogledi_{};
    std::array<QPushButton*, doh::TsZakon + 1> bocni_{};

    // --- The document: Open, the taxpayer and service data, the close. ---
public:
    const OpisDokumenta* opisDokumenta() const override { return &opisDokumenta_; }
    // Open, then, also after Cancel, the display name and the office code.
    void bt_otvoriClick() override;
    void bt_klijentiClick() override;
    void bt_servisClick() override;
    // A cancelled or failed save keeps the window open with its data.

private:
    OpisDokumenta opisDokumenta_;

    // --- Entry: the Delete key, the persons' page and the young taxpayers. ---
    void pripremiUnos();

    // --- The 'Izračun' page's buttons and the calculation window's return. ---
    void pripremiIzracun();

    // --- Printing: the whole return with preview, or to the PDF printer. ---
public:
    void bt_ispisClick() override;
    void bt_pdfClick() override;
    // The printed return, made at the first print.
    report::Report* rp_obrazac() const { return rp_obrazac_.get(); }

private:
    // The print buttons' and menu items' captions of this window.
    void nasloviIspisa();
    report::Report& pripremiIspis();
    std::unique_ptr<report::Report> rp_obrazac_;
};

}  // namespace veltrano

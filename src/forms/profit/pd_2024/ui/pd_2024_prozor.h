#pragma once

#include <array>
#include <memory>

#include "common/ui/okvir_prozor.h"
#include "forms/profit/pd_2024/pd_2024.h"
#include "forms/profit/pd_2024/pd_2024_ispis.h"
#include "forms/profit/pd_2024/pd_2024_xml.h"

class QPushButton;
class QSpinBox;
class QTextBrowser;

namespace veltrano {

class SheetView;

// What the windows built on this one differ in besides their engine: the
// print, the XML, the captions, the loss page's "€" and how far "next" goes.
struct VarijantaProzoraPd {
    const pd::VarijantaPd& motor;
    const pd::IspisPd& ispis;
    const pd::XmlPd& xml;
    QString naslovNovog;  // the caption after New
    QString natpisObrasca;
    QString naslovGubitka;
    QString naslovDarovanja;
    QString natpisGubitka;  // the fields above the return grid
    QString natpisStope;
    bool euro;           // the loss page converts from kuna
    bool naprijedZakon;  // "next" goes on to the law page
};
const VarijantaProzoraPd& prozorPd2024();

// The profit-tax return window "Obrazac PD - PRIJAVA POREZA NA DOBIT": the
// frame's tool bar and menu, the side buttons that change its six pages
// (whose tabs are hidden), the basic data, the return's three grids and the
// law page.
class Tfr_pd_2017 : public ProzorObrasca {
    Q_OBJECT
public:
    explicit Tfr_pd_2017(const OpisObrasca& opis,
                         const VarijantaProzoraPd& varijanta = prozorPd2024(),
                         QWidget* parent = nullptr);
    ~Tfr_pd_2017() override;

    pd::Pd2024& motor() { return *motor_; }
    SheetView* sg_obrazac() const { return pogledi_[0]; }
    SheetView* sg_obrazac_2() const { return pogledi_[1]; }
    SheetView* sgRashodiDar() const { return pogledi_[2]; }
    QPushButton* bocniGumb(int stranica) const { return bocni_[static_cast<size_t>(stranica)]; }
    QPushButton* bt_obrasci() const { return bocni_[pd::TsZakon + 1]; }

    const OpisDokumenta* opisDokumenta() const override { return &opisDokumenta_; }
    void bt_noviClick() override;
    void bt_otvoriClick() override;
    void bt_klijentiClick() override;
    void bt_naprijedClick() override;
    // The return printed with a preview, or to the settings' PDF printer
    // with the newer name and then the document name on the clipboard.
    void bt_ispisClick() override;
    void bt_pdfClick() override;
    // The printed return, made on the first print.
    report::Report* rp_obrazac() const { return rp_obrazac_.get(); }
    void bt_nazadClick() override;
    // The e-filing document, without checks and without an archive row,
    // into the file chosen in the save dialog.
    void bt_xmlClick() override;
    // "K": the basic data's findings in the shared message-list window.
    void KontrolaObrasca();
    // "€": the loss table from kuna into euros.
    void Button8Click();
    // "Idi na početak tablice obrasca": the return's first line; "Idi na
    // kraj tablice obrasca": its last.
    void fcShapeBtn2Click();
    void fcShapeBtn3Click();
    void sb_nkdClick();

private:
    QWidget* stranicaOsnovnih();
    QWidget* stranicaObrasca();
    QWidget* stranicaGubitka();
    QWidget* stranicaDarovanja();
    QWidget* stranicaZakona();
    SheetView* pogled(int list, QWidget* roditelj);
    void naCelijuObrasca(int list, int red);
    report::Report& pripremiIspis();

    const VarijantaProzoraPd& varijanta_;
    std::unique_ptr<pd::Pd2024> motor_;
    OpisDokumenta opisDokumenta_;
    std::array<SheetView*, 3> pogledi_{};
    std::array<QPushButton*, 6> bocni_{};
    std::unique_ptr<report::Report> rp_obrazac_;
};

}  // namespace veltrano

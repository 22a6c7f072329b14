#pragma once

#include <array>
#include <memory>

#include "common/ui/okvir_prozor.h"
#include "forms/profit/pd_ipo/pd_ipo.h"
#include "platform/report/report.h"

class QProgressBar;
class QPushButton;

namespace veltrano {

class SheetView;

// The related-persons report window "PD-IPO", opened maximised: the frame's
// tool bar and menu, side buttons for its six pages (whose tabs are hidden),
// the basic data, the four tables of persons with their commands, and the
// law page.
class Tfr_pd_ipo : public ProzorObrasca {
    Q_OBJECT
public:
    explicit Tfr_pd_ipo(const OpisObrasca& opis, QWidget* parent = nullptr);
    ~Tfr_pd_ipo() override;

    pd_ipo::PdIpo& motor() { return *motor_; }
    // The table view of table 0 to 3 (I.1, I.2, II.1, II.2).
    SheetView* tablica(int i) const { return pogledi_[static_cast<size_t>(i)]; }
    QPushButton* bocniGumb(int stranica) const { return bocni_[static_cast<size_t>(stranica)]; }

    const OpisDokumenta* opisDokumenta() const override { return &opisDokumenta_; }
    // The basic data, when shown, give the focus to the name that applies.
    void postaviStranicu(int stranica) override;
    // "Novi popis": the four tables built anew, and the caption of a new report.
    void bt_noviClick() override;
    // The client's offices are chosen in the combos too.
    void bt_klijentiClick() override;
    // The e-filing document into the file chosen in the save dialog; rows the
    // document leaves out are named first, with the choice to stop.
    void bt_xmlClick() override;
    // "OBRAZAC PD-IPO" to the preview, or to the settings' PDF printer with
    // the document's name on the clipboard.
    void bt_ispisClick() override;
    void bt_pdfClick() override;
    // "Kontrola unosa": the findings in the shared message-list window.
    void KontrolaUnosa();
    // "Vrh tablice" and "Dno tablice": the shown table's first or last row.
    void bt_goreClick() override;
    void bt_doljeClick() override;

    // The commands of a table's page, on the view's current row.
    void dodajOsobu(int i);
    void obrisiOsobu(int i);
    void dodajRed(int i);
    void obrisiRed(int i);
    // "Iz baze": a client of the client database into the current person.
    void osobaIzBaze(int i);

private:
    QWidget* stranicaOsnovnih();
    QWidget* stranicaTablice(int i);
    QWidget* stranicaZakona();
    // The table of the shown page; -1 on the basic data and the law page.
    int prikazanaTablica() const;
    void naRed(int i, int red);
    report::Report& pripremiIspis();

    std::unique_ptr<pd_ipo::PdIpo> motor_;
    QProgressBar* pb_ = nullptr;
    OpisDokumenta opisDokumenta_;
    std::unique_ptr<report::Report> rp_pd_ipo_;
    std::array<SheetView*, pd_ipo::kBrojTablica> pogledi_{};
    std::array<QPushButton*, pd_ipo::BrojStranica + 1> bocni_{};
};

}  // namespace veltrano

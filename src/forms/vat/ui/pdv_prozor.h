#pragma once

#include <functional>
#include <memory>

#include "common/okvir_dokument.h"
#include "common/ui/okvir_prozor.h"

class QLabel;
class QTreeWidget;

namespace veltrano::report {
class Report;
}

namespace veltrano::vat {

class Pdv2023;
struct StranicaPdv;

// The save dialog of the XML export: the suggested name, the initial folder
// (empty: the dialog's own) and the filter ("XML files|*.xml") in, the chosen
// path out; empty when the user cancels.
using DijalogXml =
    std::function<QString(const QString& naziv, const QString& mapa, const QString& filter)>;
// Tests answer the dialog through a handler; an empty one brings the dialog back.
void postaviDijalogXml(DijalogXml dijalog);

// The VAT return window: eleven VAT forms as pages, chosen in the form combo.
// The pages' figures and calculations are the engines'; the window shows
// them and passes the clicks on.
class Tfr_pdv : public ProzorObrasca {
    Q_OBJECT
public:
    explicit Tfr_pdv(QWidget* parent = nullptr);
    ~Tfr_pdv() override;

    // cb_obrasciChange: the page whose number the chosen item carries.
    void postaviStranicu(int stranica) override;
    // The active page's title in lb_obrazac.
    void NaziviObrazaca();
    // The active page's recent-documents list code into KodListe.
    void ObrasciNazivGrida();
    void bt_brisi_iznosClick() override;
    // The active page's checks, then its XML document into the file the
    // user chooses; a finding stops the export before anything is written.
    void bt_xmlClick() override;
    // The checks of page 10 into the shared message-list window, shown when
    // they find anything; true when the export may go on.
    bool Kontrola_pdv_15();
    // Print with preview, and PDF with the page's suggested name on the clipboard.
    void bt_ispisClick() override;
    void bt_pdfClick() override;

    report::Report& rpPDV() const { return *rpPDV_; }
    // Hides every sub-report and fills and shows those of the active page.
    void rpPDVBeforePrint(report::Report& report);

    // What the shared document handlers need of the active page.
    const StranicaPdv& stranicaPdv() const;
    const QString& KodListe() const { return kodListe_; }
    // What the frame's New, Open and Save as use of the active page.
    const OpisDokumenta* opisDokumenta() const override;

    Pdv2023& pdv15() const { return *pdv15_; }
    QLabel* lb_obrazac() const { return lb_obrazac_; }
    QTreeWidget* fc_pdv_2015_01() const { return stablo15_; }
    // Shows the panel of a node of the tree of page 10 (0 to 6).
    void fc_pdv_2015_01Change(int cvor);

private:
    QWidget* stranica2023();

    std::unique_ptr<Pdv2023> pdv15_;
    std::unique_ptr<report::Report> rpPDV_;
    QLabel* lb_obrazac_ = nullptr;
    QTreeWidget* stablo15_ = nullptr;
    std::vector<QWidget*> paneli15_;
    QString kodListe_;
    std::vector<OpisDokumenta> opisi_;
};

}  // namespace veltrano::vat

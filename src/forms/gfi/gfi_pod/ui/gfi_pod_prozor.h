#pragma once

#include <map>
#include <memory>

#include "common/ui/okvir_prozor.h"
#include "forms/gfi/gfi_pod/fina_izvoz.h"
#include "forms/gfi/gfi_pod/gfi_pod.h"

class QCheckBox;

namespace veltrano {

class SheetView;
class Tfr_ucitavam;
namespace gfi {
class IspisGfi;
}

// The financial-statements window "Obrazac GFI-POD": the frame's tool bar
// and menu, the language combo and the pages of the six sheets, the lookup
// page, the recent-documents page and the hidden text-import page.
class Tfr_gfi_pod_engleski : public ProzorObrasca {
    Q_OBJECT
public:
    explicit Tfr_gfi_pod_engleski(const OpisObrasca& opis, QWidget* parent = nullptr);
    ~Tfr_gfi_pod_engleski() override;

    gfi::GfiPod& motor() { return *motor_; }
    // The sheet view of a page (1 to 5), else the general data's.
    SheetView* pogledLista(int stranica) const;
    QComboBox* cb_jezik() const { return cb_jezik_; }

    void cb_jezikChange();
    void bt_goreClick() override;
    void bt_doljeClick() override;

    // Saving and opening the ".gfi" document: Save and Save as ask for the
    // file (spremi_gfi_pod_record); Open takes a pick of the recent list, else
    // the source named in the import dialog, and reads it by its layout.
    void bt_spremiClick() override;
    void bt_spremi_kaoClick() override;
    void bt_otvoriClick() override;
    void spremi_gfi_pod_record();
    // The agency's workbook, the carry-over, New on the active sheet and the
    // client and service data (gfi_pod_okvir_ui.cpp).
    void bt_finaClick() override;
    void bt_tek_prethodnaClick() override;
    void bt_noviClick() override;
    void bt_klijentiClick() override;
    void bt_servisClick() override;
    const gfi::FinaIzbor& finaIzbor() const { return finaIzbor_; }
    // The document's name, list code, archive row and filter, for every page.
    const OpisDokumenta* opisDokumenta() const override { return &opisDokumenta_; }
    // The active page's report with preview, or to PDF with the document
    // name on the clipboard (gfi_pod_ispis_ui.cpp).
    void bt_ispisClick() override;
    void bt_pdfClick() override;
    gfi::IspisGfi& ispisGfi();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The ".gfi" document as its save writes it, whatever page is shown.
    QByteArray sadrzajAktivne() const override;

private:
    void pripremiOkvir();
    void zavrsiUredjivanja();
    // The AOP text file named in the import dialog, by its year and order of
    // columns, straight into the sheets.
    void uvozTxt(const QString& put);
    void prikaziNaslove();
    void prikaziTabove();

    std::unique_ptr<gfi::GfiPod> motor_;
    OpisDokumenta opisDokumenta_;
    Tfr_ucitavam* cekanje_ = nullptr;
    std::map<int, SheetView*> pogledi_;
    std::map<int, std::pair<QLabel*, QLabel*>> naslovi_;
    QComboBox* cb_jezik_ = nullptr;
    gfi::FinaIzbor finaIzbor_;
    std::unique_ptr<gfi::IspisGfi> ispis_;
};

}  // namespace veltrano

#pragma once

#include <functional>

#include "app/pricuva/pricuva.h"
#include "app/settings/postavke.h"
#include "common/ui/prozor.h"

class QButtonGroup;
class QComboBox;
class QListWidget;
class QTabWidget;
class QToolButton;

namespace veltrano {

class GridView;
struct PoljeProzora;

// The settings window "Osnovne postavke": one page per group of settings,
// each field the widget of a control of the settings (Postavke), so that
// what the window shows and what the forms read are the same values.
class TfPodaci : public Prozor {
    Q_OBJECT
public:
    explicit TfPodaci(Postavke& podaci = postavke(), QWidget* parent = nullptr);
    ~TfPodaci() override;

    Postavke& podaci() const { return podaci_; }

    // Start-up: folders, reading the settings file, the client database path.
    void FormCreate() override;
    void SpremiIni() { podaci_.SpremiIni(); }
    void CitajIni() { podaci_.CitajIni(); }
    // Modal; OK saves the settings, Cancel reads them back (throws away the edits).
    void Popuni();

    // Other windows turn to a page and show an arrow before they open the window.
    QTabWidget* PageControl1() const { return pageControl_; }
    QToolButton* sb_strelica_lijevo() const;
    QToolButton* im_strelica_lokacija() const;

    // Page "PDF": the installed printers, and the one clicked becomes the PDF printer.
    void sb_pisaciClick();
    void lb_pisaciClick(int red);
    // Page "Mišljenja": the tables folder to the clipboard.
    void Button5Click();
    // Page "Pričuva": the chosen backup extracted into the restore folder.
    void Button4Click();
    // Page "Kompenzacije": the chosen documents back from the weekday's archive.
    void fcShapeBtn57Click();
    // Lists the backup archives on the page "Pričuva".
    void PricuvaPopuni();

    GridView* sg_pricuvaView() const { return sg_pricuvaView_; }
    QComboBox* cb_pst_arhiva() const { return cb_pst_arhiva_; }
    QButtonGroup* rg_pst_arhiva() const { return rg_pst_arhiva_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    // Names the archive list "Arhiva.csv" that the main window shows, to be
    // read when first needed; without the file the list starts empty.
    void ArhivaUcitaj();
    // Pictures and hints of the icon table on the window's buttons; come with the icon table.
    void IkonePostavi() {}

    // The control's widget with what the window puts beside it.
    QWidget* napraviPolje(const PoljeProzora& polje, QWidget* stranica);
    QToolButton* odabirMape(const QString& kontrola, const QString& imeGumba,
                            std::function<void(const QString&)> odabrano, QWidget* stranica);

    Postavke& podaci_;
    QTabWidget* pageControl_ = nullptr;
    QListWidget* lb_pisaci_ = nullptr;
    GridView* sg_pricuvaView_ = nullptr;
    QComboBox* cb_pst_arhiva_ = nullptr;
    QButtonGroup* rg_pst_arhiva_ = nullptr;
    pricuva::VracanjeKompenzacija vracanjeKompenzacija_;
};

// The one settings window, while it exists.
TfPodaci* fPodaci();

}  // namespace veltrano

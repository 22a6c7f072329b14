#pragma once

#include <functional>
#include <vector>

#include "app/pricuva/pricuva.h"
#include "app/settings/alati.h"
#include "app/settings/postavke.h"
#include "common/ui/prozor.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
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
    // Page "Mišljenja": the tables folder to the clipboard, and the address
    // of a link label (hl_00 ... hl_05) by its pop-up item or shortcut.
    void Button5Click();
    void KopirajLink(int link);
    // The pop-up items that copy the links; their shortcuts work on the page
    // "Mišljenja" only, so that Ctrl+C copies in the fields of other pages.
    const QList<QAction*>& kopiranjeLinkova() const { return kopiranjeLinkova_; }

    // Page "Baza": the search for client databases on the chosen drive, its
    // stop and continue, taking the chosen hit as the location (and loading
    // the client database from it) and copying the location.
    void bt_TraziBazuClick();
    void Button1Click();
    void Button2Click() { trazenje_.Button2Click(); }
    void Button3Click() { trazenje_.Button3Click(); }
    void SpeedButton1Click();
    TrazenjeBaze& trazenje() { return trazenje_; }
    QComboBox* dcb() const { return dcb_; }
    QListWidget* lb_TraziBazu() const { return lb_TraziBazu_; }

    // Link labels: the address shown, or disabled without one; a click opens
    // an http or https address in the browser. Addresses come from the settings.
    static QString natpisLinka(const QString& adresa, const QString& natpis);
    using OtvaranjePoveznice = std::function<bool(const QString&)>;
    static void postaviOtvaranjePoveznice(OtvaranjePoveznice otvaranje);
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
    // The link labels' addresses from the current settings.
    void PovezniceOsvjezi();
    void TrazenjePrikazi();
    QLabel* link(const QString& ime, const QString& natpis, QWidget* stranica);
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
    TrazenjeBaze trazenje_;
    QComboBox* dcb_ = nullptr;
    QPushButton* bt_TraziBazu_ = nullptr;
    QListWidget* lb_TraziBazu_ = nullptr;
    // Link label, its caption and how its address is made.
    struct Poveznica {
        QLabel* labela;
        QString natpis;
        std::function<QString()> adresa;
    };
    std::vector<Poveznica> poveznice_;
    QList<QAction*> kopiranjeLinkova_;
};

// The one settings window, while it exists.
TfPodaci* fPodaci();

}  // namespace veltrano

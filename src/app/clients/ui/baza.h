#pragma once

#include <QUrl>
#include <functional>

#include "app/clients/baza_klijenata.h"
#include "common/ui/prozor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolBar;
class QToolButton;

namespace veltrano {

class GridView;

// The client database window "Baza klijenata": the client table asg_Baza
// with its tool bar, filter, navigation list and the labels of the current
// client. Forms choose a client through FormModal and read the current row.
class Tfr_baza : public Prozor {
    Q_OBJECT
public:
    explicit Tfr_baza(QWidget* parent = nullptr);

    BazaKlijenata& baza() { return baza_; }
    Grid& asg_Baza() { return baza_.asg_Baza; }

    // The icon table and the first loading.
    void FormCreate() override;
    // Shows the database modally; true when closed with "&Da". The chosen
    // client is then the current row.
    bool FormModal() override;
    // Loads the file, showing what goes wrong (the settings window calls it
    // when the location changes).
    void BazaOtvori();
    // Activation: the file again, unless the table holds unsaved edits; when
    // the location has changed meanwhile, asks whether those edits go into
    // the database they came from before the new one is loaded.
    void FormActivate();

    // The tool bar's commands.
    void bt_spremiClick();
    void bt_azurirajClick();
    void bt_tablica_red_dodajClick();
    void bt_tablica_red_brisiClick();
    void bt_traziClick();
    void bt_trazi_daljeClick();
    void bt_prosiriClick();
    void bt_doljeClick();
    void bt_goreClick();
    void bt_unosClick();
    void bt_pomocClick();
    void komandefcShapeBtn1Click();  // OIB
    void komandefcShapeBtn2Click();  // IBAN
    void komandefcShapeBtn3Click();  // RNO
    void komandefcShapeBtn4Click();  // MB u OIB
    void komandefcShapeBtn5Click();  // >XLS
    // The web and e-mail links of the current client.
    void lb_wwwClick();
    void lb_emailClick();

    // No folder for the file: the message, and the settings window on its
    // page of the database location.
    void nemaMapeBaze();
    // A cell still being typed into goes into the table.
    void zavrsiUredjivanje();

    GridView* asg_BazaView() const { return view_; }
    QLineEdit* ed_filter() const { return ed_filter_; }
    QCheckBox* cb_filter() const { return cb_filter_; }
    QComboBox* cb_stupci() const { return cb_stupci_; }
    QListWidget* lb_stupci() const { return lb_stupci_; }
    QLabel* lb_naziv() const { return lb_naziv_; }
    QLabel* lb_osoba() const { return lb_osoba_; }
    QLabel* lb_vrsta() const { return lb_vrsta_; }
    QLabel* lb_email() const { return lb_email_; }
    QLabel* lb_www() const { return lb_www_; }

    // Opens a link with the desktop's handler; tests put a recorder in its place.
    using OtvaranjePoveznice = std::function<bool(const QUrl&)>;
    static void postaviOtvaranjePoveznice(OtvaranjePoveznice otvaranje);

protected:
    // FormClose: after "&Da", "&Ne" or the close box.
    void done(int rezultat) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void osvjeziOznake();
    void osvjeziNavigaciju();
    // The grid's widths on the screen, scaled from the Windows program's font to ours.
    double mjerilo() const;
    void primijeniSirine();
    void prikaziPorukuLokacije(const QString& poruka);
    // The database missing beside its "x" copy: the user is asked once
    // whether to put the copy back.
    void ponudiRezervu();
    void otvori(const std::function<QUrl()>& poveznica);
    // Runs a command; its error is shown.
    void izvrsi(const std::function<void()>& radnja);

    BazaKlijenata baza_;
    GridView* view_ = nullptr;
    QToolBar* komande_ = nullptr;
    QLineEdit* ed_filter_ = nullptr;
    QCheckBox* cb_filter_ = nullptr;
    QComboBox* cb_stupci_ = nullptr;
    QListWidget* lb_stupci_ = nullptr;
    QLabel* lb_naziv_ = nullptr;
    QLabel* lb_osoba_ = nullptr;
    QLabel* lb_vrsta_ = nullptr;
    QLabel* lb_email_ = nullptr;
    QLabel* lb_www_ = nullptr;
    QString zadnjaPoruka_;
    QString ponudjenaRezerva_;
    bool zatvara_ = false;
};

// Makes this window the client database of the forms' "Klijenti" and the
// settings the source of their "Servis".
void poveziSOkvirom(Tfr_baza* baza);
// The same for a window made when the forms first need it: `baza` makes it
// when it is not there yet, `postojeca` gives it only when it is.
void poveziSOkvirom(std::function<Tfr_baza*()> baza, std::function<Tfr_baza*()> postojeca);

}  // namespace veltrano

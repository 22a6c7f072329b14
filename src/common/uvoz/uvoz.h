#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "common/okvir_dokument.h"
#include "platform/controls/controls.h"
#include "platform/controls/registry.h"

// The import-source dialog "Uvoz": the user names the document from which a
// form is filled with figures of the financial statements (a saved GFI-POD,
// the agency's workbook, a text file of 2010 or one with AOP codes) and, for
// the levies, a saved profit-tax return and the pages to fill. It only
// collects choices; its one engine keeps them from one use to the next.
namespace veltrano {

class Uvoz : public QObject {
    Q_OBJECT
public:
    Uvoz();

    ControlRegistry& kontrole() { return kontrole_; }

    // The statement sources exclude one another: choosing one empties the
    // other two. The AOP text file and the profit-tax return stand apart.
    EditControl& feGfi() { return edit(QStringLiteral("feGfi")); }
    EditControl& feXls() { return edit(QStringLiteral("feXls")); }
    EditControl& feTxt() { return edit(QStringLiteral("feTxt")); }
    EditControl& feTxtX() { return edit(QStringLiteral("feTxtX")); }
    EditControl& fePdb() { return edit(QStringLiteral("fePdb")); }
    // The text import's year (2011 to 2014), order of columns and the
    // positions of the two year columns for the third order.
    SpinEditControl& se_god() { return spin(QStringLiteral("se_god")); }
    RadioGroupControl& rgKolone() {
        return kontrole_.get<RadioGroupControl>(QStringLiteral("rgKolone"));
    }
    SpinEditControl& se_god1() { return spin(QStringLiteral("se_god1")); }
    SpinEditControl& se_god2() { return spin(QStringLiteral("se_god2")); }
    // The levy pages to fill: TZ, SR, HGK, NKD, OKFS and PD, in two columns.
    CheckListControl& cbObrasci() {
        return kontrole_.get<CheckListControl>(QStringLiteral("cbObrasci"));
    }
    PanelControl& pn_gfi_xls() { return panel(QStringLiteral("pn_gfi_xls")); }
    PanelControl& Panel2() { return panel(QStringLiteral("Panel2")); }
    PanelControl& pn_pdb() { return panel(QStringLiteral("pn_pdb")); }
    PanelControl& pn_obrasci() { return panel(QStringLiteral("pn_obrasci")); }

    // The browse dialog of a file field: read-only, the file must exist, the
    // save folder of the settings (when it exists) as its folder and the
    // field's filter. Opening it empties the fields the field excludes; the
    // AOP text file's empties all three statement sources.
    DatotecniDijalog pregledaj(const QString& polje);
    // The field's filter: "GFI (*.gfi)|*.gfi" and so on.
    static QString filterPolja(const QString& polje);

    // What the callers set before the dialog shows.
    // The statements window opens its documents here: the dialog is titled
    // as opening, its browse dialogs start in the window's last folder (the
    // settings' save folder when empty), and it shows the statement sources
    // without the profit-tax return and the levy pages.
    void pripremiZaGfiPod(const QString& pocetnaMapa);
    // The profit-tax return and the decisions: as the statements window.
    void pripremiZaGfi();
    // The levies: every panel, the profit-tax return, the first five pages
    // ticked and "Obrazac PD" unticked and disabled.
    void pripremiZaNamete();

    // The dialog's caption: "Uvoz", or the opening one of the statements window.
    QString naslov() const { return naslov_; }

    // After OK. The first source named: feGfi, feXls, feTxt; the statements
    // window also takes feTxtX before feTxt. Empty when none is.
    QString izvorGfi() const;
    struct IzvorGfiPod {
        QString polje;  // "feGfi", "feXls", "feTxtX", "feTxt"; empty: none
        QString put;
    };
    IzvorGfiPod izvorGfiPod() const;
    // The levy pages whose items are ticked, of items 0 to 4, in order.
    std::vector<int> odabraniObrasci() const;

private:
    EditControl& edit(const QString& ime) { return kontrole_.get<EditControl>(ime); }
    SpinEditControl& spin(const QString& ime) { return kontrole_.get<SpinEditControl>(ime); }
    PanelControl& panel(const QString& ime) { return kontrole_.get<PanelControl>(ime); }
    const EditControl& edit(const QString& ime) const { return kontrole_.get<EditControl>(ime); }
    void isprazniOstale(const QString& polje);

    ControlRegistry kontrole_;
    QString naslov_ = QStringLiteral("Uvoz");
    QString pocetnaMapa_;
};

// The one engine of the dialog, alive for the whole run.
Uvoz& uvoz();

// The callers' messages for a chosen file that does not exist.
QString porukaGfiNePostoji();   // "File GFI ne postoji"
QString porukaFileNePostoji();  // "File ne postoji"
QString porukaPdbNePostoji();   // "File PDB ne postoji"

}  // namespace veltrano

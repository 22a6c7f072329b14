#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "common/okvir_dokument.h"

class QWidget;

namespace veltrano {

class ControlRegistry;

// The open and save dialogs of the forms. Tests answer them through a handler
// (the chosen path, or empty for Cancel); an empty handler brings the dialog back.
using DijalogHandler = std::function<QString(bool spremanje, const DatotecniDijalog& dijalog)>;
void postaviHandlerDijaloga(DijalogHandler handler);
// Shows the dialog; the chosen path, or empty when cancelled. A save dialog
// gives the name with its default extension and, unless the dialog itself
// asks, asks before another existing file is replaced.
QString pokaziDijalog(bool spremanje, const DatotecniDijalog& dijalog, QWidget* roditelj);
// The question before a save replaces an existing file.
QString pitanjeZamjene(const QString& put);

// The frame's document handlers of a form window: New, Open, Save as, the
// archive row, and the recent-documents list, for whatever page is active.
// The window gives the description of its active page; a window without one
// has nothing to save.
class DokumentOkvira : public QObject {
    Q_OBJECT
public:
    using Opis = std::function<const OpisDokumenta*()>;
    using Motor = std::function<MotorStranice*()>;
    // `otvori` is the window's own open handler, which a pick from the
    // recent-documents list runs; without one the shared one runs. `motor`
    // gives the active page's engine, which a read document is handed to.
    DokumentOkvira(QWidget* prozor, ControlRegistry& kontrole, Opis opis,
                   std::function<void()> otvori = {}, Motor motor = {});

    DatotecniDijalog od_otvori;
    DatotecniDijalog sd_spremi;
    // Where this window's dialogs start.
    ZadnjaMapa zadnjaMapa;
    // The path picked in the recent-documents list, for one open.
    QString DatotekaIzListe;
    // The list code of the active page.
    QString KodListe;

    void bt_noviClick();
    void bt_otvoriClick();
    // True when the document was saved.
    bool bt_spremi_kaoClick();
    // Kind 0: the page's document filter; kind 1: the XML filter.
    void sd_spremiFilter(int vrsta);
    // Loads the page's recent-documents list into the shared dialog.
    void sg_obrasci_otvori();
    // Lets the user pick a recent document and opens it.
    void sg_obrasci_otvori_formu();

protected:
    // The list of the window follows it whenever it is shown or becomes active.
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    const OpisDokumenta* opis() const { return opis_ ? opis_() : nullptr; }
    void poruka(const QString& tekst) const;

    QWidget* prozor_;
    ControlRegistry& kontrole_;
    Opis opis_;
    std::function<void()> otvori_;
    Motor motor_;
};

}  // namespace veltrano

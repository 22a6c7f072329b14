#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/controls/registry.h"

// The dialog "Uvoz iz excela" of the EU lists: it loads "pdvs.xls" or
// "zp.xls" from a folder it remembers, checks every row and appends the rows
// to the list of the page it was opened from.
namespace veltrano::vat {

struct ListaEu;
class StranicaListe;

// The dialog's settings file in the reference-tables folder.
QString DatotekaPostavkiUvoza();
// Where a sheet stops being taken: more rows are refused with a message.
inline constexpr int kNajviseRedovaUvoza = 100000;

class UvozExcela : public QObject {
    Q_OBJECT
public:
    // The dialog of a page's list; `stranica` null: a page without a list,
    // whose checks refuse any table. Reads the folder from the settings.
    explicit UvozExcela(StranicaListe* stranica, QObject* parent = nullptr);

    ControlRegistry& kontrole() { return kontrole_; }
    // The dialog's controls as the view lays them out.
    static FieldTable raspored();

    // "Puni": loads the sheet and checks it. Returns the messages to show, in
    // order; none when the table passed.
    QStringList sb_excelClick();
    // "Uvezi": appends the checked rows to the page's list and computes its
    // totals. Returns the messages to show.
    QStringList bt_napuniClick();
    // Closing remembers the folder; a failed write is passed over.
    void FormClose();

    // The most sheet rows taken; more are refused with a message.
    void postaviNajviseRedova(int redova) { najviseRedova_ = redova; }

    // The light: green while the loaded table passed its checks.
    bool zeleno() const { return zeleno_; }
    QString putDatoteke() const;

Q_SIGNALS:
    // The messages of a click on "Puni" or "Uvezi", to be shown in order.
    void poruke(const QStringList& poruke);

private:
    QStringList OtvoriExcel();
    QStringList ProvjeriTablicu();
    void svjetlo(bool zeleno);

    StranicaListe* stranica_;
    ControlRegistry kontrole_;
    bool zeleno_ = true;
    int najviseRedova_ = kNajviseRedovaUvoza;
};

// The view shows the dialog modally; without a view (tests of the engine)
// nothing is shown and the dialog closes at once.
using PrikazUvoza = std::function<void(UvozExcela&)>;
void postaviPrikazUvoza(PrikazUvoza prikaz);
// Opens the dialog for the page, as its import button does.
void otvoriUvozExcela(StranicaListe* stranica);

}  // namespace veltrano::vat

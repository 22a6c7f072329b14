#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/controls/registry.h"

namespace veltrano {

class Grid;
class Tablice;

// The engine of the code-list picker "Uvoz" (Tfr_uvoz): three code lists as
// the pages of `pc_tablice`, each a grid loaded from the tables folder, with
// the filters above them. A form asks for one list, the user picks a row, and
// the form reads that row's cells; a form may also look a code up without
// showing anything. Filters, choices and current rows stay between uses.
class OdabirSifre : public QObject {
    Q_OBJECT
public:
    // The pages and what a caller reads of the current row.
    static constexpr int kNkd = 0;                  // 0 the activity code, 1 its name
    static constexpr int kGradovi = 1;              // 2 the five-digit code, 3 the name
    static constexpr int kPrimiciIzInozemstva = 2;  // 0 the code of the kind of receipt
    static constexpr int kBrojStranica = 3;

    // The columns of the NKD table.
    static constexpr int kNkdSifra = 0;
    static constexpr int kNkdNaziv = 1;
    static constexpr int kNkdPodrucje = 2;
    static constexpr int kNkdOdjeljak = 3;
    static constexpr int kNkdSkupina = 4;
    // The columns of the municipality table.
    static constexpr int kGrdSifra = 2;
    static constexpr int kGrdNaziv = 3;
    static constexpr int kSfrSifra = 0;

    // The first item of each NKD combo, whose blank sorts it first.
    static QString svi();

    explicit OdabirSifre(Tablice& tablice);
    ~OdabirSifre() override;

    // Loads the three tables ("NKD_2007_00.txt", "GRD_2013.txt",
    // "SIFRA_PRIMITAK_INO_DOH.txt") from the tables folder, sets widths and the
    // hidden NKD columns and fills the section combo. Throws veltrano::Error
    // with a Croatian message when a table is missing or damaged.
    void FormCreate();

    ControlRegistry& kontrole() { return kontrole_; }
    static QString imeGrida(int stranica);
    static QString datoteka(int stranica);
    static QStringList nasloviStranica();
    // The page's grid; throws veltrano::Error for a page that is not one of the three.
    Grid& grid(int stranica);
    Grid& sg_nkd_2007() { return grid(kNkd); }
    Grid& sg_grd_2013() { return grid(kGradovi); }
    Grid& sg_sfr_drz() { return grid(kPrimiciIzInozemstva); }

    // What FormModal does before it shows the window: the page becomes the
    // active one (the window shows no tabs, so it is the only one seen).
    // Throws veltrano::Error for a page that is not one of the three.
    void otvoriStranicu(int stranica);
    int aktivnaStranica() const;
    // Whether "&Da" has a row to give: a row of the active table, shown by
    // its filter, is current.
    bool imaOdabir() const;
    // A cell of the current row of the active page's table; empty without a choice.
    QString odabrano(int stupac) const;

    // Finds the text in the column as a whole cell, the grid's wildcards
    // applying, over the rows its filter shows; the column becomes current and
    // a found row too. The row, or 0 with the current row left as it was.
    int TraziBrReda(Grid& grid, int stupac, const QString& tekst);

    // The handlers of the filter controls; the controls run them when changed.
    void cb_nkd_podrucjeChange();
    void cb_nkd_odjeljakChange();
    void cb_ObrProClick();
    void cb_sg_grd_2013Click();

private:
    void ucitaj(int stranica);
    // " Svi" and the distinct texts of a column, sorted, over the rows whose
    // key column holds the key.
    QStringList razlicite(int stupac, int kljucniStupac, const QString& kljuc);
    void puniKombinaciju(const QString& ime, const QStringList& tekstovi);
    void filtriraj(Grid& grid, bool ukljuceno, std::vector<std::pair<int, QString>> uvjeti);
    QString tekst(const QString& ime) const;
    // The chosen text of an NKD combo, empty for " Svi" or none.
    QString odabir(const QString& ime) const;

    Tablice& tablice_;
    ControlRegistry kontrole_;
};

// The one picker, created by the first form that needs it and kept for the
// run. Throws veltrano::Error when its tables cannot be loaded; the next call
// tries again.
OdabirSifre& odabirSifre();

// Shows the picker on one of its pages for the user to choose a row; true
// when closed with "&Da", the row's cells then read through odabirSifre().
// The view layer installs it at start; without one nothing is shown and the
// answer is false, so a form's engine asks for a code the same way in a test.
using PrikazOdabira = std::function<bool(int stranica)>;
void postaviPrikazOdabira(PrikazOdabira prikaz);
bool OdaberiSifru(int stranica);

}  // namespace veltrano

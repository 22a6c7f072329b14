#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/controls/registry.h"

namespace veltrano {

class Grid;

namespace joppd {

// The engine of the annex window "Prilozi" (Tfr_joppd_prilozi): the five
// official code lists of the payroll report as the pages of `pc_prilozi`,
// each a table loaded from the grid file "prilog_N.txt" of the folder "VK",
// with the filters above annexes 2, 3 and 4. The payroll report window opens
// one page, the user picks a row with "&Da", and the picker reads the row's
// code. Filters and current rows stay between openings.
class PriloziJoppd : public QObject {
    Q_OBJECT
public:
    // The pages, annex number less one.
    static constexpr int kPodnositelj = 0;
    static constexpr int kStjecatelj = 1;
    static constexpr int kPrimici = 2;
    static constexpr int kNeoporezivi = 3;
    static constexpr int kNacinIsplate = 4;
    static constexpr int kBrojStranica = 5;

    // The columns: the code, its description, and in annexes 2 and 3 the
    // category that the category filter tests.
    static constexpr int kOznaka = 0;
    static constexpr int kOpis = 1;
    static constexpr int kKategorija = 2;

    // The first item of the category combos, whose blank sorts it first.
    static QString svi();
    static QString imeGrida(int stranica);
    static QString datoteka(int stranica);
    static QString naslov(int stranica);
    // The items of the category combos of annexes 2 and 3, " SVI" first.
    static QStringList kategorijeStjecatelja();
    static QStringList kategorijePrimitaka();

    // `mapa` is the folder of the annex files; empty: "VK" in the
    // program's folder.
    explicit PriloziJoppd(const QString& mapa = {});
    ~PriloziJoppd() override;

    // Where the window's messages go ("Upisati tekst!", an annex that could
    // not be loaded); the view shows them in a box.
    void postaviPoruke(std::function<void(const QString&)> poruke) { poruke_ = std::move(poruke); }

    // Loads the five tables (PriloziUcitaj). An annex file that is missing
    // or damaged leaves its table empty, with its columns; the others load,
    // and one message names every file that did not. Nothing throws.
    void FormCreate();
    // The message of the last loading, empty when every annex loaded.
    const QString& porukaUcitavanja() const { return porukaUcitavanja_; }

    ControlRegistry& kontrole() { return kontrole_; }
    const ControlRegistry& kontrole() const { return kontrole_; }
    // The page's table; throws veltrano::Error for a page that is not one of the five.
    Grid& grid(int stranica);
    const Grid& grid(int stranica) const;

    // What FormModal does before it shows the window: the page becomes the
    // active one, the only one seen. Throws veltrano::Error for a page that
    // is not one of the five.
    void otvoriStranicu(int stranica);
    int aktivnaStranica() const;
    // Whether "&Da" has a row to give: a row of the active table that its
    // filter shows is current.
    bool imaOdabir() const;
    // A cell of the current row of the active table; empty without a choice.
    QString odabrano(int stupac = kOznaka) const;

    // The handlers of the filter controls; the controls run them when changed.
    void cb_grana_1Change();
    void cb_prilog_3Change();
    void cb_Prl1Click();
    void cbx_prilog_3Click();
    void cbx_prilog_4Click();

private:
    void ucitaj(int stranica, QStringList& greske);
    void kategorijaUPolje(const QString& combo, const QString& polje);
    // The click of a "Filtriraj" box: conditions removed, then the
    // category (when the field names one) and the words added, and the
    // filter switched as the box is ticked. Empty words stop after the
    // removal with "Upisati tekst!".
    void filtriraj(int stranica, const QString& kategorija, const QString& rijeci,
                   const QString& kvacica);
    void poruka(const QString& tekst);

    QString mapa_;
    ControlRegistry kontrole_;
    std::function<void(const QString&)> poruke_;
    QString porukaUcitavanja_;
};

}  // namespace joppd
}  // namespace veltrano

#pragma once

#include <QObject>
#include <array>
#include <memory>

#include "forms/gfi/gfi_pod/gfi_jezik.h"
#include "platform/controls/registry.h"
#include "platform/grid/sheet.h"

namespace veltrano {
class GridControl;
}

namespace veltrano::gfi {

class Pomoc;
class Referentna;

// The catalogue's form number of the financial statements.
constexpr int kFormaGfi = 4;

// The pages of the window, in order.
enum Stranica {
    TsReferentna = 0,
    TsPodBil = 1,
    TsPodRdg = 2,
    TsPodDop = 3,
    TsPodNti = 4,
    TsPodNtd = 5,
    TsRadna = 6,
    TsObrasci = 7,
    TsUvozTxt = 8,
    BrojStranica = 9,
};

// The page the language switch returns to: the active page, but POD-DOP
// (hidden in English and German) gives POD-BIL there, and the first page for
// an index that is no language.
int stranicaNakonJezika(int aktivna, int jezik);
// Which page tabs show in the language: pages 0 to 6, POD-DOP not in English
// and German; "Uvoz_txt" never.
std::array<bool, BrojStranica> vidljiveStranice(int jezik);

// The engine of the financial-statements window: its six sheets and the
// working grids as controls of the registry, the chosen language and the
// sheet titles. The figures live in the grids.
class GfiPod : public QObject {
    Q_OBJECT
public:
    // Builds the sheets (layouts and Croatian labels) in the registry and
    // writes the Croatian titles. Throws veltrano::Error when a table of the
    // program's folder is missing.
    explicit GfiPod(ControlRegistry& kontrole, QObject* parent = nullptr);
    ~GfiPod() override;

    SheetGrid& sg_referentna() { return *listovi_[0]; }
    SheetGrid& sg_bil() { return *listovi_[1]; }
    SheetGrid& sg_rdg() { return *listovi_[2]; }
    SheetGrid& sg_pod_dop() { return *listovi_[3]; }
    SheetGrid& sg_pod_nti() { return *listovi_[4]; }
    SheetGrid& sg_pod_ntd() { return *listovi_[5]; }
    // The sheet of a page (1 to 5), else the general data.
    SheetGrid& listStranice(int stranica);
    Grid& sg_gradovi();
    Grid& sg_NKD();
    Grid& sg_uvoz_txt();
    // The window's controls, where the sheets keep their layout numbers.
    ControlRegistry& kontrole() { return kontrole_; }
    // The general data's list choices and checks, and the page "Pomoć".
    Referentna& referentna() { return *referentna_; }
    Pomoc& pomoc() { return *pomoc_; }

    int OdabraniJezik() const { return jezik_; }
    // Applies the language of the combo's index: labels, then titles. An
    // index that is no language changes neither. Returns the page to show.
    int cb_jezikChange(int indeks, int aktivnaStranica);
    // The titles of the five statement sheets for the period of the general
    // data (column 1, rows 2 and 3). A period cell that is no date throws
    // veltrano::Error and leaves every title as it was.
    void ZaglavljeForma(int jezik);
    const NaslovLista& naslov(List list) const { return naslovi_[static_cast<int>(list)]; }
    // Which tabs show, as ObrasciJezici left them.
    const std::array<bool, BrojStranica>& vidljive() const { return vidljive_; }
    void ObrasciJezici(int jezik);

    // Where the print and the top/bottom buttons find the last row.
    static int zadnjiRed(const SheetGrid& list) { return list.grid().rowCount() - 1; }

Q_SIGNALS:
    void nasloviPromijenjeni();
    void vidljiveStranicePromijenjene();
    // A warning on a typed amount that is kept and counted (the signs of
    // POD-NTI); the window shows it.
    void upozorenje(const QString& poruka);

private:
    void napuniOznake(int jezik);
    // The layouts and Croatian labels of POD-BIL, POD-DOP, POD-NTI and
    // POD-NTD, and the validations of the five statement sheets.
    void napuniListove();
    // Whether the option cb_nti copies lines into POD-NTI.
    bool prijenosNtiUkljucen() const;

    ControlRegistry& kontrole_;
    std::array<std::unique_ptr<SheetGrid>, 6> listovi_;
    std::unique_ptr<Referentna> referentna_;
    std::unique_ptr<Pomoc> pomoc_;
    std::array<NaslovLista, 5> naslovi_;
    std::array<bool, BrojStranica> vidljive_{};
    int jezik_ = 0;
};

// The column sum of the sheets' sum routines, as the text written into the
// sum cell: "#,##0.00" in the Croatian style.
QString sg_zbroj(const SheetGrid& list, int prvi, int zadnji, int stupac);

}  // namespace veltrano::gfi

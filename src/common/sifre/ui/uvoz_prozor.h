#pragma once

#include <vector>

#include "common/ui/prozor.h"

class QPushButton;
class QTabWidget;

namespace veltrano {

class Grid;
class GridView;
class OdabirSifre;

// "Uvoz": the code-list picker. It shows one of its three lists at a time,
// without tabs; the user filters it, picks a row and closes with "&Da", and
// the form reads the row's cells from the engine (OdabirSifre).
class Tfr_uvoz : public Prozor {
    Q_OBJECT
public:
    explicit Tfr_uvoz(OdabirSifre& odabir, QWidget* parent = nullptr);

    OdabirSifre& odabir() const { return odabir_; }

    // Shows the page (OdabirSifre::kNkd, kGradovi or kPrimiciIzInozemstva)
    // modally; true when closed with "&Da" on a row of the list, whose cells
    // odabir().odabrano(column) then gives.
    bool FormModal(int stranica);
    // The page shown last.
    bool FormModal() override;
    // Looks a code up without showing the window (OdabirSifre::TraziBrReda).
    int TraziBrReda(Grid& grid, int stupac, const QString& tekst);

    GridView* gridView(int stranica) const;

    QTabWidget* pc_tablice = nullptr;
    QPushButton* bt_da = nullptr;
    QPushButton* bt_ne = nullptr;

private:
    QWidget* filtarNkd(QWidget* roditelj);
    QWidget* filtarGradova(QWidget* roditelj);
    void osvjeziDa();

    OdabirSifre& odabir_;
    std::vector<GridView*> gridovi_;
};

// The one picker window, made by the first form that asks for it and kept for
// the run with its filters and positions. Throws veltrano::Error when its
// tables cannot be loaded; the next call tries again.
Tfr_uvoz& fr_uvoz();

}  // namespace veltrano

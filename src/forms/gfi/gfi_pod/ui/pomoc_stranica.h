#pragma once

#include <QTabWidget>

#include "forms/gfi/gfi_pod/pomoc.h"

namespace veltrano {

class GridView;
class SheetView;

// The page "Pomoć" of the financial statements: side tabs "Oznake",
// "Gradovi", "Radni" (hidden) and "NKD"; a double click copies into the
// general data.
class PomocStranica : public QTabWidget {
    Q_OBJECT
public:
    PomocStranica(gfi::Pomoc& pomoc, Grid& sg_gradovi, Grid& sg_NKD, QWidget* parent = nullptr);

    SheetView* oznake() const { return oznake_; }
    GridView* gradovi() const { return gradovi_; }
    GridView* nkd() const { return nkd_; }

private:
    QWidget* stranicaFiltra(Grid& grid, EditControl& tekst, CheckBoxControl& kvacica,
                            GridView*& pogled);

    SheetView* oznake_ = nullptr;
    GridView* gradovi_ = nullptr;
    GridView* nkd_ = nullptr;
};

}  // namespace veltrano

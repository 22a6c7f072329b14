#pragma once

#include <memory>
#include <vector>

#include "common/ui/prozor.h"

class QPushButton;
class QTabWidget;

namespace veltrano {

class GridView;

namespace joppd {
class PriloziJoppd;
}

// "Prilozi": the payroll report's annex window. It shows one of the five
// annexes at a time, without tabs; the user narrows annexes 2 and 3 by
// category and words, annex 4 by words, picks a row and closes with "&Da",
// and the picker reads the row's code from the engine (joppd::PriloziJoppd).
class Tfr_joppd_prilozi : public Prozor {
    Q_OBJECT
public:
    // `mapa` is the folder of the annex files; empty: "VK" in the program's
    // folder. The tables load as the window is made; an annex that cannot be
    // loaded is named in a message and its table stays empty.
    explicit Tfr_joppd_prilozi(const QString& mapa = {}, QWidget* parent = nullptr);
    ~Tfr_joppd_prilozi() override;

    joppd::PriloziJoppd& motor() const { return *motor_; }

    // Shows the page (0 to 4, the annex number less one) modally; true when
    // closed with "&Da" on a row, whose code motor().odabrano() then gives.
    bool FormModal(int stranica);
    // The page shown last.
    bool FormModal() override;

    GridView* gridView(int stranica) const;

    QTabWidget* pc_prilozi = nullptr;
    QPushButton* bt_da = nullptr;
    QPushButton* bt_ne = nullptr;

private:
    QWidget* filtar(QWidget* roditelj, const char* kombinacija, const char* polje,
                    const char* rijeci, const char* kvacica);
    void osvjeziDa();

    std::unique_ptr<joppd::PriloziJoppd> motor_;
    std::vector<GridView*> gridovi_;
};

// The one annex window, made by the first picker that needs it and kept for
// the run with its filters and positions.
Tfr_joppd_prilozi& fr_joppd_prilozi();
// Closes the annex window, when there is one, and clears its instance; the
// next picker makes a fresh one.
void zatvoriJoppdPrilozi();

}  // namespace veltrano

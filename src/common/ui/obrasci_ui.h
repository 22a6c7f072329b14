#pragma once

#include <functional>

#include "common/ui/prozor.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace veltrano {

class GridView;
class ListaObrazaca;

// The recent-documents dialog "Obrasci" that every form shares: the list of
// the form that loaded it last, which the user edits, filters, saves, and
// from which "&Otvori" picks a document.
class Tfr_obrasci : public Prozor {
    Q_OBJECT
public:
    explicit Tfr_obrasci(QWidget* parent = nullptr);
    ~Tfr_obrasci() override;

    void FormCreate() override;
    // True when closed with "&Otvori"; the caller reads the current row's path.
    bool FormModal() override;
    // Tests pick a row in place of the user; an empty handler brings the dialog back.
    using OdabirHandler = std::function<bool(ListaObrazaca& lista)>;
    static void postaviHandlerOdabira(OdabirHandler handler);

    void SpeedButton17Click();
    void SpeedButton18Click();
    void cb_filterClick();

    GridView* sg_obrasci = nullptr;
    QToolButton* SpeedButton17 = nullptr;
    QToolButton* SpeedButton18 = nullptr;
    QLineEdit* ed_filter = nullptr;
    QCheckBox* cb_filter = nullptr;
    QComboBox* cb_stupci = nullptr;
    QPushButton* bt_otvori = nullptr;
    QPushButton* bt_zatvori = nullptr;

private:
    ListaObrazaca& lista_;
};

// The dialog made at start-up, while it exists.
Tfr_obrasci* fr_obrasci();

}  // namespace veltrano

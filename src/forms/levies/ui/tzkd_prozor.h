#pragma once

#include "common/ui/okvir_prozor.h"

class QAction;
class QToolButton;

namespace veltrano {

class Tfr_ucitavam;

// The levy window "Ostali obrasci" on the frame, with the two commands of its
// own tool bar and menu: the import of saved statements and a profit-tax
// return into the ticked pages ("btUvoz", "miUvoz"), and total revenue of a
// profit-tax return into the revenue lines of four pages ("bt_prihod",
// "miUnesiprihod").
class Tfr_TzKdPdvk : public ProzorObrasca {
    Q_OBJECT
public:
    explicit Tfr_TzKdPdvk(const OpisObrasca& opis, QWidget* parent = nullptr);

    void btUvozClick();
    void bt_prihodClick();

    QToolButton* btUvoz = nullptr;
    QToolButton* bt_prihod = nullptr;
    QAction* miUvoz = nullptr;
    QAction* miUnesiprihod = nullptr;

private:
    Tfr_ucitavam* cekanje_ = nullptr;
};

}  // namespace veltrano

#pragma once

#include <gtest/gtest.h>

#include <QComboBox>

#include "platform/grid/ui/sheet_view.h"

// What the view tests of the monthly reverse-charge reports share: the
// user's typing into a list cell and choice in a combo.
namespace veltrano::vat {

// A cell typed in the view: the editor's text committed as the user leaves it.
inline void UpisiCeliju(SheetView* v, int stupac, int red, const QString& tekst) {
    const QModelIndex i = v->model()->index(red, stupac);
    ASSERT_TRUE(v->model()->flags(i) & Qt::ItemIsEditable) << stupac;
    v->setCurrentIndex(i);
    ASSERT_TRUE(v->model()->setData(i, tekst, Qt::EditRole));
}

inline void OdaberiStavku(QComboBox* c, const QString& tekst) {
    ASSERT_NE(c, nullptr);
    const int i = c->findText(tekst);
    ASSERT_GE(i, 0) << tekst.toStdString();
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
}

}  // namespace veltrano::vat

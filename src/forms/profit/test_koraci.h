#pragma once

// Steps of the profit-tax forms' view tests on top of the person's steps of
// korisnik.h: finding a window's widget by its name, typing a field and
// moving on, choosing a table's cell or a tree's page as a person clicks it.

#include <QAbstractItemView>
#include <QString>
#include <QTreeWidget>
#include <QWidget>
#include <stdexcept>
#include <string>

#include "korisnik.h"

namespace veltrano::test {

// The window's widget of that name; the test stops when there is none.
template <typename W = QWidget>
W* dio(QWidget* prozor, const QString& ime) {
    auto* w = prozor->findChild<W*>(ime);
    if (!w) throw std::runtime_error("nema " + ime.toStdString() + " u " +
                                     imeWidgeta(prozor).toStdString());
    return w;
}

// Types over what the field holds and moves on with Enter.
inline void unesi(QWidget* prozor, const QString& ime, const QString& tekst) {
    QWidget* w = dio(prozor, ime);
    upisi(w, tekst);
    tipka(w, Qt::Key_Return);
}

// Clicks the named button (or any widget) of the window.
inline void klikni(QWidget* prozor, const QString& ime) {
    klikni(dio(prozor, ime));
}

// Clicks a table's cell, as a person chooses a row.
inline void odaberiCeliju(QAbstractItemView* v, int red, int stupac) {
    provjeriDostupno(v, "ćelija");
    const QModelIndex i = v->model()->index(red, stupac);
    v->scrollTo(i);
    klikni(v->viewport(), v->visualRect(i).center());
}

// Clicks a top-level item of a tree, as the side trees choose a page.
inline void odaberiStavku(QTreeWidget* stablo, int i) {
    klikni(stablo->viewport(), stablo->visualItemRect(stablo->topLevelItem(i)).center());
}

}  // namespace veltrano::test

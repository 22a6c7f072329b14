#pragma once

// Steps of the profit-tax forms' view tests on top of the person's steps of
// korisnik.h: finding a window's widget by its name, typing a field and
// moving on, clicking a named button, bringing a window to the front.

#include <QString>
#include <QTest>
#include <QWidget>
#include <stdexcept>
#include <string>

#include "korisnik.h"

namespace veltrano::test {

// The window's widget of that name; the test stops when there is none.
template <typename W = QWidget>
W* dio(QWidget* prozor, const QString& ime) {
    auto* w = prozor->findChild<W*>(ime);
    if (!w)
        throw std::runtime_error("nema " + ime.toStdString() + " u " +
                                 imeWidgeta(prozor).toStdString());
    return w;
}

// Goes to the field, types over what it holds and moves on with Enter.
inline void unesi(QWidget* prozor, const QString& ime, const QString& tekst) {
    QWidget* w = dio(prozor, ime);
    dodjiDo(w);
    upisi(w, tekst);
    tipka(w, Qt::Key_Return);
}

// Goes to the named button (or any widget) of the window and clicks it.
inline void klikni(QWidget* prozor, const QString& ime) {
    QWidget* w = dio(prozor, ime);
    dodjiDo(w);
    klikni(w);
}

// Brings the window to the front, as a person's click on it does while
// another window (the findings list) is in front.
inline void uPrviPlan(QWidget* prozor) {
    prozor->activateWindow();
    if (!QTest::qWaitForWindowActive(prozor))
        throw std::runtime_error(imeWidgeta(prozor).toStdString() + " ne dolazi u prvi plan");
}

}  // namespace veltrano::test

#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace veltrano::test {

// Types the text into the widget key by key, as the user does.
inline void pisi(QWidget* w, const QString& tekst) {
    for (QChar c : tekst) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

}  // namespace veltrano::test

#pragma once

// A person's steps (korisnik.h) on a form window of the frame: its panels
// opened by their nodes, its fields found and reached, its tool bar's actions
// clicked.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <stdexcept>
#include <string>

#include "common/ui/okvir_prozor.h"
#include "korisnik.h"

namespace veltrano::test {

// Opens the panel of the window's page in view by its node in the tree left
// of the page, as a person clicks it.
inline void naPanel(ProzorObrasca* w, const QString& cvor) {
    QTreeWidget* t = w->stablo(w->aktivnaStranica());
    if (!t)
        throw std::runtime_error("stranica " + std::to_string(w->aktivnaStranica()) +
                                 " nema stablo");
    const QList<QTreeWidgetItem*> n = t->findItems(cvor, Qt::MatchExactly);
    if (n.isEmpty())
        throw std::runtime_error("stablo " + imeWidgeta(t).toStdString() + " nema čvor " +
                                 cvor.toStdString());
    klikniStavku(t, n.front());
}

// Opens the panel of that number by its node in the tree, as a person clicks it.
inline void naPanel(ProzorObrasca* w, int panel) {
    QTreeWidget* t = w->stablo(w->aktivnaStranica());
    if (!t)
        throw std::runtime_error("stranica " + std::to_string(w->aktivnaStranica()) +
                                 " nema stablo");
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        if (const QVariant p = t->topLevelItem(i)->data(0, Qt::UserRole);
            p.isValid() && p.toInt() == panel)
            return klikniStavku(t, t->topLevelItem(i));
    throw std::runtime_error("stablo " + imeWidgeta(t).toStdString() + " nema čvor panela " +
                             std::to_string(panel));
}

// The window's widget of that name: the one shown, else the one on the page
// in view; stops the test when there is none.
inline QWidget* poljeProzora(ProzorObrasca* w, const QString& ime) {
    const QList<QWidget*> sva = w->findChildren<QWidget*>(ime);
    for (QWidget* p : sva)
        if (p->isVisibleTo(w)) return p;
    const QWidget* stranica = w->pc_obrasci()->currentWidget();
    for (QWidget* p : sva)
        if (stranica && stranica->isAncestorOf(p)) return p;
    if (sva.isEmpty())
        throw std::runtime_error("nema widgeta " + ime.toStdString() + " u " +
                                 imeWidgeta(w).toStdString());
    return sva.front();
}

// Goes to the field as a person looks for it: when it is not shown, the
// panels of the page in view are opened by their nodes in turn until it is;
// then the tabs and the scrolled page are brought to it.
inline void dodjiDoPolja(ProzorObrasca* w, QWidget* polje) {
    if (QTreeWidget* t = w->stablo(w->aktivnaStranica()))
        for (int i = 0; i < t->topLevelItemCount() && !polje->isVisibleTo(w); ++i)
            if (t->topLevelItem(i)->data(0, Qt::UserRole).isValid())
                klikniStavku(t, t->topLevelItem(i));
    dodjiDo(polje);
}

// The field of that name reached, its value replaced by the typed text and
// left with Tab.
inline void upisiPolje(ProzorObrasca* w, const QString& ime, const QString& tekst) {
    QWidget* polje = poljeProzora(w, ime);
    dodjiDoPolja(w, polje);
    upisi(polje, tekst);
    tipka(polje, Qt::Key_Tab);
}

// The button or check box of that name reached and clicked.
inline void klikniPolje(ProzorObrasca* w, const QString& ime) {
    QWidget* polje = poljeProzora(w, ime);
    dodjiDoPolja(w, polje);
    klikni(polje);
    QApplication::processEvents();
}

// The combo of that name reached and its item chosen from its open list.
inline void odaberiUPolju(ProzorObrasca* w, const QString& ime, const QString& stavka) {
    auto* c = qobject_cast<QComboBox*>(poljeProzora(w, ime));
    if (!c) throw std::runtime_error(ime.toStdString() + " nije padajući popis");
    dodjiDoPolja(w, c);
    odaberiSPopisa(c, stavka);
}

// The tool bar's button of the action clicked; an action without one is
// chosen from the window's menu.
inline void klikniRadnju(ProzorObrasca* w, Radnja radnja) {
    if (QToolButton* b = w->gumb(radnja); b && b->isVisibleTo(w)) {
        klikni(b);
    } else if (QAction* a = w->stavka(radnja)) {
        if (!a->isVisible() || !a->isEnabled())
            throw std::runtime_error("stavka izbornika " + a->text().toStdString() +
                                     " nije dostupna");
        a->trigger();
    } else {
        throw std::runtime_error("prozor nema ni gumb ni stavku izbornika za tu radnju");
    }
    QApplication::processEvents();
}

// The combo of that name reached and its item of that number chosen.
inline void odaberiUPolju(ProzorObrasca* w, const QString& ime, int stavka) {
    auto* c = qobject_cast<QComboBox*>(poljeProzora(w, ime));
    if (!c || stavka < 0 || stavka >= c->count())
        throw std::runtime_error(ime.toStdString() + " nema stavku " + std::to_string(stavka));
    odaberiUPolju(w, ime, c->itemText(stavka));
}

}  // namespace veltrano::test

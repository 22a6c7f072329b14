#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace veltrano {

class ComboControl;
class ControlRegistry;
class LabelControl;
class PageControl;
class TreeControl;

namespace komp {

class Subjekti;

constexpr int kForma = 23;

// The four kinds of settlement document, the pages of the window.
enum Vrsta : int { Izjave = 0, Asignacije = 1, Cesije = 2, Preuzimanja = 3 };
constexpr int kVrsta = 4;

// The settlement window's frame for its four kinds: the kind switch and its
// heading, each kind's navigation tree over its inner pages (list, analytic
// page, hidden working page), the parties combos of the statements page and
// the weekday archive when the window closes. Handlers throw veltrano::Error
// with the message to show.
class Kompenzacije {
public:
    // `subjekti` gives the parties table the pages read; it may give none
    // (the parties window is not made yet), and then the combos stay empty.
    Kompenzacije(ControlRegistry& kontrole, std::function<Subjekti*()> subjekti);

    // Both folders made when missing, inner pages on their lists, the
    // how-to hints.
    void FormCreate();
    // Shows the page whose value the chosen `cb_obrasci` item carries.
    void pc_obrasciChange();
    // The user's kind switch: the page, its heading and, on the statements,
    // the party combos filled anew.
    void cb_obrasciChange();
    void NaslovPostavi();
    void FormShow();
    void FormActivate();
    // The combo's items: "Asignacije\t1", "Cesije\t2", "Kompenzacije\t0",
    // "Preuzimanje duga\t3".
    QStringList stavkeObrazaca() const;

    // The tree of a kind: a node became selected, a node was clicked.
    void stabloChange(int vrsta);
    void stabloClick(int vrsta);
    void SubjektiIliArhivaOtvori(int vrsta);

    // The weekday archive of the data folder, written when the window closes.
    // Throws veltrano::Error when it could not be written; the old one stays.
    static QString Arhiv();

    // What the nodes "Subjekti" and "Arhiva" open; the view installs them.
    std::function<void()> prikaziSubjekte;
    std::function<void()> otvoriArhivu;

    PageControl& pc_obrasci;
    ComboControl& cb_obrasci;
    LabelControl& lb_obrazac;
    std::array<TreeControl*, kVrsta> stabla{};
    std::array<PageControl*, kVrsta> stranice{};
    ComboControl& cb_sg_kompenzacije_1;
    ComboControl& cb_kompenzacije_podnositelji;
    ComboControl& cb_subjekti_2;

private:
    void SubjektiPuni();
    std::function<Subjekti*()> subjekti_;
};

// The heading of a kind's page.
QString naslovVrste(int vrsta);
// How a kind is made, step by step: the hint over its pages.
QString uputaVrste(int vrsta);

}  // namespace komp
}  // namespace veltrano

#pragma once

#include <QHash>

#include "common/ui/prozor.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace veltrano {

class ComboControl;
class GridView;
class Grid;
class MisljenjaStranica;
class Tablice;

// "Korisno": the reference tables. The tree on the left is the only way to a
// page; each page shows its grids with their filter bar. The engine (Tablice)
// holds the tables, the filters and the look-ups; the window shows them.
class Tfr_tablice : public Prozor {
    Q_OBJECT
public:
    explicit Tfr_tablice(Tablice& tablice, QWidget* parent = nullptr);
    explicit Tfr_tablice(QWidget* parent = nullptr);

    // Finds the tables archive; a missing one is reported by the caller.
    void FormCreate() override;

    Tablice& tablice() const { return tablice_; }
    // Selects the tree leaf of the page, as a click on it does.
    void odaberiStranicu(int stranica);
    int aktivnaStranica() const;
    GridView* gridView(const QString& grid) const { return gridovi_.value(grid); }
    QWidget* stranica(int broj) const { return stranice_.value(broj); }

    // The maintenance command: downloads the tables archive of the maker's
    // server with the user's credentials and puts it in place when sound.
    void bt_azurirajClick();

    QTreeWidget* tv_tablice = nullptr;
    QStackedWidget* pg_liste = nullptr;
    QTreeWidget* tv_linkovi = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* statusPanel = nullptr;
    QLabel* lb_vidi_propis = nullptr;
    QPushButton* bt_azuriraj = nullptr;
    // The page "Mišljenja": the opinions library.
    MisljenjaStranica* misljenja = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void tv_tabliceChange(QTreeWidgetItem* item);
    void prikaziAktivnu();
    QWidget* napraviStranicu(int broj);
    QWidget* stranicaGrida(const QString& grid, QWidget* roditelj);
    QWidget* filtarskaTraka(const QString& grid, QWidget* roditelj);
    QWidget* stranicaLinkova();
    void puniLinkove();
    void bt_traziClick();
    void bt_trazi_daljeClick();
    void nadjeno(bool nadjeno);

    Tablice& tablice_;
    QHash<int, QWidget*> stranice_;
    QHash<QString, GridView*> gridovi_;
    bool prviPrikaz_ = true;
};

// "Ažurirajte stope" of a window with a surtax combo: the update of the
// surtax list with the combo painted while it runs and the message shown.
// A window with its own copy of the list passes it; the reference tables are
// the program's own unless others are given.
void AzurirajteStope(ComboControl& cb, QWidget* prozor, Grid* vlastitaKopija = nullptr,
                     Tablice* t = nullptr);

}  // namespace veltrano

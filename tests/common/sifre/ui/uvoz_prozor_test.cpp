/*
 * Drives the real code-picker window through modal openings and checks which list it shows, what
 * it filters and what it hands back. The fixture builds an OdabirSifre over the tables and one
 * window on top of it. Test steps are queued first and then run inside the modal loop, and the
 * chosen values are read from the OdabirSifre afterwards. The window lives for the whole test, so
 * filters and rows set in one opening are still there in the next.
 */
#include "common/sifre/ui/uvoz_prozor.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <memory>

#include "common/paths.h"
#include "common/sifre/odabir_sifre.h"
#include "common/tablice/tablice.h"
#include "korisnik.h"
#include "platform/grid/grid.h"
#include "platform/grid/ui/grid_view.h"

using namespace veltrano;

// GoogleTest finds this printer by argument-dependent lookup, so it has to sit in the global
// namespace beside QString. In the anonymous namespace it would not be found, and failures would
// not show readable text.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

using test::klikni;
using test::klikniCeliju;
using test::pisi;

class UvozProzor : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing comes before the objects are built, so files left in this folder by an earlier
        // test cannot influence this one.
        QDir(paths::MapaVK()).removeRecursively();
        odabir = std::make_unique<OdabirSifre>(tablice);
        odabir->FormCreate();
        w = std::make_unique<Tfr_uvoz>(*odabir);
    }
    // Runs the steps while the window is open modally, then clicks the button.
    bool otvori(int stranica, std::function<void()> provjera, QPushButton* Tfr_uvoz::*gumb) {
        // FormModal blocks until the window closes, so the steps must be queued before it is
        // called. The zero timer fires once the modal event loop runs.
        QTimer::singleShot(0, w.get(), [this, provjera, gumb] {
            // An exception must not travel through Qt's event loop, so it is turned into a test
            // failure here.
            try {
                provjera();
                klikni(w.get()->*gumb);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
            // A failed step must not leave the window open.
            if (w->isVisible()) w->reject();
        });
        return w->FormModal(stranica);
    }
    // The only list of the window that can be seen.
    std::vector<int> vidljive() const {
        // Returning every visible index lets a comparison with a one-element vector prove both
        // that the expected list shows and that no other does.
        std::vector<int> st;
        for (int i = 0; i < OdabirSifre::kBrojStranica; ++i)
            if (w->gridView(i)->isVisible()) st.push_back(i);
        return st;
    }

    // Members are destroyed in reverse order: the window goes before the OdabirSifre it refers to,
    // and that goes before the tables. Keep this order.
    Tablice tablice;
    std::unique_ptr<OdabirSifre> odabir;
    std::unique_ptr<Tfr_uvoz> w;
};

}  // namespace

TEST_F(UvozProzor, AnActivityIsFilteredByNameAndChosenThenOnlyTheTownsShow) {
    EXPECT_EQ(w->windowTitle(), "Uvoz");
    EXPECT_EQ(w->objectName(), "fr_uvoz");
    // A failed ASSERT inside the lambda leaves only the lambda, and the test goes on. The flag is
    // set as the last step, so it proves the steps ran to their end.
    bool pregledano = false;
    const bool da = otvori(
        OdabirSifre::kNkd,
        [&] {
            ASSERT_TRUE(w->isVisible());
            EXPECT_FALSE(w->pc_tablice->tabBar()->isVisible());
            EXPECT_EQ(vidljive(), std::vector<int>{OdabirSifre::kNkd});
            GridView* v = w->gridView(OdabirSifre::kNkd);
            for (int c = 2; c <= 5; ++c) EXPECT_TRUE(v->isColumnHidden(c)) << c;
            EXPECT_FALSE(v->isColumnHidden(1));
            EXPECT_EQ(v->columnWidth(0), 50);
            EXPECT_GE(v->columnWidth(1), 300);
            EXPECT_EQ(v->rowHeightSpare(), 10);

            // The typed text differs in case from "Računalno programiranje" and stops in the
            // middle of its second word, yet it must leave exactly that row.
            pisi(w->findChild<QLineEdit*>("ed_nkd_naziv"), "računalno PROG");
            auto* filtriraj = w->findChild<QCheckBox*>("cb_ObrPro");
            ASSERT_NE(filtriraj, nullptr);
            EXPECT_EQ(filtriraj->text(), "Filtriraj");
            klikni(filtriraj);
            // This is an ASSERT because the click that follows needs the row to exist.
            ASSERT_EQ(v->model()->rowCount(), 1);
            klikniCeliju(v, 0, 1);
            EXPECT_TRUE(w->bt_da->isEnabled());
            pregledano = true;
        },
        &Tfr_uvoz::bt_da);
    EXPECT_TRUE(pregledano);
    EXPECT_TRUE(da);
    EXPECT_EQ(odabir->odabrano(0), "6201");
    EXPECT_EQ(odabir->odabrano(1), "Računalno programiranje");

    // A form that asks for a municipality after that sees that list alone;
    // "&Ne" leaves its field as it was.
    QString polje = QStringLiteral("01333");
    pregledano = false;
    // A row is clicked before "&Ne", so a selection does exist. Only the false result keeps the
    // caller from copying it, and polje stays "01333".
    if (otvori(
            OdabirSifre::kGradovi,
            [&] {
                EXPECT_EQ(vidljive(), std::vector<int>{OdabirSifre::kGradovi});
                EXPECT_EQ(w->pc_tablice->currentIndex(), OdabirSifre::kGradovi);
                EXPECT_FALSE(w->pc_tablice->tabBar()->isVisible());
                EXPECT_TRUE(w->findChild<QLineEdit*>("ed_grd_naziv")->isVisible());
                EXPECT_FALSE(w->findChild<QLineEdit*>("ed_nkd_naziv")->isVisible());
                GridView* v = w->gridView(OdabirSifre::kGradovi);
                klikniCeliju(v, 4, 2);
                pregledano = true;
            },
            &Tfr_uvoz::bt_ne))
        polje = odabir->odabrano(OdabirSifre::kGrdSifra);
    EXPECT_TRUE(pregledano);
    EXPECT_EQ(polje, "01333");

    // The next opening of the activities finds its filter and row as left.
    pregledano = false;
    // The municipalities were opened in between, so a row count of 1 shows that the filter itself
    // survived, not just its text.
    otvori(
        OdabirSifre::kNkd,
        [&] {
            EXPECT_EQ(vidljive(), std::vector<int>{OdabirSifre::kNkd});
            EXPECT_EQ(w->findChild<QLineEdit*>("ed_nkd_naziv")->text(), "računalno PROG");
            EXPECT_EQ(w->gridView(OdabirSifre::kNkd)->model()->rowCount(), 1);
            pregledano = true;
        },
        &Tfr_uvoz::bt_ne);
    EXPECT_TRUE(pregledano);
}

TEST_F(UvozProzor, AnEmptyListGivesNothingAndCombosDropDownWide) {
    const bool da = otvori(
        OdabirSifre::kPrimiciIzInozemstva,
        [&] {
            EXPECT_EQ(vidljive(), std::vector<int>{OdabirSifre::kPrimiciIzInozemstva});
            EXPECT_FALSE(w->bt_da->isEnabled()) << "no row to choose";
        },
        &Tfr_uvoz::bt_ne);
    EXPECT_FALSE(da);

    // The window is closed by now, but findChild also finds the children of a hidden window.
    auto* podrucje = w->findChild<QComboBox*>("cb_nkd_podrucje");
    ASSERT_NE(podrucje, nullptr);
    // The count is the " Svi" entry plus 21 sections.
    EXPECT_EQ(podrucje->count(), 22);
    EXPECT_EQ(podrucje->itemText(0), " Svi");
    int najsira = 0;
    for (int i = 0; i < podrucje->count(); ++i)
        najsira =
            std::max(najsira, podrucje->fontMetrics().horizontalAdvance(podrucje->itemText(i)));
    // The popup must be strictly wider than its widest text, since that width leaves no room for
    // margins or a scroll bar.
    EXPECT_GT(podrucje->view()->minimumWidth(), najsira);

    // Choosing a section fills the divisions, and their list widens to them.
    otvori(
        OdabirSifre::kNkd,
        [&] {
            test::odaberi(podrucje, QStringLiteral("C Prerađivačka industrija"));
            auto* odjeljak = w->findChild<QComboBox*>("cb_nkd_odjeljak");
            // Entry 0 comes before the divisions, which run from 10 to 33: 33 - 10 + 1 = 24.
            EXPECT_EQ(odjeljak->count(), 1 + 24);
            EXPECT_EQ(odjeljak->itemText(1), "10");
            EXPECT_GT(odjeljak->view()->minimumWidth(),
                      odjeljak->fontMetrics().horizontalAdvance("33"));
        },
        &Tfr_uvoz::bt_ne);
}

TEST_F(UvozProzor, ACodeIsLookedUpWithoutShowingTheWindow) {
    Grid& g = odabir->sg_grd_2013();
    const int red = w->TraziBrReda(g, OdabirSifre::kGrdSifra, QStringLiteral("00019"));
    // Row 0 means "not found", so a hit has to be above it.
    EXPECT_GT(red, 0);
    EXPECT_EQ(g.cell(OdabirSifre::kGrdNaziv, red), "ANDRIJAŠEVCI");
    // The search also moves the current row, and the window's view of the same grid follows it.
    EXPECT_EQ(w->gridView(OdabirSifre::kGradovi)->currentRealRow(), red);
    // A failed search returns 0 but leaves the current row on the earlier hit, as the next check
    // shows.
    EXPECT_EQ(w->TraziBrReda(g, OdabirSifre::kGrdSifra, QStringLiteral("77777")), 0);
    EXPECT_EQ(g.currentRow(), red);
    EXPECT_FALSE(w->isVisible());
}

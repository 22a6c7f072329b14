#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCalendarWidget>
#include <QDesktopServices>
#include <QDir>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include "common/paths.h"
#include "common/usluge.h"
#include "forms/books/erv/erv_stranice.h"
#include "forms/books/erv/ui/erv_prozor.h"
#include "platform/base/clock.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/grid/ui/sheet_view.h"
#include "program_test.h"

using namespace veltrano;
using namespace veltrano::erv;

namespace {

using S = QString;

// Takes the addresses the desktop would open.
class Preglednik : public QObject {
    Q_OBJECT
public:
    QList<QUrl> otvoreno;
public Q_SLOTS:
    void otvori(const QUrl& url) { otvoreno << url; }
};

struct StraniceErv : test::ProgramTest {
    Preglednik preglednik;
    PostavkeUsluga prije;

    void SetUp() override {
        ProgramTest::SetUp();
        prije = postavkeUsluga();
        Clock::setNowSource([] { return QDateTime(QDate(2024, 3, 5), QTime(10, 30)); });
        QDir(paths::MapaErv()).removeRecursively();
        QDesktopServices::setUrlHandler(S("https"), &preglednik, "otvori");
    }
    void TearDown() override {
        QDesktopServices::unsetUrlHandler(S("https"));
        postavkeUsluga() = prije;
        ProgramTest::TearDown();
        QDir(paths::MapaErv()).removeRecursively();
        Clock::reset();
    }
    // Company 101 "Alfa d.o.o." with one worker, Ana Šarić.
    static void drustvo() {
        ControlRegistry k;
        SheetGrid s(k.add<GridControl>(S("g")).grid(), S("g"));
        DrustvaPocetno(s);
        s.grid().setCell(kNazivDrustva, 1, S("Alfa d.o.o."));
        SpremiUzRezervu(s.grid(), PutDatoteke(Drustva, {}));
        RadniciPocetno(s, S("101"), Clock::today());
        s.grid().setCell(kIme, 1, S("Ana"));
        s.grid().setCell(kPrezime, 1, S("Šarić"));
        SpremiUzRezervu(s.grid(), PutDatoteke(Radnici, S("101")));
    }
    static void oznaci(QTreeWidget* t, const QString& tekst) {
        const auto nadjeni = t->findItems(tekst, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(nadjeni.size(), 1) << tekst.toStdString();
        nadjeni[0]->setCheckState(0, Qt::Checked);
    }
};

}  // namespace

// The page buttons switch the tables with their tool panels; beside every
// table but the companies' the navigator takes 200 pixels of their width,
// also after a resize; its click moves the current cell; a change of the
// calendar's month closes the record.
TEST_F(StraniceErv, PagesSwitchWithTheirPanelsTheNavigatorAndTheWidthRule) {
    drustvo();
    auto* w = qobject_cast<Tfr_erv*>(otvori(S("ERV-2025"), S("fr_erv")));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    QApplication::processEvents();
    const auto panel = [w](int i) { return w->findChild<QWidget*>(S("pn_%1").arg(i)); };
    ASSERT_TRUE(panel(0) && panel(2) && w->pn_lista() && w->pn_pc_evidencija());
    EXPECT_TRUE(panel(0)->isVisible());
    EXPECT_FALSE(w->pn_lista()->isVisible());
    const int siroko = w->pn_pc_evidencija()->width();
    EXPECT_TRUE(w->gumbStranice(StrDrustva)->isChecked());
    EXPECT_TRUE(w->gumbStranice(StrDrustva)->font().bold());

    auto* stablo = w->findChild<QTreeWidget*>();
    oznaci(stablo, S("Alfa d.o.o."));
    oznaci(stablo, S("Svi"));
    QTest::mouseClick(w->bt_filtriraj(), Qt::LeftButton);
    ASSERT_TRUE(w->motor().otvorena()) << poruke.join(u'\n').toStdString();
    QApplication::processEvents();
    EXPECT_EQ(w->pc_evidencija()->currentIndex(), StrEvidencija);
    EXPECT_FALSE(panel(0)->isVisible());
    EXPECT_TRUE(panel(2)->isVisible());
    EXPECT_TRUE(w->pn_lista()->isVisible());
    EXPECT_EQ(w->pn_pc_evidencija()->width(), siroko - kSirinaNavigatora);
    QAbstractButton* evidencija = w->gumbStranice(StrEvidencija);
    EXPECT_TRUE(evidencija->isChecked());
    EXPECT_TRUE(evidencija->font().bold());
    EXPECT_FALSE(w->gumbStranice(StrDrustva)->font().bold());
    EXPECT_EQ(w->gumbStranice(StrDrustva)->palette().color(QPalette::ButtonText),
              QColor(128, 128, 128));

    auto* lista = w->findChild<QListWidget*>(S("lb_stupci"));
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->count(), kStupciEvidencije);
    EXPECT_EQ(lista->item(7)->text(), S("> Rad noću [7]"));
    SheetView* tablica = w->tablica(StrEvidencija);
    const int red = w->motor().sg_evidencija().realRow(kPrviDan);
    w->motor().sg_evidencija().setCurrentCell(4, red);
    lista->scrollToItem(lista->item(16));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                      lista->visualItemRect(lista->item(16)).center());
    EXPECT_EQ(tablica->currentIndex().column(), 16);
    EXPECT_EQ(w->motor().sg_evidencija().currentRow(), red);

    // A narrower window narrows the tables; on the companies page the
    // navigator goes and the tables take its width.
    w->resize(w->width() - 100, w->height());
    QApplication::processEvents();
    EXPECT_EQ(w->pn_pc_evidencija()->width(), siroko - kSirinaNavigatora - 100);
    w->resize(w->width() + 100, w->height());
    QTest::mouseClick(w->gumbStranice(StrDrustva), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w->pc_evidencija()->currentIndex(), StrDrustva);
    EXPECT_FALSE(w->pn_lista()->isVisible());
    EXPECT_EQ(w->pn_pc_evidencija()->width(), siroko);
    EXPECT_TRUE(w->motor().otvorena()) << "a page switch keeps the record open";

    auto* kalendar = w->findChild<QCalendarWidget*>();
    ASSERT_NE(kalendar, nullptr);
    kalendar->setCurrentPage(2024, 4);
    EXPECT_FALSE(w->motor().otvorena()) << "another month closes the record";
    EXPECT_FALSE(w->gumbStranice(StrEvidencija)->isEnabled());
}

// Offline the help button and F1 only say so; the guide's address is the
// records' own.
TEST_F(StraniceErv, TheHelpButtonOpensTheRecordsGuideOnlyOnline) {
    auto* w = qobject_cast<Tfr_erv*>(otvori(S("ERV-2025"), S("fr_erv")));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    PostavkeUsluga& p = postavkeUsluga();
    p.posluziteljPreuzimanja = S("https://preuzimanja.example");
    p.provjeraInterneta = S("127.0.0.1");
    p.provjeraInternetaPort = 1;  // nothing listens there
    auto* pomoc = w->findChild<QToolButton*>(S("SpeedButton1"));
    ASSERT_NE(pomoc, nullptr);
    EXPECT_EQ(pomoc->toolTip(), S("Upute za rad (F1)"));
    poruke.clear();
    QTest::mouseClick(pomoc, Qt::LeftButton);
    EXPECT_EQ(poruke, QStringList{S("Ne mogu uspostaviti vezu s Internetom.")});
    EXPECT_TRUE(preglednik.otvoreno.isEmpty());

    QAction* f1 = nullptr;
    for (QAction* a : w->findChildren<QAction*>())
        if (a->text() == S("Pomoć ERV")) f1 = a;
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->shortcut(), QKeySequence(Qt::Key_F1));
    p.provjeraInterneta.clear();  // no check: counted as online
    f1->trigger();
    EXPECT_EQ(preglednik.otvoreno,
              QList<QUrl>{QUrl(S("https://preuzimanja.example/download/veltrano/ERV_upute.pdf"))});
}

#include "erv_stranice_ui_test.moc"

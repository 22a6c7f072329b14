#include "common/ui/ikone_ui.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include "common/ikone.h"
#include "common/paths.h"
#include "common/ui/poruka.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"

using namespace veltrano;

namespace {
// A form window with a few tool-bar buttons and menu items.
struct Prozor : ::testing::Test {
    QWidget w;
    Grid tablica;
    QPushButton* bt_spremi = new QPushButton(QStringLiteral("s"), &w);
    QPushButton* bt_svoj = new QPushButton(QStringLiteral("svoj"), &w);
    QAction* miSpremi = new QAction(QStringLiteral("x"), &w);
    QAction* miTrazi = new QAction(QStringLiteral("x"), &w);
    QAction* miTekPrethodna = new QAction(QStringLiteral("x"), &w);
    QAction* miPlus = new QAction(QStringLiteral("x"), &w);
    QStringList poruke;

    void SetUp() override {
        bt_spremi->setObjectName(QStringLiteral("bt_spremi"));
        bt_svoj->setObjectName(QStringLiteral("bt_svoj"));
        bt_svoj->setToolTip(QStringLiteral("svoj savjet"));
        miSpremi->setObjectName(QStringLiteral("miSpremi"));
        miTrazi->setObjectName(QStringLiteral("miTrazi"));
        miTekPrethodna->setObjectName(QStringLiteral("miTekPrethodna"));
        miPlus->setObjectName(QStringLiteral("miPlus"));
        miPlus->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
        IkonePopuni(tablica);
        postaviTablicuIkona(&tablica);
        postaviHandlerPoruka([this](const QString& t) { poruke << t; });
    }
    void TearDown() override {
        postaviHandlerPoruka(nullptr);
        postaviTablicuIkona(nullptr);
        paths::postaviMapuPrograma(QString());
    }
};
}  // namespace

TEST_F(Prozor, ButtonsAndMenuItemsTakeTheTable) {
    IkonePostavi3(&w);
    EXPECT_EQ(miSpremi->text(), QStringLiteral("Spremi"));
    EXPECT_EQ(miSpremi->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_FALSE(miSpremi->icon().isNull());
    EXPECT_EQ(bt_spremi->toolTip(), QStringLiteral("Spremi (Ctrl+S)"));
    EXPECT_FALSE(bt_spremi->icon().isNull());
    EXPECT_EQ(bt_spremi->text(), QStringLiteral("s"));
    // A name the table lacks keeps its own look.
    EXPECT_EQ(bt_svoj->toolTip(), QStringLiteral("svoj savjet"));
    EXPECT_TRUE(bt_svoj->icon().isNull());
    // The menu item takes Ctrl+F although the button hint names Ctrl+T.
    EXPECT_EQ(miTrazi->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    // A shortcut that names no key gives none; an empty one keeps the design's.
    EXPECT_TRUE(miTekPrethodna->shortcut().isEmpty());
    EXPECT_EQ(miPlus->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
}

TEST_F(Prozor, CroatianLetterShortcuts) {
    const auto k = procitajKraticu(QStringLiteral("Ctrl+Š"));
    ASSERT_TRUE(k);
    const QKeySequence s = uKombinaciju(*k);
    ASSERT_EQ(s.count(), 1);
    EXPECT_EQ(s[0].keyboardModifiers(), Qt::ControlModifier);
    EXPECT_EQ(int(s[0].key()), 0x0160);
}

TEST_F(Prozor, AnEmptyNameEndsTheTable) {
    tablica.setCell(ikone::Komponenta, 5, QString());  // row 5 is bt_spremi_0; row 6 is miSpremi
    IkonePostavi3(&w);
    EXPECT_EQ(bt_spremi->toolTip(), QStringLiteral("Spremi (Ctrl+S)"));  // row 4
    EXPECT_EQ(miSpremi->text(), QStringLiteral("x"));
}

TEST_F(Prozor, MissingPictureStopsVariantAAndNotVariantB) {
    QTemporaryDir prazna;
    paths::postaviMapuPrograma(prazna.path());
    EXPECT_THROW(IkonePostavi3(&w, VarijantaIkona::A), Error);
    EXPECT_EQ(miSpremi->text(), QStringLiteral("x"));

    IkonePostavi3(&w, VarijantaIkona::B);
    EXPECT_FALSE(poruke.isEmpty());
    EXPECT_TRUE(poruke[0].contains(QStringLiteral("Slike/")));
    EXPECT_EQ(bt_spremi->toolTip(), QString());  // the picture failed first
}

TEST_F(Prozor, PicturesAreDrawingsThatStaySharpOnScaledScreens) {
    for (int red = 1; !tablica.cell(ikone::Komponenta, red).isEmpty(); ++red) {
        const QString ikona = tablica.cell(ikone::Ikona, red);
        EXPECT_EQ(QFileInfo(putSlike(ikona)).fileName(),
                  QFileInfo(ikona).completeBaseName() + QStringLiteral(".svg"))
            << ikona.toStdString();
    }
    IkonePostavi3(&w);
    // At 200 % a 22-pixel button picture is drawn anew with 44 pixels.
    const QPixmap p = bt_spremi->icon().pixmap(QSize(22, 22), 2.0);
    EXPECT_EQ(p.size(), QSize(44, 44));
    EXPECT_EQ(p.devicePixelRatio(), 2.0);
    EXPECT_TRUE(poruke.isEmpty());
    // A picture is read once and drawn once per size for every place that
    // shows it, in this window and the next.
    EXPECT_EQ(miSpremi->icon().cacheKey(), bt_spremi->icon().cacheKey());
    QWidget drugi;
    auto* drugiSpremi = new QPushButton(QStringLiteral("s"), &drugi);
    drugiSpremi->setObjectName(QStringLiteral("bt_spremi_0"));
    IkonePostavi3(&drugi);
    EXPECT_EQ(drugiSpremi->icon().cacheKey(), bt_spremi->icon().cacheKey());

    // A folder with the bitmap alone still gives the picture, at its own size.
    QTemporaryDir mapa;
    ASSERT_TRUE(QDir(mapa.path()).mkpath(QStringLiteral("Slike")));
    ASSERT_TRUE(QFile::copy(paths::MapaPrograma() + QStringLiteral("Slike/spremi.bmp"),
                            mapa.filePath(QStringLiteral("Slike/spremi.bmp"))));
    paths::postaviMapuPrograma(mapa.path());
    EXPECT_EQ(putSlike(QStringLiteral("spremi.bmp")),
              mapa.filePath(QStringLiteral("Slike/spremi.bmp")));
    IkonePostavi3(&w, VarijantaIkona::C);
    EXPECT_FALSE(bt_spremi->icon().isNull());
    EXPECT_EQ(bt_spremi->icon().pixmap(QSize(22, 22), 2.0).width(), 22);
}

TEST_F(Prozor, VariantCLeavesMenuItemsAndDTakesItsOwnCaptions) {
    IkonePostavi3(&w, VarijantaIkona::C);
    EXPECT_EQ(miSpremi->text(), QStringLiteral("x"));
    EXPECT_EQ(bt_spremi->toolTip(), QStringLiteral("Spremi (Ctrl+S)"));

    Grid vlastita(6, 3);
    vlastita.setCell(0, 1, QStringLiteral("bt_svoj"));
    vlastita.setCell(1, 1, QStringLiteral("plus.bmp"));
    vlastita.setCell(4, 1, QStringLiteral("Dodaj"));
    vlastita.setCell(5, 1, QStringLiteral("Novi radnik"));
    IkonePostavi3(&w, VarijantaIkona::D, &vlastita);
    EXPECT_EQ(bt_svoj->text(), QStringLiteral("Novi radnik"));
    EXPECT_EQ(bt_svoj->toolTip(), QStringLiteral("Dodaj"));

    // A row of its own table without a picture leaves that button as it is,
    // and the rows after it still apply.
    Grid bezSlike(6, 4);
    bezSlike.setCell(0, 1, QStringLiteral("bt_spremi"));
    bezSlike.setCell(4, 1, QStringLiteral("Ne"));
    bezSlike.setCell(0, 2, QStringLiteral("bt_svoj"));
    bezSlike.setCell(1, 2, QStringLiteral("plus.bmp"));
    bezSlike.setCell(4, 2, QStringLiteral("Opet"));
    EXPECT_NO_THROW(IkonePostavi3(&w, VarijantaIkona::D, &bezSlike));
    EXPECT_EQ(bt_spremi->toolTip(), QStringLiteral("Spremi (Ctrl+S)"));
    EXPECT_EQ(bt_svoj->toolTip(), QStringLiteral("Opet"));
}

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>
#include <memory>
#include <vector>

#include "platform/controls/list_box.h"
#include "platform/controls/page_buttons.h"
#include "platform/controls/ui/control_widgets.h"
#include "platform/controls/ui/list_box_widget.h"
#include "platform/controls/ui/page_buttons_widget.h"

using namespace veltrano;

namespace {

using S = QString;

void mis(QWidget* w, QEvent::Type vrsta, const QPoint& gdje) {
    const Qt::MouseButton gumb = vrsta == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(vrsta, QPointF(gdje), QPointF(w->mapToGlobal(gdje)), gumb,
                  vrsta == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The columns of a row of the picture that hold text: the first and the last.
std::pair<int, int> tinta(const QImage& slika, const QRect& red) {
    int prvi = -1, zadnji = -1;
    for (int x = red.left(); x <= red.right(); ++x)
        for (int y = red.top(); y <= red.bottom(); ++y)
            if (qGray(slika.pixel(x, y)) < 100) {
                if (prvi < 0) prvi = x;
                zadnji = x;
                break;
            }
    return {prvi, zadnji};
}

}  // namespace

// The list draws bold the items the control marks, each text from the
// item's left edge, and tells the control of a click.
TEST(ListWidgets, TheListDrawsBoldItemsFromTheLeftEdgeAndPassesClicks) {
    ListBoxControl l(S("lb_stupci"));
    l.setItems(QStringList{S("Ime [3]"), S("Ime [3]"), S("Ukupno [28]")});
    l.setBold({0});
    std::vector<int> kliknuto;
    l.setOnClick([&](int i) { kliknuto.push_back(i); });
    std::unique_ptr<QWidget> w(createListBoxWidget(l));
    auto* lista = qobject_cast<QListWidget*>(w.get());
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->objectName(), S("lb_stupci"));
    lista->resize(200, 200);
    lista->show();
    QApplication::processEvents();
    ASSERT_EQ(lista->count(), 3);

    const QImage slika = lista->viewport()->grab().toImage();
    const auto [podebljanOd, podebljanDo] = tinta(slika, lista->visualItemRect(lista->item(0)));
    const auto [obicanOd, obicanDo] = tinta(slika, lista->visualItemRect(lista->item(1)));
    ASSERT_GE(obicanOd, 0) << "the regular item is drawn";
    EXPECT_GT(podebljanDo - podebljanOd, obicanDo - obicanOd) << "the bold item is wider";
    EXPECT_LE(obicanOd, 2) << "the text starts at the item's left edge";

    const QPoint treci = lista->visualItemRect(lista->item(2)).center();
    mis(lista->viewport(), QEvent::MouseButtonPress, treci);
    mis(lista->viewport(), QEvent::MouseButtonRelease, treci);
    EXPECT_EQ(kliknuto, std::vector<int>{2});
    EXPECT_EQ(l.itemIndex(), 2);

    // New items and marks from the control.
    l.setItems(QStringList{S("Naziv [1]")});
    EXPECT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->item(0)->text(), S("Naziv [1]"));
    l.setEnabled(false);
    EXPECT_FALSE(lista->isEnabled());
}

// The item under the mouse shows its text as a hint; another item shows its
// own at once; below the items there is none.
TEST(ListWidgets, TheItemUnderTheMouseShowsItsTextAsAHint) {
    ListBoxControl l(S("lb_stupci"));
    l.setItems(QStringList{S("Dnevno radno vrijeme [6]"), S("> Rad noću [7]")});
    std::unique_ptr<QWidget> w(createListBoxWidget(l));
    auto* lista = qobject_cast<QListWidget*>(w.get());
    lista->resize(120, 200);
    lista->show();
    QApplication::processEvents();
    QWidget* vp = lista->viewport();
    mis(vp, QEvent::MouseMove, lista->visualItemRect(lista->item(0)).center());
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), S("Dnevno radno vrijeme [6]"));
    mis(vp, QEvent::MouseMove, lista->visualItemRect(lista->item(1)).center());
    EXPECT_EQ(QToolTip::text(), S("> Rad noću [7]"));
    mis(vp, QEvent::MouseMove, QPoint(5, 190));
    // The tip fades out over a moment.
    QElapsedTimer t;
    t.start();
    while (QToolTip::isVisible() && t.elapsed() < 2000) QApplication::processEvents();
    EXPECT_FALSE(QToolTip::isVisible());
}

// The pressed button shows pressed, with the caption look the control
// gives; a disabled button is greyed and a click presses through the
// control.
TEST(ListWidgets, PageButtonsShowThePressedButtonAndItsCaption) {
    PageButtonsControl b(S("bg_tablice"));
    b.setButtons({S("bt_drustva"), S("bt_radnici"), S("bt_ukupno_0")},
                 {S("&Društva"), S("&Radnici"), S("&Ukupno")});
    int promjene = 0;
    b.setOnChange([&] { ++promjene; });
    b.press(0);
    b.setLook(0, {ControlColor{0, 0, 0}, true});
    b.setLook(2, {ControlColor{128, 128, 128}, false});
    b.setButtonEnabled(1, false);
    std::unique_ptr<QWidget> w(createPageButtonsWidget(b));
    w->show();
    QApplication::processEvents();
    auto* drustva = w->findChild<QPushButton*>(S("bt_drustva"));
    auto* radnici = w->findChild<QPushButton*>(S("bt_radnici"));
    auto* ukupno = w->findChild<QPushButton*>(S("bt_ukupno_0"));
    ASSERT_TRUE(drustva && radnici && ukupno);
    EXPECT_EQ(ukupno->text(), S("&Ukupno"));
    EXPECT_TRUE(drustva->isChecked());
    EXPECT_TRUE(drustva->font().bold());
    EXPECT_FALSE(radnici->isEnabled());
    EXPECT_EQ(ukupno->palette().color(QPalette::ButtonText), QColor(128, 128, 128));

    ukupno->click();
    EXPECT_EQ(b.itemIndex(), 2);
    EXPECT_EQ(promjene, 2);
    EXPECT_TRUE(ukupno->isChecked());
    EXPECT_FALSE(drustva->isChecked());
    ukupno->click();
    EXPECT_TRUE(ukupno->isChecked()) << "a second click leaves the button pressed";
    EXPECT_EQ(promjene, 2);

    b.press(0);
    EXPECT_TRUE(drustva->isChecked());
    EXPECT_FALSE(ukupno->isChecked());
    b.setButtonEnabled(1, true);
    EXPECT_TRUE(radnici->isEnabled());
}

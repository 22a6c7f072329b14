#include <gtest/gtest.h>

#include <vector>

#include "platform/controls/list_box.h"
#include "platform/controls/page_buttons.h"
#include "platform/controls/registry.h"

using namespace veltrano;

namespace {
using S = QString;
}

// A click runs the handler every time, also on the chosen item, while items
// and the chosen item set by code run nothing; walks read the list as a combo.
TEST(ListBox, ClickRunsItsHandlerEveryTimeAndCodeRunsNothing) {
    ControlRegistry r;
    auto& l = r.add<ListBoxControl>(S("lb_stupci"));
    std::vector<int> kliknuto;
    int promjene = 0;
    l.setOnClick([&](int i) { kliknuto.push_back(i); });
    l.setOnChange([&] { ++promjene; });
    l.setItems(QStringList{S("Ime [3]"), S("> Rad noću [7]"), S("Ukupno [28]")});
    l.setItemIndex(1);
    EXPECT_TRUE(kliknuto.empty());
    l.userClick(2);
    l.userClick(2);
    l.userClick(3);
    l.userClick(-1);
    EXPECT_EQ(kliknuto, (std::vector<int>{2, 2})) << "a click outside the items does nothing";
    EXPECT_EQ(l.itemIndex(), 2);
    EXPECT_EQ(promjene, 0);
    EXPECT_EQ(r.get<ComboControl>(S("lb_stupci")).text(), S("Ukupno [28]"));
    EXPECT_EQ(l.kind(), ControlKind::Combo);
}

TEST(ListBox, BoldItemsAndHintsFollowTheList) {
    ListBoxControl l(S("lb"));
    int prikazi = 0;
    QObject::connect(&l, &Control::updated, [&] { ++prikazi; });
    l.setItems(QStringList{S("a [0]"), S("b [1]"), S("c [2]")});
    l.setBold({0, 2, 5});
    const int poslije = prikazi;
    l.setBold({0, 2, 5});
    EXPECT_EQ(prikazi, poslije) << "the same bold items draw nothing anew";
    const struct {
        int index;
        bool bold;
        const char* hint;
    } cases[] = {{0, true, "a [0]"}, {1, false, "b [1]"}, {2, true, "c [2]"},
                 {3, false, ""},     {-1, false, ""},     {5, true, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(l.bold(c.index), c.bold) << c.index;
        EXPECT_EQ(l.itemHint(c.index), QString::fromUtf8(c.hint)) << c.index;
    }
    EXPECT_EQ(l.hintTime(), 20000);
}

// The change handler runs whenever another button is pressed, by code or by
// the user, and knows the one pressed before; the user cannot press a
// disabled button nor any while the row is disabled.
TEST(PageButtons, PressingRunsTheChangeWithThePreviousButton) {
    ControlRegistry r;
    auto& b = r.add<PageButtonsControl>(S("bg_tablice"));
    std::vector<std::pair<int, int>> promjene;
    b.setOnChange([&] { promjene.emplace_back(b.previous(), b.itemIndex()); });
    b.setButtons({S("bt_a"), S("bt_b"), S("bt_c")}, {S("&A"), S("&B"), S("&C")});
    EXPECT_EQ(b.itemIndex(), -1);
    EXPECT_TRUE(promjene.empty());
    EXPECT_EQ(b.buttonNames(), (QStringList{S("bt_a"), S("bt_b"), S("bt_c")}));
    EXPECT_EQ(r.get<RadioGroupControl>(S("bg_tablice")).items().size(), 3);

    b.press(0);
    b.setButtonEnabled(1, false);
    b.userPress(1);
    b.userPress(0);
    b.userPress(2);
    b.setEnabled(false);
    b.userPress(0);
    b.setEnabled(true);
    b.press(1);  // code may press a button the user cannot
    b.press(7);
    EXPECT_EQ(promjene, (std::vector<std::pair<int, int>>{{-1, 0}, {0, 2}, {2, 1}, {1, -1}}));
    const struct {
        int index;
        bool enabled;
    } cases[] = {{0, true}, {1, false}, {2, true}, {3, false}, {-1, false}};
    for (const auto& c : cases) EXPECT_EQ(b.buttonEnabled(c.index), c.enabled) << c.index;

    b.setButtons({S("bt_a"), S("bt_b")}, {S("A"), S("B")});
    EXPECT_EQ(b.itemIndex(), -1);
    EXPECT_EQ(b.previous(), -1);
    EXPECT_TRUE(b.buttonEnabled(1)) << "new buttons are all enabled";
}

TEST(PageButtons, CaptionLooksAreKeptPerButton) {
    PageButtonsControl b(S("bg"));
    b.setButtons({S("bt_a"), S("bt_b")}, {S("A"), S("B")});
    int prikazi = 0;
    QObject::connect(&b, &Control::updated, [&] { ++prikazi; });
    const PageButtonsControl::Look crna{ControlColor{0, 0, 0}, true};
    b.setLook(1, crna);
    b.setLook(1, crna);
    b.setLook(4, crna);
    EXPECT_EQ(prikazi, 1);
    EXPECT_EQ(b.look(1), crna);
    EXPECT_EQ(b.look(0), PageButtonsControl::Look{});
    EXPECT_EQ(b.look(4), PageButtonsControl::Look{});
}

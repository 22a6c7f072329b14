#include "platform/controls/ui/datum_tipke.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "../../../support/korisnik.h"

using namespace veltrano;

namespace {

// A date is typed from its first digit as people write it: with or without
// leading zeros, the dots between the parts.
TEST(DatumTipke, ADateTypedWithDotsKeepsEveryPart) {
    struct Case {
        const char* typed;
        QDate date;
    } cases[] = {
        {"05.03.2024", {2024, 3, 5}},  {"5.3.2024", {2024, 3, 5}},   {"31.12.2023", {2023, 12, 31}},
        {"10.04.2024", {2024, 4, 10}}, {"20.3.2024", {2024, 3, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QWidget prozor;
        auto* prije = new QLineEdit(&prozor);
        prije->setObjectName(QStringLiteral("ed_prije"));
        auto* e = new QDateEdit(&prozor);
        e->setObjectName(QStringLiteral("de_datum"));
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        e->setDate(QDate(2001, 1, 1));
        auto* raspored = new QVBoxLayout(&prozor);
        raspored->addWidget(prije);
        raspored->addWidget(e);
        datumPrimaTockeKaoUpis(e);
        prozor.show();
        prozor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&prozor));
        // Reached with Tab from the field before, as a person moves on.
        test::klikni(prije);
        test::tipka(prije, Qt::Key_Tab);
        test::pisi(e, QString::fromLatin1(c.typed));
        EXPECT_EQ(e->date(), c.date) << e->text().toStdString();
    }
}

}  // namespace

/*
 * Croatian formats are set over a machine that uses a decimal point, then checked through
 * formati(), QLocale and the date helpers. All of this is state of the whole process, so the order
 * of the steps matters.
 */
#include "platform/base/formati.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <cstdlib>

using namespace veltrano;

TEST(Formati, CroatianFormatsHoldUnderAMachineLocaleWithAPoint) {
    // Both Qt and the C library start from a point, so a comma seen below can only come from
    // postaviHrvatskeFormate.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    std::setlocale(LC_NUMERIC, "en_US.UTF-8");
    const Formati prije = postaviHrvatskeFormate();

    EXPECT_EQ(formati().decimalniZnak, QChar(u','));
    EXPECT_EQ(formati().znakTisucica, QChar(u'.'));
    EXPECT_EQ(formati().znakDatuma, QChar(u'.'));
    EXPECT_EQ(formati().kratkiDatum, QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(QLocale().toString(1234567.891, 'f', 2), QStringLiteral("1.234.567,89"));
    bool ok = false;
    EXPECT_DOUBLE_EQ(QLocale().toDouble(QStringLiteral("1.234,5"), &ok), 1234.5);
    EXPECT_TRUE(ok);
    EXPECT_EQ(datumUTekst(QDate(2024, 2, 9)), QStringLiteral("09.02.2024"));
    EXPECT_EQ(tekstUDatum(QStringLiteral("29.02.2024")), QDate(2024, 2, 29));
    EXPECT_FALSE(tekstUDatum(QStringLiteral("30.02.2024")).isValid());
    // The C library's parsers see a point, whatever the machine says.
    EXPECT_DOUBLE_EQ(std::strtod("2.5", nullptr), 2.5);

    vratiSeparatore(prije);
    EXPECT_EQ(formati().kratkiDatum, QStringLiteral("dd.MM.yyyy"))
        << "the date format is not restored";
    // Leaves the Croatian separators in place for tests that run later in the same process.
    postaviHrvatskeFormate();
}

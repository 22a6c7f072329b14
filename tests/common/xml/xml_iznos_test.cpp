#include "common/xml/xml_iznos.h"

#include <gtest/gtest.h>

#include "platform/base/error.h"

using veltrano::Error;
using veltrano::xml::xmlIznos;

TEST(XmlIznos, AmountTextsBecomeCentsAfterAPoint) {
    const struct {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"", u"0.00"},
        {u"0", u"0.00"},
        {u"0,00", u"0.00"},
        {u"7", u"7.00"},
        {u"1.234,56", u"1234.56"},
        {u"1.234,5", u"1234.50"},
        {u"-12,5", u"-12.50"},
        {u"1.000.000,00", u"1000000.00"},
        {u"12 kn", u"12.00"},
        {u"1 234,56", u"1234.56"},
        {u",5", u"0.50"},
        {u"007,10", u"7.10"},
        // rounding on the decimal digits, halves away from zero
        {u"2,675", u"2.68"},
        {u"1,005", u"1.01"},
        {u"-0,005", u"-0.01"},
        {u"2,674999", u"2.67"},
        {u"9,995", u"10.00"},
        {u"99.999,999", u"100000.00"},
        {u"-0,004", u"0.00"},
        {u"-1,236", u"-1.24"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xmlIznos(QString::fromUtf16(c.in)), QString::fromUtf16(c.out))
            << QString::fromUtf16(c.in).toStdString();
}

TEST(XmlIznos, ATextThatIsNoAmountIsRefusedWithItsText) {
    for (const char16_t* bad : {u"abc", u"12a", u"-", u"1,2,3", u"1e5", u"--1", u",", u"+-"}) {
        try {
            xmlIznos(QString::fromUtf16(bad));
            ADD_FAILURE() << "accepted " << QString::fromUtf16(bad).toStdString();
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf16(bad))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("nije ispravan broj")));
        }
    }
}

/*
 * Checks the table of 21 counties and the lookups over it in both directions, then the two display
 * lists made from the same names.
 */
#include "common/zupanije.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace veltrano;

TEST(Zupanije, OneTableByNumberAndByName) {
    ASSERT_EQ(Zupanije().size(), 21u);
    // A set drops duplicates, so 21 members from 21 rows mean that no number repeats.
    QSet<int> brojevi;
    for (const Zupanija& z : Zupanije()) brojevi.insert(z.sifra);
    EXPECT_EQ(brojevi.size(), 21);
    EXPECT_TRUE(brojevi.contains(1) && brojevi.contains(21));

    // A row holds the lookup to call, its input and the expected text. A leading zero is accepted
    // ("01" finds the same county as "1") and a lower-case name still matches, but a number
    // outside the table or a partial name such as "Zagreb" gives an empty string.
    const struct {
        QString (*f)(const QString&);
        const char* ulaz;
        const char* izlaz;
    } slucajevi[] = {
        {ZupanijaNazivIzSifre, "21", "GRAD ZAGREB"},
        {ZupanijaNazivIzSifre, "1", "ZAGREBAČKA ŽUPANIJA"},
        {ZupanijaNazivIzSifre, "01", "ZAGREBAČKA ŽUPANIJA"},
        {ZupanijaNazivIzSifre, "15", "ŠIBENSKO-KNINSKA ŽUPANIJA"},
        {ZupanijaNazivIzSifre, "20", "MEĐIMURSKA ŽUPANIJA"},
        {ZupanijaNazivIzSifre, "22", ""},
        {ZupanijaNazivIzSifre, "0", ""},
        {ZupanijaNazivIzSifre, "", ""},
        {ZupanijaNazivIzSifre, "-1", ""},
        {ZupanijaNazivIzSifre, "x", ""},
        {ZupanijaSifraPoNazivu, "GRAD ZAGREB", "21"},
        {ZupanijaSifraPoNazivu, "ZAGREBAČKA ŽUPANIJA", "1"},
        {ZupanijaSifraPoNazivu, "međimurska županija", "20"},
        {ZupanijaSifraPoNazivu, "Odabrati...", ""},
        {ZupanijaSifraPoNazivu, "Zagreb", ""},
    };
    for (const auto& c : slucajevi)
        EXPECT_EQ(c.f(QString::fromUtf8(c.ulaz)), QString::fromUtf8(c.izlaz)) << c.ulaz;

    // The items follow the names, not the numbers: 7 comes first, 21 fourth and 1 last.
    const QStringList stavke = ZupanijeSaSifrom();
    ASSERT_EQ(stavke.size(), 21);
    EXPECT_EQ(stavke.first(), QString::fromUtf8("Bjelovarsko-bilogorska županija/7"));
    EXPECT_EQ(stavke[3], QStringLiteral("Grad Zagreb/21"));
    EXPECT_EQ(stavke.last(), QString::fromUtf8("Zagrebačka županija/1"));
    EXPECT_EQ(ZupanijeVelikimSlovima()[15], QString::fromUtf8("ŠIBENSKO-KNINSKA ŽUPANIJA"));
}

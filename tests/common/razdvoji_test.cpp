/*
 * Cuts text into parts by several rules that differ in what they do with empty parts, quotes and
 * the list passed in. RazdvojiUListu replaces the content of that list, while the other
 * list-filling functions add to it, so a caller has to know which one it uses.
 */
#include "common/razdvoji.h"

#include <gtest/gtest.h>

using namespace veltrano;

TEST(Razdvoji, CutsAtEveryDelimiterText) {
    // Empty text still gives one part, an empty one. An empty delimiter cuts nothing and returns
    // the text whole.
    const struct {
        const char* tekst;
        const char* granica;
        QStringList dijelovi;
    } cases[] = {
        {"a,,b", ",", {"a", "", "b"}},
        {"", ",", {""}},
        {"Asignatar</>Asignant</>01.02.2024</>17",
         "</>",
         {"Asignatar", "Asignant", "01.02.2024", "17"}},
        {"a</>", "</>", {"a", ""}},
        {"bez", "</>", {"bez"}},
        {"a,b", "", {"a,b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Razdvoji(QString::fromUtf8(c.tekst), QString::fromUtf8(c.granica)), c.dijelovi)
            << c.tekst;
    QStringList lista{"prije"};
    Razdvoji(QStringLiteral("x/y"), QStringLiteral("/"), lista);
    EXPECT_EQ(lista, (QStringList{"prije", "x", "y"}));
}

TEST(Razdvoji, ListAsCommaText) {
    // Blanks outside quotes separate too, but one after a delimiter adds no empty part. A comma
    // cuts even when another delimiter is given, so "1.234,56" falls into "1.234" and "56". A
    // letter as delimiter matches in either case, a single delimiter at the end is dropped, and a
    // doubled quote inside quotes stands for one.
    const struct {
        const char* granica;
        const char* tekst;
        QStringList dijelovi;
    } cases[] = {
        {".", "1. 2. 2012", {"1", "2", "2012"}},
        {".", "1.2.2012.", {"1", "2", "2012"}},
        {".", "1..2", {"1", "", "2"}},
        {",", "a b,c", {"a", "b", "c"}},
        {",", "\"a b\",c", {"a b", "c"}},
        {",", "\"rekao \"\"da\"\"\",x", {"rekao \"da\"", "x"}},
        {"X", "1x2X3", {"1", "2", "3"}},
        {"/", "sg_podaci/AOP/6/12/1.234,56", {"sg_podaci", "AOP", "6", "12", "1.234", "56"}},
        {",", "", {}},
        {",", "   ", {}},
    };
    for (const auto& c : cases) {
        QStringList lista{"staro"};
        RazdvojiUListu(QString::fromUtf8(c.granica), QString::fromUtf8(c.tekst), lista);
        EXPECT_EQ(lista, c.dijelovi) << c.tekst;
    }
}

TEST(Razdvoji, RunsOfADelimiterCharacterCountAsOne) {
    // A run at the front gives no part and a single delimiter at the end gives none, but a run of
    // two at the end does: "a//" becomes "a" and "".
    const struct {
        const char* tekst;
        QStringList dijelovi;
    } cases[] = {
        {"a//b/", {"a", "b"}},
        {"//a", {"a"}},
        {"a//", {"a", ""}},
        {"a/", {"a"}},
        {"", {}},
        {"sg_bil/001/6/3/100", {"sg_bil", "001", "6", "3", "100"}},
    };
    for (const auto& c : cases) {
        QStringList lista{"prije"};
        RazdvojiZnakom(QString::fromUtf8(c.tekst), u'/', lista);
        EXPECT_EQ(lista, QStringList{"prije"} + c.dijelovi) << c.tekst;
    }
    // Positions start at 1 and move past the delimiter: after "ab" the next part starts at 4.
    // After the last part the position is 6, one beyond the five characters, and a further call
    // gives an empty string.
    qsizetype pozicija = 1;
    EXPECT_EQ(SljedeciDio(QStringLiteral("ab/cd"), u'/', pozicija), QStringLiteral("ab"));
    EXPECT_EQ(pozicija, 4);
    EXPECT_EQ(SljedeciDio(QStringLiteral("ab/cd"), u'/', pozicija), QStringLiteral("cd"));
    EXPECT_EQ(pozicija, 6);
    EXPECT_EQ(SljedeciDio(QStringLiteral("ab/cd"), u'/', pozicija), QString());
}

// Only the first comma cuts, so the decimal comma of the amount stays in the second part. Without
// a comma the whole text counts as the part after it.
TEST(Razdvoji, PartsBeforeAndAfterTheFirstComma) {
    EXPECT_EQ(DioPrijeZareza(QStringLiteral("CE_1,1.234,56")), QStringLiteral("CE_1"));
    EXPECT_EQ(DioIzaZareza(QStringLiteral("CE_1,1.234,56")), QStringLiteral("1.234,56"));
    EXPECT_EQ(DioPrijeZareza(QStringLiteral("bez zareza")), QString());
    EXPECT_EQ(DioIzaZareza(QStringLiteral("bez zareza")), QStringLiteral("bez zareza"));
    EXPECT_EQ(DioPrijeZareza2(QStringLiteral(",x")), QString());
    EXPECT_EQ(DioIzaZareza2(QStringLiteral("x,")), QString());
}

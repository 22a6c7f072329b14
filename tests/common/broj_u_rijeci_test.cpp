#include "common/broj_u_rijeci.h"

#include <gtest/gtest.h>

using namespace veltrano;

namespace {
struct Slucaj {
    long double iznos;
    const char* valuta;
    const char16_t* rijeci;
};
}  // namespace

// Every rule of the words at once: the groups and their endings, the gender
// of ones and twos, the currency and subunit words, the limits.
TEST(BrojURijeci, AmountsInWords) {
    const Slucaj kSlucajevi[] = {
        // the printed examples
        {1234.56L, "kn", u"tisućudvjestotridesetčetirikuneipedesetšestlipa"},
        {21.01L, "eur", u"dvadesetjedaneuroijedancent"},
        {0.50L, "kn", u"nulakunaipedesetlipa"},
        {2000000.0L, "kn", u"dvamilijunakunainulalipa"},
        {12.05L, "usd", u"dvanaestzareznulapet"},
        {12.50L, "", u"dvanaestzarezpedeset"},
        {-1.0L, "kn", u"pogrešan unos"},
        {1000000000.0L, "eur", u"unos izvan granica"},
        // kuna: feminine ones and twos, teens take "kuna"
        {1.0L, "kn", u"jednakunainulalipa"},
        {2.0L, "kn", u"dvijekuneinulalipa"},
        {5.0L, "kn", u"petkunainulalipa"},
        {11.0L, "kn", u"jedanaestkunainulalipa"},
        {12.0L, "kn", u"dvanaestkunainulalipa"},
        {22.0L, "kn", u"dvadesetdvijekuneinulalipa"},
        {101.01L, "KN", u"stojednakunaijednalipa"},
        // euro: masculine, "euro" after one but not after eleven
        {1.0L, "eur", u"jedaneuroinulacenti"},
        {11.0L, "eur", u"jedanaesteurainulacenti"},
        {2.0L, "eur", u"dvaeurainulacenti"},
        {0.0L, "eur", u"nulaeurainulacenti"},
        // cents
        {0.01L, "eur", u"nulaeuraijedancent"},
        {0.03L, "eur", u"nulaeuraitricenta"},
        {0.12L, "eur", u"nulaeuraidvanaestcenti"},
        {0.21L, "eur", u"nulaeuraidvadesetjedancent"},
        // thousands and millions with their endings
        {1000.0L, "eur", u"tisućueurainulacenti"},
        {1000000.0L, "eur", u"milijuneurainulacenti"},
        {11000.0L, "eur", u"jedanaesttisućaeurainulacenti"},
        {3000.0L, "eur", u"tritisućeeurainulacenti"},
        {21000.0L, "kn", u"dvadesetjednatisućakunainulalipa"},
        {11000000.0L, "eur", u"jedanaestmilijunaeurainulacenti"},
        {21000000.0L, "eur", u"dvadesetjedanmilijuneurainulacenti"},
        {999999999.99L, "eur",
         u"devetstodevedesetdevetmilijunadevetstodevedesetdevettisućadevetstodevedesetdevet"
         u"euraidevedesetdevetcenti"},
        // the cents are rounded half away from zero, as decimals
        {2.675L, "eur", u"dvaeuraišezdesetosamcenti"},
        {1.005L, "eur", u"jedaneuroijedancent"},
        {999999999.995L, "eur", u"unos izvan granica"},
        // every negative amount is wrong, even one that would round to zero
        {-0.001L, "kn", u"pogrešan unos"},
        {1e15L, "eur", u"pogrešan unos"},
    };
    for (const Slucaj& s : kSlucajevi)
        EXPECT_EQ(IznosURijeci(QString::fromLatin1(s.valuta), true, s.iznos),
                  QString::fromUtf16(s.rijeci))
            << static_cast<double>(s.iznos) << " " << s.valuta;
}

TEST(BrojURijeci, ThreeDigits) {
    const struct {
        const char* znamenke;
        bool zenski;
        const char16_t* rijeci;
    } kSlucajevi[] = {
        {"234", false, u"dvjestotridesetčetiri"},
        {"400", false, u"četiristo"},
        {"444", true, u"četiristočetrdesetčetiri"},
        {"101", false, u"stojedan"},
        {"101", true, u"stojedna"},
        {"002", true, u"dvije"},
        {"012", true, u"dvanaest"},
        {"020", false, u"dvadeset"},
        {"010", false, u"deset"},
        {"013", false, u"trinaest"},
        {"014", false, u"četrnaest"},
        {"016", false, u"šesnaest"},
        {"019", false, u"devetnaest"},
        {"000", true, u"nula"},
        {"12", false, u""},
        {"1a2", false, u""},
    };
    for (const auto& s : kSlucajevi)
        EXPECT_EQ(TroznamenkastoURijeci(QString::fromLatin1(s.znamenke), s.zenski),
                  QString::fromUtf16(s.rijeci))
            << s.znamenke;
}

TEST(BrojURijeci, TextHelpers) {
    EXPECT_EQ(DesniDio(QStringLiteral("abc"), 5), QStringLiteral("abc"));
    EXPECT_EQ(DesniDio(QStringLiteral("abcdef"), 2), QStringLiteral("ef"));
    EXPECT_EQ(DesniDio(QStringLiteral("abc"), 0), QString());
    EXPECT_FALSE(JeBrojSZarezom(QString()));
    EXPECT_TRUE(JeBrojSZarezom(QStringLiteral("1234,56")));
    EXPECT_FALSE(JeBrojSZarezom(QStringLiteral("-1")));
    EXPECT_FALSE(JeBrojSZarezom(QStringLiteral("1E15")));
    EXPECT_FALSE(JeBrojSZarezom(QStringLiteral("1.5")));
}

/*
 * Checks how the start and end of a working day become hours: the total, the night part and three
 * shift parts, each with the stretches it comes from. SatiRaspona takes the range, the night
 * window and the shift starts and returns texts, which the tests compare with cells put together
 * by c() from times read by t(). The last test covers the conversions between minutes, times and
 * text.
 */
#include "forms/books/erv/erv_sati.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

using namespace veltrano;
using namespace veltrano::erv;

namespace {

using S = QString;

// Dereferences the optional without a check, so it takes texts that CitajVrijeme accepts; texts it
// should refuse go to CitajVrijeme directly.
QTime t(const char* tekst) {
    return *CitajVrijeme(QString::fromLatin1(tekst));
}

// "6" + "(22:00-4:00)" as the cell holds it: the hours, then each stretch on
// its own line after CR LF.
QString c(std::initializer_list<const char*> dijelovi) {
    QString s;
    bool prvi = true;
    for (const char* d : dijelovi) {
        if (!prvi) s += S("\r\n");
        s += QString::fromLatin1(d);
        prvi = false;
    }
    return s;
}

// A range with its expected texts. An empty text means that the range has no minute in that
// window.
struct Slucaj {
    const char* od;
    const char* kraj;
    QString ukupno, noc, prva, druga, treca;
};

// A range that ends before it starts runs past midnight: 20:00-4:00 is 8 hours, 2 before 22:00 and
// 6 after. Stretches follow the range, so 7:00-6:30 lists 7:00-14:00 before 6:00-6:30, and 7 + 0,5
// gives 7,5. Equal ends make 24 hours, and there the first shift is joined into one stretch,
// 6:00-14:00.
TEST(SatiRaspona, TheDefaultWindowsSplitEachRangeIntoNightAndShiftStretches) {
    const QString e;
    const std::vector<Slucaj> slucajevi = {
        {"8:00", "16:00", S("8"), e, c({"6", "(8:00-14:00)"}), c({"2", "(14:00-16:00)"}), e},
        {"6:00", "14:00", S("8"), e, c({"8", "(6:00-14:00)"}), e, e},
        {"22:00", "6:00", S("8"), c({"8", "(22:00-6:00)"}), e, e, c({"8", "(22:00-6:00)"})},
        {"20:00", "4:00", S("8"), c({"6", "(22:00-4:00)"}), e, c({"2", "(20:00-22:00)"}),
         c({"6", "(22:00-4:00)"})},
        {"16:00", "0:00", S("8"), c({"2", "(22:00-0:00)"}), e, c({"6", "(16:00-22:00)"}),
         c({"2", "(22:00-0:00)"})},
        {"5:00", "13:00", S("8"), c({"1", "(5:00-6:00)"}), c({"7", "(6:00-13:00)"}), e,
         c({"1", "(5:00-6:00)"})},
        {"1:00", "5:00", S("4"), c({"4", "(1:00-5:00)"}), e, e, c({"4", "(1:00-5:00)"})},
        {"5:00", "23:00", S("18"), c({"2", "(5:00-6:00)", "(22:00-23:00)"}),
         c({"8", "(6:00-14:00)"}), c({"8", "(14:00-22:00)"}),
         c({"2", "(5:00-6:00)", "(22:00-23:00)"})},
        {"22:30", "23:30", S("1"), c({"1", "(22:30-23:30)"}), e, e, c({"1", "(22:30-23:30)"})},
        {"7:00", "6:30", S("23,5"), c({"8", "(22:00-6:00)"}),
         c({"7,5", "(7:00-14:00)", "(6:00-6:30)"}), c({"8", "(14:00-22:00)"}),
         c({"8", "(22:00-6:00)"})},
        {"8:00", "8:00", S("24"), c({"8", "(22:00-6:00)"}), c({"8", "(6:00-14:00)"}),
         c({"8", "(14:00-22:00)"}), c({"8", "(22:00-6:00)"})},
        {"8:10", "16:20", S("8,17"), e, c({"5,83", "(8:10-14:00)"}), c({"2,33", "(14:00-16:20)"}),
         e},
    };
    // Parts are rounded one by one: 8:10-16:20 has 490 minutes, 8,17 hours, while its 350 and 140
    // minutes give 5,83 and 2,33, together 8,16.
    for (const Slucaj& s : slucajevi) {
        const SatiDana d = SatiRaspona(t(s.od), t(s.kraj), t("22:00"), t("6:00"), Smjene{});
        SCOPED_TRACE(std::string(s.od) + "-" + s.kraj);
        EXPECT_EQ(d.ukupno, s.ukupno);
        EXPECT_EQ(d.noc, s.noc);
        EXPECT_EQ(d.smjene[0], s.prva);
        EXPECT_EQ(d.smjene[1], s.druga);
        EXPECT_EQ(d.smjene[2], s.treca);
    }
    // A worker's own night window.
    EXPECT_EQ(SatiRaspona(t("22:00"), t("6:00"), t("23:00"), t("5:00"), Smjene{}).noc,
              c({"6", "(23:00-5:00)"}));
}

TEST(SatiRaspona, WindowsThatStartNoLaterThanTheyEndStayWithinTheDay) {
    const QString e;
    // A night window 0:00 to 0:00 (a worker missing from the list) is empty.
    EXPECT_EQ(SatiRaspona(t("22:00"), t("6:00"), t("0:00"), t("0:00"), Smjene{}).noc, e);
    // Equal ends mean 24 hours for a range but nothing for a window, so even a full day has no
    // night hours here.
    EXPECT_EQ(SatiRaspona(t("8:00"), t("8:00"), t("0:00"), t("0:00"), Smjene{}).noc, e);
    // A window 1:00 to 5:00 lies within the day, on each day the range reaches.
    EXPECT_EQ(SatiRaspona(t("22:00"), t("6:00"), t("1:00"), t("5:00"), Smjene{}).noc,
              c({"4", "(1:00-5:00)"}));
    EXPECT_EQ(SatiRaspona(t("0:00"), t("0:00"), t("1:00"), t("5:00"), Smjene{}).noc,
              c({"4", "(1:00-5:00)"}));
    // Shift starts out of order are taken in turn: I 14:00-6:00, II 6:00-22:00,
    // III 22:00-14:00.
    const Smjene obrnute{t("14:00"), t("6:00"), t("22:00")};
    // These shifts overlap, so hours count more than once: 2 + 8 + 6 = 16 for a range of 8.
    const SatiDana d = SatiRaspona(t("8:00"), t("16:00"), t("22:00"), t("6:00"), obrnute);
    EXPECT_EQ(d.smjene[0], c({"2", "(14:00-16:00)"}));
    EXPECT_EQ(d.smjene[1], c({"8", "(8:00-16:00)"}));
    EXPECT_EQ(d.smjene[2], c({"6", "(8:00-14:00)"}));
    // Two equal starts leave the shift between them empty.
    const Smjene jednake{t("6:00"), t("6:00"), t("22:00")};
    EXPECT_EQ(SatiRaspona(t("8:00"), t("16:00"), t("22:00"), t("6:00"), jednake).smjene[0], e);
    // A range ending as a window starts touches it only.
    EXPECT_EQ(SatiRaspona(t("14:00"), t("22:00"), t("22:00"), t("6:00"), Smjene{}).noc, e);
}

TEST(SatiRaspona, HoursHaveTwoDecimalsAtMostAndTimesReadWithOrWithoutSeconds) {
    const std::vector<std::pair<int, QString>> sati = {
        {480, S("8")}, {450, S("7,5")}, {490, S("8,17")}, {1, S("0,02")}, {0, S("0")}};
    // 490 / 60 = 8,1667 is rounded to 8,17, and trailing zeros are dropped, so 450 gives 7,5.
    for (const auto& [minute, tekst] : sati) EXPECT_EQ(SatiTekst(minute), tekst) << minute;
    EXPECT_EQ(CitajVrijeme(S("8:00:59")), QTime(8, 0, 59));
    EXPECT_EQ(CitajVrijeme(S(" 08:05 ")), QTime(8, 5));
    for (const char* los : {"", "8", "25:00", "8:60", "8.00", "osam"})
        EXPECT_FALSE(CitajVrijeme(QString::fromLatin1(los))) << los;
    for (const char* los : {"123:45", "8:005", "8:00:", "8:00:60", "8:00 :30", ":30", "8::00"})
        EXPECT_FALSE(CitajVrijeme(QString::fromLatin1(los))) << los;
    EXPECT_EQ(CitajVrijeme(S("\t8:5\r\n")), QTime(8, 5));
    // Every short text of these characters reads as the pattern of a time reads it.
    const QRegularExpression oblik(S("^\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*$"));
    // Seven characters suffice to form valid times, hours such as 26, minutes such as 60, and
    // stray blanks or letters.
    const QString znakovi = S("026: \tx");
    QString tekst;
    // Walks the texts depth first on the one shared tekst; each level takes back the character it
    // added, so the caller finds its text unchanged.
    std::function<void()> svi = [&] {
        const QRegularExpressionMatch m = oblik.match(tekst);
        std::optional<QTime> ocekivano;
        if (m.hasMatch()) {
            // Without seconds the third capture is empty and toInt() gives 0. A match such as
            // 26:00 makes an invalid QTime, so no time is expected.
            const QTime v(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
            if (v.isValid()) ocekivano = v;
        }
        // A failed ASSERT leaves this call of the lambda only; the levels above go on.
        ASSERT_EQ(CitajVrijeme(tekst), ocekivano) << tekst.toStdString();
        // Six characters bound the walk to 1 + 7 + ... + 7^6 = 137257 texts.
        if (tekst.size() == 6) return;
        for (const QChar c : znakovi) {
            tekst += c;
            svi();
            tekst.chop(1);
        }
    };
    svi();
    EXPECT_EQ(VrijemeTekst(QTime(8, 0)), S("8:00"));
    // Seconds are cut off, not rounded: 22:05:30 stays 22:05.
    EXPECT_EQ(VrijemeTekst(QTime(22, 5, 30)), S("22:05"));
}

}  // namespace

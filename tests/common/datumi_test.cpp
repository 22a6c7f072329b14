#include "common/datumi.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "greska.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"

using namespace veltrano;

namespace {

class Datumi : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setNowSource([] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); });
    }
    void TearDown() override { Clock::reset(); }
};

QString s(const char* tekst) {
    return QString::fromUtf8(tekst);
}

const char* const kGenitivi[] = {"siječnja", "veljače",   "ožujka",    "travnja",
                                 "svibnja",  "lipnja",    "srpnja",    "kolovoza",
                                 "rujna",    "listopada", "studenoga", "prosinca"};

}  // namespace

TEST_F(Datumi, DatesInWords) {
    const struct {
        const char* datum;
        const char* rijeci;
    } slucajevi[] = {
        {"02.01.2012", "2. siječnja 2012."},
        {"15.11.2023", "15. studenoga 2023."},
        {"01.02.2012", "1. veljače 2012."},
        {"29.02.2024", "29. veljače 2024."},
        {"31.12.2023", "31. prosinca 2023."},
        {"1.2.2012", "1. veljače 2012."},
        {" 05.07.2020 ", "5. srpnja 2020."},
        {"01.02.12", "1. veljače 2012."},
        {"", ""},
    };
    for (const auto& c : slucajevi) EXPECT_EQ(DatumRijecima(s(c.datum)), s(c.rijeci)) << c.datum;
    for (int m = 1; m <= 12; ++m) {
        const QString datum = QStringLiteral("10.%1.2021").arg(m, 2, 10, QChar(u'0'));
        const QString rijeci = DatumRijecima(datum);
        EXPECT_EQ(rijeci, QStringLiteral("10. %1 2021.").arg(s(kGenitivi[m - 1])));
        EXPECT_EQ(DatumRijeciUTocke(rijeci), datum + u'.');
        EXPECT_EQ(DatumRijeciUIso(rijeci), QStringLiteral("2021-%1-10").arg(m, 2, 10, QChar(u'0')));
    }
}

TEST_F(Datumi, AnInvalidDateIsNeverWrittenAsAnotherDate) {
    for (const char* t : {"30.02.2023", "31.04.2012", "abc", "12.13.2012", "1.2", "01-02-2012"}) {
        EXPECT_THROW(DatumRijecima(s(t)), Error) << t;
    }
    EXPECT_EQ(porukaGreske([] { DatumRijecima(s("30.02.2023")); }),
              s("'30.02.2023' nije ispravan datum."));
}

TEST_F(Datumi, WordsWithoutACheck) {
    EXPECT_EQ(DatumRijecimaBezProvjere(s("02.01.2012")), s("2. siječnja 2012."));
    EXPECT_EQ(DatumRijecimaBezProvjere(s("05.13.2012")), s("5.  2012."));
    EXPECT_EQ(DatumRijecimaBezProvjere(s("31.02.2012")), s("31. veljače 2012."));
    EXPECT_THROW(DatumRijecimaBezProvjere(s("ab.01.2012")), Error);
}

TEST_F(Datumi, WordsBackToDigits) {
    EXPECT_EQ(DatumRijeciUIso(s("2. siječnja 2012.")), s("2012-01-02"));
    EXPECT_EQ(DatumRijeciUIso(s("15. studenoga 2023.")), s("2023-11-15"));
    EXPECT_EQ(DatumRijeciUTocke(s("15. studenoga 2023.")), s("15.11.2023."));
    EXPECT_EQ(DatumRijeciUTocke(s("2. siječnja 2012.")), s("02.01.2012."));
    EXPECT_EQ(DatumRijeciUTocke(s("29. veljače 2024")), s("29.02.2024."));
    for (const char* t : {"2. foo 2012.", "31. veljače 2012.", "", "2 siječnja 2012.",
                          "2. siječnja 12.", "x. siječnja 2012."}) {
        EXPECT_THROW(DatumRijeciUIso(s(t)), Error) << t;
        EXPECT_THROW(DatumRijeciUTocke(s(t)), Error) << t;
    }
}

TEST_F(Datumi, IsoDatesForXml) {
    const struct {
        const char* datum;
        const char* iso;
    } slucajevi[] = {
        {"01.02.2012", "2012-02-01"}, {"1.2.2012", "2012-02-01"},   {"01.02.2012.", "2012-02-01"},
        {"29.02.2024", "2024-02-29"}, {"31.12.1999", "1999-12-31"}, {"1.12.2012.", "2012-12-01"},
    };
    for (const auto& c : slucajevi) EXPECT_EQ(DatumUIso(s(c.datum)), s(c.iso)) << c.datum;
    for (const char* t : {"29.02.2023", "", "1.2", "aa.bb.cccc", "32.1.2012"}) {
        EXPECT_THROW(DatumUIso(s(t)), Error) << t;
    }
}

TEST_F(Datumi, TekstUDatumReadsByPositionAndRefusesWhatIsNoDate) {
    EXPECT_EQ(TekstUDatum(s("01.02.12")), QDate(2012, 2, 1));
    EXPECT_EQ(TekstUDatum(s("01.02.2012")), QDate(2012, 2, 1));
    EXPECT_EQ(TekstUDatum(s("01/02/2012")), QDate(2012, 2, 1));
    EXPECT_EQ(TekstUDatum(s("01.02.2012.")), QDate(2012, 2, 1));
    EXPECT_EQ(TekstUDatum(s("29.02.2024")), QDate(2024, 2, 29));
    EXPECT_EQ(TekstUDatum(s("01.02.1999")), QDate(1999, 2, 1));
    EXPECT_EQ(TekstUDatum(s("")), QDate(2024, 3, 15));
    EXPECT_EQ(TekstUDatum(s(" ")), QDate(2024, 3, 15));
    EXPECT_EQ(TekstUDatum1900(s("")), QDate(1900, 1, 1));
    EXPECT_EQ(TekstUDatum1900(s("31.12.2023")), QDate(2023, 12, 31));
    for (const char* t : {"31.02.2012", "29.02.2023", "35.01.2012", "12.13.2012", "abc", "1.2.2012",
                          "01.02.20x2"}) {
        EXPECT_THROW(TekstUDatum(s(t)), Error) << t;
        EXPECT_THROW(TekstUDatum1900(s(t)), Error) << t;
    }
}

TEST_F(Datumi, TekstUDatumTockeReadsNumbersBetweenDots) {
    EXPECT_EQ(TekstUDatumTocke(s("")), QDate(1900, 1, 1));
    EXPECT_EQ(TekstUDatumTocke(s("1.2.2012")), QDate(2012, 2, 1));
    EXPECT_EQ(TekstUDatumTocke(s("01.02.2012.")), QDate(2012, 2, 1));
    for (const char* t : {"a.2.2012", "1.2", "31.2.2012", "1.1.70000", " "}) {
        EXPECT_THROW(TekstUDatumTocke(s(t)), Error) << t;
    }
}

TEST_F(Datumi, DatumIspravanAcceptsWhatTheDateFieldsAccept) {
    for (const char* t : {"01.02.2012", "1.2.2012", "29.02.2024", "01.02.12", " 01.02.2012"}) {
        EXPECT_TRUE(DatumIspravan(s(t))) << t;
    }
    for (const char* t :
         {"29.02.2023", "abc", "", "01-02-2012", "01.02", "01.02.2012.", "001.02.2012"}) {
        EXPECT_FALSE(DatumIspravan(s(t))) << t;
    }
    // Two-digit years fall within fifty years of this one.
    EXPECT_EQ(DatumRijecima(s("01.02.80")), s("1. veljače 1980."));
}

TEST(DatumiKalendar, DaysInAMonth) {
    const struct {
        int mjesec, godina, dana;
    } slucajevi[] = {
        {1, 2023, 31},  {2, 2023, 28}, {2, 2024, 29}, {2, 2000, 29}, {2, 1900, 28},
        {2, 2100, 28},  {4, 2024, 30}, {6, 2024, 30}, {9, 2024, 30}, {11, 2024, 30},
        {12, 2024, 31}, {0, 2024, 0},  {13, 2024, 0}, {-1, 2024, 0},
    };
    for (const auto& c : slucajevi) {
        EXPECT_EQ(DanaUMjesecu(c.mjesec, c.godina), c.dana) << c.mjesec << "/" << c.godina;
    }
}

TEST(DatumiKalendar, DaysAndMonthsBetween) {
    EXPECT_EQ(DanaIzmedju(s("01.01.2012"), s("01.03.2012")), s("60"));
    EXPECT_EQ(DanaIzmedju(s("01.03.2012"), s("01.01.2012")), s(""));
    EXPECT_EQ(DanaIzmedju(s("01.03.2012"), s("01.03.2012")), s("0"));
    EXPECT_EQ(DanaIzmedju(s("31.12.2023"), s("01.01.2024")), s("1"));
    EXPECT_EQ(DanaIzmedju(s("1.1.2012"), s("01.03.2012")), s(""));
    EXPECT_THROW(DanaIzmedju(s("30.02.2012"), s("01.03.2012")), Error);

    EXPECT_EQ(DanUGodini(QDate(2012, 1, 1)), 1);
    EXPECT_EQ(DanUGodini(QDate(2012, 12, 31)), 366);
    EXPECT_EQ(DanUGodini(QDate(2023, 12, 31)), 365);
    EXPECT_EQ(DanUGodini(QDate(2024, 3, 1)), 61);

    EXPECT_EQ(MjeseciIzmedju(QDate(2012, 1, 15), QDate(2011, 11, 10)), 3);
    EXPECT_EQ(MjeseciIzmedju(QDate(2012, 1, 5), QDate(2011, 11, 10)), 2);
    EXPECT_EQ(MjeseciIzmedju(QDate(2024, 3, 31), QDate(2024, 2, 29)), 2);
    EXPECT_EQ(MjeseciIzmedju(QDate(2024, 3, 31), QDate(2024, 3, 31)), 0);
}

TEST(DatumiKalendar, MonthNames) {
    const struct {
        const char* tekst;
        int mjesec;
    } slucajevi[] = {
        {"Siječanj", 1}, {"SIJ", 1}, {"sijecanj", 1},  {"Ozujak", 0},   {"Ožujak", 3},
        {"OŽUJKA", 3},   {"", 0},    {"prosinca", 12}, {"STUDENI", 11}, {"si", 0},
    };
    for (const auto& c : slucajevi) EXPECT_EQ(MjesecIzKratice(s(c.tekst)), c.mjesec) << c.tekst;
    EXPECT_EQ(NazivMjeseca(1), s("siječanj"));
    EXPECT_EQ(NazivMjeseca(3), s("ožujak"));
    EXPECT_EQ(NazivMjeseca(12), s("prosinac"));
    EXPECT_EQ(NazivMjeseca(0), s(""));
    EXPECT_EQ(NazivMjeseca(13), s(""));
}

TEST(DatumiKalendar, PartsOfADateText) {
    EXPECT_EQ(DanIzDatuma(s("05.07.2020")), s("5"));
    EXPECT_EQ(MjesecIzDatuma(s("05.07.2020")), s("7"));
    EXPECT_EQ(GodinaIzDatuma(s("05.07.2020")), s("2020"));
    EXPECT_EQ(DanIzDatuma(s("10.10.2020")), s("10"));
    EXPECT_EQ(MjesecIzDatuma(s("10.10.2020")), s("10"));
    EXPECT_EQ(DanIzDatuma(s("05")), s("5"));
    EXPECT_THROW(MjesecIzDatuma(s("05")), Error);
    EXPECT_THROW(GodinaIzDatuma(s("05.07")), Error);
}

TEST(DatumiKalendar, FileDate) {
    QTemporaryDir mapa;
    EXPECT_TRUE(DatumDatoteke(mapa.filePath(QStringLiteral("nema.txt"))).isNull());
    QFile f(mapa.filePath(QStringLiteral("ima.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QDateTime kada(QDate(2023, 5, 6), QTime(7, 8, 9));
    ASSERT_TRUE(f.setFileTime(kada, QFileDevice::FileModificationTime));
    f.close();
    EXPECT_EQ(DatumDatoteke(f.fileName()), kada);
}

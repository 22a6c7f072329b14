/*
 * Checks the rates a report window keeps in an ini file, and the submission stamp and compiler
 * name among its page A fields. A window fills its rate fields from the file at start, with a
 * default for a rate it finds no usable value for. Editing a field changes the rate in memory, and
 * the save button writes the file. Opening another window on the same folder is how the tests see
 * what was stored. The clock is set before a window is made, since the defaults and the stamp
 * depend on it.
 */
#include "forms/payroll/joppd/joppd_stope.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "forms/payroll/joppd/joppd_2015.h"
#include "platform/base/clock.h"
#include "platform/controls/controls.h"
#include "platform/text/text.h"

using namespace veltrano;
using joppd::Joppd2015;

// Only a declaration: the body is in another test source, and both have to be linked into one test
// program.
void PrintTo(const QString& s, std::ostream* os);

namespace {

QString s(const char* t) {
    return QString::fromUtf8(t);
}

// A report window on a fresh folder above the program, where the rates file
// lives in "LMR_JOPPD"; the clock stands at 15 March 2015, 9:05:07.
class Stope : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Clock::setNowSource([] { return QDateTime(QDate(2015, 3, 15), QTime(9, 5, 7)); });
    }
    // The time source is shared by the whole program, so it must not outlast the test.
    void TearDown() override { Clock::reset(); }

    // Each call makes a new window on the same folder, much like starting the program again. The
    // message hook is set before FormCreate so that complaints about the file are caught, and the
    // windows of one test share poruke.
    std::unique_ptr<Joppd2015> otvori() {
        auto j = std::make_unique<Joppd2015>(QString(), dir.path());
        j->postaviPoruke([this](const QString& t) { poruke << t; });
        j->FormCreate(QDate(2015, 3, 15));
        return j;
    }
    QString ini() const { return dir.filePath(s("LMR_JOPPD/JOPPD_stope.ini")); }
    void upisiIni(const QString& tekst) {
        ASSERT_TRUE(QDir().mkpath(dir.filePath(s("LMR_JOPPD"))));
        text::writeFileSafely(ini(), text::toCp1250OrThrow(tekst));
    }
    // Follows the order of poljaStopa(), as kZadano does, so an index means the same rate in both:
    // 2 is health, 9 is income tax and 10 is surtax.
    static QStringList tekstovi(Joppd2015& j) {
        QStringList t;
        for (const auto& p : joppd::poljaStopa())
            t << j.kontrole().get<AmountControl>(p.polje).text();
        return t;
    }
    static std::vector<long double> stope(const Joppd2015& j) {
        const joppd::StopeJoppd& st = j.stope();
        std::vector<long double> v;
        for (const auto& p : joppd::poljaStopa()) v.push_back(st.*p.stopa);
        return v;
    }
    static bool hint(Joppd2015& j) {
        return j.kontrole().get<CheckBoxControl>(s("cb_hint")).checked();
    }

    QTemporaryDir dir;
    QStringList poruke;
};

const QStringList kZadano = {s("20,00"), s("15,00"), s("13,00"), s("0,50"),  s("1,70"), s("20,00"),
                             s("15,00"), s("10,00"), s("0,20"),  s("40,00"), s("18,00")};
const std::vector<long double> kZadaneStope = {20, 15, 13, 0.5L, 1.7L, 20, 15, 10, 0.2L, 40, 18};

}  // namespace

TEST_F(Stope, WithoutUsableValuesTheFieldsShowTheDefaultsAndHintsStayShort) {
    const struct {
        const char* slucaj;
        const char* datoteka;  // nullptr: no file at all
    } cases[] = {
        {"no file", nullptr},
        {"empty file", ""},
        {"empty values",
         "[Stope]\r\nmax_propisana_stopa_MO_I_stupa=\r\nmax_stopa_zas_zdr_na_radu=  "
         "\r\n[Hint]\r\nTrajanje=\r\n"},
        {"other sections only", "[Ostalo]\r\nmax_propisana_stopa_ZO=7\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slucaj);
        QFile::remove(ini());
        if (c.datoteka) upisiIni(s(c.datoteka));
        auto j = otvori();
        EXPECT_EQ(tekstovi(*j), kZadano);
        EXPECT_EQ(stope(*j), kZadaneStope);
        EXPECT_FALSE(hint(*j));
        EXPECT_EQ(j->trajanjeOpisa(), joppd::kOpisKratko);
    }
    // An empty value counts as absent, and so does a key in another section: the 7 under [Ostalo]
    // leaves health at 13,00. None of these cases may bring a message, unlike a value that is not
    // a number.
    EXPECT_EQ(poruke, QStringList());
}

TEST_F(Stope, SavedRatesAndTheLongHintComeBackInTheNextWindow) {
    auto j = otvori();
    // The folder is made by the first save.
    ASSERT_FALSE(QDir(dir.filePath(s("LMR_JOPPD"))).exists());
    auto& mo = j->kontrole().get<AmountControl>(s("ce_max_propisana_stopa_MO_I_stupa"));
    mo.setText(s("19,5"));
    j->kontrole().get<AmountControl>(s("ce_max_st_dop_za_zap_invalid")).setText(s("0,1"));
    EXPECT_EQ(j->stope().moIStup, 19.5L);
    EXPECT_TRUE(j->bt_stope_spremiClick());
    // Ticking the hint box writes the file by itself: the save came before it, so the "DA"
    // expected below is from this line.
    j->kontrole().get<CheckBoxControl>(s("cb_hint")).setChecked(true);
    EXPECT_EQ(j->trajanjeOpisa(), joppd::kOpisDugo);
    EXPECT_EQ(poruke, QStringList());

    const QString tekst = text::fromCp1250(text::readFile(ini()));
    EXPECT_TRUE(tekst.contains(s("[Stope]\r\nmax_propisana_stopa_MO_I_stupa=19,50\r\n")));
    EXPECT_TRUE(tekst.contains(s("max_st_dop_za_zap_invalid=0,10\r\n")));
    EXPECT_TRUE(tekst.contains(s("[Hint]\r\nTrajanje=DA\r\n")));

    auto druga = otvori();
    QStringList ocekivano = kZadano;
    ocekivano[0] = s("19,50");
    ocekivano[8] = s("0,10");
    EXPECT_EQ(tekstovi(*druga), ocekivano);
    EXPECT_EQ(druga->stope().moIStup, 19.5L);
    EXPECT_EQ(druga->stope().zaposljavanjeInvalida, 0.1L);
    EXPECT_TRUE(hint(*druga));
    EXPECT_EQ(druga->trajanjeOpisa(), joppd::kOpisDugo);

    // Unticking keeps the rates and writes "NE".
    druga->kontrole().get<CheckBoxControl>(s("cb_hint")).setChecked(false);
    EXPECT_EQ(druga->trajanjeOpisa(), joppd::kOpisKratko);
    EXPECT_TRUE(text::fromCp1250(text::readFile(ini())).contains(s("Trajanje=NE")));
    EXPECT_EQ(tekstovi(*otvori()), ocekivano);
}

TEST_F(Stope, AFieldSetsItsRuleRateAndHoldsAtMostAHundred) {
    auto j = otvori();
    for (const auto& p : joppd::poljaStopa()) {
        SCOPED_TRACE(p.kljuc.toStdString());
        auto& c = j->kontrole().get<AmountControl>(p.polje);
        c.setText(s("12,34"));
        EXPECT_EQ(j->stope().*p.stopa, 12.34L);
        // 150 is cut to the limit, not refused, and both the field and the rate hold 100
        // afterwards.
        c.setText(s("150"));
        EXPECT_EQ(c.text(), s("100,00"));
        EXPECT_EQ(j->stope().*p.stopa, 100.0L);
    }
    EXPECT_EQ(j->kontrole().get<AmountControl>(s("ce_max_st_dop_za_zap_invalid")).hint(),
              s("Obvezu posebnog doprinosa za poticanje zapošljavanja osoba s invaliditetom \n"
                "imaju samo poslodavci s više od 20 zaposlenih, \na stopa je 0,1% ili 0,2%."));
}

TEST_F(Stope, AValueThatIsNoNumberGivesTheDefaultAndSaysWhere) {
    upisiIni(
        s("[Stope]\r\nmax_propisana_stopa_ZO=trinaest\r\nmax_propisana_stopa_poreza_dohodak="
          "35\r\n"));
    auto j = otvori();
    QStringList ocekivano = kZadano;
    // The 35 after the bad line is still used, so one unreadable value costs only its own rate,
    // and health stays at 13,00.
    ocekivano[9] = s("35,00");
    EXPECT_EQ(tekstovi(*j), ocekivano);
    ASSERT_EQ(poruke.size(), 1);
    EXPECT_TRUE(poruke[0].contains(ini())) << poruke[0].toStdString();
    EXPECT_TRUE(poruke[0].contains(s("max_propisana_stopa_ZO"))) << poruke[0].toStdString();
}

TEST_F(Stope, AFailedWriteSaysWhichFileAndTheFieldsKeepTheirValues) {
    const struct {
        const char* slucaj;
        const char* datoteka;  // a file made where the folder or the rates file should be
        bool mapa;
    } cases[] = {
        {"a file where the folder goes", "LMR_JOPPD", false},
        {"a folder where the file goes", "LMR_JOPPD/JOPPD_stope.ini", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slucaj);
        // The first case leaves a plain file where the second needs a folder. removeRecursively
        // clears a folder and QFile::remove a file, so the two calls cover either leftover.
        QDir(dir.filePath(s("LMR_JOPPD"))).removeRecursively();
        QFile::remove(dir.filePath(s("LMR_JOPPD")));
        if (c.mapa) {
            ASSERT_TRUE(QDir().mkpath(dir.filePath(s(c.datoteka))));
        } else {
            QFile f(dir.filePath(s(c.datoteka)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        auto j = otvori();
        // Drops whatever the opening said about the blocked path, so that only the messages of the
        // save are counted.
        poruke.clear();
        j->kontrole().get<AmountControl>(s("ce_max_propisana_stopa_ZO")).setText(s("12"));
        EXPECT_FALSE(j->bt_stope_spremiClick());
        ASSERT_EQ(poruke.size(), 1);
        EXPECT_TRUE(poruke[0].startsWith(s("Stope nisu spremljene."))) << poruke[0].toStdString();
        EXPECT_TRUE(poruke[0].contains(ini())) << poruke[0].toStdString();
        EXPECT_EQ(j->kontrole().get<AmountControl>(s("ce_max_propisana_stopa_ZO")).text(),
                  s("12,00"));
        EXPECT_EQ(j->stope().zo, 12.0L);

        // The box writes to the same blocked path, so it adds the second message. The long hint
        // applies in this window all the same, just as the rate 12 did.
        j->kontrole().get<CheckBoxControl>(s("cb_hint")).setChecked(true);
        ASSERT_EQ(poruke.size(), 2);
        EXPECT_TRUE(poruke[1].contains(ini())) << poruke[1].toStdString();
        EXPECT_EQ(j->trajanjeOpisa(), joppd::kOpisDugo);
    }
}

TEST_F(Stope, TheSubmissionStampAndTheCompilerFollowPageAsOtherFields) {
    auto j = otvori();
    ControlRegistry& k = j->kontrole();
    // The window starts with today and the time it was made.
    EXPECT_EQ(j->tekst(s("jpd_1_65_datum")), s("2015-03-15"));
    EXPECT_EQ(j->tekst(s("jpd_1_65")), s("2015-03-15T09:05:07"));

    // Changing one half of the stamp keeps the other: the new date goes with the old 09:05:07, and
    // the new time below goes with 2024-02-01.
    k.get<DateControl>(s("de_pdvs_jpd_1_65_datum")).setDate(QDate(2024, 2, 1));
    EXPECT_EQ(j->tekst(s("jpd_1_65_datum")), s("2024-02-01"));
    EXPECT_EQ(j->tekst(s("jpd_1_65")), s("2024-02-01T09:05:07"));
    k.get<DateControl>(s("jpd_1_65_vrijeme")).setTime(QTime(23, 0, 1));
    EXPECT_EQ(j->tekst(s("jpd_1_65")), s("2024-02-01T23:00:01"));
    // The time joins the date kept in `jpd_1_65_datum`, as a document left it.
    j->upisi(s("jpd_1_65_datum"), s("2023-12-31"));
    k.get<DateControl>(s("jpd_1_65_vrijeme")).setTime(QTime(7, 8, 9));
    EXPECT_EQ(j->tekst(s("jpd_1_65")), s("2023-12-31T07:08:09"));

    j->upisi(s("jpd_1_67"), s("Ana"));
    j->upisi(s("jpd_1_68"), s("Đurić"));
    EXPECT_EQ(j->tekst(s("jpd_1_66")), s("Ana Đurić"));
}

// A new rates file takes health and surtax from the year's payroll rules
// from 2024; a file that holds its own rates is read as it is, never
// rewritten, and a rate reads the same typed with "." or ",".
TEST_F(Stope, From2024ANewFileTakesTheYearsHealthRateAndNoSurtax) {
    // Replaces the 2015 time from SetUp, and has to come before otvori because the year decides
    // the defaults: 16,50 and 0,00 here, against 13,00 and 18,00 in 2015.
    Clock::setNowSource([] { return QDateTime(QDate(2025, 6, 15), QTime(9, 0)); });
    auto j = otvori();
    EXPECT_EQ(tekstovi(*j)[2], s("16,50"));
    EXPECT_EQ(tekstovi(*j)[10], s("0,00"));
    EXPECT_DOUBLE_EQ(double(j->stope().zo), 16.5);
    EXPECT_DOUBLE_EQ(double(j->stope().prirez), 0);
    EXPECT_FALSE(QFileInfo::exists(ini())) << "nothing is written at start";

    // The file gives health alone. Its 15 wins over the year's 16,50, while surtax, absent from
    // the file, still takes the year's 0,00, so the choice is made rate by rate.
    upisiIni(s("[Stope]\r\nmax_propisana_stopa_ZO=15\r\n"));
    const QByteArray prije = text::readFile(ini());
    j = otvori();
    EXPECT_EQ(tekstovi(*j)[2], s("15,00"));
    EXPECT_EQ(tekstovi(*j)[10], s("0,00"));
    EXPECT_EQ(text::readFile(ini()), prije);
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();

    for (const char* upisano : {"16.5", "16,5"}) {
        SCOPED_TRACE(upisano);
        auto& zo = j->kontrole().get<AmountControl>(s("ce_max_propisana_stopa_ZO"));
        zo.setValue(*zo.read(s(upisano)));
        EXPECT_DOUBLE_EQ(double(j->stope().zo), 16.5);
    }
}

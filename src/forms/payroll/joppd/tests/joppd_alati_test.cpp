/*
 * Runs the report's tools through the same buttons, combos and fields a user has: contributions,
 * tax, quick sums, clients, countries, line list, literature and examples. The fixture supplies
 * the data from outside, as callbacks for annexes, countries and clients and as a folder with the
 * rule tables, and these must be in place before FormCreate, which already fills the combos and
 * the examples page. Most tests type the inputs of a calculation, click its button and compare the
 * written points and the messages. Where nothing may be written, a marker value is typed first and
 * must survive.
 */
#include "forms/payroll/joppd/joppd_alati.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "common/klijent.h"
#include "common/okvir_obveznik.h"
#include "forms/payroll/joppd/joppd_2015.h"
#include "forms/payroll/joppd/joppd_godine.h"
#include "forms/payroll/joppd/joppd_prilozi.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_datoteka.h"

using namespace veltrano;
using joppd::AlatiJoppd;
using joppd::Joppd2015;
using joppd::PorukaNemaDoprinosa;
using joppd::PorukaNemaPoreza;
using joppd::PriloziJoppd;

// PrintTo for QString comes with the annex window's tests.
void PrintTo(const QString& s, std::ostream* os);

namespace {

using S = QString;

// The list is first made as long as the number of columns, since the assignments below need their
// places to exist. Address and e-mail are the same for every client; kind, names and OIB are what
// the tests tell them apart by.
TKlijent klijent(const QString& vrsta, const QString& naziv, const QString& ime,
                 const QString& prezime, const QString& oib) {
    TKlijent k;
    k.stupci = QStringList(TKlijent::BrojStupaca, QString());
    k.stupci[TKlijent::Vrsta] = vrsta;
    k.stupci[TKlijent::Naziv] = naziv;
    k.stupci[TKlijent::Ime] = ime;
    k.stupci[TKlijent::Prezime] = prezime;
    k.stupci[TKlijent::Mjesto] = S("Zagreb");
    k.stupci[TKlijent::Ulica] = S("Ilica");
    k.stupci[TKlijent::Broj] = S("12");
    k.stupci[TKlijent::Email] = S("ured@primjer.hr");
    k.stupci[TKlijent::Oib] = oib;
    return k;
}

// A report with its tools on a fresh data folder: the annexes shipped with
// the program, a small country table, an examples folder of its own and a
// client database of two firms and two persons.
class Alati : public ::testing::Test {
protected:
    // The order matters: annexes, countries, clients and the folder of tables are prepared before
    // otvori(), because creating the window already reads them.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        prilozi.FormCreate();
        ASSERT_TRUE(prilozi.porukaUcitavanja().isEmpty())
            << prilozi.porukaUcitavanja().toStdString();
        drzave.setCell(0, 0, S("Afganistan"));
        drzave.setCell(1, 0, S("004"));
        drzave.setCell(0, 1, S("Njemačka"));
        drzave.setCell(1, 1, S("276"));
        drzave.setCell(0, 2, S("Slovenija"));
        drzave.setCell(1, 2, S("705"));
        klijenti = {
            klijent(TKlijent::Drustvo(), S("Alfa d.o.o."), {}, {}, S(" 12345678903 ")),
            klijent(TKlijent::Osoba(), S("Horvat Ana"), S("Ana"), S("Horvat"), S("69435151530")),
            klijent(TKlijent::Drustvo(), S("Beta d.d."), {}, {}, S("94577403194")),
            klijent(TKlijent::Osoba(), S("Kovač Ivo"), S("Ivo"), S("Kovač"), S("00000000001")),
        };
        // The source returns the list as it is at the moment of the call, so a client added later
        // in a test appears once the combos are filled again.
        postaviIzvorKlijenata([this] { return klijenti; });
        // A folder of the test's own, so an examples list can be written without touching the
        // shipped one. Only the two rule tables are copied; Primjeri.txt is absent until a test
        // writes it.
        vk = dir.path() + S("/VK");
        QDir().mkpath(vk + S("/Primjeri"));
        for (const char* ime : {"/JOPPD_osnovice.txt", "/JOPPD_porez.txt"})
            QFile::copy(S(VK_DIR) + S(ime), vk + S(ime));
        otvori();
    }
    // The client source is set through a free function and so outlives a single test. It refers to
    // this fixture and has to be taken away before the fixture is destroyed.
    void TearDown() override { postaviIzvorKlijenata(nullptr); }

    // Opens a new window on the same folder. Without arguments it gets the three countries of the
    // fixture; a test may pass its own table, or false to have the callback answer with no table
    // at all.
    void otvori(const Grid* tablicaDrzava = nullptr, bool saDrzavama = true) {
        j = std::make_unique<Joppd2015>(QString(), dir.path());
        j->postaviPoruke([this](const QString& t) { poruke << t; });
        AlatiJoppd& a = j->alati();
        a.postaviMapuVK(vk);
        a.postaviPriloge([this](int p) -> const Grid* { return &prilozi.grid(p); });
        const Grid* d = tablicaDrzava ? tablicaDrzava : &drzave;
        a.postaviDrzave([d, saDrzavama]() -> const Grid* { return saDrzavama ? d : nullptr; });
        // The tools fill what they are asked to; the automatic amounts would
        // reset the lines these tests type, which fit no code group.
        k().get<CheckBoxControl>(S("cb_automatika")).setChecked(false);
        // Comes last because creation fills the client, country and example controls from the
        // sources given above. A test that writes its own examples list must call otvori() again
        // for it to be seen.
        j->FormCreate(QDate(2015, 3, 15));
    }
    ControlRegistry& k() { return j->kontrole(); }
    AlatiJoppd& a() { return j->alati(); }
    QString t(const char* polje) { return j->tekst(S(polje)); }
    void u(const char* polje, const QString& tekst) { j->upisi(S(polje), tekst); }
    // Two functions share the name: with one argument it reads the amount of a page-B column, with
    // two it writes it. Both work on the number in the control, so no formatted text is involved.
    long double iznos(int polje) {
        return k().get<AmountControl>(Joppd2015::poljeB(polje)).value();
    }
    void iznos(int polje, long double v) {
        k().get<AmountControl>(Joppd2015::poljeB(polje)).setValue(v);
    }
    void klik(const char* gumb) { k().get<ButtonControl>(S(gumb)).click(); }
    ComboControl& cb(const char* ime) { return k().get<ComboControl>(S(ime)); }
    Grid& grid(const char* ime) { return k().get<GridControl>(S(ime)).grid(); }
    // The description of a code in an annex list (page 0 to 2).
    QString opis(int stranica, const char* oznaka) {
        // Finds the expected description in the annex itself, so the tests need not repeat its
        // wording. The codes are compared after trimming, as the table may pad them.
        const Grid& g = prilozi.grid(stranica);
        for (int r = g.fixedRows(); r < g.rowCount(); ++r)
            if (g.cell(0, r).trimmed() == S(oznaka)) return g.cell(1, r);
        // ADD_FAILURE marks the test as failed and goes on, which ASSERT could not do here: it
        // returns without a value and this function has to return one.
        ADD_FAILURE() << oznaka;
        return {};
    }
    // "Primjeri.txt" of the test's examples folder: a header and the rows.
    void primjeri(const std::vector<QStringList>& redovi) {
        // One row more than the examples, for the headings. A list shorter than nine entries
        // leaves its remaining cells empty, which the tests use for examples with missing data.
        Grid g(9, static_cast<int>(redovi.size()) + 1);
        const QStringList zaglavlje{S("Naziv"),       S("Opis"),       S("Vrsta"),
                                    S("Podnositelj"), S("Stjecatelj"), S("Primitak"),
                                    S("Redaka"),      S("Datum"),      S("PDF")};
        for (int c = 0; c < 9; ++c) g.setCell(c, 0, zaglavlje[c]);
        for (size_t r = 0; r < redovi.size(); ++r)
            for (int c = 0; c < redovi[r].size(); ++c)
                g.setCell(c, static_cast<int>(r) + 1, redovi[r][c]);
        GridDatoteka::save(g, vk + S("/Primjeri.txt"));
    }

    QTemporaryDir dir;
    QString vk;
    // Reads the annexes shipped with the program, unlike the window's tools, which work in the
    // temporary folder.
    PriloziJoppd prilozi{S(VK_DIR)};
    Grid drzave{2, 3};
    std::vector<TKlijent> klijenti;
    std::unique_ptr<Joppd2015> j;
    QStringList poruke;
};

}  // namespace

// Pension contributions stop at the year's highest base, the others take the whole amount. For
// March 2015 the expected 9,531.60 is 20 % of 47,658.00; with the second pillar it splits into 15
// %, 7,148.70, and 5 %, 2,382.90. Health stays at 15 % of the full 50,000.00, 7,500.00. For May
// 2025, 15 % of 10,788.00 gives 1,618.20, while health takes 16.5 % of all 12,000.00.
TEST_F(Alati, PensionAndOtherContributionsFollowTheRulesOfTheYearOfPoint10_1) {
    const struct {
        const char* datum;
        long double osnovica;
        bool drugiStup;
        long double c121, c122, c123, c124, c125;
    } cases[] = {
        {"01.03.2015", 50000.00L, true, 7148.70L, 2382.90L, 7500.00L, 250.00L, 850.00L},
        {"01.03.2013", 50000.00L, true, 7080.30L, 2360.10L, 7500.00L, 250.00L, 850.00L},
        // Without the second pillar the whole 20 % goes to the first.
        {"01.03.2015", 50000.00L, false, 9531.60L, 0.00L, 7500.00L, 250.00L, 850.00L},
        // Below the limit the base itself; each rounded to cents.
        {"01.01.2015", 5432.11L, true, 814.82L, 271.61L, 814.82L, 27.16L, 92.35L},
        // From 2024 the year's row: health 16.5 %, no 12.4 and 12.5, the
        // pension base up to 10,788.00 in 2025 and 11,958.00 in 2026.
        {"01.05.2025", 2000.00L, true, 300.00L, 100.00L, 330.00L, 0.00L, 0.00L},
        {"01.05.2025", 12000.00L, true, 1618.20L, 539.40L, 1980.00L, 0.00L, 0.00L},
        {"01.01.2026", 3000.00L, true, 450.00L, 150.00L, 495.00L, 0.00L, 0.00L},
        {"01.01.2026", 15000.00L, false, 2391.60L, 0.00L, 2475.00L, 0.00L, 0.00L},
        // 2016 to 2023 by the rows of those years: the cap of the year, and
        // from 2019 health 16.5 % without 12.4 and 12.5.
        {"01.06.2016", 50000.00L, true, 7233.30L, 2411.10L, 7500.00L, 250.00L, 850.00L},
        {"01.06.2018", 50000.00L, true, 7218.00L, 2406.00L, 7500.00L, 250.00L, 850.00L},
        {"01.06.2019", 10000.00L, true, 1500.00L, 500.00L, 1650.00L, 0.00L, 0.00L},
        {"01.06.2022", 60000.00L, false, 11444.40L, 0.00L, 9900.00L, 0.00L, 0.00L},
        {"01.06.2023", 1000.00L, true, 150.00L, 50.00L, 165.00L, 0.00L, 0.00L},
        // Low pay from 2024: the pillar I base less the relief, 300.00 up to
        // 700.00 and half of what the pay lacks to 1,300.00 above.
        {"01.01.2024", 840.00L, true, 91.50L, 42.00L, 138.60L, 0.00L, 0.00L},
        {"01.01.2024", 600.00L, false, 60.00L, 0.00L, 99.00L, 0.00L, 0.00L},
        {"01.01.2026", 1050.00L, true, 138.75L, 52.50L, 173.25L, 0.00L, 0.00L},
        {"01.01.2026", 1300.00L, true, 195.00L, 65.00L, 214.50L, 0.00L, 0.00L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.datum) + " " + std::to_string(double(c.osnovica)));
        // The date of point 10.1 picks the row of rules, so it is typed before the click; the
        // check box decides whether the 20 % is split between the two pillars.
        u("j_1_13", S(c.datum));
        iznos(16, c.osnovica);
        k().get<CheckBoxControl>(S("cb_ii_stup")).setChecked(c.drugiStup);
        klik("Button8");
        EXPECT_DOUBLE_EQ(double(iznos(17)), double(c.c121));
        EXPECT_DOUBLE_EQ(double(iznos(18)), double(c.c122));
        EXPECT_DOUBLE_EQ(double(iznos(19)), double(c.c123));
        EXPECT_DOUBLE_EQ(double(iznos(20)), double(c.c124));
        EXPECT_DOUBLE_EQ(double(iznos(21)), double(c.c125));
    }
    // None of the years in the table may bring a message; one gathered in any case of the loop
    // shows up here.
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

// The relief lowers the base of 12.1 only: point 12.9, the special
// contribution for employing persons with disabilities, keeps what was typed.
TEST_F(Alati, TheReliefLowers12_1AndLeavesPoint12_9) {
    // A marker: 7.00 in point 12.9 must still be there after the click, which writes only its own
    // points.
    iznos(25, 7);
    u("j_1_13", S("01.01.2024"));
    // The pay lacks 460.00 to 1,300.00, so the relief is half of that, 230.00. 15 % of the
    // remaining 610.00 is 91.50, while the second pillar takes 5 % of the full 840.00, which is
    // 42.00.
    iznos(16, 840);
    k().get<CheckBoxControl>(S("cb_ii_stup")).setChecked(true);
    klik("Button8");
    EXPECT_EQ(k().get<AmountControl>(Joppd2015::poljeB(17)).text(), S("91,50"));
    EXPECT_EQ(k().get<AmountControl>(Joppd2015::poljeB(18)).text(), S("42,00"));
    EXPECT_EQ(k().get<AmountControl>(Joppd2015::poljeB(25)).text(), S("7,00"));
}

// A year without rules says so and writes nothing: no other year's base or
// rates stand in for it.
TEST_F(Alati, AYearWithoutRulesLeavesTheContributionsAndTheTaxAsTheyWere) {
    iznos(16, 10000);
    iznos(30, 6000);
    // Small different numbers stand in the result fields beforehand. A button that refuses has to
    // leave them as they are, and a written zero would show up as clearly as a wrong amount.
    for (int p = 17; p <= 21; ++p) iznos(p, 1);
    iznos(31, 2);
    iznos(32, 3);
    // The date picker wrote today's date at creation.
    EXPECT_EQ(t("j_1_13"), S("15.03.2015"));
    u("j_1_13", S(""));
    klik("Button8");
    EXPECT_EQ(poruke, QStringList{S("Potrebno je popuniti točku 10.1. Razdoblje obračuna od")});
    // Each case has one message for the contributions button and one for the tax button, since
    // they read different dates: point 10.1 and the report's date. For the unreadable date the
    // first quotes the text, while the second asks for the report's date as if it were missing.
    const struct {
        const char* datum;
        QString poruka8, poruka6;
    } slucajevi[] = {
        {"15.01.2000", PorukaNemaDoprinosa(2000), PorukaNemaPoreza(2000)},
        {"15.01.2030", PorukaNemaDoprinosa(2030), PorukaNemaPoreza(2030)},
        {"01.03.ab15", S("Točka 10.1. \"01.03.ab15\" nije datum oblika DD.MM.GGGG."),
         S("Potrebno je popuniti datum izvješća (I. Izvješće na dan): porez se računa po "
           "propisima dana isplate.")},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.datum);
        u("j_1_13", S(c.datum));
        u("jpd_1_1", S(c.datum));
        // Cleared after the dates are typed and before the clicks, so the comparison sees only the
        // two buttons' messages, in the order of the clicks.
        poruke.clear();
        klik("Button8");
        klik("Button6");
        EXPECT_EQ(poruke, QStringList({c.poruka8, c.poruka6}));
        for (int p = 17; p <= 21; ++p) EXPECT_EQ(double(iznos(p)), 1.0) << p;
        EXPECT_EQ(double(iznos(31)), 2.0);
        EXPECT_EQ(double(iznos(32)), 3.0);
    }
    EXPECT_TRUE(PorukaNemaDoprinosa(2030).contains(S("2030.")));
}

// The tax of point 14.1 by the law of the payment day, the report's date:
// each period's brackets with the surtax of the field before 2024.
TEST_F(Alati, TaxByTheBracketsOfThePaymentDayAndSurtaxAtTheRateOfTheField) {
    // Each bracket taxes only its own part. For 20,000.00 in March 2015: 12 % of 2,200.00 is
    // 264.00, 25 % of the next 11,000.00 is 2,750.00 and 40 % of the last 6,800.00 is 2,720.00,
    // together 5,734.00; the surtax of 18 % on that is 1,032.12. A zero or negative base gives
    // zero for both.
    const struct {
        const char* dan;
        long double osnovica, prirez, porez, iznosPrireza;
    } cases[] = {
        // 2015 and 2016: 12 % up to 2,200.00, 25 % to 13,200.00, 40 % above.
        {"15.03.2015", 20000.00L, 18, 5734.00L, 1032.12L},
        {"15.03.2015", 2200.00L, 18, 264.00L, 47.52L},
        {"10.06.2016", 5400.00L, 18, 1064.00L, 191.52L},
        {"10.06.2016", 0.00L, 18, 0.00L, 0.00L},
        {"10.06.2016", -500.00L, 18, 0.00L, 0.00L},
        // 2017 and 2018: 24 % up to 17,500.00, 36 % above.
        {"10.02.2017", 20000.00L, 18, 5100.00L, 918.00L},
        {"10.02.2018", 1234.57L, 10, 296.30L, 29.63L},
        // 2019 and 2020: the limit 30,000.00; 2021 to 2022: 20 and 30 %.
        {"10.02.2019", 31000.00L, 12, 7560.00L, 907.20L},
        {"10.02.2021", 31000.00L, 0, 6300.00L, 0.00L},
        // 2023 in euro: 20 % up to 3,981.69.
        {"10.02.2023", 4000.00L, 0, 801.83L, 0.00L},
        // The older law: 2003, 2005 (four rates), July 2008, July 2010,
        // March 2012 and the change of 2015.
        {"15.05.2003", 10000.00L, 0, 2375.00L, 0.00L},
        {"15.05.2005", 25000.00L, 0, 7890.00L, 0.00L},
        {"15.06.2008", 4000.00L, 0, 680.00L, 0.00L},
        {"15.07.2008", 4000.00L, 0, 640.00L, 0.00L},
        {"15.07.2010", 4000.00L, 0, 532.00L, 0.00L},
        {"15.02.2012", 4000.00L, 0, 532.00L, 0.00L},
        {"15.03.2012", 4000.00L, 0, 714.00L, 0.00L},
        {"15.12.2014", 10000.00L, 0, 2394.00L, 0.00L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dan) + " " + std::to_string(double(c.osnovica)));
        // The whole date counts and not just its year: 4,000.00 gives 680.00 in June 2008 but
        // 640.00 in July, and 532.00 in February 2012 but 714.00 in March.
        u("jpd_1_1", S(c.dan));
        iznos(30, c.osnovica);
        // The surtax rate is a percentage in a field of its own and is applied to the computed
        // tax, not to the base.
        k().get<AmountControl>(S("ce_prirez")).setValue(c.prirez);
        klik("Button6");
        EXPECT_DOUBLE_EQ(double(iznos(31)), double(c.porez));
        EXPECT_DOUBLE_EQ(double(iznos(32)), double(c.iznosPrireza));
    }
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

// From 2024 the tax takes the lower and higher rate of the municipality of
// point 2 in force on the payment day with the year's monthly limit, and
// there is no surtax. A December salary paid in January takes January's law.
TEST_F(Alati, From2024TheTaxTakesTheRatesOfTheMunicipalityOfPoint2) {
    // The towns' table keeps the name in column 1 and the code in column 3 under a heading row.
    // Its codes have no leading zero, so the typed 01333 has to match 1333.
    Grid gradovi(4, 3);
    gradovi.setFixedRows(1);
    gradovi.setCell(1, 1, S("Zagreb"));
    gradovi.setCell(3, 1, S("1333"));
    gradovi.setCell(1, 2, S("Sveta Nedelja (Samobor)"));
    gradovi.setCell(3, 2, S("4367"));
    j->postaviGradove([&]() -> const Grid* { return &gradovi; });
    // The period and the payment day are separate on purpose of the last two rows. Paid on 15
    // January 2025, 9,527.99 gives 23.6 % of 5,000.00 plus 35.4 % of 4,527.99, 2,782.91. Paid in
    // December 2024, the lower rate covers only 4,200.00, which gives 2,877.31.
    const struct {
        const char* razdoblje;
        const char* dan;
        const char* sifra;
        long double osnovica, porez;
    } cases[] = {
        // Zagreb 23 % and 33 % above 5,000.00; Sveta Nedelja 18 % and 28 %.
        {"01.05.2025", "15.05.2025", "01333", 6000.00L, 1480.00L},
        {"01.05.2025", "15.05.2025", "01333", 1000.00L, 230.00L},
        {"01.05.2025", "15.05.2025", "04367", 6000.00L, 1180.00L},
        {"01.05.2025", "15.05.2025", "04367", 5000.00L, 900.00L},
        // December 2024 paid in January 2025: 5,000.00 of 2025 at Zagreb's
        // 23.6 and 35.4 %, in force until the lowered rates of March 2025.
        {"01.12.2024", "15.01.2025", "01333", 9527.99L, 2782.91L},
        {"01.12.2024", "15.12.2024", "01333", 9527.99L, 2877.31L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sifra) + " " + c.dan);
        u("j_1_13", S(c.razdoblje));
        u("jpd_1_1", S(c.dan));
        u("j_1_1", S(c.sifra));
        iznos(30, c.osnovica);
        // A surtax left over from before: the click has to write 0 over it, not merely leave the
        // point alone.
        iznos(32, 99);
        klik("Button6");
        EXPECT_DOUBLE_EQ(double(iznos(31)), double(c.porez));
        EXPECT_EQ(double(iznos(32)), 0.0) << "no surtax from 2024";
    }
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    // First a valid result of 900.00, 18 % of 5,000.00, then a code the table does not have. The
    // message names that code and the earlier tax stays, so no other town's rates are used in its
    // place.
    u("jpd_1_1", S("15.05.2025"));
    iznos(30, 5000);
    u("j_1_1", S("04367"));
    klik("Button6");
    u("j_1_1", S("01111"));
    klik("Button6");
    ASSERT_EQ(poruke.size(), 1);
    EXPECT_TRUE(poruke[0].contains(S("\"01111\""))) << poruke[0].toStdString();
    EXPECT_DOUBLE_EQ(double(iznos(31)), 900.00);
}

// All inputs are typed before the loop, and the buttons write into other points than these, so no
// click disturbs the next one. Point 28 gets 10,000.00 − 250.00 − 2,000.00 = 7,750.00. Point 36
// also loses the tax and surtax and gains the 300.00: 7,129.60.
TEST_F(Alati, TheQuickSumsWriteTheirPoint) {
    iznos(15, 10000.00L);
    iznos(17, 1500.00L);
    iznos(18, 500.00L);
    iznos(26, 250.00L);
    iznos(27, 2000.00L);
    iznos(31, 780.00L);
    iznos(32, 140.40L);
    iznos(34, 300.00L);
    const struct {
        const char* gumb;
        int polje;
        long double ocekivano;
    } cases[] = {
        {"bt_12", 16, 10000.00L},
        {"Button2", 37, 10000.00L},
        {"Button5", 28, 7750.00L},
        {"Button7", 36, 10000.00L - 250 - 2000 - 780 - 140.40L + 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gumb);
        klik(c.gumb);
        EXPECT_DOUBLE_EQ(double(iznos(c.polje)), double(c.ocekivano));
    }
}

// The button's caption chooses the calculation. With "12.1+12.2" it adds the two pension
// contributions, 1,200.00 + 400.00 = 1,600.00.
TEST_F(Alati, TheExpenseButtonAddsThePensionContributionsOrTakesItsRateOfPoint12) {
    auto& gumb = k().get<ButtonControl>(S("bt_13_2"));
    iznos(16, 8000.00L);
    iznos(17, 1200.00L);
    iznos(18, 400.00L);
    ASSERT_EQ(gumb.caption(), S("12.1+12.2"));
    klik("bt_13_2");
    EXPECT_EQ(double(iznos(27)), 1600.0);

    // With a caption of this form the rate is taken from the text, decimal comma included, and
    // applied to point 12: 8,000.00 × 10.75 / 100 = 860.00. Changing the caption therefore changes
    // the amount.
    gumb.setCaption(S("12×10,75/100"));
    klik("bt_13_2");
    EXPECT_EQ(double(iznos(27)), 860.0);
    // 1.234,56 × 10,75 % = 132,7152, which the field rounds to cents.
    iznos(16, 1234.56L);
    klik("bt_13_2");
    EXPECT_DOUBLE_EQ(double(iznos(27)), 132.72);
    // A base of zero still writes its result: the 132.72 of the click before has to be replaced by
    // 0.
    iznos(16, 0);
    klik("bt_13_2");
    EXPECT_EQ(double(iznos(27)), 0.0);
}

// Point 6.2 is looked at between the two clicks, because a button that filled both points at once
// would pass if only the end were checked.
TEST_F(Alati, TheZeroCodeButtonsFillPoints6_1And6_2) {
    klik("Button3");
    EXPECT_EQ(t("j_1_5"), S("0000"));
    EXPECT_EQ(t("j_1_6"), S(""));
    klik("Button4");
    EXPECT_EQ(t("j_1_6"), S("0000"));
}

// Combos 1 and 2 fill the submitter from firms and from persons, 3 and 4 do the same for the
// payer. Persons are listed as surname / first name, and the fields receive the two parts
// separately. Choosing a firm empties the person of the same party and the other way round.
TEST_F(Alati, ClientCombosListFirmsAndPersonsAndFillThePartyTheyStandFor) {
    EXPECT_EQ(cb("cb_baza_1").items().size(), 2u);
    EXPECT_EQ(cb("cb_baza_1").items()[1].text, S("Beta d.d."));
    EXPECT_EQ(cb("cb_baza_3").items()[0].text, S("Alfa d.o.o."));
    ASSERT_EQ(cb("cb_baza_2").items().size(), 2u);
    EXPECT_EQ(cb("cb_baza_2").items()[0].text, S("Horvat / Ana"));
    EXPECT_EQ(cb("cb_baza_4").items()[1].text, S("Kovač / Ivo"));

    // A person as the submitter: first name and surname, and no firm name.
    u("jpd_1_4", S("Stara firma d.o.o."));
    // The old firm name typed just before must disappear, which shows that choosing a person
    // clears it and does not only fill the name fields.
    cb("cb_baza_2").userSelect(0);
    EXPECT_EQ(t("jpd_1_72"), S("Ana"));
    EXPECT_EQ(t("jpd_1_73"), S("Horvat"));
    EXPECT_EQ(t("jpd_1_4"), S(""));
    EXPECT_EQ(t("jpd_1_7"), S("69435151530"));
    EXPECT_EQ(t("jpd_1_5"), S("Zagreb"));
    EXPECT_EQ(t("jpd_1_15"), S("Ilica"));
    EXPECT_EQ(t("jpd_1_16"), S("12"));
    EXPECT_EQ(t("jpd_1_6"), S("ured@primjer.hr"));

    // A firm as the submitter: its name, the OIB trimmed, the person gone.
    cb("cb_baza_1").userSelect(0);
    EXPECT_EQ(t("jpd_1_4"), S("Alfa d.o.o."));
    // The database holds this OIB with a space on each side; the field has to get the eleven
    // digits alone.
    EXPECT_EQ(t("jpd_1_7"), S("12345678903"));
    EXPECT_EQ(t("jpd_1_72"), S(""));
    EXPECT_EQ(t("jpd_1_73"), S(""));

    // The payer: a firm, then a person in its place.
    u("jpd_1_8", S("7"));
    // Code 7, typed just above, opens the payer's side and ties page B's OIB to the payer, so
    // choosing the firm also changes j_1_B_I.
    cb("cb_baza_3").userSelect(1);
    EXPECT_EQ(t("jpd_1_9"), S("Beta d.d."));
    EXPECT_EQ(t("jpd_1_12"), S("94577403194"));
    EXPECT_EQ(t("jpd_1_10"), S("Zagreb"));
    EXPECT_EQ(t("jpd_1_17"), S("Ilica"));
    EXPECT_EQ(t("jpd_1_18"), S("12"));
    EXPECT_EQ(t("jpd_1_11"), S("ured@primjer.hr"));
    EXPECT_EQ(t("j_1_B_I"), S("94577403194"));
    cb("cb_baza_4").userSelect(1);
    EXPECT_EQ(t("jpd_1_74"), S("Ivo"));
    EXPECT_EQ(t("jpd_1_75"), S("Kovač"));
    EXPECT_EQ(t("jpd_1_9"), S(""));
    EXPECT_EQ(t("jpd_1_12"), S("00000000001"));

    // The firm's name is found whatever its letter case; an unknown name
    // changes nothing.
    cb("cb_baza_1").userSetText(S("BETA D.D."));
    // The field takes the name as the database spells it, not as it was typed in capitals.
    EXPECT_EQ(t("jpd_1_4"), S("Beta d.d."));
    cb("cb_baza_1").userSetText(S("Gama d.o.o."));
    EXPECT_EQ(t("jpd_1_4"), S("Beta d.d."));
}

// Of the three codes only 7 opens the payer's two combos, in step with the payer's fields. The
// submitter's firm combo stays open under each of them.
TEST_F(Alati, ThePayersClientCombosFollowTheSubmitterCode) {
    const std::pair<const char*, bool> cases[] = {{"5", false}, {"7", true}, {"12", false}};
    for (const auto& [oznaka, otvoreno] : cases) {
        SCOPED_TRACE(oznaka);
        u("jpd_1_8", S(oznaka));
        EXPECT_EQ(cb("cb_baza_3").enabled(), otvoreno);
        EXPECT_EQ(cb("cb_baza_4").enabled(), otvoreno);
        EXPECT_TRUE(cb("cb_baza_1").enabled());
    }
}

// A change in the client database does not reach the combos by itself: the count stays 2 until
// KlijentiPuni asks the source again. Both firm combos are refilled by the one call.
TEST_F(Alati, TheClientCombosAreFilledAgainOnAsk) {
    klijenti.push_back(klijent(TKlijent::Drustvo(), S("Gama j.d.o.o."), {}, {}, {}));
    EXPECT_EQ(cb("cb_baza_1").items().size(), 2u);
    a().KlijentiPuni();
    EXPECT_EQ(cb("cb_baza_1").items().size(), 3u);
    EXPECT_EQ(cb("cb_baza_3").items().back().text, S("Gama j.d.o.o."));
}

// Emptying a name field must not touch the firm, otherwise clearing the person would erase a firm
// just entered; only a text in the field does. The first two fields belong to the submitter and
// the last two to the payer.
TEST_F(Alati, AFirstNameOrSurnameEmptiesTheFirmNameOfItsParty) {
    const struct {
        const char* polje;
        const char* firma;
    } cases[] = {{"jpd_1_72", "jpd_1_4"},
                 {"jpd_1_73", "jpd_1_4"},
                 {"jpd_1_74", "jpd_1_9"},
                 {"jpd_1_75", "jpd_1_9"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.polje);
        u(c.firma, S("Firma d.o.o."));
        u(c.polje, S(""));
        EXPECT_EQ(t(c.firma), S("Firma d.o.o."));
        u(c.polje, S("Marko"));
        EXPECT_EQ(t(c.firma), S(""));
    }
}

// The two fields get their zero at different moments: the number of persons as soon as it is
// emptied, point 10.0 only when the field is left, so that a user can clear it and type another
// number.
TEST_F(Alati, AnEmptiedNumberOfPersonsAndALeftEmptyPoint10_0BecomeZero) {
    u("jpd_1_85", S("3"));
    u("jpd_1_85", S(""));
    EXPECT_EQ(t("jpd_1_85"), S("0"));

    auto& sati = k().get<EditControl>(S("j_1_12"));
    u("j_1_12", S("16"));
    // Only asks whether the text would be taken; the field keeps its 16, as the check after the
    // refusal confirms.
    EXPECT_FALSE(sati.acceptsTyped(S("16a")));
    EXPECT_EQ(sati.refusalFor(S("a")), S("Oznaka nije broj: a"));
    EXPECT_EQ(t("j_1_12"), S("16"));
    EXPECT_TRUE(sati.acceptsTyped(S("167")));
    EXPECT_TRUE(sati.acceptsTyped(S("1")));
    // Leaving a field that holds a number changes nothing; the zero is written for an empty one
    // alone.
    sati.leave();
    EXPECT_EQ(t("j_1_12"), S("16"));
    u("j_1_12", S(""));
    sati.leave();
    EXPECT_EQ(t("j_1_12"), S("0"));
}

// The item shows the country's code behind 99 in square brackets, and that bracketed part is what
// goes into the field: 99 and 276 make 99276. A text without brackets holds no code and leaves the
// field as it was.
TEST_F(Alati, TheCountryComboWrites99AndTheCountryCodeIntoPoint3) {
    auto& c = cb("cb_sifra_drzava");
    ASSERT_EQ(c.items().size(), 3u);
    EXPECT_EQ(c.items()[0].text, S("Afganistan [99004]"));
    EXPECT_EQ(c.items()[1].text, S("Njemačka [99276]"));
    // The first item shows, and choosing it by code wrote nothing.
    EXPECT_EQ(c.itemIndex(), 0);
    // The combo shows an item right after creation, but showing it must not put a country into a
    // report where nobody chose one.
    EXPECT_EQ(t("j_1_2"), S(""));
    c.userSelect(1);
    EXPECT_EQ(t("j_1_2"), S("99276"));
    c.userSetText(S("nešto bez zagrada"));
    EXPECT_EQ(t("j_1_2"), S("99276"));
    EXPECT_EQ(c.hint(), S("Odabrati šifru države"));
}

TEST_F(Alati, WithoutACountryTableTheCountryComboSaysTheUpdateFailed) {
    // A table with a single row is treated like no table at all: both runs of the loop end with
    // the same text in the combo.
    Grid jedna(2, 1);
    jedna.setCell(0, 0, S("Afganistan"));
    jedna.setCell(1, 0, S("004"));
    for (const bool saTablicom : {false, true}) {
        SCOPED_TRACE(saTablicom);
        otvori(&jedna, saTablicom);
        EXPECT_EQ(cb("cb_sifra_drzava").text(), S("Ažuriranje nije uspjelo."));
    }
}

// Each item holds a text for the eye and the line's number as its value. The list is rebuilt when
// lines are added or deleted, so its numbers stay those of the table's rows.
TEST_F(Alati, TheLineComboListsPageBLinesAndChoosingOneLoadsIt) {
    auto& c = cb("cb_B_primatelji");
    EXPECT_TRUE(c.items().empty());
    u("j_1_3", S("69435151530"));
    u("j_1_4", S("Ana Horvat"));
    iznos(15, 1000);
    klik("bt_j_1_dodaj");
    u("j_1_3", S("94577403194"));
    u("j_1_4", S("Ivo Kovač"));
    iznos(15, 2345.5L);
    klik("bt_j_1_dodaj");
    ASSERT_EQ(c.items().size(), 2u);
    EXPECT_EQ(c.items()[0], (ComboItem{S("Ana Horvat/R. br. 1/Iznos prim. 1.000,00"), S("1")}));
    EXPECT_EQ(c.items()[1], (ComboItem{S("Ivo Kovač/R. br. 2/Iznos prim. 2.345,50"), S("2")}));

    c.userSelect(0);
    EXPECT_EQ(j->tekuciRedak(), 1);
    EXPECT_EQ(t("j_1_4"), S("Ana Horvat"));
    EXPECT_EQ(double(iznos(15)), 1000.0);

    // Typed text is no line: nothing moves.
    c.userSetText(S("Ivo"));
    EXPECT_EQ(j->tekuciRedak(), 1);

    // The first line is the current one and is deleted. The other moves up and is listed with the
    // number 1, so an item kept from before would point to a row that is gone.
    klik("bt_sg_minus");
    ASSERT_EQ(c.items().size(), 1u);
    EXPECT_EQ(c.items()[0].text, S("Ivo Kovač/R. br. 1/Iznos prim. 2.345,50"));
    klik("bt_sg_minus");
    EXPECT_TRUE(c.items().empty());
}

// One button brings the list's tab to the front and takes the tree along. The other saves what was
// edited directly in the table, both into the combo and into the file.
TEST_F(Alati, TheQuickListButtonsShowTheListAndSaveItsEdits) {
    klik("SpeedButton5");
    EXPECT_EQ(j->prikaz(), (Joppd2015::Prikaz{1, 5}));
    EXPECT_EQ(Joppd2015::stablo()[static_cast<size_t>(j->odabraniCvor())].tekst,
              S("Lista primatelja"));

    Grid& l = grid("sg_str_B");
    l.setCell(4, 0, S("Marija Babić"));
    l.setCell(3, 0, S("69435151530"));
    klik("SpeedButton6");
    EXPECT_EQ(cb("cb_sg_str_B").items().at(0).text, S("Marija Babić"));
    // Reads the file back into a table of its own, so the check does not rely on what the window
    // still holds in memory.
    Grid procitano(11, 1);
    GridDatoteka::load(procitano, j->datotekaListe());
    EXPECT_EQ(procitano.cell(4, 0), S("Marija Babić"));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

// The table has 17 rows because the headings take row 0, so a source's number equals its row. Each
// row must carry a web address in the last column.
TEST_F(Alati, TheLiteraturePageListsSixteenSourcesUnderItsHeader) {
    const Grid& g = grid("sg_pomoc");
    ASSERT_EQ(g.rowCount(), 17);
    ASSERT_EQ(g.colCount(), 4);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ((QStringList{g.cell(0, 0), g.cell(1, 0), g.cell(2, 0), g.cell(3, 0)}),
              (QStringList{S("Broj"), S("Izvor"), S("Naziv"), S("Poveznica")}));
    EXPECT_EQ(g.cell(1, 1), S("NN 2013/79"));
    EXPECT_EQ(g.cell(2, 1),
              S("Pravilnik o izmjenama i dopunama Pravilnika o porezu na dohodak, NN 79/13"));
    EXPECT_EQ(g.cell(1, 3), S("PU"));
    EXPECT_EQ(g.cell(2, 15), S("Obrazac JOPPD - od 01.01.2015. do 28.02.2015."));
    EXPECT_EQ(g.cell(2, 16), S("Obrazac JOPPD - od 01.03.2015."));
    for (int r = 1; r < 17; ++r) {
        EXPECT_EQ(g.cell(0, r), QString::number(r));
        EXPECT_TRUE(g.cell(3, r).startsWith(S("https://"))) << r;
    }
    EXPECT_EQ((std::vector<int>{g.colWidth(0), g.colWidth(1), g.colWidth(2), g.colWidth(3)}),
              (std::vector<int>{30, 50, 200, 300}));
}

// The three examples cover a full row, one with an unknown submitter code and empty code lists,
// and one with nothing after an unknown kind. The second and third lists are shorter than nine
// entries and leave the later cells empty.
TEST_F(Alati, TheExamplesPageExplainsTheChosenExampleByTheAnnexes) {
    primjeri({
        {S("Placa"), S("Plaća"), S("1"), S("1"), S("0001"), S("0021\n0001\n0001\n9999"), S("1"),
         S(""), S("https://primjer.hr/placa.pdf")},
        {S("Ispravak"), S("Ispravak"), S("2"), S("99"), S(""), S("")},
        {S("Ostalo"), S("Ostalo"), S("7")},
    });
    otvori();
    const Grid& g = grid("sg_primjeri");
    EXPECT_EQ(g.cell(0, 0), S("Naziv"));
    EXPECT_EQ(g.rowCount(), 4);
    EXPECT_TRUE(g.isColumnHidden(8));
    EXPECT_EQ(g.colWidth(1), 200);

    // Row 1 is explained at creation; the codes sorted, once each, the
    // unknown left out.
    const auto memo = [this] { return k().get<MemoControl>(S("mm_primjeri")).lines(); };
    EXPECT_EQ(memo(), (QStringList{
                          S("Vrsta izvještaja: kada se podnosi prvo (izvorno) izvješće"),
                          S("Oznaka podnositelja: ") + opis(0, "1"),
                          S("Oznaka stjecatelja/osiguranika: "),
                          S("0001 - ") + opis(1, "0001"),
                          S("Oznaka primitka/obveze doprinosa: "),
                          S("0001 - ") + opis(2, "0001"),
                          S("0021 - ") + opis(2, "0021"),
                      }));
    // An explained point without a match drops its line: submitter code 99 leaves none. The
    // headings of the two code lists stay even with no codes under them.
    a().sg_primjeriSelectCell(2);
    EXPECT_EQ(memo(), (QStringList{
                          S("Vrsta izvještaja: kada se podnosi ispravak već podnesenog izvješća "
                            "koje je zaprimljeno od nadležne ispostave Porezne uprave"),
                          S("Oznaka stjecatelja/osiguranika: "),
                          S("Oznaka primitka/obveze doprinosa: "),
                      }));
    // Kind 7 has no explanation and there is no submitter, so the text starts with the first
    // heading. value(0) gives an empty string for an empty list, which fails the comparison
    // without stopping the program.
    a().sg_primjeriSelectCell(3);
    EXPECT_EQ(memo().value(0), S("Oznaka stjecatelja/osiguranika: "));
}

// The fixture's folder has no Primjeri.txt. That is an ordinary state: the page shows its headings
// and one blank row, and no message appears.
TEST_F(Alati, WithoutTheExamplesListThePageStaysEmpty) {
    const Grid& g = grid("sg_primjeri");
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.cell(0, 1), S(""));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

TEST_F(Alati, AnExampleOpensThroughTheReportsOpeningOrSaysItIsMissing) {
    primjeri({{S("Placa"), S("Plaća"), S("1"), S("1"), S("0001"), S("0001"), S("1"), S(""),
               S("https://primjer.hr/placa.pdf")}});
    otvori();
    // The path as the window shows it, with the separators of the platform. The opening callback
    // further down gets the same path with plain slashes.
    const QString put = QDir::toNativeSeparators(vk + S("/Primjeri/Placa.jpd"));
    klik("bt_primjeri_jpd");
    EXPECT_EQ(poruke, QStringList{S("Dokument ") + put + S(" ne postoji.")});

    QFile f(vk + S("/Primjeri/Placa.jpd"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // An existing example opens as a report does: an empty file is an empty
    // report, without a message.
    poruke.clear();
    klik("bt_primjeri_jpd");
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(j->statusAkcija(), put);

    // The opening fills page B as a report would; the window shows where
    // the example came from and lists its lines.
    QStringList otvoreno;
    // Takes the place of the usual opening and acts as a successful one: it writes a line into
    // page B and returns true. The tool then shows the path and refreshes the list of lines
    // itself.
    a().postaviOtvoriPrimjer([&](const QString& p) {
        otvoreno << p;
        Grid& b = k().get<GridControl>(S("sg_j_1")).grid();
        b.setCell(0, 1, S("1"));
        b.setCell(4, 1, S("Primjer Primjerić"));
        return true;
    });
    poruke.clear();
    klik("bt_primjeri_jpd");
    EXPECT_EQ(otvoreno, QStringList{vk + S("/Primjeri/Placa.jpd")});
    EXPECT_EQ(j->statusAkcija(), put);
    ASSERT_EQ(cb("cb_B_primatelji").items().size(), 1u);
    // The callback filled only the number and the name, so the amount's cell is empty and the text
    // ends right after its label.
    EXPECT_EQ(cb("cb_B_primatelji").items()[0].text, S("Primjer Primjerić/R. br. 1/Iznos prim. "));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

TEST_F(Alati, AnExamplesPdfOpensOnlyWithTheInternet) {
    primjeri({{S("Placa"), S("Plaća"), S("1"), S("1"), S("0001"), S("0001"), S("1"), S(""),
               S("https://primjer.hr/placa.pdf")},
              {S("Bez"), S("Bez adrese"), S("1")}});
    otvori();
    QStringList otvoreno;
    bool internet = false;
    bool uspjeh = true;
    // Both callbacks read the flags at the time of the click, so the test switches the connection
    // or the result of opening by changing a variable.
    a().postaviImaInterneta([&] { return internet; });
    a().postaviOtvoriAdresu([&](const QString& adresa) {
        otvoreno << adresa;
        return uspjeh;
    });
    const QString bezVeze = S("Ne mogu uspostaviti vezu s Internetom.");
    klik("bt_primjeri_pdf");
    EXPECT_EQ(poruke, QStringList{bezVeze});
    // The connection is asked about first: without it the address is not even passed on.
    EXPECT_TRUE(otvoreno.isEmpty());

    internet = true;
    poruke.clear();
    klik("bt_primjeri_pdf");
    EXPECT_EQ(otvoreno, QStringList{S("https://primjer.hr/placa.pdf")});
    EXPECT_TRUE(poruke.isEmpty());

    // A failed opening is told to the user with the same words as a missing connection.
    uspjeh = false;
    klik("bt_primjeri_pdf");
    EXPECT_EQ(poruke, QStringList{bezVeze});
    poruke.clear();
    // The second example has no address. The current row decides which example the button takes,
    // and the arguments are column first, then row.
    grid("sg_primjeri").setCurrentCell(0, 2);
    klik("bt_primjeri_pdf");
    EXPECT_EQ(poruke, QStringList{bezVeze});
}

// Checks the shipped data and not the program: each example must use a kind from 1 to 3 and codes
// the annexes know, or its explanation would have gaps.
TEST_F(Alati, TheShippedExamplesNameKindsAndCodesOfTheAnnexes) {
    Grid g(9, 2);
    GridDatoteka::load(g, S(VK_DIR) + S("/Primjeri.txt"));
    ASSERT_GE(g.rowCount(), 3);
    EXPECT_EQ(g.colCount(), 9);
    const auto uPrilogu = [this](int stranica, const QString& oznaka) {
        const Grid& p = prilozi.grid(stranica);
        for (int r = p.fixedRows(); r < p.rowCount(); ++r)
            if (p.cell(0, r).trimmed() == oznaka) return true;
        return false;
    };
    for (int r = 1; r < g.rowCount(); ++r) {
        SCOPED_TRACE(g.cell(0, r).toStdString());
        EXPECT_FALSE(g.cell(0, r).trimmed().isEmpty());
        EXPECT_TRUE(QStringList({S("1"), S("2"), S("3")}).contains(g.cell(2, r)));
        EXPECT_TRUE(uPrilogu(0, g.cell(3, r)));
        // The column number less 3 gives the annex page: column 4 is looked up on page 1 and
        // column 5 on page 2. A cell may hold several codes, one to a line; an empty cell splits
        // into one empty code, which then has to be found as well.
        for (int stupac : {4, 5}) {
            const QStringList oznake = g.cell(stupac, r).split(u'\n');
            EXPECT_FALSE(oznake.isEmpty());
            for (const QString& o : oznake) EXPECT_TRUE(uPrilogu(stupac - 3, o)) << o.toStdString();
        }
        EXPECT_TRUE(g.cell(8, r).startsWith(S("https://")));
    }
}

// The first argument is the picker's number: 1 writes point 2 and 2 writes point 3. A number
// without a field, such as 3, writes nothing, even though j_1_3 exists.
TEST_F(Alati, TheMunicipalityPickersWriteTheCodeIntoPoint2Or3) {
    a().sifraOpcine(1, S("01333"));
    a().sifraOpcine(2, S("02135"));
    a().sifraOpcine(3, S("99999"));
    EXPECT_EQ(t("j_1_1"), S("01333"));
    EXPECT_EQ(t("j_1_2"), S("02135"));
    EXPECT_EQ(t("j_1_3"), S(""));
}

// An example's name stays a file name in the examples' folder, and only
// web addresses go to the shell.
TEST_F(Alati, ExampleNamesThatArePathsAndAddressesThatAreNoWebPagesAreRefused) {
    // Three names with a path in them, by a parent folder, a slash and a backslash, are each
    // paired with an address. Only the last address is a web page, so names and addresses are
    // shown to be judged apart.
    primjeri(
        {{S("../x"), S("a"), S("1"), S("1"), S("0001"), S("0001"), S("1"), S(""),
          S("file:///etc/passwd")},
         {S("a/b"), S("b"), S("1"), S("1"), S("0001"), S("0001"), S("1"), S(""), S("calc.exe")},
         {S("a\\b"), S("c"), S("1"), S("1"), S("0001"), S("0001"), S("1"), S(""),
          S("http://primjer.hr/a.pdf")}});
    otvori();
    // Both callbacks write into this one list, so a single comparison at the end covers everything
    // that was let through.
    QStringList otvoreno;
    a().postaviOtvoriPrimjer([&](const QString& p) {
        otvoreno << p;
        return true;
    });
    a().postaviImaInterneta([] { return true; });
    a().postaviOtvoriAdresu([&](const QString& adresa) {
        otvoreno << adresa;
        return true;
    });
    const char* const imena[] = {"../x", "a/b", "a\\b"};
    // nullptr marks the row whose address is accepted, where no message is expected.
    const char* const adrese[] = {"file:///etc/passwd", "calc.exe", nullptr};
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        grid("sg_primjeri").setCurrentCell(0, r);
        poruke.clear();
        klik("bt_primjeri_jpd");
        EXPECT_EQ(poruke, QStringList{S("Naziv primjera \"%1\" nije ispravan naziv datoteke, pa se "
                                        "primjer ne otvara.")
                                          .arg(S(imena[r - 1]))});
        poruke.clear();
        klik("bt_primjeri_pdf");
        if (adrese[r - 1])
            EXPECT_EQ(poruke, QStringList{S("Adresa \"%1\" nije web adresa (http ili https), pa "
                                            "se ne otvara.")
                                              .arg(S(adrese[r - 1]))});
        else
            EXPECT_TRUE(poruke.isEmpty());
    }
    EXPECT_EQ(otvoreno, QStringList{S("http://primjer.hr/a.pdf")});
    poruke.clear();
    // The same rule holds when a link is opened directly and not from the examples page: one
    // message, and the list of opened addresses does not grow.
    a().otvoriPoveznicu(S("javascript:alert(1)"));
    EXPECT_EQ(poruke.size(), 1);
    EXPECT_EQ(otvoreno.size(), 1);
}

// The shipped sample report opens into the window: a 2025 salary whose line
// the checks pass.
TEST_F(Alati, TheShippedSampleOpensIntoTheReport) {
    Grid g(9, 2);
    GridDatoteka::load(g, S(VK_DIR) + S("/Primjeri.txt"));
    // Row 0 holds the headings and can never be an example, so it stands for "none found". If
    // several examples have a file, the last one is used.
    int redak = 0;
    for (int r = 1; r < g.rowCount(); ++r)
        if (QFileInfo::exists(S(VK_DIR) + S("/Primjeri/") + g.cell(0, r) + S(".jpd"))) redak = r;
    ASSERT_GT(redak, 0) << "a row of Primjeri.txt has its sample";
    // The fixture opened the window on its temporary folder. The shipped folder is set now, and
    // PrimjeriPuni has to follow, because the examples page was filled at creation and would
    // otherwise stay empty.
    a().postaviMapuVK(S(VK_DIR));
    // Hands the found file to the window's own document opening, so the sample goes the way of any
    // report.
    a().postaviOtvoriPrimjer([this](const QString& p) { return j->otvoriDokument(p); });
    a().PrimjeriPuni();
    grid("sg_primjeri").setCurrentCell(0, redak);
    klik("bt_primjeri_jpd");
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(j->brojRedaka(), 2);
    EXPECT_EQ(t("jpd_1_3"), S("1"));
    EXPECT_TRUE(t("j_1_13").endsWith(S(".2025")));
    // The combo must list as many lines as the report holds, which shows that it was refreshed
    // after the opening.
    EXPECT_EQ(cb("cb_B_primatelji").items().size(), 2u);
}

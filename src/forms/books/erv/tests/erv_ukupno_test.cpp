/*
 * Checks how a saved month is summed into one row a worker, and how the worker's sheet, the record
 * and the totals are printed. The fixture's tests save August 2010 for three workers with
 * spremiKolovoz(), then drive the form by its calendar, tree and buttons. bt_ukupnoClick() sums
 * the saved month, fills sg_ukupno and leaves the record closed. IspisErv is built on the same
 * form and takes its values when a report is prepared, so the clicks made before izgled() decide
 * what is printed.
 */
#include "forms/books/erv/erv_ukupno.h"

#include <gtest/gtest.h>

#include "erv_okolina.h"
#include "forms/books/erv/erv.h"
#include "forms/books/erv/erv_ispis.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"

using namespace veltrano;
using namespace veltrano::erv;
using namespace veltrano::erv::test;

namespace {

using S = QString;

// The totals' cells of a worker's row: name, then columns 1 to 23.
QStringList redUkupno(const ObrazacErv& m, int red) {
    return m.sg_ukupno().rowCells(red);
}

TEST_F(MjesecErv, TheTotalsSumEachWorkersSavedMonthAndLeaveZeroSumsEmpty) {
    spremiKolovoz();
    // The day only picks the month: the sums below cover all of August and not the 20th alone.
    m->kal_od().setDay(QDate(2010, 8, 20));
    // A view of the month record is not told of each worker's filter (it
    // would refit a whole month's rows every time).
    int filtrirano = 0;
    // A layout change as such is allowed, since the record is emptied at the end of the run. Only
    // those sent while a filter is in force are counted.
    QObject::connect(&m->sg_evidencija(), &Grid::layoutChanged, [&] {
        if (m->sg_evidencija().filterActive()) ++filtrirano;
    });
    int navigator = 0;
    QObject::connect(m.get(), &ObrazacErv::stupciPromijenjeni, [&navigator] { ++navigator; });
    ASSERT_TRUE(m->bt_ukupnoClick()) << m->poruke().join(u'\n').toStdString();
    EXPECT_EQ(filtrirano, 0);
    EXPECT_EQ(navigator, 1) << "the column navigator is filled anew";
    EXPECT_EQ(m->stranica(), StrUkupno);
    const Grid& u = m->sg_ukupno();
    // Two title rows, then one row a worker: rows 2, 3 and 4 make the count kPrviRedUkupno + 3.
    // The column comes before the row in cell().
    ASSERT_EQ(u.rowCount(), kPrviRedUkupno + 3);
    EXPECT_EQ(u.cell(1, 1), S("Ukupan redovan rad"));
    EXPECT_EQ(u.cell(12, 0), S("Bolovanje"));

    // The list starts as empty strings, so a column not set here is checked to be empty and not
    // "0". Totals columns stand five below the record's: its column 6 is summed into 1, its 9 into
    // 4 and its 17 into 12.
    QStringList ana(kStupciUkupno);
    ana[0] = S("Ana Šarić");
    ana[1] = S("168");   // 8 hours on 21 days
    ana[4] = S("2");     // the Sunday holiday
    ana[12] = S("7,5");  // sick leave
    ana[13] = S("7,5");
    ana[23] = S("168");
    EXPECT_EQ(redUkupno(*m, 2), ana);
    // Employed until July: no days, an empty row under the worker's own name.
    QStringList ivo(kStupciUkupno);
    ivo[0] = S("Ivo Čop");
    EXPECT_EQ(redUkupno(*m, 3), ivo);
    QStringList eva(kStupciUkupno);
    eva[0] = S("Eva Kraj");
    eva[1] = S("4,25");
    eva[23] = S("4,25");
    EXPECT_EQ(redUkupno(*m, 4), eva);

    // The month record is left empty and closed, the run remembered.
    EXPECT_FALSE(m->otvorena());
    EXPECT_EQ(m->sg_evidencija().rowCount(), kPrviDan + 1);
    EXPECT_EQ(m->zbrojMjeseca().nazivDrustva, S("Alfa d.o.o."));
    EXPECT_EQ(m->zbrojMjeseca().mjesec, 8);
    EXPECT_TRUE(napredak.contains(10));
    EXPECT_EQ(napredak.last(), 0);

    // The chosen worker named in the status label.
    m->sg_ukupno().setCurrentCell(3, 4);
    EXPECT_EQ(kontrole->get<LabelControl>(S("lb_radnik")).text(), S("Eva Kraj"));

    // The totals' look: titles bold and centred, hours right.
    EXPECT_TRUE(m->ukupno().format(5, 1).bold);
    EXPECT_EQ(m->ukupno().format(5, 3).align, CellAlign::Right);
}

TEST_F(MjesecErv, TheTotalsIgnoreUnsavedEntriesWhenTheUserDropsThem) {
    spremiKolovoz();
    m->oznaci(m->cvorRadnika(S("1001")));
    m->kal_od().setDay(QDate(2010, 8, 2));
    m->bt_filtrirajClick();
    ASSERT_TRUE(m->otvorena());
    // The refusal has to come first. Without saving, the file still gives 168 hours. With saving,
    // the 8 hours entered on day 5 go into the file and the sum becomes 168 + 8 = 176, which a
    // later refusal would find there too.
    for (const bool da : {false, true}) {
        // A run of the totals closes the record, so the second pass has to open it again before it
        // can enter anything.
        if (!m->otvorena()) m->bt_filtrirajClick();
        ASSERT_TRUE(m->otvorena());
        m->sg_evidencija().setCell(6, red(S("1001"), 5), S("8"));
        odgovor = da;
        pitanja.clear();
        ASSERT_TRUE(m->bt_ukupnoClick());
        EXPECT_EQ(pitanja, QStringList{pitanjeSpremiEvidenciju()});
        EXPECT_EQ(m->sg_ukupno().cell(1, 2), da ? S("176") : S("168")) << da;
    }
}

TEST_F(MjesecErv, NoCompanyNoSavedMonthOrACellOfNoHoursStopTheTotalsWithTheirMessage) {
    stvori();
    EXPECT_FALSE(m->bt_ukupnoClick());
    EXPECT_EQ(m->poruke(), QStringList{porukaBezDrustva()});

    spremiKolovoz();
    // No record was saved for September 2010. The stopped run leaves one row after the titles and
    // no company in zbrojMjeseca().
    m->kal_od().setDay(QDate(2010, 9, 1));
    EXPECT_FALSE(m->bt_ukupnoClick());
    EXPECT_EQ(m->poruke().last(), porukaEvidencijaNijeOtvorena());
    EXPECT_EQ(m->sg_ukupno().rowCount(), kPrviRedUkupno + 1);
    EXPECT_TRUE(m->zbrojMjeseca().drustvo.isEmpty());

    // A cell that holds no hours is named and no half table is left.
    m->kal_od().setDay(QDate(2010, 8, 1));
    m->bt_filtrirajClick();
    ASSERT_TRUE(m->otvorena());
    m->sg_evidencija().setCell(16, red(S("1003"), 10), S("osam"));
    // Saving takes the text as it is; only the summing needs a number. The entry must be in the
    // file by now, or the totals would first ask about unsaved entries.
    ASSERT_TRUE(m->bt_spremiClick());
    EXPECT_FALSE(m->bt_ukupnoClick());
    EXPECT_TRUE(m->poruke().last().contains(S("Eva Kraj")) &&
                m->poruke().last().contains(S("\"osam\"")))
        << m->poruke().last().toStdString();
    EXPECT_TRUE(m->sg_ukupno().cell(0, 2).isEmpty());
    EXPECT_EQ(m->sg_ukupno().rowCount(), kPrviRedUkupno + 1);
    EXPECT_EQ(m->sg_evidencija().rowCount(), kPrviDan + 1);
}

TEST(ErvIspisTekst, HoursMonthsAndSumsPrintAsTheRecordsShowThem) {
    // Only what stands before the line break is printed, so the range in brackets is left off. The
    // text is not checked for being a number: "osam" comes through unchanged.
    const std::vector<std::pair<const char*, const char*>> sati = {
        {"", ""},        {"8\r\n(8:00-16:00)", "8"},
        {"7,5", "7,5"},  {"7.5", "7.5"} /* a point is no decimal sign here */,
        {"0", "0"},      {"osam\r\n(x)", "osam"},
        {"8,25", "8,25"}};
    for (const auto& [celija, ispis] : sati)
        EXPECT_EQ(SatiZaIspis(S::fromUtf8(celija)), S::fromUtf8(ispis)) << celija;
    // A zero sum prints as nothing. Points group the whole part by threes from the decimal comma
    // leftwards, and the sign does not count as a digit.
    const std::vector<std::pair<const char*, const char*>> zbrojevi = {
        {"0", ""},
        {"", ""},
        {"168", "168"},
        {"7,5", "7,5"},
        {"1234,5", "1.234,5"},
        {"1234567,25", "1.234.567,25"},
        {"999", "999"},
        {"-1234", "-1.234"}};
    for (const auto& [zbroj, ispis] : zbrojevi)
        EXPECT_EQ(ZbrojZaIspis(S::fromUtf8(zbroj)), S::fromUtf8(ispis)) << zbroj;
    EXPECT_EQ(OznakaMjeseca(6, 2010), S("6./2010."));
    EXPECT_EQ(OznakaMjeseca(12, 2024), S("12./2024."));
}

// The layout as the printout lays it out.
report::Document izgled(report::Report& r) {
    const report::Document d = report::prepare(r, report::ApproximateMetrics());
    r.finishPrint();
    return d;
}

// An element printed empty still adds an empty string, so an index in the result is the index of
// the printed line.
QStringList tekstovi(const report::Document& d, const QString& ime) {
    QStringList t;
    for (const auto& [stranica, e] : d.find(ime)) t << e->text();
    return t;
}

TEST_F(MjesecErv, TheWorkersSheetPrintsTheCurrentWorkersTwentyThreeRows) {
    spremiKolovoz();
    IspisErv ispis(*m);
    EXPECT_TRUE(ispis.ProvjeraRadnika().isEmpty());
    Grid& r = m->sg_radnici();
    // Columns 5 to 27 of the workers' grid are the 23 printed rows: column 5 is the first, column
    // 10 the sixth (index 5) and column 27 the last. The cells are not saved here, because the
    // sheet prints from the grid.
    r.setCell(5, 1, S("12345678903"));
    r.setCell(10, 1, S("Ilica 1\r\nZagreb"));
    r.setCell(27, 1, S("do 31.12."));
    r.setCurrentCell(3, 1);
    const report::Document d = izgled(ispis.rp_radnik());
    EXPECT_EQ(d.text(S("rad_drustvo")), S("Alfa d.o.o."));
    EXPECT_EQ(d.text(S("rad_ime")), S("Šarić, Ana"));
    const QStringList nazivi = tekstovi(d, S("rad_naziv"));
    const QStringList vrijednosti = tekstovi(d, S("rad_vrijednost"));
    ASSERT_EQ(nazivi.size(), 23);
    ASSERT_EQ(vrijednosti.size(), 23);
    EXPECT_EQ(nazivi.first(), S("OIB"));
    EXPECT_EQ(vrijednosti.first(), S("12345678903"));
    EXPECT_EQ(vrijednosti[5], S("Ilica 1\nZagreb")) << "the address keeps its two lines";
    EXPECT_TRUE(nazivi.last().startsWith(S("Vrijeme za koje će poslodavac")));
    EXPECT_EQ(vrijednosti.last(), S("do 31.12."));

    r.setCurrentCell(3, 3);
    EXPECT_EQ(izgled(ispis.rp_radnik()).text(S("rad_ime")), S("Kraj, Eva"));
    r.setCurrentCell(3, 0);
    EXPECT_EQ(izgled(ispis.rp_radnik()).text(S("rad_ime")), S("Šarić, Ana"))
        << "the title row prints the first worker";
}

TEST_F(MjesecErv, TheRecordPrintsItsShownDaysWithHolidaysAndWeekendsMarked) {
    spremiKolovoz();
    IspisErv ispis(*m);
    // The check looks at the form at the moment of the call: the same object refuses now and
    // agrees once the month is open.
    EXPECT_EQ(ispis.ProvjeraEvidencije(), porukaEvidencijaNijeOtvorena());
    m->oznaci(m->cvorRadnika(S("1001")));
    m->kal_od().setDay(QDate(2010, 8, 2));
    m->bt_filtrirajClick();
    ASSERT_TRUE(m->otvorena());
    ASSERT_EQ(m->PrazniciMjeseca(), (std::array<int, 4>{5, 15, 0, 0}));
    EXPECT_TRUE(ispis.ProvjeraEvidencije().isEmpty());

    const report::Document d = izgled(ispis.rp_evidencija());
    EXPECT_EQ(d.text(S("evd_drustvo")), S("Alfa d.o.o."));
    EXPECT_EQ(d.text(S("evd_radnik")), S("Radnik: Ana Šarić"));
    EXPECT_EQ(d.text(S("evd_mjesec")), S("8./2010."));
    // The elements come in the order of the days, so index 14 is the 15th and index 1 is Monday
    // the 2nd.
    const auto dani = d.find(S("evd_0"));
    ASSERT_EQ(dani.size(), 31u);
    // 15.8.2010, a Sunday holiday: bold, white on grey.
    const report::Element& petnaesti = *dani[14].second;
    EXPECT_TRUE(petnaesti.content.contains(S("<b>15</b>"))) << petnaesti.content.toStdString();
    EXPECT_TRUE(petnaesti.content.contains(S("#ffffff")));
    // 5.8.2010, a Thursday holiday: bold, black.
    EXPECT_TRUE(dani[4].second->content.contains(S("<b>5</b>")));
    EXPECT_TRUE(dani[4].second->content.contains(S("#000000")));
    EXPECT_FALSE(dani[1].second->content.contains(S("<b>")));
    // Four Saturdays and five Sundays on grey.
    const auto sivo = d.find(S("evd_pozadina"));
    EXPECT_EQ(sivo.size(), 9u);
    // The first of August 2010 is a Sunday: its line is on grey.
    EXPECT_NEAR(sivo.front().second->y, dani[0].second->y, 1);
    // The holiday's "Blagdan ili neradni dan" hours bold, other days' not.
    const auto blagdan = d.find(S("evd_9"));
    ASSERT_EQ(blagdan.size(), 31u);
    EXPECT_TRUE(blagdan[14].second->font.bold);
    EXPECT_EQ(blagdan[14].second->text(), S("2"));
    EXPECT_FALSE(blagdan[13].second->font.bold);

    const auto redovan = d.find(S("evd_6"));
    EXPECT_EQ(redovan[1].second->text(), S("8"));
    EXPECT_TRUE(redovan[1].second->font.bold);
    EXPECT_EQ(d.find(S("evd_4"))[1].second->text(), S("8:00"));
    EXPECT_TRUE(d.find(S("evd_2")).empty() && d.find(S("evd_3")).empty());
    // The "Ukupno:" line of the shown worker's month; zero sums print nothing.
    EXPECT_EQ(d.text(S("evd_uk_6")), S("168"));
    EXPECT_EQ(d.text(S("evd_uk_17")), S("7,5"));
    EXPECT_EQ(d.text(S("evd_uk_7")), QString());
    // The row is that of 2 August. Field names match in either case, and a column without an
    // element or an unknown name gives an empty string instead of an error.
    EXPECT_EQ(ispis.GetFieldValue_Evidencija(kPrviDan + 1, S("EVD_6")), S("8"));
    EXPECT_EQ(ispis.GetFieldValue_Evidencija(kPrviDan + 1, S("evd_3")), QString());
    EXPECT_EQ(ispis.GetFieldValue_Evidencija(kPrviDan + 1, S("nepoznato")), QString());
}

TEST_F(MjesecErv, TheTotalsPrintOneLineAWorkerWithOrWithoutASignatureBox) {
    spremiKolovoz();
    IspisErv ispis(*m);
    EXPECT_EQ(ispis.ProvjeraUkupno(), porukaUkupnoNijeZbrojeno());
    m->kal_od().setDay(QDate(2010, 8, 2));
    ASSERT_TRUE(m->bt_ukupnoClick());
    // A month opened later does not change what the totals were summed for.
    m->kal_od().setDay(QDate(2010, 7, 2));
    EXPECT_TRUE(ispis.ProvjeraUkupno().isEmpty());
    for (const bool potpis : {true, false}) {
        ispis.postaviPotpis(potpis);
        const report::Document d = izgled(ispis.rp_ukupno());
        EXPECT_EQ(d.text(S("ukp_drustvo")), S("Alfa d.o.o."));
        EXPECT_EQ(d.text(S("ukp_mjesec")), S("8./2010."));
        EXPECT_EQ(tekstovi(d, S("ukp_0")),
                  (QStringList{S("Ana Šarić"), S("Ivo Čop"), S("Eva Kraj")}));
        // The worker without days still gets his elements, with empty text. That keeps three
        // entries in each list, in the order of the names.
        EXPECT_EQ(tekstovi(d, S("ukp_1")), (QStringList{S("168"), QString(), S("4,25")}));
        EXPECT_EQ(tekstovi(d, S("ukp_12")), (QStringList{S("7,5"), QString(), QString()}));
        EXPECT_TRUE(d.find(S("ukp_1")).front().second->font.bold);
        EXPECT_FALSE(d.find(S("ukp_2")).front().second->font.bold);
        EXPECT_EQ(d.find(S("ukp_potpis")).size(), potpis ? 3u : 0u);
        EXPECT_EQ(d.find(S("ukp_potpis_naziv")).size(), potpis ? 3u : 0u);
        // Each line as high as its box, or as its text.
        const auto imena = d.find(S("ukp_0"));
        // The distance between the first two names is the height of one line: 11 with the
        // signature box, 5 when the text alone decides.
        EXPECT_NEAR(imena[1].second->y - imena[0].second->y, potpis ? 11 : 5, 1e-9);
    }
}

}  // namespace

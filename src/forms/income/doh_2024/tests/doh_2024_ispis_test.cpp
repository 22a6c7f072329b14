#include "forms/income/doh_2024/doh_2024_ispis.h"

#include <gtest/gtest.h>

#include "common/pdf_pisac.h"
#include "common/usluge.h"
#include "forms/income/doh_2024/doh_2024.h"
#include "platform/controls/controls.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"

using namespace veltrano;
using namespace veltrano::doh;

namespace {

class DohIspis : public ::testing::Test {
protected:
    void SetUp() override {
        motor = std::make_unique<Dohodak2024>(kontrole);
        motor->FormCreate();
        r = rp_obrazac(*motor);
    }

    void upisi(int grid, int c, int red, const QString& t) {
        motor->sg(grid).grid().setCell(c, red, t);
    }
    report::Document ispisi() {
        report::Document d = report::prepare(*r, report::ApproximateMetrics());
        r->finishPrint();
        return d;
    }
    static QStringList tekstovi(const report::Document& d, const QString& ime) {
        QStringList out;
        for (const auto& [stranica, e] : d.find(ime)) out << e->text();
        return out;
    }
    // The page (0-based) on which an element of that name first stands; -1: none.
    static int stranica(const report::Document& d, const QString& ime) {
        const auto f = d.find(ime);
        return f.empty() ? -1 : f.front().first;
    }

    ControlRegistry kontrole;
    std::unique_ptr<Dohodak2024> motor;
    std::unique_ptr<report::Report> r;
};

}  // namespace

// The nine pages of the form, each table on the page of its section.
TEST_F(DohIspis, PrintsTheNinePagesWithEachTableOnItsPage) {
    const report::Document d = ispisi();
    EXPECT_EQ(d.pageCount(), 9);
    const struct {
        const char* ime;
        int stranica;
    } slucajevi[] = {
        {"rp_sg_0_4", 0},   {"pp_sg_1_0", 0},    {"pp_sg_2_0", 0},       {"rp_sg_3_0", 0},
        {"pp_sg_4_1", 0},   {"pp_sg_5_1", 0},    {"pp_sg_7_2", 1},       {"pp_sg_8_2", 1},
        {"pp_sg_9_2", 1},   {"pp_sg_10_2", 2},   {"pp_sg_11_2", 2},      {"pp_sg_12_2", 2},
        {"rp_sg_13_0", 2},  {"pp_sg_14_2", 2},   {"pp_sg_15_2", 3},      {"pp_sg_16_2", 3},
        {"rp_sg_17_1", 3},  {"pp_sg_18_1_1", 4}, {"pp_sg_18_2_3", 4},    {"rp_sg_18_6_18", 4},
        {"rp_sg_19_1", 4},  {"pp_sg_20_2", 4},   {"pp_sg_21_2", 4},      {"pp_sg_22_2", 4},
        {"pp_sg_23_2", 5},  {"rp_sg_23a_15", 5}, {"rp_sg_24_1", 5},      {"pp_sg_25_3", 6},
        {"pp_sg_26_1", 6},  {"pp_sg_27_1", 6},   {"rp_sg_28_godina", 7}, {"pp_sg_28_5", 7},
        {"rp_sg_28_18", 7}, {"pp_sg_29_2", 7},   {"pp_sg_30_2", 7},      {"pp_sg_31_2", 8},
        {"pp_sg_32_2", 8},
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(stranica(d, QString::fromLatin1(s.ime)), s.stranica) << s.ime;
}

// The labels of the table: the header, the address, the contacts, the circle
// of 1.4, the domestic or the foreign account, the proxy and the totals.
TEST_F(DohIspis, FillsTheLabelsFromTheHeaderAccountProxyAndTotals) {
    const QStringList zaglavlje{QStringLiteral("Područni ured Osijek"),
                                QStringLiteral("Ispostava Đakovo"),
                                QStringLiteral("3107"),
                                QStringLiteral("2024"),
                                QStringLiteral("Željka"),
                                QStringLiteral("Šarić"),
                                QStringLiteral("Ivan"),
                                QStringLiteral("Đakovo"),
                                QStringLiteral("Ulica Matije Gupca"),
                                QStringLiteral("12"),
                                QString(),
                                QStringLiteral("031 555 111"),
                                QStringLiteral("zeljka@primjer.hr"),
                                QStringLiteral("69435151530"),
                                QStringLiteral("DA")};
    for (int red = 0; red < zaglavlje.size(); ++red) upisi(0, 1, red, zaglavlje[red]);
    upisi(3, 1, 0, QStringLiteral("HR1723600001101234565"));
    upisi(3, 1, 1, QStringLiteral("Zagrebačka banka d.d., Zagreb"));
    upisi(3, 1, 6, QStringLiteral("Marko"));
    upisi(3, 1, 7, QStringLiteral("Kovač"));
    upisi(3, 1, 9, QStringLiteral("Osijek"));
    upisi(3, 1, 10, QStringLiteral("Trg slobode"));
    upisi(3, 1, 11, QStringLiteral("3"));
    upisi(3, 1, 13, QStringLiteral("94577403194"));
    upisi(13, 1, 2, QStringLiteral("1234,56"));
    upisi(13, 2, 2, QString());
    upisi(13, 3, 2, QStringLiteral("0,00"));
    upisi(18, 6, 17, QStringLiteral("250"));
    upisi(23, 7, 9, QStringLiteral("9876,5"));
    upisi(28, 4, 18, QStringLiteral("6720"));

    report::Document d = ispisi();
    const auto t = [&d](const char* ime) { return d.text(QString::fromLatin1(ime)); };
    EXPECT_EQ(t("rp_sg_0_0"), QStringLiteral("Područni ured Osijek"));
    EXPECT_EQ(t("rp_sg_0_1"), QStringLiteral("Ispostava Đakovo"));
    EXPECT_EQ(t("rp_sg_0_3"), QStringLiteral("PRIJAVA POREZA NA DOHODAK ZA 2024. GODINU"));
    EXPECT_EQ(t("rp_sg_0_4"), QStringLiteral("Željka Šarić / Ivan"));
    EXPECT_EQ(t("rp_sg_0_7"), QStringLiteral("Đakovo, Ulica Matije Gupca 12"));
    EXPECT_EQ(t("rp_sg_0_10"), QStringLiteral("031 555 111"));
    EXPECT_EQ(t("rp_sg_0_11"), QStringLiteral("zeljka@primjer.hr"));
    EXPECT_EQ(t("rp_sg_0_12"), QStringLiteral("69435151530"));
    EXPECT_EQ(d.find(QStringLiteral("rp_sg_0_13_kr_da")).size(), 1u);
    EXPECT_TRUE(d.find(QStringLiteral("rp_sg_0_13_kr_ne")).empty());
    EXPECT_EQ(t("rp_sg_3_0"), QStringLiteral("HR1723600001101234565"));
    EXPECT_EQ(t("rp_sg_3_1"), QStringLiteral("Zagrebačka banka d.d., Zagreb"));
    EXPECT_EQ(t("rp_sg_3_3"), QStringLiteral("Marko Kovač")) << "no name: first and last name";
    EXPECT_EQ(t("rp_sg_3_4"), QStringLiteral("Osijek Trg slobode 3"));
    EXPECT_EQ(t("rp_sg_3_5"), QStringLiteral("94577403194"));
    EXPECT_EQ(t("rp_sg_13_0"), QStringLiteral("1.234,56"));
    EXPECT_EQ(t("rp_sg_13_1"), QString()) << "an empty cell prints nothing";
    EXPECT_EQ(t("rp_sg_13_2"), QStringLiteral("0,00"));
    EXPECT_EQ(t("rp_sg_18_6_17"), QStringLiteral("250,00"));
    EXPECT_EQ(t("rp_sg_18_OIB"), QStringLiteral("69435151530"));
    EXPECT_EQ(t("rp_sg_23a_9"), QStringLiteral("9.876,50"));
    EXPECT_EQ(t("rp_sg_28_18"), QStringLiteral("6.720,00"));
    EXPECT_EQ(t("rp_sg_28_godina"), QStringLiteral("9. UTVRĐIVANJE POREZA ZA 2024. GODINU"));

    // A foreign account marked "DA" takes the place of the domestic one; a
    // proxy's name stands before its first and last name; "NE" gets the circle.
    upisi(34, 1, 0, QStringLiteral("DA"));
    upisi(34, 1, 1, QStringLiteral("DE89370400440532013000"));
    upisi(34, 1, 2, QStringLiteral("Commerzbank, Köln"));
    upisi(3, 1, 5, QStringLiteral("Savjetnik d.o.o."));
    upisi(0, 1, 14, QStringLiteral("NE"));
    d = ispisi();
    EXPECT_EQ(t("rp_sg_3_0"), QStringLiteral("DE89370400440532013000"));
    EXPECT_EQ(t("rp_sg_3_1"), QStringLiteral("Commerzbank, Köln"));
    EXPECT_EQ(t("rp_sg_3_3"), QStringLiteral("Savjetnik d.o.o."));
    EXPECT_TRUE(d.find(QStringLiteral("rp_sg_0_13_kr_da")).empty());
    EXPECT_EQ(d.find(QStringLiteral("rp_sg_0_13_kr_ne")).size(), 1u);
}

// Section 2 prints the dependants up to the first empty name, at least seven
// lines; name and kinship share a column.
TEST_F(DohIspis, DependantsPrintAtLeastSevenLinesAndEndAtAGap) {
    const struct {
        std::vector<int> imena;  // rows of sg_4 with a name
        int linija;
        int punih;
    } slucajevi[] = {
        {{3, 4, 5}, 7, 3},    {{3, 4, 5, 6, 7, 8, 9, 10, 11}, 9, 9},
        {{3, 4, 6, 7}, 7, 2}, {{3, 4, 5, 6, 7, 8, 9, 11, 12}, 7, 7},
        {{}, 7, 0},
    };
    for (const auto& s : slucajevi) {
        for (int red = 3; red < 23; ++red) upisi(4, 1, red, QString());
        for (int red : s.imena) {
            upisi(4, 1, red, QStringLiteral("Dijete %1 Horvat").arg(red));
            upisi(4, 2, red, QStringLiteral("kći"));
        }
        const report::Document d = ispisi();
        const QStringList imena = tekstovi(d, QStringLiteral("pp_sg_4_1"));
        SCOPED_TRACE(imena.join(u'|').toStdString());
        ASSERT_EQ(imena.size(), s.linija);
        EXPECT_EQ(imena.count(QString()), s.linija - s.punih);
        if (s.punih > 0) {
            EXPECT_EQ(imena[0], QStringLiteral("Dijete 3 Horvat / kći"));
        }
        EXPECT_EQ(brojUzdrzavanih(*motor), s.linija);
        EXPECT_EQ(tekstovi(d, QStringLiteral("pp_sg_4_0")).last(), QString::number(s.linija) + u'.')
            << "every line keeps its number";
    }
}

// A total line: its caption bold and left-aligned over the identifying
// columns inside a frame, no separators and no identifying fields; the other
// lines centred with their separators.
TEST_F(DohIspis, TotalLinesPrintBoldInAFrameWithoutSeparators) {
    upisi(7, 1, 3, QStringLiteral("69435151530"));
    upisi(7, 2, 3, QStringLiteral("12000"));
    upisi(7, 4, 9, QStringLiteral("9600"));
    const report::Document d = ispisi();
    const auto naslovi = d.find(QStringLiteral("pp_sg_7_0"));
    ASSERT_EQ(naslovi.size(), 7u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_FALSE(naslovi[i].second->font.bold) << i;
        EXPECT_EQ(naslovi[i].second->align, report::Align::Center) << i;
    }
    const report::Element& ukupno = *naslovi[6].second;
    EXPECT_EQ(ukupno.text(), QStringLiteral("UKUPNO 4.1.1."));
    EXPECT_TRUE(ukupno.font.bold);
    EXPECT_EQ(ukupno.align, report::Align::Left);
    const report::Element& dohodak = *d.find(QStringLiteral("pp_sg_7_4"))[6].second;
    EXPECT_EQ(dohodak.text(), QStringLiteral("9.600,00"));
    EXPECT_GT(ukupno.width, 100) << "the caption runs over the identifying columns";
    EXPECT_LT(ukupno.x + ukupno.width, dohodak.x);
    EXPECT_EQ(d.find(QStringLiteral("pp_sg_7_1")).size(), 6u) << "no OIB on the total";
    EXPECT_EQ(d.find(QStringLiteral("pp_sg_7_crta_1")).size(), 6u);
    EXPECT_EQ(d.find(QStringLiteral("pp_sg_7_crta_5")).size(), 6u);
    EXPECT_EQ(d.find(QStringLiteral("pp_sg_7_okvir")).size(), 1u);
    EXPECT_EQ(tekstovi(d, QStringLiteral("pp_sg_7_2"))[0], QStringLiteral("12.000,00"));
    // Every table marked so has exactly its one total line, the last one.
    for (const char* t : {"sg_8", "sg_9", "sg_10", "sg_11", "sg_12", "sg_15", "sg_16", "sg_20"}) {
        const auto okviri = d.find(QStringLiteral("pp_") + QString::fromLatin1(t) + u"_okvir");
        EXPECT_EQ(okviri.size(), 1u) << t;
    }
    // Section 3's first record is its heading, in bold.
    const auto odjeljak3 = d.find(QStringLiteral("pp_sg_5_0"));
    ASSERT_EQ(odjeljak3.size(), 4u);
    EXPECT_TRUE(odjeljak3[0].second->font.bold);
    EXPECT_FALSE(odjeljak3[1].second->font.bold);
}

// Fields print the cells as the grid shows them, dates with their dot, the
// joined texts of the table; an unknown field prints nothing.
TEST_F(DohIspis, FieldsPrintCellsAsShownAndDatesWithTheirDot) {
    upisi(1, 2, 2, QStringLiteral("05.03.2024"));
    upisi(1, 7, 2, QStringLiteral("Ilica"));
    upisi(1, 9, 2, QStringLiteral("A"));
    upisi(1, 8, 2, QStringLiteral("5"));
    upisi(7, 2, 4, QStringLiteral("0,00"));
    upisi(7, 3, 4, QStringLiteral("1234,5"));
    upisi(18, 1, 13, QStringLiteral("Njemačka"));
    upisi(18, 6, 13, QStringLiteral("4321"));
    upisi(23, 1, 2, QStringLiteral("01.02.2024"));
    upisi(30, 1, 10, QStringLiteral("123,45678"));
    const struct {
        const char* pipeline;
        int zapis;
        const char* polje;
        QString ocekivano;
    } slucajevi[] = {
        {"sg_1", 2, "2", QStringLiteral("05.03.2024.")},
        {"sg_1", 2, "4", QString()},
        {"sg_1", 2, "7", QStringLiteral("Ilica 5 A")},
        {"sg_1", 2, "1", QStringLiteral("od")},
        {"sg_7", 4, "2", QStringLiteral("0,00")},
        {"sg_7", 4, "3", QStringLiteral("1.234,50")},
        {"sg_7", 4, "5", QString()},
        {"sg_7", 4, "6", QString()},
        {"sg_7", 4, "iznos", QString()},
        {"sg_18_2", 13, "1", QStringLiteral("1.")},
        {"sg_18_2", 13, "2", QStringLiteral("Njemačka")},
        {"sg_18_2", 13, "4", QStringLiteral("4.321,00")},
        {"sg_23", 2, "2", QStringLiteral("01.02.2024.")},
        {"sg_23", 2, "1", QStringLiteral("Od")},
        {"sg_23", 2, "0", QString()},
        {"sg_30", 10, "2", QStringLiteral("123,45678")},
        {"sg_30", 10, "1", QString()},
    };
    for (const auto& s : slucajevi) {
        const PipelineDoh* p = pipelineDoh(QString::fromLatin1(s.pipeline));
        ASSERT_NE(p, nullptr) << s.pipeline;
        EXPECT_EQ(pl_sgGetFieldValue(*motor, *p, s.zapis, QString::fromLatin1(s.polje)),
                  s.ocekivano)
            << s.pipeline << " " << s.zapis << " " << s.polje;
    }
}

// 9.5 prints ten lines and 9.6 sixteen: the rows below the grid's visible
// lines with empty captions, the young taxpayers' results last.
TEST_F(DohIspis, TheRowsBelowTheVisibleLinesOf95And96PrintWithEmptyCaptions) {
    upisi(31, 1, 15, QStringLiteral("100"));
    upisi(31, 1, 16, QStringLiteral("50"));
    upisi(30, 1, 10, QStringLiteral("12,5"));
    const report::Document d = ispisi();
    const QStringList naslovi96 = tekstovi(d, QStringLiteral("pp_sg_31_1"));
    const QStringList iznosi96 = tekstovi(d, QStringLiteral("pp_sg_31_2"));
    ASSERT_EQ(naslovi96.size(), 16);
    EXPECT_TRUE(naslovi96[0].startsWith(QStringLiteral("9.6.1.")));
    EXPECT_EQ(naslovi96[14], QString());
    EXPECT_EQ(naslovi96[15], QString());
    EXPECT_EQ(iznosi96[14], QStringLiteral("100"));
    EXPECT_EQ(iznosi96[15], QStringLiteral("50"));
    const QStringList naslovi95 = tekstovi(d, QStringLiteral("pp_sg_30_1"));
    ASSERT_EQ(naslovi95.size(), 10);
    EXPECT_TRUE(naslovi95[6].startsWith(QStringLiteral("9.5.7.")));
    EXPECT_EQ(naslovi95[7] + naslovi95[8] + naslovi95[9], QString());
    EXPECT_EQ(tekstovi(d, QStringLiteral("pp_sg_30_2"))[9], QStringLiteral("12,5"));
}

// The document name of the PDF: "Obrazac DOH", surname "_" first name and the
// year, file-safe, with ".pdf"; two-sided printing as the settings say.
TEST_F(DohIspis, PdfNameAndTwoSidedPrinting) {
    postavkeUsluga().DokIme = 0;
    upisi(0, 1, 4, QStringLiteral("Željka"));
    upisi(0, 1, 5, QStringLiteral("Šarić"));
    EXPECT_EQ(NazivPdfDoh(*motor), QStringLiteral("Obrazac DOH_Saric_Zeljka_2024.pdf"));

    postaviIzvorPostavkiIspisa([] {
        PostavkeIspisa p;
        p.obostrano = true;
        return p;
    });
    EXPECT_TRUE(ispisi().duplex);
    postaviIzvorPostavkiIspisa([] { return PostavkeIspisa{}; });
    EXPECT_FALSE(ispisi().duplex);
    postaviIzvorPostavkiIspisa(nullptr);
}

#include "forms/profit/pd_ipo/pd_ipo_ispis.h"

#include <gtest/gtest.h>

#include "forms/profit/pd_ipo/pd_ipo.h"
#include "platform/controls/controls.h"
#include "platform/report/layout.h"

using namespace veltrano;
using namespace veltrano::pd_ipo;

namespace {

class PdIpoIspis : public ::testing::Test {
protected:
    void SetUp() override {
        motor = std::make_unique<PdIpo>(kontrole);
        r = rp_pd_ipo();
        r->beforePrint = [this](report::Report& rp) { rp_pd_ipoBeforePrint(rp, *motor); };
    }
    report::Document ispisi() {
        report::Document d = report::prepare(*r, report::ApproximateMetrics());
        r->finishPrint();
        return d;
    }
    void tekst(int n, const char* t) {
        kontrole.get<EditControl>(ob(n)).setText(QString::fromUtf8(t));
    }
    Grid& g(int i) { return motor->tablica(i).grid(); }

    ControlRegistry kontrole;
    std::unique_ptr<PdIpo> motor;
    std::unique_ptr<report::Report> r;
};

}  // namespace

TEST_F(PdIpoIspis, TwoPersonsOfThreeRowsPrintSixLinesWithTheirNumbersAndBoldTotals) {
    motor->dodajOsobu(2);
    Grid& t = g(2);
    ASSERT_EQ(t.rowCount(), 12);
    t.setCell(1, 5, QStringLiteral("Dobavljač d.o.o."));
    t.setCell(1, 6, QStringLiteral("69435151530"));
    t.setCell(8, 5, QStringLiteral("1"));
    t.setCell(4, 5, QStringLiteral("Roba"));
    t.setCell(5, 5, QStringLiteral("1500"));
    t.setCell(1, 9, QStringLiteral("<qqq>"));
    motor->izracunaj(2);
    ASSERT_EQ(t.cell(5, 7), QStringLiteral("1.500,000"));

    const report::Document d = ispisi();
    EXPECT_EQ(d.orientation, report::Orientation::Landscape);
    const auto redni = d.find(QStringLiteral("pp_txt_II_1_1"));
    ASSERT_EQ(redni.size(), 6u);
    QStringList brojevi;
    for (const auto& [stranica, e] : redni) brojevi << e->text();
    EXPECT_EQ(brojevi, (QStringList{QStringLiteral("1"), {}, {}, QStringLiteral("2"), {}, {}}));
    const auto vrste = d.find(QStringLiteral("pp_txt_II_1_5"));
    ASSERT_EQ(vrste.size(), 6u);
    for (size_t n = 0; n < vrste.size(); ++n) {
        SCOPED_TRACE(n);
        const report::Element* e = vrste[n].second;
        const bool ukupno = n == 2 || n == 5;
        EXPECT_EQ(e->text(), ukupno   ? QStringLiteral("Ukupno")
                             : n == 0 ? QStringLiteral("Roba")
                                      : QString());
        EXPECT_EQ(e->font.bold, ukupno);
        EXPECT_EQ(e->align, ukupno ? report::Align::Right : report::Align::Center);
    }
    // A typed amount prints as typed, a total in the tables' format.
    const auto iznosi = d.find(QStringLiteral("pp_txt_II_1_6"));
    ASSERT_EQ(iznosi.size(), 6u);
    EXPECT_EQ(iznosi[0].second->text(), QStringLiteral("1500"));
    EXPECT_EQ(iznosi[2].second->text(), QStringLiteral("1.500,000"));
    EXPECT_EQ(d.text(QStringLiteral("pp_sg_II_1_sve_6")), QStringLiteral("1.500,000"));
    EXPECT_EQ(d.text(QStringLiteral("pp_sg_II_1_sve_7")), QStringLiteral("0,000"));

    // Neither the identification kind nor the filler prints anywhere.
    EXPECT_TRUE(d.find(QStringLiteral("pp_txt_II_1_9")).empty());
    for (int s = 0; s < d.pageCount(); ++s)
        for (const QString& x : d.texts(s)) EXPECT_NE(x, QStringLiteral("<qqq>"));
    // Every table prints its empty person; the last one carries the notes.
    EXPECT_EQ(d.find(QStringLiteral("pp_txt_I_1_6")).size(), 3u);
    EXPECT_EQ(d.find(QStringLiteral("pp_txt_II_2_1")).size(), 3u);
    EXPECT_TRUE(d.text(QStringLiteral("pp_napomena")).contains(QStringLiteral("*** U točki 2.")));
}

TEST_F(PdIpoIspis, TheTaxpayerPeriodAndCompilerFillTheirLabels) {
    tekst(1, "Tvrtka d.o.o.");
    tekst(5, "Zagreb");
    tekst(6, "Ilica");
    tekst(7, "1");
    tekst(8, "69435151530");
    tekst(13, "Iva");
    tekst(14, "Horvat");
    tekst(15, "iva@primjer.hr");
    tekst(16, "+38511234567");
    tekst(18, "30.04.2025");
    kontrole.get<DateControl>(ob(11)).setText(QStringLiteral("01.01.2024"));
    kontrole.get<DateControl>(ob(12)).setText(QStringLiteral("31.12.2024"));
    report::Document d = ispisi();
    EXPECT_EQ(d.text(QStringLiteral("ispis_1")), QStringLiteral("Tvrtka d.o.o."));
    EXPECT_EQ(d.text(QStringLiteral("ispis_2")), QStringLiteral("Zagreb, Ilica 1"));
    EXPECT_EQ(d.text(QStringLiteral("ispis_3")), QStringLiteral("69435151530"));
    EXPECT_EQ(d.text(QStringLiteral("ispis_4")),
              QStringLiteral("IZVJEŠĆE O POSLOVNIM DOGAĐAJIMA S POVEZANIM OSOBAMA ZA RAZDOBLJE "
                             "OD 01.01.2024. DO 31.12.2024."));
    EXPECT_EQ(d.text(QStringLiteral("ispis_13")), QStringLiteral("Iva Horvat"));
    EXPECT_EQ(d.text(QStringLiteral("ispis_15")), QStringLiteral("iva@primjer.hr"));
    EXPECT_EQ(d.text(QStringLiteral("ispis_16")), QStringLiteral("+38511234567"));
    EXPECT_EQ(d.text(QStringLiteral("pp_datum_predaje")), QStringLiteral("30.04.2025"));
    EXPECT_EQ(PdfNazivNoviji(kontrole), QStringLiteral("PD_IPO_Tvrtka doo_2024.pdf"));

    // A person: first name and surname; the PDF names take the period's year.
    kontrole.get<CheckBoxControl>(ob(4)).setChecked(true);
    tekst(2, "Ana");
    tekst(3, "Kovač");
    tekst(6, "");
    tekst(7, "");
    d = ispisi();
    EXPECT_EQ(d.text(QStringLiteral("ispis_1")), QStringLiteral("Ana Kovač"));
    EXPECT_EQ(d.text(QStringLiteral("ispis_2")), QStringLiteral("Zagreb"));
    EXPECT_EQ(PdfNazivNoviji(kontrole), QStringLiteral("PD_IPO_Kovac_Ana_2024.pdf"));
    EXPECT_TRUE(PdfNazivDokumenta(kontrole).contains(QStringLiteral("Ana")));
    EXPECT_TRUE(PdfNazivDokumenta(kontrole).contains(QStringLiteral("PD-IPO")));
    EXPECT_TRUE(PdfNazivDokumenta(kontrole).contains(QStringLiteral("2024")));
    EXPECT_TRUE(PdfNazivDokumenta(kontrole).endsWith(QStringLiteral(".pdf")));
}

TEST_F(PdIpoIspis, AFieldOfAnotherTableOrBeyondThePrintedColumnsIsEmpty) {
    Grid& t = g(0);
    t.setCell(13, 5, QStringLiteral("9,00"));
    t.setCell(14, 5, QStringLiteral("1"));
    const OpisTablice& o = motor->opis(0);
    EXPECT_EQ(pl_sgGetFieldValue(t, o, 5, QStringLiteral("p_i_1_14")), QStringLiteral("9,00"));
    EXPECT_EQ(pl_sgGetFieldValue(t, o, 5, QStringLiteral("P_I_1_15")), QString());
    EXPECT_EQ(pl_sgGetFieldValue(t, o, 5, QStringLiteral("P_I_2_14")), QString());
    EXPECT_EQ(pl_sgGetFieldValue(t, o, 5, QStringLiteral("P_I_1_x")), QString());
    EXPECT_EQ(pl_sgGetFieldValue(t, o, 5, QStringLiteral("P_I_1_1")), QStringLiteral("1"));
}

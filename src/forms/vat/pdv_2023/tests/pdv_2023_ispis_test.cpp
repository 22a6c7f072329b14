/*
 * Tests the printed return from the page's controls to the laid-out document, and the file name
 * proposed for it. The print tests set controls, prepare the report, lay it out and then look
 * labels up by name or text by its beginning. They cover the hidden start, the amounts and their
 * rows, the header, the choices made by check boxes and the year. The file name test works without
 * a report and replaces the clock and a global setting, both of which it puts back.
 */
#include "forms/vat/pdv_2023/pdv_2023_ispis.h"

#include <gtest/gtest.h>

#include "common/usluge.h"
#include "forms/vat/pdv_2023/pdv_2023.h"
#include "forms/vat/pdv_stranica.h"
#include "pdv_2023_ispis_primjer.h"
#include "platform/base/clock.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"

using namespace veltrano;
using namespace veltrano::vat;

namespace {

// Members are built in the order written: the registry has to exist before the page that creates
// its controls in it. Each test gets a fresh set.
struct IspisPdv2023 : ::testing::Test {
    ControlRegistry reg;
    Pdv2023 pdv{reg};
    std::unique_ptr<report::Report> rp = IzvjestajPdv();

    // Prepares and lays out the same report on each call, so a second call in one test also shows
    // whether labels from the first are overwritten.
    report::Document ispisi() {
        const QString redak = Ispis_pdv_15(*rp, reg);
        obveznik = redak;
        return report::layout(*rp, report::ApproximateMetrics());
    }
    QString obveznik;
};

// The element whose text starts the line, on its page.
const report::Element* redak(const report::Document& d, int stranica, const QString& tekst) {
    // Runs of spaces count as one, and the first match on the page wins. The pointer leads into
    // the given document, which must outlive it.
    for (const report::Element& e : d.pages[stranica].elements)
        if (e.text().simplified().startsWith(tekst)) return &e;
    return nullptr;
}

}  // namespace

TEST_F(IspisPdv2023, NothingPrintsUntilThePageIsPrepared) {
    // Laid out before preparation, while both sub-reports are still hidden.
    const report::Document prazno = report::layout(*rp, report::ApproximateMetrics());
    for (const report::Page& p : prazno.pages) EXPECT_TRUE(p.elements.empty());
    EXPECT_EQ(ispisi().pageCount(), 2);
}

TEST_F(IspisPdv2023, AmountsStandOnTheLinesOfTheirLabels) {
    popuniPrimjerPdv2023(reg);
    const report::Document d = ispisi();
    struct Slucaj {
        int stranica;
        const char* tekst;
        const char* oznaka;
        const char* iznos;
    };
    // The bases 98.765,43, 1.000,00 and 4.938,24 add up to 104.703,67. Their tax is 50,00 at 5%
    // and 1.234,56 at 25%, together 1.284,56. Input tax of 25% on 400,00 is 100,00, which leaves
    // 1.184,56 to pay.
    const Slucaj slucajevi[] = {
        {0, "TUZEMNE ISPORUKE", "pp_pdv_15_30", "98.765,43"},
        {0, "ISPORUKE DOBARA I USLUGA U RH PO STOPI 5%", "pp_pdv_15_35", "1.000,00"},
        {0, "ISPORUKE DOBARA I USLUGA U RH PO STOPI 5%", "pp_pdv_15_36", "50,00"},
        {0, "ISPORUKE DOBARA I USLUGA U RH PO STOPI 25%", "pp_pdv_15_39", "4.938,24"},
        {0, "ISPORUKE DOBARA I USLUGA U RH PO STOPI 25%", "pp_pdv_15_40", "1.234,56"},
        {0, "OPOREZIVE TRANSAKCIJE - UKUPNO", "pp_pdv_15_34", "1.284,56"},
        {0, "OBRAČUN PDV-a U OBAVLJENIM TRANSAKCIJAMA", "pp_pdv_15_21", "104.703,67"},
        {1, "PRETPOREZ OD PRIMLJENIH ISPORUKA U TUZEMSTVU po stopi od 25%", "pp_pdv_15_72",
         "100,00"},
        {1, "OBVEZA PDV-a U OBRAČUNSKOM RAZDOBLJU", "pp_pdv_15_96", "1.184,56"},
        {1, "NABAVA NEKRETNINA", "pp_pdv_15_115", "0,00"},
        {1, "POSTUPAK OPOREZIVANJA PREMA NAPLAĆENIM NAKNADAMA", "pp_pdv_15_132", "DA"},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.oznaka);
        const auto nadjeni = d.find(QString::fromLatin1(s.oznaka));
        // Stops the test here if the label is missing or doubled, because the next lines read the
        // first match.
        ASSERT_EQ(nadjeni.size(), 1u);
        EXPECT_EQ(nadjeni[0].first, s.stranica);
        const report::Element& iznos = *nadjeni[0].second;
        EXPECT_EQ(iznos.text(), QString::fromUtf8(s.iznos));
        const report::Element* tekst = redak(d, s.stranica, QString::fromUtf8(s.tekst));
        // The row's text must be found before its position is read.
        ASSERT_NE(tekst, nullptr);
        // On the same row: the amount's box lies within the line's height.
        EXPECT_LT(std::abs((iznos.y + iznos.height / 2) - (tekst->y + tekst->height / 2)), 2.0);
        EXPECT_GT(iznos.x, tekst->x + 100) << "in the amount columns";
    }
}

TEST_F(IspisPdv2023, HeaderCarriesTaxpayerPeriodCompilerAndRefundChoice) {
    popuniPrimjerPdv2023(reg);
    const report::Document d = ispisi();
    const QString linija =
        QStringLiteral("Žitna polja d.o.o. / Čakovec / Ulica Ivana Gorana Kovačića 12");
    EXPECT_EQ(obveznik, linija);
    EXPECT_EQ(d.text(QStringLiteral("pp_pdv_15_1")).simplified(), linija);
    EXPECT_EQ(d.text(QStringLiteral("pp_pdv_15_7")), QStringLiteral("69435151530"));
    EXPECT_EQ(d.text(QStringLiteral("pp_pdv_15_18")), QStringLiteral("1.7."));
    EXPECT_EQ(d.text(QStringLiteral("pp_pdv_15_19")), QStringLiteral("31.7."));
    EXPECT_EQ(d.text(QStringLiteral("pp_pdv_15_20")), QStringLiteral("2023"));
    EXPECT_EQ(d.text(QStringLiteral("pp_pdv_15_16")), QStringLiteral("ČAKOVEC"));
    EXPECT_EQ(d.text(QStringLiteral("pp_pdv_15_111")), QStringLiteral("Đurđica Šimić"));
    EXPECT_EQ(d.text(QStringLiteral("pp_pdv_15_101")), QStringLiteral("2.500,00"));
    EXPECT_TRUE(d.text(QStringLiteral("pp_pdv_15_8")).isEmpty()) << "no representative";
    const auto kutija = [&](const char* ime) {
        return d.find(QString::fromLatin1(ime)).at(0).second->checked;
    };
    // The sample chose index 1 of the refund kinds, so the middle box is ticked and the other two
    // stay clear.
    EXPECT_FALSE(kutija("lb_cb_pov_15"));
    EXPECT_TRUE(kutija("lb_cb_pre_15"));
    EXPECT_FALSE(kutija("lb_cb_ust_15"));
    EXPECT_TRUE(d.texts(0).contains(QStringLiteral("PRIJAVA POREZA NA DODANU VRIJEDNOST")));
}

TEST_F(IspisPdv2023, PersonRepresentativeAndVatNumberFollowTheirBoxes) {
    const auto tekst = [&](int n, const char* t) {
        reg.get<EditControl>(QStringLiteral("pdv_15_%1").arg(n)).setText(QString::fromUtf8(t));
    };
    const auto kvacica = [&](int n) {
        reg.get<CheckBoxControl>(QStringLiteral("pdv_15_%1").arg(n)).setChecked(true);
    };
    // Field 1 is filled on purpose: with box 135 ticked the person's name must print instead of
    // it.
    tekst(1, "Ne ispisuje se");
    tekst(2, "Ana");
    tekst(3, "Horvat");
    tekst(5, "Ilica");
    tekst(6, "5");
    tekst(7, "12345678903");
    tekst(133, "HR12345678903");
    tekst(8, "Zastupnik d.o.o.");
    tekst(11, "Split");
    tekst(14, "11111111111");
    tekst(139, "HR11111111111");
    kvacica(135);
    kvacica(134);
    report::Document d = ispisi();
    EXPECT_EQ(d.text(QStringLiteral("pp_pdv_15_1")), QStringLiteral("Ana Horvat  Ilica 5"))
        << "an empty place drops its slashes";
    EXPECT_EQ(d.text(QStringLiteral("pp_pdv_15_7")), QStringLiteral("HR12345678903"));
    // Field 14 has a number, but without box 136 there is no representative to print it for.
    EXPECT_TRUE(d.text(QStringLiteral("pp_pdv_15_14")).isEmpty());

    // The second print reuses the report, so label 14 has to change from blank to the VAT number.
    kvacica(136);
    kvacica(137);
    d = ispisi();
    // Box 138 is off, so the name comes from field 8. Street and house number are empty, and the
    // slash after the place remains.
    EXPECT_EQ(d.text(QStringLiteral("pp_pdv_15_8")), QStringLiteral("Zastupnik d.o.o. / Split /"));
    EXPECT_EQ(d.text(QStringLiteral("pp_pdv_15_14")), QStringLiteral("HR11111111111"));
    for (const char* ime : {"lb_cb_pov_15", "lb_cb_pre_15", "lb_cb_ust_15"})
        EXPECT_FALSE(d.find(QString::fromLatin1(ime)).at(0).second->checked) << "none chosen";
    // Group 132 was left as the page starts it, and an index other than 0 prints "NE".
    EXPECT_EQ(d.text(QStringLiteral("pp_pdv_15_132")), QStringLiteral("NE"));
}

TEST(NazivDokumentaPdv, TitleTaxpayerYearAndMonth) {
    struct Slucaj {
        const char* naziv;
        const char* ime;
        const char* prezime;
        QDate od;
        int redoslijed;
        const char* ocekivano;
    };
    // The first row loses the points of "d.o.o." and the caron of "Ž". The second takes the
    // person's name because the company field is empty. In the third, setting 1 puts the taxpayer
    // and year before the title, and quotes and slash turn into underscores. The last has no date,
    // so the year and month are those of the fixed clock.
    const Slucaj slucajevi[] = {
        {"Žitna polja d.o.o.", "", "", QDate(2023, 7, 1), 0, "Obrazac PDV_Zitna polja doo_2023_7"},
        {"", "Ana", "Horvat", QDate(2023, 12, 1), 0, "Obrazac PDV_Ana Horvat_2023_12"},
        {"Obrt \"Kod/Ive\"", "", "", QDate(2024, 1, 1), 1, "Obrt _Kod_Ive__2024_Obrazac PDV_1"},
        {"Firma", "", "", QDate(), 0, "Obrazac PDV_Firma_2025_3"},
    };
    // The clock is shared by the whole program, as is the DokIme setting saved below, so both are
    // restored after the loop.
    Clock::setNowSource([] { return QDateTime(QDate(2025, 3, 9), QTime(10, 0)); });
    const int staro = postavkeUsluga().DokIme;
    for (const Slucaj& s : slucajevi) {
        // A new registry and page for each row keep the values of one case out of the next.
        ControlRegistry reg;
        Pdv2023 pdv{reg};
        postavkeUsluga().DokIme = s.redoslijed;
        reg.get<EditControl>(QStringLiteral("pdv_15_2")).setText(QString::fromUtf8(s.ime));
        reg.get<EditControl>(QStringLiteral("pdv_15_3")).setText(QString::fromUtf8(s.prezime));
        reg.get<EditControl>(QStringLiteral("pdv_15_1")).setText(QString::fromUtf8(s.naziv));
        reg.get<DateControl>(QStringLiteral("pdv_15_18")).setDate(s.od);
        // EXPECT lets the loop go on after a mismatch; an ASSERT would leave the test before the
        // setting and clock are restored.
        EXPECT_EQ(NazivDokumentaPdv(StranicaPdv2023(), reg), QString::fromUtf8(s.ocekivano));
    }
    postavkeUsluga().DokIme = staro;
    Clock::reset();
}

// The year field holds the year as its combo writes it, "2023."; the report
// prints ". godine" after it, so the period reads "2023. godine".
TEST_F(IspisPdv2023, ThePeriodsYearIsPrintedWithOnePoint) {
    // A year with a point loses it, one without is left alone, and an empty field stays empty. The
    // empty case comes last, so it also shows that "2024" from the print before is cleared.
    const struct {
        const char* godina;
        const char* ispis;
    } slucajevi[] = {{"2023.", "2023"}, {"2024", "2024"}, {"", ""}};
    popuniPrimjerPdv2023(reg);
    for (const auto& c : slucajevi) {
        reg.get<EditControl>(QStringLiteral("pdv_15_20")).setText(QString::fromLatin1(c.godina));
        EXPECT_EQ(ispisi().text(QStringLiteral("pp_pdv_15_20")), QString::fromLatin1(c.ispis))
            << c.godina;
    }
}

#include "forms/vat/pdv_2010/ispis_izvjesca.h"

#include <gtest/gtest.h>

#include "common/usluge.h"
#include "forms/vat/pdv_2010/pdv_2010.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"
#include "qstring_ispis.h"

using namespace veltrano;
using namespace veltrano::vat;

namespace {

using S = QString;

// The window's pages in one registry, as the frame makes them, and the
// print of one page filled as the frame fills it before printing.
struct IspisIzvjesca : ::testing::Test {
    ControlRegistry k;
    std::vector<OpisStranice> opisi;
    std::vector<std::unique_ptr<MotorStranice>> motori;
    int staroRedoslijed = postavkeUsluga().DokIme;

    IspisIzvjesca() {
        postavkeUsluga().DokIme = 0;
        for (int i = 0; i < 5; ++i) opisi.push_back(OpisStranice2010(i));
        for (const OpisStranice& o : opisi)
            for (const PanelStranice& p : o.paneli)
                for (const BlokPolja& b : p.blokovi) k.addFields(b.polja);
        for (const OpisStranice& o : opisi) motori.push_back(o.motor(k));
    }
    ~IspisIzvjesca() override { postavkeUsluga().DokIme = staroRedoslijed; }

    void upisi(const char* ime, const char* t) {
        ASSERT_TRUE(k.get<AmountControl>(S(ime)).setTypedText(S::fromUtf8(t))) << ime;
    }
    void tekst(const char* ime, const char* t) {
        k.get<EditControl>(S(ime)).setText(S::fromUtf8(t));
    }
    const IspisStranice& ispis(int stranica) {
        const auto& i = opisi[static_cast<size_t>(stranica)].ispis;
        EXPECT_TRUE(i.has_value()) << stranica;
        return *i;
    }
    std::unique_ptr<report::Report> ispisi(int stranica) {
        auto r = ispis(stranica).izvjestaj();
        ispis(stranica).pripremi(*r, k);
        return r;
    }
    static QStringList vidljivi(report::Report& r) {
        QStringList v;
        for (const report::SubReport& s : r.subReports())
            if (s.visible) v << s.name;
        return v;
    }
    Grid& tablica() { return k.get<GridControl>(TablicaId()).grid(); }
    // Municipality rows below the header: the code, then the name, tax and
    // surtax typed.
    void redciTablice(const std::vector<std::array<const char*, 4>>& redci) {
        Grid& g = tablica();
        if (redci.size() > 1) g.insertRows(4, static_cast<int>(redci.size()) - 1);
        NumerirajRedove(k);
        for (size_t i = 0; i < redci.size(); ++i) {
            const int r = 3 + static_cast<int>(i);
            const QString sifra = S::fromUtf8(redci[i][0]);
            for (int c = 0; c < 3; ++c) g.setCell(1 + c, r, sifra.mid(c, 1));
            for (int c = 4; c <= 6; ++c)
                k.get<GridControl>(TablicaId()).editCell(c, r, S::fromUtf8(redci[i][c - 3]));
        }
    }
};

struct Oznaka {
    const char* ime;
    const char* tekst;
};

void provjeriOznake(report::Report& r, std::initializer_list<Oznaka> oznake) {
    for (const Oznaka& o : oznake) {
        ASSERT_NE(r.item(S(o.ime)), nullptr) << o.ime;
        EXPECT_EQ(r.text(S(o.ime)), S::fromUtf8(o.tekst)) << o.ime;
    }
}

}  // namespace

// IPP: the period line, the payer and each line of part II as the page
// shows it, whichever way its amounts were typed; only its own form prints.
TEST_F(IspisIzvjesca, TheIppReportPrintsItsFieldsAndPeriod) {
    tekst("ipp_fr_2", "2012.");
    k.get<ComboControl>(S("cb_ipp_mjeseci")).userSelect(3);
    tekst("ipp_fr_3", "Čačić & sin d.o.o.");
    tekst("ipp_fr_4", "52000 Pazin, Glavna 3");
    tekst("ipp_fr_5", "12345678903");
    tekst("ipp_fr_21", "Ana Kovač");
    tekst("ipp_fr_22", "Pazin");
    upisi("ipp_fr_6", "3");
    upisi("ipp_fr_7", "1.234,56");
    upisi("ipp_fr_8", "12.35");
    upisi("ipp_fr_10", "1000.5");
    upisi("ipp_fr_17", "0,01");

    auto r = ispisi(2);
    provjeriOznake(*r, {{"ipp_rp_1", "u 3. mjesecu 2012."},
                        {"ipp_rp_3", "Čačić & sin d.o.o."},
                        {"ipp_rp_4", "52000 Pazin, Glavna 3"},
                        {"ipp_rp_5", "12345678903"},
                        {"ipp_rp_6", "3"},
                        {"ipp_rp_7", "1.234,56"},
                        {"ipp_rp_8", "12,35"},
                        {"ipp_rp_10", "1.000,50"},
                        {"ipp_rp_17", "0,01"},
                        {"ipp_rp_18", "3"},
                        {"ipp_rp_19", "2.235,06"},
                        {"ipp_rp_20", "12,36"},
                        {"ipp_rp_21", "Ana Kovač"},
                        {"ipp_rp_22", "Pazin"}});
    EXPECT_EQ(vidljivi(*r), QStringList{S("ipp_sr")});
    EXPECT_EQ(ispis(2).nazivPdf(k), S("Obrazac IPP_Cacic  i  sin doo_2012_3"));
}

// IPP-SD: the year line, the differences and the two boxes; printing page 3
// shows its form alone, and a print after another page's leaves that one out.
TEST_F(IspisIzvjesca, TheIppSdReportPrintsOnlyItsForm) {
    k.get<ComboControl>(S("cb_ippsd_godine")).userSelect(2);
    tekst("ipp_sd_2", "Ivo Ivić");
    upisi("ipp_sd_5", "1.000,00");
    upisi("ipp_sd_6", "1200.5");
    upisi("ipp_sd_9", "200,5");
    k.get<CheckBoxControl>(S("ipp_sd_15")).setChecked(true);

    auto r = ispis(3).izvjestaj();
    IspisIzvjesca2010(2, *r, k);
    ispis(3).pripremi(*r, k);
    provjeriOznake(*r, {{"ipp_sd_rp_1", "u 2011. godini"},
                        {"ipp_sd_rp_2", "Ivo Ivić"},
                        {"ipp_sd_rp_5", "1.000,00"},
                        {"ipp_sd_rp_6", "1.200,50"},
                        {"ipp_sd_rp_7", "0,00"},
                        {"ipp_sd_rp_8", "200,50"},
                        {"ipp_sd_rp_9", "200,50"}});
    EXPECT_TRUE(r->item(S("ipp_sd_rp_15"))->checked);
    EXPECT_FALSE(r->item(S("ipp_sd_rp_16"))->checked);
    EXPECT_EQ(vidljivi(*r), QStringList{S("ipp_sd")});

    const report::Document d = report::layout(*r, report::ApproximateMetrics());
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_TRUE(d.texts(0).contains(S("Obrazac IPP-SD")));
    EXPECT_FALSE(d.texts(0).contains(S("Obrazac IPP")));
}

// ID: the payer, period and address lines built of their fields, the lines
// of parts II and III as shown (counts without decimals).
TEST_F(IspisIzvjesca, TheIdReportPrintsItsCompositeLinesAndAmounts) {
    k.get<ComboControl>(S("cb_id_Mjesec")).userSelect(3);
    k.get<ComboControl>(S("cb_id_Godina")).userSelect(3);
    tekst("id_132", "Ana");
    tekst("id_133", "Kovač");
    tekst("id_4", "Đakovo");
    tekst("id_134", "Ulica kralja Tomislava");
    tekst("id_135", "12a");
    tekst("id_139", "12345678903");
    upisi("id_20", "10.000,00");
    upisi("id_23", "1500.5");
    upisi("id_24", "500");
    upisi("id_37", "12");
    upisi("id_47", "1.234");

    auto r = ispisi(4);
    provjeriOznake(*r, {{"id_rp_1",
                         "te doprinosima za obvezna osiguranja u mjesecu ožujku godine "
                         "2012."},
                        {"id_rp_3", "Ana Kovač"},
                        {"id_rp_3_2", "Ana Kovač"},
                        {"id_rp_4", "Đakovo, Ulica kralja Tomislava 12a"},
                        {"id_rp_139", "12345678903"},
                        {"id_rp_20", "10.000,00"},
                        {"id_rp_21", "2.000,50"},
                        {"id_rp_30", "7.999,50"},
                        {"id_rp_37", "12"},
                        {"id_rp_43", "50,00"},
                        {"id_rp_45", "170,00"},
                        {"id_rp_47", "1.234"}});
    EXPECT_EQ(vidljivi(*r), (QStringList{S("ID_SR_1"), S("ID_SR_2")}));

    tekst("id_3", "Đakovo d.d.");
    ispis(4).pripremi(*r, k);
    EXPECT_EQ(r->text(S("id_rp_3")), S("Đakovo d.d."));
    EXPECT_EQ(ispis(4).nazivPdf(k), S("Obrazac ID_Dakovo dd_2012_3"));
}

// The municipality table prints a line per data row and its totals row:
// numbered "1.", "2.", the totals with "UKUPNO" and a lone ".".
TEST_F(IspisIzvjesca, TheIdTablePrintsItsRowsAndTotals) {
    redciTablice(
        {{{"007", "Čačinci & Co", "1.000,50", "180"}}, {{"133", "Zagreb", "1000.5", "0.5"}}});
    auto r = ispisi(4);
    report::SubReport* s = r->subReport(S("ID_SR_2"));
    ASSERT_TRUE(s && s->pipeline);
    ASSERT_EQ(s->pipeline->firstRecord(), 3);
    ASSERT_EQ(s->pipeline->recordCount(), 3);
    const char* ocekivano[3][8] = {
        {"1.", "0", "0", "7", "Čačinci & Co", "1.000,50", "180,00", "1.180,50"},
        {"2.", "1", "3", "3", "Zagreb", "1.000,50", "0,50", "1.001,00"},
        {".", "", "", "", "UKUPNO", "2.001,00", "180,50", "2.181,50"},
    };
    for (int z = 0; z < 3; ++z)
        for (int p = 0; p < 8; ++p) {
            const QString polje = S("f_0") + QString::number(p + 1);
            EXPECT_EQ(s->pipeline->value(3 + z, polje), S::fromUtf8(ocekivano[z][p]))
                << z << ' ' << polje.toStdString();
        }
    EXPECT_EQ(s->pipeline->value(3, S("F_09")), QString());
    EXPECT_EQ(s->pipeline->value(3, S("Naziv")), QString());

    // The print: part I to III on the first page, the rows in order on the next.
    const report::Document d = report::layout(*r, report::ApproximateMetrics());
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_FALSE(d.text(S("id_rp_20"), 0).isNull());
    QStringList brojevi, nazivi;
    for (const auto& [stranica, e] : d.find(S("id_f_01"))) {
        EXPECT_EQ(stranica, 1);
        brojevi << e->text();
    }
    for (const auto& [stranica, e] : d.find(S("id_f_05"))) nazivi << e->text();
    EXPECT_EQ(brojevi, (QStringList{S("1."), S("2."), S(".")}));
    EXPECT_EQ(nazivi, (QStringList{S("Čačinci & Co"), S("Zagreb"), S("UKUPNO")}));
    // The totals row stands out in bold, the data rows do not.
    const auto iznosi = d.find(S("id_f_08"));
    ASSERT_EQ(iznosi.size(), 3u);
    EXPECT_FALSE(iznosi[0].second->font.bold);
    EXPECT_TRUE(iznosi[2].second->font.bold);
}

// A long table goes on over the pages with its column heads on each, every
// row once and in the table's order, the totals last.
TEST_F(IspisIzvjesca, ALongIdTableGoesOnOverPagesInOrder) {
    std::vector<std::array<const char*, 4>> redci(60, {{"001", "Grad", "10", "1"}});
    redciTablice(redci);
    auto r = ispisi(4);
    const report::Document d = report::layout(*r, report::ApproximateMetrics());
    ASSERT_GE(d.pageCount(), 3);
    QStringList brojevi;
    int zadnjaStranica = 0;
    for (const auto& [stranica, e] : d.find(S("id_f_01"))) {
        EXPECT_GE(stranica, zadnjaStranica);
        zadnjaStranica = stranica;
        brojevi << e->text();
    }
    QStringList ocekivano;
    for (int i = 1; i <= 60; ++i) ocekivano << QString::number(i) + u'.';
    ocekivano << S(".");
    EXPECT_EQ(brojevi, ocekivano);
    for (int p = 1; p < d.pageCount(); ++p)
        EXPECT_TRUE(d.texts(p).contains(S("PRIREZA"))) << "page " << p;
    EXPECT_EQ(d.text(S("id_f_08"), d.pageCount() - 1).isEmpty(), false);
}

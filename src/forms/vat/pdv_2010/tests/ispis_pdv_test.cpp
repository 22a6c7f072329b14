#include <gtest/gtest.h>

#include "common/okvir_dokument.h"
#include "common/usluge.h"
#include "forms/vat/pdv_2010/pdv_2010.h"
#include "platform/report/report.h"
#include "qstring_ispis.h"

using namespace veltrano;
using namespace veltrano::vat;

namespace {

using S = QString;

// The VAT return's page as the frame makes it, and its print read from the
// layout once, as the window keeps it from print to print.
struct IspisPdv : ::testing::Test {
    ControlRegistry k;
    OpisStranice opis = OpisStranice2010(0);
    std::unique_ptr<MotorStranice> motor;
    std::unique_ptr<report::Report> r;

    void SetUp() override {
        for (const PanelStranice& p : opis.paneli)
            for (const BlokPolja& b : p.blokovi) k.addFields(b.polja);
        motor = opis.motor(k);
        ASSERT_TRUE(opis.ispis);
        r = opis.ispis->izvjestaj();
        ASSERT_TRUE(r);
    }
    void tekst(const char* ime, const char* t) {
        k.get<EditControl>(S(ime)).setText(S::fromUtf8(t));
    }
    void iznos(const char* ime, const char* t) {
        ASSERT_TRUE(k.get<AmountControl>(S(ime)).setTypedText(S::fromUtf8(t))) << ime;
    }
    // One print's fill; what it shows of a label.
    void ispisi() { opis.ispis->pripremi(*r, k); }
    QString oznaka(const char* ime) { return r->text(S(ime)); }
};

}  // namespace

// Every field of the return lands in the label of its number as the page
// shows it, whichever way its amount was typed; the totals the page computed
// print with them; the page's sub-report alone is shown.
TEST_F(IspisPdv, EachFieldPrintsInTheLabelOfItsNumber) {
    for (const auto& [ime, t] : {std::pair{"CE_21", "Obrt Čačić"},
                                 {"ce_41", "94577403194"},
                                 {"ce_40", "4711"},
                                 {"ce_4", "Područni ured Zagreb"},
                                 {"CE_71", "Ispostava Trešnjevka"},
                                 {"CE_72", "0329"},
                                 {"CE_56", "Zastupnik d.o.o."},
                                 {"CE_57", "12345678903"},
                                 {"CE_68", "Knjigovodstvo Đurđa"},
                                 {"CE_69", "Ana"},
                                 {"CE_70", "Kovač"},
                                 {"ce_42", "5. travnja 2012."},
                                 {"CE_5", "2012."}})
        tekst(ime, t);
    iznos("CE_8", "1234.5");
    iznos("ce_49", "1.000,00");
    iznos("CE_43", "200,5");
    iznos("ce_73", "7.50");
    iznos("CE_35", "-300");
    ispisi();

    const std::vector<std::pair<const char*, const char*>> ocekivano = {
        {"lb_41", "94577403194"},
        {"lb_40", "4711"},
        {"lb_4", "Područni ured Zagreb"},
        {"lb_71", "Ispostava Trešnjevka"},
        {"lb_72", "0329"},
        {"lb_56", "Zastupnik d.o.o."},
        {"lb_57", "12345678903"},
        {"lb_68", "Knjigovodstvo Đurđa"},
        {"lb_69", "Ana"},
        {"lb_70", "Kovač"},
        {"lb_42", "5. travnja 2012."},
        {"lb_8", "1.234,50"},
        {"lb_49", "1.000,00"},
        {"lb_50", "250,00"},   // 25 % of the base, by the page's mode
        {"lb_44", "20,05"},    // 10 % of 200,50
        {"lb_73", "7,50"},     // beside line III.5, in no sum
        {"lb_6", "2.234,50"},  // I. + II.
        {"lb_26", "20,05"},    // III.
        {"lb_34", "229,95"},   // IV. = II. - III.
        {"lb_35", "-300,00"},  // V.
        {"lb_36", "-70,05"},   // VI. = IV. + V.
        {"lb_33", "0,00"},     // an empty amount as the page shows it
        {"lb_5", "2012."},     // the year's text
    };
    for (const auto& [ime, t] : ocekivano) EXPECT_EQ(oznaka(ime), S::fromUtf8(t)) << ime;
    EXPECT_EQ(oznaka("lb_1"), S("Obrt Čačić"));
    EXPECT_EQ(oznaka("lb_1_2"), S("Obrt Čačić")) << "the name above the second page";

    ASSERT_EQ(r->subReports().size(), 1u);
    EXPECT_TRUE(r->subReport(S("pdv_sr"))->visible);
}

// The name: the company, else first name and surname (the page keeps only
// one of the two); with neither the label prints empty, not the name of the
// print before on the same report.
TEST_F(IspisPdv, TheNameLineNeverKeepsAnEarlierPrintsName) {
    struct Slucaj {
        const char *naziv, *ime, *prezime, *ocekivano;
    };
    for (const Slucaj& s : {Slucaj{"Obrt Čačić", "", "", "Obrt Čačić"},
                            Slucaj{"", "Ivo", "Ivić", "Ivo Ivić"}, Slucaj{"", "", "Ivić", ""},
                            Slucaj{"Obrt Čačić", "", "", "Obrt Čačić"}, Slucaj{"", "", "", ""}}) {
        tekst("CE_21", s.naziv);
        tekst("CE_22", s.ime);
        tekst("CE_59", s.prezime);
        ispisi();
        EXPECT_EQ(oznaka("lb_1"), S::fromUtf8(s.ocekivano)) << s.naziv << "|" << s.ime;
        EXPECT_EQ(oznaka("lb_1_2"), S::fromUtf8(s.ocekivano));
    }
}

// The period as day and month, the address and contact lines without the
// separators of what is empty, the compiler's name.
TEST_F(IspisPdv, ThePeriodAddressAndContactLines) {
    struct Slucaj {
        QDate od, do_;
        const char *mjesto, *ulica, *broj, *adresa;
        const char *telefon, *fax, *posta, *kontakt;
        const char *ime, *prezime, *sastavio;
        const char *lb2, *lb3;
    };
    const Slucaj slucajevi[] = {
        {QDate(2012, 3, 1), QDate(2012, 3, 31), "Žminj", "Glavna", "3", "Žminj, Glavna 3",
         "052 123", "052 124", "ana@obrt.hr", "052 123 / 052 124 / ana@obrt.hr", "Ana", "Kovač",
         "Ana Kovač", "1.3.", "31.3."},
        {QDate(2013, 10, 1), QDate(2013, 12, 31), "Žminj", "", "", "Žminj", "", "", "ana@obrt.hr",
         "ana@obrt.hr", "", "Kovač", "Kovač", "1.10.", "31.12."},
        {QDate(), QDate(), "", "Glavna", "3", "Glavna 3", "052 123", "", "", "052 123", "", "", "",
         "", ""},
    };
    auto& od = k.get<DateControl>(S("CE_2"));
    auto& do_ = k.get<DateControl>(S("CE_3"));
    for (const Slucaj& s : slucajevi) {
        od.setDate(s.od);
        do_.setDate(s.do_);
        tekst("CE_60", s.mjesto);
        tekst("CE_61", s.ulica);
        tekst("CE_62", s.broj);
        tekst("CE_64", s.telefon);
        tekst("CE_65", s.fax);
        tekst("CE_66", s.posta);
        tekst("ce_37", s.ime);
        tekst("ce_63", s.prezime);
        ispisi();
        EXPECT_EQ(oznaka("lb_2"), S(s.lb2));
        EXPECT_EQ(oznaka("lb_3"), S(s.lb3));
        EXPECT_EQ(oznaka("LB_60"), S::fromUtf8(s.adresa));
        EXPECT_EQ(oznaka("lb_58"), S(s.kontakt));
        EXPECT_EQ(oznaka("lb_37"), S::fromUtf8(s.sastavio));
    }
}

// The refund choice ticks its box alone, no choice none; the captions of
// lines II.1 and III.1 follow the rate period.
TEST_F(IspisPdv, TheRefundBoxesAndTheRatePeriodsCaptions) {
    auto& povrat = k.get<RadioGroupControl>(S("CE_48"));
    const char* kutije[] = {"lb_cb_pov", "lb_cb_pre", "lb_cb_ust"};
    for (int izbor : {2, -1, 0, 1, -1}) {
        povrat.setItemIndex(izbor);
        ispisi();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(r->item(S(kutije[i]))->checked, i == izbor) << kutije[i] << " " << izbor;
    }

    auto& razdoblje = k.get<ComboControl>(S("cb_pdv_godina"));
    for (int g : {0, 1}) {
        razdoblje.userSelect(g);
        ispisi();
        EXPECT_EQ(oznaka("ppLabel_II_1"), k.get<LabelControl>(S("Label_II_1")).text());
        EXPECT_EQ(oznaka("ppLabel_III_1"), k.get<LabelControl>(S("Label_III_1")).text());
        EXPECT_TRUE(oznaka("ppLabel_II_1").contains(g == 0 ? S("stopi od 10%") : S("5% i 10%")))
            << oznaka("ppLabel_II_1").toStdString();
    }
}

// The PDF's name is the one "Spremi kao" proposes: the title, the taxpayer
// with the surname first, the period's year and month.
TEST_F(IspisPdv, ThePdfNameIsTheDocumentsName) {
    const int staro = postavkeUsluga().DokIme;
    postavkeUsluga().DokIme = 0;
    tekst("CE_22", "Ivo");
    tekst("CE_59", "Ivić");
    k.get<DateControl>(S("CE_2")).setDate(QDate(2012, 3, 1));
    EXPECT_EQ(opis.ispis->nazivPdf(k), S("Obrazac PDV_Ivic Ivo_2012_3"));
    tekst("CE_21", "Čačić & Co d.o.o.");
    EXPECT_EQ(opis.ispis->nazivPdf(k), predlozeniNaziv(k, opis.dokument, 0));
    postavkeUsluga().DokIme = staro;
}

/*
 * Fills the two earlier VAT returns through their controls, prints them through the page
 * descriptor and looks up the printed elements by name. Ispis holds one page with its controls and
 * its report: popuni types the sample values, ispisi copies them into the report and lays it out.
 * The tests then read texts, positions and ticks from the resulting document. A row of kStranice
 * supplies what differs between the returns, so both go through the same tests.
 */
#include "forms/vat/pdv_ispis.h"

#include <gtest/gtest.h>

#include <memory>

#include "forms/vat/pdv_2013_07/pdv_2013_07.h"
#include "forms/vat/pdv_2014_01/pdv_2014_01.h"
#include "forms/vat/pdv_tablica.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"

using namespace veltrano;
using namespace veltrano::vat;

namespace {

// The two earlier returns: the page, its field and label prefixes, its
// refund boxes and the printed pages of its sub-reports.
struct Povrat {
    const char* naziv;
    const TablicaPdv& (*tablica)();
    OpisStranice (*opis)();
    const char* polje;
    const char* oznaka;
    // The field number of the radio group for the kind of refund, appended to polje like the other
    // field numbers.
    int vrstaPovrata;
    // In the order of the radio group's items: box k is expected to be ticked when item k is
    // chosen.
    const char* kutije[3];
};

const Povrat kStranice[] = {
    {"PDV_2013_07",
     TablicaPdv2013,
     OpisPdv2013,
     "pdv_13_",
     "pp_pdv_",
     94,
     {"lb_cb_pov", "lb_cb_pre", "lb_cb_ust"}},
    {"PDV_2014_01",
     TablicaPdv2014,
     OpisPdv2014,
     "pdv_14_",
     "pp_pdv_14_",
     112,
     {"lb_cb_pov_14", "lb_cb_pre_14", "lb_cb_ust_14"}},
};

// A page filled as a user leaves it, printed through its descriptor.
struct Ispis {
    // The report is made once here but stays unfilled until ispisi runs, which lets a test look at
    // it blank first.
    explicit Ispis(const Povrat& p)
        : p(p), opis(p.opis()), pdv(p.tablica(), reg), rp(opis.ispis->izvjestaj()) {}

    QString polje(int n) const { return QString::fromLatin1(p.polje) + QString::number(n); }
    QString oznaka(int n) const { return QString::fromLatin1(p.oznaka) + QString::number(n); }
    void tekst(int n, const QString& t) { reg.get<EditControl>(polje(n)).setText(t); }
    // A failed ASSERT leaves only this helper, not the test that called it, so the field number is
    // added to the message to show which amount was refused.
    void iznos(int n, const QString& t) {
        ASSERT_TRUE(reg.get<AmountControl>(polje(n)).setTypedText(t)) << n;
    }
    // The same report object is filled again on a repeated call, so pripremi has to replace what
    // the previous call left in it, ticks included.
    report::Document ispisi() {
        opis.ispis->pripremi(*rp, reg);
        return report::layout(*rp, report::ApproximateMetrics());
    }
    // The representative gets a name and a street but no place, and the contact a phone and an
    // e-mail but no fax, so that the printed lines show how empty parts are dropped. Amounts are
    // typed only where the user enters them; 38, 34, 64, 78 and 80 are left for the page to work
    // out.
    void popuni() {
        tekst(1, QStringLiteral("Žitna polja d.o.o."));
        tekst(4, QStringLiteral("Čakovec"));
        tekst(5, QStringLiteral("Ulica Ivana Gorana Kovačića"));
        tekst(6, QStringLiteral("12"));
        tekst(7, QStringLiteral("69435151530"));
        tekst(9, QStringLiteral("Ivo"));
        tekst(10, QStringLiteral("Ivić"));
        tekst(12, QStringLiteral("Ilica"));
        tekst(13, QStringLiteral("1"));
        tekst(17, QStringLiteral("0434"));
        tekst(20, QStringLiteral("2014."));
        reg.get<DateControl>(polje(18)).setDate(QDate(2014, 1, 1));
        reg.get<DateControl>(polje(19)).setDate(QDate(2014, 1, 31));
        iznos(30, QStringLiteral("98.765,43"));
        iznos(37, QStringLiteral("200,00"));
        iznos(66, QStringLiteral("1.500,00"));
        iznos(79, QStringLiteral("150,00"));
        iznos(83, QStringLiteral("1.234,56"));
        reg.get<RadioGroupControl>(polje(p.vrstaPovrata)).setItemIndex(1);
        tekst(85, QStringLiteral("Đurđica"));
        tekst(86, QStringLiteral("Šimić"));
        tekst(87, QStringLiteral("+38540123456"));
        tekst(89, QStringLiteral("ured@zitna.hr"));
    }

    // Members are built in this order whatever the initializer list says: reg must exist before
    // pdv receives it, and opis before rp is made from it. p is a reference, so the Povrat must
    // outlive this object.
    const Povrat& p;
    ControlRegistry reg;
    OpisStranice opis;
    StranicaRedaka pdv;
    std::unique_ptr<report::Report> rp;
};

// The element whose text starts the line, on its page.
const report::Element* redak(const report::Document& d, int stranica, const QString& tekst) {
    for (const report::Element& e : d.pages[static_cast<size_t>(stranica)].elements)
        if (e.text().simplified().startsWith(tekst)) return &e;
    return nullptr;
}

}  // namespace

// Each return prints on two pages, page 0 from its one sub-report; nothing
// prints before the page fills the report.
TEST(IspisStarogPdv, TwoPagesOnlyOnceFilled) {
    for (const Povrat& p : kStranice) {
        SCOPED_TRACE(p.naziv);
        Ispis i(p);
        ASSERT_TRUE(i.opis.ispis && i.rp);
        // This has to come before ispisi, which fills the same report. The layout may yield pages
        // here, but they must hold no elements.
        const report::Document prazno = report::layout(*i.rp, report::ApproximateMetrics());
        for (const report::Page& s : prazno.pages) EXPECT_TRUE(s.elements.empty());
        const report::Document d = i.ispisi();
        EXPECT_EQ(d.pageCount(), 2);
        EXPECT_TRUE(d.texts(0).contains(QStringLiteral("PRIJAVA POREZA NA DODANU VRIJEDNOST")));
    }
}

// Amounts print beside the texts of their lines, in the amount format, the
// refund amounts included.
TEST(IspisStarogPdv, AmountsStandOnTheLinesOfTheirLabels) {
    struct Slucaj {
        int stranica;
        const char* tekst;
        int polje;
        const char* iznos13;
        const char* iznos14;
    };
    // The results follow from popuni. 200,00 in field 37 gives 20,00 of tax at 10% in the first
    // return and 26,00 at 13% in the second, and with no other supply taxed that is also the total
    // in 34. Less the input tax of 1.500,00 the liability is -1.480,00 or -1.474,00, and the
    // 150,00 in field 79 brings it to -1.330,00 or -1.324,00. The text "PO STOPI 1" stops before
    // the digit in which the two rates differ.
    const Slucaj slucajevi[] = {
        {0, "TUZEMNE ISPORUKE", 30, "98.765,43", "98.765,43"},
        {0, "ISPORUKE DOBARA I USLUGA U RH PO STOPI 1", 37, "200,00", "200,00"},
        {0, "ISPORUKE DOBARA I USLUGA U RH PO STOPI 1", 38, "20,00", "26,00"},
        {0, "OPOREZIVE TRANSAKCIJE - UKUPNO", 34, "20,00", "26,00"},
        {1, "PRETPOREZ OD PRIMLJENIH ISPORUKA U TUZEMSTVU", 66, "1.500,00", "1.500,00"},
        {1, "OBRAČUNANI PRETPOREZ - UKUPNO", 64, "1.500,00", "1.500,00"},
        {1, "OBVEZA PDV-a U OBRAČUNSKOM RAZDOBLJU", 78, "-1.480,00", "-1.474,00"},
        {1, "UKUPNO RAZLIKA", 80, "-1.330,00", "-1.324,00"},
        {1, "PREDUJAM", 83, "1.234,56", "1.234,56"},
    };
    for (const Povrat& p : kStranice) {
        Ispis i(p);
        i.popuni();
        const report::Document d = i.ispisi();
        const bool je13 = QLatin1String(p.polje) == QLatin1String("pdv_13_");
        for (const Slucaj& s : slucajevi) {
            SCOPED_TRACE(
                QStringLiteral("%1 %2").arg(QLatin1String(p.naziv)).arg(s.polje).toStdString());
            // Exactly one element may carry the label's name in the whole document; its page comes
            // with it.
            const auto nadjeni = d.find(i.oznaka(s.polje));
            ASSERT_EQ(nadjeni.size(), 1u);
            EXPECT_EQ(nadjeni[0].first, s.stranica);
            const report::Element& iznos = *nadjeni[0].second;
            EXPECT_EQ(iznos.text(), QString::fromUtf8(je13 ? s.iznos13 : s.iznos14));
            const report::Element* tekst = redak(d, s.stranica, QString::fromUtf8(s.tekst));
            ASSERT_NE(tekst, nullptr);
            // Vertical centres are compared, not tops, so an amount and a text of different
            // heights still count as one line.
            EXPECT_LT(std::abs((iznos.y + iznos.height / 2) - (tekst->y + tekst->height / 2)), 3.0);
            EXPECT_GT(iznos.x, tekst->x + 20) << "to the right of its text";
        }
    }
}

// The header and footer as the returns print them: the period as "d.M.",
// the year as typed, the taxpayer and representative lines, compiled by,
// contact without the slashes of an empty fax, one refund box ticked.
TEST(IspisStarogPdv, HeaderFooterAndRefundChoice) {
    for (const Povrat& p : kStranice) {
        SCOPED_TRACE(p.naziv);
        Ispis i(p);
        i.popuni();
        const report::Document d = i.ispisi();
        // Collapses blanks where the exact spacing doesn't matter. Fields 8 and 87 are read
        // without it below, because the two blanks left by a dropped part belong to what is
        // expected.
        const auto tekst = [&](int n) { return d.text(i.oznaka(n)).simplified(); };
        const QString obveznik =
            QStringLiteral("Žitna polja d.o.o. / Čakovec / Ulica Ivana Gorana Kovačića 12");
        EXPECT_EQ(tekst(1), obveznik);
        // The taxpayer line is printed a second time under a label of its own and must be the same
        // text.
        EXPECT_EQ(d.text(QLatin1String(p.oznaka) + QStringLiteral("obveznik_2"), 1), obveznik);
        EXPECT_EQ(d.text(i.oznaka(8)), QStringLiteral("Ivo Ivić  Ilica 1"))
            << "a person's name, and an empty place drops its slashes";
        EXPECT_EQ(tekst(7), QStringLiteral("69435151530"));
        EXPECT_EQ(tekst(17), QStringLiteral("0434"));
        EXPECT_EQ(tekst(18), QStringLiteral("1.1."));
        EXPECT_EQ(tekst(19), QStringLiteral("31.1."));
        EXPECT_EQ(tekst(20), QStringLiteral("2014."));
        EXPECT_EQ(tekst(85), QStringLiteral("Đurđica Šimić"));
        EXPECT_EQ(d.text(i.oznaka(87)), QStringLiteral("+38540123456  ured@zitna.hr"));
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(d.find(QString::fromLatin1(p.kutije[k])).at(0).second->checked, k == 1)
                << p.kutije[k];

        // Another choice ticks its box alone; none chosen ticks none.
        auto& vrsta = i.reg.get<RadioGroupControl>(i.polje(p.vrstaPovrata));
        // The index -1 means that no item is chosen, so it equals no k and all three boxes must be
        // clear.
        for (const int odabrano : {0, 2, -1}) {
            vrsta.setItemIndex(odabrano);
            const report::Document d2 = i.ispisi();
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(d2.find(QString::fromLatin1(p.kutije[k])).at(0).second->checked,
                          k == odabrano)
                    << odabrano << p.kutije[k];
        }
    }
}

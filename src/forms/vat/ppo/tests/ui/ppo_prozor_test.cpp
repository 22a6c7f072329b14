/*
 * Drives one tax form window through a whole user session and checks what comes out of it. A
 * single test picks the period, fills a month's list and the header fields, exports XML to a
 * temporary folder, then lays out the printed report from the same control values. The steps
 * depend on their order: each later check, down to the totals in the XML and the report text,
 * rests on values entered earlier. Messages shown to the user gather in one shared list, which is
 * emptied before an action whose messages are checked alone.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "common/obrazac/opis_obrasca.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_prozor.h"
#include "forms/vat/pdv_stranica.h"
#include "forms/vat/ppo/ppo.h"
#include "platform/grid/grid.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"
#include "program_test.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::vat;

namespace {

struct ProzorPpo : test::ProgramTest {};

// A cell of the list typed as a person types it: clicked, typed, Enter.
void upisi(QTableView* v, int stupac, int red, const QString& tekst) {
    // A failed ASSERT here leaves only this helper: the failure is recorded and nothing is typed,
    // but the calling test goes on.
    ASSERT_TRUE(v->model()->flags(v->model()->index(red, stupac)) & Qt::ItemIsEditable);
    // The helper takes column before row, while the call below takes row before column, so the two
    // are swapped here.
    test::upisiUCeliju(v, red, stupac, tekst);
}

}  // namespace

TEST_F(ProzorPpo, TheCatalogueOpensTheReportThatIsTypedExportedAndPrepared) {
    ProzorObrasca* w = otvori(QStringLiteral("PPO-2013"), QStringLiteral("fr_pdv"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->aktivnaStranica(), 9);
    EXPECT_EQ(w->pc_obrasci()->currentWidget()->objectName(), QStringLiteral("ts_ppo_1"));
    EXPECT_EQ(w->KodListe(), QStringLiteral("PPO_14"));
    ControlRegistry& k = w->kontrole();

    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // The user's choice in each combo, from its open list.
    test::odaberiUPolju(w, QStringLiteral("ppo_1_godina"), QStringLiteral("2014"));
    test::odaberiUPolju(w, QStringLiteral("ppo_1_mjesec"), QStringLiteral("7"));
    // Year 2014 and month 7 give the first day of that month, the start date that the XML and the
    // report must repeat.
    EXPECT_EQ(k.get<DateControl>(QStringLiteral("ppo_1_18")).date(), QDate(2014, 7, 1));
    EXPECT_EQ(k.get<EditControl>(QStringLiteral("ppo_1_20")).text(), QStringLiteral("3"));

    test::naPanel(w, QStringLiteral("I. dio"));
    auto* prvi = w->findChild<QTableView*>(GridPpo(1));
    ASSERT_NE(prvi, nullptr);
    // The number column takes no typing; the value shows as an amount.
    EXPECT_FALSE(prvi->model()->flags(prvi->model()->index(0, kStupacRbr)) & Qt::ItemIsEditable);
    upisi(prvi, kStupacOib, 0, QStringLiteral("61877856058"));
    upisi(prvi, kStupacVrijednost, 0, QStringLiteral("1000"));
    EXPECT_EQ(prvi->model()->index(0, kStupacVrijednost).data().toString(),
              QStringLiteral("1.000,00"));
    // Enter on the last cell starts the next row.
    ASSERT_EQ(prvi->model()->rowCount(), 2);
    // Enter on this row's amount adds another empty row, so the list holds three rows until the
    // last one is removed.
    upisi(prvi, kStupacOib, 1, QStringLiteral("89482564059"));
    upisi(prvi, kStupacVrijednost, 1, QStringLiteral("250,50"));
    // A wrong OIB says so and stays as typed.
    upisi(prvi, kStupacOib, 1, QStringLiteral("12345678901"));
    // The whole list is compared, so this also fails if an earlier step left a message behind.
    EXPECT_EQ(poruke, QStringList{QStringLiteral("OIB nije dobar!")});
    upisi(prvi, kStupacOib, 1, QStringLiteral("89482564059"));
    // The empty row the last Enter started is removed, as the export asks.
    ASSERT_EQ(prvi->model()->rowCount(), 3);
    // Rows count from zero, so index 2 is the empty third row. Clicking it first makes it the
    // current one before the minus button is pressed.
    test::klikniCeliju(prvi, 2, kStupacOib);
    test::klikniPolje(w, QStringLiteral("ppo_sg_minus_1"));
    ASSERT_EQ(prvi->model()->rowCount(), 2);
    // 1000 + 250.50 = 1250.50, and both the list's total and the field on the first page must show
    // it.
    EXPECT_EQ(k.get<AmountControl>(ZbrojPpo(1)).text(), QStringLiteral("1.250,50"));
    EXPECT_EQ(k.get<AmountControl>(QStringLiteral("ppo_1_21")).text(), QStringLiteral("1.250,50"));

    // Builds the control name from the number, so 25 fills ppo_1_25. Names with a further suffix,
    // such as ppo_1_36_dt, are filled directly.
    const auto e = [w](int n, const QString& t) {
        test::upisiPolje(w, QStringLiteral("ppo_1_%1").arg(n), t);
    };
    e(1, QStringLiteral("Tvrtka d.o.o."));
    e(4, QStringLiteral("Zagreb"));
    e(5, QStringLiteral("Ilica"));
    e(6, QStringLiteral("1"));
    e(7, QStringLiteral("63285790380"));
    // The branch's code comes with the tax office and branch picked.
    test::odaberiUPolju(w, QStringLiteral("ppo_1_cb_podrucni_ured"), QStringLiteral("Zagreb"));
    test::odaberiUPolju(w, QStringLiteral("ppo_1_cb_ispostava"), QStringLiteral("Zagreb - Centar"));
    EXPECT_EQ(k.get<EditControl>(QStringLiteral("ppo_1_17")).text(), QStringLiteral("3402"));
    e(25, QStringLiteral("Ana"));
    e(26, QStringLiteral("Kovač"));
    e(27, QStringLiteral("+38511234567"));
    e(28, QStringLiteral("+38517654321"));
    test::upisiPolje(w, QStringLiteral("ppo_1_36_dt"), QStringLiteral("20.01.2015"));
    EXPECT_EQ(k.get<DateControl>(QStringLiteral("ppo_1_36_dt")).date(), QDate(2015, 1, 20));

    QTemporaryDir mapa;
    ASSERT_TRUE(mapa.isValid());
    const QString put = mapa.filePath(QStringLiteral("ppo.xml"));
    // Answers the file dialog with the prepared path. The lambda holds references to locals, so
    // the handler is reset right after the click.
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return put; });
    // Drops the OIB message, which would otherwise break the exact comparison after the export.
    poruke.clear();
    test::klikniRadnju(w, Radnja::Xml);
    postaviHandlerDijaloga(nullptr);
    EXPECT_EQ(poruke, QStringList{QStringLiteral("Uspješno kreirana XML datoteka.")});
    QFile f(put);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    // The amount shown as 1.000,00 in the grid must be written with a decimal point and no
    // thousands separator.
    EXPECT_TRUE(xml.contains("<Iznos>1000.00</Iznos>"));
    EXPECT_TRUE(xml.contains("<Iznos>1250.50</Iznos><DatumOd>2014-07-01</DatumOd>"));
    // Nothing was typed for December, yet its period must still be in the file.
    EXPECT_TRUE(xml.contains("<DatumOd>2014-12-01</DatumOd><DatumDo>2014-12-31</DatumDo>"));
    EXPECT_TRUE(test::wellFormedFindings(xml).isEmpty());

    // The prepared report: the header, the month's list and its total.
    const OpisStranice* s = registarObrazaca().obrazac(kFormaPdv)->stranica(9);
    ASSERT_TRUE(s && s->ispis && s->ispis->izvjestaj);
    std::unique_ptr<report::Report> r = s->ispis->izvjestaj();
    // The report is filled from the open window's controls, not from the exported file.
    s->ispis->pripremi(*r, k);
    const report::Document d = report::layout(*r, report::ApproximateMetrics());
    ASSERT_GE(d.pageCount(), 1);
    // Texts are joined by line breaks, so each string sought below must lie within a single text
    // of the first page.
    const QString tekst = d.texts(0).join(u'\n');
    for (const char* t :
         {"Tvrtka d.o.o.", "63285790380", "OD 01.07.2014. DO 31.12.2014.", "srpanj", "prosinac",
          "61877856058", "89482564059", "1.000,00", "250,50", "1.250,50"})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(t))) << t << "\n" << tekst.toStdString();

    // PDF only says where the report is printed.
    poruke.clear();
    test::klikniRadnju(w, Radnja::Pdf);
    // Exact equality means the action must raise this message and no other.
    EXPECT_EQ(poruke, QStringList{QStringLiteral(
                          "Napraviti xml. Otvoriti XML u ePoreznoj. Ispisati iz ePorezne.")});
}

/*
 * Drives the PDV-S page from start to end as a person would: fills the header, imports a
 * spreadsheet through a modal dialog, exports the XML and prints a PDF. The same figures are
 * followed through every stage, from the grids to the document and the printed text. The import
 * dialog blocks the click that opens it, so its steps are handed to a timer beforehand. File
 * choices go through handlers that return paths in a temporary folder, and the program's messages
 * collect in poruke.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "../../../platform/report/sample_report.h"
#include "app/settings/postavke.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_prozor.h"
#include "common/usluge.h"
#include "platform/report/report.h"
#include "program_test.h"
#include "xml_support.h"

using namespace veltrano;

namespace {

using S = QString;

struct ProzorListe : test::ProgramTest {};

// The header and footer typed and picked as the page's check wants them, for
// March 2024.
void popuniZaglavlje(ProzorObrasca* w) {
    // The number completes the field's name, so e(7, ...) types into pdvs_13_7.
    const auto e = [w](int n, const QString& t) { test::upisiPolje(w, S("pdvs_13_%1").arg(n), t); };
    e(1, S("Žitna polja d.o.o."));
    e(4, S("Čakovec"));
    e(5, S("Ulica Ivana Mažuranića"));
    e(6, S("3"));
    e(7, S("12345678903"));
    test::odaberiUPolju(w, S("cb_pdvs_pu"), S("Čakovec"));
    test::odaberiUPolju(w, S("cb_pdvs_ispostava"), S("Čakovec"));
    // The month before the year, as a person may pick them.
    test::odaberiUPolju(w, S("cb_pdvs_mjeseci"), 3);
    // With month 3 already picked, this choice completes the period. The test then expects 1 March
    // 2024 and 31 March 2024 in fields 18 and 19.
    test::odaberiUPolju(w, S("cb_pdvs_godine"), S("2024."));
    e(21, S("Đurđica"));
    e(22, S("Šimić"));
}

// Runs the steps on the modal dialog once it shows, then closes it if the
// steps left it open; a failed step fails the test without leaving it open.
void uDijalogu(std::function<void(QDialog*)> koraci) {
    // The timer lives on the heap because this function returns before the dialog exists. It
    // deletes itself once the dialog is found.
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, koraci] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Until a modal dialog is active a tick does nothing and the timer goes on, so the dialog
        // may take any time to show.
        if (!d) return;
        // Stopping comes before the steps: they call processEvents, and a timer still running
        // could start them again inside themselves.
        t->stop();
        t->deleteLater();
        // An exception must not pass through Qt's event loop, so it ends here as a test failure.
        try {
            koraci(d);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        // Closing the dialog ends its modal loop. Otherwise the click that opened it would never
        // return and the test would hang.
        if (d->isVisible()) d->reject();
    });
    t->start();
}

}  // namespace

// The catalogue opens PDV-S; its list is imported through the dialog from a
// spreadsheet, checked, exported as a valid document and printed to PDF.
TEST_F(ProzorListe, PdvsImportsASheetThroughTheDialogThenExportsAndPrints) {
    ProzorObrasca* w = otvori(QStringLiteral("PDV-S-2023"), QStringLiteral("fr_pdv"));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->aktivnaStranica(), 1);
    popuniZaglavlje(w);
    const auto& k = w->kontrole();
    // The office and branch picked give the branch's code, which the
    // document needs and a person cannot type.
    EXPECT_EQ(k.get<EditControl>(S("pdvs_13_16")).text(), S("Čakovec"));
    EXPECT_EQ(k.get<EditControl>(S("pdvs_13_17")).text(), S("3310"));
    EXPECT_EQ(k.get<EditControl>(S("pdvs_13_29")).text(), S("Đurđica Šimić"));
    EXPECT_EQ(k.get<DateControl>(S("pdvs_13_18")).date(), QDate(2024, 3, 1));
    EXPECT_EQ(k.get<DateControl>(S("pdvs_13_19")).date(), QDate(2024, 3, 31));

    bool prikazan = false;
    auto* uvoz = test::poljeProzora(w, S("SpeedButton9"));
    test::dodjiDoPolja(w, uvoz);
    // The steps are armed before the click below, which does not return until the dialog closes.
    // The references captured here stay valid because that click happens in the same scope.
    uDijalogu([&](QDialog* d) {
        prikazan = true;
        EXPECT_EQ(d->windowTitle(), S("Uvoz iz excela"));
        auto* mapa = test::polje<QLineEdit>(d, S("ed_adr_mapa"));
        auto* puni = test::polje<QPushButton>(d, S("sb_excel"));
        auto* uvezi = test::polje<QPushButton>(d, S("bt_napuni"));
        test::upisi(mapa, QStringLiteral(VELTRANO_VAT_FORMS "/pdvs/tests/fixtures/dobar"));
        // The import button follows the sheet: disabled with only a folder typed, enabled once the
        // sheet is loaded, disabled again after the import.
        EXPECT_FALSE(uvezi->isEnabled());
        test::klikni(puni);
        QApplication::processEvents();
        EXPECT_TRUE(uvezi->isEnabled());
        test::klikni(uvezi);
        QApplication::processEvents();
        EXPECT_FALSE(uvezi->isEnabled());
        test::zatvoriKaoKorisnik(d);
    });
    test::klikni(uvoz);
    // Without this flag a dialog that never showed would leave the checks inside the steps unrun
    // and unnoticed.
    EXPECT_TRUE(prikazan);
    const auto& lista = w->kontrole().get<GridControl>(QStringLiteral("pdvs_13_30"));
    ASSERT_EQ(lista.grid().rowCount(), 4) << poruke.join(u'\n').toStdString();
    // The column comes first: cell(3, 1) is column 3 of row 1.
    EXPECT_EQ(lista.cell(3, 1), QStringLiteral("1.234,50"));
    const auto& zbroj = w->kontrole().get<GridControl>(QStringLiteral("pdvs_13_31"));
    EXPECT_EQ(zbroj.cell(3, 0), QStringLiteral("2.569,06"));

    QTemporaryDir mapa;
    const QString xml = mapa.filePath(QStringLiteral("pdvs.xml"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return xml; });
    test::klikniRadnju(w, Radnja::Xml);
    // The handler refers to local variables, so it is removed before they go out of scope.
    postaviHandlerDijaloga(nullptr);
    // Comparing the whole list also shows that the import and the header raised no message of
    // their own.
    EXPECT_EQ(poruke, QStringList{QStringLiteral("Uspješno kreirana XML datoteka.")});
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dokument = f.readAll();
    const QStringList nalazi = test::schemaFindings(
        dokument, test::schemaDir() + QStringLiteral("/ObrazacPDVS/v1-0/ObrazacPDVS-v1-0.xsd"));
    EXPECT_TRUE(nalazi.isEmpty()) << nalazi.join(u'\n').toStdString();
    EXPECT_TRUE(dokument.contains("<Ispostava>3310</Ispostava>")) << dokument.toStdString();
    EXPECT_TRUE(dokument.contains("<KodDrzave>FR</KodDrzave>"));
    EXPECT_TRUE(dokument.contains("<I1>2569.06</I1>")) << dokument.toStdString();

    const QString pdf = mapa.filePath(QStringLiteral("pdvs.pdf"));
    w->pdfPisac().odaberiPdf = [pdf](const QString&, QWidget*) { return pdf; };
    postavke().postaviTekst(QStringLiteral("ed_pisac_PDF"), report::builtInPdfWriter());
    postavkeUsluga().DokIme = 0;
    test::klikniRadnju(w, Radnja::Pdf);
    ASSERT_TRUE(QFile::exists(pdf)) << poruke.join(u'\n').toStdString();
    // Runs of spaces and line breaks become one space, so a phrase broken across lines in the PDF
    // is still found.
    const QString tekst = sample::pdfText(pdf).simplified();
    for (const char* t :
         {"PRIJAVA ZA STJECANJE DOBARA", "Žitna polja d.o.o.", "U12345678", "123456789", "1.234,50",
          "2.500,75", "2.569,06", "2.510,75", "Za mjesec ožujak, godina 2024.", "Đurđica Šimić"})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(t))) << t << "\n" << tekst.toStdString();
}

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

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

struct ProzorListe : test::ProgramTest {};

// The header and footer as the page's check wants them, for March 2024.
void popuniZaglavlje(ControlRegistry& k) {
    const auto e = [&](int n, const QString& t) {
        k.get<EditControl>(QStringLiteral("pdvs_13_%1").arg(n)).setText(t);
    };
    e(1, QStringLiteral("Žitna polja d.o.o."));
    e(4, QStringLiteral("Čakovec"));
    e(5, QStringLiteral("Ulica Ivana Mažuranića"));
    e(6, QStringLiteral("3"));
    e(7, QStringLiteral("12345678903"));
    e(16, QStringLiteral("Čakovec"));
    e(17, QStringLiteral("0302"));
    e(21, QStringLiteral("Đurđica"));
    e(22, QStringLiteral("Šimić"));
    auto& godine = k.get<ComboControl>(QStringLiteral("cb_pdvs_godine"));
    godine.userSelect(godine.indexOfText(QStringLiteral("2024.")));
    k.get<ComboControl>(QStringLiteral("cb_pdvs_mjeseci")).userSelect(3);
}

}  // namespace

// The catalogue opens PDV-S; its list is imported through the dialog from a
// spreadsheet, checked, exported as a valid document and printed to PDF.
TEST_F(ProzorListe, PdvsImportsASheetThroughTheDialogThenExportsAndPrints) {
    ProzorObrasca* w = otvori(QStringLiteral("PDV-S-2023"), QStringLiteral("fr_pdv"));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->aktivnaStranica(), 1);
    popuniZaglavlje(w->kontrole());

    bool prikazan = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        prikazan = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Uvoz iz excela"));
        auto* mapa = d->findChild<QLineEdit*>(QStringLiteral("ed_adr_mapa"));
        auto* puni = d->findChild<QPushButton*>(QStringLiteral("sb_excel"));
        auto* uvezi = d->findChild<QPushButton*>(QStringLiteral("bt_napuni"));
        if (!mapa || !puni || !uvezi) {
            d->reject();
            FAIL() << "the dialog lacks its controls";
        }
        const QString dobar = QStringLiteral(VELTRANO_VAT_FORMS "/pdvs/tests/fixtures/dobar");
        mapa->setText(dobar);
        Q_EMIT mapa->textEdited(dobar);
        EXPECT_FALSE(uvezi->isEnabled());
        puni->click();
        EXPECT_TRUE(uvezi->isEnabled());
        uvezi->click();
        EXPECT_FALSE(uvezi->isEnabled());
        d->accept();
    });
    w->kontrole().get<ButtonControl>(QStringLiteral("SpeedButton9")).click();
    EXPECT_TRUE(prikazan);
    const auto& lista = w->kontrole().get<GridControl>(QStringLiteral("pdvs_13_30"));
    ASSERT_EQ(lista.grid().rowCount(), 4) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(lista.cell(3, 1), QStringLiteral("1.234,50"));
    const auto& zbroj = w->kontrole().get<GridControl>(QStringLiteral("pdvs_13_31"));
    EXPECT_EQ(zbroj.cell(3, 0), QStringLiteral("2.569,06"));

    QTemporaryDir mapa;
    const QString xml = mapa.filePath(QStringLiteral("pdvs.xml"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return xml; });
    w->bt_xmlClick();
    postaviHandlerDijaloga(nullptr);
    EXPECT_EQ(poruke, QStringList{QStringLiteral("Uspješno kreirana XML datoteka.")});
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dokument = f.readAll();
    const QStringList nalazi = test::schemaFindings(
        dokument, test::schemaDir() + QStringLiteral("/ObrazacPDVS/v1-0/ObrazacPDVS-v1-0.xsd"));
    EXPECT_TRUE(nalazi.isEmpty()) << nalazi.join(u'\n').toStdString();
    EXPECT_TRUE(dokument.contains("<KodDrzave>FR</KodDrzave>"));
    EXPECT_TRUE(dokument.contains("<I1>2569.06</I1>")) << dokument.toStdString();

    const QString pdf = mapa.filePath(QStringLiteral("pdvs.pdf"));
    w->pdfPisac().odaberiPdf = [pdf](const QString&, QWidget*) { return pdf; };
    postavke().postaviTekst(QStringLiteral("ed_pisac_PDF"), report::builtInPdfWriter());
    postavkeUsluga().DokIme = 0;
    w->bt_pdfClick();
    ASSERT_TRUE(QFile::exists(pdf)) << poruke.join(u'\n').toStdString();
    const QString tekst = sample::pdfText(pdf).simplified();
    for (const char* t :
         {"PRIJAVA ZA STJECANJE DOBARA", "Žitna polja d.o.o.", "U12345678", "123456789", "1.234,50",
          "2.500,75", "2.569,06", "2.510,75", "Za mjesec ožujak, godina 2024.", "Đurđica Šimić"})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(t))) << t << "\n" << tekst.toStdString();
}

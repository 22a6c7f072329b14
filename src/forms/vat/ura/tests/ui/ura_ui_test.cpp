#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <utility>

#include "common/arhiva.h"
#include "common/klijent.h"
#include "common/lista_obrazaca.h"
#include "common/pdf_pisac.h"
#include "common/ui/obrasci_ui.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_obveznik_ui.h"
#include "common/ui/okvir_prozor.h"
#include "common/usluge.h"
#include "forms/vat/ura/ura.h"
#include "platform/controls/controls.h"
#include "platform/grid/ui/sheet_view.h"
#include "platform/report/report.h"
#include "program_test.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::ura;

namespace {

using S = QString;

struct ProzorUra : test::ProgramTest {
    QTemporaryDir mapa;

    void SetUp() override {
        ProgramTest::SetUp();
        postaviMapuPodataka(mapa.path());
    }
    void TearDown() override {
        postaviHandlerDijaloga(nullptr);
        postaviOdabirKlijenta(nullptr);
        Tfr_obrasci::postaviHandlerOdabira(nullptr);
        postaviIzvorPostavkiIspisa(nullptr);
        ProgramTest::TearDown();
    }

    // The entry dialog, filled by typing when it shows, closed with "DA".
    void unesi(ProzorObrasca* w, const char* broj, const char* osnovica) {
        bool prikazan = false;
        QTimer::singleShot(0, w, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), S("Unos"));
            prikazan = true;
            const auto pisi = [d](const char* ime, const char* tekst) {
                auto* e = d->findChild<QLineEdit*>(S(ime));
                ASSERT_NE(e, nullptr) << ime;
                e->setFocus();
                e->selectAll();
                QTest::keyClicks(e, S(tekst));
                Q_EMIT e->editingFinished();
            };
            pisi("ob_1", broj);
            pisi("ob_3", "Dobavljac d.o.o.");
            pisi("ob_6", "11111111117");
            pisi("ob_8", osnovica);
            d->findChild<QPushButton*>(S("bt_da"))->click();
        });
        w->kontrole().get<ButtonControl>(S("fcShapeBtn2")).click();
        EXPECT_TRUE(prikazan);
    }
};

// The text of a PDF as poppler reads it; ligatures read as their letters.
QString pdfTekst(const QString& put) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), put, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("<pdftotext>");
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

TKlijent klijent() {
    TKlijent k;
    k.stupci = QStringList(TKlijent::BrojStupaca, QString());
    k.stupci[TKlijent::Naziv] = S("Obrt Čačić");
    k.stupci[TKlijent::Mjesto] = S("Žminj");
    k.stupci[TKlijent::Ulica] = S("Ulica");
    k.stupci[TKlijent::Broj] = S("5");
    k.stupci[TKlijent::Oib] = S(" 94577403194 ");
    k.stupci[TKlijent::SifraDjelatnosti] = S("0111");
    k.stupci[TKlijent::Vrsta] = TKlijent::Drustvo();
    return k;
}

}  // namespace

TEST_F(ProzorUra, ABookFromTheCatalogueTakesAClientTwoInvoicesAndReopensFromTheRecentList) {
    ProzorObrasca* w = otvori(S("U-RA-2023"), S("fr_ura_2019"));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    w->show();
    ControlRegistry& k = w->kontrole();
    const auto tekst = [&](int n) { return k.get<EditControl>(ob(n)).text(); };

    const TKlijent c = klijent();
    postaviOdabirKlijenta([&](QWidget*) { return std::optional<TKlijent>(c); });
    w->bt_klijentiClick();
    EXPECT_EQ(tekst(6), S("Obrt Čačić"));
    EXPECT_EQ(tekst(7), S("94577403194"));
    EXPECT_EQ(tekst(11), S("Žminj"));
    // The activity's code looks its area and name up in NKD 2007.
    EXPECT_EQ(tekst(21), S("0111"));
    EXPECT_EQ(tekst(9), S("A"));
    EXPECT_TRUE(tekst(22).startsWith(S("Uzgoj"))) << tekst(22).toStdString();
    k.get<EditControl>(ob(21)).setText(S("9999"));
    EXPECT_EQ(tekst(9), QString());
    EXPECT_EQ(tekst(22), QString());
    k.get<EditControl>(ob(21)).setText(S("0111"));

    auto& godina = k.get<ComboControl>(ob(0));
    godina.userSelect(godina.indexOfText(S("2019")));
    auto& mjesec = k.get<ComboControl>(ob(1));
    mjesec.userSelect(mjesec.indexOfText(S("1")));
    EXPECT_EQ(tekst(4), S("01.01.2019"));

    unesi(w, "R-1", "1000.5");
    unesi(w, "R-2", "2.000,00");
    Grid& g = k.get<GridControl>(S("sg_obrazac")).grid();
    ASSERT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.cell(StBroj, 3), S("R-2"));
    EXPECT_EQ(g.cell(13, 2), S("50,03"));
    auto* pogled = w->findChild<SheetView*>(S("sg_obrazac"));
    ASSERT_NE(pogled, nullptr);
    EXPECT_EQ(pogled->model()->index(4, 8).data().toString(), S("3.000,50"));
    EXPECT_TRUE(pogled->isVisible()) << "adding a row shows the book";

    const QString put = mapa.filePath(S("knjiga.ura"));
    QStringList ponudjeno;
    postaviHandlerDijaloga([&](bool spremanje, const DatotecniDijalog& d) {
        if (spremanje) ponudjeno << d.FileName;
        return put;
    });
    w->bt_spremiClick();
    ASSERT_TRUE(QFileInfo::exists(put)) << poruke.join(u'\n').toStdString();
    ASSERT_EQ(ponudjeno.size(), 1);
    EXPECT_TRUE(ponudjeno[0].contains(S("Obrazac U-RA"))) << ponudjeno[0].toStdString();
    EXPECT_TRUE(ponudjeno[0].contains(S("2019_01"))) << ponudjeno[0].toStdString();
    EXPECT_EQ(w->windowTitle(), put);
    const int red = redArhive(put);
    ASSERT_GE(red, 0);
    EXPECT_EQ(arhivaObrazaca().sg_arhiva.cell(arh::Obrazac, red), S("URA-2019"));
    EXPECT_EQ(arhivaObrazaca().sg_arhiva.cell(arh::Forma, red), S("37"));

    w->bt_noviClick();
    EXPECT_EQ(tekst(6), QString());
    EXPECT_EQ(g.rowCount(), 4);

    Tfr_obrasci::postaviHandlerOdabira([&](ListaObrazaca&) {
        Grid& l = listaObrazaca().sg_obrasci;
        for (int r = l.fixedRows(); r < l.rowCount(); ++r)
            if (l.rowCells(r).contains(put)) l.setCurrentCell(1, r);
        return true;
    });
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog& d) { return d.FileName; });
    auto* stablo = w->findChild<QTreeWidget*>(S("pc_obrazac"));
    ASSERT_NE(stablo, nullptr);
    QTreeWidgetItem* obrasci = stablo->topLevelItem(stablo->topLevelItemCount() - 1);
    Q_EMIT stablo->itemClicked(obrasci, 0);
    EXPECT_EQ(tekst(6), S("Obrt Čačić"));
    EXPECT_EQ(tekst(4), S("01.01.2019"));
    ASSERT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.cell(StBroj, 2), S("R-1"));
    EXPECT_EQ(g.cell(8, 4), S("3000,50"));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

// A book saved and reopened, printed to the PDF writer with its name on the
// clipboard, and written as the XML document, which meets its schema; an
// invoice without a date stops the export and nothing is written.
TEST_F(ProzorUra, ABookPrintsToPdfAndExportsItsXml) {
    ProzorObrasca* w = otvori(S("U-RA-2023"), S("fr_ura_2019"));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    w->show();
    ControlRegistry& k = w->kontrole();
    const auto pisi = [&](int n, const char* tekst) {
        k.get<EditControl>(ob(n)).setText(S(tekst));
    };
    auto& godina = k.get<ComboControl>(ob(0));
    godina.userSelect(godina.indexOfText(S("2019")));
    auto& mjesec = k.get<ComboControl>(ob(1));
    mjesec.userSelect(mjesec.indexOfText(S("1")));
    pisi(6, "Dobra tvrtka d.o.o.");
    pisi(7, "00000000001");
    pisi(11, "Zagreb");
    pisi(12, "Radnička");
    pisi(13, "1");
    pisi(17, "Ivan");
    pisi(14, "Horvat");
    unesi(w, "R-1", "1000");
    Grid& g = k.get<GridControl>(S("sg_obrazac")).grid();
    g.setCell(StDatum, 2, S("05.01.2019"));

    const QString put = mapa.filePath(S("knjiga.ura"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return put; });
    w->bt_spremiClick();
    w->bt_noviClick();
    w->bt_otvoriClick();
    ASSERT_EQ(g.cell(StBroj, 2), S("R-1")) << poruke.join(u'\n').toStdString();

    const QString pdf = mapa.filePath(S("ura.pdf"));
    w->pdfPisac().odaberiPdf = [&](const QString&, QWidget*) { return pdf; };
    postaviIzvorPostavkiIspisa([] {
        PostavkeIspisa p;
        p.pisacPdf = report::builtInPdfWriter();
        return p;
    });
    // Names in the order form, taxpayer, period, whatever the settings hold.
    const int redoslijed = std::exchange(postavkeUsluga().DokIme, 0);
    w->bt_pdfClick();
    postavkeUsluga().DokIme = redoslijed;
    ASSERT_TRUE(QFileInfo::exists(pdf)) << poruke.join(u'\n').toStdString();
    const QString meduspremnik = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(meduspremnik.startsWith(S("Obrazac URA-"))) << meduspremnik.toStdString();
    EXPECT_TRUE(meduspremnik.endsWith(S("2019_01.pdf"))) << meduspremnik.toStdString();
    const QString ispis = pdfTekst(pdf).simplified();
    EXPECT_TRUE(
        ispis.contains(S("KNJIGA PRIMLJENIH (ULAZNIH RAČUNA) ZA RAZDOBLJE OD 01.01.2019. DO "
                         "31.01.2019. GODINE.")))
        << ispis.toStdString();
    EXPECT_TRUE(ispis.contains(S("OBRAZAC U-RA")));
    EXPECT_TRUE(ispis.contains(S("- IZNOS U EURIMA I CENTIMA -")));
    EXPECT_TRUE(ispis.contains(S("05.01.2019.")));
    EXPECT_TRUE(ispis.contains(S("1.050,00"))) << ispis.toStdString();
    EXPECT_TRUE(ispis.contains(S("Sveukupno")));

    const QString xml = mapa.filePath(S("ura.xml"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return xml; });
    poruke.clear();
    w->bt_xmlClick();
    ASSERT_TRUE(QFileInfo::exists(xml)) << poruke.join(u'\n').toStdString();
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(test::schemaFindings(f.readAll(),
                                   test::schemaDir() + S("/ObrazacURA/v2-0/ObrazacURA-v2-0.xsd")),
              QStringList());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(S("<Racuni><R><R1>1</R1>")));

    g.setCell(StDatum, 2, QString());
    const QString los = mapa.filePath(S("los.xml"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return los; });
    poruke.clear();
    w->bt_xmlClick();
    EXPECT_FALSE(QFileInfo::exists(los));
    ASSERT_FALSE(poruke.isEmpty());
    EXPECT_TRUE(poruke.join(u'\n').contains(S("Račun 1 (red 1), stupac \"Datum računa\"")))
        << poruke.join(u'\n').toStdString();
}

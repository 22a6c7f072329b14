#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "../../../../../../tests/platform/report/sample_report.h"
#include "common/klijent.h"
#include "common/lista_obrazaca.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/okvir_obveznik.h"
#include "common/ui/obrasci_ui.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_prozor.h"
#include "forms/vat/ppo_2015/ppo_2015.h"
#include "platform/grid/grid.h"
#include "platform/report/report.h"
#include "platform/report/ui/render.h"
#include "program_test.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::vat;

namespace {

struct ProzorPpo2015 : test::ProgramTest {};

const QString kOib1 = QStringLiteral("61877856058");
const QString kOib2 = QStringLiteral("89482564059");

// A cell of a list typed as a person types it: clicked, typed, Enter.
void upisi(QTableView* v, int stupac, int red, const QString& tekst) {
    ASSERT_TRUE(v->model()->flags(v->model()->index(red, stupac)) & Qt::ItemIsEditable);
    test::upisiUCeliju(v, red, stupac, tekst);
}

// The user's choice in a combo, from its open list.
void odaberi(ProzorObrasca* w, const char* combo, const QString& tekst) {
    test::odaberiUPolju(w, QString::fromLatin1(combo), tekst);
}

TKlijent klijent() {
    TKlijent k;
    for (int i = 0; i < TKlijent::BrojStupaca; ++i) k.stupci << QString();
    k.stupci[TKlijent::Vrsta] = TKlijent::Drustvo();
    k.stupci[TKlijent::Naziv] = QStringLiteral("Žitna polja d.o.o.");
    k.stupci[TKlijent::Mjesto] = QStringLiteral("Čakovec");
    k.stupci[TKlijent::Ulica] = QStringLiteral("Ulica 5/1");
    k.stupci[TKlijent::Broj] = QStringLiteral("3");
    k.stupci[TKlijent::Oib] = QStringLiteral("63285790380");
    return k;
}

}  // namespace

// The quarterly report as an accountant fills it: from the catalogue, a
// client picked, the quarter chosen, rows in two months, saved, New, opened
// again from "Obrasci", printed.
TEST_F(ProzorPpo2015, TheQuarterIsFilledSavedReopenedAndPrinted) {
    postaviIzvorKlijenata([] { return std::vector<TKlijent>{klijent()}; });
    ProzorObrasca* w = otvori(QStringLiteral("PPO-2023"), QStringLiteral("fr_ppo_2015_1"));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(w->KodListe(), QStringLiteral("PPO_15"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Obrazac PPO - 2023"));
    ControlRegistry& k = w->kontrole();
    const auto tekst = [&k](int n) {
        return k.get<EditControl>(QStringLiteral("ppo_1_%1").arg(n)).text();
    };

    odaberi(w, "cb_baza_ppo_1", QStringLiteral("Žitna polja d.o.o."));
    EXPECT_EQ(tekst(1), QStringLiteral("Žitna polja d.o.o."));
    EXPECT_EQ(tekst(5), QStringLiteral("Ulica 5/1"));
    EXPECT_EQ(tekst(7), QStringLiteral("63285790380"));
    odaberi(w, "ppo_1_godina", QStringLiteral("2016"));
    odaberi(w, "ppo_1_mjesec", QStringLiteral("7"));
    EXPECT_EQ(k.get<DateControl>(QStringLiteral("ppo_1_18")).date(), QDate(2016, 7, 1));
    EXPECT_EQ(tekst(20), QStringLiteral("3"));

    test::naPanel(w, 1);
    auto* prvi = w->findChild<QTableView*>(GridPpo(1));
    auto* treci = w->findChild<QTableView*>(GridPpo(3));
    ASSERT_TRUE(prvi && treci);
    upisi(prvi, kStupacOib, 0, kOib1);
    // Enter on the last cell starts the next row, its OIB cell current.
    upisi(prvi, kStupacVrijednost, 0, QStringLiteral("1000"));
    ASSERT_EQ(prvi->model()->rowCount(), 2);
    EXPECT_EQ(prvi->currentIndex().row(), 1);
    EXPECT_EQ(prvi->currentIndex().column(), kStupacOib);
    upisi(prvi, kStupacOib, 1, kOib2);
    upisi(prvi, kStupacVrijednost, 1, QStringLiteral("250.5"));
    upisi(treci, kStupacOib, 0, kOib2);
    upisi(treci, kStupacVrijednost, 0, QStringLiteral("1.234,50"));
    // The empty rows the last Enter of each month started are removed with
    // "Oduzmi red", as the export asks; the new row is the one chosen.
    for (auto [lista, gumb] :
         {std::pair{prvi, "ppo_sg_minus_1"}, std::pair{treci, "ppo_sg_minus_3"}}) {
        const int redova = lista->model()->rowCount();
        EXPECT_EQ(lista->currentIndex().row(), redova - 1);
        test::klikniPolje(w, QString::fromLatin1(gumb));
        EXPECT_EQ(lista->model()->rowCount(), redova - 1);
    }
    ASSERT_EQ(prvi->model()->rowCount(), 2);
    ASSERT_EQ(treci->model()->rowCount(), 1);
    EXPECT_EQ(prvi->model()->index(1, kStupacVrijednost).data().toString(),
              QStringLiteral("250,50"));
    EXPECT_EQ(k.get<AmountControl>(ZbrojPpo(1)).text(), QStringLiteral("1.250,50"));
    EXPECT_EQ(k.get<AmountControl>(QStringLiteral("ppo_1_21")).text(), QStringLiteral("2.485,00"));
    test::upisiPolje(w, QStringLiteral("ppo_1_25"), QStringLiteral("Ana"));
    test::upisiPolje(w, QStringLiteral("ppo_1_26"), QStringLiteral("Kovač"));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();

    QTemporaryDir mapa;
    ASSERT_TRUE(mapa.isValid());
    const QString put = mapa.filePath(QStringLiteral("ppo.ppb"));
    DatotecniDijalog vidjen;
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog& d) {
        vidjen = d;
        return put;
    });
    test::klikniRadnju(w, Radnja::SpremiKao);
    postaviHandlerDijaloga(nullptr);
    ASSERT_TRUE(QFile::exists(put)) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(vidjen.Filter, QStringLiteral("PPB (*.ppb)|*.ppb"));
    EXPECT_TRUE(vidjen.FileName.contains(QStringLiteral("2016")) &&
                vidjen.FileName.endsWith(QStringLiteral("_7")))
        << vidjen.FileName.toStdString();
    EXPECT_EQ(redArhive(put), -1) << "the report writes no archive row";

    test::klikniRadnju(w, Radnja::Novi);
    EXPECT_TRUE(tekst(1).isEmpty());
    EXPECT_EQ(prvi->model()->rowCount(), 1);
    EXPECT_EQ(k.get<AmountControl>(QStringLiteral("ppo_1_21")).text(), QStringLiteral("0,00"));

    // The tree's "Obrasci": the recent list has the saved report.
    Tfr_obrasci::postaviHandlerOdabira([&](ListaObrazaca&) {
        Grid& g = listaObrazaca().sg_obrasci;
        for (int r = g.fixedRows(); r < g.rowCount(); ++r)
            if (g.rowCells(r).contains(put)) {
                g.setCurrentCell(1, r);
                return true;
            }
        return false;
    });
    postaviHandlerDijaloga([](bool, const DatotecniDijalog& d) { return d.FileName; });
    auto* stablo = w->findChild<QTreeWidget*>(QStringLiteral("fc_ppo_tree"));
    ASSERT_NE(stablo, nullptr);
    QTreeWidgetItem* obrasci = stablo->topLevelItem(stablo->topLevelItemCount() - 1);
    ASSERT_EQ(obrasci->text(0), QStringLiteral("Obrasci"));
    test::klikniStavku(stablo, obrasci);
    postaviHandlerDijaloga(nullptr);
    Tfr_obrasci::postaviHandlerOdabira(nullptr);
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(tekst(1), QStringLiteral("Žitna polja d.o.o."));
    EXPECT_EQ(tekst(5), QStringLiteral("Ulica 5/1"));
    EXPECT_EQ(prvi->model()->rowCount(), 2);
    EXPECT_EQ(k.get<GridControl>(GridPpo(3)).grid().rowCells(0),
              QStringList({QStringLiteral("1"), kOib2, QStringLiteral("1.234,50")}));
    EXPECT_EQ(k.get<AmountControl>(QStringLiteral("ppo_1_21")).text(), QStringLiteral("2.485,00"));
    EXPECT_EQ(k.get<LabelControl>(MjesecPpo(3)).text(), QStringLiteral("Treći mjesec tromjesečja"));

    // "Ispis" shows the preview.
    QString pregled;
    QTimer::singleShot(0, [&pregled] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            if (qobject_cast<QPrintPreviewDialog*>(m)) pregled = QStringLiteral("pregled");
            m->close();
        }
    });
    test::klikniRadnju(w, Radnja::Ispis);
    EXPECT_EQ(pregled, QStringLiteral("pregled"));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();

    // The same report as a PDF, read back.
    const OpisStranice* s = registarObrazaca().obrazac(kFormaPpo2015)->stranica(0);
    ASSERT_TRUE(s && s->ispis);
    std::unique_ptr<report::Report> r = s->ispis->izvjestaj();
    s->ispis->pripremi(*r, k);
    const QString pdf = mapa.filePath(QStringLiteral("ppo.pdf"));
    report::writePdf(*r, pdf);
    const QString procitano = sample::pdfText(pdf).simplified();
    for (const char* t : {"ZA TROMJESEČJE 01.07.2016. GODINA 2016.", "Žitna polja d.o.o.",
                          "Prvi mjesec tromjesečja", "Drugi mjesec tromjesečja",
                          "Treći mjesec tromjesečja", "61877856058", "89482564059", "1.000,00",
                          "250,50", "1.250,50", "1.234,50", "2.485,00", "Ana Kovač"})
        EXPECT_TRUE(procitano.contains(QString::fromUtf8(t))) << t << "\n"
                                                              << procitano.toStdString();

    // PDF only says where the report is printed.
    poruke.clear();
    test::klikniRadnju(w, Radnja::Pdf);
    EXPECT_EQ(poruke, QStringList{QStringLiteral(
                          "Napraviti xml. Otvoriti XML u ePoreznoj. Ispisati iz ePorezne.")});

    // "XML": checked, validated and written where the user says.
    // The branch's code comes with the tax office and branch picked.
    test::odaberiUPolju(w, QStringLiteral("ppo_1_cb_podrucni_ured"), QStringLiteral("Zagreb"));
    test::odaberiUPolju(w, QStringLiteral("ppo_1_cb_ispostava"), QStringLiteral("Zagreb - Centar"));
    EXPECT_EQ(tekst(17), QStringLiteral("3402"));
    test::upisiPolje(w, QStringLiteral("ppo_1_36_dt"), QStringLiteral("10.10.2016"));
    EXPECT_EQ(k.get<DateControl>(QStringLiteral("ppo_1_36_dt")).date(), QDate(2016, 10, 10));
    const QString xml = mapa.filePath(QStringLiteral("ppo.xml"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog& d) {
        vidjen = d;
        return xml;
    });
    poruke.clear();
    test::klikniRadnju(w, Radnja::Xml);
    EXPECT_EQ(poruke, QStringList{QStringLiteral("Uspješno kreirana XML datoteka.")});
    EXPECT_EQ(vidjen.Filter, QStringLiteral("XML (*.xml)|*.xml"));
    EXPECT_TRUE(vidjen.FileName.endsWith(QStringLiteral("_7"))) << vidjen.FileName.toStdString();
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dokument = f.readAll();
    f.close();
    EXPECT_EQ(
        test::schemaFindings(
            dokument, test::schemaDir() + QStringLiteral("/ObrazacPPO/v1-0/ObrazacPPO-v1-0.xsd")),
        QStringList());
    EXPECT_TRUE(dokument.contains("<Iznos>250.5</Iznos>"));
    EXPECT_TRUE(dokument.contains("<Ukupno>2485.00</Ukupno>"));

    // A month of two rows, the second without an OIB: the messages, no file.
    QFile::remove(xml);
    test::klikniPolje(w, QStringLiteral("ppo_sg_plus_3"));
    poruke.clear();
    test::klikniRadnju(w, Radnja::Xml);
    postaviHandlerDijaloga(nullptr);
    EXPECT_EQ(
        poruke,
        (QStringList{
            QStringLiteral("Greška: 3. mjesec. Postoji red, nema OIB-a. Obrisati prazan red."),
            QStringLiteral("Greška: Greška u tablicama za unos mjesečnih iznosa i OIB-a.")}));
    EXPECT_FALSE(QFile::exists(xml));
}

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

#include "../../../../../../tests/platform/report/sample_report.h"
#include "app/settings/postavke.h"
#include "common/klijent.h"
#include "common/okvir_obveznik.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_prozor.h"
#include "forms/vat/ino_ppo/ino_ppo.h"
#include "forms/vat/tests/prozor_ppo.h"
#include "forms/vat/tests/prozor_ppo_ui.h"
#include "platform/grid/grid.h"
#include "platform/report/ui/render.h"
#include "program_test.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::vat;

namespace {

struct ProzorInoPpo : test::ProgramTest {};

}  // namespace

// The monthly report as an accountant fills it: from the catalogue, a
// client picked, the month chosen, two rows, saved, New, opened again,
// printed to PDF and exported.
TEST_F(ProzorInoPpo, TheMonthIsFilledSavedReopenedPrintedAndExported) {
    postaviIzvorKlijenata([] {
        return std::vector<TKlijent>{KlijentPpo(TKlijent::Drustvo(),
                                                QStringLiteral("Žitna polja d.o.o."), {}, {},
                                                QStringLiteral("63285790380"))};
    });
    ProzorObrasca* w = otvori(QStringLiteral("INO PPO-2023"), QStringLiteral("fr_ino_ppo_2015_1"));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->KodListe(), QStringLiteral("INOPPO_15"));
    ControlRegistry& k = w->kontrole();
    const auto tekst = [&k](int n) {
        return k.get<EditControl>(QStringLiteral("ppo_1_%1").arg(n)).text();
    };
    OdaberiStavku(w->findChild<QComboBox*>(QStringLiteral("cb_baza_ppo_1")),
                  QStringLiteral("Žitna polja d.o.o."));
    EXPECT_EQ(tekst(1), QStringLiteral("Žitna polja d.o.o."));
    EXPECT_EQ(tekst(7), QStringLiteral("63285790380"));
    OdaberiStavku(w->findChild<QComboBox*>(QStringLiteral("ppo_1_godina")), QStringLiteral("2016"));
    OdaberiStavku(w->findChild<QComboBox*>(QStringLiteral("ppo_1_mjesec")), QStringLiteral("2"));
    EXPECT_EQ(k.get<DateControl>(QStringLiteral("ppo_1_19")).date(), QDate(2016, 2, 29));

    w->prikaziPanel(1);
    QApplication::processEvents();
    auto* lista = w->findChild<SheetView*>(GridPpo(1));
    ASSERT_NE(lista, nullptr);
    ASSERT_NE(w->findChild<SheetView*>(QStringLiteral("ppo_sg_1_0")), nullptr);
    UpisiCeliju(lista, kInoDrzava, 0, QStringLiteral("AT"));
    UpisiCeliju(lista, kInoBroj, 0, QStringLiteral("U12345678"));
    UpisiCeliju(lista, kIno5, 0, QStringLiteral("100"));
    UpisiCeliju(lista, kIno25, 0, QStringLiteral("200.5"));
    EXPECT_EQ(lista->model()->index(0, kInoUkupno).data().toString(), QStringLiteral("300,50"));
    k.get<ButtonControl>(QStringLiteral("ppo_sg_plus_1")).click();
    QApplication::processEvents();
    ASSERT_EQ(lista->model()->rowCount(), 2);
    UpisiCeliju(lista, kInoDrzava, 1, QStringLiteral("HR"));
    UpisiCeliju(lista, kInoBroj, 1, QStringLiteral("61877856058"));
    UpisiCeliju(lista, kIno13, 1, QStringLiteral("1.000,50"));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    // A bad OIB of a Croatian recipient: both messages, the text kept.
    UpisiCeliju(lista, kInoBroj, 1, QStringLiteral("12345678901"));
    EXPECT_EQ(poruke.join(u'\n'), QStringLiteral("OIB nije dobar!\nVAT broj nije dobar!!"));
    UpisiCeliju(lista, kInoBroj, 1, QStringLiteral("61877856058"));
    poruke.clear();
    EXPECT_EQ(k.get<AmountControl>(ZbrojPpo(6)).text(), QStringLiteral("1.301,00"));
    k.get<EditControl>(QStringLiteral("ppo_1_25")).setText(QStringLiteral("Ana"));
    k.get<EditControl>(QStringLiteral("ppo_1_26")).setText(QStringLiteral("Kovač"));
    k.get<EditControl>(QStringLiteral("ppo_1_17")).setText(QStringLiteral("3402"));
    k.get<DateControl>(QStringLiteral("ppo_1_36_dt")).setDate(QDate(2016, 3, 10));

    QTemporaryDir mapa;
    ASSERT_TRUE(mapa.isValid());
    const QString put = mapa.filePath(QStringLiteral("ino.ipb"));
    DatotecniDijalog vidjen;
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog& d) {
        vidjen = d;
        return put;
    });
    w->klik(Radnja::SpremiKao);
    ASSERT_TRUE(QFile::exists(put)) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(vidjen.Filter, QStringLiteral("IPB (*.ipb)|*.ipb"));
    EXPECT_EQ(redArhive(put), -1) << "the report writes no archive row";

    w->klik(Radnja::Novi);
    EXPECT_TRUE(tekst(1).isEmpty());
    EXPECT_EQ(lista->model()->rowCount(), 1);
    EXPECT_EQ(k.get<AmountControl>(ZbrojPpo(6)).text(), QStringLiteral("0,00"));
    w->klik(Radnja::Otvori);
    postaviHandlerDijaloga(nullptr);
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(tekst(1), QStringLiteral("Žitna polja d.o.o."));
    ASSERT_EQ(lista->model()->rowCount(), 2);
    EXPECT_EQ(k.get<GridControl>(GridPpo(1)).grid().rowCells(1),
              QStringList({QStringLiteral("2"),
                           QStringLiteral("HR"),
                           QStringLiteral("61877856058"),
                           {},
                           QStringLiteral("1.000,50"),
                           {},
                           QStringLiteral("1.000,50")}));
    EXPECT_EQ(k.get<AmountControl>(ZbrojPpo(6)).text(), QStringLiteral("1.301,00"));

    // The PDF, its name on the clipboard, read back.
    const QString pdf = mapa.filePath(QStringLiteral("ino.pdf"));
    postavke().postaviTekst(QStringLiteral("ed_pisac_PDF"), report::builtInPdfWriter());
    w->pdfPisac().odaberiPdf = [&](const QString&, QWidget*) { return pdf; };
    w->klik(Radnja::Pdf);
    ASSERT_TRUE(QFile::exists(pdf)) << poruke.join(u'\n').toStdString();
    EXPECT_TRUE(QApplication::clipboard()->text().endsWith(QStringLiteral("Obrazac INOPPO_15_2")))
        << QApplication::clipboard()->text().toStdString();
    const QString procitano = sample::pdfText(pdf).simplified();
    for (const char* t :
         {"ZA MJESEC 02 GODINA 2016.", "Žitna polja d.o.o.", "Obrazac INO PPO", "U12345678",
          "61877856058", "100,00", "200,50", "300,50", "1.000,50", "1.301,00", "Ana Kovač"})
        EXPECT_TRUE(procitano.contains(QString::fromUtf8(t))) << t << "\n"
                                                              << procitano.toStdString();

    // "XML": checked and written where the user says, well-formed.
    const QString xml = mapa.filePath(QStringLiteral("ino.xml"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog& d) {
        vidjen = d;
        return xml;
    });
    poruke.clear();
    w->klik(Radnja::Xml);
    postaviHandlerDijaloga(nullptr);
    EXPECT_EQ(poruke, QStringList{QStringLiteral("Uspješno kreirana XML datoteka.")});
    EXPECT_EQ(vidjen.Filter, QStringLiteral("XML (*.xml)|*.xml"));
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dokument = f.readAll();
    EXPECT_EQ(test::wellFormedFindings(dokument), QStringList());
    EXPECT_EQ(dokument.count("<Isporuka>"), 2);
    EXPECT_TRUE(dokument.contains("<I4>1301.00</I4>"));
}

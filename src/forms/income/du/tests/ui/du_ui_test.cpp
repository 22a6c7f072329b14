#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "../../../../../../tests/platform/report/sample_report.h"
#include "common/arhiva.h"
#include "common/klijent.h"
#include "common/paths.h"
#include "common/pdf_pisac.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_obveznik_ui.h"
#include "common/ui/okvir_prozor.h"
#include "forms/income/du/du.h"
#include "platform/controls/controls.h"
#include "platform/report/report.h"
#include "platform/report/ui/render.h"
#include "platform/text/text.h"
#include "program_test.h"

using namespace veltrano;
using namespace veltrano::du;

namespace {

using S = QString;

struct ProzorDu : test::ProgramTest {
    QTemporaryDir mapa;

    void SetUp() override {
        ProgramTest::SetUp();
        postaviMapuPodataka(mapa.path());
    }
    void TearDown() override {
        postaviHandlerDijaloga(nullptr);
        postaviOdabirKlijenta(nullptr);
        postaviIzvorPostavkiIspisa(nullptr);
        ProgramTest::TearDown();
    }
};

TKlijent klijent(const char* naziv, const char* oib) {
    TKlijent c;
    c.stupci = QStringList(TKlijent::BrojStupaca, QString());
    c.stupci[TKlijent::Naziv] = S::fromUtf8(naziv);
    c.stupci[TKlijent::Ulica] = S("Ilica");
    c.stupci[TKlijent::Broj] = S("1");
    c.stupci[TKlijent::Pbr] = S("10000");
    c.stupci[TKlijent::Mjesto] = S("Zagreb");
    c.stupci[TKlijent::Oib] = S::fromUtf8(oib);
    return c;
}

}  // namespace

// From the catalogue: the payer and a recipient from the client database, a
// new way of payment, saved with its archive row, reopened from the archive
// list and printed to PDF.
TEST_F(ProzorDu, AReportIsFilledSavedReopenedFromTheArchiveAndPrinted) {
    ProzorObrasca* w = otvori(S("DU"), S("fr_dividende"));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    w->show();
    ControlRegistry& k = w->kontrole();
    auto* motor = qobject_cast<ObrazacDu*>(w->motorStranice());
    ASSERT_NE(motor, nullptr);

    TKlijent c = klijent("Čačić d.o.o.", "94577403194");
    postaviOdabirKlijenta([&](QWidget*) { return std::optional<TKlijent>(c); });
    w->bt_klijentiClick();
    EXPECT_EQ(k.get<EditControl>(polje(1)).text(), S("Čačić d.o.o."));
    EXPECT_EQ(k.get<EditControl>(polje(2)).text(), S("10000 Zagreb, Ilica 1"));
    k.get<CheckBoxControl>(S("cb_baza")).setChecked(false);
    c = klijent("Ana Anić", "69435151530");
    motor->grid().setCurrentCell(StIme, kPrviRed);
    w->bt_klijentiClick();
    EXPECT_EQ(motor->grid().cell(StIme, kPrviRed), S("Ana Anić"));
    EXPECT_EQ(motor->grid().cell(StOib, kPrviRed), S("69435151530"));
    motor->tablica().editCell(StNacinIsplate, kPrviRed, S("Prijenos na račun"));
    motor->tablica().editCell(StDividenda, kPrviRed, S("1000.5"));
    EXPECT_EQ(
        text::readCp1250Lines(DatotekaListe(Lista::Isplata, paths::MapaIznadPrograma())).value(0),
        S("Prijenos na račun"));
    const QString put = mapa.filePath(S("du.dvd"));
    QString ponudjeno;
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog& d) {
        ponudjeno = d.FileName;
        return put;
    });
    // Without a month the save asks for it and writes nothing; so does the PDF.
    poruke.clear();
    w->bt_spremiClick();
    EXPECT_FALSE(QFileInfo::exists(put));
    EXPECT_TRUE(poruke.join(u'\n').contains(S("Odaberite mjesec izvješća.")))
        << poruke.join(u'\n').toStdString();
    EXPECT_TRUE(w->imaIzmjena());
    k.get<ComboControl>(polje(4)).userSelect(2);
    k.get<SpinEditControl>(polje(5)).setValue(2025);

    w->bt_spremiClick();
    ASSERT_TRUE(QFileInfo::exists(put)) << poruke.join(u'\n').toStdString();
    EXPECT_TRUE(ponudjeno.endsWith(S("DU_Čačić d.o.o._3._2025"))) << ponudjeno.toStdString();
    EXPECT_TRUE(arhivaObrazaca().UArhivi(put));

    postaviHandlerDijaloga([&](bool, const DatotecniDijalog& d) { return d.FileName; });
    w->bt_noviClick();
    EXPECT_EQ(motor->grid().cell(StIme, kPrviRed), QString());
    EXPECT_EQ(k.get<EditControl>(polje(1)).text(), QString());
    ASSERT_TRUE(otvoriIzArhive(put)) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(k.get<EditControl>(polje(1)).text(), S("Čačić d.o.o."));
    EXPECT_EQ(motor->grid().cell(StNacinIsplate, kPrviRed), S("Prijenos na račun"));
    EXPECT_EQ(motor->grid().cell(StDividenda, kPrviRed), S("1000,5"));

    const QString pdf = mapa.filePath(S("du.pdf"));
    w->pdfPisac().odaberiPdf = [&](const QString&, QWidget*) { return pdf; };
    postaviIzvorPostavkiIspisa([] {
        PostavkeIspisa p;
        p.pisacPdf = report::builtInPdfWriter();
        return p;
    });
    w->bt_pdfClick();
    ASSERT_TRUE(QFileInfo::exists(pdf)) << poruke.join(u'\n').toStdString();
    const QString ispis = sample::pdfText(pdf);
    for (const char* t : {"OBRAZAC DU", "U MJESECU 3. GODINE 2025.", "Čačić d.o.o.", "Ana Anić",
                          "1.000,50", "Prijenos na račun", "stranica 1 od 1"})
        EXPECT_TRUE(ispis.contains(S::fromUtf8(t))) << t << "\n" << ispis.toStdString();
}

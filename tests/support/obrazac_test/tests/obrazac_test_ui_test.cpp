#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/katalog.h"
#include "app/settings/postavke.h"
#include "app/ui/aplikacija.h"
#include "app/ui/obrasci.h"
#include "app/ui/prozori_obrazaca.h"
#include "app/ui/registr.h"
#include "common/arhiva.h"
#include "common/nalazi.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/obrazac/otvaranje.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_prozor.h"
#include "common/ui/poruka.h"
#include "platform/controls/ui/control_widgets.h"
#include "platform/grid/ui/grid_view.h"
#include "platform/report/report.h"
#include "platform/report/ui/render.h"
#include "platform/text/text.h"
#include "program_test.h"
#include "xml_support.h"

using namespace veltrano;

namespace veltrano {
void registrirajTestneObrasce(RegistarObrazaca& r);
namespace test {
void postaviRedTestnogObrasca(int forma, const QString& kod);
}
}  // namespace veltrano

namespace {

// A form that is only its descriptor and its build call: the catalogue opens
// it, and the frame saves, reopens, checks, exports and prints it.
struct NoviObrazac : test::ProgramTest {
    QTemporaryDir mapa;

    // The test form takes the first catalogue row (page 0) of a form that has
    // no window of its own yet, as forms are added version by version.
    static int& forma() {
        static int f = 0;
        return f;
    }
    static QString& kod() {
        static QString k;
        return k;
    }
    static QString& instanca() {
        static QString i;
        return i;
    }
    void SetUp() override {
        static bool upisan = false;
        if (!upisan) {
            registrirajObrasce();
            for (int n = 1; n <= 38 && !forma(); ++n) {
                const OpisProzora* o = opisForme(n);
                if (!o || o->stranica == OdabirStranice::SamoPoruka ||
                    registarObrazaca().obrazac(n) ||
                    ProzoriObrazaca::instanca().imaKlasu(QString::fromUtf16(o->instanca)))
                    continue;
                for (const TKatalogStavka& red : katalogObrazaca())
                    if (red.forma == n && red.tab == 0) {
                        forma() = n;
                        kod() = QString::fromUtf16(red.obrazac);
                        instanca() = QString::fromUtf16(o->instanca);
                        break;
                    }
            }
            test::postaviRedTestnogObrasca(forma(), kod());
            registrirajTestneObrasce(registarObrazaca());
            upisan = true;
        }
        if (!forma()) GTEST_SKIP() << "every catalogue form has its window in this build";
        ProgramTest::SetUp();
        postavke().postaviTekst(QStringLiteral("de_Podaci"), mapa.path());
    }
    void TearDown() override {
        postaviHandlerDijaloga(nullptr);
        ProgramTest::TearDown();
    }
    ProzorObrasca* otvori() { return ProgramTest::otvori(kod(), instanca()); }
};

}  // namespace

TEST_F(NoviObrazac, OpensFromTheCatalogueSavesReopensChecksExportsAndPrints) {
    ProzorObrasca* w = otvori();
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Obrazac TEST"));

    // Typed into the page the frame built from the fields table.
    auto* naziv = w->findChild<QLineEdit*>(QStringLiteral("to_1"));
    auto* osnovica = w->findChild<QLineEdit*>(QStringLiteral("to_4"));
    ASSERT_TRUE(naziv && osnovica);
    naziv->setText(QStringLiteral("Čačić d.o.o."));
    Q_EMIT naziv->textEdited(naziv->text());
    osnovica->setText(QStringLiteral("100,00"));
    Q_EMIT osnovica->textEdited(osnovica->text());
    Q_EMIT osnovica->editingFinished();
    auto& ukupno = w->kontrole().get<AmountControl>(QStringLiteral("to_6"));
    EXPECT_EQ(ukupno.text(), QStringLiteral("125,00"));

    // Save as, New, Open.
    const QString put = mapa.filePath(QStringLiteral("test.din"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return put; });
    w->bt_spremi_kaoClick();
    ASSERT_TRUE(QFileInfo::exists(put)) << poruke.join(u'\n').toStdString();
    EXPECT_TRUE(arhivaObrazaca().UArhivi(put));
    w->bt_noviClick();
    EXPECT_EQ(ukupno.text(), QStringLiteral("0,00"));
    EXPECT_EQ(naziv->text(), QString());
    w->bt_otvoriClick();
    EXPECT_EQ(naziv->text(), QStringLiteral("Čačić d.o.o."));
    EXPECT_EQ(ukupno.text(), QStringLiteral("125,00"));

    // The check stops the export before any dialog; then the document is written.
    int dijalozi = 0;
    const QString xmlPut = mapa.filePath(QStringLiteral("test.xml"));
    postaviHandlerDijaloga([&](bool spremanje, const DatotecniDijalog& d) {
        ++dijalozi;
        EXPECT_TRUE(spremanje);
        EXPECT_EQ(d.FileName, QStringLiteral("Obrazac TEST_Čačić d.o.o."));
        return xmlPut;
    });
    w->bt_xmlClick();
    EXPECT_EQ(dijalozi, 0);
    EXPECT_EQ(zajednickiNalazi().brojNalaza(), 1);
    EXPECT_FALSE(QFileInfo::exists(xmlPut));
    w->kontrole().get<EditControl>(QStringLiteral("to_3")).setText(QStringLiteral("94577403194"));
    poruke.clear();
    w->bt_xmlClick();
    EXPECT_EQ(dijalozi, 1);
    ASSERT_TRUE(QFileInfo::exists(xmlPut));
    EXPECT_EQ(poruke, QStringList{QStringLiteral("Uspješno kreirana XML datoteka.")});
    const QString xml = QString::fromUtf8(text::readFile(xmlPut));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Naziv>Čačić d.o.o.</Naziv>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<Ukupno>125.00</Ukupno>")));
    // The export leaves the document's own save dialog offering the document.
    QString ponudjeno;
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog& d) {
        ponudjeno = d.FileName;
        return QString();
    });
    w->bt_spremi_kaoClick();
    EXPECT_EQ(ponudjeno, put);

    // "Obriši iznose", then the PDF of the printed form.
    w->bt_brisi_iznosClick();
    EXPECT_EQ(ukupno.text(), QStringLiteral("0,00"));
    const QString pdf = mapa.filePath(QStringLiteral("test.pdf"));
    postavke().postaviTekst(QStringLiteral("ed_pisac_PDF"), report::builtInPdfWriter());
    w->pdfPisac().odaberiPdf = [&](const QString&, QWidget*) { return pdf; };
    w->bt_pdfClick();
    ASSERT_TRUE(QFileInfo::exists(pdf)) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(w->izvjestaj()->item(QStringLiteral("lb_to_1"))->text,
              QStringLiteral("Čačić d.o.o."));
}

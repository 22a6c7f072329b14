#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "../../../../../../tests/platform/report/sample_report.h"
#include "common/kompenzacije_arhiva.h"
#include "common/paths.h"
#include "common/pdf_pisac.h"
#include "common/ui/pdf_pisac_ui.h"
#include "common/ui/poruka.h"
#include "forms/settlements/kompenzacije/subjekti.h"
#include "forms/settlements/kompenzacije/ui/kompenzacije_prozor.h"
#include "forms/settlements/kompenzacije/ui/subjekti_prozor.h"
#include "forms/settlements/kompenzacije/ui/ugovor_popuni_prozor.h"
#include "platform/archive/archive.h"
#include "platform/base/clock.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/report/report.h"
#include "program_test.h"

using namespace veltrano;

namespace {

class KompenzacijeProzor : public test::ProgramTest {
protected:
    void SetUp() override {
        QDir(paths::MapaKompenzacija()).removeRecursively();
        QDir(paths::MapaArhivaKompenzacija()).removeRecursively();
        test::ProgramTest::SetUp();
    }
    Tfr_kompenzacije* otvoriVrstu(const QString& kod) {
        return qobject_cast<Tfr_kompenzacije*>(otvori(kod, QStringLiteral("fr_kompenzacije")));
    }
};

}  // namespace

TEST_F(KompenzacijeProzor, CessionsOpenOnTheirPageWithTheirHeadingAndNoFrameCommands) {
    Tfr_kompenzacije* p = otvoriVrstu(QStringLiteral("Cesije"));
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Kompenzacije/Asignacije/Cesije/Preuzimanja"));
    EXPECT_EQ(p->stranicaVrste()->currentIndex(), komp::Cesije);
    EXPECT_TRUE(p->stranicaVrste()->tabBar()->isHidden());
    EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("lb_obrazac"))->text(),
              QStringLiteral("Ugovor o cesiji"));
    // The kind combo of the window, not the frame's own (hidden) form combo.
    QComboBox* obrasci = nullptr;
    for (QComboBox* c : p->findChildren<QComboBox*>(QStringLiteral("cb_obrasci")))
        if (c != p->cb_obrasci()) obrasci = c;
    ASSERT_NE(obrasci, nullptr);
    EXPECT_FALSE(p->cb_obrasci()->isVisible());
    EXPECT_EQ(obrasci->currentText(), QStringLiteral("Cesije"));
    EXPECT_FALSE(p->fcButtonGroup1()->isVisible());
    EXPECT_FALSE(p->menuBar()->isVisible());
    ASSERT_NE(fr_subjekti(), nullptr) << "the parties window is made with the window";
    EXPECT_FALSE(fr_subjekti()->isVisible());

    // The combos take list choices only.
    obrasci->setFocus();
    QTest::keyClick(obrasci, Qt::Key_K);
    QTest::keyClick(obrasci, Qt::Key_Delete);
    EXPECT_EQ(obrasci->currentText(), QStringLiteral("Cesije"));
    EXPECT_EQ(p->stranicaVrste()->currentIndex(), komp::Cesije);

    // The user's switch to the statements.
    obrasci->setCurrentIndex(2);
    Q_EMIT obrasci->activated(2);
    EXPECT_EQ(p->stranicaVrste()->currentIndex(), komp::Izjave);
    EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("lb_obrazac"))->text(),
              QStringLiteral("Izjava o kompenzaciji (prijeboju)"));
}

TEST_F(KompenzacijeProzor, APartyAddedInSubjektiIsSavedAndReadAgainAfterClosing) {
    Tfr_kompenzacije* p = otvoriVrstu(QStringLiteral("Kompenzacije"));
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    p->motor().stabla[komp::Izjave]->userClick(2);
    Tfr_subjekti* s = fr_subjekti();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(p->unutarnja(komp::Izjave)->currentIndex(), 0);

    s->SpeedButton27->click();
    s->motor().sg_subjekti.editCell(komp::sb::Naziv, 1, QStringLiteral("Jadran d.d."));
    s->SpeedButton26->click();
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(komp::Subjekti::Put()));

    p->close();
    EXPECT_EQ(fr_subjekti(), nullptr) << "closing ends the parties window";
    const QString arhiva = PutArhiveKompenzacija(paths::MapaArhivaKompenzacija(),
                                                 DanArhiveKompenzacija(Clock::today()));
    ASSERT_TRUE(QFileInfo::exists(arhiva));
    EXPECT_TRUE(ArchiveReader(arhiva).contains(QStringLiteral("SubjektiKomp.txt")));

    p = otvoriVrstu(QStringLiteral("Kompenzacije"));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(fr_subjekti(), nullptr);
    EXPECT_EQ(fr_subjekti()->motor().sg_subjekti.grid().cell(komp::sb::Sifra, 1),
              QStringLiteral("10000"));
    EXPECT_EQ(fr_subjekti()->motor().NazivSubjekta(QStringLiteral("10000")),
              QStringLiteral("Jadran d.d."));
    p->motor().FormActivate();
    ASSERT_EQ(p->motor().cb_kompenzacije_podnositelji.items().size(), 1u);
    EXPECT_EQ(p->motor().cb_kompenzacije_podnositelji.items()[0].text,
              QStringLiteral("Jadran d.d."));
}

TEST_F(KompenzacijeProzor, ClosingAsksBeforeUnsavedPartiesAreLost) {
    const struct {
        Odgovor odgovor;
        bool zatvoren, spremljeno;
    } slucajevi[] = {
        {Odgovor::Odustani, false, false}, {Odgovor::Ne, true, false}, {Odgovor::Da, true, true}};
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(static_cast<int>(c.odgovor));
        QFile::remove(komp::Subjekti::Put());
        Tfr_kompenzacije* p = otvoriVrstu(QStringLiteral("Kompenzacije"));
        ASSERT_NE(p, nullptr);
        Tfr_subjekti* s = &napraviSubjekte();
        s->SpeedButton27->click();
        int pitanja = 0;
        postaviHandlerTrostrukogPitanja([&](const QString&, const QString&) {
            ++pitanja;
            return c.odgovor;
        });
        EXPECT_EQ(p->close(), c.zatvoren);
        EXPECT_EQ(pitanja, 1);
        EXPECT_EQ(QFileInfo::exists(komp::Subjekti::Put()), c.spremljeno);
        postaviHandlerTrostrukogPitanja([](const QString&, const QString&) { return Odgovor::Ne; });
        if (!c.zatvoren) {
            EXPECT_TRUE(p->close());
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(KompenzacijeProzor, ArhivaOpensTheRestorePageAndTheShownPageComesBack) {
    Tfr_kompenzacije* p = otvoriVrstu(QStringLiteral("Asignacije"));
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    p->motor().stabla[komp::Asignacije]->userClick(1);
    ASSERT_EQ(p->unutarnja(komp::Asignacije)->currentIndex(), 1);

    int stranica = -1;
    bool sakriveno = false;
    QTimer::singleShot(0, [&] {
        auto* postavke = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(postavke, nullptr);
        stranica = postavke->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->currentIndex();
        sakriveno = p->unutarnja(komp::Asignacije)->isHidden();
        postavke->reject();
    });
    p->motor().stabla[komp::Asignacije]->userClick(3);
    EXPECT_EQ(stranica, 12);
    EXPECT_TRUE(sakriveno);
    EXPECT_FALSE(p->unutarnja(komp::Asignacije)->isHidden());
    EXPECT_EQ(p->unutarnja(komp::Asignacije)->currentIndex(), 1);
    EXPECT_EQ(p->motor().stabla[komp::Asignacije]->selected(), 1);
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

namespace {

// The settlement window over a parties table of three.
class IzjaveProzor : public KompenzacijeProzor {
protected:
    void SetUp() override {
        QDir(paths::MapaKompenzacija()).removeRecursively();
        QDir().mkpath(paths::MapaKompenzacija());
        QFile f(komp::Subjekti::Put());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "11,4\r\n1,1,Alfa\r\n0,1,10000\r\n0,2,10003\r\n1,2,Beta\r\n0,3,10007\r\n1,3,Gama\r\n");
        f.close();
        test::ProgramTest::SetUp();
    }
    // The user's choice in the combo of that control.
    void odaberi(Tfr_kompenzacije* p, const QString& ime, const QString& tekst) {
        auto* c = p->findChild<QComboBox*>(ime);
        ASSERT_NE(c, nullptr) << ime.toStdString();
        const int i = c->findText(tekst);
        ASSERT_GE(i, 0) << tekst.toStdString();
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
    }
    // In the contract dialog the next click opens: a new contract, Alfa, Beta
    // and Gama in the three roles, then `dalje` (an amount typed) and saving.
    void popuniDijalog(const std::function<void(Tfr_ugovor_popuni*)>& dalje = {}) {
        QTimer::singleShot(0, [dalje] {
            auto* d = qobject_cast<Tfr_ugovor_popuni*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->findChild<QPushButton*>(QStringLiteral("SpeedButton1"))->click();
            auto* odabir = d->findChild<QComboBox*>(QStringLiteral("cb_subjekti"));
            const QStringList stranke = {QStringLiteral("Alfa"), QStringLiteral("Beta"),
                                         QStringLiteral("Gama")};
            for (int i = 0; i < 3; ++i) {
                d->findChildren<QRadioButton*>()[i]->click();
                const int s = odabir->findText(stranke[i]);
                odabir->setCurrentIndex(s);
                Q_EMIT odabir->activated(s);
            }
            if (dalje) dalje(d);
            d->findChild<QPushButton*>(QStringLiteral("SpeedButton2"))->click();
        });
    }
    void upisi(Tfr_kompenzacije* p, const QString& ime, const QString& tekst) {
        auto* e = p->findChild<QLineEdit*>(ime);
        ASSERT_NE(e, nullptr) << ime.toStdString();
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, tekst);
    }
};

}  // namespace

TEST_F(IzjaveProzor, AStatementIsMadeOpenedAndItsRemainderFollowsTheObligations) {
    Tfr_kompenzacije* p = otvoriVrstu(QStringLiteral("Kompenzacije"));
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    p->motor().FormActivate();
    p->izjave().cb_kompenzacije_godine.setItemIndex(
        p->izjave().cb_kompenzacije_godine.indexOfText(QStringLiteral("2019")));
    odaberi(p, QStringLiteral("cb_kompenzacije_podnositelji"), QStringLiteral("Alfa"));
    p->gumbIzjava(QStringLiteral("SpeedButton27"))->click();
    odaberi(p, QStringLiteral("cb_sg_kompenzacije_1"), QStringLiteral("Beta"));
    upisi(p, QStringLiteral("sg_kompenzacije_4"), QStringLiteral("600.00"));
    EXPECT_EQ(p->izjave().sg_kompenzacije_4.value(), 600.0L);
    p->gumbIzjava(QStringLiteral("SpeedButton26"))->click();
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(paths::MapaKompenzacija() + "2019_10000_kmp.txt"));

    p->gumbIzjava(QStringLiteral("fcShapeBtn3"))->click();
    EXPECT_EQ(p->unutarnja(komp::Izjave)->currentIndex(), 1);
    EXPECT_EQ(p->motor().stabla[komp::Izjave]->selected(), 1);
    const struct {
        const char* broj;
        const char* opis;
        const char* iznos;
    } obveze[] = {{"1", "R-1/2019", "1000,00"}, {"2", "R-7/2019", "600.00"}};
    for (const auto& o : obveze) {
        odaberi(p, QStringLiteral("cb_broj_subjekata_2"), QString::fromLatin1(o.broj));
        p->gumbIzjava(QStringLiteral("SpeedButton31"))->click();
        upisi(p, QStringLiteral("sg_obveze_jedan_1"), QString::fromLatin1(o.opis));
        upisi(p, QStringLiteral("sg_obveze_jedan_4"), QString::fromLatin1(o.iznos));
        p->gumbIzjava(QStringLiteral("SpeedButton29"))->click();
    }
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(p->lanac().ce_razlika.text(), QStringLiteral("400,00"));
    EXPECT_EQ(p->izjave().sg_kompenzacije.grid().cell(komp::kl::Razlika, 1),
              QStringLiteral("400,00"));
    EXPECT_EQ(p->lanac().sg_kompenzacija_subjekti.grid().cell(komp::kc::Dug, 1),
              QStringLiteral("1.000,00"));

    // The statement printed to PDF and read back.
    QTemporaryDir mapa;
    const QString pdf = mapa.filePath(QStringLiteral("izjava.pdf"));
    p->pdfPisac().odaberiPdf = [&](const QString&, QWidget*) { return pdf; };
    PostavkeIspisa s;
    s.pisacPdf = report::builtInPdfWriter();
    EXPECT_TRUE(
        p->pdfPisac().bt_pdfClick(p->ispisIzjave().ppReport1(), s, QStringLiteral("Izjava"), p));
    const QString tekst = sample::pdfText(pdf).simplified();
    for (const char* t :
         {"IZJAVA O PRIJEBOJU (KOMPENZACIJI)", "R-1/2019", "R-7/2019",
          "Ukupni dug:", "Iznos kompenzacije:", "Neprebijeni iznos od 400,00", "Obrada: Veltrano"})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(t))) << t << "\n" << tekst.toStdString();
    EXPECT_FALSE(tekst.contains(QStringLiteral("Napomena:")));
}

TEST_F(IzjaveProzor, AnAssignmentIsDrawnUpOpenedAndItsDifferenceFollowsTheDocuments) {
    Tfr_kompenzacije* p = otvoriVrstu(QStringLiteral("Asignacije"));
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(p->stranicaVrste()->currentIndex(), komp::Asignacije);
    auto* otvori = p->findChild<QPushButton*>(QStringLiteral("sb_asg_otvori"));
    ASSERT_NE(otvori, nullptr);
    EXPECT_FALSE(otvori->isEnabled()) << "nothing to open before a year is chosen";
    odaberi(p, QStringLiteral("cb_asignacije_godine"), QStringLiteral("2015"));
    EXPECT_TRUE(otvori->isEnabled());

    // The dialog: a new contract, its three parties picked, saved.
    QString asignat;
    popuniDijalog([&](Tfr_ugovor_popuni* d) {
        asignat = d->findChild<QLineEdit*>(QStringLiteral("ed_asignat"))->text();
    });
    p->findChild<QPushButton*>(QStringLiteral("sb_asg_unos"))->click();
    EXPECT_EQ(asignat, QStringLiteral("Gama"));
    EXPECT_FALSE(p->fr_asignacije_popuni->isVisible()) << "saving closes the dialog";
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(paths::MapaKompenzacija() + "2015_asignacije.txt"));
    EXPECT_EQ(p->asignacije().sg_lista.grid().cell(13, 1), QStringLiteral("10000/10003/10007"));

    otvori->click();
    EXPECT_EQ(p->unutarnja(komp::Asignacije)->currentIndex(), 1);
    EXPECT_EQ(p->motor().stabla[komp::Asignacije]->selected(), 1);
    const struct {
        int uloga;
        const char* dokument;
        const char* iznos;
    } obveze[] = {{1, "R-1/2015", "1000,00"},
                  {1, "R-2/2015", "250.50"},
                  {2, "U-1/2015", "1.500,00"},
                  {2, "U-2/2015", "500"}};
    for (const auto& o : obveze) {
        p->asignacije().ulogeSelectCell(0, o.uloga);
        p->findChild<QPushButton*>(QStringLiteral("SpeedButton5"))->click();
        upisi(p, QStringLiteral("sg_obveze_jedan_asignacija_1"), QString::fromLatin1(o.dokument));
        upisi(p, QStringLiteral("sg_obveze_jedan_asignacija_4"), QString::fromLatin1(o.iznos));
        p->findChild<QPushButton*>(QStringLiteral("SpeedButton4"))->click();
    }
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(p->findChild<QLineEdit*>(QStringLiteral("asg_razlika"))->text(),
              QStringLiteral("749,50"));
    EXPECT_EQ(p->asignacije().sg_uloge.grid().cell(komp::ur::Iznos, 4), QStringLiteral("749,50"));
    EXPECT_EQ(p->asignacije().sg_lista.grid().cell(5, 1), QStringLiteral("1.250,50"));

    // Printed to PDF and read back.
    QTemporaryDir mapa;
    const QString pdf = mapa.filePath(QStringLiteral("asignacija.pdf"));
    p->pdfPisac().odaberiPdf = [&](const QString&, QWidget*) { return pdf; };
    PostavkeIspisa s;
    s.pisacPdf = report::builtInPdfWriter();
    EXPECT_TRUE(p->pdfPisac().bt_pdfClick(p->ispisAsignacije().ppReport2(), s,
                                          QStringLiteral("Asignacija"), p));
    const QString tekst = sample::pdfText(pdf).simplified();
    for (const char* t : {"UGOVOR O ASIGNACIJI", "UPUTITELJ (dalje: asignant)", "R-2/2015",
                          "1.250,50", "U-2/2015", "749,50", "Asignatar:"})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(t))) << t << "\n" << tekst.toStdString();

    // Without its template the contract names it and prints nothing.
    QTemporaryDir prazna;
    paths::postaviMapuPrograma(prazna.path());
    p->findChild<QPushButton*>(QStringLiteral("SpeedButton6"))->click();
    paths::postaviMapuPrograma({});
    ASSERT_EQ(poruke.size(), 1);
    EXPECT_TRUE(poruke[0].contains(QStringLiteral("Asignacija.rtf"))) << poruke[0].toStdString();
}

TEST_F(IzjaveProzor, ACessionAndADebtAssumptionAreDrawnUpAndPrinted) {
    const struct {
        const char* kod;
        int vrsta;
        const char *godine, *unos, *otvori, *nova, *dokument, *iznos, *spremi;
        const char* naslov;
    } vrste[] = {
        {"Cesije", komp::Cesije, "cb_cesije_godine", "sb_csj_unos", "sb_csj_otvori", "SpeedButton8",
         "sg_cesije_obveze_1", "sg_cesije_obveze_4", "SpeedButton3", "UGOVOR O CESIJI"},
        {"Preuzimanje duga", komp::Preuzimanja, "cb_preuzimanja_godine", "sb_prz_unos",
         "sb_prz_otvori", "SpeedButton13", "sg_preuzimanje_obveze_1", "sg_preuzimanje_obveze_4",
         "SpeedButton12", "UGOVOR O PREUZIMANJU DUGA"}};
    for (const auto& v : vrste) {
        SCOPED_TRACE(v.kod);
        Tfr_kompenzacije* p = otvoriVrstu(QString::fromUtf8(v.kod));
        ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
        EXPECT_EQ(p->stranicaVrste()->currentIndex(), v.vrsta);
        odaberi(p, QString::fromLatin1(v.godine), QStringLiteral("2016"));
        popuniDijalog([](Tfr_ugovor_popuni* d) {
            if (auto* iznos = d->findChild<QLineEdit*>(QStringLiteral("ed_iznos"))) {
                iznos->setFocus();
                iznos->selectAll();
                QTest::keyClicks(iznos, QStringLiteral("1500.50"));
                QTest::keyClick(iznos, Qt::Key_Tab);
            }
        });
        p->findChild<QPushButton*>(QString::fromLatin1(v.unos))->click();
        EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
        p->findChild<QPushButton*>(QString::fromLatin1(v.otvori))->click();
        EXPECT_EQ(p->unutarnja(v.vrsta)->currentIndex(), 1);
        p->findChild<QPushButton*>(QString::fromLatin1(v.nova))->click();
        upisi(p, QString::fromLatin1(v.dokument), QStringLiteral("R-1/2016"));
        upisi(p, QString::fromLatin1(v.iznos), QStringLiteral("1000.00"));
        p->findChild<QPushButton*>(QString::fromLatin1(v.spremi))->click();
        EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();

        QTemporaryDir mapa;
        const QString pdf = mapa.filePath(QStringLiteral("ugovor.pdf"));
        p->pdfPisac().odaberiPdf = [&](const QString&, QWidget*) { return pdf; };
        PostavkeIspisa s;
        s.pisacPdf = report::builtInPdfWriter();
        report::Report& r =
            v.vrsta == komp::Cesije ? p->ispisCesije().ppReport3() : p->ispisPreuzimanja().rp_prz();
        EXPECT_TRUE(p->pdfPisac().bt_pdfClick(r, s, QStringLiteral("Ugovor"), p));
        const QString tekst = sample::pdfText(pdf).simplified();
        for (const char* t : {v.naslov, "R-1/2016", "1.000,00", "Alfa", "Beta", "Gama"})
            EXPECT_TRUE(tekst.contains(QString::fromUtf8(t))) << t << "\n" << tekst.toStdString();
        if (v.vrsta == komp::Preuzimanja) {
            EXPECT_TRUE(tekst.contains(QStringLiteral("1.500,50"))) << tekst.toStdString();
        }
        p->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

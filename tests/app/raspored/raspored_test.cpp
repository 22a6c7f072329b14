#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <memory>

#include "app/settings/postavke.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/ui/okvir_prozor.h"
#include "common/ui/pogledi_obrazaca.h"
#include "platform/controls/controls.h"
#include "program_test.h"
#include "provjera_rasporeda.h"

using namespace veltrano;

namespace {

struct Raspored : test::ProgramTest {
    void SetUp() override {
        ProgramTest::SetUp();
        // The first start's settings window waits for no one here.
        postavke().lb_prvoOtvaranje.clear();
    }
};

// Every page, tab and panel of every window the catalogue opens is filled on
// a 1366×768 screen without scrolling sideways.
TEST_F(Raspored, SvakaStranicaSvakogObrascaStajeNaEkran) {
    const RegistarObrazaca& registar = registarObrazaca();
    ASSERT_FALSE(registar.forme().empty());
    for (int forma : registar.forme()) {
        const OpisObrasca* opis = registar.obrazac(forma);
        const QString naziv = opis->imeInstance();
        SCOPED_TRACE(naziv.toStdString());
        std::unique_ptr<ProzorObrasca> prozor(registarPogleda().stvori(*opis));
        ASSERT_NE(prozor, nullptr);
        const QStringList nalazi =
            test::provjeriSveStranice(prozor.get(), naziv, QStringLiteral(VELTRANO_RASPORED_DIR));
        EXPECT_TRUE(nalazi.isEmpty()) << nalazi.join(u'\n').toStdString();
    }
}

// A page made wrong on purpose: a field wider than the page, a label above
// its field rather than beside it, a button outside the window, a read-only
// timestamp cut off and a name field as narrow as a code.
TEST_F(Raspored, PogresnaStranicaImenujePoljaKojaNeStaju) {
    ProzorObrasca prozor;
    auto* dobra = new QWidget;
    auto* dl = new QVBoxLayout(dobra);
    auto* ime = new QLineEdit;
    ime->setObjectName(QStringLiteral("ed_dobro"));
    dl->addWidget(ime);
    prozor.dodajStranicu(dobra, QStringLiteral("Dobra"));

    auto* losa = new QWidget;
    auto* l = new QVBoxLayout(losa);
    auto* siroko = new QLineEdit;
    siroko->setObjectName(QStringLiteral("ed_siroko"));
    siroko->setFixedWidth(3000);
    l->addWidget(siroko);
    auto* natpis = new QLabel(QStringLiteral("Prezime"));
    auto* ispod = new QLineEdit;
    ispod->setObjectName(QStringLiteral("ed_ispod"));
    natpis->setBuddy(ispod);
    l->addWidget(natpis);
    l->addWidget(ispod);
    auto* izradeno = new QLineEdit(QStringLiteral("2026-12-17T07:25:07"));
    izradeno->setObjectName(QStringLiteral("ed_izradeno"));
    izradeno->setReadOnly(true);
    izradeno->setFixedWidth(izradeno->fontMetrics().horizontalAdvance(izradeno->text()) - 10);
    l->addWidget(izradeno);
    prozor.kontrole().add<EditControl>(QStringLiteral("ed_naziv")).setMaxLength(128);
    auto* naziv = new QLineEdit;
    naziv->setObjectName(QStringLiteral("ed_naziv"));
    naziv->setFixedWidth(naziv->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    l->addWidget(naziv);
    prozor.dodajStranicu(losa, QStringLiteral("Loša"));
    auto* daleko = new QPushButton(QStringLiteral("Novi primatelj"), prozor.centralWidget());
    daleko->setObjectName(QStringLiteral("bt_daleko"));
    daleko->move(5000, 10);
    prozor.postaviVelicinu(QSize(1000, 600));

    QTemporaryDir slike;
    const QStringList nalazi =
        test::provjeriSveStranice(&prozor, QStringLiteral("Test"), slike.path());
    const QString svi = nalazi.join(u'\n');
    EXPECT_TRUE(svi.contains(QStringLiteral("Test / Loša / ed_siroko: its right edge")))
        << svi.toStdString();
    EXPECT_TRUE(svi.contains(QStringLiteral("Test / Loša / ed_ispod: its label \"Prezime\"")))
        << svi.toStdString();
    EXPECT_TRUE(svi.contains(QStringLiteral("bt_daleko: it lies outside the window")))
        << svi.toStdString();
    EXPECT_TRUE(svi.contains(
        QStringLiteral("Test / Loša / ed_izradeno: its text \"2026-12-17T07:25:07\" is cut off")))
        << svi.toStdString();
    EXPECT_TRUE(svi.contains(QStringLiteral("Test / Loša / ed_naziv: it is ")) &&
                svi.contains(QStringLiteral("too narrow for the 128 characters it takes")))
        << svi.toStdString();
    EXPECT_FALSE(svi.contains(QStringLiteral("ed_dobro"))) << svi.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(slike.path()).filePath(QStringLiteral("Test_Dobra.png"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(slike.path()).filePath(QStringLiteral("Test_Loša.png"))));
}

}  // namespace

#include "forms/settlements/kompenzacije/lanac.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/paths.h"
#include "forms/settlements/kompenzacije/izjave.h"
#include "forms/settlements/kompenzacije/kompenzacije.h"
#include "forms/settlements/kompenzacije/subjekti.h"
#include "forms/settlements/kompenzacije/tests/okolina.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"

using namespace veltrano;
using namespace veltrano::komp;
using namespace veltrano::komp::test;

namespace {

class LanacTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(paths::MapaKompenzacija()).removeRecursively();
        Grid& g = subjekti.sg_subjekti.grid();
        g.setRowCount(4);
        const char* const stranke[][3] = {{"10000", "Alfa", "Ilica 1"},
                                          {"10003", "Beta", "Vukovarska 2"},
                                          {"10007", "Gama", "Riva 3"}};
        for (int r = 1; r <= 3; ++r) {
            g.setCell(sb::Sifra, r, QString::fromLatin1(stranke[r - 1][0]));
            g.setCell(sb::Naziv, r, QString::fromLatin1(stranke[r - 1][1]));
            g.setCell(sb::Adresa, r, QString::fromLatin1(stranke[r - 1][2]));
        }
        okvir.FormCreate();
        okvir.FormActivate();
        lista.FormCreate();
        lista.cb_kompenzacije_godine.setItemIndex(
            lista.cb_kompenzacije_godine.indexOfText(QStringLiteral("2019")));
        odaberi(lista.cb_kompenzacije_podnositelji, QStringLiteral("Alfa"));
    }
    void odaberi(ComboControl& c, const QString& tekst) {
        const int i = c.indexOfText(tekst);
        ASSERT_GE(i, 0) << tekst.toStdString();
        c.userSelect(i);
    }
    // A new statement of the creditor Alfa with that main debtor, number of
    // parties and amount, stored with "Ažurirati".
    void izjava(const QString& duznik, int n, const QString& svota) {
        lista.SpeedButton27Click();
        lista.sg_kompenzacije_3.setValue(n);
        odaberi(lista.cb_sg_kompenzacije_1, duznik);
        lista.sg_kompenzacije_4.setText(svota);
        lista.SpeedButton26Click();
    }
    // An obligation of party `broj` saved with "Spremiti".
    void obveza(int broj, const QString& opis, const QString& svota) {
        odaberi(lanac.cb_broj_subjekata_2, QString::number(broj));
        lanac.SpeedButton31Click();
        lanac.sg_obveze_jedan_1.setText(opis);
        lanac.sg_obveze_jedan_4.setText(svota);
        lanac.SpeedButton29Click();
    }
    QString lancano(int stupac, int red) const {
        return lanac.sg_kompenzacija_subjekti.grid().cell(stupac, red);
    }

    ControlRegistry kontroleSubjekata;
    Subjekti subjekti{kontroleSubjekata};
    ControlRegistry kontrole;
    Kompenzacije okvir{kontrole, [this] { return &subjekti; }};
    ListaIzjava lista{kontrole, [this] { return &subjekti; }};
    LanacIzjave lanac{kontrole, lista, [this] { return &subjekti; }};
};

}  // namespace

TEST_F(LanacTest, AnObligationsKeyIsTheStatementAndTheTwoDigitPartyNumber) {
    EXPECT_EQ(SifraKompBroj(QStringLiteral("1000"), 3), QStringLiteral("100003"));
    EXPECT_EQ(SifraKompBroj(QStringLiteral("1000"), 12), QStringLiteral("100012"));
}

TEST_F(LanacTest, ThreePartiesStartFromTheCreditorAndTheMainDebtorAndTakeTheOneBetween) {
    izjava(QStringLiteral("Gama"), 3, QStringLiteral("700,00"));
    int prikazano = 0;
    lanac.prikaziStranicu = [&] { ++prikazano; };
    lanac.fcShapeBtn3Click();
    EXPECT_EQ(prikazano, 1);
    const char* const ocekivano[][2] = {{"Alfa", ""}, {"", "Gama"}, {"Gama", "Alfa"}};
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(lancano(kc::Broj, r), QString::number(r));
        EXPECT_EQ(lancano(kc::Duznik, r), QString::fromLatin1(ocekivano[r - 1][0]));
        EXPECT_EQ(lancano(kc::Vjerovnik, r), QString::fromLatin1(ocekivano[r - 1][1]));
    }
    EXPECT_EQ(lancano(kc::OpisX, 3), subjekti.KontaktSubjekta(QStringLiteral("10007")));
    EXPECT_EQ(lancano(kc::OpisY, 3), subjekti.KontaktSubjekta(QStringLiteral("10000")));
    EXPECT_EQ(lancano(kc::SifraKompBroj, 2), QStringLiteral("100002"));

    odaberi(lanac.cb_broj_subjekata, QStringLiteral("1"));
    odaberi(lanac.cb_subjekti_2, QStringLiteral("Beta"));
    EXPECT_EQ(lancano(kc::Vjerovnik, 1), QStringLiteral("Beta"));
    EXPECT_EQ(lancano(kc::Duznik, 2), QStringLiteral("Beta"));
    EXPECT_EQ(lancano(kc::OpisX, 2), subjekti.KontaktSubjekta(QStringLiteral("10003")));
    EXPECT_EQ(lista.sg_kompenzacije.grid().cell(kl::Subjekti, 1),
              QStringLiteral("10000;10003;10007"));
    QFile f(lista.putIzjava());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("10000;10003;10007"));
    EXPECT_EQ(subjekti.sg_subjekti.grid().cell(sb::BrPoj, 2), QStringLiteral("1"));

    odaberi(lanac.cb_broj_subjekata, QStringLiteral("3"));
    EXPECT_EQ(poruka([&] { odaberi(lanac.cb_subjekti_2, QStringLiteral("Alfa")); }),
              QStringLiteral("Glavni dužnik se unosi na prethodnoj stranici, pod nazivom "
                             "\"Kompenzacije\"."));

    // Opened again, the chain comes back from its codes.
    lanac.fcShapeBtn3Click();
    EXPECT_EQ(lancano(kc::Vjerovnik, 1), QStringLiteral("Beta"));
    EXPECT_EQ(lancano(kc::Vjerovnik, 2), QStringLiteral("Gama"));
    EXPECT_EQ(lancano(kc::Vjerovnik, 3), QStringLiteral("Alfa"));
}

TEST_F(LanacTest, TheRemainderIsTheDifferenceOfTheDebtsOrOfTheLastDebtAndTheAmount) {
    izjava(QStringLiteral("Beta"), 2, QStringLiteral("600,00"));
    lanac.fcShapeBtn3Click();
    EXPECT_EQ(lanac.RazlikaIzracun(), QStringLiteral("0,00")) << "no obligations yet";
    obveza(1, QStringLiteral("R-1"), QStringLiteral("1000.00"));
    obveza(2, QStringLiteral("R-2"), QStringLiteral("600,00"));
    EXPECT_EQ(lancano(kc::Dug, 1), QStringLiteral("1.000,00"));
    EXPECT_EQ(lancano(kc::Dug, 2), QStringLiteral("600,00"));
    EXPECT_EQ(lista.sg_kompenzacije.grid().cell(kl::Razlika, 1), QStringLiteral("400,00"));
    EXPECT_EQ(lanac.ce_razlika.text(), QStringLiteral("400,00"));

    izjava(QStringLiteral("Gama"), 3, QStringLiteral("700,00"));
    lanac.fcShapeBtn3Click();
    obveza(3, QStringLiteral("R-3"), QStringLiteral("500"));
    EXPECT_EQ(lista.sg_kompenzacije.grid().cell(kl::Razlika, 2), QStringLiteral("200,00"));
    // Both statements' obligations stand in the one file of the year.
    ControlRegistry druge;
    Kompenzacije okvir2{druge, [this] { return &subjekti; }};
    ListaIzjava lista2{druge, [this] { return &subjekti; }};
    lista2.cb_kompenzacije_godine.setItems(QStringList{QStringLiteral("2019")});
    lista2.cb_kompenzacije_godine.setItemIndex(0);
    okvir2.FormActivate();
    odaberi(lista2.cb_kompenzacije_podnositelji, QStringLiteral("Alfa"));
    EXPECT_EQ(lista2.brojObvezaKompenzacije(QStringLiteral("1000")), 2);
    EXPECT_EQ(lista2.brojObvezaKompenzacije(QStringLiteral("1001")), 1);
    EXPECT_EQ(lista2.sg_kompenzacije.grid().cell(kl::Razlika, 2), QStringLiteral("200,00"));
}

TEST_F(LanacTest, ObligationCodesStayUniqueAndTheChecksComeInOrder) {
    izjava(QStringLiteral("Beta"), 2, QStringLiteral("600,00"));
    lanac.fcShapeBtn3Click();
    const QString put = lista.putObveza();

    odaberi(lanac.cb_broj_subjekata_2, QStringLiteral("1"));
    EXPECT_EQ(poruka([&] { lanac.SpeedButton29Click(); }),
              QStringLiteral("Nije dodana nova obveza. Gumb sa slikom \"+\"."));
    lanac.SpeedButton31Click();
    EXPECT_EQ(lanac.sg_obveze_jedan.grid().cell(kj::SifraObveze, 1), QStringLiteral("1"));
    EXPECT_EQ(poruka([&] { lanac.SpeedButton29Click(); }),
              QStringLiteral("Nije upisan opis obveze (broj računa ili sl.)."));
    lanac.sg_obveze_jedan_1.setText(QStringLiteral("R-1"));
    EXPECT_EQ(poruka([&] { lanac.SpeedButton29Click(); }),
              QStringLiteral("Nije upisan iznos obveze."));
    EXPECT_FALSE(QFileInfo::exists(put)) << "nothing is saved while a check fails";

    // Two rows added before either is saved get different codes.
    lanac.SpeedButton31Click();
    EXPECT_EQ(lanac.sg_obveze_jedan.grid().cell(kj::SifraObveze, 2), QStringLiteral("2"));
    lanac.sg_obveze_jedan_1.setText(QStringLiteral("R-2"));
    lanac.sg_obveze_jedan_4.setText(QStringLiteral("250.50"));
    lanac.SpeedButton29Click();
    EXPECT_TRUE(QFileInfo::exists(put));
    lanac.SpeedButton31Click();
    EXPECT_EQ(lanac.sg_obveze_jedan.grid().cell(kj::SifraObveze, 3), QStringLiteral("3"));
    lanac.sg_obveze_jedan_1.setText(QStringLiteral("R-3"));
    lanac.sg_obveze_jedan_4.setText(QStringLiteral("100,00"));
    lanac.SpeedButton29Click();
    const Grid& sve = lista.sg_obveze_sve.grid();
    ASSERT_EQ(sve.rowCount(), 3);
    EXPECT_EQ(sve.cell(ko::SifraObveze, 1), QStringLiteral("2"));
    EXPECT_EQ(sve.cell(ko::Iznos, 1), QStringLiteral("250,50"));
    EXPECT_EQ(sve.cell(ko::SifraKompBroj, 1), QStringLiteral("100001"));

    // Deleting the obligation in the file's first row takes that row only.
    lanac.ObvezeSubjektaPuni();
    lanac.sg_obveze_jedan.grid().setCurrentCell(kj::Dokument, 1);
    lanac.SpeedButton30Click();
    ASSERT_EQ(sve.rowCount(), 2);
    EXPECT_EQ(sve.cell(ko::SifraObveze, 1), QStringLiteral("3"));
    QFile f(put);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray zapisano = f.readAll();
    EXPECT_FALSE(zapisano.contains("R-2"));
    EXPECT_TRUE(zapisano.contains("R-3"));

    lanac.cb_broj_subjekata_2.setItemIndex(-1);
    EXPECT_EQ(poruka([&] { lanac.SpeedButton30Click(); }),
              QStringLiteral("Nije odabran redni broj subjekta."));
}

TEST_F(LanacTest, AStatementWithoutANumberOfPartiesCannotBeOpened) {
    lista.SpeedButton27Click();
    EXPECT_EQ(poruka([&] { lanac.fcShapeBtn3Click(); }),
              QStringLiteral("Nije odabran broj subjekata!"));
    EXPECT_EQ(lanac.sg_kompenzacija_subjekti.grid().rowCount(), 2);
}

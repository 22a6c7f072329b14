#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "common/nalazi.h"
#include "common/okvir_dokument.h"
#include "common/ui/zajednicki_prozori.h"
#include "forms/payroll/joppd/joppd_2015.h"
#include "forms/payroll/joppd/ui/joppd_2015_prozor.h"
#include "platform/base/clock.h"
#include "program_test.h"
#include "tipkanje.h"

using namespace veltrano;
using joppd::Joppd2015;

namespace {

using S = QString;

struct KontrolaJoppdProzor : test::ProgramTest {
    QTemporaryDir mapa;

    void SetUp() override {
        ProgramTest::SetUp();
        postaviMapuPodataka(mapa.path());
        Clock::setNowSource([] { return QDateTime(QDate(2015, 3, 15), QTime(10, 0)); });
    }
    void TearDown() override {
        Clock::reset();
        ProgramTest::TearDown();
    }
    static void upisi(QWidget* w, const QString& ime, const QString& tekst) {
        auto* e = w->findChild<QLineEdit*>(ime);
        ASSERT_NE(e, nullptr) << ime.toStdString();
        e->clear();
        Q_EMIT e->textEdited(QString());
        test::pisi(e, tekst);
        Q_EMIT e->editingFinished();
    }
    static void klik(QWidget* w, const char* ime) {
        auto* b = w->findChild<QPushButton*>(QString::fromLatin1(ime));
        ASSERT_NE(b, nullptr) << ime;
        b->click();
    }
};

}  // namespace

TEST_F(KontrolaJoppdProzor, TheControlListsTwoFindingsBesideTheReportAndThenTheCleanText) {
    auto* w = qobject_cast<Tfr_joppd_2015_do_28_02*>(
        otvori(S("JOPPD-201501"), S("fr_joppd_2015_do_28_02")));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    // A wrong line is typed as it stands: the automatic amounts would mend it.
    auto* automatika = w->findChild<QCheckBox*>(S("cb_automatika"));
    ASSERT_NE(automatika, nullptr);
    automatika->click();
    ASSERT_FALSE(automatika->isChecked());
    upisi(w, S("jpd_1_3"), S("1"));
    upisi(w, S("jpd_1_8"), S("1"));
    // A salary of 1.000,00 whose 12.1 is above 20 % and whose tax is above
    // 40 % of the base; the codes first, as the automatic amounts follow them.
    const std::pair<int, const char*> polja[] = {
        {5, "0001"},        {6, "0001"},        {1, "01333"}, {3, "94577403194"}, {4, "Ana Anić"},
        {7, "0"},           {8, "0"},           {9, "1"},     {10, "1"},          {11, "160"},
        {13, "01.03.2015"}, {14, "31.03.2015"}, {33, "0"},    {35, "1"},          {15, "1000"},
        {16, "1000"},       {17, "250"},        {18, "50"},   {28, "1000"},       {30, "1000"},
        {31, "500"},        {36, "500"},
    };
    for (const auto& [broj, tekst] : polja)
        upisi(w, Joppd2015::poljeB(broj), QString::fromUtf8(tekst));
    klik(w, "bt_j_1_dodaj");
    klik(w, "bt_j_1_azuriraj");
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();

    klik(w, "bt_kontrola_2_matematicka");
    Tfr_joppd_kontrole& lista = fr_joppd_kontrole();
    EXPECT_TRUE(lista.isVisible());
    EXPECT_FALSE(lista.isModal());
    const QString crtice(20, u'-');
    EXPECT_EQ(
        lista.mm_kontrole->toPlainText(),
        QStringList({S("Za oznaku primitka, iznos u koloni 12.1 mora biti veći ili jednak "
                       "0,00 i manji ili jednak: "),
                     S("osnovica * max propisana stopa MO I stupa"), S("Šifra greške: RM_B121_1"),
                     crtice,
                     S("Za oznaku primitka, iznos u koloni 14.1 mora biti veći ili jednak 0,00 "
                       "i manji ili jednak:"),
                     S("porezna osnovica * max propisana stopa poreza"),
                     S("Šifra greške: RM_B141_1"), crtice})
            .join(u'\n'));

    upisi(w, Joppd2015::poljeB(17), S("200"));
    upisi(w, Joppd2015::poljeB(31), S("300"));
    upisi(w, Joppd2015::poljeB(36), S("700"));
    klik(w, "bt_j_1_azuriraj");
    klik(w, "bt_kontrola_2_matematicka");
    EXPECT_EQ(lista.mm_kontrole->toPlainText(), S("Kontrola nije našla pogrešku."));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

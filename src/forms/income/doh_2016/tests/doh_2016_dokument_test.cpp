#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "common/dokument/dokument.h"
#include "forms/income/doh_2016/doh_2016.h"
#include "forms/income/doh_2024/doh_2024.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/text/text.h"

using namespace veltrano;
using namespace veltrano::doh2016;

namespace {

using S = QString;

// Every value a field of the kind's families holds, by name, as it writes it.
QStringList vrijednosti(const ControlRegistry& k, Vrsta vrsta) {
    return linijeDokumenta(k, vrsta);
}

class Doh2016Dokument : public ::testing::Test {
protected:
    void SetUp() override { motor = std::make_unique<PorDhd>(k); }
    QString put(const QString& ime) const { return dir.filePath(ime); }
    void spremi(const ControlRegistry& kontrole, Vrsta vrsta, const QString& ime) const {
        opisDokumenta(vrsta).pisi(kontrole, put(ime));
    }
    void otvori(ControlRegistry& kontrole, Vrsta vrsta, const QString& datoteka) const {
        opisDokumenta(vrsta).citaj(kontrole, datoteka);
    }
    void zapisi(const QString& ime, const QStringList& retci) const {
        QFile f(put(ime));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text::toCp1250OrThrow(retci.join(S("\r\n")) + S("\r\n")));
    }
    AmountControl& a(const QString& n) { return k.get<AmountControl>(n); }

    ControlRegistry k;
    std::unique_ptr<PorDhd> motor;
    QTemporaryDir dir;
};

TEST_F(Doh2016Dokument, TheReturnSavedAndReopenedComparesFieldByField) {
    k.get<EditControl>(S("DOH1_4")).setText(S("Ivana"));
    k.get<EditControl>(S("DOH1_45")).setText(S("Kovačić"));
    k.get<EditControl>(S("DOH1_8")).setText(S("Ulica 5/1, 21000 Split"));
    k.get<CheckBoxControl>(S("DOH1_64")).setChecked(true);
    k.get<RadioGroupControl>(S("DOH1_67")).setItemIndex(0);
    k.get<DateControl>(S("DOH1_52")).setDate({});  // an empty date
    a(S("DOH3_2")).setText(S("1234.5"));
    a(S("DOH7_145")).setText(S("18"));
    k.get<LabelControl>(S("DOH9_1_2")).setText(S("2. dijete"));
    k.get<LabelControl>(S("DOH9_6_2")).setText(S("P1"));
    a(S("DOH9_2_2")).setText(S("0.7"));
    k.get<ComboControl>(S("DOH9_3")).setItemIndex(3);
    a(S("DOH9_m_1_3")).setText(S("5"));
    spremi(k, Vrsta::Doh, S("a.doh"));

    const QStringList retci = text::readCp1250Lines(put(S("a.doh")));
    EXPECT_TRUE(retci.contains(S("DOH1_52,  .  .    ")));
    EXPECT_TRUE(retci.contains(S("DOH1_67,0")));
    EXPECT_TRUE(retci.contains(S("DOH1_64,DA")));
    EXPECT_TRUE(retci.contains(S("DOH9_1_2,2. dijete")));
    EXPECT_TRUE(retci.contains(S("DOH9_3,2. dijete")));
    // The families in their order, the calculator's persons before its own fields.
    EXPECT_TRUE(retci.first().startsWith(S("DOH1_1,")));
    EXPECT_TRUE(retci.last().startsWith(S("DOH9_")));
    EXPECT_LT(retci.indexOf(S("DOH10_27,")), retci.indexOf(S("DOH9_1_1,Obveznik")));
    for (const QString& r : retci) EXPECT_FALSE(r.startsWith(S("DOH9_m_"))) << r.toStdString();

    ControlRegistry k2;
    PorDhd drugi(k2);
    k2.get<DateControl>(S("DOH1_52")).setDate({2016, 5, 5});
    k2.get<AmountControl>(S("DOH9_m_1_3")).setText(S("7"));
    otvori(k2, Vrsta::Doh, put(S("a.doh")));
    EXPECT_EQ(vrijednosti(k2, Vrsta::Doh), vrijednosti(k, Vrsta::Doh));
    EXPECT_FALSE(k2.get<DateControl>(S("DOH1_52")).date().isValid());
    EXPECT_EQ(k2.get<AmountControl>(S("DOH3_4")).text(), S("1.234,50"));
    EXPECT_EQ(k2.get<AmountControl>(S("DOH7_52")).text(), S("1.234,50"));
    // The monthly table is not part of the document.
    EXPECT_EQ(k2.get<AmountControl>(S("DOH9_m_1_3")).text(), S("7,00"));
}

TEST_F(Doh2016Dokument, TheSheetsSavedAndReopenedCompareFieldByField) {
    for (int n = 1; n <= 58; ++n)
        if (auto* c = k.find<AmountControl>(S("dpom_F_%1").arg(n)))
            c->setText(QString::number(n));
        else if (auto* e = k.find<EditControl>(S("dpom_F_%1").arg(n)))
            e->setText(S("tekst %1").arg(n));
    a(S("epom_F_10")).setText(S("10"));
    a(S("epom_F_27")).setText(S("25.00"));
    k.get<EditControl>(S("epom_F_2")).setText(S("Ivo Ivić"));
    spremi(k, Vrsta::Dpom, S("a.dpm"));
    spremi(k, Vrsta::Epom, S("a.epm"));

    ControlRegistry k2;
    PorDhd drugi(k2);
    otvori(k2, Vrsta::Dpom, put(S("a.dpm")));
    otvori(k2, Vrsta::Epom, put(S("a.epm")));
    EXPECT_EQ(vrijednosti(k2, Vrsta::Dpom), vrijednosti(k, Vrsta::Dpom));
    EXPECT_EQ(vrijednosti(k2, Vrsta::Epom), vrijednosti(k, Vrsta::Epom));
    EXPECT_EQ(vrijednosti(k2, Vrsta::Dpom).size(), 57);  // 58 numbers, none for 13
    // The return's lines are not the sheets'.
    EXPECT_EQ(k2.get<EditControl>(S("DOH1_4")).text(), S(""));
}

TEST_F(Doh2016Dokument, AWindowsDocumentOpens) {
    otvori(k, Vrsta::Doh, S(VELTRANO_TEST_DIR "/dokumenti/windows.doh"));
    EXPECT_EQ(k.get<EditControl>(S("DOH1_45")).text(), S("Kovačić"));
    EXPECT_EQ(k.get<EditControl>(S("DOH1_8")).text(), S("Ulica 10, 21000 Split"));
    EXPECT_FALSE(k.get<DateControl>(S("DOH1_51")).date().isValid());
    EXPECT_TRUE(k.get<CheckBoxControl>(S("DOH1_63")).checked());
    EXPECT_EQ(k.get<RadioGroupControl>(S("DOH1_67")).itemIndex(), 0);
    EXPECT_EQ(a(S("DOH7_135")).text(), S("6.200,00"));
    EXPECT_EQ(a(S("DOH10_1")).text(), S("96.000,00"));
    EXPECT_EQ(k.get<LabelControl>(S("DOH9_1_2")).text(), S("2. dijete"));
    EXPECT_EQ(k.get<LabelControl>(S("DOH9_6_2")).text(), S("P1"));
    EXPECT_EQ(k.get<DateControl>(S("DOH9_7_1")).date(), QDate(2016, 1, 1));
    EXPECT_EQ(k.get<ComboControl>(S("DOH9_3")).text(), S("2. dijete"));
    // Neither the monthly table nor the other kinds' lines are read.
    EXPECT_EQ(a(S("DOH9_m_1_1")).text(), S("0,00"));
    EXPECT_EQ(k.get<EditControl>(S("epom_F_2")).text(), S(""));
}

TEST_F(Doh2016Dokument, ADamagedFileNamesItsLineAndChangesNothing) {
    k.get<EditControl>(S("DOH1_4")).setText(S("Ana"));
    a(S("DOH3_2")).setText(S("100"));
    const QStringList prije = vrijednosti(k, Vrsta::Doh);
    struct Slucaj {
        const char* redak;
        const char* poruka;
    };
    for (const Slucaj& s : {Slucaj{"DOH1_67,x", "\"x\""}, Slucaj{"DOH3_2,12a", "\"12a\""},
                            Slucaj{"DOH4_161,31.02.2016", "31.02.2016"}}) {
        zapisi(S("los.doh"), {S("DOH1_4,Marko"), S("DOH3_2,5,00"), S::fromUtf8(s.redak)});
        try {
            otvori(k, Vrsta::Doh, put(S("los.doh")));
            ADD_FAILURE() << s.redak;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(S::fromUtf8(s.poruka))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(S("los.doh"))) << e.message().toStdString();
        }
        EXPECT_EQ(vrijednosti(k, Vrsta::Doh), prije) << s.redak;
    }
}

TEST_F(Doh2016Dokument, ADocumentSavedHereOpensInThe2024Return) {
    k.get<EditControl>(S("DOH1_4")).setText(S("Ivana"));
    k.get<EditControl>(S("DOH1_45")).setText(S("Kovačić"));
    k.get<EditControl>(S("DOH1_6")).setText(S("69435151530"));
    k.get<EditControl>(S("DOH2_178")).setText(S("Ana Kovačić"));
    k.get<LabelControl>(S("DOH9_1_2")).setText(S("1. dijete"));
    a(S("DOH9_2_2")).setText(S("0,5"));
    spremi(k, Vrsta::Doh, S("Obrazac DOH_Ivana Kovačić_2016.doh"));

    ControlRegistry k24;
    doh::Dohodak2024 dohodak(k24);
    dohodak.FormCreate();
    dohodak.Otvori(put(S("Obrazac DOH_Ivana Kovačić_2016.doh")));
    EXPECT_EQ(dohodak.sg(0).grid().cell(1, 4), S("Ivana"));
    EXPECT_EQ(dohodak.sg(0).grid().cell(1, 5), S("Kovačić"));
    EXPECT_EQ(dohodak.sg(0).grid().cell(1, 13), S("69435151530"));
    EXPECT_EQ(dohodak.sg(4).grid().cell(1, 3), S("Ana Kovačić"));
    EXPECT_EQ(dohodak.sg_doh().grid().cell(1, 2), S("1. dijete"));
}

TEST_F(Doh2016Dokument, NewKeepsTheProtectedFieldsAndTheTaxpayersRow) {
    k.get<EditControl>(S("DOH1_4")).setText(S("Ana"));
    a(S("DOH7_145")).setText(S("18"));
    a(S("DOH7_3")).setText(S("2.600"));
    a(S("DOH3_2")).setText(S("100"));
    k.get<RadioGroupControl>(S("DOH1_68")).setItemIndex(0);
    k.get<CheckBoxControl>(S("DOH1_65")).setChecked(true);
    k.get<LabelControl>(S("DOH9_1_3")).setText(S("1. dijete"));
    a(S("DOH9_3_3")).setText(S("50"));
    a(S("DOH9_1")).setText(S("40000"));
    ocistiStranicu(k, opisDokumenta(Vrsta::Doh));
    EXPECT_EQ(k.get<EditControl>(S("DOH1_4")).text(), S(""));
    EXPECT_EQ(k.get<EditControl>(S("DOH1_3")).text(), S("2016."));
    EXPECT_EQ(a(S("DOH7_145")).text(), S("18,00"));
    EXPECT_EQ(a(S("DOH7_3")).text(), S("2.600,00"));
    EXPECT_EQ(a(S("DOH3_2")).text(), S("0,00"));
    EXPECT_EQ(a(S("DOH10_1")).text(), S("0,00"));
    EXPECT_EQ(k.get<RadioGroupControl>(S("DOH1_68")).itemIndex(), 1);
    EXPECT_FALSE(k.get<CheckBoxControl>(S("DOH1_65")).checked());
    EXPECT_EQ(k.get<LabelControl>(S("DOH9_1_1")).text(), S("Obveznik"));
    EXPECT_EQ(k.get<LabelControl>(S("DOH9_1_3")).text(), S(""));
    EXPECT_EQ(a(S("DOH9_3_3")).text(), S("100,00"));
    EXPECT_EQ(a(S("DOH9_1")).text(), S("0,00"));
    EXPECT_EQ(k.get<DateControl>(S("DOH9_7_1")).date(), QDate(2016, 1, 1));
}

}  // namespace

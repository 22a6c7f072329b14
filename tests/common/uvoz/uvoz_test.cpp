#include "common/uvoz/uvoz.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "common/okvir_dokument.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/uvoz/ui/uvoz_prozor.h"

using namespace veltrano;

void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The engine lives for the whole run; each test starts from empty fields.
class UvozDijalog : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* ime : {"feGfi", "feXls", "feTxt", "feTxtX", "fePdb"})
            u.kontrole().get<EditControl>(QString::fromUtf8(ime)).setText(QString());
        postaviIzvorPostavkiDokumenta([this] {
            PostavkeDokumenta p;
            p.mapaSpremanja = mapa.path();
            return p;
        });
    }
    void TearDown() override {
        postaviIzvorPostavkiDokumenta({});
        postaviHandlerDijaloga({});
        TfrUvoz::postaviOdgovor({});
    }
    QStringList izvori() const {
        return {u.feGfi().text(), u.feXls().text(), u.feTxt().text(), u.feTxtX().text()};
    }
    Uvoz& u = uvoz();
    QTemporaryDir mapa;
};

TEST_F(UvozDijalog, StatementSourcesExcludeOneAnother) {
    const QString g = QStringLiteral("/d/a.gfi"), x = QStringLiteral("/d/a.xls"),
                  t = QStringLiteral("/d/a.txt"), tx = QStringLiteral("/d/aop.txt");
    u.feXls().setText(x);
    u.feTxtX().setText(tx);
    // A GFI document after a workbook leaves only the GFI document.
    u.feGfi().setText(g);
    EXPECT_EQ(izvori(), (QStringList{g, "", "", tx}));
    u.feTxt().setText(t);
    EXPECT_EQ(izvori(), (QStringList{"", "", t, tx}));
    u.feXls().setText(x);
    EXPECT_EQ(izvori(), (QStringList{"", x, "", tx}));
    // Emptying a field empties no other.
    u.feGfi().setText(g);
    u.feGfi().setText(QString());
    EXPECT_EQ(izvori(), (QStringList{"", "", "", tx}));
    // The profit-tax return stands apart.
    u.fePdb().setText(QStringLiteral("/d/pd.pdb"));
    u.feGfi().setText(g);
    EXPECT_EQ(u.fePdb().text(), QStringLiteral("/d/pd.pdb"));

    // The browse dialogs empty the same way; the AOP file's empties all three.
    u.feXls().setText(x);
    const DatotecniDijalog d = u.pregledaj(QStringLiteral("feGfi"));
    EXPECT_EQ(izvori(), (QStringList{"", "", "", tx}));
    EXPECT_EQ(d.Filter, QStringLiteral("GFI (*.gfi)|*.gfi"));
    EXPECT_EQ(d.InitialDir, mapa.path());
    u.feTxt().setText(t);
    EXPECT_EQ(u.pregledaj(QStringLiteral("feTxtX")).Filter, QStringLiteral("TXT (*.txt)|*.txt"));
    EXPECT_EQ(izvori(), (QStringList{"", "", "", tx}));
    u.feGfi().setText(g);
    EXPECT_EQ(u.pregledaj(QStringLiteral("fePdb")).Filter, QStringLiteral("PDB (*.pdb)|*.pdb"));
    EXPECT_EQ(u.feGfi().text(), g);
}

TEST_F(UvozDijalog, SecondYearColumnFollowsTheFirst) {
    EXPECT_EQ(u.se_god().minimum(), 2011);
    EXPECT_EQ(u.se_god().maximum(), 2014);
    u.se_god1().setValue(4);
    EXPECT_EQ(u.se_god2().value(), 5);
    u.se_god2().setValue(9);
    u.se_god().setValue(u.se_god().value() == 2012 ? 2013 : 2012);
    EXPECT_EQ(u.se_god2().value(), 5);
    // Past the last column the second stays on the last.
    u.se_god1().setValue(10);
    EXPECT_EQ(u.se_god2().value(), 10);
    u.se_god1().setValue(1);
    EXPECT_EQ(u.se_god2().value(), 2);
}

TEST_F(UvozDijalog, CallersSetPanelsFieldsAndPagesAndReadTheFirstSource) {
    u.pripremiZaNamete();
    EXPECT_TRUE(u.pn_pdb().visible());
    EXPECT_TRUE(u.pn_obrasci().visible());
    EXPECT_EQ(u.odabraniObrasci(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(u.cbObrasci().checked(5));
    EXPECT_FALSE(u.cbObrasci().itemEnabled(5));
    u.cbObrasci().setChecked(2, false);
    EXPECT_EQ(u.odabraniObrasci(), (std::vector<int>{0, 1, 3, 4}));

    EXPECT_EQ(u.naslov(), QStringLiteral("Uvoz"));
    // The statements window opens through the dialog: its caption says so,
    // and its browse dialogs start in the window's last folder.
    QTemporaryDir zadnja;
    u.pripremiZaGfiPod(zadnja.path());
    EXPECT_EQ(u.naslov(), QStringLiteral("Otvori dokument GFI-POD"));
    EXPECT_EQ(u.pregledaj(QStringLiteral("feGfi")).InitialDir, zadnja.path());
    EXPECT_TRUE(u.pn_gfi_xls().visible());
    EXPECT_FALSE(u.pn_pdb().visible());
    EXPECT_FALSE(u.pn_obrasci().visible());
    EXPECT_TRUE(u.feGfi().enabled());
    u.pripremiZaGfi();
    EXPECT_EQ(u.naslov(), QStringLiteral("Uvoz"));
    EXPECT_EQ(u.pregledaj(QStringLiteral("feGfi")).InitialDir, postavkeDokumenta().mapaSpremanja);
    u.pripremiZaGfiPod(QString());

    u.feTxtX().setText(QStringLiteral("aop.txt"));
    u.feTxt().setText(QStringLiteral("2010.txt"));
    EXPECT_EQ(u.izvorGfi(), QStringLiteral("2010.txt"));
    EXPECT_EQ(u.izvorGfiPod().polje, QStringLiteral("feTxtX"));
    u.feGfi().setText(QStringLiteral("a.gfi"));
    EXPECT_EQ(u.izvorGfiPod().polje, QStringLiteral("feGfi"));
    EXPECT_EQ(u.izvorGfi(), QStringLiteral("a.gfi"));
}

TEST_F(UvozDijalog, WindowShowsTheEngineAndDaNeCloseIt) {
    TfrUvoz w;
    ASSERT_EQ(frUvoz(), &w);
    u.pripremiZaGfiPod(QString());
    auto* pdb = w.findChild<QGroupBox*>(QStringLiteral("pn_pdb"));
    ASSERT_TRUE(pdb);
    EXPECT_TRUE(pdb->isHidden());
    u.pripremiZaNamete();
    EXPECT_FALSE(pdb->isHidden());
    EXPECT_FALSE(w.findChild<QCheckBox*>(QStringLiteral("cbObrasci_5"))->isEnabled());

    auto* gfi = w.findChild<QLineEdit*>(QStringLiteral("feGfi"));
    auto* xls = w.findChild<QLineEdit*>(QStringLiteral("feXls"));
    ASSERT_TRUE(gfi && xls);
    xls->setText(QStringLiteral("b.xls"));
    Q_EMIT xls->textEdited(xls->text());
    gfi->setText(QStringLiteral("a.gfi"));
    Q_EMIT gfi->textEdited(gfi->text());
    EXPECT_EQ(xls->text(), QString());
    EXPECT_EQ(u.feGfi().text(), QStringLiteral("a.gfi"));

    // The browse button: the picked file into its field, the others emptied.
    postaviHandlerDijaloga([](bool spremanje, const DatotecniDijalog& d) {
        EXPECT_FALSE(spremanje);
        EXPECT_EQ(d.Filter, QStringLiteral("XLS (*.xls)|*.xls"));
        return QStringLiteral("/d/c.xls");
    });
    w.findChild<QToolButton*>(QStringLiteral("feXls_gumb"))->click();
    EXPECT_EQ(u.feXls().text(), QStringLiteral("/d/c.xls"));
    EXPECT_EQ(gfi->text(), QString());
    u.feXls().setEnabled(false);
    EXPECT_FALSE(xls->isEnabled());
    EXPECT_FALSE(w.findChild<QToolButton*>(QStringLiteral("feXls_gumb"))->isEnabled());
    u.feXls().setEnabled(true);

    auto* se1 = w.findChild<QSpinBox*>(QStringLiteral("se_god1"));
    se1->setValue(6);
    EXPECT_EQ(w.findChild<QSpinBox*>(QStringLiteral("se_god2"))->value(), 7);

    // "&Ne" answers false, "&Da" true; the choices stay for the next use.
    for (const bool da : {false, true}) {
        QTimer::singleShot(0, &w, [&w, da] { (da ? w.btDa : w.btNe)->click(); });
        EXPECT_EQ(w.FormModal(), da);
    }
    EXPECT_EQ(u.feXls().text(), QStringLiteral("/d/c.xls"));
}

}  // namespace

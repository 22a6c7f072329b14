#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <utility>

#include "common/pdf_pisac.h"
#include "common/ui/poruka.h"
#include "forms/books/kpi/kpi_datoteke.h"
#include "forms/books/kpi/ui/kpi_prozor.h"
#include "platform/base/clock.h"
#include "platform/controls/controls.h"
#include "platform/grid/ui/sheet_view.h"
#include "platform/report/report.h"
#include "program_test.h"
#include "sample_report.h"

using namespace veltrano;
using namespace veltrano::kpi;

namespace {

using S = QString;

// The heading of the frame a field of a dialog stands in; empty outside any.
S naslovOkvira(const QWidget* d, const char* polje) {
    const auto* w = d->findChild<QWidget*>(S(polje));
    for (const QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (const auto* g = qobject_cast<const QGroupBox*>(p)) return g->title();
    return {};
}

struct ProzorKpi : test::ProgramTest {
    QStringList pitanja;
    bool odgovor = true;

    void SetUp() override {
        ProgramTest::SetUp();
        Clock::setNowSource([] { return QDateTime(QDate(2024, 6, 15), QTime(10, 30)); });
        QDir(MapaKnjige()).removeRecursively();
        postaviHandlerPitanja([this](const QString&, const QString& t) {
            pitanja << t;
            return odgovor;
        });
    }
    void TearDown() override {
        postaviHandlerPitanja(nullptr);
        ProgramTest::TearDown();
        QDir(MapaKnjige()).removeRecursively();
        Clock::reset();
    }
    // Types into a cell through the view's editor, as the user does.
    static void upisi(SheetView* v, int stupac, int red, const QString& tekst) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        v->goToCell(stupac, red);
        v->edit(v->currentIndex());
        auto* e = v->findChild<QLineEdit*>();
        ASSERT_NE(e, nullptr) << stupac << " " << red;
        e->selectAll();
        QTest::keyClicks(e, tekst);
        v->endEdit();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace

TEST_F(ProzorKpi, ATaxpayerAndANewBookTypedSavedAndReopened) {
    auto* w = qobject_cast<Tfr_kpi*>(otvori(S("KPI"), S("fr_kpi")));
    ASSERT_NE(w, nullptr);
    ObrazacKpi& m = w->motor();
    EXPECT_FALSE(w->pc_obrasci_kpi()->isTabVisible(1)) << "no book, no book tab";

    upisi(w->sg_obrti(), kNazivObrta, 1, S("Frizer Ana"));
    EXPECT_EQ(m.sg_obrti().cell(kNazivObrta, 1), S("Frizer Ana"));
    // Enter past the last cell of the last row: a new taxpayer row.
    w->sg_obrti()->goToCell(9, 1);
    QTest::keyClick(w->sg_obrti(), Qt::Key_Return);
    ASSERT_EQ(m.sg_obrti().rowCount(), 3);
    EXPECT_FALSE(m.sg_obrti().cell(kIndeks, 2).isEmpty());

    m.odaberiObveznika(1);
    w->kontrole().get<ButtonControl>(S("bt_otvori_0")).click();
    ASSERT_TRUE(m.knjigaOtvorena());
    EXPECT_EQ(pitanja.last(), pitanjeNovaKnjiga());
    EXPECT_TRUE(w->pc_obrasci_kpi()->isTabVisible(1));
    EXPECT_EQ(w->pc_obrasci_kpi()->currentIndex(), 1);

    upisi(w->sg_1(), 4, kPrviRed, S("320.50"));
    upisi(w->sg_1(), 5, kPrviRed, S("1.000,00"));
    EXPECT_EQ(m.sg_1().cell(kUkupniPrimici, kPrviRed), S("1320,50"));
    EXPECT_EQ(w->kontrole().get<AmountControl>(S("zbr_9")).text(), S("1.320,50"));
    auto* zbr = w->findChild<QLineEdit*>(S("svk_9"));
    ASSERT_NE(zbr, nullptr);
    EXPECT_EQ(zbr->text(), S("1.320,50")) << "the grand total shows";
    EXPECT_EQ(w->sg_1()->model()->index(kPrviRed, 5).data().toString(), S("1.000,00"));

    w->klik(Radnja::Spremi);
    EXPECT_FALSE(m.knjigaIzmijenjena());
    EXPECT_TRUE(w->kontrole()
                    .get<LabelControl>(S("lb_napomena"))
                    .text()
                    .startsWith(S("Vrijeme zadnjeg spremanja: ")));

    // Back to the taxpayers, without saving again, and the book reopened.
    odgovor = false;
    w->pc_obrasci_kpi()->setCurrentIndex(0);
    EXPECT_EQ(pitanja.last(), pitanjeSpremitiKnjigu());
    EXPECT_FALSE(m.knjigaOtvorena());
    odgovor = true;
    w->kontrole().get<ButtonControl>(S("bt_spremi_0")).click();
    m.odaberiObveznika(1);
    w->kontrole().get<ButtonControl>(S("bt_otvori_0")).click();
    ASSERT_TRUE(m.knjigaOtvorena());
    EXPECT_EQ(m.sg_1().cell(4, kPrviRed), S("320,50"));
    EXPECT_EQ(w->kontrole().get<AmountControl>(S("svk_9")).text(), S("1.320,50"));
    w->close();
}

TEST_F(ProzorKpi, ClosingAfterAnEditAsks) {
    auto* w = qobject_cast<Tfr_kpi*>(otvori(S("KPI"), S("fr_kpi")));
    ASSERT_NE(w, nullptr);
    upisi(w->sg_obrti(), kNazivObrta, 1, S("Frizer Ana"));
    pitanja.clear();
    odgovor = true;
    EXPECT_TRUE(w->close());
    ASSERT_EQ(pitanja.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(ImeDir(Obveznici, {}, {}, {}))) << "OK saved the list";
}

TEST_F(ProzorKpi, LinesFromTheDialogAndAMonthFilter) {
    auto* w = qobject_cast<Tfr_kpi*>(otvori(S("KPI"), S("fr_kpi")));
    ASSERT_NE(w, nullptr);
    ObrazacKpi& m = w->motor();
    m.odaberiObveznika(1);
    w->kontrole().get<ButtonControl>(S("bt_otvori_0")).click();
    ASSERT_TRUE(m.knjigaOtvorena());

    bool dodano = false;
    S odjeljak;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        odjeljak = naslovOkvira(d, "var_5");
        const auto upisi = [d](const char* ime, const QString& tekst) {
            auto* e = d->findChild<QLineEdit*>(S(ime));
            if (!e) return;
            e->selectAll();
            QTest::keyClicks(e, tekst);
            QTest::keyClick(e, Qt::Key_Tab);
        };
        auto* dodaj = d->findChild<QAbstractButton*>(S("Button2"));
        if (!dodaj) return;
        upisi("var_2", S("05.03.2024"));
        // Enter in a field moves on and adds nothing.
        auto* broj = d->findChild<QLineEdit*>(S("var_3"));
        if (!broj) return;
        broj->setFocus();
        QTest::keyClick(broj, Qt::Key_Return);
        if (broj->hasFocus() || m.sg_1().rowCount() != kPrviRed + 1) return;
        upisi("var_3", S("7"));
        upisi("var_5", S("100.50"));
        dodaj->click();
        upisi("var_2", S("10.04.2024"));
        upisi("var_5", S("200"));
        dodaj->click();
        dodano = true;
        d->reject();
    });
    w->kontrole().get<ButtonControl>(S("bt_unos")).click();
    ASSERT_TRUE(dodano);
    EXPECT_EQ(odjeljak, S("II. PODACI O PRIMICIMA I IZDACIMA"));
    ASSERT_EQ(m.sg_1().rowCount(), kPrviRed + 3);
    EXPECT_EQ(m.sg_1().cell(0, kPrviRed + 2), S("3"));
    EXPECT_EQ(m.sg_1().cell(2, kPrviRed + 1), S("T-7"));
    EXPECT_EQ(w->kontrole().get<AmountControl>(S("zbr_5")).text(), S("300,50"));
    EXPECT_FALSE(m.knjigaIzmijenjena()) << "each line is saved at once";

    w->kontrole().get<ButtonControl>(S("bt_filter")).click();
    ASSERT_TRUE(w->pn_filter->isVisible());
    EXPECT_LE(w->pn_filter->sizeHint().width(), w->width()) << "the panel fits the window";
    EXPECT_FALSE(w->kontrole().get<ButtonControl>(S("bt_red_dodaj")).enabled());
    auto* stupac = w->pn_filter->findChild<QComboBox*>(S("cb_filter"));
    ASSERT_NE(stupac, nullptr);
    stupac->setCurrentIndex(kDatum);
    Q_EMIT stupac->activated(kDatum);
    EXPECT_TRUE(w->pn_filter->findChild<QWidget*>(S("de_filter"))->isVisibleTo(w->pn_filter));
    w->kontrole().get<RadioGroupControl>(S("rb_filter")).setItemIndex(1);
    auto* mjesec = w->pn_filter->findChild<QComboBox*>(S("cb_mjesec"));
    ASSERT_NE(mjesec, nullptr);
    mjesec->setCurrentIndex(3);
    Q_EMIT mjesec->activated(3);
    auto* ukljuci = w->pn_filter->findChild<QCheckBox*>(S("cb_filter_ukljuci"));
    ASSERT_NE(ukljuci, nullptr);
    ukljuci->click();
    EXPECT_TRUE(m.filtrirano());
    EXPECT_EQ(m.sg_1().displayRowCount(), kPrviRed + 1);
    EXPECT_EQ(w->kontrole().get<AmountControl>(S("zbr_5")).text(), S("100,50"));
    EXPECT_FALSE(w->gumb(Radnja::Spremi)->isEnabled());
    ukljuci->click();
    EXPECT_EQ(w->kontrole().get<AmountControl>(S("zbr_5")).text(), S("300,50"));
    w->kontrole().get<ButtonControl>(S("bt_filter")).click();
    EXPECT_FALSE(w->pn_filter->isVisible());
    EXPECT_TRUE(w->kontrole().get<ButtonControl>(S("bt_red_dodaj")).enabled());
    EXPECT_TRUE(w->gumb(Radnja::Spremi)->isEnabled());
    w->close();
}

TEST_F(ProzorKpi, ATaxpayerFromTheDialog) {
    auto* w = qobject_cast<Tfr_kpi*>(otvori(S("KPI"), S("fr_kpi")));
    ASSERT_NE(w, nullptr);
    bool dodano = false;
    // The fields stand in the groups of the form's section I.
    const std::pair<const char*, const char*> skupine[] = {
        {"ed_kd_nkd", ""},
        {"unos_3", "I. OPĆI PODACI O POREZNOM OBVEZNIKU"},
        {"unos_9", "Porezni broj"},
        {"unos_5", "Poduzetnik/nositelj zajedničke djelatnosti"},
        {"unos_8", "Adresa prebivališta/uobičajenog boravišta"},
    };
    QStringList naslovi;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        for (const auto& [polje, naslov] : skupine) naslovi << naslovOkvira(d, polje);
        auto* naziv = d->findChild<QLineEdit*>(S("unos_3"));
        auto* dodaj = d->findChild<QAbstractButton*>(S("bt_dodaj"));
        if (!naziv || !dodaj) return;
        QTest::keyClicks(naziv, S("Frizer Ana"));
        dodaj->click();
        dodaj->click();
        dodano = true;
        d->reject();
    });
    w->kontrole().get<ButtonControl>(S("bt_unos_2")).click();
    ASSERT_TRUE(dodano);
    ASSERT_EQ(naslovi.size(), static_cast<qsizetype>(std::size(skupine)));
    for (size_t i = 0; i < std::size(skupine); ++i)
        EXPECT_EQ(naslovi[static_cast<qsizetype>(i)], S::fromUtf8(skupine[i].second))
            << skupine[i].first;
    const Grid& g = w->motor().sg_obrti();
    ASSERT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.cell(kNazivObrta, 1), S("Frizer Ana"));
    EXPECT_EQ(g.cell(kIndeks, 1), S("1001"));
    EXPECT_EQ(g.cell(kIndeks, 2), S("1002"));
    EXPECT_TRUE(QFileInfo::exists(ImeDir(Obveznici, {}, {}, {})));
    w->close();
}

TEST_F(ProzorKpi, AMonthPrintedToPdfLeavesTheBookWhole) {
    auto* w = qobject_cast<Tfr_kpi*>(otvori(S("KPI"), S("fr_kpi")));
    ASSERT_NE(w, nullptr);
    ObrazacKpi& m = w->motor();
    m.sg_obrti().setCell(kNazivObrta, 1, S("Frizer Ana"));
    m.odaberiObveznika(1);
    w->kontrole().get<ButtonControl>(S("bt_otvori_0")).click();
    ASSERT_TRUE(m.knjigaOtvorena());
    w->kontrole().get<ButtonControl>(S("bt_red_dodaj")).click();
    w->kontrole().get<ButtonControl>(S("bt_red_dodaj")).click();
    m.knjiga().editCell(kDatum, kPrviRed, S("05.03.2024"));
    // Dates come from the date column's picker, and letters the test's
    // keyboard cannot type: both go in as their editors leave them.
    m.knjiga().editCell(3, kPrviRed, S("Šišanje"));
    upisi(w->sg_1(), 4, kPrviRed, S("100.50"));
    m.knjiga().editCell(kDatum, kPrviRed + 1, S("10.04.2024"));
    upisi(w->sg_1(), 4, kPrviRed + 1, S("200,00"));
    m.knjiga().editCell(kDatum, kPrviRed + 2, S("20.03.2024"));
    upisi(w->sg_1(), 3, kPrviRed + 2, S("Bojanje"));
    upisi(w->sg_1(), 4, kPrviRed + 2, S("50"));
    EXPECT_EQ(w->kontrole().get<AmountControl>(S("zbr_5")).text(), S("350,50"));

    w->kontrole().get<ButtonControl>(S("bt_ispis")).click();
    ASSERT_TRUE(w->pn_ispis->isVisible());
    EXPECT_LE(w->pn_ispis->sizeHint().width(), w->width()) << "the panel fits the window";
    // Each choice of what to print carries its own hint; "od - do" leaves it
    // to its two numbers.
    const std::pair<const char*, const char*> hintovi[] = {
        {"Odabrani primici/izdaci", "Odabrati primitke ili izdatke koje želite ispisati."},
        {"od - do", ""},
        {"Ispiši filtrirano",
         "Ako se obrazac želi ispisati nakon provedenog filtriranja,\nuključite ovu opciju."},
    };
    for (const auto& [stavka, hint] : hintovi) {
        QRadioButton* b = nullptr;
        for (auto* r : w->pn_ispis->findChildren<QRadioButton*>())
            if (r->text() == QString::fromUtf8(stavka)) b = r;
        ASSERT_NE(b, nullptr) << stavka;
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(hint)) << stavka;
    }
    EXPECT_FALSE(w->gumb(Radnja::Spremi)->isEnabled()) << "saving is locked while it is open";
    const QModelIndex prvi = w->sg_1()->model()->index(kPrviRed, 0);
    EXPECT_EQ(prvi.data(Qt::CheckStateRole).toInt(), Qt::Unchecked) << "every line has a box";
    auto* mjesec = w->pn_ispis->findChild<QComboBox*>(S("cb_ispis_mjesec"));
    ASSERT_NE(mjesec, nullptr);
    mjesec->setCurrentIndex(2);
    Q_EMIT mjesec->activated(2);
    EXPECT_EQ(w->kontrole().get<RadioGroupControl>(S("rb_ispis")).itemIndex(), kpi::PoMjesecu);
    QRadioButton* pdfOpcija = nullptr;
    for (auto* b : w->pn_ispis->findChildren<QRadioButton*>())
        if (b->text() == S("ispis u PDF")) pdfOpcija = b;
    ASSERT_NE(pdfOpcija, nullptr);
    pdfOpcija->click();
    EXPECT_EQ(w->kontrole().get<RadioGroupControl>(S("rb_ispis_izlaz")).itemIndex(), kpi::UPdf);

    QTemporaryDir mapa;
    const QString pdf = mapa.filePath(S("kpi.pdf"));
    // The writer asks for the file while the print runs.
    bool skriveno = false;
    w->pdfPisac().odaberiPdf = [&](const QString&, QWidget*) {
        skriveno = w->sg_1()->isRowHidden(kPrviRed + 1) && !w->sg_1()->isRowHidden(kPrviRed);
        return pdf;
    };
    postaviIzvorPostavkiIspisa([] {
        PostavkeIspisa p;
        p.pisacPdf = report::builtInPdfWriter();
        return p;
    });
    auto* ispisi = w->pn_ispis->findChild<QAbstractButton*>(S("bt_ispis_2"));
    ASSERT_NE(ispisi, nullptr);
    ispisi->click();
    postaviIzvorPostavkiIspisa(nullptr);
    ASSERT_TRUE(QFileInfo::exists(pdf)) << m.poruke().join(u'\n').toStdString();
    EXPECT_EQ(QApplication::clipboard()->text(), S("Obrazac KPI_Frizer Ana_2024"));
    const QString procitano = sample::pdfText(pdf);
    EXPECT_TRUE(procitano.contains(S("Šišanje")));
    EXPECT_TRUE(procitano.contains(S("Bojanje")));
    EXPECT_FALSE(procitano.contains(S("10.04.2024."))) << "April's line is not printed";
    EXPECT_TRUE(procitano.contains(S("150,50"))) << "the month's total";
    EXPECT_TRUE(skriveno) << "the line not printed was hidden while printing";
    for (int r = 0; r < m.sg_1().rowCount(); ++r) EXPECT_FALSE(w->sg_1()->isRowHidden(r)) << r;
    EXPECT_EQ(w->kontrole().get<AmountControl>(S("zbr_5")).text(), S("350,50"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(w->kontrole().get<LabelControl>(S("lb_ispis")).text().isEmpty());

    w->kontrole().get<ButtonControl>(S("bt_ispis")).click();
    EXPECT_FALSE(w->pn_ispis->isVisible());
    EXPECT_TRUE(w->gumb(Radnja::Spremi)->isEnabled());
    EXPECT_FALSE(prvi.data(Qt::CheckStateRole).isValid());
    w->close();
}

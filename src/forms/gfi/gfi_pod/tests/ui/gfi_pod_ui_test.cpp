#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "common/arhiva.h"
#include "common/lista_obrazaca.h"
#include "common/paths.h"
#include "common/tablice/gfi_uvoz.h"
#include "common/tablice/tablice.h"
#include "common/ui/obrasci_ui.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/uvoz/ui/uvoz_prozor.h"
#include "forms/gfi/gfi_pod/gfi_pod.h"
#include "forms/gfi/gfi_pod/gfi_uvoz_txt.h"
#include "forms/gfi/gfi_pod/tests/mape_knjiga.h"
#include "forms/gfi/gfi_pod/ui/gfi_pod_prozor.h"
#include "forms/gfi/gfi_pod/ui/pomoc_stranica.h"
#include "korisnik.h"
#include "platform/archive/archive.h"
#include "platform/grid/ui/grid_view.h"
#include "platform/grid/ui/sheet_view.h"
#include "program_test.h"

using namespace veltrano;
using namespace veltrano::gfi;

namespace {

// Clicks the window's tab of the sheet.
void naStranicu(Tfr_gfi_pod_engleski* p, int stranica) {
    if (p->tabovi()->currentIndex() == stranica) return;
    test::klikni(p->tabovi(), p->tabovi()->tabRect(stranica).center());
}

// Types into the sheet's cell as a person does: its tab clicked, the cell
// clicked, the text typed and Enter.
void upisiUList(Tfr_gfi_pod_engleski* p, int stranica, int red, int stupac, const QString& tekst) {
    naStranicu(p, stranica);
    test::upisiUCeliju(p->pogledLista(stranica), red, stupac, tekst);
}

// Picks the language of the window's combo.
void jezik(Tfr_gfi_pod_engleski* p, int jezik) {
    test::odaberi(p->cb_jezik(), p->cb_jezik()->itemText(jezik));
}

}  // namespace

namespace {
class GfiProzor : public test::ProgramTest {};
}  // namespace

TEST_F(GfiProzor, OpensOnTheFirstPageAndSumsWhatTheUserTypes) {
    auto* p = qobject_cast<Tfr_gfi_pod_engleski*>(
        otvori(QStringLiteral("POD-RDG-2024"), QStringLiteral("fr_gfi_pod_engleski")));
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Obrazac GFI-POD"));
    // The catalogue's row names the profit and loss account: it opens there.
    EXPECT_EQ(p->aktivnaStranica(), TsPodRdg) << "the catalogue's page is not applied";
    EXPECT_EQ(p->tabovi()->tabText(p->tabovi()->currentIndex()), QStringLiteral("RDG"));
    EXPECT_FALSE(p->tabovi()->isTabVisible(TsUvozTxt));
    EXPECT_EQ(p->brojStranica(), BrojStranica);
    for (const char* ime : {"bt_tek_prethodna", "bt_fina", "bt_gore", "bt_dolje", "bt_xls",
                            "cb_nti", "cbEuri", "tcFINAIzvoz", "cb_jezik"})
        EXPECT_NE(p->findChild<QWidget*>(QString::fromUtf8(ime)), nullptr) << ime;

    SheetView* v = p->pogledLista(TsPodRdg);
    ASSERT_NE(v, nullptr);
    naStranicu(p, TsPodRdg);
    EXPECT_EQ(p->aktivnaStranica(), TsPodRdg);
    EXPECT_EQ(v->objectName(), QStringLiteral("sg_rdg"));
    QAbstractItemModel* m = v->model();
    upisiUList(p, TsPodRdg, 4, 7, QStringLiteral("1000"));
    upisiUList(p, TsPodRdg, 11, 7, QStringLiteral("250,5"));
    EXPECT_EQ(m->index(54, 7).data().toString(), QStringLiteral("1.000,00"));
    EXPECT_EQ(m->index(55, 7).data().toString(), QStringLiteral("250,50"));
    EXPECT_EQ(m->index(57, 7).data().toString(), QStringLiteral("749,50"));
    EXPECT_FALSE(m->flags(m->index(54, 7)) & Qt::ItemIsEditable);

    // The sheet's last row and back.
    test::klikniPolje(p, QStringLiteral("bt_dolje"));
    EXPECT_EQ(v->currentIndex().row(), 108);
    test::klikniPolje(p, QStringLiteral("bt_gore"));
    EXPECT_EQ(v->currentIndex().row(), 0);

    jezik(p, Engleski);
    EXPECT_EQ(p->motor().OdabraniJezik(), Engleski);
    EXPECT_EQ(m->index(54, 1).data().toString(),
              QStringLiteral("TOTAL REVENUES (128+157+176+177)"));
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("Position"));
    const QList<QLabel*> natpisi = p->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(natpisi.begin(), natpisi.end(),
                            [](QLabel* l) { return l->text() == u"Profit and Loss Account"; }));
    EXPECT_EQ(p->aktivnaStranica(), TsPodRdg);
    EXPECT_EQ(m->index(54, 7).data().toString(), QStringLiteral("1.000,00"));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

TEST_F(GfiProzor, LanguageSwitchOnTheAdditionalDataPage) {
    auto* p = qobject_cast<Tfr_gfi_pod_engleski*>(
        otvori(QStringLiteral("POD-BIL-2024"), QStringLiteral("fr_gfi_pod_engleski")));
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    naStranicu(p, TsPodDop);
    jezik(p, Engleski);
    EXPECT_EQ(p->aktivnaStranica(), TsPodBil);
    EXPECT_FALSE(p->tabovi()->isTabVisible(TsPodDop));
    jezik(p, Hrvatski);
    EXPECT_TRUE(p->tabovi()->isTabVisible(TsPodDop));
    EXPECT_EQ(p->aktivnaStranica(), TsPodBil);

    // Typed text that is no item: every tab shows, POD-DOP gives the first page.
    jezik(p, Engleski);
    naStranicu(p, TsPodRdg);
    test::upisi(p->cb_jezik(), QStringLiteral("xyz"));
    EXPECT_EQ(p->motor().OdabraniJezik(), -1);
    EXPECT_TRUE(p->tabovi()->isTabVisible(TsPodDop));
    EXPECT_EQ(p->aktivnaStranica(), TsPodRdg);
    EXPECT_EQ(p->pogledLista(TsPodRdg)->model()->index(0, 0).data().toString(),
              QStringLiteral("Position"));
}

TEST_F(GfiProzor, TheBalanceSheetTurnsFromRedToNavyAsTheTotalsMeet) {
    auto* p = qobject_cast<Tfr_gfi_pod_engleski*>(
        otvori(QStringLiteral("POD-BIL-2024"), QStringLiteral("fr_gfi_pod_engleski")));
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    SheetView* v = p->pogledLista(TsPodBil);
    ASSERT_NE(v, nullptr);
    naStranicu(p, TsPodBil);
    EXPECT_EQ(v->objectName(), QStringLiteral("sg_bil"));
    QAbstractItemModel* m = v->model();
    const auto boje = [m](int stupac) {
        return std::pair{m->index(67, stupac).data(Qt::BackgroundRole).value<QColor>(),
                         m->index(67, stupac).data(Qt::ForegroundRole).value<QColor>()};
    };
    const std::pair navy{QColor(0, 0, 128), QColor(Qt::white)};
    const std::pair crveno{QColor(Qt::yellow), QColor(Qt::red)};
    EXPECT_EQ(boje(6), navy);

    upisiUList(p, TsPodBil, 6, 6, QStringLiteral("100"));
    EXPECT_EQ(m->index(5, 6).data().toString(), QStringLiteral("100,00"));
    EXPECT_EQ(m->index(67, 6).data().toString(), QStringLiteral("100,00"));
    EXPECT_EQ(boje(6), crveno);
    EXPECT_EQ(boje(5), navy);
    EXPECT_EQ(m->index(129, 6).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));

    upisiUList(p, TsPodBil, 71, 6, QStringLiteral("60"));
    EXPECT_EQ(boje(6), crveno);
    upisiUList(p, TsPodBil, 121, 6, QStringLiteral("40"));
    EXPECT_EQ(m->index(129, 6).data().toString(), QStringLiteral("100,00"));
    EXPECT_EQ(boje(6), navy);
    EXPECT_EQ(m->index(129, 6).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_FALSE(m->flags(m->index(67, 6)) & Qt::ItemIsEditable);

    // English: the balance sheet's labels and title, POD-NTI stays Croatian.
    jezik(p, Engleski);
    EXPECT_EQ(p->aktivnaStranica(), TsPodBil);
    EXPECT_EQ(m->index(67, 1).data().toString(), QStringLiteral("TOTAL ASSETS (001+002+037+064)"));
    EXPECT_EQ(m->index(2, 0).data().toString(), QStringLiteral("ASSETS"));
    EXPECT_EQ(boje(6), navy) << "the same drawing in every language";
    const QList<QLabel*> natpisi = p->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(natpisi.begin(), natpisi.end(),
                            [](QLabel* l) { return l->text() == u"Balance Sheet"; }));
    QAbstractItemModel* nti = p->pogledLista(TsPodNti)->model();
    EXPECT_EQ(nti->index(3, 2).data().toString(), QStringLiteral("Dobit prije oporezivanja"));
    EXPECT_EQ(nti->index(0, 0).data().toString(), QStringLiteral("Pozicija"));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();

    // A sign warning of POD-NTI is shown and the amount counts.
    upisiUList(p, TsPodNti, 5, 6, QStringLiteral("-5"));
    EXPECT_EQ(poruke, QStringList{QStringLiteral("Broj može biti 0 ili veći od nule.")});
    EXPECT_EQ(nti->index(4, 6).data().toString(), QStringLiteral("-5,00"));
}

namespace {

// The window with its document dialogs answered and its cells at hand.
class GfiDokumentProzor : public test::ProgramTest {
protected:
    void TearDown() override {
        postaviHandlerDijaloga({});
        TfrUvoz::postaviOdgovor({});
        Tfr_obrasci::postaviHandlerOdabira(nullptr);
        test::ProgramTest::TearDown();
    }
    Tfr_gfi_pod_engleski* prozor() {
        return qobject_cast<Tfr_gfi_pod_engleski*>(
            otvori(QStringLiteral("POD-BIL-2024"), QStringLiteral("fr_gfi_pod_engleski")));
    }
    static QString celija(Tfr_gfi_pod_engleski* p, int stranica, int red, int stupac) {
        QAbstractItemModel* m = p->pogledLista(stranica)->model();
        return m->index(red, stupac).data().toString();
    }
    static void upisi(Tfr_gfi_pod_engleski* p, int stranica, int red, int stupac,
                      const QString& tekst) {
        upisiUList(p, stranica, red, stupac, tekst);
    }
    QTemporaryDir mapa;
};

}  // namespace

TEST_F(GfiDokumentProzor, SavedStatementReopensFromTheRecentListAndTheArchive) {
    Tfr_gfi_pod_engleski* p = prozor();
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    upisi(p, TsReferentna, 15, 1, QStringLiteral("Šišmiš d.o.o."));
    upisi(p, TsPodRdg, 4, 7, QStringLiteral("1000"));
    const QString put = putOvogSustava(mapa.filePath(QStringLiteral("gfi.gfi")));
    postaviHandlerDijaloga([&](bool spremanje, const DatotecniDijalog& d) {
        EXPECT_TRUE(spremanje);
        EXPECT_EQ(d.Filter, QStringLiteral("GFI (*.gfi)|*.gfi"));
        EXPECT_TRUE(d.FileName.contains(QStringLiteral("GFI-POD"))) << d.FileName.toStdString();
        return put;
    });
    test::klikniRadnju(p, Radnja::Spremi);
    ASSERT_TRUE(QFileInfo(put).isFile()) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(p->windowTitle(), put);
    const int red = redArhive(put);
    ASSERT_GT(red, 0);
    test::klikniRadnju(p, Radnja::Spremi);
    EXPECT_EQ(redArhive(put), red);

    // Anew: a fresh window, then the document picked from the recent list by
    // the "Obrasci" button; a stale value of a row the file lacks goes.
    delete p;
    p = prozor();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(celija(p, TsPodRdg, 4, 7), QString());
    upisi(p, TsPodRdg, 11, 7, QStringLiteral("5"));
    Tfr_obrasci::postaviHandlerOdabira([&](ListaObrazaca& l) {
        for (int r = 1; r < l.sg_obrasci.rowCount(); ++r)
            if (l.sg_obrasci.cell(lo::Put, r) == put) l.sg_obrasci.setCurrentCell(lo::Put, r);
        return true;
    });
    QPushButton* obrasci = nullptr;
    for (QPushButton* b : p->findChildren<QPushButton*>())
        if (b->text() == u"Obrasci") obrasci = b;
    ASSERT_NE(obrasci, nullptr);
    naStranicu(p, TsObrasci);
    test::klikni(obrasci);
    EXPECT_EQ(p->motor().sg_referentna().grid().cell(1, 15), QStringLiteral("Šišmiš d.o.o."));
    EXPECT_EQ(celija(p, TsPodRdg, 4, 7), QStringLiteral("1.000,00"));
    EXPECT_EQ(celija(p, TsPodRdg, 11, 7), QString());
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Obrazac GFI-POD - ") + put);

    // Cancel in the import dialog changes nothing.
    upisi(p, TsPodRdg, 11, 7, QStringLiteral("5"));
    TfrUvoz::postaviOdgovor([](Uvoz&) { return false; });
    test::klikniRadnju(p, Radnja::Otvori);
    EXPECT_EQ(celija(p, TsPodRdg, 11, 7), QStringLiteral("5,00"));

    // The archive row names the file in the import dialog, which the user confirms.
    QString uDijalogu;
    TfrUvoz::postaviOdgovor([&](Uvoz& u) {
        uDijalogu = u.feGfi().text();
        EXPECT_FALSE(u.pn_pdb().visible());
        return true;
    });
    ASSERT_TRUE(otvoriIzArhive(put));
    EXPECT_EQ(uDijalogu, put);
    EXPECT_EQ(celija(p, TsPodRdg, 11, 7), QString());
    EXPECT_EQ(celija(p, TsPodRdg, 4, 7), QStringLiteral("1.000,00"));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

TEST_F(GfiDokumentProzor, AnInvalidPeriodOrAnUnknownFileLeavesTheWindowAsItWas) {
    Tfr_gfi_pod_engleski* p = prozor();
    ASSERT_NE(p, nullptr);
    upisi(p, TsPodRdg, 4, 7, QStringLiteral("7"));
    upisi(p, TsReferentna, 3, 1, QStringLiteral("31.02.2024"));
    // The cell tells at once and keeps the text; saving refuses it.
    EXPECT_EQ(poruke, QStringList{QStringLiteral("\"31.02.2024\" nije ispravan datum.")});
    poruke.clear();
    int dijalozi = 0;
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) {
        ++dijalozi;
        return QString();
    });
    test::klikniRadnju(p, Radnja::Spremi);
    EXPECT_EQ(dijalozi, 0);
    ASSERT_EQ(poruke.size(), 1) << poruke.join(u'\n').toStdString();
    EXPECT_TRUE(poruke[0].contains(QStringLiteral("redak 3")));

    const QString stari = mapa.filePath(QStringLiteral("stari.gfi"));
    QFile f(stari);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(292, '\0'));  // a record of layout 0: the first layout
    f.close();
    TfrUvoz::postaviOdgovor([&](Uvoz& u) {
        u.feGfi().setText(stari);
        return true;
    });
    test::klikniRadnju(p, Radnja::Otvori);
    ASSERT_EQ(poruke.size(), 2);
    EXPECT_EQ(poruke[1], QStringLiteral("Program ne može otvoriti ovu verziju dokumenta."));
    EXPECT_EQ(celija(p, TsPodRdg, 4, 7), QStringLiteral("7,00"));
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Obrazac GFI-POD"));
}

namespace {

// Maps of one item per statement, each in the same row of the text layout
// "v.10z" and of the window's layout 18.
void maleMape(const QString& clan, Grid& g) {
    g.setColCount(10);
    g.setRowCount(2);
    g.setCell(2, 0, QStringLiteral("Kljuc"));
    g.setCell(7, 0, QStringLiteral("v.18z/"));
    g.setCell(8, 0, QStringLiteral("v.10z/"));
    const int red = clan == u"RDG.txt" ? 4 : clan == u"OPci.txt" ? 15 : 6;
    g.setCell(2, 1, QStringLiteral("stavka"));
    g.setCell(7, 1, QString::number(red));
    g.setCell(8, 1, QString::number(red));
}

class GfiStariProzor : public GfiDokumentProzor {
protected:
    void TearDown() override {
        gfiUvoz().zamijeniMape(mapeIzArhive());
        GfiDokumentProzor::TearDown();
    }
};

}  // namespace

// A text document of 2010 chosen through "Otvori" and the import dialog
// fills the current sheets, and their sums follow its amounts.
TEST_F(GfiStariProzor, ATextDocumentOf2010OpensThroughTheImportDialog) {
    gfiUvoz().zamijeniMape(maleMape);
    const QString stari = mapa.filePath(QStringLiteral("stari.gfi"));
    QFile f(stari);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "11\r\nsg_rdg/130/6/4/400,00\r\nsg_rdg/130/7/4/500,00\r\n"
        "sg_bil/004/6/6/1.000,00\r\nsg_referentna/0/1/15/Stara d.o.o.\r\n");
    f.close();
    Tfr_gfi_pod_engleski* p = prozor();
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    upisi(p, TsPodRdg, 11, 7, QStringLiteral("5"));
    int pitanja = 0;
    TfrUvoz::postaviOdgovor([&](Uvoz& u) {
        ++pitanja;
        u.feGfi().setText(stari);
        return true;
    });
    test::klikniRadnju(p, Radnja::Otvori);
    EXPECT_EQ(pitanja, 1);
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(p->motor().sg_referentna().grid().cell(1, 15), QStringLiteral("Stara d.o.o."));
    // The balance sheet's detail row, its section sum and the total assets.
    EXPECT_EQ(celija(p, TsPodBil, 6, 6), QStringLiteral("1.000,00"));
    EXPECT_EQ(celija(p, TsPodBil, 5, 6), QStringLiteral("1.000,00"));
    EXPECT_EQ(celija(p, TsPodBil, 67, 6), QStringLiteral("1.000,00"));
    // A P&L line of both years and the operating income above it.
    EXPECT_EQ(celija(p, TsPodRdg, 4, 6), QStringLiteral("400,00"));
    EXPECT_EQ(celija(p, TsPodRdg, 4, 7), QStringLiteral("500,00"));
    EXPECT_EQ(celija(p, TsPodRdg, 2, 6), QStringLiteral("400,00"));
    EXPECT_EQ(celija(p, TsPodRdg, 2, 7), QStringLiteral("500,00"));
    // The window emptied its sheets before reading.
    EXPECT_EQ(celija(p, TsPodRdg, 11, 7), QString());
}

TEST_F(GfiProzor, GeneralDataFromTheListsAndFromTheLookupPage) {
    auto* p = qobject_cast<Tfr_gfi_pod_engleski*>(
        otvori(QStringLiteral("POD-BIL-2024"), QStringLiteral("fr_gfi_pod_engleski")));
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    p->show();
    // The row opens on the balance sheet; the general data are the first tab.
    naStranicu(p, TsReferentna);
    ASSERT_EQ(p->aktivnaStranica(), TsReferentna);
    SheetView* v = p->pogledLista(TsReferentna);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->objectName(), QStringLiteral("sg_referentna"));
    QAbstractItemModel* m = v->model();
    // A list's item as the user picks it: open the cell, choose.
    auto izaberi = [&](int stupac, int red, const QString& tekst) {
        QComboBox* cb = test::popisCelije(v, red, stupac);
        EXPECT_FALSE(cb->isEditable()) << "a list takes only its items";
        test::odaberiUCeliji(v, red, stupac, tekst);
    };
    izaberi(1, 28, QStringLiteral("2"));
    EXPECT_EQ(m->index(28, 1).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(m->index(28, 2).data().toString(), QStringLiteral("Mali poduzetnik"));
    EXPECT_EQ(v->rowHeight(6), 21);
    izaberi(1, 6, QStringLiteral("50"));
    EXPECT_GT(v->rowHeight(6), 21) << "the long meaning wraps and the row fits it";
    izaberi(2, 23, QStringLiteral("GRAD ZAGREB"));
    EXPECT_EQ(m->index(23, 1).data().toString(), QStringLiteral("21"));
    EXPECT_EQ(m->index(23, 2).data().toString(), QStringLiteral("GRAD ZAGREB"));
    izaberi(2, 26, QStringLiteral("Austrija"));
    EXPECT_EQ(m->index(26, 1).data().toString(), QStringLiteral("40"));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();

    // A check's message goes to the message box.
    upisiUList(p, TsReferentna, 12, 1, QStringLiteral("1234"));
    EXPECT_EQ(poruke, QStringList{QStringLiteral("OIB nema 11 znakova.")});
    poruke.clear();

    // "Pomoć": the towns filtered by the box, a double click on Split.
    naStranicu(p, TsRadna);
    auto* pomoc = p->findChild<PomocStranica*>();
    ASSERT_NE(pomoc, nullptr);
    EXPECT_EQ(pomoc->count(), 4);
    EXPECT_FALSE(pomoc->isTabVisible(2)) << "\"Radni\" is hidden";
    EXPECT_EQ(pomoc->tabText(1), QStringLiteral("Gradovi"));
    auto* filtar = pomoc->findChild<QLineEdit*>(QStringLiteral("ed_grad_filter"));
    auto* kvacica = pomoc->findChild<QCheckBox*>(QStringLiteral("cb_filter_gradovi"));
    ASSERT_NE(filtar, nullptr);
    ASSERT_NE(kvacica, nullptr);
    GridView* gradovi = pomoc->gradovi();
    const int svi = gradovi->model()->rowCount();
    test::dodjiDo(filtar);
    test::pisi(filtar, QStringLiteral("SPLIT"));
    test::klikni(kvacica);
    ASSERT_EQ(gradovi->model()->rowCount(), 1);
    const QModelIndex split = gradovi->model()->index(0, 0);
    EXPECT_EQ(split.data().toString(), QStringLiteral("Split"));
    test::dvoklikCelije(gradovi, split.row(), split.column());
    const Grid& ref = p->motor().sg_referentna().grid();
    EXPECT_EQ(ref.cell(1, 22), QStringLiteral("409"));
    EXPECT_EQ(ref.cell(2, 22), QStringLiteral("Split"));
    EXPECT_EQ(ref.cell(1, 23), QStringLiteral("17"));
    EXPECT_EQ(ref.cell(2, 23), QStringLiteral("Splitsko-dalmatinska županija"));
    test::pisi(filtar, QStringLiteral("x"));
    EXPECT_FALSE(kvacica->isChecked()) << "typing unticks the box";
    EXPECT_EQ(gradovi->model()->rowCount(), svi);

    // "Oznake": a double click on a code.
    SheetView* oznake = pomoc->oznake();
    test::dodjiDo(oznake);
    const QModelIndex mikro = oznake->model()->index(1, 0);
    EXPECT_EQ(mikro.data().toString(), QStringLiteral("Mikro poduzetnik"));
    test::dvoklikCelije(oznake, mikro.row(), mikro.column());
    EXPECT_EQ(ref.cell(1, 28), QStringLiteral("1"));
    EXPECT_EQ(ref.cell(2, 28), QStringLiteral("Mikro poduzetnik"));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

namespace {

// The program's archive put in the tables folder anew (every archive table
// read again on next use), optionally without one of its members.
void arhivaTablica(const QString& bezClana) {
    const QString arhiva = paths::MapaVK() + QStringLiteral("Tablice.fxc");
    const QString nova = arhiva + QStringLiteral(".nova");
    paths::napraviMapu(paths::MapaVK());
    QFile::remove(nova);
    ASSERT_TRUE(QFile::copy(paths::MapaPrograma() + QStringLiteral("tables/Tablice.fxc"), nova));
    tablice().zamijeniArhivu(nova);
    if (bezClana.isEmpty()) return;
    {
        const ArchiveReader puna(arhiva);
        ArchiveWriter w(nova);
        for (const QString& clan : puna.memberNames())
            if (clan != bezClana) w.addData(clan, puna.read(clan));
        w.commit();
    }
    QFile::remove(arhiva);
    ASSERT_TRUE(QFile::rename(nova, arhiva));
    QFile::remove(paths::MapaVK() + bezClana);
}

class GfiBezDrzava : public GfiProzor {
protected:
    void TearDown() override {
        arhivaTablica(QString());
        GfiProzor::TearDown();
    }
};

}  // namespace

TEST_F(GfiBezDrzava, TheWindowTellsOnceThatTheCountryTableIsMissing) {
    arhivaTablica(QStringLiteral("PU_drzave_sifre.txt"));
    auto* p = qobject_cast<Tfr_gfi_pod_engleski*>(
        otvori(QStringLiteral("POD-BIL-2024"), QStringLiteral("fr_gfi_pod_engleski")));
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    ASSERT_EQ(poruke.size(), 1) << poruke.join(u'\n').toStdString();
    EXPECT_TRUE(poruke[0].contains(QStringLiteral("PU_drzave_sifre.txt")))
        << poruke[0].toStdString();
    test::klikniKarticu(p->tabovi(), p->tabovi()->tabText(TsPodBil));
    test::klikniKarticu(p->tabovi(), p->tabovi()->tabText(TsReferentna));
    EXPECT_EQ(poruke.size(), 1);
}

// The agency's workbook chosen through "Otvori" and the import dialog fills
// the balance sheet, and its sums follow.
TEST_F(GfiStariProzor, TheAgencysWorkbookOpensThroughTheImportDialog) {
    gfiUvoz().zamijeniMape(uzorci::mapeKnjiga);
    Tfr_gfi_pod_engleski* p = prozor();
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    TfrUvoz::postaviOdgovor([&](Uvoz& u) {
        u.feXls().setText(uzorci::knjiga("gfi_pod_3.xlsx"));
        return true;
    });
    test::klikniRadnju(p, Radnja::Otvori);
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(p->motor().sg_referentna().grid().cell(1, 15),
              QStringLiteral("Firma iz Excela d.o.o."));
    const Grid& bil = p->motor().sg_bil().grid();
    EXPECT_EQ(bil.cell(5, 6), QStringLiteral("1000,5"));
    EXPECT_EQ(bil.cell(6, 6), QStringLiteral("2000"));
    EXPECT_EQ(bil.cell(6, 7), QStringLiteral("6000"));
    // The section sum and the total assets the window computed.
    EXPECT_EQ(celija(p, TsPodBil, 5, 6), QStringLiteral("8.000,00"));
    EXPECT_EQ(celija(p, TsPodBil, 67, 6), QStringLiteral("8.000,00"));
    EXPECT_EQ(p->motor().sg_rdg().grid().cell(7, 4), QStringLiteral("800"));
    uvoz().feXls().setText(QString());
}

// A text file with AOP codes, chosen in the same dialog, writes its lines
// into the sheets; a line no sheet has is reported once.
TEST_F(GfiStariProzor, ATextFileWithAopCodesFillsTheSheetsThroughTheDialog) {
    const QString put = mapa.filePath(QStringLiteral("aop.txt"));
    QFile f(put);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "Opis\tAOP\tBiljeska\tPrethodna\tTekuca\r\nZalihe\t004\t7\t1000\t12,6\r\n"
        "Nepoznato\t999\t\t1\t2\r\n");
    f.close();
    Tfr_gfi_pod_engleski* p = prozor();
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    // The current codes stand in the conversion table's first column.
    Grid& t = p->motor().sg_uvoz_txt();
    t.setRowCount(std::max(t.rowCount(), 2));
    t.setCell(0, 1, QStringLiteral("004"));
    TfrUvoz::postaviOdgovor([&](Uvoz& u) {
        u.feGfi().setText(QString());
        u.feXls().setText(QString());
        u.feTxt().setText(QString());
        u.feTxtX().setText(put);
        u.rgKolone().setItemIndex(AopBiljeskaPrethodnaTekuca);
        return true;
    });
    test::klikniRadnju(p, Radnja::Otvori);
    EXPECT_EQ(poruke, QStringList{QStringLiteral("Za 1 redaka s AOP oznakom program nije našao "
                                                 "redak u obrascu, pa nisu uvezeni (AOP: 999).")});
    EXPECT_EQ(p->motor().sg_bil().grid().cell(4, 6), QStringLiteral("7"));
    EXPECT_EQ(p->motor().sg_bil().grid().cell(5, 6), QStringLiteral("1.000"));
    EXPECT_EQ(p->motor().sg_bil().grid().cell(6, 6), QStringLiteral("13"));
    TfrUvoz::postaviOdgovor({});
    uvoz().feTxtX().setText(QString());
    uvoz().rgKolone().setItemIndex(AopPrethodnaTekuca);
}

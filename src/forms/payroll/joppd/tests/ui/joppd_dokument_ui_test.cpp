#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "common/arhiva.h"
#include "common/lista_obrazaca.h"
#include "common/okvir_dokument.h"
#include "common/ui/obrasci_ui.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_obveznik_ui.h"
#include "common/ui/poruka.h"
#include "forms/payroll/joppd/joppd_2015.h"
#include "forms/payroll/joppd/joppd_dokument.h"
#include "forms/payroll/joppd/ui/joppd_2015_prozor.h"
#include "korisnik.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/text/text.h"
#include "program_test.h"
#include "provjera_rasporeda.h"

using namespace veltrano;
using joppd::Joppd2015;

namespace {

using S = QString;

struct JoppdDokumentProzor : test::ProgramTest {
    QTemporaryDir mapa;
    QString joppd;

    void SetUp() override {
        ProgramTest::SetUp();
        postaviMapuPodataka(mapa.path());
        // The settings' JOPPD folder, where the dialogs start.
        joppd = mapa.filePath(S("izvjesca"));
        QDir().mkpath(joppd);
        const QString podaci = mapa.path();
        postaviIzvorPostavkiDokumenta([podaci, j = joppd] {
            PostavkeDokumenta p;
            p.mapaSpremanja = podaci;
            p.redoslijedNaziva = 0;
            p.mapaJoppd = j;
            return p;
        });
    }
    void TearDown() override {
        postaviHandlerDijaloga(nullptr);
        Tfr_obrasci::postaviHandlerOdabira(nullptr);
        postaviOdabirKlijenta(nullptr);
        ProgramTest::TearDown();
    }
    template <class W>
    static W* nadji(QWidget* w, const char* ime) {
        auto* n = w->findChild<W*>(QString::fromLatin1(ime));
        EXPECT_NE(n, nullptr) << ime;
        return n;
    }
    // Goes to the field through the window's tree, as a person looks for it.
    static QWidget* doPolja(QWidget* w, QWidget* polje) {
        if (auto* t = w->findChild<QTreeWidget*>(QStringLiteral("fc_joppd_1")))
            test::trazikrozStablo(t, polje);
        test::dodjiDo(polje);
        return polje;
    }
    // Clicks into the field, selects what it holds and types the text over it.
    static void upisi(QWidget* w, const char* ime, const QString& tekst) {
        auto* e = qobject_cast<QLineEdit*>(doPolja(w, nadji<QLineEdit>(w, ime)));
        test::upisi(e, tekst);
    }
    static void klikni(QWidget* w, const char* ime) {
        test::klikni(doPolja(w, nadji<QPushButton>(w, ime)));
    }
};

}  // namespace

TEST_F(JoppdDokumentProzor, TwoPayeesAreTotalledSavedClearedAndReopenedFromTheRecentList) {
    auto* w = qobject_cast<Tfr_joppd_2015_do_28_02*>(
        otvori(S("JOPPD-201501"), S("fr_joppd_2015_do_28_02")));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    ControlRegistry& k = w->kontrole();
    Joppd2015& m = w->motor();
    k.get<DateControl>(S("jpd_1_1_dt")).setDate(QDate(2015, 1, 1));
    upisi(w, "jpd_1_3", S("1"));
    upisi(w, "jpd_1_4", S("Alfa d.o.o."));
    upisi(w, "jpd_1_15", S("Ulica 5/1"));

    // The submitter from the client database; as payer under code 1 the
    // payer is filled and the rule on the code is said.
    int osvjezeno = 0;
    m.postaviOsvjeziKlijente([&] { ++osvjezeno; });
    postaviOdabirKlijenta([](QWidget*) {
        TKlijent t;
        t.stupci = QStringList(TKlijent::BrojStupaca, QString());
        t.stupci[TKlijent::Naziv] = S("Beta d.d.");
        t.stupci[TKlijent::Oib] = S("69435151530");
        t.stupci[TKlijent::Vrsta] = TKlijent::Drustvo();
        return std::optional<TKlijent>(t);
    });
    upisi(w, "jpd_1_8", S("1"));
    k.get<RadioGroupControl>(S("rg_uvoz")).setItemIndex(1);
    w->klik(Radnja::Klijenti);
    ASSERT_EQ(poruke.size(), 1);
    EXPECT_TRUE(poruke[0].contains(S("RM_AIII21_1")));
    EXPECT_TRUE(poruke[0].contains(S("oznaka podnositelja (III.1.5.) je \"1\"")));
    EXPECT_EQ(m.tekst(S("jpd_1_9")), S("Beta d.d."));
    EXPECT_EQ(m.tekst(S("jpd_1_4")), S("Alfa d.o.o."));
    EXPECT_EQ(osvjezeno, 1);
    poruke.clear();

    test::klikni(doPolja(w, nadji<QCheckBox>(w, "cb_automatika")));
    ASSERT_FALSE(k.get<CheckBoxControl>(S("cb_automatika")).checked());
    const auto primatelj = [&](const char* oib, const char* ime, const char* porez) {
        upisi(w, "j_1_3", S(oib));
        upisi(w, "j_1_4", QString::fromUtf8(ime));
        upisi(w, "j_1_5", S("0001"));
        m.upisi(S("j_1_31"), S(porez));
        klikni(w, "bt_j_1_dodaj");
    };
    primatelj("94577403194", "Ana Anić", "200,00");
    primatelj("69435151530", "Ivo Ivić", "100,50");
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    // The totals show at once in page A's fields.
    EXPECT_EQ(nadji<QLineEdit>(w, "jpd_1_34")->text(), S("300,50"));
    EXPECT_EQ(nadji<QLineEdit>(w, "jpd_1_33")->text(), S("300,50"));
    EXPECT_EQ(m.tekst(S("jpd_1_14")), S("2"));

    // Save as: the proposed name in the JOPPD folder; "JPE" for a name
    // typed without extension.
    DatotecniDijalog vidjen;
    const QString bez = QDir(joppd).filePath(S("izvjesce"));
    postaviHandlerDijaloga([&](bool spremanje, const DatotecniDijalog& d) {
        EXPECT_TRUE(spremanje);
        vidjen = d;
        return bez;
    });
    w->klik(Radnja::SpremiKao);
    const QString put = bez + S(".JPE");
    ASSERT_TRUE(QFileInfo::exists(put)) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(vidjen.FileName, S("Alfa doo_15001_1_01012015"));
    EXPECT_EQ(vidjen.InitialDir, joppd);
    EXPECT_EQ(vidjen.Filter, S("JPE (*.jpe)|*.jpe"));
    EXPECT_EQ(w->sb_forma_0->text(), QDir::toNativeSeparators(put));
    // The saved report has its row in the archive list.
    const int red = redArhive(put);
    ASSERT_GE(red, 0);
    EXPECT_EQ(arhivaObrazaca().sg_arhiva.rowCells(red).mid(1, 2),
              (QStringList{"JOPPD", "Alfa d.o.o."}));

    w->klik(Radnja::Novi);
    EXPECT_EQ(m.tekst(S("jpd_1_4")), QString());
    EXPECT_EQ(nadji<QLineEdit>(w, "jpd_1_34")->text(), S("0,00"));
    EXPECT_EQ(m.brojRedaka(), 0);
    EXPECT_EQ(w->sb_forma_0->text(), S("Otvoren je novi JOPPD obrazac."));

    // The tree's "Obrasci": the recent list has the saved report.
    Tfr_obrasci::postaviHandlerOdabira([&](ListaObrazaca&) {
        Grid& g = listaObrazaca().sg_obrasci;
        bool ima = false;
        for (int r = g.fixedRows(); r < g.rowCount(); ++r)
            if (g.rowCells(r).contains(put)) {
                g.setCurrentCell(1, r);
                ima = true;
            }
        EXPECT_TRUE(ima);
        return ima;
    });
    postaviHandlerDijaloga([&](bool spremanje, const DatotecniDijalog& d) {
        EXPECT_FALSE(spremanje);
        vidjen = d;
        return d.FileName;
    });
    auto* stablo = qobject_cast<QTreeWidget*>(w->fc_joppd_1);
    ASSERT_NE(stablo, nullptr);
    QTreeWidgetItem* obrasci = stablo->topLevelItem(stablo->topLevelItemCount() - 1);
    ASSERT_EQ(obrasci->text(0), S("Obrasci"));
    Q_EMIT stablo->itemClicked(obrasci, 0);
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(vidjen.FileName, put);
    EXPECT_EQ(vidjen.InitialDir, joppd);
    EXPECT_EQ(m.tekst(S("jpd_1_4")), S("Alfa d.o.o."));
    EXPECT_EQ(m.tekst(S("jpd_1_15")), S("Ulica 5/1"));
    EXPECT_EQ(nadji<QLineEdit>(w, "jpd_1_34")->text(), S("300,50"));
    EXPECT_EQ(m.brojRedaka(), 2);
    EXPECT_EQ(m.tekst(S("j_1_4")), S("Ivo Ivić"));
    EXPECT_EQ(w->sb_forma_0->text(), QDir::toNativeSeparators(put));

    // A report that is gone says so and changes nothing.
    QFile::remove(put);
    Q_EMIT stablo->itemClicked(obrasci, 0);
    EXPECT_EQ(poruke, QStringList{S("Dokument ne postoji.")});
    EXPECT_EQ(m.brojRedaka(), 2);
}

namespace {

// The visible widget of that name: shown, within the window, and (inside
// the page) within the width the page shows.
void vidljivo(QWidget* w, const char* ime) {
    auto* polje = w->findChild<QWidget*>(QString::fromLatin1(ime));
    ASSERT_NE(polje, nullptr) << ime;
    EXPECT_TRUE(polje->isVisible()) << ime;
    const QRect r(polje->mapTo(w, QPoint(0, 0)), polje->size());
    EXPECT_TRUE(w->rect().contains(r)) << ime;
}

}  // namespace

// A report filled as a user fills it on a 1366×768 screen: page A, one page-B
// line added with its button, Save, reopen.
TEST_F(JoppdDokumentProzor, AReportIsFilledOnTheSmallScreenSavedAndReopened) {
    auto* w = qobject_cast<Tfr_joppd_2015_do_28_02*>(
        otvori(S("JOPPD-201501"), S("fr_joppd_2015_do_28_02")));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    w->show();
    QApplication::processEvents();
    const QRect ekran = w->screen()->availableGeometry();
    EXPECT_EQ(ekran.size(), QSize(1366, 736));
    EXPECT_LE(w->width(), ekran.width());
    EXPECT_LE(w->height(), ekran.height());
    auto* stablo = qobject_cast<QTreeWidget*>(w->fc_joppd_1);
    ASSERT_NE(stablo, nullptr);
    const auto cvor = [&](const char* korijen, const char* dijete) {
        for (QTreeWidgetItem* k : stablo->findItems(QString::fromUtf8(korijen), Qt::MatchExactly))
            for (int c = 0; c < k->childCount(); ++c)
                if (k->child(c)->text(0) == QString::fromUtf8(dijete)) {
                    stablo->setCurrentItem(k->child(c));
                    QApplication::processEvents();
                    return;
                }
        ADD_FAILURE() << korijen << " " << dijete;
    };

    test::klikni(doPolja(w, nadji<QCheckBox>(w, "cb_automatika")));
    ASSERT_FALSE(w->kontrole().get<CheckBoxControl>(S("cb_automatika")).checked());
    w->kontrole().get<DateControl>(S("jpd_1_1_dt")).setDate(QDate(2015, 1, 1));
    cvor("Str. A", "I.-IV.");
    for (const char* ime : {"jpd_1_3", "jpd_1_4", "jpd_1_72", "jpd_1_73", "jpd_1_7", "jpd_1_8"})
        vidljivo(w, ime);
    EXPECT_EQ(test::provjeriVidljivo(w, S("JOPPD / A")).join(u'\n').toStdString(), "");
    upisi(w, "jpd_1_3", S("1"));
    upisi(w, "jpd_1_4", S("Alfa d.o.o."));
    upisi(w, "jpd_1_8", S("1"));
    cvor("Str. A", "Ostalo");
    vidljivo(w, "jpd_1_67");
    vidljivo(w, "jpd_1_68");
    upisi(w, "jpd_1_67", S("Ana"));
    upisi(w, "jpd_1_68", S("Anić"));

    cvor("Str. B - unos", "1.-10.");
    EXPECT_EQ(test::provjeriVidljivo(w, S("JOPPD / B / 1.-10.")).join(u'\n').toStdString(), "");
    upisi(w, "j_1_3", S("94577403194"));
    upisi(w, "j_1_4", QString::fromUtf8("Ivo Ivić"));
    upisi(w, "j_1_5", S("0001"));
    cvor("Str. B - unos", "11.-13.5.");
    EXPECT_EQ(test::provjeriVidljivo(w, S("JOPPD / B / 11.-13.5.")).join(u'\n').toStdString(), "");
    vidljivo(w, "j_1_15");
    upisi(w, "j_1_15", S("1.000,00"));
    vidljivo(w, "bt_j_1_dodaj");
    klikni(w, "bt_j_1_dodaj");
    EXPECT_EQ(w->motor().brojRedaka(), 1);

    const QString put = QDir(joppd).filePath(S("izvjesce.jpe"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return put; });
    w->klik(Radnja::SpremiKao);
    ASSERT_TRUE(QFileInfo::exists(put)) << poruke.join(u'\n').toStdString();
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();

    w->klik(Radnja::Novi);
    EXPECT_EQ(w->motor().brojRedaka(), 0);
    w->klik(Radnja::Otvori);
    EXPECT_EQ(w->motor().tekst(S("jpd_1_4")), S("Alfa d.o.o."));
    EXPECT_EQ(w->motor().tekst(S("jpd_1_66")), QString::fromUtf8("Ana Anić"));
    ASSERT_EQ(w->motor().brojRedaka(), 1);
    const Grid& b = w->kontrole().get<GridControl>(S("sg_j_1")).grid();
    EXPECT_EQ(b.cell(4, 1), QString::fromUtf8("Ivo Ivić"));
    EXPECT_EQ(b.cell(15, 1), S("1.000,00"));
}

// Saving while a page-B line is typed but not added asks whether to add it:
// Odustani writes nothing, Ne leaves it out, Da adds it first.
// A Windows report whose last line has a code group that the automatic
// amounts would rewrite (point 3 to "00000"), opened and saved under a new
// name without a change: no question, the same bytes.
TEST_F(JoppdDokumentProzor, AReportOpenedAndSavedUnchangedAsksNothingAndIsTheSameFile) {
    auto* w = qobject_cast<Tfr_joppd_2015_do_28_02*>(
        otvori(S("JOPPD-201501"), S("fr_joppd_2015_do_28_02")));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    const QString izvorni = QDir(joppd).filePath(S("izvorni.jpe"));
    // The Windows report of the engine's tests, its second line of a group
    // that sets point 3 to "00000" and point 11 to zero.
    text::writeCp1250Lines(izvorni, {S("jpd_1_1/15.03.2015"),
                                     S("jpd_1_2/15074"),
                                     S("jpd_1_3/1"),
                                     S("jpd_1_4/Obrt Čačić"),
                                     S("jpd_1_5/Šibenik"),
                                     S("jpd_1_7/12345678903"),
                                     S("jpd_1_8/1"),
                                     S("jpd_1_13/2"),
                                     S("jpd_1_14/2"),
                                     S("jpd_1_15/Ulica 5/1"),
                                     S("jpd_1_16/12"),
                                     S("jpd_1_33/1.234,56"),
                                     S("jpd_1_34/1.234,56"),
                                     S("jpd_1_45/12,00"),
                                     S("jpd_1_85/0"),
                                     S("sg_j_1/0/1/1"),
                                     S("sg_j_1/1/1/01333"),
                                     S("sg_j_1/3/1/69435151530"),
                                     S("sg_j_1/4/1/Ivan Šimić"),
                                     S("sg_j_1/5/1/0001"),
                                     S("sg_j_1/6/1/0001"),
                                     S("sg_j_1/31/1/1.000,00"),
                                     S("sg_j_1/0/2/2"),
                                     S("sg_j_1/1/2/01333"),
                                     S("sg_j_1/2/2/01074"),
                                     S("sg_j_1/3/2/12345678903"),
                                     S("sg_j_1/4/2/Ana Čolak"),
                                     S("sg_j_1/5/2/0005"),
                                     S("sg_j_1/6/2/0061"),
                                     S("sg_j_1/15/2/500,00"),
                                     S("sg_j_1/34/2/234,56")});
    QString izabrano = izvorni;
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return izabrano; });
    QStringList pitanja;
    postaviHandlerTrostrukogPitanja([&](const QString&, const QString& tekst) {
        pitanja << tekst;
        return Odgovor::Da;
    });
    w->klik(Radnja::Otvori);
    EXPECT_EQ(w->kontrole().get<EditControl>(Joppd2015::poljeB(2)).text(), S("01074"));
    izabrano = QDir(joppd).filePath(S("natrag.jpe"));
    w->klik(Radnja::SpremiKao);
    EXPECT_TRUE(pitanja.isEmpty()) << pitanja.join(u'\n').toStdString();
    QFile a(izvorni), b(izabrano);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), a.readAll());
    EXPECT_EQ(w->motor().brojRedaka(), 2);
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

// The question's default answer changes nothing: Enter saves the report as
// the table holds it, without the typed line.
TEST_F(JoppdDokumentProzor, EnterOnTheQuestionSavesWithoutAddingTheTypedLine) {
    auto* w = qobject_cast<Tfr_joppd_2015_do_28_02*>(
        otvori(S("JOPPD-201501"), S("fr_joppd_2015_do_28_02")));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    w->show();
    upisi(w, "jpd_1_4", S("Alfa d.o.o."));
    upisi(w, "j_1_3", S("94577403194"));
    const QString put = QDir(joppd).filePath(S("enter.jpe"));
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) { return put; });
    // The box itself, as a person sees it.
    postaviHandlerTrostrukogPitanja(nullptr);
    QString pitanje;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        pitanje = box->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    w->klik(Radnja::SpremiKao);
    EXPECT_EQ(pitanje, S("Dodati upisani redak stranice B?"));
    EXPECT_TRUE(QFileInfo::exists(put));
    EXPECT_EQ(w->motor().brojRedaka(), 0);
}

TEST_F(JoppdDokumentProzor, SavingWithATypedLineAsksWhetherToAddIt) {
    auto* w = qobject_cast<Tfr_joppd_2015_do_28_02*>(
        otvori(S("JOPPD-201501"), S("fr_joppd_2015_do_28_02")));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    test::klikni(doPolja(w, nadji<QCheckBox>(w, "cb_automatika")));
    ASSERT_FALSE(w->kontrole().get<CheckBoxControl>(S("cb_automatika")).checked());
    upisi(w, "jpd_1_4", S("Alfa d.o.o."));
    upisi(w, "j_1_3", S("94577403194"));
    upisi(w, "j_1_4", QString::fromUtf8("Ivo Ivić"));

    struct Slucaj {
        Odgovor odgovor;
        bool spremljeno;
        int redaka;
    };
    const Slucaj slucajevi[] = {
        {Odgovor::Odustani, false, 0}, {Odgovor::Ne, true, 0}, {Odgovor::Da, true, 1}};
    int i = 0;
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(i);
        const QString put = QDir(joppd).filePath(S("izvjesce%1.jpe").arg(i++));
        QStringList pitanja;
        postaviHandlerTrostrukogPitanja([&](const QString& naslov, const QString& tekst) {
            pitanja << naslov + u'|' + tekst;
            return s.odgovor;
        });
        bool dijalog = false;
        postaviHandlerDijaloga([&](bool, const DatotecniDijalog&) {
            dijalog = true;
            return put;
        });
        w->klik(Radnja::SpremiKao);
        EXPECT_EQ(pitanja, QStringList{S("JOPPD|Dodati upisani redak stranice B?")});
        EXPECT_EQ(dijalog, s.spremljeno);
        EXPECT_EQ(QFileInfo::exists(put), s.spremljeno);
        EXPECT_EQ(w->motor().brojRedaka(), s.redaka);
    }
    // The line added is on the table: saving again asks nothing.
    QStringList pitanja;
    postaviHandlerTrostrukogPitanja([&](const QString&, const QString& tekst) {
        pitanja << tekst;
        return Odgovor::Odustani;
    });
    postaviHandlerDijaloga(
        [&](bool, const DatotecniDijalog&) { return QDir(joppd).filePath(S("opet.jpe")); });
    w->klik(Radnja::SpremiKao);
    EXPECT_TRUE(pitanja.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(QDir(joppd).filePath(S("opet.jpe"))));
}

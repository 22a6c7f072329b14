#include "app/settings/ui/podaci.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "common/arhiva.h"
#include "common/paths.h"
#include "common/usluge.h"
#include "korisnik.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/ini/ini_file.h"
#include "platform/text/text.h"

using namespace veltrano;

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Shows the settings and opens the tab the widget stands on, as a person
// goes to a field.
void pokazi(QWidget* w) {
    if (!w->window()->isVisible()) w->window()->show();
    test::otvoriKarticu(w);
}

// Types at the end of what the field holds, key by key, so that the widget's
// own handling (validators, edit signals) runs.
void type(QWidget* w, const QString& text) {
    pokazi(w);
    test::klikni(w);
    test::tipka(w, Qt::Key_End);
    test::pisi(w, text);
}

// Empties the field as a person does: all of it selected, then Delete.
void selectAll(QLineEdit* e) {
    pokazi(e);
    test::klikni(e);
    test::tipka(e, Qt::Key_A, Qt::ControlModifier);
    test::tipka(e, Qt::Key_Delete);
}

void click(QWidget* w) {
    pokazi(w);
    test::klikni(w);
}

struct SettingsWindow : ::testing::Test {
    Postavke podaci;
    std::unique_ptr<TfPodaci> w;

    void SetUp() override {
        QDir(paths::MapaProizvodjaca()).removeRecursively();
        Clock::setNowSource([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); });
        ASSERT_TRUE(paths::napraviMapu(paths::MapaPostavki()));
        QFile::remove(Postavke::PutIni());
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(VELTRANO_TEST_DIR "/windows.ini"), Postavke::PutIni()));
        QFile::setPermissions(Postavke::PutIni(), QFile::ReadOwner | QFile::WriteOwner);
        w = std::make_unique<TfPodaci>(podaci);
        w->FormCreate();
    }
    void TearDown() override {
        w.reset();
        Clock::reset();
    }
    template <class T>
    T* field(const QString& name) {
        T* f = w->findChild<T*>(name);
        EXPECT_NE(f, nullptr) << name.toStdString();
        return f;
    }
    QLineEdit* edit(const QString& name) { return field<QLineEdit>(name); }
    // A print radio button of the group, by its caption.
    QRadioButton* radio(const QString& caption) {
        for (QRadioButton* b :
             field<QWidget>(QString::fromUtf16(Postavke::kIspis))->findChildren<QRadioButton*>())
            if (b->text() == caption) return b;
        ADD_FAILURE() << caption.toStdString();
        return nullptr;
    }
    // What the field of a setting shows, as the settings hold it as text.
    QString shown(const QString& setting) {
        QWidget* f = field<QWidget>(podaci.kontrola(setting).name());
        if (auto* e = qobject_cast<QLineEdit*>(f)) return e->text();
        if (auto* c = qobject_cast<QCheckBox*>(f)) return c->isChecked() ? "DA" : "NE";
        if (auto* c = qobject_cast<QComboBox*>(f)) return c->currentText();
        if (auto* l = qobject_cast<QLabel*>(f)) return l->text();
        for (QRadioButton* b : f->findChildren<QRadioButton*>())
            if (b->isChecked()) return b->text();
        return {};
    }
};

}  // namespace

TEST_F(SettingsWindow, HasItsPagesAndAFieldForEverySetting) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Osnovne postavke"));
    EXPECT_EQ(w->objectName(), "fPodaci");
    EXPECT_EQ(fPodaci(), w.get());
    const QStringList pages = {"Softver", "Servis", "Obrasci",     "Ispis",   "Upozorenje",
                               "Baza",    "Knjige", "PDF",         "Pričuva", "Mišljenja",
                               "Ostalo",  "JOPPD",  "Kompenzacije"};
    ASSERT_EQ(w->PageControl1()->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i) EXPECT_EQ(w->PageControl1()->tabText(i), pages[i]);

    // The two print radio buttons are the items of one group.
    for (const PostavkaIni& p : postavkeIni()) {
        const QString name = podaci.kontrola(QString::fromUtf16(p.kontrola)).name();
        EXPECT_NE(w->findChild<QWidget*>(name), nullptr) << name.toStdString();
    }
    for (const char* name : {"ed_datumIzrade", "lbIni", "lb_arhiva", "lb_misljenja_fxc",
                             "ed_lozinka_preuzimanja", "sg_pricuva", "lb_pisaci"})
        EXPECT_NE(w->findChild<QWidget*>(name), nullptr) << name;

    // A field sits on the page the settings name for it.
    const struct {
        const char* control;
        int page;
    } pagesOf[] = {{"de_Podaci", 0},     {"ed_Firma", 1},           {"se_godina", 2},
                   {"ed_ObrtKomora", 2}, {"rbIspisObostranoOP", 3}, {"de_baza", 5},
                   {"ed_pisac_PDF", 7},  {"cb_DokIme", 10},         {"de_joppd", 11}};
    for (const auto& c : pagesOf) {
        QWidget* f = w->findChild<QWidget*>(podaci.kontrola(c.control).name());
        ASSERT_NE(f, nullptr) << c.control;
        EXPECT_TRUE(w->PageControl1()->widget(c.page)->isAncestorOf(f)) << c.control;
    }

    // The arrows other windows show are hidden at start.
    ASSERT_NE(w->sb_strelica_lijevo(), nullptr);
    ASSERT_NE(w->im_strelica_lokacija(), nullptr);
    EXPECT_TRUE(w->sb_strelica_lijevo()->isHidden());
    EXPECT_TRUE(w->im_strelica_lokacija()->isHidden());
}

TEST_F(SettingsWindow, ShowsTheSettingsRead) {
    EXPECT_EQ(edit("ed_Firma")->text(), QStringLiteral("Računovodstvo Žužić d.o.o."));
    EXPECT_EQ(edit("ed_adresa")->text(), QStringLiteral("Upiši adresu računov. servisa!"));
    w->show();
    EXPECT_EQ(edit("ed_adresa")->cursorPosition(), 0);
    EXPECT_EQ(edit("se_godina")->text(), "2023");
    EXPECT_EQ(edit("ne_stopaPrireza")->text(), "15,00");
    EXPECT_EQ(field<QComboBox>("cb_DokIme")->currentIndex(), 2);
    EXPECT_EQ(field<QComboBox>("cb_DokIme")->currentText(), "Godina_Naziv doo_Obrazac X");
    EXPECT_FALSE(field<QAbstractButton>("cb_arhiva")->isChecked());
    EXPECT_FALSE(radio("Jednostrani ispis")->isChecked());
    EXPECT_TRUE(radio("Obostrani ispis")->isChecked());
    EXPECT_EQ(edit("ed_pisac_PDF")->text(), "PDFCreator");
    EXPECT_EQ(edit("ed_datumIzrade")->text(), "05.03.2024");
    EXPECT_EQ(field<QLabel>("lbIni")->text(), Postavke::PutIni());
    EXPECT_EQ(field<QLabel>("lb_misljenja_fxc")->text(), paths::MapaVK());
    // The calendar opens on the field's day.
    Q_EMIT field<QToolButton>("dtp_Od_POD_BIL")->menu()->aboutToShow();
    EXPECT_EQ(field<QCalendarWidget>("dtp_Od_POD_BIL_kalendar")->selectedDate(), QDate(2023, 1, 1));
    EXPECT_EQ(edit("ed_lozinka_preuzimanja")->echoMode(), QLineEdit::Password);
}

TEST_F(SettingsWindow, EditsGoToTheSettings) {
    QLineEdit* pozivni = edit("ed_pozivni");
    selectAll(pozivni);
    type(pozivni, "34");
    QLineEdit* tel = edit("ed_Tel_servis");
    selectAll(tel);
    type(tel, "123456");
    EXPECT_EQ(podaci.telefonXml(), "+38534123456");
    EXPECT_EQ(edit("ed_tel_xml")->text(), "+38534123456");

    // A letter the settings file cannot hold is refused as it is typed.
    QLineEdit* firma = edit("ed_Firma");
    selectAll(firma);
    type(firma, QStringLiteral("Obrt Žž\u0416"));
    EXPECT_EQ(firma->text(), QStringLiteral("Obrt Žž"));
    EXPECT_EQ(podaci.nazivServisa(), QStringLiteral("Obrt Žž"));

    selectAll(edit("se_godina"));
    type(edit("se_godina"), "2025");
    EXPECT_EQ(podaci.godina(), 2025);
    selectAll(edit("ne_stopaPrireza"));
    type(edit("ne_stopaPrireza"), "12,5");
    EXPECT_EQ(podaci.tekst("ne_stopaPrireza"), "12,50");
    EXPECT_EQ(podaci.stopaPrireza(), 12.5L);

    auto* cb = field<QComboBox>("cb_DokIme");
    pokazi(cb);
    test::odaberi(cb, cb->itemText(0));
    EXPECT_EQ(podaci.redoslijedNaziva(), 0);

    click(radio("Jednostrani ispis"));
    EXPECT_TRUE(podaci.jednostraniIspis());
    EXPECT_FALSE(podaci.dvostraniIspis());
    EXPECT_FALSE(radio("Obostrani ispis")->isChecked());
    // A second click leaves the radio button ticked.
    click(radio("Jednostrani ispis"));
    EXPECT_TRUE(radio("Jednostrani ispis")->isChecked());
    EXPECT_TRUE(podaci.jednostraniIspis());

    click(field<QAbstractButton>("cb_arhiva"));
    EXPECT_TRUE(podaci.arhiviranje());

    Q_EMIT field<QCalendarWidget>("dtp_Do_POD_BIL_kalendar")->clicked(QDate(2024, 6, 30));
    EXPECT_EQ(edit("ed_Do_POD_BIL")->text(), "30.06.2024");
    EXPECT_EQ(podaci.razdobljeDo(), "30.06.2024");

    // The settings changed by code show at once.
    podaci.postaviTekst("de_Podaci", "/srv/obrasci");
    EXPECT_EQ(edit("de_Podaci")->text(), "/srv/obrasci");
}

TEST_F(SettingsWindow, EveryKindOfFieldFollowsTheSettingsBothWays) {
    const struct {
        const char* setting;
        const char* set;
        const char* shown;
    } byCode[] = {
        {"ed_Firma", "Obrt Ana", "Obrt Ana"},
        {"se_godina", "2026", "2026"},
        {"ne_stopaPrireza", "7,5", "7,50"},
        {"cb_arhiva", "DA", "DA"},
        {"cb_DokIme", "1", "Naziv doo_Godina_Obrazac X"},
        {"rbIspisJednostranoOP", "DA", "Jednostrani ispis"},
        {"lb_arhiva", "/srv/Arhiva.csv", "/srv/Arhiva.csv"},
        {"ed_lozinka_preuzimanja", "tajna", "tajna"},
    };
    for (const auto& c : byCode) {
        podaci.postaviTekst(c.setting, QString::fromUtf8(c.set));
        EXPECT_EQ(shown(c.setting), QString::fromUtf8(c.shown)) << c.setting;
    }

    const struct {
        const char* setting;
        const char* typed;
        const char* held;
    } byTyping[] = {
        {"ed_Firma", "Obrt Ivo", "Obrt Ivo"},
        {"se_godina", "20x27", "2027"},  // digits only
        {"ne_stopaPrireza", "9,5", "9,50"},
        {"ed_Od_POD_BIL", "01.07.2024", "01.07.2024"},
        {"ed_lozinka_preuzimanja", "druga", "druga"},
    };
    for (const auto& c : byTyping) {
        QLineEdit* e = edit(c.setting);
        selectAll(e);
        type(e, QString::fromUtf8(c.typed));
        EXPECT_EQ(podaci.tekst(c.setting), QString::fromUtf8(c.held)) << c.setting;
    }
    EXPECT_EQ(edit("ed_lozinka_preuzimanja")->echoMode(), QLineEdit::Password);
}

TEST_F(SettingsWindow, CancelThrowsTheEditsAwayAndOkSavesThem) {
    podaci.postaviTekst("ed_Firma", "Privremeno");
    QTimer::singleShot(0, w.get(), [this] { w->reject(); });
    w->Popuni();
    EXPECT_EQ(edit("ed_Firma")->text(), QStringLiteral("Računovodstvo Žužić d.o.o."));

    podaci.postaviTekst("ed_Firma", "Novi naziv");
    podaci.postaviTekst("ed_lozinka_preuzimanja", "tajna123");
    QTimer::singleShot(0, w.get(), [this] { w->accept(); });
    w->Popuni();
    const IniFile ini(Postavke::PutIni());
    EXPECT_EQ(ini.value("Drustvo", "Naziv"), "Novi naziv");
    EXPECT_FALSE(ini.text().contains("tajna123"));
}

TEST_F(SettingsWindow, PrinterListWithoutPrintersLeavesThePdfPrinter) {
    w->sb_pisaciClick();
    auto* list = field<QListWidget>("lb_pisaci");
    EXPECT_EQ(edit("ed_pisac_PDF")->text(), "PDFCreator");
    // A printer clicked in the list becomes the PDF printer.
    list->addItem("Microsoft Print to PDF");
    pokazi(list);
    test::klikniCeliju(list, list->count() - 1, 0);
    EXPECT_EQ(podaci.pdfPisac(), "Microsoft Print to PDF");
}

TEST_F(SettingsWindow, NamesTheArchiveListAtStartToBeReadWhenNeeded) {
    // No list yet: the header and one empty row with the default widths.
    ArhivaObrazaca& a = arhivaObrazaca();
    a.sg_arhiva.setRowCount(5);
    a.sg_arhiva.setCell(arh::Obrazac, 4, QStringLiteral("PDV"));
    w->FormCreate();
    EXPECT_EQ(a.sg_arhiva.rowCount(), 2);
    EXPECT_EQ(a.sg_arhiva.rowCells(0),
              (QStringList{"Red. br.", "Obrazac", "Klijent", "Datum", "File", "Forma", "Tab"}));
    EXPECT_EQ(a.sg_arhiva.colWidth(arh::File), 600);

    // A list of an older version with five columns, read when first needed.
    text::writeCp1250Lines(
        Postavke::PutArhive(),
        {"5,2", "0,0,Red. br.", "1,0,Obrazac", "2,0,Klijent", "3,0,Datum", "4,0,File", "0,1,1",
         "1,1,KD", "2,1,Obrt Žužić", "3,1,01.02.2019", "4,1,C:\\Dokumenti\\kd.kdp"});
    w->FormCreate();
    EXPECT_EQ(a.sg_arhiva.cell(arh::Obrazac, 1), QString());
    a.ucitajOdgodjeno();
    EXPECT_EQ(a.sg_arhiva.rowCells(1), (QStringList{"1", "KD", "Obrt Žužić", "01.02.2019",
                                                    "C:\\Dokumenti\\kd.kdp", "", ""}));
    EXPECT_EQ(a.sg_arhiva.rowCells(0).mid(5), (QStringList{"Forma", "Tab"}));

    // A save never writes an unread list over the file: it reads it first.
    w->FormCreate();
    a.Arhiviraj({QStringLiteral("DI"), {}, QStringLiteral("/d/di.din"), 6, 0});
    Grid spremljena(arh::Stupaca, 2);
    GridDatoteka::load(spremljena, Postavke::PutArhive());
    EXPECT_EQ(spremljena.rowCount(), 3);
    EXPECT_EQ(spremljena.cell(arh::Obrazac, 1), QStringLiteral("KD"));

    // One whose count line is damaged is reported, kept aside, and the list starts empty.
    text::writeFileSafely(Postavke::PutArhive(), "7,dva\r\n1,1\r\n");
    w->FormCreate();
    try {
        a.ucitajOdgodjeno();
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Arhiva-ostecena-20240305-093000.csv")))
            << e.message().toStdString();
    }
    EXPECT_EQ(a.sg_arhiva.rowCount(), 2);
    EXPECT_FALSE(QFileInfo::exists(Postavke::PutArhive()));
}

TEST_F(SettingsWindow, PageBazaFindsADatabaseInAFolderAndTakesItAsTheLocation) {
    QTemporaryDir tree;
    for (const char* put : {"A/Baza.csv", "B/C/Baza.csv"}) {
        QDir().mkpath(QFileInfo(tree.filePath(put)).absolutePath());
        QFile f(tree.filePath(put));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString ucitano;
    postaviOtvaranjeBaze([&] { ucitano = podaci.PutBaze(); });
    w->show();
    test::klikniKarticu(w->PageControl1()->tabBar(), w->PageControl1()->tabText(5));

    // The home folder and the drives are listed; a folder typed there is searched too.
    EXPECT_EQ(w->dcb()->itemText(0), QDir::homePath());
    test::upisi(w->dcb(), tree.path());
    auto* trazi = field<QAbstractButton>("bt_TraziBazu");
    test::klikni(trazi);
    EXPECT_EQ(trazi->text(), "Tražim ...");
    EXPECT_TRUE(trazi->font().bold());
    for (int i = 0; i < 1000 && w->trazenje().radi(); ++i) QApplication::processEvents();
    EXPECT_EQ(trazi->text(), "Traži Bazu");
    EXPECT_FALSE(trazi->font().bold());
    auto* hits = w->lb_TraziBazu();
    ASSERT_EQ(hits->count(), 2);

    // Without a chosen hit "Ubaci u lokaciju" does nothing.
    const QString prije = podaci.PutBaze();
    test::klikni(field<QAbstractButton>("Button1"));
    EXPECT_EQ(podaci.PutBaze(), prije);
    EXPECT_TRUE(ucitano.isEmpty());

    test::klikniCeliju(hits, 1, 0);
    test::klikni(field<QAbstractButton>("Button1"));
    const QString put = hits->item(1)->text().mid(13);
    EXPECT_TRUE(put == tree.filePath("A/Baza.csv") || put == tree.filePath("B/C/Baza.csv"));
    EXPECT_EQ(podaci.PutBaze(), put);
    EXPECT_EQ(ucitano, put);
    EXPECT_EQ(edit("de_baza")->text(), put);
    test::klikni(field<QAbstractButton>("SpeedButton1"));
    EXPECT_EQ(QApplication::clipboard()->text(), put);
    postaviOtvaranjeBaze(nullptr);
}

TEST_F(SettingsWindow, LinksFollowTheServerAndCopyItemsWorkOnTheOpinionsPageOnly) {
    const PostavkeUsluga stare = postavkeUsluga();
    podaci.postaviTekst("ed_posluzitelj_preuzimanja", "https://preuzimanja.example");
    postavkeUsluga().posluziteljPreuzimanja = "https://preuzimanja.example";
    podaci.postaviTekst("ed_web_trgovina", "");
    w->show();

    QStringList opened;
    TfPodaci::postaviOtvaranjePoveznice([&](const QString& a) {
        opened << a;
        return true;
    });
    auto* upute = field<QLabel>("hl_upute");
    EXPECT_TRUE(upute->isEnabled());
    Q_EMIT upute->linkActivated("https://preuzimanja.example/download/Veltrano/Upute.pdf");
    Q_EMIT upute->linkActivated("file:///etc/passwd");
    EXPECT_EQ(opened, QStringList{"https://preuzimanja.example/download/Veltrano/Upute.pdf"});
    // No web shop set: its link is disabled.
    EXPECT_FALSE(field<QLabel>("hl_trgovina")->isEnabled());
    EXPECT_TRUE(field<QLabel>("hl_02")->text().contains(
        "https://preuzimanja.example/download/Veltrano/1001_2000.fxc"));

    QAction* kopirajC = w->kopiranjeLinkova().value(2);
    ASSERT_NE(kopirajC, nullptr);
    EXPECT_EQ(kopirajC->text(), "Kopiraj link 1001_2000.fxc");
    EXPECT_EQ(kopirajC->shortcut(), QKeySequence("Ctrl+C"));
    EXPECT_FALSE(kopirajC->isEnabled());
    test::klikniKarticu(w->PageControl1()->tabBar(), w->PageControl1()->tabText(9));
    EXPECT_TRUE(kopirajC->isEnabled());
    kopirajC->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(),
              "https://preuzimanja.example/download/Veltrano/1001_2000.fxc");
    test::klikniKarticu(w->PageControl1()->tabBar(), w->PageControl1()->tabText(1));
    EXPECT_FALSE(kopirajC->isEnabled());

    TfPodaci::postaviOtvaranjePoveznice(nullptr);
    postavkeUsluga() = stare;
}

/*
 * Builds and runs the settings dialog, a tabbed window over a Postavke object that it refers to
 * but does not own. A table describes the plain fields; the constructor turns it into form rows
 * and then adds the widgets that need code of their own, such as lists, links and searches. The
 * pickers and buttons write straight into Postavke, and Popuni decides at the end whether the
 * result is saved or the stored settings are read back. Links are collected in one list and
 * redrawn when Postavke reports a change. FormCreate loads the archive list, and showing the
 * window refreshes links and backups.
 */
#include "app/settings/ui/podaci.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <algorithm>
#include <array>

#include "app/pricuva/pricuva.h"
#include "app/pricuva/ui/napredak_pricuve.h"
#include "common/arhiva.h"
#include "common/formati.h"
#include "common/paths.h"
#include "common/ui/poruka.h"
#include "common/usluge.h"
#include "platform/base/error.h"
#include "platform/controls/ui/control_widgets.h"
#include "platform/grid/ui/grid_view.h"
#include "platform/report/ui/render.h"

namespace veltrano {

// What the window puts beside a field's widget.
enum class Dodatak {
    // The default: a field with neither an addition nor an arrow is placed in its row bare,
    // without a surrounding frame.
    Nista,
    Mapa,   // a folder picker
    Baza,   // a picker of the client database's folder
    Datum,  // a calendar whose day becomes the text
};

// A field of the window: the control shown, or a static text where the
// control is empty.
struct PoljeProzora {
    // Index into kStranice and at the same time the tab's index, because the tabs are added in the
    // order of that array.
    int stranica;
    int stupac;  // 0 left, 1 right
    // The name under which Postavke holds the control; pickers reuse it to read and write the
    // field's text.
    const char16_t* kontrola;
    const char16_t* natpis;
    Dodatak dodatak = Dodatak::Nista;
    const char16_t* strelica = nullptr;  // a hidden arrow that other windows show
};

namespace {

using D = Dodatak;

// The order is fixed by numbers elsewhere: kPolja names pages by index, and the constructor uses
// 0, 5, 7, 8, 9 and 12 directly. A title inserted in the middle shifts all of these, so they must
// be changed together. The declared size must match the titles as well, since a missing one would
// leave a null pointer for s() to read.
constexpr std::array<const char16_t*, 13> kStranice = {
    u"Softver", u"Servis",  u"Obrasci",   u"Ispis",  u"Upozorenje", u"Baza",         u"Knjige",
    u"PDF",     u"Pričuva", u"Mišljenja", u"Ostalo", u"JOPPD",      u"Kompenzacije",
};

// Rows appear on a page in the order they have here, separately for the left and right column.
// Pages 8 and 12 have no entry because their content is built wholly in the constructor. A single
// entry with stupac 1 is enough to give its page a second column.
const PoljeProzora kPolja[] = {
    {0, 0, u"de_Podaci", u"Mapa za spremanje ispunjenih obrazaca", D::Mapa},
    {0, 0, u"cb_arhiva", u"Arhiviranje DA/NE"},
    {0, 0, u"",
     u"Kad je arhiviranje uključeno, pri zatvaranju programa u dnevnu pričuvu "
     u"spremaju se i obrasci iz mape za spremanje."},
    {0, 0, u"lbIni", u"Datoteka postavki"},
    {0, 0, u"lb_arhiva", u"Popis spremljenih obrazaca"},

    {1, 0, u"ed_Firma", u"Naziv računovodstvenog servisa"},
    {1, 0, u"ed_adresa", u"Ulica i kućni broj"},
    {1, 0, u"ed_PBR_servis", u"Poštanski broj"},
    {1, 0, u"ed_mjesto", u"Poštanski broj i mjesto"},
    {1, 0, u"ed_OIB", u"OIB"},
    {1, 0, u"ed_MB_servis", u"Matični broj"},
    {1, 0, u"ed_sifDje", u"Šifra djelatnosti"},
    {1, 0, u"ed_djelatnik", u"Djelatnik"},
    {1, 0, u"ed_Voditelj", u"Voditelj računovodstva (ime i prezime)"},
    {1, 1, u"ed_OsobaKontakt", u"Kontakt osoba"},
    {1, 1, u"ed_385", u"Pozivni broj države"},
    {1, 1, u"ed_pozivni", u"Pozivni broj (bez nule)"},
    {1, 1, u"ed_Tel_servis", u"Telefon"},
    {1, 1, u"ed_tel_xml", u"Telefon za XML"},
    {1, 1, u"ed_fax_servis", u"Fax"},
    {1, 1, u"ed_email", u"E-mail"},

    {2, 0, u"se_godina", u"Godina obrazaca"},
    {2, 0, u"ne_stopaPrireza", u"Stopa prireza (%)"},
    {2, 0, u"ed_poreznaUp", u"Područni ured Porezne uprave"},
    {2, 0, u"ed_Ispostava_PU", u"Ispostava Porezne uprave"},
    {2, 0, u"ed_Od_POD_BIL", u"Razdoblje izvještaja od", D::Datum},
    {2, 0, u"ed_Do_POD_BIL", u"Razdoblje izvještaja do", D::Datum},
    {2, 0, u"ed_datumIzrade", u"Datum izrade obrasca"},
    {2, 0, u"ed_ObrtKomora", u"Područna obrtnička komora"},
    {2, 0, u"ed_ObrtUdruzenje", u"Udruženje obrtnika"},
    {2, 1, u"ed_kapetanija", u"Lučka kapetanija"},
    {2, 1, u"ed_sjediste_kapetanije", u"Sjedište kapetanije"},
    {2, 1, u"ed_tel_kapetanija", u"Telefon kapetanije"},
    {2, 1, u"ed_porezni_zastupnik", u"Porezni zastupnik"},
    {2, 1, u"ed_porZas_sjediste", u"Sjedište poreznog zastupnika"},
    {2, 1, u"ed_OIB_pz", u"OIB poreznog zastupnika"},
    {2, 1, u"ed_PZ_tel", u"Telefon poreznog zastupnika"},
    {2, 1, u"ed_PZ_fax", u"Fax poreznog zastupnika"},
    {2, 1, u"ed_PZ_email", u"E-mail poreznog zastupnika"},

    {3, 0, Postavke::kIspis, u"Ispis obrazaca"},

    {4, 0, u"",
     u"Program kod popunjavanja obrazaca automatski uzima podatke iz ovih postavki "
     u"i iz baze klijenata. Provjerite ih prije prvog popunjavanja."},
    {4, 0, u"",
     u"Prije predaje obrasca Poreznoj upravi provjerite sve upisane podatke i "
     u"iznose te pokrenite kontrolu obrasca."},
    {4, 0, u"",
     u"Ispunjene obrasce spremajte u mapu za spremanje obrazaca kako bi bili "
     u"uključeni u dnevnu pričuvu."},

    {5, 0, u"de_baza", u"Lokacija baze klijenata (Baza.csv)", D::Baza, u"im_strelica_lokacija"},

    {6, 0, u"",
     u"Knjiga primitaka i izdataka, knjiga prometa i evidencija radnog vremena "
     u"spremaju svoje podatke u zasebne mape s nazivima koji počinju s LMR_. "
     u"Te se mape spremaju u dnevnu pričuvu pri zatvaranju programa."},

    {7, 0, u"ed_pisac_PDF", u"PDF pisač", D::Nista, u"sb_strelica_lijevo"},

    {9, 0, u"lb_misljenja_fxc",
     u"1. Kopirajte naziv datoteke koja treba sadržavati dokumente "
     u"s mišljenjima "},

    {10, 0, u"cb_DokIme", u"Redoslijed dijelova naziva dokumenta"},
    {10, 0, u"ed_posluzitelj_preuzimanja", u"Poslužitelj za preuzimanje (https://...)"},
    {10, 0, u"ed_korisnik_preuzimanja", u"Korisničko ime za preuzimanje"},
    {10, 0, u"ed_lozinka_preuzimanja", u"Lozinka za preuzimanje"},
    {10, 0, u"ed_web_trgovina", u"Web trgovina (stranica programa)"},
    {10, 0, u"ed_stranica_pdf_pisaca", u"Stranica besplatnog PDF pisača"},
    {10, 0, u"ed_porezna_uprava", u"Internet stranica Porezne uprave"},

    {11, 0, u"de_joppd", u"Mapa za spremanje obrazaca JOPPD", D::Mapa},
};

// Reads up to the terminating zero, so the pointer must not be null; the QString holds its own
// copy.
QString s(const char16_t* t) {
    return QString::fromUtf16(t);
}

// The arrow starts hidden, and its object name is the only handle on it: sb_strelica_lijevo() and
// im_strelica_lokacija() look it up by that name.
QToolButton* strelica(const QString& ime, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(ime);
    b->setArrowType(Qt::LeftArrow);
    b->setAutoRaise(true);
    b->hide();
    return b;
}

// Swaps the three-character prefix of a control's name for dtp_, so ed_Od_POD_BIL gives
// dtp_Od_POD_BIL. A name with a prefix of another length would be cut in the wrong place.
QString dtpIme(const QString& kontrola) {
    return QStringLiteral("dtp_") + kontrola.mid(3);
}

// One handler shared by the whole program, created empty on first use. While it is empty, links go
// to the desktop's own opener.
TfPodaci::OtvaranjePoveznice& otvaranje() {
    static TfPodaci::OtvaranjePoveznice o;
    return o;
}

QLabel* tekst(const QString& t, QWidget* roditelj) {
    auto* l = new QLabel(t, roditelj);
    l->setWordWrap(true);
    return l;
}

// Hands out a reference to the pointer, so the constructor and destructor can set it through the
// same function that fPodaci() reads.
TfPodaci*& jedini() {
    static TfPodaci* w = nullptr;
    return w;
}

}  // namespace

// The pointer is read after the preparing call, so a window constructed during that call is the
// one returned. The result is null when no window exists.
TfPodaci* fPodaci() {
    pripremiProzorPokretanja(QStringLiteral("fPodaci"));
    return jedini();
}

// Pages and table rows come first, the special widgets after them. That order gives the layout its
// shape: insertWidget with 0, 1 and 2 puts things above the form on page 7, while addWidget puts
// them below it. Postavke is kept by reference and used by signal handlers too, so it must outlive
// the window.
TfPodaci::TfPodaci(Postavke& podaci, QWidget* parent)
    : Prozor(QStringLiteral("fPodaci"), QStringLiteral("Osnovne postavke"), parent),
      podaci_(podaci) {
    jedini() = this;
    auto* glavni = new QVBoxLayout(this);
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    pageControl_->setDocumentMode(true);
    pageControl_->setUsesScrollButtons(false);
    glavni->addWidget(pageControl_, 1);

    // The second column's pointer stays null on pages without one. It is not dereferenced there,
    // because a second column is created exactly when some row of the page asks for it.
    std::array<QFormLayout*, 2> stupci[kStranice.size()] = {};
    std::array<QVBoxLayout*, kStranice.size()> stranice{};
    for (size_t i = 0; i < kStranice.size(); ++i) {
        auto* stranica = new QWidget(pageControl_);
        stranica->setObjectName(QStringLiteral("ts_") + QString::number(i));
        stranice[i] = new QVBoxLayout(stranica);
        auto* red = new QHBoxLayout;
        // With the present table this holds for pages 1 and 2; the other pages get one form across
        // the full width.
        const bool dvaStupca =
            std::any_of(std::begin(kPolja), std::end(kPolja), [i](const PoljeProzora& p) {
                return p.stranica == static_cast<int>(i) && p.stupac == 1;
            });
        for (int c = 0; c < (dvaStupca ? 2 : 1); ++c) {
            if (c > 0) red->addSpacing(24);
            stupci[i][c] = new QFormLayout;
            stupci[i][c]->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
            red->addLayout(stupci[i][c], 1);
        }
        stranice[i]->addLayout(red);
        pageControl_->addTab(stranica, s(kStranice[i]));
    }

    for (const PoljeProzora& p : kPolja) {
        // Valid because the loop above has already added a tab for each index; a row naming a page
        // beyond kStranice would get a null widget here.
        QWidget* stranica = pageControl_->widget(p.stranica);
        QFormLayout* forma = stupci[p.stranica][p.stupac];
        if (!p.kontrola[0]) {
            // This local name hides the helper function tekst() inside the block.
            auto* tekst = new QLabel(s(p.natpis), stranica);
            tekst->setWordWrap(true);
            forma->addRow(tekst);
        } else {
            forma->addRow(new QLabel(s(p.natpis), stranica), napraviPolje(p, stranica));
        }
    }

    // Page "PDF": the installed printers above the chosen one.
    auto* sb_pisaci = new QPushButton(QStringLiteral("1. Izlistaj sve nazive pisača"), this);
    sb_pisaci->setObjectName(QStringLiteral("sb_pisaci"));
    sb_pisaci->setToolTip(QStringLiteral("Lista pisača."));
    connect(sb_pisaci, &QPushButton::clicked, this, &TfPodaci::sb_pisaciClick);
    auto* pdfUputa = new QLabel(
        QStringLiteral("2. Odaberi pisač za PDF (klikni u listi na red u kojemu se on nalazi)"),
        this);
    lb_pisaci_ = new QListWidget(this);
    lb_pisaci_->setObjectName(QStringLiteral("lb_pisaci"));
    // Bound to the current row and not to a click, so moving through the list with the keyboard
    // chooses a printer too.
    connect(lb_pisaci_, &QListWidget::currentRowChanged, this, &TfPodaci::lb_pisaciClick);
    stranice[7]->insertWidget(0, sb_pisaci, 0, Qt::AlignLeft);
    stranice[7]->insertWidget(1, pdfUputa);
    stranice[7]->insertWidget(2, lb_pisaci_);

    // Page "Pričuva": the backup archives.
    sg_pricuvaView_ = new GridView(&podaci_.sg_pricuva, this);
    sg_pricuvaView_->setObjectName(QStringLiteral("sg_pricuva"));
    stranice[8]->addWidget(sg_pricuvaView_);
    auto* Button4 = new QPushButton(QStringLiteral("OK"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setToolTip(QStringLiteral("Raspakiraj odabranu pričuvu u mapu ") +
                        paths::MapaVracenePricuve());
    connect(Button4, &QPushButton::clicked, this, &TfPodaci::Button4Click);
    stranice[8]->addWidget(Button4, 0, Qt::AlignLeft);

    // Page "Kompenzacije": settlement documents back from a weekday's archive.
    cb_pst_arhiva_ = new QComboBox(this);
    cb_pst_arhiva_->setObjectName(QStringLiteral("cb_pst_arhiva"));
    const char16_t* const dani[] = {u"Nedjelja", u"Ponedjeljak", u"Utorak", u"Srijeda",
                                    u"Četvrtak", u"Petak",       u"Subota"};
    // Each entry carries its weekday number, counted from Sunday: Nedjelja is 1, Srijeda at index
    // 3 is 4, Subota is 7. This differs from Qt's QDate::dayOfWeek, where Monday is 1.
    for (int d = 0; d < 7; ++d) cb_pst_arhiva_->addItem(s(dani[d]), d + 1);
    // A combo box selects its first entry as soon as it is filled. Clearing that means a
    // replacement never runs for Sunday merely because nobody picked a day.
    cb_pst_arhiva_->setCurrentIndex(-1);
    cb_pst_arhiva_->setToolTip(
        QStringLiteral("Arhiva kompenzacija, asignacija, cesija i preuzimanja duga izrađuje se "
                       "za svaki dan u tjednu kod zatvaranja prozora s tim obrascima."));
    auto* rg = new QGroupBox(
        QStringLiteral("Želim zamijeniti sljedeće dokumente dokumentima iz arhive"), this);
    rg->setObjectName(QStringLiteral("rg_pst_arhiva"));
    auto* rgLayout = new QVBoxLayout(rg);
    rg_pst_arhiva_ = new QButtonGroup(this);
    const char16_t* const vrste[] = {u"1. sve kompenzacije", u"2. sve asignacije", u"3. sve cesije",
                                     u"4. sva preuzimanja", u"5. svi subjekti (baza subjekata)"};
    for (int v = 0; v < 5; ++v) {
        auto* rb = new QRadioButton(s(vrste[v]), rg);
        // The button ids run from 0 to 4, one less than the number shown in the caption, and are
        // what fcShapeBtn57Click passes on.
        rg_pst_arhiva_->addButton(rb, v);
        rgLayout->addWidget(rb);
    }
    auto* fcShapeBtn57 = new QPushButton(QStringLiteral("Zamijeni"), this);
    fcShapeBtn57->setObjectName(QStringLiteral("fcShapeBtn57"));
    connect(fcShapeBtn57, &QPushButton::clicked, this, &TfPodaci::fcShapeBtn57Click);
    stranice[12]->addWidget(cb_pst_arhiva_, 0, Qt::AlignLeft);
    stranice[12]->addWidget(rg);
    stranice[12]->addWidget(fcShapeBtn57, 0, Qt::AlignLeft);

    // Page "Mišljenja".
    auto* Button5 = new QPushButton(QStringLiteral("Kopiranje naziva"), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    connect(Button5, &QPushButton::clicked, this, &TfPodaci::Button5Click);
    stranice[9]->addWidget(Button5, 0, Qt::AlignLeft);

    // Page "PDF": where to get a free PDF printer.
    auto* pdfPoveznica = new QHBoxLayout;
    pdfPoveznica->addWidget(
        tekst(QStringLiteral("Ako na računalu nema niti jedan pisač za PDF, ovdje je link za "
                             "instaliranje jednog dobrog besplatnog PDF pisača."),
              this),
        1);
    pdfPoveznica->addWidget(
        link(QStringLiteral("hl_pdf_pisac"), QStringLiteral("PDF pisač"), this));
    stranice[7]->addLayout(pdfPoveznica);
    // link() has just appended its entry, so back() is that link. The address must be set before
    // the next call of link(), or it would land on the wrong one. A function is stored and not a
    // string, so an address edited in the settings is picked up at the next refresh.
    poveznice_.back().adresa = [this] { return podaci_.stranicaPdfPisaca(); };

    // Page "Softver": the web shop and the user guide.
    auto* nadogradnja = new QHBoxLayout;
    nadogradnja->addWidget(
        new QLabel(QStringLiteral("Link za nadogradnju softvera (klikni)"), this));
    nadogradnja->addWidget(link(QStringLiteral("hl_trgovina"), QStringLiteral("Veltrano"), this));
    nadogradnja->addStretch(1);
    poveznice_.back().adresa = [this] { return podaci_.webTrgovina(); };
    auto* upute = new QHBoxLayout;
    upute->addWidget(new QLabel(QStringLiteral("Upute o programu"), this));
    upute->addWidget(link(QStringLiteral("hl_upute"), QStringLiteral("UPUTE"), this));
    upute->addStretch(1);
    poveznice_.back().adresa = [] { return AdresaDatotekePrograma(QStringLiteral("Upute.pdf")); };
    stranice[0]->addLayout(nadogradnja);
    stranice[0]->addLayout(upute);

    // Page "Mišljenja": the links of the opinion archives, and the pop-up
    // items that copy them.
    stranice[9]->addWidget(tekst(QStringLiteral("2. Preuzmite dokumente (klik na link) "), this));
    QWidget* misljenja = pageControl_->widget(9);
    misljenja->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The index in this list ties together a link, its copy action and KopirajLink(i), which
    // fetches the list again and relies on the same order.
    const auto linkovi = linkoviMisljenja();
    for (int i = 0; i < static_cast<int>(linkovi.size()); ++i) {
        const LinkMisljenja& l = linkovi[i];
        stranice[9]->addWidget(link(s(l.ime), s(l.natpis), this), 0, Qt::AlignLeft);
        const QString datoteka = s(l.datoteka);
        // The file name is captured by value because l refers into a list that is gone once the
        // constructor returns.
        poveznice_.back().adresa = [datoteka] { return AdresaDatotekePrograma(datoteka); };
        auto* kopiraj = new QAction(s(l.stavka), this);
        kopiraj->setObjectName(QStringLiteral("Kopirajlink") + QString::number(i + 1));
        kopiraj->setShortcut(QKeySequence(s(l.precac)));
        // A window-wide shortcut works wherever the focus is in the dialog, so the action is
        // switched off whenever another page is open.
        kopiraj->setShortcutContext(Qt::WindowShortcut);
        kopiraj->setEnabled(false);
        connect(kopiraj, &QAction::triggered, this, [this, i] { KopirajLink(i); });
        // Added in two places on purpose: to the window, so the shortcut is heard there, and to
        // the page, whose ActionsContextMenu policy builds the pop-up menu from its actions.
        addAction(kopiraj);
        misljenja->addAction(kopiraj);
        kopiranjeLinkova_ << kopiraj;
    }
    stranice[9]->addWidget(
        tekst(QStringLiteral("3. U prozoru preglednika za spremanje dokumenta zalijepite (Ctrl+V) "
                             "kopirani naziv u polje za naziv datoteke i potvrdite spremanje."),
              this));
    stranice[9]->addWidget(link(QStringLiteral("hl_upute_misljenja"),
                                QStringLiteral("Ovdje možete vidjeti detaljne upute za rad s "
                                               "mišljenjima"),
                                this),
                           0, Qt::AlignLeft);
    poveznice_.back().adresa = [] {
        return AdresaDatotekePrograma(QStringLiteral("upute_misljenja.pdf"));
    };
    // Connected after all tabs exist, so the change to page 0 while they were being added is not
    // reported here. The actions were created disabled, which already fits page 0.
    connect(pageControl_, &QTabWidget::currentChanged, this, [this](int stranica) {
        for (QAction* a : kopiranjeLinkova_) a->setEnabled(stranica == 9);
    });

    // Page "Baza": finding a client database left on the computer.
    auto* SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Kopiraj put"));
    SpeedButton1->setToolTip(QStringLiteral("Kopiraj put"));
    connect(SpeedButton1, &QToolButton::clicked, this, &TfPodaci::SpeedButton1Click);
    stranice[5]->addWidget(SpeedButton1, 0, Qt::AlignLeft);
    stranice[5]->addWidget(tekst(
        QStringLiteral("Korisnici koji su do sada već imali bazu klijenata postupaju po točkama "
                       "1. i 2."),
        this));
    stranice[5]->addWidget(tekst(
        QStringLiteral("1. Potražite staru datoteku: odaberite disk ili mapu u popisu ispod i "
                       "kliknite na \"Traži Bazu\"."),
        this));
    dcb_ = new QComboBox(this);
    dcb_->setObjectName(QStringLiteral("dcb"));
    // Editable so that a folder can be typed in besides the drives offered; the search takes the
    // current text, not the index.
    dcb_->setEditable(true);
    dcb_->addItems(TrazenjeBaze::diskovi());
    bt_TraziBazu_ = new QPushButton(QStringLiteral("Traži Bazu"), this);
    bt_TraziBazu_->setObjectName(QStringLiteral("bt_TraziBazu"));
    connect(bt_TraziBazu_, &QPushButton::clicked, this, &TfPodaci::bt_TraziBazuClick);
    auto* Button2 = new QPushButton(QStringLiteral("Zaustavi"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button2, &QPushButton::clicked, this, &TfPodaci::Button2Click);
    auto* Button3 = new QPushButton(QStringLiteral("Nastavi"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    connect(Button3, &QPushButton::clicked, this, &TfPodaci::Button3Click);
    auto* traziRed = new QHBoxLayout;
    traziRed->addWidget(dcb_, 1);
    traziRed->addWidget(bt_TraziBazu_);
    traziRed->addWidget(Button2);
    traziRed->addWidget(Button3);
    stranice[5]->addLayout(traziRed);
    stranice[5]->addWidget(
        tekst(QStringLiteral("2. Popis pokazuje sve datoteke Baza.csv nađene na disku s datumom "
                             "zadnje promjene. Odaberite onu s najnovijim podacima i kliknite na "
                             "\"Ubaci u lokaciju\". Program će uvijek otvarati tu datoteku."),
              this));
    stranice[5]->addWidget(tekst(QStringLiteral("Pričekajte dok završi."), this));
    lb_TraziBazu_ = new QListWidget(this);
    lb_TraziBazu_->setObjectName(QStringLiteral("lb_TraziBazu"));
    stranice[5]->addWidget(lb_TraziBazu_);
    auto* Button1 = new QPushButton(QStringLiteral("Ubaci u lokaciju"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &TfPodaci::Button1Click);
    stranice[5]->addWidget(Button1, 0, Qt::AlignLeft);
    stranice[5]->addWidget(tekst(
        QStringLiteral("Korisnici koji do sada nisu imali bazu klijenata postupaju na sljedeći "
                       "način"),
        this));
    stranice[5]->addWidget(tekst(
        QStringLiteral("gumbom pored lokacije odaberite mapu u kojoj će biti dokument Baza.csv, "
                       "po mogućnosti ne na sistemskom disku, nego na disku ili mapi koja se "
                       "redovito kopira."),
        this));
    // The search reports its progress by this signal alone; the handlers of its buttons do not
    // redraw anything themselves.
    connect(&trazenje_, &TrazenjeBaze::promjena, this, &TfPodaci::TrazenjePrikazi);

    // Must stay after the last widget added to any page: the stretch takes the spare height below
    // the content, and anything added later would be pushed to the bottom.
    for (QVBoxLayout* l : stranice) l->addStretch(1);

    auto* gumbi = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    gumbi->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    gumbi->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(gumbi, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(gumbi, &QDialogButtonBox::rejected, this, &QDialog::reject);
    glavni->addWidget(gumbi);

    // Until this call the link labels have no text. It has to follow the last link(), when each
    // entry has its address function.
    PovezniceOsvjezi();
    connect(&podaci_, &Postavke::promjena, this, [this] { PovezniceOsvjezi(); });
    resize(900, 560);
}

TfPodaci::~TfPodaci() {
    // Cleared only if it still points here, so that destroying an older window does not unregister
    // a newer one.
    if (jedini() == this) jedini() = nullptr;
}

// Returns the widget for the field side of a form row: the control itself, or a frame with the
// control followed by its picker and hidden arrow. Handlers made here capture the Postavke pointer
// and the control's name, never p.
QWidget* TfPodaci::napraviPolje(const PoljeProzora& p, QWidget* stranica) {
    const QString ime = s(p.kontrola);
    QWidget* polje = createControlWidget(podaci_.kontrola(ime), stranica);
    // A control shown as a label holds a value such as a path, so its text is made selectable for
    // copying.
    if (auto* labela = qobject_cast<QLabel*>(polje))
        labela->setTextInteractionFlags(Qt::TextSelectableByMouse);

    QList<QWidget*> dijelovi = {polje};
    Postavke* d = &podaci_;
    switch (p.dodatak) {
        case D::Nista:
            break;
        case D::Mapa:
            // The chosen folder becomes the field's text as it is. The button's name derives from
            // the field, so de_Podaci gets de_Podaci_odaberi.
            dijelovi << odabirMape(
                ime, ime + QStringLiteral("_odaberi"),
                [d, ime](const QString& m) { d->postaviTekst(ime, m); }, stranica);
            break;
        case D::Baza: {
            // Unlike the plain folder picker, this one hands the folder to Postavke's own handler
            // and leaves it to that to set the location, since the field stands for a file and not
            // for a folder.
            QToolButton* de_baza_0 = odabirMape(
                ime, QStringLiteral("de_baza_0"), [d](const QString& m) { d->de_baza_0Change(m); },
                stranica);
            de_baza_0->setToolTip(
                QStringLiteral("Odaberi direktorij u kojemu želiš da ti bude dokument "
                               "Baza.csv s podacima o klijentima."));
            dijelovi << de_baza_0;
            break;
        }
        case D::Datum: {
            // A calendar button beside the text: it opens on the text's day,
            // and the day clicked becomes the text.
            auto* dtp = new QToolButton(stranica);
            dtp->setObjectName(dtpIme(ime));
            dtp->setArrowType(Qt::DownArrow);
            dtp->setToolTip(QStringLiteral("Odaberi datum"));
            // Opens the menu on a plain click, as the button has no action of its own. The
            // calendar sits in that menu by way of a QWidgetAction.
            dtp->setPopupMode(QToolButton::InstantPopup);
            auto* izbornik = new QMenu(dtp);
            auto* kalendar = new QCalendarWidget(izbornik);
            kalendar->setObjectName(dtpIme(ime) + QStringLiteral("_kalendar"));
            kalendar->setFirstDayOfWeek(Qt::Monday);
            auto* akcija = new QWidgetAction(izbornik);
            akcija->setDefaultWidget(kalendar);
            izbornik->addAction(akcija);
            dtp->setMenu(izbornik);
            // Runs before each opening, so the calendar follows text typed since the last time.
            // Text that gives no valid date leaves the earlier selection in place. Setting the
            // date from code does not emit clicked, so opening the calendar changes no setting.
            connect(izbornik, &QMenu::aboutToShow, kalendar, [d, ime, kalendar] {
                const QDate datum = tekstUDatum(d->tekst(ime));
                if (datum.isValid()) kalendar->setSelectedDate(datum);
            });
            connect(kalendar, &QCalendarWidget::clicked, this,
                    [d, ime, izbornik](const QDate& datum) {
                        // Just two fields have a calendar, and anything other than the first is
                        // treated as the end of the period. A third date field in kPolja needs a
                        // branch here, or its day would be written to ed_Do_POD_BIL.
                        if (ime == u"ed_Od_POD_BIL")
                            d->dtp_Od_POD_BILChange(datum);
                        else
                            d->dtp_Do_POD_BILChange(datum);
                        // Clicks inside an embedded widget do not close a QMenu, so it is closed
                        // by hand.
                        izbornik->close();
                    });
            dijelovi << dtp;
            break;
        }
    }
    if (p.strelica) dijelovi << strelica(s(p.strelica), stranica);
    if (dijelovi.size() == 1) return polje;

    auto* okvir = new QWidget(stranica);
    auto* red = new QHBoxLayout(okvir);
    red->setContentsMargins(0, 0, 0, 0);
    // Only the control has a stretch factor, so it takes the extra width while the buttons keep
    // their size.
    for (QWidget* w : dijelovi) red->addWidget(w, w == polje ? 1 : 0);
    return okvir;
}

// Makes a "..." button that opens a folder dialog and passes the choice to odabrano. The field's
// text is read at each click, not when the button is made, so the dialog starts from the present
// value.
QToolButton* TfPodaci::odabirMape(const QString& kontrola, const QString& imeGumba,
                                  std::function<void(const QString&)> odabrano, QWidget* stranica) {
    auto* b = new QToolButton(stranica);
    b->setObjectName(imeGumba);
    b->setText(QStringLiteral("..."));
    connect(b, &QToolButton::clicked, this, [this, kontrola, odabrano] {
        const QFileInfo sada(podaci_.tekst(kontrola));
        // The dialog starts in the folder named by the text, or else in the parent if that exists.
        // A text ending in klijenti/Baza.csv is no folder, so the dialog opens in klijenti. If
        // neither exists, an empty path leaves the start to Qt.
        const QString pocetna = sada.isDir()                  ? sada.filePath()
                                : sada.absoluteDir().exists() ? sada.absolutePath()
                                                              : QString();
        const QString mapa =
            QFileDialog::getExistingDirectory(this, QStringLiteral("Odaberi direktorij"), pocetna);
        // A cancelled dialog returns an empty string, and the field then keeps its text.
        if (!mapa.isEmpty()) odabrano(mapa);
    });
    return b;
}

// Found by object name on each call, because the table creates the arrow and no member holds it.
// The result is null if the row in kPolja loses its arrow or the names stop matching; the same
// goes for im_strelica_lokacija().
QToolButton* TfPodaci::sb_strelica_lijevo() const {
    return findChild<QToolButton*>(QStringLiteral("sb_strelica_lijevo"));
}

QToolButton* TfPodaci::im_strelica_lokacija() const {
    return findChild<QToolButton*>(QStringLiteral("im_strelica_lokacija"));
}

// Postavke goes first because ArhivaUcitaj takes the path of the list from its lb_arhiva text.
void TfPodaci::FormCreate() {
    podaci_.FormCreate();
    ArhivaUcitaj();
    IkonePostavi();
}

// An existing list file is only registered for later loading. When the path names no file, the
// archive is emptied, so entries of a previously used list do not remain.
void TfPodaci::ArhivaUcitaj() {
    const QString put = podaci_.tekst(QStringLiteral("lb_arhiva"));
    if (QFileInfo(put).isFile())
        arhivaObrazaca().odgodiUcitavanje(put);
    else
        arhivaObrazaca().isprazni();
}

// Edits reach Postavke while the dialog is open, so cancelling cannot simply discard them: the
// stored settings are read again over the changed values. A confirmed dialog writes them out
// instead.
void TfPodaci::Popuni() {
    if (FormModal())
        podaci_.SpremiIni();
    else
        podaci_.CitajIni();
}

// The base class handles the event first, then the contents are refreshed. This happens at every
// show, so backups made while the window was hidden appear in the grid.
void TfPodaci::showEvent(QShowEvent* event) {
    Prozor::showEvent(event);
    FormActivate();
}

void TfPodaci::FormActivate() {
    // Paths and names are often longer than their fields: show their start.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->setCursorPosition(0);
    PovezniceOsvjezi();
    PricuvaPopuni();
}

// Fills the grid in Postavke that sg_pricuvaView_ displays, so no separate step hands the rows to
// the view.
void TfPodaci::PricuvaPopuni() {
    pricuva::PricuvaPopuni(podaci_.sg_pricuva, paths::MapaPricuve());
}

// Unpacks the archive of the selected grid row. Row 0 and a missing selection count as no choice,
// and so does an empty name in column 2; in these cases nothing happens.
void TfPodaci::Button4Click() {
    const int red = sg_pricuvaView_->currentRealRow();
    const QString ime = red > 0 ? podaci_.sg_pricuva.cell(2, red) : QString();
    if (ime.isEmpty()) return;
    const QString mapa = paths::MapaVracenePricuve();
    try {
        // Folder and name are joined without a separator between them, so one of the two has to
        // bring it. If unpacking throws an Error, the success message below is skipped and the
        // error is shown instead.
        pricuva::VratiPricuvu(paths::MapaPricuve() + ime, mapa, napredakArhive(this, false));
        // On Linux the folder is no well-known drive root, so the user is told where it is.
        prikaziPoruku(QStringLiteral("Pričuva \"%1\" raspakirana je u mapu %2").arg(ime, mapa),
                      this);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

// Passes the choices on even when incomplete: day 0 stands for no day and id -1, from checkedId(),
// for no kind of document. Choosing Srijeda and "3. sve cesije" gives day 4 and id 2. Errors
// thrown by the replacement end in a message.
void TfPodaci::fcShapeBtn57Click() {
    const int dan = cb_pst_arhiva_->currentIndex() < 0 ? 0 : cb_pst_arhiva_->currentData().toInt();
    try {
        vracanjeKompenzacija_.Zamijeni(dan, rg_pst_arhiva_->checkedId(),
                                       paths::MapaArhivaKompenzacija(), paths::MapaKompenzacija());
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void TfPodaci::sb_pisaciClick() {
    // Cleared first so that repeated clicks do not list the printers twice. Clearing can also
    // report a change of row to lb_pisaciClick.
    lb_pisaci_->clear();
    lb_pisaci_->addItems(report::printerNames());
}

void TfPodaci::lb_pisaciClick(int red) {
    // The row is -1 when the list loses its current item; item() then returns null and the chosen
    // printer stays as it was.
    if (QListWidgetItem* item = lb_pisaci_->item(red))
        podaci_.postaviTekst(QStringLiteral("ed_pisac_PDF"), item->text());
}

// Creates a label and registers it in poveznice_ with no address yet. The caller must set
// poveznice_.back().adresa straight away, and PovezniceOsvjezi later gives the label its text.
QLabel* TfPodaci::link(const QString& ime, const QString& natpis, QWidget* stranica) {
    auto* l = new QLabel(stranica);
    l->setObjectName(ime);
    l->setTextFormat(Qt::RichText);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(l, &QLabel::linkActivated, this, [](const QString& adresa) {
        // The address comes from the label's text and is checked again at the click, before either
        // the installed handler or the desktop gets it.
        if (!MozeSeOtvoriti(adresa)) return;
        if (otvaranje())
            otvaranje()(adresa);
        else
            QDesktopServices::openUrl(QUrl(adresa));
    });
    poveznice_.push_back({l, natpis, {}});
    return l;
}

// Returns rich text: a link if the address can be opened, otherwise the bare caption. Both parts
// are escaped because the label interprets its text as HTML. Outer spaces are trimmed, and a space
// within the path becomes %20.
QString TfPodaci::natpisLinka(const QString& adresa, const QString& natpis) {
    if (!MozeSeOtvoriti(adresa)) return natpis.toHtmlEscaped();
    // Both values go in with a single arg() call. Chained calls would search the inserted address
    // again and could take one of its percent escapes for a place marker.
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(QUrl(adresa.trimmed()).toString(QUrl::FullyEncoded).toHtmlEscaped(),
             natpis.toHtmlEscaped());
}

// Replaces the opener for every link of the window; passing an empty function brings back the
// desktop's own.
void TfPodaci::postaviOtvaranjePoveznice(OtvaranjePoveznice o) {
    otvaranje() = std::move(o);
}

// Asks each entry for its address anew. An entry without an address function, or with an address
// that cannot be opened, shows a plain disabled caption and no tooltip, so the label always
// matches what a click would do.
void TfPodaci::PovezniceOsvjezi() {
    for (const Poveznica& p : poveznice_) {
        const QString adresa = p.adresa ? p.adresa() : QString();
        p.labela->setText(natpisLinka(adresa, p.natpis));
        p.labela->setEnabled(MozeSeOtvoriti(adresa));
        p.labela->setToolTip(MozeSeOtvoriti(adresa) ? adresa.trimmed() : QString());
    }
}

void TfPodaci::KopirajLink(int link) {
    const auto linkovi = linkoviMisljenja();
    // Guards the index because the list is fetched afresh here and not kept from the constructor.
    if (link < 0 || link >= static_cast<int>(linkovi.size())) return;
    const QString adresa = AdresaDatotekePrograma(s(linkovi[link].datoteka));
    // With no address the clipboard is left alone, so the user does not lose what was copied
    // before.
    if (!adresa.isEmpty()) QApplication::clipboard()->setText(adresa);
}

void TfPodaci::bt_TraziBazuClick() {
    trazenje_.bt_TraziBazuClick(dcb_->currentText());
}

// Brings the button and the list in line with the state of trazenje_. It runs on each signal of
// the search, so it has to be cheap and must not disturb the user's selection.
void TfPodaci::TrazenjePrikazi() {
    bt_TraziBazu_->setText(trazenje_.natpisGumba());
    QFont f = bt_TraziBazu_->font();
    f.setBold(trazenje_.podebljano());
    bt_TraziBazu_->setFont(f);
    // Remembered as text and before clear(), which deletes the items and with them the selection.
    const QString odabrani =
        lb_TraziBazu_->currentItem() ? lb_TraziBazu_->currentItem()->text() : QString();
    // The rows are rebuilt only when their number differs from the search's; a signal that merely
    // changes the button leaves the list and its scroll position untouched. After a rebuild the
    // earlier choice is found again by its exact text.
    if (lb_TraziBazu_->count() != trazenje_.lb_TraziBazu().size()) {
        lb_TraziBazu_->clear();
        lb_TraziBazu_->addItems(trazenje_.lb_TraziBazu());
        const auto nadjeni = lb_TraziBazu_->findItems(odabrani, Qt::MatchExactly);
        if (!odabrani.isEmpty() && !nadjeni.isEmpty()) lb_TraziBazu_->setCurrentItem(nadjeni[0]);
    }
}

void TfPodaci::Button1Click() {
    QListWidgetItem* item = lb_TraziBazu_->currentItem();
    // An item can be current without being selected, for example after Ctrl+click has deselected
    // it, so both are required before the location is changed.
    if (!item || !item->isSelected()) return;
    UbaciULokaciju(podaci_, item->text());
}

void TfPodaci::SpeedButton1Click() {
    // Takes the path from Postavke and not from the widget on the page.
    QApplication::clipboard()->setText(podaci_.tekst(QStringLiteral("de_baza")));
}

// Step 1 of the instructions on the page: the copied name is to be pasted in step 3. Using a
// copy-link action in between replaces it on the clipboard.
void TfPodaci::Button5Click() {
    QApplication::clipboard()->setText(podaci_.tekst(QStringLiteral("lb_misljenja_fxc")));
}

}  // namespace veltrano

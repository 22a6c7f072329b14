#include "forms/profit/pd_ipo/ui/pd_ipo_prozor.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/nalazi.h"
#include "common/osnovni_podaci.h"
#include "common/pdf_pisac.h"
#include "common/propisi_dobit.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_obveznik_ui.h"
#include "common/ui/pogledi_obrazaca.h"
#include "common/ui/poruka.h"
#include "common/ui/zajednicki_prozori.h"
#include "forms/profit/pd_ipo/pd_ipo_ispis.h"
#include "forms/profit/pd_ipo/ui/pd_ipo_kamate_prozor.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/controls/ui/control_widgets.h"
#include "platform/controls/ui/widget_factory.h"
#include "platform/grid/ui/sheet_keys_view.h"
#include "platform/grid/ui/sheet_view.h"

namespace veltrano {
namespace {

using namespace pd_ipo;

// The side buttons: name, caption, hint; the last opens the recent list.
constexpr const char16_t* kBocni[BrojStranica + 1][3] = {
    {u"fcShapeBtn6", u"Osnovni podaci", u"Stranica za unos osnovnih podataka"},
    {u"fcShapeBtn7", u"Točka I.1.", u"Prva stranica obrasca"},
    {u"fcButtonGroup5fcShapeBtn1", u"Točka I.2.", u"Druga stranica obrasca"},
    {u"fcButtonGroup5fcShapeBtn2", u"Točka II.1.", u"Treća stranica obrasca"},
    {u"fcButtonGroup5fcShapeBtn3", u"Točka II.2.", u"Četvrta stranica obrasca"},
    {u"fcButtonGroup5fcShapeBtn4", u"Zakon\r\nPravilnik\r\nUputa",
     u"Ovdje se mogu pronaći propisi i upute o obrascu"},
    {u"fcShapeBtn8", u"Obrasci (arhiva)",
     u"Ovdje se mogu otvoriti obrasci koje je program spremao"},
};

enum class Naredba {
    DodajOsobu,
    ObrisiOsobu,
    DodajRed,
    ObrisiRed,
    Spremi,
    Zalijepi,
    IzBaze,
    Euro,
    Kamate
};

// The buttons of a table's page: table, name, caption, hint, command.
struct GumbTablice {
    int tablica;
    const char16_t* ime;
    const char16_t* natpis;
    const char16_t* savjet;
    Naredba naredba;
};

const char16_t* const kDodajOsobu =
    u"Dodaj povezanu osobu\r\n1. Odabrati red s rednim brojem\r\n2. Kliknuti na \"Dodaj povezanu "
    u"osobu\" ";
const char16_t* const kObrisiOsobu =
    u"Obriši povezanu osobu\r\n1. Odabrati red s rednim brojem\r\n2. Kliknuti na \"Obriši povezanu "
    u"osobu\" ";
const char16_t* const kSpremiOsobu =
    u"Spremi odabrane podatke o osobi u memoriju\r\nMemoriraj podatke o osobi koja se često "
    u"pojavljuje i \r\nna gumb \"Strelica dolje\" napuni odabrani red.";
const char16_t* const kZalijepiOsobu =
    u"Zalijepi ili prenesi spremljene podatke o osobi u odabrani red";
const char16_t* const kIzBaze =
    u"Dodaj iz baze:\r\n- Naziv / ime i prezime vjerovnika\r\n- OIB\r\n- Sjedište / "
    u"prebivalište\r\n- Država";
const char16_t* const kKamate =
    u"Tablični izračun kamata\r\n>>>>>>>>>>>>>>\r\n1. automatski unos početnog stanja iz navedenih "
    u"podataka (iznos potraživanja, datum, kamatne stope)\r\n1. u tablici se mogu unijeti svi "
    u"pojedinačni iznosi i datumi povrata\r\n2. automatski  izračun kamata na temelju unijetih "
    u"povrata";

const GumbTablice kGumbi[] = {
    {0, u"fcButtonGroup2fcShapeBtn1", u"Dodaj vjerovnika",
     u"Dodaj novog vjerovnika na kraju (ispred \"Sveukupno\")", Naredba::DodajOsobu},
    {0, u"fcButtonGroup2fcShapeBtn2", u"Obriši vjerovnika",
     u"Obriši odabranog vjerovnika.\r\nOdabir je ispravan ako je odabrana bilo koja ćelija u "
     u"redu s rednim brojem. ",
     Naredba::ObrisiOsobu},
    {0, u"fcButtonGroup2fcShapeBtn3", u"Dodaj obvezu",
     u"Dodaj obvezu\r\nDodaje novi red ispred reda s Ukupno\r\n1. Označiti red s rednim "
     u"brojem\r\n2. Kliknuti na \"Dodaj obvezu\"",
     Naredba::DodajRed},
    {0, u"fcButtonGroup2fcShapeBtn8", u"Obriši red", u"Obriši odabrani red.", Naredba::ObrisiRed},
    {0, u"fcButtonGroup2fcShapeBtn6", u"Memoriraj", kSpremiOsobu, Naredba::Spremi},
    {0, u"fcButtonGroup2fcShapeBtn7", u"Zalijepi", kZalijepiOsobu, Naredba::Zalijepi},
    {0, u"fcButtonGroup2fcShapeBtn5", u"Iz baze", kIzBaze, Naredba::IzBaze},
    {0, u"fcButtonGroup2fcShapeBtn9", u"€", u"", Naredba::Euro},
    {0, u"fcButtonGroup2fcShapeBtn4", u"Tablični izračun kamata", kKamate, Naredba::Kamate},

    {1, u"fcShapeBtn10", u"Dodaj povezanu osobu", kDodajOsobu, Naredba::DodajOsobu},
    {1, u"fcShapeBtn11", u"Obriši povezanu osobu", kObrisiOsobu, Naredba::ObrisiOsobu},
    {1, u"fcButtonGroup7fcShapeBtn1", u"Dodaj potraživanje",
     u"Dodaj potraživanje\r\nDodaje novi red ispred reda s Ukupno\r\n1. Označiti red s rednim "
     u"brojem\r\n2. Kliknuti na \"Dodaj potraživanje\"",
     Naredba::DodajRed},
    {1, u"fcButtonGroup7fcShapeBtn2", u"Obriši potraživanje",
     u"Obriši potraživanje\r\nBriše zadnji red prije Ukupno.\r\n1. Označiti red s rednim "
     u"brojem\r\n2. Kliknuti \"Obriši potraživanje\"",
     Naredba::ObrisiRed},
    {1, u"fcButtonGroup7fcShapeBtn4", u"Memoriraj", kSpremiOsobu, Naredba::Spremi},
    {1, u"fcButtonGroup7fcShapeBtn5", u"Zalijepi", kZalijepiOsobu, Naredba::Zalijepi},
    {1, u"fcButtonGroup7fcShapeBtn3", u"Iz baze", kIzBaze, Naredba::IzBaze},
    {1, u"fcButtonGroup7fcShapeBtn7", u"€", u"Konvertiraj kune u eure u cijeloj tablici.",
     Naredba::Euro},
    {1, u"fcButtonGroup7fcShapeBtn6", u"Tablični izračun kamata", kKamate, Naredba::Kamate},

    {2, u"fcShapeBtn1", u"Dodaj povezanu osobu", kDodajOsobu, Naredba::DodajOsobu},
    {2, u"fcShapeBtn2", u"Obriši povezanu osobu", kObrisiOsobu, Naredba::ObrisiOsobu},
    {2, u"fcButtonGroup3fcShapeBtn2", u"Memoriraj", kSpremiOsobu, Naredba::Spremi},
    {2, u"fcButtonGroup3fcShapeBtn3", u"Zalijepi", kZalijepiOsobu, Naredba::Zalijepi},
    {2, u"fcButtonGroup3fcShapeBtn1", u"Iz baze", kIzBaze, Naredba::IzBaze},
    {2, u"fcButtonGroup3fcShapeBtn4", u"€", u"", Naredba::Euro},

    {3, u"fcShapeBtn3", u"Dodaj povezanu osobu", kDodajOsobu, Naredba::DodajOsobu},
    {3, u"fcShapeBtn5", u"Obriši povezanu osobu", kObrisiOsobu, Naredba::ObrisiOsobu},
    {3, u"fcButtonGroup4fcShapeBtn3", u"Memoriraj", kSpremiOsobu, Naredba::Spremi},
    {3, u"fcButtonGroup4fcShapeBtn4", u"Zalijepi", kZalijepiOsobu, Naredba::Zalijepi},
    {3, u"fcButtonGroup4fcShapeBtn2", u"Iz baze", kIzBaze, Naredba::IzBaze},
    {3, u"fcButtonGroup4fcShapeBtn5", u"€", u"Kune u eure u cijeloj tablici.", Naredba::Euro},
};

QString savjet(const char16_t* t) {
    return QString::fromUtf16(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The law page: the issues of the profit-tax act and of its ordinance in the
// official gazette "Narodne novine", and the tax administration's form.
QString tekstZakona() {
    return QStringLiteral(
               "<h3>Zakon o porezu na dobit</h3>"
               "<p>Narodne novine, br. %1.</p>"
               "<h3>Pravilnik o porezu na dobit</h3>"
               "<p>Narodne novine, br. %2.</p>"
               "<p>Izdanja su objavljena na <a href=\"https://narodne-novine.nn.hr/\">"
               "narodne-novine.nn.hr</a>.</p>"
               "<h3>Obrazac PD-IPO</h3>"
               "<p>Izvješće o poslovnim događajima s povezanim osobama prilog je Pravilnika o "
               "porezu na dobit; obrazac i upute objavljuje Porezna uprava na "
               "<a href=\"https://www.porezna-uprava.hr/\">porezna-uprava.hr</a>.</p>"
               "<p><i>Izvor: Narodne novine, službeni list Republike Hrvatske.</i></p>")
        .arg(QString::fromUtf16(propisi::kZakonODobiti),
             QString::fromUtf16(propisi::kPravilnikODobiti));
}

}  // namespace

Tfr_pd_ipo::Tfr_pd_ipo(const OpisObrasca& opis, QWidget* parent) : ProzorObrasca(opis, parent) {
    motor_ = std::make_unique<PdIpo>(kontrole());
    connect(motor_.get(), &PdIpo::poruka, this,
            [this](const QString& p) { prikaziPoruku(p, this); });
    opisDokumenta_ = motor_->opisDokumenta();
    postaviZaglavlje(-1, PdIpo::zaglavlje());

    // "Kontrola unosa" stands in the tool bar beside the frame's buttons.
    auto* kontrola = new QToolButton(fcButtonGroup1());
    kontrola->setObjectName(QStringLiteral("fcButtonGroup1fcShapeBtn1"));
    kontrola->setText(QStringLiteral("Kontrola unosa"));
    kontrola->setToolTip(QStringLiteral("Kontrola unosa"));
    connect(kontrola, &QToolButton::clicked, this, &Tfr_pd_ipo::KontrolaUnosa);
    fcButtonGroup1()->addWidget(kontrola);

    auto* bocna = new QToolBar(QStringLiteral("Stranice"), this);
    bocna->setObjectName(QStringLiteral("fcButtonGroup5"));
    bocna->setMovable(false);
    addToolBar(Qt::LeftToolBarArea, bocna);
    for (int i = 0; i <= BrojStranica; ++i) {
        auto* b = new QPushButton(savjet(kBocni[i][1]), bocna);
        b->setObjectName(QString::fromUtf16(kBocni[i][0]));
        b->setToolTip(QString::fromUtf16(kBocni[i][2]));
        b->setMinimumWidth(120);
        bocna->addWidget(b);
        bocni_[static_cast<size_t>(i)] = b;
        if (i < BrojStranica)
            connect(b, &QPushButton::clicked, this, [this, i] { postaviStranicu(i); });
        else
            connect(b, &QPushButton::clicked, this, [this] {
                try {
                    dokument().sg_obrasci_otvori_formu();
                } catch (const Error& e) {
                    prikaziGresku(e, this);
                }
            });
    }

    dodajStranicu(stranicaOsnovnih(), QStringLiteral("Osnovni podaci"));
    for (int i = 0; i < kBrojTablica; ++i)
        dodajStranicu(stranicaTablice(i), QString::fromUtf16(motor_->opis(i).oznaka));
    dodajStranicu(stranicaZakona(), QStringLiteral("Zakon"));

    pb_ = new QProgressBar(this);
    pb_->setObjectName(QStringLiteral("pb"));
    pb_->setRange(0, 100);
    pb_->setValue(0);
    dodajIspodStranica(pb_);

    postaviVelicinu(QSize(opis.sirina, opis.visina));
    postaviStranicu(TsOsnovni);
    setWindowState(windowState() | Qt::WindowMaximized);
}

Tfr_pd_ipo::~Tfr_pd_ipo() {
    // The views go before the grids they show.
    delete centralWidget();
}

QWidget* Tfr_pd_ipo::stranicaOsnovnih() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("ts_osnovni"));
    auto* l = new QVBoxLayout(w);
    auto* naslov =
        new QLabel(QStringLiteral("IZVJEŠĆE O POSLOVNIM DOGAĐAJIMA S POVEZANIM OSOBAMA"), w);
    QFont f = naslov->font();
    f.setBold(true);
    naslov->setFont(f);
    l->addWidget(naslov);
    auto* forma = new QFormLayout;
    l->addLayout(forma);
    l->addStretch(1);
    const auto polje = [this, w](const QString& ime) {
        Control& c = kontrole().get(ime);
        QWidget* p = createControlWidget(c, w);
        sizeFieldWidget(p, c);
        PomakFokusa(p);
        return p;
    };
    const auto red = [&](const QString& natpis, std::initializer_list<QWidget*> dijelovi) {
        auto* h = new QHBoxLayout;
        for (QWidget* d : dijelovi) h->addWidget(d);
        h->addStretch(1);
        if (natpis.isEmpty()) {
            forma->addRow(QString(), h);
            return;
        }
        QLabel* lb = fieldLabel(natpis, w);
        lb->setBuddy(*dijelovi.begin());
        forma->addRow(lb, h);
    };
    const auto podnaslov = [&](const QString& tekst) {
        auto* p = new QLabel(tekst, w);
        QFont pf = p->font();
        pf.setBold(true);
        p->setFont(pf);
        forma->addRow(p);
    };
    podnaslov(QStringLiteral("POREZNI OBVEZNIK"));
    auto* osoba = polje(ob(4));
    if (auto* cb = qobject_cast<QCheckBox*>(osoba))
        cb->setText(QStringLiteral("Porezni obveznik je fizička osoba"));
    red(QString(), {osoba});
    red(QStringLiteral("Naziv"), {polje(ob(1))});
    red(QStringLiteral("Ime"),
        {polje(ob(2)), fieldLabel(QStringLiteral("Prezime"), w), polje(ob(3))});
    red(QStringLiteral("Mjesto / grad"), {polje(ob(5))});
    red(QStringLiteral("Ulica"),
        {polje(ob(6)), fieldLabel(QStringLiteral("Broj"), w), polje(ob(7))});
    red(QStringLiteral("OIB"), {polje(ob(8))});
    for (int n : {9, 10, 17}) polje(ob(n))->hide();
    auto* razdoblje = new QPushButton(QStringLiteral("01.01.20xx-31.12.20xx"), w);
    razdoblje->setObjectName(QStringLiteral("Button1"));
    razdoblje->setToolTip(QStringLiteral("Ubaci razdoblje \"od\" i \"do\""));
    connect(razdoblje, &QPushButton::clicked, this, [this] { motor_->Button1Click(); });
    red(QStringLiteral("RAZDOBLJE od"),
        {polje(ob(11)), fieldLabel(QStringLiteral("do"), w), polje(ob(12)), razdoblje});
    red(QStringLiteral("Područni ured"),
        {polje(QStringLiteral("cb_podrucni_ured")), polje(QStringLiteral("cb_ispostava"))});
    red(QStringLiteral("Područni ured"), {polje(ob(23))});
    red(QStringLiteral("Ispostava"),
        {polje(ob(24)), fieldLabel(QStringLiteral("Šifra ispostave"), w), polje(ob(22))});
    podnaslov(QStringLiteral("OBRAČUN SASTAVIO"));
    red(QStringLiteral("Ime"),
        {polje(ob(13)), fieldLabel(QStringLiteral("Prezime"), w), polje(ob(14))});
    red(QStringLiteral("E-mail"),
        {polje(ob(15)), fieldLabel(QStringLiteral("Tel"), w), polje(ob(16))});
    red(QStringLiteral("Sastavio (Ime i prezime)"), {polje(ob(21))});
    podnaslov(QStringLiteral("OSTALI PODACI"));
    red(QStringLiteral("Nadnevak primitka"), {polje(ob(18)), polje(QStringLiteral("nad_prim_dt"))});
    red(QStringLiteral("Vrijeme izrade"), {polje(ob(19))});
    red(QStringLiteral("Datum i vrijeme"), {polje(ob(20))});
    return w;
}

QWidget* Tfr_pd_ipo::stranicaTablice(int i) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("ts_") + QString::fromUtf16(motor_->opis(i).ime));
    auto* l = new QVBoxLayout(w);
    auto* gumbi = new QHBoxLayout;
    for (const GumbTablice& g : kGumbi) {
        if (g.tablica != i) continue;
        auto* b = new QPushButton(QString::fromUtf16(g.natpis), w);
        b->setObjectName(QString::fromUtf16(g.ime));
        b->setToolTip(savjet(g.savjet));
        gumbi->addWidget(b);
        switch (g.naredba) {
            case Naredba::DodajOsobu:
                connect(b, &QPushButton::clicked, this, [this, i] { dodajOsobu(i); });
                break;
            case Naredba::ObrisiOsobu:
                connect(b, &QPushButton::clicked, this, [this, i] { obrisiOsobu(i); });
                break;
            case Naredba::DodajRed:
                connect(b, &QPushButton::clicked, this, [this, i] { dodajRed(i); });
                break;
            case Naredba::ObrisiRed:
                connect(b, &QPushButton::clicked, this, [this, i] { obrisiRed(i); });
                break;
            case Naredba::Kamate:
                // The calculator's page I.1 or I.2 for this table.
                connect(b, &QPushButton::clicked, this,
                        [this, i] { fr_kamate().prikazi(i, this); });
                break;
            case Naredba::Spremi:
                connect(b, &QPushButton::clicked, this, [this, i] {
                    tablica(i)->endEdit();
                    motor_->spremiOsobu(i, tablica(i)->currentIndex().row());
                });
                break;
            case Naredba::Zalijepi:
                connect(b, &QPushButton::clicked, this, [this, i] {
                    tablica(i)->endEdit();
                    motor_->zalijepiOsobu(i, tablica(i)->currentIndex().row());
                });
                break;
            case Naredba::IzBaze:
                connect(b, &QPushButton::clicked, this, [this, i] { osobaIzBaze(i); });
                break;
            case Naredba::Euro:
                connect(b, &QPushButton::clicked, this, [this, i] {
                    tablica(i)->endEdit();
                    try {
                        motor_->uEure(i);
                    } catch (const Error& e) {
                        prikaziGresku(e, this);
                    }
                });
                break;
        }
    }
    gumbi->addStretch(1);
    l->addLayout(gumbi);
    if (motor_->opis(i).prviStupacReda > 0) {
        auto* kamate = new QLabel(
            QStringLiteral("<<<<<Za automatski izračun kamata koristite gumb \"Tablični izračun "
                           "kamata\""),
            w);
        kamate->setTextFormat(Qt::PlainText);
        l->addWidget(kamate);
    }
    auto* v = new SheetView(&motor_->tablica(i), w);
    v->setObjectName(QString::fromUtf16(motor_->opis(i).ime));
    auto greska = [this](const QString& poruka) { prikaziGresku(Error(poruka), this); };
    connect(v, &SheetView::editFailed, this, greska);
    auto* del = new SheetDeleteKey(v, brisanje(motor_->opis(i)));
    connect(del, &SheetDeleteKey::failed, this, greska);
    pogledi_[static_cast<size_t>(i)] = v;
    l->addWidget(v, 1);
    return w;
}

QWidget* Tfr_pd_ipo::stranicaZakona() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("ts_zakon"));
    auto* l = new QVBoxLayout(w);
    auto* t = new QTextBrowser(w);
    t->setObjectName(QStringLiteral("re_zakon"));
    t->setReadOnly(true);
    t->setOpenExternalLinks(true);
    t->setHtml(tekstZakona());
    l->addWidget(t);
    return w;
}

void Tfr_pd_ipo::postaviStranicu(int stranica) {
    ProzorObrasca::postaviStranicu(stranica);
    if (stranica != TsOsnovni || !motor_) return;
    const bool osoba = kontrole().get<CheckBoxControl>(ob(4)).checked();
    kontrole().get(ob(osoba ? 2 : 1)).requestFocus();
}

int Tfr_pd_ipo::prikazanaTablica() const {
    const int s = aktivnaStranica();
    return s >= TsI1 && s <= TsII2 ? s - TsI1 : -1;
}

void Tfr_pd_ipo::naRed(int i, int red) {
    tablica(i)->goToCell(motor_->opis(i).kljuc, red);
    tablica(i)->setFocus();
}

void Tfr_pd_ipo::bt_noviClick() {
    for (SheetView* v : pogledi_) v->endEdit();
    motor_->bt_noviClick();
    dokument().sd_spremi.FileName.clear();
    setWindowTitle(QStringLiteral("Obrazac PD-IPO - Novi"));
}

void Tfr_pd_ipo::bt_klijentiClick() {
    ProzorObrasca::bt_klijentiClick();
    try {
        UrediIzPolja(kontrole(), PdIpo::zaglavlje().obveznik);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_pd_ipo::bt_xmlClick() {
    for (SheetView* v : pogledi_) v->endEdit();
    pb_->setValue(50);
    try {
        if (const QStringList izostavljeno = motor_->XmlIzostavljeno();
            !izostavljeno.isEmpty() &&
            !pitajOkCancel(QStringLiteral("XML"),
                           izostavljeno.join(u'\n') +
                               QStringLiteral("\n\nTi podaci neće biti u XML datoteci. Nastaviti?"),
                           this)) {
            pb_->setValue(0);
            return;
        }
        xml::XmlPredlozak predlozak =
            xml::XmlPredlozak::ucitaj(QStringLiteral("ObrazacPD_IPO_2016.xml"));
        pb_->setValue(70);
        const xml::XmlPredlozak d = motor_->XmlDokument(std::move(predlozak));
        pb_->setValue(90);
        DatotecniDijalog sd;
        sd.InitialDir = postavkeDokumenta().mapaSpremanja;
        sd.Filter = XmlFilter();
        sd.DefaultExt = ekstenzijaFiltera(sd.Filter);
        sd.FileName = motor_->nazivXml();
        sd.pitajZamjenu = true;
        xml::spremiXml(
            d,
            [&] {
                const QString put = pokaziDijalog(true, sd, this);
                // A name typed without extension gets the filter's.
                if (put.isEmpty() || !QFileInfo(put).suffix().isEmpty()) return put;
                return QString(put + u'.' + sd.DefaultExt);
            },
            [this](const QString&) {
                prikaziPoruku(QStringLiteral("Uspješno kreirana XML datoteka."), this);
            });
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
    pb_->setValue(100);
}

report::Report& Tfr_pd_ipo::pripremiIspis() {
    for (SheetView* v : pogledi_) v->endEdit();
    if (!rp_pd_ipo_) {
        rp_pd_ipo_ = rp_pd_ipo();
        rp_pd_ipo_->beforePrint = [this](report::Report& r) { rp_pd_ipoBeforePrint(r, *motor_); };
    }
    return *rp_pd_ipo_;
}

void Tfr_pd_ipo::bt_ispisClick() {
    try {
        pdfPisac().bt_ispisClick(pripremiIspis(), postavkeIspisa(), this);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_pd_ipo::bt_pdfClick() {
    try {
        report::Report& r = pripremiIspis();
        PdfPisac& p = pdfPisac();
        p.ZaPdf = true;
        if (!p.pdf_ispis(postavkeIspisa(), this)) return;
        p.naMeduspremnik(PdfPutanja(postavkeIspisa().mapaSpremanja, PdfNazivNoviji(kontrole())));
        // The document's own name stays on the clipboard.
        p.naMeduspremnik(PdfNazivDokumenta(kontrole()));
        p.ispisi(r, this);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_pd_ipo::KontrolaUnosa() {
    for (SheetView* v : pogledi_) v->endEdit();
    try {
        const QStringList nalazi = motor_->KontrolaUnosa();
        Nalazi& popis = zajednickiNalazi();
        popis.ocisti();
        // A table's entry ends with its last dashes' line break.
        for (const QString& n : nalazi)
            popis.dodajTekst(n.endsWith(QStringLiteral("\r\n")) ? n.chopped(2) : n);
        if (nalazi.isEmpty()) popis.dodajTekst(QStringLiteral("Kontrola nije našla grešku."));
        fr_joppd_kontrole().prikazi();
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_pd_ipo::bt_goreClick() {
    const int i = prikazanaTablica();
    if (i < 0) return;
    tablica(i)->goToCell(1, kPrviRed);
    tablica(i)->setFocus();
}

void Tfr_pd_ipo::bt_doljeClick() {
    const int i = prikazanaTablica();
    if (i < 0) return;
    tablica(i)->goToCell(1, motor_->tablica(i).grid().rowCount() - 1);
    tablica(i)->setFocus();
}

void Tfr_pd_ipo::osobaIzBaze(int i) {
    tablica(i)->endEdit();
    const int red = tablica(i)->currentIndex().row();
    if (!motor_->redZaKlijenta(i, red)) return;
    if (const std::optional<TKlijent> k = odaberiKlijenta(this)) motor_->klijentUOsobu(i, red, *k);
    tablica(i)->fitRowHeights();
}

void Tfr_pd_ipo::dodajOsobu(int i) {
    tablica(i)->endEdit();
    motor_->dodajOsobu(i);
}

void Tfr_pd_ipo::obrisiOsobu(int i) {
    tablica(i)->endEdit();
    try {
        motor_->obrisiOsobu(i, tablica(i)->currentIndex().row());
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
    tablica(i)->viewport()->update();
}

void Tfr_pd_ipo::dodajRed(int i) {
    tablica(i)->endEdit();
    try {
        if (const int r = motor_->dodajRed(i, tablica(i)->currentIndex().row()); r >= 0)
            naRed(i, r);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_pd_ipo::obrisiRed(int i) {
    tablica(i)->endEdit();
    try {
        if (const int r = motor_->obrisiRed(i, tablica(i)->currentIndex().row()); r >= 0)
            naRed(i, r);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void registriraj_pd_ipo_ui(RegistarPogleda& r) {
    r.dodaj(kFormaPdIpo, [](const OpisObrasca& o) {
        // The window builds its own pages; the descriptor's page only names it.
        OpisObrasca vlastiti = o;
        vlastiti.stranice.clear();
        return new Tfr_pd_ipo(vlastiti);
    });
    r.dodajPomocni(QStringLiteral("fr_kamate"), [] { return &fr_kamate(); });
}

}  // namespace veltrano

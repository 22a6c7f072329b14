#include "forms/profit/pd_2024/ui/pd_2024_prozor.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/identifikatori.h"
#include "common/nalazi.h"
#include "common/propisi_dobit.h"
#include "common/sifre/odabir_sifre.h"
#include "common/sifre/ui/uvoz_prozor.h"
#include "common/ui/pogledi_obrazaca.h"
#include "common/ui/poruka.h"
#include "common/ui/zajednicki_prozori.h"
#include "common/xml/control_value_source.h"
#include "forms/profit/pd_2024/pd_2024_izracun.h"
#include "forms/profit/pd_2024/pd_2024_kontrola.h"
#include "forms/profit/pd_2024/pd_2024_xml.h"
#include "platform/base/error.h"
#include "platform/controls/ui/control_widgets.h"
#include "platform/controls/ui/widget_factory.h"
#include "platform/grid/ui/sheet_keys_view.h"
#include "platform/grid/ui/sheet_view.h"
#include "platform/report/report.h"

namespace veltrano {
namespace {

using namespace pd;

QString ob(int n) {
    return QStringLiteral("ob_") + QString::number(n);
}

// The side buttons: caption, hint.
constexpr const char16_t* kBocni[6][2] = {
    {u"Osnovni podaci", u"Stranica za unos osnovnih podataka"},
    {u"Obrazac", u"Stranica obrasca"},
    {u"Prijenos gubitka", u""},
    {u"Rashodi darovanja", u""},
    {u"Zakon\r\nPravilnik\r\nUputa", u""},
    {u"Obrasci (arhiva)", u"Ovdje se mogu otvoriti obrasci koje je program spremao"},
};

// The law page: the acts the return follows, as published in the official
// gazette "Narodne novine".
QString tekstZakona() {
    return QStringLiteral(
               "<h3>Zakon o porezu na dobit</h3>"
               "<p>Narodne novine, br. %1.</p>"
               "<h3>Pravilnik o porezu na dobit</h3>"
               "<p>Narodne novine, br. %2.</p>"
               "<h3>Uputa za popunjavanje obrasca PD</h3>"
               "<p>Obrazac PD je prilog Pravilnika o porezu na dobit; upute za njegovo "
               "popunjavanje objavljuje Porezna uprava uz obrazac za porezno razdoblje 2024.</p>"
               "<p><i>Izvor: Narodne novine, službeni list Republike Hrvatske.</i></p>")
        .arg(QString::fromUtf16(propisi::kZakonODobiti),
             QString::fromUtf16(propisi::kPravilnikODobiti));
}

QLabel* naslovStranice(const QString& tekst, QWidget* roditelj) {
    auto* l = new QLabel(tekst, roditelj);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}

}  // namespace

const VarijantaProzoraPd& prozorPd2024() {
    static const VarijantaProzoraPd v{
        varijantaPd2024(),
        ispisPd2024(),
        xmlPd2024(),
        QStringLiteral("PD - Novi"),
        QStringLiteral("Obrazac"),
        QStringLiteral(
            "IX. PREGLED NEISKORIŠTENIH PRAVA NA PRIJENOS GUBITKA PREMA GODINAMA NASTANKA"),
        QStringLiteral("X. RASHODI DAROVANJA"),
        QStringLiteral("Preneseni porezni gubitak:"),
        QStringLiteral("Porezna stopa:"),
        true,
        false,
    };
    return v;
}

Tfr_pd_2017::Tfr_pd_2017(const OpisObrasca& opis, const VarijantaProzoraPd& varijanta,
                         QWidget* parent)
    : ProzorObrasca(opis, parent), varijanta_(varijanta) {
    motor_ = std::make_unique<Pd2024>(kontrole(), varijanta_.motor);
    opisDokumenta_ = motor_->opisDokumenta();
    // The help menu is hidden; its item's F1 still opens the guide.
    for (QAction* a : menuBar()->actions())
        if (a->text() == QStringLiteral("&Pomoć")) a->setVisible(false);
    // A document read whole whose return cannot be computed says why.
    opisDokumenta_.nakonOtvaranja = [this] {
        if (const QString p = motor_->porukaOtvaranja(); !p.isEmpty()) prikaziPoruku(p, this);
    };
    postaviZaglavlje(-1, Pd2024::zaglavlje());

    // The extra buttons of the tool bar.
    QToolBar* alatna = fcButtonGroup1();
    auto dodajGumb = [this, alatna](const char* ime, const QString& natpis, const QString& savjet,
                                    void (Tfr_pd_2017::*radnja)()) {
        auto* b = new QToolButton(alatna);
        b->setObjectName(QString::fromLatin1(ime));
        b->setText(natpis);
        b->setToolTip(savjet);
        if (radnja) connect(b, &QToolButton::clicked, this, radnja);
        alatna->addWidget(b);
        return b;
    };
    dodajGumb("fcButtonGroup1fcShapeBtn2", QStringLiteral("<<"),
              QStringLiteral("Idi na početak tablice obrasca"), &Tfr_pd_2017::fcShapeBtn2Click);
    dodajGumb("fcButtonGroup1fcShapeBtn3", QStringLiteral(">>"),
              QStringLiteral("Idi na kraj tablice obrasca"), &Tfr_pd_2017::fcShapeBtn3Click);
    dodajGumb("fcButtonGroup1fcShapeBtn1", QStringLiteral("K"), QStringLiteral("Kontrola obrasca"),
              &Tfr_pd_2017::KontrolaObrasca);

    // The side buttons change the pages, whose tabs are hidden.
    auto* bocna = new QToolBar(QStringLiteral("Stranice"), this);
    bocna->setObjectName(QStringLiteral("fcButtonGroup2"));
    bocna->setMovable(false);
    addToolBar(Qt::LeftToolBarArea, bocna);
    for (int i = 0; i < 6; ++i) {
        auto* b = new QPushButton(QString::fromUtf16(kBocni[i][0]), bocna);
        b->setObjectName(QStringLiteral("bt_stranica_") + QString::number(i));
        b->setToolTip(QString::fromUtf16(kBocni[i][1]));
        b->setMinimumWidth(130);
        bocna->addWidget(b);
        bocni_[static_cast<size_t>(i)] = b;
        if (i < 5)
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
    dodajStranicu(stranicaObrasca(), varijanta_.natpisObrasca);
    dodajStranicu(stranicaGubitka(), QStringLiteral("Prijenos gubitka"));
    dodajStranicu(stranicaDarovanja(), QStringLiteral("Rashodi darovanja"));
    dodajStranicu(stranicaZakona(), QStringLiteral("Zakon"));
    auto* radna = new QWidget;
    radna->setObjectName(QStringLiteral("ts_radna"));
    auto* mm = new QPlainTextEdit(radna);
    mm->setObjectName(QStringLiteral("mm"));
    mm->hide();
    dodajStranicu(radna, QStringLiteral("Radna"));

    postaviVelicinu(QSize(opis.sirina, opis.visina));
    postaviStranicu(TsOsnovni);
}

Tfr_pd_2017::~Tfr_pd_2017() {
    // The views go before the grids and controls they show.
    delete centralWidget();
}

QWidget* Tfr_pd_2017::stranicaOsnovnih() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("ts_osnovni"));
    auto* forma = new QFormLayout(w);
    auto polje = [this, w](const QString& ime) {
        Control& c = kontrole().get(ime);
        QWidget* p = createControlWidget(c, w);
        sizeFieldWidget(p, c);
        PomakFokusa(p);
        return p;
    };
    auto red = [&](const QString& natpis, std::initializer_list<QWidget*> dijelovi) {
        auto* h = new QHBoxLayout;
        for (QWidget* d : dijelovi) h->addWidget(d);
        h->addStretch(1);
        if (natpis.isEmpty()) {
            forma->addRow(QString(), h);
            return;
        }
        QLabel* l = fieldLabel(natpis, w);
        l->setBuddy(*dijelovi.begin());
        forma->addRow(l, h);
    };
    auto* sb_nkd = new QPushButton(QStringLiteral("NKD"), w);
    sb_nkd->setObjectName(QStringLiteral("sb_nkd"));
    sb_nkd->setToolTip(QStringLiteral("Popuni iz NKD 2007"));
    connect(sb_nkd, &QPushButton::clicked, this, &Tfr_pd_2017::sb_nkdClick);
    auto* brisi = new QPushButton(QStringLiteral("X"), w);
    brisi->setObjectName(QStringLiteral("SpeedButton1"));
    brisi->setToolTip(QStringLiteral("Obriši oznaku"));
    connect(brisi, &QPushButton::clicked, this, [this] { motor_->SpeedButton1Click(); });

    red(QStringLiteral("Godina:"), {polje(QStringLiteral("cb_godine"))});
    red(QStringLiteral("Razdoblje od:"), {polje(QStringLiteral("dePgOd")), polje(ob(4))});
    red(QStringLiteral("Razdoblje do:"), {polje(QStringLiteral("dePgDo")), polje(ob(5))});
    red(QStringLiteral("Područni ured:"),
        {polje(QStringLiteral("cb_podrucni_ured")), polje(QStringLiteral("cb_ispostava"))});
    for (int n : {1, 2, 3}) polje(ob(n))->hide();
    red(QStringLiteral("Naziv:"), {polje(ob(6))});
    red(QStringLiteral("OIB:"), {polje(ob(7))});
    auto* osoba = polje(ob(10));
    if (auto* cb = qobject_cast<QCheckBox*>(osoba))
        cb->setText(QStringLiteral("Porezni obveznik je fizička osoba"));
    red(QString(), {osoba});
    red(QStringLiteral("Ime:"), {polje(ob(8))});
    red(QStringLiteral("Prezime:"), {polje(ob(9))});
    red(QStringLiteral("Naselje:"), {polje(ob(11))});
    red(QStringLiteral("Ulica i kućni broj:"), {polje(ob(12)), polje(ob(13))});
    red(QStringLiteral("Broj zaposlenih na osnovi stvarnih sati rada (cijeli broj) na kraju "
                       "poreznog razdoblja:"),
        {polje(ob(14))});
    red(QStringLiteral("Djelatnost:"), {polje(ob(21)), sb_nkd, polje(ob(22))});
    auto* likvidacija = polje(ob(23));
    if (auto* cb = qobject_cast<QCheckBox*>(likvidacija))
        cb->setText(QStringLiteral("Likvidacija"));
    auto* rjesenje = polje(ob(24));
    if (auto* cb = qobject_cast<QCheckBox*>(rjesenje))
        cb->setText(QStringLiteral("Rješenje PU o različitom razdoblju od kalendarskog"));
    red(QString(), {likvidacija, rjesenje});
    red(QStringLiteral("Oznaka:"), {polje(ob(25)), brisi});
    red(QStringLiteral("Nadnevak:"),
        {polje(QStringLiteral("deNadn")), polje(QStringLiteral("DateTimePicker1")), polje(ob(16))});
    red(QStringLiteral("Nadnevak i vrijeme izrade za ePoreznu:"), {polje(ob(15))});
    red(QStringLiteral("Sastavio (ime i prezime):"), {polje(ob(17))});

    // The OIB is checked when the field is left, an empty one too; the text stays.
    if (auto* oib = w->findChild<QLineEdit*>(ob(7)))
        connect(oib, &QLineEdit::editingFinished, this, [this, oib] {
            if (!OibIspravan(oib->text())) prikaziPoruku(QStringLiteral("OIB nije dobar!"), this);
        });
    // The box of a person gives the focus to the name fields that apply.
    connect(&kontrole().get(ob(10)), &Control::updated, this, [this, w] {
        const bool osoba = kontrole().get<CheckBoxControl>(ob(10)).checked();
        if (QWidget* f = w->findChild<QWidget*>(ob(osoba ? 8 : 6)); f && f->isVisible())
            f->setFocus();
    });
    return w;
}

QWidget* Tfr_pd_2017::stranicaObrasca() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("ts_obrazac"));
    auto* l = new QVBoxLayout(w);
    auto* gore = new QFormLayout;
    const auto polje = [this, w](int n) {
        Control& c = kontrole().get(ob(n));
        QWidget* p = createControlWidget(c, w);
        sizeFieldWidget(p, c);
        return p;
    };
    gore->addRow(varijanta_.natpisGubitka, polje(18));
    gore->addRow(varijanta_.natpisStope, polje(19));
    gore->addRow(QStringLiteral("Broj mjeseci poslovanja:"), polje(20));
    l->addLayout(gore);
    l->addWidget(pogled(0, w), 1);
    return w;
}

QWidget* Tfr_pd_2017::stranicaGubitka() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("ts_gubitak"));
    auto* l = new QVBoxLayout(w);
    l->addWidget(naslovStranice(varijanta_.naslovGubitka, w));
    auto* h = new QHBoxLayout;
    auto* automatski = createControlWidget(kontrole().get(QStringLiteral("cbAutomatski")), w);
    if (auto* cb = qobject_cast<QCheckBox*>(automatski))
        cb->setText(QStringLiteral("Automatski izračun"));
    h->addWidget(automatski);
    auto* euro = new QPushButton(QStringLiteral("€"), w);
    euro->setObjectName(QStringLiteral("Button8"));
    euro->setToolTip(QStringLiteral("Kune u eure, prijenosi gubitaka"));
    connect(euro, &QPushButton::clicked, this, &Tfr_pd_2017::Button8Click);
    h->addWidget(euro);
    euro->setVisible(varijanta_.euro);
    h->addStretch(1);
    l->addLayout(h);
    l->addWidget(pogled(1, w), 1);
    return w;
}

QWidget* Tfr_pd_2017::stranicaDarovanja() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("ts_darovanja"));
    auto* l = new QVBoxLayout(w);
    l->addWidget(naslovStranice(varijanta_.naslovDarovanja, w));
    l->addWidget(pogled(2, w), 1);
    return w;
}

QWidget* Tfr_pd_2017::stranicaZakona() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("ts_zakon"));
    auto* l = new QVBoxLayout(w);
    auto* t = new QTextBrowser(w);
    t->setObjectName(QStringLiteral("re_zakon"));
    t->setReadOnly(true);
    t->setHtml(tekstZakona());
    l->addWidget(t);
    return w;
}

SheetView* Tfr_pd_2017::pogled(int list, QWidget* roditelj) {
    SheetGrid* s = motor_->listovi()[static_cast<size_t>(list)];
    auto* v = new SheetView(s, roditelj);
    v->setObjectName(QString::fromUtf16(list == 0   ? varijanta_.motor.oblik().ime
                                        : list == 1 ? oblikGubitka().ime
                                                    : oblikDarovanja().ime));
    v->setMinimumHeight(400);
    auto greska = [this](const QString& poruka) { prikaziGresku(Error(poruka), this); };
    connect(v, &SheetView::editFailed, this, greska);
    auto* del = new SheetDeleteKey(v, Pd2024::delete_(list, varijanta_.motor));
    connect(del, &SheetDeleteKey::failed, this, greska);
    pogledi_[static_cast<size_t>(list)] = v;
    return v;
}

void Tfr_pd_2017::bt_noviClick() {
    try {
        motor_->bt_noviClick();
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
    dokument().sd_spremi.FileName.clear();
    setWindowTitle(varijanta_.naslovNovog);
}

void Tfr_pd_2017::bt_otvoriClick() {
    // Opening leaves the caption as it was.
    const QString naslov = windowTitle();
    ProzorObrasca::bt_otvoriClick();
    setWindowTitle(naslov);
}

void Tfr_pd_2017::bt_klijentiClick() {
    ProzorObrasca::bt_klijentiClick();
    try {
        motor_->UrediIzPolja();
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_pd_2017::naCelijuObrasca(int list, int red) {
    SheetView* v = pogledi_[static_cast<size_t>(list)];
    v->goToCell(2, red);
    v->setFocus();
}

void Tfr_pd_2017::bt_naprijedClick() {
    const int s = aktivnaStranica();
    if (s < (varijanta_.naprijedZakon ? TsZakon : TsDarovanja)) postaviStranicu(s + 1);
    ScrollBox1()->verticalScrollBar()->setValue(0);
    if (aktivnaStranica() == TsObrazac) naCelijuObrasca(0, 2);
    if (aktivnaStranica() == TsGubitak && !varijanta_.naprijedZakon) naCelijuObrasca(1, 2);
}

void Tfr_pd_2017::bt_nazadClick() {
    const int s = aktivnaStranica();
    if (s > TsOsnovni) postaviStranicu(s - 1);
    ScrollBox1()->verticalScrollBar()->setValue(0);
}

void Tfr_pd_2017::fcShapeBtn2Click() {
    postaviStranicu(TsObrazac);
    naCelijuObrasca(0, 2);
}

void Tfr_pd_2017::fcShapeBtn3Click() {
    postaviStranicu(TsObrazac);
    naCelijuObrasca(0, varijanta_.motor.oblik().redaka - 1);
}

report::Report& Tfr_pd_2017::pripremiIspis() {
    if (!rp_obrazac_) {
        rp_obrazac_ = pd::rp_obrazac(varijanta_.ispis);
        rp_obrazac_->beforePrint = [this](report::Report& r) {
            rp_obrazacBeforePrint(r, varijanta_.ispis, kontrole(),
                                  {motor_->sg_obrazac().grid(), motor_->sg_obrazac_2().grid(),
                                   motor_->sgRashodiDar().grid()});
        };
    }
    return *rp_obrazac_;
}

void Tfr_pd_2017::bt_ispisClick() {
    try {
        pdfPisac().bt_ispisClick(pripremiIspis(), postavkeIspisa(), this);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_pd_2017::bt_pdfClick() {
    try {
        report::Report& r = pripremiIspis();
        PdfPisac& p = pdfPisac();
        p.ZaPdf = true;
        if (!p.pdf_ispis(postavkeIspisa(), this)) return;
        p.naMeduspremnik(PdfPutanja(postavkeIspisa().mapaSpremanja,
                                    PdfNazivNoviji(varijanta_.ispis, kontrole())));
        p.naMeduspremnik(PdfNazivDokumenta(varijanta_.ispis, kontrole()));
        p.ispisi(r, this);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_pd_2017::bt_xmlClick() {
    try {
        const XmlDatoteka d = XmlIzradi(xml::ControlValueSource(kontrole()), varijanta_.xml);
        DatotecniDijalog sd;
        sd.InitialDir = postavkeDokumenta().mapaSpremanja;
        sd.Filter = XmlFilter();
        sd.DefaultExt = ekstenzijaFiltera(sd.Filter);
        sd.FileName = d.naziv;
        sd.pitajZamjenu = true;
        xml::spremiXml(d.dokument, [&] {
            const QString put = pokaziDijalog(true, sd, this);
            // A name typed without extension gets the filter's.
            if (put.isEmpty() || !QFileInfo(put).suffix().isEmpty()) return put;
            return QString(put + u'.' + sd.DefaultExt);
        });
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_pd_2017::KontrolaObrasca() {
    try {
        Tfr_joppd_kontrole& prozor = fr_joppd_kontrole();
        NalaziUPopis(pd::KontrolaObrasca(kontrole()), zajednickiNalazi());
        prozor.prikazi();
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_pd_2017::Button8Click() {
    try {
        pd::Button8Click(*motor_);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_pd_2017::sb_nkdClick() {
    try {
        Tfr_uvoz& uvoz = fr_uvoz();
        if (!uvoz.FormModal(OdabirSifre::kNkd)) return;
        motor_->NkdUPolja(uvoz.odabir().odabrano(OdabirSifre::kNkdSifra),
                          uvoz.odabir().odabrano(OdabirSifre::kNkdNaziv));
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void registriraj_pd_2024_ui(RegistarPogleda& r) {
    r.dodaj(pd::kFormaPd, [](const OpisObrasca& o) {
        // The window builds its own pages; the descriptor's page only names
        // its document.
        OpisObrasca vlastiti = o;
        vlastiti.stranice.clear();
        return new Tfr_pd_2017(vlastiti);
    });
}

}  // namespace veltrano

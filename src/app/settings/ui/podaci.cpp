#include "app/settings/ui/podaci.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>
#include <QWidgetAction>
#include <algorithm>
#include <array>

#include "common/arhiva.h"
#include "common/formati.h"
#include "common/paths.h"
#include "common/ui/poruka.h"
#include "platform/base/error.h"
#include "platform/grid/ui/grid_view.h"
#include "platform/report/ui/render.h"
#include "platform/text/text.h"

namespace veltrano {

// How a field of the window is shown.
enum class VrstaPolja {
    Edit,        // one line of text
    Lozinka,     // text shown as dots
    Mapa,        // a folder, with a folder picker
    Baza,        // the client database file, with a picker of its folder
    Godina,      // a spin field of years
    Stopa,       // a rate with two decimals
    Datum,       // a date as text, with a date picker beside it
    Kvacica,     // a check box
    Radio,       // a radio button
    Redoslijed,  // the combo box of the document-name orders
    Labela,      // a path shown, not edited
    Tekst,       // a static text
};

struct PoljeProzora {
    int stranica;
    int stupac;  // 0 left, 1 right
    const char16_t* kontrola;
    const char16_t* natpis;
    VrstaPolja vrsta;
    const char16_t* strelica = nullptr;  // a hidden arrow that other windows show
};

namespace {

using P = VrstaPolja;

constexpr std::array<const char16_t*, 13> kStranice = {
    u"Softver", u"Servis",  u"Obrasci",   u"Ispis",  u"Upozorenje", u"Baza",         u"Knjige",
    u"PDF",     u"Pričuva", u"Mišljenja", u"Ostalo", u"JOPPD",      u"Kompenzacije",
};

const PoljeProzora kPolja[] = {
    {0, 0, u"de_Podaci", u"Mapa za spremanje ispunjenih obrazaca", P::Mapa},
    {0, 0, u"cb_arhiva", u"Arhiviranje DA/NE", P::Kvacica},
    {0, 0, u"",
     u"Kad je arhiviranje uključeno, pri zatvaranju programa u dnevnu pričuvu "
     u"spremaju se i obrasci iz mape za spremanje.",
     P::Tekst},
    {0, 0, u"lbIni", u"Datoteka postavki", P::Labela},
    {0, 0, u"lb_arhiva", u"Popis spremljenih obrazaca", P::Labela},

    {1, 0, u"ed_Firma", u"Naziv računovodstvenog servisa", P::Edit},
    {1, 0, u"ed_adresa", u"Ulica i kućni broj", P::Edit},
    {1, 0, u"ed_PBR_servis", u"Poštanski broj", P::Edit},
    {1, 0, u"ed_mjesto", u"Poštanski broj i mjesto", P::Edit},
    {1, 0, u"ed_OIB", u"OIB", P::Edit},
    {1, 0, u"ed_MB_servis", u"Matični broj", P::Edit},
    {1, 0, u"ed_sifDje", u"Šifra djelatnosti", P::Edit},
    {1, 0, u"ed_djelatnik", u"Djelatnik", P::Edit},
    {1, 0, u"ed_Voditelj", u"Voditelj računovodstva (ime i prezime)", P::Edit},
    {1, 1, u"ed_OsobaKontakt", u"Kontakt osoba", P::Edit},
    {1, 1, u"ed_385", u"Pozivni broj države", P::Edit},
    {1, 1, u"ed_pozivni", u"Pozivni broj (bez nule)", P::Edit},
    {1, 1, u"ed_Tel_servis", u"Telefon", P::Edit},
    {1, 1, u"ed_tel_xml", u"Telefon za XML", P::Edit},
    {1, 1, u"ed_fax_servis", u"Fax", P::Edit},
    {1, 1, u"ed_email", u"E-mail", P::Edit},

    {2, 0, u"se_godina", u"Godina obrazaca", P::Godina},
    {2, 0, u"ne_stopaPrireza", u"Stopa prireza (%)", P::Stopa},
    {2, 0, u"ed_poreznaUp", u"Područni ured Porezne uprave", P::Edit},
    {2, 0, u"ed_Ispostava_PU", u"Ispostava Porezne uprave", P::Edit},
    {2, 0, u"ed_Od_POD_BIL", u"Razdoblje izvještaja od", P::Datum},
    {2, 0, u"ed_Do_POD_BIL", u"Razdoblje izvještaja do", P::Datum},
    {2, 0, u"ed_datumIzrade", u"Datum izrade obrasca", P::Edit},
    {2, 0, u"ed_ObrtKomora", u"Područna obrtnička komora", P::Edit},
    {2, 0, u"ed_ObrtUdruzenje", u"Udruženje obrtnika", P::Edit},
    {2, 1, u"ed_kapetanija", u"Lučka kapetanija", P::Edit},
    {2, 1, u"ed_sjediste_kapetanije", u"Sjedište kapetanije", P::Edit},
    {2, 1, u"ed_tel_kapetanija", u"Telefon kapetanije", P::Edit},
    {2, 1, u"ed_porezni_zastupnik", u"Porezni zastupnik", P::Edit},
    {2, 1, u"ed_porZas_sjediste", u"Sjedište poreznog zastupnika", P::Edit},
    {2, 1, u"ed_OIB_pz", u"OIB poreznog zastupnika", P::Edit},
    {2, 1, u"ed_PZ_tel", u"Telefon poreznog zastupnika", P::Edit},
    {2, 1, u"ed_PZ_fax", u"Fax poreznog zastupnika", P::Edit},
    {2, 1, u"ed_PZ_email", u"E-mail poreznog zastupnika", P::Edit},

    {3, 0, u"rbIspisJednostranoOP", u"Jednostrani ispis", P::Radio},
    {3, 0, u"rbIspisObostranoOP", u"Obostrani ispis", P::Radio},

    {4, 0, u"",
     u"Program kod popunjavanja obrazaca automatski uzima podatke iz ovih postavki "
     u"i iz baze klijenata. Provjerite ih prije prvog popunjavanja.",
     P::Tekst},
    {4, 0, u"",
     u"Prije predaje obrasca Poreznoj upravi provjerite sve upisane podatke i "
     u"iznose te pokrenite kontrolu obrasca.",
     P::Tekst},
    {4, 0, u"",
     u"Ispunjene obrasce spremajte u mapu za spremanje obrazaca kako bi bili "
     u"uključeni u dnevnu pričuvu.",
     P::Tekst},

    {5, 0, u"de_baza", u"Lokacija baze klijenata (Baza.csv)", P::Baza, u"im_strelica_lokacija"},
    {5, 0, u"",
     u"Korisnici koji do sada nisu imali bazu klijenata neka gumbom pored lokacije "
     u"odaberu mapu u kojoj će biti dokument Baza.csv, po mogućnosti onu koja se "
     u"redovito kopira na drugi disk.",
     P::Tekst},

    {6, 0, u"",
     u"Knjiga primitaka i izdataka, knjiga prometa i evidencija radnog vremena "
     u"spremaju svoje podatke u zasebne mape s nazivima koji počinju s LMR_. "
     u"Te se mape spremaju u dnevnu pričuvu pri zatvaranju programa.",
     P::Tekst},

    {7, 0, u"ed_pisac_PDF", u"PDF pisač", P::Edit, u"sb_strelica_lijevo"},

    {9, 0, u"lb_misljenja_fxc",
     u"1. Kopirajte naziv datoteke koja treba sadržavati dokumente "
     u"s mišljenjima ",
     P::Labela},

    {10, 0, u"cb_DokIme", u"Redoslijed dijelova naziva dokumenta", P::Redoslijed},
    {10, 0, u"ed_posluzitelj_preuzimanja", u"Poslužitelj za preuzimanje (https://...)", P::Edit},
    {10, 0, u"ed_korisnik_preuzimanja", u"Korisničko ime za preuzimanje", P::Edit},
    {10, 0, u"ed_lozinka_preuzimanja", u"Lozinka za preuzimanje", P::Lozinka},

    {11, 0, u"de_joppd", u"Mapa za spremanje obrazaca JOPPD", P::Mapa},
};

QString s(const char16_t* t) {
    return QString::fromUtf16(t);
}

// Characters that the settings file cannot hold are refused as they are typed.
class Cp1250Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        return text::isCp1250(input) ? Acceptable : Invalid;
    }
};

QToolButton* strelica(const QString& ime, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(ime);
    b->setArrowType(Qt::LeftArrow);
    b->setAutoRaise(true);
    b->hide();
    return b;
}

QString dtpIme(const QString& kontrola) {
    return QStringLiteral("dtp_") + kontrola.mid(3);
}

TfPodaci*& jedini() {
    static TfPodaci* w = nullptr;
    return w;
}

}  // namespace

TfPodaci* fPodaci() {
    return jedini();
}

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

    std::array<QFormLayout*, 2> stupci[kStranice.size()] = {};
    std::array<QVBoxLayout*, kStranice.size()> stranice{};
    for (size_t i = 0; i < kStranice.size(); ++i) {
        auto* stranica = new QWidget(pageControl_);
        stranica->setObjectName(QStringLiteral("ts_") + QString::number(i));
        stranice[i] = new QVBoxLayout(stranica);
        auto* red = new QHBoxLayout;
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
        QWidget* stranica = pageControl_->widget(p.stranica);
        QWidget* w = napraviPolje(p, stranica);
        QFormLayout* forma = stupci[p.stranica][p.stupac];
        const bool cijeliRed = p.vrsta == P::Kvacica || p.vrsta == P::Radio || p.vrsta == P::Tekst;
        if (cijeliRed) {
            forma->addRow(w);
        } else {
            forma->addRow(new QLabel(s(p.natpis), stranica), w);
        }
        if (p.kontrola[0]) osvjezi(s(p.kontrola));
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
    connect(lb_pisaci_, &QListWidget::currentRowChanged, this, &TfPodaci::lb_pisaciClick);
    stranice[7]->insertWidget(0, sb_pisaci, 0, Qt::AlignLeft);
    stranice[7]->insertWidget(1, pdfUputa);
    stranice[7]->insertWidget(2, lb_pisaci_);

    // Page "Pričuva": the backup archives.
    auto* pricuva = new GridView(&podaci_.sg_pricuva, this);
    pricuva->setObjectName(QStringLiteral("sg_pricuva"));
    stranice[8]->addWidget(pricuva);

    // Page "Mišljenja".
    auto* Button5 = new QPushButton(QStringLiteral("Kopiranje naziva"), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    connect(Button5, &QPushButton::clicked, this, &TfPodaci::Button5Click);
    stranice[9]->addWidget(Button5, 0, Qt::AlignLeft);

    for (QVBoxLayout* l : stranice) l->addStretch(1);

    auto* gumbi = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    gumbi->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    gumbi->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(gumbi, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(gumbi, &QDialogButtonBox::rejected, this, &QDialog::reject);
    glavni->addWidget(gumbi);

    connect(&podaci_, &Postavke::promjena, this, &TfPodaci::osvjezi);
    resize(900, 560);
}

TfPodaci::~TfPodaci() {
    if (jedini() == this) jedini() = nullptr;
}

QWidget* TfPodaci::napraviPolje(const PoljeProzora& p, QWidget* stranica) {
    const QString ime = s(p.kontrola);
    Postavke* d = &podaci_;
    auto edit = [&](const QString& imeEdita) {
        auto* e = new QLineEdit(stranica);
        e->setObjectName(imeEdita);
        e->setValidator(new Cp1250Validator(e));
        connect(e, &QLineEdit::textEdited, this,
                [d, imeEdita](const QString& t) { d->postaviTekst(imeEdita, t); });
        osvjezavanje_.insert(imeEdita, [d, e, imeEdita] {
            if (e->text() == d->tekst(imeEdita)) return;
            e->setText(d->tekst(imeEdita));
            e->setCursorPosition(0);  // the start of a long text, not its end
        });
        return e;
    };
    auto uRedu = [&](std::initializer_list<QWidget*> dijelovi) {
        auto* okvir = new QWidget(stranica);
        auto* red = new QHBoxLayout(okvir);
        red->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : dijelovi) red->addWidget(w, w == *dijelovi.begin() ? 1 : 0);
        return okvir;
    };
    auto odabirMape = [&](const QString& imeGumba, std::function<void(const QString&)> odabrano) {
        auto* b = new QToolButton(stranica);
        b->setObjectName(imeGumba);
        b->setText(QStringLiteral("..."));
        connect(b, &QToolButton::clicked, this, [this, d, ime, odabrano] {
            const QFileInfo sada(d->tekst(ime));
            const QString pocetna = sada.isDir()                  ? sada.filePath()
                                    : sada.absoluteDir().exists() ? sada.absolutePath()
                                                                  : QString();
            const QString mapa = QFileDialog::getExistingDirectory(
                this, QStringLiteral("Odaberi direktorij"), pocetna);
            if (!mapa.isEmpty()) odabrano(mapa);
        });
        return b;
    };

    switch (p.vrsta) {
        case P::Edit:
        case P::Lozinka: {
            QLineEdit* e = edit(ime);
            if (p.vrsta == P::Lozinka) e->setEchoMode(QLineEdit::Password);
            if (!p.strelica) return e;
            return uRedu({e, strelica(s(p.strelica), stranica)});
        }
        case P::Mapa:
            return uRedu(
                {edit(ime), odabirMape(ime + QStringLiteral("_odaberi"),
                                       [d, ime](const QString& m) { d->postaviTekst(ime, m); })});
        case P::Baza: {
            QToolButton* de_baza_0 = odabirMape(QStringLiteral("de_baza_0"),
                                                [d](const QString& m) { d->de_baza_0Change(m); });
            de_baza_0->setToolTip(
                QStringLiteral("Odaberi direktorij u kojemu želiš da ti bude dokument "
                               "Baza.csv s podacima o klijentima."));
            return uRedu({edit(ime), de_baza_0, strelica(s(p.strelica), stranica)});
        }
        case P::Datum: {
            // A calendar button beside the text: the day clicked becomes the text.
            auto* dtp = new QToolButton(stranica);
            dtp->setObjectName(dtpIme(ime));
            dtp->setArrowType(Qt::DownArrow);
            dtp->setToolTip(QStringLiteral("Odaberi datum"));
            dtp->setPopupMode(QToolButton::InstantPopup);
            auto* izbornik = new QMenu(dtp);
            auto* kalendar = new QCalendarWidget(izbornik);
            kalendar->setObjectName(dtpIme(ime) + QStringLiteral("_kalendar"));
            kalendar->setFirstDayOfWeek(Qt::Monday);
            auto* akcija = new QWidgetAction(izbornik);
            akcija->setDefaultWidget(kalendar);
            izbornik->addAction(akcija);
            dtp->setMenu(izbornik);
            connect(kalendar, &QCalendarWidget::clicked, this,
                    [d, ime, izbornik](const QDate& datum) {
                        if (ime == u"ed_Od_POD_BIL")
                            d->dtp_Od_POD_BILChange(datum);
                        else
                            d->dtp_Do_POD_BILChange(datum);
                        izbornik->close();
                    });
            QLineEdit* e = edit(ime);
            osvjezavanje_[ime] = [kalendar, d, ime, staro = osvjezavanje_.value(ime)] {
                staro();
                const QDate datum = tekstUDatum(d->tekst(ime));
                if (datum.isValid()) kalendar->setSelectedDate(datum);
            };
            return uRedu({e, dtp});
        }
        case P::Godina: {
            auto* spin = new QSpinBox(stranica);
            spin->setObjectName(ime);
            spin->setRange(1900, 2199);
            connect(spin, &QSpinBox::valueChanged, this,
                    [d, ime](int g) { d->postaviTekst(ime, QString::number(g)); });
            osvjezavanje_.insert(ime, [spin, d, ime] {
                const QSignalBlocker blok(spin);
                spin->setValue(d->tekst(ime).toInt());
            });
            return spin;
        }
        case P::Stopa: {
            auto* spin = new QDoubleSpinBox(stranica);
            spin->setObjectName(ime);
            QLocale hr(QLocale::Croatian, QLocale::Croatia);
            hr.setNumberOptions(QLocale::OmitGroupSeparator);
            spin->setLocale(hr);
            spin->setDecimals(2);
            spin->setRange(0, 100);
            connect(spin, &QDoubleSpinBox::valueChanged, this, [d, ime](double v) {
                d->postaviTekst(ime, stopaUTekst(QString::number(v, 'f', 2)));
            });
            osvjezavanje_.insert(ime, [spin, d, ime] {
                const QSignalBlocker blok(spin);
                spin->setValue(stopaUTekst(d->tekst(ime)).replace(u',', u'.').toDouble());
            });
            return spin;
        }
        case P::Kvacica:
        case P::Radio: {
            QAbstractButton* b =
                p.vrsta == P::Kvacica
                    ? static_cast<QAbstractButton*>(new QCheckBox(s(p.natpis), stranica))
                    : new QRadioButton(s(p.natpis), stranica);
            b->setObjectName(ime);
            // The settings decide which radio button is ticked; both may be off.
            b->setAutoExclusive(false);
            const bool radio = p.vrsta == P::Radio;
            connect(b, &QAbstractButton::clicked, this, [this, d, ime, radio](bool da) {
                d->postaviOznaceno(ime, radio || da);
                osvjezi(ime);  // a second click on a radio button leaves it ticked
            });
            osvjezavanje_.insert(ime, [b, d, ime] { b->setChecked(d->oznaceno(ime)); });
            return b;
        }
        case P::Redoslijed: {
            auto* cb = new QComboBox(stranica);
            cb->setObjectName(ime);
            cb->addItems({QStringLiteral("Obrazac X_Naziv doo_Godina"),
                          QStringLiteral("Naziv doo_Godina_Obrazac X"),
                          QStringLiteral("Godina_Naziv doo_Obrazac X")});
            connect(cb, &QComboBox::activated, this,
                    [d, ime](int i) { d->postaviTekst(ime, QString::number(i)); });
            osvjezavanje_.insert(ime, [cb, d, ime] { cb->setCurrentIndex(d->tekst(ime).toInt()); });
            return cb;
        }
        case P::Labela: {
            auto* l = new QLabel(stranica);
            l->setObjectName(ime);
            l->setTextInteractionFlags(Qt::TextSelectableByMouse);
            osvjezavanje_.insert(ime, [l, d, ime] { l->setText(d->tekst(ime)); });
            return l;
        }
        case P::Tekst: {
            auto* l = new QLabel(s(p.natpis), stranica);
            l->setWordWrap(true);
            return l;
        }
    }
    return nullptr;
}

void TfPodaci::osvjezi(const QString& kontrola) {
    if (auto it = osvjezavanje_.constFind(kontrola); it != osvjezavanje_.constEnd()) (*it)();
}

QToolButton* TfPodaci::sb_strelica_lijevo() const {
    return findChild<QToolButton*>(QStringLiteral("sb_strelica_lijevo"));
}

QToolButton* TfPodaci::im_strelica_lokacija() const {
    return findChild<QToolButton*>(QStringLiteral("im_strelica_lokacija"));
}

void TfPodaci::FormCreate() {
    podaci_.FormCreate();
    ArhivaUcitaj();
    IkonePostavi();
}

void TfPodaci::ArhivaUcitaj() {
    const QString put = podaci_.tekst(QStringLiteral("lb_arhiva"));
    if (QFileInfo(put).isFile())
        arhivaObrazaca().odgodiUcitavanje(put);
    else
        arhivaObrazaca().isprazni();
}

void TfPodaci::Popuni() {
    if (FormModal())
        podaci_.SpremiIni();
    else
        podaci_.CitajIni();
}

void TfPodaci::showEvent(QShowEvent* event) {
    Prozor::showEvent(event);
    FormActivate();
}

void TfPodaci::FormActivate() {
    PricuvaPopuni();
}

void TfPodaci::sb_pisaciClick() {
    lb_pisaci_->clear();
    lb_pisaci_->addItems(report::printerNames());
}

void TfPodaci::lb_pisaciClick(int red) {
    if (QListWidgetItem* item = lb_pisaci_->item(red))
        podaci_.postaviTekst(QStringLiteral("ed_pisac_PDF"), item->text());
}

void TfPodaci::Button5Click() {
    QApplication::clipboard()->setText(podaci_.tekst(QStringLiteral("lb_misljenja_fxc")));
}

}  // namespace veltrano

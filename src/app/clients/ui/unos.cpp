#include "app/clients/ui/unos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/clients/ui/baza.h"
#include "common/nalazi.h"
#include "common/ui/poruka.h"
#include "common/ui/zajednicki_prozori.h"
#include "platform/base/error.h"
#include "platform/controls/ui/control_widgets.h"

namespace veltrano {
namespace {

QString savjetPolja(int broj) {
    switch (broj) {
        case TKlijent::Naziv:
            return QStringLiteral(
                "Ako je subjekt (obveznik) društvo:\r\n- naziv društva\r\n:::::::::::::::::\r\n"
                "Ako je subjekt (obveznik) osoba:\r\n- ne upisivati ništa");
        case TKlijent::Ime:
            return QStringLiteral(
                "Ako je subjekt (obveznik) društvo:\r\n- ime odgovorne osobe društva\r\n"
                ":::::::::::::::::\r\nAko je subjekt (obveznik) osoba:\r\n- upisati ime "
                "subjekta\r\n"
                "Automatski Naziv obveznika = prezime + ime");
        case TKlijent::Prezime:
            return QStringLiteral(
                "Ako je subjekt (obveznik) društvo:\r\n- prezime odgovorne osobe društva\r\n"
                ":::::::::::::::::\r\nAko je subjekt (obveznik) osoba:\r\n- upisati prezime "
                "subjekta\r\nAutomatski Naziv obveznika = prezime + ime");
        case TKlijent::Vrsta:
            return QStringLiteral(
                "Za društvo (obrt, udrugu) odaberite \"Društvo\": obrasci uzimaju naziv "
                "obveznika.\r\n"
                "Za fizičku osobu odaberite \"Osoba\": obrasci uzimaju ime i prezime.\r\n"
                "Oznaka se mijenja gumbom D/O.");
        case TKlijent::Rno:
            return QStringLiteral("Registar neprofitnih organizacija");
        default:
            return QString();
    }
}

QComboBox* birac(Control& c, QWidget* parent) {
    auto* w = static_cast<QComboBox*>(createControlWidget(c, parent));
    w->setPlaceholderText(QStringLiteral("Odabrati ..."));
    w->setMinimumWidth(180);
    return w;
}

}  // namespace

QGroupBox* Tfr_unos::dvaBiraca(const QString& naslov, const QString& prvi, Control& c1,
                               const QString& drugi, Control& c2) {
    auto* grupa = new QGroupBox(naslov, this);
    auto* l = new QFormLayout(grupa);
    l->addRow(prvi, birac(c1, grupa));
    l->addRow(drugi, birac(c2, grupa));
    return grupa;
}

Tfr_unos::Tfr_unos(Tfr_baza& baza, ReferentneTablice* tablice)
    : Prozor(QStringLiteral("fr_unos"), QStringLiteral("Unos"), &baza),
      baza_(baza),
      unos_(baza.baza(), tablice) {
    auto* glavni = new QVBoxLayout(this);
    auto* alati = new QToolBar(this);
    alati->setObjectName(QStringLiteral("fcButtonGroup1"));
    const struct {
        const char* ime;
        const char* natpis;
        const char* savjet;
        void (Tfr_unos::*klik)();
    } gumbi[] = {
        {"bt_novi", "&Novi", "Dodaj novog obveznika.", &Tfr_unos::bt_noviClick},
        {"bt_sljedeci", "Slje&deći", "Idi na idućega.", &Tfr_unos::bt_sljedeciClick},
        {"bt_prethodni", "&Prethodni", "Idi na prethodnog", &Tfr_unos::bt_prethodniClick},
        {"bt_promijeni", "Pro&mijeni", "Promijeni podatke odabranog obveznika",
         &Tfr_unos::bt_promijeniClick},
    };
    for (const auto& g : gumbi) {
        auto* b = new QToolButton(alati);
        b->setObjectName(QString::fromLatin1(g.ime));
        b->setText(QString::fromUtf8(g.natpis));
        b->setToolTip(QString::fromUtf8(g.savjet));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        alati->addWidget(b);
        connect(b, &QToolButton::clicked, this, g.klik);
    }
    glavni->addWidget(alati);

    auto* sredina = new QHBoxLayout;
    auto* polja = new QGridLayout;
    const int uStupcu = (static_cast<int>(poljaUnosa().size()) + 1) / 2;
    for (const PoljeUnosa& p : poljaUnosa()) {
        EditControl& kontrola = unos_.b(p.broj);
        auto* edit = static_cast<QLineEdit*>(createControlWidget(kontrola, this));
        if (p.najviseZnakova > 0) edit->setMaxLength(p.najviseZnakova);
        edit->setMinimumWidth(p.broj == TKlijent::Naziv ? 260 : 160);
        edit->installEventFilter(this);
        const QString savjet = savjetPolja(p.broj);
        if (!savjet.isEmpty()) {
            edit->setToolTip(savjet);
        } else {
            // Every other field shows its own text as its hint.
            connect(&kontrola, &Control::updated, edit,
                    [edit, &kontrola] { edit->setToolTip(kontrola.text()); });
            edit->setToolTip(kontrola.text());
        }
        const int n = p.broj;
        connect(edit, &QLineEdit::editingFinished, this, [this, n] { unos_.Napusti(n); });
        polja_.push_back(edit);

        auto* natpis = new QLabel(QString::fromUtf16(p.natpis).trimmed(), this);
        natpis->setBuddy(edit);
        const int red = (p.broj - 1) % uStupcu;
        const int stupac = (p.broj - 1) / uStupcu * 2;
        polja->addWidget(natpis, red, stupac);
        if (p.broj == TKlijent::Vrsta) {
            edit->setReadOnly(true);
            auto* redVrste = new QHBoxLayout;
            redVrste->addWidget(edit, 1);
            auto* bt_do = new QPushButton(QStringLiteral("D/&O"), this);
            bt_do->setObjectName(QStringLiteral("bt_do"));
            bt_do->setToolTip(savjet);
            bt_do->setAutoDefault(false);
            connect(bt_do, &QPushButton::clicked, this, &Tfr_unos::bt_doClick);
            redVrste->addWidget(bt_do);
            polja->addLayout(redVrste, red, stupac + 1);
        } else {
            polja->addWidget(edit, red, stupac + 1);
        }
    }
    polja->setColumnStretch(1, 1);
    polja->setColumnStretch(3, 1);
    sredina->addLayout(polja, 1);

    auto* biraci = new QVBoxLayout;
    biraci->addWidget(dvaBiraca(QStringLiteral("Porezna uprava"), QStringLiteral("Područni ured"),
                                unos_.cb_podrucni_ured, QStringLiteral("Ispostava"),
                                unos_.cb_ispostava));
    auto* djelatnost = new QGroupBox(QStringLiteral("Djelatnost"), this);
    auto* ld = new QVBoxLayout(djelatnost);
    ld->addWidget(new QLabel(QStringLiteral("Upišite dio naziva djelatnosti:"), djelatnost));
    auto* redFiltera = new QHBoxLayout;
    redFiltera->addWidget(createControlWidget(unos_.ed_kd_nkd, djelatnost), 1);
    auto* filtriraj =
        static_cast<QCheckBox*>(createControlWidget(unos_.cb_kd_filtriraj, djelatnost));
    filtriraj->setText(QStringLiteral("Filtrirajte"));
    redFiltera->addWidget(filtriraj);
    ld->addLayout(redFiltera);
    ld->addWidget(birac(unos_.cb_kd_djelatnosti, djelatnost));
    biraci->addWidget(djelatnost);
    biraci->addWidget(dvaBiraca(QStringLiteral("Županija, grad ili općina"),
                                QStringLiteral("Županija"), unos_.cb_tz_zupa,
                                QStringLiteral("Grad/općina"), unos_.cb_tz_grad));
    biraci->addWidget(dvaBiraca(QStringLiteral("Banke"), QStringLiteral("Žiroračun_1"),
                                unos_.cb_ziro_1, QStringLiteral("Žiroračun_2"), unos_.cb_ziro_2));
    biraci->addStretch();
    sredina->addLayout(biraci);
    glavni->addLayout(sredina, 1);

    connect(&unos_.b(TKlijent::Vrsta), &Control::updated, this, &Tfr_unos::osvjeziVrstu);
    osvjeziVrstu();
}

QLineEdit* Tfr_unos::b(int broj) const {
    return polja_.at(broj - 1);
}

bool Tfr_unos::FormModal() {
    unos_.FormShow();
    return Prozor::FormModal();
}

void Tfr_unos::done(int rezultat) {
    unos_.Zatvori();
    Prozor::done(rezultat);
}

void Tfr_unos::osvjeziVrstu() {
    const bool naziv = unos_.nazivUredan();
    const bool imePrezime = unos_.imePrezimeUredni();
    const auto postavi = [](QLineEdit* e, bool uredan) {
        e->setReadOnly(!uredan);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, uredan ? QColor(Qt::white) : QColor(192, 192, 192));
        e->setPalette(p);
    };
    postavi(b(TKlijent::Naziv), naziv);
    postavi(b(TKlijent::Ime), imePrezime);
    postavi(b(TKlijent::Prezime), imePrezime);
}

bool Tfr_unos::eventFilter(QObject* obj, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return Prozor::eventFilter(obj, event);
    auto* edit = qobject_cast<QLineEdit*>(obj);
    const auto it = std::find(polja_.begin(), polja_.end(), edit);
    if (it == polja_.end()) return Prozor::eventFilter(obj, event);
    auto* tipka = static_cast<QKeyEvent*>(event);
    if (tipka->key() == Qt::Key_Return || tipka->key() == Qt::Key_Enter ||
        tipka->key() == Qt::Key_Down) {
        focusNextChild();
        return true;
    }
    if (tipka->key() == Qt::Key_Up) {
        focusPreviousChild();
        return true;
    }
    const PoljeUnosa& polje = poljaUnosa()[it - polja_.begin()];
    const QString tekst = tipka->text();
    if (polje.tipkanje == Tipkanje::Slobodno || edit->isReadOnly() || tekst.isEmpty() ||
        !tekst[0].isPrint() || (tipka->modifiers() & Qt::ControlModifier))
        return Prozor::eventFilter(obj, event);
    // The key is judged by the text it makes where it lands; the letters of
    // an IBAN go in as capitals.
    QString ostatak = edit->text();
    int mjesto = edit->cursorPosition();
    if (edit->hasSelectedText()) {
        mjesto = edit->selectionStart();
        ostatak.remove(mjesto, edit->selectedText().size());
    }
    if (!ZnakDopusten(polje.tipkanje, ostatak, mjesto, tekst[0])) {
        prikaziPoruku(QStringLiteral("Otipkati samo broj!"), this);
        return true;
    }
    const QChar znak = polje.tipkanje == Tipkanje::Racun ? tekst[0].toUpper() : tekst[0];
    if (znak != tekst[0]) {
        edit->insert(QString(znak));
        return true;
    }
    return Prozor::eventFilter(obj, event);
}

void Tfr_unos::bt_noviClick() {
    baza_.zavrsiUredjivanje();
    unos_.Novi();
}

void Tfr_unos::bt_sljedeciClick() {
    unos_.Sljedeci();
}
void Tfr_unos::bt_prethodniClick() {
    unos_.Prethodni();
}
void Tfr_unos::bt_doClick() {
    unos_.DO();
}

void Tfr_unos::bt_promijeniClick() {
    baza_.zavrsiUredjivanje();
    // The card writes what it holds, so that nothing typed is lost and no
    // question holds the user up; what fails the checks of the OIB, the
    // accounts and the e-mail address is listed in the message-list window,
    // in front of the card.
    try {
        if (!unos_.Promijeni()) baza_.nemaMapeBaze();
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
    const QStringList nalazi = unos_.Provjera();
    if (nalazi.isEmpty()) return;
    Tfr_joppd_kontrole& prozor = fr_joppd_kontrole();
    NalaziUPopis(nalazi, zajednickiNalazi());
    prozor.prikazi();
}

}  // namespace veltrano

#include "forms/books/kpi/ui/kpi_prozor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/sifre/odabir_sifre.h"
#include "common/sifre/ui/uvoz_prozor.h"
#include "common/ui/blok_polja.h"
#include "common/ui/ikone_ui.h"
#include "common/ui/okvir_obveznik_ui.h"
#include "common/ui/pitanje_da_ne.h"
#include "common/ui/pogledi_obrazaca.h"
#include "common/ui/poruka.h"
#include "common/ui/prozor.h"
#include "common/ui/zajednicki_prozori.h"
#include "forms/books/kpi/kpi_ispis.h"
#include "forms/books/kpi/kpi_unos.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/controls/ui/control_widgets.h"
#include "platform/controls/ui/datum_tipke.h"
#include "platform/controls/ui/widget_factory.h"
#include "platform/grid/ui/sheet_sort.h"
#include "platform/grid/ui/sheet_view.h"
#include "platform/report/ui/render.h"

namespace veltrano {
namespace {

using S = QString;

// The date column's editor: a date with its drop-down calendar; the chosen
// date goes into the cell as typed text does, through the sheet's rules.
class DatumDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        if (!(index.flags() & Qt::ItemIsEditable)) return nullptr;
        auto* e = new QDateEdit(parent);
        e->setCalendarPopup(true);
        e->setDisplayFormat(S("dd.MM.yyyy"));
        datumPrimaTockeKaoUpis(e);
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QDate d = QDate::fromString(index.data(Qt::EditRole).toString(), S("dd.MM.yyyy"));
        static_cast<QDateEdit*>(editor)->setDate(d.isValid() ? d : Clock::today());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        model->setData(index, static_cast<QDateEdit*>(editor)->date().toString(S("dd.MM.yyyy")));
    }
};

QWidget* redGumba(ControlRegistry& k,
                  const std::vector<std::pair<const char16_t*, const char16_t*>>& gumbi,
                  QWidget* roditelj) {
    auto* red = new QWidget(roditelj);
    auto* l = new QHBoxLayout(red);
    l->setContentsMargins(0, 0, 0, 0);
    for (const auto& [ime, natpis] : gumbi) {
        auto& b = k.get<ButtonControl>(QString::fromUtf16(ime));
        b.setCaption(QString::fromUtf16(natpis));
        l->addWidget(createControlWidget(b, red));
    }
    l->addStretch(1);
    return red;
}

// A dialog of the book: its fields from their tables under their headings,
// its buttons among them. Neither closes after adding, and its fields keep
// their values.
class DijalogKnjige : public Prozor {
public:
    DijalogKnjige(const QString& instanca, const QString& naslov, ControlRegistry& k,
                  const std::vector<BlokPolja>& blokovi, QWidget* parent)
        : Prozor(instanca, naslov, parent) {
        auto* l = new QVBoxLayout(this);
        gore = new QHBoxLayout;
        l->addLayout(gore);
        for (const BlokPolja& b : blokovi) l->addWidget(blokPolja(k, b, this));
        auto* zatvori = new QPushButton(S("Zatvori"), this);
        zatvori->setObjectName(S("bt_zatvori"));
        connect(zatvori, &QPushButton::clicked, this, &QDialog::reject);
        l->addWidget(zatvori, 0, Qt::AlignRight);
        for (QLineEdit* e : findChildren<QLineEdit*>()) e->installEventFilter(this);
    }
    QHBoxLayout* gore = nullptr;

protected:
    // Enter and Down move to the next field, Up to the one before, as in
    // the form windows; Enter never clicks a button from a field.
    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(obj)) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
                focusNextChild();
                return true;
            }
            if (key == Qt::Key_Up) {
                focusPreviousChild();
                return true;
            }
        }
        return Prozor::eventFilter(obj, event);
    }
};

}  // namespace

Tfr_kpi::Tfr_kpi(const OpisObrasca& opis, QWidget* parent) : ProzorObrasca(opis, parent) {
    motor_ = new kpi::ObrazacKpi(kontrole(), this);
    motor_->postaviPitanje(
        [this](const QString& t) { return pitajYesNo(QStringLiteral("Obrazac KPI"), t, this); });
    motor_->postaviPoruke([this](const QString& t) { prikaziPoruku(t, this); });
    motor_->postaviNapredak([this](const QString& t, qint64 g, qint64 u) { napredak(t, g, u); });
    motor_->postaviOdabirDjelatnosti([this]() -> std::optional<std::pair<QString, QString>> {
        Tfr_uvoz& uvoz = fr_uvoz();
        if (!uvoz.FormModal(OdabirSifre::kNkd)) return std::nullopt;
        return std::pair{uvoz.odabir().odabrano(OdabirSifre::kNkdNaziv),
                         uvoz.odabir().odabrano(OdabirSifre::kNkdSifra)};
    });

    auto* stranica = new QWidget;
    auto* v = new QVBoxLayout(stranica);
    v->setContentsMargins(0, 0, 0, 0);
    auto& pc = kontrole().get<PageControl>(S("pc_obrasci"));
    stranice_ = qobject_cast<QTabWidget*>(createControlWidget(pc, stranica));
    stranice_->widget(0)->layout()->addWidget(stranicaObveznika());
    stranice_->widget(1)->layout()->addWidget(stranicaKnjige());
    v->addWidget(stranice_);
    dodajStranicu(stranica, S("Obrazac KPI - Knjiga primitaka i izdataka"));
    postaviVelicinu(QSize(opis.sirina, opis.visina));

    pc.setOnChange([this, &pc] {
        // The user chose the taxpayer page: the book asks to be saved first.
        if (pc.activePage() == 0 && motor_->knjigaOtvorena()) {
            motor_->ZatvoriKnjigu();
            if (motor_->knjigaOtvorena()) pc.setActivePage(1);
        }
    });
    connect(motor_, &kpi::ObrazacKpi::stranicaPromijenjena, this, &Tfr_kpi::prikaziStranicu);
    connect(motor_, &kpi::ObrazacKpi::odaberiCeliju, this, [this](int t, int c, int r) {
        SheetView* view = t == 0 ? obrti_ : knjiga_;
        view->goToCell(c, r);
        if (t == 1) view->setFocus();
    });
    connect(motor_, &kpi::ObrazacKpi::filterPromijenjen, this, &Tfr_kpi::zakljucavanje);
    kpi::IspisKpi& ispis = motor_->ispis();
    ispis.postaviIzlaz([this](report::Report& r, kpi::NacinIspisa nacin, const QString& naziv) {
        return ispisi(r, nacin, naziv);
    });
    connect(&ispis, &kpi::IspisKpi::cekanje, this, [](bool ukljuceno) {
        if (ukljuceno)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    const std::pair<const char16_t*, void (Tfr_kpi::*)()> gumbi[] = {
        {u"bt_unos", &Tfr_kpi::bt_unosClick},
        {u"bt_unos_2", &Tfr_kpi::bt_unos_2Click},
        {u"bt_trazi", &Tfr_kpi::bt_traziClick},
        {u"bt_trazi_dalje", &Tfr_kpi::bt_trazi_daljeClick},
    };
    for (const auto& [ime, radnja] : gumbi)
        kontrole().get<ButtonControl>(QString::fromUtf16(ime)).setOnChange([this, r = radnja] {
            (this->*r)();
        });
    for (QAction* izbornik : menuBar()->actions())
        if (izbornik->menu())
            for (QAction* a : izbornik->menu()->actions())
                if (a->text() == S("Ispis")) a->setShortcut(QKeySequence(S("Ctrl+P")));
    // The pages' own buttons exist only now: the icon table again for them.
    IkonePostavi3(this, opis.ikone);
    prikaziStranicu(0);
}

Tfr_kpi::~Tfr_kpi() = default;

void Tfr_kpi::bt_unosClick() {
    if (!motor_->knjigaOtvorena() || motor_->zakljucano() || motor_->filtrirano()) return;
    kpi::UnosIznosa unos(*motor_);
    DijalogKnjige d(S("fr_kpi_unos_iznos"), kpi::UnosIznosa::naslov(), unos.kontrole(),
                    kpi::UnosIznosa::blokovi(), this);
    IkonePostavi3(&d, VarijantaIkona::B);
    d.move(geometry().left(), geometry().top() + 40);
    d.FormModal();
}

void Tfr_kpi::bt_unos_2Click() {
    if (motor_->knjigaOtvorena()) return;
    kpi::UnosObveznika unos(*motor_);
    DijalogKnjige d(S("fr_unos_obveznika"), kpi::UnosObveznika::naslov(), unos.kontrole(),
                    kpi::UnosObveznika::blokovi(), this);
    const auto klijent = [this, &unos, &d] {
        // The client fills the taxpayer only while the taxpayer page shows.
        if (motor_->stranica() != 0) return;
        if (const auto k = odaberiKlijenta(&d)) unos.KlijentUPolja(*k);
    };
    auto* izbornik = new QMenuBar(&d);
    QAction* stavka = izbornik->addMenu(S("Obveznici"))->addAction(S("Klijenti"));
    stavka->setObjectName(S("miKlijenti"));
    stavka->setShortcut(QKeySequence(S("Ctrl+K")));
    stavka->setToolTip(S("Ubaci podatke iz baze klijenata"));
    connect(stavka, &QAction::triggered, &d, klijent);
    d.layout()->setMenuBar(izbornik);
    auto* klijenti = new QPushButton(S("Klijenti"), &d);
    klijenti->setObjectName(S("bt_klijenti"));
    klijenti->setToolTip(S("Ubaci podatke iz baze klijenata"));
    d.gore->addWidget(klijenti);
    d.gore->addStretch(1);
    connect(klijenti, &QPushButton::clicked, &d, klijent);
    IkonePostavi3(&d, VarijantaIkona::B);
    d.move(geometry().left() + 300, geometry().top() + 40);
    d.FormModal();
}

void Tfr_kpi::bt_traziClick() {
    Tfinddlg dlg(this);
    if (!dlg.FormModal()) return;
    try {
        motor_->Trazi(dlg.trazeniTekst(), static_cast<Grid::FindOptions>(dlg.opcije()));
    } catch (const Error& e) {
        prikaziPoruku(e.message(), this);
    }
}

void Tfr_kpi::bt_trazi_daljeClick() {
    try {
        motor_->TraziDalje();
    } catch (const Error& e) {
        prikaziPoruku(e.message(), this);
    }
}

QWidget* Tfr_kpi::filtar() {
    pn_filter = new QWidget;
    pn_filter->setObjectName(S("pn_filter"));
    auto* h = new QHBoxLayout(pn_filter);
    h->setContentsMargins(0, 0, 0, 0);
    const auto dodaj = [&](const QString& natpis, const char* ime) {
        Control& c = kontrole().get(QString::fromLatin1(ime));
        if (!natpis.isEmpty()) {
            auto* lb = new QLabel(natpis, pn_filter);
            // A part's caption comes and goes with its field.
            lb->setVisible(c.visible());
            connect(&c, &Control::updated, lb, [lb, &c] { lb->setVisible(c.visible()); });
            h->addWidget(lb);
        }
        h->addWidget(createControlWidget(c, pn_filter));
    };
    dodaj(S("uključi/isključi"), "cb_filter_ukljuci");
    dodaj(S("kolona"), "cb_filter");
    dodaj(S("upisati pojam"), "ed_filter");
    dodaj({}, "rb_filter");
    dodaj({}, "de_filter");
    dodaj({}, "cb_mjesec");
    dodaj(S("odabrati opciju"), "de_arhiva_veci_manji");
    h->addStretch(1);
    pn_filter->hide();
    connect(motor_, &kpi::ObrazacKpi::panelFiltra, pn_filter, &QWidget::setVisible);
    return pn_filter;
}

QWidget* Tfr_kpi::panelIspisa() {
    pn_ispis = new QWidget;
    pn_ispis->setObjectName(S("pn_ispis"));
    auto* h = new QHBoxLayout(pn_ispis);
    h->setContentsMargins(0, 0, 0, 0);
    const auto dodaj = [&](const QString& natpis, const char* ime) {
        if (!natpis.isEmpty()) h->addWidget(new QLabel(natpis, pn_ispis));
        QWidget* w = createControlWidget(kontrole().get(QString::fromLatin1(ime)), pn_ispis);
        h->addWidget(w);
        return w;
    };
    dodaj({}, "rb_ispis");
    dodaj(S("od red. br."), "ce_ispis_od");
    dodaj(S("do red. br."), "ce_ispis_do");
    dodaj(S("Mjesec"), "cb_ispis_mjesec");
    dodaj({}, "rb_ispis_izlaz");
    dodaj({}, "cb_kpi_odaberi");
    auto& ispisi = kontrole().get<ButtonControl>(S("bt_ispis_2"));
    ispisi.setCaption(S("Ispiši"));
    h->addWidget(createControlWidget(ispisi, pn_ispis));
    QWidget* status = dodaj({}, "lb_ispis");
    status->setStyleSheet(S("color: red;"));
    h->addStretch(1);
    pn_ispis->hide();
    connect(&motor_->ispis(), &kpi::IspisKpi::panelIspisa, pn_ispis, &QWidget::setVisible);
    return pn_ispis;
}

bool Tfr_kpi::ispisi(report::Report& r, kpi::NacinIspisa nacin, const QString& naziv) {
    // The print goes out while the grid shows only its lines.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    switch (nacin) {
        case kpi::UPdf:
            return pdfPisac().bt_pdfClick(r, postavkeIspisa(), naziv, this);
        case kpi::BezPregleda: {
            QPrinter printer;
            QPrintDialog dijalog(&printer, this);
            if (dijalog.exec() != QDialog::Accepted) return false;
            try {
                IspisDuplex(r, postavkeIspisa().obostrano);
                printer.setDuplex(r.duplex ? QPrinter::DuplexLongSide : QPrinter::DuplexNone);
                report::paint(printer, report::generate(r));
            } catch (const Error& e) {
                r.finishPrint();
                prikaziPoruku(e.message(), this);
                return false;
            }
            r.finishPrint();
            return true;
        }
        case kpi::SPregledom:
            break;
    }
    pdfPisac().bt_ispisClick(r, postavkeIspisa(), this);
    return true;
}

void Tfr_kpi::zakljucavanje() {
    const bool otvoreno = motor_->stranica() == 1 && !motor_->zakljucano() && !motor_->filtrirano();
    if (QToolButton* b = gumb(Radnja::Spremi)) b->setEnabled(otvoreno);
    if (QAction* a = stavka(Radnja::Spremi)) a->setEnabled(otvoreno);
    for (QAction* a : menuBar()->actions())
        if (a->text() == S("&Obrazac")) a->setEnabled(otvoreno);
}

SheetView* Tfr_kpi::tablica(SheetGrid& list, const QString& ime, QWidget* roditelj) {
    auto* v = new SheetView(&list, roditelj);
    v->setObjectName(ime);
    v->installEventFilter(this);
    connect(v, &SheetView::editFailed, this, [this](const QString& t) { prikaziPoruku(t, this); });
    return v;
}

QWidget* Tfr_kpi::stranicaObveznika() {
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    auto* gore = new QWidget(w);
    gore->setToolTip(
        S("Otvaranje obrasca KPI:\n---------------\n1. odabrati godinu\n2. odabrati obveznika "
          "(odabrati red)\n3. kliknuti na Otvori (Ctrl+O)"));
    auto* h = new QHBoxLayout(gore);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(S("Odabrati godinu:"), gore));
    h->addWidget(createControlWidget(kontrole().get<ComboControl>(S("cb_godina_ppmipo")), gore));
    h->addWidget(redGumba(kontrole(),
                          {{u"bt_otvori_0", u"Otvori"},
                           {u"bt_unos_2", u"Unos"},
                           {u"bt_spremi_0", u"Spremi popis"},
                           {u"bt_tablica_red_brisi_0", u"Obriši obveznika"},
                           {u"bt_nkd", u"Djelatnost (NKD)"},
                           {u"bt_gore_0", u"Prvi"},
                           {u"bt_dolje_0", u"Zadnji"}},
                          gore),
                 1);
    l->addWidget(gore);
    obrti_ = tablica(motor_->obveznici(), S("sg_obrti"), w);
    l->addWidget(obrti_, 1);
    return w;
}

QWidget* Tfr_kpi::stranicaKnjige() {
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->addWidget(redGumba(kontrole(),
                          {{u"bt_red_dodaj", u"Dodaj red na kraj"},
                           {u"bt_tablica_red_dodaj", u"Dodaj red ispod odabranog"},
                           {u"bt_tablica_red_brisi", u"Briši red"},
                           {u"bt_gore", u"Gore"},
                           {u"bt_dolje", u"Dolje"},
                           {u"bt_unos", u"Unos"},
                           {u"bt_filter", u"Filter"},
                           {u"bt_ispis", u"Ispis"},
                           {u"bt_excel", u"Excel"},
                           {u"bt_trazi", u"Traži"},
                           {u"bt_trazi_dalje", u"Traži dalje"},
                           {u"bt_zatvori_knjigu", u"Obveznici"}},
                          w));
    l->addWidget(filtar());
    l->addWidget(panelIspisa());
    knjiga_ = tablica(motor_->knjiga(), S("sg_1"), w);
    knjiga_->setRowHeight(2, 42);
    knjiga_->setItemDelegateForColumn(kpi::kDatum, new DatumDelegate(knjiga_));
    sortOnTitleRowClick(knjiga_, 2, [this](int stupac) { motor_->SortirajPoStupcu(stupac); });
    l->addWidget(knjiga_, 1);
    l->addWidget(ukupno());
    auto* dolje = new QHBoxLayout;
    dolje->addWidget(createControlWidget(kontrole().get<LabelControl>(S("lb_napomena")), w));
    dolje->addStretch(1);
    dolje->addWidget(createControlWidget(kontrole().get<LabelControl>(S("lb_obveznik")), w));
    l->addLayout(dolje);
    return w;
}

QWidget* Tfr_kpi::ukupno() {
    // Each field stands under its book column; the rows' captions under
    // columns 1 to 4, where the depreciation line's texts also stand.
    ukupno_ = new QWidget;
    ukupno_->setObjectName(S("pn_ukupno"));
    const int visina = 24;
    const QStringList natpisi = {S("UKUPNO"), S("Obračun amortizacije"), S("SVEUKUPNO")};
    const QStringList prefiksi = {S("zbr_"), S("amrt_"), S("svk_")};
    for (int red = 0; red < 3; ++red) {
        if (red != 1) {
            auto* lb = new QLabel(natpisi[red], ukupno_);
            lb->setObjectName(S("lb_ukupno_%1").arg(red));
            lb->setGeometry(2, red * visina + 2, 300, visina - 4);
        }
        for (int n = 5; n <= 15; ++n) {
            QWidget* p =
                createControlWidget(kontrole().get(prefiksi[red] + QString::number(n)), ukupno_);
            if (red != 1) p->setFocusPolicy(Qt::ClickFocus);
        }
    }
    auto* lb = new QLabel(natpisi[1], ukupno_);
    lb->setObjectName(S("lb_amortizacija"));
    lb->setToolTip(kontrole().get(S("amrt_1")).hint());
    for (int n = 1; n <= 4; ++n) createControlWidget(kontrole().get(S("amrt_%1").arg(n)), ukupno_);
    auto& opis = kontrole().get<EditControl>(S("amrt_4"));
    // The description's hint is its own text, for a text too long for the field.
    connect(&opis, &Control::updated, this, [&opis] {
        if (!opis.text().isEmpty()) opis.setHint(opis.text());
    });
    ukupno_->setFixedHeight(3 * visina + 4);
    connect(&motor_->sg_1(), &Grid::layoutChanged, this, [this] {
        knjiga_->setRowHeight(2, 42);
        SirinaUkupno();
    });
    SirinaUkupno();
    return ukupno_;
}

void Tfr_kpi::SirinaUkupno() {
    if (!ukupno_) return;
    const int visina = 24;
    const QStringList prefiksi = {S("zbr_"), S("amrt_"), S("svk_")};
    for (int red = 0; red < 3; ++red)
        for (int n = 5; n <= 15; ++n)
            if (auto* p = ukupno_->findChild<QWidget*>(prefiksi[red] + QString::number(n))) {
                const auto [lijevo, sirina] = motor_->SirinaUkupno(n);
                p->setGeometry(lijevo, red * visina + 2, sirina, visina - 4);
            }
    int lijevo = 2;
    for (int n = 1; n <= 4; ++n) {
        const int sirina = motor_->sg_1().colWidth(n - 1);
        if (auto* p = ukupno_->findChild<QWidget*>(S("amrt_%1").arg(n)))
            p->setGeometry(lijevo, visina + 2, sirina - 2, visina - 4);
        lijevo += sirina;
    }
    if (auto* lb = ukupno_->findChild<QLabel*>(S("lb_amortizacija")))
        lb->setGeometry(2, visina + 2, 0, 0);
    ukupno_->setMinimumWidth(motor_->SirinaUkupno(15).first + motor_->SirinaUkupno(15).second + 4);
}

void Tfr_kpi::prikaziStranicu(int stranica) {
    const bool knjiga = stranica == 1;
    stranice_->setTabVisible(1, motor_->knjigaOtvorena());
    stranice_->setCurrentIndex(stranica);
    for (QAction* a : menuBar()->actions()) {
        if (a->text() == S("&Obveznici")) a->setEnabled(!knjiga);
        if (a->text() == S("&Navigacija")) a->setEnabled(knjiga);
    }
    zakljucavanje();
    if (knjiga) {
        SirinaUkupno();
        knjiga_->setFocus();
    }
    if (cekanje_ && cekanje_->isVisible()) cekanje_->FormHide();
}

void Tfr_kpi::napredak(const QString& tekst, qint64 gotovo, qint64 ukupno) {
    if (tekst.isEmpty()) {
        if (cekanje_) cekanje_->FormHide();
        return;
    }
    if (!cekanje_) cekanje_ = new Tfr_ucitavam(this);
    cekanje_->lbUcitavam->setText(tekst);
    cekanje_->pbUcitavam->setVisible(ukupno > 0);
    cekanje_->postaviPostotak(ukupno > 0 ? int(gotovo * 100 / ukupno) : 0);
    if (!cekanje_->isVisible()) cekanje_->FormShow();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tfr_kpi::bt_spremiClick() {
    knjiga_->endEdit();
    if (motor_->knjigaOtvorena()) motor_->bt_spremiClick();
}

void Tfr_kpi::closeEvent(QCloseEvent* event) {
    obrti_->endEdit();
    knjiga_->endEdit();
    if (motor_->imaNespremljeno() &&
        pitajOkCancel(naslovSpremanjaIzmjena(), pitanjeSpremanjaIzmjena(), this) &&
        !motor_->SpremiSve()) {
        event->ignore();
        return;
    }
    ProzorObrasca::closeEvent(event);
}

bool Tfr_kpi::eventFilter(QObject* obj, QEvent* event) {
    // Enter or the right arrow past the last cell of the last row adds a row;
    // while a cell is edited its editor, not the view, has the keys.
    if (event->type() == QEvent::KeyPress && (obj == obrti_ || obj == knjiga_)) {
        auto* view = static_cast<SheetView*>(obj);
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex i = view->currentIndex();
        // The taxpayer list's last column is its index, which takes no typing.
        const int zadnji = view->model()->columnCount() - (obj == obrti_ ? 2 : 1);
        const bool kraj =
            i.isValid() && i.row() == view->model()->rowCount() - 1 && i.column() >= zadnji;
        if (kraj && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Right)) {
            if (obj == obrti_)
                motor_->DodajRedObveznika();
            else
                motor_->AutomatskiNoviRed();
            return true;
        }
    }
    return ProzorObrasca::eventFilter(obj, event);
}

void registriraj_kpi_ui(RegistarPogleda& r) {
    r.dodaj(kpi::kForma, [](const OpisObrasca& o) { return new Tfr_kpi(o); });
}

}  // namespace veltrano

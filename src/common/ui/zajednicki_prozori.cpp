#include "common/ui/zajednicki_prozori.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>

#include "common/nalazi.h"
#include "common/ui/poruka.h"
#include "platform/grid/grid.h"

namespace veltrano {
namespace {
QProgressBar* traka(QWidget* parent, const char* ime) {
    auto* p = new QProgressBar(parent);
    p->setObjectName(QString::fromLatin1(ime));
    p->setRange(0, 100);
    p->setValue(0);
    return p;
}

template <typename T>
T* imenovan(T* w, const char* ime) {
    w->setObjectName(QString::fromLatin1(ime));
    return w;
}
}  // namespace

TfrmProgress::TfrmProgress(Napredak* napredak, QWidget* parent)
    : Prozor(QStringLiteral("frmProgress"), QStringLiteral("Napredovanje"), parent),
      napredak_(napredak) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* l = new QVBoxLayout(this);
    pn_glavni = imenovan(new QWidget(this), "pn_glavni");
    auto* lg = new QVBoxLayout(pn_glavni);
    gOverall = traka(pn_glavni, "gOverall");
    lg->addWidget(gOverall);
    pn_drugi = imenovan(new QWidget(this), "pn_drugi");
    auto* ld = new QVBoxLayout(pn_drugi);
    lbFile = imenovan(new QLabel(pn_drugi), "lbFile");
    lbFile->setWordWrap(true);
    gFile = traka(pn_drugi, "gFile");
    btCancel = imenovan(new QPushButton(QStringLiteral("&Cancel"), pn_drugi), "btCancel");
    ld->addWidget(lbFile);
    ld->addWidget(gFile);
    ld->addWidget(btCancel, 0, Qt::AlignRight);
    l->addWidget(pn_glavni);
    l->addWidget(pn_drugi);
    pn_glavni->hide();
    pn_drugi->hide();
    resize(420, 160);
    connect(btCancel, &QPushButton::clicked, this, &TfrmProgress::btCancelClick);
    connect(napredak_, &Napredak::promijenjeno, this, &TfrmProgress::osvjezi);
}

void TfrmProgress::FormCreate() {
    napredak_->Prekid = false;
}

void TfrmProgress::btCancelClick() {
    napredak_->prekini();
}

void TfrmProgress::osvjezi() {
    gOverall->setValue(napredak_->ukupno);
    gFile->setValue(napredak_->datoteka);
    lbFile->setText(napredak_->imeDatoteke);
}

Tfr_ucitavam::Tfr_ucitavam(QWidget* parent)
    : Prozor(QStringLiteral("fr_ucitavam"), QStringLiteral("Veltrano"), parent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    auto* l = new QVBoxLayout(this);
    lbUcitavam = imenovan(new QLabel(QStringLiteral("Molim pričekajte ...."), this), "lbUcitavam");
    sg_ucitavam = imenovan(new QTextBrowser(this), "sg_ucitavam");
    fcShapeBtn1 = imenovan(new QPushButton(QStringLiteral("Sakrij"), this), "fcShapeBtn1");
    fcShapeBtn1->setToolTip(QStringLiteral("Ukloni s ekrana"));
    pbUcitavam = traka(this, "pbUcitavam");
    l->addWidget(lbUcitavam);
    l->addWidget(sg_ucitavam, 1);
    l->addWidget(fcShapeBtn1, 0, Qt::AlignRight);
    l->addWidget(pbUcitavam);
    resize(420, 240);
    connect(fcShapeBtn1, &QPushButton::clicked, this, &Tfr_ucitavam::FormHide);
}

void Tfr_ucitavam::FormShow() {
    centriraj();
    show();
    raise();
    repaint();
}

void Tfr_ucitavam::FormHide() {
    pbUcitavam->setValue(0);
    lbUcitavam->setText(QStringLiteral("Molim pričekajte ..."));
    hide();
}

void Tfr_ucitavam::postaviPostotak(int posto) {
    pbUcitavam->setValue(posto);
    if (isVisible()) pbUcitavam->repaint();
}

void Tfr_ucitavam::postaviSavjet(const QString& html) {
    sg_ucitavam->setHtml(html);
}

Tfr_joppd_kontrole::Tfr_joppd_kontrole(Nalazi* nalazi, QWidget* parent)
    : Prozor(QStringLiteral("fr_joppd_kontrole"), QStringLiteral("Kontrole"), parent),
      nalazi_(nalazi) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    mm_kontrole = imenovan(new QPlainTextEdit(this), "mm_kontrole");
    mm_kontrole->setReadOnly(true);
    l->addWidget(mm_kontrole);
    resize(560, 420);
    connect(nalazi_, &Nalazi::promijenjeno, this,
            [this] { mm_kontrole->setPlainText(nalazi_->redovi().join(u'\n')); });
}

void Tfr_joppd_kontrole::prikazi() {
    centriraj();
    // A modal window (the client card, the client database opened from a
    // form) keeps every other window behind it and deaf until it closes. The
    // list of what it asked for belongs to it meanwhile: its window stays in
    // front of it and takes the mouse and the keys. Without a modal window
    // the list belongs to its own parent, if any, again.
    QWidget* vlasnik = QApplication::activeModalWidget();
    if (!vlasnik || vlasnik == this) vlasnik = parentWidget() ? parentWidget()->window() : nullptr;
    QWindow* prozorVlasnika = vlasnik ? vlasnik->windowHandle() : nullptr;
    winId();
    if (windowHandle()->transientParent() != prozorVlasnika) {
        // The window system learns whose window it is as the window is shown.
        hide();
        windowHandle()->setTransientParent(prozorVlasnika);
    }
    show();
    raise();
}

Tfr_joppd_kontrole& fr_joppd_kontrole() {
    pripremiProzorPokretanja(QStringLiteral("fr_joppd_kontrole"));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* k = qobject_cast<Tfr_joppd_kontrole*>(w);
            k && k->objectName() == QLatin1String("fr_joppd_kontrole"))
            return *k;
    static QPointer<Tfr_joppd_kontrole> vlastiti;
    if (!vlastiti) vlastiti = new Tfr_joppd_kontrole(&zajednickiNalazi());
    return *vlastiti;
}

Tfinddlg::Tfinddlg(QWidget* parent)
    : Prozor(QStringLiteral("finddlg"), QStringLiteral("Nađi"), parent) {
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    findtext = imenovan(new QLineEdit(this), "findtext");
    f->addRow(QStringLiteral("Traženi tekst :"), findtext);
    l->addLayout(f);
    chkcase = imenovan(new QCheckBox(QStringLiteral("Velika / mala slova"), this), "chkcase");
    chkfull = imenovan(new QCheckBox(QStringLiteral("Samo cijele riječi"), this), "chkfull");
    chkregular = imenovan(new QCheckBox(QStringLiteral("Regularni izraz"), this), "chkregular");
    chkregular->setToolTip(QStringLiteral(
        "\"?\" zamjenjuje jedan znak, \"*\" bilo koji niz znakova.\n"
        "\">\", \">=\", \"<\", \"<=\" uspoređuju brojeve, datume ili tekst.\n"
        "\"!\" na početku traži suprotno, \"&\" znači i, \";\" ili \"^\" znači ili."));
    l->addWidget(chkcase);
    l->addWidget(chkfull);
    l->addWidget(chkregular);
    auto* f2 = new QFormLayout;
    dir = imenovan(new QComboBox(this), "dir");
    dir->addItems({QStringLiteral("Vrh - dno"), QStringLiteral("Lijevo - desno")});
    where = imenovan(new QComboBox(this), "where");
    where->addItems({QStringLiteral("U cijeloj tablici"), QStringLiteral("U tekućem stupcu"),
                     QStringLiteral("U tekućem redu")});
    f2->addRow(QStringLiteral("Pravac"), dir);
    f2->addRow(QStringLiteral("Gdje"), where);
    l->addLayout(f2);
    auto* gumbi = new QHBoxLayout;
    Button1 = imenovan(new QPushButton(QStringLiteral("OK"), this), "Button1");
    Button2 = imenovan(new QPushButton(QStringLiteral("Cancel"), this), "Button2");
    Button3 = imenovan(new QPushButton(QStringLiteral("Pomoć"), this), "Button3");
    Button3->hide();
    Button1->setDefault(true);
    gumbi->addStretch();
    gumbi->addWidget(Button1);
    gumbi->addWidget(Button2);
    gumbi->addWidget(Button3);
    l->addLayout(gumbi);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

int Tfinddlg::opcije() const {
    int o = 0;
    if (chkcase->isChecked()) o |= Slova;
    if (chkfull->isChecked()) o |= CijelaCelija;
    if (chkregular->isChecked()) o |= Uzorak;
    if (dir->currentIndex() == 1) o |= LijevoDesno;
    if (where->currentIndex() == 1) o |= TekuciStupac;
    if (where->currentIndex() == 2) o |= TekuciRed;
    return o;
}

QString Tfinddlg::trazeniTekst() const {
    return findtext->text();
}

void TraziUTablici(Grid& grid, QWidget* roditelj) {
    Tfinddlg dlg(roditelj);
    if (!dlg.FormModal()) return;
    const Grid::CellPos pos =
        grid.findFirst(dlg.trazeniTekst(), static_cast<Grid::FindOptions>(dlg.opcije()));
    if (!pos.found()) {
        prikaziPoruku(QStringLiteral("Tekst nije nađen"), roditelj);
        return;
    }
    grid.setCurrentCell(pos.col, pos.row);
}

}  // namespace veltrano

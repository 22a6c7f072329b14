#include "forms/gfi/tsi_pod/ui/tsi_pod_prozor.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "common/arhiva.h"
#include "common/klijent.h"
#include "common/okvir_dokument.h"
#include "common/paths.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_obveznik_ui.h"
#include "common/ui/pogledi_obrazaca.h"
#include "common/ui/poruka.h"
#include "common/ui/radna_knjiga_ui.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/controls/ui/control_widgets.h"
#include "platform/grid/ui/grid_view.h"
#include "platform/grid/ui/sheet_view.h"
#include "platform/text/text.h"

namespace veltrano {
namespace {

using namespace tsi;

constexpr const char16_t* kOznake[15] = {u"Matični broj:",
                                         u"OIB:",
                                         u"Naziv obveznika:",
                                         u"Poštanski broj:",
                                         u"Mjesto:",
                                         u"Ulica i kbr:",
                                         u"Razdoblje:",
                                         u"Šifra djelatnosti:",
                                         u"Županija:",
                                         u"Općina:",
                                         u"Zakonski predstavnik:",
                                         u"Osoba za kontaktiranje:",
                                         u"Telefon za kontakt:",
                                         u"Telefax (tvrtke):",
                                         u"Adresa e-pošte (tvrtke):"};

const QString kFilterTsi = QStringLiteral("TSI (*.tsi)|*.tsi");
const QString kFilterOtvori = QStringLiteral("Tekst (*.txt)|*.txt|TSI (*.tsi)|*.tsi");
const QString kKodArhive = QStringLiteral("TSI-POD");

}  // namespace

Tfr_tsi_pod::Tfr_tsi_pod(const OpisObrasca& opis, QWidget* parent) : ProzorObrasca(opis, parent) {
    motor_ = std::make_unique<TsiPod>(kontrole());
    setWindowTitle(QStringLiteral("Obrazac TSI-POD"));

    // "Referentna": the header, the period, the pickers and the import panel.
    auto* ref = new QWidget;
    ref->setObjectName(QStringLiteral("ts_referentna"));
    auto* refL = new QVBoxLayout(ref);
    auto* naslov =
        new QLabel(QStringLiteral("Obrazac TSI-POD - STATISTIČKI IZVJEŠTAJ PODUZETNIKA"), ref);
    QFont f = naslov->font();
    f.setBold(true);
    naslov->setFont(f);
    refL->addWidget(naslov);
    auto* red = new QHBoxLayout;
    auto* forma = new QFormLayout;
    for (int n = 1; n <= 15; ++n)
        forma->addRow(QString::fromUtf16(kOznake[n - 1]),
                      createControlWidget(motor_->polje(n), ref));
    red->addLayout(forma, 1);

    auto* desno = new QVBoxLayout;
    auto* razdoblje = new QHBoxLayout;
    razdoblje->addWidget(createControlWidget(motor_->cb_godina(), ref));
    razdoblje->addWidget(createControlWidget(motor_->cb_mjesec(), ref));
    desno->addLayout(razdoblje);
    auto* djel = new QGroupBox(QStringLiteral("Djelatnost"), ref);
    auto* djelL = new QVBoxLayout(djel);
    djelL->addWidget(new QLabel(QStringLiteral("Upisati dio naziva djelatnosti:"), djel));
    QWidget* dio = createControlWidget(motor_->ed_tz_djelatnost(), djel);
    dio->setToolTip(
        QStringLiteral("1. Upisati dio naziva djelatnosti.\n2. Kliknuti \"Filtriraj\".\n"
                       "3. Odabrati djelatnost s popisa."));
    djelL->addWidget(dio);
    QWidget* filtriraj = createControlWidget(motor_->cb_tz_stopa_djelatnost(), djel);
    if (auto* cb = qobject_cast<QAbstractButton*>(filtriraj))
        cb->setText(QStringLiteral("Filtriraj"));
    djelL->addWidget(filtriraj);
    djelL->addWidget(createControlWidget(motor_->cb_tz_stopa_djelatnosti_filter(), djel));
    desno->addWidget(djel);
    auto* mjesto = new QGroupBox(QStringLiteral("Županija i općina"), ref);
    auto* mjestoL = new QVBoxLayout(mjesto);
    mjestoL->addWidget(createControlWidget(motor_->cb_kd_zupa(), mjesto));
    mjestoL->addWidget(createControlWidget(motor_->cb_kd_grad(), mjesto));
    desno->addWidget(mjesto);

    auto* uvoz =
        new QGroupBox(QStringLiteral("Automatski uvoz podataka iz prethodnih obrazaca"), ref);
    uvoz->setObjectName(QStringLiteral("pn_uvoz"));
    auto* uvozL = new QVBoxLayout(uvoz);
    uvozL->addWidget(createControlWidget(motor_->rg_odabir_uvoz(), uvoz));
    uvozL->addWidget(createControlWidget(motor_->rg_uvoz(), uvoz));
    auto* napomena = new QLabel(uvoz);
    napomena->setWordWrap(true);
    uvozL->addWidget(napomena);
    auto* ok = new QPushButton(QStringLiteral("OK"), uvoz);
    ok->setObjectName(QStringLiteral("bt_uvoz_ok"));
    uvozL->addWidget(ok, 0, Qt::AlignLeft);
    const auto prikaziNapomenu = [this, napomena] {
        napomena->setText(
            motor_->rg_odabir_uvoz().itemIndex() == 1
                ? QStringLiteral("AOP oznake 01-20 i 29-45 popunjavaju se iz prošlogodišnjeg "
                                 "TSI-POD-a: prva opcija za dokument spremljen ovim programom, "
                                 "druga za Excel dokument FINA-e.")
                : QStringLiteral("AOP oznake 21-28 popunjavaju se iz bilance: prva opcija za "
                                 "dokument spremljen ovim programom, druga za Excel dokument "
                                 "FINA-e."));
    };
    prikaziNapomenu();
    connect(&motor_->rg_odabir_uvoz(), &Control::updated, this, prikaziNapomenu);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (motor_->rg_odabir_uvoz().itemIndex() == 1)
            bt_uvoz_prethodnaClick();
        else
            bt_bilancaClick();
    });
    desno->addWidget(uvoz);
    desno->addStretch(1);
    red->addLayout(desno, 1);
    refL->addLayout(red);
    refL->addStretch(1);
    dodajStranicu(ref, QStringLiteral("Referentna"));

    // "Podaci": the table.
    auto* pod = new QWidget;
    pod->setObjectName(QStringLiteral("ts_podaci"));
    auto* podL = new QVBoxLayout(pod);
    podL->setContentsMargins(0, 0, 0, 0);
    pogled_ = new SheetView(&motor_->sg_podaci(), pod);
    pogled_->setObjectName(QStringLiteral("sg_podaci"));
    connect(pogled_, &SheetView::editFailed, this,
            [this](const QString& poruka) { prikaziGresku(Error(poruka), this); });
    podL->addWidget(pogled_, 1);
    dodajStranicu(pod, QStringLiteral("Podaci"));

    // "Radni": the window's own tables, never shown.
    auto* radni = new QWidget;
    radni->setObjectName(QStringLiteral("ts_radni"));
    auto* radniL = new QVBoxLayout(radni);
    radniL->addWidget(new GridView(&motor_->sg_gradovi(), radni));
    radniL->addWidget(new GridView(&motor_->sg_NKD(), radni));
    dodajStranicu(radni, QStringLiteral("Radni"));
    // The user goes between the header and the table by their tabs.
    dodajTaboveStranica()->setTabVisible(Radni, false);

    connect(motor_.get(), &TsiPod::poruka, this,
            [this](const QString& p) { prikaziPoruku(p, this); });
    dokument().sd_spremi.Filter = kFilterTsi;
    dokument().sd_spremi.DefaultExt = kFilterTsi;
    postaviVelicinu(QSize(opis.sirina, opis.visina));
    postaviStranicu(Referentna);
}

Tfr_tsi_pod::~Tfr_tsi_pod() {
    // The views go before the table they show.
    delete centralWidget();
}

QByteArray Tfr_tsi_pod::sadrzajAktivne() const {
    try {
        return text::toCp1250OrThrow(text::joinCrLf(motor_->linijeDokumenta()));
    } catch (const Error&) {
        // A character the code page lacks: the document cannot be written as it stands.
        return {};
    }
}

void Tfr_tsi_pod::prikaziNaslov(const QString& put) {
    setWindowTitle(put);
}

void Tfr_tsi_pod::bt_noviClick() {
    motor_->bt_noviClick();
    dokument().sd_spremi.FileName.clear();
    setWindowTitle(QStringLiteral("Obrazac TSI-POD - Novi"));
}

void Tfr_tsi_pod::bt_otvoriClick() {
    DatotecniDijalog& od = dokument().od_otvori;
    if (!IzArhive()) od.FileName.clear();
    od.Filter = kFilterOtvori;
    od.DefaultExt = kFilterOtvori;
    od.FilterIndex = 2;
    QString put = od.FileName;
    if (!IzArhive() || put.isEmpty()) put = pokaziDijalog(false, od, this);
    if (put.isEmpty()) return;
    try {
        // The document is checked whole before the form is emptied.
        motor_->otvori(put);
    } catch (const Error& e) {
        prikaziGresku(e, this);
        return;
    }
    od.FileName = put;
    dokument().sd_spremi.FileName = put;
    prikaziNaslov(put);
}

void Tfr_tsi_pod::bt_spremiClick() {
    DatotecniDijalog& sd = dokument().sd_spremi;
    const QString ime = sd.FileName, mapa = sd.InitialDir;
    const PostavkeDokumenta postavke = postavkeDokumenta();
    if (!postavke.mapaSpremanja.isEmpty()) sd.InitialDir = postavke.mapaSpremanja;
    sd.FileName = motor_->predlozeniNaziv(postavke.redoslijedNaziva);
    // Saving over the report's own file again asks nothing.
    sd.vlastitaDatoteka = ime;
    sd.Filter = kFilterTsi;
    sd.DefaultExt = kFilterTsi;
    sd.FilterIndex = 1;
    const QString put = pokaziDijalog(true, sd, this);
    if (put.isEmpty()) {
        sd.FileName = ime;
        sd.InitialDir = mapa;
        return;
    }
    try {
        motor_->spremi(put);
    } catch (const Error& e) {
        prikaziGresku(e, this);
        return;
    }
    sd.FileName = put;
    prikaziNaslov(put);
    try {
        arhivaObrazaca().Arhiviraj({kKodArhive, motor_->polje(3).text(), put, kFormaTsi, 0});
    } catch (const Error& e) {
        prikaziPoruku(
            QStringLiteral("Dokument je spremljen, ali nije upisan u arhivu: ") + e.message(),
            this);
    }
    if (const QString o = arhivaObrazaca().uzmiObavijest(); !o.isEmpty()) prikaziPoruku(o, this);
}

void Tfr_tsi_pod::bt_spremi_kaoClick() {
    bt_spremiClick();
}

void Tfr_tsi_pod::bt_klijentiClick() {
    if (const std::optional<TKlijent> k = odaberiKlijenta(this)) motor_->klijentUZaglavlje(*k);
}

void Tfr_tsi_pod::bt_servisClick() {
    motor_->servisUZaglavlje(podaciServisa().value_or(PodaciServisa{}));
}

void Tfr_tsi_pod::bt_tek_prethodnaClick() {
    motor_->bt_tek_prethodnaClick();
}

void Tfr_tsi_pod::bt_goreClick() {
    pogled_->goToCell(4, 0);
}

void Tfr_tsi_pod::bt_doljeClick() {
    pogled_->goToCell(4, Redaka - 1);
}

void Tfr_tsi_pod::bt_finaClick() {
    const PostavkeDokumenta postavke = postavkeDokumenta();
    DatotecniDijalog d;
    d.Filter = QString::fromUtf16(kFilterIzvozaTsi);
    d.DefaultExt = ekstenzijaFiltera(d.Filter);
    d.FilterIndex = 1;
    d.pitajZamjenu = true;
    d.FileName = motor_->predlozeniNaziv(postavke.redoslijedNaziva);
    if (!postavke.mapaSpremanja.isEmpty()) d.InitialDir = postavke.mapaSpremanja;
    const QString izbor = pokaziDijalog(true, d, this);
    if (izbor.isEmpty()) return;
    if (QFileInfo(izbor).fileName().trimmed().isEmpty()) {
        prikaziPoruku(QStringLiteral("Nije upisano ime dokumenta (File name)."), this);
        return;
    }
    // A name typed without extension gets the workbook's.
    const QString put =
        putOvogSustava(QFileInfo(izbor).suffix().isEmpty() ? izbor + u'.' + d.DefaultExt : izbor);
    try {
        motor_->izvozi(
            paths::MapaPrograma() + QStringLiteral("VK/") + QString::fromUtf16(kPredlozakTsi), put);
    } catch (const Error& e) {
        prikaziGresku(e, this);
        return;
    }
    otvoriRadnuKnjigu(put, this);
}

QString Tfr_tsi_pod::datotekaUvoza(const QString& filter) {
    DatotecniDijalog d;
    d.InitialDir = postavkeDokumenta().mapaSpremanja;
    const bool knjiga = motor_->rg_uvoz().itemIndex() == 1;
    d.Filter = knjiga ? QStringLiteral("Excel (*.xls)|*.xls|Excel (*.xlsx)|*.xlsx") : filter;
    d.DefaultExt = d.Filter;
    d.FilterIndex = knjiga ? 1 : 2;
    return pokaziDijalog(false, d, this);
}

void Tfr_tsi_pod::bt_bilancaClick() {
    const QString put = datotekaUvoza(QStringLiteral("Tekst (*.txt)|*.txt|GFI (*.gfi)|*.gfi"));
    if (put.isEmpty()) return;
    try {
        motor_->bt_bilancaClick(put);
    } catch (const Error& e) {
        prikaziGresku(e, this);
        return;
    }
    postaviStranicu(Podaci);
}

void Tfr_tsi_pod::bt_uvoz_prethodnaClick() {
    const QString put = datotekaUvoza(kFilterOtvori);
    if (put.isEmpty()) return;
    try {
        motor_->bt_uvoz_prethodnaClick(put);
    } catch (const Error& e) {
        prikaziGresku(e, this);
        return;
    }
    postaviStranicu(Podaci);
}

void registriraj_tsi_pod_ui(RegistarPogleda& r) {
    r.dodaj(kFormaTsi, [](const OpisObrasca& o) { return new Tfr_tsi_pod(o); });
}

}  // namespace veltrano

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/settings/postavke.h"
#include "app/ui/prozori_obrazaca.h"
#include "app/ui/registr.h"
#include "common/arhiva.h"
#include "common/obrazac/otvaranje.h"
#include "common/ui/ikone_ui.h"
#include "common/ui/okvir_prozor.h"
#include "common/ui/poruka.h"
#include "common/ui/prozor.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/ui/datum_tipke.h"
#include "platform/grid/ui/grid_view.h"

namespace veltrano {

void TRegistr::napraviStranicuArhive() {
    if (stranicaArhive_) return;
    stranicaArhive_ = true;
    QWidget* ts_arhiva = ts_arhiva_;
    auto* l = static_cast<QVBoxLayout*>(ts_arhiva->layout());

    auto* ploca = new QHBoxLayout;
    const struct {
        const char* ime;
        const char* savjet;
        void (TRegistr::*klik)();
    } gumbi[] = {
        {"bt_otvori", "Otvori obrazac.", &TRegistr::OtvaranjeIzArhive},
        {"bt_spremi", "Spremi promjenu u tablici.", &TRegistr::bt_spremiClick},
        {"bt_dolje", "Kraj tablice", &TRegistr::bt_doljeClick},
        {"bt_gore", "Početak tablice.", &TRegistr::bt_goreClick},
        {"bt_tablica_red_brisi", "Briši red.", &TRegistr::bt_tablica_red_brisiClick},
    };
    for (const auto& g : gumbi) {
        auto* b = new QToolButton(ts_arhiva);
        b->setObjectName(QString::fromLatin1(g.ime));
        b->setToolTip(QString::fromUtf8(g.savjet));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, g.klik);
        ploca->addWidget(b);
    }
    ploca->addSpacing(12);

    cb_arhiva_obrasci_ = new QComboBox(ts_arhiva);
    cb_arhiva_obrasci_->setObjectName(QStringLiteral("cb_arhiva_obrasci"));
    cb_arhiva_obrasci_->addItems(arhivaKodoviObrazaca());
    cb_arhiva_obrasci_->setMaxVisibleItems(20);
    de_arhiva_veci_manji_ = new QComboBox(ts_arhiva);
    de_arhiva_veci_manji_->setObjectName(QStringLiteral("de_arhiva_veci_manji"));
    de_arhiva_veci_manji_->addItems(arhivaUsporedbe());
    de_arhiva_veci_manji_->setCurrentText(QStringLiteral(">="));
    de_arhiva_ = new QDateEdit(ts_arhiva);
    de_arhiva_->setObjectName(QStringLiteral("de_arhiva"));
    de_arhiva_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    de_arhiva_->setCalendarPopup(true);
    datumPrimaTockeKaoUpis(de_arhiva_);
    de_arhiva_->setDate(Clock::today());
    ploca->addWidget(new QLabel(QStringLiteral("Obrazac:"), ts_arhiva));
    ploca->addWidget(cb_arhiva_obrasci_);
    ploca->addWidget(new QLabel(QStringLiteral("Datum:"), ts_arhiva));
    ploca->addWidget(de_arhiva_veci_manji_);
    ploca->addWidget(de_arhiva_);
    ploca->addStretch();
    l->addLayout(ploca);
    connect(cb_arhiva_obrasci_, &QComboBox::currentTextChanged, this,
            &TRegistr::cb_arhiva_obrasciChange);
    connect(de_arhiva_veci_manji_, &QComboBox::currentTextChanged, this,
            &TRegistr::cb_arhiva_obrasciChange);
    connect(de_arhiva_, &QDateEdit::dateChanged, this, &TRegistr::cb_arhiva_obrasciChange);

    sg_arhivaView_ = new GridView(&sg_arhiva, ts_arhiva);
    sg_arhivaView_->setObjectName(QStringLiteral("sg_arhiva"));
    sg_arhivaView_->setSortOnHeaderClick(true);
    // The File column is wider than the window: scroll it by pixels, not by columns.
    sg_arhivaView_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    sg_arhivaView_->setToolTip(QStringLiteral("Dvostrukim klikom otvori spremljeni obrazac."));
    // Headers at the left, so that "File" shows over its wide column.
    sg_arhivaView_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sg_arhivaView_->horizontalHeader()->setToolTip(
        QStringLiteral("Sortiranje klikom na naziv kolone"));
    l->addWidget(sg_arhivaView_, 1);
    connect(sg_arhivaView_, &GridView::realRowActivated, this, [this] { OtvaranjeIzArhive(); });
    connect(sg_arhivaView_, &GridView::sortedByColumn, this, &TRegistr::sg_arhivaClickSort);
    // The pictures of its buttons, the only ones of the main window.
    try {
        IkonePostavi3(ts_arhiva);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void TRegistr::UcitajArhivu() {
    // The settings window's preparation finds the list's file.
    pripremiProzorPokretanja(QStringLiteral("fPodaci"));
    try {
        arhivaObrazaca().ucitajOdgodjeno();
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
    if (const QString o = arhivaObrazaca().uzmiObavijest(); !o.isEmpty()) prikaziPoruku(o, this);
    cb_arhiva_obrasciChange();
}

void TRegistr::OtvaranjeIzArhive() {
    const int red = sg_arhiva.currentRow();
    if (red < sg_arhiva.fixedRows() || sg_arhiva.displayRowOf(red) < 0) return;
    IzArhiveOznaka izArhive;
    try {
        const std::optional<OtvaranjeArhive> o = arhivaObrazaca().zaOtvaranje(red);
        if (!o) return;
        forme_otvori(o->forma, o->tab);
        // Every form window reads its row's document, as its own Open does.
        const OpisProzora* opis = opisForme(o->forma);
        if (!opis) return;
        auto* obrazac = qobject_cast<ProzorObrasca*>(
            ProzoriObrazaca::instanca().trenutni(QString::fromUtf16(opis->instanca)));
        if (!obrazac) return;
        obrazac->dokument().od_otvori.FileName = o->put;
        obrazac->klik(Radnja::Otvori);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void TRegistr::bt_spremiClick() {
    pripremiProzorPokretanja(QStringLiteral("fPodaci"));
    try {
        if (!postavke().NapraviIni()) return;
        const QString put = postavke().tekst(QStringLiteral("lb_arhiva"));
        if (QFileInfo(put).isFile()) arhivaObrazaca().spremi(put);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
    if (const QString o = arhivaObrazaca().uzmiObavijest(); !o.isEmpty()) prikaziPoruku(o, this);
}

void TRegistr::bt_goreClick() {
    if (sg_arhiva.displayRowCount() > sg_arhiva.fixedRows())
        sg_arhivaView()->setCurrentRealRow(sg_arhiva.realRow(sg_arhiva.fixedRows()));
}

void TRegistr::bt_doljeClick() {
    if (sg_arhiva.displayRowCount() > sg_arhiva.fixedRows())
        sg_arhivaView()->setCurrentRealRow(sg_arhiva.realRow(sg_arhiva.displayRowCount() - 1));
}

void TRegistr::bt_tablica_red_brisiClick() {
    arhivaObrazaca().bt_tablica_red_brisiClick(sg_arhiva.currentRow());
}

void TRegistr::sg_arhivaClickSort() {
    arhivaObrazaca().sg_arhivaClickSort();
}

void TRegistr::cb_arhiva_obrasciChange() {
    napraviStranicuArhive();
    arhivaObrazaca().cb_arhiva_obrasciChange(cb_arhiva_obrasci_->currentText(),
                                             de_arhiva_veci_manji_->currentText(),
                                             de_arhiva_->date());
}

}  // namespace veltrano

#include "forms/gfi/odluke/ui/odluke_prozor.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include "common/pdf_pisac.h"
#include "common/tablice/gfi_uvoz.h"
#include "common/ui/napredak_citanja.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/pogledi_obrazaca.h"
#include "common/ui/poruka.h"
#include "common/ui/zajednicki_prozori.h"
#include "common/uvoz/ui/uvoz_prozor.h"
#include "common/uvoz/uvoz.h"
#include "platform/base/error.h"
#include "platform/rtf/ui/rtf_text_document.h"

namespace veltrano {

Tfr_odluke::Tfr_odluke(const OpisObrasca& opis, QWidget* parent) : ProzorObrasca(opis, parent) {
    auto* stranica = new QWidget;
    auto* v = new QVBoxLayout(stranica);
    auto* red = new QHBoxLayout;
    red->addWidget(new QLabel(QStringLiteral("Odaberite predložak")));
    cb_odluke = new QComboBox;
    cb_odluke->setObjectName(QStringLiteral("cb_odluke"));
    cb_odluke->addItems(odluke::stavkePredlozaka());
    cb_odluke->setCurrentIndex(-1);
    // A long template name is read in the list; the combo keeps its row in view.
    cb_odluke->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cb_odluke->setMinimumContentsLength(30);
    red->addWidget(cb_odluke, 1);
    bt_otvori_temp = new QPushButton(QStringLiteral("Otvori"));
    bt_otvori_temp->setObjectName(QStringLiteral("bt_otvori_temp"));
    bt_otvori_temp->setToolTip(QStringLiteral("Otvara predložak odluke"));
    red->addWidget(bt_otvori_temp);
    bt_popuni = new QPushButton(QStringLiteral("Popuni"));
    bt_popuni->setObjectName(QStringLiteral("bt_popuni"));
    bt_popuni->setToolTip(QStringLiteral("Popunite zadana polja predložka iz GFI-POD obrasca"));
    red->addWidget(bt_popuni);
    v->addLayout(red);
    re_odluke = new QTextEdit;
    re_odluke->setObjectName(QStringLiteral("re_odluke"));
    re_odluke->setAcceptRichText(true);
    re_odluke->setMinimumHeight(560);
    v->addWidget(re_odluke, 1);
    dodajStranicu(stranica, QStringLiteral("Odluke"));
    postaviVelicinu(QSize(opis.sirina, opis.visina));

    // The editor holds the decision, not a control: its changes mark the window's document.
    connect(re_odluke->document(), &QTextDocument::contentsChanged, this,
            &Tfr_odluke::oznaciIzmjenu);
    connect(bt_otvori_temp, &QPushButton::clicked, this, &Tfr_odluke::bt_otvori_tempClick);
    connect(bt_popuni, &QPushButton::clicked, this, &Tfr_odluke::bt_popuniClick);

    sd_spremi.Filter = odluke::rtfFilter();
    sd_spremi.DefaultExt = odluke::rtfFilter();
    od_otvori_rtf.Filter = odluke::rtfFilter();
    od_otvori_rtf.DefaultExt = odluke::rtfFilter();
}

Tfr_odluke::~Tfr_odluke() = default;

void Tfr_odluke::uEditor() {
    rtf::toTextDocument(motor_.tekst(), *re_odluke->document());
    QTextCursor c = re_odluke->textCursor();
    c.setPosition(0);
    re_odluke->setTextCursor(c);
}

QByteArray Tfr_odluke::sadrzajAktivne() const {
    return rtf::write(rtf::fromTextDocument(*re_odluke->document(), motor_.tekst().fontName));
}

void Tfr_odluke::izEditora() {
    motor_.postaviTekst(rtf::fromTextDocument(*re_odluke->document(), motor_.tekst().fontName));
    motor_.kursor = re_odluke->textCursor().position();
}

void Tfr_odluke::bt_otvori_tempClick() {
    try {
        motor_.bt_otvori_tempClick(cb_odluke->currentIndex());
    } catch (const Error& e) {
        prikaziGresku(e, this);
        return;
    }
    uEditor();
}

void Tfr_odluke::bt_popuniClick() {
    OtvoriFileXlsGfi();
}

void Tfr_odluke::OtvoriFileXlsGfi() {
    if (!cekanje_) cekanje_ = new Tfr_ucitavam(this);
    Tfr_ucitavam& cekaj = *cekanje_;
    const Tfr_ucitavam::Prikaz prikaz(cekaj);

    Uvoz& u = uvoz();
    u.pripremiZaGfi();
    cekaj.postaviPostotak(20);
    cekaj.postaviPostotak(40);
    if (!frUvoz(this)->FormModal()) return;
    GfiUvoz& citac = gfiUvoz();
    const NapredakCitanja napredak(citac, cekaj);
    izEditora();
    bool popunjeno = false;
    try {
        popunjeno =
            motor_.popuniIz(citac, u.izvorGfi(), [&cekaj](int p) { cekaj.postaviPostotak(p); });
    } catch (const Error& e) {
        cekaj.FormHide();
        prikaziGresku(e, this);
        return;
    }
    cekaj.FormHide();
    for (const QString& p : napredak.novePoruke()) prikaziPoruku(p, this);
    if (popunjeno) uEditor();
}

void Tfr_odluke::bt_spremiClick() {
    izEditora();
    // The dialog starts in its own folder.
    sd_spremi.InitialDir.clear();
    sd_spremi.FileName = motor_.predlozenoIme();
    // Saving over the decision's own file again asks nothing.
    sd_spremi.vlastitaDatoteka = dokument().sd_spremi.FileName;
    const QString put = pokaziDijalog(true, sd_spremi, this);
    if (put.isEmpty()) return;
    try {
        motor_.spremi(put);
    } catch (const Error& e) {
        prikaziGresku(e, this);
        return;
    }
    // The frame compares the decision with the file it was saved to.
    dokument().sd_spremi.FileName = put;
}

void Tfr_odluke::bt_spremi_kaoClick() {
    bt_spremiClick();
}

void Tfr_odluke::bt_otvoriClick() {
    od_otvori_rtf.InitialDir.clear();
    const QString put = pokaziDijalog(false, od_otvori_rtf, this);
    if (put.isEmpty()) return;
    od_otvori_rtf.FileName = put;
    try {
        motor_.otvori(put);
    } catch (const Error& e) {
        prikaziGresku(e, this);
        return;
    }
    dokument().sd_spremi.FileName = put;
    uEditor();
}

void Tfr_odluke::bt_ispisClick() {
    izEditora();
    try {
        pdfPisac().bt_ispisClick(motor_.rp_odluke(), postavkeIspisa(), this);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_odluke::bt_pdfClick() {
    izEditora();
    try {
        PdfPisac& p = pdfPisac();
        // The name goes on the clipboard before the print is set up.
        p.naMeduspremnik(motor_.predlozenoIme());
        p.ZaPdf = true;
        if (!p.pdf_ispis(postavkeIspisa(), this)) return;
        p.naMeduspremnik(motor_.predlozenoIme());
        p.ispisi(motor_.rp_odluke(), this);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void registriraj_odluke_ui(RegistarPogleda& r) {
    r.dodaj(odluke::kFormaOdluke, [](const OpisObrasca& o) { return new Tfr_odluke(o); });
}

}  // namespace veltrano

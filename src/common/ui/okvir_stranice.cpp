/*
 * Turns a form's descriptor into a working window and serves the active page from that same
 * descriptor. izgradiStranice runs first: it fills the control registry, makes the page engines,
 * prepares the taxpayer headers, then builds the widgets and stacks them by page number. Engines,
 * trees, panels and reports sit in maps keyed by that number, and the lookups take the active
 * page's entry or give nullptr. Checks, XML export and printing read values from the registry
 * instead of the widgets, and they show a caught Error as a message.
 */
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/dokument/dokument.h"
#include "common/nalazi.h"
#include "common/obrazac/kontrole_stranica.h"
#include "common/okvir_obveznik.h"
#include "common/pdf_pisac.h"
#include "common/ui/blok_polja.h"
#include "common/ui/okvir_prozor.h"
#include "common/ui/poruka.h"
#include "common/ui/zajednicki_prozori.h"
#include "common/xml/control_value_source.h"
#include "platform/base/error.h"
#include "platform/base/greska_polja.h"
#include "platform/controls/ui/control_widgets.h"
#include "platform/controls/ui/widget_factory.h"
#include "platform/report/report.h"

// The parts of the frame that come from the form's descriptor: the pages
// built from their tables, and the checks, export and print of the active page.
namespace veltrano {

// The page is built without a parent. An untitled block gets its parent by setParent; a titled one
// is adopted by the group box when its layout takes it in. In both cases the returned widget
// belongs to the given parent.
QWidget* blokPolja(ControlRegistry& kontrole, const BlokPolja& b, QWidget* parent) {
    QWidget* stranica = buildPage(kontrole, b.polja, nullptr, b.stupci);
    if (b.naslov.isEmpty()) {
        stranica->setParent(parent);
        return stranica;
    }
    auto* okvir = new QGroupBox(b.naslov, parent);
    auto* l = new QVBoxLayout(okvir);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(stranica);
    return okvir;
}

namespace {

// The tree's node of a panel; nullptr for a panel without one.
QTreeWidgetItem* cvorPanela(QTreeWidget* stablo, int panel) {
    // The isValid test matters for panel 0. The "Obrasci" node carries no data, and an empty
    // QVariant reads as 0, so without the test a panel 0 that has no node would be matched to
    // "Obrasci".
    for (int i = 0; i < stablo->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* c = stablo->topLevelItem(i);
            c->data(0, Qt::UserRole).toInt() == panel && c->data(0, Qt::UserRole).isValid())
            return c;
    return nullptr;
}

QString porukaNePostoji() {
    return QStringLiteral("Ne postoji.");
}

}  // namespace

void ProzorObrasca::izgradiStranice() {
    // An empty descriptor leaves the frame without pages. The back() and front() calls below rely
    // on this return.
    if (opis_.stranice.empty()) return;
    // The controls must be registered before the engines, headers and widgets below, which are
    // given the registry and look controls up in it by name.
    dodajKontroleStranica(kontrole_, opis_);
    for (const OpisStranice& s : opis_.stranice)
        if (s.motor) motori_[s.indeks] = s.motor(kontrole_);
    for (const OpisStranice& s : opis_.stranice) {
        if (!s.zaglavlje) continue;
        if (!s.zaglavlje->obveznik.cbPodrucniUred.isEmpty())
            PripremiUrede(kontrole_, s.zaglavlje->obveznik);
        SavjetiServisa(kontrole_, s.zaglavlje->servis);
        if (s.servisPriStvaranju) OsnovnePostavkeUnos(s.indeks);
    }
    // A window of several pages keeps their places; a page the form lacks
    // stays empty.
    const int zadnja = opis_.stranice.back().indeks;
    // Widgets are added in page order, so a widget's place in the stack equals its page number.
    // Descriptors for pages 0 and 2 give three widgets, with an empty one at 1. The upper bound is
    // the last descriptor's number, so the descriptors must end with the highest one.
    for (int i = 0; i <= zadnja; ++i) {
        const OpisStranice* s = opis_.stranica(i);
        QWidget* w = s ? izgradiStranicu(*s) : new QWidget;
        if (s) w->setObjectName(s->tabSheet);
        dodajStranicu(w, s ? s->naslov : QString());
    }
    // The namespace is spelled out because the member function of the same name would otherwise
    // hide the free one.
    const QStringList stavke = veltrano::stavkeObrazaca(opis_);
    postaviStavkeObrazaca(stavke);
    // A page's item in the form combo carries the page's own hint.
    for (const OpisStranice& s : opis_.stranice) {
        if (s.hintStavke.isEmpty()) continue;
        // Items are matched by the value after the Tab, not by position: "Naslov", Tab, "2"
        // belongs to page 2 wherever it stands in the list.
        for (int i = 0; i < stavke.size(); ++i)
            if (stavke[i].section(u'\t', 1, 1).toInt() == s.indeks)
                cb_obrasci()->setItemData(i, s.hintStavke, Qt::ToolTipRole);
    }
    // A page without a tree opens the list from its own button "Obrasci".
    for (const OpisStranice& s : opis_.stranice)
        if (!s.gumbObrasci.isEmpty())
            kontrole_.get<ButtonControl>(s.gumbObrasci).setOnChange([this] {
                dokument_.sg_obrasci_otvori_formu();
            });
    postaviVelicinu(QSize(opis_.sirina, opis_.visina));
    // The first described page need not be number 0. It is selected last, when the stack and the
    // form combo are filled.
    postaviStranicu(opis_.stranice.front().indeks);
}

QWidget* ProzorObrasca::izgradiStranicu(const OpisStranice& s) {
    auto* stranica = new QWidget;
    // Such a page gets no entry in paneli_, so prikaziPanel ignores it and aktivniPanel answers
    // -1.
    if (s.paneli.empty()) return stranica;
    auto* red = new QHBoxLayout(stranica);
    std::vector<QWidget*>& paneli = paneli_[s.indeks];
    // A single panel needs no choosing: the page gets no left column, and stablo() gives nullptr
    // for it.
    if (s.paneli.size() > 1) {
        auto* stupac = new QWidget;
        auto* lijevo = new QVBoxLayout(stupac);
        lijevo->setContentsMargins(0, 0, 0, 0);
        auto* stablo = new QTreeWidget(stupac);
        stablo->setObjectName(s.stablo);
        stablo->setHeaderHidden(true);
        // A panel without a node is reached by the page's own buttons only.
        for (size_t i = 0; i < s.paneli.size(); ++i) {
            if (s.paneli[i].cvor.isEmpty()) continue;
            auto* cvor = new QTreeWidgetItem(stablo, {s.paneli[i].cvor});
            // The node keeps its panel's index because rows and panels can differ. With panels 0,
            // 1 and 2, where 1 has no node, the second row carries 2.
            cvor->setData(0, Qt::UserRole, static_cast<int>(i));
            cvor->setToolTip(0, s.paneli[i].hint);
        }
        // This node must stay last and without data: the click handler knows it by its last place,
        // and the selection handler passes over it because it has no panel.
        auto* obrasci = new QTreeWidgetItem(stablo, {QStringLiteral("Obrasci")});
        obrasci->setToolTip(0, s.hintObrasci);
        stablo->setToolTip(s.hintStabla);
        // As wide as its longest node and as tall as its nodes: no scroll
        // bar over empty space.
        const int okvir = 2 * stablo->frameWidth();
        stablo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        int najdulji = 0;
        for (int i = 0; i < stablo->topLevelItemCount(); ++i)
            najdulji =
                std::max(najdulji,
                         stablo->fontMetrics().horizontalAdvance(stablo->topLevelItem(i)->text(0)));
        // Text, indentation, frame and 12 pixels of slack, kept between 170 and 260. A longest
        // text of 150 with indentation 20 and frame 2 gives 184; a text of 100 gives 134, raised
        // to 170.
        stablo->setFixedWidth(std::clamp(najdulji + stablo->indentation() + okvir + 12, 170, 260));
        // Row 0 exists even when no panel has a node, since "Obrasci" is added regardless. The
        // nodes are all top-level, so their count is the number of rows.
        stablo->setMaximumHeight(stablo->sizeHintForRow(0) * stablo->topLevelItemCount() + okvir);
        // Follows the current node, so the arrow keys change panels as well as the mouse. The item
        // is null when the tree loses its current node.
        connect(stablo, &QTreeWidget::currentItemChanged, this,
                [this, stablo](QTreeWidgetItem* item) {
                    if (const QVariant panel = item ? item->data(0, Qt::UserRole) : QVariant();
                        panel.isValid())
                        prikaziPanel(panel.toInt());
                });
        // Opening the list hangs on the click, not on the selection: a second click on the already
        // current node opens it again, and passing over it with the keyboard does not. Errors are
        // caught here because an exception must not leave a slot into Qt's event loop.
        connect(stablo, &QTreeWidget::itemClicked, this, [this, stablo](QTreeWidgetItem* item) {
            if (stablo->indexOfTopLevelItem(item) != stablo->topLevelItemCount() - 1) return;
            try {
                dokument_.sg_obrasci_otvori_formu();
            } catch (const Error& e) {
                prikaziGresku(e, this);
            }
        });
        stabla_[s.indeks] = stablo;
        lijevo->addWidget(stablo);
        if (!s.uzStablo.polja.empty()) {
            QWidget* uz = blokPolja(kontrole_, s.uzStablo, stupac);
            // As wide as the tree, or as its choices need ("Obveznik",
            // "Zastupnik" whole); a list's long items show in its drop-down.
            for (QComboBox* c : uz->findChildren<QComboBox*>()) {
                c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                c->setMinimumContentsLength(8);
            }
            // The tree's width is already final here, since setFixedWidth resizes at once.
            uz->setFixedWidth(std::max(stablo->width(), uz->minimumSizeHint().width()));
            lijevo->addWidget(uz);
        }
        lijevo->addStretch(1);
        dodajLijeviStupac(s.indeks, stupac);
    }
    auto* desno = new QVBoxLayout;
    // The panels share one layout and are switched by visibility, as a hidden widget takes no room
    // in it. One widget is pushed for each described panel, so an index means the same panel in
    // paneli_ and in the descriptor.
    for (const PanelStranice& p : s.paneli) {
        auto* panel = new QWidget(stranica);
        panel->setObjectName(p.ime);
        auto* pl = new QVBoxLayout(panel);
        pl->setContentsMargins(0, 0, 0, 0);
        for (const BlokPolja& b : p.blokovi) pl->addWidget(blokPolja(kontrole_, b, panel));
        pl->addStretch(1);
        paneli.push_back(panel);
        desno->addWidget(panel);
    }
    red->addLayout(desno, 1);
    // Of three panels, a starting panel of 5 becomes 2 and -1 becomes 0. There is at least one
    // panel here, so the upper bound is not negative.
    const int pocetni = std::clamp(s.pocetniPanel, 0, static_cast<int>(paneli.size()) - 1);
    for (size_t i = 0; i < paneli.size(); ++i)
        paneli[i]->setVisible(static_cast<int>(i) == pocetni);
    if (QTreeWidget* t = stablo(s.indeks)) t->setCurrentItem(cvorPanela(t, pocetni));
    // A page's own buttons choose a panel through its page control.
    if (auto* pc =
            s.kontrolaPanela.isEmpty() ? nullptr : kontrole_.find<PageControl>(s.kontrolaPanela))
        connect(pc, &Control::updated, this, [this, pc, indeks = s.indeks] {
            // prikaziPanel works on the active page, so an update of another page's control is
            // left alone. The isHidden test ends the circle of prikaziPanel setting this control
            // and the control calling back. It asks about the panel's own flag; isVisible would
            // also be false while the window is not shown.
            const auto it = paneli_.find(indeks);
            if (aktivnaStranica() != indeks || it == paneli_.end()) return;
            const int panel = pc->activePage();
            if (panel >= 0 && panel < static_cast<int>(it->second.size()) &&
                it->second[static_cast<size_t>(panel)]->isHidden())
                prikaziPanel(panel);
        });
    return stranica;
}

const OpisStranice* ProzorObrasca::aktivnaStranicaOpis() const {
    return opis_.stranica(aktivnaStranica());
}

const OpisDokumenta* ProzorObrasca::opisDokumenta() const {
    const OpisStranice* s = aktivnaStranicaOpis();
    // An empty file filter marks a page that has no documents.
    return s && !s->dokument.filter.isEmpty() ? &s->dokument : nullptr;
}

MotorStranice* ProzorObrasca::motorStranice() const {
    const auto it = motori_.find(aktivnaStranica());
    // The window keeps ownership of the engine; callers borrow the pointer.
    return it == motori_.end() ? nullptr : it->second.get();
}

QTreeWidget* ProzorObrasca::stablo(int stranica) const {
    const auto it = stabla_.find(stranica);
    return it == stabla_.end() ? nullptr : it->second;
}

void ProzorObrasca::prikaziPanel(int panel) {
    const auto it = paneli_.find(aktivnaStranica());
    // An index outside the page's panels changes nothing. Past this line the index is also good
    // for the descriptor's panel list.
    if (it == paneli_.end() || panel < 0 || panel >= static_cast<int>(it->second.size())) return;
    // Visibility changes before the page control is set below, so that control's handler finds the
    // panel already shown and does not call back here.
    for (size_t i = 0; i < it->second.size(); ++i)
        it->second[i]->setVisible(static_cast<int>(i) == panel);
    if (const OpisStranice* s = aktivnaStranicaOpis(); s && !s->kontrolaPanela.isEmpty())
        if (auto* pc = kontrole_.find<PageControl>(s->kontrolaPanela)) pc->setActivePage(panel);
    if (QTreeWidget* t = stablo(aktivnaStranica())) {
        // A panel without a node leaves the tree without a selection.
        const QSignalBlocker tiho(t);
        t->setCurrentItem(cvorPanela(t, panel));
    }
    // The scroll box is shared by the pages and panels, so it would otherwise keep the previous
    // panel's position.
    ScrollBox1()->verticalScrollBar()->setValue(0);
    if (const OpisStranice* s = aktivnaStranicaOpis())
        if (Control* c = kontrole_.find(s->paneli[static_cast<size_t>(panel)].fokus))
            c->requestFocus();
}

int ProzorObrasca::aktivniPanel() const {
    const OpisStranice* s = aktivnaStranicaOpis();
    const auto it = paneli_.find(aktivnaStranica());
    if (!s || !s->naprijedPoPanelima || it == paneli_.end()) return -1;
    // Reads the panels' own flags, so the answer holds even before the window is shown.
    for (size_t i = 0; i < it->second.size(); ++i)
        if (!it->second[i]->isHidden()) return static_cast<int>(i);
    return -1;
}

report::Report* ProzorObrasca::izvjestaj() const {
    // There is nothing to find until pripremljen has made the page's report for a print or a PDF.
    const auto it = izvjestaji_.find(aktivnaStranica());
    return it == izvjestaji_.end() ? nullptr : it->second.get();
}

bool ProzorObrasca::provjeri(const OpisStranice& s) {
    // A page without a check passes. Where both kinds are given, the one that takes the engine
    // wins.
    if (!s.kontrola || (!s.kontrola->provjeri && !s.kontrola->provjeriMotor)) return true;
    const xml::ControlValueSource izvor(kontrole_);
    const QStringList nalazi = s.kontrola->provjeriMotor
                                   ? s.kontrola->provjeriMotor(izvor, motorStranice())
                                   : s.kontrola->provjeri(izvor);
    if (s.kontrola->prikaz == PrikazKontrole::Poruke) {
        // One message box for each finding, in order; the shared list stays untouched.
        for (const QString& nalaz : nalazi) prikaziPoruku(nalaz, this);
        return nalazi.isEmpty();
    }
    // The window first, so that it shows the findings it is given; a clean
    // check does not push it in front of the save dialog.
    Tfr_joppd_kontrole& prozor = fr_joppd_kontrole();
    const bool uRedu = NalaziUPopis(nalazi, zajednickiNalazi(), s.kontrola->crtica);
    if (!uRedu) prozor.prikazi();
    return uRedu;
}

void ProzorObrasca::bt_kontrolaClick() {
    const OpisStranice* s = aktivnaStranicaOpis();
    if (!s || !s->kontrola) return;
    try {
        const xml::ControlValueSource izvor(kontrole_);
        const QStringList nalazi = s->kontrola->provjeriMotor
                                       ? s->kontrola->provjeriMotor(izvor, motorStranice())
                                       : s->kontrola->provjeri(izvor);
        Tfr_joppd_kontrole& prozor = fr_joppd_kontrole();
        // Unlike provjeri, this ignores the page's display choice and opens the list window for a
        // clean result too, passing along the text for no findings.
        NalaziUPopis(nalazi, zajednickiNalazi(), s->kontrola->crtica, s->kontrola->bezNalaza);
        prozor.prikazi();
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

bool ProzorObrasca::XmlOdgovaraShemi(const IzvozStranice& izvoz, const XmlDatoteka& datoteka) {
    // The tax administration refuses a file that breaks its schema: say
    // what is wrong before the user picks where to put it.
    const QStringList nalazi = izvoz.nalaziSheme(datoteka, aktivnaStranicaOpis());
    if (nalazi.isEmpty()) return true;
    Tfr_joppd_kontrole& prozor = fr_joppd_kontrole();
    Nalazi& popis = zajednickiNalazi();
    // The list is shared with the page checks, so their earlier findings must go before the
    // schema's are added.
    popis.ocisti();
    popis.dodajTekst(
        QStringLiteral("XML datoteka nije napravljena jer ne odgovara shemi Porezne uprave:"));
    for (const QString& n : nalazi) popis.dodajNalaz(n);
    prozor.prikazi();
    return false;
}

void ProzorObrasca::bt_xmlClick() {
    const OpisStranice* s = aktivnaStranicaOpis();
    if (!s) return;
    try {
        // A check not marked for running before export is skipped here and left to its own button.
        // This comes before the test for an XML descriptor, so a page without an export still
        // shows its findings first.
        if ((!s->kontrola || s->kontrola->prijeIzvoza) && !provjeri(*s)) return;
        if (!s->xml) {
            prikaziPoruku(porukaNePostoji(), this);
            return;
        }
        const xml::ControlValueSource izvor(kontrole_);
        const XmlDatoteka d = s->xml->izradi(izvor);
        // The clipboard is set before the schema check and the questions, so it keeps the text
        // even when the export stops later.
        if (!d.meduspremnik.isEmpty()) QGuiApplication::clipboard()->setText(d.meduspremnik);
        if (!XmlOdgovaraShemi(*s->xml, d)) return;
        // The warning does not forbid the export: Cancel ends it with no file written, OK goes on.
        if (s->xml->upozorenje) {
            const QString upozorenje = s->xml->upozorenje(izvor);
            if (!upozorenje.isEmpty() && !pitajOkCancel(QStringLiteral("XML"), upozorenje, this))
                return;
        }
        // A dialog of its own: the document's save dialog keeps offering the
        // document, and an XML file of the same name is replaced only on the
        // user's word.
        DatotecniDijalog sd;
        sd.InitialDir = dokument().zadnjaMapa.pocetna(postavkeDokumenta().mapaSpremanja);
        sd.Filter = s->xml->filter;
        sd.DefaultExt = ekstenzijaFiltera(s->xml->filter);
        sd.FileName = d.naziv;
        sd.pitajZamjenu = true;
        xml::spremiXml(
            d.dokument,
            [&] {
                const QString put = pokaziDijalog(true, sd, this);
                // A name typed without extension gets the filter's.
                if (put.isEmpty() || !QFileInfo(put).suffix().isEmpty()) return put;
                // With the extension xml, "prijava" becomes "prijava.xml". The explicit QString
                // keeps both returns of one type, as the lambda's deduced return type requires.
                return QString(put + u'.' + sd.DefaultExt);
            },
            [this](const QString& put) {
                // The folder memory is the one the document dialogs use, so they and the next
                // export can start from this folder.
                dokument().zadnjaMapa.zapamti(put);
                prikaziPoruku(QStringLiteral("Uspješno kreirana XML datoteka."), this);
            });
    } catch (const GreskaPolja& e) {
        // The field by the caption the user sees.
        const QString polje = nazivPolja(*s, e.kontrola());
        // A control with no caption on the page leaves the message as it was. Otherwise caption
        // "Iznos" and message "prazno" read: Polje "Iznos": prazno. Both go into one arg call, so
        // a percent sign in the caption is not taken for a placeholder.
        if (polje.isEmpty())
            prikaziGresku(e, this);
        else
            prikaziGresku(Error(QStringLiteral("Polje \"%1\": %2").arg(polje, e.message())), this);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

namespace {
// The active page's printed form with its fill hooked in, made on first use.
report::Report* pripremljen(const OpisStranice& s,
                            std::map<int, std::unique_ptr<report::Report>>& izvjestaji,
                            const ControlRegistry& kontrole) {
    if (!s.ispis || !s.ispis->izvjestaj) return nullptr;
    // A reference into the map, so the assignment below stores the report there. If the factory
    // gives none, the entry stays empty and the next call tries again.
    auto& rp = izvjestaji[s.indeks];
    if (!rp) {
        rp = s.ispis->izvjestaj();
        if (!rp) return nullptr;
        const auto pripremi = s.ispis->pripremi;
        // The fill is hooked in, not run here, so a kept report takes the controls' values at
        // printing time. The fill function is copied, while the registry is held by reference:
        // kontrole_ is declared before izvjestaji_ in the window and therefore outlives the
        // reports.
        rp->beforePrint = [pripremi, &kontrole](report::Report& r) {
            if (pripremi) pripremi(r, kontrole);
        };
    }
    return rp.get();
}
}  // namespace

void ProzorObrasca::bt_ispisClick() {
    const OpisStranice* s = aktivnaStranicaOpis();
    if (!s) return;
    try {
        if (report::Report* rp = pripremljen(*s, izvjestaji_, kontrole_))
            pdfPisac_.bt_ispisClick(*rp, postavkeIspisa(), this);
        else
            prikaziPoruku(porukaNePostoji(), this);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void ProzorObrasca::bt_pdfClick() {
    const OpisStranice* s = aktivnaStranicaOpis();
    if (!s) return;
    // Such a page answers the PDF button with its message; printing does not look at it.
    if (s->ispis && !s->ispis->porukaUmjestoPdf.isEmpty()) {
        prikaziPoruku(s->ispis->porukaUmjestoPdf, this);
        return;
    }
    try {
        // A report in hand means s->ispis is set, so the name function can be reached without
        // another test. A page without that function passes an empty name.
        if (report::Report* rp = pripremljen(*s, izvjestaji_, kontrole_))
            pdfPisac_.bt_pdfClick(*rp, postavkeIspisa(),
                                  s->ispis->nazivPdf ? s->ispis->nazivPdf(kontrole_) : QString(),
                                  this);
        else
            prikaziPoruku(porukaNePostoji(), this);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

}  // namespace veltrano

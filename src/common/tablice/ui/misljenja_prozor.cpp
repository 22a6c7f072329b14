/*
 * Presents a collection of opinions as an index grid with a filter, a viewer for one opinion and a
 * window that searches the texts of a group. The page holds the data object, the waiting window
 * and the viewer, and the search window works through a reference to that page. Opening the page
 * loads the index and then the group texts, which a search later reads by group number. An opinion
 * reaches the viewer either from an index row or from a search hit, where the number in the row is
 * combined with the group remembered from the last search. Long work runs in the GUI thread and
 * reports through callbacks that move the progress display and let pending events through.
 */
#include "common/tablice/ui/misljenja_prozor.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

#include "common/ui/gumb.h"
#include "common/ui/poruka.h"
#include "common/ui/zajednicki_prozori.h"
#include "common/usluge.h"
#include "platform/base/error.h"
#include "platform/grid/ui/grid_view.h"
#include "platform/rtf/ui/rtf_text_document.h"

namespace veltrano {
namespace {

// The group of the last search, for opening its results; kept for the run.
int zadnjaPretrazenaGrupa = -1;

// Holds the wait cursor for one scope. Qt stacks override cursors, so each constructor call needs
// its matching restore; tying it to the destructor keeps the pair balanced on early returns and
// when an exception leaves the block.
struct Pijesak {
    Pijesak() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Pijesak() { QApplication::restoreOverrideCursor(); }
};

// Enter belongs to the grids and the terms: no button takes it as the
// default one, also not in the windows that own these.
QPushButton* gumbBezEntera(const QString& ime, const QString& tekst, QWidget* roditelj) {
    QPushButton* b = gumb(ime, tekst, roditelj);
    b->setAutoDefault(false);
    return b;
}

// Lets windows repaint during long work in the GUI thread. Clicks and keys stay queued until
// later, but other events are still delivered, so code that calls this can be entered again from
// them.
void petlja() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Centred over the program's main window when there is one.
void centrirajNadGlavnim(Prozor& p) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible()) {
            // Both centres are in the same units, so their difference is the new top left corner.
            // A main window at 100,100 of 1000x800 has its centre at 599,499; a window of 820x640
            // has 409,319 and is moved to 190,180. The window must have its size before this call.
            p.move(m->geometry().center() - p.rect().center());
            return;
        }
    p.centriraj();
}

// The search results' paragraphs are simple HTML: the found words in bold
// red. The cell is drawn as rich text and is as high as its wrapped text.
class HtmlDelegat : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Rewrites the colour name clred, which the HTML renderer does not know, to red. The match
    // includes the attribute name and the double quotes, so the same word in the running text
    // stays as it is.
    static QString html(const QString& tekst) {
        QString h = tekst;
        return h.replace(QStringLiteral("color=\"clred\""), QStringLiteral("color=\"red\""));
    }
    // Builds the laid-out text for both paint and sizeHint. They must share it, because a
    // different font or wrap width would give rows whose height does not fit the drawn text.
    void dokument(QTextDocument& d, const QStyleOptionViewItem& o, const QModelIndex& i) const {
        d.setDefaultFont(o.font);
        d.setHtml(html(i.data(Qt::DisplayRole).toString()));
        // A column of 570 pixels wraps its text at 566. The lower bound of 10 matters for very
        // narrow cells: QTextDocument takes a negative width as no wrapping at all.
        d.setTextWidth(std::max(o.rect.width() - 4, 10));
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        // With the text emptied, the style draws only the cell's background and selection.
        // Otherwise the raw HTML source would appear under the formatted text.
        o.text.clear();
        o.widget->style()->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        QTextDocument d;
        dokument(d, option, index);
        p->save();
        // The document draws itself from the origin, so the painter is moved to the cell first and
        // the clip is given in the moved coordinates. The save and restore around this keep both
        // from affecting the next cell.
        p->translate(option.rect.topLeft() + QPoint(2, 0));
        p->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
        QAbstractTextDocumentLayout::PaintContext ctx;
        // Only text without a colour of its own takes this palette entry, so the found words stay
        // red in a selected row.
        if (option.state & QStyle::State_Selected)
            ctx.palette.setColor(QPalette::Text, option.palette.color(QPalette::HighlightedText));
        d.documentLayout()->draw(p, ctx);
        p->restore();
    }
    // Relies on the option's rectangle already having the column's width, since the height follows
    // from the wrapping. The height is rounded up, for example 40.2 to 41, so that the last line
    // is not cut.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QTextDocument d;
        dokument(d, option, index);
        return QSize(option.rect.width(), int(std::ceil(d.size().height())));
    }
};

}  // namespace

Tfr_misljenje::Tfr_misljenje(QWidget* parent)
    : Prozor(QStringLiteral("fr_misljenje"), QStringLiteral("Mišljenje"), parent) {
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    auto* l = new QVBoxLayout(this);
    re_misljenje = new QTextEdit(this);
    re_misljenje->setObjectName(QStringLiteral("re_misljenje"));
    re_misljenje->setReadOnly(true);
    bt_kopiraj =
        gumbBezEntera(QStringLiteral("bt_kopiraj_misljenje"), QStringLiteral("Kopiraj"), this);
    bt_kopiraj->setToolTip(QStringLiteral("Kopiraj cijelo mišljenje"));
    l->addWidget(re_misljenje, 1);
    l->addWidget(bt_kopiraj, 0, Qt::AlignLeft);
    resize(820, 640);
    connect(bt_kopiraj, &QPushButton::clicked, this, &Tfr_misljenje::KopirajClick);
}

// Fills the one viewer window again for each opinion and returns at once, without waiting for the
// user to close it.
void Tfr_misljenje::prikazi(const rtf::Document& misljenje) {
    rtf::toTextDocument(misljenje, *re_misljenje->document());
    // The window is reused, so the view goes back to the top instead of staying where the previous
    // opinion was left.
    re_misljenje->moveCursor(QTextCursor::Start);
    re_misljenje->setReadOnly(true);
    centrirajNadGlavnim(*this);
    // Qt applies a changed modality when a window is shown, so this has to come before show().
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
}

// Leaves out the first character of the plain text: "xAbc" gives "Abc", and an empty text stays
// empty.
QString Tfr_misljenje::tekstZaKopiranje() const {
    // The first character is the marker's sign.
    return re_misljenje->toPlainText().mid(1);
}

void Tfr_misljenje::KopirajClick() {
    QGuiApplication::clipboard()->setText(tekstZaKopiranje());
}

MisljenjaStranica::MisljenjaStranica(QWidget* parent) : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* traka = new QHBoxLayout;
    traka->setContentsMargins(4, 4, 4, 0);
    const QString hint = QStringLiteral(
        "Primjer: \r\nza ili ZA ili Za = Zagreb, Zabok itd.\r\nagr ili Zagr = Zagreb");
    // The width follows the minimum length set here and not the longest entry, so long names do
    // not stretch the toolbar.
    const auto kombinacija = [this](const char* ime, const QStringList& stavke) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(ime));
        c->addItems(stavke);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(10);
        return c;
    };
    const auto unos = [this, &hint](const char* ime) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(ime));
        e->setToolTip(hint);
        e->setClearButtonEnabled(true);
        e->setMinimumWidth(90);
        return e;
    };
    cb_msl_1 = kombinacija("cb_msl_1", PodrucjaMisljenja());
    cb_msl_1->setMinimumContentsLength(20);
    cb_msl_2 = kombinacija("cb_msl_2", StupciFiltraMisljenja());
    // Adding items to an empty combo selects the first one. Setting -1 undoes that, so the filter
    // starts with no column chosen and currentText() is empty.
    cb_msl_2->setCurrentIndex(-1);
    ed_msl_2 = unos("ed_msl_2");
    cb_msl_3 = kombinacija("cb_msl_3", StupciFiltraMisljenja());
    cb_msl_3->setCurrentIndex(-1);
    ed_msl_3 = unos("ed_msl_3");
    cb_misljenja = new QCheckBox(QStringLiteral("Filtriraj"), this);
    cb_misljenja->setObjectName(QStringLiteral("cb_misljenja"));
    sb_otvori = gumbBezEntera(QStringLiteral("sb_otvori"), QStringLiteral("Otvori"), this);
    sb_otvori->setToolTip(QStringLiteral("Otvara odabrano mišljenje."));
    sb_trazi = gumbBezEntera(QStringLiteral("sb_trazi"), QStringLiteral("Traži"), this);
    sb_trazi->setToolTip(QStringLiteral("Otvara pretraživač."));
    lb_upute = new QLabel(this);
    lb_upute->setObjectName(QStringLiteral("lb_upute"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{cb_msl_1, cb_msl_2, ed_msl_2, cb_msl_3, ed_msl_3,
                                         cb_misljenja, sb_otvori, sb_trazi, lb_upute})
        traka->addWidget(w);
    traka->addStretch(1);
    l->addLayout(traka);

    // The view is built on the grid inside misljenja_, the same one the cell style and
    // sb_otvoriClick read.
    sg_misljenja = new GridView(&misljenja_.sg_misljenja(), this);
    sg_misljenja->setObjectName(QStringLiteral("sg_misljenja"));
    sg_misljenja->setSortOnHeaderClick(true);
    sg_misljenja->setTextElideMode(Qt::ElideNone);
    sg_misljenja->setWordWrap(true);
    sg_misljenja->setRowHeightSpare(30);
    // The position in this list is the column index used by eventFilter and hintZaglavlja, so a
    // change of the grid's columns must be repeated here. Entry 4 describes the opinion number,
    // which sb_otvoriClick reads from column 4.
    const QStringList hintovi = {
        QStringLiteral("Nazivi područja na koje se neko mišljenje poziva."),
        QStringLiteral("Datum mišljenja."),
        QStringLiteral("Propis koji se spominje u nekom mišljenu."),
        QStringLiteral("Predmet (naziv) mišljenja."),
        QStringLiteral("Broj mišljenja koji program koristi kod otvaranja mišljenja."),
        QStringLiteral("Klasa mišljenja.")};
    Grid& g = misljenja_.sg_misljenja();
    // The cases are tested in order, so header cells never get the data colours. In column 1 a
    // text such as "12.03.2012" becomes red on yellow, while "12.03.2013" keeps the default look;
    // column 3 is blue in every data row.
    sg_misljenja->setCellStyle([&g](int col, int row) {
        CellLook look;
        if (row < g.fixedRows()) {
            look.bold = true;
            look.alignment = Qt::AlignHCenter;
        } else if (col == 1 && g.cell(1, row).contains(QLatin1String("2012"))) {
            look.foreground = Qt::red;
            look.background = Qt::yellow;
        } else if (col == 3) {
            look.foreground = Qt::blue;
        }
        return look;
    });
    hintoviZaglavlja_ = hintovi;
    // Tooltip events over the header go to its viewport, not to the header itself, so the filter
    // is installed there.
    sg_misljenja->horizontalHeader()->viewport()->installEventFilter(this);
    l->addWidget(sg_misljenja, 1);
    pb_misljenja = new QProgressBar(this);
    pb_misljenja->setObjectName(QStringLiteral("pb_misljenja"));
    pb_misljenja->hide();
    l->addWidget(pb_misljenja);

    const QString upute = adresaUputa();
    // The address is escaped because it is placed inside a quoted HTML attribute. Without an
    // address the label is a plain, disabled word.
    lb_upute->setText(upute.isEmpty()
                          ? QStringLiteral("upute")
                          : QStringLiteral("<a href=\"%1\">upute</a>").arg(upute.toHtmlEscaped()));
    lb_upute->setEnabled(!upute.isEmpty());
    lb_upute->setToolTip(QStringLiteral("Upute za rad s mišljenjima."));
    connect(lb_upute, &QLabel::linkActivated, this,
            [](const QString& a) { QDesktopServices::openUrl(QUrl(a)); });

    cekanje_ = new Tfr_ucitavam(this);
    preglednik_ = new Tfr_misljenje(this);
    misljenja_.postaviPoruke([this](const QString& t) { prikaziPoruku(t, this); });
    // The callbacks are matched by position: start with a text, change the text, set the
    // percentage, set the hint, end. They touch widgets and so must be called in the GUI thread.
    // The text and percentage ones run petlja(), since the waiting window could not repaint during
    // the work otherwise.
    misljenja_.postaviCekanje({
        [this](const QString& t) {
            cekanje_->pbUcitavam->setValue(0);
            cekanje_->lbUcitavam->setText(t);
            cekanje_->FormShow();
        },
        [this](const QString& t) {
            cekanje_->lbUcitavam->setText(t);
            petlja();
        },
        [this](int p) {
            cekanje_->postaviPostotak(p);
            pb_misljenja->setValue(p);
            petlja();
        },
        [this](const QString& h) { cekanje_->postaviSavjet(h); },
        [this] { cekanje_->FormHide(); },
    });

    connect(sg_misljenja, &GridView::realRowActivated, this, [this] { sb_otvoriClick(); });
    connect(sb_otvori, &QPushButton::clicked, this, &MisljenjaStranica::sb_otvoriClick);
    connect(sb_trazi, &QPushButton::clicked, this, &MisljenjaStranica::sb_traziClick);
    // Uses clicked, which a setChecked() from code does not emit. That is why filterPromijenjen
    // calls the handler itself after unchecking the box, and the filter runs once and not twice.
    connect(cb_misljenja, &QCheckBox::clicked, this, &MisljenjaStranica::cb_misljenjaClick);
    // These connections must follow the filling of the combos and the creation of cb_misljenja.
    // Adding the first items already changes the index, and filterPromijenjen would then read a
    // check box that does not exist yet.
    for (QComboBox* c : {cb_msl_1, cb_msl_2, cb_msl_3})
        connect(c, &QComboBox::currentIndexChanged, this, &MisljenjaStranica::filterPromijenjen);
    for (QLineEdit* e : {ed_msl_2, ed_msl_3})
        connect(e, &QLineEdit::textChanged, this, &MisljenjaStranica::filterPromijenjen);
}

MisljenjaStranica::~MisljenjaStranica() = default;

bool MisljenjaStranica::eventFilter(QObject* o, QEvent* e) {
    // Each column header explains its column.
    if (e->type() == QEvent::ToolTip && o == sg_misljenja->horizontalHeader()->viewport()) {
        auto* h = static_cast<QHelpEvent*>(e);
        // Gives -1 to the right of the last column, which the range check below turns into hiding
        // the tooltip.
        const int stupac = sg_misljenja->horizontalHeader()->logicalIndexAt(h->pos());
        if (stupac >= 0 && stupac < hintoviZaglavlja_.size())
            QToolTip::showText(h->globalPos(), hintoviZaglavlja_[stupac], sg_misljenja);
        else
            QToolTip::hideText();
        // The event counts as handled, so the header does not answer it with a tooltip of its own.
        return true;
    }
    return QWidget::eventFilter(o, e);
}

QString MisljenjaStranica::hintZaglavlja(int stupac) const {
    // value() returns an empty string for an index outside the list, so no range check is needed.
    return hintoviZaglavlja_.value(stupac);
}

QString MisljenjaStranica::adresaUputa() {
    // Spaces and trailing slashes are removed so that the appended path brings the only separator:
    // " host// " becomes "host". A setting made only of slashes ends up empty and counts as no
    // server.
    QString posluzitelj = postavkeUsluga().posluziteljPreuzimanja.trimmed();
    while (posluzitelj.endsWith(u'/')) posluzitelj.chop(1);
    return posluzitelj.isEmpty()
               ? QString()
               : posluzitelj + QStringLiteral("/download/Veltrano/upute_misljenja.pdf");
}

void MisljenjaStranica::javiStatus() {
    Q_EMIT statusPromijenjen(misljenja_.status());
}

void MisljenjaStranica::otvori() {
    // Loading lets events through, so a second opening can arrive while the first is still
    // running; it returns at once. Each return after this point has to clear puni_, or the page
    // would not load again.
    if (puni_) return;
    puni_ = true;
    // The server is asked once in the run, when the page is first opened.
    if (!verzijeProcitane_) {
        // Set before the request, so a request that fails is not repeated at the next opening
        // either.
        verzijeProcitane_ = true;
        misljenja_.TXT_VRZ_FILES_SKINI();
    }
    misljenja_.FXC_VRZ_U_GRID();
    misljenja_.WWW_FXC_U_PP_FXC();
    // Nothing installed and nowhere to fetch it from: one message, not the
    // index's error and the groups' after it.
    const QString nijeInstalirano = misljenja_.porukaNijeInstalirano();
    if (!nijeInstalirano.isEmpty()) {
        prikaziPoruku(nijeInstalirano, this);
        puni_ = false;
        javiStatus();
        return;
    }
    try {
        // Lives inside the try block so that the normal cursor is back before the catch part shows
        // the error.
        Pijesak pijesak;
        misljenja_.MisljenjaStranica();
        sg_misljenja->scrollToTop();
    } catch (const Error& e) {
        // An exception can skip the callback that ends the waiting, so the waiting window is
        // closed here before the message appears.
        cekanje_->FormHide();
        prikaziGresku(e, this);
    }
    pb_misljenja->show();
    // Runs even when the index failed with an error. The percentage callback moves pb_misljenja,
    // which is visible only during this step.
    misljenja_.MisljenjaGrupeUcitaj();
    pb_misljenja->hide();
    puni_ = false;
    javiStatus();
}

// Opens the opinion of the current index row. The waiting window is shown before the row is
// checked, so with no data row selected it is simply hidden again at the end.
void MisljenjaStranica::sb_otvoriClick() {
    cekanje_->postaviPostotak(10);
    cekanje_->FormShow();
    const int red = sg_misljenja->currentRealRow();
    Grid& g = misljenja_.sg_misljenja();
    if (red >= g.fixedRows()) {
        Pijesak pijesak;
        if (QWidget* w = window(); w->isMinimized()) w->showNormal();
        cekanje_->postaviPostotak(50);
        bool ok = false;
        const int broj = g.cell(4, red).trimmed().toInt(&ok);
        std::optional<rtf::Document> misljenje;
        // There are three outcomes: a number that cannot be read or a failed opening gives the
        // message, a returned document goes to the viewer, and success without a document shows
        // nothing from here.
        if (!ok || !misljenja_.MisljenjeOtvori(broj, misljenje)) {
            cekanje_->FormHide();
            prikaziPoruku(QStringLiteral("Greška 001. Greška otvaranja dokumenta s mišljenjima"),
                          this);
        } else if (misljenje) {
            cekanje_->FormHide();
            preglednik_->prikazi(*misljenje);
        }
    }
    // Reached on every normal path, also after a branch above has already hidden the window, so
    // hiding it twice must stay harmless.
    cekanje_->FormHide();
    javiStatus();
}

void MisljenjaStranica::prikaziMisljenje(int grupa, int broj) {
    // Groups 0 to 4 correspond to the five ranges offered in the search window. The value -1,
    // which stands before the first search, is turned away here.
    if (grupa < 0 || grupa > 4) return;
    if (auto m = misljenja_.MisljenjePrikazi(grupa, broj)) {
        cekanje_->FormHide();
        preglednik_->prikazi(*m);
    }
    javiStatus();
}

void MisljenjaStranica::sb_traziClick() {
    // The old window deletes itself after closing, and the QPointer becomes null by itself when
    // that happens, so this test never meets a dangling pointer.
    if (pretrazivanje_) pretrazivanje_->close();
    auto* p = new Tfr_mslj_pretraz(*this, this);
    p->setAttribute(Qt::WA_DeleteOnClose);
    pretrazivanje_ = p;
    centrirajNadGlavnim(*p);
    p->setWindowModality(Qt::ApplicationModal);
    p->show();
}

void MisljenjaStranica::cb_misljenjaClick() {
    Pijesak pijesak;
    misljenja_.postaviStatus(QStringLiteral("Filtriram ..."));
    javiStatus();
    // The conditions go by position: the area, then two pairs of column and text. The last
    // argument tells whether to filter or to show all rows again, so checking and unchecking share
    // this path.
    misljenja_.filtriraj({cb_msl_1->currentText(), cb_msl_2->currentText(), ed_msl_2->text(),
                          cb_msl_3->currentText(), ed_msl_3->text()},
                         cb_misljenja->isChecked());
    javiStatus();
}

void MisljenjaStranica::filterPromijenjen() {
    // A changed condition switches the filter off, showing every row.
    if (!cb_misljenja->isChecked()) return;
    // The box must be unchecked before the call, because the handler reads its state to decide
    // between filtering and showing everything.
    cb_misljenja->setChecked(false);
    cb_misljenjaClick();
}

Tfr_mslj_pretraz::Tfr_mslj_pretraz(MisljenjaStranica& stranica, QWidget* parent)
    : Prozor(QStringLiteral("fr_mslj_pretraz"), QStringLiteral("Pretraživanje mišljenja"), parent),
      stranica_(stranica),
      rezultati_(3, 2) {
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    auto* l = new QVBoxLayout(this);
    auto* traka = new QHBoxLayout;
    cb_rtf = new QComboBox(this);
    cb_rtf->setObjectName(QStringLiteral("cb_rtf"));
    cb_rtf->setPlaceholderText(QStringLiteral("Odabrati grupu ..."));
    cb_rtf->addItems({QStringLiteral("0001-1000"), QStringLiteral("1001-2000"),
                      QStringLiteral("2001-3000"), QStringLiteral("3001-4000"),
                      QStringLiteral("4001-5000")});
    // The index is used directly as the group number, so the entries must stay in group order.
    // Index 4 is the range 4001-5000.
    cb_rtf->setCurrentIndex(4);
    ed_trz_tks = new QLineEdit(QStringLiteral("zakon, porez, dodan"), this);
    ed_trz_tks->setObjectName(QStringLiteral("ed_trz_tks"));
    ed_trz_tks->installEventFilter(this);
    cb_brj_ndn_pjm = new QComboBox(this);
    cb_brj_ndn_pjm->setObjectName(QStringLiteral("cb_brj_ndn_pjm"));
    cb_brj_ndn_pjm->setPlaceholderText(QStringLiteral("Br. nađenih pojmova"));
    cb_brj_ndn_pjm->addItems({QStringLiteral("do   30"), QStringLiteral("do   50"),
                              QStringLiteral("do 100"), QStringLiteral("do 200"),
                              QStringLiteral("do 1000")});
    // The index selects the limit from granice in bt_traziClick; the two lists must keep the same
    // order and length.
    cb_brj_ndn_pjm->setCurrentIndex(0);
    cb_Aa = new QCheckBox(QStringLiteral("A/a"), this);
    cb_Aa->setObjectName(QStringLiteral("cb_Aa"));
    cb_Aa->setToolTip(QStringLiteral("Prvi pojam traži se s razlikovanjem velikih i malih slova."));
    bt_trazi = gumbBezEntera(QStringLiteral("bt_trazi"), QStringLiteral("Traži"), this);
    sb_otvori = gumbBezEntera(QStringLiteral("sb_otvori"), QStringLiteral("Otvori"), this);
    sb_otvori->setToolTip(QStringLiteral("Otvara mišljenje odabranog odlomka."));
    traka->addWidget(cb_rtf);
    traka->addWidget(ed_trz_tks, 1);
    traka->addWidget(cb_brj_ndn_pjm);
    traka->addWidget(cb_Aa);
    traka->addWidget(bt_trazi);
    traka->addWidget(sb_otvori);
    l->addLayout(traka);

    rezultati_.setFixedRows(1);
    rezultati_.setFixedCols(0);
    rezultati_.setMultiLineCells(true);
    rezultati_.setCell(0, 0, QStringLiteral("Br."));
    rezultati_.setCell(1, 0, QStringLiteral("Nađeno"));
    rezultati_.setCell(2, 0, QStringLiteral("Br. mišljenja"));
    const int sirine[] = {30, 570, 60};
    for (int c = 0; c < 3; ++c) rezultati_.setColWidth(c, sirine[c]);
    sg_mslj_pretr = new GridView(&rezultati_, this);
    sg_mslj_pretr->setObjectName(QStringLiteral("sg_mslj_pretr"));
    sg_mslj_pretr->setWordWrap(true);
    sg_mslj_pretr->setRowHeightSpare(30);
    // The view does not take ownership of a column delegate, so the delegate gets the view as its
    // parent to be deleted with it.
    sg_mslj_pretr->setItemDelegateForColumn(1, new HtmlDelegat(sg_mslj_pretr));
    l->addWidget(sg_mslj_pretr, 1);

    auto* dno = new QHBoxLayout;
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    statusPanel = new QLabel(StatusBar1);
    statusPanel->setObjectName(QStringLiteral("statusPanel"));
    StatusBar1->addWidget(statusPanel, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    dno->addWidget(StatusBar1, 1);
    dno->addWidget(ProgressBar1);
    l->addLayout(dno);
    resize(760, 600);

    connect(bt_trazi, &QPushButton::clicked, this, &Tfr_mslj_pretraz::bt_traziClick);
    connect(ed_trz_tks, &QLineEdit::returnPressed, this, &Tfr_mslj_pretraz::bt_traziClick);
    connect(sb_otvori, &QPushButton::clicked, this, &Tfr_mslj_pretraz::sb_otvoriClick);
    connect(sg_mslj_pretr, &GridView::realRowActivated, this, [this] { sb_otvoriClick(); });
}

// The filter sees the event before the line edit does, and the edit's own handling of it could
// change the selection afterwards. The queued call selects the text once that handling is done,
// and the event is passed on as usual.
bool Tfr_mslj_pretraz::eventFilter(QObject* o, QEvent* e) {
    // Entering or clicking the terms selects them whole.
    if (o == ed_trz_tks &&
        (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonRelease))
        QMetaObject::invokeMethod(ed_trz_tks, &QLineEdit::selectAll, Qt::QueuedConnection);
    return Prozor::eventFilter(o, e);
}

// Searches the chosen group and fills the results grid. It borrows the page's waiting window,
// which is hidden again before any message is shown.
void Tfr_mslj_pretraz::bt_traziClick() {
    static const int granice[] = {30, 50, 100, 200, 1000};
    Pijesak pijesak;
    Tfr_ucitavam& cekanje = *stranica_.cekanje();
    cekanje.postaviSavjet(MisljenjaSavjet(1));
    cekanje.lbUcitavam->setText(QStringLiteral("Molim pričekajte ..."));
    cekanje.postaviPostotak(10);
    cekanje.FormShow();
    const int grupa = cb_rtf->currentIndex();
    // With no entry chosen the index is -1 and is raised to 0, which gives the limit 30; index 3
    // gives 200.
    const int granica = granice[std::max(cb_brj_ndn_pjm->currentIndex(), 0)];
    // Leaves the header and one blank row, so hits of the previous search cannot be opened during
    // or after a search that ends with a message.
    rezultati_.setRowCount(2);
    for (int c = 0; c < 3; ++c) rezultati_.setCell(c, 1, {});
    statusPanel->setText(QStringLiteral("Tražim ..."));
    ProgressBar1->setValue(0);
    const TekstGrupe* tekst = grupa >= 0 ? &stranica_.misljenja().grupa(grupa) : nullptr;
    // Results are opened by this value and not by the combo, which the user may change after the
    // search. If group 4 was searched and group 2 is then selected, the listed hits still open
    // from group 4.
    if (grupa >= 0) zadnjaPretrazenaGrupa = grupa;
    // With no group chosen the text pointer is null and the group is -1; both are passed on, and a
    // returned message ends the search below. The progress value is capped, so 130 would be shown
    // as 100.
    const PretragaMisljenja p = PretraziMisljenja(tekst, grupa, ed_trz_tks->text(),
                                                  cb_Aa->isChecked(), granica, [&cekanje](int n) {
                                                      cekanje.postaviPostotak(std::min(n, 100));
                                                      petlja();
                                                  });
    cekanje.postaviPostotak(100);
    cekanje.postaviSavjet({});
    cekanje.FormHide();
    if (!p.poruka.isEmpty()) {
        statusPanel->clear();
        prikaziPoruku(p.poruka, this);
        return;
    }
    rezultati_.beginUpdate();
    // One row is the header and at least one data row is kept: no hits give 2 rows, 12 hits give
    // 13. Hit i goes to row i + 1.
    rezultati_.setRowCount(std::max<int>(2, int(p.pogoci.size()) + 1));
    for (size_t i = 0; i < p.pogoci.size(); ++i) {
        const int r = int(i) + 1;
        rezultati_.setCell(0, r, QString::number(r));
        rezultati_.setCell(1, r, p.pogoci[i].odlomak);
        rezultati_.setCell(2, r, p.pogoci[i].broj);
    }
    rezultati_.endUpdate();
    ProgressBar1->setValue(100);
    statusPanel->setText(p.status);
}

void Tfr_mslj_pretraz::sb_otvoriClick() {
    const int red = sg_mslj_pretr->currentRealRow();
    if (red < rezultati_.fixedRows()) return;
    bool ok = false;
    const int broj = rezultati_.cell(2, red).trimmed().toInt(&ok);
    // The blank row left by a search without hits has no number, so opening it does nothing.
    if (!ok) return;
    stranica_.prikaziMisljenje(zadnjaPretrazenaGrupa, broj);
}

}  // namespace veltrano

#include "forms/books/erv/ui/erv_ispis_prozor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "common/pdf_pisac.h"
#include "common/ui/pdf_pisac_ui.h"
#include "common/ui/poruka.h"
#include "forms/books/erv/erv_ispis.h"
#include "forms/books/erv/erv_stranice.h"
#include "forms/books/erv/ui/erv_prozor.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/ui/sheet_view.h"

namespace veltrano {
namespace {

using S = QString;

// The window's one child of this name holds its printouts for as long as
// the window lives.
const QString kIme = QStringLiteral("erv_ispis");

class IspisErvProzor : public QObject {
public:
    explicit IspisErvProzor(Tfr_erv& prozor) : QObject(&prozor), ispis(prozor.motor()) {
        setObjectName(kIme);
    }
    erv::IspisErv ispis;
};

using Izvjestaj = report::Report& (erv::IspisErv::*)();

// Shows a printout in the preview, unless its check says why it cannot print.
void ispisi(Tfr_erv& w, Izvjestaj izvjestaj, QString (erv::IspisErv::*provjera)() const) {
    erv::IspisErv& ispis = IspisProzora(w);
    const QString poruka = (ispis.*provjera)();
    if (!poruka.isEmpty()) {
        prikaziPoruku(poruka, &w);
        return;
    }
    try {
        w.pdfPisac().bt_ispisClick((ispis.*izvjestaj)(), postavkeIspisa(), &w);
    } catch (const Error& e) {
        prikaziGresku(e, &w);
    }
}

QPushButton* gumb(QWidget* roditelj, QHBoxLayout& alati, const char* ime, const QString& natpis,
                  std::function<void()> radnja) {
    auto* b = new QPushButton(natpis, roditelj);
    b->setObjectName(QString::fromLatin1(ime));
    QObject::connect(b, &QPushButton::clicked, roditelj, std::move(radnja));
    // Before the stretch that closes the tool bar.
    alati.insertWidget(std::max(0, alati.count() - 1), b);
    return b;
}

void stavka(SheetView& tablica, const QString& natpis, const QKeySequence& tipke,
            std::function<void()> radnja) {
    auto* a = new QAction(natpis, &tablica);
    a->setShortcut(tipke);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(a, &QAction::triggered, &tablica, std::move(radnja));
    tablica.setContextMenuPolicy(Qt::ActionsContextMenu);
    tablica.addAction(a);
}

void zbroji(Tfr_erv& w) {
    w.motor().stranice().lb_radnik().setText({});
    w.motor().bt_ukupnoClick();
}

}  // namespace

erv::IspisErv& IspisProzora(Tfr_erv& prozor) {
    auto* p =
        static_cast<IspisErvProzor*>(prozor.findChild<QObject*>(kIme, Qt::FindDirectChildrenOnly));
    if (!p) p = new IspisErvProzor(prozor);
    return p->ispis;
}

void AlatiIspisa(Tfr_erv& w, int stranica, QHBoxLayout& alati, SheetView& tablica) {
    QWidget* s = tablica.parentWidget();
    IspisProzora(w);
    const auto radnik = [&w] {
        ispisi(w, &erv::IspisErv::rp_radnik, &erv::IspisErv::ProvjeraRadnika);
    };
    const auto ukupno = [&w] {
        ispisi(w, &erv::IspisErv::rp_ukupno, &erv::IspisErv::ProvjeraUkupno);
    };
    switch (stranica) {
        case erv::StrRadnici:
            gumb(s, alati, "bt_ispis_2", S("Ispiši"), radnik);
            stavka(tablica, S("Ispis"), QKeySequence(S("Ctrl+P")), radnik);
            break;
        case erv::StrEvidencija:
            gumb(s, alati, "bt_ispis", S("Ispiši"), [&w] {
                ispisi(w, &erv::IspisErv::rp_evidencija, &erv::IspisErv::ProvjeraEvidencije);
            });
            break;
        case erv::StrUkupno: {
            gumb(s, alati, "bt_ukupno", S("Zbroji kolone"), [&w] { zbroji(w); });
            gumb(s, alati, "bt_ispis_3", S("Ispiši"), ukupno);
            alati.insertWidget(alati.count() - 1, new QLabel(S("Potpis (ispis):"), s));
            auto* da = new QRadioButton(S("DA"), s);
            da->setObjectName(S("rb_potpis_da"));
            da->setChecked(true);
            auto* ne = new QRadioButton(S("NE"), s);
            ne->setObjectName(S("rb_potpis_ne"));
            QObject::connect(da, &QRadioButton::toggled, &w,
                             [&w](bool ukljuceno) { IspisProzora(w).postaviPotpis(ukljuceno); });
            alati.insertWidget(alati.count() - 1, da);
            alati.insertWidget(alati.count() - 1, ne);
            stavka(tablica, S("Ukupno"), QKeySequence(S("Ctrl+Alt+U")), [&w] { zbroji(w); });
            stavka(tablica, S("Ispis"), QKeySequence(S("Ctrl+P")), ukupno);
            // The chosen cell becomes the table's current one, whose worker
            // the engine names in the status label.
            QObject::connect(
                tablica.selectionModel(), &QItemSelectionModel::currentChanged, &w,
                [&w](const QModelIndex& tekuci) {
                    if (!tekuci.isValid()) return;
                    w.motor().sg_ukupno().setCurrentCell(tekuci.column(), tekuci.row());
                    if (auto* l = w.findChild<QLabel*>(S("lb_radnik")))
                        l->setText(w.kontrole().get<LabelControl>(S("lb_radnik")).text());
                });
            break;
        }
        default:
            break;
    }
}

}  // namespace veltrano

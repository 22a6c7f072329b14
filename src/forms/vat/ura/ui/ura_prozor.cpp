#include <QDialogButtonBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/sifre/odabir_sifre.h"
#include "common/sifre/ui/uvoz_prozor.h"
#include "common/ui/okvir_prozor.h"
#include "common/ui/pogledi_obrazaca.h"
#include "common/ui/poruka.h"
#include "common/ui/prozor.h"
#include "forms/vat/ura/ura.h"
#include "platform/base/error.h"
#include "platform/controls/ui/widget_factory.h"
#include "platform/grid/ui/sheet_view.h"

namespace veltrano {
namespace {

// The entry dialog "Unos": its fields from the dialog's table, "DA" and "NE".
class Tfr_ura_2019_unos : public Prozor {
public:
    Tfr_ura_2019_unos(ura::UnosUra& unos, QWidget* parent)
        : Prozor(QStringLiteral("fr_ura_2019_unos"), ura::UnosUra::naslov(), parent) {
        auto* l = new QVBoxLayout(this);
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(buildPage(unos.kontrole(), ura::UnosUra::polja()));
        l->addWidget(scroll);
        auto* gumbi = new QDialogButtonBox(this);
        bt_da = gumbi->addButton(QStringLiteral("DA"), QDialogButtonBox::AcceptRole);
        bt_da->setObjectName(QStringLiteral("bt_da"));
        bt_da->setToolTip(QStringLiteral("- unosi promjene u odabrani red"));
        bt_ne = gumbi->addButton(QStringLiteral("NE"), QDialogButtonBox::RejectRole);
        bt_ne->setObjectName(QStringLiteral("bt_ne"));
        bt_ne->setToolTip(QStringLiteral("Odustani od izmjene"));
        connect(gumbi, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(gumbi, &QDialogButtonBox::rejected, this, &QDialog::reject);
        l->addWidget(gumbi);
        resize(640, 700);
    }

    QPushButton* bt_da = nullptr;
    QPushButton* bt_ne = nullptr;
};

}  // namespace

// The book's window is the frame's, with the entry dialog, the activity
// picker and the moves to the book's first and last invoice.
void registriraj_ura_ui(RegistarPogleda& r) {
    r.dodaj(ura::kForma, [](const OpisObrasca& o) {
        auto* w = new ProzorObrasca(o);
        auto* m = qobject_cast<ura::ObrazacUra*>(w->motorStranice());
        if (!m) return w;
        auto* dijalog = new Tfr_ura_2019_unos(m->unos(), w);
        m->postaviPrikazUnosa([dijalog](ura::UnosUra&) { return dijalog->FormModal(); });
        m->postaviNaPrikazKnjige([w](int stupac, int red) {
            w->prikaziPanel(1);
            if (auto* v = w->findChild<SheetView*>(QStringLiteral("sg_obrazac")))
                v->goToCell(stupac, red);
        });
        w->kontrole().get<ButtonControl>(QStringLiteral("sb_nkd")).setOnChange([w, m] {
            try {
                Tfr_uvoz& uvoz = fr_uvoz();
                if (!uvoz.FormModal(OdabirSifre::kNkd)) return;
                const OdabirSifre& s = uvoz.odabir();
                m->NkdOdabran(s.odabrano(OdabirSifre::kNkdSifra),
                              s.odabrano(OdabirSifre::kNkdNaziv),
                              s.odabrano(OdabirSifre::kNkdPodrucje));
            } catch (const Error& e) {
                prikaziGresku(e, w);
            }
        });
        return w;
    });
}

}  // namespace veltrano

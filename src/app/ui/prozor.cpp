#include "app/ui/prozor.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/paths.h"
#include "platform/base/error.h"
#include "platform/text/text.h"

namespace veltrano {

TfPodaci::TfPodaci(QWidget* parent)
    : Prozor(QStringLiteral("fPodaci"), QStringLiteral("Osnovne postavke"), parent) {
    auto* layout = new QVBoxLayout(this);
    auto* gumbi = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    gumbi->button(QDialogButtonBox::Ok)->setText(QStringLiteral("U redu"));
    gumbi->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Odustani"));
    connect(gumbi, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(gumbi, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addStretch();
    layout->addWidget(gumbi);
    resize(600, 400);
}

void TfPodaci::FormCreate() {
    const QString lumeric = paths::MapaProizvodjaca();
    if (!QFileInfo::exists(PutIni())) {
        if (!paths::napraviMapu(lumeric))
            throw Error(QStringLiteral("Ne mogu napraviti direktorij ") + lumeric);
        paths::napraviMapu(lumeric + QStringLiteral("Veltrano"));
        lb_prvoOtvaranje = QStringLiteral("prvo");
    }
}

QString TfPodaci::PutIni() { return paths::MapaProizvodjaca() + QStringLiteral("Veltrano/Veltrano.ini"); }

void TfPodaci::SpremiIni() {
    text::writeCp1250Lines(PutIni(), {QStringLiteral("[Drustvo]"), QStringLiteral("[Obrasci]"),
                                      QStringLiteral("[Softver]"), QStringLiteral("[Ispis]")});
    lb_prvoOtvaranje.clear();
}

}  // namespace veltrano

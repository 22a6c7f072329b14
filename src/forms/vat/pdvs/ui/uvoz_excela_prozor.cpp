#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

#include "common/ui/pogledi_obrazaca.h"
#include "common/ui/poruka.h"
#include "forms/vat/pdv_uvoz_excela.h"
#include "platform/controls/ui/widget_factory.h"

// The window of the EU lists' spreadsheet import, "Uvoz iz excela", shown
// modally over the VAT window.
namespace veltrano {
namespace {

void prikaziUvoz(vat::UvozExcela& uvoz) {
    QDialog d;
    d.setObjectName(QStringLiteral("fr_xls_uvoz"));
    d.setWindowTitle(QStringLiteral("Uvoz iz excela"));
    auto* l = new QVBoxLayout(&d);
    l->addWidget(buildPage(uvoz.kontrole(), vat::UvozExcela::raspored(), &d));
    d.resize(640, 480);
    QObject::connect(&uvoz, &vat::UvozExcela::poruke, &d, [&d](const QStringList& poruke) {
        for (const QString& p : poruke) prikaziPoruku(p, &d);
    });
    // The light: green when the table passed its checks.
    auto* svjetlo = d.findChild<QLabel*>(QStringLiteral("sb_excel_1"));
    const auto oboji = [svjetlo, &uvoz] {
        if (svjetlo)
            svjetlo->setStyleSheet(uvoz.zeleno() ? QStringLiteral("color: white; background: green")
                                                 : QStringLiteral("color: white; background: red"));
    };
    oboji();
    QObject::connect(&uvoz.kontrole().get<LabelControl>(QStringLiteral("sb_excel_1")),
                     &Control::updated, &d, oboji);
    d.exec();
}

}  // namespace

void registriraj_pdvs_ui(RegistarPogleda&) {
    // The VAT window is the frame's own; this page brings only its dialog.
    vat::postaviPrikazUvoza(prikaziUvoz);
}

}  // namespace veltrano

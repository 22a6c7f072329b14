#include "common/ui/pdf_pisac_ui.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

#include "common/ui/poruka.h"
#include "platform/base/error.h"
#include "platform/report/ui/render.h"

namespace veltrano {
namespace {

QString spremiDijalog(const QString& predlozak, QWidget* roditelj) {
    QFileDialog d(roditelj, QStringLiteral("Ispis u PDF"), predlozak,
                  QStringLiteral("PDF (*.pdf)"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(QStringLiteral("pdf"));
    d.selectFile(predlozak);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}

std::function<void()>& postavkePdf() {
    static std::function<void()> otvori;
    return otvori;
}

}  // namespace

void postaviOtvaranjePostavkiPdf(std::function<void()> otvori) {
    postavkePdf() = std::move(otvori);
}

const std::function<void()>& otvaranjePostavkiPdf() {
    return postavkePdf();
}

void PdfPisac::bt_ispisClick(report::Report& report, const PostavkeIspisa& postavke,
                             QWidget* roditelj) {
    ZaPdf = false;
    if (pdf_ispis(postavke, roditelj)) ispisi(report, roditelj);
}

bool PdfPisac::bt_pdfClick(report::Report& report, const PostavkeIspisa& postavke,
                           const QString& naziv, QWidget* roditelj) {
    ZaPdf = true;
    if (!pdf_ispis(postavke, roditelj)) return false;
    naMeduspremnik(naziv);
    return ispisi(report, roditelj);
}

bool PdfPisac::pdf_ispis(const PostavkeIspisa& postavke, QWidget* roditelj) {
    postavke_ = postavke;
    naziv_.clear();
    const auto postava = veltrano::pdf_ispis(ZaPdf, postavke);
    if (!postava) {
        prikaziPoruku(PorukaNemaPdfPisaca(), roditelj);
        if (otvoriPostavkePdf)
            otvoriPostavkePdf();
        else if (postavkePdf())
            postavkePdf()();
        return false;
    }
    postava_ = *postava;
    return true;
}

void PdfPisac::naMeduspremnik(const QString& naziv) {
    naziv_ = naziv;
    QGuiApplication::clipboard()->setText(naziv);
}

QString PdfPisac::predlozakPdf(const report::Report& report) const {
    QString ime = naziv_.isEmpty() ? report.name : naziv_;
    if (!ime.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) ime += QStringLiteral(".pdf");
    QString mapa = postavke_.mapaSpremanja.trimmed();
    if (mapa == PromptMapeSpremanja()) mapa.clear();
    // The form's last folder wins over the folder of the suggested path.
    const QString zadnja = zadnjaMapa ? zadnjaMapa->pocetna(QString()) : QString();
    if (!zadnja.isEmpty()) return QDir(zadnja).filePath(QFileInfo(ime).fileName());
    if (QFileInfo(ime).isAbsolute()) return ime;
    const bool ima = !mapa.isEmpty() && QDir(mapa).exists();
    return QDir(ima ? mapa : QDir::homePath()).filePath(ime);
}

bool PdfPisac::ispisi(report::Report& report, QWidget* roditelj) {
    IspisDuplex(report, postavke_.obostrano);
    bool ispisano = false;
    try {
        switch (postava_.izlaz) {
            case IzlazIspisa::Pregled:
                report::preview(report, roditelj);
                ispisano = true;
                break;
            case IzlazIspisa::Pisac:
                if (!report::printerInstalled(postava_.pisac))
                    throw Error(PorukaPdfPisacNijeInstaliran(postava_.pisac));
                report::printToPrinter(report, postava_.pisac);
                ispisano = true;
                break;
            case IzlazIspisa::UgradjeniPdf: {
                const QString predlozak = predlozakPdf(report);
                const QString put = odaberiPdf ? odaberiPdf(predlozak, roditelj)
                                               : spremiDijalog(predlozak, roditelj);
                if (put.isEmpty()) break;
                // The file's title is the document's name, not the report's.
                const QString naslov =
                    QFileInfo(naziv_.isEmpty() ? put : naziv_).completeBaseName();
                report::writePdf(report, put, naslov);
                if (zadnjaMapa) zadnjaMapa->zapamti(put);
                ispisano = true;
                break;
            }
        }
    } catch (const Error& e) {
        prikaziGresku(e, roditelj);
    }
    ZaPdf = false;
    return ispisano;
}

}  // namespace veltrano

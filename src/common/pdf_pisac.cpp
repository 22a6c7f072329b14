#include "common/pdf_pisac.h"

#include "common/datoteke.h"
#include "platform/report/report.h"

namespace veltrano {

namespace {
std::function<PostavkeIspisa()>& izvorIspisa() {
    static std::function<PostavkeIspisa()> izvor;
    return izvor;
}
}  // namespace

void postaviIzvorPostavkiIspisa(std::function<PostavkeIspisa()> izvor) {
    izvorIspisa() = std::move(izvor);
}

PostavkeIspisa postavkeIspisa() {
    return izvorIspisa() ? izvorIspisa()() : PostavkeIspisa{};
}

QString PromptMapeSpremanja() {
    return QStringLiteral("Nađi direktorij u koji želite spremati ispunjene obrasce!");
}

QString PorukaNemaPdfPisaca() {
    return QStringLiteral(
        "U osnovnim postavkama nije postavljen PDF pisač.\nPostupak se prekida dok se to ne "
        "napravi.");
}

QString PorukaPdfPisacNijeInstaliran(const QString& pisac) {
    return QStringLiteral(
               "Pisač \"%1\" nije instaliran.\nU osnovnim postavkama, na stranici \"PDF\", kao "
               "PDF pisač odaberite \"%2\".")
        .arg(pisac, report::builtInPdfWriter());
}

QString PdfObveznik(bool osoba, const QString& naziv, const QString& ime, const QString& prezime) {
    if (osoba) return ime + u'_' + prezime;
    return naziv;
}

QString PdfNaziv(const QString& prefiks, const QString& obveznik, const QString& razdobljeOd) {
    return ImeDatoteke(prefiks + obveznik + u'_' + razdobljeOd.right(4)) + QStringLiteral(".pdf");
}

QString PdfPutanja(const QString& mapaSpremanja, const QString& naziv) {
    const QString mapa = mapaSpremanja.trimmed();
    if (mapa.isEmpty() || mapa == PromptMapeSpremanja()) return naziv;
    if (mapa.endsWith(u'/')) return mapa + naziv;
    return mapa + u'/' + naziv;
}

std::optional<PostavaIspisa> pdf_ispis(bool& ZaPdf, const PostavkeIspisa& postavke) {
    if (!ZaPdf) return PostavaIspisa{};
    const QString pisac = postavke.pisacPdf.trimmed();
    if (pisac.isEmpty()) {
        ZaPdf = false;
        return std::nullopt;
    }
    if (pisac == report::builtInPdfWriter()) return PostavaIspisa{IzlazIspisa::UgradjeniPdf, {}};
    return PostavaIspisa{IzlazIspisa::Pisac, pisac};
}

void IspisDuplex(report::Report& report, bool obostrano) {
    report.duplex = obostrano;
}

}  // namespace veltrano

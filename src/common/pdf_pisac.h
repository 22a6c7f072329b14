#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace veltrano {

namespace report {
class Report;
}

// The settings that printing reads, taken from the settings window at the click.
struct PostavkeIspisa {
    QString pisacPdf;        // ed_pisac_PDF: the PDF printer's name
    QString mapaSpremanja;   // text of de_Podaci, its prompt while unset
    bool obostrano = false;  // rbIspisObostranoOP
};

// Where the frame takes the printing settings from at a click; the settings
// layer installs it at start. Without one: preview only, no PDF printer.
void postaviIzvorPostavkiIspisa(std::function<PostavkeIspisa()> izvor);
PostavkeIspisa postavkeIspisa();

// The save folder's text while the user has not chosen one.
QString PromptMapeSpremanja();
QString PorukaNemaPdfPisaca();
// A PDF printer of the settings that this machine does not have (a Windows
// printer such as "Microsoft Print to PDF" brought over with the settings):
// the printer is reported and the settings page where the built-in writer
// can be chosen is named.
QString PorukaPdfPisacNijeInstaliran(const QString& pisac);

// The taxpayer in the newer PDF name: first name, "_" and last name for a
// person, the company name otherwise.
QString PdfObveznik(bool osoba, const QString& naziv, const QString& ime, const QString& prezime);

// The newer PDF name: the form's prefix ("PD_", "DOH_", ...), the taxpayer,
// "_" and the year (the last four characters of the "dd.mm.yyyy" period
// start), made file-safe, then ".pdf".
QString PdfNaziv(const QString& prefiks, const QString& obveznik, const QString& razdobljeOd);

// The text for the clipboard: the save folder, "/" and the name, or the name
// alone while the save folder is empty or still holds its prompt.
QString PdfPutanja(const QString& mapaSpremanja, const QString& naziv);

enum class IzlazIspisa { Pregled, Pisac, UgradjeniPdf };

struct PostavaIspisa {
    IzlazIspisa izlaz = IzlazIspisa::Pregled;
    QString pisac;  // the system printer of Pisac
};

// Where a print goes. Without ZaPdf: the preview, from which the user prints
// anywhere. With ZaPdf: the settings' PDF printer without dialogs, the
// built-in writer when that is the one chosen; without a PDF printer nothing,
// and ZaPdf is cleared.
std::optional<PostavaIspisa> pdf_ispis(bool& ZaPdf, const PostavkeIspisa& postavke);

// Two-sided printing as the settings say.
void IspisDuplex(report::Report& report, bool obostrano);

}  // namespace veltrano

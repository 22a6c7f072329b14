#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <span>

#include "platform/rtf/rtf.h"

namespace veltrano {
class GfiUvoz;
namespace report {
class Report;
}
}  // namespace veltrano

// The decisions drawn up from the financial statements: on adopting the
// statements, on covering a loss and on distributing a profit, each for a
// d.d. and a d.o.o. A template of the tables archive is filled with the
// figures of a saved statement that the import engine reads, the user edits
// the text, saves it as RTF and prints it.
namespace veltrano::odluke {

inline constexpr int kFormaOdluke = 17;

struct Predlozak {
    const char16_t* stavka;  // the combo's item
    const char16_t* clan;    // the template in "Tablice.fxc"
};
// The six templates in the combo's order.
std::span<const Predlozak> predlosci();
QStringList stavkePredlozaka();

// The figures of a decision, as texts ready for the placeholders.
struct OdlukeVrijednosti {
    QString naziv, ulica, mjesto, datum, datumOd, datumDo, aktiva;
    QString dobit, gubitak, prihod, rashod;
    QString dobitPrOpor, porez, dobitNakOpor, gubitakNakOpor, gubitakPrOpor;
    QString odgOsoba, god;
    bool novcaniTok = false;        // the statements hold a cash-flow statement
    bool promjeneKapitala = false;  // and a statement of changes in equity
};

// Reads the values from the engine's working grids: texts as they stand,
// amounts in the display style with two decimals, today's date from the
// clock. A key that the grid lacks leaves its value empty.
OdlukeVrijednosti OdlukeVarijable(GfiUvoz& uvoz);

// Replaces the placeholders of the decision's text. Each one is looked for
// from the caret, the first occurrence replaced with its formatting kept,
// and the caret goes back to the start; a placeholder that is gone changes
// nothing, so a second fill leaves the text as it is. "<DATUM_DO>" is
// replaced twice; the profit or, without one, the loss goes into the result
// phrase. Without a cash-flow statement or a statement of changes in equity
// their lines are deleted from the list of statements.
void OdlukePopuni(rtf::Document& tekst, int kursor, OdlukeVrijednosti v);

QString porukaNemaPredloska();  // "Odaberite predložak odluke."
QString rtfFilter();            // "RTF (*.rtf)|*.rtf"

// The state of the decisions window beside its editor.
class Odluke {
public:
    // The template into the editor by the combo's index, read from the
    // tables archive into memory. Throws veltrano::Error: no template
    // chosen, no archive, a missing or damaged member; the text then stays.
    void bt_otvori_tempClick(int indeks);
    void PredlozakIzTablica(const QString& clan);

    // After the import dialog: the statements file read by the engine and
    // the text filled. Throws veltrano::Error("File GFI ne postoji") for a
    // missing file; false, with the text as it was, when the engine refuses
    // the file (it has said why). `napredak` follows the wait window's bar.
    bool popuniIz(GfiUvoz& uvoz, const QString& put, const std::function<void(int)>& napredak = {});

    // The name the save dialog and the PDF suggest: the template's base name,
    // "_", the company and "_", the year, made file-safe; without a template
    // the name of the decision last opened.
    QString predlozenoIme() const;
    // Writes the text as RTF; a folder that does not exist is reported
    // (veltrano::Error) and nothing is written.
    void spremi(const QString& put) const;
    // Reads a saved decision; a file that is no RTF leaves the text as it was.
    void otvori(const QString& put);

    // The printed decision: one rich-text item that stretches over as many
    // pages as the text needs; it takes the text when the print begins.
    report::Report& rp_odluke();

    rtf::Document& tekst() { return tekst_; }
    const rtf::Document& tekst() const { return tekst_; }
    void postaviTekst(rtf::Document tekst) { tekst_ = std::move(tekst); }
    int kursor = 0;
    // The tables archive the templates come from; empty: the program's.
    QString arhivaTablica;
    const OdlukeVrijednosti& vrijednosti() const { return vrijednosti_; }
    const QString& osnovnoIme() const { return osnovnoIme_; }
    const QString& otvorenaOdluka() const { return otvorena_; }

private:
    rtf::Document tekst_;
    OdlukeVrijednosti vrijednosti_;
    QString osnovnoIme_;
    QString otvorena_;
    std::shared_ptr<report::Report> izvjestaj_;
};

// The template member as a document; `arhiva` is the tables archive.
rtf::Document citajPredlozak(const QString& arhiva, const QString& clan);

}  // namespace veltrano::odluke

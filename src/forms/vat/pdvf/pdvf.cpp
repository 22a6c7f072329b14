/*
 * Creates the page's controls in the registry and moves values between the row fields, the list
 * and the totals. The row buttons write fields into the list and then sum it; a change of the
 * current cell carries that row back into the fields. The flag pise_ cuts this circle while the
 * engine itself writes the list. The constructor has to run before the other functions, because
 * they look the controls up by name. Printing and emptying the row fields need just the registry,
 * not the engine object.
 */
#include "forms/vat/pdvf/pdvf.h"

#include <QScopedValueRollback>
#include <cmath>
#include <memory>

#include "common/broj_u_rijeci.h"
#include "forms/vat/pdv_ispis.h"
#include "forms/vat/pdv_liste.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/base/zaokruzivanje.h"
#include "platform/grid/grid.h"
#include "platform/report/report.h"

namespace veltrano::vat {
namespace {

using S = QString;

const QString kGrid = QStringLiteral("pdvf_14_9");
// upisiRed joins the invoice number and date with this text and RedUPolja splits them at its first
// occurrence. Saved documents hold the joined cell, so a changed separator would no longer split
// their rows.
const QString kOdvajac = QStringLiteral("; ");

QString polje(int n) {
    return QStringLiteral("pdvf_14_%1").arg(n);
}

// The row fields.
const QString kBrojRacuna = QStringLiteral("pdvf_14_9_1a");
const QString kNadnevakRacuna = QStringLiteral("pdvf_14_9_1b");
const QString kNadnevakPovrata = QStringLiteral("pdvf_14_9_5");
// For the amounts n is 2 to 4 and equals the list column: pdvf_14_9_3 goes with column 3, Porez.
QString iznosReda(int n) {
    return QStringLiteral("pdvf_14_9_%1").arg(n);
}

// The date fields and the buttons that write their dates.
const char* const kDatumi[][2] = {{"pdvf_14_2", "pdvf_14_2_de"},
                                  {"pdvf_14_8", "pdvf_14_8_de"},
                                  {"pdvf_14_9_1b", "pdvf_14_9_1b_de"},
                                  {"pdvf_14_9_5", "pdvf_14_9_5_de"}};

// A whole number as typed: digits, with a minus before them.
bool cijeliUTipkanju(const QString& t) {
    // The empty text and a lone "-" pass, so that a number can be started or erased while typing.
    // "1-" fails, because the minus counts at index 0 alone.
    for (qsizetype i = 0; i < t.size(); ++i)
        if (!t[i].isDigit() && !(i == 0 && t[i] == u'-')) return false;
    return true;
}

// A list cell read as an amount: empty and "-" are nothing.
long double iznosCelije(const QString& celija) {
    const QString t = celija.trimmed();
    // These two are settled before IznosUBroj, whose error for a text such as "x" goes on to the
    // caller.
    if (t.isEmpty() || t == u"-") return 0;
    return IznosUBroj(t);
}

}  // namespace

// The order must follow StupacPdvF, since the constructor takes the title of column c from
// position c.
QStringList NasloviPdvF() {
    return {S("Red. broj"),
            S("Broj i nadnevak računa iz obrasca PDV-P"),
            S("Cijena dobra bez PDV"),
            S("Iznos poreza"),
            S("Vraćeni porez - Iznos"),
            S("Vraćeni porez - Nadnevak")};
}

// The engine creates its controls from this layout and the page's descriptor takes the same one,
// so a control is added here once for both.
const std::vector<PanelStranice>& PaneliPdvF() {
    // clang-format off
    static const std::vector<PanelStranice> p = {{S("PDV-F"), S("pn_pdvf_14"), {
        {{}, {
            {S("Broj: "), polje(1), ControlKind::Edit, S("Broj evidencije (cijeli broj)")},
            {S("Nadnevak: "), polje(2), ControlKind::Edit},
            {{}, S("pdvf_14_2_de"), ControlKind::Date, S("Odaberi nadnevak evidencije")},
        }},
        {S("Vraćeni porez:"), {
            {S("Broj računa"), kBrojRacuna, ControlKind::Edit},
            {S("Nadnevak računa"), kNadnevakRacuna, ControlKind::Edit},
            {{}, S("pdvf_14_9_1b_de"), ControlKind::Date, S("Odaberi nadnevak računa")},
            {S("Cijena dobra bez PDV"), iznosReda(2), ControlKind::Amount},
            {S("Iznos poreza"), iznosReda(3), ControlKind::Amount},
            {S("Iznos"), iznosReda(4), ControlKind::Amount},
            {S("Nadnevak"), kNadnevakPovrata, ControlKind::Edit},
            {{}, S("pdvf_14_9_5_de"), ControlKind::Date, S("Odaberi nadnevak povrata")},
            {S(" "), S("SpeedButton13"), ControlKind::Button,
             S("Dodaje novi red s prikazanim podacima (F4)")},
            {{}, S("SpeedButton14"), ControlKind::Button, S("Oduzima odabrani red")},
            {{}, S("SpeedButton15"), ControlKind::Button,
             S("Ažurira podatke u odabranom redu s prikazanim podacima")},
        }},
        {{}, {{{}, kGrid, ControlKind::Grid}}},
        {{}, {
            {S("Ukupno: "), polje(3), ControlKind::Amount, S("Ukupno cijena dobra bez PDV")},
            {{}, polje(4), ControlKind::Amount, S("Ukupno iznos poreza")},
            {{}, polje(5), ControlKind::Amount, S("Ukupno vraćeni porez")},
            {S("Isplaćeno na ime povrata PDV-a: "), polje(6), ControlKind::Amount},
            {S("Slovima:"), polje(7), ControlKind::Edit},
            {S("Nadnevak"), polje(8), ControlKind::Edit},
            {{}, S("pdvf_14_8_de"), ControlKind::Date, S("Odaberi nadnevak isplate")},
        }},
    }}};
    // clang-format on
    return p;
}

QString CijeliEuri(long double iznos) {
    // Rounding comes before cutting off the decimals: 12,996 becomes 13,00 and gives "13", which
    // agrees with the "0" from Centi. Cutting first would give 12 euros and 0 cents.
    return QString::number(static_cast<long long>(std::trunc(zaokruzi(iznos, 2))));
}

QString Centi(long double iznos) {
    const DecimalniZapis z = zaokruziDecimalno(iznos, 2);
    // The two digits after the whole part are taken from the decimal digits, not calculated from
    // the binary fraction. For 12,05 they are "05", and the conversion to a number drops the
    // leading zero: "5".
    const QString centi = QString::fromLatin1(z.znamenke + z.cijelih, 2);
    return QString::number(centi.toInt());
}

PdvF::PdvF(ControlRegistry& k, QObject* parent) : MotorStranice(parent), k_(k) {
    // This has to come first: the lookups below expect the controls to be in the registry.
    for (const PanelStranice& p : PaneliPdvF())
        for (const BlokPolja& b : p.blokovi) k_.addFields(b.polja);

    GridControl& gc = k_.get<GridControl>(kGrid);
    Grid& g = gc.grid();
    g.setColCount(BrojStupacaPdvF);
    g.setFixedRows(1);
    g.setFixedCols(0);
    const QStringList naslovi = NasloviPdvF();
    const int sirine[] = {40, 260, 120, 110, 120, 110};
    for (int c = 0; c < BrojStupacaPdvF; ++c) {
        g.setCell(c, 0, naslovi[c]);
        g.setColWidth(c, sirine[c]);
    }
    // Leaves one empty data row under the titles. SpeedButton13Click reads that row to tell
    // whether the list is still empty.
    gc.clearRows();
    poravnajListu(gc, 1, [](int col) { return col >= Cijena && col <= Vraceno; });
    // Without the check of pise_, making a new row current or removing one would overwrite the row
    // fields during the engine's own work.
    connect(&g, &Grid::currentCellChanged, this, [this](int, int red) {
        if (!pise_) RedUPolja(red);
    });

    // The rule holds for typing. A text set from a document can still be "12,00", which
    // dokumentProcitan turns into a whole number.
    k_.get<EditControl>(polje(1)).setTypingRule(cijeliUTipkanju);
    k_.get<ButtonControl>(S("SpeedButton13")).setCaption(S("Dodaj"));
    k_.get<ButtonControl>(S("SpeedButton13")).setShortcut(S("F4"));
    k_.get<ButtonControl>(S("SpeedButton14")).setCaption(S("Oduzmi"));
    k_.get<ButtonControl>(S("SpeedButton15")).setCaption(S("Ažuriraj"));
    // The handlers stay with the registry's controls and hold this object, so it must exist for as
    // long as the buttons can be clicked.
    k_.get<ButtonControl>(S("SpeedButton13")).setOnChange([this] { SpeedButton13Click(); });
    k_.get<ButtonControl>(S("SpeedButton14")).setOnChange([this] { SpeedButton14Click(); });
    k_.get<ButtonControl>(S("SpeedButton15")).setOnChange([this] { SpeedButton15Click(); });

    // The date buttons start at today and write a picked date into their
    // field as "dd.mm.yyyy."; the fields take typed text as well.
    for (const auto& d : kDatumi) {
        auto& gumb = k_.get<DateControl>(QString::fromLatin1(d[1]));
        // Set before the handler is connected, so that today's date does not land in the text
        // field of a new page.
        gumb.setDate(Clock::today());
        auto* tekst = &k_.get<EditControl>(QString::fromLatin1(d[0]));
        gumb.setOnChange([&gumb, tekst] {
            // A date that is not valid leaves the field's text as it is.
            if (gumb.date().isValid())
                tekst->setText(gumb.date().toString(QStringLiteral("dd.MM.yyyy.")));
        });
    }

    // The amount paid in words, in euros; a change to zero leaves the words.
    auto& isplaceno = k_.get<AmountControl>(polje(6));
    isplaceno.setOnChange([this, &isplaceno] {
        if (isplaceno.value() != 0)
            k_.get<EditControl>(polje(7)).setText(
                IznosURijeci(QStringLiteral("eur"), true, isplaceno.value()));
    });
}

Grid& PdvF::grid() const {
    return k_.get<GridControl>(kGrid).grid();
}

QString PdvF::tekst(const QString& ime) const {
    return k_.get<EditControl>(ime).text();
}

// Writes columns 1 to 5 of the row. The number in column 0 is left to the callers, which renumber
// afterwards.
void PdvF::upisiRed(int red) {
    Grid& g = grid();
    g.setCell(BrojINadnevak, red, tekst(kBrojRacuna) + kOdvajac + tekst(kNadnevakRacuna));
    // Field n goes into column n, as Cijena is 2. The amount is written from its value, so the
    // cell gets the text form of BrojUIznos.
    for (int n = 2; n <= 4; ++n)
        g.setCell(Cijena + n - 2, red, BrojUIznos(k_.get<AmountControl>(iznosReda(n)).value()));
    g.setCell(NadnevakPovrata, red, tekst(kNadnevakPovrata));
}

void PdvF::SpeedButton13Click() {
    Grid& g = grid();
    {
        // Holds for this block and returns to its former value at the end, also when something
        // inside throws.
        const QScopedValueRollback<bool> pise(pise_, true);
        // An empty cell in row 1 means that the list has no entry yet, and the row is filled
        // instead of adding one. An entry added from blank fields still holds "; ", so the next
        // click appends: three clicks on an empty page give three rows.
        if (!g.cell(BrojINadnevak, 1).isEmpty()) g.setRowCount(g.rowCount() + 1);
        const int red = g.rowCount() - 1;
        upisiRed(red);
        g.renumberColumn(RedniBroj);
        // The added row becomes current, so Update and Remove then act on it. The fields already
        // hold its values and are not loaded again.
        g.setCurrentCell(BrojINadnevak, red);
    }
    Zbrojevi();
}

void PdvF::SpeedButton15Click() {
    Grid& g = grid();
    const int red = g.currentRow();
    // Row 0 holds the titles and is refused, as is an index outside the list.
    if (red < g.fixedRows() || red >= g.rowCount()) return;
    {
        const QScopedValueRollback<bool> pise(pise_, true);
        upisiRed(red);
        // Needed when the only row was emptied by Remove before: its number went too, and upisiRed
        // does not write it.
        g.renumberColumn(RedniBroj);
    }
    Zbrojevi();
}

void PdvF::SpeedButton14Click() {
    Grid& g = grid();
    const int red = g.currentRow();
    if (red < g.fixedRows() || red >= g.rowCount()) return;
    {
        const QScopedValueRollback<bool> pise(pise_, true);
        // One row besides the titles is kept, because SpeedButton13Click and dokumentProcitan work
        // on row 1. Its number is emptied as well, so there is no renumbering here.
        if (g.rowCount() - g.fixedRows() == 1) {
            for (int c = 0; c < BrojStupacaPdvF; ++c) g.setCell(c, red, QString());
        } else {
            g.removeRows(red);
            g.renumberColumn(RedniBroj);
        }
    }
    Zbrojevi();
}

void PdvF::RedUPolja(int red) {
    const Grid& g = grid();
    if (red < g.fixedRows() || red >= g.rowCount()) return;
    // Every amount is read before any field changes, so that a cell that is
    // no amount changes nothing.
    long double iznosi[3];
    for (int n = 0; n < 3; ++n) iznosi[n] = iznosCelije(g.cell(Cijena + n, red));
    const QString brojINadnevak = g.cell(BrojINadnevak, red);
    // For "R-1; 02.03.2023." the separator is at 3: the first 3 characters are the number and the
    // date starts at 5. Without a separator, as in an emptied row, both fields keep their text
    // while the amounts and the refund date are still loaded.
    const qsizetype odvajac = brojINadnevak.indexOf(kOdvajac);
    if (odvajac >= 0) {
        k_.get<EditControl>(kBrojRacuna).setText(brojINadnevak.left(odvajac));
        k_.get<EditControl>(kNadnevakRacuna).setText(brojINadnevak.mid(odvajac + kOdvajac.size()));
    }
    for (int n = 0; n < 3; ++n) k_.get<AmountControl>(iznosReda(n + 2)).setValue(iznosi[n]);
    k_.get<EditControl>(kNadnevakPovrata).setText(g.cell(NadnevakPovrata, red));
}

void PdvF::Zbrojevi() {
    const Grid& g = grid();
    const int zadnji = g.rowCount() - 1;
    long double zbroj[3];
    // The three sums are finished before the first total is set. A bad cell in column 4 therefore
    // also leaves the totals of columns 2 and 3 unchanged.
    for (int n = 0; n < 3; ++n) zbroj[n] = sg_zbroj_extended(g, 1, Cijena + n, zadnji);
    for (int n = 0; n < 3; ++n) k_.get<AmountControl>(polje(3 + n)).setValue(zbroj[n]);
}

// The list and its totals are not touched here. It takes the registry alone so that the descriptor
// can use it without an engine.
void IsprazniPoljaRedaPdvF(ControlRegistry& k) {
    for (const QString& ime : {kBrojRacuna, kNadnevakRacuna, kNadnevakPovrata})
        k.get<EditControl>(ime).setText(QString());
    for (int n = 2; n <= 4; ++n) k.get<AmountControl>(iznosReda(n)).setValue(0);
}

void PdvF::dokumentProcitan() {
    // A number the program wrote as an amount ("5,00") shows as the whole number.
    auto& broj = k_.get<EditControl>(polje(1));
    // An empty number, a whole one and a text that does not convert stay as they are. "12,00"
    // fails the typing rule because of its comma, converts to 12 and is written as "12".
    long double b = 0;
    if (!broj.text().isEmpty() && !cijeliUTipkanju(broj.text()) &&
        TekstUBrojProvjera(broj.text(), b))
        broj.setText(QString::number(static_cast<long long>(zaokruzi(b, 0))));
    // Loads the first row, but does not sum: the totals stay as the document holds them. An amount
    // cell that cannot be read throws from here.
    RedUPolja(1);
}

void PdvF::klijentPreuzet() {
    throw Error(QStringLiteral("Nema podataka."));
}

void Ispis_pdvf_14(report::Report& r, const ControlRegistry& k) {
    const Grid& g = k.get<GridControl>(kGrid).grid();
    std::vector<QStringList> redci;
    // Starts under the titles. The rows are copied, so the pipeline does not depend on later
    // changes of the list; an empty list still gives one blank record.
    for (int red = 1; red < g.rowCount(); ++red) redci.push_back(g.rowCells(red));
    report::SubReport* sr = r.subReport(QStringLiteral("sr_pdvf_14"));
    if (!sr) throw Error(QStringLiteral("Ispis obrasca PDV-F nema svoj dio \"sr_pdvf_14\"."));
    // The pipeline pl_pdvf_14: record n is the list's row n.
    const int zapisa = static_cast<int>(redci.size());
    sr->pipeline = std::make_shared<report::Pipeline>(report::Pipeline::jit(
        1, zapisa, [redci = std::move(redci)](int zapis, const QString& ime) -> QString {
            const QString polje = ime.toUpper();
            if (!polje.startsWith(QStringLiteral("PL_PDF_")) || zapis < 1 ||
                zapis > static_cast<int>(redci.size()))
                return {};
            bool ok = false;
            // The prefix has 7 characters, so the rest of "PL_PDF_5" is 5. A rest that is no
            // number, or a column outside 0 to 5, gives an empty text.
            const int stupac = polje.mid(7).toInt(&ok);
            if (!ok || stupac < 0 || stupac >= BrojStupacaPdvF) return {};
            // Records count from 1 and the vector from 0. A row with fewer cells gives an empty
            // text.
            return redci[static_cast<size_t>(zapis - 1)].value(stupac);
        }));
    // Comes before the number line below, which replaces the text of label 1 with the number and
    // date together.
    PoljaUIzvjestaj(r, k, QStringLiteral("pdvf_14_"), QStringLiteral("pp_pdf_14_"), 8);
    r.setText(QStringLiteral("pp_pdf_14_1"),
              QStringLiteral("BROJ: ") + k.get<EditControl>(polje(1)).text() +
                  QStringLiteral(" DATUM: ") + k.get<EditControl>(polje(2)).text());
    const long double isplaceno = k.get<AmountControl>(polje(6)).value();
    r.setText(QStringLiteral("pp_pdf_14_6a"), CijeliEuri(isplaceno));
    r.setText(QStringLiteral("pp_pdf_14_6b"), Centi(isplaceno));
    // The sub-report prints nothing until it is made visible, so this belongs to filling it.
    sr->visible = true;
}

}  // namespace veltrano::vat

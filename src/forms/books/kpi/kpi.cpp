/*
 * Keeps a book of receipts and expenses for each taxpayer and year: the taxpayers' list, the
 * book's lines, their totals and the files they are stored in. Opening picks a taxpayer and a
 * year, loads the lines, sums them, and takes the depreciation line from a second file. While
 * otvorena_ is set, the row and year of the open book are held apart from the selection, so that
 * saving goes to the right files. Edits pass through the validation hooks, which recompute row
 * totals and column sums. tiho_ silences the change marks while the program itself fills controls,
 * and the two izmjena flags tell SpremiSve what to write.
 */
#include "forms/books/kpi/kpi.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <array>

#include "common/iznosi.h"
#include "common/paths.h"
#include "forms/books/kpi/kpi_datoteke.h"
#include "forms/books/kpi/kpi_ispis.h"
#include "platform/base/clock.h"
#include "platform/base/datum_unos.h"
#include "platform/base/error.h"
#include "platform/controls/amounts.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/grid/grid_progress.h"
#include "platform/text/text.h"

namespace veltrano::kpi {
namespace {

using S = QString;

const QString kOtvaram = S("Otvaram dokument. Molim pričekajte.");
const QString kSortiram = S("Sortiram. Molim pričekajte.");

QString danas() {
    return Clock::today().toString(S("dd.MM.yyyy"));
}

// An amount cell in cents: thousands dots are passed over, an empty cell and
// "-" are 0. The usual cell ("1234,56", "1.234,56", "-5") is read in place;
// anything else goes through the money module, and a text that is no amount
// gives nothing.
std::optional<qint64> centi(QStringView t) {
    // Works in whole cents, so that long sums stay exact. "-5" gives -500 and "1.234,56" gives
    // 123456; a lone "-" is caught before the sign is read, since it stands for zero.
    t = t.trimmed();
    if (t.isEmpty() || t == u"-") return 0;
    qsizetype i = 0;
    const bool minus = t[0] == u'-';
    if (minus) ++i;
    qint64 cijeli = 0;
    int znamenki = 0, decimala = 0;
    bool zarez = false;
    qint64 dec = 0;
    bool brzo = i < t.size();
    for (; i < t.size() && brzo; ++i) {
        const QChar c = t[i];
        // isDigit also accepts the digits of other scripts, for which subtracting '0' would give
        // nonsense; the second test keeps to ASCII.
        if (c.isDigit() && c.unicode() < 128) {
            if (zarez) {
                // A third decimal needs rounding, which is left to the money module.
                if (++decimala > 2) brzo = false;
                dec = dec * 10 + (c.unicode() - '0');
            } else {
                // Fifteen digits times 100 stay well inside a qint64; longer numbers leave the
                // quick path.
                if (++znamenki > 15) brzo = false;
                cijeli = cijeli * 10 + (c.unicode() - '0');
            }
        } else if (c == u'.' && !zarez) {
        } else if (c == u',' && !zarez) {
            zarez = true;
        } else {
            brzo = false;
        }
    }
    if (brzo && (znamenki > 0 || decimala > 0)) {
        // One decimal counts as tens of cents: "12,5" has dec 5, made 50, and gives 1250.
        if (decimala == 1) dec *= 10;
        const qint64 v = cijeli * 100 + dec;
        return minus ? -v : v;
    }
    const auto v = amounts::tryParse(t.toString());
    if (!v) return std::nullopt;
    // The cast cuts towards zero, so half a cent is added on the side of the sign first. A value
    // held as 1234.9999 thus becomes 1235 and not 1234.
    return static_cast<qint64>(amounts::roundToCents(*v) * 100 + (*v < 0 ? -0.5L : 0.5L));
}

}  // namespace

// Throws Error when the text is no amount, so callers that have already changed something must be
// ready to undo it. The message counts entries from 1 at kPrviRed and columns from 1, as the user
// sees them.
qint64 CentiCelije(const Grid& g, int stupac, int red) {
    const auto v = centi(g.cellView(stupac, red));
    if (!v)
        throw Error(S("U stavci %1, koloni %2 knjige \"%3\" nije iznos. Upišite iznos, npr. "
                      "1.234,56 ili 1234.56.")
                        .arg(red - kPrviRed + 1)
                        .arg(stupac + 1)
                        .arg(g.cell(stupac, red)));
    return *v;
}

namespace {

// The sign is written by hand because dividing loses it for small values: -5 gives 0 whole and 5
// cents, and has to read "-0,05".
QString tekstCenti(qint64 c) {
    const qint64 a = c < 0 ? -c : c;
    return (c < 0 ? S("-") : S()) + QString::number(a / 100) + u',' +
           QString::number(a % 100).rightJustified(2, u'0');
}

long double iznos(qint64 c) {
    return static_cast<long double>(c) / 100.0L;
}

QString polje(const QString& prefiks, int n) {
    return prefiks + QString::number(n);
}

const QString kNaputakTablice =
    S("Kretanje po tablici:\r\n------\r\nKraj tablice: Ctrl+End\r\n------\r\nPočetak tablice: "
      "Ctrl+Home\r\n------\r\nKraj reda: End\r\n------\r\nPočetak reda: Home\r\n------\r\nĆelija "
      "ispod: strelica dolje\r\n------\r\nĆelija iznad: strelica gore\r\n------\r\nĆelija udesno: "
      "Enter ili strelica udesno ili Tab\r\n------\r\nĆelija ulijevo: strelica ulijevo ili "
      "Shift+Tab\r\n------\r\nUlazak u ćeliju: F2 ili klik na odabranu\r\n------\r\nPrelazak na "
      "početak idućeg reda\r\ns kraja prethodnog: Tab\r\n------\r\n");

// The index of a book file's name ("1002_2024.kpi", "1002_2024_a.kpi" and
// their "x" copies); -1 for any other file.
int indeksDatoteke(const QString& ime) {
    // At most nine digits are taken, so the index fits an int. The \A and \z anchors demand the
    // whole name, so something like "1002_2024.kpi.bak" does not count as a book.
    static const QRegularExpression re(S("\\A(\\d{1,9})_\\d{4}(_a)?x?\\.kpi\\z"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(ime);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

}  // namespace

void PravilaRetka(Grid& g, int red, bool primici, bool izdaci) {
    // Reads a cell of this row in cents and passes on the Error for a text that is no amount.
    const auto c = [&](int s) { return CentiCelije(g, s, red); };
    // Both sides are read before either is written: a bad cell changes nothing.
    const qint64 p = primici ? c(4) + c(5) + c(6) - c(7) : 0;
    // With 100,00, 50,00 and 0 in columns 9 to 11 and 20,00 and 5,00 in columns 12 and 13, the
    // total is 125,00. A side whose flag is false is not even read, so a bad cell there does not
    // matter.
    const qint64 i = izdaci ? c(9) + c(10) + c(11) - c(12) - c(13) : 0;
    if (primici) g.setCell(kUkupniPrimici, red, tekstCenti(p));
    if (izdaci) g.setCell(kUkupniIzdaci, red, tekstCenti(i));
}

QString porukaGodinaOtvaranje() {
    return S("Godina nije odabrana. Prije Otvaranja treba odabrati godinu.");
}

QString porukaGodinaSpremanje() {
    return S("Godina nije odabrana. Prije spremanja treba odabrati godinu.");
}

QString pitanjeNovaKnjiga() {
    return S("Ako želite otvoriti novi obrazac za odabranog obveznika, pritisnite \"Yes\".");
}

QString pitanjeSpremitiKnjigu() {
    return S(
        "Želite li spremiti promjene u obrascu iz kojeg ste izašli? Za da pritisnite "
        "\"Yes\".");
}

QString porukaBezUkupnih() {
    return S(
        "Uz stavke knjige nema datoteke ukupnih iznosa: zbrojevi su izračunati iz stavki, a "
        "obračun amortizacije treba ponovo upisati i spremiti.");
}

QString porukaUkupnoNeSlaze() {
    return S(
        "Spremljeni ukupni iznosi knjige ne slažu se sa zbrojem njezinih stavki (datoteke knjige "
        "nisu iz istog spremanja). Prikazani su zbrojevi stavki; spremite knjigu da se ukupni "
        "iznosi ponovo zapišu.");
}

ObrazacKpi::ObrazacKpi(ControlRegistry& kontrole, QObject* parent)
    : QObject(parent), kontrole_(kontrole) {
    // The order matters: the controls come first because the steps after them look them up by
    // name, and both grids must have their columns and rules before the lists are loaded into
    // them.
    napraviKontrole();
    pripremiObveznike();
    pripremiKnjigu();
    napraviFilter();
    ispis_ = std::make_unique<IspisKpi>(*this, kontrole_);
    ucitajObveznike();
    ucitajNkd();
    ucitajOpise();
    auto& godine = k<ComboControl>(S("cb_godina_ppmipo"));
    godine.setItems(GodineLista());
    // A book is kept through the year: this year's is the one at hand.
    const int ova = godine.indexOfText(QString::number(Clock::today().year()));
    // When the list lacks this year, the last item is chosen instead.
    godine.setItemIndex(ova >= 0 ? ova : static_cast<int>(godine.items().size()) - 1);
    k<EditControl>(S("amrt_2")).setText(danas() + u'.');
    PrikaziStranicu(0);
}

// Defined here, where IspisKpi is a complete type, so that the owned object can be destroyed.
ObrazacKpi::~ObrazacKpi() = default;

Grid& ObrazacKpi::sg_obrti() const {
    return obrti_->grid();
}

Grid& ObrazacKpi::sg_1() const {
    return knjiga_->grid();
}

void ObrazacKpi::napraviKontrole() {
    kontrole_.add<PageControl>(S("pc_obrasci")).setPages({S("Obveznici"), S("Obrazac")});
    kontrole_.add<ComboControl>(S("cb_godina_ppmipo"));
    obrti_ = std::make_unique<SheetGrid>(kontrole_.add<GridControl>(S("sg_obrti")).grid(),
                                         S("Obveznici"), this);
    knjiga_ =
        std::make_unique<SheetGrid>(kontrole_.add<GridControl>(S("sg_1")).grid(), S("KPI"), this);
    for (int n = 1; n <= 4; ++n) kontrole_.add<EditControl>(polje(S("amrt_"), n));
    // n is the column number printed in the book's titles, one more than the grid column: zbr_5
    // belongs to grid column 4. For each, zbr_ is the sum of the lines, amrt_ the depreciation
    // typed by the user and svk_ the two together.
    for (int n = 5; n <= 15; ++n) {
        auto& zbr = kontrole_.add<AmountControl>(polje(S("zbr_"), n));
        zbr.setReadOnly(true);
        auto& amrt = kontrole_.add<AmountControl>(polje(S("amrt_"), n));
        auto& svk = kontrole_.add<AmountControl>(polje(S("svk_"), n));
        svk.setReadOnly(true);
        zbr.setOnChange([this, n] { SvkIzracun(n); });
        // The grand total follows even while tiho_ is set; only the mark of an unsaved change is
        // held back, as the value then comes from the program and not from the user.
        amrt.setOnChange([this, n] {
            SvkIzracun(n);
            if (!tiho_) knjigaIzmjena_ = true;
        });
    }
    for (int n = 1; n <= 4; ++n)
        k<EditControl>(polje(S("amrt_"), n)).setOnChange([this] {
            if (!tiho_) knjigaIzmjena_ = true;
        });
    const QString amortizacija =
        S("Ispis obračuna amortizacije:\r\n- opcija cijela godina\r\n- prva četiri polja moraju "
          "biti popunjena");
    for (int n = 1; n <= 4; ++n) k<EditControl>(polje(S("amrt_"), n)).setHint(amortizacija);
    kontrole_.add<LabelControl>(S("lb_napomena"));
    kontrole_.add<LabelControl>(S("lb_obveznik"));

    const std::array<std::pair<const char16_t*, void (ObrazacKpi::*)()>, 11> gumbi = {{
        {u"bt_otvori_0", &ObrazacKpi::bt_otvori_0Click},
        {u"bt_spremi_0", &ObrazacKpi::bt_spremi_0Click},
        {u"bt_tablica_red_brisi_0", &ObrazacKpi::bt_tablica_red_brisi_0Click},
        {u"bt_gore_0", &ObrazacKpi::bt_gore_0Click},
        {u"bt_dolje_0", &ObrazacKpi::bt_dolje_0Click},
        {u"bt_nkd", &ObrazacKpi::bt_nkdClick},
        {u"bt_red_dodaj", &ObrazacKpi::bt_red_dodajClick},
        {u"bt_tablica_red_dodaj", &ObrazacKpi::bt_tablica_red_dodajClick},
        {u"bt_tablica_red_brisi", &ObrazacKpi::bt_tablica_red_brisiClick},
        {u"bt_gore", &ObrazacKpi::bt_goreClick},
        {u"bt_dolje", &ObrazacKpi::bt_doljeClick},
    }};
    // The method pointer is copied into the handler because the table is local to this function,
    // while the handler lives as long as the button.
    for (const auto& [ime, radnja] : gumbi)
        kontrole_.add<ButtonControl>(QString::fromUtf16(ime)).setOnChange([this, r = radnja] {
            (this->*r)();
        });
    kontrole_.add<ButtonControl>(S("bt_zatvori_knjigu")).setOnChange([this] { ZatvoriKnjigu(); });
    // The dialogs, the filter panel and find are the view's.
    for (const char* ime : {"bt_unos", "bt_unos_2", "bt_filter", "bt_trazi", "bt_trazi_dalje"})
        kontrole_.add<ButtonControl>(QString::fromLatin1(ime));
}

void ObrazacKpi::pripremiObveznike() {
    Grid& g = sg_obrti();
    g.setColCount(kStupciObveznika);
    g.setRowCount(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    const QStringList naslovi = {S("Br."),
                                 S("Naziv djelatnosti"),
                                 S("Šifra djelatnosti"),
                                 S("Naziv obrta"),
                                 S("OIB"),
                                 S("Ime"),
                                 S("Prezime"),
                                 S("Mjesto"),
                                 S("Ulica"),
                                 S("Broj"),
                                 S("Indeks")};
    const std::array<int, kStupciObveznika> sirine = {35,  200, 70,  200, 95, 90,
                                                      110, 100, 130, 45,  55};
    for (int c = 0; c < kStupciObveznika; ++c) {
        g.setCell(c, 0, naslovi[c]);
        g.setColWidth(c, sirine[size_t(c)]);
    }
    g.setCell(0, 1, S("1"));
    g.setCell(kIndeks, 1, QString::number(kPrviIndeks));
    // Far beyond a real list, so the rules also cover rows added later. Only columns 1 to 9 are
    // given canEdit; the row number and the index are the program's to write.
    const int kraj = 1 << 20;
    obrti_->setRules({
        {.range = CellRange::rows(0, 0),
         .align = CellAlign::Center,
         .hint = kNaputakTablice + S("Otvaranje novog reda u tablici\r\n- Enter\r\n- strelica u "
                                     "desno\r\n------\r\nOtvaranje novog obveznika\r\n(samo preko "
                                     "pomoćnog prozora): Ctrl+1")},
        {.range = CellRange::rows(1, kraj, 1, 9), .canEdit = true, .editor = CellEditor::Plain},
        {.range = CellRange::rows(1, kraj, 0, 0), .align = CellAlign::Right},
        {.range = CellRange::rows(1, kraj, kSifraDjelatnosti, kSifraDjelatnosti),
         .editor = CellEditor::Digits,
         .maxLength = 4,
         .hint = S("Šifra djelatnosti ima 4 znaka.")},
        {.range = CellRange::rows(1, kraj, kOib, kOib),
         .editor = CellEditor::Digits,
         .hint = S("OIB ima 11 znakova.")},
        {.range = CellRange::rows(1, kraj, kIndeks, kIndeks),
         .background = Rgb{221, 221, 221},
         .hint = S("\"Indeks\" je broj koji služi za automatsko spremanje obrazaca.\r\nBroj se "
                   "automatski generira.\r\n-------\r\nNaziv spremljenog obrasca: indeks_godina "
                   "(npr. 1000_2010.kpi)\r\n-------\r\nPrije brisanja obveznika program "
                   "provjerava\r\nje li napravljen obrazac za obveznika koji bi se uklonio,\r\nako "
                   "obrazac postoji javlja se upozorenje.")},
    });
    obrti_->setRestoresOnError(true);
    obrti_->setOnValidate([this](int stupac, int red, QString& tekst) {
        return validirajObveznika(stupac, red, tekst);
    });
}

// Accepts each text it is given. An OIB of the wrong length is cut to 11 characters and reported,
// yet a shorter one is kept as typed. The change mark and the missing index are side effects that
// bt_nkdClick relies on too.
bool ObrazacKpi::validirajObveznika(int stupac, int red, QString& tekst) {
    obvezniciIzmjena_ = true;
    if (stupac == kOib && tekst.size() != 11) {
        tekst = tekst.left(11);
        javi(S("OIB = 11 znamenaka."));
    }
    // A row typed into the list has its index at once, so that its books
    // are its own.
    if (sg_obrti().cell(kIndeks, red).isEmpty())
        sg_obrti().setCell(kIndeks, red, QString::number(noviIndeks()));
    return true;
}

void ObrazacKpi::pripremiKnjigu() {
    Grid& g = sg_1();
    g.setColCount(kStupci);
    g.setRowCount(kPrviRed + 1);
    g.setFixedRows(kPrviRed);
    g.setFixedCols(0);
    g.setMultiLineCells(true);
    const std::array<const char16_t*, kStupci> red0 = {u"R. br.",
                                                       u"NADNEVAK PRIMITKA / IZDATKA",
                                                       u"BROJ TEMELJNICE",
                                                       u"OPIS ISPRAVA",
                                                       u"PRIMICI",
                                                       u"",
                                                       u"",
                                                       u"PDV U PRIMICIMA",
                                                       u"UKUPNI PRIMICI",
                                                       u"IZDACI",
                                                       u"",
                                                       u"",
                                                       u"PDV U IZDACIMA",
                                                       u"IZDACI IZ čl. 33. st 1. t.1.i 5.",
                                                       u"UKUPNO DOPUŠTENI IZDACI"};
    const std::array<int, kStupci> sirine = {49, 75, 70, 125, 84, 65, 70, 75,
                                             68, 84, 74, 70,  85, 63, 110};
    for (int c = 0; c < kStupci; ++c) {
        g.setCell(c, 0, QString::fromUtf16(red0[size_t(c)]));
        g.setColWidth(c, sirine[size_t(c)]);
        // Numbers the columns from 1 in the third title row; the two total columns get their
        // formula instead a few lines below.
        g.setCell(c, 2, QString::number(c + 1));
    }
    g.setCell(4, 1, S("U GOTOVINI"));
    g.setCell(9, 1, S("U GOTOVINI"));
    g.setCell(5, 1, S("NA ŽIRO- RAČUN"));
    g.setCell(10, 1, S("PUTEM ŽIRO- RAČUNA"));
    g.setCell(6, 1, S("U NARAVI"));
    g.setCell(11, 1, S("U NARAVI"));
    g.setCell(8, 2, S("9 (5+6+7-8)"));
    g.setCell(14, 2, S("15 (10 + 11 + 12 - 13 - 14)"));
    // These titles have no subtitle and reach down over two title rows, while the two group titles
    // below span three columns and leave the row under them free for the subtitles.
    for (int c : {0, 1, 2, 3, 7, 8, 12, 13, 14}) knjiga_->setSpan(c, 0, 1, 2);
    knjiga_->setSpan(4, 0, 3, 1);
    knjiga_->setSpan(9, 0, 3, 1);
    // Sorting from a title passes no style of its own, so it depends on these: as numbers 9 comes
    // before 10, and dates go by day rather than by their text.
    g.setColumnSortStyle(0, Grid::SortStyle::Number);
    g.setColumnSortStyle(1, Grid::SortStyle::Date);
    g.setColumnSortStyle(2, Grid::SortStyle::Text);
    g.setColumnSortStyle(3, Grid::SortStyle::Text);
    for (int c = kPrviIznos; c < kStupci; ++c) g.setColumnSortStyle(c, Grid::SortStyle::Number);
    const int kraj = 1 << 20;
    knjiga_->setRules({
        {.range = CellRange::rows(0, kPrviRed - 1), .align = CellAlign::Center},
        {.range = CellRange::rows(0, 1),
         .hint = kNaputakTablice +
                 S("Otvaranje novog reda u ćeliji\r\n(samo kolona 4): Ctrl+Enter\r\n------\r\n"
                   "Otvaranje novog reda u tablici\r\n(iz zadnje ćelije)\r\n- Enter\r\n- strelica "
                   "u desno\r\n- ikona \"Dodaj novi red\"")},
        {.range = CellRange::rows(kPrviRed, kraj), .canEdit = true, .editor = CellEditor::Plain},
        {.range = CellRange::rows(kPrviRed, kraj, 0, 0), .editor = CellEditor::Digits},
        {.range = CellRange::rows(kPrviRed, kraj, kDatum, kDatum),
         .editor = CellEditor::Date,
         .maxLength = 11},
        {.range = CellRange::rows(kPrviRed, kraj, kPrviIznos, kStupci - 1),
         .editor = CellEditor::Float,
         .align = CellAlign::Right,
         .displayFormat = S("%.2n")},
    });
    knjiga_->setRestoresOnError(true);
    knjiga_->setOnValidate([this](int stupac, int red, QString& tekst) {
        return validirajStavku(stupac, red, tekst);
    });
    g.setCell(kDatum, kPrviRed, danas());
}

// Runs before the sheet stores the cell. A date is rewritten as dd.MM.yyyy, and an empty one is
// allowed. An amount renews the row total of its own side and then the column sums; a bad text
// ends in an Error.
bool ObrazacKpi::validirajStavku(int stupac, int red, QString& tekst) {
    Grid& g = sg_1();
    if (stupac == kDatum && !tekst.isEmpty()) {
        const std::optional<QDate> d = CitajDatum(tekst);
        if (!d)
            throw Error(S("U stavci %1, koloni 2 knjige \"%2\" nije datum. Upišite datum, npr. "
                          "15.03.2024.")
                            .arg(red - kPrviRed + 1)
                            .arg(tekst));
        tekst = d->toString(S("dd.MM.yyyy"));
    }
    if (stupac >= kPrviIznos) {
        // The rule reads the new text; the sheet writes the hook's value back.
        g.setCell(stupac, red, tekst);
        // Kept for the case that summing fails after the row totals have been rewritten.
        const QString primici = g.cell(kUkupniPrimici, red);
        const QString izdaci = g.cell(kUkupniIzdaci, red);
        // A total typed by hand stays until an input of its own side changes.
        PravilaRetka(g, red,
                     stupac<kUkupniPrimici, stupac> kUkupniPrimici && stupac < kUkupniIzdaci);
        // A bad amount in some other row makes the sum throw, and then both row totals go back to
        // what they were. PravilaRetka can stay outside the try, since it writes nothing until its
        // cells have been read.
        try {
            ZbrojKolona();
        } catch (const Error&) {
            g.setCell(kUkupniPrimici, red, primici);
            g.setCell(kUkupniIzdaci, red, izdaci);
            throw;
        }
    }
    knjigaIzmjena_ = true;
    return true;
}

void ObrazacKpi::ucitajObveznike() {
    const QString put = ImeDir(Obveznici, {}, {}, {});
    if (!QFileInfo(put).isFile()) return;
    // Loaded into a separate grid first, so that sg_obrti is touched only after requireWhole has
    // let the file pass.
    Grid g(kStupciObveznika, 2);
    GridDatoteka::requireWhole(put, GridDatoteka::load(g, put));
    Grid& o = sg_obrti();
    o.beginUpdate();
    // The list keeps its title and at least one row, even when the file holds less.
    o.setRowCount(std::max(g.rowCount(), 2));
    // An empty title cell in the file does not wipe the title set by pripremiObveznike; below the
    // title, empty cells are copied like others.
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < kStupciObveznika; ++c)
            if (r > 0 || !g.cell(c, r).isEmpty()) o.setCell(c, r, g.cell(c, r));
    for (int c = 0; c < kStupciObveznika; ++c) o.setColWidth(c, g.colWidth(c));
    o.endUpdate();
    // Rows a list of an older version holds without an index get one.
    for (int r = 1; r < o.rowCount(); ++r)
        if (o.cell(kIndeks, r).trimmed().isEmpty()) {
            // Each index is written before the next is asked for, so two such rows differ: with
            // 1004 as the highest, they get 1005 and 1006.
            o.setCell(kIndeks, r, QString::number(noviIndeks()));
            obvezniciIzmjena_ = true;
        }
}

void ObrazacKpi::ucitajNkd() {
    GridDatoteka::load(nkd_, paths::MapaPrograma() + S("VK/NKDGrid.txt"));
}

void ObrazacKpi::ucitajOpise() {
    const QString put = ImeDir(Opisi, {}, {}, {});
    opisi_.setRowCount(1);
    opisi_.setCell(0, 0, S("Opis"));
    // Without a file the list stays as just its title, which is a valid state that OpisiAzuriraj
    // builds on.
    if (!QFileInfo(put).isFile()) return;
    GridDatoteka::load(opisi_, put);
    opisi_.setFixedRows(1);
    opisi_.sortByColumn(0, Grid::SortDirection::Ascending, Grid::SortStyle::Text);
}

// A line sum of 1.000,00 and a depreciation of 250,50 give 1.250,50. Runs on a change of either
// input, and KnjigaOtvori calls it directly when it compares with the saved totals.
void ObrazacKpi::SvkIzracun(int n) {
    const long double z = k<AmountControl>(polje(S("zbr_"), n)).value();
    const long double a = k<AmountControl>(polje(S("amrt_"), n)).value();
    k<AmountControl>(polje(S("svk_"), n)).setValue(amounts::roundToCents(z + a));
}

// Sums only the rows displayed, so under a filter the totals are those of the filtered lines. All
// cells are read before any control is set: when CentiCelije throws, the old sums stay as they
// were.
void ObrazacKpi::ZbrojKolona() {
    const Grid& g = sg_1();
    std::array<qint64, kStupci> zbroj{};
    for (int d = 0; d < g.displayRowCount(); ++d) {
        const int r = g.realRow(d);
        if (r < kPrviRed) continue;
        for (int s = kPrviIznos; s < kStupci; ++s) zbroj[size_t(s)] += CentiCelije(g, s, r);
    }
    // A counter rather than a flag, so that quiet stretches can nest and only the outermost ends
    // the silence.
    ++tiho_;
    for (int s = kPrviIznos; s < kStupci; ++s)
        k<AmountControl>(polje(S("zbr_"), s + 1)).setValue(iznos(zbroj[size_t(s)]));
    --tiho_;
}

int ObrazacKpi::stranica() const {
    return k<PageControl>(S("pc_obrasci")).activePage();
}

void ObrazacKpi::PrikaziStranicu(int s) {
    k<PageControl>(S("pc_obrasci")).setActivePage(s);
    Q_EMIT stranicaPromijenjena(s);
}

// While a book is open its own row counts, whatever cell is current in the list; otherwise a later
// click there would send a save to another taxpayer's file. 0 means that nobody is chosen, as row
// 0 is the title.
int ObrazacKpi::odabraniObveznik() const {
    if (otvorena_) return redKnjige_;
    const int r = sg_obrti().currentRow();
    return r >= 1 && r < sg_obrti().rowCount() ? r : 0;
}

void ObrazacKpi::odaberiObveznika(int red) {
    sg_obrti().setCurrentCell(std::max(sg_obrti().currentCol(), 1), red);
}

// The open book's year is fixed in the same way. The item at index 0 is not a year, so it gives an
// empty text, which the save treats as no year chosen.
QString ObrazacKpi::godina() const {
    if (otvorena_) return godinaKnjige_;
    const auto& c = k<ComboControl>(S("cb_godina_ppmipo"));
    return c.itemIndex() > 0 ? c.text() : QString();
}

QString ObrazacKpi::ImeDirOdabranog(int vrsta) const {
    const int r = odabraniObveznik();
    if (r <= 0) return {};
    return ImeDir(vrsta, sg_obrti().cell(kIndeks, r), sg_obrti().cell(kNazivDjelatnosti, r),
                  godina());
}

// Takes the highest index from both the list and the book files and adds one. With 1003 as the
// highest in the list and a file 1007_2023.kpi in the folder, the result is 1008. Texts that are
// no number count as 0 and names that do not match as -1, so neither can raise it.
int ObrazacKpi::noviIndeks() const {
    int najveci = kPrviIndeks;
    const Grid& g = sg_obrti();
    for (int r = 1; r < g.rowCount(); ++r) najveci = std::max(najveci, g.cell(kIndeks, r).toInt());
    // Book files of deleted taxpayers stay: a new index is above theirs too,
    // so that they never open as a newcomer's books.
    const QDir mapa(MapaKnjige());
    for (const QString& ime : mapa.entryList({S("*.kpi")}, QDir::Files))
        najveci = std::max(najveci, indeksDatoteke(ime));
    return najveci + 1;
}

void ObrazacKpi::DodajRedObveznika() {
    Grid& g = sg_obrti();
    // The old row count is both the position of the new row and its number, because the title
    // takes row 0.
    const int r = g.rowCount();
    g.setRowCount(r + 1);
    g.setCell(0, r, QString::number(r));
    g.setCell(kIndeks, r, QString::number(noviIndeks()));
    obvezniciIzmjena_ = true;
    Q_EMIT odaberiCeliju(0, 1, r);
}

void ObrazacKpi::bt_spremi_0Click() {
    const QString put = ImeDir(Obveznici, {}, {}, {});
    try {
        ZapisiKnjigu(put, [&] { GridDatoteka::save(sg_obrti(), put); });
        // Cleared only after the write has succeeded; SpremiSve reads this flag to learn whether
        // the save worked.
        obvezniciIzmjena_ = false;
    } catch (const Error& e) {
        javi(e.message());
    }
}

// Refused while a book is open, because removing rows would make redKnjige_ point at someone else.
// The answer only decides about the list row; the book files are left on disk.
void ObrazacKpi::bt_tablica_red_brisi_0Click() {
    const int r = odabraniObveznik();
    if (r <= 0 || otvorena_) return;
    const QString indeks = sg_obrti().cell(kIndeks, r);
    bool ima = false;
    const auto& godine = k<ComboControl>(S("cb_godina_ppmipo")).items();
    // Starts at 1 to pass over the item that is no year, and stops at the first year for which a
    // file of lines exists.
    for (size_t i = 1; i < godine.size() && !ima; ++i)
        ima = QFileInfo(ImeDir(Stavke, indeks, {}, godine[i].text)).isFile();
    const QString pitanje =
        ima ? S("Za ovog obveznika već ste izradili obrazac.\r\nAko ga obrišete, obrazac nećete "
                "moći otvoriti.\r\nZa brisanje pritisnite \"Yes\".\rZa odustanak pritisnite "
                "\"No\".")
            : S("Za ovog obveznika do sada niste izradili obrazac.\r\nMožete ga obrisati.\r\nZa "
                "brisanje pritisnite \"Yes\".\rZa odustanak pritisnite \"No\".");
    if (!pitaj(pitanje)) return;
    Grid& g = sg_obrti();
    // The first row is emptied instead of removed, so the list does not shrink to a bare title.
    if (r == 1) {
        for (int c = 1; c < kStupciObveznika; ++c) g.setCell(c, 1, {});
        // The emptied row is the next taxpayer's: it gets an index of its own.
        g.setCell(kIndeks, 1, QString::number(noviIndeks()));
    } else {
        g.removeRows(r);
    }
    g.renumberColumn(0);
    obvezniciIzmjena_ = true;
}

void ObrazacKpi::bt_nkdClick() {
    const int r = odabraniObveznik();
    if (r <= 0 || !odabir_) return;
    const auto d = odabir_();
    if (!d) return;
    sg_obrti().setCell(kNazivDjelatnosti, r, d->first);
    sg_obrti().setCell(kSifraDjelatnosti, r, d->second);
    // The hook is called for its side effects, the change mark and a missing index. It wants a
    // text it may alter, so it gets a local copy, which is then dropped.
    QString indeks = sg_obrti().cell(kIndeks, r);
    validirajObveznika(kNazivDjelatnosti, r, indeks);
}

void ObrazacKpi::bt_gore_0Click() {
    Q_EMIT odaberiCeliju(0, 1, 1);
}

void ObrazacKpi::bt_dolje_0Click() {
    Q_EMIT odaberiCeliju(0, 1, sg_obrti().rowCount() - 1);
}

void ObrazacKpi::FilterIspisPonisti() {
    // Clearing the switch removes the filter.
    k<CheckBoxControl>(S("cb_filter_ukljuci")).setChecked(false);
    // Covers a filter that is still active after the switch was cleared; the view hears of the
    // change only if there was one.
    if (sg_1().filterActive()) {
        sg_1().setFilterActive(false);
        Q_EMIT filterPromijenjen(false);
    }
    sg_1().filter().clear();
    k<EditControl>(S("ed_filter")).setText({});
    k<ComboControl>(S("cb_filter")).setItemIndex(0);
    k<ComboControl>(S("de_arhiva_veci_manji")).setItemIndex(0);
    PrikaziDijeloveFiltra();
    if (filterPrikazan_) {
        filterPrikazan_ = false;
        Q_EMIT panelFiltra(false);
    }
    // The print panel closes with it, its month and range back at the start.
    if (ispis_) {
        ispis_->ZatvoriPanel();
        ispis_->PonistiIzbor();
    }
    // Releases the row buttons that Filter_Ispis_Ukljuci had locked; without a lock there is
    // nothing to undo and no further signal.
    if (zakljucano_) Filter_Ispis_Ukljuci(false);
}

bool ObrazacKpi::filtrirano() const {
    return sg_1().filterActive();
}

void ObrazacKpi::bt_otvori_0Click() {
    // The filter has to go before the new lines come in: ZbrojKolona counts only displayed rows,
    // and saving is refused while a filter is on.
    FilterIspisPonisti();
    KnjigaOtvori();
}

void ObrazacKpi::KnjigaOcisti() {
    Grid& g = sg_1();
    // An empty book is one blank entry with today's date, never zero entries; the code for adding
    // and deleting rows counts on that first row.
    g.setRowCount(kPrviRed + 1);
    for (int c = 0; c < kStupci; ++c) g.setCell(c, kPrviRed, {});
    g.setCell(kDatum, kPrviRed, danas());
    ZbrojKolona();
}

void ObrazacKpi::UkupnoNule() {
    // Without this, zeroing the depreciation fields would mark the book as changed.
    ++tiho_;
    for (int n = 5; n <= 15; ++n) {
        k<AmountControl>(polje(S("zbr_"), n)).setValue(0);
        k<AmountControl>(polje(S("amrt_"), n)).setValue(0);
        k<AmountControl>(polje(S("svk_"), n)).setValue(0);
    }
    for (int n = 1; n <= 4; ++n) k<EditControl>(polje(S("amrt_"), n)).setText({});
    --tiho_;
}

// Clears the form, loads the lines, sums them, then merges in the totals file. A failed load of
// the lines ends with an empty form and no move to the book's page, whereas trouble with the sums
// or the totals file still opens the book and is reported at the end.
void ObrazacKpi::KnjigaOtvori() {
    if (k<ComboControl>(S("cb_godina_ppmipo")).itemIndex() <= 0) {
        javi(porukaGodinaOtvaranje());
        return;
    }
    const int red = odabraniObveznik();
    if (red <= 0) return;
    // Both names are worked out before the form is cleared, from the chosen row and year.
    const QString stavke = ImeDirOdabranog(Stavke);
    const QString ukupno = ImeDirOdabranog(Ukupno);
    KnjigaOcisti();
    UkupnoNule();
    k<LabelControl>(S("lb_napomena")).setText({});
    if (!QFileInfo(stavke).isFile()) {
        KnjigaNova(stavke);
        return;
    }
    Grid& g = sg_1();
    // Only what the file holds stands below the titles.
    g.setRowCount(kPrviRed);
    try {
        const auto izvjestaj = GridDatoteka::load(
            g, stavke, [this](qint64 d, qint64 u) { javiNapredak(kOtvaram, d, u); });
        javiNapredak({}, 0, 0);
        GridDatoteka::requireWhole(stavke, izvjestaj);
    } catch (const Error& e) {
        javiNapredak({}, 0, 0);
        KnjigaOcisti();
        javi(e.message());
        return;
    }
    g.setFixedRows(kPrviRed);
    // A file without entries still gives one row to type in.
    if (g.rowCount() <= kPrviRed) g.setRowCount(kPrviRed + 1);
    g.setColWidth(1, 75);
    g.setColWidth(2, 70);
    g.setColWidth(3, 155);
    QString greska;
    bool zbrojeno = true;
    try {
        // A cell that is no amount does not keep the book closed, as the user has to be able to
        // correct it. zbrojeno then stays false, and the totals are shown as the file gives them.
        ZbrojKolona();
    } catch (const Error& e) {
        greska = e.message();
        zbrojeno = false;
    }
    // The lines and the totals are two files, each replaced on its own, so a
    // save cut short can leave them of different saves. The lines are the
    // book: the sums and grand totals come from them, and the totals file
    // gives only the depreciation line, which nothing else holds.
    bool neSlaze = false;
    ++tiho_;
    if (QFileInfo(ukupno).isFile()) {
        try {
            const QStringList linije = text::readCp1250Lines(ukupno);
            // The sums just computed are put aside because ucitaj_obr overwrites the same zbr_
            // controls with the saved ones.
            std::array<long double, kStupci> zbrojevi{};
            for (int n = 5; n <= 15; ++n)
                zbrojevi[size_t(n - 1)] = k<AmountControl>(polje(S("zbr_"), n)).value();
            ucitaj_obr(kontrole_, linije, S("zbr_"));
            ucitaj_obr(kontrole_, linije, S("amrt_"));
            ucitaj_obr(kontrole_, linije, S("svk_"));
            if (zbrojeno) {
                for (int n = 5; n <= 15; ++n) {
                    auto& z = k<AmountControl>(polje(S("zbr_"), n));
                    auto& v = k<AmountControl>(polje(S("svk_"), n));
                    const long double spremljeno = v.value();
                    // If the lines add up to 500,00 and the file says 450,00, the mismatch is
                    // noted and 500,00 is put back. The grand total is then recomputed and
                    // compared in the same way with the one that was saved.
                    if (z.value() != zbrojevi[size_t(n - 1)]) neSlaze = true;
                    z.setValue(zbrojevi[size_t(n - 1)]);
                    SvkIzracun(n);
                    if (v.value() != spremljeno) neSlaze = true;
                }
            }
        } catch (const Error& e) {
            greska = e.message();
        }
    } else {
        greska = porukaBezUkupnih();
    }
    --tiho_;
    // Set only now, when the lines are in the grid; from here on the taxpayer and the year are
    // read from the copies below.
    otvorena_ = true;
    redKnjige_ = red;
    godinaKnjige_ = k<ComboControl>(S("cb_godina_ppmipo")).text();
    // A book whose files disagree counts as changed, so that SpremiSve writes both of them anew.
    knjigaIzmjena_ = neSlaze;
    // An earlier message is the more basic one and is not replaced.
    if (neSlaze && greska.isEmpty()) greska = porukaUkupnoNeSlaze();
    k<LabelControl>(S("lb_obveznik"))
        .setText(sg_obrti().cell(kNazivObrta, red) + S(" - ") + godinaKnjige_ + u'.');
    PrikaziStranicu(1);
    if (!greska.isEmpty()) javi(greska);
}

void ObrazacKpi::KnjigaNova(const QString&) {
    if (!pitaj(pitanjeNovaKnjiga())) return;
    const int red = odabraniObveznik();
    // The book is declared open before it is saved, since bt_spremiClick refuses to write without
    // an open one; if the save fails, this is taken back and the page does not change.
    otvorena_ = true;
    redKnjige_ = red;
    godinaKnjige_ = k<ComboControl>(S("cb_godina_ppmipo")).text();
    if (!bt_spremiClick()) {
        otvorena_ = false;
        return;
    }
    k<LabelControl>(S("lb_obveznik"))
        .setText(sg_obrti().cell(kNazivObrta, red) + S(" - ") + godinaKnjige_ + u'.');
    PrikaziStranicu(1);
    // The first line's number goes to disk with the next save.
    sg_1().setCell(0, kPrviRed, S("1"));
    Q_EMIT odaberiCeliju(1, 2, kPrviRed);
}

// Returns true only when both files have been written. A filtered book is turned away at the
// start, before the sorting. On failure the change mark stays set, so the book still counts as
// unsaved.
bool ObrazacKpi::bt_spremiClick() {
    if (filtrirano()) {
        javi(S("Filtrirani obrazac se ne može spremiti."));
        return false;
    }
    Grid& g = sg_1();
    // The lines go to the file in the order of their numbers, whichever column the user last
    // sorted by.
    SortirajPoBrojevima();
    if (godina().isEmpty() || !otvorena_) {
        javi(porukaGodinaSpremanje());
        return false;
    }
    const QString stavke = ImeDirOdabranog(Stavke);
    const QString ukupno = ImeDirOdabranog(Ukupno);
    try {
        ZapisiKnjigu(stavke, [&] {
            GridDatoteka::save(g, stavke,
                               [this](qint64 d, qint64 u) { javiNapredak(kOtvaram, d, u); });
        });
        javiNapredak({}, 0, 0);
        const QStringList linije = LinijeUkupno(kontrole_);
        // Written second: if this fails, the lines on disk are already the new ones, and the next
        // opening finds the mismatch by comparing the sums.
        ZapisiKnjigu(ukupno, [&] { text::writeCp1250Lines(ukupno, linije); });
    } catch (const Error& e) {
        javiNapredak({}, 0, 0);
        javi(e.message());
        return false;
    }
    knjigaIzmjena_ = false;
    k<LabelControl>(S("lb_napomena"))
        .setText(S("Vrijeme zadnjeg spremanja: ") +
                 Clock::now().toString(S("dd.MM.yyyy HH:mm:ss")));
    return true;
}

// Texts that are no number count as 0, so a book without numbered lines gives 0 and the next line
// becomes 1.
int ObrazacKpi::najveciBrojRetka() const {
    const Grid& g = sg_1();
    int n = 0;
    for (int r = kPrviRed; r < g.rowCount(); ++r) n = std::max(n, g.cell(0, r).toInt());
    return n;
}

void ObrazacKpi::Renumeriraj() {
    sg_1().renumberColumn(0);
}

void ObrazacKpi::NoviRedNaKraju(bool renumeriraj) {
    Grid& g = sg_1();
    // Taken before the row is added. Without renumbering, existing numbers 1, 2 and 7 stay and the
    // new row gets 8; with it, the whole column is numbered again.
    const int broj = najveciBrojRetka() + 1;
    const int r = g.rowCount();
    g.setRowCount(r + 1);
    g.setCell(kDatum, r, danas());
    if (renumeriraj)
        Renumeriraj();
    else
        g.setCell(0, r, QString::number(broj));
    knjigaIzmjena_ = true;
    Q_EMIT odaberiCeliju(1, 2, r);
}

void ObrazacKpi::bt_red_dodajClick() {
    if (!otvorena_ || filtrirano()) return;
    NoviRedNaKraju(true);
}

void ObrazacKpi::AutomatskiNoviRed() {
    if (!otvorena_ || filtrirano()) return;
    NoviRedNaKraju(false);
}

void ObrazacKpi::bt_tablica_red_dodajClick() {
    if (!otvorena_ || filtrirano()) return;
    Grid& g = sg_1();
    if (brojStavki() == 1) {
        // A single entry without a number is still unused, so it serves as the new row and nothing
        // is added.
        if (!g.cell(0, kPrviRed).isEmpty()) NoviRedNaKraju(true);
        return;
    }
    // The current cell may stand in the titles; it is then taken as the first entry, and the new
    // row goes in right below that one.
    const int odabrani = std::clamp(g.currentRow(), kPrviRed, g.rowCount() - 1);
    const int r = odabrani + 1;
    g.insertRows(r);
    g.setCell(kDatum, r, danas());
    Renumeriraj();
    knjigaIzmjena_ = true;
    Q_EMIT odaberiCeliju(1, 2, r);
}

void ObrazacKpi::bt_tablica_red_brisiClick() {
    if (!otvorena_ || filtrirano()) return;
    Grid& g = sg_1();
    if (brojStavki() == 1) {
        // The last entry is emptied rather than removed, so that the grid keeps a row to type in.
        for (int c = 0; c < kStupci; ++c) g.setCell(c, kPrviRed, {});
    } else {
        const int r = g.currentRow();
        if (r < kPrviRed || r >= g.rowCount()) return;
        g.removeRows(r);
        Renumeriraj();
    }
    knjigaIzmjena_ = true;
    // The deletion stands even if some other row holds a bad amount; the sums then remain the old
    // ones and the message names the cell.
    try {
        ZbrojKolona();
    } catch (const Error& e) {
        javi(e.message());
    }
}

void ObrazacKpi::bt_goreClick() {
    Q_EMIT odaberiCeliju(1, 0, kPrviRed);
}

void ObrazacKpi::bt_doljeClick() {
    Q_EMIT odaberiCeliju(1, 0, sg_1().rowCount() - 1);
}

void ObrazacKpi::SortirajPoStupcu(int stupac) {
    using D = Grid::SortDirection;
    // The title's own sort is remembered apart from the grid's: saving sorts
    // by the line numbers in this direction, and a further click reverses it.
    smjer_ = stupac == stupacSorta_ && smjer_ == D::Ascending ? D::Descending : D::Ascending;
    stupacSorta_ = stupac;
    javiNapredak(kSortiram, 0, 0);
    // No style is passed, so the one set for the column in pripremiKnjigu applies.
    sg_1().sortByColumn(stupac, smjer_);
    javiNapredak({}, 0, 0);
}

void ObrazacKpi::ZatvoriKnjigu() {
    if (!otvorena_) return;
    // Answering yes and then failing to save, for instance under a filter, leaves the book open.
    // Answering no drops the changes, and clearing the mark below keeps SpremiSve from writing
    // them later.
    if (pitaj(pitanjeSpremitiKnjigu()) && !bt_spremiClick()) return;
    FilterIspisPonisti();
    otvorena_ = false;
    knjigaIzmjena_ = false;
    PrikaziStranicu(0);
}

// Gives the left edge and the width for a total under a book column, counted from 1. With the
// starting widths, column 5 has 49 + 75 + 70 + 125 before it, so it begins at 319 + 2 = 321 and is
// 84 - 2 = 82 wide.
std::pair<int, int> ObrazacKpi::SirinaUkupno(int stupacKnjige) const {
    const Grid& g = sg_1();
    int lijevo = 2;
    for (int c = 0; c <= stupacKnjige - 2; ++c) lijevo += g.colWidth(c);
    return {lijevo, g.colWidth(stupacKnjige - 1) - 2};
}

bool ObrazacKpi::SpremiSve() {
    bool u_redu = true;
    // Both saves are tried even if the first fails. The list's save returns nothing, so its result
    // is read from the change mark.
    if (otvorena_ && knjigaIzmjena_) u_redu = bt_spremiClick();
    if (obvezniciIzmjena_) {
        bt_spremi_0Click();
        u_redu = u_redu && !obvezniciIzmjena_;
    }
    return u_redu;
}

bool ObrazacKpi::pitaj(const QString& tekst) const {
    // With no question handler set, the answer is yes.
    return pitaj_ ? pitaj_(tekst) : true;
}

void ObrazacKpi::javi(const QString& tekst) {
    // Each message is also kept in poruke_, so it can be read when no handler is set.
    poruke_ << tekst;
    if (poruka_) poruka_(tekst);
}

void ObrazacKpi::javiNapredak(const QString& tekst, qint64 gotovo, qint64 ukupno) const {
    if (napredak_) napredak_(tekst, gotovo, ukupno);
}

void ObrazacKpi::DodajStavku(const QString& datum, const QString& broj, const QString& opis,
                             const QStringList& iznosi) {
    // Both refusals come before the grid is touched, so a caught Error leaves the book as it was.
    if (!otvorena_) throw Error(S("Obrazac KPI nije otvoren: prvo otvorite obrazac obveznika."));
    if (filtrirano()) throw Error(S("Filtrirani obrazac se ne može spremiti."));
    Grid& g = sg_1();
    const int broj_ = najveciBrojRetka() + 1;
    int r = g.rowCount() - 1;
    // A last row without a number is filled in place. Otherwise the grid grows by one: with the
    // last row at 5, r becomes 6 and the row count 7.
    if (!g.cell(0, r).isEmpty()) g.setRowCount(++r + 1);
    g.setCell(0, r, QString::number(broj_));
    g.setCell(kDatum, r, datum);
    g.setCell(2, r, broj);
    g.setCell(3, r, opis);
    // The first amount belongs to kPrviIznos and missing ones become "0,00". PravilaRetka is not
    // run here, so the list has to bring the two row totals along.
    for (int s = kPrviIznos; s < kStupci; ++s)
        g.setCell(s, r, iznosi.value(s - kPrviIznos, S("0,00")));
    knjigaIzmjena_ = true;
    Q_EMIT odaberiCeliju(1, 2, r);
    try {
        ZbrojKolona();
    } catch (const Error& e) {
        javi(e.message());
    }
    // Saves at once and reports a failure itself; the line stays in the grid and the change mark
    // stays set.
    bt_spremiClick();
    OpisiAzuriraj(opis);
}

bool ObrazacKpi::OpisiAzuriraj(const QString& opis) {
    Grid& g = opisi_;
    // A description contained in a longer one is not added: with "Uplata kupca" in the list,
    // "Uplata" changes nothing, while the reverse adds a new entry. Letter case does not count.
    for (int r = 1; r < g.rowCount(); ++r)
        if (g.cell(0, r).contains(opis, Qt::CaseInsensitive)) return false;
    // Row 1 is reused when it is blank; otherwise the entry goes to a new last row, and the sort
    // then moves it into place.
    int r = 1;
    if (g.rowCount() < 2)
        g.setRowCount(2);
    else if (!g.cell(0, 1).isEmpty())
        g.setRowCount((r = g.rowCount()) + 1);
    g.setCell(0, r, opis);
    g.setFixedRows(1);
    g.sortByColumn(0, Grid::SortDirection::Ascending, Grid::SortStyle::Text);
    Q_EMIT opisiPromijenjeni();
    const QString put = ImeDir(Opisi, {}, {}, {});
    try {
        QDir().mkpath(MapaKnjige());
        GridDatoteka::save(g, put);
    } catch (const Error& e) {
        javi(e.message());
    }
    return true;
}

void ObrazacKpi::DodajNovogObveznika(const QStringList& stupci) {
    Grid& g = sg_obrti();
    const QString indeks = QString::number(noviIndeks());
    // The first row counts as free when columns 1 to 9 are blank. Its index is not looked at,
    // because it is replaced by the new one in any case.
    bool prazan = g.rowCount() > 1;
    for (int c = 1; c <= 9 && prazan; ++c) prazan = g.cell(c, 1).isEmpty();
    int r = 1;
    if (!prazan) g.setRowCount((r = g.rowCount()) + 1);
    for (int c = 1; c <= 9; ++c) g.setCell(c, r, stupci.value(c - 1));
    g.setCell(kIndeks, r, indeks);
    g.renumberColumn(0);
    Q_EMIT odaberiCeliju(0, 1, r);
    try {
        QDir().mkpath(MapaKnjige());
        GridDatoteka::save(g, ImeDir(Obveznici, {}, {}, {}));
        obvezniciIzmjena_ = false;
    } catch (const Error& e) {
        // The taxpayer stays in the list even if the file could not be written, and the mark makes
        // SpremiSve try again.
        obvezniciIzmjena_ = true;
        javi(e.message());
    }
}

// Returns false only when the condition is turned down, with a message and no filter left on. With
// ukljuci false the old filter is removed and the condition checked, but no new one is set.
bool ObrazacKpi::Filtriraj(const UvjetFiltra& u, bool ukljuci) {
    if (u.stupac < 0 || u.stupac >= kStupci) return true;
    Grid& g = sg_1();
    const bool bio = g.filterActive();
    // The old condition goes first, so that the sums on a refusal cover the whole book and not the
    // rows it had left.
    g.filter().clear();
    if (bio) g.setFilterActive(false);
    g.setCurrentCell(u.stupac, std::clamp(g.currentRow(), kPrviRed, g.rowCount() - 1));
    const auto odbij = [&](const QString& poruka) {
        if (bio) Q_EMIT filterPromijenjen(false);
        ZbrojKolona();
        javi(poruka);
        return false;
    };
    if (u.stupac == kDatum && u.poMjesecu && u.tekst.isEmpty())
        return odbij(S("Treba odabrati mjesec."));
    if (u.stupac > kDatum) {
        bool ima = false;
        // Looks for at least one match beforehand, so that a condition without any does not leave
        // an empty book on the screen.
        for (int r = kPrviRed; r < g.rowCount() && !ima; ++r)
            ima = g.cellView(u.stupac, r).contains(u.tekst, Qt::CaseInsensitive);
        if (!ima) return odbij(S("Nema zapisa koji sadrži zadani tekst."));
    }
    if (ukljuci && u.stupac > 0) {
        // Plain text matches anywhere in the cell: "gorivo" becomes "*gorivo*".
        QString uvjet = u'*' + u.tekst + u'*';
        // Ten or more characters are taken as a full date and anything shorter stays a pattern.
        // "15.03.2024." loses its last dot, and with the operation ">" the condition becomes
        // ">15.03.2024".
        if (u.stupac == kDatum && u.tekst.size() > 9) {
            const QDate d = QDate::fromString(u.tekst.left(10), S("dd.MM.yyyy"));
            if (!d.isValid()) return odbij(S("\"%1\" nije ispravan datum.").arg(u.tekst));
            const QString datum = d.toString(S("dd.MM.yyyy"));
            uvjet = u.operacija == u"=" ? datum : u.operacija + datum;
        }
        g.filter().push_back({u.stupac, uvjet, false});
        javiNapredak(S("Filtriram. Molim pričekajte."), 0, 0);
        g.setFilterActive(true);
        javiNapredak({}, 0, 0);
    }
    // The signal goes out only if the state differs from the one at the start; replacing one
    // filter with another sends none.
    if (bio != g.filterActive()) Q_EMIT filterPromijenjen(g.filterActive());
    try {
        ZbrojKolona();
    } catch (const Error& e) {
        javi(e.message());
    }
    return true;
}

void ObrazacKpi::SortirajPoBrojevima() {
    sg_1().sortByColumn(0, smjer_, Grid::SortStyle::Number);
}

void ObrazacKpi::Filter_Ispis_Ukljuci(bool ukljuci) {
    for (const char* ime :
         {"bt_tablica_red_brisi", "bt_tablica_red_dodaj", "bt_red_dodaj", "bt_unos"})
        k<ButtonControl>(QString::fromLatin1(ime)).setEnabled(!ukljuci);
    // Remembered so that FilterIspisPonisti knows whether there is a lock to release.
    zakljucano_ = ukljuci;
    Q_EMIT filterPromijenjen(ukljuci);
}

void ObrazacKpi::Trazi(const QString& tekst, Grid::FindOptions opcije) {
    const Grid::CellPos p = sg_1().findFirst(tekst, opcije);
    if (!p.found()) throw Error(S("Tekst nije nađen"));
    // The grid's own current cell is moved before the view is told, so both point at the cell
    // found.
    sg_1().setCurrentCell(p.col, p.row);
    Q_EMIT odaberiCeliju(1, p.col, p.row);
}

void ObrazacKpi::TraziDalje() {
    // Goes on from the grid's last search, with the text and options given to Trazi.
    const Grid::CellPos p = sg_1().findNext();
    if (!p.found()) throw Error(S("Tekst nije nađen"));
    sg_1().setCurrentCell(p.col, p.row);
    Q_EMIT odaberiCeliju(1, p.col, p.row);
}

}  // namespace veltrano::kpi

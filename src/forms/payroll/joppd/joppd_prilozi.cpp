/*
 * Runs the window with the five JOPPD code tables, where the user looks up and picks a code. The
 * constructor registers the controls by name and ties the handlers to them; FormCreate then fills
 * one grid per page from a text file and gathers what went wrong into a single message. Choosing a
 * category only copies it into a field, and the check box is what turns the fields into filter
 * conditions on the page's grid. The picked code is read from the current row of the active page,
 * provided the filter still shows that row. Page numbers start at 0 in the code and at 1 in
 * control names, file names and messages.
 */
#include "forms/payroll/joppd/joppd_prilozi.h"

#include <QFileInfo>
#include <array>

#include "common/paths.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_datoteka.h"

namespace veltrano {

class RegistarObrazaca;

namespace joppd {
namespace {

// Title and column widths of one page. Plain pointers and a fixed array allow the table below to
// be constexpr.
struct OpisPriloga {
    const char16_t* naslov;
    // Columns are counted up to the first zero, so a width placed behind a zero would be ignored.
    std::array<short, 4> sirine;  // 0: no such column
};

// Each table has these columns and widths whatever its file says.
constexpr std::array<OpisPriloga, PriloziJoppd::kBrojStranica> kPrilozi = {{
    {u"1. Podnositelj izvješća", {60, 500, 0, 0}},
    {u"2. Stjecatelj primitka/osiguranik", {60, 200, 200, 200}},
    {u"3. Primici/obveze doprinosa", {60, 350, 150, 0}},
    {u"4. Neoporezivi primici/primici koji se ne smatraju dohotkom", {60, 600, 0, 0}},
    {u"5. Način isplate/izvršenja obveze", {60, 400, 0, 0}},
}};

// These names are the only link between a control and the code that uses it: the constructor
// registers under them and the other methods look the controls up by them.
const QString kStranice = QStringLiteral("pc_prilozi");
const QString kGranaStjecatelja = QStringLiteral("cb_grana_1");
const QString kPoljeGraneStjecatelja = QStringLiteral("ed_cb_grana_1");
const QString kOpisStjecatelja = QStringLiteral("ed_Prl_2_opis");
const QString kFiltarStjecatelja = QStringLiteral("cb_Prl1");
const QString kGranaPrimitaka = QStringLiteral("cb_prilog_3");
const QString kPoljeGranePrimitaka = QStringLiteral("ed_cb_prilog_3");
const QString kOpisPrimitaka = QStringLiteral("ed_prilog_3");
const QString kFiltarPrimitaka = QStringLiteral("cbx_prilog_3");
const QString kOpisNeoporezivih = QStringLiteral("ed_prilog_4");
const QString kFiltarNeoporezivih = QStringLiteral("cbx_prilog_4");

// The range check for page numbers. Several methods call it just for the exception and drop the
// result. The message counts from 1, so page 5 is reported as "Prilog 6".
const OpisPriloga& opis(int stranica) {
    if (stranica < 0 || stranica >= PriloziJoppd::kBrojStranica)
        throw Error(QStringLiteral("Prilog %1 ne postoji.").arg(stranica + 1));
    return kPrilozi[size_t(stranica)];
}

// Widths {60, 350, 150, 0} give 3 columns. With four widths above zero the size check ends the
// loop before it reads past the array.
int brojStupaca(const OpisPriloga& o) {
    int n = 0;
    while (n < int(o.sirine.size()) && o.sirine[size_t(n)] > 0) ++n;
    return n;
}

// A cell of the table that holds the text somewhere, case ignored.
QString sadrzi(const QString& tekst) {
    return u'*' + tekst + u'*';
}

}  // namespace

QString PriloziJoppd::svi() {
    // Has to be the first entry of both category lists, because kategorijaUPolje takes index 0 to
    // mean no category.
    return QStringLiteral(" SVI");
}

QString PriloziJoppd::imeGrida(int stranica) {
    // Called for its exception, so that no name is made up for a page that does not exist.
    opis(stranica);
    return QStringLiteral("sg_prilog_%1").arg(stranica + 1);
}

QString PriloziJoppd::datoteka(int stranica) {
    opis(stranica);
    return QStringLiteral("prilog_%1.txt").arg(stranica + 1);
}

QString PriloziJoppd::naslov(int stranica) {
    return QString::fromUtf16(opis(stranica).naslov);
}

// Apart from the first, these texts end up as filter conditions on the category column, so they
// must be worded as in the table's file or the filter will find no rows.
QStringList PriloziJoppd::kategorijeStjecatelja() {
    return {svi(),
            QStringLiteral("OSTALI OSIGURANICI"),
            QStringLiteral("STJECATELJ PRIMITKA OD IMOVINSKIH PRAVA"),
            QStringLiteral("STJECATELJ PRIMITKA OD KAPITALA"),
            QStringLiteral("STJECATELJ PRIMITKA OD KOJEGA SE UTVRĐUJE DRUGI DOHODAK"),
            QStringLiteral("STJECATELJ PRIMITKA OD NESAMOSTALNOG RADA"),
            QStringLiteral("STJECATELJ PRIMITKA OD OSIGURANJA")};
}

QStringList PriloziJoppd::kategorijePrimitaka() {
    return {svi(),
            QStringLiteral("OSTALE OBVEZE DOPRINOSA"),
            QStringLiteral("PRIMICI OD IMOVINSKIH PRAVA"),
            QStringLiteral("PRIMICI OD KAPITALA"),
            QStringLiteral("PRIMICI OD KOJIH SE UTVRĐUJE DRUGI DOHODAK"),
            QStringLiteral("PRIMICI OD NESAMOSTALNOG RADA"),
            QStringLiteral("PRIMICI OD OSIGURANJA")};
}

// An empty folder means "VK/" under the program's folder. No file is read here; that waits for
// FormCreate, so the object can be built even when the tables are missing.
PriloziJoppd::PriloziJoppd(const QString& mapa)
    : mapa_(mapa.isEmpty() ? paths::MapaPrograma() + QStringLiteral("VK/") : mapa) {
    // File names are appended directly to the folder, so the closing slash has to be there.
    if (!mapa_.endsWith(u'/')) mapa_ += u'/';
    QStringList stranice;
    for (int st = 1; st <= kBrojStranica; ++st) stranice << QStringLiteral("Prilog%1").arg(st);
    kontrole_.add<PageControl>(kStranice).setPages(stranice);
    for (int st = 0; st < kBrojStranica; ++st) {
        kontrole_.add<LabelControl>(QStringLiteral("lb_prilog_%1").arg(st + 1)).setText(naslov(st));
        Grid& g = kontrole_.add<GridControl>(imeGrida(st)).grid();
        // Row 0 is the heading. The selection and the filter rely on fixedRows() to keep it apart
        // from the data.
        g.setFixedRows(1);
        g.setFixedCols(0);
    }

    const QString kategorija = QStringLiteral("Odabrati kategoriju stjecatelja");
    const std::pair<const QString*, QStringList> kombinacije[] = {
        {&kGranaStjecatelja, kategorijeStjecatelja()}, {&kGranaPrimitaka, kategorijePrimitaka()}};
    for (const auto& [ime, stavke] : kombinacije) {
        auto& c = kontrole_.add<ComboControl>(*ime);
        c.setItems(stavke);
        c.setHint(kategorija);
    }
    for (const QString& ime : {kPoljeGraneStjecatelja, kOpisStjecatelja, kPoljeGranePrimitaka,
                               kOpisPrimitaka, kOpisNeoporezivih})
        kontrole_.add<EditControl>(ime);
    // The category fields show what the combos chose; the filter tests
    // what they hold, so a part of a category typed there narrows too.
    kontrole_.get(kOpisStjecatelja)
        .setHint(QStringLiteral(
            "Upisati riječ ili dio riječi iz opisa, npr. \"mirovin\" zadržava sve "
            "stjecatelje u čijem opisu se nalazi ta riječ; velika i mala slova su svejedno."));
    kontrole_.get(kOpisPrimitaka)
        .setHint(QStringLiteral("Upisati riječ ili dio riječi iz opisa primitka."));
    kontrole_.get(kOpisNeoporezivih)
        .setHint(QStringLiteral("Upisati riječ ili dio riječi iz opisa primitka."));
    for (const QString& ime : {kFiltarStjecatelja, kFiltarPrimitaka, kFiltarNeoporezivih})
        kontrole_.add<CheckBoxControl>(ime).setHint(QStringLiteral("Filtriraj tablicu"));

    // The handlers are attached last, when the controls they reach for exist. They capture `this`,
    // so the object must stay at its address for as long as its controls can call them.
    kontrole_.get<ComboControl>(kGranaStjecatelja).setOnChange([this] { cb_grana_1Change(); });
    kontrole_.get<ComboControl>(kGranaPrimitaka).setOnChange([this] { cb_prilog_3Change(); });
    kontrole_.get<CheckBoxControl>(kFiltarStjecatelja).setOnChange([this] { cb_Prl1Click(); });
    kontrole_.get<CheckBoxControl>(kFiltarPrimitaka).setOnChange([this] { cbx_prilog_3Click(); });
    kontrole_.get<CheckBoxControl>(kFiltarNeoporezivih).setOnChange([this] {
        cbx_prilog_4Click();
    });
}

PriloziJoppd::~PriloziJoppd() = default;

// The page number is checked on the way, through imeGrida, so a wrong one throws instead of
// reaching the lookup.
Grid& PriloziJoppd::grid(int stranica) {
    return kontrole_.get<GridControl>(imeGrida(stranica)).grid();
}

const Grid& PriloziJoppd::grid(int stranica) const {
    return kontrole_.get<GridControl>(imeGrida(stranica)).grid();
}

// Tries all the pages even when one fails, so a missing file leaves the other tables usable. The
// errors are shown together in one message, which is also kept in porukaUcitavanja_.
void PriloziJoppd::FormCreate() {
    QStringList greske;
    for (int st = 0; st < kBrojStranica; ++st) ucitaj(st, greske);
    kontrole_.get<PageControl>(kStranice).setActivePage(kPodnositelj);
    porukaUcitavanja_ = greske.join(u'\n');
    if (!porukaUcitavanja_.isEmpty()) poruka(porukaUcitavanja_);
}

// Fills one page, or leaves it with an empty heading row and adds the reason to `greske`. A
// missing or damaged file does not throw out of here; a page number out of range does.
void PriloziJoppd::ucitaj(int stranica, QStringList& greske) {
    const OpisPriloga& o = opis(stranica);
    const QString put = mapa_ + datoteka(stranica);
    Grid& g = grid(stranica);
    g.beginUpdate();
    g.clear();
    // The old conditions and the switch are dropped before the load, so a filter from earlier
    // cannot hide rows of the new content.
    g.filter().clear();
    g.setFilterActive(false);
    QString greska;
    if (!QFileInfo(put).isFile()) {
        greska = QStringLiteral("Datoteka priloga \"%1\" ne postoji.").arg(put);
    } else {
        try {
            // Both calls sit in the same try: an Error from reading and one from the check of the
            // load report are handled alike, as a damaged file.
            const GridDatoteka::LoadReport izvjestaj = GridDatoteka::load(g, put);
            GridDatoteka::requireWhole(put, izvjestaj);
        } catch (const Error& e) {
            greska =
                QStringLiteral("Datoteka priloga \"%1\" je oštećena: %2").arg(put, e.message());
        }
    }
    const int stupaca = brojStupaca(o);
    if (!greska.isEmpty()) {
        // A table that did not load whole shows nothing of its file.
        g.clear();
        // One row is left so that the heading row fixed below has something to stand on.
        g.setRowCount(1);
        greske << QString(greska +
                          QStringLiteral(" Tablica \"%1\" ostaje prazna.").arg(naslov(stranica)));
    }
    g.setFixedRows(1);
    g.setFixedCols(0);
    // Set after the load, so that the layout in kPrilozi has the last word over what the load left
    // in the grid.
    g.setColCount(stupaca);
    for (int c = 0; c < stupaca; ++c) g.setColWidth(c, o.sirine[size_t(c)]);
    // Starts on the first data row. With the heading alone it stays on row 0, which imaOdabir does
    // not count as a selection.
    g.setCurrentCell(0, g.rowCount() > 1 ? 1 : 0);
    g.endUpdate();
}

void PriloziJoppd::otvoriStranicu(int stranica) {
    // Throws before the active page is touched, so a wrong number leaves the window as it was.
    opis(stranica);
    kontrole_.get<PageControl>(kStranice).setActivePage(stranica);
}

int PriloziJoppd::aktivnaStranica() const {
    return kontrole_.get<PageControl>(kStranice).activePage();
}

// True only when the current row of the active page is a data row that the filter shows.
bool PriloziJoppd::imaOdabir() const {
    const int st = aktivnaStranica();
    if (st < 0 || st >= kBrojStranica) return false;
    const Grid& g = grid(st);
    const int r = g.currentRow();
    // A row can be current and yet hidden by the filter; displayRowOf then gives a negative number
    // and the row does not count as picked.
    return r >= g.fixedRows() && r < g.rowCount() && g.displayRowOf(r) >= 0;
}

QString PriloziJoppd::odabrano(int stupac) const {
    // With nothing picked the result is an empty string, so a caller that must tell this from an
    // empty cell has to ask imaOdabir itself.
    if (!imaOdabir()) return {};
    const Grid& g = grid(aktivnaStranica());
    return g.cell(stupac, g.currentRow());
}

void PriloziJoppd::kategorijaUPolje(const QString& combo, const QString& polje) {
    const ComboControl& c = kontrole_.get<ComboControl>(combo);
    // Index 0 is the entry for all categories and a negative index means none chosen; both empty
    // the field, and filtriraj then adds no category condition.
    kontrole_.get<EditControl>(polje).setText(c.itemIndex() > 0 ? c.text() : QString());
}

// Only the field changes. The grid keeps its present filter until the check box is clicked.
void PriloziJoppd::cb_grana_1Change() {
    kategorijaUPolje(kGranaStjecatelja, kPoljeGraneStjecatelja);
}

void PriloziJoppd::cb_prilog_3Change() {
    kategorijaUPolje(kGranaPrimitaka, kPoljeGranePrimitaka);
}

void PriloziJoppd::cb_Prl1Click() {
    filtriraj(kStjecatelj, kPoljeGraneStjecatelja, kOpisStjecatelja, kFiltarStjecatelja);
}

void PriloziJoppd::cbx_prilog_3Click() {
    filtriraj(kPrimici, kPoljeGranePrimitaka, kOpisPrimitaka, kFiltarPrimitaka);
}

void PriloziJoppd::cbx_prilog_4Click() {
    // This page has no category field, and the empty name tells filtriraj to leave that condition
    // out.
    filtriraj(kNeoporezivi, {}, kOpisNeoporezivih, kFiltarNeoporezivih);
}

// Rebuilds the page's conditions from the fields as they are now and switches the filter to the
// state of the check box. It runs on ticking and on clearing alike.
void PriloziJoppd::filtriraj(int stranica, const QString& kategorija, const QString& rijeci,
                             const QString& kvacica) {
    Grid& g = grid(stranica);
    const QString tekst = kontrole_.get<EditControl>(rijeci).text();
    g.beginUpdate();
    g.filter().clear();
    // The description is required: a category alone does not filter, even when one is chosen.
    if (tekst.isEmpty()) {
        // The switch stays as it was, and with no condition left every row shows.
        g.setFilterActive(g.filterActive());
        // The update is closed before the message goes out, so the callback does not run with the
        // grid still held in an update.
        g.endUpdate();
        poruka(QStringLiteral("Upisati tekst!"));
        return;
    }
    if (!kategorija.isEmpty()) {
        if (const QString k = kontrole_.get<EditControl>(kategorija).text(); !k.isEmpty())
            g.filter().push_back({kKategorija, sadrzi(k)});
    }
    g.filter().push_back({kOpis, sadrzi(tekst)});
    // With the box cleared the conditions stay in the grid but are not applied.
    g.setFilterActive(kontrole_.get<CheckBoxControl>(kvacica).checked());
    // A current row that the filter hides gives way to the first row shown.
    if (g.displayRowOf(g.currentRow()) < 0 || g.currentRow() < g.fixedRows()) {
        // Display rows include the heading, so with one fixed row a count of 1 means that no data
        // row is shown. The current row then stays hidden and imaOdabir answers false. Otherwise
        // display row 1 is turned back into its real row number.
        if (g.displayRowCount() > g.fixedRows())
            g.setCurrentCell(g.currentCol(), g.realRow(g.fixedRows()));
    }
    g.endUpdate();
}

void PriloziJoppd::poruka(const QString& tekst) {
    // Without a callback the text is dropped; a load error can still be found in
    // porukaUcitavanja_.
    if (poruke_) poruke_(tekst);
}

}  // namespace joppd

}  // namespace veltrano

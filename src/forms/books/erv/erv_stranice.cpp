/*
 * Keeps the page buttons, the column navigator and the status label in step with the engine. A
 * pressed button asks the engine for the page, and the engine's signal leads back to
 * bg_tabliceChange, which restyles the captions and refills the navigator. Navigator clicks move
 * the current cell of the page's table. pritisnuta_ and mijenja_ carry the state between these
 * calls.
 */
#include "forms/books/erv/erv_stranice.h"

#include <array>

#include "forms/books/erv/erv.h"
#include "platform/controls/list_box.h"
#include "platform/controls/page_buttons.h"
#include "platform/controls/registry.h"

namespace veltrano::erv {
namespace {

using S = QString;

const ControlColor kSiva{128, 128, 128};
const ControlColor kCrna{0, 0, 0};

}  // namespace

QStringList StupciNavigatora(const SheetGrid& s, int stranica) {
    QStringList stavke;
    const Grid& g = s.grid();
    // Row 1 is read below, so a table with fewer than two rows has no items.
    if (stranica == StrDrustva || g.rowCount() < 2) return stavke;
    if (stranica == StrUkupno && g.cellView(0, 0).isEmpty()) return stavke;
    const bool ispodNaslova = stranica != StrRadnici;
    QString prethodni;
    for (int n = 0; n < g.colCount(); ++n) {
        // A column under a spanning heading has that heading.
        const CellSpan span = s.spanAt(n, 0);
        const QString naslov = g.cell(span.col, span.row);
        const QString broj = S(" [%1]").arg(n);
        // Columns 3 to 5 headed A, A, B give "A [3]", "> " with the row 1 text and "[4]", then "B
        // [5]". Since prethodni starts empty, a first column without a heading also takes its row
        // 1 text. Each column must add exactly one item, because lb_stupciClick uses the item
        // index as the column.
        if (naslov != prethodni)
            stavke << naslov + broj;
        else
            stavke << (ispodNaslova ? S("> ") : S()) + g.cell(n, 1) + broj;
        prethodni = naslov;
    }
    return stavke;
}

// The numbers are item indices and therefore table columns, so they have to follow any change in a
// table's column order.
QSet<int> PodebljaniStupci(int stranica) {
    switch (stranica) {
        case StrRadnici:
            return {3, 4, 5, 7, 10, 11, 13, 14, 15, 17, 30};
        case StrEvidencija:
            return {3, 6, 17, 28};
        case StrAuto:
            return {1, 4, 15, 26};
        case StrUkupno:
            return {0, 1, 12, 23};
        default:
            return {};
    }
}

bool NavigatorVidljiv(int stranica) {
    return stranica != StrDrustva;
}

StraniceErv::StraniceErv(ObrazacErv& motor, ControlRegistry& kontrole) : motor_(motor) {
    bg_tablice_ = &kontrole.add<PageButtonsControl>(S("bg_tablice"));
    bg_tablice_->setButtons(
        {S("bt_drustva"), S("bt_radnici"), S("bt_evidencija"), S("bt_auto"), S("bt_ukupno_0")},
        {S("&Društva"), S("&Radnici"), S("&Evidencija"), S("&Automatski unos"), S("&Ukupno")});
    lb_stupci_ = &kontrole.add<ListBoxControl>(S("lb_stupci"));
    lb_radnik_ = &kontrole.get<LabelControl>(S("lb_radnik"));

    bg_tablice_->setOnChange([this] {
        const int s = bg_tablice_->itemIndex();
        // mijenja_ is above zero while bg_tabliceChange presses a button itself; without this test
        // that press would be taken for a user's choice.
        if (mijenja_ || s < 0 || s == motor_.stranica()) return;
        motor_.odaberiStranicu(s);
        // A page the engine keeps closed leaves its button unpressed.
        if (motor_.stranica() != s) bg_tabliceChange(motor_.stranica());
    });
    lb_stupci_->setOnClick([this](int stupac) { lb_stupciClick(stupac); });
    connect(&motor_, &ObrazacErv::stranicaPromijenjena, this, &StraniceErv::bg_tabliceChange);
    connect(&motor_, &ObrazacErv::stanjePromijenjeno, this, &StraniceErv::stanje);

    // The status label names the company or worker of the row last chosen.
    const auto status = [this](Grid& g, int prvi, auto tekst) {
        connect(&g, &Grid::currentCellChanged, this, [this, &g, prvi, tekst](int, int red) {
            // Heading rows and rows out of range leave the label as it is. The grid is held by
            // reference and belongs to the engine, which has to outlive this object.
            if (red >= prvi && red < g.rowCount()) lb_radnik_->setText(tekst(g, red));
        });
    };
    status(motor_.sg_drustva(), 1,
           [](const Grid& g, int red) -> QString { return g.cell(kNazivDrustva, red); });
    status(motor_.sg_radnici(), 1, [](const Grid& g, int red) -> QString {
        return g.cell(kIme, red) + u' ' + g.cell(kPrezime, red);
    });
    status(motor_.sg_auto(), kPrviAuto,
           [](const Grid& g, int red) -> QString { return g.cell(1, red); });

    // bg_tabliceChange greys only the page it leaves, and at the start there is none, so all
    // captions are set grey here first.
    for (int s = StrDrustva; s <= StrUkupno; ++s) bg_tablice_->setLook(s, {kSiva, false});
    stanje();
    bg_tabliceChange(motor_.stranica());
}

Grid& StraniceErv::tablica(int stranica) const {
    switch (stranica) {
        case StrRadnici:
            return motor_.sg_radnici();
        case StrEvidencija:
            return motor_.sg_evidencija();
        case StrAuto:
            return motor_.sg_auto();
        case StrUkupno:
            return motor_.sg_ukupno();
        default:
            return motor_.sg_drustva();
    }
}

void StraniceErv::stanje() {
    for (int s = StrDrustva; s <= StrUkupno; ++s)
        bg_tablice_->setButtonEnabled(s, motor_.stranicaOmogucena(s));
}

void StraniceErv::bg_tabliceChange(int stranica) {
    lb_radnik_->setText({});
    // When the same page is set again, its caption need not pass through grey.
    if (pritisnuta_ >= 0 && pritisnuta_ != stranica)
        bg_tablice_->setLook(pritisnuta_, {kSiva, false});
    bg_tablice_->setLook(stranica, {kCrna, true});
    pritisnuta_ = stranica;
    // A counter rather than a flag, so that a nested call does not lift the guard of the outer
    // one.
    ++mijenja_;
    bg_tablice_->press(stranica);
    --mijenja_;
    StupciPopuni();
}

void StraniceErv::StupciPopuni() {
    const int s = motor_.stranica();
    // The page number is the index, so the order must match the page constants.
    const std::array<SheetGrid*, 5> tablice = {&motor_.drustva(), &motor_.radnici(),
                                               &motor_.evidencija(), &motor_.autoUnos(),
                                               &motor_.ukupno()};
    lb_stupci_->setItems(StupciNavigatora(*tablice[static_cast<size_t>(s)], s));
    lb_stupci_->setBold(PodebljaniStupci(s));
}

void StraniceErv::lb_stupciClick(int stupac) {
    const int s = motor_.stranica();
    // The companies page has no navigator items, and tablica would fall back to its table for an
    // unknown page.
    if (s < StrRadnici || s > StrUkupno) return;
    Grid& g = tablica(s);
    if (stupac < 0 || stupac >= g.colCount()) return;
    g.setCurrentCell(stupac, g.currentRow());
}

void StraniceErv::bt_gore_2Click() {
    Grid& g = motor_.sg_auto();
    // With no settings rows below the headings the current cell stays where it is.
    if (g.rowCount() > kPrviAuto) g.setCurrentCell(2, kPrviAuto);
}

void StraniceErv::bt_dolje_2Click() {
    Grid& g = motor_.sg_auto();
    if (g.rowCount() > kPrviAuto) g.setCurrentCell(2, g.rowCount() - 1);
}

void ObrazacErv::RadniciOdznaci() {
    const int odabir = cvorOdabir();
    // A negative odabir means there is nothing to uncheck and the loop does not run, but the set
    // of chosen workers is still emptied. The node at odabir itself keeps its check mark; only
    // those after it are cleared.
    for (int i = odabir + 1; odabir >= 0 && i < tv1().count(); ++i) tv1().setChecked(i, false);
    odabrani_.clear();
}

}  // namespace veltrano::erv

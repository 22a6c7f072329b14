/*
 * Runs the two margin-scheme record pages, one for goods sold and one for goods bought, from a
 * shared column description. That description yields the entry fields, the grid columns and the
 * printed cells, so a column's number ties all three together. Values go from the entry fields
 * into a grid row on add or update, and come back when a row is selected. Adding a row also stores
 * its partner and goods in remembered lists, which refill the fields from combos. Lambdas hold the
 * descriptions by reference, so these must outlive the pages.
 */
#include "forms/vat/pdvmi/evidencija.h"

#include <QDate>
#include <memory>

#include "forms/vat/pdv_ispis.h"
#include "forms/vat/pdv_liste.h"
#include "forms/vat/pdv_stranica.h"
#include "platform/base/clock.h"
#include "platform/base/novac.h"
#include "platform/base/zaokruzivanje.h"
#include "platform/grid/grid.h"
#include "platform/report/report.h"

namespace veltrano::vat {
namespace {

using S = QString;
using V = VrstaStupca;

// Joins the parts of a remembered entry and splits them again when it is picked. Entries already
// saved with it would no longer come apart if it changed.
const QString kRazdvoji = QStringLiteral("<>");
// Compared with the displayed text of an amount field, not with its number, so it has to match how
// that field writes zero.
const QString kNula = QStringLiteral("0,00");

// The percentages are rate / (100 + rate), for example 5 / 105 = 4.7619%. PdvIzMarze() uses the
// same figures, so a changed rate has to be changed in both places.
QString savjetStope() {
    return QStringLiteral(
        "Stopa:\r\n5% - preračunana stopa PDV-a iznosi 4,7619%\r\n"
        "10% - preračunana stopa PDV-a iznosi 9,0909%\r\n"
        "25% - preračunana stopa PDV-a iznosi 20%");
}

// "05.03.2014." of a date; empty for none.
QString tekstDatuma(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) + u'.' : QString();
}

// The date of a cell taken apart by position: day, month, year. An invalid
// date gives none.
QDate datumCelije(const QString& c) {
    // For "05.03.2014." the positions give 2014, 03 and 05; the separators and the closing dot are
    // not looked at. One part that is not a number makes the whole date invalid.
    bool d = false, m = false, g = false;
    const QDate datum(c.mid(6, 4).toInt(&g), c.mid(3, 2).toInt(&m), c.mid(0, 2).toInt(&d));
    return d && m && g ? datum : QDate();
}

}  // namespace

// Code below addresses columns by number: 3 to 5 are the buyer's name, seat and OIB, 6 the goods,
// 7 and 8 the prices, 9 the margin, 10 the rate, 11 the margin less VAT and 12 the VAT. Inserting
// or moving a column means changing those numbers too. The object is static because the page's
// lambdas keep references to it.
const OpisEvidencije& EvidencijaPdvmi() {
    // clang-format off
    static const OpisEvidencije o{6, S("pdvmi_14_"), true, {
        {S("Red. br."), {}, 50, V::Broj},
        {S("Broj računa"), S("Račun - broj"), 100, V::Tekst},
        {S("Datum izdavanja računa"), S("Račun - datum izd."), 100, V::Datum},
        {S("Naziv kupca (ime i prezime)"), S("Naziv kupca - ime i prezime"), 150, V::Tekst},
        {S("Sjedište kupca"), S("Sjedište/Prebivalište"), 150, V::Tekst},
        {S("OIB kupca"), S("OIB kupca"), 100, V::Tekst},
        {S("Naziv prodanog dobra"), S("Naziv prodanog dobra"), 100, V::Tekst},
        {S("Nabavna cijena"), S("Nabavna cijena"), 100, V::Iznos, true},
        {S("Prodajna cijena"), S("Prodajna cijena"), 100, V::Iznos, true},
        {S("Marža"), S("Marža"), 100, V::Iznos, true, true},
        {S("Stopa PDV-a"), S("Stopa PDV-a"), 100, V::Iznos, true},
        {S("Marža umanjena za PDV"), S("Marža umanjena za PDV"), 100, V::Iznos, true, true},
        {S("PDV"), S("PDV"), 100, V::Iznos, true, true}},
        S("SpeedButton16"), S("SpeedButton17"), S("SpeedButton18"),
        S("cb_pdvmi_14_7_3"), S("SpeedButton19"), S("pdvmi_kupci.txt"),
        S("cb_pdvmi_14_7_6"), S("SpeedButton20"), S("pdvmi_dobra.txt"),
        S("pn_pdvmi_14_0"), S("pn_pdvmi_14_1")};
    // clang-format on
    return o;
}

// Columns 0 to 7 have the same positions as in the sales record, so the shared code serves both.
// The list ends at the purchase price, and whatever touches columns 8 to 12 by number is guarded
// by the sales flag.
const OpisEvidencije& EvidencijaPdvmu() {
    // clang-format off
    static const OpisEvidencije o{7, S("pdvmu_14_"), false, {
        {S("Red. br."), {}, 50, V::Broj},
        {S("Broj računa"), S("Račun - broj"), 100, V::Tekst},
        {S("Datum izdavanja računa"), S("Račun - datum izd."), 100, V::Datum},
        {S("Naziv dobavljača (ime i prezime)"), S("Naziv dobavljača - ime i prezime"), 150, V::Tekst},
        {S("Sjedište dobavljača"), S("Sjedište/Prebivalište"), 150, V::Tekst},
        {S("OIB dobavljača"), S("OIB dobavljača"), 100, V::Tekst},
        {S("Naziv nabavljenog dobra"), S("Naziv nabavljenog dobra"), 100, V::Tekst},
        {S("Nabavna cijena"), S("Nabavna cijena"), 100, V::Iznos, true}},
        S("SpeedButton21"), S("SpeedButton22"), S("SpeedButton23"),
        S("cb_pdvmu_14_7_3"), S("SpeedButton24"), S("pdvmu_dobavljaci.txt"),
        S("cb_pdvmu_14_7_6"), S("SpeedButton25"), S("pdvmu_dobra.txt"),
        S("pn_pdvmu_14_0"), S("pn_pdvmu_14_1")};
    // clang-format on
    return o;
}

// Never negative: 100 bought and 150 sold give 50, while a sale at or below the purchase price
// gives 0 and therefore no VAT.
long double Marza(long double nabavna, long double prodajna) {
    return prodajna > nabavna ? prodajna - nabavna : 0;
}

// The margin already contains the VAT, so the tax is taken out of it rather than added: 125 at 25%
// gives 25, not 31.25. The rates 5 and 10 use the four-decimal percentages shown in the hint, so
// 105 at 5% gives 4.999995.
long double PdvIzMarze(long double marza, long double stopa) {
    if (stopa == 5) return marza * 4.7619L / 100;
    if (stopa == 10) return marza * 9.0909L / 100;
    if (stopa == 25) return marza * 20 / 100;
    // Other positive rates compute the share themselves: at 13% a margin of 113 gives 113 * (1300
    // / 113 / 100) = 13. Zero and negative rates fall through to 0, which also keeps the divisor
    // away from zero.
    if (stopa > 0) return zaokruzi(marza * (stopa * 100 / (stopa + 100) / 100), 4);
    return 0;
}

// The numbers 1 to 6 are used again when the header is printed and when a client is copied in, so
// they have to stay in step with both.
FieldTable PoljaZaglavlja(const OpisEvidencije& o) {
    return {
        {S("Naziv/Ime i prezime"), o.polje(1), ControlKind::Edit},
        {S("Mjesto"), o.polje(2), ControlKind::Edit},
        {S("Ulica"), o.polje(3), ControlKind::Edit},
        {S("Broj"), o.polje(4), ControlKind::Edit},
        {S("Šifra djelatnosti"), o.polje(5), ControlKind::Edit, {}, false, 0, true},
        {S("PDV IDENTIFIKACIJSKI BROJ / OIB"), o.polje(6), ControlKind::Edit, {}, false, 11, true},
    };
}

// Starts at column 1 because column 0 is the row number, which has no entry field. Table order
// matters: each remembered-list combo and its remove button follow directly after the field they
// belong to.
FieldTable PoljaEvidencije(const OpisEvidencije& o) {
    FieldTable t;
    for (int n = 1; n <= o.zadnjiStupac(); ++n) {
        const StupacEvidencije& s = o.stupci[static_cast<size_t>(n)];
        const ControlKind vrsta = s.vrsta == V::Datum   ? ControlKind::Date
                                  : s.vrsta == V::Iznos ? ControlKind::Amount
                                                        : ControlKind::Edit;
        FieldRow r{s.oznaka, o.unos(n), vrsta};
        // Column 10 is the VAT rate in the sales record only, hence the check of the flag as well.
        if (o.prodaja && n == 10) r.hint = savjetStope();
        if (n == 5) r.digitsOnly = true;
        r.readOnly = s.izracunato;
        t.push_back(std::move(r));
        const auto popis = [&t](const QString& kombinacija, const QString& ukloni) {
            t.push_back({{}, kombinacija, ControlKind::Combo});
            t.push_back(
                {{}, ukloni, ControlKind::Button, S("Oduzima odabrani zapis iz padajuće liste")});
        };
        // Runs after the field itself was pushed, so the partner combo lands behind the name (3)
        // and the goods combo behind the goods name (6).
        if (n == 3) popis(o.partneri, o.ukloniPartnera);
        if (n == 6) popis(o.dobra, o.ukloniDobro);
    }
    t.push_back(
        {S(" "), o.dodaj, ControlKind::Button, S("Dodaje novi red s prikazanim podacima (F4)")});
    t.push_back({{}, o.oduzmi, ControlKind::Button, S("Oduzima odabrani red")});
    t.push_back({{},
                 o.azuriraj,
                 ControlKind::Button,
                 S("Ažurira podatke u odabranom redu s prikazanim podacima")});
    t.push_back({{}, o.grid(), ControlKind::Grid});
    return t;
}

// Builds the panels from the same two functions the constructor registers controls from, so the
// control names agree.
std::vector<PanelStranice> PaneliEvidencije(const OpisEvidencije& o) {
    return {{S("Zaglavlje"), o.cvorZaglavlja, {BlokPolja{{}, PoljaZaglavlja(o)}}},
            {S("Evidencija"), o.cvorEvidencije, {BlokPolja{{}, PoljaEvidencije(o)}}}};
}

Evidencija::Evidencija(const OpisEvidencije& opis, ControlRegistry& kontrole, QObject* parent)
    : MotorStranice(parent),
      o_(opis),
      kontrole_(kontrole),
      partneri_(opis.datotekaPartnera, true),
      dobra_(opis.datotekaDobara, true) {
    // The controls have to be registered before the rest of the constructor looks them up by name.
    kontrole_.addFields(PoljaZaglavlja(o_));
    kontrole_.addFields(PoljaEvidencije(o_));
    // The surname is in neither field table, so its control is added here. It only holds the
    // surname of a chosen client until klijentPreuzet() moves it into the name field.
    if (!kontrole_.find(o_.prezime())) kontrole_.add<EditControl>(o_.prezime());

    Grid& g = grid().grid();
    g.setColCount(o_.zadnjiStupac() + 1);
    // One heading row and one blank data row. The grid is kept at two rows or more, and dodaj()
    // fills the blank row first.
    g.setRowCount(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    for (int c = 0; c <= o_.zadnjiStupac(); ++c) {
        const StupacEvidencije& s = o_.stupci[static_cast<size_t>(c)];
        g.setCell(c, 0, s.naslov);
        g.setColWidth(c, s.sirina);
    }
    poravnajListu(grid(), 1, [this](int c) {
        return c >= 0 && c < int(o_.stupci.size()) && o_.stupci[size_t(c)].desno;
    });
    // No data row is selected until the user or a new row selects one.
    g.setCurrentCell(0, 0);
    // Selecting a row loads it into the entry fields, unless tiho_ is set because the code itself
    // is moving the selection.
    connect(&g, &Grid::currentCellChanged, this, [this](int, int red) {
        if (!tiho_) odaberiRed(red);
    });
    datum().setDate(Clock::today());

    const auto gumb = [this](const QString& ime, const QString& natpis, auto radnja) {
        auto& b = kontrole_.get<ButtonControl>(ime);
        b.setCaption(natpis);
        // The member pointer is captured by value, since the handler runs long after this helper
        // has returned.
        b.setOnChange([this, radnja] { (this->*radnja)(); });
    };
    gumb(o_.dodaj, S("Dodaj"), &Evidencija::dodaj);
    gumb(o_.oduzmi, S("Oduzmi"), &Evidencija::oduzmi);
    gumb(o_.azuriraj, S("Ažuriraj"), &Evidencija::azuriraj);
    gumb(o_.ukloniPartnera, S("Ukloni"), &Evidencija::ukloniPartnera);
    gumb(o_.ukloniDobro, S("Ukloni"), &Evidencija::ukloniDobro);
    kontrole_.get<ComboControl>(o_.partneri).setOnChange([this] { partnerOdabran(); });
    kontrole_.get<ComboControl>(o_.dobra).setOnChange([this] { dobroOdabrano(); });
    // Both records' combos shrink back beside their fields when left, so
    // that a wide list never covers the field after it.
    for (const QString& k : {o_.partneri, o_.dobra})
        kontrole_.get<ComboControl>(k).setOnExit([this, k] { suzi(k); });
    // Either price recomputes the margin, and the margin or the rate recomputes the VAT. The
    // purchase record has no fields 8 to 12, so these lookups must stay inside the condition.
    if (o_.prodaja) {
        iznos(7).setOnChange([this] { marza(); });
        iznos(8).setOnChange([this] { marza(); });
        iznos(9).setOnChange([this] { pdv(); });
        iznos(10).setOnChange([this] { pdv(); });
    }
}

GridControl& Evidencija::grid() const {
    return kontrole_.get<GridControl>(o_.grid());
}

// The control type asked for has to fit the column: text for 1 and 3 to 6, a date for 2, amounts
// from 7 on.
EditControl& Evidencija::tekst(int n) const {
    return kontrole_.get<EditControl>(o_.unos(n));
}

AmountControl& Evidencija::iznos(int n) const {
    return kontrole_.get<AmountControl>(o_.unos(n));
}

DateControl& Evidencija::datum() const {
    return kontrole_.get<DateControl>(o_.unos(2));
}

void Evidencija::marza() {
    iznos(9).setValue(Marza(iznos(7).value(), iznos(8).value()));
}

// The VAT must be set first, because the second line reads it back from its field. A margin of 125
// at 25% gives VAT 25 and a margin less VAT of 100.
void Evidencija::pdv() {
    iznos(12).setValue(PdvIzMarze(iznos(9).value(), iznos(10).value()));
    iznos(11).setValue(iznos(9).value() - iznos(12).value());
}

void Evidencija::klijentPreuzet() {
    // A person's surname joins the first name in the one name field.
    auto& prezime = kontrole_.get<EditControl>(o_.prezime());
    // An empty surname leaves the name as it is. Emptying the surname at the end keeps a second
    // call from appending it again.
    if (prezime.text().isEmpty()) return;
    auto& naziv = kontrole_.get<EditControl>(o_.polje(1));
    naziv.setText(naziv.text() + u' ' + prezime.text());
    prezime.setText({});
}

// Shows the first record of the document just read; if its row is blank, odaberiRed() leaves the
// fields alone.
void Evidencija::dokumentProcitan() {
    odaberiRed(1);
}

// Both lists are read again each time, before the combos are filled from them.
void Evidencija::stranicaPrikazana() {
    partneri_.ucitaj();
    dobra_.ucitaj();
    prikazi(partneri_, o_.partneri);
    prikazi(dobra_, o_.dobra);
}

void Evidencija::prikazi(const PamceniPopis& p, const QString& kombinacija) {
    kontrole_.get<ComboControl>(kombinacija).setItems(p.stavke());
}

// Writes the entry fields into one grid row as displayed text, picking the control by column kind.
// Column 0 is not written here but renumbered for the grid at the end, which also gives a new row
// its number. odaberiRed() is the reverse.
void Evidencija::redUStupce(int red) {
    GridControl& g = grid();
    for (int n = 1; n <= o_.zadnjiStupac(); ++n) {
        switch (o_.stupci[static_cast<size_t>(n)].vrsta) {
            case V::Datum:
                g.setCell(n, red, tekstDatuma(datum().date()));
                break;
            case V::Iznos:
                g.setCell(n, red, iznos(n).text());
                break;
            default:
                g.setCell(n, red, tekst(n).text());
                break;
        }
    }
    g.grid().renumberColumn(0);
}

void Evidencija::dodaj() {
    GridControl& g = grid();
    Grid& m = g.grid();
    // An empty number in row 1 means there is no record yet, so that row is filled instead of a
    // new one being added. A grid of two rows then writes to row 1; if row 1 is numbered, the grid
    // grows to three rows and row 2 is written.
    if (!g.cell(0, 1).isEmpty()) m.setRowCount(m.rowCount() + 1);
    const int red = m.rowCount() - 1;
    redUStupce(red);
    // Without the flag, moving the selection would load the new row back into the fields it was
    // just written from.
    tiho_ = true;
    m.setCurrentCell(1, red);
    tiho_ = false;
    pamtiPartnera();
    pamtiDobro();
}

void Evidencija::oduzmi() {
    Grid& m = grid().grid();
    const int red = m.currentRow();
    if (red < 1 || red >= m.rowCount()) return;
    // The only data row is blanked, not removed. Clearing column 0 as well is what lets dodaj()
    // recognise the row as free.
    if (m.rowCount() == 2) {
        for (int c = 0; c < m.colCount(); ++c) m.setCell(c, 1, {});
        return;
    }
    m.removeRows(red);
    m.renumberColumn(0);
    tiho_ = true;
    // Selects the row that moved up, or the new last one: removing row 3 of a four-row grid leaves
    // three rows, and min(3, 2) selects row 2. The entry fields keep their contents.
    m.setCurrentCell(1, std::min(red, m.rowCount() - 1));
    tiho_ = false;
}

void Evidencija::azuriraj() {
    const Grid& m = grid().grid();
    const int red = m.currentRow();
    // Row 0 is the heading and is current until a data row gets selected, so an update before that
    // does nothing. Unlike dodaj(), an update does not add to the remembered lists.
    if (red < 1 || red >= m.rowCount()) return;
    redUStupce(red);
}

void Evidencija::odaberiRed(int red) {
    const GridControl& g = grid();
    // A row without an invoice number counts as blank, and the fields keep what they hold.
    if (red < 1 || red >= g.grid().rowCount() || g.cell(1, red).isEmpty()) return;
    // Ascending order sets the stored margin less VAT and VAT after the prices and the rate, so
    // the saved figures stand over any recalculated on the way.
    for (int n = 1; n <= o_.zadnjiStupac(); ++n) {
        const QString c = g.cell(n, red);
        switch (o_.stupci[static_cast<size_t>(n)].vrsta) {
            case V::Datum:
                // An empty or broken date keeps the picker's.
                if (const QDate d = datumCelije(c); d.isValid()) datum().setDate(d);
                break;
            case V::Iznos:
                iznos(n).setValue(c.trimmed().isEmpty() ? 0 : IznosUBroj(c));
                break;
            default:
                tekst(n).setText(c);
                break;
        }
    }
}

// Static, so it can clear the fields without a page object. Each name is tried as a text and as an
// amount field, and a lookup that finds nothing is skipped. The header fields and the grid are not
// touched.
void Evidencija::isprazniUnos(const OpisEvidencije& o, ControlRegistry& kontrole) {
    for (int n = 1; n <= o.zadnjiStupac(); ++n) {
        if (auto* e = kontrole.find<EditControl>(o.unos(n))) e->setText({});
        if (auto* a = kontrole.find<AmountControl>(o.unos(n))) a->setValue(0);
    }
}

// An entry is "name<>seat", a tab and the OIB, and is stored only when all three are filled. The
// OIB is the key: the same OIB with the same text changes nothing, while a new name or seat
// replaces the old entry.
void Evidencija::pamtiPartnera() {
    const QString naziv = tekst(3).text();
    const QString sjediste = tekst(4).text();
    const QString oib = tekst(5).text();
    if (naziv.isEmpty() || sjediste.isEmpty() || oib.isEmpty()) return;
    const QString stavka = naziv + kRazdvoji + sjediste;
    const QStringList& redci = partneri_.redci();
    for (int i = 0; i < redci.size(); ++i) {
        if (PamceniPopis::vrijednost(redci[i]) != oib) continue;
        if (PamceniPopis::prikaz(redci[i]) == stavka) return;
        // The loop has to stop here, as the removal shifts the list it is walking.
        partneri_.ukloni(i);
        break;
    }
    partneri_.dodaj(stavka + u'\t' + oib);
    prikazi(partneri_, o_.partneri);
    partneri_.spremi();
}

// Stores "name<>100,00" for a purchase and "name<>100,00<>150,00" for a sale. The prices are part
// of the entry, so the same goods at another price make a different text. A zero price stores
// nothing.
void Evidencija::pamtiDobro() {
    const QString naziv = tekst(6).text();
    if (naziv.isEmpty() || iznos(7).text() == kNula) return;
    QString stavka = naziv + kRazdvoji + iznos(7).text();
    if (o_.prodaja) {
        if (iznos(8).text() == kNula) return;
        stavka += kRazdvoji + iznos(8).text();
    }
    // When nothing was added, the combo and the saved file need no refresh.
    if (!dobra_.dodaj(stavka)) return;
    prikazi(dobra_, o_.dobra);
    dobra_.spremi();
}

// Undoes the format of pamtiPartnera(): the combo's value goes to the OIB, the text before the
// first separator to the name and the rest to the seat. Without a separator the whole text becomes
// the name and the seat is emptied.
void Evidencija::partnerOdabran() {
    const auto& c = kontrole_.get<ComboControl>(o_.partneri);
    tekst(5).setText(c.value());
    const QString t = c.text();
    const qsizetype i = t.indexOf(kRazdvoji);
    tekst(3).setText(i < 0 ? t : t.left(i));
    tekst(4).setText(i < 0 ? QString() : t.mid(i + kRazdvoji.size()));
    suzi(o_.partneri);
}

void Evidencija::dobroOdabrano() {
    // An entry "x<>100,00<>150,00" splits into the name and two prices. value() gives an empty
    // string for a part that is not there, and that price becomes 0.
    const QStringList dijelovi = kontrole_.get<ComboControl>(o_.dobra).text().split(kRazdvoji);
    tekst(6).setText(dijelovi.value(0));
    const auto cijena = [](const QString& t) -> long double {
        return t.trimmed().isEmpty() ? 0 : IznosUBroj(t);
    };
    iznos(7).setValue(cijena(dijelovi.value(1)));
    if (o_.prodaja) iznos(8).setValue(cijena(dijelovi.value(2)));
    suzi(o_.dobra);
}

void Evidencija::ukloni(PamceniPopis& p, const QString& kombinacija) {
    auto& c = kontrole_.get<ComboControl>(kombinacija);
    const int i = c.itemIndex();
    // The combo's index is used directly as the list's index, so both must hold the same entries
    // in the same order. With nothing selected nothing is removed.
    if (i < 0 || i >= p.redci().size()) return;
    p.ukloni(i);
    c.setItems(p.stavke());
    if (!c.items().empty()) c.setItemIndex(0);
    p.spremi();
}

void Evidencija::ukloniPartnera() {
    ukloni(partneri_, o_.partneri);
}

void Evidencija::ukloniDobro() {
    ukloni(dobra_, o_.dobra);
}

// Gives the stored width for a combo. Any name other than the partner combo's, compared without
// regard to case, is taken as the goods combo; the two setters below choose in the same way.
int Evidencija::sirina(const QString& kombinacija) const {
    return kombinacija.compare(o_.partneri, Qt::CaseInsensitive) == 0 ? sirinaPartnera_
                                                                      : sirinaDobara_;
}

void Evidencija::kombinacijaUlaz(const QString& kombinacija) {
    (kombinacija.compare(o_.partneri, Qt::CaseInsensitive) == 0 ? sirinaPartnera_ : sirinaDobara_) =
        kSirokaKombinacija;
}

// Called on leaving a combo and also right after a choice, so that the fields just filled are not
// left covered.
void Evidencija::suzi(const QString& kombinacija) {
    (kombinacija.compare(o_.partneri, Qt::CaseInsensitive) == 0 ? sirinaPartnera_ : sirinaDobara_) =
        kUskaKombinacija;
}

// Answers names of the form PL_PDVMI_14_n in any letter case, where n is the printed column.
// Another prefix or a missing number gives an empty text.
QString PoljeIspisa(const OpisEvidencije& o, const QStringList& red, const QString& polje) {
    const QString pocetak = QStringLiteral("PL_") + o.prefix.toUpper();
    const QString p = polje.toUpper();
    if (!p.startsWith(pocetak)) return {};
    bool ok = false;
    const int n = p.mid(pocetak.size()).toInt(&ok);
    if (!ok) return {};
    const auto celija = [&red](int c) { return red.value(c); };
    if (n == 0) return celija(0) + u'.';
    if (n == 1 || n == 2) return celija(n);
    // Name and seat share one printed column, so from here on the printed numbers run one behind
    // the grid's.
    if (n == 3) return celija(3) + QStringLiteral("; ") + celija(4);
    // The rate is not printed: after the margin come the margin less VAT and the VAT.
    const int zadnjiPrije = o.prodaja ? 9 : o.zadnjiStupac();
    // Printed 4 to 8 take grid columns 5 to 9 for sales, and 4 to 6 take 5 to 7 for purchases. For
    // sales, printed 9 and 10 then skip the rate in column 10 and take 11 and 12.
    if (n >= 4 && n + 1 <= zadnjiPrije) return celija(n + 1);
    if (o.prodaja && (n == 9 || n == 10)) return celija(n + 2);
    return {};
}

void IspisEvidencije(const OpisEvidencije& o, report::Report& r, const ControlRegistry& k) {
    const QString ime = QStringLiteral("sr_") + o.prefix.chopped(1);
    report::SubReport* sr = r.subReport(ime);
    // The subreport is named after the prefix without its last underscore, as in sr_pdvmi_14. If
    // the report has none, the header texts are not set either.
    if (!sr) return;
    const Grid& g = k.get<GridControl>(o.grid()).grid();
    // The rows are copied into shared storage because the pipeline may ask for cells after this
    // function has returned. The copy also keeps later grid edits out of the print.
    auto redci = std::make_shared<std::vector<QStringList>>();
    for (int red = 1; red < g.rowCount(); ++red) redci->push_back(g.rowCells(red));
    sr->pipeline = std::make_shared<report::Pipeline>(report::Pipeline::jit(
        1, static_cast<int>(redci->size()), [&o, redci](int zapis, const QString& polje) {
            // Records count from 1 and the vector from 0, hence the range check and the minus one.
            if (zapis < 1 || zapis > static_cast<int>(redci->size())) return QString();
            return PoljeIspisa(o, (*redci)[static_cast<size_t>(zapis - 1)], polje);
        }));
    const auto polje = [&k, &o](int n) {
        const auto* e = k.find<EditControl>(o.polje(n));
        return e ? e->text().trimmed() : QString();
    };
    const QString oznaka = QStringLiteral("pp_") + o.prefix;
    r.setText(oznaka + u'1', polje(1));
    // Place, street and house number print as one text under number 2, so 3 and 4 are not set.
    r.setText(oznaka + u'2', polje(2) + QStringLiteral(", ") + polje(3) + u' ' + polje(4));
    r.setText(oznaka + u'5', polje(5));
    r.setText(oznaka + u'6', polje(6));
    sr->visible = true;
}

// Joins a record description to its page description. eo is captured by reference in the engine,
// clearing and printing lambdas, so it must live as long as they do; a temporary must not be
// passed.
OpisStranice OpisEvidencijeStranice(const OpisEvidencije& eo, const StranicaPdv& s,
                                    const QString& stavka, const QString& raspored) {
    OpisStranice o = opisStranicePdv(s);
    o.stavkaObrasca = stavka;
    o.paneli = PaneliEvidencije(eo);
    o.stablo = QStringLiteral("tv_") + eo.prefix.chopped(1);
    o.motor = [&eo](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        return std::make_unique<Evidencija>(eo, k);
    };
    o.brisiIznose = [&eo](ControlRegistry& k) { Evidencija::isprazniUnos(eo, k); };
    // New empties the entry fields as well as the record.
    o.dokument.nakonNovog = o.brisiIznose;

    // "Klijenti": the one name field, the address, the activity code and the
    // identifier; there is no compiler to fill.
    ZaglavljeObveznika z;
    // Company name and first name share field 1, while the surname goes to its own control, from
    // which klijentPreuzet() appends it.
    z.obveznik.naziv = eo.polje(1);
    z.obveznik.ime = eo.polje(1);
    z.obveznik.prezime = eo.prezime();
    z.obveznik.mjesto = eo.polje(2);
    z.obveznik.ulica = eo.polje(3);
    z.obveznik.kucniBroj = eo.polje(4);
    z.obveznik.oib = eo.polje(6);
    z.obveznik.dodatno = {{TKlijent::SifraDjelatnosti, eo.polje(5)}};
    o.zaglavlje = z;
    dodajZaglavlje(o);

    o.ispis = ispisPdv(s, raspored, [&eo](report::Report& r, const ControlRegistry& k) {
        IspisEvidencije(eo, r, k);
    });
    return o;
}

// Repeats the prefix pdvmi_14_ from EvidencijaPdvmi(), so a changed prefix has to be changed in
// both.
const StranicaPdv& StranicaPdvmi() {
    // clang-format off
    static const StranicaPdv s{6, S("ts_pdvmi_14"),
                 S("Evidencije o prodanim dobrima na koja se primjenjuje posebni postupak oporezivanja marža"),
                 {{S("pdvmi_14_"), 8}}, {{S("pdvmi_14_7"), 1, 0, 12}}, S("pmi"), {S("PDVMI_14_")},
                 S("PDVMI_14"), S("Obrazac PDVMI"), std::nullopt, S("pdvmi_14_1"), {}, {}, {},
                 std::nullopt};
    // clang-format on
    return s;
}

const StranicaPdv& StranicaPdvmu() {
    // clang-format off
    static const StranicaPdv s{7, S("ts_pdvmu_14"),
                 S("Evidencija o nabavljenim dobrima u posebnom postupku oporezivanja marže"),
                 {{S("pdvmu_14_"), 6}}, {{S("pdvmu_14_7"), 1, 0, 7}}, S("pmu"), {S("PDVMU_14_")},
                 S("PDVMU_14"), S("Obrazac PDVMU"), std::nullopt, S("pdvmu_14_1"), {}, {}, {},
                 std::nullopt};
    // clang-format on
    return s;
}

// Both arguments are function-local statics, which meets the lifetime that
// OpisEvidencijeStranice() needs.
OpisStranice OpisPdvmi() {
    return OpisEvidencijeStranice(EvidencijaPdvmi(), StranicaPdvmi(), S("PDV-MI"), S("pdvmi.txt"));
}

OpisStranice OpisPdvmu() {
    return OpisEvidencijeStranice(EvidencijaPdvmu(), StranicaPdvmu(), S("PDV-MU"), S("pdvmu.txt"));
}

}  // namespace veltrano::vat

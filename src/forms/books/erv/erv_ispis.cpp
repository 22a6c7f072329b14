/*
 * Fills three printed reports from the grids of the records window. Each report is built from its
 * layout file when first asked for and then kept. Its before-print hook writes the heading texts
 * and gives the sub-report a pipeline, which asks for one field at a time by record number and
 * field name. The hooks and pipelines read the window's grids through references, so this object
 * and the window must outlive any printing. Because values are read in the hooks, a kept report
 * shows the tables as they stand at that print.
 */
#include "forms/books/erv/erv_ispis.h"

#include <algorithm>

#include "common/paths.h"
#include "forms/books/erv/erv.h"
#include "forms/books/erv/erv_ukupno.h"
#include "platform/base/error.h"
#include "platform/report/layout_file.h"
#include "platform/report/report.h"

namespace veltrano::erv {
namespace {

using S = QString;

// Last column of the month record. It is a text column for printing: its cells skip the hours
// conversion and show their first line.
constexpr int kZadnjiStupacSati = kStupciEvidencije - 1;
constexpr int kBlagdan = 9;  // "Blagdan ili neradni dan"
// Heights of one worker's line in the totals, in the layout's own units, with and without the
// signature box.
constexpr double kRedSPotpisom = 11;
constexpr double kRedBezPotpisa = 5;

// The position in this list is the record number on the printed sheet, and the number in each
// entry is the column of the workers table. Reordering entries reorders the sheet; adding one also
// means changing the array size here, in the accessor and in the header.
const std::array<PodatakRadnika, 23> kPodaciRadnika = {{
    {5, u"OIB"},
    {6, u"Spol"},
    {7, u"Datum rođenja"},
    {8, u"Državljanstvo"},
    {9, u"Radna dozvola"},
    {10, u"Adresa"},
    {11, u"Obrazovanje"},
    {12, u"Mirovinski staž do početka rada kod poslodavca"},
    {13, u"Datum sklapanja ugovora o radu"},
    {14, u"Datum početka rada"},
    {15, u"Naziv posla odnosno narav i vrsta rada koji radnik obavlja"},
    {16, u"Mjesto rada"},
    {17, u"Određeno ili neodređeno radno vrijeme"},
    {18, u"Vrijeme trajanja probnog rada"},
    {19, u"Trajanje pripravničkog staža"},
    {20, u"Tjedno radno vrijeme u satima"},
    {21, u"Trajanje rada u inozemstvu"},
    {22, u"Poslovi na kojima se mirovinski staž računa s povećanim trajanjem"},
    {23,
     u"Poslovi na kojima radnik može raditi samo nakon prethodne i redovite provjere radnih "
     u"sposobnosti"},
    {24, u"Razdoblja korištenja prava na rodiljni i roditeljski dopust"},
    {25, u"Dan prestanka radnog odnosa"},
    {26, u"Razlog prestanka radnog odnosa"},
    {27,
     u"Vrijeme za koje će poslodavac uplaćivati doprinos za produženo mirovinsko osiguranje "
     u"za radnika stalnog sezonca"},
}};

// Checks for the named sub-report at load time, which is why the before-print hooks can use the
// result of subReport without a null test.
std::unique_ptr<report::Report> procitaj(const char* datoteka, const char* dio) {
    auto r = report::readLayoutFile(paths::MapaIspisa() + QString::fromLatin1(datoteka));
    if (!r->subReport(QString::fromLatin1(dio)))
        throw Error(S("Ispis \"%1\" nema svoj dio izvještaja.").arg(QString::fromLatin1(datoteka)));
    return r;
}

// The number of a field "<prefix><n>", -1 for any other name.
int brojPolja(const QString& polje, QStringView prefiks) {
    // Only the field name is lowered, so the prefix has to be passed in lower case. "EVD_12" with
    // "evd_" gives 12; "evd_uk_3" leaves "uk_3", which is no number, and gives -1.
    const QString p = polje.toLower();
    if (!p.startsWith(prefiks)) return -1;
    bool ok = false;
    const int n = p.mid(prefiks.size()).toInt(&ok);
    return ok ? n : -1;
}

QString prviRedak(const QString& tekst) {
    // Cutting at CR and then at LF copes with either line ending: "8\r\n(8:00-16:00)" becomes "8".
    return tekst.section(u'\r', 0, 0).section(u'\n', 0, 0);
}

// The day and its label print as rich text: white on the grey box on a
// weekend, black elsewhere, the day bold when it is a holiday.
QString obojeniTekst(const QString& tekst, bool bijelo, bool podebljano, bool desno) {
    // Escaping has to come before the tags are added, otherwise a "<" in a cell would be read as
    // markup or the tags themselves would be escaped.
    QString t = tekst.toHtmlEscaped();
    if (podebljano) t = S("<b>") + t + S("</b>");
    // The three values go in with a single arg call, so a "%1" inside the cell text is not taken
    // for a placeholder.
    return S("<div align=\"%1\"><span style=\"color:%2;\">%3</span></div>")
        .arg(desno ? S("right") : S("left"), bijelo ? S("#ffffff") : S("#000000"), t);
}

}  // namespace

QString OznakaMjeseca(int mjesec, int godina) {
    return S("%1./%2.").arg(mjesec).arg(godina);
}

QString SatiZaIspis(const QString& celija) {
    if (celija.isEmpty()) return {};
    const auto sati = SatiIzCelije(celija);
    return sati ? ZbrojTekst(*sati) : prviRedak(celija).trimmed();
}

QString ZbrojZaIspis(const QString& zbroj) {
    const auto sati = SatiIzCelije(zbroj);
    if (!sati) return prviRedak(zbroj).trimmed();
    // Zero is tested on the formatted text, so a sum that formats as "0" prints nothing as well.
    if (ZbrojTekst(*sati) == u"0") return {};
    QString t = ZbrojTekst(*sati);
    const qsizetype zarez = t.indexOf(u',');
    const qsizetype pocetak = t.startsWith(u'-') ? 1 : 0;
    // Works from the right so that the positions still to come stay valid. For "1234567,5" the
    // comma is at 7, dots go in at 4 and then at 1, giving "1.234.567,5". For "-123" the first
    // position is 1, which is not past the sign, so no dot is added.
    for (qsizetype i = (zarez < 0 ? t.size() : zarez) - 3; i > pocetak; i -= 3) t.insert(i, u'.');
    return t;
}

const std::array<PodatakRadnika, 23>& PodaciRadnika() {
    return kPodaciRadnika;
}

IspisErv::IspisErv(const ObrazacErv& evidencija) : m_(evidencija) {}

// Defined here because the header only forward-declares report::Report, and unique_ptr needs the
// complete type to delete it.
IspisErv::~IspisErv() = default;

report::Report& IspisErv::rp_radnik() {
    // If reading the layout throws, the pointer stays null and the next call tries again. The same
    // holds for the other two reports.
    if (!radnik_) {
        radnik_ = procitaj("erv_radnik.txt", "sr_radnik");
        radnik_->beforePrint = [this](report::Report& r) { rp_radnikBeforePrint(r); };
    }
    return *radnik_;
}

report::Report& IspisErv::rp_evidencija() {
    if (!evidencija_) {
        evidencija_ = procitaj("erv_evidencija.txt", "sr_evidencija");
        evidencija_->beforePrint = [this](report::Report& r) { rp_evidencijaBeforePrint(r); };
    }
    return *evidencija_;
}

report::Report& IspisErv::rp_ukupno() {
    if (!ukupno_) {
        ukupno_ = procitaj("erv_ukupno.txt", "sr_ukupno");
        ukupno_->beforePrint = [this](report::Report& r) { rp_ukupnoBeforePrint(r); };
    }
    return *ukupno_;
}

QString IspisErv::ProvjeraRadnika() const {
    return m_.drustvo().isEmpty() ? porukaBezDrustva() : QString();
}

QString IspisErv::ProvjeraEvidencije() const {
    return m_.otvorena() ? QString() : porukaEvidencijaNijeOtvorena();
}

QString IspisErv::ProvjeraUkupno() const {
    // Judged by the company stored with the last sum, not by the one now chosen in the window,
    // because the printed heading comes from that sum too.
    return m_.zbrojMjeseca().drustvo.isEmpty() ? porukaUkupnoNijeZbrojeno() : QString();
}

int IspisErv::RedRadnikaZaIspis() const {
    const Grid& g = m_.sg_radnici();
    const int red = g.currentRow();
    return red >= 1 && red < g.rowCount() ? red : 1;
}

QString IspisErv::GetFieldValue_Evidencija(int zapis, const QString& polje) const {
    const Grid& g = m_.sg_evidencija();
    const int n = brojPolja(polje, u"evd_");
    // The two identifying columns are refused like unknown names; the worker's name goes into the
    // heading instead. The record number is checked against the displayed rows, not the stored
    // ones.
    if (n < 0 || n > kZadnjiStupacSati || n == kSifraUEvidenciji || n == kImeUEvidenciji ||
        zapis < 0 || zapis >= g.displayRowCount())
        return {};
    // Records count rows as displayed, and realRow turns that into the row of the grid's data.
    const QString celija = g.cell(n, g.realRow(zapis));
    if (n < kPrviStupacSati) return celija;
    if (n == kZadnjiStupacSati) return prviRedak(celija);
    return SatiZaIspis(celija);
}

QString IspisErv::GetFieldValue_Ukupno(int zapis, const QString& polje) const {
    const Grid& g = m_.sg_ukupno();
    const int n = brojPolja(polje, u"ukp_");
    // Here the record number is the grid row itself, with no mapping through displayed rows.
    // Heading rows before kPrviRedUkupno give empty text.
    if (n < 0 || n >= kStupciUkupno || zapis < kPrviRedUkupno || zapis >= g.rowCount()) return {};
    return g.cell(n, zapis);
}

void IspisErv::IspisRedaOboji(report::Report& r, int zapis) const {
    const Grid& g = m_.sg_evidencija();
    // A record out of range becomes -1, which leads to day 0 and an empty label below, so the line
    // gets the plain look.
    const int red = zapis >= 0 && zapis < g.displayRowCount() ? g.realRow(zapis) : -1;
    // Text that is not a number gives 0, and the test for a positive day then keeps such a row
    // from matching a holiday.
    const int dan = red >= 0 ? g.cellView(kDan, red).toInt() : 0;
    const auto& praznici = m_.PrazniciMjeseca();
    const bool blagdan =
        dan > 0 && std::find(praznici.begin(), praznici.end(), dan) != praznici.end();
    const QStringView oznaka = red >= 0 ? g.cellView(kOznakaDana, red) : QStringView();
    const bool vikend = oznaka == u"sub" || oznaka == u"ned";
    // Visibility, colours and bold are set in both directions for every record, since the same
    // layout items serve each line and would otherwise keep the look of the line before.
    r.setVisible(S("evd_pozadina"), vikend);
    if (report::Item* i = r.item(S("evd_0")))
        i->text = obojeniTekst(GetFieldValue_Evidencija(zapis, S("evd_0")), vikend, blagdan, true);
    if (report::Item* i = r.item(S("evd_1")))
        i->text = obojeniTekst(GetFieldValue_Evidencija(zapis, S("evd_1")), vikend, false, false);
    if (report::Item* i = r.item(S("evd_%1").arg(kBlagdan))) i->font.bold = blagdan;
}

void IspisErv::rp_radnikBeforePrint(report::Report& r) const {
    const Grid& g = m_.sg_radnici();
    // The row is fixed once and captured by value below, so the whole sheet describes one worker
    // even if the current row moves.
    const int red = RedRadnikaZaIspis();
    r.setText(S("rad_drustvo"), m_.nazivDrustva());
    r.setText(S("rad_ime"), g.cell(kPrezime, red) + S(", ") + g.cell(kIme, red));
    report::SubReport* sr = r.subReport(S("sr_radnik"));
    sr->pipeline = std::make_shared<report::Pipeline>(report::Pipeline::jit(
        0, static_cast<int>(kPodaciRadnika.size()), [&g, red](int zapis, const QString& polje) {
            // Record numbers run from 0 to the list's size less one, the range given to the
            // pipeline, so they index the list directly.
            const PodatakRadnika& p = kPodaciRadnika[static_cast<size_t>(zapis)];
            const QString ime = polje.toLower();
            if (ime == u"rad_naziv") return QString::fromUtf16(p.naziv);
            if (ime == u"rad_vrijednost") return g.cell(p.stupac, red);
            return QString();
        }));
}

void IspisErv::rp_evidencijaBeforePrint(report::Report& r) const {
    const Grid& g = m_.sg_evidencija();
    r.setText(S("evd_drustvo"), m_.nazivDrustva());
    // The name comes from the first displayed day. With no day shown, only "Radnik: " prints.
    r.setText(S("evd_radnik"), S("Radnik: ") + (g.displayRowCount() > kPrviDan
                                                    ? g.cell(kImeUEvidenciji, g.realRow(kPrviDan))
                                                    : QString()));
    r.setText(S("evd_mjesec"), OznakaMjeseca(m_.mjesec(), m_.godina()));
    for (int c = kPrviStupacSati; c <= kZadnjiStupacSati; ++c)
        r.setText(S("evd_uk_%1").arg(c), ZbrojZaIspis(g.cell(c, kRedUkupno)));
    report::SubReport* sr = r.subReport(S("sr_evidencija"));
    // The second argument is a count of records: with kPrviDan heading rows taken off, max keeps
    // it from going negative for a table shorter than its heading.
    sr->pipeline = std::make_shared<report::Pipeline>(
        report::Pipeline::jit(kPrviDan, std::max(0, g.displayRowCount() - kPrviDan),
                              [this](int zapis, const QString& polje) {
                                  return GetFieldValue_Evidencija(zapis, polje);
                              }));
    // Capturing the report by reference is sound because it holds this sub-report.
    sr->onRecord = [this, &r](int zapis) { IspisRedaOboji(r, zapis); };
}

void IspisErv::rp_ukupnoBeforePrint(report::Report& r) const {
    const ZbrojMjeseca& z = m_.zbrojMjeseca();
    const Grid& g = m_.sg_ukupno();
    r.setText(S("ukp_drustvo"), z.nazivDrustva);
    r.setText(S("ukp_mjesec"), z.drustvo.isEmpty() ? QString() : OznakaMjeseca(z.mjesec, z.godina));
    // A table without workers keeps its one empty row, which prints nothing.
    const bool prazna = g.rowCount() == kPrviRedUkupno + 1 && g.cell(0, kPrviRedUkupno).isEmpty();
    report::SubReport* sr = r.subReport(S("sr_ukupno"));
    // The pipeline starts at the first data row, so record numbers match what GetFieldValue_Ukupno
    // expects as grid rows.
    sr->pipeline = std::make_shared<report::Pipeline>(report::Pipeline::jit(
        kPrviRedUkupno, prazna ? 0 : std::max(0, g.rowCount() - kPrviRedUkupno),
        [this](int zapis, const QString& polje) { return GetFieldValue_Ukupno(zapis, polje); }));
    // Without signatures a worker's line shrinks to its text, its rules with it.
    const double visina = potpis_ ? kRedSPotpisom : kRedBezPotpisa;
    sr->detail.height = visina;
    // Applied on every print, so switching signatures back on restores the taller line. All
    // vertical rules are stretched to the line's height and all horizontal ones moved to its lower
    // edge, so a horizontal rule placed elsewhere in this layout band would not stay there.
    for (report::Item& i : sr->detail.items) {
        if (i.name == u"ukp_potpis" || i.name == u"ukp_potpis_naziv") i.visible = potpis_;
        if (i.kind == report::ItemKind::Line && i.dir == report::LineDir::Vertical)
            i.height = visina;
        if (i.kind == report::ItemKind::Line && i.dir == report::LineDir::Horizontal) i.y = visina;
    }
}

}  // namespace veltrano::erv

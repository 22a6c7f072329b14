/*
 * Prints the book, whole or in part, as a landscape report or a one-page summary, and copies its
 * shown lines to a spreadsheet. The constructor builds the controls and both report layouts once;
 * a print only refills their texts and records. bt_ispis_2Click drives it: it hides the lines not
 * chosen, has the sums remade for the rest, collects the records with their running sums, fills
 * the labels and hands the report to izlaz_. The order matters, because the labels copy window
 * fields that hold the printed lines' sums only until Vracanje restores the book.
 */
#include "forms/books/kpi/kpi_ispis.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

#include "forms/books/kpi/kpi.h"
#include "forms/books/kpi/kpi_datoteke.h"
#include "platform/base/error.h"
#include "platform/controls/amounts.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid_rows.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"
#include "platform/sheets/sheets.h"

namespace veltrano::kpi {
namespace {

using S = QString;
using report::Align;
using report::Band;
using report::Item;

constexpr int kPrviZbroj = 5;  // book columns 5 to 15 are summed
constexpr int kZadnjiZbroj = 15;

// The book report's columns in millimetres across the 277 mm of a
// landscape page between its margins.
constexpr std::array<double, kStupci> kSirine = {10, 18, 18, 44, 17, 17, 15, 16,
                                                 18, 17, 17, 15, 16, 18, 21};

// The left edge of a column counted from 0, as the sum of the widths before it: lijevo(4) is 10 +
// 18 + 18 + 44 = 90, and lijevo(kStupci) gives the full width of 277.
double lijevo(int stupac) {
    double x = 0;
    for (int c = 0; c < stupac; ++c) x += kSirine[size_t(c)];
    return x;
}

QString polje(const QString& prefiks, int n) {
    return prefiks + QString::number(n);
}

QString iznosTekst(qint64 centi) {
    return amounts::display(static_cast<long double>(centi) / 100.0L);
}

// One row of amount labels under book columns 5 to 15.
void redIznosa(Band& band, const QString& prefiks, double y, double visina, bool podebljano) {
    // n is the book's column number from 1, while widths and edges count from 0. Column 5
    // therefore starts at lijevo(4) = 90 and is 17 - 0.5 = 16.5 wide, which keeps right-aligned
    // amounts off the next column.
    for (int n = kPrviZbroj; n <= kZadnjiZbroj; ++n) {
        Item& it =
            band.label(polje(prefiks, n), lijevo(n - 1), y, kSirine[size_t(n - 1)] - 0.5, visina);
        it.setAlign(Align::Right).setSize(7).setBold(podebljano);
    }
}

// A caption across the first four columns of a totals row.
Item& natpisReda(Band& band, const QString& ime, double y, const QString& tekst) {
    return band.label(ime, 0, y, lijevo(kPrviIznos) - 1, 4, tekst).setSize(7).setBold();
}

}  // namespace

// Shows the book whole again however a print ends: the hidden lines, the
// sums of the whole book, the cursor and the status label.
struct IspisKpi::Vracanje {
    IspisKpi& i;
    ~Vracanje() {
        // The lines must be back before the sums are made, since ZbrojKolona adds up the lines
        // that are showing. An Error must not leave this destructor: destructors are noexcept by
        // default, so it would end the program.
        RowMarks::of(i.knjiga_.sg_1()).showAll();
        try {
            i.knjiga_.ZbrojKolona();
        } catch (const Error&) {
            // The same cell was reported when the print's sums were made.
        }
        i.kontrole_.get<LabelControl>(S("lb_ispis")).setText({});
        Q_EMIT i.cekanje(false);
    }
};

IspisKpi::IspisKpi(ObrazacKpi& knjiga, ControlRegistry& kontrole, QObject* parent)
    : QObject(parent), knjiga_(knjiga), kontrole_(kontrole) {
    napraviKontrole();
    napraviIzvjestaj();
    napraviSumu();
    // Connected last, because oznacen works on controls that napraviKontrole has to add first.
    connect(&RowMarks::of(knjiga_.sg_1()), &RowMarks::tickChanged, this, &IspisKpi::oznacen);
}

IspisKpi::~IspisKpi() = default;

void IspisKpi::napraviKontrole() {
    auto& opcija = kontrole_.add<RadioGroupControl>(S("rb_ispis"));
    opcija.setItems({S("Odabrani primici/izdaci"), S("od - do"), S("po mjesecu"),
                     S("Cijela godina"), S("Ispiši filtrirano")});
    // "od - do" and "po mjesecu" leave the hints to their own fields.
    opcija.setItemHints(
        {S("Odabrati primitke ili izdatke koje želite ispisati."),
         {},
         {},
         S("Ispis cijelog obrasca KPI.\r\nPričekajte dok se oblik kursora ne promjeni u "
           "strelicu.\r\n---------------------------------------\r\nBrzina ispisa ovisi o "
           "brzini računala i broju zapisa.\r\n---------------------------------------\r\n"
           "Primjerice:\r\nPentium 4 CPU 3.00GHz\r\nWindows XP SP II\r\nBroj "
           "primitaka/izdataka 8003\r\nIspis u PDF - oko 12 minuta\r\nPrint Preview - oko 4 "
           "minute"),
         S("Ako se obrazac želi ispisati nakon provedenog filtriranja,\r\nuključite ovu "
           "opciju.")});
    opcija.setColumns(3);
    auto& od = kontrole_.add<SpinEditControl>(S("ce_ispis_od"));
    od.setRange(1, 1 << 30);
    od.setValue(1);
    od.setHint(
        S("Nakon promjene prvog rednog broja \r\nako je drugi redni broj manji od prvoga "
          "\r\ndrugi se automatski povećava za 1 ."));
    auto& do_ = kontrole_.add<SpinEditControl>(S("ce_ispis_do"));
    do_.setRange(2, 1 << 30);
    do_.setValue(2);
    do_.setHint(
        S("Nakon promjene redni broj do kojeg se primici žele ispisati \r\nautomatski se "
          "povećava za 1 \r\nako je prvi redni broj manji od drugoga."));
    auto& mjesec = kontrole_.add<ComboControl>(S("cb_ispis_mjesec"));
    QStringList mjeseci;
    for (int m = 1; m <= 12; ++m) mjeseci << QString::number(m);
    mjesec.setItems(mjeseci);
    // No month is chosen at first and the text serves as a prompt; bt_ispis_2Click refuses a print
    // by month while the index is below 0. Item 0 is January here, so the month is the index plus
    // 1.
    mjesec.setItemIndex(-1);
    mjesec.setText(S("Mjesec"));
    mjesec.setHint(S("Odabrati mjesec."));
    auto& izlaz = kontrole_.add<RadioGroupControl>(S("rb_ispis_izlaz"));
    izlaz.setItems({S("ispis s pregledom"), S("ispis bez pregleda"), S("ispis u PDF")});
    izlaz.setItemIndex(SPregledom);
    auto& izbor = kontrole_.add<ComboControl>(S("cb_kpi_odaberi"));
    izbor.setItems({S("KPI"), S("Sum KPI")});
    izbor.setItemIndex(0);
    kontrole_.add<LabelControl>(S("lb_ispis"));
    kontrole_.add<ButtonControl>(S("bt_ispis")).setOnChange([this] { bt_ispisClick(); });
    kontrole_.add<ButtonControl>(S("bt_ispis_2")).setOnChange([this] { bt_ispis_2Click(); });
    kontrole_.add<ButtonControl>(S("bt_excel")).setOnChange([this] { bt_excelClick(); });

    // Choosing what to print takes the filter away; only "Ispiši filtrirano"
    // prints what it shows.
    opcija.setOnChange([this, &opcija] {
        if (!tiho_ && opcija.itemIndex() >= 0 && opcija.itemIndex() != Filtrirano) ponistiFilter();
    });
    mjesec.setOnChange([this, &opcija, &mjesec] {
        if (tiho_ || mjesec.itemIndex() < 0) return;
        opcija.setItemIndex(PoMjesecu);
        ponistiFilter();
    });
    const auto odDo = [this, &opcija, &od, &do_] {
        if (tiho_) return;
        ++tiho_;
        // From 7 and to 5 gives to 8, whichever of the two was changed; equal numbers stay and
        // print a single line number. tiho_ is raised because setting the second field would
        // otherwise run this same handler again.
        if (do_.value() < od.value()) do_.setValue(od.value() + 1);
        --tiho_;
        opcija.setItemIndex(OdDo);
        ponistiFilter();
    };
    od.setOnChange(odDo);
    do_.setOnChange(odDo);
}

void IspisKpi::ponistiFilter() {
    auto& filter = kontrole_.get<CheckBoxControl>(S("cb_filter_ukljuci"));
    // Clearing the switch removes the filter (and its sums).
    if (filter.checked()) filter.setChecked(false);
    // Covers a filter that still stands after the switch is off. An empty condition on column 0
    // with the apply flag false asks Filtriraj to remove it.
    if (knjiga_.filtrirano()) {
        ObrazacKpi::UvjetFiltra bez;
        bez.stupac = 0;
        knjiga_.Filtriraj(bez, false);
    }
}

void IspisKpi::oznacen(int red, bool kvacica) {
    // Ticks count only while the print panel is open. ZatvoriPanel lowers prikazan_ before it
    // removes the boxes, so changes reported during the removal do not touch the chosen option.
    if (!prikazan_) return;
    auto& opcija = kontrole_.get<RadioGroupControl>(S("rb_ispis"));
    RowMarks& oznake = RowMarks::of(knjiga_.sg_1());
    if (kvacica && knjiga_.filtrirano()) {
        // A tick among filtered lines takes the filter away, and every line
        // starts again with an unticked box.
        ponistiFilter();
        // Draws the boxes anew for the whole book. The early return leaves the print option alone,
        // since the tick that led here is gone as well.
        oznake.showTicks(0, kPrviRed);
        Q_UNUSED(red);
        return;
    }
    if (kvacica)
        opcija.setItemIndex(Odabrani);
    else if (opcija.itemIndex() == Odabrani) {
        ++tiho_;
        opcija.setItemIndex(-1);
        --tiho_;
    }
}

void IspisKpi::bt_ispisClick() {
    if (prikazan_) {
        ZatvoriPanel();
        return;
    }
    if (!knjiga_.knjigaOtvorena()) return;
    // Raised before the boxes appear, so that oznacen answers from the first tick on.
    prikazan_ = true;
    RowMarks::of(knjiga_.sg_1()).showTicks(0, kPrviRed);
    knjiga_.Filter_Ispis_Ukljuci(true);
    Q_EMIT panelIspisa(true);
}

void IspisKpi::ZatvoriPanel() {
    if (!prikazan_) return;
    prikazan_ = false;
    RowMarks::of(knjiga_.sg_1()).removeTicks();
    // The filter panel keeps its own locks while it stays open.
    knjiga_.Filter_Ispis_Ukljuci(knjiga_.filterPrikazan());
    Q_EMIT panelIspisa(false);
}

void IspisKpi::PonistiIzbor() {
    // tiho_ keeps the handlers of these fields quiet; without it, resetting them would choose "od
    // - do" or "po mjesecu" and take the filter away.
    ++tiho_;
    kontrole_.get<ComboControl>(S("cb_ispis_mjesec")).setItemIndex(0);
    kontrole_.get<SpinEditControl>(S("ce_ispis_od")).setValue(1);
    kontrole_.get<SpinEditControl>(S("ce_ispis_do")).setValue(2);
    --tiho_;
}

void IspisKpi::javi(const QString& tekst) {
    knjiga_.javi(tekst);
}

// Gives a name such as "Obrazac KPI_<name>_2024", without folder or extension.
QString IspisKpi::NazivPdf() const {
    const int r = knjiga_.odabraniObveznik();
    return S("Obrazac KPI_") + knjiga_.sg_obrti().cell(kNazivObrta, r) + u'_' + knjiga_.godina();
}

// Collects the lines to leave out and hides them in one call at the end, so a refusal or an Error
// on the way leaves the book as it was. False means that nothing is to be printed and the user has
// been told why. Rows above kPrviRed are headings and are not considered.
bool IspisKpi::sakrijNeispisane(int opcija) {
    Grid& g = knjiga_.sg_1();
    RowMarks& oznake = RowMarks::of(g);
    std::vector<int> skriveni;
    switch (opcija) {
        case Odabrani:
            for (int r = kPrviRed; r < g.rowCount(); ++r)
                if (!oznake.ticked(r)) skriveni.push_back(r);
            break;
        case OdDo: {
            const int od = kontrole_.get<SpinEditControl>(S("ce_ispis_od")).value();
            const int do_ = kontrole_.get<SpinEditControl>(S("ce_ispis_do")).value();
            for (int r = kPrviRed; r < g.rowCount(); ++r) {
                const QString broj = g.cell(0, r).trimmed();
                bool ok = false;
                const int n = broj.toInt(&ok);
                if (!ok)
                    throw Error(S("Redni broj \"%1\" u %2. redu knjige nije cijeli broj.")
                                    .arg(broj)
                                    .arg(r - kPrviRed + 1));
                if (n < od || n > do_) skriveni.push_back(r);
            }
            break;
        }
        case PoMjesecu: {
            const int m = kontrole_.get<ComboControl>(S("cb_ispis_mjesec")).itemIndex() + 1;
            // Index 2 is March and gives ".03.", found in "15.03.2024". The leading dot keeps the
            // day from matching and the padding keeps month 1 apart from 11.
            const QString uzorak = u'.' + QString::number(m).rightJustified(2, u'0') + u'.';
            bool ima = false;
            for (int r = kPrviRed; r < g.rowCount(); ++r) {
                if (g.cellView(kDatum, r).contains(uzorak))
                    ima = true;
                else
                    skriveni.push_back(r);
            }
            if (!ima) {
                javi(S("Nema zapisa u odabranom mjesecu."));
                return false;
            }
            break;
        }
        default:
            // The whole year and the filtered print hide nothing more; the second takes the lines
            // the filter has left showing.
            break;
    }
    if (!skriveni.empty()) oznake.hideRows(skriveni);
    return true;
}

bool IspisKpi::bt_ispis_2Click() {
    if (!knjiga_.knjigaOtvorena()) return false;
    const int opcija = kontrole_.get<RadioGroupControl>(S("rb_ispis")).itemIndex();
    if (opcija < 0) {
        javi(S("Nije odabrana opcija ispisa."));
        return false;
    }
    auto& status = kontrole_.get<LabelControl>(S("lb_ispis"));
    status.setText(S("Ispisujem ..."));
    Q_EMIT cekanje(true);
    // From here every return, early or not, runs the destructor, which also sends the
    // cekanje(false) that pairs with the signal above. A refusal placed before this line must not
    // change the label or the cursor, as nothing would put them back.
    const Vracanje vracanje{*this};
    if (opcija == Odabrani && RowMarks::of(knjiga_.sg_1()).tickedRows().empty()) {
        javi(S("Nije odabran niti jedan primitak/izdatak."));
        return false;
    }
    if (opcija == PoMjesecu && kontrole_.get<ComboControl>(S("cb_ispis_mjesec")).itemIndex() < 0) {
        javi(S("Nije odabran mjesec!"));
        return false;
    }
    try {
        if (!sakrijNeispisane(opcija)) return false;
        // The sums are those of the lines printed; the grand totals follow.
        knjiga_.ZbrojKolona();
        // Must follow the hiding, because it takes its records from the lines that are displayed.
        pripremiZapise();
    } catch (const Error& e) {
        javi(e.message());
        return false;
    }
    const auto nacin =
        NacinIspisa(kontrole_.get<RadioGroupControl>(S("rb_ispis_izlaz")).itemIndex());
    const bool suma = kontrole_.get<ComboControl>(S("cb_kpi_odaberi")).itemIndex() == 1;
    // Both fill their texts from fields that ZbrojKolona has just set, so they belong after it.
    // Both reports are filled whichever one is printed.
    IspisLabele();
    SumaPuni();
    // The depreciation line prints with the whole year only.
    const bool amortizacija =
        opcija == CijelaGodina && !kontrole_.get<EditControl>(S("amrt_1")).text().isEmpty();
    // Set on every print, to true as well as false, because the layout is kept between prints and
    // would otherwise remember the last choice. The closing "UKUPNO:" row matches none of these
    // names and stays visible.
    for (auto& sr : obrasci_->subReports())
        for (Item& it : sr.summary.items)
            if (it.name.startsWith(S("amrt_l_")) || it.name.startsWith(S("svk_l_")) ||
                it.name == u"lb_amortizacija" || it.name == u"lb_sveukupno")
                it.visible = amortizacija;
    report::Report& r = suma ? *suma_ : *obrasci_;
    try {
        // The output runs before this function's locals are destroyed, so the report still reads
        // the reduced book. Without an izlaz_ the report is only laid out, with approximate text
        // widths, and nothing is shown or written.
        if (izlaz_) return izlaz_(r, nacin, NazivPdf());
        report::prepare(r, report::ApproximateMetrics());
        r.finishPrint();
        return true;
    } catch (const Error& e) {
        javi(e.message());
        return false;
    }
}

// Lists the real grid rows of the displayed lines in their display order, so a sorted or filtered
// book prints as it is seen. kumulativ_ has one entry more than there are records: entry i holds
// the sums of the first i. Column amounts of 100, 250 and 50 cents give 0, 100, 350 and 400. Whole
// cents keep the running sums exact.
void IspisKpi::pripremiZapise() {
    const Grid& g = knjiga_.sg_1();
    redovi_.clear();
    for (int d = 0; d < g.displayRowCount(); ++d)
        if (const int r = g.realRow(d); r >= kPrviRed) redovi_.push_back(r);
    kumulativ_.assign(redovi_.size() + 1, Prijenos{});
    for (size_t i = 0; i < redovi_.size(); ++i) {
        Prijenos p = kumulativ_[i];
        // Slot 0 of a Prijenos is book column 5 and slot 10 is column 15; the grid column is n -
        // 1.
        for (int n = kPrviZbroj; n <= kZadnjiZbroj; ++n)
            p[size_t(n - kPrviZbroj)] += CentiCelije(g, n - 1, redovi_[i]);
        kumulativ_[i + 1] = p;
    }
    auto& sr = obrasci_->subReports().front();
    sr.pipeline->setRange(0, int(redovi_.size()));
}

// The sums up to and including record `zapis`, which is why the index is one higher: record 0
// reads entry 1. A negative record, meaning none printed yet, gives zeros, and a number past the
// end gives the sums of all the records.
IspisKpi::Prijenos IspisKpi::PrijenosDo(int zapis) const {
    if (zapis < 0 || kumulativ_.empty()) return {};
    return kumulativ_[size_t(std::min<qsizetype>(zapis + 1, qsizetype(kumulativ_.size()) - 1))];
}

void IspisKpi::IspisLabele() {
    const Grid& o = knjiga_.sg_obrti();
    const int r = knjiga_.odabraniObveznik();
    const auto c = [&](int s) { return o.cell(s, r).trimmed(); };
    report::Report& rp = *obrasci_;
    const QString djelatnost = c(kNazivDjelatnosti), naziv = c(kNazivObrta);
    // The comma appears only when both parts are filled; otherwise the one that is there prints
    // alone.
    rp.setText(S("ispis_1"), !djelatnost.isEmpty() && !naziv.isEmpty()
                                 ? QString(djelatnost + S(", ") + naziv)
                                 : QString(djelatnost + naziv));
    rp.setText(S("ispis_2"), c(kSifraDjelatnosti));
    rp.setText(S("ispis_4"), QString(c(5) + u' ' + c(6)).trimmed());
    rp.setText(S("ispis_6"), c(7) + S(", ") + QString(c(8) + u' ' + c(9)).trimmed());
    rp.setText(S("ispis_9"), c(kOib));
    rp.setText(S("doh_z_r_4"),
               S("Knjiga primitaka i izdataka za ") + knjiga_.godina() + S(". godinu"));
    // A summary label shows the window field of its name without "l_".
    static const QRegularExpression ime(S("\\A(zbr|amrt|svk)_l_(\\d+)\\z"));
    for (auto& sr : rp.subReports())
        for (Item& it : sr.summary.items) {
            const auto m = ime.match(it.name);
            if (!m.hasMatch()) continue;
            // "amrt_l_12" shows the field "amrt_12". An amount field is tried first, then a text
            // field, which serves parts such as the date or the description; a label with neither
            // keeps the text it had. The local `polje` hides the function of that name within this
            // loop.
            const QString polje = m.captured(1) + u'_' + m.captured(2);
            if (const auto* a = kontrole_.find<AmountControl>(polje))
                it.text = a->text();
            else if (const auto* e = kontrole_.find<EditControl>(polje))
                it.text = e->text();
        }
}

void IspisKpi::SumaPuni() {
    const Grid& o = knjiga_.sg_obrti();
    const int r = knjiga_.odabraniObveznik();
    const auto c = [&](int s) { return o.cell(s, r).trimmed(); };
    report::Report& rp = *suma_;
    rp.setText(S("kpi_rp_sm_naziv"), c(kNazivObrta));
    rp.setText(S("kpi_rp_sm_djelatnost"), c(kNazivDjelatnosti));
    rp.setText(S("kpi_rp_sm_adresa"), QString(c(8) + u' ' + c(9)).trimmed() + S(", ") + c(7));
    rp.setText(S("kpi_rp_sm_oib"), c(kOib));
    rp.setText(S("kpi_rp_sm_razdoblje"), knjiga_.godina());
    const auto svk = [this](int n) -> const AmountControl& {
        return kontrole_.get<AmountControl>(polje(S("svk_"), n));
    };
    // The padding turns 5 into "kpi_rp_sm_05", the label name that napraviSumu builds from its row
    // mark "05". Columns 10 to 15 already have two digits.
    for (int n = kPrviZbroj; n <= kZadnjiZbroj; ++n)
        rp.setText(S("kpi_rp_sm_%1").arg(n, 2, 10, QChar(u'0')), svk(n).text());
    rp.setText(S("kpi_rp_sm_12a"), kontrole_.get<AmountControl>(S("amrt_12")).text());
    // Total receipts less total allowed expenses: 12.500,00 less 8.200,00 gives 4.300,00, and a
    // loss comes out negative. The same figure fills both closing lines of the summary.
    const QString osnovica =
        amounts::display(amounts::roundToCents(svk(9).value() - svk(15).value()));
    rp.setText(S("kpi_rp_sm_oporez"), osnovica);
    rp.setText(S("kpi_rp_sm_doh"), osnovica);
}

// Lays out the book report once, with positions in millimetres. Item names are the link to the
// rest of the class: IspisLabele, bt_ispis_2Click and the page handlers find items by name or
// prefix, so renaming one here breaks its filling without any error at compile time.
void IspisKpi::napraviIzvjestaj() {
    obrasci_ = std::make_unique<report::Report>(S("rp_obrasci"));
    report::Report& rp = *obrasci_;
    rp.orientation = report::Orientation::Landscape;
    rp.margins = {10, 10, 10, 10};
    report::SubReport& sr = rp.addSubReport(S("knjiga"));
    const double sirina = lijevo(kStupci);

    Band& t = sr.title;
    t.height = 50;
    t.label(S("lb_obrazac"), 0, 0, 60, 5, S("OBRAZAC KPI")).setBold().setSize(10);
    t.label(S("doh_z_r_4"), 0, 6, sirina, 6).setBold().setSize(12).setAlign(Align::Center);
    t.label(S("lb_iznosi"), 0, 12, sirina, 4, S("(iznosi u eurima i centima)"))
        .setSize(8)
        .setAlign(Align::Center);
    t.label(S("lb_i"), 0, 18, 8, 4, S("I.")).setBold().setSize(8);
    t.label(S("lb_opci"), 8, 18, 150, 4, S("OPĆI PODACI O POREZNOM OBVEZNIKU"))
        .setBold()
        .setSize(8);
    const struct {
        const char* broj;
        const char16_t* naslov;
        const char* polje;
    } podaci[] = {
        {"1.", u"NAZIV DJELATNOSTI", "ispis_1"},
        {"2.", u"IME I PREZIME PODUZETNIKA/NOSITELJA ZAJEDNIČKE DJELATNOSTI", "ispis_4"},
        {"3.", u"ADRESA PREBIVALIŠTA/UOBIČAJENOG BORAVIŠTA", "ispis_6"},
        {"4.", u"OIB PODUZETNIKA/NOSITELJA ZAJEDNIČKE DJELATNOSTI", "ispis_9"},
    };
    // The four rows stand at 23, 28, 33 and 38 and leave y at 43, so the heading of part II at y +
    // 1 ends at 48, inside the band's 50. A fifth row would need a taller band.
    double y = 23;
    for (const auto& p : podaci) {
        t.label(S("lb_") + QString::fromLatin1(p.polje), 0, y, 8, 4, QString::fromLatin1(p.broj))
            .setSize(7);
        t.label(S("lb_n_") + QString::fromLatin1(p.polje), 8, y, 95, 4,
                QString::fromUtf16(p.naslov))
            .setSize(7);
        t.label(QString::fromLatin1(p.polje), 104, y, 120, 4).setSize(8).setBold();
        y += 5;
    }
    t.label(S("lb_sifra"), 226, 23, 30, 4, S("ŠIFRA DJELATNOSTI")).setSize(7);
    t.label(S("ispis_2"), 256, 23, 21, 4).setSize(8).setBold();
    t.label(S("lb_ii"), 0, y + 1, 8, 4, S("II.")).setBold().setSize(8);
    t.label(S("lb_podaci"), 8, y + 1, 150, 4, S("PODACI O PRIMICIMA I IZDACIMA"))
        .setBold()
        .setSize(8);

    // Column heads on every page, the carried sums below them from page 2 on.
    Band& h = sr.header;
    // The column heads take the first 21 mm and the carried sums lie from 22 to 26.
    h.height = 27;
    const std::array<const char16_t*, kStupci> naslovi = {u"R. br.",
                                                          u"NADNEVAK PRIMITKA/ IZDATKA",
                                                          u"BROJ TEMELJNICE",
                                                          u"OPIS ISPRAVA",
                                                          u"U GOTOVINI",
                                                          u"NA ŽIRO- RAČUN",
                                                          u"U NARAVI",
                                                          u"PDV U PRIMICIMA",
                                                          u"UKUPNI PRIMICI",
                                                          u"U GOTOVINI",
                                                          u"PUTEM RAČUNA",
                                                          u"U NARAVI",
                                                          u"PDV U IZDACIMA",
                                                          u"IZDACI IZ čl. 33. st 1. t.1.i 5.",
                                                          u"UKUPNO DOPUŠTENI IZDACI"};
    const std::array<const char*, kStupci> brojevi = {
        "1",  "2",  "3",  "4",           "5",
        "6",  "7",  "8",  "9 (5+6+7-8)", "10",
        "11", "12", "13", "14",          "15(10+11+ 12-13-14)"};
    h.hline(S("ln_h_0"), 0, 0, sirina);
    h.label(S("lb_primici"), lijevo(4), 0.5, lijevo(7) - lijevo(4), 4, S("PRIMICI"))
        .setSize(6)
        .setBold()
        .setAlign(Align::Center);
    h.label(S("lb_izdaci"), lijevo(9), 0.5, lijevo(12) - lijevo(9), 4, S("IZDACI"))
        .setSize(6)
        .setBold()
        .setAlign(Align::Center);
    for (int c = 0; c < kStupci; ++c) {
        // Columns 5 to 7 and 10 to 12 stand under the group captions "PRIMICI" and "IZDACI", so
        // their heads start at 5 and are 12 high. The others start at 0.5 and are 16.5 high; all
        // end at 17, just above the line at 17.3.
        const bool grupa = (c >= 4 && c <= 6) || (c >= 9 && c <= 11);
        h.label(S("lb_st_%1").arg(c + 1), lijevo(c) + 0.3, grupa ? 5 : 0.5,
                kSirine[size_t(c)] - 0.6, grupa ? 12 : 16.5, QString::fromUtf16(naslovi[size_t(c)]))
            .setSize(5.5)
            .setAlign(Align::Center)
            .setWordWrap();
        h.label(S("lb_br_%1").arg(c + 1), lijevo(c), 17.5, kSirine[size_t(c)], 3.5,
                QString::fromLatin1(brojevi[size_t(c)]))
            .setSize(5)
            .setAlign(Align::Center);
        h.vline(S("ln_hv_%1").arg(c), lijevo(c), 0, 21);
    }
    h.hline(S("ln_h_1"), lijevo(4), 4.5, lijevo(7) - lijevo(4));
    h.hline(S("ln_h_2"), lijevo(9), 4.5, lijevo(12) - lijevo(9));
    h.vline(S("ln_hv_kraj"), sirina, 0, 21);
    h.hline(S("ln_h_3"), 0, 17.3, sirina);
    h.hline(S("ln_h_4"), 0, 21, sirina);
    natpisReda(h, S("lb_prijenos_p0"), 22, S("Prijenos s prethodne stranice:")).hiddenOnFirstPage =
        true;
    redIznosa(h, S("ispis_p0_"), 22, 4, true);
    // The items exist only once redIznosa has made them, hence the second pass by name. The first
    // page has no earlier page to carry sums from.
    for (int n = kPrviZbroj; n <= kZadnjiZbroj; ++n)
        rp.item(polje(S("ispis_p0_"), n))->hiddenOnFirstPage = true;

    // One book line a record; the document number and the description wrap.
    Band& d = sr.detail;
    d.height = 4.5;
    for (int c = 0; c < kStupci; ++c) {
        const QString ime = polje(S("Iznos"), c + 1);
        // These two texts can be longer than their column, so they wrap and stretch the line; the
        // rules drawn below stretch as well, so that the frame reaches the bottom of a taller
        // line.
        Item& it =
            c == 2 || c == 3
                ? d.memo(S("pp_") + ime, lijevo(c) + 0.5, 0.5, kSirine[size_t(c)] - 1, 3.5)
                      .setWordWrap()
                      .setStretch()
                : d.label(S("pp_") + ime, lijevo(c) + 0.3, 0.5, kSirine[size_t(c)] - 0.8, 3.5);
        // The spelling of the field name does not matter, because the pipeline below puts it in
        // upper case before reading the column number.
        it.setField(c == 12 ? S("iznos13") : ime).setSize(6);
        if (c >= kPrviIznos || c == 0) it.setAlign(Align::Right);
        d.vline(S("ln_dv_%1").arg(c), lijevo(c), 0, 4.5).setStretch().setPen(0.1);
    }
    d.vline(S("ln_dv_kraj"), sirina, 0, 4.5).setStretch().setPen(0.1);
    d.hline(S("ln_d"), 0, 4.5, sirina).setStretch().setPen(0.1);

    // The running sums at the foot of every page but the last.
    Band& f = sr.footer;
    f.height = 11;
    natpisReda(f, S("lb_prijenos_p1"), 0.5, S("Prijenos na iduću stranicu:")).hiddenOnLastPage =
        true;
    redIznosa(f, S("ispis_p1_"), 0.5, 4, true);
    // On the last page the closing totals of the summary band take the place of the carried sums.
    for (int n = kPrviZbroj; n <= kZadnjiZbroj; ++n)
        rp.item(polje(S("ispis_p1_"), n))->hiddenOnLastPage = true;
    f.pageNumber(S("lb_stranica"), sirina - 50, 6, 50, 4, S("stranica {page} od {pages}"))
        .setSize(7)
        .setAlign(Align::Right);

    // The closing totals; the depreciation line (its caption above its
    // number, date, document and description) and the grand totals print
    // with the whole year only.
    Band& u = sr.summary;
    // Four rows fill the band: the totals at 0.5, the depreciation caption at 5.5, its values at
    // 10 and the grand totals at 15. The "_l_" in the label names is what IspisLabele matches, and
    // the prefixes "amrt_l_" and "svk_l_" are what bt_ispis_2Click hides.
    u.height = 20;
    u.hline(S("ln_u"), 0, 0, sirina);
    natpisReda(u, S("lb_ukupno"), 0.5, S("UKUPNO:"));
    redIznosa(u, S("zbr_l_"), 0.5, 4, true);
    natpisReda(u, S("lb_amortizacija"), 5.5, S("Amortizacija")).setBold(false);
    for (int n = 1; n <= 4; ++n)
        u.label(polje(S("amrt_l_"), n), lijevo(n - 1) + 0.3, 10, kSirine[size_t(n - 1)] - 0.6, 4)
            .setSize(6)
            .setAlign(n == 1 ? Align::Right : Align::Left);
    redIznosa(u, S("amrt_l_"), 10, 4, false);
    natpisReda(u, S("lb_sveukupno"), 15, S("SVEUKUPNO:"));
    redIznosa(u, S("svk_l_"), 15, 4, true);

    // Values are fetched when the report asks for them, so refilling redovi_ and setting the range
    // is enough for a new print. "Iznos5" in any case is cut to 5 and read from grid column 4. An
    // unknown field name, a column outside 1 to kStupci or a record out of range gives an empty
    // text.
    sr.pipeline = std::make_shared<report::Pipeline>(
        report::Pipeline::jit(0, 0, [this](int zapis, const QString& ime) -> QString {
            if (zapis < 0 || zapis >= int(redovi_.size())) return {};
            const QString i = ime.toUpper();
            if (!i.startsWith(u"IZNOS")) return {};
            bool ok = false;
            const int k = i.mid(5).toInt(&ok);
            if (!ok || k < 1 || k > kStupci) return {};
            const int red = redovi_[size_t(zapis)];
            // The grid keeps the date without its closing dot: "15.03.2024" prints as
            // "15.03.2024.".
            if (k == 2) return knjiga_.sg_1().cell(kDatum, red) + u'.';
            if (k - 1 >= kPrviIznos) return knjiga_.knjiga().displayText(k - 1, red);
            return knjiga_.sg_1().cell(k - 1, red);
        }));
    // A line without a number is not printed.
    sr.printsRecord = [this](int zapis) {
        return zapis >= 0 && zapis < int(redovi_.size()) &&
               !knjiga_.sg_1().cellView(0, redovi_[size_t(zapis)]).trimmed().isEmpty();
    };
    // Both ends of a page break hold the sums up to the page's last line.
    const auto prijenos = [this](const QString& prefiks, int zapis) {
        // Writes the sums into the labels of the given prefix while the pages are being laid out.
        // Both handlers below hold their own copy of this lambda, because the local one is gone
        // once the layout is built.
        const Prijenos p = PrijenosDo(zapis);
        for (int n = kPrviZbroj; n <= kZadnjiZbroj; ++n)
            obrasci_->setText(polje(prefiks, n), iznosTekst(p[size_t(n - kPrviZbroj)]));
    };
    sr.onPageStart = [prijenos](const report::PageInfo& p) {
        prijenos(S("ispis_p0_"), p.lastRecordBefore);
    };
    sr.onPageEnd = [prijenos](const report::PageInfo& p) {
        // A page without any record, such as one holding only the closing totals, keeps the sums
        // of the pages before it. If page 1 ends with record 24, its foot and the head of page 2
        // both show kumulativ_[25].
        prijenos(S("ispis_p1_"), p.lastRecord >= 0 ? p.lastRecord : p.lastRecordBefore);
    };
}

// The summary is a single tall title band with no records; its width of 180 is an A4 page's 210
// less the two margins of 15. The value labels start empty and SumaPuni fills them before each
// print.
void IspisKpi::napraviSumu() {
    suma_ = std::make_unique<report::Report>(S("rp_kpi_suma"));
    report::Report& rp = *suma_;
    rp.margins = {15, 15, 15, 15};
    report::SubReport& sr = rp.addSubReport(S("suma"));
    Band& b = sr.title;
    b.height = 200;
    const double sirina = 180;
    b.label(S("lb_suma_naslov"), 0, 0, sirina, 7, S("SUMARNI PREGLED KNJIGE PRIMITAKA I IZDATAKA"))
        .setBold()
        .setSize(12)
        .setAlign(Align::Center);
    b.label(S("kpi_rp_sm_naziv"), 0, 14, sirina, 5).setBold().setSize(10);
    b.label(S("kpi_rp_sm_djelatnost"), 0, 20, sirina, 5).setSize(9);
    b.label(S("kpi_rp_sm_adresa"), 0, 26, sirina, 5).setSize(9);
    b.label(S("lb_suma_oib"), 0, 32, 12, 5, S("OIB:")).setSize(9);
    b.label(S("kpi_rp_sm_oib"), 12, 32, 60, 5).setSize(9);
    b.label(S("lb_suma_razdoblje"), 0, 38, 22, 5, S("Razdoblje:")).setSize(9);
    b.label(S("kpi_rp_sm_razdoblje"), 22, 38, 40, 5).setSize(9);
    const struct {
        const char* oznaka;
        const char16_t* tekst;
    } redovi[] = {
        {nullptr, u"PRIMICI"},
        {"05", u"PRIMICI U GOTOVINI"},
        {"06", u"PRIMICI NA ŽIRO-RAČUN"},
        {"07", u"PRIMICI U NARAVI"},
        {"08", u"PDV U PRIMICIMA"},
        {"09", u"PRIMICI UKUPNO (5 + 6 + 7 - 8)"},
        {nullptr, u"IZDACI"},
        {"10", u"IZDACI U GOTOVINI"},
        {"11", u"IZDACI PUTEM ŽIRO-RAČUNA"},
        {"12", u"IZDACI U NARAVI"},
        {"12a", u"AMORTIZACIJA"},
        {"13", u"PDV U IZDACIMA"},
        {"14", u"IZDACI IZ člana 22 stavak 1. točke 1. i 5."},
        {"15", u"UKUPNO DOPUŠTENI IZDACI (10 + 11 + 12 - 13 - 14)"},
    };
    double y = 50;
    for (const auto& r : redovi) {
        const QString tekst = QString::fromUtf16(r.tekst);
        // A row without a mark is a group heading: it has no value label and takes 8 mm with the
        // space above it, against 6 mm for an amount row. From 50 the rows bring y to 138, and the
        // last closing line ends at 154, within the band's 200.
        if (!r.oznaka) {
            y += 2;
            b.label(S("lb_suma_") + tekst, 0, y, 100, 5, tekst).setBold().setSize(9);
            y += 6;
            continue;
        }
        const QString oznaka = QString::fromLatin1(r.oznaka);
        b.label(S("lb_suma_r_") + oznaka, 0, y, 10, 5, oznaka).setSize(9);
        b.label(S("lb_suma_t_") + oznaka, 12, y, 120, 5, tekst).setSize(9);
        // The mark becomes part of the label's name, so it must stay the one SumaPuni writes to,
        // "12a" for the depreciation included.
        b.label(S("kpi_rp_sm_") + oznaka, 135, y, 45, 5).setSize(9).setAlign(Align::Right);
        b.hline(S("ln_suma_") + oznaka, 0, y + 5, sirina).setPen(0.1);
        y += 6;
    }
    y += 4;
    b.label(S("lb_suma_oporez"), 0, y, 120, 5, S("OSNOVICA ZA OPOREZIVANJE")).setBold().setSize(9);
    b.label(S("kpi_rp_sm_oporez"), 135, y, 45, 5).setBold().setSize(9).setAlign(Align::Right);
    y += 7;
    b.label(S("lb_suma_doh"), 0, y, 120, 5, S("DOHODAK ILI GUBITAK")).setBold().setSize(9);
    b.label(S("kpi_rp_sm_doh"), 135, y, 45, 5).setBold().setSize(9).setAlign(Align::Right);
    rp.maxPages = 1;
}

void IspisKpi::bt_excelClick() {
    if (!knjiga_.knjigaOtvorena()) return;
    const QString put = knjiga_.ImeDirOdabranog(Tablica);
    const Grid& g = knjiga_.sg_1();
    sheets::Sheet list;
    list.name = S("KPI");
    // Starts at display row 0, so the heading rows are copied too, and lines hidden by a filter
    // are left out. Cells go over as display text, an amount as "12.500,00".
    for (int d = 0; d < g.displayRowCount(); ++d) {
        const int r = g.realRow(d);
        QStringList red;
        for (int c = 0; c < kStupci; ++c) red << knjiga_.knjiga().displayText(c, r);
        list.rows.push_back(red);
    }
    for (int c = 0; c < kStupci; ++c) list.colWidths.push_back(g.colWidth(c) / 7.0);
    try {
        // mkpath also succeeds when the folder is already there. The Error thrown here lands in
        // the handler below, so a missing folder and a failed write reach the user through the
        // same message.
        if (!QDir().mkpath(MapaKnjige()))
            throw Error(S("Mapa \"%1\" se ne može napraviti.").arg(MapaKnjige()));
        sheets::writeXlsx(put, list);
    } catch (const Error& e) {
        javi(S("Program nije mogao kreirati excel dokument.\r") + e.message());
        return;
    }
    javi(S("Sljedeći excel dokument je kreiran: \r") + put);
}

}  // namespace veltrano::kpi

/*
 * Builds the 2014 annual VAT page from one table of 61 rows, which supplies the texts, the amount
 * columns and the rates. Rows 1 to 48 become lines of the shared engine, while rows 51 to 61 form
 * a panel of their own with sums wired here. The page constructor turns the row texts into label
 * controls, and the print reads those labels and the amounts back by name into a text file for the
 * report. OpisPdvk2014 ties the table, the document, the export and the print together, and the
 * registration function adds the result to the window.
 */
#include "forms/vat/pdvk_2014/pdvk_2014.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

#include "forms/vat/pdv_ispis.h"
#include "forms/vat/pdv_stari.h"
#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pdv_xml.h"
#include "platform/base/error.h"
#include "platform/report/report.h"

namespace veltrano {
namespace vat {
namespace {

using S = QString;
using K = ControlKind;

// The table numbers the base of row N as 500 + N and its tax as 600 + N.
constexpr int kOsnovica = 500;
constexpr int kPorez = 600;
// Field 561, the base column of row 61. It holds a text and not an amount, so the amount helpers
// below leave it out.
constexpr int kDatumDjelatnosti = kOsnovica + 61;
// The date picker that fills the read-only text of row 61. Its name lies outside the two numbered
// series.
const QString kDatumDjelatnostiBiraj = QStringLiteral("dt_pdvk_5_61");
const QString kNacin = QStringLiteral("rgAutomat_pdvk_2014");

// What a row holds beside its texts.
enum class Iznosi { Nista, Osnovica, Porez, Oba, Datum };

// A row of the form: its four text columns (a section's numeral, or the whole
// text of row 1; the line number or the section's text; the line text or a
// sub-line's number; a sub-line's text), its amounts and its rate.
struct RedPdvk {
    const char* k1;
    const char* k2;
    const char* k3;
    const char* k4;
    // Decides which of the two numbers, 500 + N and 600 + N, the row gets at all.
    Iznosi iznosi;
    // In whole percent; 0 means that neither column is computed from the other.
    int stopa;
};

// clang-format off
const std::array<RedPdvk, kRedakaPdvk14> kRedci = {{
    {"OBRAČUN PDV-a U OBAVLJENIM TRANSAKCIJAMA DOBARA I USLUGA - UKUPNO (I. + II.)", "", "", "", Iznosi::Osnovica, 0},
    {"I.", "TRANSAKCIJE KOJE NE PODLIJEŽU OPOREZIVANJU I OSLOBOĐENE - UKUPNO (1.+2.+3.+4.+5.+6.+7.+8.+9.+10.)", "", "", Iznosi::Osnovica, 0},
    {"", "1.", "ISPORUKE U RH ZA KOJE PDV OBRAČUNAVA PRIMATELJ (tuzemni prijenos porezne obveze)", "", Iznosi::Osnovica, 0},
    {"", "2.", "ISPORUKE DOBARA OBAVLJENE U DRUGIM DRŽAVAMA ČLANICAMA", "", Iznosi::Osnovica, 0},
    {"", "3.", "ISPORUKE DOBARA UNUTAR EU", "", Iznosi::Osnovica, 0},
    {"", "4.", "OBAVLJENE USLUGE UNUTAR EU", "", Iznosi::Osnovica, 0},
    {"", "5.", "OBAVLJENE USLUGE OSOBAMA BEZ SJEDIŠTA U RH", "", Iznosi::Osnovica, 0},
    {"", "6.", "SASTAVLJANJE I POSTAVLJANJE DOBARA U DRUGOJ DRŽAVI ČLANICI EU", "", Iznosi::Osnovica, 0},
    {"", "7.", "ISPORUKE NOVIH PRIJEVOZNIH SREDSTAVA U EU", "", Iznosi::Osnovica, 0},
    {"", "8.", "TUZEMNE ISPORUKE", "", Iznosi::Osnovica, 0},
    {"", "9.", "IZVOZNE ISPORUKE", "", Iznosi::Osnovica, 0},
    {"", "10.", "OSTALA OSLOBOĐENJA", "", Iznosi::Osnovica, 0},
    {"II.", "OPOREZIVE TRANSAKCIJE - UKUPNO (1.+2.+3.+4.+5.+6.+7.+8.+9.+10.+11.+12.+13.+14.+15.)", "", "", Iznosi::Oba, 0},
    {"", "1.", "ISPORUKE DOBARA I USLUGA U RH PO STOPI 5%", "", Iznosi::Oba, 5},
    {"", "2.", "ISPORUKE DOBARA I USLUGA U RH PO STOPI 13%", "", Iznosi::Oba, 13},
    {"", "3.", "ISPORUKE DOBARA I USLUGA U RH PO STOPI 25%", "", Iznosi::Oba, 25},
    {"", "4.", "PRIMLJENE ISPORUKE U RH ZA KOJE PDV OBRAČUNAVA PRIMATELJ (tuzemni prijenos porezne obveze)", "", Iznosi::Oba, 0},
    {"", "5.", "STJECANJE DOBARA UNUTAR EU PO STOPI 5%", "", Iznosi::Oba, 5},
    {"", "6.", "STJECANJE DOBARA UNUTAR EU PO STOPI 13%", "", Iznosi::Oba, 13},
    {"", "7.", "STJECANJE DOBARA UNUTAR EU PO STOPI 25%", "", Iznosi::Oba, 25},
    {"", "8.", "PRIMLJENE USLUGE IZ EU PO STOPI 5%", "", Iznosi::Oba, 5},
    {"", "9.", "PRIMLJENE USLUGE IZ EU PO STOPI 13%", "", Iznosi::Oba, 13},
    {"", "10.", "PRIMLJENE USLUGE IZ EU PO STOPI 25%", "", Iznosi::Oba, 25},
    {"", "11.", "PRIMLJENE ISPORUKE DOBARA I USLUGA OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH PO STOPI 5%", "", Iznosi::Oba, 5},
    {"", "12.", "PRIMLJENE ISPORUKE DOBARA I USLUGA OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH PO STOPI 13%", "", Iznosi::Oba, 13},
    {"", "13.", "PRIMLJENE ISPORUKE DOBARA I USLUGA OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH PO STOPI 25%", "", Iznosi::Oba, 25},
    {"", "14.", "NAKNADNO OSLOBOĐENJE IZVOZA U OKVIRU OSOBNOG PUTNIČKOG PROMETA", "", Iznosi::Oba, 0},
    {"", "15.", "OBRAČUNANI PDV PRI UVOZU", "", Iznosi::Oba, 0},
    {"III.", "OBRAČUNANI PRETPOREZ - UKUPNO (1.+2.+3.+4.+5.+6.+7.+8.+9.+10.+11.+12.+13.+14.+15.)", "", "", Iznosi::Oba, 0},
    {"", "1.", "PRETPOREZ OD PRIMLJENIH ISPORUKA U TUZEMSTVU PO STOPI 5%", "", Iznosi::Oba, 5},
    {"", "2.", "PRETPOREZ OD PRIMLJENIH ISPORUKA U TUZEMSTVU PO STOPI 13%", "", Iznosi::Oba, 13},
    {"", "3.", "PRETPOREZ OD PRIMLJENIH ISPORUKA U TUZEMSTVU PO STOPI 25%", "", Iznosi::Oba, 25},
    {"", "4.", "PRETPOREZ OD PRIMLJENIH ISPORUKA U RH ZA KOJE PDV OBRAČUNAVA PRIMATELJ (tuzemni prijenos porezne obveze)", "", Iznosi::Oba, 0},
    {"", "5.", "PRETPOREZ OD STJECANJA DOBARA UNUTAR EU PO STOPI 5%", "", Iznosi::Oba, 5},
    {"", "6.", "PRETPOREZ OD STJECANJA DOBARA UNUTAR EU PO STOPI 13%", "", Iznosi::Oba, 13},
    {"", "7.", "PRETPOREZ OD STJECANJA DOBARA UNUTAR EU PO STOPI 25%", "", Iznosi::Oba, 25},
    {"", "8.", "PRETPOREZ OD PRIMLJENIH USLUGA IZ EU PO STOPI 5%", "", Iznosi::Oba, 5},
    {"", "9.", "PRETPOREZ OD PRIMLJENIH USLUGA IZ EU PO STOPI 13%", "", Iznosi::Oba, 13},
    {"", "10.", "PRETPOREZ OD PRIMLJENIH USLUGA IZ EU PO STOPI 25%", "", Iznosi::Oba, 25},
    {"", "11.", "PRETPOREZ OD PRIMLJENIH ISPORUKA DOBARA I USLUGA OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH PO STOPI 5%", "", Iznosi::Oba, 5},
    {"", "12.", "PRETPOREZ OD PRIMLJENIH ISPORUKA DOBARA I USLUGA OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH PO STOPI 13%", "", Iznosi::Oba, 13},
    {"", "13.", "PRETPOREZ OD PRIMLJENIH ISPORUKA DOBARA I USLUGA OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH PO STOPI 25%", "", Iznosi::Oba, 25},
    {"", "14.", "PRETPOREZ PRI UVOZU", "", Iznosi::Oba, 0},
    {"", "15.", "ISPRAVCI PRETPOREZA", "", Iznosi::Porez, 0},
    {"IV.", "OBVEZA PDV-a U OBRAČUNSKOM RAZDOBLJU: ZA UPLATU (II. - III.) ILI ZA POVRAT (III. - II.)", "", "", Iznosi::Porez, 0},
    {"V.", "PO PRETHODNOM OBRAČUNU: NEUPLAĆENI PDV DO DANA PODNOŠENJA OVE PRIJAVE - VIŠE UPLAĆENO - POREZNI KREDIT", "", "", Iznosi::Porez, 0},
    {"VI.", "UKUPNO RAZLIKA: ZA UPLATU/ZA POVRAT", "", "", Iznosi::Porez, 0},
    {"VII.", "IZNOS GODIŠNJEG RAZMJERNOG ODBITKA PRETPOREZA (%)", "", "", Iznosi::Osnovica, 0},
    {"", "", "", "", Iznosi::Nista, 0},
    {"VIII.", "OSTALI PODACI", "", "", Iznosi::Nista, 0},
    {"", "1.", "ZA ISPRAVAK PRETPOREZA (1.1.+1.2.+1.3.+1.4.+1.5.+1.6.)", "", Iznosi::Osnovica, 0},
    {"", "", "1.1.", "NABAVA NEKRETNINA", Iznosi::Osnovica, 0},
    {"", "", "1.2.", "PRODAJA NEKRETNINA", Iznosi::Osnovica, 0},
    {"", "", "1.3.", "NABAVA OSOBNIH AUTOMOBILA I OSTALIH SREDSTAVA ZA OSOBNI PRIJEVOZ", Iznosi::Osnovica, 0},
    {"", "", "1.4.", "PRODAJA OSOBNIH AUTOMOBILA I OSTALIH SREDSTAVA ZA OSOBNI PRIJEVOZ", Iznosi::Osnovica, 0},
    {"", "", "1.5.", "NABAVA OSTALE DUGOTRAJNE IMOVINE", Iznosi::Osnovica, 0},
    {"", "", "1.6.", "PRODAJA OSTALE DUGOTRAJNE IMOVINE", Iznosi::Osnovica, 0},
    {"", "2.", "OTUĐENJE/STJECANJE GOSPODARSKE CJELINE ILI POGONA", "", Iznosi::Osnovica, 0},
    {"", "3.", "OSNOVICA ZA VLASTITU POTROŠNJU ZA OSOBNA VOZILA NABAVLJENA DO 31.12.2009.", "", Iznosi::Osnovica, 0},
    {"", "", "KONTROLNI ZBROJ (1.+2.+3.)", "", Iznosi::Osnovica, 0},
    {"", "", "POČETAK ILI PRESTANAK OBAVLJANJA DJELATNOSTI", "", Iznosi::Datum, 0},
}};
// clang-format on

constexpr int kZadnjiRedakTablice = 48;  // VII.: the engine's lines end here
// Row numbers counted from 1. The array size has to match the count of values: a spare element
// would be 0, and the print uses row 0 as one that is not bold when it resets the columns.
constexpr std::array<int, 14> kPodebljani = {1, 2, 13, 29, 45, 46, 47, 48, 50, 51, 58, 59, 60, 61};

// Rows are counted from 1 as on the form, so row 1 is element 0. A number outside 1 to 61 makes
// at() throw; 0 does so too, since -1 turns into a huge size_t.
const RedPdvk& red(int n) {
    return kRedci.at(static_cast<size_t>(n - 1));
}

// False for the date of row 61, although that row does have a control in the base column's series.
bool imaOsnovicu(const RedPdvk& r) {
    return r.iznosi == Iznosi::Osnovica || r.iznosi == Iznosi::Oba;
}
bool imaPorez(const RedPdvk& r) {
    return r.iznosi == Iznosi::Porez || r.iznosi == Iznosi::Oba;
}

// The column k runs from 1 to 4 and is not checked. The literals hold Croatian letters, so they
// are decoded as UTF-8.
QString tekstStupca(const RedPdvk& r, int k) {
    const char* t[] = {r.k1, r.k2, r.k3, r.k4};
    return QString::fromUtf8(t[k - 1]);
}

// With k of 5 or 6 the same pattern gives the names of the base and tax fields, which is how the
// print rows reach all six columns with one loop.
QString imeTeksta(int k, int n) {
    return QStringLiteral("pdvk_%1_%2").arg(k).arg(n);
}

// The lines of the engine, rows 1 to 48: the mark is the section's numeral or
// the line's number, the text the rest of the row.
std::vector<RedakPdv> redciTablice() {
    // Row 15, for example, gives the mark "2.", its text, the fields 515 and 615 and the rate 13.
    // Row 44 has tax alone and gives 0 and 644.
    std::vector<RedakPdv> r;
    for (int n = 1; n <= kZadnjiRedakTablice; ++n) {
        const RedPdvk& p = red(n);
        // A numeral such as "II." in the first column marks a section, whose text is in the
        // second. An ordinary line has an empty first column, and its number and text lie one
        // column further right.
        const bool odjeljak = QByteArray(p.k1).endsWith('.');
        // Row 1 keeps its whole text in the first column and ends with a bracket, not a full stop,
        // so neither rule fits it. It gets an empty mark.
        const QString oznaka = n == 1     ? QString()
                               : odjeljak ? tekstStupca(p, 1)
                                          : tekstStupca(p, 2);
        const QString tekst = n == 1     ? tekstStupca(p, 1)
                              : odjeljak ? tekstStupca(p, 2)
                                         : tekstStupca(p, 3);
        // A field number of 0 stands for a column that the row does not have.
        r.push_back({oznaka, tekst, imaOsnovicu(p) ? kOsnovica + n : 0,
                     imaPorez(p) ? kPorez + n : 0, p.stopa});
    }
    return r;
}

// Part VIII: its amounts, then the start or end of the activity with the
// box that sends it to the XML.
FieldTable dioVIII(const TablicaPdv& t) {
    FieldTable f;
    // Rows 49 and 50 are passed over: the first is blank, and the second is the heading that the
    // panel carries as its title.
    for (int n = 51; n <= 60; ++n) {
        const RedPdvk& p = red(n);
        QStringList dijelovi;
        // The non-empty columns are joined by spaces, so row 52 reads "1.1. NABAVA NEKRETNINA" and
        // row 51 starts with "1.". The first column is empty in all of these rows.
        for (int k = 2; k <= 4; ++k)
            if (!tekstStupca(p, k).isEmpty()) dijelovi << tekstStupca(p, k);
        f.push_back({dijelovi.join(u' '), t.polje(kOsnovica + n), K::Amount});
    }
    // Read-only, because the text is written by the date picker in the next row and keeps the form
    // the page gives it.
    FieldRow datum{tekstStupca(red(61), 3), t.polje(kDatumDjelatnosti), K::Edit};
    datum.readOnly = true;
    f.push_back(datum);
    f.push_back({{}, kDatumDjelatnostiBiraj, K::Date});
    f.push_back(
        {{},
         t.polje(95),
         K::CheckBox,
         S("Uključeno - datum se prenosi u XML\r\nIsključeno - datum se ne prenosi u XML")});
    return f;
}

// Built at the first call and kept from then on. The 95 and the two 61s are the highest numbers of
// the three name series, not counts of controls: pdvk_5_44, for one, does not exist.
const StranicaPdv& stranica() {
    // clang-format off
    static const StranicaPdv s{8, S("ts_pdvk_14"), S("Obrazac PDV-K (2014)"),
                 {{S("pdvk_14_"), 95}, {S("pdvk_5_"), 61}, {S("pdvk_6_"), 61}}, {}, S("pkb"),
                 {S("PDVK_14_"), S("PDVK_5_"), S("PDVK_6_")}, S("PDVK_14"), S("Obrazac PDVK"),
                 std::nullopt, S("pdvk_14_1"), S("pdvk_14_2"), S("pdvk_14_3"), S("pdvk_14_18"),
                 std::nullopt};
    // clang-format on
    return s;
}

// Shared by clearing the amounts and by opening a document. The enum value serves as the index in
// the radio group, so the order of the two has to stay the same.
void nacinIskljucen(ControlRegistry& k) {
    k.get<RadioGroupControl>(kNacin).setItemIndex(static_cast<int>(NacinIzracuna::Iskljuceno));
}

// The text of a control as the print file shows it; empty when there is none.
QString tekstZaIspis(const ControlRegistry& k, const QString& ime) {
    const Control* c = k.find(ime);
    if (!c) return {};
    switch (c->kind()) {
        case K::Label:
            return static_cast<const LabelControl*>(c)->text();
        case K::Edit:
            return static_cast<const EditControl*>(c)->text();
        case K::Memo:
            return static_cast<const MemoControl*>(c)->text();
        case K::Amount:
            return static_cast<const AmountControl*>(c)->text();
        default:
            return {};
    }
}

const QString kPrekrizeno = QStringLiteral("XX XXX");
const QString kNijeMoguc = QStringLiteral("Greška. Ispis PDV-K nije moguć.");
const QString kPodizvjestaj = QStringLiteral("sr_pdvk_14");

QString stupacIspisa(int k) {
    return QStringLiteral("rp_pdvk_14_kol_%1").arg(k);
}

// The six columns of a record in bold or not, by the row of the record.
void podebljaj(report::Report& r, int red) {
    for (int k = 1; k <= 6; ++k)
        if (report::Item* i = r.item(stupacIspisa(k))) i->font.bold = PodebljanRedPdvk14(red);
}

// The print of the page: the header and footer labels as the monthly returns
// fill theirs, then the rows through the print file and its pipeline.
void ispisPdvk14(report::Report& r, const ControlRegistry& k) {
    static const IspisStarogPdv ispis{
        S("pdvk_14_"),
        S("pp_pdvk14_"),
        95,
        94,
        {S("lb_cb_pov_pdvk14"), S("lb_cb_pre_pdvk14"), S("lb_cb_ust_pdvk14")},
        {}};
    // The header and footer are filled before the checks below, so a failure further down leaves
    // them already written in the report.
    IspisPdvStari(r, k, ispis);
    report::SubReport* sr = r.subReport(kPodizvjestaj);
    if (!sr || !sr->pipeline) throw Error(kNijeMoguc);
    // Closed before the file name changes and opened again after it, so that the pipeline reads
    // the rows of this print.
    sr->pipeline->close();
    QString put;
    try {
        put = r.writeTabFile(QStringLiteral("ispis_pdvk14.txt"), RedciIspisaPdvk14(k));
    } catch (const Error&) {
        // The cause of a failed write is replaced by the page's own message, the same one that a
        // missing pipeline gives.
        throw Error(kNijeMoguc);
    }
    // Covers a write that reported no error and yet left no file.
    if (!QFileInfo::exists(put)) throw Error(kNijeMoguc);
    sr->pipeline->setFileName(put);
    sr->pipeline->open();
    // The number of the first record is taken from the pipeline and not assumed, because the bold
    // rows are counted from 1. If it were 0, record 12 would be row 13, the heading of part II.
    const int prvi = sr->pipeline->firstRecord();
    sr->onRecord = [&r, prvi](int zapis) { podebljaj(r, zapis - prvi + 1); };
    // Row 0 is not in the bold list, so this takes bold off the columns; dropping the callback
    // then keeps it from acting on a later print.
    r.afterPrint = [](report::Report& izvjestaj) {
        podebljaj(izvjestaj, 0);
        if (report::SubReport* s = izvjestaj.subReport(kPodizvjestaj)) s->onRecord = {};
    };
    // Shown last, when the file is written and the pipeline is open.
    sr->visible = true;
}

}  // namespace

// The table is built once, at the first call, and the reference stays valid until the program
// ends. The shared layout is made first and then altered, since part VIII takes its field names
// from the finished table.
const TablicaPdv& TablicaPdvk2014() {
    static const TablicaPdv t = [] {
        StariPdv s;
        s.prefix = S("pdvk_14_");
        // Maps the field numbers to names: 515 becomes "pdvk_5_15" and 615 "pdvk_6_15".
        s.nizovi = {{kOsnovica, S("pdvk_5_")}, {kPorez, S("pdvk_6_")}};
        s.naslov = S("Godišnja prijava poreza na dodanu vrijednost");
        s.stablo = S("pn_pdvk_14_");
        s.datum = S("dt_pdvk_14_90");
        s.obrisi = S("Button4");
        s.vrstaPovrata = 94;
        s.ispostavaPiseSifru = false;
        // The time alone rewrites the stamp too.
        s.vrijemeMijenjaOznaku = true;
        s.dioIIIZaseban = false;
        const S kuna = S(" (iznos u kunama i lipama)");
        s.vrijednostI = s.vrijednostII = s.vrijednostIII = S("VRIJEDNOST") + kuna;
        s.porezII = S("PDV PO STOPI 5%, 13% i 25%") + kuna;
        s.porezIII = S("PRETPOREZ") + kuna;
        s.redci = redciTablice();
        s.nacin = kNacin;
        s.oznakaIV = S("lb_pdv_IV_pdvk_14");
        s.podrucniUred = S("cb_pu_pdvk_14");
        s.ispostava = S("cb_pdvk_14_ispostava");
        s.godina = S("cb_godina_pdvk_14");
        s.mjeseci = S("cb_mjeseci_pdvk_14");
        s.zastupnici = S("cb_pdvk_14_oib_zastupnik");
        TablicaPdv t = TablicaStarogPdv(s);
        // The highest field number, 600 + 61 = 661.
        t.brojPolja = kPorez + kRedakaPdvk14;
        // Fields 646 and 647, the tax column of lines V and VI. They follow 645, the line IV that
        // VI starts from.
        t.prethodnoV = kPorez + 46;
        t.razlikaVI = kPorez + 47;
        t.pocetnaGodina = S("2010.");
        // Choosing a year sets the period to the whole year, from 1 January to 31 December.
        t.godinaCijela = true;
        // The name ending in "4" goes to the panel inserted below, so the last panel moves on to
        // "5". Inserting before the end keeps it last.
        t.paneli.back().ime = s.stablo + S("5");
        t.paneli.insert(
            t.paneli.end() - 1,
            PanelStranice{S("IV. dio"),
                          s.stablo + S("4"),
                          {{S("OSTALI PODACI"), dioVIII(t), {S("VRIJEDNOST") + kuna}}}});
        return t;
    }();
    return t;
}

// The engine is constructed first and sets up the fields of the table, so the sums and the date
// picker below can already look theirs up.
StranicaPdvk2014::StranicaPdvk2014(ControlRegistry& kontrole, QObject* parent)
    : StranicaRedaka(TablicaPdvk2014(), kontrole, parent) {
    // The row texts are controls of their own, which the print file reads.
    for (int n = 1; n <= kRedakaPdvk14; ++n)
        for (int k = 1; k <= 4; ++k) {
            const QString tekst = tekstStupca(red(n), k);
            // An empty text gets no control at all, so "pdvk_1_49" cannot be found and prints as
            // an empty cell.
            if (tekst.isEmpty()) continue;
            kontrole.addFields({{{}, imeTeksta(k, n), K::Label}});
            kontrole.get<LabelControl>(imeTeksta(k, n)).setText(tekst);
        }
    std::vector<int> ispravak;
    for (int n = 52; n <= 57; ++n) ispravak.push_back(kOsnovica + n);
    // These sums follow the typing. With 100 in 552 and 20 in 557, field 551 shows 120; with 3 in
    // 558 and 0,50 in 559, the check sum in 560 shows 123,50.
    zbrajaj(ispravak, kOsnovica + 51);
    zbrajaj({kOsnovica + 51, kOsnovica + 58, kOsnovica + 59}, kOsnovica + 60);
    auto& datum = kontrole.get<DateControl>(kDatumDjelatnostiBiraj);
    // The callback holds the page and the date control by address, so both have to be alive
    // whenever the date changes.
    datum.setOnChange([this, &datum] {
        // An invalid date leaves the last text in place. The text is in the ISO form, such as
        // 2014-07-01.
        if (datum.date().isValid())
            tekst(kDatumDjelatnosti).setText(datum.date().toString(QStringLiteral("yyyy-MM-dd")));
    });
}

// Computes the same two sums as the constructor wires up, but in one go. Field 551 has to be set
// first, because the check sum reads it back.
void StranicaPdvk2014::zbrojDijelaVIII() {
    long double ispravak = 0;
    for (int n = 52; n <= 57; ++n) ispravak += iznos(kOsnovica + n).value();
    iznos(kOsnovica + 51).setValue(ispravak);
    iznos(kOsnovica + 60)
        .setValue(iznos(kOsnovica + 51).value() + iznos(kOsnovica + 58).value() +
                  iznos(kOsnovica + 59).value());
}

// Part VIII is not among the 48 rows handed to the engine, so its sums are added after those of
// the base class.
void StranicaPdvk2014::Zbrojevi() {
    StranicaRedaka::Zbrojevi();
    zbrojDijelaVIII();
}

// The mode goes first, so that no rate is applied while the columns are written, and it stays off
// afterwards.
void StranicaPdvk2014::obrisiIznose(ControlRegistry& kontrole) {
    nacinIskljucen(kontrole);
    for (const char* prefix : {"pdvk_5_", "pdvk_6_"})
        for (int n = 1; n <= kRedakaPdvk14; ++n)
            if (auto* a = kontrole.find<AmountControl>(QLatin1String(prefix) + QString::number(n)))
                a->setValue(0);
}

bool PodebljanRedPdvk14(int red) {
    return std::find(kPodebljani.begin(), kPodebljani.end(), red) != kPodebljani.end();
}

QList<QStringList> RedciIspisaPdvk14(const ControlRegistry& k) {
    QList<QStringList> redci;
    for (int n = 1; n <= kRedakaPdvk14; ++n) {
        QStringList polja;
        // Columns 1 to 4 are the labels and 5 and 6 the base and the tax. A cell is added even
        // when there is no control, so each row has six.
        for (int s = 1; s <= 6; ++s) polja << tekstZaIspis(k, imeTeksta(s, n));
        // Part I has no tax, III.15 to VI no base: the form crosses them out.
        if (n <= 12) polja[5] = kPrekrizeno;
        // The list counts from 0, so index 4 is column 5, the base, and index 5 the tax. Both
        // replace whatever was read from the controls.
        if (n >= 44 && n <= 47) polja[4] = kPrekrizeno;
        redci << polja;
    }
    return redci;
}

OpisStranice OpisPdvk2014() {
    OpisStranice o = opisStranicePdv(stranica());
    o.stavkaObrasca = QStringLiteral("PDV-K_2014");
    opisStarogPdv(o, TablicaPdvk2014(), S("fc_pdvk_2014_01"),
                  [](ControlRegistry& k) { return std::make_unique<StranicaPdvk2014>(k); });
    // An opened document's amounts are read as they were saved.
    o.dokument.prijeOtvaranja = [prije = o.dokument.prijeOtvaranja](ControlRegistry& k) {
        if (prije) prije(k);
        nacinIskljucen(k);
    };
    o.brisiIznose = &StranicaPdvk2014::obrisiIznose;
    o.xml = izvozPdv(Xml_pdvk_14, QStringLiteral("ObrazacPDVK/v7-0/ObrazacPDVK-v7-0.xsd"));
    o.ispis = ispisPdv(stranica(), S("pdvk_2014_01.txt"), ispisPdvk14);
    return o;
}

}  // namespace vat

void registriraj_pdvk_2014(RegistarObrazaca& r) {
    r.dodajStranicu(vat::kFormaPdv, vat::OpisPdvk2014());
}

}  // namespace veltrano

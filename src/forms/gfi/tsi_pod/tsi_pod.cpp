#include "forms/gfi/tsi_pod/tsi_pod.h"

#include <QFileInfo>
#include <array>

#include "common/datoteke.h"
#include "common/iznosi.h"
#include "common/klijent.h"
#include "common/okvir_obveznik.h"
#include "common/paths.h"
#include "common/razdvoji.h"
#include "common/zupanije.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/sheets/workbook.h"
#include "platform/sheets/xlsx_template.h"
#include "platform/text/text.h"

namespace veltrano::tsi {
namespace {

constexpr RedTsi kRedovi[Redaka] = {
    {0, u"I.", u"AOP oznaka", u"PODACI O PRIHODIMA I RASHODIMA"},
    {1, u"", u"01", u"Prihodi od prodaje u zemlji"},
    {2, u"", u"02", u"Prihodi od prodaje u inozemstvu"},
    {3, u"", u"03",
     u"Prihodi na temelju uporabe vlastitih proizvoda, robe i usluga za vlastite potrebe"},
    {4, u"", u"04", u"Prihodi od kompenzacija, subvencija i dotacija"},
    {5, u"", u"05", u"Prihodi od poslovnog najma nekretnina, postrojenja, opreme i sl."},
    {6, u"", u"06", u"Ostali prihodi"},
    {7, u"", u"07", u"Ukupni prihodi (AOP 01 + 02 + 03 + 04 + 05 + 06)"},
    {8, u"", u"08", u"Materijalni troškovi"},
    {9, u"", u"09", u"Nabavna vrijednost prodane trgovinske robe"},
    {10, u"", u"10", u"Ostali vanjski troškovi (troškovi usluga)"},
    {11, u"", u"11", u"Troškovi za osoblje (AOP 12 + 13)"},
    {12, u"a)", u"12", u"nadnice i plaće  (neto)"},
    {13, u"b)", u"13", u"troškovi poreza, prireza i doprinosa iz plaća i na plaće"},
    {14, u"", u"14", u"Naknade izdataka za zaposlene i naknade za članove uprave"},
    {15, u"", u"15", u"Amortizacija"},
    {16, u"", u"16", u"Ostali troškovi poslovanja (nematerijalni)"},
    {17, u"", u"17", u"Financijski, izvanredni i ostali nenavedeni rashodi"},
    {18, u"", u"18", u"Ukupni rashodi (AOP 08 + 09 + 10 + 11 + 14 + 15 + 16 + 17)"},
    {19, u"", u"19", u"Porez na dobit"},
    {20, u"", u"20", u"Ostali porezi koji nisu iskazani u prethodnim pozicijama"},
    {21, u"II.", u"AOP oznaka", u"NEKI PODACI O STANJU IMOVINE I OBVEZA"},
    {22, u"", u"21", u"Zalihe (AOP 22 + 23 + 24 + 25)"},
    {23, u"a)", u"22", u"sirovine i materijal"},
    {24, u"b)", u"23", u"proizvodnja u tijeku (nedovršena proizvodnja i poluproizvodi)"},
    {25, u"c)", u"24", u"trgovinska roba"},
    {26, u"d)", u"25", u"gotovi proizvodi"},
    {27, u"", u"26", u"Novčana sredstva na računima i u blagajni"},
    {28, u"", u"27", u"Potraživanja od kupaca"},
    {29, u"", u"28", u"Obveze prema dobavljačima"},
    {30, u"III.", u"AOP oznaka", u"DODATNI PODACI"},
    {31, u"", u"29", u"Broj mjeseci poslovanja"},
    {32, u"", u"30", u"Oznaka veličine poduzetnika"},
    {33, u"", u"31", u"Oznaka vlasništva"},
    {34, u"", u"32", u"Prosječan broj zaposlenih na temelju stanja krajem tromjesečja (puni broj)"},
    {35, u"", u"33", u"Prosječan broj zaposlenih na temelju sati rada (puni broj)"},
    {36, u"", u"34", u"Obrač. porez na dod. vrijed. u obavljenim isporukama dobara i usluga"},
    {37, u"", u"35", u"Obračunani pretporez u primljenim isporukama dobara i usluga"},
    {38, u"", u"36", u"Obračunane obveze za posebne poreze (trošarine)"},
    {39, u"", u"37", u"Potraživanja za posebne poreze (povrat trošarine)"},
    {40, u"", u"38",
     u"Vrijednost ostvarenih investicija u dugotrajnu imovinu (AOP 39 + 40 + 41 + 42 + 44 + 45)"},
    {41, u"a)", u"39", u"stambene zgrade"},
    {42, u"b)", u"40", u"ostale građevine i zgrade"},
    {43, u"c)", u"41", u"domaća oprema i njezina montaža (ukupno)"},
    {44, u"d)", u"42", u"uvozna oprema i njezina montaža (ukupno)"},
    {45, u"-", u"43", u"u tome: osobni automobili"},
    {46, u"e)", u"44", u"ostala materijalna dugotrajna imovina"},
    {47, u"f)", u"45", u"nematerijalna dugotrajna imovina"},
};

// The code lists of rows 32 and 33 and the meaning shown in column 6.
struct Sifra {
    const char16_t* sifra;
    const char16_t* znacenje;
};
constexpr Sifra kVelicine[] = {
    {u"1", u"Mali poduzetnik"}, {u"2", u"Srednje veliki poduzetnik"}, {u"3", u"Veliki poduzetnik"}};
constexpr Sifra kVlasnistva[] = {
    {u"11", u"Državno vlasništvo (javno, komunalno i slično)"},
    {u"12", u"Državno u procesu pretvorbe"},
    {u"13", u"Državno, pretvorba još nije započela"},
    {u"21", u"Privatno od osnivanja"},
    {u"22", u"Privatno nakon pretvorbe"},
    {u"31", u"Zadružno vlasništvo (zadruge)"},
    {u"41", u"Mješovito vlasništvo s preko 50% privatnog kapitala"},
    {u"42", u"Mješovito vlasništvo s preko 50% državnog kapitala"},
};

template <size_t N>
QStringList sifre(const Sifra (&s)[N]) {
    QStringList out;
    for (const Sifra& x : s) out << QString::fromUtf16(x.sifra);
    return out;
}

template <size_t N>
QString znacenje(const Sifra (&s)[N], const QString& sifra) {
    for (const Sifra& x : s)
        if (sifra == x.sifra) return QString::fromUtf16(x.znacenje);
    return {};
}

// The header fields: limit, digits only.
struct Polje {
    int duljina;
    bool znamenke;
};
constexpr Polje kPolja[15] = {{8, true},   {11, true},  {0, false}, {5, true}, {25, false},
                              {40, false}, {7, false},  {4, true},  {0, true}, {3, true},
                              {40, false}, {40, false}, {0, true},  {0, true}, {100, false}};

constexpr Rgb kSivo{0xEC, 0xE9, 0xD8};

QString imePolja(int n) {
    return QStringLiteral("ed_tsi_pod_%1").arg(n);
}

// A figure as the table keeps it: the whole number, or the number as typed
// when it has decimals.
QString brojTekst(long double v) {
    if (v == static_cast<long double>(static_cast<qint64>(v)))
        return QString::number(static_cast<qint64>(v));
    return formatFloat(double(v), QStringLiteral("%g"));
}

// A figure of a document or a workbook: "." dropped and read as a number; a
// text that is none, or a number beyond the amounts' limit, gives nothing.
std::optional<QString> broj(const QString& tekst) {
    QString t = tekst.trimmed();
    t.remove(u'.');
    if (t.isEmpty()) return QStringLiteral("0");
    long double v = 0;
    if (!TekstUBrojProvjera(t, v) || !IznosUGranicama(v)) return std::nullopt;
    return brojTekst(v);
}

long double vrijednost(const Grid& g, int stupac, int red) {
    return TekstUBroj(g.cell(stupac, red));
}

// Rows 32 and 33 hold codes, the others figures.
bool jeSifra(int red) {
    return red == RedVelicina || red == RedVlasnistvo;
}

QString porukaVerzija() {
    return QStringLiteral(
        "Obrazac kojeg želite otvoriti ne možete otvoriti u ovoj verziji programa.\r"
        "Otvorite ga u nekoj prijašnjoj verziji.");
}

QStringList citajLinije(const QString& put) {
    if (!QFileInfo(put).isFile()) throw Error(QStringLiteral("Dokument %1 ne postoji.").arg(put));
    return text::readCp1250Lines(put);
}

// A line's place in a message: the file and the line's number.
QString mjesto(const QString& put, int n) {
    return QStringLiteral("Dokument %1 je oštećen: redak %2").arg(QFileInfo(put).fileName()).arg(n);
}

// The rows of the statements that go into column 4: the table's row, the
// balance sheet's row in the text layout "v.10z", the line of "v.10s", the
// cell of the agency's workbook.
struct IzBilance {
    int red;
    int redBil;
    const char16_t* linija;
    const char16_t* celija;
};
constexpr IzBilance kIzBilance[] = {
    {23, 38, u"bila119", u"L45"},  {24, 39, u"bila121", u"L46"}, {25, 41, u"bila125", u"L48"},
    {26, 40, u"bila203", u"L47"},  {27, 60, u"bila29", u"L67"},  {28, 47, u"bila131", u"L54"},
    {29, 101, u"bila189", u"L98"},
};

// The header cells of the agency's TSI workbook, by field.
struct CelijaZaglavlja {
    int polje;
    const char16_t* celija;
};
constexpr CelijaZaglavlja kZaglavljeUvoz[] = {
    {1, u"B3"}, {2, u"E3"},  {3, u"B5"},   {4, u"B7"},   {5, u"B9"},   {6, u"B11"},  {8, u"H5"},
    {9, u"H7"}, {10, u"H9"}, {11, u"F66"}, {12, u"F68"}, {13, u"F70"}, {14, u"F72"}, {15, u"F74"},
};

// The header cells the export writes; the county (field 9) is not written.
constexpr CelijaZaglavlja kZaglavljeIzvoz[] = {
    {1, u"B3"}, {2, u"E3"},  {3, u"B5"},   {4, u"B7"},   {5, u"B9"},   {6, u"B11"},  {7, u"H3"},
    {8, u"H5"}, {10, u"H9"}, {11, u"F66"}, {12, u"F68"}, {13, u"F70"}, {14, u"F72"}, {15, u"F74"},
};

// The rows of figures of the TSI workbook's column H.
bool redRadneKnjige(int red) {
    return (red >= 1 && red <= 20) || (red >= 22 && red <= 29) || red == 31 ||
           (red >= 34 && red <= 47);
}

bool jeRadnaKnjiga(const QString& put) {
    const QString s = QFileInfo(put).suffix().toLower();
    return s == u"xls" || s == u"xlsx";
}

}  // namespace

std::span<const Zbroj> zbrojeviTsi() {
    static const std::array<Zbroj, 5> z = {{
        {7, {1, 2, 3, 4, 5, 6}},
        {11, {12, 13}},
        {18, {8, 9, 10, 11, 14, 15, 16, 17}},
        {22, {23, 24, 25, 26}},
        {40, {41, 42, 43, 44, 46, 47}},
    }};
    return z;
}

bool izvozTekuce(int red) {
    return (red >= 1 && red <= 6) || (red >= 8 && red <= 10) || (red >= 12 && red <= 17) ||
           red == 19 || red == 20 || (red >= 23 && red <= 29) || (red >= 31 && red <= 39) ||
           (red >= 41 && red <= 47);
}

bool izvozPrethodne(int red) {
    // The previous period has no size or ownership code.
    return izvozTekuce(red) && red != RedVelicina && red != RedVlasnistvo;
}

std::span<const RedTsi> redoviTsi() {
    return kRedovi;
}

bool jeNaslov(int red) {
    return red == 0 || red == 21 || red == 30;
}

bool jeRedPodataka(int red) {
    return red >= 1 && red < Redaka && !jeNaslov(red);
}

// --- The e-mail address ------------------------------------------------------

namespace {

bool atom(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
        return true;
    if (QStringView(u"!#$%&'*+-=?^_`{|}~").contains(c)) return true;
    // The upper half of the code page the address is written in.
    return u >= 128;
}

bool slovo(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool slovoIliZnamenka(QChar c) {
    return slovo(c) || (c >= u'0' && c <= u'9');
}

}  // namespace

bool emailValjan(const QString& adresa) {
    int stanje = 0;
    int oznaka = 0;
    for (const QChar c : adresa) {
        switch (stanje) {
            case 0:
            case 5:
                if (atom(c))
                    stanje = 1;
                else if (c == u'"')
                    stanje = 2;
                else
                    return false;
                break;
            case 1:
                if (c == u'@') {
                    stanje = 6;
                    oznaka = 1;
                } else if (c == u'.') {
                    stanje = 5;
                } else if (!atom(c)) {
                    return false;
                }
                break;
            case 2:
                if (c == u'\r') return false;
                if (c == u'"')
                    stanje = 4;
                else if (c == u'\\')
                    stanje = 3;
                break;
            case 3:
                stanje = 2;
                break;
            case 4:
                if (c == u'@') {
                    stanje = 6;
                    oznaka = 1;
                } else if (c == u'.') {
                    stanje = 5;
                } else {
                    return false;
                }
                break;
            case 6:
                if (!slovo(c)) return false;
                stanje = 7;
                break;
            case 7:
                if (c == u'-') {
                    stanje = 8;
                } else if (c == u'.') {
                    stanje = 6;
                    ++oznaka;
                } else if (!slovoIliZnamenka(c)) {
                    return false;
                }
                break;
            case 8:
                if (slovoIliZnamenka(c))
                    stanje = 7;
                else if (c != u'-')
                    return false;
                break;
        }
    }
    return stanje == 7 && oznaka >= 2;
}

QStringList provjeraEmaila(const QString& adresa) {
    QStringList out;
    if (!adresa.contains(u'@'))
        out << QStringLiteral("Email adresa mora sadržavati ovaj znak \"@\".");
    if (!emailValjan(adresa)) out << QStringLiteral("Email adresa nije valjana");
    return out;
}

bool emailZnakDopusten(const QString& tekst) {
    for (const QChar c : tekst)
        if (QStringView(u",ŠŽšžĆČĐćčđ").contains(c)) return false;
    return true;
}

// --- Pickers ---------------------------------------------------------------------

QStringList opcineZupanije(const Grid& gradovi, const QString& broj) {
    QStringList out{QStringLiteral("Odaberite općinu ...")};
    const int b = broj.toInt();
    for (int r = gradovi.fixedRows(); r < gradovi.rowCount(); ++r)
        if (b > 0 && gradovi.cell(3, r).trimmed().toInt() == b)
            out << QString(gradovi.cell(0, r) + u'/' + gradovi.cell(1, r));
    return out;
}

QStringList djelatnostiFiltrirano(const Grid& nkd, const QString& dio, QStringList* sifre) {
    QStringList out{QStringLiteral("Odabrati djelatnost ...")};
    if (sifre) *sifre = QStringList{QString()};
    const Grid::FilterCondition uvjet{0, QString(u'*' + dio + u'*'), false};
    for (int r = nkd.fixedRows(); r < nkd.rowCount(); ++r) {
        if (!Grid::matches(nkd.cell(0, r), uvjet)) continue;
        out << nkd.cell(0, r);
        if (sifre) *sifre << nkd.cell(1, r);
    }
    return out;
}

// --- The window's engine -------------------------------------------------------------

TsiPod::TsiPod(ControlRegistry& kontrole, QObject* parent) : QObject(parent), kontrole_(kontrole) {
    napraviPolja();
    napraviTablicu();
    gradovi_ = std::make_unique<Grid>(4, 1);
    nkd_ = std::make_unique<Grid>(2, 1);
    // Without the tables the pickers offer nothing; the fields still take
    // what the user types.
    for (const auto& [grid, ime] :
         {std::pair{gradovi_.get(), u"gradoviGrid.txt"}, std::pair{nkd_.get(), u"NKDGrid.txt"}}) {
        try {
            GridDatoteka::load(
                *grid, paths::MapaPrograma() + QStringLiteral("VK/") + QString::fromUtf16(ime));
        } catch (const Error&) {
        }
    }
    napraviOdabire();
}

TsiPod::~TsiPod() = default;

EditControl& TsiPod::polje(int n) {
    return kontrole_.get<EditControl>(imePolja(n));
}
ComboControl& TsiPod::cb_godina() {
    return kontrole_.get<ComboControl>(QStringLiteral("cb_godina"));
}
ComboControl& TsiPod::cb_mjesec() {
    return kontrole_.get<ComboControl>(QStringLiteral("cb_mjesec"));
}
ComboControl& TsiPod::cb_kd_zupa() {
    return kontrole_.get<ComboControl>(QStringLiteral("cb_kd_zupa"));
}
ComboControl& TsiPod::cb_kd_grad() {
    return kontrole_.get<ComboControl>(QStringLiteral("cb_kd_grad"));
}
ComboControl& TsiPod::cb_tz_stopa_djelatnosti_filter() {
    return kontrole_.get<ComboControl>(QStringLiteral("cb_tz_stopa_djelatnosti_filter"));
}
CheckBoxControl& TsiPod::cb_tz_stopa_djelatnost() {
    return kontrole_.get<CheckBoxControl>(QStringLiteral("cb_tz_stopa_djelatnost"));
}
EditControl& TsiPod::ed_tz_djelatnost() {
    return kontrole_.get<EditControl>(QStringLiteral("ed_tz_djelatnost"));
}
RadioGroupControl& TsiPod::rg_odabir_uvoz() {
    return kontrole_.get<RadioGroupControl>(QStringLiteral("rg_odabir_uvoz"));
}
RadioGroupControl& TsiPod::rg_uvoz() {
    return kontrole_.get<RadioGroupControl>(QStringLiteral("rg_uvoz"));
}

void TsiPod::napraviPolja() {
    for (int n = 1; n <= 15; ++n) {
        EditControl& e = kontrole_.add<EditControl>(imePolja(n));
        e.setMaxLength(kPolja[n - 1].duljina);
        e.setNumbersOnly(kPolja[n - 1].znamenke);
        const int polje = n;
        e.setOnExit([this, polje] {
            for (const QString& p : izlazIzPolja(polje)) Q_EMIT poruka(p);
        });
    }
    polje(7).setTypingRule([](const QString& t) {
        for (const QChar c : t)
            if (!c.isDigit() && c != u'-') return false;
        return true;
    });
    polje(15).setTypingRule(emailZnakDopusten);

    ComboControl& godina = kontrole_.add<ComboControl>(QStringLiteral("cb_godina"));
    QStringList godine{QStringLiteral("godina")};
    for (int g : Godine(2011)) godine << QString::number(g);
    godina.setItems(godine);
    godina.setItemIndex(0);
    ComboControl& mjesec = kontrole_.add<ComboControl>(QStringLiteral("cb_mjesec"));
    mjesec.setItems(QStringList{QStringLiteral("mjesec"), QStringLiteral("03"),
                                QStringLiteral("06"), QStringLiteral("09")});
    mjesec.setItemIndex(0);
    mjesec.setOnChange([this] { cb_mjesecChange(); });

    RadioGroupControl& odabir = kontrole_.add<RadioGroupControl>(QStringLiteral("rg_odabir_uvoz"));
    odabir.setItems({QStringLiteral("POD-BIL "), QStringLiteral("TSI-POD")});
    odabir.setItemIndex(0);
    RadioGroupControl& izvor = kontrole_.add<RadioGroupControl>(QStringLiteral("rg_uvoz"));
    izvor.setItems({QStringLiteral("Veltrano (*.gfi)"), QStringLiteral("FINA (*.xls)")});
    izvor.setItemIndex(0);
    odabir.setOnChange([&izvor, &odabir] {
        izvor.setItems({odabir.itemIndex() == 1 ? QStringLiteral("Veltrano (*.tsi)")
                                                : QStringLiteral("Veltrano (*.gfi)"),
                        QStringLiteral("FINA (*.xls)")});
        izvor.setItemIndex(0);
    });
}

void TsiPod::napraviOdabire() {
    ComboControl& zupa = kontrole_.add<ComboControl>(QStringLiteral("cb_kd_zupa"));
    QStringList z{QStringLiteral("Odaberite županiju ...")};
    z << ZupanijeSaSifrom();
    zupa.setItems(z);
    zupa.setItemIndex(0);
    zupa.setOnChange([this] { cb_kd_zupaChange(); });
    ComboControl& grad = kontrole_.add<ComboControl>(QStringLiteral("cb_kd_grad"));
    grad.setItems(QStringList{QStringLiteral("Odaberite općinu ...")});
    grad.setItemIndex(0);
    grad.setOnChange([this] { cb_kd_gradChange(); });

    kontrole_.add<EditControl>(QStringLiteral("ed_tz_djelatnost")).setOnChange([this] {
        cb_tz_stopa_djelatnost().setChecked(false);
    });
    kontrole_.add<CheckBoxControl>(QStringLiteral("cb_tz_stopa_djelatnost")).setOnChange([this] {
        if (cb_tz_stopa_djelatnost().checked()) filtrirajDjelatnosti();
    });
    ComboControl& djelatnosti =
        kontrole_.add<ComboControl>(QStringLiteral("cb_tz_stopa_djelatnosti_filter"));
    djelatnosti.setOnChange([this] { cb_tz_stopa_djelatnosti_filterChange(); });
}

void TsiPod::napraviTablicu() {
    GridControl& gc = kontrole_.add<GridControl>(QStringLiteral("sg_podaci"));
    Grid& g = gc.grid();
    g.setColCount(Stupaca);
    g.setRowCount(Redaka);
    g.setFixedCols(4);
    g.setFixedRows(0);
    podaci_ = std::make_unique<SheetGrid>(g, QStringLiteral("TSI-POD"));
    for (const RedTsi& r : kRedovi) {
        const QString oznaka = QString::fromUtf16(r.oznaka);
        g.setCell(jeNaslov(r.red) ? 0 : 1, r.red, oznaka);
        g.setCell(2, r.red, QString::fromUtf16(r.tekst));
        g.setCell(3, r.red, QString::fromUtf16(r.aop));
    }
    for (int red : {0, 30}) {
        g.setCell(4, red, QStringLiteral("Isto razdoblje prethodne godine"));
        g.setCell(5, red, QStringLiteral("Tekuće razdoblje"));
    }
    g.setCell(4, 21, QStringLiteral("Stanje 1.1. tekuće godine"));
    g.setCell(5, 21, QStringLiteral("Stanje na kraju tekućeg razdoblja"));

    std::vector<CellRule> pravila;
    pravila.push_back({.range = {0, 0, Stupaca - 1, Redaka - 1}, .canEdit = false});
    // Whole-number figures in both period columns, "%.0n" shown.
    for (int red = 1; red < Redaka; ++red) {
        if (jeNaslov(red) || jeSifra(red)) continue;
        const bool zbroj = red == 7 || red == 18 || red == 22 || red == 40;
        pravila.push_back({.range = {4, red, 5, red},
                           .canEdit = !zbroj,
                           .editor = CellEditor::Digits,
                           .align = CellAlign::Right,
                           .displayFormat = QStringLiteral("%.0n")});
    }
    pravila.push_back({.range = CellRange::cell(5, RedVelicina),
                       .canEdit = true,
                       .editor = CellEditor::List,
                       .items = sifre(kVelicine)});
    pravila.push_back({.range = CellRange::cell(5, RedVlasnistvo),
                       .canEdit = true,
                       .editor = CellEditor::List,
                       .items = sifre(kVlasnistva)});
    pravila.push_back({.range = {4, RedVelicina, 4, RedVlasnistvo}, .background = kSivo});
    for (int red : {0, 7, 18, 21, 30, 40}) {
        CellRule r{.range = CellRange::rows(red, red), .bold = true};
        if (red != 0) r.background = kSivo;
        pravila.push_back(r);
    }
    pravila.push_back({.range = {3, 0, 3, Redaka - 1}, .align = CellAlign::Center});
    for (int red : {0, 21, 30})
        pravila.push_back({.range = {4, red, 5, red}, .align = CellAlign::Center});
    podaci_->setRules(std::move(pravila));
    podaci_->setOnValidate([this](int c, int r, QString& v) { return validirajCeliju(c, r, v); });
}

bool TsiPod::validirajCeliju(int stupac, int red, QString& vrijednost) {
    Grid& g = grid();
    if (stupac == Tekuca && red == RedVelicina) {
        g.setCell(Znacenje, red, znacenje(kVelicine, vrijednost));
    } else if (stupac == Tekuca && red == RedVlasnistvo) {
        g.setCell(Znacenje, red, znacenje(kVlasnistva, vrijednost));
    } else if (stupac == Prethodna || stupac == Tekuca) {
        g.setCell(stupac, red, vrijednost);
        izracunajZbrojeve(stupac, red);
    }
    return true;
}

void TsiPod::izracunajZbrojeve(int stupac, int red) {
    Grid& g = grid();
    const auto zbroji = [&](const Zbroj& z) {
        long double s = 0;
        for (int r : z.redovi) s += vrijednost(g, stupac, r);
        g.setCell(stupac, z.red, brojTekst(s));
    };
    const auto z = zbrojeviTsi();
    if (red >= 1 && red <= 6) zbroji(z[0]);
    if ((red >= 8 && red <= 10) || (red >= 12 && red <= 17)) {
        zbroji(z[1]);
        zbroji(z[2]);
    }
    if (red >= 23 && red <= 26) zbroji(z[3]);
    if ((red >= 41 && red <= 44) || red == 46 || red == 47) zbroji(z[4]);
}

void TsiPod::sviZbrojevi() {
    for (int stupac : {Prethodna, Tekuca})
        for (int red : {1, 8, 23, 41}) izracunajZbrojeve(stupac, red);
}

QStringList TsiPod::izlazIzPolja(int n) {
    EditControl& e = polje(n);
    const QString t = e.text();
    if (t.isEmpty()) return {};
    switch (n) {
        case 1:
            if (t.size() >= 5 && t.size() <= 7) e.setText(QString(8 - t.size(), u'0') + t);
            return {};
        case 2:
            if (t.size() != 11) {
                e.setText(t.left(11));
                return {QStringLiteral("OIB nema 11 znakova.")};
            }
            return {};
        case 4: {
            const int pbr = t.toInt();
            if (pbr < 10000 || pbr > 60000)
                return {
                    QStringLiteral("Poštanski broj treba biti veći od 10000 i manji od 60000!")};
            return {};
        }
        case 8:
            if (t.size() < 4) return {QStringLiteral("Šifra djelatnosti ima 4 znamenke.")};
            return {};
        case 15:
            return provjeraEmaila(t);
        default:
            return {};
    }
}

void TsiPod::cb_mjesecChange() {
    if (cb_mjesec().itemIndex() <= 0 || cb_godina().itemIndex() <= 0) return;
    polje(7).setText(cb_godina().text() + u'-' + cb_mjesec().text());
}

void TsiPod::cb_kd_zupaChange() {
    const QString t = cb_kd_zupa().text();
    const qsizetype kosa = t.lastIndexOf(u'/');
    if (cb_kd_zupa().itemIndex() <= 0 || kosa < 0) return;
    QString broj = t.mid(kosa + 1);
    if (broj.size() == 1) broj.prepend(u'0');
    polje(9).setText(broj);
    const QStringList opcine = opcineZupanije(*gradovi_, broj);
    cb_kd_grad().setItems(opcine);
    cb_kd_grad().setItemIndex(0);
}

void TsiPod::cb_kd_gradChange() {
    const QString t = cb_kd_grad().text();
    const qsizetype kosa = t.lastIndexOf(u'/');
    if (cb_kd_grad().itemIndex() <= 0 || kosa < 0) return;
    polje(10).setText(t.mid(kosa + 1).rightJustified(3, u'0'));
}

void TsiPod::filtrirajDjelatnosti() {
    const QStringList d =
        djelatnostiFiltrirano(*nkd_, ed_tz_djelatnost().text(), &sifreDjelatnosti_);
    cb_tz_stopa_djelatnosti_filter().setItems(d);
    cb_tz_stopa_djelatnosti_filter().setItemIndex(0);
}

void TsiPod::cb_tz_stopa_djelatnosti_filterChange() {
    ComboControl& c = cb_tz_stopa_djelatnosti_filter();
    const int i = c.itemIndex();
    if (i <= 0 || i >= sifreDjelatnosti_.size()) return;
    polje(8).setText(sifreDjelatnosti_[i]);
    c.setHint(c.text());
}

void TsiPod::bt_noviClick() {
    Grid& g = grid();
    g.beginUpdate();
    for (int red = 1; red < Redaka; ++red) {
        if (jeNaslov(red)) continue;
        for (int c = Prethodna; c <= Znacenje; ++c) g.setCell(c, red, QString());
    }
    g.endUpdate();
    for (int n = 1; n <= 15; ++n) polje(n).setText(QString());
}

void TsiPod::bt_tek_prethodnaClick() {
    Grid& g = grid();
    g.beginUpdate();
    for (int red = 1; red < Redaka; ++red) {
        if (jeNaslov(red) || jeSifra(red)) continue;
        g.setCell(Prethodna, red, g.cell(Tekuca, red));
        g.setCell(Tekuca, red, QString());
    }
    g.endUpdate();
}

QStringList TsiPod::linijeDokumenta() const {
    const Grid& g = podaci_->grid();
    QStringList l{QStringLiteral("11")};
    for (int red = 1; red < Redaka; ++red) {
        if (jeNaslov(red)) continue;
        for (int c : {Prethodna, Tekuca}) {
            const QString t = g.cell(c, red);
            if (t.isEmpty() || t == u"0") continue;
            l << QStringLiteral("sg_podaci/%1/%2/%3/%4").arg(g.cell(3, red)).arg(c).arg(red).arg(t);
        }
    }
    for (int n = 1; n <= 15; ++n) {
        const QString t = kontrole_.get<EditControl>(imePolja(n)).text();
        l << imePolja(n) + u'|' + (t.isEmpty() ? QStringLiteral("0") : t);
    }
    return l;
}

void TsiPod::spremi(const QString& put) const {
    text::writeCp1250Lines(put, linijeDokumenta());
}

namespace {

struct ProcitanTsi {
    bool prazan = false;  // a document of 2010: nothing is read
    std::vector<std::pair<int, QString>> polja;
    struct Celija {
        int stupac, red;
        QString tekst;
    };
    std::vector<Celija> celije;
};

// Reads a ".tsi" whole before anything is applied; throws veltrano::Error
// naming the line that cannot be read.
ProcitanTsi citajTsi(const QString& put) {
    const QStringList l = citajLinije(put);
    ProcitanTsi out;
    const QString prvi = l.value(0);
    if (prvi != u"11") {
        if (prvi.contains(u"2010")) {
            out.prazan = true;
            return out;
        }
        throw Error(porukaVerzija());
    }
    for (qsizetype i = 1; i < l.size(); ++i) {
        const QString& linija = l[i];
        if (linija.startsWith(u"ed_tsi_pod_")) {
            const qsizetype crta = linija.indexOf(u'|');
            bool ok = false;
            const int n = linija.mid(11, crta < 0 ? -1 : crta - 11).toInt(&ok);
            if (crta < 0 || !ok || n < 1 || n > 15)
                throw Error(mjesto(put, int(i + 1)) +
                            QStringLiteral(" nije polje zaglavlja (ed_tsi_pod_1 do 15 i \"|\")."));
            const QString v = linija.mid(crta + 1);
            out.polja.emplace_back(n, v == u"0" ? QString() : v);
        } else if (linija.startsWith(u"sg_podaci")) {
            QStringList d;
            RazdvojiUListu(QStringLiteral("/"), linija, d);
            bool okS = false, okR = false;
            const int stupac = d.value(2).toInt(&okS);
            const int red = d.value(3).toInt(&okR);
            if (d.size() < 5 || !okS || !okR || (stupac != Prethodna && stupac != Tekuca) ||
                !jeRedPodataka(red))
                throw Error(mjesto(put, int(i + 1)) +
                            QStringLiteral(" nema tablicu, AOP, stupac 4 ili 5, redak tablice i "
                                           "vrijednost."));
            if (jeSifra(red)) {
                out.celije.push_back({stupac, red, d[4]});
                continue;
            }
            const std::optional<QString> v = broj(d[4]);
            if (!v)
                throw Error(mjesto(put, int(i + 1)) +
                            QStringLiteral(": \"%1\" nije broj.").arg(d[4]));
            out.celije.push_back({stupac, red, *v});
        }
    }
    return out;
}

}  // namespace

void TsiPod::otvori(const QString& put) {
    const ProcitanTsi d = citajTsi(put);
    bt_noviClick();
    Grid& g = grid();
    g.beginUpdate();
    for (const auto& c : d.celije) g.setCell(c.stupac, c.red, c.tekst);
    for (int red : {RedVelicina, RedVlasnistvo}) {
        const QString s = g.cell(Tekuca, red);
        g.setCell(Znacenje, red,
                  red == RedVelicina ? znacenje(kVelicine, s) : znacenje(kVlasnistva, s));
    }
    g.endUpdate();
    for (const auto& [n, v] : d.polja) polje(n).setText(v);
}

void TsiPod::bt_bilancaClick(const QString& put) {
    std::vector<std::pair<int, QString>> upisi;
    QStringList losi;
    const auto uzmi = [&](int red, const QString& tekst) {
        if (const std::optional<QString> v = broj(tekst))
            upisi.emplace_back(red, *v);
        else
            losi << tekst;
    };
    if (jeRadnaKnjiga(put)) {
        const sheets::Workbook knjiga = sheets::Workbook::read(put);
        const sheets::ReadSheet* bilanca = knjiga.sheet(QStringLiteral("Bilanca"));
        if (!bilanca) throw Error(QStringLiteral("Krivi dokument"));
        for (const IzBilance& b : kIzBilance)
            uzmi(b.red, bilanca->cell(QString::fromUtf16(b.celija)));
    } else {
        const QStringList l = citajLinije(put);
        const QString prvi = l.value(0);
        if (prvi == u"11") {
            for (const QString& linija : l) {
                QStringList d;
                RazdvojiUListu(QStringLiteral("/"), linija, d);
                if (d.size() < 5 || d[0] != u"sg_bil" || d[2] != u"6") continue;
                for (const IzBilance& b : kIzBilance)
                    if (d[3] == QString::number(b.redBil)) uzmi(b.red, d[4]);
            }
        } else if (prvi.contains(u"2010")) {
            for (const QString& linija : l) {
                QStringList d;
                RazdvojiUListu(QStringLiteral(","), linija, d);
                if (d.size() != 2) continue;
                for (const IzBilance& b : kIzBilance)
                    if (d[0] == QString::fromUtf16(b.linija)) uzmi(b.red, d[1]);
            }
        } else {
            throw Error(QStringLiteral(
                "Obrazac kojeg želite otvoriti ne možete otvoriti u ovoj verziji programa."));
        }
    }
    Grid& g = grid();
    for (const auto& [red, v] : upisi) g.setCell(Prethodna, red, v);
    izracunajZbrojeve(Prethodna, 23);
    if (!losi.isEmpty())
        Q_EMIT poruka(QStringLiteral("Nisu uvezeni iznosi koji nisu brojevi: %1")
                          .arg(losi.join(QStringLiteral(", "))));
}

void TsiPod::bt_uvoz_prethodnaClick(const QString& put) {
    Grid& g = grid();
    if (jeRadnaKnjiga(put)) {
        const sheets::Workbook knjiga = sheets::Workbook::read(put);
        const sheets::ReadSheet* podaci = knjiga.sheet(QStringLiteral("Podaci"));
        if (!podaci) throw Error(QStringLiteral("Krivi dokument"));
        g.beginUpdate();
        for (int red = 1; red < Redaka; ++red)
            if (redRadneKnjige(red))
                g.setCell(Prethodna, red, podaci->cell(QStringLiteral("H%1").arg(red + 17)));
        g.endUpdate();
        for (const CelijaZaglavlja& z : kZaglavljeUvoz)
            polje(z.polje).setText(podaci->cell(QString::fromUtf16(z.celija)));
        // A workbook written by a program that does not calculate keeps no
        // sums of its own; the table's sums follow its figures.
        sviZbrojevi();
        return;
    }
    const ProcitanTsi d = citajTsi(put);
    g.beginUpdate();
    for (const auto& c : d.celije)
        if (c.stupac == Prethodna && !(c.red >= 21 && c.red <= 30) && !jeSifra(c.red))
            g.setCell(Prethodna, c.red, c.tekst);
    g.endUpdate();
}

void TsiPod::izvozi(const QString& predlozak, const QString& put) const {
    if (!QFileInfo(predlozak).isFile())
        throw Error(QStringLiteral("Program ne može pronaći dokument.\rDokument %1 se ne može "
                                   "otvoriti. Provjeriti nije li slučajno obrisan ili već "
                                   "otvoren pa ga treba zatvoriti.")
                        .arg(predlozak));
    sheets::XlsxTemplate knjiga = sheets::XlsxTemplate::open(predlozak);
    const QString list = QStringLiteral("Podaci");
    if (!knjiga.hasSheet(list) || !knjiga.hasSheet(QStringLiteral("RefStr")))
        throw Error(QStringLiteral("Predložak %1 nije radna knjiga TSI-POD-a: nema lista "
                                   "\"Podaci\" ili \"RefStr\".")
                        .arg(predlozak));
    const Grid& g = podaci_->grid();
    // A figure goes in as a number so that the workbook's sums take it; a
    // text that is none goes in as typed.
    const auto upisi = [&](QChar stupacKnjige, int stupac, int red) {
        QString t = g.cell(stupac, red).trimmed();
        t.remove(u'.');
        if (t.isEmpty()) return;
        const QString adresa = stupacKnjige + QString::number(red + kPomakRedaTsi);
        long double v = 0;
        if (TekstUBrojProvjera(t, v))
            knjiga.setNumber(list, adresa, double(v));
        else
            knjiga.setText(list, adresa, t);
    };
    for (int red = 1; red < Redaka; ++red) {
        if (izvozPrethodne(red)) upisi(u'G', Prethodna, red);
        if (izvozTekuce(red)) upisi(u'H', Tekuca, red);
    }
    for (const CelijaZaglavlja& z : kZaglavljeIzvoz)
        knjiga.setText(list, QString::fromUtf16(z.celija),
                       kontrole_.get<EditControl>(imePolja(z.polje)).text());
    knjiga.setActiveSheet(QStringLiteral("RefStr"));
    knjiga.save(put);
}

void TsiPod::klijentUZaglavlje(const TKlijent& k) {
    using S = TKlijent::Stupac;
    const std::pair<int, QString> stupci[] = {
        {1, k[S::MbJmbg]}, {2, k[S::Oib]},          {3, k[S::Naziv]},
        {4, k[S::Pbr]},    {5, k[S::Mjesto]},       {6, k[S::Ulica] + u' ' + k[S::Broj]},
        {15, k[S::Email]}, {10, k[S::SifraOpcine]}, {8, k[S::SifraDjelatnosti]},
    };
    for (const auto& [n, v] : stupci) polje(n).setText(v);
}

void TsiPod::servisUZaglavlje(const PodaciServisa& s) {
    polje(12).setText(s.voditelj);
    polje(13).setText(s.pozivni + s.telefon);
    polje(14).setText(s.pozivni + s.fax);
}

QString TsiPod::predlozeniNaziv(int redoslijed) const {
    return NazivDokumenta(QStringLiteral("Obrazac TSI-POD"),
                          kontrole_.get<EditControl>(imePolja(3)).text(),
                          kontrole_.get<EditControl>(imePolja(7)).text(), redoslijed);
}

}  // namespace veltrano::tsi

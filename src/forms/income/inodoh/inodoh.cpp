#include "forms/income/inodoh/inodoh.h"

#include <QDate>
#include <algorithm>

#include "common/iznosi.h"
#include "common/porezne_uprave.h"
#include "common/sifre/odabir_sifre.h"
#include "common/tablice/pretrage.h"
#include "common/urednik_unosa.h"
#include "forms/income/inodoh/inodoh_tekstovi.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/grid/grid.h"

namespace veltrano::inodoh {
namespace {

using S = QString;
using K = ControlKind;

const QString kGodina = QStringLiteral("2024");

// The rules of the receipts grid's cells, by row kind and columns; the
// merged cells of a recipient row take none.
struct PraviloStupca {
    bool primatelj;
    int od, doStupca;
    CellEditor editor;
    int duljina;
    CellAlign poravnanje;
    QStringList stavke = {};
    QString savjet = {};
    bool iznos = false;
};

const std::vector<PraviloStupca>& pravila() {
    static const std::vector<PraviloStupca> p = {
        {true, 1, 1, CellEditor::Plain, 0, CellAlign::Left},
        {true, 6, 6, CellEditor::Plain, 11, CellAlign::Center},
        {true, kStupacRezidentnosti, kStupacRezidentnosti, CellEditor::Plain, 5, CellAlign::Center},
        {true, 10, 10, CellEditor::Plain, 0, CellAlign::Center},
        {true, kStupacRacuna, kStupacRacuna, CellEditor::None, 0, CellAlign::Center},
        {false, 1, 5, CellEditor::Plain, 0, CellAlign::Left},
        {false, 2, 2, CellEditor::Plain, 5, CellAlign::Left, {}, savjetDrzave()},
        {false,
         4,
         4,
         CellEditor::Plain,
         0,
         CellAlign::Left,
         {},
         S("5-Oznaka primitka iz priloga Šifarnik INO-DOH")},
        {false,
         6,
         6,
         CellEditor::List,
         2,
         CellAlign::Left,
         {S("6"), S("10"), S("11"), S("12"), S("13"), S("14"), S("15"), S("16"), S("17"), S("18"),
          S("19"), S("20"), S("21"), S("22")},
         savjetOecd()},
        {false, 7, 11, CellEditor::Float, 0, CellAlign::Right, {}, {}, true},
        {false, 15, 16, CellEditor::Float, 0, CellAlign::Right, {}, {}, true},
        {false, 8, 8, CellEditor::Float, 0, CellAlign::Right, {}, fusnota(8), true},
        {false, 11, 11, CellEditor::Float, 0, CellAlign::Right, {}, fusnota(9), true},
        {false, 12, 13, CellEditor::List, 2, CellAlign::Center, {S("DA"), S("NE")}},
        {false, 12, 12, CellEditor::List, 2, CellAlign::Center, {S("DA"), S("NE")}, fusnota(10)},
        {false,
         14,
         14,
         CellEditor::List,
         0,
         CellAlign::Center,
         {S("I"), S("U")},
         S("I-izuzimanje\rU-uračunavanje")},
    };
    return p;
}

bool redPrimateljaJe(int row) {
    return row >= kPrviRed && (row - kPrviRed) % 2 == 0;
}

// The merges of a recipient row: the number over both rows, the name over
// five columns, the OIB and the residence over two, the tax number over
// three, the accounts over four.
constexpr int kSpojeviPrimatelja[][3] = {{0, 1, 2}, {1, 5, 1},  {6, 2, 1},
                                         {8, 2, 1}, {10, 3, 1}, {13, 4, 1}};

void pravilaStupaca(int col, int row, CellFormat& f) {
    if (row < kPrviRed) return;
    const bool primatelj = redPrimateljaJe(row);
    f.canEdit = false;
    f.editor = CellEditor::None;
    for (const PraviloStupca& p : pravila()) {
        if (p.primatelj != primatelj || col < p.od || col > p.doStupca) continue;
        f.canEdit = p.editor != CellEditor::None;
        f.editor = p.editor;
        f.maxLength = p.duljina;
        f.align = p.poravnanje;
        f.items = p.stavke;
        if (!p.savjet.isEmpty()) f.hint = p.savjet;
        f.displayFormat = p.iznos ? S("%.2n") : QString();
    }
}

}  // namespace

QString ob(int n) {
    return QStringLiteral("ob_") + QString::number(n);
}

PoljaPodnositelja podnositelj() {
    return PodnositeljOb();
}

ZaglavljeObveznika zaglavlje() {
    ZaglavljeObveznika z;
    z.obveznik = ObveznikOb();
    return z;
}

FieldTable Inodoh::poljaOsnovna() {
    const S savjetOsobe =
        S("Uključeno - Porezni obveznik/Ime i prezime\r\nIsključeno - Porezni obveznik/Naziv");
    const S savjetOznake =
        S("Ne smije biti prazno.\r\nMora biti u ovom formatu: gggg-mm-ddTnn:nn:nn\r\nGenerira se "
          "automatski promjenom datuma (gumb \"15\") ili promjenom vremena izrade.");
    return {
        {S("Područni ured:"), S("cb_podrucni_ured"), K::Combo},
        {S("Ispostava:"), S("cb_ispostava"), K::Combo},
        {S("Porezna uprava, područni ured:"), ob(1), K::Edit, {}, true},
        {S(""), ob(24), K::Edit, S("Šifra PU"), true, 4},
        {S("Ispostava, šifra:"), ob(2), K::Edit, {}, true},
        {S(""), ob(3), K::Edit, S("Šifra ispostave"), true, 4},
        {S("Godina:"), S("cb_godine"), K::Combo,
         S("Odabirom godine automatski upisati datum od i do ")},
        {S("Razdoblje od:"), S("dePgOd"), K::Date},
        {S(""), ob(4), K::Edit, {}, true, 10},
        {S("Razdoblje do:"), S("dePgDo"), K::Date},
        {S(""), ob(5), K::Edit, {}, true, 10},
        {S("Porezni obveznik/Naziv:"), ob(6), K::Edit, {}, false, 128},
        {S("Porezni obveznik je osoba (ime i prezime):"), ob(10), K::CheckBox, savjetOsobe},
        {S("Ime:"), ob(8), K::Edit, {}, false, 128},
        {S("Prezime:"), ob(9), K::Edit, {}, false, 128},
        {S("OIB:"), ob(7), K::Edit, {}, false, 11, true},
        {S("Naselje:"), ob(11), K::Edit},
        {S("Ulica i kućni broj:"), ob(12), K::Edit},
        {S("Kućni broj:"), ob(13), K::Edit, {}, false, 10},
        {S("Telefon:"), ob(22), K::Edit, {}, false, 128},
        {S("E-mail:"), ob(23), K::Edit, {}, false, 128},
        {S("Nadnevak:"), S("deNadn"), K::Date},
        {S(""), ob(16), K::Edit, {}, true},
        {S("Vrijeme izrade:"), S("DateTimePicker1"), K::Date},
        {S("Nadnevak i vrijeme izrade za ePoreznu:"), ob(15), K::Edit, savjetOznake, true, 19},
        {S("Sastavio (ime i prezime):"), ob(17), K::Edit},
        {S("Mjesto izrade:"), ob(21), K::Edit},
    };
}

FieldTable Inodoh::poljaObrasca() {
    return {
        {S("Porezni obveznik:"), S("lb_podnositelj"), K::Label},
        {S("2. Podaci o primateljima i primicima"), S("sg_obrazac"), K::Grid},
        {S("Primitak:"), S("fcShapeBtn5"), K::Button, S("Dodaj primitak (dva retka)")},
        {S(""), S("fcShapeBtn6"), K::Button, S("Ukloni odabrani primitak")},
        {S("Država:"), S("cb_sifra_drzava"), K::Combo},
        {S(""), S("rg_drzava_sifra"), K::RadioGroup},
        {S("Šifre:"), S("fcButtonGroup2fcShapeBtn3"), K::Button},
        {S(""), S("fcButtonGroup2fcShapeBtn4"), K::Button},
    };
}

FieldTable Inodoh::poljaRacuna() {
    return {
        {S("Računi primatelja, jedan u retku"), S("sg_racuni"), K::Grid},
        {S("Računi:"), S("fcShapeBtn7"), K::Button},
        {S(""), S("fcShapeBtn8"), K::Button},
        {S(""), S("fcShapeBtn9"), K::Button},
    };
}

FieldTable Inodoh::poljaIsprava() {
    return {
        {S("3. Popis priloženih isprava"), S("sg_popis_isprave"), K::Grid},
        {S("Isprava:"), S("fcShapeBtn1"), K::Button},
        {S(""), S("fcShapeBtn2"), K::Button},
    };
}

FieldTable Inodoh::poljaNapomena() {
    return {
        {S("4. Napomene poreznog obveznika/opunomoćenika/poreznog savjetnika"), S("sg_napomena"),
         K::Grid},
        {S("Napomena:"), S("fcShapeBtn3"), K::Button},
        {S(""), S("fcShapeBtn4"), K::Button},
    };
}

FieldTable Inodoh::poljaFusnota() {
    return {{S("Fusnote"), S("mm_fusnote"), K::Memo, {}, true}};
}

FieldTable Inodoh::poljaPropisa() {
    return {{S("Zakon, Pravilnik, Uputa"), S("mm_propisi"), K::Memo, {}, true}};
}

Inodoh::Inodoh(ControlRegistry& kontrole, const Grid* drzave, QObject* parent)
    : MotorStranice(parent), kontrole_(kontrole) {
    napraviKontrole();
    napraviGrid();
    spojiHandlere();
    // The accounts reach the recipient's row only through "Uvezi u t. 2.":
    // accounts typed and not taken are asked about when the window closes,
    // and saving takes them into the chosen recipient's row.
    dodajUrednikaUnosa(
        kontrole_,
        {{S("sg_racuni")}, {S("fcShapeBtn7"), S("fcShapeBtn8"), S("fcShapeBtn9")}, [this] {
             if (redPrimatelja() < 0)
                 throw Error(
                     S("Računi nisu preuzeti: odaberite "
                       "primatelja u t. 2."));
             kontrole_.get<ButtonControl>(S("fcShapeBtn7")).click();
         }});

    auto& cb = kontrole_.get<ComboControl>(S("cb_sifra_drzava"));
    QStringList stavke = drzave ? StavkeDrzava(*drzave) : QStringList();
    if (stavke.size() < 2) stavke = QStringList{S("Ažuriranje nije uspjelo.")};
    cb.setItems(stavke);
    cb.setItemIndex(0);

    // A new report: the period of 2024, its texts from the date fields; today
    // as the date of making.
    const QDateTime sada = Clock::now();
    kontrole_.get<DateControl>(S("DateTimePicker1")).setTime(sada.time());
    kontrole_.get<DateControl>(S("deNadn")).setDate(sada.date());
    auto& godine = kontrole_.get<ComboControl>(S("cb_godine"));
    godine.setItems(GodineLista());
    godine.setItemIndex(godine.indexOfText(kGodina));
    RazdobljeIzGodine(kontrole_, RazdobljeOb());
    ResetGrida();
    osvjeziNaziv();
}

Inodoh::~Inodoh() = default;

void Inodoh::napraviKontrole() {
    for (const FieldTable& t : {poljaOsnovna(), poljaObrasca(), poljaRacuna(), poljaIsprava(),
                                poljaNapomena(), poljaFusnota(), poljaPropisa()})
        kontrole_.addFields(t);
    kontrole_.get<DateControl>(S("DateTimePicker1")).setShowsTime(true);
    kontrole_.get<EditControl>(ob(7)).setNumbersOnly(true);
    PripremiUrede(kontrole_, zaglavlje().obveznik);
    const auto natpis = [this](const char* ime, const QString& tekst) {
        kontrole_.get<ButtonControl>(S::fromLatin1(ime)).setCaption(tekst);
    };
    natpis("fcShapeBtn5", S("Dodaj"));
    natpis("fcShapeBtn6", S("Ukloni"));
    natpis("fcButtonGroup2fcShapeBtn3", S("Oznaka \nopćine ili\ngrada \n(t. 4.)"));
    natpis("fcButtonGroup2fcShapeBtn4", S("Oznaka\nvrste\nprimitka\n(t. 10.)"));
    natpis("fcShapeBtn7", S("Uvezi u t. 2."));
    natpis("fcShapeBtn8", S("Uvezi iz t. 2."));
    natpis("fcShapeBtn9", S("Isprazni sve"));
    for (const char* ime : {"fcShapeBtn1", "fcShapeBtn3"}) natpis(ime, S("Dodaj"));
    for (const char* ime : {"fcShapeBtn2", "fcShapeBtn4"}) natpis(ime, S("Ukloni"));
    auto& rg = kontrole_.get<RadioGroupControl>(S("rg_drzava_sifra"));
    rg.setItems({S("t. 4"), S("t. 7. i 8.")});
    rg.setColumns(2);
    rg.setItemIndex(0);
    kontrole_.get<MemoControl>(S("mm_fusnote")).setText(tekstFusnota());
    kontrole_.get<MemoControl>(S("mm_propisi")).setText(tekstPropisa());

    Grid& racuni = kontrole_.get<GridControl>(S("sg_racuni")).grid();
    racuni.setColCount(1);
    racuni.setFixedRows(0);
    racuni.setFixedCols(0);
    racuni.setRowCount(kRacuna);
    racuni.setColWidth(0, 400);
    for (const char* ime : {"sg_popis_isprave", "sg_napomena"}) {
        Grid& g = kontrole_.get<GridControl>(S::fromLatin1(ime)).grid();
        g.setColCount(1);
        g.setFixedRows(0);
        g.setFixedCols(0);
        g.setRowCount(1);
        g.setColWidth(0, 800);
    }
}

void Inodoh::napraviGrid() {
    auto& gc = kontrole_.get<GridControl>(S("sg_obrazac"));
    Grid& g = gc.grid();
    g.setColCount(kStupaca);
    g.setFixedRows(kPrviRed);
    g.setFixedCols(0);
    g.setRowCount(kPrviRed + 2);
    g.setMultiLineCells(true);
    static constexpr int kSirine[kStupaca] = {40, 130, 80, 130, 70, 80, 70, 90, 90,
                                              90, 90,  90, 80,  80, 80, 90, 90};
    for (int s = 0; s < kStupaca; ++s) g.setColWidth(s, kSirine[s]);
    const QStringList primatelj = nasloviPrimatelja();
    const QStringList primitak = nasloviPrimitka();
    for (int s = 0; s < kStupaca; ++s) {
        g.setCell(s, 0, primatelj.value(s));
        g.setCell(s, 1, primitak.value(s));
    }
    g.setCell(12, 2, nasloviPotvrde().value(0));
    g.setCell(13, 2, nasloviPotvrde().value(1));
    sheet_ = std::make_unique<SheetGrid>(g, S("INO-DOH"));
    CellRule zaglavlje;
    zaglavlje.range = CellRange::rows(0, kPrviRed - 1);
    zaglavlje.bold = true;
    zaglavlje.align = CellAlign::Center;
    sheet_->setRules({zaglavlje});
    sheet_->setOnFormat(pravilaStupaca);
    sheet_->setOnValidate([this](int col, int row, QString& value) {
        return sg_obrazacCellValidate(col, row, value);
    });
    gc.setSheet(sheet_.get());
}

void Inodoh::spojiHandlere() {
    PoveziRazdoblje(kontrole_, RazdobljeOb());
    PoveziPredaju(kontrole_, PredajaOb());
    PoveziPodnositelja(kontrole_, podnositelj(), [this] { osvjeziNaziv(); });
    kontrole_.get(ob(1)).setOnChange([this] { ob_1Change(); });
    const auto klik = [this](const char* ime, void (Inodoh::*h)()) {
        kontrole_.get<ButtonControl>(S::fromLatin1(ime)).setOnChange([this, h] { (this->*h)(); });
    };
    klik("fcShapeBtn5", &Inodoh::fcShapeBtn5Click);
    klik("fcShapeBtn6", &Inodoh::fcShapeBtn6Click);
    klik("fcButtonGroup2fcShapeBtn3", &Inodoh::fcButtonGroup2fcShapeBtn3Click);
    klik("fcButtonGroup2fcShapeBtn4", &Inodoh::fcButtonGroup2fcShapeBtn4Click);
    klik("fcShapeBtn7", &Inodoh::fcShapeBtn7Click);
    klik("fcShapeBtn8", &Inodoh::fcShapeBtn8Click);
    klik("fcShapeBtn9", &Inodoh::fcShapeBtn9Click);
    const auto lista = [this](const char* gumb, const char* ime, bool dodaj) {
        kontrole_.get<ButtonControl>(S::fromLatin1(gumb)).setOnChange([this, ime, dodaj] {
            if (dodaj)
                dodajUListu(S::fromLatin1(ime));
            else
                ukloniIzListe(S::fromLatin1(ime));
        });
    };
    lista("fcShapeBtn1", "sg_popis_isprave", true);
    lista("fcShapeBtn2", "sg_popis_isprave", false);
    lista("fcShapeBtn3", "sg_napomena", true);
    lista("fcShapeBtn4", "sg_napomena", false);
    kontrole_.get(S("cb_sifra_drzava")).setOnChange([this] { cb_sifra_drzavaChange(); });
}

void Inodoh::ob_1Change() {
    kontrole_.get<EditControl>(ob(24)).setText(
        ZupanijaSifra(kontrole_.get<EditControl>(ob(1)).text().trimmed().toUpper()));
}

void Inodoh::osvjeziNaziv() {
    naziv_ = NazivPodnositelja(kontrole_, podnositelj());
    kontrole_.get<LabelControl>(S("lb_podnositelj")).setText(naziv_);
}

int Inodoh::brojPrimitaka() const {
    return std::max(0, (grid().rowCount() - kPrviRed) / 2);
}

int Inodoh::redPrimatelja() const {
    const int r = grid().currentRow();
    if (r < kPrviRed || r >= grid().rowCount()) return -1;
    return redPrimateljaJe(r) ? r : r - 1;
}

void Inodoh::spojiPrimatelja(int red) {
    for (const auto& [col, cols, rows] : kSpojeviPrimatelja) sheet_->setSpan(col, red, cols, rows);
}

void SpojiSve(SheetGrid& sg) {
    sg.clearSpans();
    sg.setSpan(0, 0, 1, kPrviRed);
    for (const auto& [col, cols] : {std::pair{1, 5}, {6, 2}, {8, 2}, {10, 3}, {13, 4}})
        sg.setSpan(col, 0, cols, 1);
    for (int s = 1; s < kStupaca; ++s)
        if (s != 12 && s != 13) sg.setSpan(s, 1, 1, 2);
    sg.setSpan(12, 1, 2, 1);
    for (int r = kPrviRed; r + 1 < sg.grid().rowCount(); r += 2)
        for (const auto& [col, cols, rows] : kSpojeviPrimatelja) sg.setSpan(col, r, cols, rows);
}

void ResetGrida(SheetGrid& sg) {
    Grid& g = sg.grid();
    g.setRowCount(kPrviRed + 2);
    for (int r = kPrviRed; r < kPrviRed + 2; ++r)
        for (int s = 0; s < kStupaca; ++s) g.setCell(s, r, QString());
    g.setCell(0, kPrviRed, S("1"));
    g.setCurrentCell(1, kPrviRed);
    SpojiSve(sg);
}

void Inodoh::spojiSve() {
    SpojiSve(*sheet_);
}

void Inodoh::ResetGrida() {
    inodoh::ResetGrida(*sheet_);
}

void Inodoh::numeriraj() {
    int n = 0;
    for (int r = kPrviRed; r < grid().rowCount(); r += 2) grid().setCell(0, r, S::number(++n));
}

void Inodoh::fcShapeBtn5Click() {
    Grid& g = grid();
    const int zadnji = g.rowCount() - 2;
    const int broj = zadnji >= kPrviRed ? g.cell(0, zadnji).toInt() : 0;
    g.setRowCount(g.rowCount() + 2);
    g.setCell(0, g.rowCount() - 2, S::number(broj + 1));
    spojiPrimatelja(g.rowCount() - 2);
}

void Inodoh::fcShapeBtn6Click() {
    const int red = redPrimatelja();
    if (red < 0) return;
    Grid& g = grid();
    if (brojPrimitaka() <= 1) {
        for (int r = red; r <= red + 1; ++r)
            for (int s = 1; s < kStupaca; ++s) g.setCell(s, r, QString());
    } else {
        g.removeRows(red, 2);
        g.setCurrentCell(1, std::min(red, g.rowCount() - 2));
    }
    // The merges follow the rows that moved up.
    spojiSve();
    numeriraj();
}

bool Inodoh::sg_obrazacCellValidate(int col, int row, QString& value) {
    if (redPrimateljaJe(row) || row < kPrviRed) return true;
    if (col == 7 || col == 8) {
        // An amount that is no number leaves the income as it was; the
        // message names the cell.
        const double primitak = sheet_->floatAt(7, row);
        const double izdatak = sheet_->floatAt(8, row);
        grid().setCell(9, row, BrojUIznos(Zaokruzi2Format(primitak - izdatak)));
    } else if (col == 2) {
        const QString drzava = grid().cell(1, row);
        if (drzava.contains(u'[')) grid().setCell(1, row, NazivStavke(drzava));
    }
    Q_UNUSED(value);
    return true;
}

void Inodoh::cb_sifra_drzavaChange() {
    const int red = redPrimatelja();
    if (red < 0) return;
    const QString stavka = kontrole_.get<ComboControl>(S("cb_sifra_drzava")).text();
    if (!stavka.contains(u'[')) return;
    if (kontrole_.get<RadioGroupControl>(S("rg_drzava_sifra")).itemIndex() == 0) {
        grid().setCell(kStupacRezidentnosti, red, SifraStavke(stavka));
    } else {
        grid().setCell(1, red + 1, NazivStavke(stavka));
        grid().setCell(2, red + 1, S("99") + SifraStavke(stavka));
    }
    sheet_->fitRowHeights();
}

void Inodoh::fcButtonGroup2fcShapeBtn3Click() {
    if (OdaberiSifru(OdabirSifre::kGradovi))
        if (const int red = redPrimatelja(); red >= 0)
            grid().setCell(kStupacRezidentnosti, red,
                           odabirSifre().odabrano(OdabirSifre::kGrdSifra));
    sheet_->fitRowHeights();
}

QString PorukaNemaVrstaPrimitka() {
    return S(
        "Program nema šifarnika vrsta primitaka INO-DOH, pa nema što ponuditi. Oznaku "
        "vrste primitka upišite u točku 10., a opis primitka u točku 9. primitka.");
}

void Inodoh::fcButtonGroup2fcShapeBtn4Click() {
    // The published list of the kinds is not shipped: an empty picker would
    // say nothing, so the user is told to type the kind.
    const Grid& vrste = odabirSifre().sg_sfr_drz();
    bool ima = false;
    for (int r = std::max(1, vrste.fixedRows()); r < vrste.rowCount() && !ima; ++r)
        ima = !vrste.cell(OdabirSifre::kSfrSifra, r).trimmed().isEmpty();
    if (!ima) throw Error(PorukaNemaVrstaPrimitka());
    if (OdaberiSifru(OdabirSifre::kPrimiciIzInozemstva))
        if (const int red = redPrimatelja(); red >= 0) {
            grid().setCell(4, red + 1, odabirSifre().odabrano(0));
            grid().setCell(3, red + 1, odabirSifre().odabrano(1));
        }
    sheet_->fitRowHeights();
}

void Inodoh::fcShapeBtn7Click() {
    const int red = redPrimatelja();
    if (red < 0) return;
    const Grid& racuni = kontrole_.get<GridControl>(S("sg_racuni")).grid();
    QStringList dijelovi;
    for (int r = 0; r < racuni.rowCount(); ++r)
        if (!racuni.cell(0, r).trimmed().isEmpty()) dijelovi << racuni.cell(0, r);
    grid().setCell(kStupacRacuna, red, dijelovi.join(S("; ")));
    sheet_->fitRowHeights();
}

void Inodoh::fcShapeBtn8Click() {
    const int red = redPrimatelja();
    if (red < 0) return;
    fcShapeBtn9Click();
    Grid& racuni = kontrole_.get<GridControl>(S("sg_racuni")).grid();
    int r = 0;
    for (const QString& dio : grid().cell(kStupacRacuna, red).split(u';')) {
        if (dio.trimmed().isEmpty()) continue;
        if (r >= racuni.rowCount()) racuni.setRowCount(r + 1);
        racuni.setCell(0, r++, dio.trimmed());
    }
}

void Inodoh::fcShapeBtn9Click() {
    Grid& racuni = kontrole_.get<GridControl>(S("sg_racuni")).grid();
    racuni.setRowCount(kRacuna);
    for (int r = 0; r < racuni.rowCount(); ++r) racuni.setCell(0, r, QString());
}

void Inodoh::dodajUListu(const QString& lista) {
    Grid& g = kontrole_.get<GridControl>(lista).grid();
    g.setRowCount(g.rowCount() + 1);
    g.setCurrentCell(0, g.rowCount() - 1);
}

void Inodoh::ukloniIzListe(const QString& lista) {
    Grid& g = kontrole_.get<GridControl>(lista).grid();
    const int r = g.currentRow();
    if (g.rowCount() <= 1) {
        g.setCell(0, 0, QString());
    } else if (r >= 0 && r < g.rowCount()) {
        g.removeRows(r, 1);
    }
}

void Inodoh::dokumentNov() {
    kontrole_.get<CheckBoxControl>(ob(10)).setChecked(false);
    ResetGrida();
    for (const char* ime : {"sg_popis_isprave", "sg_napomena"}) {
        Grid& g = kontrole_.get<GridControl>(S::fromLatin1(ime)).grid();
        g.setRowCount(1);
        g.setCell(0, 0, QString());
    }
    osvjeziNaziv();
}

void Inodoh::dokumentProcitan() {
    osvjeziNaziv();
}

void Inodoh::klijentPreuzet() {
    UrediIzPolja(kontrole_, zaglavlje().obveznik);
    osvjeziNaziv();
}

}  // namespace veltrano::inodoh

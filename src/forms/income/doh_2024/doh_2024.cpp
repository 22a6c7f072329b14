#include "forms/income/doh_2024/doh_2024.h"

#include <QDate>

#include "common/paths.h"
#include "common/tablice/tablice.h"
#include "forms/income/doh_2024/doh_doprinosi.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid_datoteka.h"

namespace veltrano::doh {
namespace {

QString S(const char16_t* t) {
    return QString::fromUtf16(t);
}

QString doh(int n) {
    return QStringLiteral("DOH_") + QString::number(n);
}

QString datum(int dan, int mjesec) {
    return QDate(kGodina, mjesec, dan).toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace

const std::vector<StranicaObrasca>& straniceObrasca() {
    static const std::vector<StranicaObrasca> s = {
        {S(u"1.-1.4"), S(u"1.-1.4.: Osnovni podaci"), {0}},
        {S(u"1.5-1.8.3"),
         S(u"1.5.-1.8.3.: Prebivalište.. Invalid... Račun... Opunomoćenik "),
         {1, 2, 3, 34}},
        {S(u"Izračun"), S(u"Automatski izračun ... "), {33}},
        {S(u"2.-3."), S(u"2.-3.: Članovi obitelji... Uvećanje osobnog odbitka"), {4, 5}},
        {S(u"4.-4.1.2."), S(u"4.1.1.-4.1.2.: Dohodak... Plaća u tuzemstvu..."), {6, 7, 8}},
        {S(u"4.1.3.-4.1.4."), S(u"4.1.3.-4.1.4.: Inozemna plaća..."), {9, 10}},
        {S(u"4.1.5.-4.1.7."),
         S(u"4.1.5.-4.1.7.: Tuzemna i inozemna mirovina... Ukupan dohodak..."),
         {11, 12, 13}},
        {S(u"4.1.8.-4.2.1."),
         S(u"4.1.8.-4.2.1.: Dohodak prema stupnju invalidnosti.. Tuzemni drugi dohodak..."),
         {14, 15}},
        {S(u"4.2.2.-423"),
         S(u"4.2.2.-4.2.3.: Inozemni drugi dohodak.. Ukupan drugi dohodak..."),
         {16, 17}},
        {S(u"4.3.-4.3.4."),
         S(u"4.3.-4.3.4.: Samostalna djelatnost.. Umanjenje.. Ukupno... Predujam... "),
         {18, 19}},
        {S(u"4.3.5.-4.3.7."),
         S(u"4.3.5.-4.3.7.: Umanjenje.. Gubitak... Posebna područja..."),
         {20, 21, 22}},
        {S(u"4.3.8."), S(u"4.3.8.: Doprinos po osnovi obavljanja druge djelatnosti..."), {23}},
        {S(u"5.-8."),
         S(u"5.-8.: Sveukupno... Olakšice... Isprave... Napomena..."),
         {24, 25, 26, 27}},
        {S(u"9.0.-9.4.3."),
         S(u"9.0.-9.4.3.: Izračun... Osobni odbitak... Porezna osnovica..."),
         {28, 29}},
        {S(u"9.5.-9.7."), S(u"9.5.-9.7.: Porez... Razlika poreza... Predujam..."), {30, 31, 32}},
        {QString(), S(u"Zakon\r\nPravilnik\r\nUputa"), {}},
    };
    return s;
}

Dohodak2024::Dohodak2024(ControlRegistry& kontrole, QObject* parent)
    : QObject(parent), kontrole_(kontrole), putMapiranja_(zadaniPutMapiranja()) {
    napraviKontrole();
    napraviKontroleDokumenta();
}

Dohodak2024::~Dohodak2024() = default;

QString Dohodak2024::zadaniPutMapiranja() {
    return paths::MapaPrograma() + QStringLiteral("VK/DOHuDHD1.txt");
}

void Dohodak2024::napraviKontrole() {
    for (int n = 1; n <= 9; ++n) {
        if (n == 9) {
            // The months of activity: a whole number.
            auto& e = kontrole_.add<EditControl>(doh(n));
            e.setNumbersOnly(true);
            e.setMaxLength(2);
        } else {
            kontrole_.add<AmountControl>(doh(n));
        }
    }
    kontrole_.add<ComboControl>(QStringLiteral("cbGradPrirez"))
        .setHint(QStringLiteral("Odabrati stopu"));
    kontrole_.add<CheckBoxControl>(QStringLiteral("cb964"))
        .setHint(QStringLiteral("Uključeno - točke 4.1.8. i 9.6.4. računaju se automatski\r\n"
                                "Isključeno - ne računaju se automatski"));
    kontrole_.add<CheckBoxControl>(QStringLiteral("cbOpunomocenik"));
    const std::pair<const char*, QStringList> pickeri[] = {
        {"cb_428_7", stavke_cb_428_7()},
        {"cb_428_9", stavke_cb_428_9()},
        {"cb_428_10", stavke_cb_428_10()},
        {"cb_428_11", stavke_cb_428_11()},
    };
    for (const auto& [ime, stavke] : pickeri) {
        auto& cb = kontrole_.add<ComboControl>(QString::fromLatin1(ime));
        cb.setItems(stavke);
        cb.setItemIndex(0);
        cb.setHint(QStringLiteral("Odabrati najčešće korišteni iznos"));
    }

    // The grids exist from the start; gridovi_kreiraj gives them their layout.
    for (int n = 0; n < kBrojGridova; ++n) {
        auto& gc = kontrole_.add<GridControl>(opisGrida(n).ime);
        gc.grid().setColCount(0);
        gc.grid().setRowCount(0);
        gridovi_[static_cast<size_t>(n)] = std::make_unique<SheetGrid>(gc.grid(), opisGrida(n).ime);
    }
    auto& m = kontrole_.add<GridControl>(QStringLiteral("sg_DOHuDHD1"));
    m.grid().setFixedRows(0);
    m.grid().setFixedCols(0);
    mapiranje_ = std::make_unique<SheetGrid>(m.grid(), QStringLiteral("sg_DOHuDHD1"));
    auto& o = kontrole_.add<GridControl>(QStringLiteral("sg_doh"));
    o.grid().setColCount(9);
    o.grid().setRowCount(18);
    o.grid().setFixedRows(1);
    o.grid().setFixedCols(1);
    osobe2016_ = std::make_unique<SheetGrid>(o.grid(), QStringLiteral("sg_doh"));

    // Handlers of the fields; they run what the computation gives them.
    kontrole_.get(doh(7)).setOnChange([this] { DOH_7Change(); });
    kontrole_.get(doh(8)).setOnChange([this] { DOH_8Change(); });
    kontrole_.get(doh(9)).setOnChange([this] { DOH_9Change(); });
    for (int n = 1; n <= 4; ++n) kontrole_.get(doh(n)).setOnChange([this] { DOH_1Change(); });
    kontrole_.get(QStringLiteral("cbGradPrirez")).setOnChange([this] { cbGradPrirezChange(); });
    kontrole_.get(QStringLiteral("cb_428_7")).setOnChange([this] { cb_428_7Change(); });
    kontrole_.get(QStringLiteral("cb_428_9")).setOnChange([this] { cb_428_9Change(); });
    kontrole_.get(QStringLiteral("cb_428_10")).setOnChange([this] { cb_428_10Change(); });
    kontrole_.get(QStringLiteral("cb_428_11")).setOnChange([this] { cb_428_11Change(); });
}

void Dohodak2024::korak(const std::function<void()>& radnja) {
    try {
        radnja();
    } catch (const Error& e) {
        poruke_ << e.message();
    }
}

void Dohodak2024::FormCreate() {
    poruke_.clear();
    // 1. The rates.
    korak([this] {
        stopaNiza_ = 20;
        stopaVisa_ = 30;
        kontrole_.get<AmountControl>(doh(7)).setValue(stopaNiza_);
        kontrole_.get<AmountControl>(doh(8)).setValue(stopaVisa_);
    });
    // 2. to 4. The grids are built while the window is being filled.
    obrazacSePuni_ = true;
    korak([this] { gridovi_kreiraj(); });
    godinaObrasca_ = QString::number(kGodina);
    // 5. and 6. (hint pause, icon table) belong to the window.
    // 7. The fields' defaults.
    korak([this] {
        kontrole_.get<AmountControl>(doh(1)).setValue(kNajnizaOsnovica);
        kontrole_.get<AmountControl>(doh(2)).setValue(7.5L);
        kontrole_.get<AmountControl>(doh(3)).setValue(2.5L);
        kontrole_.get<AmountControl>(doh(4)).setValue(7.5L);
        kontrole_.get<AmountControl>(doh(6)).setValue(kPragStope);
        kontrole_.get<EditControl>(doh(9)).setText(QStringLiteral("12"));
    });
    // 8. Page 0.
    postaviStranicu(Ts1_14);
    // 9. The mapping table of older documents.
    korak([this] { ucitajMapiranje(); });
    // 10. The city picker.
    korak([this] { puniGradove(); });
    // 11. and 12.
    obrazacSePuni_ = false;
    korak([this] { sg(0).grid().setCell(1, 3, godinaObrasca_); });
    // 13. (the rate labels' hints) belongs to the window.
}

void Dohodak2024::postaviStranicu(int stranica) {
    if (stranica < 0 || stranica >= BrojStranica) return;
    stranica_ = stranica;
    Q_EMIT stranicaPromijenjena(stranica);
}

void Dohodak2024::gridovi_kreiraj() {
    // The country lists hold column 0 of the country table; without it they
    // take typed names only, and the window says why.
    drzave_.clear();
    try {
        const Grid& t = tablice().tablica(QStringLiteral("sg_drzave_sifre"));
        for (int r = t.fixedRows(); r < t.rowCount(); ++r)
            if (!t.cell(0, r).isEmpty()) drzave_ << t.cell(0, r);
    } catch (const Error& e) {
        poruke_ << QStringLiteral(
                       "Tablica država (PU_drzave_sifre.txt) nije učitana, pa popisi država "
                       "primaju samo upisani naziv.\n") +
                       e.message();
    }
    for (int n = 0; n < kBrojGridova; ++n) {
        izgradiGrid(n);
        // Once the grids of section 9 stand: the rate captions of 9.5 and
        // the basic allowance of every month.
        if (n == 32) {
            izgradeni_ = true;
            const QStringList naslovi = nasloviStopa(kontrole_.get<AmountControl>(doh(7)).text(),
                                                     kontrole_.get<AmountControl>(doh(8)).text(),
                                                     QStringLiteral("20"), QStringLiteral("30"));
            for (int i = 0; i < naslovi.size(); ++i) sg(30).grid().setCell(0, 2 + i, naslovi[i]);
            OsobniOdbitakPocetni();
        }
    }
    pripremiIzracun();
    pripremiUnos();
}

void Dohodak2024::izgradiGrid(int broj) {
    const OpisGrida& o = opisGrida(broj);
    SheetGrid& s = sg(broj);
    Grid& g = s.grid();
    g.beginUpdate();
    g.clear();
    g.setColCount(o.stupaca);
    g.setRowCount(o.redaka);
    g.setFixedRows(o.fiksnihRedaka);
    g.setFixedCols(o.fiksnihStupaca);
    g.setFloatFormat(o.format);
    g.setMultiLineCells(true);
    for (int c = 0; c < o.stupaca && c < static_cast<int>(o.sirine.size()); ++c)
        g.setColWidth(c, o.sirine[static_cast<size_t>(c)]);
    for (const TekstCelije& t : o.tekstovi) g.setCell(t.stupac, t.red, t.tekst);
    g.endUpdate();
    s.clearSpans();
    for (const CellSpan& sp : o.spojevi) s.setSpan(sp.col, sp.row, sp.cols, sp.rows);
    std::vector<CellRule> pravila = o.pravila;
    for (const CellRange& r : o.drzave)
        pravila.push_back({.range = r,
                           .canEdit = true,
                           .editor = CellEditor::DropDown,
                           .items = drzave_,
                           .dropDownRows = 30,
                           .align = CellAlign::Left});
    // The articles of the contributions act as the hints of their rows in 4.3.8.
    if (broj == 23)
        for (int r = 13; r <= 15; ++r)
            pravila.push_back({.range = {1, r, 6, r}, .hint = sg_23GridHint(r, 1)});
    s.setRules(std::move(pravila));
    s.setOnValidate([this, broj](int c, int r, QString& v) { return CellValidate(broj, c, r, v); });
    if (broj == 33) s.setOnComboChange([this](int c, int r, int i) { sg_33ComboChange(c, r, i); });
    if (broj == 21) s.setOnComboChange([this](int c, int r, int i) { sg_21ComboChange(c, r, i); });
}

void Dohodak2024::ucitajMapiranje() {
    Grid& g = sg_DOHuDHD1().grid();
    try {
        const GridDatoteka::LoadReport izvjestaj = GridDatoteka::load(g, putMapiranja_);
        GridDatoteka::requireWhole(putMapiranja_, izvjestaj);
        provjeriMapiranje();
    } catch (const Error& e) {
        // No half table: the import finds nothing rather than wrong cells.
        g.setRowCount(0);
        throw Error(QStringLiteral("Tablica za preslikavanje starijih obrazaca (DOHuDHD1.txt) "
                                   "nije učitana, pa se stariji obrasci ne mogu otvoriti.\n") +
                    e.message());
    }
}

std::vector<ComboItem> Dohodak2024::stavkeGradova(const std::vector<StopeGrada>& gradovi) {
    std::vector<ComboItem> stavke;
    stavke.reserve(gradovi.size());
    for (const StopeGrada& g : gradovi)
        stavke.push_back(
            {g.grad + QStringLiteral(" [") + g.nizaTekst + u'/' + g.visaTekst + u']', g.grad});
    return stavke;
}

void Dohodak2024::puniGradove() {
    auto& cb = kontrole_.get<ComboControl>(QStringLiteral("cbGradPrirez"));
    // The return takes the rates of its own year; a year the table lacks
    // leaves the picker empty, and the rates are typed.
    std::vector<StopeGrada> gradovi;
    try {
        gradovi = GradoviGodine(kGodina);
    } catch (const Error& e) {
        cb.setItems(std::vector<ComboItem>{});
        throw Error(QStringLiteral("Tablica gradova i stopa (GradPorezStope.txt) nije učitana, "
                                   "pa se stope ne mogu odabrati po gradu.\n") +
                    e.message());
    }
    cb.setItems(stavkeGradova(gradovi));
    if (gradovi.empty()) throw Error(PorukaNemaStopaGodine(kGodina));
}

void Dohodak2024::upisi(int grid, int stupac, int red, double vrijednost) {
    sg(grid).grid().setFloats(stupac, red, vrijednost);
}

long double Dohodak2024::iznos(int grid, int stupac, int red) const {
    return iznosCelije(sg(grid), stupac, red);
}

void Dohodak2024::Button3Click(int red) {
    Grid& g = sg(2).grid();
    if (red == 2) {
        g.setCell(2, 2, datum(1, 1));
        g.setCell(4, 2, datum(31, 12));
        g.setCell(7, 2, QStringLiteral("DA"));
        g.setCell(9, 2, QStringLiteral("NE"));
    } else if (red == 3) {
        const QDate kraj = QDate::fromString(g.cell(4, 2).trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (!kraj.isValid())
            throw Error(
                QStringLiteral("U 1. redu točke 1.6 nije upisan ispravan datum \"do\", "
                               "pa se 2. red ne može popuniti."));
        g.setCell(2, 3, kraj.addDays(1).toString(QStringLiteral("dd.MM.yyyy")));
        g.setCell(4, 3, datum(31, 12));
        if (g.cell(7, 2) == u"DA") {
            g.setCell(7, 3, QStringLiteral("NE"));
            g.setCell(9, 3, QStringLiteral("DA"));
        }
    }
}

void Dohodak2024::Button4Click() {
    Grid& g = sg(2).grid();
    for (int r : {2, 3})
        for (int c : {2, 4, 5, 7, 9, 10}) g.setCell(c, r, QString());
}

void Dohodak2024::OsobniOdbitakPocetni() {
    for (int r = 4; r <= 15; ++r) {
        upisi(28, 1, r, kOsnovniOdbitak);
        upisi(28, 4, r, kOsnovniOdbitak);
    }
    OsobniOdbitak_9_1();
    PoreznaOsnovicaPorez();
}

void Dohodak2024::DOH_7Change() {
    stopaNiza_ = kontrole_.get<AmountControl>(doh(7)).value();
    StopeUNaslove();
}

void Dohodak2024::DOH_8Change() {
    stopaVisa_ = kontrole_.get<AmountControl>(doh(8)).value();
    StopeUNaslove();
}

void Dohodak2024::DOH_9Change() {
    if (izgradeni_) PoreznaOsnovicaPorez();
}

void Dohodak2024::izPickera(const QString& combo, const QString& polje, bool odSestog) {
    const auto& cb = kontrole_.get<ComboControl>(combo);
    if (cb.itemIndex() < 0) return;
    if (cb.itemIndex() == 0) {
        // "Odabrati...": the base and the rate of article 13 stay; the other
        // two rates are emptied.
        if (combo == u"cb_428_10" || combo == u"cb_428_11") {
            kontrole_.get<AmountControl>(polje).setText(QString());
            sg_23CellValidate(tekuciStupac23_, tekuciRed23_);
        }
        return;
    }
    const QString t = cb.text();
    const QString dio = odSestog ? t.mid(5) : t.left(t.indexOf(u'>'));
    // The field's own handler recomputes the contributions.
    kontrole_.get<AmountControl>(polje).setText(dio.trimmed());
    if (!odSestog) sg_23CellValidate(tekuciStupac23_, tekuciRed23_);
}

void Dohodak2024::cb_428_7Change() {
    izPickera(QStringLiteral("cb_428_7"), doh(1), true);
}
void Dohodak2024::cb_428_9Change() {
    izPickera(QStringLiteral("cb_428_9"), doh(2), false);
}
void Dohodak2024::cb_428_10Change() {
    izPickera(QStringLiteral("cb_428_10"), doh(3), false);
}
void Dohodak2024::cb_428_11Change() {
    izPickera(QStringLiteral("cb_428_11"), doh(4), false);
}

}  // namespace veltrano::doh

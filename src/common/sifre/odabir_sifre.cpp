#include "common/sifre/odabir_sifre.h"

#include <algorithm>
#include <array>
#include <memory>

#include "common/okvir.h"
#include "common/tablice/tablice.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_match.h"

namespace veltrano {
namespace {

struct OpisStranice {
    const char16_t* naslov;
    const char16_t* grid;
    const char16_t* datoteka;
    std::array<short, 5> sirine;
};

constexpr std::array<OpisStranice, OdabirSifre::kBrojStranica> kStranice = {{
    {u"NKD 07", u"sg_nkd_2007", u"NKD_2007_00.txt", {50, 300, 300, 300, 300}},
    {u"SFR_GRD", u"sg_grd_2013", u"GRD_2013.txt", {100, 100, 100, 300}},
    {u"SFR_DRZ", u"sg_sfr_drz", u"SIFRA_PRIMITAK_INO_DOH.txt", {40, 150, 300}},
}};

// The NKD columns past the name, which only the filter reads.
constexpr int kPrviSkriveni = 2;
constexpr int kZadnjiSkriveni = 5;

const QString kPodrucje = QStringLiteral("cb_nkd_podrucje");
const QString kOdjeljak = QStringLiteral("cb_nkd_odjeljak");
const QString kSkupina = QStringLiteral("cb_nkd_skupina");
const QString kUnosNkdNaziv = QStringLiteral("ed_nkd_naziv");
const QString kUnosNkdSifra = QStringLiteral("ed_nkd_sifra");
const QString kNkdFiltar = QStringLiteral("cb_ObrPro");
const QString kUnosGrdNaziv = QStringLiteral("ed_grd_naziv");
const QString kUnosGrdSifra = QStringLiteral("ed_grd_sifra");
const QString kGrdFiltar = QStringLiteral("cb_sg_grd_2013");

QString s(const char16_t* t) {
    return QString::fromUtf16(t);
}

const OpisStranice& opisStranice(int stranica) {
    if (stranica < 0 || stranica >= OdabirSifre::kBrojStranica)
        throw Error(QStringLiteral("Popis šifri %1 ne postoji.").arg(stranica));
    return kStranice[size_t(stranica)];
}

// A cell of the table that holds the text somewhere, case ignored.
QString sadrzi(const QString& tekst) {
    return u'*' + tekst + u'*';
}

}  // namespace

QString OdabirSifre::svi() {
    return QStringLiteral(" Svi");
}

OdabirSifre::OdabirSifre(Tablice& tablice) : tablice_(tablice) {
    kontrole_.add<PageControl>(QStringLiteral("pc_tablice")).setPages(nasloviStranica());
    for (const OpisStranice& o : kStranice) {
        Grid& g = kontrole_.add<GridControl>(s(o.grid)).grid();
        g.setFixedRows(1);
        g.setFixedCols(0);
    }
    for (const QString& ime : {kPodrucje, kOdjeljak, kSkupina}) puniKombinaciju(ime, {});
    for (const QString& ime : {kUnosNkdNaziv, kUnosNkdSifra, kUnosGrdNaziv, kUnosGrdSifra})
        kontrole_.add<EditControl>(ime);
    kontrole_.add<CheckBoxControl>(kNkdFiltar).setOnChange([this] { cb_ObrProClick(); });
    kontrole_.add<CheckBoxControl>(kGrdFiltar).setOnChange([this] { cb_sg_grd_2013Click(); });

    kontrole_.get<ComboControl>(kPodrucje).setOnChange([this] { cb_nkd_podrucjeChange(); });
    kontrole_.get<ComboControl>(kOdjeljak).setOnChange([this] { cb_nkd_odjeljakChange(); });
    // While "Filtriraj" is ticked the table follows every change of its fields.
    const auto nkd = [this] {
        if (kontrole_.get<CheckBoxControl>(kNkdFiltar).checked()) cb_ObrProClick();
    };
    const auto grd = [this] {
        if (kontrole_.get<CheckBoxControl>(kGrdFiltar).checked()) cb_sg_grd_2013Click();
    };
    kontrole_.get<ComboControl>(kSkupina).setOnChange(nkd);
    kontrole_.get<EditControl>(kUnosNkdNaziv).setOnChange(nkd);
    kontrole_.get<EditControl>(kUnosNkdSifra).setOnChange(nkd);
    kontrole_.get<EditControl>(kUnosGrdNaziv).setOnChange(grd);
    kontrole_.get<EditControl>(kUnosGrdSifra).setOnChange(grd);

    kontrole_.get(kUnosGrdNaziv)
        .setHint(QStringLiteral(
            "Dovoljno je upisati dio naziva, npr. \"zag\" za Zagreb; velika i mala slova su "
            "svejedno."));
    kontrole_.get(kUnosGrdSifra)
        .setHint(QStringLiteral("Ako je ovo polje prazno, traži samo po \"Nazivu\"."));
    kontrole_.get(kGrdFiltar).setHint(QStringLiteral("Filtriraj tablicu"));
}

OdabirSifre::~OdabirSifre() = default;

QString OdabirSifre::imeGrida(int stranica) {
    return s(opisStranice(stranica).grid);
}

QString OdabirSifre::datoteka(int stranica) {
    return s(opisStranice(stranica).datoteka);
}

QStringList OdabirSifre::nasloviStranica() {
    QStringList naslovi;
    for (const OpisStranice& o : kStranice) naslovi << s(o.naslov);
    return naslovi;
}

Grid& OdabirSifre::grid(int stranica) {
    return kontrole_.get<GridControl>(imeGrida(stranica)).grid();
}

void OdabirSifre::FormCreate() {
    for (int st = 0; st < kBrojStranica; ++st) ucitaj(st);
    Grid& nkd = sg_nkd_2007();
    for (int c = kPrviSkriveni; c <= kZadnjiSkriveni; ++c) nkd.hideColumn(c);
    puniKombinaciju(kPodrucje, razlicite(kNkdPodrucje, -1, {}));
    kontrole_.get<PageControl>(QStringLiteral("pc_tablice")).setActivePage(kNkd);
}

void OdabirSifre::ucitaj(int stranica) {
    const OpisStranice& o = opisStranice(stranica);
    Grid& g = grid(stranica);
    tablice_.ucitajIzMapeTablica(s(o.datoteka), g);
    g.beginUpdate();
    g.setFixedRows(1);
    g.setFixedCols(0);
    for (int c = 0; c < int(o.sirine.size()); ++c)
        if (o.sirine[c] > 0) g.setColWidth(c, o.sirine[c]);
    g.setCurrentCell(0, g.rowCount() > 1 ? 1 : 0);
    g.endUpdate();
}

QStringList OdabirSifre::razlicite(int stupac, int kljucniStupac, const QString& kljuc) {
    const Grid& g = sg_nkd_2007();
    QStringList tekstovi;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r)
        if (kljucniStupac < 0 || g.cell(kljucniStupac, r) == kljuc) tekstovi << g.cell(stupac, r);
    std::sort(tekstovi.begin(), tekstovi.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    tekstovi.erase(std::unique(tekstovi.begin(), tekstovi.end()), tekstovi.end());
    tekstovi.removeAll(QString());
    tekstovi.prepend(svi());
    return tekstovi;
}

void OdabirSifre::puniKombinaciju(const QString& ime, const QStringList& tekstovi) {
    auto* combo = kontrole_.find<ComboControl>(ime);
    if (!combo) combo = &kontrole_.add<ComboControl>(ime);
    combo->setItems(tekstovi.isEmpty() ? QStringList{svi()} : tekstovi);
    combo->setItemIndex(0);
}

void OdabirSifre::cb_nkd_podrucjeChange() {
    const QString podrucje = odabir(kPodrucje);
    // " Svi" empties the lists below it, so that no division of another
    // section stays chosen.
    puniKombinaciju(kOdjeljak, podrucje.isEmpty()
                                   ? QStringList{}
                                   : razlicite(kNkdOdjeljak, kNkdPodrucje, podrucje));
    puniKombinaciju(kSkupina, {});
    if (kontrole_.get<CheckBoxControl>(kNkdFiltar).checked()) cb_ObrProClick();
}

void OdabirSifre::cb_nkd_odjeljakChange() {
    const QString odjeljak = odabir(kOdjeljak);
    puniKombinaciju(kSkupina, odjeljak.isEmpty() ? QStringList{}
                                                 : razlicite(kNkdSkupina, kNkdOdjeljak, odjeljak));
    if (kontrole_.get<CheckBoxControl>(kNkdFiltar).checked()) cb_ObrProClick();
}

void OdabirSifre::cb_ObrProClick() {
    std::vector<std::pair<int, QString>> uvjeti;
    if (const QString t = tekst(kUnosNkdNaziv); !t.isEmpty())
        uvjeti.emplace_back(kNkdNaziv, sadrzi(t));
    if (const QString t = tekst(kUnosNkdSifra); !t.isEmpty())
        uvjeti.emplace_back(kNkdSifra, sadrzi(t));
    const std::pair<const QString*, int> kombinacije[] = {
        {&kPodrucje, kNkdPodrucje}, {&kOdjeljak, kNkdOdjeljak}, {&kSkupina, kNkdSkupina}};
    for (const auto& [ime, stupac] : kombinacije)
        if (const QString t = odabir(*ime); !t.isEmpty())
            uvjeti.emplace_back(stupac, literalPattern(t));
    filtriraj(sg_nkd_2007(), kontrole_.get<CheckBoxControl>(kNkdFiltar).checked(),
              std::move(uvjeti));
}

void OdabirSifre::cb_sg_grd_2013Click() {
    std::vector<std::pair<int, QString>> uvjeti;
    if (const QString t = tekst(kUnosGrdNaziv); !t.isEmpty())
        uvjeti.emplace_back(kGrdNaziv, sadrzi(t));
    if (const QString t = tekst(kUnosGrdSifra); !t.isEmpty())
        uvjeti.emplace_back(kGrdSifra, sadrzi(t));
    filtriraj(sg_grd_2013(), kontrole_.get<CheckBoxControl>(kGrdFiltar).checked(),
              std::move(uvjeti));
}

void OdabirSifre::filtriraj(Grid& g, bool ukljuceno, std::vector<std::pair<int, QString>> uvjeti) {
    g.beginUpdate();
    g.filter().clear();
    for (auto& [stupac, uvjet] : uvjeti) g.filter().push_back({stupac, std::move(uvjet)});
    g.setFilterActive(ukljuceno);
    // A current row that the filter hides gives way to the first row shown.
    if (g.displayRowOf(g.currentRow()) < 0 || g.currentRow() < g.fixedRows()) {
        if (g.displayRowCount() > g.fixedRows())
            g.setCurrentCell(g.currentCol(), g.realRow(g.fixedRows()));
    }
    g.endUpdate();
}

void OdabirSifre::otvoriStranicu(int stranica) {
    opisStranice(stranica);
    kontrole_.get<PageControl>(QStringLiteral("pc_tablice")).setActivePage(stranica);
}

int OdabirSifre::aktivnaStranica() const {
    return kontrole_.get<PageControl>(QStringLiteral("pc_tablice")).activePage();
}

bool OdabirSifre::imaOdabir() const {
    const int st = aktivnaStranica();
    if (st < 0) return false;
    const Grid& g = kontrole_.get<GridControl>(imeGrida(st)).grid();
    const int r = g.currentRow();
    return r >= g.fixedRows() && r < g.rowCount() && g.displayRowOf(r) >= 0;
}

QString OdabirSifre::odabrano(int stupac) const {
    if (!imaOdabir()) return {};
    const Grid& g = kontrole_.get<GridControl>(imeGrida(aktivnaStranica())).grid();
    return g.cell(stupac, g.currentRow());
}

int OdabirSifre::TraziBrReda(Grid& g, int stupac, const QString& tekst) {
    return veltrano::TraziBrReda(g, stupac, tekst);
}

QString OdabirSifre::tekst(const QString& ime) const {
    return kontrole_.get<EditControl>(ime).text().trimmed();
}

QString OdabirSifre::odabir(const QString& ime) const {
    const ComboControl& c = kontrole_.get<ComboControl>(ime);
    return c.itemIndex() > 0 ? c.text() : QString();
}

OdabirSifre& odabirSifre() {
    static std::unique_ptr<OdabirSifre> jedini;
    if (!jedini) {
        auto novi = std::make_unique<OdabirSifre>(tablice());
        novi->FormCreate();
        jedini = std::move(novi);
    }
    return *jedini;
}

namespace {
PrikazOdabira& prikazOdabira() {
    static PrikazOdabira p;
    return p;
}
}  // namespace

void postaviPrikazOdabira(PrikazOdabira prikaz) {
    prikazOdabira() = std::move(prikaz);
}

bool OdaberiSifru(int stranica) {
    return prikazOdabira() && prikazOdabira()(stranica);
}

}  // namespace veltrano

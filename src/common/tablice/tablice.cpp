#include "common/tablice/tablice.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <optional>

#include "common/paths.h"
#include "common/usluge.h"
#include "platform/archive/archive.h"
#include "platform/base/error.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/text/text.h"

namespace veltrano {
namespace {

using I = IzvorTablice;

constexpr OpisTablice kOpisi[] = {
    {u"sg_NKD", u"NKDGrid.txt", I::MapaPrograma, 0, 0, 1, 0, false, {450, 70}},
    {u"sg_gradovi", u"gradoviGrid.txt", I::MapaPrograma, 1, 0, 1, 0, false, {90, 50, 150, 50}},
    {u"sg_pbr", u"Pbr.txt", I::Arhiva, 2, 0, 1, 0, false, {50, 90, 90, 150}},
    {u"sg_prirezi",
     u"prirezi.txt",
     I::Arhiva,
     3,
     0,
     1,
     0,
     false,
     {50, 90, 60, 100, 80, 60, 60, 90, 90}},
    {u"sg_grad_porez",
     u"GradPorezStope.txt",
     I::Arhiva,
     3,
     0,
     1,
     0,
     false,
     {150, 50, 50, 80, 120, 50}},
    {u"sg_kplan_rp_pd", u"Kontni_plan_poduzetnika.txt", I::Arhiva, 4, 0, 1, 0, false, {50, 500}},
    {u"sg_pu_sifre", u"PoreznaUpravaSifra.txt", I::Arhiva, 5, 0, 1, 0, false, {50, 300, 200}},
    {u"sg_banke", u"Banke.txt", I::Arhiva, 6, 0, 1, 0, false, {50, 300, 120}},
    {u"sg_dv_opor",
     u"dv_opor.txt",
     I::Arhiva,
     7,
     0,
     2,
     0,
     false,
     {80, 100, 90, 70, 60, 60, 70, 70}},
    {u"sg_upl_rac",
     u"UplatniRacuni.txt",
     I::Arhiva,
     8,
     0,
     1,
     0,
     false,
     {100, 80, 80, 80, 80, 80, 80}},
    {u"sg_ur_hok", u"UR_doprinosi_HOK.txt", I::Arhiva, 9, 3, 1, 0, true, {200, 100, 100}},
    {u"sg_novac", u"novac.txt", I::Arhiva, 10, 0, 1, 0, false, {100, 100, 100, 80, 80, 80}},
    {u"sg_MedPozBro", u"MedPozBroj.txt", I::Arhiva, 11, 2, 1, 0, true, {300, 100}},
    {u"sg_ObrPro",
     u"ObrazacPropisNN.txt",
     I::Arhiva,
     12,
     8,
     1,
     0,
     true,
     {50, 200, 300, 90, 90, 90, 90, 450}},
    {u"sg_Linkovi", u"Linkovi.txt", I::Arhiva, 13, 3, 1, 0, true, {}},
    {u"sg_Dnevnice", u"Dnevnice.txt", I::Arhiva, 14, 4, 1, 0, true, {}},
    {u"sg_OsbOdbFkt", u"OsbOdbFkt.txt", I::Arhiva, 15, 4, 1, 0, false, {}},
    {u"sg_RadDan", u"radni_dani.txt", I::Arhiva, 16, 7, 1, 0, false, {}},
    {u"sg_PpsRcnPrr", u"Popis_racuna_proracuna.txt", I::Arhiva, 20, 6, 3, 2, true, {}},
    {u"sg_PpsBrjOzn",
     u"Br_oznake_gradova_s_kontr_broj.txt",
     I::Arhiva,
     21,
     4,
     1,
     0,
     true,
     {250, 120, 100, 100}},
    {u"sg_kol_1", nullptr, I::Arhiva, 24, 3, 2, 1, true, {}},
    {u"sg_placa_godine", u"PlacaGodine.txt", I::Arhiva, -1, 0, 1, 0, false, {}},
    {u"sg_hgk_razredi", u"HgkRazredi.txt", I::Arhiva, -1, 0, 1, 0, false, {}},
    {u"sg_dobit_godine", u"DobitGodine.txt", I::Arhiva, -1, 0, 1, 0, false, {}},
    {u"sg_prirezi_pu", u"PU_prirezi_stope.txt", I::MapaTablica, -1, 0, 0, 0, false, {}},
    {u"sg_drzave_sifre", u"PU_drzave_sifre.txt", I::MapaTablica, -1, 0, 0, 0, false, {}},
};

constexpr CvorStabla kStablo[] = {
    {0, u"Plaće", -1},
    {1, u"Broj radnih dana i sati rada", 16},
    {1, u"Dnevnice za službena putovanja", 14},
    {1, u"Faktori i osobni odbici - 2012", 15},
    {0, u"Porez i prirez", -1},
    {1, u"Dvostruko oporezivanje", 7},
    {1, u"Mišljenja", 18},
    {1, u"Prirezi gradova i općina", 3},
    {1, u"Šifre ispostava poreznih uprava", 5},
    {1, u"Uplatni računi i šifre gradova za R-Sm", 8},
    {0,
     u"Računi na koje će se uplaćivati prihodi proračuna, obvezni doprinosi te prihodi za "
     u"financiranje drugih javnih potreba",
     -1},
    {1,
     u"Prihodi od spomeničke rente koja se plaća po četvornom metru korisne površine poslovnog "
     u"prostora",
     200, u"Prihod_spom_rente_cetvor_metru.txt"},
    {1, u"Prihodi od spomeničke rente koja se plaća po stopi na ukupni prihod", 201,
     u"Prihodi_od_spomeni_rente_po_stopi_na_ukupni_prihod.txt"},
    {1, u"Prihod od poreza na promet nekretnina", 202,
     u"Prihod_od_poreza_na_promet_nekretnina.txt"},
    {1, u"Prihod od poreza na dohodak i prireza porezu na dohodak", 203,
     u"Prihod_od_poreza_na_dohodak.txt"},
    {1, u"Prihod od poreza na dobit", 204, u"Porez_na_dobit.txt"},
    {1, u"Komorski doprinos od dohotka, dobiti ili plaće", 205,
     u"Komorski_doprinos_od_dohotka_dobiti_place.txt"},
    {1, u"Naknada za koncesiju na pomorskom dobru", 206, u"Naknada_konces_na_pomorskom_dobru.txt"},
    {1, u"Naknada za koncesiju za korištenje poljoprivrednog zemljišta u vlasništvu države", 207,
     u"Naknada_konces_za_korist_poljop_zem_drzave.txt"},
    {1, u"Naknada za promjenu namjene poljoprivrednog zemljišta u građevinsko zemljište", 208,
     u"Naknada_promjen_namjene_poljop_zemlj_gradev_zemlj.txt"},
    {1, u"Popis računa proračuna", 20},
    {1, u"Popis brojčanih oznaka gradova/općina s kontrolnim brojevima", 21},
    {0, u"Računovodstvo - općenito", -1},
    {1, u"Banke", 6},
    {1, u"Nazivi djelatnosti sa šiframa", 0},
    {1, u"Popis gradova sa šiframa", 1},
    {1, u"Propisi u svezi s obrascima", 12},
    {1, u"Kontni plan za poduzetnike", 4},
    {1, u"Uplatni računi za plaćanje doprinosa HOK-i", 9},
    {0, u"Razno", -1},
    {1, u"Međunarodni pozivni brojevi", 11},
    {1, u"Novčane jedinice", 10},
    {1, u"Poštanski brojevi", 2},
    {0, u"Linkovi", 13},
};

constexpr UvjetFiltra kFiltri[] = {
    {u"cb_nkd", u"sg_NKD", u"ed_NKD", u"Djelatnost", 0},
    {u"cb_filter_gradovi", u"sg_gradovi", u"ed_grad_filter", u"Grad/Općina", 0},
    {u"cb_pbr", u"sg_pbr", u"ed_pbr", u"PBR", 1},
    {u"cb_pbr", u"sg_pbr", u"ed_nas", u"Naselje", 2},
    {u"cb_pbr", u"sg_pbr", u"ed_pos", u"Pošta", 3},
    {u"cb_pbr", u"sg_pbr", u"ed_zup", u"Županija", 4},
    {u"cb_prirez", u"sg_prirezi", u"ed_prirez_01", u"", 0, u"cb_prirez_01"},
    {u"cb_prirez", u"sg_prirezi", u"ed_prirez_02", u"", 0, u"cb_prirez_02"},
    {u"cb_prirez", u"sg_prirezi", u"ed_prirez_03", u"", 0, u"cb_prirez_03"},
    {u"cb_kplan_rp_pd", u"sg_kplan_rp_pd", u"ed_kplan_rp_pd_01", u"Račun", 0, nullptr, true},
    {u"cb_kplan_rp_pd", u"sg_kplan_rp_pd", u"ed_kplan_rp_pd_02", u"Naziv", 1},
    {u"cb_pu_sifre", u"sg_pu_sifre", u"ed_pu", u"PU", 1},
    {u"cb_pu_sifre", u"sg_pu_sifre", u"ed_isp", u"Ispostava", 2},
    {u"cb_banka", u"sg_banke", u"ed_banka", u"Banka", 1},
    {u"cb_upl_rac", u"sg_upl_rac", u"ed_upl_rac", u"Grad/Općina", 0},
    {u"cb_ur_hok", u"sg_ur_hok", u"ed_ur_hok", u"Obrtnička komora", 0},
    {u"cb_MedPozBro", u"sg_MedPozBro", u"ed_MedPozBro", u"Država", 0},
    {u"cb_ObrPro", u"sg_ObrPro", u"ed_ObrPro_1", u"", 0, u"cb_ObrPro_1"},
    {u"cb_ObrPro", u"sg_ObrPro", u"ed_ObrPro_2", u"", 0, u"cb_ObrPro_2"},
    {u"cb_ObrPro", u"sg_ObrPro", u"ed_ObrPro_3", u"", 0, u"cb_ObrPro_3"},
    {u"cb_dnevnice", u"sg_Dnevnice", u"ed_dnevnice", u"Država", 1},
    {u"cb_PpsRcnPrr", u"sg_PpsRcnPrr", u"ed_PpsRcnPrr", u"Grad/Općina", 1},
    {u"cb_PpsBrjOzn", u"sg_PpsBrjOzn", u"ed_PpsBrjOzn", u"Grad/Općina", 1},
    {u"cb_kol_1", u"sg_kol_1", u"ed_kol_1", u"Grad/Općina", 2},
};

// The column combos: "Odabrati ..." (column 0) and the columns by name. Each
// item filters the column of its own name in every combo.
struct StupacKombinacije {
    const char16_t* stavka;
    int stupac;
};
constexpr StupacKombinacije kStupciPrireza[] = {
    {u"Područni ured PU", 7}, {u"Ispostava", 8},      {u"Grad", 1},         {u"Stopa", 2},
    {u"Primjena", 3},         {u"Godišnja stopa", 5}, {u"Oznaka grada", 6},
};
constexpr StupacKombinacije kStupciPropisa1[] = {
    {u"Obrazac", 1}, {u"Propis", 2},   {u"NN datum", 3},
    {u"NN broj", 4}, {u"Primjena", 5}, {u"Na snazi", 6},
};
constexpr StupacKombinacije kStupciPropisa2[] = {
    {u"Obrazac", 1}, {u"Propis", 2},   {u"NN datum", 3},
    {u"NN broj", 4}, {u"Na snazi", 6}, {u"Primjena", 5},
};
struct Kombinacija {
    const char16_t* ime;
    std::span<const StupacKombinacije> stupci;
};
const Kombinacija kKombinacije[] = {
    {u"cb_prirez_01", kStupciPrireza}, {u"cb_prirez_02", kStupciPrireza},
    {u"cb_prirez_03", kStupciPrireza}, {u"cb_ObrPro_1", kStupciPropisa1},
    {u"cb_ObrPro_2", kStupciPropisa2}, {u"cb_ObrPro_3", kStupciPropisa2},
};

const QString kOdabrati = QStringLiteral("Odabrati ...");
const QString kVodeciBroj = QStringLiteral("1001005-");
// The surtax list that the program itself rewrites: the archive only seeds it.
const QString kPrireziPu = QStringLiteral("PU_prirezi_stope.txt");

QString s(const char16_t* t) {
    return t ? QString::fromUtf16(t) : QString();
}

QString saKosom(QString mapa) {
    if (!mapa.isEmpty() && !mapa.endsWith(u'/')) mapa += u'/';
    return mapa;
}

// A member name that stays inside the folder it is written to.
bool obicnoIme(const QString& clan) {
    return !clan.isEmpty() && !clan.contains(u'/') && !clan.contains(u'\\') &&
           clan != QLatin1String(".") && clan != QLatin1String("..");
}

// Writes one member of the archive into the folder, replacing an older copy
// only with a complete one. True when the folder holds the member afterwards.
bool izvadiClan(const QString& arhiva, const QString& clan, const QString& mapa) {
    const QString put = saKosom(mapa) + clan;
    if (!obicnoIme(clan)) return false;
    try {
        const ArchiveReader citac(arhiva);
        if (citac.contains(clan)) {
            text::writeFileSafely(put, citac.read(clan));
            return true;
        }
    } catch (const Error&) {
    }
    return QFileInfo(put).isFile();
}

const Kombinacija* kombinacija(const QString& ime) {
    for (const Kombinacija& k : kKombinacije)
        if (ime == s(k.ime)) return &k;
    return nullptr;
}

QString datotekaLista(int stranica) {
    for (const CvorStabla& c : kStablo)
        if (c.stranica == stranica) return s(c.datoteka);
    return {};
}

}  // namespace

Tablice::Tablice(QObject* parent) : QObject(parent) {
    for (const OpisTablice& o : kOpisi) {
        GridControl& g = kontrole_.add<GridControl>(s(o.grid));
        g.grid().setFixedCols(0);
        g.grid().setFixedRows(o.fiksniRedovi);
    }
    for (const Kombinacija& k : kKombinacije) {
        auto& combo = kontrole_.add<ComboControl>(s(k.ime));
        QStringList stavke{kOdabrati};
        for (const StupacKombinacije& st : k.stupci) stavke << s(st.stavka);
        combo.setItems(stavke);
        combo.setItemIndex(0);
    }
    for (const UvjetFiltra& u : kFiltri) {
        const QString kvacica = s(u.kvacica);
        if (!kontrole_.find(kvacica)) {
            auto& box = kontrole_.add<CheckBoxControl>(kvacica);
            box.setOnChange([this, kvacica] { postaviFiltar(kvacica); });
        }
        kontrole_.add<EditControl>(s(u.unos)).setOnChange(
            [this, kvacica] { unosPromijenjen(kvacica); });
        if (u.kombinacija)
            kontrole_.get<ComboControl>(s(u.kombinacija)).setOnChange([this, kvacica] {
                unosPromijenjen(kvacica);
            });
    }
}

Tablice::~Tablice() = default;

std::span<const OpisTablice> Tablice::opisi() {
    return kOpisi;
}

const OpisTablice* Tablice::opis(const QString& grid) {
    for (const OpisTablice& o : kOpisi)
        if (grid == s(o.grid)) return &o;
    return nullptr;
}

std::span<const CvorStabla> Tablice::stablo() {
    return kStablo;
}

std::span<const UvjetFiltra> Tablice::filtri() {
    return kFiltri;
}

Grid& Tablice::grid(const QString& ime) {
    if (!opis(ime)) throw Error(QStringLiteral("Tablica \"%1\" ne postoji.").arg(ime));
    return kontrole_.get<GridControl>(ime).grid();
}

Grid& Tablice::tablica(const QString& ime) {
    Grid& g = grid(ime);
    const OpisTablice& o = *opis(ime);
    if (!ucitane_.contains(ime) && o.datoteka) {
        ucitaj(o, s(o.datoteka), g);
        ucitane_.insert(ime);
    }
    return g;
}

QString Tablice::porukaNemaArhive() {
    return QStringLiteral("Greška u programu. File Tablice.fxc nije nađen. Obratite se za pomoć.");
}

QString Tablice::PutArhive() {
    if (arhivaTrazena_) return putArhive_;
    arhivaTrazena_ = true;
    const QFileInfo izvor(paths::MapaPrograma() + QStringLiteral("tables/Tablice.fxc"));
    const QString mapa = paths::MapaVK();
    const QFileInfo cilj(mapa + QStringLiteral("Tablice.fxc"));
    if (izvor.isFile() && (!cilj.isFile() || cilj.lastModified() < izvor.lastModified())) {
        try {
            paths::napraviMapu(mapa);
            text::writeFileSafely(cilj.filePath(), text::readFile(izvor.filePath()));
        } catch (const Error&) {
            // The program's own copy is read instead.
        }
    }
    if (QFileInfo(cilj.filePath()).isFile())
        putArhive_ = cilj.filePath();
    else if (izvor.isFile())
        putArhive_ = izvor.filePath();
    return putArhive_;
}

void Tablice::PuniCsv(const QString& clan, Grid& grid) {
    const QByteArray bajtovi = procitaj(I::Arhiva, clan);
    try {
        // A table is taken only whole, so a damaged one leaves the grid as it was.
        Grid provjera(1, 1);
        GridDatoteka::requireWhole(clan, GridDatoteka::loadBytes(provjera, bajtovi, clan));
        (void)GridDatoteka::loadBytes(grid, bajtovi, clan);
    } catch (const Error& e) {
        throw Error(QStringLiteral("Tablica \"%1\" nije učitana. %2").arg(clan, e.message()));
    }
}

bool Tablice::TabliceFxcIzvadi(const QString& clan, const QString& mapa) {
    return izvadiClan(saKosom(mapa) + QStringLiteral("Tablice.fxc"), clan, mapa);
}

QByteArray Tablice::procitaj(IzvorTablice izvor, const QString& datoteka) {
    if (izvor == I::MapaPrograma) {
        const QString put = paths::MapaPrograma() + QStringLiteral("VK/") + datoteka;
        if (!QFileInfo(put).isFile())
            throw Error(QStringLiteral("Tablica \"%1\" nije nađena.").arg(put));
        return text::readFile(put);
    }
    const QString arhiva = PutArhive();
    if (arhiva.isEmpty()) throw Error(porukaNemaArhive());
    if (izvor == I::Arhiva) return ArchiveReader(arhiva).read(datoteka);

    // A table of the tables folder comes from the archive when the folder has
    // none, or an older one of a list the program does not rewrite itself.
    const QString mapa = paths::MapaVK();
    const QFileInfo put(mapa + datoteka);
    if (!put.isFile() ||
        (datoteka != kPrireziPu && put.lastModified() < QFileInfo(arhiva).lastModified())) {
        paths::napraviMapu(mapa);
        izvadiClan(arhiva, datoteka, mapa);
    }
    if (!QFileInfo(put.filePath()).isFile())
        throw Error(QStringLiteral("Tablica \"%1\" nije nađena.").arg(put.filePath()));
    return text::readFile(put.filePath());
}

void Tablice::ucitaj(const OpisTablice& o, const QString& datoteka, Grid& grid) {
    ucitajBajtove(procitaj(o.izvor, datoteka), datoteka, grid, [&] { uredi(o, grid); });
}

void Tablice::ucitajIzMapeTablica(const QString& datoteka, Grid& grid) {
    ucitajBajtove(procitaj(I::MapaTablica, datoteka), datoteka, grid, [] {});
}

void Tablice::ucitajBajtove(const QByteArray& bajtovi, const QString& datoteka, Grid& grid,
                            const std::function<void()>& uredi) {
    // Checked on a scratch grid first, so that a damaged table leaves the
    // shown one as it was.
    try {
        Grid provjera(1, 1);
        GridDatoteka::requireWhole(datoteka, GridDatoteka::loadBytes(provjera, bajtovi, datoteka));
    } catch (const Error& e) {
        throw Error(QStringLiteral("Tablica \"%1\" nije učitana. %2").arg(datoteka, e.message()));
    }
    grid.beginUpdate();
    grid.clear();
    (void)GridDatoteka::loadBytes(grid, bajtovi, datoteka);
    uredi();
    grid.endUpdate();
}

void Tablice::uredi(const OpisTablice& o, Grid& grid) {
    if (o.stupci > 0) grid.setColCount(o.stupci);
    grid.setFixedRows(o.fiksniRedovi);
    grid.setFixedCols(0);
    for (int c = 0; c < int(o.sirine.size()) && c < grid.colCount(); ++c)
        if (o.sirine[c] > 0) grid.setColWidth(c, o.sirine[c]);
    if (s(o.grid) == u"sg_ObrPro") {
        for (int c : {3, 5, 6}) grid.setColumnSortStyle(c, Grid::SortStyle::Date);
        grid.setColumnSortStyle(4, Grid::SortStyle::Number);
    }
    if (grid.rowCount() > o.fiksniRedovi) grid.setCurrentCell(0, o.fiksniRedovi);
}

int Tablice::TraziBrReda(Grid& grid, int stupac, const QString& tekst) {
    grid.setCurrentCell(stupac, grid.currentRow());
    const Grid::CellPos p =
        grid.findFirst(tekst, Grid::MatchFull | Grid::MatchRegular | Grid::InCurrentCol);
    if (!p.found() || p.row == 0) return 0;
    grid.setCurrentCell(stupac, p.row);
    return p.row;
}

QString Tablice::TraziUKoloni(Grid& grid, int kljucniStupac, const QString& tekst,
                              int stupacRezultata) {
    grid.setCurrentCell(kljucniStupac, grid.currentRow());
    const Grid::CellPos p = grid.findFirst(tekst, 0);
    if (!p.found()) return {};
    grid.setCurrentCell(kljucniStupac, p.row);
    return grid.cell(stupacRezultata, p.row);
}

QString Tablice::TraziUOdabranaKolona(Grid& grid, int kljucniStupac, const QString& tekst,
                                      int stupacRezultata) {
    grid.setCurrentCell(kljucniStupac, grid.currentRow());
    const Grid::CellPos p = grid.findFirst(tekst, Grid::InCurrentCol);
    if (!p.found()) return {};
    grid.setCurrentCell(p.col, p.row);
    return grid.cell(stupacRezultata, p.row);
}

qint64 Tablice::FileSize(const QString& put) {
    const QFileInfo f(put);
    return f.isFile() ? f.size() : -1;
}

void Tablice::FormCreate() {
    aktivnaStranica_ = 0;
    if (PutArhive().isEmpty()) throw Error(porukaNemaArhive());
}

QStringList Tablice::gridoviStranice(int stranica) {
    QStringList gridovi;
    for (const OpisTablice& o : kOpisi)
        if (o.stranica == stranica) gridovi << s(o.grid);
    return gridovi;
}

void Tablice::tv_tabliceChange(int stranica) {
    if (stranica < 0) return;
    statusnaTraka_ =
        stranica == 13 ? QString() : QStringLiteral("Ctrl+C - kopiranje sadržaja ćelije");
    if (stranica >= 200 && stranica <= 208) {
        aktivnaStranica_ = 24;
        const QString datoteka = datotekaLista(stranica);
        Grid& kol = grid(QStringLiteral("sg_kol_1"));
        ucitane_.remove(QStringLiteral("sg_kol_1"));
        ucitaj(*opis(QStringLiteral("sg_kol_1")), datoteka, kol);
        return;
    }
    aktivnaStranica_ = stranica;
    // Every table of the page is tried; the first failure is reported.
    std::optional<Error> greska;
    for (const QString& g : gridoviStranice(stranica)) {
        try {
            tablica(g);
        } catch (const Error& e) {
            if (!greska) greska = e;
        }
    }
    if (greska) throw *greska;
}

void Tablice::FormClose() {
    for (const char* kvacica :
         {"cb_nkd", "cb_filter_gradovi", "cb_pbr", "cb_prirez", "cb_kplan_rp_pd"})
        kontrole_.get<CheckBoxControl>(QString::fromLatin1(kvacica)).setChecked(false);
}

void Tablice::postaviFiltar(const QString& kvacica) {
    Grid* g = nullptr;
    std::vector<Grid::FilterCondition> uvjeti;
    for (const UvjetFiltra& u : kFiltri) {
        if (kvacica != s(u.kvacica)) continue;
        g = &grid(s(u.grid));
        int stupac = u.stupac;
        if (u.kombinacija) {
            const int i = kontrole_.get<ComboControl>(s(u.kombinacija)).itemIndex();
            const Kombinacija& k = *kombinacija(s(u.kombinacija));
            stupac = i > 0 && i <= int(k.stupci.size()) ? k.stupci[i - 1].stupac : 0;
        }
        const QString tekst = kontrole_.get<EditControl>(s(u.unos)).text();
        const QString uvjet = u.pocetak ? QString(tekst + u'*') : QString(u'*' + tekst + u'*');
        uvjeti.push_back({stupac, uvjet, false});
    }
    if (!g) return;
    g->filter() = std::move(uvjeti);
    g->setFilterActive(kontrole_.get<CheckBoxControl>(kvacica).checked());
}

void Tablice::unosPromijenjen(const QString& kvacica) {
    kontrole_.get<CheckBoxControl>(kvacica).setChecked(false);
}

QString Tablice::kopirajRacun(const QString& ime, int prviStupac, int zadnjiStupac, int prviRed,
                              bool prazanBezBroja) {
    const Grid& g = grid(ime);
    const int c = g.currentCol();
    const int r = g.currentRow();
    const QString tekst = g.cell(c, r);
    const bool racun = c >= prviStupac && c <= zadnjiStupac && r >= prviRed &&
                       !(prazanBezBroja && tekst.isEmpty());
    return racun ? kVodeciBroj + tekst : tekst.trimmed();
}

QString Tablice::bt_kopirajClick() {
    return kopirajRacun(QStringLiteral("sg_upl_rac"), 1, 5, 2, false);
}

QString Tablice::bt_ur_hokClick() {
    return kopirajRacun(QStringLiteral("sg_ur_hok"), 1, 2, 2, true);
}

Grid::CellPos Tablice::trazi(const QString& tekst, unsigned opcije) {
    Grid& g = tablica(QStringLiteral("sg_novac"));
    const Grid::CellPos p = g.findFirst(tekst, opcije);
    if (p.found()) g.setCurrentCell(p.col, p.row);
    return p;
}

Grid::CellPos Tablice::traziDalje() {
    Grid& g = tablica(QStringLiteral("sg_novac"));
    const Grid::CellPos p = g.findNext();
    if (p.found()) g.setCurrentCell(p.col, p.row);
    return p;
}

QString Tablice::adresaPropisa(int red) {
    return grid(QStringLiteral("sg_ObrPro")).cell(7, red).trimmed();
}

std::vector<GrupaLinkova> Tablice::linkovi() {
    const Grid& g = tablica(QStringLiteral("sg_Linkovi"));
    std::vector<GrupaLinkova> grupe;
    for (int r = 1; r < g.rowCount() && !g.cell(2, r).isEmpty(); ++r) {
        if (grupe.empty() || grupe.back().naziv != g.cell(2, r))
            grupe.push_back({g.cell(2, r), {}});
        grupe.back().linkovi.push_back({g.cell(0, r), g.cell(1, r)});
    }
    return grupe;
}

IzgledCelije Tablice::izgled(const Grid& g, const QString& ime, int stupac, int red) {
    using P = IzgledCelije::Poravnanje;
    constexpr int kCrvena = 0xFF0000, kZuta = 0xFFFF00, kBijela = 0xFFFFFF, kPlava = 0x0000FF;
    constexpr int kTamna = 0x52A7ED, kSrednja = 0x73B8F0, kSvijetla = 0xCFE7FA;
    IzgledCelije iz;
    const bool podaci = red >= g.fixedRows();
    if (ime == u"sg_prirezi") {
        if (stupac == 3 && g.cell(3, red).contains(QStringLiteral("2012"))) {
            iz.boja = kCrvena;
            iz.pozadina = kZuta;
        }
    } else if (ime == u"sg_ObrPro" || ime == u"sg_Linkovi") {
        if (g.cell(3, red).contains(QStringLiteral("2012"))) iz.boja = kCrvena;
        if (podaci) iz.pozadina = g.cell(8, red) == u"x" ? kSrednja : kSvijetla;
    } else if (ime == u"sg_kplan_rp_pd" && podaci) {
        switch (g.cell(0, red).trimmed().size()) {
            case 1:
                iz = {kPlava, kBijela, true};
                break;
            case 2:
                iz = {kSrednja, -1, true};
                break;
            case 3:
                iz = {kSvijetla, -1, true};
                break;
            default:
                break;
        }
    } else if (ime == u"sg_RadDan") {
        iz.podebljano = red == 0 || red == g.rowCount() - 1;
        if (podaci) {
            const QString dana = g.cell(2, red);
            iz.pozadina = dana == u"31" ? kTamna : dana == u"30" ? kSrednja : kSvijetla;
        }
        if (!podaci || (stupac >= 2 && stupac <= 6))
            iz.poravnanje = P::Sredina;
        else if (stupac == 0)
            iz.poravnanje = P::Desno;
    } else if (ime == u"sg_OsbOdbFkt") {
        if (stupac >= 1 && stupac <= 3) iz.poravnanje = P::Desno;
    } else if (ime == u"sg_Dnevnice") {
        if (stupac == 0) iz.poravnanje = P::Desno;
        if (stupac == 2 || stupac == 3) iz.poravnanje = P::Sredina;
    } else if (ime == u"sg_banke") {
        if (stupac == 0) iz.poravnanje = P::Desno;
        if (stupac == 2) iz.poravnanje = P::Sredina;
    } else if (ime == u"sg_dv_opor") {
        if (stupac == 2 || stupac == 3 || stupac == 6 || stupac == 7) iz.poravnanje = P::Sredina;
        if (stupac == 4 || stupac == 5) iz.poravnanje = P::Desno;
    } else if (ime == u"sg_kol_1") {
        if (red == 1) iz.poravnanje = P::Sredina;
    }
    return iz;
}

int Tablice::spojeniStupci(const Grid& g, const QString& ime, int red) {
    if (red < 0 || red >= g.rowCount()) return 0;
    const OpisTablice* o = opis(ime);
    // Title rows above the row of column names run across the grid.
    if (o && red < o->redZaglavlja) return g.colCount();
    if (ime == u"sg_dv_opor" && red >= 54 && red <= 61) return 8;
    if (ime == u"sg_novac" && red >= 255 && red <= 280) return 6;
    if (ime == u"sg_RadDan" && red == 13) return 2;
    return 0;
}

QString Tablice::adresaArhiveTablica() {
    const PostavkeUsluga& p = postavkeUsluga();
    const QString adresa = AdresaPreuzimanja(QStringLiteral("Tablice.fxc"));
    if (adresa.isEmpty())
        throw Error(
            QStringLiteral("Adresa poslužitelja za preuzimanje nije upisana u postavkama."));
    if (!SigurnaAdresa(adresa))
        throw Error(
            QStringLiteral("Tablice se preuzimaju samo sigurnom vezom: adresa "
                           "poslužitelja mora počinjati s \"https://\"."));
    if (p.korisnikPreuzimanja.isEmpty() || p.lozinkaPreuzimanja.isEmpty())
        throw Error(
            QStringLiteral("Korisničko ime i lozinka za preuzimanje nisu upisani u postavkama."));
    return adresa;
}

void Tablice::zamijeniArhivu(const QString& preuzeta) {
    try {
        const ArchiveReader citac(preuzeta);
        QStringList clanovi;
        for (const OpisTablice& o : kOpisi)
            if (o.datoteka && o.izvor != I::MapaPrograma) clanovi << s(o.datoteka);
        for (const CvorStabla& c : kStablo)
            if (c.datoteka) clanovi << s(c.datoteka);
        for (const QString& clan : clanovi) {
            Grid provjera(1, 1);
            GridDatoteka::requireWhole(clan,
                                       GridDatoteka::loadBytes(provjera, citac.read(clan), clan));
        }
    } catch (const Error& e) {
        QFile::remove(preuzeta);
        throw Error(QStringLiteral("Preuzeta datoteka nije ispravna arhiva tablica, pa tablice "
                                   "nisu zamijenjene.\n") +
                    e.message());
    }
    const QString cilj = paths::MapaVK() + QStringLiteral("Tablice.fxc");
    paths::napraviMapu(paths::MapaVK());
    // rename() puts the new archive in place in one step.
    if (std::rename(QFile::encodeName(preuzeta).constData(), QFile::encodeName(cilj).constData()) !=
        0) {
        QFile::remove(preuzeta);
        throw Error(QStringLiteral("Arhiva tablica \"%1\" nije zamijenjena.").arg(cilj));
    }
    putArhive_ = cilj;
    arhivaTrazena_ = true;
    for (const OpisTablice& o : kOpisi)
        if (o.izvor != I::MapaPrograma) ucitane_.remove(s(o.grid));
}

int Tablice::red(const QString& ime, int stupac, const QString& kljuc) {
    const Grid& g = tablica(ime);
    const QString k = kljuc.trimmed();
    if (k.isEmpty()) return -1;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r)
        if (g.cell(stupac, r).trimmed().compare(k, Qt::CaseInsensitive) == 0) return r;
    return -1;
}

QString Tablice::vrijednost(const QString& ime, int kljucniStupac, const QString& kljuc,
                            int stupac) {
    const int r = red(ime, kljucniStupac, kljuc);
    return r < 0 ? QString() : grid(ime).cell(stupac, r);
}

Tablice& tablice() {
    static Tablice t;
    return t;
}

}  // namespace veltrano

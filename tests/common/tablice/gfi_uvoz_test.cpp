#include "common/tablice/gfi_uvoz.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "gfi_dokument.h"
#include "platform/base/error.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/text/text.h"

using namespace veltrano;
using R = GfiUvoz::Radni;

namespace {

QString fx(const QString& ime) {
    return QStringLiteral(VELTRANO_TEST_DIR "/fixtures/gfi/") + ime;
}

// The test maps of fixtures/gfi/mape; `bezTaga` drops that layout tag from
// the header of the map `uMapi`, as a map without the layout's column.
GfiUvoz::PuniMapu testMape(const QString& uMapi = {}, const QString& bezTaga = {}) {
    return [=](const QString& clan, Grid& g) {
        (void)GridDatoteka::loadBytes(g, text::readFile(fx(QStringLiteral("mape/") + clan)), clan);
        if (clan != uMapi) return;
        for (int c = 0; c < g.colCount(); ++c) {
            QString t = g.cell(c, 0);
            g.setCell(c, 0, t.remove(bezTaga));
        }
    };
}

struct Celija {
    R grid;
    const char* kljuc;
    int stupac;
    QString tekst;
};

// Every non-empty value cell of the six statement grids, by grid, key and
// column, so that a stray write shows as well as a missing one.
std::map<std::tuple<int, QString, int>, QString> vrijednosti(GfiUvoz& u) {
    std::map<std::tuple<int, QString, int>, QString> out;
    const std::pair<int, int> stupci[] = {{4, 4}, {4, 6}, {4, 6}, {4, 5}, {4, 6}, {4, 6}};
    for (int r = R::Opci; r <= R::NT_D; ++r) {
        Grid& g = u.grid(R(r));
        for (int red = 1; red < g.rowCount(); ++red)
            for (int c = stupci[r].first; c <= stupci[r].second; ++c)
                if (!g.cell(c, red).isEmpty()) out[{r, g.cell(2, red), c}] = g.cell(c, red);
    }
    return out;
}

std::map<std::tuple<int, QString, int>, QString> ocekivano(const std::vector<Celija>& celije) {
    std::map<std::tuple<int, QString, int>, QString> out;
    for (const Celija& c : celije)
        out[{int(c.grid), QString::fromLatin1(c.kljuc), c.stupac}] = c.tekst;
    return out;
}

std::string opis(const std::map<std::tuple<int, QString, int>, QString>& m) {
    std::string s;
    for (const auto& [k, v] : m)
        s += std::to_string(std::get<0>(k)) + "/" + std::get<1>(k).toStdString() + "/" +
             std::to_string(std::get<2>(k)) + "=" + v.toStdString() + "\n";
    return s;
}

QString S(const char* t) {
    return QString::fromUtf8(t);
}

void pisi(const QString& put, const QByteArray& b) {
    QFile f(put);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

struct Raspored {
    const char* datoteka;
    std::vector<Celija> celije;
};

class Rasporedi : public ::testing::TestWithParam<Raspored> {};

// The agency's workbooks of every shape hold the same figures: general data
// by cell address, the sheets by row and three columns (additional data two).
std::vector<Celija> celijeKnjige() {
    return {{R::Opci, "za_godinu", 4, S("2013")},
            {R::Opci, "naziv_obveznika", 4, S("Firma iz Excela d.o.o.")},
            {R::Opci, "mjesto", 4, S("Split")},
            {R::Opci, "prezime_i_ime_osoba_ovlastene_za_zastupanje", 4, S("Ana Anić")},
            {R::Bilanca, "dugotrajna_imovina", 4, S("1")},
            {R::Bilanca, "dugotrajna_imovina", 5, S("1000,5")},
            {R::Bilanca, "dugotrajna_imovina", 6, S("2000")},
            {R::Bilanca, "ukupno_aktiva", 5, S("5000")},
            {R::Bilanca, "ukupno_aktiva", 6, S("6000")},
            {R::RDG, "ukupni_prihodi", 5, S("700")},
            {R::RDG, "ukupni_prihodi", 6, S("800")},
            {R::PodDop, "prosjecan_broj_zaposlenih", 4, S("3")},
            {R::PodDop, "prosjecan_broj_zaposlenih", 5, S("4")},
            {R::NT_I, "dobit_prije_poreza", 5, S("11,25")},
            {R::NT_I, "dobit_prije_poreza", 6, S("12")},
            {R::NT_D, "novcani_primici_od_kupaca", 4, S("bilj.")},
            {R::NT_D, "novcani_primici_od_kupaca", 5, S("13")}};
}

}  // namespace

// One small document per layout the program ever wrote, read with maps that
// carry a column for each: exactly these working cells are filled.
TEST_P(Rasporedi, EachLayoutFillsTheWorkingCellsOfItsMapColumn) {
    GfiUvoz u(testMape());
    ASSERT_TRUE(u.GfiUcitaj(fx(QString::fromLatin1(GetParam().datoteka))))
        << u.poruke().join(u'\n').toStdString();
    EXPECT_TRUE(u.poruke().isEmpty()) << u.poruke().join(u'\n').toStdString();
    const auto ima = vrijednosti(u), treba = ocekivano(GetParam().celije);
    EXPECT_EQ(ima, treba) << "ima:\n" << opis(ima) << "treba:\n" << opis(treba);
}

INSTANTIATE_TEST_SUITE_P(
    GfiUvoz, Rasporedi,
    ::testing::Values(
        // "v.10z": runs of "/" are one, a value "0" is stored, the part after
        // a further "/" is dropped, short lines and unknown columns skipped,
        // column 2 of the general data not taken.
        Raspored{"v10z.gfi",
                 {{R::Opci, "za_godinu", 4, S("2024")},
                  {R::Opci, "naziv_obveznika", 4, S("Čakovečka tvrtka d.o.o.")},
                  {R::Bilanca, "dugotrajna_imovina", 5, S("1.234,56")},
                  {R::Bilanca, "dugotrajna_imovina", 6, S("2.000,00")},
                  {R::Bilanca, "ukupno_aktiva", 4, S("0")},
                  {R::Bilanca, "ukupno_aktiva", 6, S("9.999,00")},
                  {R::RDG, "ukupni_prihodi", 6, S("500,00")},
                  {R::RDG, "ukupni_rashodi", 5, S("300,00")},
                  {R::PodDop, "prosjecan_broj_zaposlenih", 5, S("12")},
                  {R::NT_I, "dobit_prije_poreza", 6, S("77,00")},
                  {R::NT_D, "novcani_primici_od_kupaca", 5, S("88,00")}}},
        // "v.10s": bila5 is general data, bila12/13 one balance row (previous,
        // current), 256+257 one name, 285 a date, TRUE/FALSE in any case,
        // DP_CE3/DP_CE4 the two years, bilaB and rdgB nothing, a value with a
        // comma whole, an empty value and an unknown name skipped.
        Raspored{"v10s.txt",
                 {{R::Opci, "za_godinu", 4, S("2010")},
                  {R::Opci, "naziv_obveznika", 4, S("Firma 2010 d.o.o.")},
                  {R::Opci, "prezime_i_ime_osoba_ovlastene_za_zastupanje", 4, S("Ivo Horvat")},
                  {R::Opci, "izvjestaj_o_novcanom_tijeku", 4, S("DA")},
                  {R::Opci, "izvjestaj_o_promjenama_kapitala", 4, S("NE")},
                  {R::Opci, "datum_sastavljanja", 4, S("31.12.2010.")},
                  {R::Bilanca, "dugotrajna_imovina", 5, S("100")},
                  {R::Bilanca, "dugotrajna_imovina", 6, S("200")},
                  {R::Bilanca, "ukupno_aktiva", 5, S("1,5")},
                  {R::RDG, "ukupni_prihodi", 5, S("1000")},
                  {R::RDG, "ukupni_prihodi", 6, S("1100")},
                  {R::PodDop, "prosjecan_broj_zaposlenih", 4, S("5")},
                  {R::PodDop, "prosjecan_broj_zaposlenih", 5, S("6")},
                  {R::NT_I, "dobit_prije_poreza", 5, S("7")},
                  {R::NT_I, "dobit_prije_poreza", 6, S("8")},
                  {R::NT_D, "novcani_primici_od_kupaca", 5, S("9")},
                  {R::NT_D, "novcani_primici_od_kupaca", 6, S("10")}}},
        // Layout number 0 is read as 11.
        Raspored{"v11.gfi",
                 {{R::Opci, "naziv_obveznika", 4, S("Stara firma")},
                  {R::Bilanca, "dugotrajna_imovina", 4, S("1")},
                  {R::Bilanca, "dugotrajna_imovina", 5, S("10,00")},
                  {R::Bilanca, "dugotrajna_imovina", 6, S("20,00")},
                  {R::RDG, "ukupni_prihodi", 5, S("5,00")},
                  {R::RDG, "ukupni_prihodi", 6, S("6,00")}}},
        Raspored{"v16.gfi",
                 {{R::PodDop, "prosjecan_broj_zaposlenih", 4, S("1")},
                  {R::PodDop, "prosjecan_broj_zaposlenih", 5, S("2")},
                  {R::NT_I, "dobit_prije_poreza", 5, S("3,00")},
                  {R::NT_I, "dobit_prije_poreza", 6, S("4,00")},
                  {R::NT_D, "novcani_primici_od_kupaca", 5, S("5,00")},
                  {R::NT_D, "novcani_primici_od_kupaca", 6, S("6,00")}}},
        Raspored{"v17.gfi",
                 {{R::Opci, "naziv_obveznika", 4, S("Firma 17 j.d.o.o.")},
                  {R::Bilanca, "ukupno_aktiva", 5, S("100,00")},
                  {R::Bilanca, "ukupno_aktiva", 6, S("300,00")},
                  {R::NT_D, "novcani_primici_od_kupaca", 6, S("8,00")}}},
        Raspored{"v18.gfi",
                 {{R::Opci, "za_godinu", 4, S("2024")},
                  {R::Opci, "naziv_obveznika", 4, S("Nova firma d.o.o.")},
                  {R::Opci, "mjesto", 4, S("Zagreb")},
                  {R::Bilanca, "ukupno_aktiva", 5, S("1.000,00")},
                  {R::Bilanca, "ukupno_aktiva", 6, S("2.000,00")},
                  {R::RDG, "ukupni_prihodi", 5, S("3.000,00")},
                  {R::RDG, "ukupni_prihodi", 6, S("4.000,00")},
                  {R::RDG, "ukupni_rashodi", 5, S("2.500,00")},
                  {R::RDG, "ukupni_rashodi", 6, S("3.500,00")},
                  {R::PodDop, "broj_zaposlenih_na_temelju_sati_rada", 4, S("7")},
                  {R::PodDop, "broj_zaposlenih_na_temelju_sati_rada", 5, S("8")},
                  {R::NT_I, "dobit_prije_poreza", 5, S("11,00")},
                  {R::NT_I, "dobit_prije_poreza", 6, S("12,00")},
                  {R::NT_D, "novcani_primici_od_kupaca", 5, S("13,00")},
                  {R::NT_D, "novcani_primici_od_kupaca", 6, S("14,00")}}},
        // The agency's workbook of version 2013 and its twin in the newer
        // format: general data by cell address, sheets by row and columns
        // 10 to 12 (additional data 11 and 12).
        Raspored{"gfi_pod_2013.xls", celijeKnjige()}, Raspored{"gfi_pod_2013.xlsx", celijeKnjige()},
        // Versions beginning with "3" or "4": the general and additional data
        // on "RefStr" and "Dodatni", the figures in columns H to J (the
        // older shape's sheet and columns, filled too, are not read). The
        // ".xlsx" twin states a size of one cell for each sheet.
        Raspored{"gfi_pod_3.xls", celijeKnjige()}, Raspored{"gfi_pod_3.xlsx", celijeKnjige()},
        // "Naslovna" names 4.0.2 in A9 and wins over the "Uputa" of 2013.
        Raspored{"gfi_pod_naslovna.xls", celijeKnjige()},
        Raspored{"gfi_pod_naslovna.xlsx", celijeKnjige()}),
    [](const ::testing::TestParamInfo<Raspored>& i) {
        return QString::fromLatin1(i.param.datoteka).replace(u'.', u'_').toStdString();
    });

// The first line decides a text document's layout; an unknown layout is
// refused with the message and leaves the grids as they were.
TEST(GfiUvoz, TheFirstLineOfATextDocumentDecidesItsLayout) {
    QTemporaryDir dir;
    struct Slucaj {
        const char* sadrzaj;
        bool ucitan;
    };
    const Slucaj slucajevi[] = {
        {"11\r\n", true},                             // a valid empty "v.10z"
        {"11\r\nsg_bil/004/6/4/5,00\r\n", true},      // "v.10z" whatever follows
        {"bila3,31.12.2010\r\n", true},               // "bila" and "2010": "v.10s"
        {"bila3,31.12.2011\r\nbila12,5\r\n", false},  // "bila" alone: refused
    };
    for (const Slucaj& s : slucajevi) {
        GfiUvoz u(testMape());
        ASSERT_TRUE(u.GfiUcitaj(fx(QStringLiteral("v18.gfi"))));
        const QString put = dir.filePath(QStringLiteral("dokument.gfi"));
        pisi(put, s.sadrzaj);
        EXPECT_EQ(u.GfiUcitaj(put), s.ucitan) << s.sadrzaj;
        if (s.ucitan) {
            EXPECT_TRUE(u.poruke().isEmpty()) << s.sadrzaj;
        } else {
            EXPECT_EQ(u.poruke(),
                      QStringList{S("Program ne može otvoriti ovu verziju dokumenta.")});
            EXPECT_EQ(u.stavka(R::Opci, QStringLiteral("naziv_obveznika"), 4),
                      S("Nova firma d.o.o."));
        }
    }
}

// A document with figures for a statement whose map has no column for its
// layout is refused after a message naming that statement, with nothing of
// it kept, rather than read as empty.
TEST(GfiUvoz, AStatementWithoutALayoutColumnRefusesTheDocument) {
    struct Slucaj {
        const char* datoteka;
        const char* mapa;
        const char* tag;
        const char* poruka;
    };
    const Slucaj slucajevi[] = {
        {"v10z.gfi", "Bilanca.txt", "v.10z/", "nemaju stupac verzije v.10z za: Bilanca."},
        {"v10s.txt", "RDG.txt", "v.10s/", "nemaju stupac verzije v.10s za: RDG."},
        {"v17.gfi", "OPci.txt", "v.11z/v.17z/", "nemaju stupac verzije v.17z za: Opći podaci."},
        {"gfi_pod_2013.xls", "NT_D.txt", "2013/", "nemaju stupac verzije 2013 za: NT_D."},
        {"gfi_pod_2013.xls", "OPci.txt", "2013/",
         "Program ne podržava uvoz iz 2013 GFI-POD.xls dokumenta."},
        {"gfi_pod_3.xlsx", "OPci.txt", "3.1/",
         "Program ne podržava uvoz iz 3.1 GFI-POD.xls dokumenta."},
        {"gfi_pod_2009.xls", "", "", "Program ne podržava uvoz iz 2009 GFI-POD.xls dokumenta."},
        // A workbook with neither a "Naslovna" nor an "Uputa" sheet.
        {"gfi_pod_bez_upute.xls", "", "", "Krivi dokument."},
        // An empty version, from "Uputa" or "Naslovna", would be the tag "/"
        // that every column holds: it is refused as unsupported.
        {"gfi_pod_bez_verzije.xls", "", "", "bez oznake verzije"},
        {"gfi_pod_naslovna_bez_verzije.xls", "", "", "bez oznake verzije"},
    };
    for (const Slucaj& s : slucajevi) {
        GfiUvoz u(testMape(QString::fromLatin1(s.mapa), QString::fromLatin1(s.tag)));
        EXPECT_FALSE(u.GfiUcitaj(fx(QString::fromLatin1(s.datoteka)))) << s.datoteka;
        ASSERT_EQ(u.poruke().size(), 1) << s.datoteka;
        EXPECT_TRUE(u.poruke().first().contains(S(s.poruka)))
            << s.datoteka << ": " << u.poruke().first().toStdString();
        EXPECT_TRUE(vrijednosti(u).empty()) << s.datoteka << "\n" << opis(vrijednosti(u));
    }
}

// A sheet missing from the workbook gives its message, and the sheets after
// it are still read; the wait window's bar moves at the version and after
// the sheets.
TEST(GfiUvoz, AMissingSheetOfTheWorkbookIsReportedAndTheNextOnesRead) {
    GfiUvoz u(testMape());
    QList<int> bar;
    u.postaviNapredak([&bar](int p) { bar << p; });
    EXPECT_TRUE(u.GfiUcitaj(fx(QStringLiteral("gfi_pod_bez_rdg.xls"))));
    EXPECT_EQ(u.poruke(), QStringList{S("Greška kod uvoza u RDG iz excel dokumenta.")});
    auto treba = ocekivano(celijeKnjige());
    treba.erase({int(R::RDG), QStringLiteral("ukupni_prihodi"), 5});
    treba.erase({int(R::RDG), QStringLiteral("ukupni_prihodi"), 6});
    EXPECT_EQ(vrijednosti(u), treba) << opis(vrijednosti(u));
    EXPECT_EQ(bar, (QList<int>{60, 80, 90}));
}

// A workbook that cannot be read at all is the import's own failure: its
// message comes first, then the reader's, naming the file; nothing is read.
TEST(GfiUvoz, AWorkbookThatCannotBeReadSaysSoAndNamesTheFile) {
    QTemporaryDir dir;
    for (const char* ime : {"ostecena.xls", "ostecena.xlsx"}) {
        const QString put = dir.filePath(QString::fromLatin1(ime));
        pisi(put, "ovo nije radna knjiga");
        GfiUvoz u(testMape());
        EXPECT_FALSE(u.GfiUcitaj(put)) << ime;
        ASSERT_EQ(u.poruke().size(), 1) << ime;
        const QStringList redci = u.poruke().first().split(u'\n');
        EXPECT_EQ(redci.first(), S("Greška uvoza iz excel dokumenta.")) << ime;
        EXPECT_TRUE(redci.value(1).contains(QDir::toNativeSeparators(put)))
            << u.poruke().first().toStdString();
        EXPECT_TRUE(vrijednosti(u).empty()) << ime << "\n" << opis(vrijednosti(u));
    }
}

// Callers read items by key: a key the grid lacks gives no value, never the
// header row's cell; keys match whole, without wildcards.
TEST(GfiUvoz, AKeyTheGridLacksGivesNoValue) {
    GfiUvoz u(testMape());
    ASSERT_TRUE(u.GfiUcitaj(fx(QStringLiteral("v18.gfi"))));
    EXPECT_EQ(u.stavka(R::Opci, QStringLiteral("NAZIV_OBVEZNIKA"), 4), S("Nova firma d.o.o."));
    for (const char* k : {"nema_kljuca", "", "Kljuc", "naziv*", "naziv_obveznik"}) {
        EXPECT_EQ(u.TraziBrReda(R::Opci, 2, QString::fromLatin1(k)), 0) << k;
        EXPECT_EQ(u.stavka(R::Opci, QString::fromLatin1(k), 4), std::nullopt) << k;
    }
    EXPECT_EQ(u.stavka(R::RDG, QStringLiteral("dobit_prije_oporezivanja"), 6), QString());
}

// The copy back puts each working row into the sheet row of the current
// layout: the three columns of a statement row go together (an empty one
// clears its target), the general data only when it has a value.
TEST(GfiUvoz, CopyBackMovesWholeRowsIntoTheCurrentLayout) {
    GfiUvoz u(testMape());
    ASSERT_TRUE(u.GfiUcitaj(fx(QStringLiteral("v11.gfi"))));
    u.grid(R::Bilanca).setCell(4, 2, QString());
    u.grid(R::Bilanca).setCell(5, 2, QString());
    u.grid(R::Bilanca).setCell(6, 2, QStringLiteral("7,00"));  // ukupno_aktiva, current only

    Grid ref(4, 59), bil(7, 131), rdg(8, 109), dop(5, 83), nti(7, 55), ntd(7, 49);
    for (int c = 4; c <= 6; ++c) bil.setCell(c, 60, QStringLiteral("staro"));
    bil.setCell(4, 70, QStringLiteral("ostaje"));
    ref.setCell(1, 16, QStringLiteral("Osijek"));
    u.RadniGfi_u_KorisnickiGfi({&ref, &bil, &rdg, &dop, &nti, &ntd}, 18);

    EXPECT_EQ(ref.cell(1, 15), QStringLiteral("Stara firma"));
    EXPECT_EQ(ref.cell(1, 16), QStringLiteral("Osijek"));
    EXPECT_EQ(bil.rowCells(4).mid(4, 3), (QStringList{"1", "10,00", "20,00"}));
    EXPECT_EQ(bil.rowCells(60).mid(4, 3), (QStringList{"", "", "7,00"}));
    EXPECT_EQ(bil.cell(4, 70), QStringLiteral("ostaje"));
    EXPECT_EQ(rdg.rowCells(40).mid(5, 3), (QStringList{"", "5,00", "6,00"}));
}

// A document whose first record is of layout 16 (empty general data,
// balance and P&L) reopens through the engine with its values.
TEST(GfiUvoz, AFirstRecordOfLayout16ReopensWithItsValues) {
    GfiUvoz u(testMape());
    ASSERT_TRUE(u.OtvoriRecord11UGfi(fx(QStringLiteral("v16.gfi")), QStringLiteral("v.16z/")));
    Grid ref(4, 59), bil(7, 131), rdg(8, 109), dop(5, 83), nti(7, 55), ntd(7, 49);
    u.RadniGfi_u_KorisnickiGfi({&ref, &bil, &rdg, &dop, &nti, &ntd}, 18);
    EXPECT_EQ(dop.rowCells(3).mid(3, 2), (QStringList{"1", "2"}));
    EXPECT_EQ(nti.rowCells(3).mid(4, 3), (QStringList{"", "3,00", "4,00"}));
    EXPECT_EQ(ntd.rowCells(3).mid(4, 3), (QStringList{"", "5,00", "6,00"}));
}

// The profit-tax document: only one of 2011 ("db_34" holding 2011) is read;
// lines without a comma or a number, and "0,00" values, place nothing.
TEST(GfiUvoz, AProfitTaxDocumentOf2011FillsPdAndAnyOtherEmptiesIt) {
    GfiUvoz u(testMape());
    ASSERT_TRUE(u.PdUcitaj(fx(QStringLiteral("pd2011.pdb"))));
    EXPECT_EQ(u.stavka(R::PD, QStringLiteral("prihodi_od_dividendi_i_udjela_u_dobiti"), 4),
              QStringLiteral("1.500,00"));
    EXPECT_EQ(u.stavka(R::PD, QStringLiteral("naziv"), 4), QStringLiteral("Firma d.o.o."));
    EXPECT_EQ(u.stavka(R::PD, QStringLiteral("ukupni_prihodi_pd"), 4), QString());

    EXPECT_FALSE(u.PdUcitaj(fx(QStringLiteral("pd_bez_2011.pdb"))));
    for (int red = 1; red < u.grid(R::PD).rowCount(); ++red)
        EXPECT_EQ(u.grid(R::PD).cell(4, red), QString()) << red;

    GfiUvoz bez(testMape(QStringLiteral("PD.txt"), QStringLiteral("v.10z/")));
    EXPECT_FALSE(bez.PdUcitaj(fx(QStringLiteral("pd2011.pdb"))));
    ASSERT_EQ(bez.poruke().size(), 1);
    EXPECT_TRUE(bez.poruke().first().contains(QStringLiteral("verzije v.10z za: PD.")));
}

TEST(GfiUvoz, NamesOfThe2010TextLayoutGiveTheirNumbers) {
    const std::pair<const char*, const char*> slucajevi[] = {
        {"bila12", "12"},   {"bila256", "256"},  {"bilaB12", "0"},   {"rdg111", "111"},
        {"rdgB111", "0"},   {"DP_CE3_12", "12"}, {"nvtji_4_1", "1"}, {"nvtjd_5_17", "17"},
        {"nepoznato", "0"}, {"", "0"},
    };
    for (const auto& [ime, broj] : slucajevi)
        EXPECT_EQ(GfiUvoz::BrojIzImena10s(QString::fromLatin1(ime)), QString::fromLatin1(broj))
            << ime;
}

// After loading a current document, every key the other forms read is in the
// program's own maps and gives the cell the document holds.
TEST(GfiUvoz, TheKeysOtherFormsReadGiveTheirCellsOfACurrentDocument) {
    struct Kljuc {
        R grid;
        const char* kljuc;
        int stupac;
    };
    const Kljuc kljucevi[] = {
        {R::Opci, "naziv_obveznika", 4},
        {R::Opci, "mjesto", 4},
        {R::Opci, "ulica_i_kucni_broj", 4},
        {R::Opci, "osobni_identifikacijski_broj_oib", 4},
        {R::Opci, "sifra_opcine_grada", 4},
        {R::Opci, "sifra_nkd_a", 4},
        {R::Opci, "postanski_broj", 4},
        {R::Opci, "broj_zaposlenih_krajem_razdoblja_u_tekucoj_godini", 4},
        {R::Opci, "maticni_broj_suda_mbs", 4},
        {R::Opci, "sifra_zupanije", 4},
        {R::Opci, "broj_zaposlenih_na_temelju_sati_rada_u_tekucoj_godini", 4},
        {R::Opci, "razdoblje_izvjestavanja_od", 4},
        {R::Opci, "razdoblje_izvjestavanja_do", 4},
        {R::Opci, "prezime_i_ime_osoba_ovlastene_za_zastupanje", 4},
        {R::Opci, "izvjestaj_o_novcanom_tijeku", 4},
        {R::Opci, "izvjestaj_o_promjenama_kapitala", 4},
        {R::Opci, "za_godinu", 4},
        {R::Bilanca, "ukupno_aktiva", 5},
        {R::Bilanca, "ukupno_aktiva", 6},
        {R::RDG, "ukupni_prihodi", 5},
        {R::RDG, "ukupni_prihodi", 6},
        {R::RDG, "ukupni_rashodi", 6},
        {R::RDG, "dobit_prije_oporezivanja", 6},
        {R::RDG, "gubitak_prije_oporezivanja", 6},
        {R::RDG, "porez_na_dobit", 6},
        {R::RDG, "dobit_razdoblja", 6},
        {R::RDG, "gubitak_razdoblja", 6},
    };
    // The program's maps, as the tables archive ships them.
    const GfiUvoz::PuniMapu mape = test::mapeIzvora();
    GfiUvoz karta(mape);
    karta.postaviKolone(QStringLiteral("v.18z/"));
    const char* imena[] = {"sg_referentna", "sg_bil", "sg_rdg"};
    // One record per sheet row: text, previous year, current year.
    std::map<std::pair<int, int>, std::array<QString, 3>> redovi;
    // Amounts are at most 25 characters long: each key's value is its index.
    const auto vrijednost = [&](const Kljuc& k) {
        return QStringLiteral("%1,%2").arg(&k - kljucevi).arg(k.stupac);
    };
    for (const Kljuc& k : kljucevi) {
        const int red = karta.TraziBrReda(k.grid, 2, QString::fromLatin1(k.kljuc));
        ASSERT_GT(red, 0) << k.kljuc;
        const int redLista = karta.grid(k.grid).cell(karta.kolona(k.grid), red).toInt();
        ASSERT_GT(redLista, 0) << k.kljuc;
        const QString v = vrijednost(k);
        redovi[{int(k.grid), redLista}][k.grid == R::Opci ? 0 : k.stupac - 4] = v;
    }
    QByteArray dokument;
    for (const auto& [kljuc, v] : redovi)
        dokument += test::zapisGfi(QString::fromLatin1(imena[kljuc.first]), 18, kljuc.second, v[1],
                                   v[2], v[0]);
    QTemporaryDir dir;
    const QString put = dir.filePath(QStringLiteral("tekuci.gfi"));
    pisi(put, dokument);

    GfiUvoz u(mape);
    ASSERT_TRUE(u.GfiUcitaj(put)) << u.poruke().join(u'\n').toStdString();
    for (const Kljuc& k : kljucevi) {
        EXPECT_EQ(u.stavka(k.grid, QString::fromLatin1(k.kljuc), k.stupac), vrijednost(k))
            << k.kljuc;
    }
}

#include "forms/income/po_sd/po_sd_obrtnici.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/paths.h"
#include "forms/income/po_sd/po_sd_z.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/text/text.h"

using namespace veltrano;
using namespace veltrano::po_sd;

namespace {

using S = QString;

// Both reports over one set of controls, as in the window.
class ObrtniciTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setNowSource([] { return QDateTime(QDate(2025, 3, 10), QTime(9, 30, 5)); });
        ocisti();
    }
    void TearDown() override {
        postaviPitanjeObrtnika(nullptr);
        ocisti();
        // The reference tables the other tests read stay where they were.
        if (QFileInfo::exists(skloniste())) {
            QDir(paths::MapaVK()).removeRecursively();
            QDir().rename(skloniste(), paths::MapaVK());
        }
        Clock::reset();
    }
    static QString skloniste() { return paths::MapaProizvodjaca() + S("VK-sklonjeno"); }
    // The list and the copies of a damaged one; the folder's tables stay.
    static void ocisti() {
        QDir vk(paths::MapaVK());
        for (const QString& f : vk.entryList({S("po_sd_obrtnici*")}, QDir::Files)) vk.remove(f);
    }
    void otvori() {
        posd = std::make_unique<PoSd>(k);
        posdz = std::make_unique<PoSdZ>(k);
    }
    void upisi(const Oblik& o, const QString& ime, const QString& prezime, const QString& oib) {
        const std::pair<int, QString> vrijednosti[] = {{2, ime},
                                                       {33, prezime},
                                                       {3, oib},
                                                       {4, S("Split")},
                                                       {34, S("Obala")},
                                                       {35, S("7")},
                                                       {5, S("Obrt ") + ime},
                                                       {46, S("9602 - Frizeri")},
                                                       {36, S("+38521")},
                                                       {37, S("a@b.hr")}};
        for (const auto& [n, v] : vrijednosti) k.get<EditControl>(o.polje(n)).setText(v);
    }
    QString tekst(const Oblik& o, int n) { return k.get<EditControl>(o.polje(n)).text(); }
    ComboControl& birac_(const Oblik& o) { return k.get<ComboControl>(birac(o)); }
    void klik(const QString& gumb) { k.get<ButtonControl>(gumb).click(); }
    Grid& lista() { return k.get<GridControl>(kObrtnici).grid(); }
    static QStringList stavke(const ComboControl& c) {
        QStringList l;
        for (const ComboItem& i : c.items()) l << i.text + u'=' + i.value;
        return l;
    }

    ControlRegistry k;
    std::unique_ptr<PoSd> posd;
    std::unique_ptr<PoSdZ> posdz;
};

TEST_F(ObrtniciTest, FirstAdditionFillsRowZeroAndMakesTheFileAndItsFolder) {
    if (QFileInfo::exists(paths::MapaVK())) {
        ASSERT_TRUE(QDir().rename(paths::MapaVK(), skloniste()));
    }
    ASSERT_FALSE(QFileInfo::exists(paths::MapaVK()));
    otvori();
    EXPECT_TRUE(birac_(OblikPoSd()).items().empty());
    EXPECT_EQ(lista().rowCount(), 1);

    upisi(OblikPoSd(), S("Ana"), S("Kovač"), S("94577403194"));
    klik(gumbDodaj(OblikPoSd()));
    EXPECT_EQ(lista().rowCount(), 1);
    EXPECT_EQ(lista().rowCells(0),
              (QStringList{S("Ana"), S("Kovač"), S("94577403194"), S("Split"), S("Obala"), S("7"),
                           S("Obrt Ana"), S("9602 - Frizeri"), S("+38521"), S("a@b.hr")}));
    ASSERT_TRUE(QFileInfo::exists(ObrtniciDatoteka()));
    EXPECT_EQ(birac_(OblikPoSd()).text(), S("Ana"));
    // Both pickers offer the taxpayer at once.
    for (const Oblik* o : {&OblikPoSd(), &OblikPoSdZ()})
        EXPECT_EQ(stavke(birac_(*o)), QStringList{S("Ana Kovač=0")});

    upisi(OblikPoSdZ(), S("Ivo"), S("Horvat"), S("12345678903"));
    klik(gumbDodaj(OblikPoSdZ()));
    EXPECT_EQ(stavke(birac_(OblikPoSd())), (QStringList{S("Ana Kovač=0"), S("Ivo Horvat=1")}));

    // The saved list is read back by the next window.
    ControlRegistry drugi;
    PoSd ponovo(drugi);
    EXPECT_EQ(drugi.get<GridControl>(kObrtnici).grid().cell(2, 1), S("12345678903"));
}

TEST_F(ObrtniciTest, AdditionRefusals) {
    otvori();
    const struct {
        const char* oib;
        const char* poruka;
    } slucajevi[] = {
        {"", "OIB nije ispravan ili nije unijet."},
        {"94577403195", "OIB nije ispravan ili nije unijet."},
        {"94577403194", "Subjekt se već nalazi u listi."},
    };
    upisi(OblikPoSd(), S("Ana"), S("Kovač"), S("94577403194"));
    klik(gumbDodaj(OblikPoSd()));
    for (const auto& c : slucajevi) {
        upisi(OblikPoSd(), S("Eva"), S("Babić"), S(c.oib));
        try {
            klik(gumbDodaj(OblikPoSd()));
            ADD_FAILURE() << c.oib;
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), S(c.poruka));
        }
        EXPECT_EQ(lista().rowCount(), 1) << c.oib;
    }
}

TEST_F(ObrtniciTest, FourColumnListIsShownInTenColumnsAndKeptUntilSaved) {
    Grid stari(4, 2);
    stari.setFixedCols(0);
    stari.setFixedRows(0);
    const QStringList red0{S("Ana Kovač"), S("94577403194"), S("Split, Obala 7"), S("Frizer")};
    const QStringList red1{S("Ivo Horvat"), S("12345678903"), S("Zadar"), S("Stolar")};
    for (int c = 0; c < 4; ++c) {
        stari.setCell(c, 0, red0[c]);
        stari.setCell(c, 1, red1[c]);
    }
    ASSERT_TRUE(paths::napraviMapu(paths::MapaVK()));
    GridDatoteka::save(stari, ObrtniciDatoteka());
    const QByteArray prije = text::readFile(ObrtniciDatoteka());

    otvori();
    ASSERT_EQ(lista().colCount(), kStupciObrtnika);
    for (int r = 0; r < 2; ++r) {
        const QStringList& izvor = r == 0 ? red0 : red1;
        const QStringList ocekivano{izvor[0],  QString(), izvor[1],  izvor[2],  QString(),
                                    QString(), izvor[3],  QString(), QString(), QString()};
        EXPECT_EQ(lista().rowCells(r), ocekivano) << r;
    }
    EXPECT_EQ(text::readFile(ObrtniciDatoteka()), prije);

    // Chosen, the old row fills what it has and empties the rest.
    k.get<EditControl>(polje(35)).setText(S("99"));
    birac_(OblikPoSd()).userSelect(1);
    EXPECT_EQ(tekst(OblikPoSd(), 2), S("Ivo Horvat"));
    EXPECT_EQ(tekst(OblikPoSd(), 3), S("12345678903"));
    EXPECT_EQ(tekst(OblikPoSd(), 4), S("Zadar"));
    EXPECT_EQ(tekst(OblikPoSd(), 5), S("Stolar"));
    EXPECT_EQ(tekst(OblikPoSd(), 35), QString());

    klik(gumbZamijeni(OblikPoSd()));
    Grid procitano;
    GridDatoteka::load(procitano, ObrtniciDatoteka());
    EXPECT_EQ(procitano.colCount(), kStupciObrtnika);
}

TEST_F(ObrtniciTest, DeletionKeepsThePickersOnTheRows) {
    otvori();
    const char* oibi[] = {"94577403194", "12345678903", "69400531524"};
    const char* imena[] = {"Ana", "Ivo", "Eva"};
    for (int i = 0; i < 3; ++i) {
        upisi(OblikPoSd(), S(imena[i]), S("X"), S(oibi[i]));
        klik(gumbDodaj(OblikPoSd()));
    }
    // Nobody chosen: nothing happens.
    birac_(OblikPoSd()).setText(QString());
    klik(gumbObrisi(OblikPoSd()));
    EXPECT_EQ(lista().rowCount(), 3);

    birac_(OblikPoSdZ()).userSelect(1);
    EXPECT_EQ(tekst(OblikPoSdZ(), 3), S("12345678903"));
    klik(gumbObrisi(OblikPoSdZ()));
    EXPECT_EQ(lista().rowCount(), 2);
    EXPECT_EQ(tekst(OblikPoSdZ(), 3), QString());
    EXPECT_EQ(tekst(OblikPoSdZ(), 2), QString());
    EXPECT_EQ(birac_(OblikPoSdZ()).text(), QString());
    for (const Oblik* o : {&OblikPoSd(), &OblikPoSdZ()})
        EXPECT_EQ(stavke(birac_(*o)), (QStringList{S("Ana X=0"), S("Eva X=1")}));
    birac_(OblikPoSd()).userSelect(1);
    EXPECT_EQ(tekst(OblikPoSd(), 3), S("69400531524"));

    Grid procitano;
    GridDatoteka::load(procitano, ObrtniciDatoteka());
    EXPECT_EQ(procitano.rowCount(), 2);
    EXPECT_EQ(procitano.cell(0, 1), S("Eva"));

    // The last one deleted leaves an empty list, which the next addition fills from row 0.
    for (int i = 0; i < 2; ++i) {
        birac_(OblikPoSd()).userSelect(0);
        klik(gumbObrisi(OblikPoSd()));
    }
    EXPECT_TRUE(birac_(OblikPoSd()).items().empty());
    upisi(OblikPoSd(), S("Ana"), S("X"), S(oibi[0]));
    klik(gumbDodaj(OblikPoSd()));
    EXPECT_EQ(lista().rowCount(), 1);
}

TEST_F(ObrtniciTest, ReplacingByOib) {
    otvori();
    upisi(OblikPoSd(), S("Ana"), S("Kovač"), S("94577403194"));
    klik(gumbDodaj(OblikPoSd()));

    k.get<EditControl>(polje(4)).setText(S("Zagreb"));
    klik(gumbZamijeni(OblikPoSd()));
    EXPECT_EQ(lista().cell(3, 0), S("Zagreb"));
    EXPECT_TRUE(text::readFile(ObrtniciDatoteka()).contains("Zagreb"));

    // An OIB not in the list: the question, and OK adds the taxpayer.
    const struct {
        bool ok;
        int redova;
    } odgovori[] = {{false, 1}, {true, 2}};
    for (const auto& o : odgovori) {
        QString pitanje;
        postaviPitanjeObrtnika([&](const QString& naslov, const QString& tekst) {
            pitanje = naslov + u'|' + tekst;
            return o.ok;
        });
        upisi(OblikPoSd(), S("Ivo"), S("Horvat"), S("12345678903"));
        klik(gumbZamijeni(OblikPoSd()));
        EXPECT_EQ(pitanje, S("Spremljena lista obrtnika.|Ovaj OIB nije u listi.\r\nAko ga želite "
                             "dodati, kliknite na OK."));
        EXPECT_EQ(lista().rowCount(), o.redova);
    }
    EXPECT_EQ(lista().cell(0, 1), S("Ivo"));
}

TEST_F(ObrtniciTest, DamagedListOpensWithItsGoodRowsAndKeepsTheFile) {
    ASSERT_TRUE(paths::napraviMapu(paths::MapaVK()));
    QFile f(ObrtniciDatoteka());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("10,2\r\n0,0,Ana\r\n2,0,94577403194\r\nnije redak\r\n0,1,Ivo\r\n");
    f.close();
    otvori();
    EXPECT_EQ(lista().cell(0, 0), S("Ana"));
    EXPECT_EQ(lista().cell(0, 1), S("Ivo"));
    EXPECT_EQ(birac_(OblikPoSd()).items().size(), 2U);
    try {
        posd->stranicaPrikazana();
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(S("po_sd_obrtnici.txt"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(S("4"))) << e.message().toStdString();
    }
    // Said once.
    EXPECT_NO_THROW(posd->stranicaPrikazana());
    EXPECT_NO_THROW(posdz->stranicaPrikazana());
    const QStringList kopije = QDir(paths::MapaVK()).entryList({S("*-ostecena-*")}, QDir::Files);
    ASSERT_EQ(kopije.size(), 1);
    EXPECT_TRUE(text::readFile(paths::MapaVK() + kopije[0]).contains("nije redak"));
}

}  // namespace

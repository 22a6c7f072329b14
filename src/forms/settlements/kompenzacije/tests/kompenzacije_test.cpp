/*
 * Checks the frame of the four contract kinds (Kompenzacije): switching kinds, the trees that lead
 * to pages, parties and archive, and the weekday archive made from the data folder. Archive tests
 * fix the date through the clock, write known files, call Arhiv and then read the result back,
 * either directly or through the restore of the settings page (VracanjeKompenzacija). The clock
 * source and the two folders outlive a single test, so the fixture clears the folders before each
 * one and resets the clock after it.
 */
#include "forms/settlements/kompenzacije/kompenzacije.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/pricuva/pricuva.h"
#include "common/kompenzacije_arhiva.h"
#include "common/paths.h"
#include "forms/settlements/kompenzacije/subjekti.h"
#include "forms/settlements/kompenzacije/tests/okolina.h"
#include "platform/archive/archive.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"

using namespace veltrano;
using namespace veltrano::komp;
using namespace veltrano::komp::test;

namespace {

// Creates the parent folders as needed and replaces earlier content. A failed open ends this
// helper but not the test that called it.
void pisi(const QString& put, const QByteArray& sadrzaj) {
    QDir().mkpath(QFileInfo(put).absolutePath());
    QFile f(put);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sadrzaj);
}

// One file of each kind, as the pages name them.
const QStringList kDatoteke = {QStringLiteral("2024_10000_kmp.txt"),
                               QStringLiteral("2024_10000_obveze_kmp.txt"),
                               QStringLiteral("2024_asignacije.txt"),
                               QStringLiteral("2024_cesije.txt"),
                               QStringLiteral("2024_preuzimanja.txt"),
                               QStringLiteral("SubjektiKomp.txt"),
                               QStringLiteral("master.txt")};

class KompenzacijeTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(paths::MapaKompenzacija()).removeRecursively();
        QDir(paths::MapaArhivaKompenzacija()).removeRecursively();
        subjekti.sg_subjekti.grid().setRowCount(3);
        // Entered against the alphabet on purpose: combos that list Alfa first have sorted the
        // names and not just copied the rows.
        subjekti.sg_subjekti.grid().setCell(sb::Naziv, 1, QStringLiteral("Zeta"));
        subjekti.sg_subjekti.grid().setCell(sb::Naziv, 2, QStringLiteral("Alfa"));
        k.FormCreate();
    }
    // The replaced time source is shared by the whole process, so without the reset the next test
    // would run on this one's date.
    void TearDown() override { Clock::reset(); }
    void dan(const QDate& d) {
        Clock::setNowSource([d] { return QDateTime(d, QTime(17, 30)); });
    }
    QStringList nazivi(const ComboControl& c) const {
        QStringList out;
        for (const ComboItem& i : c.items()) out << i.text;
        return out;
    }

    ControlRegistry kontroleSubjekata;
    Subjekti subjekti{kontroleSubjekata};
    ControlRegistry kontrole;
    Kompenzacije k{kontrole, [this] { return &subjekti; }};
};

}  // namespace

// Choosing a kind sets the page and the heading, but the party combos are refilled for the
// statements page alone. The items are ordered by their text, not by the value after the tab,
// which is why Kompenzacije with value 0 comes third.
TEST_F(KompenzacijeTest, TheKindSwitchShowsThePageItsHeadingAndFillsTheStatementsParties) {
    EXPECT_EQ(
        k.stavkeObrazaca(),
        (QStringList{QStringLiteral("Asignacije\t1"), QStringLiteral("Cesije\t2"),
                     QStringLiteral("Kompenzacije\t0"), QStringLiteral("Preuzimanje duga\t3")}));
    EXPECT_EQ(k.cb_obrasci.hint(), QStringLiteral("Odaberite vrstu ugovora"));
    // One stale item marks a combo that was not refilled: its size stays 1, while a refill makes
    // it 2, one for each party.
    k.cb_subjekti_2.setItems(QStringList{QStringLiteral("staro")});
    k.cb_subjekti_2.setItemIndex(0);
    const struct {
        const char* stavka;
        int stranica;
        const char* naslov;
        // The refilling kind has to come last in the table. Placed earlier it would leave two
        // items behind, and the kinds after it would no longer show a size of 1.
        bool puni;
    } slucajevi[] = {
        {"Cesije", Cesije, "Ugovor o cesiji", false},
        {"Asignacije", Asignacije, "Ugovor o asignaciji", false},
        {"Preuzimanje duga", Preuzimanja, "Ugovor o preuzimanju duga", false},
        {"Kompenzacije", Izjave, "Izjava o kompenzaciji (prijeboju)", true},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.stavka);
        k.cb_obrasci.userSelect(k.cb_obrasci.indexOfText(QString::fromUtf8(c.stavka)));
        EXPECT_EQ(k.pc_obrasci.activePage(), c.stranica);
        EXPECT_EQ(k.lb_obrazac.text(), QString::fromUtf8(c.naslov));
        EXPECT_EQ(nazivi(k.cb_subjekti_2).size(), c.puni ? 2 : 1);
    }
    for (ComboControl* cb :
         {&k.cb_sg_kompenzacije_1, &k.cb_kompenzacije_podnositelji, &k.cb_subjekti_2}) {
        EXPECT_EQ(nazivi(*cb), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Zeta")}));
        EXPECT_EQ(cb->itemIndex(), -1) << "the choice is cleared";
    }

    // Opening from the catalogue: the page is set first, then the item of its value.
    k.pc_obrasci.setActivePage(Cesije);
    k.FormShow();
    EXPECT_EQ(k.lb_obrazac.text(), QStringLiteral("Ugovor o cesiji"));
    // A choice made by hand serves as the marker: it survives activation on the cession page and
    // is lost on the statements page, where the combo is refilled.
    k.cb_subjekti_2.setItemIndex(1);
    k.FormActivate();
    EXPECT_EQ(k.cb_subjekti_2.itemIndex(), 1) << "only the statements page refills";
    k.pc_obrasci.setActivePage(Izjave);
    k.FormActivate();
    EXPECT_EQ(k.cb_subjekti_2.itemIndex(), -1);
}

// The first two nodes of each tree switch pages. The other two call out to another window and must
// then return the selection to the node of the page still shown.
TEST_F(KompenzacijeTest, TheTreesLeadToThePagesThePartiesAndTheArchive) {
    const char* const stabla[] = {"fc_kompenzacije", "fc_asignacije", "fc_cesije",
                                  "fc_preuzimanja"};
    const char* const prvi[] = {"Kompenzacije", "Asignacije", "Cesije", "Preuzimanja"};
    const char* const drugi[] = {"Kompenzacija", "Asignacija", "Cesija", "Preuzimanje"};
    for (int v = 0; v < kVrsta; ++v) {
        SCOPED_TRACE(v);
        TreeControl& t = *k.stabla[v];
        PageControl& p = *k.stranice[v];
        EXPECT_EQ(t.name(), QString::fromLatin1(stabla[v]));
        EXPECT_EQ(t.nodes(),
                  (std::vector<TreeNode>{{QString::fromUtf8(prvi[v]), QStringLiteral("A")},
                                         {QString::fromUtf8(drugi[v]), QStringLiteral("B")},
                                         {QStringLiteral("Subjekti"), QStringLiteral("Subjekti")},
                                         {QStringLiteral("Arhiva"), QStringLiteral("arhiv")}}));
        EXPECT_TRUE(p.hint().startsWith(QStringLiteral("Kako ")));
        EXPECT_TRUE(p.visible());
        EXPECT_EQ(p.activePage(), 0);

        // Moves off page 0 first, so that the later checks for page 1 and node 1 tell a restored
        // selection from a reset one.
        t.userClick(1);
        EXPECT_EQ(p.activePage(), 1);
        EXPECT_TRUE(p.visible());

        int subjekti = 0;
        // Both callbacks capture variables of this pass of the loop, so each pass sets them anew
        // before clicking the nodes that use them.
        k.prikaziSubjekte = [&] { ++subjekti; };
        t.userClick(2);
        EXPECT_EQ(subjekti, 1);
        EXPECT_EQ(p.activePage(), 1);
        EXPECT_EQ(t.selected(), 1);

        bool skriveno = false;
        // Visibility has to be sampled inside the callback, because the pages are shown again by
        // the time the click returns.
        k.otvoriArhivu = [&] { skriveno = !p.visible(); };
        t.userClick(3);
        EXPECT_TRUE(skriveno) << "the pages are hidden while the settings window is open";
        EXPECT_TRUE(p.visible());
        EXPECT_EQ(p.activePage(), 1);
        EXPECT_EQ(t.selected(), 1);

        t.userClick(0);
        EXPECT_EQ(p.activePage(), 0);
    }
}

// The archive number is the weekday counted from Sunday as 1, so Wednesday 6 March 2024 writes
// number 4 and the other six must keep their old content.
TEST_F(KompenzacijeTest, ClosingOnAWednesdayReplacesThatDaysArchiveWithTheWholeFolder) {
    for (int n = 1; n <= 7; ++n)
        pisi(PutArhiveKompenzacija(paths::MapaArhivaKompenzacija(), n), "stara");
    // Each file contains its own name, so content restored under the wrong name would be noticed
    // below.
    for (const QString& d : kDatoteke) pisi(paths::MapaKompenzacija() + d, d.toUtf8());
    dan(QDate(2024, 3, 6));
    EXPECT_EQ(Kompenzacije::Arhiv(), PutArhiveKompenzacija(paths::MapaArhivaKompenzacija(), 4));
    for (int n = 1; n <= 7; ++n) {
        const QString a = PutArhiveKompenzacija(paths::MapaArhivaKompenzacija(), n);
        // Both sides are truth values: the old content must be present exactly when n is not 4.
        EXPECT_EQ(citaj(a) == "stara", n != 4) << n;
    }
    QStringList clanovi =
        ArchiveReader(PutArhiveKompenzacija(paths::MapaArhivaKompenzacija(), 4)).memberNames();
    clanovi.sort();
    QStringList ocekivano = kDatoteke;
    ocekivano.sort();
    EXPECT_EQ(clanovi, ocekivano);

    // Each kind comes back from that archive through the settings page.
    const struct {
        int vrsta;
        // The entries refer to kDatoteke by position, so its order matters. Kind 0 brings back two
        // files, statements and obligations; master.txt is in the archive but none of these five
        // kinds restores it.
        QStringList vracene;
    } slucajevi[] = {
        {0, {kDatoteke[0], kDatoteke[1]}},
        {1, {kDatoteke[2]}},
        {2, {kDatoteke[3]}},
        {3, {kDatoteke[4]}},
        {4, {kDatoteke[5]}},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.vrsta);
        // The folder is emptied before each restore, so whatever it holds afterwards came from the
        // archive in this pass.
        QDir(paths::MapaKompenzacija()).removeRecursively();
        pricuva::VracanjeKompenzacija v;
        v.Zamijeni(4, c.vrsta, paths::MapaArhivaKompenzacija(), paths::MapaKompenzacija());
        QStringList ima = QDir(paths::MapaKompenzacija()).entryList(QDir::Files, QDir::Name);
        QStringList vracene = c.vracene;
        vracene.sort();
        EXPECT_EQ(ima, vracene);
        for (const QString& d : ima) EXPECT_EQ(citaj(paths::MapaKompenzacija() + d), d.toUtf8());
    }
}

// Three causes of failure in turn: an unreadable source file, an archive folder without write
// permission and one that cannot be created. In the first two a finished archive already exists
// and must keep its bytes.
TEST_F(KompenzacijeTest, AnArchiveThatCannotBeWrittenSaysSoAndTheOldOneStays) {
    dan(QDate(2024, 3, 6));
    const QString stara = PutArhiveKompenzacija(paths::MapaArhivaKompenzacija(), 4);
    pisi(paths::MapaKompenzacija() + QStringLiteral("SubjektiKomp.txt"), "s");
    Kompenzacije::Arhiv();
    const QByteArray prije = citaj(stara);
    ASSERT_FALSE(prije.isEmpty());

    // A file of the data folder that cannot be read.
    ASSERT_TRUE(QFile::link(QStringLiteral("/nema/takve/datoteke"),
                            paths::MapaKompenzacija() + QStringLiteral("2024_cesije.txt")));
    try {
        Kompenzacije::Arhiv();
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Arhiva kompenzacija"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("arhiva_4.fxc"))) << e.what();
    }
    EXPECT_EQ(citaj(stara), prije);
    // Removed so that the next failure can come only from the archive folder.
    QFile::remove(paths::MapaKompenzacija() + QStringLiteral("2024_cesije.txt"));

    // An archive folder that cannot be written to.
    if (geteuid() != 0) {
        QFile::setPermissions(paths::MapaArhivaKompenzacija(), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_THROW(Kompenzacije::Arhiv(), Error);
        // Write permission is given back, or the next test could not clear this folder.
        QFile::setPermissions(paths::MapaArhivaKompenzacija(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(citaj(stara), prije);
    }
    // An archive folder that cannot be made.
    const QString blokirano = QDir::temp().filePath(
        QStringLiteral("kompenzacije_blokirano_%1").arg(QCoreApplication::applicationPid()));
    // An ordinary file stands where the path needs a folder, so the folder below it cannot be
    // made. The process number in its name keeps parallel runs apart.
    pisi(blokirano, "datoteka");
    try {
        // Called directly because Arhiv takes no folder from its caller.
        ArhivirajKompenzacije(paths::MapaKompenzacija(),
                              blokirano + QStringLiteral("/Kompenzacije"), QDate(2024, 3, 6));
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("ne mogu napraviti mapu"))) << e.what();
    }
    QFile::remove(blokirano);
}

// Qt numbers Monday 1 to Sunday 7, while the archives start on Sunday: Sunday 7 becomes 1,
// Wednesday 3 becomes 4 and Saturday 6 becomes 7.
TEST_F(KompenzacijeTest, TheWeekdayRunsFromSundayOne) {
    const struct {
        QDate d;
        int n;
    } slucajevi[] = {{QDate(2024, 3, 3), 1},
                     {QDate(2024, 3, 4), 2},
                     {QDate(2024, 3, 6), 4},
                     {QDate(2024, 3, 9), 7}};
    for (const auto& c : slucajevi) EXPECT_EQ(DanArhiveKompenzacija(c.d), c.n) << c.n;
    // The fixture removed both folders and this test writes no file, so their presence shows that
    // they are created again without its help.
    EXPECT_TRUE(QFileInfo(paths::MapaKompenzacija()).isDir());
    EXPECT_TRUE(QFileInfo(paths::MapaArhivaKompenzacija()).isDir());
}

/*
 * Looks up tax offices, their branches and codes, and banks, first in the tables of the default
 * program folder and then in small tables written by the tests. The fixture points
 * paths::postaviMapuPrograma at a temporary folder and writes the files into its VK subfolder, so
 * the next lookup reads them. The program folder is shared by the whole process: a test that
 * changes it must set it back to the empty string, or later tests would read the wrong tables.
 */
#include "common/porezne_uprave.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "common/paths.h"
#include "greska.h"
#include "platform/base/error.h"

using namespace veltrano;

namespace {

QString s(const char* tekst) {
    return QString::fromUtf8(tekst);
}

}  // namespace

TEST(PorezneUprave, RegionalOfficesAndTheirBranches) {
    const QStringList uredi = PodrucniUredi();
    ASSERT_EQ(uredi.size(), 21);
    EXPECT_EQ(uredi.first(), s("Bjelovar"));
    EXPECT_EQ(uredi[1], s("Čakovec"));
    EXPECT_EQ(uredi[19], s("Zagreb"));
    EXPECT_EQ(uredi.last(), s("Ured za velike porezne obveznike"));

    QStringList zagreb;
    // Office numbers start at 1, so Zagreb is 20 here but index 19 in the list above. The 21
    // entries are the prompt and 20 branches.
    IspostavePopuni(20, zagreb);
    ASSERT_EQ(zagreb.size(), 21);
    EXPECT_EQ(zagreb.first(), s("Odaberite..."));
    EXPECT_EQ(zagreb[1], s("Dugo Selo"));
    EXPECT_EQ(zagreb[9], s("Zagreb - Centar"));
    EXPECT_EQ(zagreb.last(), s("Zaprešić"));

    // The counts include the prompt, so office 1 has five branches and office 21 has one. A number
    // outside 1 to 21 is no error and gives the prompt alone.
    const struct {
        int indeks;
        int stavki;
    } slucajevi[] = {{1, 6}, {2, 4}, {14, 13}, {21, 2}, {0, 1}, {22, 1}, {-1, 1}};
    for (const auto& c : slucajevi) {
        QStringList lista;
        IspostavePopuni(c.indeks, lista);
        EXPECT_EQ(lista.size(), c.stavki) << c.indeks;
        EXPECT_EQ(lista.first(), s("Odaberite..."));
    }
    // The caller clears the list; filling only adds.
    QStringList lista{s("stara stavka")};
    IspostavePopuni(21, lista);
    EXPECT_EQ(lista, (QStringList{s("stara stavka"), s("Odaberite..."),
                                  s("Ured za velike porezne obveznike")}));
}

TEST(PorezneUprave, EveryBranchHasItsOwnCode) {
    QSet<QString> sifre;
    int ispostava = 0;
    for (int i = 1; i <= 21; ++i) {
        QStringList lista;
        IspostavePopuni(i, lista);
        // The prompt at index 0 has no code and would fail the length check.
        for (const QString& naziv : lista.mid(1)) {
            const QString sifra = IspostavaSifra(naziv);
            EXPECT_EQ(sifra.size(), 4) << naziv.toStdString();
            sifre.insert(sifra);
            ++ispostava;
        }
    }
    // No office lists this name, yet it has a code of its own. The set therefore ends at 122 codes
    // for 121 listed branches; a code used twice would make it smaller.
    sifre.insert(IspostavaSifra(s("ZAGREB - ZA VELIKE POREZNE OBVEZNIKE")));
    EXPECT_EQ(ispostava, 121);
    EXPECT_EQ(sifre.size(), 122);
}

// Case is ignored, also for letters such as Č and Đ, but blanks inside the name count:
// "Zagreb-Trnje" finds nothing. An unknown name gives an empty string and no error. The two names
// for large taxpayers are separate entries, with codes 3429 and 3428.
TEST(PorezneUprave, BranchCodesByName) {
    const struct {
        const char* naziv;
        const char* sifra;
    } slucajevi[] = {
        {"Zagreb - Trnje", "3411"},
        {"ZAGREB - TRNJE", "3411"},
        {"zagreb - trnje", "3411"},
        {"Zagreb-Trnje", ""},
        {"Biograd na moru", ""},
        {"Biograd ma moru", "3303"},
        {"čazma", "3311"},
        {"ĐAKOVO", "3322"},
        {"Slatina", "3368"},
        {"Ured za velike porezne obveznike", "3429"},
        {"ZAGREB - ZA VELIKE POREZNE OBVEZNIKE", "3428"},
        {"Zagreb - za velike porezne obveznike", "3428"},
        {"Odaberite...", ""},
        {"", ""},
    };
    for (const auto& c : slucajevi) EXPECT_EQ(IspostavaSifra(s(c.naziv)), s(c.sifra)) << c.naziv;
}

TEST(PorezneUprave, RegionalOfficeCodes) {
    const struct {
        const char* naziv;
        const char* sifra;
    } slucajevi[] = {
        {"Čakovec", "3050"},   {"čakovec", "3050"},   {"ZAGREB", "3030"},
        {"Požega", "3041"},    {"Šibenik", "3045"},   {"Krapina", "3032"},
        {"Bjelovar", "3037"},  {"Dubrovnik", "3049"}, {"Ured za velike porezne obveznike", ""},
        {"Odaberite ...", ""}, {"Trnje", ""},
    };
    for (const auto& c : slucajevi) EXPECT_EQ(ZupanijaSifra(s(c.naziv)), s(c.sifra)) << c.naziv;
    QSet<QString> sifre;
    for (const QString& ured : PodrucniUredi()) {
        // The office for large taxpayers has no code, which leaves 20 distinct codes for 21
        // offices.
        if (!ZupanijaSifra(ured).isEmpty()) sifre.insert(ZupanijaSifra(ured));
    }
    EXPECT_EQ(sifre.size(), 20);
    EXPECT_FALSE(sifre.contains(s("3031")));
}

// The code is compared as it stands. A blank on either side gives an empty name, just as an
// unknown code does, so a caller has to trim its input first.
TEST(PorezneUprave, BanksByCode) {
    EXPECT_EQ(BankaNaziv(s("2360000")), s("Zagrebačka banka d.d., Zagreb"));
    EXPECT_EQ(BankaNaziv(s("2402006")), s("Erste&Steiermärkische Bank d.d., Rijeka"));
    EXPECT_EQ(BankaNaziv(s("6717002")), s("Tesla štedna banka d.d., Zagreb"));
    EXPECT_EQ(BankaNaziv(s(" 2360000")), s(""));
    EXPECT_EQ(BankaNaziv(s("2360000 ")), s(""));
    EXPECT_EQ(BankaNaziv(s("1234567")), s(""));
    EXPECT_EQ(BankaNaziv(s("")), s(""));
}

// Each test gets a new program folder whose VK subfolder is empty, so the tables are missing until
// pisi writes them.
class OsteceneTablice : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(mapa_.path()).mkpath(QStringLiteral("VK")));
        paths::postaviMapuPrograma(mapa_.path());
    }
    // An empty path selects the default folder again. GoogleTest runs this after a failed
    // assertion too, so one failure does not spread to later tests.
    void TearDown() override { paths::postaviMapuPrograma(QString()); }

    // Takes bytes rather than text, so that a test can write CRLF line ends or content that is not
    // UTF-8. Truncate makes each call replace the earlier table. The path is returned because the
    // error messages quote it.
    QString pisi(const char* ime, const QByteArray& sadrzaj) {
        const QString putanja = mapa_.path() + QStringLiteral("/VK/") + s(ime);
        QFile f(putanja);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(sadrzaj);
        return putanja;
    }

    // Destroyed after TearDown has run, so the program folder never points at a deleted directory.
    QTemporaryDir mapa_;
};

TEST_F(OsteceneTablice, DamagedOfficeTablesNameTheFileAndLine) {
    // A lookup checks the whole table, so a fault in a row that has nothing to do with Bjelovar is
    // reported too. No file exists yet at the first call.
    const auto ured = [] { IspostavaSifra(QStringLiteral("Bjelovar")); };
    EXPECT_TRUE(porukaGreske(ured).startsWith(QStringLiteral("Ne mogu otvoriti datoteku")))
        << "missing";

    const struct {
        const char* sadrzaj;
        const char* poruka;
    } slucajevi[] = {
        {"I;Bjelovar;3304\n", "redak 1 nije ispravan."},
        {"# naslov\nU;Bjelovar;3037\nI;Bjelovar\n", "redak 3 nije ispravan."},
        {"U;Bjelovar;3037\nI;Bjelovar;33x4\n", "redak 2 nije ispravan."},
        {"U;Bjelovar;3037\nX;Bjelovar;3304\n", "redak 2 nije ispravan."},
        {"U;Bjelovar;3037\nI;;3304\n", "redak 2 nije ispravan."},
        {"U;Bjelovar;3037\nI;Bjelovar;3304\nI;Čazma;3304\n",
         "šifra 3304 u retku 3 već je u retku 2."},
        {"U;Bjelovar;3037\r\nI;Bjelovar;3304;\r\n", "redak 2 nije ispravan."},
    };
    for (const auto& c : slucajevi) {
        const QString putanja = pisi("porezne_uprave.txt", c.sadrzaj);
        EXPECT_EQ(porukaGreske(ured),
                  QStringLiteral("Tablica \"%1\" je oštećena: %2").arg(putanja, s(c.poruka)))
            << c.sadrzaj;
    }
    // Comments and blank lines are skipped, so nothing is left. That is a separate error without a
    // line number.
    const QString prazna = pisi("porezne_uprave.txt", "# samo naslov\n\n");
    EXPECT_EQ(porukaGreske(ured), QStringLiteral("Tablica \"%1\" je prazna.").arg(prazna));
    // 0xC8 is Č in CP1250. In UTF-8 it opens a two-byte sequence, and the "a" after it cannot
    // continue one, so the file is refused as a whole. The literal is split because "\xC8a" would
    // be read as one longer hex escape.
    const QString cp1250 = pisi("porezne_uprave.txt",
                                "U;\xC8"
                                "akovec;3050\n");
    EXPECT_EQ(porukaGreske(ured),
              QStringLiteral("Tablica \"%1\" je oštećena: nije zapisana u UTF-8.").arg(cp1250));

    // CRLF line ends are accepted. An S row gives a name a code without adding it to an office:
    // "posebna" is found as 3999 but is not among the branches of office 1.
    pisi("porezne_uprave.txt", "U;Bjelovar;3037\r\nI;Čazma;3311\r\nS;Posebna;3999\r\n");
    EXPECT_EQ(IspostavaSifra(s("ČAZMA")), s("3311"));
    EXPECT_EQ(IspostavaSifra(s("posebna")), s("3999"));
    QStringList lista;
    IspostavePopuni(1, lista);
    EXPECT_EQ(lista, (QStringList{s("Odaberite..."), s("Čazma")}));
}

TEST_F(OsteceneTablice, DamagedBankTables) {
    const auto banka = [] { BankaNaziv(QStringLiteral("2360000")); };
    // A code of six digits, a code used twice, a row without a name and a name made of a blank.
    for (const char* sadrzaj :
         {"236000;Banka\n", "2360000;Banka\n2360000;Druga\n", "2360000\n", "2360000; \n"}) {
        const QString putanja = pisi("banke.txt", sadrzaj);
        EXPECT_TRUE(porukaGreske(banka).startsWith(
            QStringLiteral("Tablica \"%1\" je oštećena").arg(putanja)))
            << sadrzaj;
    }
    // The same lookup works as soon as the file is sound, so a failed load must leave nothing
    // behind.
    pisi("banke.txt", "2360000;Moja banka\n");
    EXPECT_EQ(BankaNaziv(s("2360000")), s("Moja banka"));
}

// Bank names read earlier from the default folder must not answer for the empty one, where the
// lookup has to throw. After the folder is set back the name is found again.
TEST(PorezneUpraveMapa, TablesFollowTheProgramFolder) {
    QTemporaryDir prazna;
    paths::postaviMapuPrograma(prazna.path());
    EXPECT_THROW(BankaNaziv(s("2360000")), Error);
    paths::postaviMapuPrograma(QString());
    EXPECT_EQ(BankaNaziv(s("2360000")), s("Zagrebačka banka d.d., Zagreb"));
}

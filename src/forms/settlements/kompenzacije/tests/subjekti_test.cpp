#include "forms/settlements/kompenzacije/subjekti.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/identifikatori.h"
#include "common/paths.h"
#include "forms/settlements/kompenzacije/tests/okolina.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"

using namespace veltrano;
using namespace veltrano::komp;
using namespace veltrano::komp::test;

namespace {

TKlijent klijent(const QString& naziv, const QString& vrsta) {
    TKlijent k;
    for (int i = 0; i < TKlijent::BrojStupaca; ++i) k.stupci << QString();
    k.stupci[TKlijent::Naziv] = naziv;
    k.stupci[TKlijent::Vrsta] = vrsta;
    k.stupci[TKlijent::Oib] = QStringLiteral("69435151530");
    k.stupci[TKlijent::Ulica] = QStringLiteral("Vukovarska");
    k.stupci[TKlijent::Broj] = QStringLiteral("7");
    k.stupci[TKlijent::Mjesto] = QStringLiteral("Split");
    k.stupci[TKlijent::Email] = QStringLiteral("info@jadran.hr");
    k.stupci[TKlijent::Ziro1] = QStringLiteral("2360000-1101234565");
    k.stupci[TKlijent::Ime] = QStringLiteral("Ivo");
    k.stupci[TKlijent::Prezime] = QStringLiteral("Perić");
    return k;
}

class SubjektiTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(paths::MapaKompenzacija()).removeRecursively();
        s = std::make_unique<Subjekti>(kontrole);
    }
    // A table of the parties given as code, name and use count.
    void tablica(const std::vector<std::array<QString, 3>>& redovi) {
        Grid& g = s->sg_subjekti.grid();
        g.setRowCount(1 + std::max<int>(1, static_cast<int>(redovi.size())));
        for (size_t i = 0; i < redovi.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            g.setCell(sb::Sifra, r, redovi[i][0]);
            g.setCell(sb::Naziv, r, redovi[i][1]);
            g.setCell(sb::BrPoj, r, redovi[i][2]);
        }
    }
    void fixture() {
        QDir().mkpath(paths::MapaKompenzacija());
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELTRANO_TEST_DIR "/podaci/SubjektiKomp.txt"),
                                Subjekti::Put()));
        QFile::setPermissions(Subjekti::Put(), QFile::ReadOwner | QFile::WriteOwner);
    }
    QString celija(int stupac, int red) const { return s->sg_subjekti.grid().cell(stupac, red); }

    ControlRegistry kontrole;
    std::unique_ptr<Subjekti> s;
};

}  // namespace

TEST_F(SubjektiTest, APartyGetsTheNextCodeFrom10000) {
    const struct {
        std::vector<std::array<QString, 3>> prije;
        int red;
        const char* sifra;
        int redova;
    } slucajevi[] = {
        {{}, 1, "10000", 2},
        {{{{"10000", "A", ""}}, {{"10003", "B", ""}}}, 3, "10004", 4},
        {{{{"", "", ""}}}, 1, "10000", 2},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.sifra);
        tablica(c.prije);
        s->SpeedButton27Click();
        EXPECT_EQ(celija(sb::Sifra, c.red), QString::fromLatin1(c.sifra));
        EXPECT_EQ(s->sg_subjekti.grid().rowCount(), c.redova);
        EXPECT_EQ(s->sg_subjekti.grid().currentRow(), c.red);
        EXPECT_FALSE(QFileInfo::exists(Subjekti::Put())) << "nothing is saved before Spremiti";
    }
}

TEST_F(SubjektiTest, APartyInUseIsNeverDeletedAndTheLastOneLeavesAnEmptyRow) {
    const struct {
        std::vector<std::array<QString, 3>> prije;
        int red;
        const char* poruka;
        QStringList sifre;
    } slucajevi[] = {
        {{{{"10000", "A", ""}}}, 1, nullptr, {QString()}},
        {{{{"10000", "A", "1"}}},
         1,
         "Subjekt je uključen u neku od izjava pa se ne može obrisati.",
         {QStringLiteral("10000")}},
        {{{{"10000", "A", "0"}}, {{"10001", "B", "3"}}}, 1, nullptr, {QStringLiteral("10001")}},
        {{{{"10000", "A", "0"}}, {{"10001", "B", "3"}}},
         0,
         nullptr,
         {QStringLiteral("10000"), QStringLiteral("10001")}},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.red * 100 + static_cast<int>(c.prije.size()));
        tablica(c.prije);
        s->sg_subjekti.grid().setCurrentCell(sb::Naziv, c.red);
        try {
            s->SpeedButton28Click();
            EXPECT_EQ(c.poruka, nullptr);
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.poruka));
        }
        QStringList sifre;
        for (int r = 1; r < s->sg_subjekti.grid().rowCount(); ++r) sifre << celija(sb::Sifra, r);
        EXPECT_EQ(sifre, c.sifre);
        if (c.sifre == QStringList{QString()}) {
            EXPECT_EQ(celija(sb::Naziv, 1), QString());
        }
    }
}

TEST_F(SubjektiTest, TheClientDatabaseFillsARowThatHasACode) {
    s->FormCreate({klijent(QStringLiteral("Jadran d.d."), TKlijent::Drustvo()),
                   klijent(QStringLiteral("Marko Marić"), TKlijent::Osoba()),
                   klijent(QStringLiteral("Brod d.o.o."), TKlijent::Drustvo())});
    ASSERT_EQ(s->cb_baza.items().size(), 2u) << "companies only";
    EXPECT_EQ(s->cb_baza.items()[0].text, QStringLiteral("Brod d.o.o."));

    s->sg_subjekti.grid().setCurrentCell(sb::Naziv, 1);
    try {
        s->cb_baza.userSelect(s->cb_baza.indexOfText(QStringLiteral("Jadran d.d.")));
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Nije postavljena šifra novog subjekta! Odabrati \"+\""));
        EXPECT_EQ(s->cb_baza.itemIndex(), -1);
    }
    EXPECT_EQ(celija(sb::Naziv, 1), QString());

    s->SpeedButton27Click();
    s->sg_subjekti.grid().setCell(sb::Telefon, 1, QStringLiteral("021/111-222"));
    s->sg_subjekti.grid().setCell(sb::Fax, 1, QStringLiteral("021/111-223"));
    s->sg_subjekti.grid().setCell(sb::BrPoj, 1, QStringLiteral("4"));
    s->sg_subjekti.grid().setCell(sb::Naziv, 1, QStringLiteral("staro"));
    s->cb_baza.userSelect(s->cb_baza.indexOfText(QStringLiteral("Jadran d.d.")));
    const QStringList ocekivano = {QStringLiteral("10000"),
                                   QStringLiteral("Jadran d.d."),
                                   QStringLiteral("69435151530"),
                                   QStringLiteral("Vukovarska 7"),
                                   QStringLiteral("Split"),
                                   QStringLiteral("021/111-222"),
                                   QStringLiteral("021/111-223"),
                                   QStringLiteral("info@jadran.hr"),
                                   RacunUIban(QStringLiteral("2360000-1101234565")),
                                   QStringLiteral("Ivo Perić"),
                                   QStringLiteral("4")};
    EXPECT_EQ(s->sg_subjekti.grid().rowCells(1), ocekivano);
    EXPECT_TRUE(celija(sb::Iban, 1).startsWith(QStringLiteral("HR")));
    EXPECT_FALSE(QFileInfo::exists(Subjekti::Put()));
}

TEST_F(SubjektiTest, LookupsTakeTheFirstMatchAndGiveEmptyWhenNoneIs) {
    tablica({{{"10000", "Jadran", ""}}, {{"10001", "jadran", ""}}, {{"10002", "Brod", ""}}});
    Grid& g = s->sg_subjekti.grid();
    g.setCell(sb::Adresa, 3, QStringLiteral("Ilica 1"));
    g.setCell(sb::Mjesto, 3, QStringLiteral("Zagreb"));
    g.setCell(sb::Oib, 3, QStringLiteral("94577403194"));
    g.setCell(sb::Zastupnik, 3, QStringLiteral("Ana Ivić"));

    EXPECT_EQ(s->SifraSubjekta(QStringLiteral("JADRAN")), QStringLiteral("10000"));
    EXPECT_EQ(s->RedSubjekta({}, QStringLiteral("jadran")), 1);
    EXPECT_EQ(s->NazivSubjekta(QStringLiteral(" 10002 ")), QStringLiteral("Brod"));
    EXPECT_EQ(g.currentRow(), 3) << "the row found is selected";
    EXPECT_EQ(s->RedSubjekta(QStringLiteral("10001"), QStringLiteral("Brod")), 2);
    EXPECT_EQ(s->KontaktSubjekta(QStringLiteral("10002")),
              QStringLiteral("Ilica 1, Zagreb; Telefon: ; Fax: ; Email: ; "));
    EXPECT_EQ(s->IdentitetSubjekta(QStringLiteral("10002")),
              QStringLiteral("OIB: 94577403194; IBAN: ; Zastupan od: Ana Ivić"));

    EXPECT_EQ(s->SifraSubjekta(QStringLiteral("Nema")), QString());
    EXPECT_EQ(s->NazivSubjekta(QStringLiteral("99999")), QString());
    EXPECT_EQ(s->RedSubjekta({}, {}), -1);
    EXPECT_EQ(s->RedSubjekta(QStringLiteral("99999"), {}), -1);
    EXPECT_EQ(s->KontaktSubjekta(QStringLiteral("99999")), QString());
    EXPECT_EQ(s->IdentitetSubjekta(QStringLiteral("99999")), QString());
    EXPECT_EQ(s->RedSubjekta({}, QStringLiteral("Naziv")), -1) << "the header is no party";
}

TEST_F(SubjektiTest, AnOibThatFailsItsCheckIsNamedKeptAndNotSaved) {
    tablica({{{"10000", "Jadran", ""}}});
    const struct {
        const char* oib;
        bool dobar;
    } slucajevi[] = {{"69435151530", true}, {"69435151531", false}, {"", true}, {"1234", false}};
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.oib);
        const QString oib = QString::fromLatin1(c.oib);
        try {
            s->sg_subjekti.editCell(sb::Oib, 1, oib);
            EXPECT_TRUE(c.dobar);
        } catch (const Error& e) {
            EXPECT_FALSE(c.dobar);
            EXPECT_EQ(e.message(), QStringLiteral("OIB nije dobar!"));
        }
        EXPECT_EQ(celija(sb::Oib, 1), oib);
    }
    EXPECT_FALSE(s->sg_subjekti.canEdit(sb::Sifra, 1));
    EXPECT_TRUE(s->sg_subjekti.canEdit(sb::BrPoj, 1));
    EXPECT_FALSE(QFileInfo::exists(Subjekti::Put()));
}

TEST_F(SubjektiTest, AWindowsTableOpensRightAndWritesBackByteForByte) {
    fixture();
    const QByteArray izvorno = citaj(Subjekti::Put());
    s->FormCreate({});
    Grid& g = s->sg_subjekti.grid();
    ASSERT_EQ(g.rowCount(), 4);
    EXPECT_EQ(celija(sb::Naziv, 1), QStringLiteral("Čistoća d.o.o."));
    EXPECT_EQ(celija(sb::Adresa, 1), QStringLiteral("Šubićeva 12"));
    EXPECT_EQ(celija(sb::Zastupnik, 1), QStringLiteral("Žarko Ćosić"));
    EXPECT_EQ(celija(sb::Adresa, 2), QStringLiteral("Ilica 1\r\nkat 2"));
    EXPECT_EQ(celija(sb::Mjesto, 1), QStringLiteral("Đakovo"));
    EXPECT_EQ(g.colWidth(1), 120);
    QStringList nazivi;
    for (const ComboItem& i : s->cb_subjekti.items()) nazivi << i.text;
    EXPECT_EQ(nazivi, (QStringList{QStringLiteral("Bravar Ivić"), QStringLiteral("Čistoća d.o.o."),
                                   QStringLiteral("Čistoća d.o.o.")}));
    s->SubjektiSpremi();
    EXPECT_EQ(citaj(Subjekti::Put()), izvorno);
}

TEST_F(SubjektiTest, TheUseCountGoesUpAndSavesTheTableWithItsEdits) {
    fixture();
    s->FormCreate({});
    s->sg_subjekti.grid().setCell(sb::Telefon, 3, QStringLiteral("098/765"));
    s->PovecajBrojPonavljanjaUSubjekti(QStringLiteral("10003"));
    s->PovecajBrojPonavljanjaUSubjekti(QStringLiteral("10000"));
    s->PovecajBrojPonavljanjaUSubjekti(QStringLiteral("77777"));

    ControlRegistry drugi;
    Subjekti ponovo(drugi);
    ponovo.FormCreate({});
    EXPECT_EQ(ponovo.sg_subjekti.grid().cell(sb::BrPoj, 3), QStringLiteral("1"));
    EXPECT_EQ(ponovo.sg_subjekti.grid().cell(sb::BrPoj, 1), QStringLiteral("3"));
    EXPECT_EQ(ponovo.sg_subjekti.grid().cell(sb::Telefon, 3), QStringLiteral("098/765"));
    EXPECT_EQ(ponovo.sg_subjekti.grid().rowCount(), 4);
}

TEST_F(SubjektiTest, ADamagedTableIsNamedKeptAndItsReadableRowsLoaded) {
    fixture();
    QFile f(Subjekti::Put());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("ovo nije redak\r\n");
    f.close();
    try {
        s->FormCreate({});
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("SubjektiKomp.txt"))) << e.what();
    }
    EXPECT_EQ(celija(sb::Sifra, 3), QStringLiteral("10003"));
    EXPECT_EQ(QDir(paths::MapaKompenzacija())
                  .entryList({QStringLiteral("SubjektiKomp-ostecena-*")}, QDir::Files)
                  .size(),
              1);
}

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/paths.h"
#include "forms/settlements/kompenzacije/izjave.h"
#include "forms/settlements/kompenzacije/subjekti.h"
#include "forms/settlements/kompenzacije/tests/okolina.h"
#include "forms/settlements/kompenzacije/ugovori.h"
#include "platform/base/clock.h"
#include "platform/controls/controls.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"

using namespace veltrano;
using namespace veltrano::komp;
using namespace veltrano::komp::test;

namespace {

// List columns of the assignments the tests read.
constexpr int kAsignatar = 2, kPotrazuje = 5, kDuguje = 6, kPlaca = 7, kRokAsignata = 8,
              kRazlika = 9, kRokAsignanta = 10, kMjesto = 11, kDatum = 12, kSifre = 13;

class AsignacijeTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(paths::MapaKompenzacija()).removeRecursively();
        triStranke(subjekti);
        u.FormCreate();
        d.FormCreate();
        u.pitanje = [this](const QString& naslov, const QString& tekst) {
            pitanja << naslov + u'|' + tekst;
            return odgovor;
        };
        u.prikaziDijalog = [this] { d.FormActivate(); };
    }
    void fixture(const QString& ime) {
        QDir().mkpath(paths::MapaKompenzacija());
        const QString put = paths::MapaKompenzacija() + ime;
        QFile::remove(put);
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELTRANO_TEST_DIR "/podaci/") + ime, put));
        QFile::setPermissions(put, QFile::ReadOwner | QFile::WriteOwner);
    }
    void godina(const QString& g) {
        const int i = u.cb_godine.indexOfText(g);
        ASSERT_GE(i, 0);
        u.cb_godine.setItemIndex(-1);
        u.cb_godine.userSelect(i);
    }
    // A new contract drawn up in the dialog and saved.
    void novi(const QStringList& stranke = {}) {
        u.sb_unos.click();
        d.SpeedButton1.click();
        for (int i = 0; i < stranke.size(); ++i) {
            if (stranke[i].isEmpty()) continue;
            d.rg_subjekti.setItemIndex(i);
            d.cb_subjekti.userSelect(d.cb_subjekti.indexOfText(stranke[i]));
        }
        d.SpeedButton2.click();
    }
    // An obligation of the shown role, its amount typed.
    void obveza(const QString& dokument, const QString& iznos) {
        u.sb_nova.click();
        u.polje_dokument.setText(dokument);
        u.polje_iznos.setText(iznos);
        u.sb_spremi.click();
    }
    QString lista(int stupac, int red) const { return u.sg_lista.grid().cell(stupac, red); }
    QString brPoj(int red) const { return subjekti.sg_subjekti.grid().cell(sb::BrPoj, red); }

    ControlRegistry kontroleSubjekata;
    Subjekti subjekti{kontroleSubjekata};
    ControlRegistry kontrole;
    Ugovori u{kontrole, OpisAsignacija(), [this] { return &subjekti; }};
    ControlRegistry kontroleDijaloga;
    PopunaUgovora d{kontroleDijaloga, u, [this] { return &subjekti; }};
    QStringList pitanja;
    bool odgovor = true;
};

}  // namespace

TEST_F(AsignacijeTest, NothingWorksUntilAYearIsChosenAndTheYearsRunToNextYear) {
    const std::vector<ComboItem>& godine = u.cb_godine.items();
    ASSERT_FALSE(godine.empty());
    EXPECT_EQ(godine.front().text, QStringLiteral("2014"));
    EXPECT_EQ(godine.back().text, QString::number(Clock::today().year() + 1));
    EXPECT_EQ(u.cb_godine.itemIndex(), -1);
    for (const Control* c :
         std::initializer_list<const Control*>{&u.cb_odabir, &u.sb_unos, &u.sb_brisi, &u.sb_otvori})
        EXPECT_FALSE(c->enabled()) << c->name().toStdString();
    EXPECT_EQ(poruka([&] { u.NoviUgovor(); }), QStringLiteral("Nije odabrana godina!"));
    godina(QStringLiteral("2015"));
    EXPECT_TRUE(u.sb_otvori.enabled());
    EXPECT_TRUE(u.sg_lista.grid().isColumnHidden(kSifre));
    EXPECT_TRUE(u.putListe().endsWith(QStringLiteral("/2015_asignacije.txt")));
    EXPECT_TRUE(u.putObveza().endsWith(QStringLiteral("/2015_asignacije_obveze.txt")));
}

TEST_F(AsignacijeTest, CodesAndNumbersOfNewContracts) {
    godina(QStringLiteral("2015"));
    novi();
    novi();
    EXPECT_EQ(lista(ul::Sifra, 1), QStringLiteral("1000"));
    EXPECT_EQ(lista(ul::Broj, 1), QStringLiteral("1"));
    EXPECT_EQ(lista(ul::Sifra, 2), QStringLiteral("1001"));
    EXPECT_EQ(lista(ul::Broj, 2), QStringLiteral("2"));
    EXPECT_TRUE(QFileInfo::exists(u.putListe()));

    // The contract with the highest code deleted: the next takes its code
    // and the highest remaining number plus one.
    u.listaSelectCell(2);
    u.sb_brisi.click();
    novi();
    EXPECT_EQ(lista(ul::Sifra, 2), QStringLiteral("1001"));
    EXPECT_EQ(lista(ul::Broj, 2), QStringLiteral("2"));

    // Every contract gone: the first code again.
    u.listaSelectCell(2);
    u.sb_brisi.click();
    u.listaSelectCell(1);
    u.sb_brisi.click();
    EXPECT_TRUE(pitanja.isEmpty()) << "contracts without parties or documents go at once";
    novi();
    EXPECT_EQ(lista(ul::Sifra, 1), QStringLiteral("1000"));
    EXPECT_EQ(lista(ul::Broj, 1), QStringLiteral("1"));

    // Codes typed below 1000 go on from the highest.
    u.sg_lista.grid().setCell(ul::Sifra, 1, QStringLiteral("7"));
    novi();
    EXPECT_EQ(lista(ul::Sifra, 2), QStringLiteral("8"));
}

TEST_F(AsignacijeTest, TheDialogNamesThePartiesCountsThemAndJoinsTheirCodes) {
    godina(QStringLiteral("2015"));
    novi({QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gama")});
    EXPECT_EQ(lista(kAsignatar, 1), QStringLiteral("Alfa"));
    EXPECT_EQ(lista(ul::Stranka2, 1), QStringLiteral("Beta"));
    EXPECT_EQ(lista(ul::Stranka3, 1), QStringLiteral("Gama"));
    EXPECT_EQ(lista(kSifre, 1), QStringLiteral("10000/10003/10007"));
    EXPECT_EQ(lista(kDatum, 1), DatumKompenzacije(Clock::today()));
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(brPoj(r), QStringLiteral("1")) << r;
    ASSERT_EQ(u.cb_odabir.items().size(), 1u);
    EXPECT_EQ(u.cb_odabir.items()[0].text, QStringLiteral("Alfa</>Beta</>") +
                                               DatumKompenzacije(Clock::today()) +
                                               QStringLiteral("</>1000"));

    // A party not in the table leaves its place empty and counts nothing.
    novi({QStringLiteral("Gama")});
    d.imena[1]->setText(QStringLiteral("Nepoznat"));
    d.SpeedButton2.click();
    EXPECT_EQ(lista(kSifre, 2), QStringLiteral("10007//"));
    EXPECT_EQ(brPoj(3), QStringLiteral("2"));

    // The list combo finds its contract.
    u.cb_odabir.userSelect(u.cb_odabir.indexOfText(u.cb_odabir.items()[0].text));
    EXPECT_EQ(u.odabraniRed(), 1);
    EXPECT_EQ(u.sifre(), QStringLiteral("10000/10003/10007"));
}

TEST_F(AsignacijeTest, TotalsOfBothDebtsAndTheDifferenceTheAsignantPays) {
    godina(QStringLiteral("2015"));
    novi({QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gama")});
    int prikazano = 0;
    u.prikaziUgovor = [&] { ++prikazano; };
    u.sb_otvori.click();
    EXPECT_EQ(prikazano, 1);
    const Grid& uloge = u.sg_uloge.grid();
    ASSERT_EQ(uloge.rowCount(), 5);
    const struct {
        int red;
        const char16_t *s1, *odnos, *s2, *kljuc;
    } redovi[] = {{1, u"Beta", u"asignant potražuje od asignata", u"Gama", u"100001"},
                  {2, u"Beta", u"asignant duguje asignataru", u"Alfa", u"100002"},
                  {3, u"Gama", u"asignat plaća asignataru", u"Alfa", u""},
                  {4, u"Beta", u"asignant će platiti asignataru", u"Alfa", u""}};
    for (const auto& r : redovi) {
        SCOPED_TRACE(r.red);
        EXPECT_EQ(uloge.cell(ur::Oznaka, r.red), QString::number(r.red));
        EXPECT_EQ(uloge.cell(ur::Subjekt1, r.red), QString::fromUtf16(r.s1));
        EXPECT_EQ(uloge.cell(ur::Odnos, r.red), QString::fromUtf16(r.odnos));
        EXPECT_EQ(uloge.cell(ur::Subjekt2, r.red), QString::fromUtf16(r.s2));
        EXPECT_EQ(uloge.cell(ur::Kljuc, r.red), QString::fromUtf16(r.kljuc));
    }
    EXPECT_EQ(u.uloga(), 1);

    obveza(QStringLiteral("R-1/2015"), QStringLiteral("1000,00"));
    obveza(QStringLiteral("R-2/2015"), QStringLiteral("250.50"));
    EXPECT_EQ(lista(kPotrazuje, 1), QStringLiteral("1.250,50"));
    EXPECT_EQ(lista(kPlaca, 1), QStringLiteral("1.250,50"));
    EXPECT_EQ(uloge.cell(ur::Iznos, 3), QStringLiteral("1.250,50"));

    u.ulogeSelectCell(0, 2);
    EXPECT_EQ(u.uloga(), 2);
    EXPECT_EQ(u.sg_obveze.grid().cell(uv::Dokument, 1), QString()) << "role 2 has none yet";
    obveza(QStringLiteral("Ugovor 3"), QStringLiteral("2000.00"));
    EXPECT_EQ(lista(kDuguje, 1), QStringLiteral("2.000,00"));
    EXPECT_EQ(lista(kRazlika, 1), QStringLiteral("749,50"));
    EXPECT_EQ(uloge.cell(ur::Iznos, 4), QStringLiteral("749,50"));
    EXPECT_EQ(u.razlika->text(), QStringLiteral("749,50"));
    EXPECT_TRUE(citaj(u.putListe()).contains("749,50"));

    // Rows 3 and 4 follow from the others and cannot be chosen.
    u.ulogeSelectCell(0, 3);
    u.ulogeSelectCell(1, 1);
    EXPECT_EQ(u.uloga(), 2);

    // Deleting a document updates the totals at once.
    u.ulogeSelectCell(0, 1);
    u.sg_obveze.grid().setCurrentCell(uv::Dokument, 2);
    u.sb_brisi_obvezu.click();
    EXPECT_EQ(lista(kPotrazuje, 1), QStringLiteral("1.000,00"));
    EXPECT_EQ(lista(kRazlika, 1), QStringLiteral("1.000,00"));
    EXPECT_FALSE(citaj(u.putObveza()).contains("R-2/2015"));
}

TEST_F(AsignacijeTest, AnObligationIsCheckedBeforeItIsSaved) {
    godina(QStringLiteral("2015"));
    novi();
    u.sb_otvori.click();
    const struct {
        bool nova;
        const char16_t *dokument, *iznos, *poruka;
    } slucajevi[] = {
        {false, u"R-1", u"10,00", u"Nije dodana nova obveza. Gumb sa slikom \"+\"."},
        {true, u"", u"10,00", u"Nije upisan naziv dokumenta (broj računa ili sl.)."},
        {true, u"R-1", u"0", u"Nije upisan iznos obveze."},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(QString::fromUtf16(c.poruka).toStdString());
        u.Isprazni();
        u.Otvori();
        if (c.nova) u.NovaObveza();
        u.polje_dokument.setText(QString::fromUtf16(c.dokument));
        u.polje_iznos.setText(QString::fromUtf16(c.iznos));
        EXPECT_EQ(poruka([&] { u.SpremiObvezu(); }), QString::fromUtf16(c.poruka));
        EXPECT_FALSE(QFileInfo::exists(u.putObveza()));
    }
    // A negative amount is a debt too.
    u.polje_iznos.setText(QStringLiteral("-5,00"));
    u.polje_dokument.setText(QStringLiteral("Odobrenje"));
    EXPECT_EQ(poruka([&] { u.SpremiObvezu(); }), QString());
    EXPECT_EQ(lista(kPotrazuje, 1), QStringLiteral("-5,00"));
}

TEST_F(AsignacijeTest, NewRowsNotYetSavedGetCodesOfTheirOwn) {
    fixture(QStringLiteral("2015_asignacije.txt"));
    fixture(QStringLiteral("2015_asignacije_obveze.txt"));
    godina(QStringLiteral("2015"));
    u.listaSelectCell(1);
    u.sb_otvori.click();
    u.NovaObveza();
    u.NovaObveza();
    const Grid& v = u.sg_obveze.grid();
    ASSERT_EQ(v.rowCount(), 5);
    EXPECT_EQ(v.cell(uv::SifraObveze, 3), QStringLiteral("5"));
    EXPECT_EQ(v.cell(uv::SifraObveze, 4), QStringLiteral("6"));
    // The first saved, then the second: two obligations, not one twice.
    for (int red : {3, 4}) {
        u.sg_obveze.grid().setCurrentCell(uv::Dokument, red);
        u.polje_dokument.setText(QStringLiteral("N-%1").arg(red));
        u.polje_iznos.setText(QStringLiteral("1"));
        u.SpremiObvezu();
    }
    EXPECT_EQ(lista(kPotrazuje, 1), QStringLiteral("1.252,50"));
    const QByteArray datoteka = citaj(u.putObveza());
    EXPECT_TRUE(datoteka.contains("N-3") && datoteka.contains("N-4"));
}

TEST_F(AsignacijeTest, DeletingAnObligationOrAContractTakesOnlyItsOwnDocuments) {
    fixture(QStringLiteral("2015_asignacije.txt"));
    fixture(QStringLiteral("2015_asignacije_obveze.txt"));
    godina(QStringLiteral("2015"));
    u.listaSelectCell(1);
    u.sb_otvori.click();
    ASSERT_EQ(u.sg_obveze.grid().cell(uv::Dokument, 1), QStringLiteral("R-1/2015"));
    u.sg_obveze.grid().setCurrentCell(uv::Dokument, 1);
    u.sb_brisi_obvezu.click();
    const QByteArray poslije = citaj(u.putObveza());
    EXPECT_FALSE(poslije.contains("R-1/2015"));
    for (const char* ostaje : {"R-2/2015", "R-9/2015", "Ugovor"})
        EXPECT_TRUE(poslije.contains(ostaje)) << ostaje;
    EXPECT_EQ(u.polje_dokument.text(), QStringLiteral("R-2/2015"));

    // A contract with documents asks first; Cancel keeps everything.
    odgovor = false;
    u.sb_brisi.click();
    ASSERT_EQ(pitanja.size(), 1);
    EXPECT_EQ(pitanja[0], QStringLiteral("Brisanje asignacije|Ako želite obrisati odabranu "
                                         "asignaciju i sve pridružene subjekte i njihove "
                                         "obveze, odaberite \"OK\"."));
    EXPECT_EQ(lista(ul::Sifra, 1), QStringLiteral("1000"));
    odgovor = true;
    u.sb_brisi.click();
    EXPECT_EQ(lista(ul::Sifra, 1), QStringLiteral("1001"));
    EXPECT_FALSE(citaj(u.putObveza()).contains("R-2/2015"));
    EXPECT_TRUE(citaj(u.putObveza()).contains("R-9/2015"));
}

TEST_F(AsignacijeTest, AContractWithoutPartiesLeavesNoObligationBehind) {
    godina(QStringLiteral("2015"));
    novi();
    u.sb_otvori.click();
    obveza(QStringLiteral("R-1"), QStringLiteral("100"));
    ASSERT_TRUE(citaj(u.putObveza()).contains("R-1"));
    u.sb_brisi.click();
    EXPECT_EQ(pitanja.size(), 1) << "its documents are worth a question";
    EXPECT_FALSE(citaj(u.putObveza()).contains("R-1"));
    novi();
    u.sb_otvori.click();
    EXPECT_EQ(u.sg_obveze.grid().cell(uv::Dokument, 1), QString())
        << "the new contract 1000 inherits nothing";
}

TEST_F(AsignacijeTest, TheDialogShowsStoredDatesAndSavingUnchangedWritesTheSameRow) {
    fixture(QStringLiteral("2015_asignacije.txt"));
    godina(QStringLiteral("2015"));
    const QByteArray prije = citaj(u.putListe());
    u.listaSelectCell(1);
    u.sb_unos.click();
    ASSERT_EQ(d.datumi.size(), 3u);
    EXPECT_EQ(d.datumi[0]->date(), QDate(2015, 3, 15));
    EXPECT_EQ(d.datumi[1]->date(), QDate(2015, 3, 30));
    EXPECT_EQ(d.datumi[2]->date(), QDate(2015, 3, 1));
    EXPECT_EQ(d.ed_mjesto.text(), QStringLiteral("Čakovec"));
    EXPECT_EQ(d.imena[2]->text(), QStringLiteral("Gama"));
    EXPECT_EQ(brPoj(1), QStringLiteral("1")) << "a name that came into its field is counted";
    d.SpeedButton2.click();
    EXPECT_EQ(citaj(u.putListe()), prije);

    // A row without payment dates keeps the ones the pickers show.
    u.listaSelectCell(2);
    u.sb_unos.click();
    EXPECT_EQ(d.datumi[0]->date(), QDate(2015, 4, 20));
    EXPECT_EQ(d.datumi[1]->date(), QDate(2015, 3, 30));
}

TEST_F(AsignacijeTest, WindowsFilesOpenRightAndWriteBackByteForByte) {
    fixture(QStringLiteral("2015_asignacije.txt"));
    fixture(QStringLiteral("2015_asignacije_obveze.txt"));
    const QByteArray lista = citaj(paths::MapaKompenzacija() + "2015_asignacije.txt");
    const QByteArray obveze = citaj(paths::MapaKompenzacija() + "2015_asignacije_obveze.txt");
    godina(QStringLiteral("2015"));
    EXPECT_EQ(this->lista(kMjesto, 1), QStringLiteral("Čakovec"));
    EXPECT_EQ(this->lista(kRokAsignata, 1), QStringLiteral("15.03.2015."));
    EXPECT_EQ(this->lista(kRokAsignanta, 1), QStringLiteral("30.03.2015."));
    EXPECT_EQ(u.sg_analitika.grid().cell(uo::Dokument, 3), QStringLiteral("Ugovor Š-3"));
    EXPECT_EQ(u.cb_odabir.items().size(), 2u);
    u.SpremiListu();
    u.listaSelectCell(1);
    u.sb_otvori.click();
    EXPECT_EQ(citaj(u.putListe()), lista) << "opening totals the same amounts again";
    u.sg_obveze.grid().setCurrentCell(uv::Dokument, 1);
    u.SpremiObvezu();
    EXPECT_EQ(citaj(u.putObveza()), obveze);
}

TEST_F(AsignacijeTest, ACellThatCannotBeReadNamesTheFileAndRowAndWritesNothing) {
    const struct {
        const char* datoteka;
        const char* sadrzaj;
        const char* tekst;
    } slucajevi[] = {
        {"2015_asignacije.txt", "14,3\r\n1,1,1000\r\n0,1,1\r\n1,2,1001\r\n12,2,31.02.2015.\r\n",
         "31.02.2015."},
        {"2015_asignacije.txt", "14,3\r\n1,1,1000\r\n1,2,1001\r\n5,2,12x\r\n", "12x"},
        {"2015_asignacije_obveze.txt", "8,3\r\n0,1,1\r\n1,1,1000\r\n0,2,2\r\n5,2,abc\r\n", "abc"},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.sadrzaj);
        QDir(paths::MapaKompenzacija()).removeRecursively();
        QDir().mkpath(paths::MapaKompenzacija());
        const QString put = paths::MapaKompenzacija() + QString::fromLatin1(c.datoteka);
        QFile f(put);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.sadrzaj);
        f.close();
        const QByteArray prije = citaj(put);
        const QString greska = poruka([&] { godina(QStringLiteral("2015")); });
        EXPECT_TRUE(greska.contains(QString::fromLatin1(c.datoteka))) << greska.toStdString();
        EXPECT_TRUE(greska.contains(QStringLiteral("retku 2"))) << greska.toStdString();
        EXPECT_TRUE(greska.contains(QString::fromLatin1(c.tekst))) << greska.toStdString();
        EXPECT_EQ(poruka([&] { u.NoviUgovor(); }), QStringLiteral("Nije odabrana godina!"));
        EXPECT_EQ(u.cb_godine.itemIndex(), -1) << "no year shown for a list not held";
        EXPECT_EQ(citaj(put), prije);
        EXPECT_EQ(QDir(paths::MapaKompenzacija()).entryList(QDir::Files).size(), 1);
    }
}

TEST_F(AsignacijeTest, AYearThatCannotBeReadLeavesTheOpenYearShownAndWorking) {
    godina(QStringLiteral("2016"));
    novi();
    QFile f(paths::MapaKompenzacija() + QStringLiteral("2015_asignacije.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("14,2\r\n1,1,1000\r\n8,1,nije datum\r\n");
    f.close();
    const QString greska =
        poruka([&] { u.cb_godine.userSelect(u.cb_godine.indexOfText(QStringLiteral("2015"))); });
    EXPECT_TRUE(greska.contains(QStringLiteral("retku 1"))) << greska.toStdString();
    EXPECT_EQ(u.cb_godine.text(), QStringLiteral("2016"));
    EXPECT_TRUE(u.putListe().endsWith(QStringLiteral("2016_asignacije.txt")));
    novi();
    EXPECT_EQ(lista(ul::Sifra, 2), QStringLiteral("1001"));
}

#include "common/tablice/misljenja.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/usluge.h"
#include "common/verzija.h"
#include "local_http_server.h"
#include "misljenja_podaci.h"
#include "platform/archive/archive.h"

using namespace veltrano;
namespace mp = misljenja_podaci;

namespace {

class MisljenjaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        usluge_ = postavkeUsluga();
        postaviProvjeruInterneta([this] { return internet; });
        m.postaviMapu(dir.path() + u'/');
        m.postaviPoruke([this](const QString& t) { poruke << t; });
    }
    void TearDown() override {
        postaviProvjeruInterneta(nullptr);
        postavkeUsluga() = usluge_;
    }
    QString put(const QString& ime) const { return dir.path() + u'/' + ime; }
    void server(const LocalHttpServer& s) {
        postavkeUsluga().posluziteljPreuzimanja = QString::fromStdString(s.url("/"));
    }
    // A sound archive of the library, as the server sends it.
    static std::string arhivaBajtovi(const QString& ime, const QString& komentar) {
        QTemporaryDir d;
        const QString p = d.path() + QStringLiteral("/a.fxc");
        if (ime == u"misljenja_sdr")
            mp::arhiva(p, QStringLiteral("misljenja_sdr.txt"), mp::indeks({}), komentar);
        else
            mp::arhiva(p, ime + QStringLiteral(".rtf"), mp::rtfGrupe(1, 3), komentar);
        QFile f(p);
        f.open(QIODevice::ReadOnly);
        return f.readAll().toStdString();
    }
    QString komentar(const QString& ime) const {
        return ArchiveReader(put(ime + QStringLiteral(".fxc"))).comment();
    }
    // Every group archive large enough, each with its numbers.
    void sveGrupe(qint64 velicina = kNajmanjaArhivaMisljenja) {
        for (int i = 0; i < 5; ++i) {
            const QString g = MisljenjaGrupe()[i];
            mp::arhiva(put(g + QStringLiteral(".fxc")), g + QStringLiteral(".rtf"),
                       mp::rtfGrupe(i * 1000 + 1, i * 1000 + 1000), {}, velicina);
        }
    }

    QTemporaryDir dir;
    Misljenja m;
    QStringList poruke;
    bool internet = true;

private:
    PostavkeUsluga usluge_;
};

std::string verzije(const QStringList& v) {
    return QString(v.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toStdString();
}

std::string putanja(const std::string& zahtjev) {
    const auto a = zahtjev.find(' ');
    return zahtjev.substr(a + 1, zahtjev.find(' ', a + 1) - a - 1);
}

}  // namespace

TEST_F(MisljenjaTest, TheServersVersionsDecideWhichArchivesAreFetched) {
    using A = LocalHttpServer::Answer;
    const QStringList sve = {"v.1", "v.1", "v.1", "v.1", "v.1", "v.1"};
    struct Slucaj {
        const char* slucaj;
        QStringList lokalne;  // the comments of the archives in the folder; "-" none
        QStringList server;
        std::vector<A> preuzimanja;
        std::vector<std::string> trazene;
        QStringList poslije;  // the comments afterwards ("-" no archive)
    };
    const std::vector<Slucaj> slucajevi = {
        {"iste verzije", sve, sve, {}, {}, sve},
        {"arhiva bez komentara",
         {"v.1", "", "v.1", "v.1", "v.1", "v.1"},
         sve,
         {LocalHttpServer::ok(arhivaBajtovi("0001_1000", "v.1"))},
         {"/download/veltrano/0001_1000.fxc"},
         sve},
        {"nema arhive, nova verzija indeksa",
         {"v.1", "v.1", "-", "v.1", "v.1", "v.1"},
         {"v.2", "v.1", "v.1", "v.1", "v.1", "v.1"},
         {LocalHttpServer::ok(arhivaBajtovi("misljenja_sdr", "v.2")),
          LocalHttpServer::ok(arhivaBajtovi("1001_2000", "v.1"))},
         {"/download/veltrano/misljenja_sdr.fxc", "/download/veltrano/1001_2000.fxc"},
         {"v.2", "v.1", "v.1", "v.1", "v.1", "v.1"}},
        {"neuspjelo preuzimanje zaustavlja",
         {"v.1", "v.1", "v.1", "v.1", "v.1", "v.1"},
         {"v.1", "v.2", "v.2", "v.2", "v.1", "v.1"},
         {LocalHttpServer::ok(arhivaBajtovi("0001_1000", "v.2")), LocalHttpServer::status(404)},
         {"/download/veltrano/0001_1000.fxc", "/download/veltrano/1001_2000.fxc"},
         {"v.1", "v.2", "v.1", "v.1", "v.1", "v.1"}},
        {"oštećena arhiva ne zamjenjuje staru",
         {"v.1", "v.1", "v.1", "v.1", "v.1", "v.1"},
         {"v.1", "v.2", "v.1", "v.1", "v.1", "v.1"},
         {LocalHttpServer::ok("PK\x03\x04 nije arhiva")},
         {"/download/veltrano/0001_1000.fxc"},
         sve},
        {"arhiva bez svog dokumenta ne zamjenjuje staru",
         {"v.1", "v.1", "v.1", "v.1", "v.1", "v.1"},
         {"v.1", "v.2", "v.1", "v.1", "v.1", "v.1"},
         {LocalHttpServer::ok(arhivaBajtovi("1001_2000", "v.2"))},
         {"/download/veltrano/0001_1000.fxc"},
         sve},
        {"server ne navodi verziju",
         {"v.1", "v.1", "v.1", "v.1", "v.1", "v.1"},
         {"v.1", "v.1", "v.1"},
         {},
         {},
         sve},
    };
    for (const Slucaj& c : slucajevi) {
        SCOPED_TRACE(c.slucaj);
        for (int i = 0; i < 6; ++i) {
            const QString ime = MisljenjaArhive()[i];
            QFile::remove(put(ime + QStringLiteral(".fxc")));
            if (c.lokalne[i] != u"-") {
                const std::string b = arhivaBajtovi(ime, c.lokalne[i]);
                QFile f(put(ime + QStringLiteral(".fxc")));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(b.data(), qint64(b.size()));
            }
        }
        std::vector<A> odgovori = {LocalHttpServer::ok(verzije(c.server))};
        odgovori.insert(odgovori.end(), c.preuzimanja.begin(), c.preuzimanja.end());
        LocalHttpServer s(odgovori);
        server(s);
        ASSERT_TRUE(m.TXT_VRZ_FILES_SKINI());
        EXPECT_TRUE(QFileInfo::exists(put(QStringLiteral("fxcvrz_sg.txt"))));
        m.FXC_VRZ_U_GRID();
        m.WWW_FXC_U_PP_FXC();
        const auto zahtjevi = s.requests();
        ASSERT_EQ(zahtjevi.size(), c.trazene.size() + 1);
        EXPECT_EQ(putanja(zahtjevi[0]), "/download/veltrano/fxcvrz.txt");
        for (size_t i = 0; i < c.trazene.size(); ++i)
            EXPECT_EQ(putanja(zahtjevi[i + 1]), c.trazene[i]);
        for (int i = 0; i < 6; ++i) {
            const QString ime = MisljenjaArhive()[i];
            if (c.poslije[i] == u"-")
                EXPECT_FALSE(QFileInfo::exists(put(ime + QStringLiteral(".fxc")))) << i;
            else
                EXPECT_EQ(komentar(ime), c.poslije[i]) << i;
            EXPECT_FALSE(QFileInfo::exists(put(ime + QStringLiteral(".fxc.preuzimanje"))));
        }
        EXPECT_TRUE(poruke.isEmpty());
    }
}

TEST_F(MisljenjaTest, VersionsWithoutServerOrAnswerDownloadNothing) {
    // No server: nothing goes out, nothing is said.
    postavkeUsluga().posluziteljPreuzimanja.clear();
    EXPECT_FALSE(m.TXT_VRZ_FILES_SKINI());
    EXPECT_EQ(m.WWW_FXC_U_PP_FXC(), 0);
    EXPECT_TRUE(poruke.isEmpty());

    const QString bezInterneta = QStringLiteral(
        "Program nije mogao pristupiti internetu.\r\nKorisnik bi trebao sam preuzeti potrebne "
        "datoteke.\r\nPritisnuti gumb Osnovne postavke. Rubrika Mišljenja.");
    for (const auto& odgovor :
         {LocalHttpServer::status(500), LocalHttpServer::ok("<html>Nema</html>\r\n")}) {
        LocalHttpServer s({odgovor});
        server(s);
        EXPECT_FALSE(m.TXT_VRZ_FILES_SKINI());
        EXPECT_EQ(poruke.takeLast(), bezInterneta);
        m.FXC_VRZ_U_GRID();
        EXPECT_EQ(m.WWW_FXC_U_PP_FXC(), 0) << "a failed version list fetches no archive";
    }
    internet = false;
    LocalHttpServer s({LocalHttpServer::ok("v.1\r\n")});
    server(s);
    EXPECT_FALSE(m.TXT_VRZ_FILES_SKINI());
    EXPECT_TRUE(s.requests().empty());
    EXPECT_TRUE(poruke.isEmpty());
}

TEST_F(MisljenjaTest, GroupArchivesBelowTheSizeAreRefused) {
    const QString poruka = QStringLiteral(
        "Greška u dokumentima s mišljenjima. Preuzmite potrebne dokumente s Interneta.");
    sveGrupe();
    const QString zadnja = put(QStringLiteral("4001_5000.fxc"));
    mp::arhiva(zadnja, QStringLiteral("4001_5000.rtf"), mp::rtfGrupe(4001, 4010), {},
               kNajmanjaArhivaMisljenja - 1);
    ASSERT_EQ(QFileInfo(zadnja).size(), 2'499'999);
    EXPECT_FALSE(m.MisljenjaGrupeUcitaj());
    EXPECT_EQ(poruke, QStringList{poruka});
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(m.grupa(i).ucitana()) << "nothing is loaded";

    poruke.clear();
    mp::arhiva(zadnja, QStringLiteral("4001_5000.rtf"), mp::rtfGrupe(4001, 4010), {},
               kNajmanjaArhivaMisljenja);
    ASSERT_EQ(QFileInfo(zadnja).size(), 2'500'000);
    EXPECT_TRUE(m.MisljenjaGrupeUcitaj());
    EXPECT_TRUE(poruke.isEmpty());
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(m.grupa(i).ucitana());

    // An archive of the size that is no sound archive is reported, not loaded.
    Misljenja druga;
    druga.postaviMapu(dir.path() + u'/');
    druga.postaviPoruke([this](const QString& t) { poruke << t; });
    QFile f(zadnja);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(2'600'000, 'x'));
    f.close();
    EXPECT_FALSE(druga.MisljenjaGrupeUcitaj());
    EXPECT_EQ(poruke, QStringList{poruka});
    EXPECT_FALSE(druga.grupa(4).ucitana());
}

TEST_F(MisljenjaTest, TheNumberChoosesTheGroupAndTheMarkersTheText) {
    sveGrupe();
    std::optional<rtf::Document> d;
    struct Slucaj {
        int broj;
        int grupa;
        bool ima;
    };
    for (const Slucaj c : {Slucaj{1000, 0, true}, Slucaj{1001, 1, true}, Slucaj{5000, 4, true},
                           Slucaj{5001, -1, false}, Slucaj{0, 0, false}}) {
        SCOPED_TRACE(c.broj);
        EXPECT_EQ(GrupaMisljenja(c.broj), c.grupa);
        EXPECT_TRUE(m.MisljenjeOtvori(c.broj, d));
        ASSERT_EQ(d.has_value(), c.ima);
        if (!c.ima) continue;
        const QString t = d->plainText();
        EXPECT_TRUE(t.startsWith(u'$' + QString::number(c.broj) + u'$')) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("mišljenje ") + QString::number(c.broj) + u'.'));
        EXPECT_FALSE(t.contains(u'$' + QString::number(c.broj + 1) + u'$'));
        EXPECT_TRUE(d->paragraphs.front().runs.front().format.bold) << "the format goes along";
    }
    EXPECT_FALSE(m.grupa(2).ucitana()) << "only the groups asked for are loaded";

    // The last opinion of a group runs to the end of its text.
    d = m.MisljenjePrikazi(0, 1000);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->plainText().endsWith(QStringLiteral("Ostali tekst bez traženih riječi.\n")) ||
                d->plainText().endsWith(QStringLiteral("Ostali tekst bez traženih riječi.")));
    // A number the group does not hold says so.
    m.postaviStatus({});
    EXPECT_FALSE(m.MisljenjePrikazi(0, 999'999));
    EXPECT_EQ(m.status(), "Broj mišljenja nije nađen.");
    // "$12$" is found as itself, not inside "$112$" or in the middle of a line.
    d = m.MisljenjePrikazi(0, 12);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->plainText().startsWith(QStringLiteral("$12$\n")));
}

TEST_F(MisljenjaTest, AGroupComesFromTheOlderSingleArchiveWhenItsOwnIsMissing) {
    ArchiveWriter w(put(QStringLiteral("Misljenja.fxc")));
    w.addData(QStringLiteral("1001_2000"), mp::rtfGrupe(1001, 1005));
    w.commit();
    std::optional<rtf::Document> d;
    EXPECT_TRUE(m.MisljenjeOtvori(1003, d));
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->plainText().startsWith(QStringLiteral("$1003$")));
    // Neither archive: an error for the caller's message.
    EXPECT_FALSE(m.MisljenjeOtvori(2003, d));
}

TEST_F(MisljenjaTest, TheIndexIsReadIntoMemoryAndFiltered) {
    mp::arhiva(put(QStringLiteral("misljenja_sdr.fxc")), QStringLiteral("misljenja_sdr.txt"),
               mp::indeks({{"Oporezivanje dohotka", "12.03.2012", "Zakon o porezu na dohodak",
                            "Dnevnice", "12", "410-01/12-01/1"},
                           {"Oporezivanje dobiti", "01.02.2020", "Zakon o porezu na dobit",
                            "Amortizacija", "2001", "410-01/20-01/7"},
                           {"Oporezivanje dohotka", "05.05.2021", "Pravilnik o porezu na dohodak",
                            "Najam stana", "3050", "410-01/21-01/3"},
                           {"Carina", "05.05.2021", "Carinski zakon", "Uvoz", "", ""}}));
    m.MisljenjaStranica();
    Grid& g = m.sg_misljenja();
    EXPECT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.cell(3, 2), "Amortizacija");
    EXPECT_EQ(g.colWidth(3), 300);
    EXPECT_FALSE(QFileInfo::exists(put(QStringLiteral("misljenja_sdr.txt"))))
        << "the index is read in memory";

    struct Slucaj {
        const char* slucaj;
        Misljenja::Filtar filtar;
        bool aktivan;
        QStringList brojevi;  // column 4 of the rows shown
    };
    const std::vector<Slucaj> slucajevi = {
        {"ništa odabrano", {}, true, {"12", "2001", "3050"}},
        {"isključen filtar", {"Carina", "Predmet", "x"}, false, {"12", "2001", "3050", ""}},
        {"područje", {"Oporezivanje dohotka"}, true, {"12", "3050"}},
        {"područje je cijela ćelija", {"Oporezivanje"}, true, {}},
        {"sve grupe", {"Sve grupe", "Predmet", "a"}, true, {"2001", "3050"}},
        {"dio teksta, mala slova", {{}, "Naziv propisa", "dobit"}, true, {"2001"}},
        {"dva uvjeta", {{}, "Naziv propisa", "dohod", "Datum", "2012"}, true, {"12"}},
        {"klasa", {{}, "Klasa", "21-01"}, true, {"3050"}},
        {"bez stupca traži broj", {{}, {}, "30"}, true, {"3050"}},
        {"ništa ne odgovara", {{}, "Predmet", "trošarine"}, true, {}},
    };
    for (const Slucaj& c : slucajevi) {
        SCOPED_TRACE(c.slucaj);
        m.filtriraj(c.filtar, c.aktivan);
        QStringList brojevi;
        for (int r = g.fixedRows(); r < g.displayRowCount(); ++r)
            brojevi << g.cell(4, g.realRow(r));
        EXPECT_EQ(brojevi, c.brojevi);
        EXPECT_EQ(m.status(), c.aktivan ? QStringLiteral("Rezultat filtriranja: ") +
                                              QString::number(c.brojevi.size())
                                        : QString());
    }
}

TEST_F(MisljenjaTest, SearchListsEachMatchingParagraphOnce) {
    // Opinions 1 to 40, each with three paragraphs; the first holds the marker.
    m.postaviGrupu(0, rtf::read(mp::rtfGrupe(1, 40)));
    const TekstGrupe& g = m.grupa(0);
    const auto ozn = [](const QString& t) -> QString {
        return QString::fromUtf16(kOznakaPocetak) + t + QString::fromUtf16(kOznakaKraj);
    };
    struct Slucaj {
        const char* slucaj;
        QString pojmovi;
        bool aA;
        int granica;
        int pogodaka;
        QString status;
    };
    const std::vector<Slucaj> slucajevi = {
        {"granica 30 staje na 31.", "porez", false, 30, 31,
         "Broj nađenih odlomaka koji sadrže traženi pojam: 31"},
        {"granica 100 ne doseže", "porez", false, 100, 80, ""},
        {"svi pojmovi", "porez, zakon", false, 1000, 40, ""},
        {"obrnuti poredak isti", "zakon, porez", false, 1000, 40, ""},
        {"fraza s razmacima", "\"Zakonu o porezu\"", false, 1000, 40, ""},
        {"fraza koje nema", "\"porezu o Zakonu\"", false, 1000, 0, ""},
        {"A/a: malo slovo ne nalazi veliko", "predmet", true, 1000, 0, ""},
        {"A/a: isto slovo nalazi", "Predmet", true, 1000, 40, ""},
        {"bez A/a malo slovo nalazi", "predmet", false, 1000, 40, ""},
        {"svi pojmovi kojih nema zajedno", "Predmet, tekst", false, 1000, 0, ""},
    };
    for (const Slucaj& c : slucajevi) {
        SCOPED_TRACE(c.slucaj);
        const PretragaMisljenja p = PretraziMisljenja(&g, 0, c.pojmovi, c.aA, c.granica);
        EXPECT_TRUE(p.poruka.isEmpty());
        EXPECT_EQ(int(p.pogoci.size()), c.pogodaka);
        EXPECT_EQ(p.status, c.status);
    }

    // The same paragraphs whichever term leads; every term marked, case kept as typed.
    const auto a = PretraziMisljenja(&g, 0, QStringLiteral("porez, zakon"), false, 1000);
    const auto b = PretraziMisljenja(&g, 0, QStringLiteral("zakon, porez"), false, 1000);
    ASSERT_EQ(a.pogoci.size(), b.pogoci.size());
    for (size_t i = 0; i < a.pogoci.size(); ++i) EXPECT_EQ(a.pogoci[i].broj, b.pogoci[i].broj);
    EXPECT_EQ(a.pogoci[0].odlomak, QStringLiteral("Prema ") + ozn("zakon") +
                                       QStringLiteral("u o ") + ozn("porez") +
                                       QStringLiteral("u na dohodak obveznik je "
                                                      "dužan platiti ") +
                                       ozn("porez") + u'.');
    EXPECT_EQ(a.pogoci[0].broj, "1");
    EXPECT_EQ(a.pogoci[39].broj, "40");

    // One term: only it is marked, in every occurrence.
    const auto p = PretraziMisljenja(&g, 0, QStringLiteral("Porez"), false, 1000);
    ASSERT_FALSE(p.pogoci.empty());
    EXPECT_EQ(p.pogoci[0].odlomak, QStringLiteral("Predmet: ") + ozn("Porez") +
                                       QStringLiteral(" na dodanu vrijednost, mišljenje 1."));

    // The paragraph holding the marker belongs to its opinion.
    const auto marker = PretraziMisljenja(&g, 0, QStringLiteral("$17$"), false, 1000);
    ASSERT_EQ(marker.pogoci.size(), 1u);
    EXPECT_EQ(marker.pogoci[0].broj, "17");

    // Text in the paragraph is escaped, so that only the mark is formatting.
    Misljenja druga;
    druga.postaviGrupu(2, rtf::read("{\\rtf1\\pard $2001$\\par a < b & porez\\par}"));
    const auto html = PretraziMisljenja(&druga.grupa(2), 2, QStringLiteral("porez"), false, 30);
    ASSERT_EQ(html.pogoci.size(), 1u);
    EXPECT_EQ(html.pogoci[0].odlomak, QStringLiteral("a &lt; b &amp; ") + ozn("porez"));
}

TEST_F(MisljenjaTest, SearchStartsAtTheGroupsFirstMarker) {
    // Text before the first marker is not searched; a paragraph before any
    // marker of the group (the search of group 2 begins at "$2") has no number.
    m.postaviGrupu(0, rtf::read(mp::rtfGrupe(1, 2)));
    const auto p = PretraziMisljenja(&m.grupa(0), 0, QStringLiteral("zakon"), false, 30);
    ASSERT_EQ(p.pogoci.size(), 2u);
    EXPECT_EQ(p.pogoci[0].broj, "1");

    m.postaviGrupu(3, rtf::read("{\\rtf1\\pard Uvod o porezu\\par $3001$\\par Opet porez\\par "
                                "Naslov 2 porez\\par}"));
    const auto q = PretraziMisljenja(&m.grupa(3), 3, QStringLiteral("porez"), false, 30);
    ASSERT_EQ(q.pogoci.size(), 2u);
    EXPECT_EQ(q.pogoci[0].broj, "3001");

    m.postaviGrupu(4, rtf::read("{\\rtf1\\pard Uvod o porezu\\par $4001$\\par porez\\par}"));
    const auto r = PretraziMisljenja(&m.grupa(4), 4, QStringLiteral("porez"), false, 30);
    ASSERT_EQ(r.pogoci.size(), 1u);
    EXPECT_EQ(r.pogoci[0].broj, "4001");
    m.postaviGrupu(2, rtf::read("{\\rtf1\\pard Uvod o porezu\\par $x\\par porez\\par}"));
    const auto s = PretraziMisljenja(&m.grupa(2), 2, QStringLiteral("porez"), false, 30);
    ASSERT_EQ(s.pogoci.size(), 2u) << "without \"$2\" the search starts at the top";
    EXPECT_EQ(s.pogoci[0].broj, "");
}

TEST_F(MisljenjaTest, SearchMessages) {
    m.postaviGrupu(0, rtf::read(mp::rtfGrupe(1, 2)));
    const TekstGrupe* g = &m.grupa(0);
    EXPECT_EQ(PretraziMisljenja(nullptr, -1, QStringLiteral("porez"), false, 30).poruka,
              "Nije odabrana grupa mišljenja.");
    EXPECT_EQ(PretraziMisljenja(g, 0, {}, false, 30).poruka, "Nije upisan traženi pojam.");
    EXPECT_EQ(PretraziMisljenja(g, 0, QStringLiteral(", porez"), false, 30).poruka,
              "Neprepoznatljiv unos pojmova.");
    EXPECT_EQ(PretraziMisljenja(g, 0, QStringLiteral("\""), false, 30).poruka,
              "Neprepoznatljiv unos pojmova.");
}

TEST_F(MisljenjaTest, AGroupGivesBackEveryPartOfItsDocument) {
    // Formats, alignments, tabs, line breaks, empty paragraphs and a last
    // paragraph without runs.
    const rtf::Document d = rtf::read(
        "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Times;}}\\pard\\qc\\b $1$\\b0\\par "
        "\\pard\\qj Prvi \\i kurziv\\i0 i \\ul crta\\ulnone\\tab dalje\\line novi red.\\par "
        "\\par \\pard\\fs32 Veliko \\b\\fs20 malo\\b0\\par \\pard\\b $2$\\b0\\par "
        "\\pard\\qr Desno \\'9a\\'e8\\u263?.\\par }");
    m.postaviGrupu(0, d);
    const TekstGrupe& g = m.grupa(0);
    ASSERT_EQ(g.tekst, d.plainText());
    const int n = d.length();
    for (int od = 0; od <= n + 1; ++od)
        for (int do_ = od - 1; do_ <= n + 1; ++do_)
            ASSERT_EQ(g.dio(od, do_), rtf::slice(d, od, do_)) << od << ' ' << do_;
    EXPECT_EQ(m.MisljenjePrikazi(0, 1), rtf::slice(d, 0, int(g.tekst.indexOf(u"$2$"))));
}

TEST_F(MisljenjaTest, SearchIgnoringCaseFindsWhatTheUpperCaseTextHolds) {
    m.postaviGrupu(0, rtf::read(mp::rtfGrupe(1, 30, [](int n) -> QByteArray {
                       return "Obveznik \\'8aIMI\\'c6 pla\\'e6a PDV i pdv, "
                              "\\'9ai\\'e6 i \\'8ai\\'c6 u mi\\'9ailjenju " +
                              QByteArray::number(n) + ".\\par ";
                   })));
    const TekstGrupe& g = m.grupa(0);
    const QString velika = g.tekst.toUpper();
    struct Slucaj {
        QString pojmovi;
        QString pojam;  // the term whose paragraphs are counted in the upper-case text
    };
    for (const Slucaj& c : std::vector<Slucaj>{
             {QStringLiteral("šić"), QStringLiteral("ŠIĆ")},
             {QStringLiteral("PDV"), QStringLiteral("PDV")},
             {QStringLiteral("plaća"), QStringLiteral("PLAĆA")},
             {QStringLiteral("mišljenju 2"), QStringLiteral("MIŠLJENJU 2")},
             {QStringLiteral("nema ga"), QStringLiteral("NEMA GA")},
         }) {
        int ocekivano = 0;
        for (qsizetype i = velika.indexOf(c.pojam); i >= 0;
             i = velika.indexOf(
                 c.pojam, velika.indexOf(u'\n', i) < 0 ? velika.size() : velika.indexOf(u'\n', i)))
            ++ocekivano;
        const auto p = PretraziMisljenja(&g, 0, c.pojmovi, false, 1000);
        EXPECT_EQ(int(p.pogoci.size()), ocekivano) << c.pojmovi.toStdString();
    }
    // Case kept for the leading term when asked.
    EXPECT_EQ(PretraziMisljenja(&g, 0, QStringLiteral("PDV"), true, 1000).pogoci.size(), 30u);
    EXPECT_EQ(PretraziMisljenja(&g, 0, QStringLiteral("pdv"), true, 1000).pogoci.size(), 30u);
    EXPECT_EQ(PretraziMisljenja(&g, 0, QStringLiteral("Pdv"), true, 1000).pogoci.size(), 0u);
}

#include "common/tablice/prirezi_pu.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/paths.h"
#include "common/tablice/tablice.h"
#include "common/usluge.h"
#include "common/verzija.h"
#include "local_http_server.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/text/text.h"

using namespace veltrano;

void PrintTo(const RedPrirezaPU& s, std::ostream* os) {
    *os << s.naziv.toStdString() << " [" << s.stopa.toStdString() << "]";
}

namespace {

// One row of the page's rate table, as the tax administration writes it.
std::string red(const std::string& naziv, const std::string& stopa) {
    return "<tr><td class=\"ms-vb2\">" + naziv + "</td><td class=\"ms-vb2\">" + stopa +
           "</td></tr>";
}

// A page: navigation rows that use the same cell class, the marker, then the rows.
std::string stranica(const std::string& redovi, const std::string& charset = "utf-8") {
    return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + charset +
           "\"></head><body><table>" + red("Naslovnica", "1.1") +
           "</table><div id=\"FilterIframe356\"></div><table>" + redovi + "</table></body></html>";
}

TEST(SurtaxPage, RowsAfterTheMarkerGiveNameAndRateWithACommaAndLettersOfCodePage1250) {
    const struct {
        const char* slucaj;
        std::string stranica;
        std::vector<std::pair<const char*, const char*>> ocekivano;
    } slucajevi[] = {
        {"rates: the first point only becomes a comma; no point stays",
         stranica(red("ZAGREB", "18.00") + red("Bjelovar", "12.5") + red("Ilok", "10") +
                  red("Čudno", "1.2.3")),
         {{"ZAGREB", "18,00"}, {"Bjelovar", "12,5"}, {"Ilok", "10"}, {"Čudno", "1,2.3"}}},
        {"UTF-8 letters arrive as the letters, one character each",
         stranica(red("\xC5\xA0ibenik", "12") +
                  red("\xC4\x90"
                      "akovo",
                      "10") +
                  red("\xC5\xBDupanja", "6")),
         {{"Šibenik", "12"}, {"Đakovo", "10"}, {"Županja", "6"}}},
        {"a page declared in code page 1250 is read in it",
         stranica(red("\x8Aibenik", "12") + red("Po\x9E"
                                                "ega",
                                                "13"),
                  "windows-1250"),
         {{"Šibenik", "12"}, {"Požega", "13"}}},
        {"a letter code page 1250 lacks becomes a question mark",
         stranica(red("\xC3\x98ster", "5")),
         {{"?ster", "5"}}},
        {"a row without its second cell is skipped",
         stranica("<tr><td class=\"ms-vb2\">Samo naziv</td></tr>" + red("Rijeka", "15")),
         {{"Rijeka", "15"}}},
        {"without the marker every row counts",
         "<table>" + red("Split", "15") + red("Zadar", "12") + "</table>",
         {{"Split", "15"}, {"Zadar", "12"}}},
        {"a changed layout gives no row",
         stranica("<tr><td class=\"rate\">Zagreb</td><td>18</td></tr>"),
         {}},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.slucaj);
        std::vector<RedPrirezaPU> ocekivano;
        for (const auto& [naziv, stopa] : s.ocekivano)
            ocekivano.push_back({QString::fromUtf8(naziv), QString::fromUtf8(stopa)});
        EXPECT_EQ(PrireziStopeIzStranice(QByteArray::fromStdString(s.stranica)), ocekivano);
    }
}

const char kPutStranice[] = "/HR_porezni_sustav/Stranice/Popisi/Stope.aspx";

// The update against a server on this computer; the internet counts as reachable.
class SurtaxUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(paths::MapaVK()).removeRecursively();
        QDir(paths::MapaIznadPrograma()).removeRecursively();
        usluge_ = postavkeUsluga();
        // The start-up check found no internet; the update asks again.
        InternetDostupan = false;
        postaviProvjeruInterneta([this] {
            ++provjere;
            return internet;
        });
        cb.setItems(QStringList{QStringLiteral("Prirez 0,00 [0]"), QStringLiteral("Staro [1]")});
        cb.setItemIndex(1);
        QObject::connect(&tablice, &Tablice::prireziAzurirani, [this] { ++zatvaranja; });
    }
    void TearDown() override {
        postavkeUsluga() = usluge_;
        postaviProvjeruInterneta(nullptr);
        InternetDostupan = false;
    }
    void posluzitelj(const LocalHttpServer& server) {
        postavkeUsluga().adresaPoreznaUprava = QString::fromStdString(server.url("/"));
    }
    // The list the user had before the update.
    QByteArray stariPopis() {
        Grid g(2, 1);
        g.setFixedRows(0);
        g.setCell(0, 0, QStringLiteral("Stari grad"));
        g.setCell(1, 0, QStringLiteral("7"));
        paths::napraviMapu(paths::MapaVK());
        GridDatoteka::save(g, PutPrireziStope());
        return text::readFile(PutPrireziStope());
    }
    QString azuriraj(Grid* kopija = nullptr) {
        return AzurirajStopePrireza(
            cb, [this] { usputniTekst = cb.text(); }, tablice, kopija);
    }
    QStringList stavke() const {
        QStringList t;
        for (const ComboItem& i : cb.items()) t << i.text;
        return t;
    }
    QStringList ostaloUMapiPrograma() const {
        return QDir(paths::MapaIznadPrograma()).entryList(QDir::Files | QDir::Hidden);
    }

    PostavkeUsluga usluge_;
    Tablice tablice;
    ComboControl cb{QStringLiteral("cbPrirez")};
    QString usputniTekst;
    int zatvaranja = 0;
    bool internet = true;
    int provjere = 0;
};

TEST_F(SurtaxUpdate, AGoodPageRefreshesListFileAndComboAndLeavesNoPageBehind) {
    stariPopis();
    const std::string tijelo = stranica(red("\xC5\xA0ibenik", "12.5") + red("Zagreb", "18"));
    LocalHttpServer server({LocalHttpServer::ok(tijelo)});
    posluzitelj(server);

    EXPECT_EQ(azuriraj(), QString());

    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].rfind(std::string("GET ") + kPutStranice + " ", 0), 0u);
    EXPECT_EQ(usputniTekst, QStringLiteral("Ažuriram-pričekati!"));
    EXPECT_EQ(stavke(),
              (QStringList{QStringLiteral("Prirez 0,00 [0]"), QStringLiteral("Šibenik [12,5]"),
                           QStringLiteral("Zagreb [18]")}));
    EXPECT_EQ(cb.text(), QStringLiteral("Ažuriranje završeno - odaberite stopu!"));
    EXPECT_EQ(zatvaranja, 1);

    Grid& g = tablice.tablica(QStringLiteral("sg_prirezi_pu"));
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.cell(0, 0), QStringLiteral("Šibenik"));
    EXPECT_EQ(g.cell(1, 0), QStringLiteral("12,5"));
    // The file is in code page 1250: Š is the one byte 8A.
    const QByteArray datoteka = text::readFile(PutPrireziStope());
    EXPECT_TRUE(
        datoteka.contains("\x8A"
                          "ibenik"));
    EXPECT_FALSE(datoteka.contains("Stari grad"));
    EXPECT_TRUE(ostaloUMapiPrograma().isEmpty()) << ostaloUMapiPrograma().join(u',').toStdString();

    // A window with its own copy reads the new file.
    Grid kopija(2, 1);
    LocalHttpServer opet({LocalHttpServer::ok(tijelo)});
    posluzitelj(opet);
    azuriraj(&kopija);
    EXPECT_EQ(kopija.cell(0, 1), QStringLiteral("Zagreb"));
    EXPECT_EQ(cb.items().size(), 3u);
}

TEST_F(SurtaxUpdate, AFailedDownloadOrAChangedPageChangesNothingAndSaysSo) {
    const struct {
        const char* slucaj;
        LocalHttpServer::Answer odgovor;
        const char* poruka;  // the start of the message
    } slucajevi[] = {
        {"server error", LocalHttpServer::status(500),
         "Ažuriranje nije moguće jer aplikacija nije uspjela preuzeti stope s interneta."},
        {"changed layout", LocalHttpServer::ok(stranica("<tr><td class=\"novo\">Zagreb</td></tr>")),
         "Ažuriranje nije uspjelo"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.slucaj);
        const QByteArray stari = stariPopis();
        LocalHttpServer server({s.odgovor});
        posluzitelj(server);

        EXPECT_TRUE(azuriraj().startsWith(QString::fromUtf8(s.poruka)));

        EXPECT_EQ(text::readFile(PutPrireziStope()), stari);
        EXPECT_EQ(stavke(), (QStringList{QStringLiteral("Prirez 0,00 [0]"),
                                         QStringLiteral("Stari grad [7]")}));
        EXPECT_EQ(cb.text(), QStringLiteral("Ažuriranje nije uspjelo."));
        EXPECT_EQ(zatvaranja, 0);
        EXPECT_TRUE(ostaloUMapiPrograma().isEmpty());
    }
}

TEST_F(SurtaxUpdate, WithoutTheInternetNothingIsAskedNorChanged) {
    internet = false;
    LocalHttpServer server({LocalHttpServer::ok(stranica(red("Zagreb", "18")))});
    posluzitelj(server);

    EXPECT_EQ(azuriraj(), QStringLiteral("Program se ne može spojiti na internet."));

    EXPECT_EQ(provjere, 1);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(cb.text(), QStringLiteral("Staro [1]"));
    EXPECT_EQ(cb.items().size(), 2u);
    EXPECT_FALSE(QFile::exists(PutPrireziStope()));
}

}  // namespace

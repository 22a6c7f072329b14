#include "forms/gfi/tsi_pod/tsi_pod.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/klijent.h"
#include "common/okvir_obveznik.h"
#include "common/paths.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/sheets/workbook.h"
#include "platform/text/text.h"

using namespace veltrano;
using namespace veltrano::tsi;

namespace {

QString fx(const char* ime) {
    return QStringLiteral(VELTRANO_TEST_DIR "/fixtures/") + QString::fromLatin1(ime);
}

struct Tsi {
    ControlRegistry kontrole;
    TsiPod motor{kontrole};
    QStringList poruke;
    Tsi() {
        QObject::connect(&motor, &TsiPod::poruka, [this](const QString& p) { poruke << p; });
    }
    Grid& g() { return motor.grid(); }
    // Types into a cell as the user does.
    void upisi(int stupac, int red, const char* tekst) {
        motor.sg_podaci().editCell(stupac, red, QString::fromLatin1(tekst));
    }
    QStringList stanje() {
        QStringList out;
        for (int r = 0; r < g().rowCount(); ++r) out << g().rowCells(r).join(u'|');
        for (int n = 1; n <= 15; ++n) out << motor.polje(n).text();
        return out;
    }
};

}  // namespace

// Year and month write the period.
TEST(TsiPod, YearAndMonthWriteThePeriod) {
    Tsi t;
    t.motor.cb_godina().setItemIndex(t.motor.cb_godina().indexOfText(QStringLiteral("2013")));
    t.motor.cb_mjesec().userSelect(t.motor.cb_mjesec().indexOfText(QStringLiteral("06")));
    EXPECT_EQ(t.motor.polje(7).text(), QStringLiteral("2013-06"));
    EXPECT_EQ(t.motor.cb_godina().items().front().text, QStringLiteral("godina"));
    EXPECT_EQ(t.motor.cb_godina().items()[1].text, QStringLiteral("2011"));
}

// Typed figures carry into their sums, as worked out by hand.
TEST(TsiPod, TypedFiguresCarryIntoTheirSums) {
    struct Slucaj {
        const char* opis;
        std::vector<std::tuple<int, int, const char*>> unosi;
        std::vector<std::tuple<int, int, const char*>> zbrojevi;
    };
    const Slucaj slucajevi[] = {
        {"wages and their taxes into staff costs and total expenses",
         {{5, 12, "100"}, {5, 13, "50"}},
         {{5, 11, "150"}, {5, 18, "150"}}},
        {"the other expense lines into total expenses",
         {{5, 12, "100"}, {5, 13, "50"}, {5, 8, "10"}, {5, 17, "5"}},
         {{5, 11, "150"}, {5, 18, "165"}}},
        {"income into total income, in the previous period's column",
         {{4, 1, "1000"}, {4, 6, "234"}},
         {{4, 7, "1234"}, {5, 7, ""}}},
        {"stocks", {{5, 23, "1"}, {5, 24, "2"}, {5, 25, "3"}, {5, 26, "4"}}, {{5, 22, "10"}}},
        {"investments without the cars of row 45",
         {{4, 41, "1"}, {4, 44, "2"}, {4, 45, "100"}, {4, 46, "3"}, {4, 47, "4"}},
         {{4, 40, "10"}}},
        {"a changed figure replaces its share",
         {{5, 12, "100"}, {5, 12, "40"}},
         {{5, 11, "40"}, {5, 18, "40"}}},
    };
    for (const Slucaj& s : slucajevi) {
        Tsi t;
        for (const auto& [c, r, v] : s.unosi) t.upisi(c, r, v);
        for (const auto& [c, r, v] : s.zbrojevi)
            EXPECT_EQ(t.g().cell(c, r), QString::fromLatin1(v)) << s.opis << ": " << r;
    }
}

// The sum rows, headings, codes and labels take no typing; the code lists
// show their meaning.
TEST(TsiPod, OnlyTheFiguresAndTheCodesTakeTyping) {
    Tsi t;
    const QStringList prije = t.stanje();
    for (const auto& [c, r] : std::vector<std::pair<int, int>>{
             {5, 7}, {4, 18}, {5, 22}, {4, 40}, {4, 21}, {2, 1}, {3, 1}, {6, 32}, {4, 32}, {4, 33}})
        t.upisi(c, r, "5");
    EXPECT_EQ(t.stanje(), prije);
    t.upisi(5, 33, "21");
    EXPECT_EQ(t.g().cell(6, 33), QStringLiteral("Privatno od osnivanja"));
    t.upisi(5, 32, "3");
    EXPECT_EQ(t.g().cell(6, 32), QStringLiteral("Veliki poduzetnik"));
    t.upisi(5, 1, "1234567");
    EXPECT_EQ(t.motor.sg_podaci().displayText(5, 1), QStringLiteral("1.234.567"));
}

// The checks on leaving a header field: they complete, cut and warn.
TEST(TsiPod, LeavingAHeaderFieldChecksIt) {
    struct Slucaj {
        int polje;
        const char* upisano;
        const char* ostaje;
        const char* poruka;
    };
    const Slucaj slucajevi[] = {
        {1, "12345", "00012345", ""},
        {1, "123456", "00123456", ""},
        {1, "1234567", "01234567", ""},
        {1, "1234", "1234", ""},
        {2, "123456789012", "12345678901", "OIB nema 11 znakova."},
        {2, "1234", "1234", "OIB nema 11 znakova."},
        {2, "12345678901", "12345678901", ""},
        {4, "9999", "9999", "Poštanski broj treba biti veći od 10000 i manji od 60000!"},
        {4, "10000", "10000", ""},
        {4, "60000", "60000", ""},
        {4, "60001", "60001", "Poštanski broj treba biti veći od 10000 i manji od 60000!"},
        {8, "471", "471", "Šifra djelatnosti ima 4 znamenke."},
        {8, "4711", "4711", ""},
    };
    for (const Slucaj& s : slucajevi) {
        Tsi t;
        t.motor.polje(s.polje).setText(QString::fromLatin1(s.upisano));
        t.motor.polje(s.polje).leave();
        EXPECT_EQ(t.motor.polje(s.polje).text(), QString::fromLatin1(s.ostaje)) << s.upisano;
        const QString p = QString::fromUtf8(s.poruka);
        EXPECT_EQ(t.poruke, p.isEmpty() ? QStringList() : QStringList{p}) << s.upisano;
    }
}

// The e-mail address rule, checked by hand against its states.
TEST(TsiPod, TheEmailRule) {
    const QString bezAt = QStringLiteral("Email adresa mora sadržavati ovaj znak \"@\".");
    const QString nevaljana = QStringLiteral("Email adresa nije valjana");
    struct Slucaj {
        const char* adresa;
        QStringList poruke;
    };
    const Slucaj slucajevi[] = {
        {"ured@firma.hr", {}},
        {"ana.horvat@mail.firma.hr", {}},
        {"\"ana horvat\"@firma.hr", {}},  // a quoted local part
        {"\"a\\\"b\"@firma.hr", {}},      // a backslash takes the quote
        {"\"a\".b@firma.hr", {}},
        {"ured@moj-web.hr", {}},  // "-" inside a label
        {"ured@a--b.hr", {}},
        {"ured@-web.hr", {nevaljana}},  // a label begins with a letter
        {"ured@web-.hr", {nevaljana}},  // nor ends with "-"
        {"ured@1web.hr", {nevaljana}},
        {"ured@localhost", {nevaljana}},  // one label
        {"ured@firma.hr.", {nevaljana}},
        {"ured..x@firma.hr", {nevaljana}},
        {"\"ured\"x@firma.hr", {nevaljana}},
        {"ur ed@firma.hr", {nevaljana}},
        {"ured.firma.hr", {bezAt, nevaljana}},  // no "@"
    };
    for (const Slucaj& s : slucajevi) {
        Tsi t;
        t.motor.polje(15).setText(QString::fromLatin1(s.adresa));
        t.motor.polje(15).leave();
        EXPECT_EQ(t.poruke, s.poruke) << s.adresa;
    }
    EXPECT_FALSE(emailValjan(QStringLiteral("\"a\rb\"@firma.hr")));
    // Typing refuses the comma and the Croatian letters.
    for (const char16_t* z : {u",", u"Š", u"ž", u"Ć", u"č", u"đ"})
        EXPECT_FALSE(emailZnakDopusten(QString::fromUtf16(z)));
    EXPECT_TRUE(emailZnakDopusten(QStringLiteral("a.b-c_d@x.hr")));
    EXPECT_FALSE(Tsi().motor.polje(15).acceptsTyped(QStringLiteral("ž")));
}

// The county writes its number and offers its municipalities; a
// municipality writes its three-digit code.
TEST(TsiPod, CountyAndMunicipalityPickers) {
    Tsi t;
    ComboControl& zupa = t.motor.cb_kd_zupa();
    zupa.userSelect(zupa.indexOfText(QStringLiteral("Krapinsko-zagorska županija/2")));
    EXPECT_EQ(t.motor.polje(9).text(), QStringLiteral("02"));
    const auto& opcine = t.motor.cb_kd_grad().items();
    ASSERT_GT(opcine.size(), 2u);
    EXPECT_EQ(opcine.front().text, QStringLiteral("Odaberite općinu ..."));
    int i = 0;
    for (size_t k = 0; k < opcine.size(); ++k)
        if (opcine[k].text.startsWith(u"Krapina/")) i = int(k);
    ASSERT_GT(i, 0);
    t.motor.cb_kd_grad().userSelect(i);
    EXPECT_EQ(t.motor.polje(10).text().size(), 3);
    EXPECT_TRUE(opcine[i].text.endsWith(t.motor.polje(10).text()));

    Grid g(4, 3);
    g.setCell(0, 1, QStringLiteral("Mala"));
    g.setCell(1, 1, QStringLiteral("7"));
    g.setCell(3, 1, QStringLiteral("3"));
    g.setCell(0, 2, QStringLiteral("Druga"));
    g.setCell(3, 2, QStringLiteral("13"));
    EXPECT_EQ(opcineZupanije(g, QStringLiteral("03")),
              (QStringList{QStringLiteral("Odaberite općinu ..."), QStringLiteral("Mala/7")}));
}

// The activity filter takes the names holding the typed text; a choice
// writes its code.
TEST(TsiPod, TheActivityFilter) {
    Tsi t;
    t.motor.ed_tz_djelatnost().setText(QStringLiteral("riže"));
    t.motor.cb_tz_stopa_djelatnost().setChecked(true);
    const auto& d = t.motor.cb_tz_stopa_djelatnosti_filter().items();
    ASSERT_GE(d.size(), 2u);
    EXPECT_EQ(d.front().text, QStringLiteral("Odabrati djelatnost ..."));
    for (size_t k = 1; k < d.size(); ++k)
        EXPECT_TRUE(d[k].text.contains(u"riže", Qt::CaseInsensitive)) << d[k].text.toStdString();
    t.motor.cb_tz_stopa_djelatnosti_filter().userSelect(1);
    EXPECT_EQ(t.motor.polje(8).text().size(), 4);
    t.motor.ed_tz_djelatnost().setText(QStringLiteral("x"));
    EXPECT_FALSE(t.motor.cb_tz_stopa_djelatnost().checked());
}

// A report saved and reopened is the same, blanks in header fields too; a
// figure "0" and an empty field are written as the format wants.
TEST(TsiPod, ASavedReportReopensWhole) {
    QTemporaryDir dir;
    const QString put = dir.filePath(QStringLiteral("izvjestaj.tsi"));
    Tsi t;
    t.motor.polje(3).setText(QStringLiteral("Firma s razmacima d.o.o."));
    t.motor.polje(7).setText(QStringLiteral("2013-06"));
    t.upisi(5, 12, "100");
    t.upisi(5, 33, "41");
    t.motor.spremi(put);
    const QStringList l = text::readCp1250Lines(put);
    EXPECT_EQ(l.first(), QStringLiteral("11"));
    EXPECT_TRUE(l.contains(QStringLiteral("sg_podaci/12/5/12/100")));
    EXPECT_TRUE(l.contains(QStringLiteral("sg_podaci/11/5/11/100"))) << "the sum row too";
    EXPECT_TRUE(l.contains(QStringLiteral("ed_tsi_pod_1|0")));
    EXPECT_TRUE(text::readFile(put).contains("\r\n"));

    Tsi u;
    u.motor.otvori(put);
    EXPECT_EQ(u.stanje(), t.stanje());
    // A figure "0" is left out like an empty one.
    u.g().setCell(4, 2, QStringLiteral("0"));
    EXPECT_FALSE(u.motor.linijeDokumenta().join(u'\n').contains(QStringLiteral("/4/2/")));
}

// A report of the Windows program opens: code page 1250, CR LF, thousands
// dots dropped, the code's meaning shown; an empty field stays empty.
TEST(TsiPod, AReportOfTheWindowsProgramOpens) {
    Tsi t;
    t.motor.polje(5).setText(QStringLiteral("staro"));
    t.motor.otvori(fx("windows.tsi"));
    EXPECT_EQ(t.g().cell(4, 1), QStringLiteral("1500"));
    EXPECT_EQ(t.g().cell(5, 1), QStringLiteral("2500"));
    EXPECT_EQ(t.g().cell(5, 12), QStringLiteral("100"));
    EXPECT_EQ(t.g().cell(5, 33), QStringLiteral("21"));
    EXPECT_EQ(t.g().cell(6, 33), QStringLiteral("Privatno od osnivanja"));
    EXPECT_EQ(t.motor.polje(3).text(), QStringLiteral("Čakovečka žuta d.o.o."));
    EXPECT_EQ(t.motor.polje(9).text(), QString());
    EXPECT_EQ(t.motor.polje(5).text(), QString()) << "the form was emptied first";
}

// A whole report of the Windows program, opened and saved again without a
// change, is the same file: no sum, code meaning or empty field rewritten.
TEST(TsiPod, AWindowsReportSavedBackUnchangedIsTheSameFile) {
    Tsi t;
    t.motor.otvori(fx("povrat.tsi"));
    EXPECT_EQ(t.g().cell(5, 18), QStringLiteral("550"));
    EXPECT_EQ(t.g().cell(6, 33), QStringLiteral("Privatno od osnivanja"));
    EXPECT_EQ(t.motor.polje(6).text(), QStringLiteral("Ulica kralja Tomislava 5/1"));
    QTemporaryDir dir;
    const QString put = dir.filePath(QStringLiteral("kopija.tsi"));
    t.motor.spremi(put);
    EXPECT_EQ(text::readFile(put), text::readFile(fx("povrat.tsi")));
}

// A document of 2010 opens as an empty form without a message; another
// kind, or a damaged line, is refused before anything changes.
TEST(TsiPod, AnOlderOrDamagedDocumentIsCheckedFirst) {
    QTemporaryDir dir;
    const auto pisi = [&](const char* sadrzaj) {
        const QString put = dir.filePath(QStringLiteral("d.tsi"));
        QFile f(put);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sadrzaj);
        return put;
    };
    {
        Tsi t;
        t.upisi(5, 1, "7");
        t.motor.polje(3).setText(QStringLiteral("x"));
        t.motor.otvori(pisi("2010\r\nsg_podaci/01/5/1/9\r\n"));
        Tsi prazan;
        EXPECT_EQ(t.stanje(), prazan.stanje());
    }
    struct Slucaj {
        const char* sadrzaj;
        const char* poruka;
    };
    for (const Slucaj& s : {
             Slucaj{"12\r\nsg_podaci/01/5/1/9\r\n", "ne možete otvoriti u ovoj verziji programa"},
             Slucaj{"", "ne možete otvoriti u ovoj verziji programa"},
             Slucaj{"11\r\nsg_podaci/01/5/1/9\r\nsg_podaci/02/5/2/1x2\r\n",
                    "redak 3: \"1x2\" nije broj."},
             Slucaj{"11\r\nsg_podaci/01/6/1/9\r\n", "redak 2 nema tablicu"},
             Slucaj{"11\r\nsg_podaci/01/5/21/9\r\n", "redak 2 nema tablicu"},
             Slucaj{"11\r\nsg_podaci/01/5\r\n", "redak 2 nema tablicu"},
             Slucaj{"11\r\ned_tsi_pod_16|x\r\n", "redak 2 nije polje zaglavlja"},
         }) {
        Tsi t;
        t.upisi(5, 1, "7");
        t.motor.polje(3).setText(QStringLiteral("x"));
        const QStringList prije = t.stanje();
        try {
            t.motor.otvori(pisi(s.sadrzaj));
            ADD_FAILURE() << s.sadrzaj;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(s.poruka)))
                << e.message().toStdString();
        }
        EXPECT_EQ(t.stanje(), prije) << s.sadrzaj;
    }
}

// The current period moves into the previous one, the code rows stay.
TEST(TsiPod, TheCurrentPeriodBecomesThePrevious) {
    Tsi t;
    t.upisi(4, 1, "5");
    t.upisi(5, 1, "9");
    t.upisi(5, 33, "21");
    t.upisi(5, 23, "3");
    t.motor.bt_tek_prethodnaClick();
    EXPECT_EQ(t.g().cell(4, 1), QStringLiteral("9"));
    EXPECT_EQ(t.g().cell(5, 1), QString());
    EXPECT_EQ(t.g().cell(4, 22), QStringLiteral("3"));
    EXPECT_EQ(t.g().cell(5, 33), QStringLiteral("21"));
    EXPECT_EQ(t.g().cell(4, 0), QStringLiteral("Isto razdoblje prethodne godine"));
}

// Last year's statements fill the stocks, cash, receivables and payables of
// column 4, whatever their kind, and row 22 sums the stocks.
TEST(TsiPod, LastYearsStatementsFillColumnFour) {
    for (const char* ime : {"bilanca_10z.gfi", "bilanca_10s.txt", "bilanca.xls", "bilanca.xlsx"}) {
        Tsi t;
        t.upisi(5, 23, "8");
        t.motor.bt_bilancaClick(fx(ime));
        const char* treba[] = {"1000", "200", "30", "4", "5000", "60", "700"};
        for (int r = 23; r <= 29; ++r)
            EXPECT_EQ(t.g().cell(4, r), QString::fromLatin1(treba[r - 23])) << ime << " " << r;
        EXPECT_EQ(t.g().cell(4, 22), QStringLiteral("1234")) << ime;
        EXPECT_EQ(t.g().cell(5, 23), QStringLiteral("8")) << ime << ": the rest stays";
        EXPECT_TRUE(t.poruke.isEmpty()) << ime;
    }
    Tsi t;
    const QStringList prije = t.stanje();
    EXPECT_THROW(t.motor.bt_bilancaClick(fx("bez_lista.xls")), Error);
    QTemporaryDir dir;
    const QString drugi = dir.filePath(QStringLiteral("drugi.txt"));
    text::writeCp1250Lines(drugi, {QStringLiteral("Drugi obrazac"), QStringLiteral("bila119,5")});
    EXPECT_THROW(t.motor.bt_bilancaClick(drugi), Error);
    EXPECT_EQ(t.stanje(), prije);
}

// A figure beyond the amounts' limit is not taken: the statements' other
// figures are, and the message names it; a document holding one is refused.
TEST(TsiPod, AFigureBeyondTheLimitIsNotTaken) {
    QTemporaryDir dir;
    const QString gfi = dir.filePath(QStringLiteral("bilanca.txt"));
    text::writeCp1250Lines(gfi,
                           {QStringLiteral("bila1,2010"),
                            QStringLiteral("bila119,1000000000000000000000000000000000000000000"),
                            QStringLiteral("bila121,200")});
    Tsi t;
    t.motor.bt_bilancaClick(gfi);
    EXPECT_EQ(t.g().cell(4, 23), QString());
    EXPECT_EQ(t.g().cell(4, 24), QStringLiteral("200"));
    ASSERT_EQ(t.poruke.size(), 1);
    EXPECT_TRUE(t.poruke[0].contains(QStringLiteral("1000000000000000000000000000000000000000000")))
        << t.poruke[0].toStdString();

    QByteArray b = text::readFile(fx("windows.tsi"));
    ASSERT_TRUE(b.contains("sg_podaci/01/4/1/1.500\r\n"));
    b.replace("sg_podaci/01/4/1/1.500\r\n", "sg_podaci/01/4/1/1.500.000.000.000.000\r\n");
    const QString tsi = dir.filePath(QStringLiteral("a.tsi"));
    QFile f(tsi);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
    f.close();
    Tsi k;
    const QStringList prije = k.stanje();
    EXPECT_THROW(k.motor.otvori(tsi), Error);
    EXPECT_EQ(k.stanje(), prije);
}

// Last year's report fills column 4: from a saved ".tsi" its column 4 but
// the balance rows and the codes, from the agency's workbook column H and
// the header.
TEST(TsiPod, LastYearsReportFillsColumnFour) {
    Tsi t;
    t.motor.bt_uvoz_prethodnaClick(fx("windows.tsi"));
    EXPECT_EQ(t.g().cell(4, 1), QStringLiteral("1500"));
    EXPECT_EQ(t.g().cell(5, 1), QString());
    EXPECT_EQ(t.motor.polje(3).text(), QString());

    for (const char* ime : {"tsi.xls", "tsi.xlsx"}) {
        Tsi k;
        k.motor.bt_uvoz_prethodnaClick(fx(ime));
        EXPECT_EQ(k.g().cell(4, 1), QStringLiteral("10")) << ime;
        EXPECT_EQ(k.g().cell(4, 7), QStringLiteral("210")) << ime;
        EXPECT_EQ(k.g().cell(4, 47), QStringLiteral("470")) << ime;
        EXPECT_EQ(k.g().cell(4, 21), QStringLiteral("Stanje 1.1. tekuće godine")) << ime;
        EXPECT_EQ(k.g().cell(4, 32), QString()) << ime;
        EXPECT_EQ(k.motor.polje(1).text(), QStringLiteral("01234567")) << ime;
        EXPECT_EQ(k.motor.polje(3).text(), QStringLiteral("Lanjska d.o.o.")) << ime;
        EXPECT_EQ(k.motor.polje(7).text(), QString()) << ime << ": the period is not taken";
        EXPECT_EQ(k.motor.polje(12).text(), QStringLiteral("Ana Anić")) << ime;
        EXPECT_EQ(k.motor.polje(15).text(), QStringLiteral("ured@lanjska.hr")) << ime;
    }
    Tsi k;
    EXPECT_THROW(k.motor.bt_uvoz_prethodnaClick(fx("bez_lista.xls")), Error);
}

// "Novi" empties the figures and the header, the labels stay.
TEST(TsiPod, NewEmptiesFiguresAndHeader) {
    Tsi t;
    Tsi prazan;
    t.upisi(5, 1, "9");
    t.upisi(5, 32, "2");
    t.motor.polje(3).setText(QStringLiteral("x"));
    t.motor.bt_noviClick();
    EXPECT_EQ(t.stanje(), prazan.stanje());
}

// "Klijenti" and "Servis" fill the header from the client database and the
// settings.
TEST(TsiPod, ClientAndServiceFillTheHeader) {
    Tsi t;
    TKlijent k;
    k.stupci = QStringList(TKlijent::BrojStupaca, QString());
    using S = TKlijent::Stupac;
    k.stupci[S::MbJmbg] = QStringLiteral("01234567");
    k.stupci[S::Oib] = QStringLiteral("12345678901");
    k.stupci[S::Naziv] = QStringLiteral("Klijent d.o.o.");
    k.stupci[S::Pbr] = QStringLiteral("10000");
    k.stupci[S::Mjesto] = QStringLiteral("Zagreb");
    k.stupci[S::Ulica] = QStringLiteral("Ilica");
    k.stupci[S::Broj] = QStringLiteral("5a");
    k.stupci[S::Email] = QStringLiteral("ured@klijent.hr");
    k.stupci[S::SifraOpcine] = QStringLiteral("133");
    k.stupci[S::SifraDjelatnosti] = QStringLiteral("6920");
    t.motor.klijentUZaglavlje(k);
    const char* treba[] = {"01234567",
                           "12345678901",
                           "Klijent d.o.o.",
                           "10000",
                           "Zagreb",
                           "Ilica 5a",
                           "",
                           "6920",
                           "",
                           "133",
                           "",
                           "",
                           "",
                           "",
                           "ured@klijent.hr"};
    for (int n = 1; n <= 15; ++n)
        EXPECT_EQ(t.motor.polje(n).text(), QString::fromLatin1(treba[n - 1])) << n;
    PodaciServisa s;
    s.voditelj = QStringLiteral("Ana Anić");
    s.pozivni = QStringLiteral("01");
    s.telefon = QStringLiteral("4567890");
    s.fax = QStringLiteral("4567891");
    t.motor.servisUZaglavlje(s);
    EXPECT_EQ(t.motor.polje(12).text(), QStringLiteral("Ana Anić"));
    EXPECT_EQ(t.motor.polje(13).text(), QStringLiteral("014567890"));
    EXPECT_EQ(t.motor.polje(14).text(), QStringLiteral("014567891"));
}

// "Izvezi u FINA-u" fills a copy of the agency's workbook: both periods'
// figures without "." at table row + 17, the header cells but the county,
// the sums left to the workbook's formulas; the report's import reads it
// back, its sums following the figures.
TEST(TsiPod, TheExportFillsTheAgencysWorkbookAndReadsBack) {
    const QString predlozak = paths::MapaPrograma() + QStringLiteral("VK/tsi_406.xlsx");
    ASSERT_TRUE(QFileInfo(predlozak).isFile()) << predlozak.toStdString();
    Tsi t;
    t.upisi(4, 1, "1.500");
    t.upisi(5, 1, "2000");
    t.upisi(5, 12, "100");
    t.upisi(5, 13, "50");
    t.upisi(5, 47, "470");
    t.upisi(5, RedVelicina, "2");
    t.motor.polje(1).setText(QStringLiteral("01234567"));
    t.motor.polje(3).setText(QStringLiteral("Šišmiš d.o.o."));
    t.motor.polje(7).setText(QStringLiteral("2025-12"));
    t.motor.polje(9).setText(QStringLiteral("Grad Zagreb"));
    t.motor.polje(15).setText(QStringLiteral("ured@sismis.hr"));

    QTemporaryDir dir;
    const QString put = dir.filePath(QStringLiteral("tsi.xlsx"));
    t.motor.izvozi(predlozak, put);
    const sheets::Workbook k = sheets::Workbook::read(put);
    const sheets::ReadSheet* p = k.sheet(QStringLiteral("Podaci"));
    ASSERT_NE(p, nullptr);
    const std::pair<const char*, const char*> celije[] = {
        {"G18", "1500"},         {"H18", "2000"},   {"H29", "100"}, {"H30", "50"},
        {"H64", "470"},          {"H49", "2"},      {"G49", ""},    {"B3", "01234567"},
        {"B5", "Šišmiš d.o.o."}, {"H3", "2025-12"}, {"H7", ""},     {"F74", "ured@sismis.hr"},
    };
    for (const auto& [celija, treba] : celije)
        EXPECT_EQ(p->cell(QString::fromLatin1(celija)), QString::fromUtf8(treba)) << celija;

    Tsi r;
    r.motor.bt_uvoz_prethodnaClick(put);
    EXPECT_EQ(r.g().cell(4, 1), QStringLiteral("2000"));
    EXPECT_EQ(r.g().cell(4, 7), QStringLiteral("2000")) << "the sum follows the figures";
    EXPECT_EQ(r.g().cell(4, 11), QStringLiteral("150"));
    EXPECT_EQ(r.g().cell(4, 18), QStringLiteral("150"));
    EXPECT_EQ(r.motor.polje(1).text(), QStringLiteral("01234567"));
    EXPECT_EQ(r.motor.polje(3).text(), QStringLiteral("Šišmiš d.o.o."));
}

// A missing template or a workbook of another kind is said, and no file is
// written.
TEST(TsiPod, TheExportRefusesAWrongTemplate) {
    Tsi t;
    QTemporaryDir dir;
    const QString put = dir.filePath(QStringLiteral("tsi.xlsx"));
    for (const QString& predlozak :
         {dir.filePath(QStringLiteral("nema.xlsx")), fx("bilanca.xlsx")}) {
        try {
            t.motor.izvozi(predlozak, put);
            ADD_FAILURE() << predlozak.toStdString();
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(predlozak)) << e.message().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(put));
    }
}

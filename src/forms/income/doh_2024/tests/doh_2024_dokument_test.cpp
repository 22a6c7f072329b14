#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "forms/income/doh_2024/doh_2024.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/text/text.h"

using namespace veltrano;
using namespace veltrano::doh;

namespace {

// The document's cells by grid: columns and rows as the file holds them.
struct Cells {
    int grid, c1, c2, r1, r2;
};
const std::vector<Cells> kDokument = {
    {0, 1, 1, 0, 16},   {1, 2, 2, 2, 4},    {1, 4, 10, 2, 4},  {2, 2, 2, 2, 3},
    {2, 4, 5, 2, 3},    {2, 7, 7, 2, 3},    {2, 9, 10, 2, 3},  {3, 1, 1, 0, 2},
    {3, 1, 1, 5, 7},    {3, 1, 1, 9, 13},   {4, 1, 8, 3, 22},  {5, 1, 1, 1, 3},
    {7, 1, 5, 3, 8},    {7, 4, 5, 9, 9},    {8, 1, 5, 3, 8},   {8, 4, 5, 9, 9},
    {9, 1, 4, 4, 7},    {9, 2, 4, 8, 8},    {10, 1, 5, 4, 7},  {10, 2, 5, 8, 8},
    {11, 1, 5, 3, 8},   {11, 4, 5, 9, 9},   {12, 1, 5, 4, 7},  {12, 2, 5, 8, 8},
    {13, 1, 3, 2, 2},   {14, 1, 3, 3, 5},   {15, 2, 6, 3, 11}, {15, 5, 6, 12, 12},
    {16, 1, 4, 4, 9},   {16, 2, 4, 10, 10}, {17, 1, 1, 2, 2},  {18, 1, 8, 8, 10},
    {18, 1, 8, 13, 15}, {18, 5, 8, 16, 18}, {19, 1, 1, 0, 0},  {20, 2, 2, 3, 7},
    {21, 1, 5, 3, 8},   {22, 2, 3, 3, 4},   {23, 1, 1, 2, 6},  {23, 3, 3, 2, 6},
    {23, 5, 5, 2, 6},   {23, 7, 7, 2, 15},  {24, 1, 3, 2, 2},  {25, 2, 2, 3, 10},
    {26, 0, 0, 1, 10},  {27, 0, 0, 1, 3},   {28, 1, 4, 4, 15}, {28, 4, 4, 16, 18},
    {29, 1, 1, 1, 3},   {30, 1, 1, 1, 10},  {31, 1, 1, 1, 16}, {32, 1, 1, 1, 2},
    {33, 1, 7, 2, 21},  {34, 1, 1, 0, 9},
};

bool datum(int grid, int c, int r) {
    if (grid == 1 || grid == 2) return c == 2 || c == 4;
    if (grid == 4) return c == 5 || c == 6;
    if (grid == 23) return (r == 2 || r == 6) && c % 2 == 1;
    return grid == 33 && (c == 6 || c == 7);
}

class DohDokument : public ::testing::Test {
protected:
    void SetUp() override { motor = nova(kontrole); }
    std::unique_ptr<Dohodak2024> nova(ControlRegistry& k) {
        auto m = std::make_unique<Dohodak2024>(k);
        m->FormCreate();
        return m;
    }
    QString celija(int grid, int c, int r) const { return motor->sg(grid).grid().cell(c, r); }
    void upisi(int grid, int c, int r, const QString& t) {
        motor->sg(grid).grid().setCell(c, r, t);
    }
    QString put(const QString& ime) const { return dir.filePath(ime); }
    void zapisi(const QString& ime, const QByteArray& bajtovi) {
        QFile f(put(ime));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bajtovi);
    }
    // Every cell of the document as text, "0,00" counted as empty.
    std::map<QString, QString> sadrzaj(const Dohodak2024& m) const {
        std::map<QString, QString> s;
        for (const Cells& d : kDokument)
            for (int c = d.c1; c <= d.c2; ++c)
                for (int r = d.r1; r <= d.r2; ++r) {
                    const QString t = m.sg(d.grid).grid().cell(c, r);
                    s[QStringLiteral("sg_%1$%2$%3").arg(d.grid).arg(c).arg(r)] =
                        t == u"0,00" ? QString() : t;
                }
        return s;
    }

    ControlRegistry kontrole;
    std::unique_ptr<Dohodak2024> motor;
    QTemporaryDir dir;
};

}  // namespace

TEST_F(DohDokument, AFilledReturnSavedAndReopenedComparesCellByCell) {
    // Every cell of every section, dates where the document holds dates,
    // notes with "$" and a line break, some "0,00".
    int n = 0;
    for (const Cells& d : kDokument)
        for (int c = d.c1; c <= d.c2; ++c)
            for (int r = d.r1; r <= d.r2; ++r, ++n) {
                if (d.grid == 33) continue;
                QString t = QStringLiteral("%1,%2").arg(n).arg(n % 100, 2, 10, QChar(u'0'));
                if (datum(d.grid, c, r))
                    t = QDate(2024, 1 + n % 12, 1 + n % 28).toString(QStringLiteral("dd.MM.yyyy"));
                else if (n % 7 == 0 && d.grid != 0 && d.grid != 34)
                    t = QStringLiteral("0,00");
                else if (d.grid == 27 || d.grid == 0)
                    t = QStringLiteral("Šetalište $%1 čćžšđ").arg(n);
                upisi(d.grid, c, r, t);
            }
    upisi(27, 0, 2, QStringLiteral("prvi\r\ndrugi"));
    // The rows below the grids' lines that the calculation and the young
    // taxpayers' buttons write.
    upisi(30, 1, 10, QStringLiteral("123,45"));
    upisi(31, 1, 15, QStringLiteral("10,00"));
    upisi(31, 1, 16, QStringLiteral("20,00"));
    // Two persons, the second with an empty stay date.
    for (int r : {2, 4}) {
        upisi(33, 1, r, vrsteOsoba().value(r));
        upisi(33, 2, r, QStringLiteral("0,7"));
        upisi(33, 3, r, QStringLiteral("50"));
        upisi(33, 4, r, QString());
        upisi(33, 5, r, QStringLiteral("1,2"));
    }
    upisi(33, 6, 4, QString());
    upisi(33, 7, 4, QStringLiteral("30.06.2024"));
    kontrole.get<AmountControl>(QStringLiteral("DOH_5")).setValue(1.5L);
    kontrole.get<EditControl>(QStringLiteral("DOH_9")).setText(QStringLiteral("7"));
    // A return of another year would be rolled forward on opening.
    upisi(0, 1, 3, QStringLiteral("2024"));

    motor->DhdSpremi(put(QStringLiteral("puna.dhd")));

    ControlRegistry k2;
    auto drugi = nova(k2);
    drugi->Otvori(put(QStringLiteral("puna.dhd")));
    auto ocekivano = sadrzaj(*motor);
    ocekivano[QStringLiteral("sg_27$0$2")] = QStringLiteral("prvi drugi");
    const auto procitano = sadrzaj(*drugi);
    for (const auto& [adresa, tekst] : ocekivano)
        EXPECT_EQ(procitano.at(adresa).toStdString(), tekst.toStdString()) << adresa.toStdString();
    EXPECT_EQ(drugi->sg(30).grid().cell(1, 10), QStringLiteral("123,45"));
    EXPECT_EQ(drugi->sg(31).grid().cell(1, 15), QStringLiteral("10,00"));
    EXPECT_EQ(drugi->sg(31).grid().cell(1, 16), QStringLiteral("20,00"));
    EXPECT_EQ(k2.get<AmountControl>(QStringLiteral("DOH_5")).text(), QStringLiteral("1,50"));
    EXPECT_EQ(k2.get<EditControl>(QStringLiteral("DOH_9")).text(), QStringLiteral("7"));
    EXPECT_EQ(drugi->oznakaDokumenta(), Dohodak2024::kOznakaSg0);
    EXPECT_FALSE(drugi->prethodnaGodina());
}

TEST_F(DohDokument, AWindowsDocumentOpensWithItsValues) {
    const QString tekst = QStringLiteral(
        "sg_0_tag$1702$0$0\r\nsg_1_tag$171$0$0\r\nsg_3_tag$171$0$0\r\n"
        "DOH_1$X$X$12168.00\r\nDOH_2$X$X$7.50\r\nDOH_3$X$X$2.50\r\nDOH_4$X$X$7.50\r\n"
        "DOH_5$X$X$0.00\r\nDOH_6$X$X$50400.00\r\nDOH_7$X$X$20.00\r\nDOH_8$X$X$30.00\r\n"
        "DOH_9$X$X$12.00\r\n"
        "sg_0$1$3$2024\r\nsg_0$1$4$Ivana\r\nsg_0$1$5$Kovačić\r\nsg_0$1$8$Šetalište 5\r\n"
        "sg_1$2$2$1.1.2024\r\nsg_1$4$2$15.3.2024\r\nsg_1$5$2$NJEMAČKA\r\n"
        "sg_4$5$3$7.11.2024\r\nsg_7$2$3$1234,56\r\nsg_23$1$6$3.2.2024\r\n"
        "sg_27$0$1$Iznos u $ i u kn: 100$ = 7,53 EUR\r\n"
        "sg_33$1$2$Dijete\r\nsg_33$2$2$0,7\r\nsg_33$3$2$100\r\nsg_33$4$2$\r\nsg_33$5$2$\r\n"
        "sg_33$6$2$\r\nsg_33$7$2$31.12.2024\r\n");
    zapisi(QStringLiteral("windows.dhd"), text::toCp1250OrThrow(tekst));
    upisi(33, 6, 2, QStringLiteral("01.01.2024"));
    motor->Otvori(put(QStringLiteral("windows.dhd")));

    const struct {
        int grid, c, r;
        const char16_t* tekst;
    } slucajevi[] = {
        {0, 1, 4, u"Ivana"},       {0, 1, 5, u"Kovačić"},
        {0, 1, 8, u"Šetalište 5"}, {1, 2, 2, u"01.01.2024"},
        {1, 4, 2, u"15.03.2024"},  {1, 5, 2, u"NJEMAČKA"},
        {4, 5, 3, u"07.11.2024"},  {7, 2, 3, u"1234,56"},
        {23, 1, 6, u"03.02.2024"}, {27, 0, 1, u"Iznos u $ i u kn: 100$ = 7,53 EUR"},
        {33, 1, 2, u"Dijete"},     {33, 2, 2, u"0,7"},
        {33, 6, 2, u""},           {33, 7, 2, u"31.12.2024"},
        {0, 1, 14, u"NE"},         {34, 1, 0, u"NE"},
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(celija(s.grid, s.c, s.r), QString::fromUtf16(s.tekst))
            << s.grid << " " << s.c << " " << s.r;
    EXPECT_EQ(kontrole.get<AmountControl>(QStringLiteral("DOH_6")).text(),
              QStringLiteral("50.400,00"));
    EXPECT_EQ(kontrole.get<EditControl>(QStringLiteral("DOH_9")).text(), QStringLiteral("12"));
    EXPECT_FALSE(motor->prethodnaGodina());
    EXPECT_EQ(motor->nazivObveznika(), QStringLiteral("Kovačić Ivana"));
}

TEST_F(DohDokument, ANewEmptyReturnWritesTheStampsTheEditsTheNeCellsAndComputedCellsOnly) {
    upisi(0, 1, 4, QStringLiteral("Ivana"));
    upisi(33, 1, 2, QStringLiteral("Dijete"));
    motor->bt_noviClick();
    const QStringList l = motor->DhdRetci();
    const QStringList zaglavlje = {
        "sg_0_tag$1702$0$0",  "sg_1_tag$171$0$0", "sg_3_tag$171$0$0", "DOH_1$X$X$12168.00",
        "DOH_2$X$X$7.50",     "DOH_3$X$X$2.50",   "DOH_4$X$X$7.50",   "DOH_5$X$X$0.00",
        "DOH_6$X$X$50400.00", "DOH_7$X$X$20.00",  "DOH_8$X$X$30.00",  "DOH_9$X$X$12.00",
    };
    ASSERT_GT(l.size(), zaglavlje.size());
    EXPECT_EQ(l.mid(0, zaglavlje.size()), zaglavlje);
    const QStringList celije = l.mid(zaglavlje.size());
    EXPECT_EQ(celije.first(), QStringLiteral("sg_0$1$14$NE")) << "the year cell is empty too";
    EXPECT_EQ(celije.last(), QStringLiteral("sg_34$1$0$NE"));
    // Between them only the computed figures, the allowance of every month first.
    for (int i = 1; i + 1 < celije.size(); ++i) {
        const QStringList d = celije[i].split(u'$');
        ASSERT_EQ(d.size(), 4) << celije[i].toStdString();
        EXPECT_GE(d[0].mid(3).toInt(), 24) << celije[i].toStdString();
        EXPECT_FALSE(d[3].isEmpty() || d[3] == u"0,00") << celije[i].toStdString();
    }
    for (int r = 4; r <= 15; ++r)
        for (int c : {1, 4})
            EXPECT_TRUE(celije.contains(QStringLiteral("sg_28$%1$%2$560,00").arg(c).arg(r)));
}

TEST_F(DohDokument, NewKeepsThePersonsPercentagesAndDatesAndTheEdits) {
    upisi(0, 1, 5, QStringLiteral("Horvat"));
    upisi(7, 2, 3, QStringLiteral("100,00"));
    upisi(33, 1, 3, QStringLiteral("Dijete"));
    upisi(33, 2, 3, QStringLiteral("0,7"));
    upisi(33, 3, 3, QStringLiteral("50"));
    upisi(33, 6, 3, QStringLiteral("01.03.2024"));
    upisi(34, 1, 0, QStringLiteral("DA"));
    upisi(34, 1, 5, QStringLiteral("NJEMAČKA [276]"));
    upisi(28, 1, 6, QStringLiteral("0,00"));
    motor->sg_doh().grid().setCell(2, 3, QStringLiteral("x"));
    kontrole.get<AmountControl>(QStringLiteral("DOH_5")).setValue(18);
    kontrole.get<AmountControl>(QStringLiteral("DOH_7")).setValue(25);

    motor->bt_noviClick();
    for (const auto& [grid, c, r] : std::vector<std::tuple<int, int, int>>{
             {0, 1, 5}, {0, 1, 3}, {7, 2, 3}, {33, 1, 3}, {33, 2, 3}, {34, 1, 5}})
        EXPECT_EQ(celija(grid, c, r), QString()) << grid << " " << c << " " << r;
    EXPECT_EQ(celija(33, 3, 3), QStringLiteral("50"));
    EXPECT_EQ(celija(33, 6, 3), QStringLiteral("01.03.2024"));
    EXPECT_EQ(celija(33, 7, 3), QStringLiteral("31.12.2024"));
    EXPECT_EQ(celija(34, 1, 0), QStringLiteral("NE"));
    EXPECT_EQ(celija(0, 1, 14), QStringLiteral("NE"));
    EXPECT_EQ(celija(28, 1, 6), QStringLiteral("560,00"));
    EXPECT_EQ(motor->sg_doh().grid().cell(2, 3), QString());
    EXPECT_EQ(kontrole.get<AmountControl>(QStringLiteral("DOH_5")).text(), QStringLiteral("18,00"));
    EXPECT_EQ(kontrole.get<AmountControl>(QStringLiteral("DOH_7")).text(), QStringLiteral("25,00"));
}

TEST_F(DohDokument, ADamagedDocumentNamesFileAndLineAndTheWindowKeepsWhatItHad) {
    const struct {
        const char* redak;
        const char* poruka;
    } slucajevi[] = {
        {"sg_0$1$4", "3. retku"},
        {"sg_0$1$x$Ana", "3. retku"},
        {"DOH_5$X$X$1,5x", "3. retku"},
        {"sg_1$2$2$31.2.2024", "3. retku"},
    };
    upisi(0, 1, 5, QStringLiteral("Horvat"));
    upisi(7, 2, 3, QStringLiteral("100,00"));
    for (const auto& s : slucajevi) {
        zapisi(QStringLiteral("ostecen.dhd"), QByteArray("sg_0_tag$1702$0$0\r\nsg_0$1$4$Ana\r\n") +
                                                  s.redak + "\r\nsg_0$1$6$Ivo\r\n");
        try {
            motor->Otvori(put(QStringLiteral("ostecen.dhd")));
            ADD_FAILURE() << s.redak;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("ostecen.dhd"))) << s.redak;
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(s.poruka)))
                << e.message().toStdString();
        }
        EXPECT_EQ(celija(0, 1, 4), QString()) << s.redak;
        EXPECT_EQ(celija(0, 1, 5), QStringLiteral("Horvat")) << s.redak;
        EXPECT_EQ(celija(7, 2, 3), QStringLiteral("100,00")) << s.redak;
    }
}

// The chosen city is saved and comes back with the rates the return kept.
TEST_F(DohDokument, TheChosenCityComesBackWithItsRates) {
    auto& gradovi = kontrole.get<ComboControl>(QStringLiteral("cbGradPrirez"));
    gradovi.userSelect(gradovi.indexOfValue(QStringLiteral("Otok (Sinj)")));
    EXPECT_EQ(kontrole.get<AmountControl>(QStringLiteral("DOH_7")).text(), QStringLiteral("20,00"));
    // A rate typed over the city's stays what the return holds.
    kontrole.get<AmountControl>(QStringLiteral("DOH_8")).setTypedText(QStringLiteral("29.5"));
    motor->DhdSpremi(put(QStringLiteral("grad.dhd")));

    ControlRegistry k2;
    auto drugi = nova(k2);
    drugi->Otvori(put(QStringLiteral("grad.dhd")));
    const auto& procitani = k2.get<ComboControl>(QStringLiteral("cbGradPrirez"));
    EXPECT_EQ(procitani.value(), QStringLiteral("Otok (Sinj)"));
    EXPECT_EQ(procitani.text(), QStringLiteral("Otok (Sinj) [20,00/30,00]"));
    EXPECT_EQ(k2.get<AmountControl>(QStringLiteral("DOH_7")).text(), QStringLiteral("20,00"));
    EXPECT_EQ(k2.get<AmountControl>(QStringLiteral("DOH_8")).text(), QStringLiteral("29,50"));
    EXPECT_EQ(drugi->StopaVisa(), 29.5L);

    // A return saved without a city opens with none chosen.
    ControlRegistry k3;
    auto treci = nova(k3);
    treci->DhdSpremi(put(QStringLiteral("bez.dhd")));
    drugi->Otvori(put(QStringLiteral("bez.dhd")));
    EXPECT_EQ(procitani.itemIndex(), -1);
}

// A return is saved as every document: what would not open again, an amount
// beyond the limit or a stay date that is no date, stops the save naming the
// field, and the last good file stays with nothing left beside it.
TEST_F(DohDokument, WhatWouldNotReopenLeavesTheLastGoodFile) {
    const QString dhd = put(QStringLiteral("povrat.dhd"));
    upisi(33, 1, 2, vrsteOsoba().value(2));
    upisi(33, 7, 2, QStringLiteral("30.06.2024"));
    motor->DhdSpremi(dhd);
    QFile f(dhd);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray prije = f.readAll();
    f.close();
    const struct {
        const char* slucaj;
        std::function<void()> pokvari;
        std::function<void()> popravi;
        const char* poruka;
    } slucajevi[] = {
        {"amount", [&] { kontrole.get<AmountControl>(QStringLiteral("DOH_5")).setValue(2e15L); },
         [&] { kontrole.get<AmountControl>(QStringLiteral("DOH_5")).setValue(0); }, "DOH_5"},
        {"stay date", [&] { upisi(33, 7, 2, QStringLiteral("lipanj")); },
         [&] { upisi(33, 7, 2, QStringLiteral("30.06.2024")); }, "nije ispravan datum"},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.slucaj);
        c.pokvari();
        try {
            motor->DhdSpremi(dhd);
            ADD_FAILURE() << "saved";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.poruka)))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("nije spremljen")));
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), prije);
        f.close();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("povrat.dhd")});
        c.popravi();
    }
    motor->DhdSpremi(dhd);
    ControlRegistry k2;
    auto drugi = nova(k2);
    drugi->Otvori(dhd);
    EXPECT_EQ(drugi->sg(33).grid().cell(7, 2), QStringLiteral("30.06.2024"));
}

TEST_F(DohDokument, AddressesReachOnlyTheDocumentsOwnCells) {
    zapisi(QStringLiteral("adrese.dhd"),
           "sg_0_tag$1702$0$0\r\n"
           "sg_0$0$4$Ime\r\n"  // a caption
           "sg_30$1$500$1\r\n"
           "sg_99$1$1$1\r\n"
           "sg_DOHuDHD1$1$1$x\r\n"
           "cbGradPrirez$X$X$3.00\r\n"
           "NazivObveznika$X$X$1.00\r\n"
           "sg_1_tag$171$0$0\r\n"
           "sg_0$1$4$Ana\r\n");
    const QString natpis = celija(0, 0, 4);
    const QString mapiranje = motor->sg_DOHuDHD1().grid().cell(1, 1);
    motor->Otvori(put(QStringLiteral("adrese.dhd")));
    EXPECT_EQ(celija(0, 0, 4), natpis);
    EXPECT_EQ(motor->sg(30).grid().rowCount(), 11);
    EXPECT_EQ(motor->sg_DOHuDHD1().grid().cell(1, 1), mapiranje);
    EXPECT_EQ(kontrole.get<EditControl>(Dohodak2024::poljeNaziva()).text(), QString());
    EXPECT_EQ(celija(0, 1, 4), QStringLiteral("Ana"));
}

TEST_F(DohDokument, TheExtensionAloneChoosesTheReader) {
    const QByteArray dhd = "sg_0_tag$1702$0$0\r\nsg_0$1$4$Ana\r\n";
    const struct {
        const char* ime;
        bool uvoz2016;
    } slucajevi[] = {
        {"a.dhd", false}, {"B.DHD", false}, {"x.doh.dhd", false}, {"c.doh", true}, {"D.DOH", true},
    };
    for (const auto& s : slucajevi) {
        upisi(0, 1, 4, QString());
        const QString ime = QString::fromLatin1(s.ime);
        zapisi(ime, dhd);
        try {
            motor->Otvori(put(ime));
            EXPECT_FALSE(s.uvoz2016) << s.ime;
            EXPECT_EQ(celija(0, 1, 4), QStringLiteral("Ana")) << s.ime;
        } catch (const Error& e) {
            EXPECT_TRUE(s.uvoz2016) << s.ime << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(u"2016")) << e.message().toStdString();
            EXPECT_EQ(celija(0, 1, 4), QString()) << s.ime;
        }
    }
}

TEST_F(DohDokument, AClientFillsTheTaxpayerOrTheProxy) {
    TKlijent k;
    k.stupci = QStringList(TKlijent::BrojStupaca, QString());
    k.stupci[TKlijent::Naziv] = QStringLiteral("Savjet d.o.o.");
    k.stupci[TKlijent::Ime] = QStringLiteral("Ivana");
    k.stupci[TKlijent::Prezime] = QStringLiteral("Kovačić");
    k.stupci[TKlijent::ImeRoditelja] = QStringLiteral("Marko");
    k.stupci[TKlijent::Mjesto] = QStringLiteral("Split");
    k.stupci[TKlijent::Ulica] = QStringLiteral("Obala");
    k.stupci[TKlijent::Broj] = QStringLiteral("3a");
    k.stupci[TKlijent::Oib] = QStringLiteral(" 69435151530 ");
    k.stupci[TKlijent::Email] = QStringLiteral("ivana@example.hr");
    k.stupci[TKlijent::PodrucniUred] = QStringLiteral("Split");
    k.stupci[TKlijent::Ispostava] = QStringLiteral("Split");
    k.stupci[TKlijent::Ziro1] = QStringLiteral(" HR1210010051863000160 ");
    k.stupci[TKlijent::Sjediste1] = QStringLiteral(" Zagreb ");

    struct Slucaj {
        bool opunomocenik;
        QString vrsta;
        std::vector<std::tuple<int, int, QString>> celije;  // grid, row, text (column 1)
    };
    const Slucaj slucajevi[] = {
        {false,
         TKlijent::Osoba(),
         {{0, 4, "Ivana"},
          {0, 5, "Kovačić"},
          {0, 6, "Marko"},
          {0, 7, "Split"},
          {0, 8, "Obala"},
          {0, 9, "3a"},
          {0, 12, "ivana@example.hr"},
          {0, 13, "69435151530"},
          {0, 0, "Split"},
          {0, 1, "Split"},
          {0, 2, "3421"},
          {0, 16, "3047"},
          {3, 0, "HR1210010051863000160"},
          {3, 1, "Zagreb"},
          {3, 5, "staro"}}},
        {true,
         TKlijent::Drustvo(),
         {{3, 5, "Savjet d.o.o."},
          {3, 6, ""},
          {3, 7, ""},
          {3, 9, "Split"},
          {3, 10, "Obala"},
          {3, 11, "3a"},
          {3, 13, "69435151530"},
          {0, 4, ""}}},
        {true,
         TKlijent::Osoba(),
         {{3, 5, ""}, {3, 6, "Ivana"}, {3, 7, "Kovačić"}, {3, 13, "69435151530"}, {0, 4, ""}}},
    };
    for (const Slucaj& s : slucajevi) {
        motor->bt_noviClick();
        upisi(3, 1, 6, QStringLiteral("staro"));
        upisi(3, 1, 7, QStringLiteral("staro"));
        upisi(3, 1, 5, QStringLiteral("staro"));
        kontrole.get<CheckBoxControl>(QStringLiteral("cbOpunomocenik")).setChecked(s.opunomocenik);
        k.stupci[TKlijent::Vrsta] = s.vrsta;
        motor->KlijentUObrazac(k);
        for (const auto& [grid, r, t] : s.celije)
            EXPECT_EQ(celija(grid, 1, r), t) << s.opunomocenik << " " << grid << " " << r;
    }
    motor->bt_noviClick();
    kontrole.get<CheckBoxControl>(QStringLiteral("cbOpunomocenik")).setChecked(false);
    motor->KlijentUObrazac(k);
    EXPECT_EQ(kontrole.get<EditControl>(Dohodak2024::poljeNaziva()).text(),
              QStringLiteral("Kovačić Ivana"));
}

TEST_F(DohDokument, TheServiceFillsYearOfficesTelephoneAndSurtax) {
    PodaciServisa s;
    s.godina = QStringLiteral("2024");
    s.poreznaUprava = QStringLiteral("Zagreb");
    s.ispostava = QStringLiteral("Trešnjevka");
    s.telefonXml = QStringLiteral("+38514567890");
    s.stopaPrireza = 18;
    motor->bt_noviClick();
    motor->ServisUObrazac(s);
    EXPECT_EQ(celija(0, 1, 3), QStringLiteral("2024"));
    EXPECT_EQ(celija(0, 1, 0), QStringLiteral("Zagreb"));
    EXPECT_EQ(celija(0, 1, 1), QStringLiteral("Trešnjevka"));
    EXPECT_EQ(celija(0, 1, 11), QStringLiteral("+38514567890"));
    EXPECT_EQ(kontrole.get<AmountControl>(QStringLiteral("DOH_5")).text(), QStringLiteral("18,00"));
}

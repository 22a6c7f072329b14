/*
 * Checks how Dohodak2024 takes in documents of older layouts and of the year before. The tests
 * write small files into a temporary directory, open them with Otvori and read the grids back. A
 * mapping table read during FormCreate turns an old name or address into the address of a current
 * cell; a file it cannot translate is refused with an Error and the window keeps its contents.
 * Accepted documents are then adjusted: dates move to the return's year, old factors become
 * current ones and the allowance is computed again. The path of the table has to be set before
 * FormCreate, and each extra window gets a ControlRegistry of its own.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <set>

#include "common/porezne_uprave.h"
#include "forms/income/doh_2024/doh_2024.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/text/text.h"

using namespace veltrano;
using namespace veltrano::doh;

namespace {

// SetUp gives each test a created window with the default mapping table. A test that needs another
// table leaves motor alone and calls nova with its own registry and a path.
class DohStari : public ::testing::Test {
protected:
    void SetUp() override { motor = nova(kontrole); }
    // The path goes in before FormCreate because that call reads the table and collects the
    // messages of porukeStvaranja. An empty path keeps the engine's own table.
    std::unique_ptr<Dohodak2024> nova(ControlRegistry& k, const QString& mapiranje = {}) {
        auto m = std::make_unique<Dohodak2024>(k);
        if (!mapiranje.isEmpty()) m->postaviPutMapiranja(mapiranje);
        m->FormCreate();
        return m;
    }
    QString celija(int grid, int c, int r) const { return motor->sg(grid).grid().cell(c, r); }
    QString put(const QString& ime) const { return dir.filePath(ime); }
    // Opening with WriteOnly truncates, so a loop can write the same name again without old bytes
    // remaining. The QFile closes when the helper returns, so the document can be opened right
    // after. A failed ASSERT here leaves this helper but not the calling test.
    void zapisi(const QString& ime, const QByteArray& bajtovi) {
        QFile f(put(ime));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bajtovi);
    }
    // A file as the 2016 window writes it: "name,value" lines, CP1250, CR LF.
    void zapisiDoh(const QString& ime, const QStringList& retci) {
        // The last line gets its CR LF too: the single entry "DOH1_4,Ana" becomes "DOH1_4,Ana"
        // followed by one line end. The CP1250 step matters for names such as "Kovačić", whose
        // letters have other bytes in UTF-8.
        zapisi(ime,
               text::toCp1250OrThrow(retci.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
    // Returns the field as displayed, with thousands separators, so expectations read "50.400,00"
    // and not "50400,00" as a grid cell would hold it.
    QString polje(const char* ime) const {
        return kontrole.get<AmountControl>(QString::fromLatin1(ime)).text();
    }

    // Declared before motor, so it is destroyed after it; the engine is constructed on a reference
    // to this registry.
    ControlRegistry kontrole;
    std::unique_ptr<Dohodak2024> motor;
    QTemporaryDir dir;
};

// A small table of two older layouts: the 2016 names and the ".dhd" stamps
// 1601 and 1602, which keep the first name in another row.
const QByteArray kMalaTablica =
    "4,4\r\n"
    "0,0,Stavka\r\n1,0,/DOH/\r\n2,0,/1601/ /1602/\r\n3,0,Adresa\r\n"
    "0,1,Ime\r\n1,1,DOH1_4\r\n2,1,sg_0$1$9\r\n3,1,sg_0$1$4\r\n"
    "0,2,Prezime\r\n1,2,DOH1_45\r\n2,2,sg_0$1$10\r\n3,2,sg_0$1$5\r\n"
    "0,3,Bez ključa\r\n3,3,sg_0$1$6\r\n";

}  // namespace

// Expected rule: separators go, a leading plus keeps its country code, and a leading 0 is replaced
// by +385, so "01/234-567" gives +385 and 1234567. A number with neither is taken as lacking the
// area code too and gets +3851, so "234 567" ends up the same. Empty input stays empty and gets no
// prefix.
TEST(DohStariTekst, TelefonNormiraj) {
    const struct {
        const char16_t *ulaz, *izlaz;
    } slucajevi[] = {
        {u"01/234-567", u"+3851234567"},
        {u"+385 1 234-567", u"+3851234567"},
        {u"+49/30 123", u"+4930123"},
        {u"234 567", u"+3851234567"},
        {u"", u""},
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(Dohodak2024::TelefonNormiraj(QString::fromUtf16(s.ulaz)),
                  QString::fromUtf16(s.izlaz))
            << QString::fromUtf16(s.ulaz).toStdString();
}

// The text before the comma is the town, unless the part after it is a postcode; then the town is
// empty and the first part is the street. The street is cut at its last space, which stays with
// the street: "Trg bana Jelačića 1" gives "Trg bana Jelačića " and "1". With no space there is no
// number, as in "Ulica10".
TEST(DohStariTekst, AdresaRazdvoji) {
    using O = std::optional<QString>;
    // An absent part differs from an empty one: nista means that the split found no such part,
    // while t(u"") means that it was found and is blank. Comparing the optionals keeps the two
    // apart.
    const O nista;
    const auto t = [](const char16_t* s) { return O(QString::fromUtf16(s)); };
    const struct {
        const char16_t* adresa;
        O mjesto, ulica, broj;
    } slucajevi[] = {
        {u"Osijek, Ulica 10", t(u"Osijek"), t(u"Ulica "), t(u"10")},
        {u"Ulica 10, 31000", t(u""), t(u"Ulica "), t(u"10")},
        {u"Trg bana Jelačića 1, 10000", t(u""), t(u"Trg bana Jelačića "), t(u"1")},
        {u"Ulica10, 31000", t(u""), t(u"Ulica10"), nista},
        {u"Ulica", nista, t(u"Ulica"), nista},
        {u"Zagreb, Vlaška", t(u"Zagreb"), t(u""), t(u"Vlaška")},
        // A second part of six characters that is no postcode: the address
        // stays whole in the street rather than being lost.
        {u"Zagreb, Ilica", nista, t(u"Zagreb, Ilica"), nista},
        {u"Ulica 10, 00000", nista, t(u"Ulica 10, 00000"), nista},
        {u"", nista, nista, nista},
    };
    for (const auto& s : slucajevi) {
        const auto d = Dohodak2024::AdresaRazdvoji(QString::fromUtf16(s.adresa));
        const std::string a = QString::fromUtf16(s.adresa).toStdString();
        EXPECT_EQ(d.mjesto, s.mjesto) << a;
        EXPECT_EQ(d.ulica, s.ulica) << a;
        EXPECT_EQ(d.broj, s.broj) << a;
    }
}

// Guards the data of the table itself. A row that points outside a grid would lose its value, and
// a repeated address or key would make the result depend on the order of rows.
TEST_F(DohStari, TheShippedTableNamesOnlyExistingCellsAndEachKeyOnce) {
    // A message here means that the table did not load, and the row checks below would have
    // nothing to look at.
    ASSERT_TRUE(motor->porukeStvaranja().isEmpty())
        << motor->porukeStvaranja().join(u'\n').toStdString();
    const Grid& m = motor->sg_DOHuDHD1().grid();
    ASSERT_GT(m.rowCount(), 200);
    // Anchored at both ends so that the whole cell must be an address. The groups are the grid (a
    // number or "doh"), the column and the row; "sg_0$1$4" gives 0, 1 and 4.
    static const QRegularExpression adresa(QStringLiteral("^sg_(\\d+|doh)\\$(\\d+)\\$(\\d+)$"));
    std::set<QString> kljucevi, adrese;
    // Row 0 holds the headers, so the entries start at row 1.
    for (int r = 1; r < m.rowCount(); ++r) {
        const auto p = adresa.match(m.cell(3, r));
        // Stops the test on a malformed address, because empty captures would turn into 0 and the
        // bounds would be checked against the wrong grid.
        ASSERT_TRUE(p.hasMatch()) << r;
        const Grid& g = p.captured(1) == u"doh" ? motor->sg_doh().grid()
                                                : motor->sg(p.captured(1).toInt()).grid();
        EXPECT_LT(p.captured(2).toInt(), g.colCount()) << r;
        EXPECT_LT(p.captured(3).toInt(), g.rowCount()) << r;
        EXPECT_TRUE(adrese.insert(m.cell(3, r)).second) << m.cell(3, r).toStdString();
        // An empty key is allowed in many rows: it marks an item that the 2016 form lacks. The
        // address in column 3 is required in each row.
        if (!m.cell(1, r).isEmpty()) {
            EXPECT_TRUE(kljucevi.insert(m.cell(1, r)).second) << m.cell(1, r).toStdString();
        }
    }
    // The 2016 persons' table reaches the working grid whole.
    EXPECT_EQ(motor->PreslikajAdresu(QStringLiteral("DOH"), QStringLiteral("DOH9_8_17")),
              QStringLiteral("sg_doh$8$17"));
}

// The lookup picks the column whose header holds the stamp between slashes, finds the key there
// and returns column 3 of that row. For 1602 and "sg_0$1$9" that is column 2, row 1, hence
// "sg_0$1$4". The slashes keep 160 from matching /1601/; it falls back to column 0, where the key
// is not found.
TEST_F(DohStari, PreslikajAdresuFindsTheColumnOfTheStampAndTheWholeKey) {
    zapisi(QStringLiteral("mala.txt"), kMalaTablica);
    ControlRegistry k;
    auto m = nova(k, put(QStringLiteral("mala.txt")));
    ASSERT_TRUE(m->porukeStvaranja().isEmpty()) << m->porukeStvaranja().join(u'\n').toStdString();
    const struct {
        const char *oznaka, *kljuc, *adresa;
    } slucajevi[] = {
        {"1702", "sg_99$7$7", "sg_99$7$7"},  // the current layout passes unchanged
        {"DOH", "doh1_45", "sg_0$1$5"},      // letter case ignored
        {"doh", "DOH1_4", "sg_0$1$4"},
        {"1602", "sg_0$1$9", "sg_0$1$4"},
        {"1601", "SG_0$1$10", "sg_0$1$5"},
        {"DOH", "DOH1_4x", ""},    // a whole-cell key only
        {"DOH", "DOH1_99", ""},    // an unknown key is dropped
        {"DOH", "", ""},           // an item this layout lacks is no match
        {"0", "Ime", "sg_0$1$4"},  // no header holds the stamp: column 0
        {"160", "sg_0$1$9", ""},
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(m->PreslikajAdresu(QString::fromLatin1(s.oznaka), QString::fromLatin1(s.kljuc)),
                  QString::fromLatin1(s.adresa))
            << s.oznaka << " " << s.kljuc;
}

// Covers both outcomes of a foreign stamp: 1602 has a column in the small table and is translated
// cell by cell, while a file without a stamp finds no cell at all and is refused.
TEST_F(DohStari, ADhdOfAnotherStampIsTranslatedAndOneWithoutAKnownLayoutLoadsNothing) {
    zapisi(QStringLiteral("mala.txt"), kMalaTablica);
    ControlRegistry k;
    auto m = nova(k, put(QStringLiteral("mala.txt")));
    // A line is grid, column, row and text separated by "$". Under 1602 rows 9 and 10 hold the
    // names, which belong in rows 4 and 5 now; the amount for sg_7 has no entry in the table.
    zapisi(QStringLiteral("stari.dhd"),
           "sg_0_tag$1602$0$0\r\nsg_0$1$9$Ana\r\nsg_0$1$10$Horvat\r\nsg_7$2$3$100,00\r\n");
    m->Otvori(put(QStringLiteral("stari.dhd")));
    EXPECT_EQ(m->sg(0).grid().cell(1, 4), QStringLiteral("Ana"));
    EXPECT_EQ(m->sg(0).grid().cell(1, 5), QStringLiteral("Horvat"));
    // The old address must not be filled as well: in the current layout row 9 is the house number.
    EXPECT_EQ(m->sg(0).grid().cell(1, 9), QString());
    // An address that the table does not know is dropped without stopping the load of the others.
    EXPECT_EQ(m->sg(7).grid().cell(2, 3), QString());
    // The stamp read from the file is kept as it was, even though the cells now follow the current
    // layout.
    EXPECT_EQ(m->oznakaDokumenta(), 1602);

    // Without a stamp line the layout is 0, which this table does not know.
    zapisi(QStringLiteral("bez.dhd"), "sg_0$1$4$Iva\r\nsg_0$1$5$Kos\r\n");
    try {
        m->Otvori(put(QStringLiteral("bez.dhd")));
        // Reached only if Otvori did not throw. It records the failure and lets the check of the
        // window below still run.
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"bez.dhd\"")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("oznaka 0"))) << e.message().toStdString();
    }
    // "Ana" comes from the document opened before. Seeing it here shows that the refusal happens
    // before the window is emptied.
    EXPECT_EQ(m->sg(0).grid().cell(1, 4), QStringLiteral("Ana"));
}

// A missing or damaged table says so when a document needs it, and the
// return's own documents still open.
TEST_F(DohStari, WithoutTheTableOlderDocumentsSaySoAndTheWindowKeepsWhatItHad) {
    // Each entry damages the table in one way: no file, a column that is no number, a column
    // beyond grid 0, which has two, and a grid that is not part of the return. Messages count rows
    // from 1, so the bad address in table row 2 is reported as row 3.
    const struct {
        const char* ime;
        const char* sadrzaj;  // nullptr: no file
        const char* poruka;
    } tablice[] = {
        {"nema.txt", nullptr, "nije učitana"},
        {"adresa.txt", "4,3\r\n0,0,Stavka\r\n1,1,DOH1_4\r\n3,1,sg_0$1$4\r\n3,2,sg_0$x$4\r\n",
         "U 3. retku tablice adresa \"sg_0$x$4\" nije ćelija obrasca."},
        {"celija.txt", "4,2\r\n0,0,Stavka\r\n1,1,DOH1_4\r\n3,1,sg_0$5$4\r\n",
         "U 2. retku tablice adresa \"sg_0$5$4\" nije ćelija obrasca."},
        {"grid.txt", "4,2\r\n0,0,Stavka\r\n1,1,DOH1_4\r\n3,1,sg_DOHuDHD1$1$1\r\n",
         "nije ćelija obrasca."},
    };
    // The first two documents need the table, one by name and one by stamp. The third carries the
    // current stamp 1702 and must open without it.
    zapisiDoh(QStringLiteral("a.doh"), {QStringLiteral("DOH1_4,Ana")});
    zapisi(QStringLiteral("b.dhd"), "sg_0_tag$1601$0$0\r\nsg_0$1$9$Ana\r\n");
    zapisi(QStringLiteral("c.dhd"), "sg_0_tag$1702$0$0\r\nsg_0$1$4$Iva\r\n");
    for (const auto& t : tablice) {
        const QString tablica = put(QString::fromLatin1(t.ime));
        if (t.sadrzaj) zapisi(QString::fromLatin1(t.ime), t.sadrzaj);
        ControlRegistry k;
        auto m = nova(k, tablica);
        // An ASSERT, because the next line reads the first message and must not run on an empty
        // list.
        ASSERT_EQ(m->porukeStvaranja().size(), 1) << t.ime;
        EXPECT_TRUE(m->porukeStvaranja()[0].contains(QString::fromUtf8(t.poruka)))
            << m->porukeStvaranja()[0].toStdString();
        // A marker put in before the failed attempts; it has to survive both of them.
        m->sg(0).grid().setCell(1, 5, QStringLiteral("Horvat"));
        for (const char* dokument : {"a.doh", "b.dhd"}) {
            try {
                m->Otvori(put(QString::fromLatin1(dokument)));
                ADD_FAILURE() << t.ime << " " << dokument;
            } catch (const Error& e) {
                // The error gives the table's fixed name DOHuDHD1.txt, not the name of the test's
                // own file, and the next check wants the document's name as well.
                EXPECT_TRUE(e.message().contains(QStringLiteral("DOHuDHD1.txt")))
                    << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QString::fromLatin1(dokument)))
                    << e.message().toStdString();
            }
            EXPECT_EQ(m->sg(0).grid().cell(1, 5), QStringLiteral("Horvat")) << dokument;
        }
        m->Otvori(put(QStringLiteral("c.dhd")));
        EXPECT_EQ(m->sg(0).grid().cell(1, 4), QStringLiteral("Iva")) << t.ime;
    }
}

// Follows one complete 2016 document through translation, clean-up and recalculation. A line is
// split at its first comma, so "DOH1_8,Osijek, Ulica 10" keeps the rest as its value and
// "DOH9_4_1,0,3" means 0,3. The last line has no comma and must not disturb the others.
TEST_F(DohStari, A2016DocumentOpensWithItsTaxpayerPersonsCurrentDatesAndTheAllowance) {
    zapisiDoh(QStringLiteral("Obrazac DOH_Ivana Kovačić_2023.doh"),
              {
                  QStringLiteral("DOH1_1,Split"),
                  QStringLiteral("DOH1_2,Split"),
                  QStringLiteral("DOH1_3,2023."),
                  QStringLiteral("DOH1_4,Ivana"),
                  QStringLiteral("DOH1_6,69435151530"),
                  QStringLiteral("DOH1_8,Osijek, Ulica 10"),
                  QStringLiteral("DOH1_10,031/234-567"),
                  QStringLiteral("DOH1_45,Kovačić"),
                  QStringLiteral("DOH1_46,Marko"),
                  QStringLiteral("DOH1_54,01.03.2023"),
                  QStringLiteral("DOH1_55,31.12.2023"),
                  QStringLiteral("DOH1_56,NE"),
                  QStringLiteral("DOH1_57,"),
                  QStringLiteral("DOH1_63,DA"),
                  QStringLiteral("DOH1_64,NE"),
                  QStringLiteral("DOH1_67,1"),
                  QStringLiteral("DOH1_68,1"),
                  QStringLiteral("DOH2_2,12345678903"),
                  QStringLiteral("DOH2_178,Ana Kovačić"),
                  QStringLiteral("DOH3_2,1000,00"),
                  QStringLiteral("DOH4_161,01.01.2023"),
                  QStringLiteral("DOH4_162,31.12.2023"),
                  QStringLiteral("DOH4_163,  .  .    "),
                  QStringLiteral("DOH4_164,  .  .    "),
                  QStringLiteral("DOH10_12,Potvrda poslodavca"),
                  QStringLiteral("DOH9_1_1,Obveznik"),
                  QStringLiteral("DOH9_2_1,1"),
                  QStringLiteral("DOH9_3_1,100"),
                  QStringLiteral("DOH9_4_1,0,3"),
                  QStringLiteral("DOH9_5_1,1,3"),
                  QStringLiteral("DOH9_1_2,1. dijete"),
                  QStringLiteral("DOH9_2_2,0,5"),
                  QStringLiteral("DOH9_3_2,100"),
                  QStringLiteral("DOH9_4_2,0"),
                  QStringLiteral("DOH9_5_2,0,5"),
                  QStringLiteral("DOH9_6_2,P1"),
                  QStringLiteral("DOH9_7_2,01.01.16"),
                  QStringLiteral("DOH9_1_3,2. dijete"),
                  QStringLiteral("DOH9_2_3,0,7"),
                  QStringLiteral("DOH9_3_3,50"),
                  QStringLiteral("DOH9_4_3,0,25"),
                  QStringLiteral("DOH9_1,0"),
                  QStringLiteral("redak bez zareza"),
              });
    // Left over from earlier work in the window. The expected empty cell shows that an accepted
    // document starts from an emptied form.
    motor->sg(7).grid().setCell(2, 3, QStringLiteral("55,00"));
    motor->Otvori(put(QStringLiteral("Obrazac DOH_Ivana Kovačić_2023.doh")));

    const QString od = QStringLiteral("01.01.2024"), doDana = QStringLiteral("31.12.2024");
    // The allowance can be traced by hand. The second child gives 0,70 at 50 %, or 0,35, plus 0,40
    // for disability, which is not halved: 0,75. With 0,50 for the first child and 0,70 for the
    // taxpayer's own disability the sum is 1,95. A month is 560,00 + 1,95 * 560,00 = 1652,00, and
    // twelve of them are 19824,00.
    const struct {
        int grid, c, r;
        QString tekst;
    } slucajevi[] = {
        {0, 1, 0, QStringLiteral("Split")},
        {0, 1, 1, QStringLiteral("Split")},
        {0, 1, 2, IspostavaSifra(QStringLiteral("Split"))},
        {0, 1, 3, QStringLiteral("2023")},
        {0, 1, 4, QStringLiteral("Ivana")},
        {0, 1, 5, QStringLiteral("Kovačić")},
        {0, 1, 6, QStringLiteral("Marko")},
        {0, 1, 7, QStringLiteral("Osijek")},
        {0, 1, 8, QStringLiteral("Ulica ")},
        {0, 1, 9, QStringLiteral("10")},
        {0, 1, 11, QStringLiteral("+38531234567")},
        {0, 1, 13, QStringLiteral("69435151530")},
        {0, 1, 14, QStringLiteral("DA")},
        // Line 1.6: the first period over the current year.
        {2, 2, 2, od},
        {2, 4, 2, doDana},
        {2, 5, 2, QStringLiteral("NE")},
        {2, 7, 2, QStringLiteral("DA")},
        {2, 9, 2, QStringLiteral("NE")},
        // Dependants with the current year, their OIB kept.
        {4, 1, 3, QStringLiteral("Ana Kovačić")},
        {4, 3, 3, QStringLiteral("12345678903")},
        {4, 5, 3, od},
        {4, 6, 3, doDana},
        {4, 5, 4, QString()},
        // 4.3.8: a filled period takes the year, an empty date mask is emptied.
        {23, 1, 2, od},
        {23, 3, 2, doDana},
        {23, 1, 3, QString()},
        {23, 3, 3, QString()},
        {26, 0, 1, QStringLiteral("Potvrda poslodavca")},
        // The persons: kind, coefficient, share, disability, total factor.
        {33, 1, 2, QStringLiteral("1. dijete")},
        {33, 2, 2, QStringLiteral("0,50")},
        {33, 4, 2, QString()},
        {33, 5, 2, QStringLiteral("0,50")},
        {33, 6, 2, od},
        {33, 1, 3, QStringLiteral("2. dijete")},
        {33, 2, 3, QStringLiteral("0,70")},
        {33, 3, 3, QStringLiteral("50")},
        {33, 4, 3, QStringLiteral("0,40")},
        {33, 5, 3, QStringLiteral("0,75")},
        // The taxpayer's own disability below 100 % is the next row.
        {33, 1, 4, QStringLiteral("Invalidnost <100%")},
        {33, 2, 4, QStringLiteral("0,30")},
        {33, 3, 4, QStringLiteral("100")},
        {33, 4, 4, QStringLiteral("0,40")},
        {33, 5, 4, QStringLiteral("0,70")},
        {33, 1, 5, QString()},
        // The old year's amounts are not taken; the window was emptied.
        {7, 2, 3, QString()},
        // 9.1: 1,95 factors in every month, and the return recomputed.
        {28, 1, 4, QStringLiteral("560,00")},
        {28, 2, 4, QStringLiteral("1,95")},
        {28, 3, 4, QStringLiteral("1092,00")},
        {28, 4, 15, QStringLiteral("1652,00")},
        {28, 4, 16, QStringLiteral("19824,00")},
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(celija(s.grid, s.c, s.r), s.tekst) << s.grid << " " << s.c << " " << s.r;
    // Without this the expected office code above could be empty on both sides and the comparison
    // would still pass.
    EXPECT_FALSE(IspostavaSifra(QStringLiteral("Split")).isEmpty());
    // The persons' table of the document stays in sg_doh in its old form, with the taxpayer as row
    // 1; the rows of grid 33 are derived from it and leave that person out.
    EXPECT_EQ(motor->sg_doh().grid().cell(1, 1), QStringLiteral("Obveznik"));
    // The year cell says 2023, yet a 2016 document does not count as a previous year's one; its
    // dates were already set while it was being translated.
    EXPECT_FALSE(motor->prethodnaGodina());
}

// The taxpayer's disability factor and the assisted-area answer.
TEST_F(DohStari, TheTaxpayersDisabilityAndTheAssistedArea) {
    const struct {
        const char *podrucje, *faktor;
        const char16_t *vrsta, *naPodrucju, *invalid, *ukupno;
    } slucajevi[] = {
        // A full disability keeps the factor 1,5 that the tab itself writes.
        {"2", "1", u"Invalidnost =100%", u"NE", u"1,50", u"2,50"},
        {"0", "0,3", u"Invalidnost <100%", u"DA", u"0,40", u"0,70"},
        {"1", "1,5", u"", u"DA", u"1,5", u""},
        {"2", "0", u"", u"NE", u"0", u""},
    };
    // The same window opens all four files in turn, so a kind or total left from the case before
    // would show up in the last two, which expect them empty.
    for (const auto& s : slucajevi) {
        zapisiDoh(QStringLiteral("o.doh"),
                  {QStringLiteral("DOH1_4,Iva"), QStringLiteral("DOH1_67,") + s.podrucje,
                   QStringLiteral("DOH9_1_1,Obveznik"), QStringLiteral("DOH9_4_1,") + s.faktor});
        motor->Otvori(put(QStringLiteral("o.doh")));
        EXPECT_EQ(celija(0, 1, 14), QString::fromUtf16(s.naPodrucju)) << s.faktor;
        EXPECT_EQ(celija(33, 1, 2), QString::fromUtf16(s.vrsta)) << s.faktor;
        EXPECT_EQ(celija(33, 4, 2), QString::fromUtf16(s.invalid)) << s.faktor;
        EXPECT_EQ(celija(33, 5, 2), QString::fromUtf16(s.ukupno)) << s.faktor;
    }
}

// Both lines are well formed, but neither name leads to a cell of the return. Otvori must then
// report the file instead of showing an empty form, and the marker in row 5 must remain.
TEST_F(DohStari, A2016FileWithNothingOfTheReturnLoadsNothing) {
    motor->sg(0).grid().setCell(1, 5, QStringLiteral("Horvat"));
    zapisiDoh(QStringLiteral("prazan.doh"),
              {QStringLiteral("epom_F_1,2024."), QStringLiteral("nepoznato,1")});
    try {
        motor->Otvori(put(QStringLiteral("prazan.doh")));
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"prazan.doh\"")))
            << e.message().toStdString();
    }
    EXPECT_EQ(celija(0, 1, 5), QStringLiteral("Horvat"));
}

// A date moves only if its year is the document's own: 1.1.2023 becomes 01.01.2024, while
// 15.6.2022 keeps its year and is just padded to 15.06.2022. A period can therefore start in 2022
// and end in 2024.
TEST_F(DohStari, APreviousYearsDocumentRollsForwardToTheReturnsYear) {
    zapisi(QStringLiteral("2023.dhd"),
           "sg_0_tag$1702$0$0\r\nsg_1_tag$171$0$0\r\nsg_3_tag$171$0$0\r\n"
           "DOH_1$X$X$11000.00\r\nDOH_6$X$X$47780.28\r\nDOH_7$X$X$21.00\r\nDOH_8$X$X$31.00\r\n"
           "sg_0$1$3$2023\r\nsg_0$1$4$Ivana\r\n"
           "sg_1$2$2$1.1.2023\r\nsg_1$4$2$31.12.2023\r\n"
           "sg_2$2$2$1.1.2022\r\nsg_2$4$2$31.12.2023\r\n"
           "sg_4$1$3$Ana\r\nsg_4$5$3$1.1.2023\r\nsg_4$6$3$15.6.2022\r\n"
           "sg_23$1$2$1.1.2023\r\nsg_23$3$2$30.6.2023\r\n"
           "sg_33$1$2$1. dijete\r\nsg_33$2$2$0,50\r\nsg_33$3$2$100\r\nsg_33$4$2$\r\n"
           "sg_33$5$2$0,50\r\nsg_33$6$2$1.1.2023\r\nsg_33$7$2$31.12.2023\r\n");
    motor->Otvori(put(QStringLiteral("2023.dhd")));
    // Set here because the year cell of a document in the current layout reads 2023 while the
    // return is for 2024.
    EXPECT_TRUE(motor->prethodnaGodina());
    const struct {
        int grid, c, r;
        const char* tekst;
    } slucajevi[] = {
        {0, 1, 3, "2024"},        {0, 1, 4, "Ivana"},       {1, 2, 2, "01.01.2024"},
        {1, 4, 2, "31.12.2024"},  {2, 2, 2, "01.01.2022"},  {2, 4, 2, "31.12.2024"},
        {4, 5, 3, "01.01.2024"},  {4, 6, 3, "15.06.2022"},  {23, 1, 2, "01.01.2024"},
        {23, 3, 2, "30.06.2024"}, {33, 6, 2, "01.01.2024"}, {33, 7, 2, "31.12.2024"},
        {28, 1, 4, "560,00"},     {28, 4, 16, "6720,00"},
    };
    // The monthly allowance is the current 560,00, and 6720,00 is twelve such months without any
    // added factor.
    for (const auto& s : slucajevi)
        EXPECT_EQ(celija(s.grid, s.c, s.r), QString::fromLatin1(s.tekst))
            << s.grid << " " << s.c << " " << s.r;
    // The file's own 47780.28 and 11000.00 give way to this year's amounts, whereas the two tax
    // rates below, 21 and 31, are kept from the file.
    EXPECT_EQ(polje("DOH_6"), QStringLiteral("50.400,00"));
    EXPECT_EQ(polje("DOH_1"), QStringLiteral("12.168,00"));
    EXPECT_EQ(polje("DOH_7"), QStringLiteral("21,00"));
    EXPECT_EQ(polje("DOH_8"), QStringLiteral("31,00"));
}

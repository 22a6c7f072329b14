#include "forms/gfi/gfi_pod/gfi_uvoz_txt.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "forms/gfi/gfi_pod/gfi_pod.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/text/text.h"

using namespace veltrano;
using namespace veltrano::gfi;

namespace {

// Rows of the window's layout: AOP 004 on row 6 of the balance sheet, 129
// on row 3 of the P&L, 271 on row 51 of the additional data.
constexpr int kRedBil = 6, kRedRdg = 3, kRedDop = 51;

struct Gfi {
    ControlRegistry kontrole;
    GfiPod motor{kontrole};
    Gfi() {
        // Code pairs of the years 2012 to 2014: the current code, that of
        // those years, and a further code of the same line.
        Grid& t = motor.sg_uvoz_txt();
        t.setColCount(3);
        t.setRowCount(5);
        const char* parovi[][3] = {
            {"004", "004", ""}, {"129", "112", "901"}, {"271", "271", ""}, {"005", "007", ""}};
        for (int i = 0; i < 4; ++i)
            for (int c = 0; c < 3; ++c) t.setCell(c, i + 1, QString::fromLatin1(parovi[i][c]));
    }
    Grid& bil() { return motor.sg_bil().grid(); }
    Grid& rdg() { return motor.sg_rdg().grid(); }
    Grid& dop() { return motor.sg_pod_dop().grid(); }
    QStringList stanje() {
        QStringList out;
        for (Grid* g : {&bil(), &rdg(), &dop()})
            for (int r = 0; r < g->rowCount(); ++r) out << g->rowCells(r).join(u'|');
        return out;
    }
};

QStringList redovi(const char* tekst) {
    return QString::fromUtf8(tekst).split(u'\n');
}

}  // namespace

// The search of the conversion: a whole cell, letter case ignored, fixed
// cells too, column after column; a first match right of the column is none.
TEST(UvozTxt, TheRowSearchTakesTheFirstMatchOnlyUpToItsColumn) {
    Grid g(4, 4);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setCell(0, 1, QStringLiteral("Fiks"));
    g.setCell(1, 2, QStringLiteral("004"));
    g.setCell(3, 3, QStringLiteral("x"));
    g.setCell(0, 3, QStringLiteral("0045"));
    struct Slucaj {
        int stupac;
        const char* tekst;
        int red;
    };
    for (const Slucaj& s : {Slucaj{1, "004", 2}, Slucaj{3, "004", 2}, Slucaj{0, "004", 0},
                            Slucaj{0, "FIKS", 1}, Slucaj{3, "X", 3}, Slucaj{3, "00", 0}}) {
        g.setCurrentCell(1, 1);
        EXPECT_EQ(TraziBrRedaGFI(g, s.stupac, QString::fromLatin1(s.tekst)), s.red)
            << s.stupac << " " << s.tekst;
        if (s.red > 0) {
            EXPECT_EQ(g.currentRow(), s.red);
        }
    }
}

// Codes of 2012 to 2014 go through column 1 of the table (a current code,
// found first in column 0, stays itself), 2011 through any later column;
// other years and unknown codes give "0".
TEST(UvozTxt, CodesOfOlderFormsAreConvertedByTheTable) {
    Gfi f;
    struct Slucaj {
        const char* aop;
        int godina;
        const char* kod;
    };
    for (const Slucaj& s :
         {Slucaj{"007", 2013, "005"}, Slucaj{"112", 2012, "129"}, Slucaj{"112", 2014, "129"},
          Slucaj{"901", 2011, "129"}, Slucaj{"112", 2011, "129"}, Slucaj{"005", 2013, "005"},
          Slucaj{"007", 2015, "0"}, Slucaj{"999", 2011, "0"}}) {
        EXPECT_EQ(AopPretvori(f.motor.sg_uvoz_txt(), QString::fromLatin1(s.aop), s.godina),
                  QString::fromLatin1(s.kod))
            << s.aop << " " << s.godina;
    }
}

// The AOP column is the last three-digit field but the first, on the first
// line that has one.
TEST(UvozTxt, TheAopColumnIsTheLastThreeDigitFieldOfTheFirstLineWithOne) {
    struct Slucaj {
        const char* tekst;
        int stupac;
    };
    for (const Slucaj& s : {
             Slucaj{"004\t10\t20", 0},                         // codes in the first field only
             Slucaj{"Opis\tAOP\tPrethodna\nx\t004\t5\t6", 1},  // a header line decides nothing
             Slucaj{"x\t004\t100\t250", 3},                    // amounts of three digits win
             Slucaj{"x\t000\t12\t1,5", 0},                     // 000 and 1,5 are no codes
             Slucaj{"x\t04\t12\nx\ty\t\t017", 3},
         })
        EXPECT_EQ(AopKolonaTxt(redovi(s.tekst)), s.stupac) << s.tekst;
}

// The three column orders, a header line, a rounded amount, an amount with
// a blank and lines the sheets lack, each into the right sheet.
TEST(UvozTxt, LinesLandInTheirSheetsByTheColumnOrder) {
    struct Slucaj {
        const char* opis;
        PostavkeUvozaTxt postavke;
        const char* tekst;
        // balance sheet note, previous, current; P&L previous, current;
        // additional data previous, current
        std::array<const char*, 7> celije;
        QStringList poruke;
    };
    const Slucaj slucajevi[] = {
        {"AOP, previous, current",
         {AopPrethodnaTekuca, 1, 2013},
         "Opis\tAOP\tPrethodna\tTekuća\nZalihe\t004\t1.000,40\t12,6\nPrihodi\t112\t7\t8\n"
         "Uvoz\t271\t1 000\t-3\n",
         {"", "1.000", "13", "7", "8", "", "-3"},
         {QStringLiteral("Broj \"1 000\" nije dobar broj!")}},
        {"AOP, note, previous, current",
         {AopBiljeskaPrethodnaTekuca, 1, 2013},
         "Zalihe\t004\t3.1\t1234,4\t5\nPrihodi\t112\t4\t7\t8\n",
         {"3.1", "1.234", "5", "7", "8", "", ""},
         {}},
        {"AOP, the n-th column after it",
         {AopNtaKolona, 3, 2013},
         "Zalihe\t004\tx\ty\t10\t20\nkratki\t112\t1\t2\t3\n",
         {"", "10", "20", "", "", "", ""},
         {}},
        {"codes the table or the sheets lack, counted once",
         {AopPrethodnaTekuca, 1, 2013},
         "a\t888\t1\t2\nb\t333\t1\t2\nc\t004\t5\t6\n",
         {"", "5", "6", "", "", "", ""},
         {QStringLiteral("Za 2 redaka s AOP oznakom program nije našao redak u obrascu, pa "
                         "nisu uvezeni (AOP: 888, 333).")}},
        {"AOP codes in the first field only",
         {AopPrethodnaTekuca, 1, 2013},
         "004\t10\t20\n112\t1\t2\n",
         {"", "", "", "", "", "", ""},
         {QStringLiteral("Program nije našao niti jednu AOP oznaku")}},
    };
    for (const Slucaj& s : slucajevi) {
        Gfi f;
        const QStringList poruke = UvozTxtAop(f.motor, redovi(s.tekst), s.postavke);
        EXPECT_EQ(poruke, s.poruke) << s.opis;
        const QString ima[7] = {f.bil().cell(4, kRedBil), f.bil().cell(5, kRedBil),
                                f.bil().cell(6, kRedBil), f.rdg().cell(6, kRedRdg),
                                f.rdg().cell(7, kRedRdg), f.dop().cell(3, kRedDop),
                                f.dop().cell(4, kRedDop)};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(ima[i], QString::fromUtf8(s.celije[i])) << s.opis << ", cell " << i;
    }
}

// The import writes only the lines' cells: the sums stay as they were, and
// a file without codes changes nothing at all.
TEST(UvozTxt, TheImportLeavesEveryOtherCell) {
    Gfi f;
    Gfi prazan;
    const QStringList prije = f.stanje();
    (void)UvozTxtAop(f.motor, redovi("004\t1\t2"), {});
    EXPECT_EQ(f.stanje(), prije);
    (void)UvozTxtAop(f.motor, redovi("x\t004\t1\t2"), {});
    QStringList ima = f.stanje();
    int razlika = 0;
    for (qsizetype i = 0; i < ima.size(); ++i) razlika += ima[i] != prije[i];
    EXPECT_EQ(razlika, 1) << "one row of the balance sheet, its sums untouched";
    EXPECT_EQ(f.bil().cell(5, 5), prazan.bil().cell(5, 5));
}

// A text file is read in code page 1250; a missing one is an error and
// nothing changes.
TEST(UvozTxt, ATextFileIsReadInTheCentralEuropeanCodePage) {
    QTemporaryDir dir;
    const QString put = dir.filePath(QStringLiteral("bilanca.txt"));
    text::writeCp1250Lines(put, {QStringLiteral("Zalihe čćž\t004\t1\t2")});
    Gfi f;
    EXPECT_EQ(UvozTxtAopIzDatoteke(f.motor, put, {}), QStringList());
    EXPECT_EQ(f.bil().cell(6, kRedBil), QStringLiteral("2"));
    const QStringList prije = f.stanje();
    EXPECT_THROW(UvozTxtAopIzDatoteke(f.motor, dir.filePath(QStringLiteral("nema.txt")), {}),
                 Error);
    EXPECT_EQ(f.stanje(), prije);
}

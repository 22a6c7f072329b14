/*
 * Checks the annex picker against the annex files in VK_DIR: five tables of codes, one to a page,
 * with filters and a current choice. The fixture loads them and collects the messages, and its
 * helpers work the controls by name as a user would. The filter tests compare the rows on display
 * with a set worked out from the stored rows. The load tests build folders of their own, with an
 * annex missing or damaged, and look at the message and at the tables left behind.
 */
#include "forms/payroll/joppd/joppd_prilozi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <set>
#include <vector>

#include "platform/base/error.h"
#include "platform/grid/grid.h"

using namespace veltrano;
using joppd::PriloziJoppd;

// GoogleTest finds this by the argument's type, so it has to sit in the global namespace with
// QString.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The shipped annexes, with what the window's messages say.
class Prilozi : public ::testing::Test {
protected:
    // The message hook goes in before FormCreate, because loading reports its failures through it.
    // If a message comes, the assertion fails and GoogleTest skips the test body.
    void SetUp() override {
        p = std::make_unique<PriloziJoppd>(QStringLiteral(VK_DIR));
        p->postaviPoruke([this](const QString& t) { poruke << t; });
        p->FormCreate();
        ASSERT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    }
    ControlRegistry& k() { return p->kontrole(); }
    void upisi(const char* polje, const QString& tekst) {
        k().get<EditControl>(QString::fromUtf8(polje)).setText(tekst);
    }
    void kategorija(const char* combo, const QString& tekst) {
        auto& c = k().get<ComboControl>(QString::fromUtf8(combo));
        c.userSelect(c.indexOfText(tekst));
    }
    void kvacica(const char* ime, bool on) {
        k().get<CheckBoxControl>(QString::fromUtf8(ime)).setChecked(on);
    }
    // The codes of the rows the table shows.
    static std::set<QString> prikazane(const Grid& g) {
        // A display row is a position on screen, and realRow turns it into the stored row that
        // cell expects. With a filter on, the two numbers can differ.
        std::set<QString> s;
        for (int d = g.fixedRows(); d < g.displayRowCount(); ++d)
            s.insert(g.cell(PriloziJoppd::kOznaka, g.realRow(d)));
        return s;
    }
    // The codes of the rows whose cells hold the texts, case ignored.
    static std::set<QString> sadrze(const Grid& g, const QString& opis, const QString& kat = {}) {
        // Walks the stored rows, which a filter leaves in place, so the result is the same before
        // and after ticking a box. Without kat the words alone decide.
        std::set<QString> s;
        for (int r = g.fixedRows(); r < g.rowCount(); ++r)
            if (g.cell(PriloziJoppd::kOpis, r).contains(opis, Qt::CaseInsensitive) &&
                g.cell(PriloziJoppd::kKategorija, r).contains(kat, Qt::CaseInsensitive))
                s.insert(g.cell(PriloziJoppd::kOznaka, r));
        return s;
    }

    std::unique_ptr<PriloziJoppd> p;
    QStringList poruke;
};

}  // namespace

TEST_F(Prilozi, TablesHaveTheWindowsColumnsAndTitlesAndTheFirstPageIsActive) {
    // The index is the page number, so the array needs one entry per page in page order. Page 1,
    // for example, has the title "2. ..." and the label lb_prilog_2.
    const struct {
        int cols;
        std::vector<int> widths;
        const char* title;
    } cases[] = {
        {2, {60, 500}, "1. Podnositelj izvješća"},
        {4, {60, 200, 200, 200}, "2. Stjecatelj primitka/osiguranik"},
        {3, {60, 350, 150}, "3. Primici/obveze doprinosa"},
        {2, {60, 600}, "4. Neoporezivi primici/primici koji se ne smatraju dohotkom"},
        {2, {60, 400}, "5. Način isplate/izvršenja obveze"},
    };
    for (int st = 0; st < PriloziJoppd::kBrojStranica; ++st) {
        SCOPED_TRACE(st);
        const auto& c = cases[st];
        const Grid& g = p->grid(st);
        EXPECT_EQ(g.colCount(), c.cols);
        for (int col = 0; col < c.cols; ++col) EXPECT_EQ(g.colWidth(col), c.widths[size_t(col)]);
        EXPECT_EQ(g.fixedRows(), 1);
        EXPECT_EQ(g.fixedCols(), 0);
        EXPECT_GT(g.rowCount(), 5);
        EXPECT_EQ(k().get<LabelControl>(QStringLiteral("lb_prilog_%1").arg(st + 1)).text(),
                  QString::fromUtf8(c.title));
    }
    EXPECT_EQ(p->aktivnaStranica(), PriloziJoppd::kPodnositelj);
    EXPECT_THROW(p->otvoriStranicu(5), Error);
    p->otvoriStranicu(PriloziJoppd::kNacinIsplate);
    EXPECT_EQ(p->aktivnaStranica(), PriloziJoppd::kNacinIsplate);
    // Opening a page is enough to have a choice: no row is picked here, yet odabrano gives "0".
    EXPECT_TRUE(p->imaOdabir());
    EXPECT_EQ(p->odabrano(), "0");
}

// The words filter of annex 2 with " SVI", in any letter case: the rows
// whose description holds "mirovin", and no other.
TEST_F(Prilozi, WordsKeepTheRowsWhoseDescriptionHoldsThemInAnyCase) {
    const Grid& g = p->grid(PriloziJoppd::kStjecatelj);
    const std::set<QString> mirovine = sadrze(g, QStringLiteral("mirovin"));
    ASSERT_GT(mirovine.size(), 5u);
    EXPECT_TRUE(mirovine.count(QStringLiteral("0101")));  // "... starosne mirovine"
    for (const QString& rijec : {QStringLiteral("mirovin"), QStringLiteral("MIROVIN")}) {
        SCOPED_TRACE(rijec.toStdString());
        // svi() puts no limit on the category and leaves its field empty. The words go in before
        // the tick, since ticking is what applies the fields to the table.
        kategorija("cb_grana_1", PriloziJoppd::svi());
        EXPECT_EQ(k().get<EditControl>(QStringLiteral("ed_cb_grana_1")).text(), "");
        upisi("ed_Prl_2_opis", rijec);
        kvacica("cb_Prl1", true);
        EXPECT_EQ(prikazane(g), mirovine);
        // Unticking shows every row again.
        kvacica("cb_Prl1", false);
        EXPECT_EQ(g.displayRowCount(), g.rowCount());
    }
    EXPECT_TRUE(poruke.isEmpty());
}

TEST_F(Prilozi, CategoryAndWordsMustBothHoldAndAnnexFourFiltersByWords) {
    const struct {
        int page;
        const char* combo;
        const char* category;
        const char* categoryField;
        const char* wordsField;
        const char* box;
        const char* words;
        const char* kept;     // a code the filter keeps
        const char* dropped;  // a code that holds the words in another category
    } cases[] = {
        {PriloziJoppd::kPrimici, "cb_prilog_3", "PRIMICI OD KAPITALA", "ed_cb_prilog_3",
         "ed_prilog_3", "cbx_prilog_3", "KAMAT", "1004", "4017"},
        {PriloziJoppd::kStjecatelj, "cb_grana_1", "STJECATELJ PRIMITKA OD NESAMOSTALNOG RADA",
         "ed_cb_grana_1", "ed_Prl_2_opis", "cb_Prl1", "mirovin", "0101", nullptr},
        {PriloziJoppd::kNeoporezivi, nullptr, nullptr, nullptr, "ed_prilog_4", "cbx_prilog_4",
         "stipendij", "28", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        const Grid& g = p->grid(c.page);
        QString kat;
        if (c.combo) {
            kat = QString::fromUtf8(c.category);
            kategorija(c.combo, kat);
            EXPECT_EQ(k().get<EditControl>(QString::fromUtf8(c.categoryField)).text(), kat);
        }
        upisi(c.wordsField, QString::fromUtf8(c.words));
        kvacica(c.box, true);
        // For annex 3, "KAMAT" under "PRIMICI OD KAPITALA" must keep 1004 and leave out 4017.
        // Comparing full sets also catches a wrongly kept or lost row that no case names.
        const std::set<QString> ostale = prikazane(g);
        EXPECT_EQ(ostale, sadrze(g, QString::fromUtf8(c.words), kat));
        EXPECT_TRUE(ostale.count(QString::fromUtf8(c.kept)));
        if (c.dropped) {
            EXPECT_FALSE(ostale.count(QString::fromUtf8(c.dropped)));
            EXPECT_FALSE(sadrze(g, QString::fromUtf8(c.words), {}).empty());
        }
        // The current row is one the filter shows, and it is the choice.
        p->otvoriStranicu(c.page);
        EXPECT_TRUE(p->imaOdabir());
        EXPECT_TRUE(ostale.count(p->odabrano()));
    }

    // The category field holds what the combo chose, and a part of a
    // category typed there narrows as well.
    const Grid& g = p->grid(PriloziJoppd::kPrimici);
    // "KAMAT" and the tick are left from the first case of the loop, so the box is unticked and
    // ticked again to apply the new category text. "kapital" is found inside "PRIMICI OD
    // KAPITALA".
    upisi("ed_cb_prilog_3", QStringLiteral("kapital"));
    kvacica("cbx_prilog_3", false);
    kvacica("cbx_prilog_3", true);
    EXPECT_EQ(prikazane(g), sadrze(g, QStringLiteral("KAMAT"), QStringLiteral("kapital")));
    EXPECT_TRUE(prikazane(g).count(QStringLiteral("1004")));
}

// Empty words: the message, the conditions removed and every row shown, the
// switch as it was.
TEST_F(Prilozi, EmptyWordsAskForTextAndShowEveryRow) {
    Grid& g = p->grid(PriloziJoppd::kStjecatelj);
    kategorija("cb_grana_1", QStringLiteral("STJECATELJ PRIMITKA OD KAPITALA"));
    kvacica("cb_Prl1", true);
    EXPECT_EQ(poruke, QStringList{"Upisati tekst!"});
    EXPECT_EQ(g.displayRowCount(), g.rowCount());
    // The grid holds its conditions and its on/off switch separately: here the switch is off,
    // while at the end of the test it is on and every row shows all the same.
    EXPECT_TRUE(g.filter().empty());
    EXPECT_FALSE(g.filterActive()) << "the switch keeps its state";

    // A filter on, then the words cleared and the box unticked.
    poruke.clear();
    upisi("ed_Prl_2_opis", QStringLiteral("kapital"));
    kvacica("cb_Prl1", false);
    kvacica("cb_Prl1", true);
    ASSERT_LT(g.displayRowCount(), g.rowCount());
    upisi("ed_Prl_2_opis", QString());
    // Unticking checks the words just as ticking does, so an empty field brings the message even
    // when the filter is being turned off.
    kvacica("cb_Prl1", false);
    EXPECT_EQ(poruke, QStringList{"Upisati tekst!"});
    EXPECT_EQ(g.displayRowCount(), g.rowCount());
    EXPECT_TRUE(g.filterActive()) << "the switch keeps its state";
}

// A missing or damaged annex: one message names each such file, its table
// stays empty with the window's columns, and the others load.
TEST(PriloziMend, AMissingOrDamagedAnnexIsNamedAndTheOthersLoad) {
    const struct {
        // bytes is written only when missing is false. Empty bytes give a file of no length,
        // reported as "oštećena", while an absent file is reported as "ne postoji".
        const char* file;
        bool missing;
        const char* bytes;
        const char* says;
    } cases[] = {
        {"prilog_2.txt", true, "", "ne postoji"},
        // A line that is no cell.
        {"prilog_3.txt", false, "3,3\r\ncw 0,60\r\ncw 1,350\r\ncw 2,150\r\n0,0,Oznaka\r\nxyz\r\n",
         "oštećena"},
        {"prilog_4.txt", false, "nije tablica\r\n", "oštećena"},
        {"prilog_5.txt", false, "", "oštećena"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir mapa;
        ASSERT_TRUE(mapa.isValid());
        for (int st = 0; st < PriloziJoppd::kBrojStranica; ++st) {
            const QString ime = PriloziJoppd::datoteka(st);
            if (ime == QString::fromUtf8(c.file)) continue;
            ASSERT_TRUE(QFile::copy(QStringLiteral(VK_DIR "/") + ime, mapa.filePath(ime)));
        }
        if (!c.missing) {
            // f is closed at the end of this block, which hands its bytes to the file before
            // FormCreate reads the folder.
            QFile f(mapa.filePath(QString::fromUtf8(c.file)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        QStringList poruke;
        PriloziJoppd p(mapa.path());
        p.postaviPoruke([&](const QString& t) { poruke << t; });
        p.FormCreate();
        ASSERT_EQ(poruke.size(), 1);
        EXPECT_EQ(poruke[0], p.porukaUcitavanja());
        EXPECT_TRUE(poruke[0].contains(mapa.filePath(QString::fromUtf8(c.file))))
            << poruke[0].toStdString();
        EXPECT_TRUE(poruke[0].contains(QString::fromUtf8(c.says))) << poruke[0].toStdString();
        for (int st = 0; st < PriloziJoppd::kBrojStranica; ++st) {
            const Grid& g = p.grid(st);
            if (PriloziJoppd::datoteka(st) == QString::fromUtf8(c.file)) {
                // Only the heading row is left. The damaged prilog_3.txt has a cell with "Oznaka"
                // before its bad line, so an empty cell (0, 0) shows that no half-read table is
                // kept.
                EXPECT_EQ(g.rowCount(), 1);
                EXPECT_EQ(g.cell(0, 0), "");
                // Each annex has 60 as its first width and at least two columns, so these checks
                // fit whichever file is damaged.
                EXPECT_EQ(g.colWidth(0), 60);
                EXPECT_GE(g.colCount(), 2);
                p.otvoriStranicu(st);
                EXPECT_FALSE(p.imaOdabir());
                EXPECT_EQ(p.odabrano(), "");
            } else {
                EXPECT_GT(g.rowCount(), 5) << st;
            }
        }
    }

    // Every annex missing: one message still, naming all five.
    QTemporaryDir prazna;
    QStringList poruke;
    PriloziJoppd p(prazna.path());
    p.postaviPoruke([&](const QString& t) { poruke << t; });
    p.FormCreate();
    ASSERT_EQ(poruke.size(), 1);
    for (int st = 0; st < PriloziJoppd::kBrojStranica; ++st)
        EXPECT_TRUE(poruke[0].contains(PriloziJoppd::datoteka(st)));
}

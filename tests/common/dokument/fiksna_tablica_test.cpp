/*
 * Checks how a document of plain fields and one fixed grid block turns into text lines and back.
 * Both tests build fresh List forms, whose controls the document finds by name. One follows values
 * through write, save, open and clearing; the other adds a bad line and expects an unchanged form.
 */
#include "common/dokument/fiksna_tablica.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"
#include "platform/text/text.h"

using namespace veltrano;
using namespace veltrano::dokument;

namespace {

using S = QString;

// Two fields and a sheet of three lines: a header row, the line texts in
// column 0 and the document's cells in columns 1 and 2 of rows 1 to 3.
struct List {
    List() {
        reg.add<EditControl>(S("ob_1"));
        reg.add<EditControl>(S("ob_2"));
        Grid& g = reg.add<GridControl>(S("sg")).grid();
        g.setColCount(3);
        g.setRowCount(4);
        g.setFixedRows(1);
        for (int r = 1; r <= 3; ++r) g.setCell(0, r, S("redak %1").arg(r));
        g.setCell(1, 0, S("Iznos"));
    }
    Grid& g() { return reg.get<GridControl>(S("sg")).grid(); }
    EditControl& ob(int n) { return reg.get<EditControl>(S("ob_%1").arg(n)); }
    // The block covers rows 1 to 3, then columns 1 to 2, so the headings in row 0 and column 0 are
    // neither written nor cleared.
    static DokumentSTablicama dokument() {
        return DokumentSTablicama(DocumentLayout(LineStyle::RedakZarez).family(S("ob_"), 2),
                                  {{S("sg"), 1, 3, 1, 2}});
    }
    ControlRegistry reg;
};

TEST(FiksnaTablica, EveryCellIsWrittenAndReadBackInItsPlace) {
    List a;
    a.ob(1).setText(S("Čačić, d.o.o."));
    a.g().setCell(1, 1, S("1.234,50"));
    a.g().setCell(2, 3, S("a/b"));
    // A cell line is grid/column/row/value, row by row, with empty cells included. The value is
    // all that follows the third slash, so a/b survives.
    const QStringList retci = List::dokument().write(a.reg);
    EXPECT_EQ(retci,
              (QStringList{S("ob_1,Čačić, d.o.o."), S("ob_2,"), S("sg/1/1/1.234,50"), S("sg/2/1/"),
                           S("sg/1/2/"), S("sg/2/2/"), S("sg/1/3/"), S("sg/2/3/a/b")}));
    QTemporaryDir dir;
    const QString put = dir.filePath(S("d.txt"));
    List::dokument().save(a.reg, put);
    List b;
    // The saved cell is empty, so this text goes only if opening writes empty values too.
    b.g().setCell(2, 2, S("staro"));
    List::dokument().open(b.reg, put);
    EXPECT_EQ(b.ob(1).text(), S("Čačić, d.o.o."));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(b.g().cell(c, r), a.g().cell(c, r)) << c << r;
    EXPECT_EQ(b.g().rowCount(), 4);
    List::dokument().isprazni(b.reg);
    EXPECT_EQ(b.g().cell(1, 1), QString());
    EXPECT_EQ(b.g().cell(0, 1), S("redak 1"));
}

TEST(FiksnaTablica, ALineOfNoFieldOrCellIsADamagedDocumentAndChangesNothing) {
    for (const char* redak : {"sg/3/1/x", "sg/1/0/x", "sg/1/4/x", "sg/a/1/x", "sg/1/1", "ob_3,x",
                              "naziv,x", "id_1/siječnja"}) {
        List l;
        l.ob(1).setText(S("ostaje"));
        try {
            // The bad line comes third: applying lines as they are read would already have changed
            // ob_1 and cell 1/1 before the error.
            List::dokument().read(l.reg, {S("ob_1,novo"), S("sg/1/1/5"), S::fromUtf8(redak)},
                                  S("d.idd"));
            ADD_FAILURE() << redak;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(S("3. retku"))) << e.message().toStdString();
        }
        EXPECT_EQ(l.ob(1).text(), S("ostaje")) << redak;
        EXPECT_EQ(l.g().cell(1, 1), QString()) << redak;
    }
}

}  // namespace

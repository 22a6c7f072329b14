#include "forms/income/inodoh/inodoh_dokument.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "forms/income/inodoh/inodoh.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/text/text.h"

using namespace veltrano;
using namespace veltrano::inodoh;

namespace {

const QString kWindows = QStringLiteral(VELTRANO_TEST_DIR "/dokumenti/windows.idh");

QByteArray bajtovi(const QString& put) {
    QFile f(put);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Everything the document carries: the edits, every cell of the grid and lists.
QStringList stanje(const ControlRegistry& k) {
    QStringList s;
    for (int n = 1; n <= kBrojPolja; ++n)
        if (const auto* e = k.find<EditControl>(ob(n))) s << e->name() + u'=' + e->text();
    s << QStringLiteral("ob_10=") + (k.get<CheckBoxControl>(ob(10)).checked() ? u'1' : u'0');
    for (const char* ime : {"sg_obrazac", "sg_popis_isprave", "sg_napomena"}) {
        const Grid& g = k.get<GridControl>(QString::fromLatin1(ime)).grid();
        s << QStringLiteral("%1 redaka %2").arg(QString::fromLatin1(ime)).arg(g.rowCount());
        for (int r = 0; r < g.rowCount(); ++r) s << g.rowCells(r).join(u'|');
    }
    return s;
}

class InodohDokument : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setNowSource([] { return QDateTime(QDate(2026, 3, 2), QTime(9, 30, 15)); });
        motor = std::make_unique<Inodoh>(kontrole, nullptr);
    }
    void TearDown() override { Clock::reset(); }
    void upisi(int n, const QString& t) { kontrole.get<EditControl>(ob(n)).setText(t); }
    QString tekst(int n) const { return kontrole.get<EditControl>(ob(n)).text(); }
    // Saved, the window made new, reopened: what it shows must be what it had.
    void spremiIVrati() {
        const QStringList prije = stanje(kontrole);
        const QString put = mapa.filePath(QStringLiteral("izvjesce.idh"));
        IdhSpremi(kontrole, put);
        ocistiStranicu(kontrole, opisProzora().stranice.front().dokument);
        motor->dokumentNov();
        IdhOtvori(kontrole, put);
        motor->dokumentProcitan();
        EXPECT_EQ(stanje(kontrole), prije);
    }

    QTemporaryDir mapa;
    ControlRegistry kontrole;
    std::unique_ptr<Inodoh> motor;
};

}  // namespace

// A firm's report with two receipts, accounts and a street with "$" comes
// back field by field and cell by cell.
TEST_F(InodohDokument, FirmReportSavesAndReopensWhole) {
    upisi(6, QStringLiteral("Čačić d.o.o."));
    upisi(12, QStringLiteral("Ulica 5$a"));
    upisi(22, QStringLiteral("+38521123456"));
    kontrole.get<ButtonControl>(QStringLiteral("fcShapeBtn5")).click();
    Grid& g = motor->grid();
    g.setCell(1, 3, QStringLiteral("Hans Müller"));
    g.setCell(13, 3, QStringLiteral("AT61; DE89$x"));
    g.setCell(1, 4, QStringLiteral("Austrija"));
    g.setCell(7, 4, QStringLiteral("1.234,50"));
    g.setCell(12, 6, QStringLiteral("DA"));
    kontrole.get<GridControl>(QStringLiteral("sg_napomena"))
        .grid()
        .setCell(0, 0, QStringLiteral("a$b"));
    spremiIVrati();
    EXPECT_EQ(tekst(12), QStringLiteral("Ulica 5$a"));
    EXPECT_FALSE(kontrole.get<CheckBoxControl>(ob(10)).checked());
    EXPECT_EQ(motor->sg_obrazac().spanAt(14, 5), (CellSpan{13, 5, 4, 1}));
    EXPECT_EQ(motor->naziv(), QStringLiteral("Čačić d.o.o."));
}

// A person's report (ob_6 empty) reopens with the switch on.
TEST_F(InodohDokument, PersonReportReopensAsAPerson) {
    kontrole.get<CheckBoxControl>(ob(10)).setChecked(true);
    upisi(8, QStringLiteral("Ana"));
    upisi(9, QStringLiteral("Kovač"));
    motor->grid().setCell(1, 3, QStringLiteral("Jürgen"));
    spremiIVrati();
    EXPECT_TRUE(kontrole.get<CheckBoxControl>(ob(10)).checked());
    EXPECT_TRUE(kontrole.get<EditControl>(ob(8)).enabled());
    EXPECT_EQ(motor->naziv(), QStringLiteral("Ana Kovač"));
}

// A document of the Windows program opens with its values and writes back
// byte for byte; the lines hold the check box not at all, every cell of a
// receipt also when empty.
TEST_F(InodohDokument, WindowsDocumentOpensAndWritesBackByteForByte) {
    upisi(8, QStringLiteral("Stari"));
    IdhOtvori(kontrole, kWindows);
    EXPECT_EQ(tekst(6), QStringLiteral("Čačić d.o.o."));
    EXPECT_EQ(tekst(8), QString());
    EXPECT_EQ(tekst(12), QStringLiteral("Ulica 5$a"));
    EXPECT_EQ(tekst(17), QStringLiteral("Đurđa Šimić"));
    EXPECT_FALSE(kontrole.get<CheckBoxControl>(ob(10)).checked());
    const Grid& g = motor->grid();
    ASSERT_EQ(g.rowCount(), 7);
    EXPECT_EQ(g.cell(1, 3), QStringLiteral("Hans Müller"));
    EXPECT_EQ(g.cell(0, 5), QStringLiteral("2"));
    EXPECT_EQ(g.cell(16, 4), QStringLiteral("-1.200,00"));
    EXPECT_EQ(motor->sg_obrazac().spanAt(2, 5), (CellSpan{1, 5, 5, 1}));
    EXPECT_EQ(kontrole.get<GridControl>(QStringLiteral("sg_popis_isprave")).grid().cell(0, 1),
              QStringLiteral("Ugovor o radu"));
    const QString put = mapa.filePath(QStringLiteral("natrag.idh"));
    IdhSpremi(kontrole, put);
    EXPECT_EQ(bajtovi(put), bajtovi(kWindows));
}

// Opening keeps the edits the document does not name, and the year list
// follows the period.
TEST_F(InodohDokument, OpeningKeepsEditsTheDocumentDoesNotName) {
    const QString put = mapa.filePath(QStringLiteral("kratki.idh"));
    text::writeCp1250Lines(put, {QStringLiteral("ob_4$X$X$01.01.2023"),
                                 QStringLiteral("ob_6$X$X$Firma"), QStringLiteral("ob_14$X$X$x")});
    upisi(21, QStringLiteral("Split"));
    motor->grid().setCell(1, 3, QStringLiteral("ostaje"));
    IdhOtvori(kontrole, put);
    EXPECT_EQ(tekst(21), QStringLiteral("Split"));
    EXPECT_EQ(tekst(6), QStringLiteral("Firma"));
    EXPECT_EQ(kontrole.get<ComboControl>(QStringLiteral("cb_godine")).text(),
              QStringLiteral("2023"));
    EXPECT_EQ(motor->grid().cell(1, 3), QStringLiteral("ostaje"));
}

// A damaged line names the file and the line, and the window keeps what it had.
TEST_F(InodohDokument, DamagedDocumentChangesNothing) {
    const char* slucajevi[] = {
        "sg_obrazac$brojredova$6",
        "sg_obrazac$brojredova$3",
        "sg_obrazac$brojredova$20003",
        "sg_obrazac$brojredova$x",
        "sg_obrazac$brojredova$5\nsg_obrazac$1$5$x",
        "sg_obrazac$brojredova$5\nsg_obrazac$17$3$x",
        "sg_obrazac$brojredova$5\nsg_obrazac$a$3$x",
        "sg_obrazac$1$3$bez broja redova",
        "sg_napomena$brojredova$0",
        "neki redak",
        "sg_nepoznata$brojredova$2",
    };
    upisi(6, QStringLiteral("Prije"));
    const QStringList prije = stanje(kontrole);
    for (const char* s : slucajevi) {
        SCOPED_TRACE(s);
        const QStringList redci =
            QStringList{QStringLiteral("ob_6$X$X$Poslije")} + QString::fromUtf8(s).split(u'\n');
        try {
            IdhUcitaj(kontrole, redci, QStringLiteral("los.idh"));
            ADD_FAILURE() << "opened";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("\"los.idh\" je oštećen u")))
                << e.message().toStdString();
        }
        EXPECT_EQ(stanje(kontrole), prije);
    }
}

#include "platform/report/groups.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/report/layout.h"

using namespace veltrano;
using namespace veltrano::report;

namespace {

// A report of a title of the given height, groups of parties with their
// documents from two print files, and a closing line.
struct Ispis {
    Report report{QStringLiteral("Grupe")};
    Groups groups;

    explicit Ispis(double title) {
        SubReport& s = report.addSubReport(QStringLiteral("glavni"));
        s.title.height = title;
        s.title.label(QStringLiteral("naslov"), 0, 0, 100, 6, QStringLiteral("NASLOV"));
        SubReport& kraj = report.addSubReport(QStringLiteral("kraj"));
        kraj.newPage = false;
        kraj.summary.height = 8;
        kraj.summary.label(QStringLiteral("zavrsetak"), 0, 0, 100, 6, QStringLiteral("KRAJ"));
        for (SubReport* r : {&s, &kraj}) {
            r->footer.height = 6;
            r->footer.pageNumber(QStringLiteral("str"), 0, 0, 30, 5);
        }
        groups.master = std::make_shared<Pipeline>(Pipeline::text(
            {QStringLiteral("Broj"), QStringLiteral("Naziv"), QStringLiteral("Kljuc")}));
        groups.detail = std::make_shared<Pipeline>(
            Pipeline::text({QStringLiteral("Kljuc"), QStringLiteral("Dokument")}));
        groups.groupField = QStringLiteral("Broj");
        groups.masterKey = groups.detailKey = QStringLiteral("Kljuc");
        groups.header.height = 10;
        groups.header.dataText(QStringLiteral("naziv"), 0, 0, 100, 6, QStringLiteral("Naziv"));
        groups.lines.height = 5;
        groups.lines.dataText(QStringLiteral("dokument"), 10, 0, 100, 5,
                              QStringLiteral("Dokument"));
        groups.footer.height = 10;
        groups.footer.dataText(QStringLiteral("ukupno"), 0, 0, 100, 6, QStringLiteral("Naziv"));
        groups.pageFooter = s.footer;
    }
    void print(const QList<QStringList>& master, const QList<QStringList>& detail) {
        groups.master->setFileName(report.writeTabFile(QStringLiteral("master.txt"), master));
        groups.detail->setFileName(report.writeTabFile(QStringLiteral("detail.txt"), detail));
        addGroups(report, QStringLiteral("grupa"), QStringLiteral("glavni"), groups);
    }
    QStringList texts(const Document& d) const {
        QStringList out;
        for (int p = 0; p < d.pageCount(); ++p)
            for (const QString& t : d.texts(p))
                if (!t.isEmpty()) out << QString::number(p + 1) + u':' + t;
        return out;
    }
};

const QList<QStringList> kMaster = {
    {QStringLiteral("1"), QStringLiteral("Alfa"), QStringLiteral("101")},
    {QStringLiteral("2"), QStringLiteral("Beta"), QStringLiteral("102")},
    {QStringLiteral("3"), QStringLiteral("Gama"), QStringLiteral("103")}};
const QList<QStringList> kDetail = {{QStringLiteral("103"), QStringLiteral("R-3")},
                                    {QStringLiteral("101"), QStringLiteral("R-1")},
                                    {QStringLiteral("999"), QStringLiteral("Tuđi")},
                                    {QStringLiteral("101"), QStringLiteral("R-2")}};

}  // namespace

TEST(Groups, EachMasterRecordPrintsItsOwnLinkedLinesBetweenItsBands) {
    Ispis i(20);
    int traversals = 0;
    i.groups.onGroup = [&](int record, SubReport& g) {
        ++traversals;
        if (record == 1) g.title.label(QStringLiteral("oznaka"), 50, 0, 20, 6, QStringLiteral("*"));
    };
    i.print(kMaster, kDetail);
    const QStringList t = i.texts(layout(i.report, ApproximateMetrics()));
    const QStringList expected = {"1:NASLOV", "1:Alfa", "1:R-1",  "1:R-2",  "1:Alfa",
                                  "1:Beta",   "1:*",    "1:Beta", "1:Gama", "1:R-3",
                                  "1:Gama",   "1:KRAJ", "1:1"};
    EXPECT_EQ(t, expected) << t.join(u' ').toStdString();
    EXPECT_EQ(traversals, 3);

    // Printing again replaces the groups of the last print.
    i.print(kMaster.mid(0, 1), kDetail);
    EXPECT_EQ(i.texts(layout(i.report, ApproximateMetrics())),
              (QStringList{"1:NASLOV", "1:Alfa", "1:R-1", "1:R-2", "1:Alfa", "1:KRAJ", "1:1"}));
}

TEST(Groups, AGroupThatWouldBreakOverAPageStartsOnTheNext) {
    for (bool zajedno : {true, false}) {
        SCOPED_TRACE(zajedno);
        Ispis i(250);
        i.groups.keepTogether = zajedno;
        i.print(kMaster.mid(0, 1), kDetail);
        const Document d = layout(i.report, ApproximateMetrics());
        const QStringList t = i.texts(d);
        // Header, lines and footer on one page, or the footer alone on the next.
        EXPECT_EQ(t.contains(QStringLiteral("1:Alfa")), !zajedno) << t.join(u' ').toStdString();
        EXPECT_EQ(t.contains(QStringLiteral("2:R-2")), zajedno) << t.join(u' ').toStdString();
        EXPECT_EQ(t.count(QStringLiteral("2:Alfa")), zajedno ? 2 : 1);
        EXPECT_TRUE(t.contains(QStringLiteral("1:1")) && t.contains(QStringLiteral("2:2")))
            << "every page keeps its footer";
    }
}

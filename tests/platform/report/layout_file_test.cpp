#include "platform/report/layout_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/base/error.h"
#include "platform/report/layout.h"
#include "sample_report.h"

using namespace veltrano;
using namespace veltrano::report;

namespace {

constexpr BandKind kBandKinds[] = {BandKind::Title, BandKind::Header, BandKind::Detail,
                                   BandKind::Summary, BandKind::Footer};

void expectSameElements(const Document& a, const Document& b) {
    ASSERT_EQ(a.pageCount(), b.pageCount());
    EXPECT_EQ(a.orientation, b.orientation);
    EXPECT_EQ(a.duplex, b.duplex);
    for (int p = 0; p < a.pageCount(); ++p) {
        const auto& ea = a.pages[p].elements;
        const auto& eb = b.pages[p].elements;
        ASSERT_EQ(ea.size(), eb.size()) << "page " << p;
        for (size_t i = 0; i < ea.size(); ++i) {
            SCOPED_TRACE(QStringLiteral("page %1, element %2 \"%3\"")
                             .arg(p)
                             .arg(i)
                             .arg(ea[i].name)
                             .toStdString());
            const Element& x = ea[i];
            const Element& y = eb[i];
            EXPECT_EQ(x.kind, y.kind);
            EXPECT_EQ(x.name, y.name);
            EXPECT_DOUBLE_EQ(x.x, y.x);
            EXPECT_DOUBLE_EQ(x.y, y.y);
            EXPECT_DOUBLE_EQ(x.width, y.width);
            EXPECT_DOUBLE_EQ(x.height, y.height);
            EXPECT_EQ(x.font.family, y.font.family);
            EXPECT_DOUBLE_EQ(x.font.size, y.font.size);
            EXPECT_EQ(x.font.bold, y.font.bold);
            EXPECT_EQ(x.align, y.align);
            EXPECT_EQ(x.lines, y.lines);
            EXPECT_EQ(x.content, y.content);
            EXPECT_EQ(x.checked, y.checked);
            EXPECT_EQ(x.shape, y.shape);
            EXPECT_EQ(x.dir, y.dir);
            EXPECT_DOUBLE_EQ(x.pen, y.pen);
            EXPECT_EQ(x.fill, y.fill);
        }
    }
}

void expectSameItem(const Item& a, const Item& b) {
    SCOPED_TRACE(a.name.toStdString());
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.name, b.name);
    EXPECT_DOUBLE_EQ(a.x, b.x);
    EXPECT_DOUBLE_EQ(a.y, b.y);
    EXPECT_DOUBLE_EQ(a.width, b.width);
    EXPECT_DOUBLE_EQ(a.height, b.height);
    EXPECT_EQ(a.visible, b.visible);
    EXPECT_EQ(a.font.family, b.font.family);
    EXPECT_DOUBLE_EQ(a.font.size, b.font.size);
    EXPECT_EQ(a.font.bold, b.font.bold);
    EXPECT_EQ(a.font.italic, b.font.italic);
    EXPECT_EQ(a.font.underline, b.font.underline);
    EXPECT_EQ(a.align, b.align);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.field, b.field);
    EXPECT_EQ(a.wordWrap, b.wordWrap);
    EXPECT_EQ(a.stretch, b.stretch);
    EXPECT_EQ(a.checked, b.checked);
    EXPECT_EQ(a.shape, b.shape);
    EXPECT_EQ(a.dir, b.dir);
    EXPECT_DOUBLE_EQ(a.pen, b.pen);
    EXPECT_EQ(a.fill, b.fill);
}

QString errorOf(const QByteArray& data) {
    try {
        parseLayout(data, QStringLiteral("pdv.txt"));
    } catch (const Error& e) {
        return e.message();
    }
    return QStringLiteral("<read without error>");
}

}  // namespace

TEST(LayoutFile, SampleReportReadBackLaysOutTheSameDocument) {
    auto s = sample::makeSample(40);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primjer.txt"));
    writeLayoutFile(*s->report, path, QStringLiteral("Primjer ispisa"));
    std::unique_ptr<Report> copy = readLayoutFile(path);

    // The form's hooks are code: the copy gets the sample's.
    copy->beforePrint = s->report->beforePrint;
    const Document expected = prepare(*s->report, ApproximateMetrics());
    const Document read = prepare(*copy, ApproximateMetrics());
    ASSERT_GT(expected.pageCount(), 2) << "the table breaks over pages";
    expectSameElements(expected, read);
    EXPECT_EQ(copy->name, QStringLiteral("rp_primjer"));
    EXPECT_FALSE(copy->subReport(QStringLiteral("sr_skriveni"))->visible);
    EXPECT_EQ(copy->subReport(QStringLiteral("sr_prvi"))->pipeline->fields(),
              QStringList({QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")}));
}

TEST(LayoutFile, EveryPropertySurvivesTheRoundTrip) {
    Report r(QStringLiteral("rp\tčudno"));
    r.orientation = Orientation::Landscape;
    r.margins = {12.5, 7.25, 0, 3};
    r.fontFamily = QStringLiteral("Liberation Serif");
    r.duplex = true;
    r.maxPages = 4;
    SubReport& s = r.addSubReport(QStringLiteral("sr_ćup"));
    s.newPage = false;
    s.visible = false;
    s.header.height = 4.125;
    s.header.visible = false;
    s.footer.height = 8;
    Band& b = s.detail;
    b.height = 0.1 + 0.2;
    b.label(QStringLiteral("lb_1"), -1.5, 1.0 / 3, 40, 5, QStringLiteral("a\\b\tc\nd\r\\n"))
        .setItalic()
        .setAlign(Align::Right);
    b.items.back().font.underline = true;
    b.items.back().font.family = QStringLiteral("DejaVu Sans Mono");
    b.dataText(QStringLiteral("dt"), 1, 2, 3, 4, QStringLiteral("polje 1")).setBold();
    b.memo(QStringLiteral("mm"), 1, 2, 3, 4, QStringLiteral("Žuč")).setStretch().setSize(6.5);
    b.richText({}, 0, 0, 10, 10, QStringLiteral("<p><b>x</b></p>"));
    b.hline(QStringLiteral("h"), 0, 1, 50).setPen(0.35).setStretch();
    b.vline(QStringLiteral("v"), 2, 0, 9).setPen(0);
    b.shape(QStringLiteral("s1"), ShapeKind::Rectangle, 0, 0, 5, 5)
        .setFill(QStringLiteral("#E6e6e6"));
    b.shape(QStringLiteral("s2"), ShapeKind::RoundRect, 0, 0, 5, 5);
    b.shape(QStringLiteral("s3"), ShapeKind::Ellipse, 0, 0, 5, 5);
    b.picture(QStringLiteral("im"), 0, 0, 12, 12, QStringLiteral("Slike/grb.png"));
    b.checkBox(QStringLiteral("cb"), 3, 3, 3.5).checked = true;
    b.pageNumber(QStringLiteral("pn"), 0, 0, 20, 4, QStringLiteral("{page}/{pages}")).visible =
        false;
    r.addSubReport(QStringLiteral("sr_tekst")).pipeline =
        std::make_shared<Pipeline>(Pipeline::text({QStringLiteral("a\tb"), QString()}));
    SubReport& vlastita = r.addSubReport(QStringLiteral("sr_vlastita"));
    vlastita.orientation = Orientation::Portrait;
    vlastita.margins = Margins{6.35, 0, 1.5, 2};
    SubReport& brojevi = r.addSubReport(QStringLiteral("sr_brojevi"));
    brojevi.ownPageNumbers = true;

    const std::unique_ptr<Report> c = parseLayout(formatLayout(r), QStringLiteral("x.txt"));
    EXPECT_EQ(c->name, r.name);
    EXPECT_EQ(c->orientation, Orientation::Landscape);
    EXPECT_DOUBLE_EQ(c->margins.left, 12.5);
    EXPECT_DOUBLE_EQ(c->margins.top, 7.25);
    EXPECT_DOUBLE_EQ(c->margins.right, 0);
    EXPECT_DOUBLE_EQ(c->margins.bottom, 3);
    EXPECT_EQ(c->fontFamily, r.fontFamily);
    EXPECT_TRUE(c->duplex);
    EXPECT_EQ(c->maxPages, 4);
    ASSERT_EQ(c->subReports().size(), 4u);
    const SubReport& cs = c->subReports().front();
    EXPECT_EQ(cs.name, s.name);
    EXPECT_FALSE(cs.visible);
    EXPECT_FALSE(cs.newPage);
    EXPECT_EQ(cs.pipeline, nullptr);
    for (BandKind k : kBandKinds) {
        SCOPED_TRACE(static_cast<int>(k));
        EXPECT_DOUBLE_EQ(cs.band(k).height, s.band(k).height);
        EXPECT_EQ(cs.band(k).visible, s.band(k).visible);
        ASSERT_EQ(cs.band(k).items.size(), s.band(k).items.size());
        for (size_t i = 0; i < s.band(k).items.size(); ++i)
            expectSameItem(s.band(k).items[i], cs.band(k).items[i]);
    }
    EXPECT_FALSE(cs.orientation);
    EXPECT_FALSE(cs.margins);
    EXPECT_FALSE(cs.ownPageNumbers);
    const SubReport& v = c->subReports()[2];
    ASSERT_TRUE(v.orientation && v.margins);
    EXPECT_EQ(*v.orientation, Orientation::Portrait);
    EXPECT_DOUBLE_EQ(v.margins->left, 6.35);
    EXPECT_DOUBLE_EQ(v.margins->top, 0);
    EXPECT_DOUBLE_EQ(v.margins->right, 1.5);
    EXPECT_DOUBLE_EQ(v.margins->bottom, 2);
    EXPECT_FALSE(v.ownPageNumbers);
    const SubReport& own = c->subReports()[3];
    EXPECT_FALSE(own.orientation) << "an empty orientation is the report's";
    EXPECT_FALSE(own.margins);
    EXPECT_TRUE(own.ownPageNumbers);
    const SubReport& tekst = c->subReports()[1];
    ASSERT_NE(tekst.pipeline, nullptr);
    EXPECT_TRUE(tekst.pipeline->isText());
    EXPECT_EQ(tekst.pipeline->fields(), QStringList({QStringLiteral("a\tb"), QString()}));
}

TEST(LayoutFile, CommentsBlankLinesAndCrLfAreReadOver) {
    const QByteArray data =
        "# Ispis primjera\r\n"
        "\r\n"
        "report\trp\tportrait\t10\t10\t10\t10\t\tsimplex\r\n"
        "subreport\tsr\tvisible\tnewpage\tnone\r\n"
        "# a comment between\r\n"
        "band\tsr\tdetail\t20\tvisible\r\n"
        "item\tsr\tdetail\tlabel\tlb\t1\t2\t30\t5\t\t9\tcenter\tbold,wrap\t0.2\t\t\tČ\r\n";
    const std::unique_ptr<Report> r = parseLayout(data, QStringLiteral("x.txt"));
    const Item* lb = r->item(QStringLiteral("lb"));
    ASSERT_NE(lb, nullptr);
    EXPECT_EQ(lb->text, QStringLiteral("Č"));
    EXPECT_EQ(lb->align, Align::Center);
    EXPECT_TRUE(lb->font.bold);
    EXPECT_TRUE(lb->wordWrap);
    EXPECT_DOUBLE_EQ(r->subReports().front().detail.height, 20);
}

TEST(LayoutFile, DamagedLinesAreRefusedNamingFileAndLine) {
    const QByteArray head =
        "# primjer\n"
        "report\trp\tportrait\t10\t10\t10\t10\t\tsimplex\n"
        "subreport\tsr\tvisible\tnewpage\tnone\n";
    // The item line with one field changed; fields are counted from 1.
    const auto item = [](int field, const QByteArray& value) -> QByteArray {
        QList<QByteArray> f = QByteArray(
                                  "item\tsr\tdetail\tlabel\tlb\t1\t2\t30\t5\t\t9\tleft\t\t0.2"
                                  "\t\t\ttekst")
                                  .split('\t');
        f[field - 1] = value;
        return f.join('\t') + '\n';
    };
    struct Case {
        QByteArray line;
        const char* message;
    };
    const Case cases[] = {
        {item(6, "1,5"), "vodoravni položaj \"1,5\" nije broj"},
        {item(8, "nan"), "širina \"nan\" nije broj"},
        {item(9, "-2"), "visina ne smije biti negativna (-2)"},
        {item(11, "0"), "veličina slova mora biti veća od nule"},
        {item(3, "detial"), "traka \"detial\" nije poznata"},
        {item(4, "lable"), "vrsta stavke \"lable\" nije poznata"},
        {item(12, "middle"), "poravnanje \"middle\" nije poznato"},
        {item(13, "bold,wrapp"), "oznaka \"wrapp\" nije poznata"},
        {item(14, ""), "debljina crte \"\" nije broj"},
        {item(15, "grey"), "boja ispune \"grey\" nije oblika #rrggbb"},
        {item(17, "C:\\Slike"), "u polju 17 iza \"\\\" ne smije stajati \"S\""},
        {item(17, "kraj\\"), "u polju 17 iza \"\\\" ne smije stajati \"kraj polja\""},
        {item(2, "sr_drugi"),
         "podizvještaj \"sr_drugi\" nije opisan u retku \"subreport\" prije ovoga"},
        {item(17, "tekst\tviška"),
         "redak \"item\" treba 17 polja odvojenih tabulatorom, a ima ih 18"},
        {"item\tsr\tdetail\tlabel\n",
         "redak \"item\" treba 17 polja odvojenih tabulatorom, a ima ih 4"},
        {"band\tsr\tdetail\t277\n",
         "redak \"band\" treba 5 polja odvojenih tabulatorom, a ima ih 4"},
        {"band\tsr\tdetail\t277\tshown\n",
         "u polju 5 stoji \"shown\", a smije \"visible\" ili \"hidden\""},
        {"subreport\tSR\tvisible\tnewpage\tnone\n", "podizvještaj \"SR\" je već opisan"},
        {"page\tsr\tsideways\t\t\t\t\town\n",
         "u polju 3 stoji \"sideways\", a smije \"landscape\" ili \"portrait\""},
        {"page\tsr\tlandscape\t6.35\t\t6.35\t6.35\town\n", "gornja margina \"\" nije broj"},
        {"page\tsr\t\t\t\t\t\tmine\n", "u polju 8 stoji \"mine\", a smije \"own\" ili \"report\""},
        {"page\tsr_b\tlandscape\t\t\t\t\town\n",
         "podizvještaj \"sr_b\" nije opisan u retku \"subreport\" prije ovoga"},
        {"subreport\tsr2\tvisible\tnewpage\tnone\tp1\n",
         "redak \"subreport\" treba 5 polja odvojenih tabulatorom, a ima ih 6"},
        {"report\trp\tportrait\t10\t10\t10\t10\t\tsimplex\n", "izvještaj je već opisan"},
        {"stavka\tsr\n", "vrsta retka \"stavka\" nije poznata"},
        {"item\tsr\tdetail\tlabel\tlb\t1\t2\t30\t5\t\t9\tleft\t\t0.2\t\t\t\xC8\x65\n",
         "redak nije ispisan u UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(errorOf(head + c.line + item(17, "poslije")),
                  QStringLiteral("Predložak ispisa \"pdv.txt\" je oštećen (redak 4): %1.")
                      .arg(QString::fromUtf8(c.message)));
    }
}

TEST(LayoutFile, TheReportLineMustComeFirst) {
    EXPECT_EQ(errorOf("# samo komentar\n\n"),
              QStringLiteral("Predložak ispisa \"pdv.txt\" je oštećen (redak 1): nema retka "
                             "\"report\" s opisom izvještaja."));
    EXPECT_EQ(errorOf("# komentar\nsubreport\tsr\tvisible\tnewpage\tnone\n"),
              QStringLiteral("Predložak ispisa \"pdv.txt\" je oštećen (redak 2): prvi redak mora "
                             "biti redak \"report\" s opisom izvještaja."));
}

TEST(LayoutFile, ThePageLimitIsOptionalAndAWholeNumber) {
    const QByteArray bez = "report\trp\tportrait\t10\t10\t10\t10\t\tsimplex\n";
    EXPECT_EQ(parseLayout(bez, QStringLiteral("pdv.txt"))->maxPages, 0);
    EXPECT_FALSE(formatLayout(*parseLayout(bez, QStringLiteral("pdv.txt"))).contains("simplex\t"))
        << "a layout without a limit is written as before";
    EXPECT_EQ(parseLayout("report\trp\tportrait\t10\t10\t10\t10\t\tsimplex\t6\n",
                          QStringLiteral("pdv.txt"))
                  ->maxPages,
              6);
    for (const char* los : {"-1", "4.5", "x", ""}) {
        SCOPED_TRACE(los);
        EXPECT_EQ(
            errorOf("report\trp\tportrait\t10\t10\t10\t10\t\tsimplex\t" + QByteArray(los) + "\n"),
            QStringLiteral("Predložak ispisa \"pdv.txt\" je oštećen (redak 1): najveći broj "
                           "stranica \"%1\" nije cijeli broj od 0 naviše.")
                .arg(QString::fromUtf8(los)));
    }
}

TEST(LayoutFile, AMissingFileIsAnErrorNamingIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nema.txt"));
    try {
        readLayoutFile(path);
        FAIL() << "read a missing file";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
    }
}

/*
 * Fills cells of an existing xlsx template and checks the saved copy in two ways. Each test that
 * saves builds its template in memory, loads it with fromData, changes it through the setters and
 * calls save. Workbook then reads the copy back for the cell values, while the raw XML members
 * show what such reading hides: styles, formulas, element order and the settings for opening. The
 * last test covers refused input, where each call must throw an Error.
 */
#include "platform/sheets/xlsx_template.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/archive/archive.h"
#include "platform/base/error.h"
#include "platform/sheets/workbook.h"

using namespace veltrano;
using sheets::XlsxTemplate;

namespace {

// A small template as an office suite writes one: two sheets, a styled
// label, a sum formula with its cached value, a calculation chain and rows
// that skip numbers.
QByteArray predlozak() {
    // A folder of its own: the tests run side by side.
    const QTemporaryDir mapa;
    // Despite its name this is the path of the archive file. The folder goes when the function
    // returns, so the bytes are read into memory and returned instead of the path.
    const QString dir = mapa.filePath(QStringLiteral("predlozak.xlsx"));
    ArchiveWriter z(dir);
    z.addData(QStringLiteral("[Content_Types].xml"),
              R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/></Types>)");
    z.addData(QStringLiteral("_rels/.rels"),
              R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)");
    // activeTab counts from zero, so 1 means that the template opens on Bilanca, the second sheet.
    z.addData(QStringLiteral("xl/workbook.xml"),
              R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><bookViews><workbookView activeTab="1"/></bookViews><sheets><sheet name="RefStr" sheetId="1" r:id="rId1"/><sheet name="Bilanca" sheetId="2" r:id="rId2"/></sheets></workbook>)");
    z.addData(QStringLiteral("xl/_rels/workbook.xml.rels"),
              R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet2.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/></Relationships>)");
    // The only cell is B2, so a write to A2 has to go before an existing cell and a write to A1
    // needs a new row before the first one.
    z.addData(QStringLiteral("xl/worksheets/sheet1.xml"),
              R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetViews><sheetView workbookViewId="0"/></sheetViews><sheetData><row r="2"><c r="B2" t="inlineStr"><is><t>Naziv</t></is></c></row></sheetData></worksheet>)");
    // Rows 10 and 11 are missing and row 9 holds only B9 and I9, which leaves gaps for the tests
    // to fill. I12 sums I9:I11 and carries the cached result 5, right only while I9 is the one
    // figure in that range.
    z.addData(QStringLiteral("xl/worksheets/sheet2.xml"),
              R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetViews><sheetView tabSelected="1" workbookViewId="0"/></sheetViews><sheetData><row r="9" spans="2:10"><c r="B9" s="3" t="inlineStr"><is><t>Zemljište</t></is></c><c r="I9"><v>5</v></c></row><row r="12"><c r="I12"><f>SUM(I9:I11)</f><v>5</v></c></row></sheetData></worksheet>)");
    z.addData(QStringLiteral("xl/calcChain.xml"),
              R"(<?xml version="1.0" encoding="UTF-8"?>
<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="I12" i="2"/></calcChain>)");
    // The archive is finished before the file is opened for reading below.
    z.commit();
    QFile f(dir);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    f.close();
    return b;
}

// Opens the saved archive afresh and returns one member as raw bytes, for checks on the XML
// itself.
QByteArray clan(const QString& path, const QString& ime) {
    return ArchiveReader(path).read(ime);
}

}  // namespace

TEST(XlsxTemplate, CellsSetByAddressOrRowAndColumnReadBackAndTheRestStays) {
    QTemporaryDir dir;
    XlsxTemplate t = XlsxTemplate::fromData(predlozak(), QStringLiteral("fc501.xlsx"));
    EXPECT_EQ(t.sheetNames(), (QStringList{QStringLiteral("RefStr"), QStringLiteral("Bilanca")}));
    EXPECT_TRUE(t.hasSheet(QStringLiteral("bilanca")));
    t.setText(QStringLiteral("RefStr"), QStringLiteral("C4"), QStringLiteral("31.12.2024"));
    // The sheet is found whatever the case of its name. The text holds &, < and >, which must be
    // escaped in the XML and come back unchanged.
    t.setText(QStringLiteral("refstr"), 1, 1, QStringLiteral("Čvor & <sin> d.o.o."));
    // The leading space has to survive: XML readers of spreadsheets may trim such text unless the
    // element asks for its spaces to be preserved.
    t.setText(QStringLiteral("RefStr"), QStringLiteral("A2"), QStringLiteral(" uvučeno"));
    // Arguments go row first, then column: 10, 9 is I10.
    t.setNumber(QStringLiteral("Bilanca"), 10, 9, 1234.56);  // a row between two others
    t.setNumber(QStringLiteral("Bilanca"), 9, 10, -7.5);     // after the last cell of a row
    t.setNumber(QStringLiteral("Bilanca"), 9, 3, 2);         // between two cells of a row
    t.setText(QStringLiteral("Bilanca"), 40, 8, QStringLiteral("Bilješka 3"));  // a new last row
    const QString put = dir.filePath(QStringLiteral("izvoz.xlsx"));
    t.save(put);

    const sheets::Workbook wb = sheets::Workbook::read(put);
    const sheets::ReadSheet* ref = wb.sheet(QStringLiteral("RefStr"));
    const sheets::ReadSheet* bil = wb.sheet(QStringLiteral("Bilanca"));
    ASSERT_TRUE(ref && bil);
    EXPECT_EQ(ref->cell(QStringLiteral("C4")), QStringLiteral("31.12.2024"));
    EXPECT_EQ(ref->cell(1, 1), QStringLiteral("Čvor & <sin> d.o.o."));
    EXPECT_EQ(ref->cell(2, 1), QStringLiteral(" uvučeno"));
    EXPECT_EQ(ref->cell(2, 2), QStringLiteral("Naziv"));
    // The reader shows numbers with a decimal comma, so 1234.56 comes back as "1234,56".
    EXPECT_EQ(bil->cell(10, 9), QStringLiteral("1234,56"));
    EXPECT_EQ(bil->cell(9, 10), QStringLiteral("-7,5"));
    EXPECT_EQ(bil->cell(9, 3), QStringLiteral("2"));
    EXPECT_EQ(bil->cell(9, 9), QStringLiteral("5"));
    EXPECT_EQ(bil->cell(40, 8), QStringLiteral("Bilješka 3"));

    // Style and formula stay; cells keep column order inside their rows;
    // the stale calculation chain goes and the workbook recalculates on opening.
    const QByteArray list = clan(put, QStringLiteral("xl/worksheets/sheet2.xml"));
    // B9 was never set, so its style index and inline type must come through as they were.
    EXPECT_TRUE(list.contains(R"(<c r="B9" s="3" t="inlineStr">)")) << list.constData();
    EXPECT_TRUE(list.contains("<f>SUM(I9:I11)</f>"));
    // The format wants cells by column within a row and rows by number, so C9 belongs between B9
    // and I9 although it was set after J9.
    EXPECT_LT(list.indexOf(R"(r="B9")"), list.indexOf(R"(r="C9")"));
    EXPECT_LT(list.indexOf(R"(r="C9")"), list.indexOf(R"(r="I9")"));
    EXPECT_LT(list.indexOf(R"(r="I9")"), list.indexOf(R"(r="J9")"));
    EXPECT_LT(list.indexOf(R"(<row r="9")"), list.indexOf(R"(<row r="10")"));
    EXPECT_LT(list.indexOf(R"(<row r="10")"), list.indexOf(R"(<row r="12")"));
    EXPECT_LT(list.indexOf(R"(<row r="12")"), list.indexOf(R"(<row r="40")"));
    // The chain is named in three places: the part itself, its content type and its relationship.
    // All three must go together, since a reference left behind would point to a part that is no
    // longer in the package.
    EXPECT_FALSE(ArchiveReader(put).contains(QStringLiteral("xl/calcChain.xml")));
    EXPECT_FALSE(clan(put, QStringLiteral("[Content_Types].xml")).contains("calcChain"));
    EXPECT_FALSE(clan(put, QStringLiteral("xl/_rels/workbook.xml.rels")).contains("calcChain"));
    // I10 now holds 1234.56, so the sum in I12 should be 1239.56 while its cached value may still
    // be 5. This flag makes the spreadsheet program recalculate on opening.
    EXPECT_TRUE(clan(put, QStringLiteral("xl/workbook.xml")).contains(R"(fullCalcOnLoad="1")"));
}

TEST(XlsxTemplate, AFormulaCellSetByCodeHoldsTheFigure) {
    QTemporaryDir dir;
    XlsxTemplate t = XlsxTemplate::fromData(predlozak(), QStringLiteral("fc501.xlsx"));
    // I12 is the template's formula cell. The formula must give way to the number, or the next
    // recalculation would put the sum back in place of 99.
    t.setNumber(QStringLiteral("Bilanca"), QStringLiteral("I12"), 99);
    const QString put = dir.filePath(QStringLiteral("a.xlsx"));
    t.save(put);
    // The template has a single formula, so no <f> may remain anywhere in this sheet.
    EXPECT_FALSE(clan(put, QStringLiteral("xl/worksheets/sheet2.xml")).contains("<f>"));
    EXPECT_EQ(sheets::Workbook::read(put).sheet(QStringLiteral("Bilanca"))->cell(12, 9),
              QStringLiteral("99"));
}

TEST(XlsxTemplate, TheActiveSheetIsTheOneThatOpens) {
    QTemporaryDir dir;
    XlsxTemplate t = XlsxTemplate::fromData(predlozak(), QStringLiteral("fc501.xlsx"));
    // The choice is stored twice: as activeTab in the workbook and as tabSelected in each sheet.
    // Both must move from Bilanca to RefStr; with two sheets marked as selected, Excel would open
    // them as a group and an edit would go into both.
    t.setActiveSheet(QStringLiteral("RefStr"));
    const QString put = dir.filePath(QStringLiteral("a.xlsx"));
    t.save(put);
    EXPECT_TRUE(clan(put, QStringLiteral("xl/workbook.xml")).contains(R"(activeTab="0")"));
    EXPECT_TRUE(
        clan(put, QStringLiteral("xl/worksheets/sheet1.xml")).contains(R"(tabSelected="1")"));
    EXPECT_FALSE(
        clan(put, QStringLiteral("xl/worksheets/sheet2.xml")).contains(R"(tabSelected="1")"));
}

TEST(XlsxTemplate, BadInputGivesACroatianMessageAndWritesNothing) {
    QTemporaryDir dir;
    // Bytes that are not a zip archive are refused on loading, before there is a template to fill.
    EXPECT_THROW(XlsxTemplate::fromData("nije zip", QStringLiteral("fc501.xlsx")), Error);
    EXPECT_THROW(XlsxTemplate::open(dir.filePath(QStringLiteral("nema.xlsx"))), Error);
    XlsxTemplate t = XlsxTemplate::fromData(predlozak(), QStringLiteral("fc501.xlsx"));
    try {
        // Unlike a cell that is not there yet, a missing sheet is not created: setText throws and
        // names it.
        t.setText(QStringLiteral("NT_D"), 1, 1, QStringLiteral("x"));
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("nema list \"NT_D\"")))
            << e.message().toStdString();
    }
    // The address has its digits before the letters, so it names no cell.
    EXPECT_THROW(t.setText(QStringLiteral("RefStr"), QStringLiteral("4C"), {}), Error);
    // NaN has no form as a number in a cell, so it is refused when set and not first at saving.
    EXPECT_THROW(t.setNumber(QStringLiteral("RefStr"), 1, 1, std::nan("")), Error);
    EXPECT_THROW(t.setActiveSheet(QStringLiteral("Uputa")), Error);
    // A folder that does not exist: no file, no temporary left anywhere.
    EXPECT_THROW(t.save(dir.filePath(QStringLiteral("nema/izvoz.xlsx"))), Error);
    // Folders are listed too, so this also shows that save did not create "nema" on its own.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

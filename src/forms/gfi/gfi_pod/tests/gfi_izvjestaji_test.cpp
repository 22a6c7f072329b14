/*
 * Prints the statements through the real reports, from the cells of the window's engine to the
 * elements placed on the page. A test fills the sheets and chooses the language first, then ispisi
 * picks the page's report, lays it out and finishes the print, and the returned Document is
 * searched by component name or text. The sub-report's lines travel through a temporary print
 * file, whose lifetime is tested too. Further tests cover the refusal of invalid dates and the
 * name of the PDF.
 */
#include "forms/gfi/gfi_pod/gfi_izvjestaji.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <set>

#include "common/datoteke.h"
#include "common/paths.h"
#include "common/usluge.h"
#include "forms/gfi/gfi_pod/gfi_ispis.h"
#include "forms/gfi/gfi_pod/gfi_pod.h"
#include "platform/base/error.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"

using namespace veltrano;
using namespace veltrano::gfi;

namespace {

// The window's engine with a filled general-data sheet.
struct Gfi {
    // The order of these members matters: each is built from the one above it, and they are
    // destroyed in reverse, so motor is gone before kontrole.
    ControlRegistry kontrole;
    GfiPod motor{kontrole};
    IspisGfi ispis{motor};

    Gfi() {
        // A reference to the engine's own grid, so the values set below are what the reports read.
        // The cells match those of opciPodaci in the label tests.
        Grid& g = motor.sg_referentna().grid();
        for (const auto& [red, tekst] :
             std::initializer_list<std::pair<int, const char*>>{{2, "01.01.2024"},
                                                                {3, "31.12.2024"},
                                                                {54, "28.02.2025."},
                                                                {12, "12345678903"},
                                                                {15, "Kovač d.o.o."},
                                                                {16, "10000"},
                                                                {17, "Zagreb"},
                                                                {18, "Ilica 5"},
                                                                {24, "6920"},
                                                                {29, "21"},
                                                                {55, "Split"}})
            g.setCell(1, red, QString::fromUtf8(tekst));
    }

    // Goes through the same handler as a change of the language combo, made on the general-data
    // page. The header tests rely on this one change reaching the statements of the other pages.
    void jezik(int j) { motor.cb_jezikChange(j, TsReferentna); }

    // The page's report laid out as printing does; the print is finished
    // unless the test still needs its print file.
    report::Document ispisi(int stranica, bool zavrsi = true) {
        // Asking for the same page again has to give the same report, since a test that passes
        // zavrsi = false calls finishPrint later on a reference of its own.
        report::Report& r = ispis.izvjestaj(stranica);
        const report::Document d = report::prepare(r, report::ApproximateMetrics{});
        // finishPrint deletes the print file, so it comes after the layout. The document is used
        // after that point, and so must not depend on the file.
        if (zavrsi) r.finishPrint();
        return d;
    }
};

// The components printed on the line that shows `tekst`: every element of
// the detail band that element stands on.
std::map<QString, const report::Element*> redak(const report::Document& d, const QString& tekst) {
    // The map points into d, so the document has to outlive it; callers keep it in a local
    // variable.
    std::map<QString, const report::Element*> out;
    for (const report::Page& p : d.pages)
        for (const report::Element& e : p.elements) {
            // The match is on the whole text of a memo, and the search ends with the first hit. A
            // tested line therefore needs a text that no earlier memo prints.
            if (e.text() != tekst || e.kind != report::ItemKind::Memo) continue;
            // The memo is taken to stand 0.6 below the top of its band. A memo at y = 50.6 puts
            // the band at 50, and elements with y above 49.99 and below 54.5 count as the same
            // line. A change of the band's height or of the memo's offset in the reports has to be
            // followed here.
            const double vrh = e.y - 0.6;
            for (const report::Element& o : p.elements)
                if (o.y > vrh - 0.01 && o.y < vrh + 4.5 && !o.name.isEmpty()) out[o.name] = &o;
            return out;
        }
    // An empty map means that the text was not printed, which callers must check before they look
    // for hidden components, as those would all seem hidden.
    return out;
}

}  // namespace

// The pages TsRadna and TsObrasci have no report of their own and fall back to the balance sheet.
// One IspisGfi serves all the pages in turn.
TEST(GfiIzvjestaji, EachPagePrintsItsOwnReport) {
    struct {
        int stranica;
        const char* izvjestaj;
    } const slucajevi[] = {
        {TsReferentna, "rp_referentna"},
        {TsPodBil, "rp_bil"},
        {TsPodRdg, "rp_rdg"},
        {TsPodDop, "rp_dop"},
        {TsPodNti, "rp_nti"},
        {TsPodNtd, "rp_ntd"},
        {TsRadna, "rp_bil"},
        {TsObrasci, "rp_bil"},
    };
    Gfi g;
    for (const auto& s : slucajevi)
        EXPECT_EQ(g.ispis.izvjestaj(s.stranica).name, QString::fromUtf8(s.izvjestaj)) << s.stranica;
}

// Label names are built from the sheet and the label number, so lb_rdg_r_2 is label 2 of the P&L.
// The texts are those that ispis_polja gives for the same number and language; here they must also
// arrive in the right component of the right report.
TEST(GfiIzvjestaji, HeaderLabelsPrintInTheChosenLanguage) {
    struct {
        int jezik, stranica;
        const char* oznaka;
        const char* tekst;
    } const slucajevi[] = {
        // The combo's first item, "Odabir jezika:", prints Croatian.
        {OdabirJezika, TsPodBil, "lb_bil_r_1", "Bilanca"},
        {OdabirJezika, TsPodBil, "lb_bil_r_2", "stanje na dan 31. prosinca 2024."},
        {Hrvatski, TsPodRdg, "lb_rdg_r_2",
         "za razdoblje od 1. siječnja 2024. do 31. prosinca 2024."},
        {Engleski, TsPodRdg, "lb_rdg_r_2",
         "For the period from January 1, 2024 to December 31, 2024"},
        {Engleski, TsPodBil, "lb_bil_r_2", "As of December 31, 2024"},
        {Engleski, TsPodRdg, "lb_rdg_r_3", "Form POD-RDG"},
        {Njemacki, TsPodNti, "lb_nti_r_1", "Kapitalflussrechnung - Indirekte Methode"},
        {Njemacki, TsPodNtd, "lb_ntd_r_2",
         "für die Zeit vom 1. Januar 2024 bis zum 31. Dezember 2024"},
        {Njemacki, TsPodBil, "lb_bil_r_18", "Laufendes Jahr (Netto)"},
        {Engleski, TsPodNtd, "lb_ntd_r_13", "February 28, 2025"},
        // The additional data prints Croatian in every language.
        {Engleski, TsPodDop, "lb_dop_r_1", "Dodatni podaci"},
        {Njemacki, TsPodDop, "lb_dop_r_14", "Naziv pozicije"},
        {Engleski, TsPodBil, "lb_bil_r_19", "Kovač d.o.o."},
        {Njemacki, TsPodRdg, "lb_rdg_r_21", "Ilica 5, 10000  Zagreb"},
        {Engleski, TsPodNti, "lb_nti_r_23", "Split"},
        {Hrvatski, TsPodNtd, "lb_ntd_r_24", "21"},
    };
    for (const auto& s : slucajevi) {
        // A fresh engine for each case, so that no language chosen earlier carries over.
        Gfi g;
        g.jezik(s.jezik);
        const report::Document d = g.ispisi(s.stranica);
        ASSERT_GE(d.pageCount(), 1);
        // A caption wider than its box breaks into lines; the place and the
        // date stand under the last line.
        EXPECT_EQ(d.text(QString::fromUtf8(s.oznaka)).replace(u'\n', u' '),
                  QString::fromUtf8(s.tekst))
            << s.oznaka << " in language " << s.jezik;
    }
}

TEST(GfiIzvjestaji, TheFooterFollowsTheLanguage) {
    // The page number's top on the page: the footer band starts its height
    // above the bottom margin.
    struct {
        int jezik, stranica;
        // Worked from the A4 height of 297 mm: less the margin of 10 and a footer height of 11,
        // the band starts at 276, and a number 6 below its top stands at 282. The German P&L has a
        // footer of 12 with the number at 3, which gives 278.
        double vrh;
    } const slucajevi[] = {
        {Hrvatski, TsPodBil, 297 - 10 - 11 + 6},
        {Engleski, TsPodNti, 297 - 10 - 42 + 37},
        {Njemacki, TsPodRdg, 297 - 10 - 12 + 3},
        {Njemacki, TsPodDop, 297 - 10 - 11 + 6},
    };
    for (const auto& s : slucajevi) {
        Gfi g;
        g.jezik(s.jezik);
        const report::Document d = g.ispisi(s.stranica);
        bool nadjen = false;
        for (const report::Element& e : d.pages.front().elements)
            if (e.kind == report::ItemKind::PageNumber) {
                EXPECT_NEAR(e.y, s.vrh, 0.01) << s.stranica << " " << s.jezik;
                nadjen = true;
            }
        // Without this check a page that prints no number would pass, since the comparison above
        // would never run.
        EXPECT_TRUE(nadjen);
    }
}

// Follows the layout rules from the sheet cell to the printed element. The name sets need not
// cover the whole line: vidljive must be found and nevidljive must not, while podebljane is
// compared with every named element found on the line.
TEST(GfiIzvjestaji, EachLineLaysItselfOutFromItsFields) {
    struct {
        int stranica;
        QStringList polja;  // from column 0
        const char* tekst;  // printed by the first memo shown
        std::set<QString> vidljive, podebljane, nevidljive;
        const char* siroka = nullptr;  // memo widened to 150 mm
    } const slucajevi[] = {
        // A P&L line with equal first fields: a bold heading without amounts or lines.
        {TsPodRdg,
         {"PRIHODI OD TESTA", "PRIHODI OD TESTA", "", "", "125", "", "1,00", "2,00"},
         "PRIHODI OD TESTA",
         {"pp_poz_1"},
         {"pp_poz_1"},
         {"pp_poz_2", "pp_rdg_aop", "pp_rdg_tekuc", "ln_01", "ln_04"}},
        {TsPodRdg,
         {"", "9z.", "Ostalo testno", "", "126", "", "1,00", "2,00"},
         "9z.",
         {"pp_poz_2", "pp_poz_3", "pp_rdg_tekuc", "ln_01"},
         {"pp_poz_2", "pp_poz_3", "pp_rdg_aop", "pp_rdg_rbr", "pp_rdg_preth", "pp_rdg_tekuc"},
         {"pp_poz_4"}},
        {TsPodBil,
         {"Z)", "TESTNA IMOVINA", "", "001", "", "3,00", "4,00"},
         "Z)",
         {"pp_poz_bil_01", "pp_poz_bil_02", "pp_tek_bil", "ln_bil_02"},
         {"pp_poz_bil_01", "pp_poz_bil_02", "pp_aop_bil", "pp_rbr_bil", "pp_pret_bil",
          "pp_tek_bil"},
         {"pp_poz_bil_03"}},
        // The direct statement's line beginning with "*" is a section heading.
        {TsPodNtd,
         {"*testni odjeljak", "*testni odjeljak", "", "", "", "", ""},
         "*testni odjeljak",
         {"pp_poz_ntd_01"},
         {"pp_poz_ntd_01"},
         {"pp_poz_ntd_02", "pp_poz_ntd_03", "ln_ntd_01", "ln_ntd_04"},
         "pp_poz_ntd_01"},
        // On the indirect one "*" is no heading: memos 02 and 03 hide, lines stay.
        {TsPodNti,
         {"*testni odjeljak", "*testni odjeljak", "", "", "", "", ""},
         "*testni odjeljak",
         {"pp_poz_nti_01", "ln_nti_01"},
         {},
         {"pp_poz_nti_02", "pp_poz_nti_03"}},
        {TsPodNti,
         {"cash flow test", "cash flow test", "", "", "", "", ""},
         "cash flow test",
         {"pp_poz_nti_01"},
         {"pp_poz_nti_01"},
         {"ln_nti_01"},
         "pp_poz_nti_01"},
        // A POD-DOP "Kont…" line keeps its amounts beside a bold description.
        {TsPodDop,
         {"Kontrolni zbroj", "Kontrolni zbroj", "999", "5,00", "6,00"},
         "Kontrolni zbroj",
         {"pp_dop_001", "pp_dop_0aop", "pp_dop_0tek"},
         {"pp_dop_001"},
         {"pp_dop_002"}},
        {TsPodDop,
         {"Naslov testa", "Naslov testa", "", "", ""},
         "Naslov testa",
         {"pp_dop_001"},
         {"pp_dop_001"},
         {"pp_dop_002", "pp_dop_0aop", "pp_dop_0tek"}},
    };
    for (const auto& s : slucajevi) {
        Gfi g;
        Grid& list = g.motor.listStranice(s.stranica).grid();
        // Row 4 lies within the printed rows, which start at row 2. Columns are overwritten from 0
        // to the end of polja; any beyond that keep what the sheet holds.
        for (int c = 0; c < s.polja.size(); ++c) list.setCell(c, 4, s.polja[c]);
        const report::Document d = g.ispisi(s.stranica);
        const auto r = redak(d, QString::fromUtf8(s.tekst));
        ASSERT_FALSE(r.empty()) << s.tekst;
        for (const QString& ime : s.vidljive)
            EXPECT_TRUE(r.count(ime)) << s.tekst << " " << ime.toStdString();
        for (const QString& ime : s.nevidljive)
            EXPECT_FALSE(r.count(ime)) << s.tekst << " " << ime.toStdString();
        // Works in both directions: a printed element listed in podebljane must be bold, and one
        // not listed must not be.
        for (const auto& [ime, e] : r)
            EXPECT_EQ(e->font.bold, s.podebljane.count(ime) > 0)
                << s.tekst << " " << ime.toStdString();
        for (const auto& [ime, e] : r) {
            // Selects the first memo of the two cash flow sheets, pp_poz_ntd_01 and pp_poz_nti_01.
            // siroka serves as a flag here: set means a heading 150 wide, null means the usual 73.
            if (ime.startsWith(u"pp_poz_nt") && ime.endsWith(u"_01")) {
                EXPECT_DOUBLE_EQ(e->width, s.siroka ? 150.0 : 73.0) << s.tekst;
            }
        }
    }
}

TEST(GfiIzvjestaji, ThePrintFileLivesOnlyWhileTheReportPrints) {
    Gfi g;
    g.motor.sg_rdg().grid().setCell(7, 4, QStringLiteral("1.234,56"));
    report::Report& r = g.ispis.izvjestaj(TsPodRdg);
    // The print is left unfinished, because finishing it would remove the file that is read next.
    const report::Document d = g.ispisi(TsPodRdg, false);
    const QString put = r.subReport(QStringLiteral("sr_rdg"))->pipeline->fileName();
    ASSERT_TRUE(QFileInfo::exists(put));
    EXPECT_EQ(QFileInfo(put).fileName(), QStringLiteral("ispis.txt"));
    EXPECT_FALSE(put.startsWith(paths::MapaPrograma())) << "written into the program's folder";
    QFile f(put);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The last row ends in a line feed too, so the split leaves one empty piece at the end: 108
    // pieces for 107 rows.
    const QList<QByteArray> redovi = f.readAll().split('\n');
    EXPECT_EQ(redovi.size() - 1, 107) << "rows 2 to 108, each ended by CR LF";
    // The file starts at grid row 2, so index 2 is grid row 4. Column 7 is the last one of the
    // P&L, which puts the amount at the end of the line, and the carriage return stays because the
    // split takes away only the line feed.
    EXPECT_TRUE(redovi[2].endsWith("1.234,56\r")) << redovi[2].toStdString();
    EXPECT_TRUE(d.texts(0).contains(QStringLiteral("1.234,56")));
    r.finishPrint();
    EXPECT_FALSE(QFileInfo::exists(put));
    // The folder that held the file has to go as well, so finished prints leave nothing behind.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(put).absolutePath()));
}

TEST(GfiIzvjestaji, TheGeneralDataPrintsAsAFormOfItsOwn) {
    Gfi g;
    Grid& ref = g.motor.sg_referentna().grid();
    ref.setCell(1, 1, QStringLiteral("2024"));
    ref.setCell(1, 29, QStringLiteral("21"));
    // Column 2 holds the wording that belongs to the code in column 1. The two print in separate
    // components, bila_ref_p_29_str and bila_ref_p_29.
    ref.setCell(2, 29, QStringLiteral("Privatno od osnivanja"));
    const report::Document d = g.ispisi(TsReferentna);
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.text(QStringLiteral("bila_ref_p_1")), QStringLiteral("2024"));
    EXPECT_EQ(d.text(QStringLiteral("bila_ref_p_15")), QStringLiteral("Kovač d.o.o."));
    EXPECT_EQ(d.text(QStringLiteral("bila_ref_p_29")), QStringLiteral("21"));
    EXPECT_EQ(d.text(QStringLiteral("bila_ref_p_29_str")), QStringLiteral("Privatno od osnivanja"));
    EXPECT_TRUE(d.texts(0).contains(QStringLiteral("Oznaka vlasništva:")));
}

// February has no day 31, so the text is well formed and still no date. The check by itself must
// name the row, and preparing a report must throw for each of the three rows, even though the P&L
// is the only statement tried.
TEST(GfiIzvjestaji, AnInvalidDateStopsThePrintNamingItsRow) {
    for (int red : {2, 3, 54}) {
        Gfi g;
        g.motor.sg_referentna().grid().setCell(1, red, QStringLiteral("31.02.2024"));
        try {
            provjeriDatumeIspisa(g.motor.sg_referentna().grid());
            ADD_FAILURE() << red;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("redak %1").arg(red)))
                << e.message().toStdString();
        }
        report::Report& r = g.ispis.izvjestaj(TsPodRdg);
        EXPECT_THROW(report::prepare(r, report::ApproximateMetrics{}), Error) << red;
        // Finishing has to work after a failed layout too, and must leave the pipeline without a
        // file name.
        r.finishPrint();
        EXPECT_TRUE(r.subReport(QStringLiteral("sr_rdg"))->pipeline->fileName().isEmpty());
    }
    Gfi g;
    // A bare year is not accepted as the period end, although the year is the part that the PDF
    // name uses.
    g.motor.sg_referentna().grid().setCell(1, 3, QStringLiteral("2024"));
    EXPECT_THROW(nazivPdfGfi(g.motor.sg_referentna().grid()), Error);
}

TEST(GfiIzvjestaji, ThePdfNameIsTheFormTheTaxpayerAndTheYearOfThePeriodEnd) {
    Gfi g;
    // The period runs from 2023 into 2024, so the two dates give different years and the expected
    // 2024 can only come from the end.
    g.motor.sg_referentna().grid().setCell(1, 2, QStringLiteral("01.07.2023"));
    g.motor.sg_referentna().grid().setCell(1, 3, QStringLiteral("30.06.2024"));
    // This setting lives outside the engine, so it is put to 0 before the call, to agree with the
    // 0 passed to NazivDokumenta below.
    postavkeUsluga().DokIme = 0;
    EXPECT_EQ(nazivPdfGfi(g.motor.sg_referentna().grid()),
              NazivDokumenta(QStringLiteral("Obrazac GFI-POD"), QStringLiteral("Kovač d.o.o."),
                             QStringLiteral("2024"), 0));
}

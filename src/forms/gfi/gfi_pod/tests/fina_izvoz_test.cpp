/*
 * Runs the export of the financial statements into an xlsx workbook and reads the written file
 * back. A Gfi supplies the pages, and an Izvoz the three outside sources: the template's bytes,
 * the map of the general data and the file dialog. The tests replace a source or spoil a cell to
 * make a chosen step fail. The number in the message tells which step it was, so the failure cases
 * depend on the order of the steps in FinaIzvoz.
 */
#include "forms/gfi/gfi_pod/fina_izvoz.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/tablice/tablice.h"
#include "forms/gfi/gfi_pod/gfi_pod.h"
#include "forms/gfi/gfi_pod/gfi_zapis.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"
#include "platform/sheets/sheets.h"
#include "platform/sheets/workbook.h"

using namespace veltrano;
using namespace veltrano::gfi;

namespace {

struct Gfi {
    ControlRegistry kontrole;
    GfiPod motor{kontrole};
    Grid& g(int stranica) { return motor.listStranice(stranica).grid(); }
};

// The export into a fresh folder, the dialog answering `ime` there.
struct Izvoz {
    // Has to come before put, which is built from it; the folder and its files go when the object
    // is destroyed. The dialog below keeps a pointer to this Izvoz, so the object must stay where
    // it was built.
    QTemporaryDir dir;
    QString put = dir.filePath(QStringLiteral("GFI Kovač 2024.xlsx"));
    QString predlozeno;
    // The dialog reads put when it is called, not when it is set up, so a case can still change
    // the path before the run.
    IzvorFine izvor{predlozakIzTablica, mapaOpcihIzPrograma,
                    [this](const QString& naziv) -> std::optional<QString> {
                        predlozeno = naziv;
                        return put;
                    }};
    QString pokreni(Gfi& g, const FinaIzbor& izbor = {}) {
        return FinaIzvoz(g.motor, izbor, izvor, 0);
    }
    // Gives the failure's message. A run that succeeds gives a text matching no expected
    // beginning, so a failure that does not happen is noticed; exceptions other than Error pass
    // through to the test.
    QString greska(Gfi& g, const FinaIzbor& izbor = {}) {
        try {
            pokreni(g, izbor);
        } catch (const Error& e) {
            return e.message();
        }
        return QStringLiteral("(bez greške)");
    }
};

// The cells are set straight on the grid, so no sums are computed and a sum line can hold a 99,00
// of its own. The data mix texts to tidy, a grouped and a negative amount, and cells that must not
// be written. The expected Excel cells further down are tied to these rows and columns.
void popuniPrimjer(Gfi& g) {
    Grid& ref = g.g(TsReferentna);
    ref.setCell(1, 2, QStringLiteral("01.01.2024."));
    ref.setCell(1, 3, QStringLiteral("31.12.2024"));
    ref.setCell(1, 15, QStringLiteral("  Kovač d.o.o. "));
    ref.setCell(1, 54, QStringLiteral("28.02.2025."));
    ref.setCell(1, 16, QString());
    Grid& bil = g.g(TsPodBil);
    bil.setCell(4, 10, QStringLiteral("B3"));
    bil.setCell(5, 10, QStringLiteral("1.234,56"));
    bil.setCell(6, 10, QStringLiteral("-7,50"));
    bil.setCell(5, 11, QStringLiteral("0,00"));  // zero and empty leave the template's cells
    bil.setCell(4, 11, QString());
    bil.setCell(4, 69, QStringLiteral("nije redak bilješki"));
    bil.setCell(6, 4, QStringLiteral("99,00"));  // a sum line: not written
    g.g(TsPodRdg).setCell(5, 3, QStringLiteral("R1"));
    g.g(TsPodRdg).setCell(7, 3, QStringLiteral("10,00"));
    g.g(TsPodDop).setCell(4, 82, QStringLiteral("3,00"));
    g.g(TsPodNti).setCell(6, 53, QStringLiteral("4,00"));
    g.g(TsPodNtd).setCell(5, 47, QStringLiteral("5,00"));
    g.g(TsPodNtd).setCell(4, 47, QStringLiteral("N7"));
}

// The template is read from the tables archive into memory: no copy of it
// beside the archive.
bool nekiPredlozakNaDisku() {
    return QFileInfo::exists(QFileInfo(tablice().PutArhive()).path() + u'/' +
                             QString::fromUtf16(kPredlozakFine));
}

QByteArray bajtovi(const QString& put) {
    QFile f(put);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lists the cells that are not empty as sheet!row,column=text, counted from 1 and in a fixed
// order, so workbooks with the same texts give equal lists. Formatting is not compared.
QStringList sveCelije(const sheets::Workbook& wb) {
    QStringList out;
    for (const QString& ime : wb.sheetNames()) {
        const sheets::ReadSheet* s = wb.sheet(ime);
        for (int r = 1; r <= s->lastRow(); ++r)
            for (int c = 1; c <= s->lastCol(); ++c)
                if (!s->cell(r, c).isEmpty())
                    out << QStringLiteral("%1!%2,%3=%4").arg(ime).arg(r).arg(c).arg(s->cell(r, c));
    }
    return out;
}

}  // namespace

TEST(FinaIzvoz, SixItemsCheckedAtStartAndAChoiceTogglesOne) {
    // An item's index is its place in this list; the tests below pass it to postavi, for example 1
    // for POD-BIL.
    FinaIzbor izbor;
    EXPECT_EQ(FinaIzbor::stavke(),
              (QStringList{QStringLiteral("Opći podaci"), QStringLiteral("POD-BIL"),
                           QStringLiteral("RDG"), QStringLiteral("POD-DOP"),
                           QStringLiteral("POD-NTI"), QStringLiteral("POD-NTD")}));
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(izbor.ukljucena(i));
    izbor.tcFINAIzvozChange(3);
    EXPECT_FALSE(izbor.ukljucena(3));
    izbor.tcFINAIzvozChange(3);
    EXPECT_TRUE(izbor.ukljucena(3));
}

TEST(FinaIzvoz, TheWorkbookHoldsNotesAndAmountsOnTheWritersRows) {
    Gfi g;
    popuniPrimjer(g);
    Izvoz iz;
    EXPECT_EQ(iz.pokreni(g), iz.put);
    EXPECT_EQ(iz.predlozeno, predlozeniNazivGfi(g.motor, 0));
    EXPECT_TRUE(iz.predlozeno.contains(QStringLiteral("2024")));
    const sheets::Workbook wb = sheets::Workbook::read(iz.put);
    const sheets::ReadSheet* bil = wb.sheet(QStringLiteral("Bilanca"));
    ASSERT_TRUE(bil);
    // Excel's row is the grid's row plus 6; notes in H, the years in I and J.
    EXPECT_EQ(bil->cell(QStringLiteral("H16")), QStringLiteral("B3"));
    // The amounts arrive as numbers, not as the grid's texts: 1.234,56 loses its grouping point
    // and -7,50 its last zero.
    EXPECT_EQ(bil->cell(QStringLiteral("I16")), QStringLiteral("1234,56"));
    EXPECT_EQ(bil->cell(QStringLiteral("J16")), QStringLiteral("-7,5"));
    EXPECT_EQ(bil->cell(QStringLiteral("I17")), QString());
    EXPECT_EQ(bil->cell(QStringLiteral("H17")), QString());
    EXPECT_EQ(bil->cell(QStringLiteral("H75")), QString());
    // Grid row 4 lands on Excel row 10. The check only rules out the grid's 99 and leaves open
    // what the template holds there.
    EXPECT_NE(bil->cell(QStringLiteral("J10")), QStringLiteral("99"));
    // RDG keeps its note in grid column 5 and this amount in column 7, one further right than the
    // balance sheet, but they still go to H and J. The row shift of 6 holds on the other pages
    // too: 82 gives 88, 53 gives 59 and 47 gives 53.
    EXPECT_EQ(wb.sheet(QStringLiteral("RDG"))->cell(QStringLiteral("H9")), QStringLiteral("R1"));
    EXPECT_EQ(wb.sheet(QStringLiteral("RDG"))->cell(QStringLiteral("J9")), QStringLiteral("10"));
    EXPECT_EQ(wb.sheet(QStringLiteral("Dodatni"))->cell(QStringLiteral("J88")),
              QStringLiteral("3"));
    EXPECT_EQ(wb.sheet(QStringLiteral("NT_I"))->cell(QStringLiteral("J59")), QStringLiteral("4"));
    EXPECT_EQ(wb.sheet(QStringLiteral("NT_D"))->cell(QStringLiteral("I53")), QStringLiteral("5"));
    EXPECT_EQ(wb.sheet(QStringLiteral("NT_D"))->cell(QStringLiteral("H53")), QStringLiteral("N7"));

    // The general data by the map: C4 and F4 lose a final "." and other
    // cells keep it; texts are trimmed.
    const sheets::ReadSheet* ref = wb.sheet(QStringLiteral("RefStr"));
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->cell(QStringLiteral("C4")), QStringLiteral("01.01.2024"));
    EXPECT_EQ(ref->cell(QStringLiteral("F4")), QStringLiteral("31.12.2024"));
    EXPECT_EQ(ref->cell(QStringLiteral("C21")), QStringLiteral("Kovač d.o.o."));
    EXPECT_EQ(ref->cell(QStringLiteral("C60")), QStringLiteral("28.02.2025."));
    EXPECT_EQ(ref->cell(QStringLiteral("C22")), QString());
    // Nothing of the template is left in the tables folder.
    EXPECT_FALSE(nekiPredlozakNaDisku());
}

TEST(FinaIzvoz, NoItemCheckedGivesTheTemplateUnchanged) {
    Gfi g;
    popuniPrimjer(g);
    FinaIzbor nista;
    for (int i = 0; i < 6; ++i) nista.postavi(i, false);
    Izvoz iz;
    iz.pokreni(g, nista);
    // The template goes through the same reader as the export, so a difference between the lists
    // comes from the content. The file must be closed first, as buffered bytes may not be on disk
    // yet.
    const QString predlozak = iz.dir.filePath(QStringLiteral("predlozak.xlsx"));
    QFile f(predlozak);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(predlozakIzTablica());
    f.close();
    const QStringList ocekivano = sveCelije(sheets::Workbook::read(predlozak));
    // Keeps two empty lists from passing as equal.
    EXPECT_GT(ocekivano.size(), 500);
    EXPECT_EQ(sveCelije(sheets::Workbook::read(iz.put)), ocekivano);
}

TEST(FinaIzvoz, CancelLeavesNoFileAnywhere) {
    Gfi g;
    popuniPrimjer(g);
    Izvoz iz;
    // No value means the dialog was cancelled, which gives an empty path and no error. An empty
    // name is another matter and ends in a message, as the failure cases show.
    iz.izvor.dijalog = [](const QString&) -> std::optional<QString> { return std::nullopt; };
    EXPECT_EQ(iz.pokreni(g), QString());
    EXPECT_TRUE(QDir(iz.dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(nekiPredlozakNaDisku());
}

TEST(FinaIzvoz, EachFailureShowsItsNumber) {
    struct Slucaj {
        const char* naziv;
        // Spoils one thing after the usual data are in place. The steps before it run normally, so
        // the expected number also shows that the export got that far.
        std::function<void(Gfi&, Izvoz&, FinaIzbor&)> pripremi;
        const char* pocetak;
    };
    const Slucaj slucajevi[] = {
        {"nema predloška",
         [](Gfi&, Izvoz& i, FinaIzbor&) {
             i.izvor.predlozak = []() -> QByteArray {
                 throw Error(QStringLiteral("nema fc501.xlsx"));
             };
         },
         "Greška broj #11\nnema fc501.xlsx"},
        {"kraj razdoblja nije datum",
         [](Gfi& g, Izvoz&, FinaIzbor&) { g.g(TsReferentna).setCell(1, 3, QStringLiteral("3x")); },
         "Greška broj #12\n"},
        {"dijalog",
         [](Gfi&, Izvoz& i, FinaIzbor&) {
             i.izvor.dijalog = [](const QString&) -> std::optional<QString> {
                 throw Error(QStringLiteral("dijalog"));
             };
         },
         "Greška broj #13\ndijalog"},
        {"prazno ime",
         [](Gfi&, Izvoz& i, FinaIzbor&) {
             i.izvor.dijalog = [](const QString&) -> std::optional<QString> { return QString(); };
         },
         "Nije upisano ime dokumenta (File name)."},
        {"predložak nije radna knjiga",
         [](Gfi&, Izvoz& i, FinaIzbor&) {
             i.izvor.predlozak = [] { return QByteArray("PK nije zip"); };
         },
         "Greška broj #14\n"},
        {"mapa ne postoji",
         [](Gfi&, Izvoz& i, FinaIzbor&) {
             i.put = i.dir.filePath(QStringLiteral("nema/izvoz.xlsx"));
         },
         "Greška br. #15.\n"},
        {"loša karta općih podataka",
         [](Gfi&, Izvoz& i, FinaIzbor&) {
             i.izvor.mapaOpcih = [] { return QStringList{QStringLiteral("R15C3")}; };
         },
         "Greška br. #16.\n"},
        {"bilanca",
         [](Gfi& g, Izvoz&, FinaIzbor&) { g.g(TsPodBil).setCell(6, 20, QStringLiteral("1a2")); },
         "Greška br. #17.\n"},
        {"rdg",
         [](Gfi& g, Izvoz&, FinaIzbor&) { g.g(TsPodRdg).setCell(6, 3, QStringLiteral("1a2")); },
         "Greška br. #18.\n"},
        {"dop",
         [](Gfi& g, Izvoz&, FinaIzbor&) { g.g(TsPodDop).setCell(3, 3, QStringLiteral("1a2")); },
         "Greška br. #19.\n"},
        {"nti",
         [](Gfi& g, Izvoz&, FinaIzbor&) { g.g(TsPodNti).setCell(5, 3, QStringLiteral("1a2")); },
         "Greška br. #20.\n"},
        {"ntd",
         [](Gfi& g, Izvoz&, FinaIzbor&) { g.g(TsPodNtd).setCell(5, 3, QStringLiteral("1a2")); },
         "Greška br. #21.\n"},
        {"nema lista RefStr",
         [](Gfi&, Izvoz& i, FinaIzbor& izbor) {
             const QString put = i.dir.filePath(QStringLiteral("jedan.xlsx"));
             // The workbook has Bilanca as its one sheet and item 1, POD-BIL, is the one left
             // checked, so the writer of that page finds its sheet and the run gets past #17.
             sheets::Sheet s;
             s.name = QStringLiteral("Bilanca");
             s.rows = {{QStringLiteral("x")}};
             sheets::writeXlsx(put, s);
             const QByteArray b = bajtovi(put);
             QFile::remove(put);
             i.izvor.predlozak = [b] { return b; };
             for (int k = 0; k < 6; ++k) izbor.postavi(k, k == 1);
         },
         "Greška br. #23.\n"},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.naziv);
        // Fresh pages and a fresh folder keep the cases apart. The text streamed after the check
        // runs the export a second time, but only when the check has failed.
        Gfi g;
        popuniPrimjer(g);
        Izvoz iz;
        FinaIzbor izbor;
        s.pripremi(g, iz, izbor);
        EXPECT_TRUE(iz.greska(g, izbor).startsWith(QString::fromUtf8(s.pocetak)))
            << iz.greska(g, izbor).toStdString();
    }
}

TEST(FinaIzvoz, AFailingWriterLeavesTheFileAsTheUnchangedTemplate) {
    Gfi g;
    popuniPrimjer(g);
    g.g(TsPodRdg).setCell(6, 3, QStringLiteral("1a2"));
    Izvoz iz;
    EXPECT_TRUE(iz.greska(g).startsWith(QStringLiteral("Greška br. #18.")));
    // The file is there and opens although the export failed at RDG, after the balance sheet's
    // turn. I16 would hold 1234,56 and C21 the trimmed name if pages were saved one by one, so the
    // filled workbook may be saved only once the writers have all succeeded.
    const sheets::Workbook wb = sheets::Workbook::read(iz.put);
    EXPECT_EQ(wb.sheet(QStringLiteral("Bilanca"))->cell(QStringLiteral("I16")), QString());
    EXPECT_EQ(wb.sheet(QStringLiteral("RefStr"))->cell(QStringLiteral("C21")), QString());
}

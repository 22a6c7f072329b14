#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "../../../../../../tests/platform/report/sample_report.h"
#include "forms/gfi/gfi_pod/gfi_izvjestaji.h"
#include "forms/gfi/gfi_pod/gfi_pod.h"
#include "platform/report/report.h"
#include "platform/report/ui/render.h"

using namespace veltrano;
using namespace veltrano::gfi;

namespace {

// A statement of 2024 whose dates its print needs.
struct Izvjestaj {
    ControlRegistry kontrole;
    GfiPod motor{kontrole};
    IspisGfi ispis{motor};
    Grid& ref = motor.sg_referentna().grid();
    Izvjestaj() {
        ref.setCell(1, 2, QStringLiteral("01.01.2024"));
        ref.setCell(1, 3, QStringLiteral("31.12.2024"));
        ref.setCell(1, 54, QStringLiteral("28.02.2025"));
    }
};

}  // namespace

// The PDFs of the statements as the renderer draws them, read back by poppler.
TEST(GfiIspisPdf, EveryStatementPrintsInEachLanguage) {
    Izvjestaj iz;
    GfiPod& motor = iz.motor;
    IspisGfi& ispis = iz.ispis;
    Grid& ref = iz.ref;
    ref.setCell(1, 12, QStringLiteral("12345678903"));
    ref.setCell(1, 15, QStringLiteral("Žitnjak d.o.o."));
    ref.setCell(1, 55, QStringLiteral("Osijek"));
    motor.sg_bil().grid().setCell(6, 6, QStringLiteral("4.321,09"));
    motor.sg_rdg().grid().setCell(7, 4, QStringLiteral("1.111,11"));
    motor.sg_pod_dop().grid().setCell(4, 3, QStringLiteral("2.222,22"));
    motor.sg_pod_nti().grid().setCell(6, 3, QStringLiteral("3.333,33"));
    motor.sg_pod_ntd().grid().setCell(6, 3, QStringLiteral("5.555,55"));
    struct {
        int stranica;
        const char* iznos;
        const char* naslov[3];
        const char* obrazac[3];
    } const listovi[] = {
        {TsPodBil,
         "4.321,09",
         {"Bilanca", "Balance Sheet", "Bilanz"},
         {"Obrazac POD-BIL", "Form POD-BIL", "Formular POD-BIL"}},
        {TsPodRdg,
         "1.111,11",
         {"Račun dobiti i gubitka", "Profit and Loss Account", "Gewinn- und Verlustrechnung"},
         {"Obrazac POD-RDG", "Form POD-RDG", "Formular POD-RDG"}},
        {TsPodDop,
         "2.222,22",
         {"Dodatni podaci", "Dodatni podaci", "Dodatni podaci"},
         {"Obrazac POD-DOP", "Obrazac POD-DOP", "Obrazac POD-DOP"}},
        {TsPodNti,
         "3.333,33",
         {"Izvještaj o novčanom tijeku - Indirektna metoda",
          "Statement of Cash Flows - Indirect Method", "Kapitalflussrechnung - Indirekte Methode"},
         {"Obrazac POD-NTI", "Form POD-NTI", "Formular POD-NTI"}},
        {TsPodNtd,
         "5.555,55",
         {"Izvještaj o novčanom tijeku - Direktna metoda",
          "Statement of Cash Flows - Direct Method", "Kapitalflussrechnung - Direkte Methode"},
         {"Obrazac POD-NTD", "Form POD-NTD", "Formular POD-NTD"}},
    };
    const char* oznake[3][3] = {{"Naziv obveznika", "Naziv pozicije", "31. prosinca 2024."},
                                {"Enterpreneur", "Position", "December 31, 2024"},
                                {"Unternehmen", "Beschreibung", "31. Dezember 2024"}};
    QTemporaryDir mapa;
    for (int j = 0; j < 3; ++j) {
        motor.cb_jezikChange(Hrvatski + j, TsReferentna);
        for (const auto& l : listovi) {
            const QString pdf =
                mapa.filePath(QStringLiteral("list%1_jezik%2.pdf").arg(l.stranica).arg(j));
            report::Report& r = ispis.izvjestaj(l.stranica);
            report::writePdf(r, pdf);
            ASSERT_TRUE(QFileInfo::exists(pdf));
            // poppler reads the ligatures "fi" and "fl" as single letters.
            const QString tekst =
                sample::pdfText(pdf).normalized(QString::NormalizationForm_KC).simplified();
            const int jl = l.stranica == TsPodDop ? 0 : j;
            for (const char* t : {l.naslov[j], l.obrazac[j], oznake[jl][0], oznake[jl][1],
                                  oznake[jl][2], l.iznos, "Žitnjak d.o.o.", "12345678903"})
                EXPECT_TRUE(tekst.contains(QString::fromUtf8(t)))
                    << l.stranica << "/" << j << ": " << t << "\n"
                    << tekst.left(800).toStdString();
            EXPECT_TRUE(r.subReport(r.subReports().front().name)->pipeline->fileName().isEmpty())
                << "the print file outlived the print";
        }
    }
}

// A typed whole number prints as the computed amounts do.
TEST(GfiIspisPdf, ATypedAmountPrintsInTheDisplayStyle) {
    Izvjestaj iz;
    SheetGrid& rdg = iz.motor.listStranice(TsPodRdg);
    int red = 3;
    while (red < rdg.grid().rowCount() && !rdg.format(6, red).canEdit) ++red;
    ASSERT_LT(red, rdg.grid().rowCount());
    rdg.editCell(6, red, QStringLiteral("150000"));
    rdg.editCell(7, red, QStringLiteral("2500.5"));
    EXPECT_EQ(rdg.grid().cell(7, red), QStringLiteral("2500,5"));
    QTemporaryDir mapa;
    const QString pdf = mapa.filePath(QStringLiteral("rdg.pdf"));
    report::writePdf(iz.ispis.izvjestaj(TsPodRdg), pdf);
    const QString tekst = sample::pdfText(pdf).simplified();
    EXPECT_TRUE(tekst.contains(QStringLiteral("150.000,00"))) << tekst.left(2000).toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("2.500,50"))) << tekst.left(2000).toStdString();
    EXPECT_FALSE(tekst.contains(QStringLiteral("150000"))) << tekst.left(2000).toStdString();
}

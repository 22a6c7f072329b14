#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../erv_okolina.h"
#include "forms/books/erv/erv_ispis.h"
#include "platform/report/report.h"
#include "platform/report/ui/render.h"
#include "sample_report.h"

using namespace veltrano;
using namespace veltrano::erv;
using namespace veltrano::erv::test;

namespace {

using S = QString;

QString uPdf(report::Report& r, const QTemporaryDir& mapa, const QString& ime) {
    const QString put = mapa.filePath(ime + S(".pdf"));
    report::writePdf(r, put);
    return sample::pdfText(put);
}

// The three printouts of August 2010 written to PDF and read back as a
// reader of the file sees them.
TEST_F(MjesecErv, TheThreePrintoutsReadBackFromTheirPdfs) {
    spremiKolovoz();
    QTemporaryDir mapa;
    IspisErv ispis(*m);

    m->sg_radnici().setCell(5, 1, S("12345678903"));
    m->sg_radnici().setCurrentCell(3, 1);
    const QString radnik = uPdf(ispis.rp_radnik(), mapa, S("radnik")).simplified();
    for (const char* t : {"Alfa d.o.o.", "Šarić, Ana", "OIB", "12345678903", "Razlog prestanka"})
        EXPECT_TRUE(radnik.contains(S::fromUtf8(t))) << t << "\n" << radnik.toStdString();

    m->oznaci(m->cvorRadnika(S("1001")));
    m->kal_od().setDay(QDate(2010, 8, 2));
    m->bt_filtrirajClick();
    ASSERT_TRUE(m->otvorena());
    const QString evidencija = uPdf(ispis.rp_evidencija(), mapa, S("evidencija"));
    const QString e = evidencija.simplified();
    for (const char* t : {"Radnik: Ana Šarić", "8./2010.", "Dnevno radno vrijeme", "Bolovanje",
                          "Odgovorna osoba", "Potpis radnika", "M.P"})
        EXPECT_TRUE(e.contains(S::fromUtf8(t))) << t << "\n" << e.toStdString();
    // The Sunday holiday's line: its number and label, drawn white on grey.
    EXPECT_TRUE(e.contains(S("15 ned"))) << e.toStdString();
    // The "Ukupno:" line: the regular hours, the holiday's and the sick leave.
    const QString ukupno = evidencija.section(S("Ukupno:"), 1).section(u'\n', 0, 0).simplified();
    EXPECT_EQ(ukupno, S("168 2 7,5 7,5 168")) << evidencija.toStdString();

    ASSERT_TRUE(m->bt_ukupnoClick());
    for (const bool potpis : {true, false}) {
        ispis.postaviPotpis(potpis);
        const QString u = uPdf(ispis.rp_ukupno(), mapa, S("ukupno")).simplified();
        for (const char* t : {"Alfa d.o.o.", "8./2010.", "Ana Šarić", "Ivo Čop", "Eva Kraj", "168",
                              "7,5", "4,25", "Bolovanje"})
            EXPECT_TRUE(u.contains(S::fromUtf8(t))) << t << "\n" << u.toStdString();
        EXPECT_EQ(u.count(S("Potpis radnika")), potpis ? 3 : 0) << u.toStdString();
    }
}

}  // namespace

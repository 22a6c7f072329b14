#include "forms/gfi/gfi_pod/gfi_uvoz_listova.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/tablice/gfi_uvoz.h"
#include "forms/gfi/gfi_pod/bilanca.h"
#include "forms/gfi/gfi_pod/gfi_pod.h"
#include "forms/gfi/gfi_pod/pod_dop.h"
#include "forms/gfi/gfi_pod/pod_nt.h"
#include "forms/gfi/gfi_pod/rdg.h"
#include "mape_knjiga.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/text/text.h"

using namespace veltrano;
using namespace veltrano::gfi;

namespace {

struct Gfi {
    ControlRegistry kontrole;
    GfiPod motor{kontrole};
    Grid& bil() { return motor.sg_bil().grid(); }
    Grid& rdg() { return motor.sg_rdg().grid(); }
    QStringList stanje() {
        QStringList out;
        for (SheetGrid* s : {&motor.sg_referentna(), &motor.sg_bil(), &motor.sg_rdg(),
                             &motor.sg_pod_dop(), &motor.sg_pod_nti(), &motor.sg_pod_ntd()})
            for (int r = 0; r < s->grid().rowCount(); ++r) out << s->grid().rowCells(r).join(u'|');
        return out;
    }
};

void napisi(const QString& put, const QByteArray& b) {
    QFile f(put);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// Maps of one item per statement, each in the same row of the text layout
// "v.10z" and of the window's layout 18.
void maleMape(const QString& clan, Grid& g) {
    g.setColCount(10);
    g.setRowCount(2);
    g.setCell(2, 0, QStringLiteral("Kljuc"));
    g.setCell(7, 0, QStringLiteral("v.18z/v.16z/"));
    g.setCell(8, 0, QStringLiteral("v.10z/"));
    const int red = clan == u"RDG.txt" ? 4 : clan == u"OPci.txt" ? 15 : 6;
    g.setCell(2, 1, QStringLiteral("stavka"));
    g.setCell(7, 1, QString::number(red));
    g.setCell(8, 1, QString::number(red));
}

class StarijiOblici : public ::testing::Test {
protected:
    void TearDown() override { gfiUvoz().zamijeniMape(mapeIzArhive()); }
    QString put(const char* ime) { return dir.filePath(QString::fromLatin1(ime)); }
    QTemporaryDir dir;
};

}  // namespace

// A "v.10z" document opens into the sheets of the current layout, and the
// P&L's sums follow its amounts.
TEST_F(StarijiOblici, ATextDocumentOf2010OpensIntoTheSheetsWithTheSumsRecomputed) {
    gfiUvoz().zamijeniMape(maleMape);
    napisi(put("stari.gfi"),
           "11\r\nsg_rdg/130/6/4/400,00\r\nsg_rdg/130/7/4/500,00\r\n"
           "sg_bil/004/6/6/1.000,00\r\nsg_referentna/0/1/15/Stara d.o.o.\r\n");
    Gfi f;
    otvori_gfi_pod_2012(f.motor, put("stari.gfi"), true);
    EXPECT_EQ(f.motor.sg_referentna().grid().cell(1, 15), QStringLiteral("Stara d.o.o."));
    // The balance sheet's detail line, its section sum and its total.
    EXPECT_EQ(f.bil().cell(6, 6), QStringLiteral("1.000,00"));
    EXPECT_EQ(f.bil().cell(6, 5), QStringLiteral("1.000,00"));
    EXPECT_EQ(f.bil().cell(6, 67), QStringLiteral("1.000,00"));
    EXPECT_EQ(f.rdg().cell(6, 4), QStringLiteral("400,00"));
    EXPECT_EQ(f.rdg().cell(7, 4), QStringLiteral("500,00"));
    // POSLOVNI PRIHODI (AOP 129 to 133) of both years.
    EXPECT_EQ(f.rdg().cell(6, 2), QStringLiteral("400,00"));
    EXPECT_EQ(f.rdg().cell(7, 2), QStringLiteral("500,00"));
}

// The program's own maps carry layout 16 for the additional data and the
// cash flows: a document of only those (its first record of layout 16)
// reopens with its values.
TEST_F(StarijiOblici, ADocumentOfLayout16ReopensWithTheProgramsMaps) {
    GfiZapis dop{QStringLiteral("sg_pod_dop"), 16, {}, QStringLiteral("3"),
                 QStringLiteral("4"),          {}, 3};
    GfiZapis nti{QStringLiteral("sg_pod_nti"),
                 16,
                 QStringLiteral("001"),
                 QStringLiteral("1,00"),
                 QStringLiteral("2,00"),
                 {},
                 3};
    napisi(put("v16.gfi"), zapisUBajtove(dop) + zapisUBajtove(nti));
    Gfi f;
    otvori_gfi_pod_2012(f.motor, put("v16.gfi"), true);
    EXPECT_EQ(f.motor.sg_pod_dop().grid().cell(3, 3), QStringLiteral("3"));
    EXPECT_EQ(f.motor.sg_pod_dop().grid().cell(4, 3), QStringLiteral("4"));
    EXPECT_EQ(f.motor.sg_pod_nti().grid().cell(5, 3), QStringLiteral("1,00"));
    EXPECT_EQ(f.motor.sg_pod_nti().grid().cell(6, 3), QStringLiteral("2,00"));
}

// Where the maps have no column for the document's layout, the window shows
// the engine's message and keeps its sheets as they were.
TEST_F(StarijiOblici, ALayoutTheMapsLackIsRefusedAndTheSheetsStay) {
    napisi(put("stari.gfi"), "11\r\nsg_rdg/130/7/4/500,00\r\n");
    Gfi f;
    f.rdg().setCell(7, 4, QStringLiteral("1,00"));
    const QStringList prije = f.stanje();
    try {
        otvori_gfi_pod_2012(f.motor, put("stari.gfi"), true);
        ADD_FAILURE() << "no message";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("Program ne može otvoriti ovu verziju dokumenta.")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("verzije v.10z za: RDG")))
            << e.message().toStdString();
    }
    EXPECT_EQ(f.stanje(), prije);
}

using uzorci::knjiga;
using uzorci::mapeKnjiga;

// Each shape of the agency's workbook opens into the window's sheets, cell
// by cell as the same figures typed in and summed, and nothing else changes.
TEST_F(StarijiOblici, EachShapeOfTheAgencysWorkbookOpensIntoTheSheets) {
    gfiUvoz().zamijeniMape(mapeKnjiga);
    Gfi ocekivano;
    GFI_POD_ISPRAZNI(ocekivano.motor);
    const auto upisi = [](Grid& g, int red, std::initializer_list<std::pair<int, const char*>> c) {
        for (const auto& [stupac, tekst] : c) g.setCell(stupac, red, QString::fromUtf8(tekst));
    };
    upisi(ocekivano.motor.sg_referentna().grid(), 15, {{1, "Firma iz Excela d.o.o."}});
    upisi(ocekivano.motor.sg_referentna().grid(), 16, {{1, "Split"}});
    upisi(ocekivano.bil(), 6, {{4, "1"}, {5, "1000,5"}, {6, "2000"}});
    upisi(ocekivano.bil(), 7, {{5, "5000"}, {6, "6000"}});
    upisi(ocekivano.rdg(), 4, {{6, "700"}, {7, "800"}});
    upisi(ocekivano.motor.sg_pod_dop().grid(), 3, {{3, "3"}, {4, "4"}});
    upisi(ocekivano.motor.sg_pod_nti().grid(), 3, {{5, "11,25"}, {6, "12"}});
    upisi(ocekivano.motor.sg_pod_ntd().grid(), 3, {{4, "bilj."}, {5, "13"}});
    Zbrojevi_bil(ocekivano.motor.sg_bil());
    Izracun_4(ocekivano.motor.sg_rdg());
    Izracun_5(ocekivano.motor.sg_rdg());
    Zbrojevi_dop(ocekivano.motor.sg_pod_dop());
    Zbrojevi_nti(ocekivano.motor.sg_pod_nti());
    Zbrojevi_ntd(ocekivano.motor.sg_pod_ntd());
    for (const char* ime : {"gfi_pod_2013.xls", "gfi_pod_2013.xlsx", "gfi_pod_3.xls",
                            "gfi_pod_3.xlsx", "gfi_pod_naslovna.xls", "gfi_pod_naslovna.xlsx"}) {
        Gfi f;
        const qsizetype poruka = gfiUvoz().poruke().size();
        otvori_gfi_pod_2012(f.motor, knjiga(ime), true);
        EXPECT_EQ(gfiUvoz().poruke().mid(poruka), QStringList()) << ime;
        const QStringList ima = f.stanje(), treba = ocekivano.stanje();
        for (qsizetype i = 0; i < treba.size(); ++i)
            EXPECT_EQ(ima.value(i), treba[i]) << ime << ", row " << i;
    }
}

// A workbook whose version the maps lack, one of no known version and one
// that is no GFI-POD workbook load nothing: the window keeps its sheets.
TEST_F(StarijiOblici, AWorkbookTheProgramCannotReadLeavesTheSheets) {
    gfiUvoz().zamijeniMape(mapeKnjiga);
    struct Slucaj {
        const char* ime;
        const char* poruka;
    };
    for (const Slucaj& s :
         {Slucaj{"gfi_pod_2009.xls", "Program ne podržava uvoz iz 2009 GFI-POD.xls dokumenta."},
          Slucaj{"gfi_pod_naslovna_bez_verzije.xls", "bez oznake verzije"},
          Slucaj{"gfi_pod_bez_upute.xls", "Krivi dokument."}}) {
        Gfi f;
        f.rdg().setCell(7, 4, QStringLiteral("1,00"));
        const QStringList prije = f.stanje();
        try {
            otvori_gfi_pod_2012(f.motor, knjiga(s.ime), true);
            ADD_FAILURE() << s.ime << ": no message";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(s.poruka)))
                << e.message().toStdString();
        }
        EXPECT_EQ(f.stanje(), prije) << s.ime;
    }
}

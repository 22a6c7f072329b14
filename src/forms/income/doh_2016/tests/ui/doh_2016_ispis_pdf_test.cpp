#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "forms/income/doh_2016/doh_2016.h"
#include "forms/income/doh_2016/doh_2016_ispis.h"
#include "platform/controls/controls.h"
#include "platform/report/report.h"
#include "platform/report/ui/render.h"
#include "sample_report.h"

using namespace veltrano;
using namespace veltrano::doh2016;

namespace {

using S = QString;

int brojStranica(const QString& procitano) {
    return static_cast<int>(procitano.count(u'\f')) + (procitano.endsWith(u'\f') ? 0 : 1);
}

struct Vrsta_ {
    Vrsta vrsta;
    int stranica;
    int listova;
    QStringList ocekivano;
};

// A return and both sheets filled, printed to PDF and read back: the
// taxpayer and the figures as the forms print them, each kind on its own
// sheets only.
TEST(Doh2016IspisPdf, TheReturnAndBothSheetsPrintTheirTaxpayerAndFigures) {
    ControlRegistry k;
    PorDhd motor(k);
    const auto tekst = [&k](const char* ime, const char* t) {
        k.get<EditControl>(S(ime)).setText(S::fromUtf8(t));
    };
    const auto iznos = [&k](const char* ime, const char* t) {
        k.get<AmountControl>(S(ime)).setText(S(t));
    };
    tekst("DOH1_4", "Đurđa");
    tekst("DOH1_45", "Žužić");
    tekst("DOH1_46", "Ćiril");
    tekst("DOH1_6", "69435151530");
    tekst("DOH2_178", "Luka Žužić");
    tekst("DOH2_1", "sin");
    iznos("DOH3_2", "1234.56");
    iznos("DOH3_3", "234,56");
    iznos("DOH4_2", "5000");
    tekst("epom_F_2", "Šime Čavrak");
    iznos("epom_F_14", "12.345,67");
    iznos("epom_F_10", "120");
    tekst("dpom_F_5", "Šime Čavrak");
    tekst("dpom_F_2", "Lučka kapetanija Split");
    iznos("dpom_F_20", "183");

    const Vrsta_ vrste[] = {
        {Vrsta::Doh,
         0,
         9,
         {S("PRIJAVA POREZA NA DOHODAK"), S("Đurđa Žužić / Ćiril"), S("69435151530"),
          S("Luka Žužić/sin"), S("1.234,56"), S("234,56"), S("1.000,00"), S("5.000,00"),
          S("9.7.2. PREDUJAM POREZA NA DOHODAK")}},
        {Vrsta::Epom,
         kStranicaEpom,
         1,
         {S("EVIDENCIJA O PRIMICIMA"), S("Šime Čavrak"), S("12.345,67"), S("120")}},
        {Vrsta::Dpom,
         kStranicaDpom,
         1,
         {S("POTVRDA O DANIMA"), S("Šime Čavrak"), S("Lučka kapetanija Split"), S("183")}},
    };
    QTemporaryDir mapa;
    for (const Vrsta_& v : vrste) {
        auto r = izvjestajDoh2016();
        const IspisStranice ispis = ispisStranice(v.stranica);
        r->beforePrint = [&](report::Report& rp) { ispis.pripremi(rp, k); };
        const QString pdf = mapa.filePath(QStringLiteral("list_%1.pdf").arg(v.stranica));
        report::writePdf(*r, pdf);
        const QString procitano = sample::pdfText(pdf);
        EXPECT_EQ(brojStranica(procitano), v.listova) << v.stranica;
        for (const QString& t : v.ocekivano)
            EXPECT_TRUE(procitano.contains(t)) << v.stranica << " " << t.toStdString();
        // Each kind prints its own sheets only.
        EXPECT_EQ(procitano.contains(S("12.345,67")), v.vrsta == Vrsta::Epom) << v.stranica;
        EXPECT_EQ(procitano.contains(S("1.234,56")), v.vrsta == Vrsta::Doh) << v.stranica;
    }
}

}  // namespace

/*
 * Reads the VAT window from the registry of forms and checks what its eleven page descriptors say
 * about files, archive, export, checks, printing and column headings. The tests share one window,
 * which prozorPdv registers on first use and then hands out by reference. They only read the
 * descriptors, so their order doesn't matter.
 */
#include <gtest/gtest.h>

#include "common/obrazac/opis_obrasca.h"
#include "forms/vat/pdv_stranica.h"

using namespace veltrano;

namespace veltrano {
// Declared by hand because no header included here offers it; the signature and namespace must
// match the definition, or the test won't link.
void registrirajSveObrasce(RegistarObrazaca& r);
}

namespace {

// The VAT window as the build registers it: the window and its eleven pages,
// each from its own folder.
const OpisObrasca& prozorPdv() {
    // Static, because the returned reference leads into the registry and must stay valid after
    // this call. The flag keeps a later call from registering the forms a second time.
    static RegistarObrazaca r;
    static bool upisan = false;
    if (!upisan) {
        registrirajSveObrasce(r);
        upisan = true;
    }
    const OpisObrasca* o = r.obrazac(vat::kFormaPdv);
    EXPECT_NE(o, nullptr);
    return *o;
}

}  // namespace

TEST(PdvObrazac, EveryPageHasItsDocumentData) {
    const OpisObrasca& p = prozorPdv();
    EXPECT_EQ(p.imeInstance(), QStringLiteral("fr_pdv"));
    EXPECT_EQ(p.naslov, QStringLiteral("Porez na dodanu vrijednost"));
    ASSERT_EQ(p.stranice.size(), 11u);
    QStringList ekstenzije;
    for (size_t i = 0; i < p.stranice.size(); ++i) {
        const OpisStranice& s = p.stranice[i];
        // A page's place in the vector must equal its own index, since the window, the combo and
        // the document data refer to pages by that number.
        EXPECT_EQ(s.indeks, static_cast<int>(i));
        // Takes what follows the last dot of the filter: "PDA (*.pda)|*.pda" gives "pda".
        ekstenzije << s.dokument.filter.section(u'.', -1);
        EXPECT_EQ(s.dokument.forma, 20);
        EXPECT_EQ(s.dokument.tab, s.indeks);
        // Only pages 0, 1 and 4 write an archive row.
        EXPECT_EQ(!s.dokument.kodArhive.isEmpty(), s.indeks == 0 || s.indeks == 1 || s.indeks == 4)
            << s.indeks;
    }
    EXPECT_EQ(ekstenzije, QStringList({"pda", "psa", "zpa", "pka", "pdd", "pfd", "pmi", "pmu",
                                       "pkb", "ppo", "pde"}));
    EXPECT_EQ(p.stranica(0)->dokument.filter, QStringLiteral("PDA (*.pda)|*.pda"));
    const OpisStranice& s10 = *p.stranica(10);
    EXPECT_EQ(s10.dokument.filter, QStringLiteral("PDE (*.pde)|*.pde"));
    EXPECT_EQ(s10.dokument.kodListe, QStringLiteral("PDV_15"));
    EXPECT_EQ(s10.dokument.naslov, QStringLiteral("Obrazac PDV"));
    EXPECT_EQ(s10.naslov,
              QStringLiteral("Prijava poreza na dodanu vrijednost (od 1. mjeseca 2023.)"));
    EXPECT_EQ(p.stranica(1)->dokument.kodArhive, QStringLiteral("PSA"));
    // An index past the last page gives null, not an error, so callers have to test the result.
    EXPECT_EQ(p.stranica(11), nullptr);
}

TEST(PdvObrazac, ExportsChecksAndPrintsAsEachReturnHasThem) {
    const OpisObrasca& p = prozorPdv();
    // Pages 5 to 7 have no e-filing document; 0 to 4 and 9 stop at the
    // first finding, the 2023 return lists them all.
    for (const OpisStranice& s : p.stranice) {
        const int i = s.indeks;
        EXPECT_EQ(s.xml.has_value(), i != 5 && i != 6 && i != 7) << i;
        EXPECT_EQ(s.kontrola.has_value(), i <= 4 || i == 9 || i == 10) << i;
        if (s.kontrola) {
            EXPECT_EQ(s.kontrola->prikaz, i == 10 ? PrikazKontrole::Popis : PrikazKontrole::Poruke);
        }
    }
    // Page 9 carries a message to show in place of a PDF, while page 10 has a report to print.
    EXPECT_FALSE(p.stranica(9)->ispis->porukaUmjestoPdf.isEmpty());
    EXPECT_TRUE(p.stranica(10)->ispis->izvjestaj);
}

TEST(PdvObrazac, TheFormComboPairsEachPageWithItsTextInTheWindowsOrder) {
    // The Windows sorted combo passes over the hyphens and puts "_" before letters.
    EXPECT_EQ(stavkeObrazaca(prozorPdv()),
              QStringList({"PDV_2013_07\t0", "PDV_2014_01\t4", "PDV_2023\t10", "PDV-F_2023\t5",
                           "PDVK_2013\t3", "PDV-K_2014\t8", "PDV-MI\t6", "PDV-MU\t7",
                           "PDVS_2023\t1", "PPO-2013/2014\t9", "ZP_2023\t2"}));
}

TEST(PdvObrazac, APagesDocumentWritesItsFamiliesAndGrids) {
    const OpisObrasca& p = prozorPdv();
    const auto& d = p.stranica(8)->dokument.raspored;
    EXPECT_EQ(d.style(), dokument::LineStyle::RedakKosa);
    EXPECT_EQ(d.parts().size(), 3u);
    const auto& g = p.stranica(1)->dokument.raspored;
    ASSERT_EQ(g.parts().size(), 3u);
    // get_if gives null when the third part isn't a grid, which the next check turns into a
    // failure before the pointer is used.
    const auto* zbroj = std::get_if<dokument::GridPart>(&g.parts()[2]);
    ASSERT_NE(zbroj, nullptr);
    EXPECT_EQ(zbroj->name, QStringLiteral("pdvs_13_31"));
    // The totals grid is written from its first row, but only its columns 3 and 4 go into the
    // document.
    EXPECT_EQ(zbroj->firstRow, 0);
    EXPECT_EQ(zbroj->firstCol, 3);
    EXPECT_EQ(zbroj->lastCol, 4);
}

// The earlier returns head their amount columns with the currency of each
// part: 2013-07 in euros for parts I and II and kunas for part III, 2014-01
// in kunas throughout.
TEST(PdvObrazac, TheEarlierReturnsHeadTheirColumnsWithTheCurrencyOfEachPart) {
    const QString eura = QStringLiteral(" (iznos u eurima i centima)");
    const QString kuna = QStringLiteral(" (iznos u kunama i lipama)");
    // A row names the page, the caption of a panel and the headings expected there. The tax column
    // also shows the rates, where 10% in the first return becomes 13% in the second.
    const struct {
        int stranica;
        const char* cvor;
        QStringList stupci;
    } slucajevi[] = {
        {0, "I. dio", {"VRIJEDNOST" + eura}},
        {0, "II. dio", {"VRIJEDNOST" + eura, "PDV PO STOPI 5%, 10% i 25%" + eura}},
        {0, "III. dio", {"VRIJEDNOST" + kuna, "PRETPOREZ" + kuna}},
        {4, "I. dio", {"VRIJEDNOST" + kuna}},
        {4, "II. dio", {"VRIJEDNOST" + kuna, "PDV PO STOPI 5%, 13% i 25%" + kuna}},
        {4, "III. dio", {"VRIJEDNOST" + kuna, "PRETPOREZ" + kuna}},
    };
    for (const auto& c : slucajevi) {
        const OpisStranice* s = prozorPdv().stranica(c.stranica);
        ASSERT_NE(s, nullptr);
        // Stays null when no panel has the caption, so a renamed panel fails the test and isn't
        // passed over.
        const PanelStranice* panel = nullptr;
        for (const PanelStranice& p : s->paneli)
            if (p.cvor == QLatin1String(c.cvor)) panel = &p;
        ASSERT_NE(panel, nullptr) << c.stranica << " " << c.cvor;
        ASSERT_FALSE(panel->blokovi.empty());
        // Only the first block of the panel is compared, as that is the one that carries the
        // headings.
        EXPECT_EQ(panel->blokovi.front().stupci, c.stupci) << c.stranica << " " << c.cvor;
    }
}

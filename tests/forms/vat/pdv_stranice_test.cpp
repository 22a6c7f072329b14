/*
 * Checks the table of the eleven VAT pages directly, without a window or registry: the data of
 * each page, the lookups by index, the combo items and the document layout.
 */
#include "forms/vat/pdv_stranice.h"

#include <gtest/gtest.h>

#include "platform/base/error.h"

using namespace veltrano;
using namespace veltrano::vat;

TEST(PdvStranice, EveryPageHasItsDocumentData) {
    const auto& s = StranicePdv();
    ASSERT_EQ(s.size(), 11u);
    // The index must equal the position.
    for (size_t i = 0; i < s.size(); ++i) EXPECT_EQ(s[i].indeks, static_cast<int>(i));
    EXPECT_EQ(s[0].filter(), QStringLiteral("PDA (*.pda)|*.pda"));
    EXPECT_EQ(s[10].filter(), QStringLiteral("PDE (*.pde)|*.pde"));
    EXPECT_EQ(s[10].kodListe, QStringLiteral("PDV_15"));
    EXPECT_EQ(s[10].naslovDokumenta, QStringLiteral("Obrazac PDV"));
    EXPECT_EQ(s[10].naslov,
              QStringLiteral("Prijava poreza na dodanu vrijednost (od 1. mjeseca 2023.)"));
    // Only pages 0, 1 and 4 write an archive row.
    for (const StranicaPdv& p : s)
        EXPECT_EQ(p.arhiva.has_value(), p.indeks == 0 || p.indeks == 1 || p.indeks == 4)
            << p.indeks;
    EXPECT_EQ(s[1].arhiva->kod, QStringLiteral("PSA"));
    EXPECT_EQ(KodListePdv(10), QStringLiteral("PDV_15"));
    // An unknown page gets the code "PDV_13" as a fallback, whereas asking for the page itself, as
    // below, throws.
    EXPECT_EQ(KodListePdv(11), QStringLiteral("PDV_13"));
    EXPECT_THROW(StranicaPdvIndeksa(11), Error);
    EXPECT_EQ(EkstenzijePdv(), QStringList({"pda", "psa", "zpa", "pka", "pdd", "pfd", "pmi", "pmu",
                                            "pkb", "ppo", "pde"}));
}

TEST(PdvStranice, TheFormComboPairsEachPageWithItsText) {
    const QStringList stavke = StavkeObrazacaPdv();
    ASSERT_EQ(stavke.size(), 11);
    EXPECT_EQ(stavke.first(), QStringLiteral("PDV_2013_07\t0"));
    EXPECT_TRUE(stavke.contains(QStringLiteral("PDV_2023\t10")));
    QList<int> stranice;
    // The number after the tab is the page index. The items aren't in page order, so the numbers
    // are sorted first; equality with 0 to 10 then shows that no page is left out or listed twice.
    for (const QString& s : stavke) stranice << s.section(u'\t', 1).toInt();
    std::sort(stranice.begin(), stranice.end());
    EXPECT_EQ(stranice, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(PdvStranice, APagesDocumentWritesItsFamiliesAndGrids) {
    const auto d = StranicaPdvIndeksa(8).dokument();
    EXPECT_EQ(d.style(), dokument::LineStyle::RedakKosa);
    // Page 8 writes three parts in the slash line style.
    EXPECT_EQ(d.parts().size(), 3u);
    const auto g = StranicaPdvIndeksa(1).dokument();
    ASSERT_EQ(g.parts().size(), 3u);
    // The third part must be a grid; otherwise the pointer is null and the test stops here.
    const auto* zbroj = std::get_if<dokument::GridPart>(&g.parts()[2]);
    ASSERT_NE(zbroj, nullptr);
    EXPECT_EQ(zbroj->name, QStringLiteral("pdvs_13_31"));
    EXPECT_EQ(zbroj->firstRow, 0);
    // Of the totals grid only columns 3 and 4 are written, starting with row 0.
    EXPECT_EQ(zbroj->firstCol, 3);
    EXPECT_EQ(zbroj->lastCol, 4);
}

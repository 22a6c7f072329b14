/*
 * Checks how pages and windows, registered separately under a form number, are joined into one
 * form description, and what is then derived from the joined pages. The combo box entries come
 * from the page texts, and the list of document extensions from the page filters. Each test builds
 * its own registry or description, so the tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "common/obrazac/opis_obrasca.h"
#include "common/obrazac/otvaranje.h"
#include "platform/base/error.h"

using namespace veltrano;

namespace {
// Sets only the index and the combo text; a test that needs a filter sets it on the returned page.
OpisStranice stranica(int indeks, const char* stavka = "") {
    OpisStranice s;
    s.indeks = indeks;
    s.stavkaObrasca = QString::fromUtf8(stavka);
    return s;
}
}  // namespace

TEST(RegistarObrazaca, PagesJoinTheirWindowInOrderOfTheirIndexes) {
    RegistarObrazaca r;
    r.dodajStranicu(20, stranica(10));
    // Page 10 goes in before page 0, and page 4 arrives with the window, so the order 0, 4, 10 can
    // only come from sorting by index.
    r.dodajStranicu(20, stranica(0));
    OpisObrasca prozor;
    prozor.forma = 20;
    prozor.naslov = QStringLiteral("Porez na dodanu vrijednost");
    prozor.stranice.push_back(stranica(4));
    r.dodajProzor(prozor);
    const OpisObrasca* o = r.obrazac(20);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->naslov, QStringLiteral("Porez na dodanu vrijednost"));
    EXPECT_EQ(o->imeInstance(), QStringLiteral("fr_pdv"));  // from the catalogue's window table
    ASSERT_EQ(o->stranice.size(), 3u);
    EXPECT_EQ(o->stranice[0].indeks, 0);
    EXPECT_EQ(o->stranice[2].indeks, 10);
    // Each page's document knows its window and page for the archive row.
    EXPECT_EQ(o->stranica(4)->dokument.forma, 20);
    EXPECT_EQ(o->stranica(4)->dokument.tab, 4);
    EXPECT_EQ(r.obrazac(21), nullptr);
}

TEST(RegistarObrazaca, APageOrAWindowRegisteredTwiceIsAnError) {
    RegistarObrazaca r;
    r.dodajStranicu(20, stranica(1));
    EXPECT_THROW(r.dodajStranicu(20, stranica(1)), Error);
    OpisObrasca prozor;
    prozor.forma = 20;
    prozor.naslov = QStringLiteral("PDV");
    r.dodajProzor(prozor);
    EXPECT_THROW(r.dodajProzor(prozor), Error);
    // A window keeps its place as others register.
    const OpisObrasca* prvi = r.obrazac(20);
    // Nineteen more forms are added after the pointer was taken; storage that moves its elements
    // as it grows would break the comparison below.
    for (int f = 1; f <= 19; ++f) r.dodajStranicu(f, stranica(0));
    EXPECT_EQ(r.obrazac(20), prvi);
}

TEST(RegistarObrazaca, TheFormComboSortsAsTheWindowsComboDoes) {
    OpisObrasca o;
    // Page 4 has no text and gets no entry. "PDV-A1" sorts as "PDVA1", so it follows "PDVA"; the
    // number after the tab is the page index.
    for (const auto& [i, t] : std::vector<std::pair<int, const char*>>{
             {0, "PDV-MU"}, {1, "pdv_2023"}, {2, "PDV2"}, {3, "PDVA"}, {4, ""}, {5, "PDV-A1"}})
        o.stranice.push_back(stranica(i, t));
    // Marks, then digits, then letters; hyphens count for nothing, case neither.
    EXPECT_EQ(stavkeObrazaca(o),
              QStringList({"pdv_2023\t1", "PDV2\t2", "PDVA\t3", "PDV-A1\t5", "PDV-MU\t0"}));
}

TEST(RegistarObrazaca, TheDocumentExtensionsComeFromEveryPagesFilter) {
    RegistarObrazaca r;
    OpisStranice pde = stranica(0);
    pde.dokument.filter = QStringLiteral("PDE (*.pde)|*.pde");
    OpisStranice dvije = stranica(1);
    // The patterns count, not the labels: "*.PDB;*.txt" gives "pdb" and "txt" in small letters,
    // and "*.*" gives nothing.
    dvije.dokument.filter = QStringLiteral("PDB (*.pdb)|*.PDB;*.txt|Svi|*.*");
    OpisStranice ista = stranica(2);
    ista.dokument.filter = QStringLiteral("PDE (*.pde)|*.pde");
    r.dodajStranicu(20, pde);
    r.dodajStranicu(20, dvije);
    r.dodajStranicu(20, ista);
    OpisObrasca gfi;
    gfi.forma = 4;
    OpisStranice g = stranica(0);
    g.dokument.filter = QStringLiteral("GFI (*.gfi)|*.gfi");
    gfi.stranice.push_back(g);
    // Form 4 is registered after form 20 and its extension is expected last, so the order is not
    // that of the form numbers.
    r.dodajProzor(gfi);
    EXPECT_EQ(ekstenzijeDokumenata(r), (QStringList{QStringLiteral("pde"), QStringLiteral("pdb"),
                                                    QStringLiteral("txt"), QStringLiteral("gfi")}));
}

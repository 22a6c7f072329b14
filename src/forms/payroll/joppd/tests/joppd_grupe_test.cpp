/*
 * Checks which groups admit a page B line, judged by its payee code, receipt code, submitter code
 * and, for group 18, amount 12.2. A table of lines is run through KombinacijaGrupe for each group
 * number and the full list of admitting groups is compared, so a group that admits too much fails
 * just like one that admits too little. PrvaGrupa is held to the first group of the same list. The
 * last test covers the two ways of reading a code, as a number and as an exact text.
 */
#include "forms/payroll/joppd/joppd_grupe.h"

#include <gtest/gtest.h>

#include <vector>

using namespace veltrano::joppd;

namespace {

// Fills only the points the combinations depend on: text 5 is 6.1, text 6 is 6.2 and amount 18 is
// 12.2. The other points keep their defaults.
ZapisPrimateljaB linija(const char* primatelj, const char* primitak, const char* podnositelj,
                        long double iznos122 = 0) {
    ZapisPrimateljaB z;
    z.tekst[5] = QString::fromUtf8(primatelj);
    z.tekst[6] = QString::fromUtf8(primitak);
    z.oznakaPodnositelja = QString::fromUtf8(podnositelj);
    z.iznos[18] = iznos122;
    return z;
}

// Groups are tried in ascending number, so the expected lists must be ascending too.
std::vector<int> grupeLinije(const ZapisPrimateljaB& z) {
    std::vector<int> g;
    for (int n = 1; n <= kBrojGrupa; ++n)
        if (KombinacijaGrupe(n, z)) g.push_back(n);
    return g;
}

}  // namespace

// Each line with every group that admits it, worked out by hand from the
// group lists: a line in the wrong group, or in a second one, shows here.
TEST(JoppdGrupe, EachGroupAdmitsItsCombinationsAndNoOther) {
    // An empty list means that no group admits the line. The submitter can decide alone: 5606 with
    // 5110 belongs to group 13 for submitter 6 and to group 17 for submitter 1.
    const struct {
        const char* primatelj;
        const char* primitak;
        const char* podnositelj;
        long double iznos122;
        std::vector<int> grupe;
    } cases[] = {
        // 1: employees' wages, pensioners, and the two submitter-bound codes.
        {"0001", "0001", "1", 0, {1}},
        {"0024", "0203", "5", 0, {1}},
        {"0031", "0101", "2", 0, {1}},
        {"0009", "0085", "13", 0, {1}},
        {"0002", "0086", "3", 0, {1}},
        {"0001", "0001", "3", 0, {}},
        {"0004", "0001", "1", 0, {}},
        // Codes read as numbers: leading zeros do not matter, other text is no code.
        {"1", "01", "01", 0, {1}},
        {"abcd", "0001", "1", 0, {}},
        {"0001", "0001", "", 0, {}},
        // 2: the receipt codes are texts, the payee codes numbers.
        {"0041", "0041", "1", 0, {2}},
        {"41", "5801", "4", 0, {2}},
        {"0001", "41", "1", 0, {}},
        {"0001", "0044", "3", 0, {}},
        {"0011", "0062", "5", 0, {3}},
        {"0032", "0103", "2", 0, {4}},
        {"0032", "0103", "1", 0, {}},
        {"0024", "0052", "4", 0, {5}},
        {"0001", "0044", "1", 0, {6}},
        {"0005", "0064", "2", 0, {6}},
        {"0001", "0064", "2", 0, {}},
        {"0004", "0210", "1", 0, {7}},
        {"0104", "0301", "1", 0, {7}},
        {"0103", "0301", "1", 0, {}},
        {"0121", "0333", "5", 0, {7}},
        {"0121", "333", "5", 0, {}},
        {"0009", "0403", "1", 0, {8}},
        {"5403", "5101", "1", 0, {8}},
        {"0001", "0091", "2", 0, {9}},
        {"5402", "5112", "1", 0, {9}},
        {"0003", "0082", "3", 0, {10}},
        {"0003", "0082", "2", 0, {}},
        {"0008", "0207", "3", 0, {11}},
        {"5608", "5103", "8", 0, {12}},
        {"5701", "5702", "1", 0, {12}},
        {"5702", "5703", "5", 0, {12}},
        // 13 and 27 share "0000"/"0000": the submitter's code tells them apart.
        {"0000", "0000", "1", 0, {13, 27}},
        {"0000", "0000", "2", 0, {27}},
        {"0000", "0000", "11", 0, {}},
        {"0004", "5001", "2", 0, {13}},
        {"5606", "5110", "6", 0, {13}},
        {"5207", "0000", "3", 0, {13}},
        {"5606", "5110", "1", 0, {17}},
        // 14, 15 and 16: the 01xx sets differ in 0103 and 0106.
        {"0103", "0321", "1", 0, {14}},
        {"0106", "0321", "1", 0, {}},
        {"0106", "0302", "1", 0, {15}},
        {"0103", "0302", "1", 0, {}},
        {"0103", "0322", "1", 0, {16}},
        {"0106", "0323", "1", 0, {}},
        {"0002", "0051", "1", 0, {15}},
        {"0004", "0051", "1", 0, {}},
        {"0001", "0213", "4", 0, {15}},
        {"0009", "0404", "2", 0, {15}},
        // 18 tests 12.2 instead of 6.1.
        {"0001", "5721", "1", 100, {18}},
        {"9999", "5721", "10", 0.01L, {18}},
        {"0001", "5721", "1", 0, {}},
        {"0005", "0208", "2", 0, {19}},
        {"0010", "0021", "1", 0, {20}},
        {"0001", "0021", "1", 0, {20}},
        {"0001", "21", "1", 0, {}},
        {"0024", "0094", "3", 0, {21}},
        {"0201", "0404", "1", 0, {22}},
        {"4002", "4036", "5", 0, {22}},
        {"4002", "4037", "5", 0, {}},
        {"5403", "0406", "3", 0, {23}},
        {"0004", "0406", "1", 0, {23}},
        {"0102", "0406", "1", 0, {}},
        {"4001", "4037", "1", 0, {24}},
        {"2005", "2002", "4", 0, {24}},
        {"4001", "4037", "3", 0, {}},
        {"0003", "0028", "5", 0, {25}},
        {"0009", "0024", "1", 0, {26}},
    };
    // One slot more than there are groups, so that the group number is the index; slot 0 stays
    // unused.
    std::vector<bool> pokrivena(kBrojGrupa + 1, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.primatelj) + " / " + c.primitak + " / " + c.podnositelj);
        for (int g : c.grupe) pokrivena[static_cast<size_t>(g)] = true;
        const ZapisPrimateljaB z = linija(c.primatelj, c.primitak, c.podnositelj, c.iznos122);
        EXPECT_EQ(grupeLinije(z), c.grupe);
        // For 0000/0000 and submitter 1 the list is 13, 27, so the first group must be 13; 0
        // stands for no group.
        EXPECT_EQ(PrvaGrupa(z), c.grupe.empty() ? 0 : c.grupe.front());
    }
    // A group that no line of the table expects fails here, so a new group cannot go in without a
    // case.
    for (int g = 1; g <= kBrojGrupa; ++g) EXPECT_TRUE(pokrivena[static_cast<size_t>(g)]) << g;
}

TEST(JoppdGrupe, NumbersOutsideTheGroupsAdmitNothing) {
    // The line itself belongs to group 1, so only the group number can cause the refusals; 28 is
    // one past the highest group in the table above.
    const ZapisPrimateljaB z = linija("0001", "0001", "1");
    EXPECT_FALSE(KombinacijaGrupe(0, z));
    EXPECT_FALSE(KombinacijaGrupe(28, z));
    EXPECT_FALSE(KombinacijaGrupe(-1, z));
}

TEST(JoppdGrupe, CodesReadAsNumbersOrAsExactFourDigitTexts) {
    // -1 means no code, because 0 is a real reading of 0000. As numbers, 041 and 41 are both 41;
    // as a text a code needs exactly four digits, so 41, 041 and 00410 give -1.
    const struct {
        const char* tekst;
        int broj;
        int kaoTekst;
    } cases[] = {
        {"0041", 41, 41}, {"041", 41, -1}, {"41", 41, -1},     {"0000", 0, 0},
        {"", -1, -1},     {"x1", -1, -1},  {"00410", 410, -1}, {"5801", 5801, 5801},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tekst);
        EXPECT_EQ(OznakaKaoBroj(QString::fromUtf8(c.tekst)), c.broj);
        EXPECT_EQ(OznakaKaoTekst(QString::fromUtf8(c.tekst)), c.kaoTekst);
    }
}

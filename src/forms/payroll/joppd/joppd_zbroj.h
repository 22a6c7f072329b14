#pragma once

#include <QString>
#include <QStringView>
#include <utility>
#include <vector>

namespace veltrano {
class Grid;
}

namespace veltrano::joppd {

// One rule of the page-A totals: the page-B lines whose code passes the
// rule's test add the named columns into one page-A field.
struct PraviloZbroja {
    enum class Test {
        Svaki,  // every line
        Skup,   // the code is one of the four-digit codes, or in the range
        Broj,   // the code read as a whole number (else 0) is in one of the ranges
    };
    using Raspon = std::pair<int, int>;
    int polje = 0;            // the page-A field jpd_1_N
    std::vector<int> stupci;  // the page-B columns it adds
    Test test = Test::Svaki;
    // Skup: the four-digit codes ("0001" to "0039" as {1, 39}), written
    // with all four digits.
    std::vector<Raspon> skup;
    // Skup: a code read as a whole number (else -1) in this range passes too;
    // Broj: the ranges of the codes that pass.
    std::vector<Raspon> rasponi;
    bool praznoKaoNula = false;  // an empty code is tested as "0"
    bool negirano = false;       // the lines that fail the test add
    int stupacOznake = 5;        // 6.1 (column 5), or 6.2 (column 6)

    // A line's code as the tests read it: the whole number it is, if any,
    // and whether it is written with four digits.
    struct Oznaka {
        bool prazna = true;
        bool broj = false;
        bool cetiriZnamenke = false;
        int vrijednost = 0;
        explicit Oznaka(QStringView tekst);
    };
    // `kaoNula` is the code "0", which an empty code is tested as where the
    // rule says so.
    bool prolazi(const Oznaka& oznaka, const Oznaka& kaoNula) const;
};

// The 37 rules in the order page A writes its totals.
const std::vector<PraviloZbroja>& pravilaZbroja();

// The totals in cents of the page-B table's lines (rows from 1), one per
// rule in the rules' order. Cents are summed exactly, so no drift grows
// over thousands of lines; an empty or unreadable amount counts as 0.
std::vector<long long> zbrojiRetke(const Grid& tablica);

// Adds one line's amounts (row r) into such totals, times `predznak`: -1
// takes a line out before it changes, 1 puts it in again after.
void dodajRedak(const Grid& tablica, int r, std::vector<long long>& zbroj, int predznak);

}  // namespace veltrano::joppd

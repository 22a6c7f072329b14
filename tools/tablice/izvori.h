#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// Builds text sources of the tables archive (data/tables) from the public
// lists of facts they come from: comma-separated files in UTF-8 with one
// header line. Each builder checks the facts it takes and throws
// veltrano::Error with a Croatian message naming the file and the row when
// one is unusable, so that a changed list never gives a half-true table.
namespace veltrano::izvori {

// A comma-separated list: UTF-8, one header line, quoting as in RFC 4180.
class Csv {
public:
    Csv(const QString& ime, const QByteArray& utf8);
    const QString& ime() const { return ime_; }
    int redovi() const { return static_cast<int>(redovi_.size()); }
    // The cell of a data row (0 is the first row after the header) in the
    // named column. Throws for a column the header does not name.
    QString celija(int red, const QString& stupac) const;
    // The first data row whose cell in the column equals the text, or -1.
    int nadji(const QString& stupac, const QString& tekst) const;

private:
    int stupac(const QString& ime) const;
    QString ime_;
    QStringList zaglavlje_;
    std::vector<QStringList> redovi_;
};

// A grid text source: column widths and rows of cells, written as the grid
// writes them (count line, one width line per column, the non-empty cells
// row by row), in UTF-8 with LF line ends.
class IzvorGrida {
public:
    explicit IzvorGrida(std::vector<int> sirine) : sirine_(std::move(sirine)) {}
    // Reads such a source; throws for one that is not well-formed.
    static IzvorGrida procitaj(const QString& ime, const QString& tekst);

    void dodaj(const QStringList& celije);
    int stupci() const { return static_cast<int>(sirine_.size()); }
    int redovi() const { return static_cast<int>(redovi_.size()); }
    int sirina(int stupac) const { return sirine_.at(static_cast<size_t>(stupac)); }
    QString celija(int stupac, int red) const;
    // The first row whose cell in the column equals the text, or -1.
    int nadji(int stupac, const QString& tekst) const;
    QString tekst() const;

private:
    std::vector<int> sirine_;
    std::vector<QStringList> redovi_;
};

// The tables. Their inputs are the lists named in data/README.md.
// Per diems for travel abroad by country ("Dnevnice.txt").
QString Dnevnice(const Csv& dnevnice);
// The accounts and reference numbers of the profit tax ("Porez_na_dobit.txt").
QString PorezNaDobit(const Csv& racuni);
// Working days and hours month by month of one year ("radni_dani.txt").
QString RadniDani(const Csv& radniDani, int godina);
// The factors of the personal allowance and its amounts: the rows of the
// table as it is up to its current block, then the current block built from
// the factors and the basic allowances of the recent years
// ("OsbOdbFkt.txt").
QString OsobniOdbici(const Csv& faktori, const Csv& godine, const QString& postojeca);
// The municipal income-tax rates year by year ("GradPorezStope.txt"): the
// rates in force in 2026 (`stope`, each unit found by its number with the
// control digit), then those of 2025 and 2024 (`ranije`, found by name), each
// year in the order and with the names of the program's list of towns.
QString GradPorezStope(const Csv& stope, const Csv& ranije, const QString& gradovi,
                       const QString& oznake);
// The payroll rules by year ("PlacaGodine.txt"): contribution rates and
// bases, the personal allowance with its factors, the income-tax rates and
// bracket limits and the relief of the pension pillar I base. The years the
// lists give are built from them (`ranije` 2016 to 2023 in the currency of
// the year, `godine` from 2024 in euro, with the factors of `faktori` and the
// relief of `olaksica`); of the table as it is (`postojeca`) the rows of the
// other years stay, and of the years before 2024 the factors of the
// allowance, which no list gives.
QString PlacaGodine(const Csv& ranije, const Csv& godine, const Csv& faktori, const Csv& olaksica,
                    const QString& postojeca);

// One annex of the payroll report JOPPD ("VK/prilog_1.txt" to
// "prilog_5.txt", `broj` 1 to 5) from its code list (columns code, type,
// parent, name): a header row, then one row per code of type "normal" in
// the order of the codes, code in column 0 and description in column 1. In
// annexes 2 and 3 column 2 is the code's category written as the item of
// the annex window's category filter, and in annex 2 column 3 the sub-group
// the code belongs to. Codes of the published annexes that the list lacks
// are added.
QString JoppdPrilog(int broj, const Csv& lista);
// The items of the category filter of annex 2 or 3, " SVI" first.
QStringList JoppdKategorije(int broj);

// Every table built from the lists of the folder `referenca`, with the
// program's own tables it needs read from `tablice` (data/tables). Names
// are the members' file names, paths relative to `tablice`.
struct Tablica {
    QString datoteka;
    QString tekst;
};
std::vector<Tablica> SveTablice(const QString& referenca, const QString& tablice,
                                int godinaRadnihDana);

// The year of the working-days table in `tablice`, read from its header.
int GodinaRadnihDana(const QString& tablice);

}  // namespace veltrano::izvori

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>
#include <vector>

#include "common/obrazac/opis_obrasca.h"
#include "common/okvir_dokument.h"
#include "platform/controls/registry.h"

// The engine of the monthly VAT returns: a page is a table of lines with a
// base, a tax and a rate, its part sums, the calculation modes, line IV with
// its label, the refund amounts, the office, period and compiler fields. Each
// return gives its table; the engine creates the controls in the window's
// registry and runs their change handlers, so that every derived line
// follows a change.
namespace veltrano::vat {

// What a change of an amount of a line with a rate computes.
enum class NacinIzracuna { Pdv = 0, Osnovicu = 1, Iskljuceno = 2 };

// A line of the return: its mark ("II.", "3."; empty for the grand total),
// its text on the form, the numbers of its base and tax fields (0: the line
// has none) and its rate in percent (0: none).
struct RedakPdv {
    QString oznaka;
    QString tekst;
    int osnovica;
    int porez;
    int stopa;
};

// Fields of another family numbered in the table from `od`: number od + N is
// the control prefix + N (N = 1 to 99).
struct NizPolja {
    int od;
    QString prefix;
};

// A page's table. The lines run in the order of the form: the grand total
// (empty mark), "I." and its lines, "II." and its lines, "III." and its
// lines, then "IV." and what follows. Each part's mark line holds its totals.
struct TablicaPdv {
    QString prefix;  // "pdv_15_"
    int brojPolja;   // the highest field number
    // Families whose fields the table numbers in ranges of their own.
    std::vector<NizPolja> nizovi = {};
    QString nacin;  // the calculation mode group
    std::vector<RedakPdv> redci;
    QString oznakaIV;           // line IV's label
    int prethodnoV = 0;         // line V of the previous return; 0: none
    int razlikaVI = 0;          // line VI = IV + V; 0: none
    std::array<int, 3> povrat;  // refund, advance, assignment amounts
    int vrstaPovrata;           // the refund choice group
    QString obrisi;             // the button that clears it; empty: none
    // A name that empties the fields of the other kind of name.
    std::vector<std::pair<int, std::vector<int>>> imena;
    // The office and branch combos and the fields they write.
    QString podrucniUred, ispostava;
    int poljeUreda, poljeIspostave, poljeSifre;
    // The branch combo writes the name and the code at once; otherwise the
    // branch name field looks the code up when it changes.
    bool ispostavaPiseSifru = false;
    // The period: the year and month combos, the year text, from and to.
    QString godina, mjeseci;
    int poljeGodine, od, doDatuma;
    // Choosing a year also sets the period to the whole year; otherwise to
    // the month chosen, in that year.
    bool godinaCijela = false;
    // The year text a new page starts with; empty: this year.
    QString pocetnaGodina;
    // The date in words, the date picked beside it, the time, the stamp.
    int datumRijecima;
    QString datum;
    int vrijeme, oznakaVremena;
    bool vrijemeMijenjaOznaku;
    // The compiler's first name and surname, and "compiled by".
    int ime, prezime, sastavio;
    std::vector<PanelStranice> paneli;
    std::vector<std::pair<QString, QString>> savjeti;
    QStringList onemogucena;

    QString polje(int n) const;
    // The index of the line of the mark; redci.size() if none.
    int indeksOznake(const QString& oznaka) const;
    // The lines of a part, its mark line excluded: "I.", "II." or "III.".
    std::vector<const RedakPdv*> dio(const QString& oznaka) const;
    const RedakPdv& redak(const QString& oznaka) const;
    // The layout rows of the lines from index `prvi` to the one before
    // `kraj`: the base in the first column, the tax in the second.
    FieldTable redciOd(int prvi, int kraj) const;
    QStringList cvorovi() const;
};

class StranicaRedaka : public MotorStranice {
    Q_OBJECT
public:
    // Creates the page's controls in the registry, with the values a new
    // window starts with, and connects their handlers.
    StranicaRedaka(const TablicaPdv& tablica, ControlRegistry& kontrole, QObject* parent = nullptr);

    ControlRegistry& kontrole() const { return kontrole_; }
    const TablicaPdv& tablica() const { return t_; }
    NacinIzracuna nacin() const;

    // The totals of part II and of part III from their lines.
    void zbrojDijela(const QString& oznaka);
    // Line IV's label: "[1.250,00-300,00]" or "[-(1.250,00-300,00)]".
    const QString& oznakaIV() const { return lbIV_->text(); }
    // Every total from its lines, in the order they feed each other: part I,
    // parts II and III, the sum of both, line IV with its label, and VI.
    virtual void Zbrojevi();
    // An opened document shows the totals of its lines, whatever it stored,
    // and the date and time of its stamp in the pickers.
    void dokumentProcitan() override;
    // "Obriši": no refund kind chosen.
    void obrisiPovrat();
    // A new document: every edit empty, every amount zero.
    void novi();

Q_SIGNALS:
    // The label of line IV or a field's visibility changed.
    void prikazPromijenjen();

protected:
    AmountControl& iznos(int n) const { return *iznosi_[static_cast<size_t>(n)]; }
    EditControl& tekst(int n) const;
    // A change of any of the fields sets the total to their sum.
    void zbrajaj(std::vector<int> polja, int ukupno);

private:
    void povezi();
    void osnovicaPromijenjena(const RedakPdv& r, const QString& dio);
    void porezPromijenjen(const RedakPdv& r, const QString& dio);
    void obveza();
    void iskljuci(int polje, std::vector<int> druga);
    void podrucniUred();
    void mjesec();
    void godina();
    void vremenskaOznaka();
    void povratIliPredujam(int polje);

    const TablicaPdv& t_;
    ControlRegistry& kontrole_;
    std::vector<AmountControl*> iznosi_;
    RadioGroupControl* nacin_ = nullptr;
    LabelControl* lbIV_ = nullptr;
};

// The header's office, branch, year and month combos with their items,
// each on its first item ("Odaberite ...", "Godina ...", "Mjesec ...").
void PopuniKombinacijeRazdoblja(ControlRegistry& kontrole, const QString& ured,
                                const QString& ispostava, const QString& godine,
                                const QString& mjeseci);

}  // namespace veltrano::vat

#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "common/okvir_obveznik.h"
#include "platform/controls/registry.h"

// The lines of the VAT returns of 2010 to 2013 (the monthly return and the
// annual calculations PDV-K): lines with one rate, lines whose base and tax
// come from two entries at two rates, the totals in the order they feed each
// other and the calculation mode "PDV iz osnovice" / "Isključen" /
// "Osnovica iz PDV-a". Each return gives its table.
namespace veltrano::vat {

// A line with one rate in percent; `uz` is a field beside it whose change
// reruns the line's rule (0: none).
struct RedakStope {
    int osnovica, porez, stopa;
    int uz = 0;
};

// A line whose base and tax come from two entry fields at two rates: bases
// in "PDV iz osnovice", taxes in "Osnovica iz PDV-a", nothing in "Isključen".
struct RedakPodjele {
    QString prva, druga;
    int stopaPrve, stopaDruge;
    int osnovica, porez;
};

// A total of numbered fields; a negative number is subtracted.
struct ZbrojPolja {
    int rezultat;
    std::vector<int> pribrojnici;
};

// What a typed amount of a line with a rate runs.
enum class PraviloNacina {
    // Either field runs the totals in every mode (the monthly return, PDV-K
    // of 2012 and 2013).
    UvijekZbraja,
    // A field the mode derives nothing from runs nothing: a base in
    // "Isključen", a tax in "PDV iz osnovice" (PDV-K of 2011).
    SamoIzvedeno,
};

struct RedciPdv {
    QString prefix;  // "CE_", "pdvk"
    QString nacin;   // the calculation mode group
    std::vector<RedakStope> stope;
    std::vector<RedakPodjele> podjele;
    std::vector<ZbrojPolja> zbrojevi;  // lines I to VI, in order
    std::vector<int> zbrajaju;         // fields whose every change runs them
    PraviloNacina pravilo = PraviloNacina::UvijekZbraja;
    std::vector<ZbrojPolja> ostali = {};  // line VII, in order
    std::vector<int> ostaliPokrecu = {};  // fields whose change runs line VII
};

// The tax of a base at a rate in percent, and the base of a tax, rounded to
// four decimals with halves to even; the field it is written into keeps two.
long double PorezIzOsnovice(long double osnovica, int stopa);
long double OsnovicaIzPoreza(long double porez, int stopa);

// The totals of lines I to VI of the annual calculation PDV-K of 2011 to 2013.
const std::vector<ZbrojPolja>& ZbrojeviPdvk();

// The version combo of the returns of 2012 and 2013: "za 2012. godinu" and
// "za 2013. godinu" with its hint, the second chosen.
void PripremiVerzijuPdv(ComboControl& verzija);
// The captions of lines II.1 and III.1 for an item of the version combo: the
// rate 10 % in 2012, 5 % and 10 % in 2013.
QString NatpisII1(int verzija);
QString NatpisIII1(int verzija);

// The taxpayer, office and compiled-by fields of the annual calculations
// PDV-K of 2011 to 2013, as "Klijenti" and "Servis" fill them.
ZaglavljeObveznika ZaglavljePdvk();

// Sets the mode group's items, hint and first item and connects the lines'
// handlers in the registry, whose controls the page has created.
class RedciPdvStari : public QObject {
    Q_OBJECT
public:
    RedciPdvStari(const RedciPdv& tablica, ControlRegistry& kontrole, QObject* parent = nullptr);

    // Every total of lines I to VI in the table's order.
    void Zbrojevi();
    // The totals of line VII.
    void OstaliPodaci();
    // 0 "PDV iz osnovice", 1 "Isključen", 2 "Osnovica iz PDV-a".
    int nacin() const;

private:
    AmountControl& iznos(int n) const;
    AmountControl& iznos(const QString& ime) const;
    void osnovica(const RedakStope& r);
    void porez(const RedakStope& r);
    void podjela(const RedakPodjele& r);
    void zbroji(const std::vector<ZbrojPolja>& zbrojevi);

    const RedciPdv& t_;
    ControlRegistry& kontrole_;
};

}  // namespace veltrano::vat

#include "common/tablice/placa_godine.h"

#include "common/tablice/tablice.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/grid/grid.h"

namespace veltrano {
namespace {

// The columns of "PlacaGodine.txt".
enum Stupac {
    Godina,
    Valuta,
    Mio1UzDrugi,
    Mio1BezDrugog,
    Mio2,
    Zdravstveno,
    Zaposljavanje,
    Ozljeda,
    NajnizaOsnovica,
    NajvisaOsnovica,
    OsnovniOdbitak,
    OsnovicaFaktora,
    OsnovniKoeficijent,
    FaktorClana,
    FaktorInvalidnosti,
    FaktorInvalidnosti100,
    FaktoriDjece,
    OsnovicaSkupine1,
    OsnovicaSkupine2,
    StopePoreza,
    GraniceRazreda,
    OlaksicaPunaDo,
    OlaksicaIznos,
    OlaksicaGranica,
    OlaksicaUdio,
    OsnovicaInozemstvo,
    StopaInozemstvo,
};

const QString kOpcinske = QStringLiteral("općinske");
const QString kNepotvrdeno = QStringLiteral("nije potvrđeno");

class Red {
public:
    Red(const Grid& g, int red, int godina) : g_(g), red_(red), godina_(godina) {}
    QString tekst(int stupac) const { return g_.cell(stupac, red_).trimmed(); }
    std::optional<long double> broj(int stupac) const {
        const QString t = tekst(stupac);
        if (t.isEmpty()) return std::nullopt;
        long double v = 0;
        if (!TekstUBrojProvjera(t, v)) throw pogresan(stupac);
        return v;
    }
    std::optional<std::vector<long double>> niz(int stupac) const {
        const QString t = tekst(stupac);
        if (t.isEmpty()) return std::nullopt;
        std::vector<long double> v;
        for (const QString& d : t.split(u'/')) {
            long double x = 0;
            if (!TekstUBrojProvjera(d.trimmed(), x)) throw pogresan(stupac);
            v.push_back(x);
        }
        return v;
    }

private:
    Error pogresan(int stupac) const {
        return Error(QStringLiteral("Tablica PlacaGodine.txt, godina %1: \"%2\" u stupcu \"%3\" "
                                    "nije broj.")
                         .arg(godina_)
                         .arg(tekst(stupac), g_.cell(stupac, 0)));
    }
    const Grid& g_;
    int red_, godina_;
};

}  // namespace

long double PravilaPlace::odbitak(long double koeficijent, int skupina) const {
    long double osnovica = osnovicaFaktora;
    if (skupina == 1 && osnovicaSkupine1) osnovica = *osnovicaSkupine1;
    if (skupina == 2 && osnovicaSkupine2) osnovica = *osnovicaSkupine2;
    return (osnovniKoeficijent > 0 ? 0.0L : osnovniOdbitak) + koeficijent * osnovica;
}

QString PravilaPlace::oznakaValute() const {
    return valuta == QLatin1String("HRK") ? QStringLiteral(" kn") : u' ' + valuta;
}

std::optional<PravilaPlace> PravilaPlaceIzGrida(const Grid& g, int godina) {
    int red = -1;
    for (int r = 1; r < g.rowCount() && red < 0; ++r)
        if (g.cell(Godina, r).trimmed() == QString::number(godina)) red = r;
    if (red < 0) return std::nullopt;
    const Red c(g, red, godina);

    PravilaPlace p;
    p.godina = godina;
    p.valuta = c.tekst(Valuta);
    const auto mio1 = c.broj(Mio1UzDrugi), mio1b = c.broj(Mio1BezDrugog), mio2 = c.broj(Mio2),
               zdr = c.broj(Zdravstveno), najvisa = c.broj(NajvisaOsnovica),
               odbitak = c.broj(OsnovniOdbitak), faktor = c.broj(OsnovicaFaktora),
               osnovni = c.broj(OsnovniKoeficijent);
    const auto djeca = c.niz(FaktoriDjece);
    const auto granice = c.niz(GraniceRazreda);
    p.opcinskeStope = c.tekst(StopePoreza) == kOpcinske;
    const auto stope = p.opcinskeStope
                           ? std::optional<std::vector<long double>>(std::vector<long double>{})
                           : c.niz(StopePoreza);
    // A row without a rule the calculation needs is no row: the year says so
    // rather than compute with a gap.
    if (p.valuta.isEmpty() || !mio1 || !mio1b || !mio2 || !zdr || !najvisa || !odbitak || !faktor ||
        !osnovni || !djeca || !stope || !granice)
        return std::nullopt;
    const size_t razreda = p.opcinskeStope ? 2 : stope->size();
    if (razreda == 0 || granice->size() + 1 != razreda) return std::nullopt;

    p.mio1UzDrugiStup = *mio1;
    p.mio1BezDrugogStupa = *mio1b;
    p.mio2 = *mio2;
    p.zdravstveno = *zdr;
    p.zaposljavanje = c.broj(Zaposljavanje).value_or(0);
    p.ozljeda = c.broj(Ozljeda).value_or(0);
    p.najnizaOsnovica = c.broj(NajnizaOsnovica).value_or(0);
    p.najvisaOsnovica = *najvisa;
    p.osnovniOdbitak = *odbitak;
    p.osnovicaFaktora = *faktor;
    p.osnovniKoeficijent = *osnovni;
    p.faktorClana = c.broj(FaktorClana).value_or(0);
    p.faktorInvalidnosti = c.broj(FaktorInvalidnosti).value_or(0);
    p.faktorInvalidnosti100 = c.broj(FaktorInvalidnosti100).value_or(0);
    p.faktoriDjece = *djeca;
    p.osnovicaSkupine1 = c.broj(OsnovicaSkupine1);
    p.osnovicaSkupine2 = c.broj(OsnovicaSkupine2);
    p.stopePoreza = *stope;
    p.graniceRazreda = *granice;
    if (c.tekst(OlaksicaPunaDo) == kNepotvrdeno) {
        p.olaksicaNepotvrdena = true;
    } else if (const auto punaDo = c.broj(OlaksicaPunaDo)) {
        p.olaksicaMio1 = PravilaPlace::Olaksica{*punaDo, c.broj(OlaksicaIznos).value_or(0),
                                                c.broj(OlaksicaGranica).value_or(0),
                                                c.broj(OlaksicaUdio).value_or(0)};
    }
    p.osnovicaInozemstvo = c.broj(OsnovicaInozemstvo);
    p.stopaInozemstvo = c.broj(StopaInozemstvo);
    return p;
}

namespace {
const Grid& tablica() {
    return tablice().tablica(QStringLiteral("sg_placa_godine"));
}
}  // namespace

std::optional<PravilaPlace> PravilaPlaceGodine(int godina) {
    return PravilaPlaceIzGrida(tablica(), godina);
}

QList<int> GodinePravilaPlace() {
    const Grid& g = tablica();
    QList<int> godine;
    for (int r = 1; r < g.rowCount(); ++r) {
        bool ok = false;
        const int godina = g.cell(Godina, r).trimmed().toInt(&ok);
        if (ok && PravilaPlaceIzGrida(g, godina)) godine << godina;
    }
    std::sort(godine.begin(), godine.end());
    return godine;
}

QString PorukaNemaPravilaPlace(int godina) {
    QStringList godine;
    try {
        for (int g : GodinePravilaPlace()) godine << QString::number(g);
    } catch (const Error&) {
    }
    return QStringLiteral(
               "Za %1. godinu program nema pravila obračuna plaće (doprinosa, osobnog "
               "odbitka i poreza), pa plaća nije izračunata.%2")
        .arg(godina)
        .arg(godine.isEmpty() ? QString()
                              : QStringLiteral(" Pravila postoje za godine: ") +
                                    godine.join(QStringLiteral(", ")) + u'.');
}

}  // namespace veltrano

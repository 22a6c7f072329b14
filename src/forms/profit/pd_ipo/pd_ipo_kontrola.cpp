#include "common/identifikatori.h"
#include "forms/profit/pd_ipo/pd_ipo.h"
#include "platform/controls/controls.h"

namespace veltrano::pd_ipo {
namespace {

const QString kCrta = QStringLiteral("------------------------");

bool jedanOd(const QString& tekst, std::initializer_list<const char16_t*> dopusteni) {
    for (const char16_t* d : dopusteni)
        if (tekst == QStringView(d)) return true;
    return false;
}

}  // namespace

QStringList PdIpo::KontrolaUnosa() const {
    QStringList out;
    const auto tekst = [this](int n) { return kontrole_.get<EditControl>(ob(n)).text(); };
    const struct {
        int polje, najmanje;
        const char16_t* naziv;
    } osnovni[] = {{20, 9, u"Datum i vrijeme"}, {21, 2, u"Sastavio"}, {22, 2, u"Šifra ispostave"}};
    for (const auto& o : osnovni)
        if (tekst(o.polje).size() < o.najmanje)
            out << QStringLiteral("Osnovni podaci, polje \"%1\"\r\n%2")
                       .arg(QString::fromUtf16(o.naziv), kCrta);
    for (int i = 0; i < kBrojTablica; ++i)
        if (const QStringList n = kontrolaTablice(i); !n.isEmpty()) out << n.join(QString());
    return out;
}

QStringList PdIpo::kontrolaTablice(int i) const {
    const OpisTablice& t = opis(i);
    const Grid& g = tablice_[static_cast<size_t>(i)]->grid();
    const QString prefiks = QStringLiteral("Tablica %1 - ").arg(QString::fromUtf16(t.oznaka));
    const bool zajmovi = t.prviStupacReda > 0;
    QStringList out;
    // A table whose only person is left empty has nothing to check; every
    // other numbered person is checked, the first one's name missing or not.
    const int zadnji = g.rowCount() - 1;
    const int prviUkupno = UkupnoRedBroj(g, t.kljuc, kPrviRed);
    if (prviUkupno + 1 == zadnji) {
        // The "Ukupno" row counts with the person's data only, not its totals.
        bool prazno = true;
        for (int r = kPrviRed; r <= prviUkupno && prazno; ++r)
            for (int c = 1; c < (r == prviUkupno ? 4 : g.colCount()) && prazno; ++c)
                prazno = g.cell(c, r).isEmpty();
        if (prazno) return out;
    }
    for (int r = kPrviRed; r <= zadnji; ++r) {
        const QString n = g.cell(0, r);
        if (n.isEmpty()) continue;
        QStringList nalazi;
        const auto nalaz = [&](bool uvjet, const QString& vlastiti) {
            if (uvjet) nalazi << prefiks + vlastiti;
        };
        const QString zadnjiStupac = g.cell(t.zadnji(), r);
        const bool statusDobar = jedanOd(g.cell(2, r + 1), {u"NE", u"DA"});
        const bool gubitakDobar = jedanOd(g.cell(2, r + 2), {u"NE", u"DA"});
        const bool osnovaDobra =
            jedanOd(g.cell(3, r + 2), {u"-", u"U", u"S", u"P", u"O", u"D"});
        const bool oibLos = zadnjiStupac == u"1" && !OibIspravan(g.cell(1, r + 1));
        nalaz(zadnjiStupac.isEmpty(), QStringLiteral("nedostaje Oznaka identifikacijskog broja "));
        nalaz(g.cell(2, r).isEmpty(), QStringLiteral("nedostaje naziv zemlje "));
        if (zajmovi) {
            nalaz(g.cell(t.kljuc, r).isEmpty(),
                  QStringLiteral("nedostaje Datum nastanka obveze u prvom redu "));
        } else {
            nalaz(!jedanOd(g.cell(4, r), {u"Roba", u"Usluga", u"Ostalo"}),
                  QStringLiteral("nije dobra točka 10. Treba biti \"Roba\" ili \"Usluga\" ili "
                                 "\"Ostalo\" "));
            bool nula = !g.cell(4, r + 1).isEmpty();
            for (int c = 5; c <= 7 && nula; ++c) nula = broj(g, t, c, r + 1) == 0;
            nalaz(nula, QStringLiteral("nije dobra točka 10. u drugom redu, obrisati \"Roba\" ili "
                                       "\"Usluga\" ili \"Ostalo\""));
        }
        nalaz(g.cell(1, r + 2).isEmpty(), QStringLiteral("nedostaje Sjedište/prebivalište "));
        nalaz(!statusDobar, QStringLiteral("nije dobar Povlašteni porezni status "));
        nalaz(!gubitakDobar, QStringLiteral("nije dobar Preneseni porezni gubitak "));
        nalaz(!osnovaDobra, QStringLiteral("nije dobra točka Druga osnova povezanosti "));
        if (zajmovi)
            nalaz(n != u"1" && g.cell(1, r).isEmpty(),
                  QStringLiteral("dodan je redni broj koji nema vrijednosti pa ga treba obrisati "));
        nalaz(oibLos, QStringLiteral("netočan OIB "));
        for (const QString& f : nalazi)
            out << QStringLiteral("%1 (redni broj: %2)\r\n%3\r\n").arg(f, n, kCrta);
    }
    return out;
}

}  // namespace veltrano::pd_ipo

#include "common/tablice/pretrage.h"

#include "common/tablice/tablice.h"
#include "platform/grid/grid.h"

namespace veltrano {
namespace {

bool samoZnamenke(const QString& tekst) {
    const QString t = tekst.trimmed();
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (!c.isDigit()) return false;
    return true;
}

// A code of digits written with its leading zeros, as the tables hold it.
QString sNulama(const QString& sifra, int znamenki) {
    const QString t = sifra.trimmed();
    return samoZnamenke(t) ? t.rightJustified(znamenki, u'0') : t;
}

// The row of a table by a key column, or -1.
int red(const char* tablica, int stupac, const QString& kljuc) {
    return tablice().red(QString::fromLatin1(tablica), stupac, kljuc);
}

QString celija(const char* tablica, int stupac, int r) {
    return tablice().grid(QString::fromLatin1(tablica)).cell(stupac, r);
}

QString vrijednost(const char* tablica, int kljucniStupac, const QString& kljuc, int stupac) {
    return tablice().vrijednost(QString::fromLatin1(tablica), kljucniStupac, kljuc, stupac);
}

std::optional<Banka> banka(int r) {
    if (r < 0) return std::nullopt;
    return Banka{celija("sg_banke", 1, r), celija("sg_banke", 2, r), celija("sg_banke", 3, r),
                 celija("sg_banke", 4, r)};
}

std::optional<Opcina> opcina(int r) {
    if (r < 0) return std::nullopt;
    Opcina o{celija("sg_gradovi", 0, r),
             celija("sg_gradovi", 1, r),
             celija("sg_gradovi", 2, r),
             celija("sg_gradovi", 3, r),
             QString(),
             QString()};
    o.oznakaSKontrolnimBrojem = vrijednost("sg_PpsBrjOzn", 2, o.sifra, 3);
    o.racunProracuna = vrijednost("sg_PpsRcnPrr", 3, o.sifra, 4);
    return o;
}

std::optional<Valuta> valuta(int r) {
    if (r < 0) return std::nullopt;
    return Valuta{celija("sg_novac", 0, r), celija("sg_novac", 3, r), celija("sg_novac", 4, r)};
}

}  // namespace

std::optional<Banka> BankaPoVodecemBroju(const QString& vodeciBroj) {
    return banka(red("sg_banke", 2, vodeciBroj));
}

std::optional<Banka> BankaPoNazivu(const QString& naziv) {
    return banka(red("sg_banke", 1, naziv));
}

std::optional<Banka> BankaIzRacuna(const QString& racun) {
    QString r = racun.trimmed();
    r.remove(u' ');
    // Characters 5 to 11 of a Croatian IBAN are the bank's leading number.
    const bool iban = r.startsWith(QLatin1String("HR"), Qt::CaseInsensitive);
    const QString broj = iban ? r.mid(4, 7) : r.left(7);
    if (broj.size() < 7) return std::nullopt;
    return BankaPoVodecemBroju(broj);
}

std::optional<Opcina> OpcinaPoSifri(const QString& sifra) {
    return opcina(red("sg_gradovi", 1, sNulama(sifra, 3)));
}

std::optional<Opcina> OpcinaPoNazivu(const QString& naziv) {
    return opcina(red("sg_gradovi", 0, naziv));
}

QString StopaPrireza(const QString& nazivIliOznaka) {
    if (samoZnamenke(nazivIliOznaka))
        return vrijednost("sg_prirezi", 6, sNulama(nazivIliOznaka, 3), 2);
    return vrijednost("sg_prirezi", 1, nazivIliOznaka, 2);
}

QString StopaPrirezaPU(const QString& naziv) {
    return vrijednost("sg_prirezi_pu", 0, naziv, 1);
}

QString PostanskiBroj(const QString& naselje) {
    return vrijednost("sg_pbr", 2, naselje, 1);
}

QString PostaPoBroju(const QString& postanskiBroj) {
    return vrijednost("sg_pbr", 1, postanskiBroj, 3);
}

std::optional<Valuta> ValutaPoOznaci(const QString& oznaka) {
    if (samoZnamenke(oznaka)) return valuta(red("sg_novac", 4, sNulama(oznaka, 3)));
    return valuta(red("sg_novac", 3, oznaka));
}

std::optional<Valuta> ValutaPoNazivu(const QString& naziv) {
    return valuta(red("sg_novac", 0, naziv));
}

QString DrzavaSifra(const QString& naziv) {
    return vrijednost("sg_drzave_sifre", 0, naziv, 1);
}

QString DrzavaNaziv(const QString& sifra) {
    return vrijednost("sg_drzave_sifre", 1, sNulama(sifra, 3), 0);
}

QString PozivniBroj(const QString& drzava) {
    return vrijednost("sg_MedPozBro", 0, drzava, 1);
}

QString DjelatnostNaziv(const QString& sifra) {
    QString s = sifra;
    return vrijednost("sg_NKD", 1, s.remove(u'.'), 0);
}

QString DjelatnostSifra(const QString& naziv) {
    return vrijednost("sg_NKD", 0, naziv, 1);
}

std::optional<Ispostava> IspostavaPoSifri(const QString& sifra) {
    const int r = red("sg_pu_sifre", 0, sifra);
    if (r < 0) return std::nullopt;
    return Ispostava{celija("sg_pu_sifre", 1, r), celija("sg_pu_sifre", 2, r)};
}

QStringList StavkeDrzava(const Grid& drzave, const QString& predznak) {
    QStringList stavke;
    for (int r = 0; r < drzave.rowCount(); ++r)
        if (!drzave.cell(0, r).isEmpty())
            stavke << drzave.cell(0, r) + QStringLiteral(" [") + predznak + drzave.cell(1, r) +
                          u']';
    return stavke;
}

QString SifraStavke(const QString& stavka) {
    const qsizetype i = stavka.indexOf(u'[');
    if (i < 0) return {};
    QString sifra = stavka.mid(i);
    return sifra.remove(u'[').remove(u']').remove(u' ');
}

QString NazivStavke(const QString& stavka) {
    const qsizetype i = stavka.indexOf(u'[');
    return (i < 0 ? stavka : stavka.left(i)).trimmed();
}

}  // namespace veltrano

#include "forms/profit/predujam/predujam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>

#include "common/paths.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_datoteka.h"

namespace veltrano::predujam {
namespace {

using S = QString;

bool prazanRed(const Grid& g, int red) {
    for (int c = 0; c < g.colCount(); ++c)
        if (!g.cell(c, red).trimmed().isEmpty()) return false;
    return true;
}

long double iznos(const QString& t) {
    const QString x = t.trimmed();
    return x.isEmpty() ? 0 : IznosUBroj(x);
}

}  // namespace

QString MapaPredujma() {
    return paths::MapaIznadPrograma() + S("LMR_PRD/");
}

QString DatotekaIsplatitelja(const QString& mapa) {
    return mapa + S("isplatitelji.txt");
}

QString DatotekaPrimatelja(const QString& mapa, const QString& sifra, int godina) {
    return mapa + sifra + u'_' + QString::number(godina) + S(".txt");
}

QStringList GodineIsplatitelja(const QString& mapa, const QString& sifra) {
    if (sifra.isEmpty()) return {};
    const QRegularExpression ime(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(sifra) + S("_\\d{4}\\.txt")));
    QStringList out;
    for (const QString& f : QDir(mapa).entryList(QDir::Files, QDir::Name))
        if (ime.match(f).hasMatch()) out << f;
    return out;
}

QString ProvjeraNaziva(const Grid& isplatitelji, const QString& naziv) {
    if (naziv.isEmpty()) return S("Polje \"Naziv\" ne smije biti prazno");
    for (int r = 0; r < isplatitelji.rowCount(); ++r)
        if (!prazanRed(isplatitelji, r) && isplatitelji.cell(IspNaziv, r).contains(naziv))
            return S("Ovaj \"Naziv\"  već postoji, ne smije biti duplih.");
    return {};
}

QString SljedecaSifra(const Grid& isplatitelji) {
    int najveca = 0;
    for (int r = 0; r < isplatitelji.rowCount(); ++r)
        najveca = std::max(najveca, isplatitelji.cell(IspSifra, r).trimmed().toInt());
    return QString::number(najveca > 0 ? najveca + 1 : 100);
}

int BrojRedova(const Grid& tablica) {
    if (tablica.rowCount() == 1 && prazanRed(tablica, 0)) return 0;
    return tablica.rowCount();
}

const TKlijent* KlijentNaziva(const std::vector<TKlijent>& klijenti, const QString& naziv) {
    if (naziv.isEmpty()) return nullptr;
    for (const TKlijent& k : klijenti)
        if (k[TKlijent::Naziv] == naziv) return &k;
    for (const TKlijent& k : klijenti)
        if (k[TKlijent::Naziv].contains(naziv)) return &k;
    return nullptr;
}

QStringList IsplatiteljKlijenta(const TKlijent& k) {
    return {k[TKlijent::Naziv], k[TKlijent::Ulica] + u' ' + k[TKlijent::Broj], k[TKlijent::Mjesto],
            k[TKlijent::Pbr], k[TKlijent::Oib]};
}

void PredujamUkupno(const Grid& primatelji, Grid& ukupno) {
    ukupno.setColCount(PrmStupaca);
    ukupno.setRowCount(1);
    ukupno.clear();
    std::vector<QString> imena;
    std::map<QString, std::vector<long double>> zbroj;
    std::map<QString, int> prvi;
    for (int r = 0; r < primatelji.rowCount(); ++r) {
        if (prazanRed(primatelji, r)) continue;
        const QString ime = primatelji.cell(PrmNaziv, r);
        auto [it, nov] = zbroj.try_emplace(ime, std::vector<long double>(4, 0));
        if (nov) {
            imena.push_back(ime);
            prvi[ime] = r;
        }
        for (int c = PrmPredujam; c <= PrmPorezIzuzimanja; ++c)
            it->second[static_cast<size_t>(c - PrmPredujam)] += iznos(primatelji.cell(c, r));
    }
    ukupno.setRowCount(std::max<int>(1, static_cast<int>(imena.size())));
    for (size_t i = 0; i < imena.size(); ++i) {
        const int red = static_cast<int>(i);
        for (int c = 0; c <= PrmDatum; ++c)
            ukupno.setCell(c, red, primatelji.cell(c, prvi[imena[i]]));
        for (int c = PrmPredujam; c <= PrmPorezIzuzimanja; ++c)
            ukupno.setCell(
                c, red,
                BrojUIznos(Zaokruzi2(zbroj[imena[i]][static_cast<size_t>(c - PrmPredujam)])));
    }
}

void Prenumeriraj(Grid& primatelji) {
    for (int r = 0; r < primatelji.rowCount(); ++r)
        primatelji.setCell(PrmBroj, r, QString::number(r + 1));
}

QStringList StavkePrimatelja(const Grid& primatelji) {
    QStringList out;
    if (BrojRedova(primatelji) == 0) return out;
    for (int r = 0; r < primatelji.rowCount(); ++r) {
        const QStringList d = primatelji.cell(PrmDatum, r).split(u'.');
        const QString datum =
            d.size() >= 3 ? d[1] + u'.' + d[0] + u'.' + d[2] + u'.' : primatelji.cell(PrmDatum, r);
        out << primatelji.cell(PrmNaziv, r) + u'-' + datum + u'-' + primatelji.cell(PrmBroj, r);
    }
    return out;
}

void Preuzmi(Grid& primatelji, const Grid& ranije, const QString& datum) {
    primatelji.setColCount(PrmStupaca);
    if (BrojRedova(primatelji) > 0) {
        for (int r = 0; r < ranije.rowCount(); ++r) {
            if (prazanRed(ranije, r)) continue;
            const int red = primatelji.rowCount();
            primatelji.setRowCount(red + 1);
            for (int c = 0; c <= PrmOib; ++c) primatelji.setCell(c, red, ranije.cell(c, r));
            primatelji.setCell(PrmDatum, red, datum);
        }
    } else {
        primatelji.setRowCount(std::max(1, ranije.rowCount()));
        primatelji.clear();
        for (int r = 0; r < ranije.rowCount(); ++r)
            for (int c = 0; c <= PrmDatum; ++c) primatelji.setCell(c, r, ranije.cell(c, r));
    }
    Prenumeriraj(primatelji);
}

void Ucitaj(Grid& tablica, const QString& put, int stupaca) {
    if (!QFileInfo::exists(put)) {
        tablica.setColCount(stupaca);
        tablica.setRowCount(1);
        tablica.clear();
        return;
    }
    const GridDatoteka::LoadReport r = GridDatoteka::load(tablica, put);
    GridDatoteka::requireWhole(put, r);
    if (tablica.colCount() < stupaca) tablica.setColCount(stupaca);
}

void Spremi(const Grid& tablica, const QString& put) {
    if (BrojRedova(tablica) == 0) {
        if (QFileInfo::exists(put) && !QFile::remove(put))
            throw Error(QStringLiteral("Datoteka \"%1\" se ne može obrisati.").arg(put));
        return;
    }
    const QString mapa = QFileInfo(put).absolutePath();
    if (!paths::napraviMapu(mapa))
        throw Error(
            QStringLiteral("Mapa \"%1\" se ne može napraviti. Podaci nisu spremljeni.").arg(mapa));
    try {
        GridDatoteka::save(tablica, put);
    } catch (const Error& e) {
        throw Error(QStringLiteral("Datoteka \"%1\" se ne može spremiti (%2). Ranije spremljeni "
                                   "podaci su ostali.")
                        .arg(put, e.message()));
    }
}

}  // namespace veltrano::predujam

#include "app/pricuva/pricuva.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <vector>

#include "common/kompenzacije_arhiva.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"
#include "platform/text/text.h"

namespace veltrano::pricuva {
namespace {

constexpr int kBrojArhiva = 7;
// The date a missing archive counts as, so that it comes first.
const QDate kNemaDatoteke(1899, 12, 30);

QString datum(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

QString saKosom(QString mapa) {
    if (!mapa.isEmpty() && !mapa.endsWith(u'/')) mapa += u'/';
    return mapa;
}

struct Arhiva {
    QString put;
    QDate datum;
};

// The seven archives, oldest first; equal dates keep their numbers' order.
std::vector<Arhiva> arhivePoDatumu(const QString& mapa) {
    std::vector<Arhiva> arhive;
    for (int n = 1; n <= kBrojArhiva; ++n) {
        const QString put = PutArhive(mapa, n);
        const QFileInfo fi(put);
        arhive.push_back({put, fi.isFile() ? fi.lastModified().date() : kNemaDatoteke});
    }
    std::stable_sort(arhive.begin(), arhive.end(),
                     [](const Arhiva& a, const Arhiva& b) { return a.datum < b.datum; });
    return arhive;
}

// Adds the files of a folder that match the masks under their paths relative
// to it. A name an earlier part of the backup already took is kept under the
// folder's own name, so that no file of the backup is lost.
void dodajMapu(ArchiveWriter& arhiva, QSet<QString>& imena, const QString& mapa,
               const QStringList& maske) {
    const QDir baza(mapa);
    QStringList datoteke;
    QDirIterator it(baza.absolutePath(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString put = it.next();
        const QString ime = it.fileName();
        if (std::any_of(maske.begin(), maske.end(),
                        [&](const QString& m) { return archiveMaskMatches(m, ime); }))
            datoteke << put;
    }
    std::sort(datoteke.begin(), datoteke.end());
    for (const QString& put : datoteke) {
        QString stavka = baza.relativeFilePath(put);
        if (imena.contains(stavka.toLower())) stavka = baza.dirName() + u'/' + stavka;
        if (imena.contains(stavka.toLower())) continue;
        imena.insert(stavka.toLower());
        arhiva.addFile(put, stavka);
    }
}

void postaviDatum(const QString& put, const QDateTime& kada) {
    QFile f(put);
    if (f.open(QIODevice::ReadWrite)) f.setFileTime(kada, QFileDevice::FileModificationTime);
}

// A copy that appears whole or not at all, through the safe write, so that
// a kill leaves only a temporary file that the next start removes.
void kopiraj(const QString& izvor, const QString& cilj) {
    QFile ulaz(izvor);
    const Error greska(QStringLiteral("Ne mogu kopirati \"%1\" u \"%2\".").arg(izvor, cilj));
    if (!ulaz.open(QIODevice::ReadOnly)) throw greska;
    text::writeFileSafelyInPieces(cilj, [&](const text::ByteSink& pisi) {
        QByteArray komad(1 << 20, Qt::Uninitialized);
        for (;;) {
            const qint64 n = ulaz.read(komad.data(), komad.size());
            if (n < 0) throw greska;
            if (n == 0) return;
            pisi(komad.constData(), n);
        }
    });
}

void provjeriStavke(const ArchiveReader& arhiva) {
    for (const QString& ime : arhiva.memberNames()) {
        if (!SigurnaStavka(ime))
            throw Error(QStringLiteral("Arhiva \"%1\" sadrži stavku \"%2\" koja bi se "
                                       "raspakirala izvan svoje mape. Ništa nije raspakirano.")
                            .arg(arhiva.path(), ime));
    }
}

}  // namespace

QStringList OsnovneMaske() {
    return {
        QStringLiteral("*.dhz"),  QStringLiteral("*.dim"), QStringLiteral("*.dnr"),
        QStringLiteral("*.doh"),  QStringLiteral("*.dpm"), QStringLiteral("*.epm"),
        QStringLiteral("*.gfi"),  QStringLiteral("*.hgk"), QStringLiteral("*.idd"),
        QStringLiteral("*.idj"),  QStringLiteral("*.ipp"), QStringLiteral("*.kdp"),
        QStringLiteral("*.kpi"),  QStringLiteral("*.okf"), QStringLiteral("*.pdb"),
        QStringLiteral("*.pdf"),  QStringLiteral("*.pdk"), QStringLiteral("*.pdv"),
        QStringLiteral("*.ppm"),  QStringLiteral("*.srn"), QStringLiteral("*.tsi"),
        QStringLiteral("*.tzj"),  QStringLiteral("*.txt"), QStringLiteral("*.xls"),
        QStringLiteral("*.xlsx"),
    };
}

QStringList MaskePricuve(const QStringList& ekstenzije) {
    QStringList maske = OsnovneMaske();
    QSet<QString> ima;
    for (const QString& m : maske) ima.insert(m.toLower());
    for (QString e : ekstenzije) {
        e = e.trimmed();
        while (e.startsWith(u'*') || e.startsWith(u'.')) e.remove(0, 1);
        if (e.isEmpty() || e.contains(u'*') || e.contains(u'?')) continue;
        const QString maska = QStringLiteral("*.") + e.toLower();
        if (ima.contains(maska)) continue;
        ima.insert(maska);
        maske << maska;
    }
    return maske;
}

QString PutArhive(const QString& mapa, int broj) {
    return saKosom(mapa) + QStringLiteral("arhiva_%1.fxc").arg(broj);
}

QString ArhivaDatum(Grid& sg_pricuva, const QString& mapa, const QDate& danas) {
    const std::vector<Arhiva> arhive = arhivePoDatumu(mapa);
    sg_pricuva.setRowCount(kBrojArhiva + 1);
    for (int r = 0; r < kBrojArhiva; ++r) {
        sg_pricuva.setCell(0, r + 1, arhive[r].put);
        sg_pricuva.setCell(1, r + 1, datum(arhive[r].datum));
    }
    for (const Arhiva& a : arhive)
        if (a.datum == danas) return a.put;
    return arhive.front().put;
}

QStringList MapePodataka() {
    return {QStringLiteral("LMR_KPI"), QStringLiteral("LMR_ERV")};
}

QString Arhiv(const SadrzajPricuve& sadrzaj, const QString& mapa, const QDate& danas,
              const ArchiveProgress& napredak) {
    if (!QDir().mkpath(mapa))
        throw Error(QStringLiteral("Ne mogu napraviti mapu \"%1\" za dnevnu pričuvu.").arg(mapa));
    const QString prva = PutArhive(mapa, 1);
    const bool prviPut = !QFileInfo(prva).isFile();
    Grid datumi(2, kBrojArhiva + 1);
    const QString cilj = prviPut ? prva : ArhivaDatum(datumi, mapa, danas);

    ArchiveWriter arhiva(cilj);
    arhiva.setProgress(napredak);
    QSet<QString> imena;
    const QFileInfo baza(sadrzaj.baza);
    if (!sadrzaj.baza.isEmpty() && baza.isFile()) {
        imena.insert(baza.fileName().toLower());
        arhiva.addFile(baza.absoluteFilePath(), baza.fileName());
    }
    const QString podaci = sadrzaj.mapaPodataka;
    // A bare root would take the whole disk.
    if (sadrzaj.arhiviranje && podaci.size() >= 4 && QFileInfo(podaci).isDir())
        dodajMapu(arhiva, imena, podaci, sadrzaj.maske);
    for (const QString& m : sadrzaj.mapeCijele)
        if (QFileInfo(m).isDir()) dodajMapu(arhiva, imena, m, {QStringLiteral("*.*")});
    arhiva.commit();

    // The archive's file date is the day of the backup: the rotation goes by it.
    const QDateTime sada = Clock::now();
    postaviDatum(cilj, sada);
    if (prviPut) {
        for (int n = 2; n <= kBrojArhiva; ++n) {
            const QString druga = PutArhive(mapa, n);
            if (QFileInfo::exists(druga)) continue;
            kopiraj(prva, druga);
            postaviDatum(druga, sada);
        }
    }
    return cilj;
}

void PricuvaPopuni(Grid& sg_pricuva, const QString& mapa) {
    const std::vector<Arhiva> arhive = arhivePoDatumu(mapa);
    sg_pricuva.setRowCount(kBrojArhiva + 1);
    for (int r = 0; r < kBrojArhiva; ++r) {
        sg_pricuva.setCell(0, r + 1, QString::number(r + 1));
        // A backup never made has no date to show.
        const bool postoji = arhive[r].datum != kNemaDatoteke;
        sg_pricuva.setCell(1, r + 1, postoji ? datum(arhive[r].datum) : QString());
        sg_pricuva.setCell(2, r + 1, QFileInfo(arhive[r].put).fileName());
    }
}

bool SigurnaStavka(const QString& ime) {
    if (ime.isEmpty() || ime.startsWith(u'/') || ime.startsWith(u'\\')) return false;
    if (ime.size() >= 2 && ime[1] == u':') return false;
    const QStringList dijelovi = ime.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    return std::none_of(dijelovi.begin(), dijelovi.end(),
                        [](const QString& d) { return d == QLatin1String(".."); });
}

int VratiPricuvu(const QString& arhiva, const QString& mapa, const ArchiveProgress& napredak) {
    const ArchiveReader citac(arhiva);
    provjeriStavke(citac);
    if (!QDir().mkpath(mapa))
        throw Error(QStringLiteral("Ne mogu napraviti ") + mapa + QStringLiteral(" mapu"));
    if (!QFileInfo(mapa).isDir()) {
        const QFileInfo fi(QDir::cleanPath(mapa));
        throw Error(QStringLiteral("Ne mogu kreirati mapu \"%1\" u mapi %2")
                        .arg(fi.fileName(), fi.absolutePath()));
    }
    return citac.extract(mapa, QStringLiteral("*.*"), napredak);
}

int VracanjeKompenzacija::Zamijeni(int dan, int vrsta, const QString& mapaArhiva,
                                   const QString& mapaPodataka) {
    if (dan < 1 || dan > kBrojArhiva)
        throw Error(QStringLiteral("Nije odabran arhivski dokument!"));
    const QString arhiva = PutArhiveKompenzacija(mapaArhiva, dan);
    if (!QFileInfo(arhiva).isFile())
        throw Error(
            QStringLiteral("Na odabrani dan u tjednu nema spremljenog arhivskog dokumenta!"));
    if (const QString maska = MaskaKompenzacija(vrsta); !maska.isEmpty()) maska_ = maska;
    const ArchiveReader citac(arhiva);
    provjeriStavke(citac);
    if (!QDir().mkpath(mapaPodataka))
        throw Error(QStringLiteral("Ne mogu napraviti mapu \"%1\".").arg(mapaPodataka));
    return citac.extract(mapaPodataka, maska_);
}

}  // namespace veltrano::pricuva

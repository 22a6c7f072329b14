#include "common/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace veltrano::paths {
namespace {
QString& mapaProgramaOverride() {
    static QString folder;
    return folder;
}

QString withSlash(QString path) {
    if (!path.isEmpty() && !path.endsWith(u'/')) path += u'/';
    return path;
}
}  // namespace

void postaviMapuPrograma(const QString& folder) {
    mapaProgramaOverride() = withSlash(folder);
}

QString MapaPrograma() {
    if (!mapaProgramaOverride().isEmpty()) return mapaProgramaOverride();
    if (QCoreApplication::instance()) {
        // The install prefix's data folder, then the build tree's beside bin/.
        const QDir bin(QCoreApplication::applicationDirPath());
        for (const QString& put :
             {QStringLiteral(VELTRANO_DATA_FROM_BIN), QStringLiteral("../share/veltrano")}) {
            const QString mapa = bin.absoluteFilePath(put);
            if (QFileInfo(mapa).isDir()) return withSlash(QDir::cleanPath(mapa));
        }
    }
    return withSlash(QStringLiteral(VELTRANO_SOURCE_DATA_DIR));
}

QStringList NedostajuPodaciPrograma() {
    QStringList nedostaju;
    const QString mapa = MapaPrograma();
    for (const char* put : {"Slike/", "VK/", "xml/", "xsd/", "ispis/", "tables/Tablice.fxc"}) {
        const QString p = QString::fromLatin1(put);
        const QFileInfo f(mapa + p);
        if (p.endsWith(u'/') ? !f.isDir() : !f.isFile()) nedostaju << p;
    }
    return nedostaju;
}

QString MapaIspisa() {
    return MapaPrograma() + QStringLiteral("ispis/");
}

QString MapaShema() {
    return MapaPrograma() + QStringLiteral("xsd/");
}

QString PosebnaMapa() {
    QString p = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
    return p;
}

QString MapaZajednickihPodataka() {
    return PosebnaMapa();
}

QString MapaProizvodjaca() {
    return PosebnaMapa() + QStringLiteral("/Lumeric/");
}

QString MapaVK() {
    return PosebnaMapa() + QStringLiteral("/Lumeric/VK/");
}

QString MapaPostavki() {
    return PosebnaMapa() + QStringLiteral("/Lumeric/Veltrano/");
}

QString MapaIznadPrograma() {
    return PosebnaMapa() + QStringLiteral("/Veltrano/");
}

QString MapaKonfiguracije() {
    QString p = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return withSlash(p) + QStringLiteral("Veltrano/");
}

QString MapaPricuve() {
    return MapaIznadPrograma() + QStringLiteral("Arhiva/");
}

QString MapaVracenePricuve() {
    return MapaIznadPrograma() + QStringLiteral("VK_Arhiva/");
}

QString MapaKompenzacija() {
    return MapaIznadPrograma() + QStringLiteral("LMR_KOMP/");
}

QString MapaKpi() {
    return MapaIznadPrograma() + QStringLiteral("LMR_KPI/");
}

QString MapaErv() {
    return MapaIznadPrograma() + QStringLiteral("LMR_ERV/");
}

QString MapaArhivaKompenzacija() {
    return PosebnaMapa() + QStringLiteral("/Lumeric/Kompenzacije/");
}

bool napraviMapu(const QString& path) {
    return QDir().mkpath(path);
}

}  // namespace veltrano::paths

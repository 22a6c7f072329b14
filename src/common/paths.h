#pragma once

#include <QString>
#include <QStringList>

// The one place that maps the folders of the Windows program onto Linux.
// Every folder path ends in "/".
//
//  - the program's folder (read-only data shipped with it: "xml", "VK",
//    "Slike", "ispis", "xsd", the tables archive): share/veltrano beside bin/
//    in the build tree and the install prefix, else data/ of the source tree;
//  - the common application-data folder: the user's data folder
//    (XDG_DATA_HOME, ~/.local/share), with the maker's folder "Lumeric" in it;
//  - what the Windows program wrote beside itself or in its parent folder
//    (backups "Arhiva", "LMR_" data folders, downloaded tables): the folder
//    "Veltrano" in the user's data folder, never beside the binary;
//  - what it kept in the registry: the folder "Veltrano" in the user's
//    configuration folder (XDG_CONFIG_HOME, ~/.config).
namespace veltrano::paths {

// The program's own read-only folder.
QString MapaPrograma();
// The parts of the program's folder that are missing there, relative to it
// ("Slike/", "tables/Tablice.fxc"); empty when the folder is complete.
QStringList NedostajuPodaciPrograma();
// The program's print layouts: program's folder + "ispis/".
QString MapaIspisa();
// The tax administration's schemas of the e-filing documents: program's folder + "xsd/".
QString MapaShema();
// The common application-data folder, without a trailing "/" (empty on failure).
QString PosebnaMapa();
QString MapaZajednickihPodataka();
// common application-data folder + "Lumeric/"
QString MapaProizvodjaca();
// common application-data folder + "Lumeric/VK/"
QString MapaVK();
// common application-data folder + "Lumeric/Veltrano/": the settings file,
// the archive list and the default client database
QString MapaPostavki();
// The writable folder that stands for the program's folder and its parent.
QString MapaIznadPrograma();
// Where the Windows program kept registry values.
QString MapaKonfiguracije();

// The seven rotating backups: "Arhiva/" in the folder standing for the program's.
QString MapaPricuve();
// Where a backup is restored for the user to take files from: "VK_Arhiva/"
// beside the backups (the Windows program used the root of its own drive).
QString MapaVracenePricuve();
// The settlement documents' data: "LMR_KOMP/" in the folder standing for the
// program's parent.
QString MapaKompenzacija();
// The settlement window's weekday archives: common application-data folder +
// "Lumeric/Kompenzacije/".
QString MapaArhivaKompenzacija();

// The book of receipts and expenditures' data: "LMR_KPI/" in the folder
// standing for the program's parent (the daily backup packs it whole).
QString MapaKpi();
// The working-time records' data: "LMR_ERV/" beside "LMR_KPI/" (the daily
// backup packs it whole too).
QString MapaErv();

// Makes a folder and its parents; false when it cannot.
bool napraviMapu(const QString& path);

// Tests and packaging may point the program's folder elsewhere.
void postaviMapuPrograma(const QString& folder);

}  // namespace veltrano::paths

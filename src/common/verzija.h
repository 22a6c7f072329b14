#pragma once

#include <QString>
#include <functional>

// The start-up check for a newer version on the maker's download server and
// the plain downloads it uses.
namespace veltrano {

// Whether the internet was reachable at the start-up check; false until then
// and when no download server is set. Read by the surtax-rate updates.
extern bool InternetDostupan;
// Whether the server named a version other than the running one.
extern bool NovaVerzija;
// The notice of the new version, and the news text of that version (or empty).
extern QString PorukaVerzija;
extern QString TekstNovosti;

// Downloads the URL into the file (replacing it); false when the server could
// not be reached or did not answer with success, and then no file is passed
// off as the answer. Never throws.
bool GetInetFile(const QString& url, const QString& datoteka);

// The news file of the URL downloaded into the file: all its lines, each
// followed by CR LF, when its first line begins with "NOVO", else empty. Sets
// InternetDostupan first; empty when the internet is not reachable.
QString DownloadTekst(const QString& url, const QString& datoteka);

// The check of the internet that the version check and DownloadTekst use;
// tests put their own, nullptr puts back ImaInterneta.
void postaviProvjeruInterneta(std::function<bool()> provjera);

// Checks the internet now (through the check tests put) and sets
// InternetDostupan: for a window whose download does not need the maker's
// server, when the start-up check found no internet or did not run.
bool ProvjeriInternet();

// The notice shown when the server names another version.
QString PorukaNoveVerzije(const QString& verzija, const QString& novaVerzija,
                          const QString& novosti);

// The check at start: with a download server set and the internet reachable,
// fetches "verzija.txt" into the user's data folder and, when its first line
// starts with "1" or "2" and differs from the running version in any way (a
// lower number and a trailing blank too), fetches the news into the tables
// folder and prepares the notice. Without a server nothing goes out.
void ProvjeriVerziju(const QString& verzija);

// The product's download page on the maker's server; empty when no server is set.
QString StranicaPreuzimanja();

}  // namespace veltrano

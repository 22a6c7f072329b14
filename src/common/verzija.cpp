/*
 * Asks the download server for the newest version's number and, when it differs from the running
 * one, prepares a notice for the user. ProvjeriVerziju drives the work: it resets the four
 * globals, checks the connection, fetches and tests the version file, has DownloadTekst fetch the
 * news and sets NovaVerzija last. Failed downloads and unreadable files end in an early return, so
 * the globals then say that there is no new version. The connection test can be replaced through
 * postaviProvjeruInterneta.
 */
#include "common/verzija.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include "common/paths.h"
#include "common/usluge.h"
#include "platform/base/error.h"
#include "platform/http/http.h"
#include "platform/text/text.h"

namespace veltrano {

bool InternetDostupan = false;
bool NovaVerzija = false;
QString PorukaVerzija;
QString TekstNovosti;

namespace {

// Returned by reference so that postaviProvjeruInterneta can replace the stored function; an empty
// one means ImaInterneta is used.
std::function<bool()>& provjeraInterneta() {
    static std::function<bool()> p;
    return p;
}

// An exception from either check counts as no internet.
bool imaInterneta() {
    try {
        return provjeraInterneta() ? provjeraInterneta()() : ImaInterneta();
    } catch (...) {
        return false;
    }
}

// Trailing slashes go because StranicaPreuzimanja adds its own: "host//" becomes "host". A setting
// of blanks or slashes alone ends up empty and counts as no server.
QString posluzitelj() {
    QString p = postavkeUsluga().posluziteljPreuzimanja.trimmed();
    while (p.endsWith(u'/')) p.chop(1);
    return p;
}

}  // namespace

void postaviProvjeruInterneta(std::function<bool()> provjera) {
    provjeraInterneta() = std::move(provjera);
}

bool ProvjeriInternet() {
    InternetDostupan = imaInterneta();
    return InternetDostupan;
}

bool GetInetFile(const QString& url, const QString& datoteka) {
    try {
        http::Request zahtjev;
        zahtjev.url = url;
        // Milliseconds: 10 seconds for connecting and 15 for reading.
        zahtjev.connectTimeoutMs = 10000;
        zahtjev.readTimeoutMs = 15000;
        http::download(zahtjev, datoteka);
        return true;
    } catch (const Error&) {
        return false;
    }
}

QString DownloadTekst(const QString& url, const QString& datoteka) {
    InternetDostupan = imaInterneta();
    if (!InternetDostupan || !GetInetFile(url, datoteka)) return {};
    QStringList redovi;
    try {
        redovi = text::readCp1250Lines(datoteka);
    } catch (const Error&) {
        return {};
    }
    // The marker keeps out a page that was delivered successfully but is not the news file. The
    // comparison is case-sensitive.
    if (redovi.isEmpty() || !redovi.front().startsWith(QLatin1String("NOVO"))) return {};
    QString tekst;
    for (const QString& r : redovi) tekst += r + QStringLiteral("\r\n");
    return tekst;
}

QString PorukaNoveVerzije(const QString& verzija, const QString& novaVerzija,
                          const QString& novosti) {
    const QString tocke = QStringLiteral("...................");
    return QStringLiteral("Vaša verzija programa je ") + verzija + QStringLiteral(".\r\n") +
           QStringLiteral(
               "Na našoj internet stranici možete besplatno preuzeti novu verziju programa (") +
           novaVerzija + QStringLiteral(").\r") +
           QStringLiteral(
               "Ako želite nadograditi program, kliknite na \"DA\", ako ne želite "
               "kliknite na \"NE\".") +
           QStringLiteral("\r\n") + tocke + QStringLiteral("\r\n") + tocke +
           QStringLiteral("\r\n") + novosti;
}

void ProvjeriVerziju(const QString& verzija) {
    NovaVerzija = false;
    InternetDostupan = false;
    PorukaVerzija.clear();
    TekstNovosti.clear();
    // Without a server set the check sends nothing anywhere.
    if (posluzitelj().isEmpty()) return;
    InternetDostupan = imaInterneta();
    if (!InternetDostupan) return;

    const QString mapa = paths::MapaIznadPrograma();
    if (!paths::napraviMapu(mapa)) return;
    // The name is appended without a separator, so the folder must come with its trailing one; the
    // same holds for mapaVK below.
    const QString lokalna = mapa + QStringLiteral("verzija.txt");
    // An answer kept from an earlier run is removed before the new one is requested.
    QFile::remove(lokalna);
    if (!GetInetFile(AdresaPreuzimanja(QStringLiteral("verzija.txt")), lokalna)) return;
    QStringList redovi;
    try {
        redovi = text::readCp1250Lines(lokalna);
    } catch (const Error&) {
        return;
    }
    // Anything but a version number, such as an error page, is no answer.
    if (redovi.isEmpty() || redovi.front().isEmpty()) return;
    const QString nova = redovi.front();
    // Only the first character is tested, and the check for an empty line above must stay ahead of
    // this index.
    if (nova[0] != u'2' && nova[0] != u'1') return;
    if (nova == verzija) return;

    const QString mapaVK = paths::MapaVK();
    // The news is optional: if the folder or the download fails, TekstNovosti stays empty and the
    // notice is still built. DownloadTekst tests the connection again, so InternetDostupan holds
    // the result of that later test.
    if (paths::napraviMapu(mapaVK))
        TekstNovosti = DownloadTekst(AdresaPreuzimanja(QStringLiteral("verzija_tekst.txt")),
                                     mapaVK + QStringLiteral("verzija_tekst.txt"));
    PorukaVerzija = PorukaNoveVerzije(verzija, nova, TekstNovosti);
    NovaVerzija = true;
}

QString StranicaPreuzimanja() {
    const QString p = posluzitelj();
    return p.isEmpty() ? QString() : p + QStringLiteral("/Veltrano24.html");
}

}  // namespace veltrano

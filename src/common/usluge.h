#pragma once

#include <QString>

namespace veltrano {

// The settings that the shared services read. The settings layer fills them
// when it reads or saves the settings; the services never store them.
struct PostavkeUsluga {
    // Item index of the document-name order (cb_DokIme); -1 when none is chosen.
    int DokIme = -1;
    // The maker's download server, such as "https://example.org"; empty when
    // none is set.
    QString posluziteljPreuzimanja;
    // Basic-authentication credentials of PreuzmiSAutentikacijom; no default,
    // never logged or shown.
    QString korisnikPreuzimanja;
    QString lozinkaPreuzimanja;
    // The public web site whose port ImaInterneta tries to reach; an empty
    // host skips the check.
    QString provjeraInterneta = QStringLiteral("www.porezna-uprava.hr");
    int provjeraInternetaPort = 443;
    int provjeraInternetaMs = 3000;
    // The tax administration's web site, whose public list of surtax rates
    // refreshes the surtax list of the reference tables.
    QString adresaPoreznaUprava = QStringLiteral("https://www.porezna-uprava.hr");
};

PostavkeUsluga& postavkeUsluga();

// A new GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
QString NoviGuid();

// Base64 of the text's CP1250 bytes without the "=" padding (abc gives YWJj,
// ab gives YWI).
QString Base64(const QString& tekst);

// True when a TCP connection to the public web site of the settings opens
// within its time-out; true without a try when no site is set. Shows nothing.
bool ImaInterneta();

// A file of the download server: "/download/veltrano/" and the file under the
// server of the settings; empty when no server is set.
QString AdresaPreuzimanja(const QString& datoteka);
// The address of the user guide on the download server, "/download/veltrano/Upute.pdf"
// under the server of the settings; empty when no server is set.
QString AdresaUputa();

// True for an https address, and for an http one of this computer itself:
// the addresses to which credentials may be sent.
bool SigurnaAdresa(const QString& adresa);

}  // namespace veltrano

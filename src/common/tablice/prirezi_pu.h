#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace veltrano {

class ComboControl;
class Grid;
class Tablice;

// One row of the tax administration's list of surtax rates.
struct RedPrirezaPU {
    QString naziv;  // the town or municipality as the page names it
    QString stopa;  // the rate as the page shows it, its first "." made ","
    bool operator==(const RedPrirezaPU&) const = default;
};

// The surtax rates cut out of the page's HTML. The page is decoded by the
// character set it declares (UTF-8 when it declares none), and a letter that
// code page 1250 lacks becomes "?", so that the list can always be saved.
// Only rows after the marker "FilterIframe356" count, when the page has it; a
// row without its second cell is skipped. Empty when no row is found.
std::vector<RedPrirezaPU> PrireziStopeIzStranice(const QByteArray& stranica);

// The address of the page: the tax administration's site of the settings and
// the page's path; empty when no site is set.
QString AdresaStopaPrireza();

// The file of the surtax list in the tables folder.
QString PutPrireziStope();

// How an update of the surtax list ended; the message is for the user and is
// empty after a successful update.
struct IshodAzuriranja {
    bool uspjelo = false;
    QString poruka;
};

// The message of a download that failed.
QString porukaPreuzimanjaStopa();

// The items of a surtax combo: "Prirez 0,00 [0]", then "name [rate]" for
// every named row of the surtax list (none when there is no list).
QStringList StavkePrirezaPU(const Grid* popis);

// The surtax button "Ažurirajte stope" of the income-tax, payroll and older
// VAT windows. Without the internet (InternetDostupan, else a check now) it
// changes nothing and returns "Program
// se ne može spojiti na internet."; otherwise it shows "Ažuriram-pričekati!"
// in the combo (`osvjezi` paints it), updates the list and refills the
// combo: "Prirez 0,00 [0]", then "name [rate]" per row, and the text
// "Ažuriranje završeno - odaberite stopu!", or "Ažuriranje nije uspjelo."
// when the update failed or the list has no rate. A window that keeps its own
// copy of the list passes it, to be read again from the file. Returns the
// message to show, or empty.
QString AzurirajStopePrireza(ComboControl& cb, const std::function<void()>& osvjezi,
                             Tablice& tablice, Grid* vlastitaKopija = nullptr);

}  // namespace veltrano

#pragma once

#include <QColor>
#include <QString>
#include <functional>

class QWidget;

namespace veltrano {

// Opens the user guide of the download server with the desktop's handler:
// the program's guide, or another guide of the server's folder (the
// working-time records' "ERV_upute.pdf"). Without a server set it says so
// and where to set it; when the internet or the server cannot be reached, or
// anything fails, it shows "Ne mogu uspostaviti vezu s Internetom.". Never
// throws.
void UputeOtvori(QWidget* roditelj = nullptr, const QString& vodic = QStringLiteral("Upute.pdf"));
// The same for another file of the download server ("Ispostave.pdf"), which
// the message without a server names as the user knows it ("Ispostave").
void StranicaPosluziteljaOtvori(const QString& datoteka, const QString& sto,
                                QWidget* roditelj = nullptr);

// Puts a balloon hint on the control: shown while the mouse is over it,
// centred below it, with a title, an icon (0 none, 1 information, 2 warning,
// 3 error, taken modulo 4), the text as plain text ("&" is no accelerator)
// and the given colours. A later call replaces the control's balloon.
void BalonSavjet(QWidget* kontrola, int ikona, const QString& naslov, const QString& tekst,
                 const QColor& pozadina, const QColor& boja);

// Downloads the URL into the file with the user name and password of the
// settings (HTTP basic authentication), then shows "Fajl uspešno preuzet: "
// and the path, and returns true. Only over https (redirects included), or
// http to this computer. A failure throws veltrano::Error and leaves no
// partial file; an older file stays as it was.
bool PreuzmiSAutentikacijom(const QString& url, const QString& datoteka,
                            QWidget* roditelj = nullptr,
                            const std::function<bool(qint64, qint64)>& napredak = {});

}  // namespace veltrano

#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/archive/archive.h"

namespace veltrano {

class Grid;

// The rotating daily backups of the user's data, their restore, and the
// put-back of settlement documents from the settlement window's weekday archives.
namespace pricuva {

// The document masks every backup takes from the save folder.
QStringList OsnovneMaske();
// Those masks and "*." + each extension given (the forms' documents), each once.
QStringList MaskePricuve(const QStringList& ekstenzije);

// The archive "arhiva_N.fxc" of the backup folder, N from 1 to 7.
QString PutArhive(const QString& mapa, int broj);

// Fills rows 1 to 7 of the grid with the seven archives (path, date of the
// file, 30.12.1899 for a missing one), sorts them by date, oldest first, and
// returns the archive of today, else the oldest.
QString ArhivaDatum(Grid& sg_pricuva, const QString& mapa, const QDate& danas);

// What a backup holds, in the order added: the client database file; the
// documents of the save folder that match the masks, when archiving is on
// and the folder is a real one (never "/" or a name shorter than 4); and
// every file of each data folder.
struct SadrzajPricuve {
    QString baza;
    bool arhiviranje = true;
    QString mapaPodataka;
    QStringList maske;
    QStringList mapeCijele;
};

// The data folders that go whole into every backup: the book of receipts and
// expenditures and the working-time records.
QStringList MapePodataka();

// Writes the backup of the day into the folder (made when missing) and
// returns the archive written. The first backup ever is copied to the six
// other archives. Throws veltrano::Error naming the cause, Cancel included;
// a failed write leaves the archive it was writing as it was.
QString Arhiv(const SadrzajPricuve& sadrzaj, const QString& mapa, const QDate& danas,
              const ArchiveProgress& napredak = {});

// The list of the settings page "Pričuva": number, date and file name of the
// seven archives, oldest first; an archive not yet made shows no date.
void PricuvaPopuni(Grid& sg_pricuva, const QString& mapa);

// A member name that stays inside the folder it is extracted to: not
// absolute, no drive, no "..".
bool SigurnaStavka(const QString& ime);

// Extracts every member of the archive into the folder, subfolders included,
// replacing files of the same name; returns how many files were written.
// Refuses an archive with an unsafe member before writing anything.
int VratiPricuvu(const QString& arhiva, const QString& mapa, const ArchiveProgress& napredak = {});

// The settlement put-back: the weekday (1 Sunday to 7 Saturday, 0 none
// chosen) and the kind of documents (0 settlements, 1 assignments, 2
// cessions, 3 debt takeovers, 4 the parties; -1 none chosen: the mask used
// last stays). Extracts the matching members of that day's archive into the
// settlement data folder. Throws veltrano::Error with the message to show.
class VracanjeKompenzacija {
public:
    int Zamijeni(int dan, int vrsta, const QString& mapaArhiva, const QString& mapaPodataka);
    const QString& maska() const { return maska_; }

private:
    QString maska_ = QStringLiteral("*.*");
};

}  // namespace pricuva
}  // namespace veltrano

#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace veltrano {

// One record of a field record file (".pdo", ".pdn", the book of received
// invoices): 432 bytes, no header, records one after another. Integers are
// 32-bit little-endian; a text is a length byte and room for its longest
// text, single-byte Windows-1250. A control record names the control in
// `Naziv` and holds its value in `Vrijednost`; a cell record names the grid
// and holds the cell's text in `Celija` at `Red` and `Stupac`.
struct TZapisPolja {
    QString Vrsta;          // the control's kind ("TEDIT"), empty in a cell record
    QString Naziv;          // control or grid name
    qint32 Izgled = 17;     // layout number of the writing form
    QString Celija;         // cell text
    QString Vrijednost;     // control value
    qint32 Red = 0;         // the cell's row; 0 in a control record
    qint32 Stupac = 0;      // the cell's column
    qint32 BrojRedova = 0;  // the grid's row count when written

    bool operator==(const TZapisPolja&) const = default;
};

namespace zapis_polja {

inline constexpr int kVelicina = 432;
// The layout numbers: both profit-tax returns, and the book of received invoices.
inline constexpr qint32 kIzgledDobit = 17;
inline constexpr qint32 kIzgledKnjigaUra = 23;

// The longest texts of the fields; a longer text is cut.
inline constexpr int kDuljinaVrste = 20;
inline constexpr int kDuljinaNaziva = 40;
inline constexpr int kDuljinaCelije = 150;
inline constexpr int kDuljinaVrijednosti = 200;

// Where each field starts in the record.
inline constexpr int kPomakVrste = 0;
inline constexpr int kPomakNaziva = 21;
inline constexpr int kPomakIzgleda = 64;
inline constexpr int kPomakCelije = 68;
inline constexpr int kPomakVrijednosti = 219;
inline constexpr int kPomakReda = 420;
inline constexpr int kPomakStupca = 424;
inline constexpr int kPomakBrojaRedova = 428;

// The kinds of control a record names, and the value each holds.
inline const QString kEdit = QStringLiteral("TEDIT");                  // its text
inline const QString kCheckBox = QStringLiteral("TCHECKBOX");          // "DA" or "NE"
inline const QString kCurrencyEdit = QStringLiteral("TCURRENCYEDIT");  // "1.234,56"
inline const QString kSpinEdit = QStringLiteral("TRXSPINEDIT");        // "12"
inline const QString kDateEdit = QStringLiteral("TDATEEDIT");          // "dd.mm.yyyy"
inline const QString kTimePicker = QStringLiteral("TDATETIMEPICKER");  // "hh:mm:ss"

inline const QString kDa = QStringLiteral("DA");
inline const QString kNe = QStringLiteral("NE");

// A text field of a record: a length byte and the text in Windows-1250, cut
// to `najvise` bytes; read back, a length byte beyond the field counts as the
// whole field. The short record file shares them.
void pisiTekst(char* cilj, int najvise, const QString& tekst);
QString citajTekst(const char* izvor, int najvise);
// Throws veltrano::Error naming the file when `duljina` bytes are no whole
// number of records of `velicina` bytes.
void provjeriDuljinu(qsizetype duljina, int velicina, const QString& imeDatoteke);

// The record as its 432 bytes: texts cut to their fields, characters that
// Windows-1250 lacks written as "?", the bytes behind each text and the
// filler zero.
QByteArray zapisi(const TZapisPolja& zapis);
// A record of 432 bytes; what stands behind a text's length is ignored, and
// a length byte beyond its field counts as the whole field.
TZapisPolja procitaj(const char* podaci);

// A whole file's bytes and back. Reading throws veltrano::Error, naming the
// file, when its length is not a whole number of records; nothing is read then.
QByteArray zapisiSve(const std::vector<TZapisPolja>& zapisi);
std::vector<TZapisPolja> procitajSve(const QByteArray& podaci, const QString& imeDatoteke);

// Writes the records in one safe write: the file is replaced only when all
// of it was written, and a failure leaves an existing file as it was.
// Throws veltrano::Error.
void spremi(const QString& put, const std::vector<TZapisPolja>& zapisi);
// Reads a file's records; throws veltrano::Error for a missing, unreadable
// or damaged file.
std::vector<TZapisPolja> ucitaj(const QString& put);

// The first record of that grid cell, the grid's name compared whole;
// how other forms pick one figure out of a file.
std::optional<TZapisPolja> nadji(const std::vector<TZapisPolja>& zapisi, const QString& naziv,
                                 int red, int stupac);
// The first record of that control name, letter case ignored as the forms
// look their controls up.
std::optional<TZapisPolja> nadjiKontrolu(const std::vector<TZapisPolja>& zapisi,
                                         const QString& naziv);

}  // namespace zapis_polja
}  // namespace veltrano

#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace veltrano {

// One record of a short field record file (the related-persons report's
// ".pdi", the flat-rate profit-tax report's ".pdp"): 244 bytes, no header,
// records one after another. Integers are 32-bit little-endian; a text is a
// length byte and room for its longest text, single-byte Windows-1250.
// A control record names the control and holds its value; a table's header
// record names the table and holds its row count; a cell record holds a
// cell's text at its column and row.
struct TZapisPoljaKratki {
    QString Naziv = {};     // control or table name
    qint32 Tag = 0;         // the table's tag
    qint32 BrojRedova = 0;  // the table's row count; 0 in a control record
    qint32 Stupac = 0;
    qint32 Red = 0;
    QString Vrijednost = {};  // the control's value or the cell's text

    bool operator==(const TZapisPoljaKratki&) const = default;
};

namespace zapis_polja_kratki {

inline constexpr int kVelicina = 244;
inline constexpr int kDuljinaNaziva = 20;
inline constexpr int kDuljinaVrijednosti = 200;

inline constexpr int kPomakNaziva = 0;
inline constexpr int kPomakTaga = 24;
inline constexpr int kPomakBrojaRedova = 28;
inline constexpr int kPomakStupca = 32;
inline constexpr int kPomakReda = 36;
inline constexpr int kPomakVrijednosti = 40;

// The record as its 244 bytes: texts cut to their fields, characters that
// Windows-1250 lacks written as "?", the bytes behind each text and the
// fillers zero.
QByteArray zapisi(const TZapisPoljaKratki& zapis);
// A record of 244 bytes; what stands behind a text's length and in the
// fillers is ignored, and a length byte beyond its field counts as the
// whole field.
TZapisPoljaKratki procitaj(const char* podaci);

// A whole file's bytes and back. Reading throws veltrano::Error, naming the
// file, when its length is not a whole number of records; nothing is read then.
QByteArray zapisiSve(const std::vector<TZapisPoljaKratki>& zapisi);
std::vector<TZapisPoljaKratki> procitajSve(const QByteArray& podaci, const QString& imeDatoteke);

// Writes the records in one safe write: the file is replaced only when all
// of it was written. Throws veltrano::Error.
void spremi(const QString& put, const std::vector<TZapisPoljaKratki>& zapisi);
// Reads a file's records; throws veltrano::Error for a missing, unreadable
// or damaged file.
std::vector<TZapisPoljaKratki> ucitaj(const QString& put);

}  // namespace zapis_polja_kratki
}  // namespace veltrano

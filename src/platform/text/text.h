#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

// Text files of the program: the Central European code page 1250 and
// CR LF line ends, as the Windows program writes them, and writes that
// never leave a torn file behind.
namespace veltrano::text {

// Decodes CP1250 bytes. Every one of the 256 byte values has a character; the
// five bytes the code page leaves undefined map to the C1 controls of the same
// number, so that any byte string survives a round trip.
QString fromCp1250(const QByteArray& bytes);

// Unicode of each of the 256 CP1250 bytes, for readers that decode while they
// parse.
const std::array<char16_t, 256>& cp1250Table();

// The CP1250 byte of a character, or -1 when the code page has none.
int cp1250Byte(char16_t c);

// Writes the CP1250 bytes of n characters to `to`. Returns the index of the
// first character that the code page has no byte for (the bytes from there on
// are not written), or -1 when all were written.
qsizetype toCp1250(const char16_t* from, qsizetype n, char* to);

// Encodes to CP1250. Returns false and names the first character that has no
// CP1250 byte in `unmappable` (the output then holds '?' in its place).
bool toCp1250(const QString& text, QByteArray& out, QString* unmappable = nullptr);

// Encodes to CP1250 or throws veltrano::Error naming the character.
QByteArray toCp1250OrThrow(const QString& text);
// The lines, each ended by CR LF, encoded to CP1250 in one pass; throws as
// toCp1250OrThrow. The same bytes as toCp1250OrThrow(joinCrLf(lines)).
QByteArray linesToCp1250OrThrow(const QStringList& lines);

// True when every character of the text has a CP1250 byte.
bool isCp1250(const QString& text);

// Splits file text into lines at CR LF, a lone LF or a lone CR. A final line
// end does not make an extra empty line.
QStringList splitLines(const QString& text);
// The same lines as views of the text, which must outlive them.
std::vector<QStringView> splitLineViews(QStringView text);

// Joins lines, each ended by CR LF.
QString joinCrLf(const QStringList& lines);

// Writes the bytes through a temporary file in the same folder that is renamed
// over the target only when everything was written and flushed to the disk;
// the target keeps its permissions. Stale temporary files of earlier writes
// in that folder are removed first. Throws veltrano::Error, whose message says
// the cause in Croatian ("na disku nema mjesta", "nema dopuštenja");
// `cannotCreate`, when given, is the whole message for a file that cannot be
// created at all. `verify`, when given, reads the written temporary file
// before it replaces the target; when it throws, the target stays as it was.
using Verify = std::function<void(const QString& temporaryPath)>;
void writeFileSafely(const QString& path, const QByteArray& data,
                     const QString& cannotCreate = QString(), const Verify& verify = {});

// The cause of a failed file operation by its errno, in Croatian.
QString causeOf(int error);

// The same for a file whose bytes come in pieces, so that a large file is
// never held whole: `produce` hands each piece to the sink it is given. When
// `produce` throws, the temporary file is removed, the target is left as it
// was, and the exception goes on.
using ByteSink = std::function<void(const char* data, qsizetype size)>;
void writeFileSafelyInPieces(const QString& path,
                             const std::function<void(const ByteSink&)>& produce,
                             const QString& cannotCreate = QString(), const Verify& verify = {});

// The temporary file of a safe write of "PDV.pde" is ".PDV.pde.veltrano-"
// and six random letters or digits; no other program makes such names.
bool isTemporaryFileName(const QString& fileName);
// A write that was killed leaves its temporary file behind. One that has not
// changed for this long is such a leftover: a write puts all its bytes at
// once and renames right after, and even a slow network folder takes seconds,
// while a file taken from a live write costs that write only its rename.
inline constexpr qint64 kStaleTemporarySeconds = 10 * 60;
// Removes the leftover temporary files of safe writes from the folder: those
// last changed before `before` (by default kStaleTemporarySeconds ago) that
// no live write holds. A write holds its temporary file locked (flock) from
// its creation to its rename, and a killed one lets the lock go, so another
// instance's write is never disturbed. Files of other names, links and
// temporary files changed since are left alone.
void removeStaleTemporaryFiles(const QString& folder, const QDateTime& before = QDateTime());
// True when a live process holds the file or folder locked (flock).
bool isLockedByAnother(const QString& path);

// Reads a whole file. Throws veltrano::Error with a message naming the file.
QByteArray readFile(const QString& path);

// Lines of a CP1250 text file, and the writing of one (CR LF, safe write).
QStringList readCp1250Lines(const QString& path);
// Hands each line of a CP1250 text file to `line`, split as readCp1250Lines
// splits them; the file is read in pieces, never held whole. A view lives
// until `line` returns. Throws as readFile.
void forEachCp1250Line(const QString& path, const std::function<void(QStringView line)>& line);

// Encodes lines to CP1250, each ended by CR LF, and hands the bytes to the
// sink in pieces of a few hundred kilobytes; flush() hands the rest. A line
// with a character the code page lacks throws as toCp1250OrThrow.
class Cp1250LineWriter {
public:
    explicit Cp1250LineWriter(const std::function<void(const char* data, qsizetype size)>& sink);
    void line(QStringView text);
    void flush();

private:
    const std::function<void(const char* data, qsizetype size)>& sink_;
    QByteArray buffer_;
    qsizetype used_ = 0;
};
void writeCp1250Lines(const QString& path, const QStringList& lines, const Verify& verify = {});

}  // namespace veltrano::text

/*
 * Converts text between UTF-16 and code page 1250, cuts it into lines, and replaces files through
 * a temporary one that is renamed into place. Two tables built at compile time carry the
 * conversion: decoding indexes kTable by byte, encoding goes through byteOf() and kReverse. One
 * byte stands for one UTF-16 unit in both directions, which lets buffers be sized before
 * converting. The whole-file writers end in writeFileSafelyInPieces(), which clears old leftovers
 * from the folder, then creates, fills, syncs and verifies its own file before the rename.
 */
#include "platform/text/text.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/base/error.h"
#include "platform/text/cp1250.h"

namespace veltrano::text {
namespace {

// Unicode of the bytes 0x80 to 0xFF of code page 1250.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// A safe write's temporary file: hidden, beside its target, named after it
// with this program's mark and random letters and digits.
const QString kTemporaryMark = QStringLiteral(".veltrano-");
// isTemporaryFileName() counts back by the same number, so changing it makes leftovers named under
// the old length unrecognisable to the cleaning.
constexpr int kRandomChars = 6;
constexpr char kRandomAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// 62 characters and the terminating zero. The draw in writeFileSafelyInPieces() is bounded(62): a
// shorter alphabet would let the zero into a file name, a longer one would leave its end unused.
static_assert(sizeof(kRandomAlphabet) == 63);

constexpr std::array<char16_t, 256> kTable = [] {
    std::array<char16_t, 256> t{};
    // The lower half is ASCII and maps to itself; kHigh starts at byte 0x80, so byte 0xE8 is read
    // from kHigh[0x68], which is U+010D.
    for (int b = 0; b < 0x80; ++b) t[b] = char16_t(b);
    for (int b = 0x80; b < 0x100; ++b) t[b] = kHigh[b - 0x80];
    return t;
}();

// Every character of the code page lies below U+2200.
constexpr int kReverseSize = 0x2200;

// Byte + 1 of each character below kReverseSize, 0 where there is none.
constexpr std::array<std::uint8_t, kReverseSize> kReverse = [] {
    std::array<std::uint8_t, kReverseSize> r{};
    // Byte 0xFF is left out because 0xFF + 1 does not fit in eight bits and would be stored as 0,
    // the mark for "no byte"; byteOf() tests for its character separately. The euro sign U+20AC,
    // byte 0x80, is stored as 0x81.
    for (int b = 0; b < 0x100; ++b)
        if (kTable[b] < kReverseSize && b < 0xFF) r[kTable[b]] = std::uint8_t(b + 1);
    return r;
}();

// Gives the byte or -1. For U+010D the table holds 0xE9, so the result is 0xE8; an empty slot
// holds 0 and comes out as -1. The test against kReverseSize must come before the lookup, which
// would otherwise read past the table. It also turns away both halves of a surrogate pair, since
// these start at 0xD800.
int byteOf(char16_t c) {
    if (c < 0x80) return c;
    if (c >= kReverseSize) return -1;
    if (c == kTable[0xFF]) return 0xFF;
    return kReverse[c] - 1;
}

}  // namespace

const std::array<char16_t, 256>& cp1250Table() {
    return kTable;
}

int cp1250Byte(char16_t c) {
    return byteOf(c);
}

qsizetype toCp1250(const char16_t* from, qsizetype n, char* to) {
    for (qsizetype i = 0; i < n; ++i) {
        const int b = byteOf(from[i]);
        // The bytes before i are already written at this point. Index 0 is a failure too, so
        // callers have to compare the result with >= 0 and not test it for truth.
        if (b < 0) return i;
        to[i] = char(b);
    }
    return -1;
}

bool decodeCp1250(const char* from, qsizetype n, char16_t* to) {
    const auto* s = reinterpret_cast<const unsigned char*>(from);
    // Eight bytes at a time: a byte of 0x80 or more has its high bit set, and
    // one below 0x20 is found by the borrow of subtracting 0x20 from it.
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    constexpr std::uint64_t kSpaces = 0x2020202020202020;
    std::uint64_t controls = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        // Copied rather than read through a cast pointer, since `from` need not be aligned for a
        // 64-bit load. Byte order does not matter: the word is only tested, and the output is
        // taken from s.
        std::memcpy(&w, s + i, sizeof w);
        // A Tab gives 0x09 - 0x20 = 0xE9, whose high bit is set, and is flagged; 'A' gives 0x21
        // and is not. The ~w drops bytes of 0x80 or more, such as 0xC8, whose difference 0xA8 has
        // the high bit as well. A borrow can wrongly flag a 0x20 above a control byte, but then a
        // real control byte is in the word, so the yes or no stays right.
        controls |= (w - kSpaces) & ~w & kHighBits;
        if (w & kHighBits) {
            for (int k = 0; k < 8; ++k) to[i + k] = kTable[s[i + k]];
        } else {
            // Plain ASCII: every byte is its own character.
            for (int k = 0; k < 8; ++k) to[i + k] = s[i + k];
        }
    }
    bool control = controls != 0;
    // The last bytes, up to seven, which do not fill a word.
    for (; i < n; ++i) {
        to[i] = kTable[s[i]];
        control |= s[i] < 0x20;
    }
    return control;
}

QString fromCp1250(const QByteArray& bytes) {
    // Left uninitialised because the decoder writes exactly one character for each byte.
    QString out(bytes.size(), Qt::Uninitialized);
    decodeCp1250(bytes.constData(), bytes.size(), reinterpret_cast<char16_t*>(out.data()));
    return out;
}

bool toCp1250(const QString& text, QByteArray& out, QString* unmappable) {
    out.resize(text.size());
    bool ok = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = byteOf(text[i].unicode());
        if (b < 0) {
            // Only the first failure is reported. A character outside the basic plane is a
            // surrogate pair, so both units are taken to keep the reported text whole.
            if (ok && unmappable) *unmappable = text.mid(i, text[i].isHighSurrogate() ? 2 : 1);
            ok = false;
            // The output keeps the length of the text: a surrogate pair therefore leaves two
            // question marks, one for each half.
            out[i] = '?';
        } else {
            out[i] = static_cast<char>(b);
        }
    }
    return ok;
}

QByteArray toCp1250OrThrow(const QString& text) {
    QByteArray out;
    QString bad;
    if (!toCp1250(text, out, &bad))
        throw Error(
            QStringLiteral("Znak \"%1\" ne može se zapisati u kodnoj stranici 1250.").arg(bad));
    return out;
}

QByteArray linesToCp1250OrThrow(const QStringList& lines) {
    qsizetype size = 0;
    // One byte per UTF-16 unit and two for the line end, so the buffer is exact and the loop below
    // needs no bounds test.
    for (const QString& l : lines) size += l.size() + 2;
    QByteArray out(size, Qt::Uninitialized);
    char* to = out.data();
    for (const QString& l : lines) {
        const qsizetype bad = toCp1250(reinterpret_cast<const char16_t*>(l.utf16()), l.size(), to);
        // The message names the character as toCp1250OrThrow does.
        if (bad >= 0) toCp1250OrThrow(l);
        to += l.size();
        *to++ = '\r';
        *to++ = '\n';
    }
    return out;
}

bool isCp1250(const QString& text) {
    for (QChar c : text)
        if (byteOf(c.unicode()) < 0) return false;
    return true;
}

std::vector<QStringView> splitLineViews(QStringView text) {
    std::vector<QStringView> lines;
    // Counts only LF, which is enough for LF and CR LF text; with lone CRs the vector simply
    // grows.
    lines.reserve(static_cast<size_t>(text.count(u'\n')) + 1);
    const char16_t* const begin = text.utf16();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = begin[i];
        // Most characters are neither line end: one test passes them over.
        if (c > u'\r' || (c != u'\r' && c != u'\n')) continue;
        lines.emplace_back(begin + start, i - start);
        // The LF of a CR LF belongs to the line end just handled. "a\r\nb\rc" gives a, b and c,
        // while "\n\r" is two line ends and gives two empty lines.
        if (c == u'\r' && i + 1 < n && begin[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    // Text after the last line end is a line of its own. When the text is empty or ends in a line
    // end, start equals n and nothing is added.
    if (start < n) lines.emplace_back(begin + start, n - start);
    return lines;
}

QStringList splitLines(const QString& text) {
    const std::vector<QStringView> views = splitLineViews(text);
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(views.size()));
    for (const QStringView l : views) lines.append(l.toString());
    return lines;
}

QString joinCrLf(const QStringList& lines) {
    QString out;
    qsizetype size = 0;
    for (const QString& l : lines) size += l.size() + 2;
    out.reserve(size);
    for (const QString& l : lines) {
        out += l;
        out += QLatin1String("\r\n");
    }
    return out;
}

bool isTemporaryFileName(const QString& fileName) {
    // The mark at its place is checked first: most names go without the pattern.
    const qsizetype mark = fileName.size() - kRandomChars - kTemporaryMark.size();
    if (mark < 2 || !fileName.startsWith(u'.') ||
        QStringView(fileName).sliced(mark, kTemporaryMark.size()) != kTemporaryMark)
        return false;
    static const QRegularExpression pattern(
        QStringLiteral("^\\..+\\.veltrano-[0-9A-Za-z]{%1}$").arg(kRandomChars));
    return pattern.match(fileName).hasMatch();
}

bool isLockedByAnother(const QString& path) {
    // O_NOFOLLOW refuses a link in the last place of the path, and O_NONBLOCK keeps the open from
    // waiting on a pipe without a writer. A file that cannot be opened is reported as not locked.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // The lock is tried, not waited for; EWOULDBLOCK means that another open handle has it. If it
    // is obtained here, closing the handle gives it up again.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

void removeStaleTemporaryFiles(const QString& folder, const QDateTime& before) {
    // File times come from the file system's clock, so the age is measured
    // against the system's clock, not against the program's settable one.
    const QDateTime limit = before.isValid()
                                ? before.toUTC()
                                : QDateTime::currentDateTimeUtc().addSecs(-kStaleTemporarySeconds);
    // The names are checked below, without the wildcard patterns that would
    // be compiled on every call.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    while (it.hasNext()) {
        const QFileInfo f = it.nextFileInfo();
        if (!isTemporaryFileName(f.fileName())) continue;
        const QDateTime changed = f.lastModified().toUTC();
        // The lock is tested last, so files too young to be leftovers are not opened at all.
        if (changed.isValid() && changed < limit && !isLockedByAnother(f.filePath()))
            QFile::remove(f.filePath());
    }
}

QString causeOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("na disku nema mjesta.");
        case EACCES:
        case EPERM:
            return QStringLiteral("nema dopuštenja.");
        case EFBIG:
            return QStringLiteral("datoteka je prevelika.");
        case EROFS:
            return QStringLiteral("disk je samo za čitanje.");
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("mapa ne postoji.");
        case EIO:
            return QStringLiteral("greška diska.");
        default:
            // Errors without a wording of their own keep the number and the system's text.
            return QStringLiteral("greška sustava %1 (%2).")
                .arg(error)
                .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

void writeFileSafely(const QString& path, const QByteArray& data, const QString& cannotCreate,
                     const Verify& verify) {
    writeFileSafelyInPieces(
        path, [&data](const ByteSink& sink) { sink(data.constData(), data.size()); }, cannotCreate,
        verify);
}

void writeFileSafelyInPieces(const QString& path,
                             const std::function<void(const ByteSink&)>& produce,
                             const QString& cannotCreate, const Verify& verify) {
    // For failures with a cause worth telling. Once the temporary file exists, failures here use
    // this message even when the caller gave cannotCreate.
    const auto error = [&path](const QString& why) {
        return Error(QStringLiteral("Ne mogu zapisati datoteku \"%1\": %2").arg(path, why));
    };
    // A link is written through: the file it names is what the user keeps.
    QString target = path;
    // A link whose target does not exist has an empty canonical path; the target then stays the
    // link's own path, and the rename replaces the link itself.
    if (const QFileInfo link(path); link.isSymLink() && !link.canonicalFilePath().isEmpty())
        target = link.canonicalFilePath();
    const auto cannot = [&](const QString& why) {
        return cannotCreate.isEmpty() ? error(why) : Error(cannotCreate);
    };
    const QFileInfo info(target);
    if (info.isDir()) throw cannot(QStringLiteral("to je mapa."));
    // The rename would replace a file that is not to be written.
    if (info.exists() && !info.isWritable())
        throw cannot(QStringLiteral("datoteka je zaštićena od pisanja."));
    const QString folder = info.absolutePath();
    // Done before this write has a temporary file of its own.
    removeStaleTemporaryFiles(folder);

    QFile temporary;
    // NewOnly makes the open fail if the name is taken, so a file of another write is never
    // overwritten. A new name is drawn only when the file does exist; any other failure, or the
    // 101st clash, ends the attempts.
    for (int attempt = 0;; ++attempt) {
        QString name = QStringLiteral("/.") + info.fileName() + kTemporaryMark;
        for (int i = 0; i < kRandomChars; ++i)
            name += QChar(kRandomAlphabet[QRandomGenerator::global()->bounded(62)]);
        temporary.setFileName(folder + name);
        // Cleared so that causeOf() below cannot report an error left by an earlier call.
        errno = 0;
        if (temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        if (!temporary.exists() || attempt == 100) throw cannot(causeOf(errno));
    }
    // Held until the rename, so that no other instance takes it for a leftover.
    ::flock(temporary.handle(), LOCK_EX | LOCK_NB);
    // The cause is worked out as the argument, before remove() runs and can change errno.
    const auto discard = [&temporary](const QString& why) {
        temporary.remove();
        return why;
    };
    // A rewritten file keeps who may read and write it.
    if (info.exists()) temporary.setPermissions(QFile::permissions(target));
    try {
        produce([&](const char* data, qsizetype size) {
            // Without this, a failure that sets no errno would be explained by an older one
            // instead of by Qt's errorString(). The file is unbuffered, so a full disk shows up at
            // this write.
            errno = 0;
            if (size > 0 && temporary.write(data, size) != size)
                throw error(errno != 0 ? causeOf(errno) : temporary.errorString());
        });
        // Must come before the rename: otherwise a power cut could leave the new name on a file
        // whose bytes had not reached the disk.
        if (::fsync(temporary.handle()) != 0) throw error(causeOf(errno));
        temporary.close();
        // The last step that may still refuse the new file; an exception from here removes it and
        // leaves the target untouched.
        if (verify) verify(temporary.fileName());
    } catch (...) {
        // Nothing of a write that failed halfway is left behind.
        temporary.remove();
        throw;
    }
    // rename() replaces the target in one step: a reader sees the old file or
    // the new one, never a part.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0)
        throw error(discard(causeOf(errno)));
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(
            QStringLiteral("Ne mogu otvoriti datoteku \"%1\": %2").arg(path, file.errorString()));
    return file.readAll();
}

QStringList readCp1250Lines(const QString& path) {
    return splitLines(fromCp1250(readFile(path)));
}

// Keeps the unfinished line at the front of `text` and decodes the next piece behind it. With
// pieces "ab\r" and "\nc", the first pass stops at the CR with kept = 3 and scanned = 2; the
// second sees "ab\r\nc", hands out "ab" and keeps "c"; the empty read at the end hands out "c". A
// read error throws after earlier lines have already been handed out.
void forEachCp1250Line(const QString& path, const std::function<void(QStringView line)>& line) {
    QFile file(path);
    const auto cannot = [&] {
        return Error(
            QStringLiteral("Ne mogu otvoriti datoteku \"%1\": %2").arg(path, file.errorString()));
    };
    if (!file.open(QIODevice::ReadOnly)) throw cannot();
    constexpr qsizetype kBlock = qsizetype(1) << 18;
    QByteArray bytes(kBlock, Qt::Uninitialized);
    // The characters of a line not yet ended, then those of the new piece.
    QString text;
    qsizetype kept = 0;
    qsizetype scanned = 0;
    for (;;) {
        const qint64 n = file.read(bytes.data(), kBlock);
        if (n < 0) throw cannot();
        // The empty read still goes through the loop once, so that a CR held back at the very end
        // is handled as a line end.
        const bool end = n == 0;
        const qsizetype size = kept + n;
        text.resize(size);
        // Fetched anew on each pass, as the resize may have moved the characters.
        char16_t* t = reinterpret_cast<char16_t*>(text.data());
        decodeCp1250(bytes.constData(), n, t + kept);
        qsizetype start = 0;
        qsizetype i = scanned;
        for (; i < size; ++i) {
            const char16_t c = t[i];
            if (c > u'\r' || (c != u'\r' && c != u'\n')) continue;
            // A CR that ends the piece may have its LF in the next one.
            if (c == u'\r' && i + 1 == size && !end) break;
            line(QStringView(t + start, i - start));
            if (c == u'\r' && i + 1 < size && t[i + 1] == u'\n') ++i;
            start = i + 1;
        }
        if (end) {
            if (start < size) line(QStringView(t + start, size - start));
            return;
        }
        kept = size - start;
        // Scanning resumes behind what was already looked at, so a line spanning many pieces is
        // not searched from its start each time. After a held-back CR this points at the CR
        // itself.
        scanned = i - start;
        if (start > 0 && kept > 0) std::memmove(t, t + start, size_t(kept) * sizeof(char16_t));
    }
}

// Only a reference to the sink is kept, so the function object must outlive the writer. Nothing is
// flushed on destruction: the caller has to call flush() after the last line.
Cp1250LineWriter::Cp1250LineWriter(
    const std::function<void(const char* data, qsizetype size)>& sink)
    : sink_(sink), buffer_(qsizetype(1) << 18, Qt::Uninitialized) {}

void Cp1250LineWriter::line(QStringView text) {
    const qsizetype n = text.size() + 2;
    if (used_ + n > buffer_.size()) {
        flush();
        // A single line longer than the buffer enlarges it, and the buffer keeps that size
        // afterwards.
        if (n > buffer_.size()) buffer_.resize(n);
    }
    char* to = buffer_.data() + used_;
    if (toCp1250(text.utf16(), text.size(), to) >= 0) toCp1250OrThrow(text.toString());
    to[n - 2] = '\r';
    to[n - 1] = '\n';
    // Advanced only once the line is fully encoded, so a line that throws adds nothing to what
    // flush() will hand over.
    used_ += n;
}

void Cp1250LineWriter::flush() {
    if (used_ > 0) sink_(buffer_.constData(), used_);
    used_ = 0;
}

void writeCp1250Lines(const QString& path, const QStringList& lines, const Verify& verify) {
    // The lines are encoded before the write starts, so a character without a CP1250 byte throws
    // before any temporary file is created.
    writeFileSafely(path, linesToCp1250OrThrow(lines), QString(), verify);
}

}  // namespace veltrano::text

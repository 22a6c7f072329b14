#include "platform/grid/grid_datoteka.h"

#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/huge_pages.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_progress.h"
#include "platform/text/cp1250.h"
#include "platform/text/text.h"

namespace veltrano::GridDatoteka {
namespace {

// How far a count line may reach beyond the lines below it. A file has a
// width line for each column; a row with text has a line of its own, and the
// lists keep empty rows at their end, some tables many. A row with text holds
// a place for each column, and sparse rows are never a thousandfold wider than
// their lines. Within these bounds a table costs memory in proportion to its
// file.
constexpr qint64 kSpareCols = 16;
constexpr qint64 kSpareRows = 1000;
constexpr qint64 kCellsPerLine = 64;
// A save reports its progress every so many rows.
constexpr int kProgressRows = 256;

// Decoded cell texts go into blocks of this many characters at most; every
// cell shares its block instead of holding its own copy.
constexpr qsizetype kBlockChars = qsizetype(1) << Grid::TextSlice::kOffsetBits;

Error damagedCountLine(const QString& path, const QString& why) {
    return Error(QStringLiteral("Datoteka \"%1\" je oštećena (redak 1): %2").arg(path, why));
}

Error noData(const QString& path) {
    return Error(QStringLiteral("File contains no data or corrupt file ") + path);
}

// A count with its noun: "1 redak", "3 retka", "12 redaka".
QString counted(qint64 n, const char* one, const char* few, const char* many) {
    const qint64 d = n % 10, s = n % 100;
    const char* word = (d == 1 && s != 11)                        ? one
                       : (d >= 2 && d <= 4 && (s < 12 || s > 14)) ? few
                                                                  : many;
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(word));
}

QString linesText(qint64 n) {
    return counted(n, "redak", "retka", "redaka");
}

// A number field: decimal digits only. -1 when empty, not digits or too large.
int number(const char* s, const char* e) {
    if (s == e || e - s > 9) return -1;
    int v = 0;
    for (; s < e; ++s) {
        const unsigned d = unsigned(*s) - '0';
        if (d > 9) return -1;
        v = v * 10 + int(d);
    }
    return v;
}

// A number field ended by a comma at p: decimal digits only. Returns -1 when
// there are none, more than nine or no comma after them; otherwise p moves
// past the comma.
int numberAndComma(const char*& p, const char* e) {
    const char* s = p;
    int v = 0;
    for (; s < e && s - p < 9; ++s) {
        const unsigned d = unsigned(*s) - '0';
        if (d > 9) break;
        v = v * 10 + int(d);
    }
    // A tenth digit is not a comma either.
    if (s == p || s == e || *s != ',') return -1;
    p = s + 1;
    return v;
}

// The end of the line that starts at p: CR LF, a lone LF or a lone CR ends a
// line. CP1250 keeps these bytes for themselves, so bytes are split as they are.
const char* lineEnd(const char* p, const char* end) {
    const auto* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
    if (!lf) lf = end;
    const auto* cr = static_cast<const char*>(std::memchr(p, '\r', size_t(lf - p)));
    return cr ? cr : lf;
}

// The start of the next line after a line that ends at e.
const char* nextLine(const char* e, const char* end) {
    if (e < end && *e == '\r' && e + 1 < end && e[1] == '\n') return e + 2;
    return e < end ? e + 1 : end;
}

// Blocks of decoded text that the cells of a load share: a cell is a slice
// of its block, ended by a 0 like any string's data.
class TextBlocks {
public:
    explicit TextBlocks(qsizetype remaining) : remaining_(remaining) {}

    // Room for a text of n characters and its ending 0.
    char16_t* room(qsizetype n) {
        if (free_ < n + 1) {
            if (blocks_.size() + 1 >= Grid::TextSlice::kMaxBlocks)
                throw Error(QStringLiteral("Datoteka je prevelika za tablicu."));
            close();
            const qsizetype want = std::max(n + 1, std::min(remaining_ + 1, kBlockChars));
            QString& block = blocks_.emplace_back(hugePages::room(want));
            start_ = reinterpret_cast<char16_t*>(block.data());
            next_ = start_;
            // A text starts within the first kBlockChars of its block.
            free_ = std::min(block.capacity(), std::max(want, kBlockChars));
        }
        return next_;
    }

    // The text of n characters just written into room(): the cell's slice.
    Grid::TextSlice take(qsizetype n, qsizetype consumed) {
        next_[n] = u'\0';
        const Grid::TextSlice slice{
            quint32(blocks_.size() - 1) << Grid::TextSlice::kOffsetBits | quint32(next_ - start_),
            quint32(n)};
        next_ += n + 1;
        free_ -= n + 1;
        remaining_ -= consumed;
        return slice;
    }

    std::vector<QString> take() {
        close();
        return std::move(blocks_);
    }

private:
    std::vector<QString> blocks_;
    char16_t* start_ = nullptr;
    char16_t* next_ = nullptr;
    qsizetype free_ = 0;
    qsizetype remaining_;

    // The last block holds the texts written into it; its room beyond them
    // was never touched.
    void close() {
        if (!blocks_.empty()) blocks_.back().resize(next_ - start_);
    }
};

}  // namespace

namespace {

// Writes the file's bytes in pieces of about a megabyte to `sink`, so that a
// large table is never held twice: the counts and widths, then the cells of
// the rows from `firstRow` on (only those when rows are appended).
void writeTable(const Grid& grid, const QString& path,
                const std::function<void(const char*, qsizetype)>& sink, int firstRow = 0,
                const GridProgress& progress = {}, int rowBase = 0) {
    const int cols = grid.colCount();
    const int rows = grid.rowCount();
    // Rows appended are few: their buffer is small, and quick to make.
    const bool appending = firstRow > 0 || rowBase > 0;
    QByteArray out(qsizetype(1) << (appending ? 14 : 20), Qt::Uninitialized);
    qsizetype used = 0;
    // Room for n more bytes: what is in the buffer goes to the sink first.
    auto room = [&](qsizetype n) -> char* {
        if (out.size() - used < n) {
            sink(out.constData(), used);
            used = 0;
            if (out.size() < n) out.resize(n);
        }
        return out.data() + used;
    };
    auto put = [&](const char* s, qsizetype n) {
        std::memcpy(room(n), s, size_t(n));
        used += n;
    };
    auto putNumber = [&](int n) {
        char buf[12];
        char* e = buf + sizeof buf;
        char* b = e;
        unsigned v = unsigned(n);
        do {
            *--b = char('0' + v % 10);
            v /= 10;
        } while (v);
        put(b, e - b);
    };

    if (firstRow == 0 && rowBase == 0) {
        putNumber(cols);
        put(",", 1);
        putNumber(rows);
        put("\r\n", 2);
        for (int c = 0; c < cols; ++c) {
            put("cw ", 3);
            putNumber(c);
            put(",", 1);
            putNumber(grid.colWidth(c));
            put("\r\n", 2);
        }
    }

    for (int r = firstRow; r < rows; ++r) {
        if (progress && (r - firstRow) % kProgressRows == 0)
            progress(r - firstRow, rows - firstRow);
        for (int c = 0; c < cols; ++c) {
            const QStringView text = grid.cellView(c, r);
            if (text.isEmpty()) continue;
            putNumber(c);
            put(",", 1);
            putNumber(r + rowBase);
            put(",", 1);
            const qsizetype n = text.size();
            const char16_t* t = text.utf16();
            char* d = room(n + 2);
            // Most texts are plain ASCII: checked and narrowed in simple loops.
            char16_t all = 0;
            bool breaks = false;
            for (qsizetype i = 0; i < n; ++i) {
                all |= t[i];
                breaks |= (t[i] == u'\r') | (t[i] == u'\n');
            }
            if (all < 0x80) {
                for (qsizetype i = 0; i < n; ++i) d[i] = char(t[i]);
            } else if (const qsizetype i = text::toCp1250(t, n, d); i >= 0) {
                throw Error(QStringLiteral("Znak \"%1\" u ćeliji (stupac %2, redak %3) ne može se "
                                           "zapisati u kodnoj stranici 1250, pa datoteka \"%4\" "
                                           "nije spremljena.")
                                .arg(text.mid(i, text[i].isHighSurrogate() ? 2 : 1))
                                .arg(c)
                                .arg(r)
                                .arg(path));
            }
            // A carriage return is written as a Tab and a line feed as a
            // backspace; a line feed alone would split the line as well.
            if (breaks) {
                for (qsizetype i = 0; i < n; ++i) {
                    if (d[i] == '\r')
                        d[i] = '\t';
                    else if (d[i] == '\n')
                        d[i] = '\b';
                }
            }
            d[text.size()] = '\r';
            d[text.size() + 1] = '\n';
            used += text.size() + 2;
        }
    }
    sink(out.constData(), used);
    if (progress) progress(rows - firstRow, rows - firstRow);
}

}  // namespace

QByteArray saveBytes(const Grid& grid, const QString& path) {
    QByteArray bytes;
    writeTable(grid, path, [&](const char* d, qsizetype n) { bytes.append(d, n); });
    return bytes;
}

void save(const Grid& grid, const QString& path) {
    save(grid, path, GridProgress());
}

void save(const Grid& grid, const QString& path, const GridProgress& progress) {
    // Through the program's one safe write: a temporary file renamed over the
    // old one only when all was written, so a failure or a kill leaves the old
    // file or the new one, and a leftover of a killed write is cleared later.
    // The bytes go to the file as they are made, a megabyte at a time: a large
    // table is never held twice.
    text::writeFileSafelyInPieces(
        path, [&](const text::ByteSink& sink) { writeTable(grid, path, sink, 0, progress); },
        QStringLiteral("Cannot Create ") + path);
}

namespace {

// Reads the lines of a file as they come, in pieces of any size: the count
// line, then the widths and cells, decoded once into text blocks that the
// cells share. The table is built apart from the grid and handed to it only
// when the whole file was read and its counts proved right, so a refused
// file leaves the grid as it was.
class Loader {
public:
    Loader(Grid& grid, const QString& path, qint64 size)
        : grid_(grid), path_(path), size_(size), blocks_(size), multiLine_(grid.multiLineCells()) {}

    // Takes the complete lines from p to end (every line when `last`) and
    // returns the number of bytes taken.
    qsizetype feed(const char* p, const char* end, bool last) {
        const char* const begin = p;
        while (p < end) {
            const char* e = lineEnd(p, end);
            // A line is whole once its end is seen, and a carriage return
            // once the byte after it is.
            if (!last && (e == end || (*e == '\r' && e + 1 == end))) break;
            const char* next = nextLine(e, end);
            line(p, e, next - p);
            p = next;
        }
        return p - begin;
    }

    LoadReport finish() {
        if (lineNo_ == 0) throw noData(path_);
        const qint64 below = lineNo_ - 1;
        if (refused_ || (countsOfFile_ && !fits(below)))
            throw damagedCountLine(
                path_, QStringLiteral("prvi redak traži %1 i %2, a datoteka ispod njega ima samo "
                                      "%3: broj stupaca ili redaka je prevelik.")
                           .arg(counted(cols_, "stupac", "stupca", "stupaca"), linesText(rows_),
                                linesText(below)));
        grid_.beginUpdate();
        grid_.setColCount(cols_);
        grid_.setRowCount(rows_);
        for (int c = 0; c < cols_; ++c)
            if (widths_[c] >= 0) grid_.setColWidth(c, widths_[c]);
        grid_.setLoadedRows({blocks_.take(), std::move(slices_), std::move(firstSlice_), cols_});
        grid_.endUpdate();
        return std::move(report_);
    }

private:
    void line(const char* start, const char* e, qsizetype bytes) {
        ++lineNo_;
        if (lineNo_ == 1) {
            countLine(start, e);
            return;
        }
        if (refused_ || start == e) return;
        auto damaged = [&] { report_.damagedLines.push_back(lineNo_); };

        if (e - start >= 2 && start[0] == 'c' && start[1] == 'w') {
            const char* s = start + std::min<qsizetype>(3, e - start);
            const char* comma = find(s, e, ',');
            const int col = comma ? number(s, comma) : -1;
            const int width = comma ? number(comma + 1, e) : -1;
            if (col < 0 || width < 0)
                damaged();
            else if (col < cols_)
                widths_[col] = width;
            return;
        }

        const char* p = start;
        const int col = numberAndComma(p, e);
        const int row = col < 0 ? -1 : numberAndComma(p, e);
        if (col < 0 || row < 0) {
            damaged();
            return;
        }
        report_.rowsNamed = std::max(report_.rowsNamed, row + 1);
        // Cells outside the counts are skipped: the Windows program writes
        // the cells of hidden columns after the last counted column.
        if (col >= cols_ || row >= rows_) return;
        if (row >= int(firstSlice_.size())) firstSlice_.resize(size_t(row) + 1, kNone);
        quint32& first = firstSlice_[size_t(row)];
        if (first == kNone) {
            if ((countsOfFile_ && ++rowsWithText_ * cols_ > kCellsPerLine * (size_ + kSpareCols)) ||
                slices_.size() + size_t(cols_) >= kNone) {
                refused_ = true;
                firstSlice_.clear();
                slices_.clear();
                return;
            }
            // A slice for each column, none named yet.
            first = quint32(slices_.size());
            slices_.resize(slices_.size() + size_t(cols_));
        }
        slices_[first + size_t(col)] = text(p, e, bytes);
    }

    // The text of a cell line, decoded from CP1250 and unescaped.
    Grid::TextSlice text(const char* from, const char* e, qsizetype bytes) {
        const qsizetype n = e - from;
        char16_t* d = blocks_.room(n);
        qsizetype size = n;
        // Only a text with a backspace was escaped: its Tabs are carriage
        // returns and its backspaces line feeds.
        if (text::decodeCp1250(from, n, d) && std::find(d, d + n, u'\b') != d + n) {
            for (qsizetype i = 0; i < n; ++i) {
                if (d[i] == u'\t')
                    d[i] = u'\r';
                else if (d[i] == u'\b')
                    d[i] = u'\n';
            }
            if (!multiLine_) size = std::find(d, d + n, u'\r') - d;
        }
        return blocks_.take(size, bytes);
    }

    void countLine(const char* p, const char* e) {
        cols_ = grid_.colCount();
        rows_ = grid_.rowCount();
        countsOfFile_ = p != e;
        if (countsOfFile_) {
            const char* comma = find(p, e, ',');
            const char* ce = comma ? comma : e;
            const char* r = comma ? comma + 1 : e;
            cols_ = p == ce ? 0 : number(p, ce);
            rows_ = r == e ? 0 : number(r, e);
            if (!comma || cols_ < 0 || rows_ < 0)
                throw damagedCountLine(
                    path_,
                    QStringLiteral("prvi redak \"%1\" nije broj stupaca i broj redaka "
                                   "odvojeni zarezom.")
                        .arg(text::fromCp1250(QByteArray(p, std::min<qsizetype>(40, e - p)))));
        }
        if (cols_ == 0 || rows_ == 0) throw noData(path_);
        // Every line takes at least a byte: counts beyond what the file's
        // size allows are refused before anything is sized by them; the
        // rest of the file is then only counted, for the message.
        if (countsOfFile_ && !fits(size_)) {
            refused_ = true;
            return;
        }
        widths_.assign(size_t(cols_), -1);
        // Room for a slice per cell of the rows the file can name, held back
        // when the counts ask for more cells than the file has bytes.
        const qint64 cells = qint64(cols_) * rows_;
        if (cells <= size_ / 4) {
            hugePages::reserve(slices_, size_t(cells));
        }
        hugePages::reserve(firstSlice_, size_t(std::min<qint64>(rows_, size_ + 1)));
    }

    // Whether the counts can be filled by the given number of lines.
    bool fits(qint64 lines) const {
        return cols_ <= lines + kSpareCols && rows_ <= lines + kSpareRows &&
               rowsWithText_ * cols_ <= kCellsPerLine * (lines + kSpareCols);
    }

    static const char* find(const char* p, const char* e, char c) {
        return p < e ? static_cast<const char*>(std::memchr(p, c, size_t(e - p))) : nullptr;
    }

    Grid& grid_;
    const QString& path_;
    const qint64 size_;
    TextBlocks blocks_;
    const bool multiLine_;
    qsizetype lineNo_ = 0;
    int cols_ = 0;
    int rows_ = 0;
    bool countsOfFile_ = false;
    bool refused_ = false;
    qint64 rowsWithText_ = 0;
    std::vector<int> widths_;
    static constexpr quint32 kNone = Grid::TextSlice::kNone;
    std::vector<Grid::TextSlice> slices_;
    std::vector<quint32> firstSlice_;  // per row: its first slice, kNone when no line named it
    LoadReport report_;
};

}  // namespace

LoadReport load(Grid& grid, const QString& path) {
    return load(grid, path, GridProgress());
}

LoadReport load(Grid& grid, const QString& path, const GridProgress& progress) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw Error(QStringLiteral("Cannot open file ") + path);
    const qint64 size = file.size();
    Loader loader(grid, path, size);
    // Read in pieces of 64 KB, so that the file's bytes are never all held at
    // once and the piece stays in the processor's cache while it is parsed.
    QByteArray buffer(qsizetype(1) << 16, Qt::Uninitialized);
    qsizetype held = 0;
    qint64 read = 0;
    for (;;) {
        if (progress) progress(std::min(read, size), size);
        if (held == buffer.size()) buffer.resize(buffer.size() * 2);
        const qint64 n = file.read(buffer.data() + held, buffer.size() - held);
        if (n < 0)
            throw Error(QStringLiteral("Ne mogu pročitati datoteku \"%1\": %2")
                            .arg(path, file.errorString()));
        held += n;
        read += n;
        const qsizetype taken = loader.feed(buffer.constData(), buffer.constData() + held, n == 0);
        std::memmove(buffer.data(), buffer.constData() + taken, size_t(held - taken));
        held -= taken;
        if (n == 0) break;
    }
    LoadReport report = loader.finish();
    if (progress) progress(size, size);
    return report;
}

LoadReport loadBytes(Grid& grid, const QByteArray& bytes, const QString& path) {
    Loader loader(grid, path, bytes.size());
    loader.feed(bytes.constData(), bytes.constData() + bytes.size(), true);
    return loader.finish();
}

QString damagedLinesMessage(const QString& path, const LoadReport& report) {
    const std::vector<qsizetype>& l = report.damagedLines;
    if (l.empty()) return {};
    constexpr qsizetype kNamed = 20;
    const qsizetype named = std::min<qsizetype>(kNamed, qsizetype(l.size()));
    QString list;
    for (qsizetype i = 0; i < named; ++i) {
        if (i > 0) list += i + 1 == named && named == qsizetype(l.size()) ? u" i " : u", ";
        list += QString::number(l[i]);
    }
    if (qsizetype(l.size()) > named) list += QStringLiteral(" i još %1").arg(l.size() - named);
    if (l.size() == 1)
        return QStringLiteral(
                   "Datoteka \"%1\" je oštećena (redak %2): taj redak nije ni širina "
                   "stupca ni ćelija tablice, pa nije učitan.")
            .arg(path, list);
    return QStringLiteral(
               "Datoteka \"%1\" je oštećena (redci %2): ti redci nisu ni širine "
               "stupaca ni ćelije tablice, pa nisu učitani.")
        .arg(path, list);
}

void requireWhole(const QString& path, const LoadReport& report) {
    if (report.damaged()) throw Error(damagedLinesMessage(path, report));
}

QString keepDamaged(const QString& path, Keep how) {
    const QFileInfo fi(path);
    const QString base =
        fi.dir().filePath(fi.completeBaseName() + QStringLiteral("-ostecena-") +
                          Clock::now().toString(QStringLiteral("yyyyMMdd-hhmmss")));
    const QString ext = fi.suffix().isEmpty() ? QString() : u'.' + fi.suffix();
    for (int i = 0; i < 100; ++i) {
        const QString candidate = base + (i ? QStringLiteral("-%1").arg(i) : QString()) + ext;
        if (QFileInfo::exists(candidate)) continue;
        const bool kept =
            how == Keep::Move ? QFile::rename(path, candidate) : QFile::copy(path, candidate);
        return kept ? candidate : QString();
    }
    return {};
}

namespace {

// Closes a descriptor however the function that opened it ends.
struct Descriptor {
    int fd;
    explicit Descriptor(const QString& path, int flags)
        : fd(::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC)) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

qint64 modifiedNs(const struct stat& st) {
    return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

QByteArray countLine(int cols, int rows) {
    return QByteArray::number(cols) + ',' + QByteArray::number(rows) + "\r\n";
}

bool writeAll(int fd, const char* data, qsizetype size, off_t at) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(size), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= n;
        at += n;
    }
    return true;
}

}  // namespace

std::optional<FileMark> markFile(const Grid& grid, const QString& path, const LoadReport* loaded) {
    if (loaded && (loaded->damaged() || loaded->rowsNamed > grid.rowCount())) return std::nullopt;
    const Descriptor file(path, O_RDONLY);
    struct stat st {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    const QByteArray counts = countLine(grid.colCount(), grid.rowCount());
    char head[32];
    char end[2];
    if (st.st_size < counts.size() + qint64(sizeof end) ||
        ::pread(file.fd, head, size_t(counts.size()), 0) != counts.size() ||
        std::memcmp(head, counts.constData(), size_t(counts.size())) != 0 ||
        ::pread(file.fd, end, sizeof end, st.st_size - off_t(sizeof end)) != sizeof end ||
        end[0] != '\r' || end[1] != '\n')
        return std::nullopt;
    FileMark mark{path,
                  st.st_size,
                  modifiedNs(st),
                  quint64(st.st_ino),
                  quint64(st.st_dev),
                  grid.colCount(),
                  grid.rowCount(),
                  {}};
    for (int c = 0; c < grid.colCount(); ++c) mark.widths.push_back(grid.colWidth(c));
    return mark;
}

namespace {

// Writes `lines` at the end of the file of the mark and then the count of
// `rows` over the old one, as appendRows() tells.
bool writeAppended(FileMark& mark, const QByteArray& lines, int rows) {
    const QByteArray counts = countLine(mark.cols, rows);
    if (counts.size() != countLine(mark.cols, mark.rows).size()) return false;
    const Descriptor file(mark.path, O_WRONLY);
    struct stat st {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || quint64(st.st_ino) != mark.inode ||
        quint64(st.st_dev) != mark.device || st.st_size != mark.size ||
        modifiedNs(st) != mark.modifiedNs)
        return false;
    // The new lines lie below the counted rows, where a load skips them, until
    // the count takes them in; they reach the disk before the count does, so
    // that the count never names rows the disk lacks.
    if (!writeAll(file.fd, lines.constData(), lines.size(), off_t(mark.size)) ||
        ::fdatasync(file.fd) != 0 || !writeAll(file.fd, counts.constData(), counts.size(), 0) ||
        ::fstat(file.fd, &st) != 0)
        return false;
    mark.size = st.st_size;
    mark.modifiedNs = modifiedNs(st);
    mark.rows = rows;
    return true;
}

// Whether the open file is still as the mark left it.
bool asMarked(int fd, const FileMark& mark) {
    struct stat st {};
    return fd >= 0 && ::fstat(fd, &st) == 0 && quint64(st.st_ino) == mark.inode &&
           quint64(st.st_dev) == mark.device && st.st_size == mark.size &&
           modifiedNs(st) == mark.modifiedNs;
}

bool readAt(int fd, char* to, qsizetype n, off_t at) {
    while (n > 0) {
        const ssize_t got = ::pread(fd, to, size_t(n), at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        to += got;
        n -= got;
        at += got;
    }
    return true;
}

// The most bytes a cell line's "column,row" takes before the comma that
// ends it: two numbers of up to nine digits and a comma.
constexpr qsizetype kCellHead = 19;

// The two places of the needle whose bytes are rarest in the sample: a
// search that tests those two bytes first passes most of the text over.
std::pair<qsizetype, qsizetype> rarestPair(const QByteArray& needle, const char* sample,
                                           qsizetype n) {
    std::array<qsizetype, 256> count{};
    for (qsizetype i = 0; i < n; ++i) ++count[uchar(sample[i])];
    const auto rarest = [&](qsizetype besides) {
        qsizetype best = besides == 0 ? 1 : 0;
        for (qsizetype i = 0; i < needle.size(); ++i)
            if (i != besides && count[uchar(needle[i])] < count[uchar(needle[best])]) best = i;
        return best;
    };
    const qsizetype a = rarest(-1);
    return {a, rarest(a)};
}

// Calls `found` with each place of `text` where the needle lies whole, until
// it returns true; returns whether it did. The needle has two bytes or more.
template <class Found>
bool findAll(const char* text, qsizetype size, const QByteArray& needle,
             std::pair<qsizetype, qsizetype> pair, Found found) {
    const qsizetype n = needle.size();
    const qsizetype last = size - n;
    const char* const nd = needle.constData();
    const auto [a, b] = pair;
    const auto at = [&](qsizetype i) {
        return std::memcmp(text + i, nd, size_t(n)) == 0 && found(text + i);
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen places at a time: those whose two rare bytes match are compared whole.
    const __m128i ca = _mm_set1_epi8(nd[a]);
    const __m128i cb = _mm_set1_epi8(nd[b]);
    for (; i + 15 <= last; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + a));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + b));
        auto m = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(x, ca), _mm_cmpeq_epi8(y, cb))));
        for (; m != 0; m &= m - 1)
            if (at(i + qsizetype(__builtin_ctz(m)))) return true;
    }
#endif
    for (; i <= last; ++i)
        if (text[i + a] == nd[a] && text[i + b] == nd[b] && at(i)) return true;
    return false;
}

// How much of a file's end is read for its last lines.
constexpr qint64 kTailBytes = 64 * 1024;

// The complete lines of the file's last kTailBytes (the first line only when
// it starts the file), each without its CR LF; nothing when the file does
// not end with CR LF or a line is not ended by CR LF.
std::optional<std::vector<QByteArray>> tailLines(int fd, qint64 size) {
    const qint64 from = std::max<qint64>(0, size - kTailBytes);
    QByteArray tail(size - from, Qt::Uninitialized);
    if (!readAt(fd, tail.data(), tail.size(), off_t(from)) || !tail.endsWith("\r\n"))
        return std::nullopt;
    qsizetype start = 0;
    if (from > 0) {
        start = tail.indexOf('\n') + 1;
        if (start <= 0) return std::nullopt;
    }
    std::vector<QByteArray> lines;
    while (start < tail.size()) {
        const qsizetype lf = tail.indexOf('\n', start);
        if (lf < start + 1 || tail[lf - 1] != '\r') return std::nullopt;
        lines.push_back(tail.mid(start, lf - 1 - start));
        start = lf + 1;
    }
    return lines;
}

// The column and row a cell line names; -1 and -1 for any other line, the
// position of its text in `text`.
std::pair<int, int> cellOf(const QByteArray& line, qsizetype* text = nullptr) {
    const char* p = line.constData();
    const char* e = p + line.size();
    const int c = numberAndComma(p, e);
    const int r = c < 0 ? -1 : numberAndComma(p, e);
    if (r < 0) return {-1, -1};
    if (text) *text = p - line.constData();
    return {c, r};
}

}  // namespace

bool appendRows(const Grid& grid, FileMark& mark) {
    const int rows = grid.rowCount();
    if (grid.colCount() != mark.cols || rows < mark.rows) return false;
    for (int c = 0; c < mark.cols; ++c)
        if (grid.colWidth(c) != mark.widths[size_t(c)]) return false;
    if (countLine(mark.cols, rows).size() != countLine(mark.cols, mark.rows).size()) return false;
    if (rows == mark.rows) return true;
    QByteArray lines;
    writeTable(
        grid, mark.path, [&](const char* d, qsizetype n) { lines.append(d, n); }, mark.rows);
    return writeAppended(mark, lines, rows);
}

bool appendRowsOf(const Grid& rows, FileMark& mark) {
    if (rows.colCount() != mark.cols) return false;
    const int all = mark.rows + rows.rowCount();
    if (countLine(mark.cols, all).size() != countLine(mark.cols, mark.rows).size()) return false;
    QByteArray lines;
    writeTable(
        rows, mark.path, [&](const char* d, qsizetype n) { lines.append(d, n); }, 0, {}, mark.rows);
    return writeAppended(mark, lines, all);
}

std::optional<FileMark> markUnread(const QString& path, int cols) {
    const Descriptor file(path, O_RDONLY);
    struct stat st {};
    if (cols <= 0 || file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    // The count line and a width line per column, each a few bytes.
    QByteArray head(std::min<qint64>(st.st_size, 32 + qint64(cols) * 24), Qt::Uninitialized);
    if (!readAt(file.fd, head.data(), head.size(), 0)) return std::nullopt;
    const char* p = head.constData();
    const char* e = p + head.size();
    if (numberAndComma(p, e) != cols) return std::nullopt;
    const char* end = lineEnd(p, e);
    const int rows = number(p, end);
    if (rows < 1 || e - end < 2 || end[1] != '\n' ||
        countLine(cols, rows) != QByteArray(head.constData(), end + 2 - head.constData()))
        return std::nullopt;
    p = end + 2;
    FileMark mark{path, st.st_size, modifiedNs(st), quint64(st.st_ino), quint64(st.st_dev), cols,
                  rows, {}};
    for (int c = 0; c < cols; ++c) {
        const QByteArray width = "cw " + QByteArray::number(c) + ',';
        if (e - p < width.size() || std::memcmp(p, width.constData(), size_t(width.size())) != 0)
            return std::nullopt;
        p += width.size();
        end = lineEnd(p, e);
        const int w = number(p, end);
        if (w < 0 || e - end < 2 || end[1] != '\n') return std::nullopt;
        mark.widths.push_back(w);
        p = end + 2;
    }
    // Nothing below the counted rows: the last line is a cell of the last one.
    const auto lines = tailLines(file.fd, st.st_size);
    if (!lines || lines->empty()) return std::nullopt;
    const auto [c, r] = cellOf(lines->back());
    if (c < 0 || c >= cols || r != rows - 1) return std::nullopt;
    return mark;
}

std::optional<QStringList> lastRow(const FileMark& mark) {
    const Descriptor file(mark.path, O_RDONLY);
    if (!asMarked(file.fd, mark)) return std::nullopt;
    const auto lines = tailLines(file.fd, mark.size);
    if (!lines) return std::nullopt;
    QStringList cells(mark.cols);
    const int last = mark.rows - 1;
    bool whole = mark.size <= kTailBytes;
    for (const QByteArray& line : *lines) {
        qsizetype at = 0;
        const auto [c, r] = cellOf(line, &at);
        // A line of another row above the last row's: the row is all here.
        if (r != last) {
            whole = true;
            continue;
        }
        if (c < 0 || c >= mark.cols) continue;
        QString t = text::fromCp1250(line.mid(at));
        if (t.contains(u'\b')) t.replace(u'\t', u'\r').replace(u'\b', u'\n');
        cells[c] = t;
    }
    if (!whole) return std::nullopt;
    return cells;
}

std::optional<bool> holdsCell(const FileMark& mark, int col, int firstRow, const QString& wanted) {
    if (wanted.isEmpty() || wanted.contains(u'\r') || wanted.contains(u'\n')) return std::nullopt;
    QByteArray needle(",");
    QByteArray bytes;
    if (!text::toCp1250(wanted, bytes)) return std::nullopt;
    needle += bytes + "\r\n";
    const Descriptor file(mark.path, O_RDONLY);
    if (!asMarked(file.fd, mark)) return std::nullopt;
    if (mark.size == 0) return false;
    const qsizetype n = needle.size();
    // The file is read in pieces into one buffer that stays in the cache;
    // before each piece go the last bytes of the one before, so that a line
    // across their border is found whole with its "column,row".
    constexpr qsizetype kPiece = 256 * 1024;
    const qsizetype keep = n - 1 + kCellHead;
    std::vector<char> buffer(size_t(keep + kPiece));
    char* const data = buffer.data();
    qint64 done = 0;
    qsizetype kept = 0;
    std::optional<std::pair<qsizetype, qsizetype>> pair;
    while (done < mark.size) {
        const qsizetype piece = qsizetype(std::min<qint64>(kPiece, mark.size - done));
        if (!readAt(file.fd, data + kept, piece, off_t(done))) return std::nullopt;
        const qsizetype size = kept + piece;
        // The file offset of data[0].
        const qint64 base = done - kept;
        if (!pair) pair = rarestPair(needle, data, size);
        const bool found = findAll(data, size, needle, *pair, [&](const char* hit) {
            // "column,row" takes at most kCellHead bytes before the path's comma.
            const char* from = hit - std::min<qsizetype>(hit - data, kCellHead);
            const void* lf = ::memrchr(from, '\n', size_t(hit - from));
            const char* s = lf ? static_cast<const char*>(lf) + 1 : from;
            if (!lf && base + (from - data) > 0) return false;
            const int c = numberAndComma(s, hit + 1);
            const int r = c < 0 ? -1 : numberAndComma(s, hit + 1);
            return c == col && r >= firstRow && r < mark.rows && s == hit + 1;
        });
        if (found) return true;
        done += piece;
        kept = std::min(size, keep);
        std::memmove(data, data + size - kept, size_t(kept));
    }
    return false;
}

}  // namespace veltrano::GridDatoteka

#include "platform/grid/grid_datoteka.h"

#include <QFile>
#include <charconv>

#include "platform/base/error.h"
#include "platform/grid/grid.h"
#include "platform/text/text.h"

namespace veltrano::GridDatoteka {
namespace {

// Far beyond any table of the program; keeps a damaged count line from
// asking for gigabytes.
constexpr qint64 kMaxCells = 20'000'000;
constexpr int kMaxCount = 10'000'000;

Error damaged(const QString& path, qsizetype line, const QString& why) {
    return Error(
        QStringLiteral("Datoteka \"%1\" je oštećena (redak %2): %3").arg(path).arg(line).arg(why));
}

// A number field: decimal digits only. -1 when empty, not digits or too large.
int number(QByteArrayView s) {
    if (s.isEmpty() || s.size() > 9) return -1;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Walks the lines of the file: CR LF, a lone LF or a lone CR ends a line.
// CP1250 keeps these bytes for themselves, so the bytes are split as they are.
class Lines {
public:
    explicit Lines(const QByteArray& bytes) : bytes_(bytes) {}
    bool next(QByteArrayView& line) {
        const qsizetype n = bytes_.size();
        if (pos_ >= n) return false;
        const char* d = bytes_.constData();
        qsizetype i = pos_;
        while (i < n && d[i] != '\r' && d[i] != '\n') ++i;
        line = QByteArrayView(d + pos_, i - pos_);
        if (i < n && d[i] == '\r' && i + 1 < n && d[i + 1] == '\n') ++i;
        pos_ = i + 1;
        ++number_;
        return true;
    }
    qsizetype number() const { return number_; }

private:
    const QByteArray& bytes_;
    qsizetype pos_ = 0;
    qsizetype number_ = 0;
};

// Reads the width and cell lines that follow the count line, giving each to
// its handler; a damaged line throws.
template <typename OnWidth, typename OnCell>
void walkLines(Lines& lines, const QString& path, int cols, int rows, OnWidth onWidth,
               OnCell onCell) {
    QByteArrayView line;
    while (lines.next(line)) {
        if (line.isEmpty()) continue;
        if (line.startsWith("cw")) {
            const QByteArrayView rest = line.sliced(std::min<qsizetype>(3, line.size()));
            const qsizetype comma = rest.indexOf(',');
            if (comma < 0)
                throw damaged(path, lines.number(), QStringLiteral("redak širine je nepotpun."));
            const int col = number(rest.first(comma));
            const int width = number(rest.sliced(comma + 1));
            if (col < 0 || width < 0)
                throw damaged(path, lines.number(),
                              QStringLiteral("broj stupca ili širina nije ispravan broj."));
            if (col < cols) onWidth(col, width);
            continue;
        }
        const qsizetype c1 = line.indexOf(',');
        const qsizetype c2 = c1 < 0 ? -1 : line.indexOf(',', c1 + 1);
        if (c2 < 0)
            throw damaged(path, lines.number(), QStringLiteral("redak ćelije je nepotpun."));
        const int col = number(line.first(c1));
        const int row = number(line.sliced(c1 + 1, c2 - c1 - 1));
        if (col < 0 || row < 0)
            throw damaged(path, lines.number(),
                          QStringLiteral("broj stupca ili retka nije ispravan broj."));
        if (row >= rows)
            throw damaged(
                path, lines.number(),
                QStringLiteral("ćelija (stupac %1, redak %2) je izvan tablice od %3 redaka.")
                    .arg(col)
                    .arg(row)
                    .arg(rows));
        // The Windows program writes the cells of hidden columns after the
        // last counted column; such lines are skipped, as it does.
        if (col < cols) onCell(col, row, line.sliced(c2 + 1));
    }
}

void appendNumber(QByteArray& out, int n) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, res.ptr - buf);
}

}  // namespace

void save(const Grid& grid, const QString& path) {
    const int cols = grid.colCount();
    const int rows = grid.rowCount();
    qsizetype size = 32 + qsizetype(cols) * 24;
    for (int r = 0; r < rows; ++r)
        for (const QString& t : grid.rowCells(r))
            if (!t.isEmpty()) size += t.size() + 24;
    QByteArray out;
    out.reserve(size);
    appendNumber(out, cols);
    out += ',';
    appendNumber(out, rows);
    out += "\r\n";
    for (int c = 0; c < cols; ++c) {
        out += "cw ";
        appendNumber(out, c);
        out += ',';
        appendNumber(out, grid.colWidth(c));
        out += "\r\n";
    }

    QByteArray bytes;
    QString bad;
    for (int r = 0; r < rows; ++r) {
        const QStringList cells = grid.rowCells(r);
        for (int c = 0; c < cols; ++c) {
            QString text = cells[c];
            if (text.isEmpty()) continue;
            // A line feed without a carriage return would split the line as
            // well, so it is escaped too.
            if (text.contains(u'\r') || text.contains(u'\n'))
                text.replace(u'\r', u'\t').replace(u'\n', u'\b');
            if (!text::toCp1250(text, bytes, &bad))
                throw Error(QStringLiteral("Znak \"%1\" u ćeliji (stupac %2, redak %3) ne može se "
                                           "zapisati u kodnoj stranici 1250, pa datoteka \"%4\" "
                                           "nije spremljena.")
                                .arg(bad)
                                .arg(c)
                                .arg(r)
                                .arg(path));
            appendNumber(out, c);
            out += ',';
            appendNumber(out, r);
            out += ',';
            out += bytes;
            out += "\r\n";
        }
    }
    text::writeFileSafely(path, out, QStringLiteral("Cannot Create ") + path);
}

void load(Grid& grid, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw Error(QStringLiteral("Cannot open file ") + path);
    const QByteArray bytes = file.readAll();
    file.close();
    loadBytes(grid, bytes, path);
}

void loadBytes(Grid& grid, const QByteArray& bytes, const QString& path) {
    Lines lines(bytes);
    QByteArrayView line;
    int cols = grid.colCount();
    int rows = grid.rowCount();
    if (!lines.next(line))
        throw Error(QStringLiteral("File contains no data or corrupt file ") + path);
    if (!line.isEmpty()) {
        const qsizetype comma = line.indexOf(',');
        const QByteArrayView c = comma < 0 ? line : line.first(comma);
        const QByteArrayView r = comma < 0 ? QByteArrayView() : line.sliced(comma + 1);
        cols = c.isEmpty() ? 0 : number(c);
        rows = r.isEmpty() ? 0 : number(r);
        if (comma < 0 || cols < 0 || rows < 0)
            throw damaged(path, 1,
                          QStringLiteral("prvi redak \"%1\" nije broj stupaca i broj redaka "
                                         "odvojeni zarezom.")
                              .arg(text::fromCp1250(
                                  line.first(std::min<qsizetype>(40, line.size())).toByteArray())));
        if (cols > kMaxCount || rows > kMaxCount || qint64(cols) * rows > kMaxCells)
            throw damaged(path, 1, QStringLiteral("broj stupaca ili redaka je prevelik."));
    }
    if (cols == 0 || rows == 0)
        throw Error(QStringLiteral("File contains no data or corrupt file ") + path);

    // A first pass only checks, so that a damaged file leaves the grid as it
    // was; the second one fills the grid.
    const Lines afterCounts = lines;
    walkLines(
        lines, path, cols, rows, [](int, int) {}, [](int, int, QByteArrayView) {});
    const bool multiLine = grid.multiLineCells();
    grid.beginUpdate();
    grid.setColCount(cols);
    grid.setRowCount(rows);
    Lines again = afterCounts;
    walkLines(
        again, path, cols, rows, [&](int col, int width) { grid.setColWidth(col, width); },
        [&](int col, int row, QByteArrayView bytes) {
            QString t = text::fromCp1250(QByteArray::fromRawData(bytes.data(), bytes.size()));
            if (t.contains(u'\b')) t.replace(u'\t', u'\r').replace(u'\b', u'\n');
            if (!multiLine) {
                const qsizetype cr = t.indexOf(u'\r');
                if (cr >= 0) t.truncate(cr);
            }
            grid.setCell(col, row, t);
        });
    grid.endUpdate();
}

}  // namespace veltrano::GridDatoteka

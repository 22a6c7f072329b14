#include "common/dokument/dokument.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "common/dokument/fiksna_tablica.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/amounts.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"
#include "platform/text/text.h"

namespace veltrano::dokument {
namespace {

const QString kDolar = QStringLiteral("$X$X$");
const QString kBrojRedova = QStringLiteral("brojredova");
const QString kBrRd = QStringLiteral("<br_rd>");
const QString kSg = QStringLiteral("<sg>");
// A damaged row count must not make a grid of millions of rows.
constexpr int kMaxRows = 100000;

GridStyle gridStyleOf(LineStyle style) {
    switch (style) {
        case LineStyle::RedakZarez:
            return GridStyle::RedakZarez;
        case LineStyle::GridBrRd:
            return GridStyle::GridBrRd;
        case LineStyle::RedakDolar:
            return GridStyle::RedakDolar;
        case LineStyle::RedakKosa:
            break;
    }
    return GridStyle::GridKosa;
}

// A line break inside a value would cut the document's line in two.
QString oneLine(QString value) {
    // Most values have no line break and are kept as they are, uncopied.
    if (!value.contains(u'\r') && !value.contains(u'\n')) return value;
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ').replace(u'\n', u' ');
    return value;
}

// The comma text of a string list as the Windows program makes it: a line
// with a blank, a control character, a comma or a quote goes in quotes with
// its quotes doubled; the lines are joined by commas.
QString commaText(const QStringList& lines) {
    if (lines.size() == 1 && lines[0].isEmpty()) return QStringLiteral("\"\"");
    QStringList parts;
    for (const QString& s : lines) {
        bool quote = false;
        for (QChar c : s)
            if (c.unicode() <= u' ' || c == u'"' || c == u',') quote = true;
        parts << (quote ? QStringLiteral("\"%1\"").arg(
                              QString(s).replace(u'"', QStringLiteral("\"\"")))
                        : s);
    }
    return parts.join(u',');
}

// The reverse, read as the Windows program reads comma text.
QStringList parseCommaText(const QString& t) {
    QStringList out;
    const qsizetype n = t.size();
    qsizetype i = 0;
    // Blanks are the characters 1 to 32; NUL is none.
    const auto blank = [](QChar c) { return c.unicode() >= 1 && c.unicode() <= u' '; };
    auto skipBlanks = [&] {
        while (i < n && blank(t[i])) ++i;
    };
    skipBlanks();
    while (i < n) {
        QString s;
        if (t[i] == u'"') {
            ++i;
            while (i < n) {
                if (t[i] == u'"') {
                    if (i + 1 < n && t[i + 1] == u'"') {
                        s += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                s += t[i++];
            }
        } else {
            // A NUL is a character of the piece like any other: the piece
            // must take at least it, or the reading would stand still on it.
            const qsizetype start = i;
            while (i < n && !blank(t[i]) && t[i] != u',') ++i;
            s = t.mid(start, i - start);
        }
        out << s;
        skipBlanks();
        if (i < n && t[i] == u',') {
            if (i + 1 == n) out << QString();
            ++i;
            skipBlanks();
        }
    }
    return out;
}

// The VAT windows' memo value: the comma text less one pair of enclosing
// quotes, or trimmed.
QString vatMemoValue(const QStringList& lines) {
    const QString t = commaText(lines);
    if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"')) return t.mid(1, t.size() - 2);
    return t.trimmed();
}

// Reading looks for the lines that the writer turns into this very value, so
// a memo comes back line for line wherever the value tells the lines apart.
// Where two readings give the same value ("1.234,56" is one line or two), the
// one line wins, as the Windows program reads it; a value no writer makes is
// read as the Windows program reads it.
QStringList readVatMemo(const QString& value) {
    if (value.isEmpty()) return {};
    for (const QString& candidate : {QStringLiteral("\"%1\"").arg(value), value}) {
        const QStringList lines = parseCommaText(candidate);
        if (vatMemoValue(lines) == value) return lines;
    }
    QString t = value;
    if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"')) t = t.mid(1, t.size() - 2);
    return t.trimmed().split(QStringLiteral("\",\""));
}

QString joinMemo(const QStringList& lines, MemoJoin join) {
    switch (join) {
        case MemoJoin::ZarezniTekst:
            return vatMemoValue(lines);
        case MemoJoin::TockaZarez:
            return lines.join(QStringLiteral("; "));
        case MemoJoin::Zagrade:
            break;
    }
    QString out;
    for (const QString& l : lines) out += l + QStringLiteral("<>");
    return out;
}

QStringList splitMemo(const QString& value, MemoJoin join) {
    if (join == MemoJoin::ZarezniTekst) return readVatMemo(value);
    if (value.isEmpty()) return {};
    if (join == MemoJoin::TockaZarez) return value.split(QStringLiteral("; "));
    QStringList lines = value.split(QStringLiteral("<>"));
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

std::optional<QString> valueOf(const Control& c, LineStyle style, MemoJoin join) {
    switch (c.kind()) {
        case ControlKind::Edit:
            return static_cast<const EditControl&>(c).text();
        case ControlKind::Amount: {
            const auto& a = static_cast<const AmountControl&>(c);
            return style == LineStyle::RedakDolar ? amounts::pointText(a.value()) : a.text();
        }
        case ControlKind::Date:
            return static_cast<const DateControl&>(c).text();
        case ControlKind::CheckBox:
            return static_cast<const CheckBoxControl&>(c).checked() ? QStringLiteral("DA")
                                                                    : QStringLiteral("NE");
        case ControlKind::RadioGroup:
            return QString::number(static_cast<const RadioGroupControl&>(c).itemIndex());
        case ControlKind::Memo:
            return joinMemo(static_cast<const MemoControl&>(c).lines(), join);
        case ControlKind::Combo:
            if (style == LineStyle::GridBrRd) return static_cast<const ComboControl&>(c).text();
            break;
        case ControlKind::PageControl:
        case ControlKind::Grid:
        case ControlKind::Label:
        case ControlKind::Button:
        case ControlKind::SpinEdit:
        case ControlKind::CheckList:
        case ControlKind::Panel:
        case ControlKind::Tree:
            break;
    }
    return std::nullopt;
}

int lastColOf(const GridControl& g, const GridPart& part) {
    return part.lastCol < 0 ? g.grid().colCount() - 1
                            : std::min(part.lastCol, g.grid().colCount() - 1);
}

// A sink that appends each line to the list.
LineSink appendTo(QStringList& out) {
    return [&out](QStringView line) { out << line.toString(); };
}

// A line for each cell of the rows from the first and of the columns from the
// first to the last that `keep` takes: head, column, row and text, joined by
// the separator.
template <class Keep>
void cellLines(const LineSink& out, const Grid& g, int firstRow, int firstCol, int lastCol,
               const QString& head, QChar sep, Keep keep) {
    lastCol = std::min(lastCol, g.colCount() - 1);
    firstCol = std::max(firstCol, 0);
    // Each column's start of the line, made once.
    std::vector<QString> starts;
    for (int c = firstCol; c <= lastCol; ++c)
        starts.push_back(head + sep + QString::number(c) + sep);
    // One line made after another in the same text.
    QString line;
    for (int r = std::max(firstRow, 0); r < g.rowCount(); ++r) {
        const QString row = QString::number(r) + sep;
        for (int c = firstCol; c <= lastCol; ++c) {
            const QStringView t = g.cellView(c, r);
            if (!keep(t)) continue;
            line.resize(0);
            line += starts[static_cast<size_t>(c - firstCol)];
            line += row;
            if (t.contains(u'\r') || t.contains(u'\n'))
                line += oneLine(t.toString());
            else
                line += t;
            out(line);
        }
    }
}

bool notEmpty(QStringView t) {
    return !t.isEmpty();
}

void writeGrid(QStringList& out, const GridControl& g, const GridPart& part) {
    const Grid& grid = g.grid();
    const int lastCol = lastColOf(g, part);
    const QString name = g.name();
    const QString rows = QString::number(grid.rowCount());
    switch (part.style) {
        case GridStyle::GridKosa:
            SpremiGridDisk(out, g, part.firstRow, lastCol, part.firstCol);
            return;
        case GridStyle::RedakZarez:
            out << name + QStringLiteral("_broj_redova/") + rows;
            for (int r = part.firstRow; r < grid.rowCount(); ++r) {
                QString line = name + QStringLiteral("_red_") + QString::number(r);
                for (int c = part.firstCol; c <= lastCol; ++c) {
                    const QString t = oneLine(grid.cell(c, r));
                    line += u'/' + (t.isEmpty() ? QStringLiteral("x") : t);
                }
                out << line;
            }
            return;
        case GridStyle::GridBrRd:
            out << kBrRd + rows;
            cellLines(appendTo(out), grid, part.firstRow, part.firstCol, lastCol, kSg, u'|',
                      [](QStringView t) { return !t.isEmpty() && t != u"0" && t != u"0,00"; });
            return;
        case GridStyle::RedakDolar:
            out << name + u'$' + kBrojRedova + u'$' + rows;
            if (part.tagLine)
                out << name + QStringLiteral("_tag$") + QString::number(g.tag()) +
                           QStringLiteral("$0$0");
            cellLines(appendTo(out), grid, part.firstRow, part.firstCol, lastCol, name, u'$',
                      notEmpty);
            return;
    }
}

// A field of a line that must be a whole number from 0 up.
std::optional<int> index(QStringView text) {
    // Most are a few plain digits.
    if (!text.isEmpty() && text.size() <= 9) {
        int v = 0;
        qsizetype i = 0;
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
            v = v * 10 + (text[i].unicode() - u'0');
        if (i == text.size()) return v;
    }
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < 0 || text.startsWith(u'+')) return std::nullopt;
    return v;
}

// The first `count` fields of a line split at `sep` and the rest of the line
// after them; nullopt when the line has fewer separators. With `runs`, a run of
// separators between the fields counts as one.
std::optional<QStringList> fields(const QString& line, QChar sep, int count, bool runs = false) {
    QStringList out;
    qsizetype from = 0;
    for (int i = 0; i < count; ++i) {
        if (runs)
            while (from < line.size() && line[from] == sep) ++from;
        const qsizetype at = line.indexOf(sep, from);
        if (at < 0) return std::nullopt;
        out << line.mid(from, at - from);
        from = at + 1;
    }
    out << line.mid(from);
    return out;
}

// One change the reader will make once the whole document has been checked.
struct Change {
    enum class What {
        Text,
        Amount,
        Date,
        Check,
        Radio,
        Memo,
        ComboIndex,
        ComboText,
        Rows,
        Cell,
        Tag
    };
    Change(What w, Control* c, QString t = {}) : what(w), control(c), text(std::move(t)) {}
    What what;
    Control* control;
    QString text;
    QStringList lines;
    long double amount = 0;
    QDate date;
    int number = 0;
    int col = 0;
};

// The lines of a document as views of the texts that hold them.
using Lines = std::vector<QStringView>;

Lines viewsOf(const QStringList& lines) {
    return Lines(lines.cbegin(), lines.cend());
}

class Reader {
public:
    // Without `collect` the reader only checks: every line is read and
    // judged as for opening, but no change is kept.
    Reader(const DocumentLayout& layout, ControlRegistry& registry, bool collect = true);

    std::vector<Change> read(const Lines& lines, const QString& source);
    void apply(const std::vector<Change>& changes) const;
    // Judges the lines that `lines` hands out one by one, in one pass, and
    // throws the error read() would throw.
    void check(const std::function<void(const LineSink&)>& lines, const QString& source);

private:
    struct GridState;
    GridState startState(size_t part) const;
    void line(size_t part, GridState& state, QStringView line);
    static Error damaged(const QString& source, qsizetype line, const Error& e);

    struct GridState {
        GridControl* control;
        int rows;
        // The first row that takes a cell where its line names it; -1: none.
        int inPlaceFrom = -1;
        // The file's row of the last cell read and the row it went into:
        // the cells of one file row stay together in one row.
        int fileRow = -1;
        int target = -1;
    };

    std::optional<size_t> owner(QStringView line) const;
    bool ownsGridLine(const GridPart& part, QStringView line) const;
    void controlLine(const QString& line);
    void gridLine(const GridPart& part, GridState& state, QStringView line);
    void rowCount(GridState& state, QStringView text);
    void cell(GridState& state, QStringView colText, QStringView rowText, QStringView text,
              bool appendRows);
    void add(Change c) {
        if (collect_) changes_.push_back(std::move(c));
    }

    const DocumentLayout& layout_;
    ControlRegistry& registry_;
    bool collect_;
    // The grid control of each part of the layout, null for a family or a
    // grid the form lacks.
    std::vector<GridControl*> grids_;
    std::vector<Change> changes_;
};

Reader::Reader(const DocumentLayout& layout, ControlRegistry& registry, bool collect)
    : layout_(layout), registry_(registry), collect_(collect) {
    for (const auto& part : layout_.parts()) {
        const auto* g = std::get_if<GridPart>(&part);
        grids_.push_back(g ? registry_.find<GridControl>(g->name) : nullptr);
    }
}

bool Reader::ownsGridLine(const GridPart& part, QStringView line) const {
    const auto ci = Qt::CaseInsensitive;
    switch (part.style) {
        case GridStyle::GridKosa: {
            const qsizetype slash = line.indexOf(u'/');
            return slash >= 0 && line.left(slash).compare(part.name, ci) == 0;
        }
        case GridStyle::RedakZarez:
            return line.startsWith(QString(part.name + QStringLiteral("_broj_redova/")), ci) ||
                   line.startsWith(QString(part.name + QStringLiteral("_red_")), ci);
        case GridStyle::GridBrRd:
            return line.startsWith(kBrRd) || line.startsWith(kSg);
        case GridStyle::RedakDolar: {
            if (line.contains(kDolar) || !line.contains(u'$')) return false;
            const QStringView name = line.left(line.indexOf(u'$'));
            return name.compare(part.name, ci) == 0 ||
                   name.compare(QString(part.name + QStringLiteral("_tag")), ci) == 0;
        }
    }
    return false;
}

// The part of the layout a line belongs to: a grid's lines first, as their
// shape tells them apart; then the first family whose prefix the control
// name contains, as the Windows program tests it.
std::optional<size_t> Reader::owner(QStringView line) const {
    const auto& parts = layout_.parts();
    for (size_t i = 0; i < parts.size(); ++i)
        if (const auto* g = std::get_if<GridPart>(&parts[i]))
            if (grids_[i] && ownsGridLine(*g, line)) return i;
    const QString sep = separatorRetka(layout_.style());
    const qsizetype at = line.indexOf(sep);
    if (layout_.style() == LineStyle::RedakDolar && at < 0) return std::nullopt;
    const qsizetype comma = line.indexOf(u',');
    const QStringView name =
        layout_.style() == LineStyle::RedakKosa || layout_.style() == LineStyle::RedakDolar
            ? (at < 0 ? line : line.left(at))
            : (comma < 0 ? QStringView() : line.left(comma));
    if (name.isEmpty()) return std::nullopt;
    const QString upper = name.toString().toUpper();
    for (size_t i = 0; i < parts.size(); ++i)
        if (const auto* f = std::get_if<DocumentLayout::Family>(&parts[i]))
            if (upper.contains(f->prefix.toUpper())) return i;
    return std::nullopt;
}

void Reader::controlLine(const QString& line) {
    const QString sep = separatorRetka(layout_.style());
    const qsizetype at = line.indexOf(sep);
    const QString name = at < 0 ? line : line.left(at);
    Control* c = registry_.find(name);
    if (!c) return;
    const LineStyle style = layout_.style();
    if (!valueOf(*c, style, layout_.memoJoin())) return;  // a kind the documents do not hold
    if (at < 0) throw Error(QStringLiteral("Redak nema vrijednosti."));
    const QString value = line.mid(at + sep.size());
    switch (c->kind()) {
        case ControlKind::Edit:
            return add({Change::What::Text, c, value});
        case ControlKind::Amount: {
            const bool point = style == LineStyle::RedakDolar && !value.contains(u',');
            const auto& a = static_cast<const AmountControl&>(*c);
            Change ch{Change::What::Amount, c};
            // Documents hold amounts as the program writes them, never in
            // exponent form, so that what opens saves and opens again.
            if (value.contains(u'e', Qt::CaseInsensitive))
                throw Error(QStringLiteral("\"%1\" nije ispravan iznos.").arg(value));
            if (a.decimals() != 2 || !a.suffix().isEmpty()) {
                // A field of its own display reads its shown text back.
                const auto v = a.read(value);
                if (!v) throw Error(QStringLiteral("\"%1\" nije ispravan iznos.").arg(value));
                ch.amount = *v;
            } else {
                ch.amount = point ? amounts::parsePoint(value) : amounts::parse(value);
            }
            if (!IznosUGranicama(ch.amount)) throw Error(PorukaPrevelikIznos(value));
            return add(ch);
        }
        case ControlKind::Date: {
            bool ok = false;
            Change ch{Change::What::Date, c};
            ch.date = DateControl::parse(value, &ok);
            if (!ok) throw Error(QStringLiteral("\"%1\" nije ispravan datum.").arg(value));
            return add(ch);
        }
        case ControlKind::CheckBox: {
            Change ch{Change::What::Check, c};
            ch.number = value == u"DA";
            return add(ch);
        }
        case ControlKind::RadioGroup: {
            if (value.isEmpty()) return;
            bool ok = false;
            Change ch{Change::What::Radio, c};
            ch.number = value.toInt(&ok);
            if (!ok) throw Error(QStringLiteral("\"%1\" nije ispravan broj odabira.").arg(value));
            return add(ch);
        }
        case ControlKind::Memo: {
            Change ch{Change::What::Memo, c};
            ch.lines = splitMemo(value, layout_.memoJoin());
            return add(ch);
        }
        case ControlKind::Combo: {
            const auto& combo = static_cast<const ComboControl&>(*c);
            if (combo.editable()) return add({Change::What::ComboText, c, value});
            // The last item of that text; the first item when none has it.
            Change ch{Change::What::ComboIndex, c};
            ch.number = combo.items().empty() ? -1 : 0;
            for (size_t i = 0; i < combo.items().size(); ++i)
                if (combo.items()[i].text == value) ch.number = static_cast<int>(i);
            return add(ch);
        }
        case ControlKind::PageControl:
        case ControlKind::Grid:
        case ControlKind::Label:
        case ControlKind::Button:
        case ControlKind::SpinEdit:
        case ControlKind::CheckList:
        case ControlKind::Panel:
        case ControlKind::Tree:
            return;
    }
}

void Reader::rowCount(GridState& state, QStringView text) {
    const auto n = index(text.trimmed());
    const Grid& g = state.control->grid();
    if (!n || *n < g.fixedRows() || *n > kMaxRows)
        throw Error(QStringLiteral("\"%1\" nije ispravan broj redova tablice %2.")
                        .arg(text, state.control->name()));
    state.rows = *n;
    Change ch{Change::What::Rows, state.control};
    ch.number = *n;
    add(ch);
}

// With `appendRows` a cell goes into its row when that row is the last one and
// otherwise into a new last row, as GridKosa documents are read, the cells of
// one file row into one row however the file numbers its rows; without it
// the row must be within the grid. A grid read in place takes the row the
// line names, from its first row on.
void Reader::cell(GridState& state, QStringView colText, QStringView rowText, QStringView text,
                  bool appendRows) {
    // The grid is named only in a message.
    const auto grid = [&state] { return state.control->name(); };
    const auto col = index(colText);
    if (!col || *col >= state.control->grid().colCount())
        throw Error(QStringLiteral("Tablica %1 nema stupca \"%2\".").arg(grid(), colText));
    const auto row = index(rowText);
    if (!row)
        throw Error(
            QStringLiteral("\"%1\" nije ispravan broj reda tablice %2.").arg(rowText, grid()));
    int target = *row;
    if (state.inPlaceFrom >= 0 && *row >= state.inPlaceFrom) {
        if (*row >= kMaxRows)
            throw Error(QStringLiteral("Tablica %1 nema reda %2.").arg(grid(), rowText));
        state.rows = std::max(state.rows, *row + 1);
        state.fileRow = *row;
        state.target = target;
    } else if (appendRows) {
        if (*row == state.fileRow)
            target = state.target;
        else if (state.rows != *row + 1)
            target = state.rows++;
        state.fileRow = *row;
        state.target = target;
    } else if (*row >= state.rows) {
        throw Error(QStringLiteral("Tablica %1 nema reda %2.").arg(grid(), rowText));
    }
    if (!collect_) return;
    Change ch{Change::What::Cell, state.control, text.toString()};
    ch.col = *col;
    ch.number = target;
    add(std::move(ch));
}

void Reader::gridLine(const GridPart& part, GridState& state, QStringView v) {
    // The grid is named only in a message.
    const auto grid = [&state] { return state.control->name(); };
    const auto incomplete = [&grid] {
        return Error(QStringLiteral("Redak tablice %1 je nepotpun.").arg(grid()));
    };
    // The rarer styles read a copy of the line.
    const QString line = part.style == GridStyle::GridKosa ? QString() : v.toString();
    switch (part.style) {
        case GridStyle::GridKosa: {
            // name/column/row/text, the text being the rest of the line.
            const qsizetype a = v.indexOf(u'/');
            const qsizetype b = a < 0 ? -1 : v.indexOf(u'/', a + 1);
            const qsizetype c = b < 0 ? -1 : v.indexOf(u'/', b + 1);
            if (c < 0) throw incomplete();
            return cell(state, v.sliced(a + 1, b - a - 1), v.sliced(b + 1, c - b - 1),
                        v.sliced(c + 1), true);
        }
        case GridStyle::RedakZarez: {
            const qsizetype slash = line.indexOf(u'/');
            const QString head = line.left(slash);
            const QString rest = line.mid(slash + 1);
            if (head.compare(part.name + QStringLiteral("_broj_redova"), Qt::CaseInsensitive) == 0)
                return rowCount(state, rest);
            if (slash < 0) throw incomplete();
            const QString rowText = head.mid(part.name.size() + 5);
            const int first = part.firstCol;
            const int last = lastColOf(*state.control, part);
            const int count = last - first + 1;
            // A "/" inside a cell adds pieces; they stay with the last cell.
            QStringList cells = rest.split(u'/');
            if (cells.size() < count) throw incomplete();
            while (cells.size() > count) cells[count - 1] += u'/' + cells.takeAt(count);
            for (int i = 0; i < count; ++i)
                cell(state, QString::number(first + i), rowText,
                     cells[i] == u"x" ? QString() : cells[i], false);
            return;
        }
        case GridStyle::GridBrRd: {
            if (line.startsWith(kBrRd)) return rowCount(state, line.mid(kBrRd.size()));
            const QString rest = line.mid(kSg.size());
            const auto f = fields(rest, u'|', 2, true);
            if (!rest.startsWith(u'|') || !f) throw incomplete();
            return cell(state, (*f)[0], (*f)[1], (*f)[2], false);
        }
        case GridStyle::RedakDolar: {
            const auto f = fields(line, u'$', 2);
            if (!f) throw incomplete();
            if ((*f)[0].compare(part.name + QStringLiteral("_tag"), Qt::CaseInsensitive) == 0) {
                bool ok = false;
                Change ch{Change::What::Tag, state.control};
                ch.number = (*f)[1].toInt(&ok);
                if (!ok)
                    throw Error(QStringLiteral("\"%1\" nije ispravna oznaka tablice %2.")
                                    .arg((*f)[1], grid()));
                return add(ch);
            }
            if ((*f)[1] == kBrojRedova) return rowCount(state, (*f)[2]);
            const auto g = fields(line, u'$', 3);
            if (!g) throw incomplete();
            return cell(state, (*g)[1], (*g)[2], (*g)[3], false);
        }
    }
}

Reader::GridState Reader::startState(size_t part) const {
    const auto* g = std::get_if<GridPart>(&layout_.parts()[part]);
    GridState state{grids_[part], 0};
    if (g && g->rowsInPlace && g->style == GridStyle::GridKosa) state.inPlaceFrom = g->firstRow;
    if (state.control) state.rows = state.control->grid().fixedRows() + 1;
    return state;
}

void Reader::line(size_t part, GridState& state, QStringView line) {
    if (const auto* g = std::get_if<GridPart>(&layout_.parts()[part]))
        gridLine(*g, state, line);
    else
        controlLine(line.toString());
}

Error Reader::damaged(const QString& source, qsizetype line, const Error& e) {
    return Error(QStringLiteral("Dokument \"%1\" je oštećen u %2. retku: %3 "
                                "Podaci obrasca nisu promijenjeni.")
                     .arg(source, QString::number(line), e.message()));
}

std::vector<Change> Reader::read(const Lines& lines, const QString& source) {
    const auto& parts = layout_.parts();
    std::vector<std::optional<size_t>> owners;
    owners.reserve(lines.size());
    if (collect_) changes_.reserve(lines.size());
    for (const QStringView line : lines) owners.push_back(owner(line));

    for (size_t p = 0; p < parts.size(); ++p) {
        GridState state = startState(p);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (owners[i] != p) continue;
            try {
                line(p, state, lines[i]);
            } catch (const Error& e) {
                throw damaged(source, static_cast<qsizetype>(i) + 1, e);
            }
        }
    }
    return std::move(changes_);
}

void Reader::check(const std::function<void(const LineSink&)>& lines, const QString& source) {
    // Each part reads only its own lines, in the file's order, with a state
    // of its own: the parts go side by side in one pass, each stopping at
    // its first damaged line, and the first part's error is the one read()
    // would have met first.
    const size_t parts = layout_.parts().size();
    std::vector<GridState> states;
    for (size_t p = 0; p < parts; ++p) states.push_back(startState(p));
    std::vector<std::optional<Error>> errors(parts);
    qsizetype number = 0;
    lines([&](QStringView l) {
        ++number;
        const auto p = owner(l);
        if (!p || errors[*p]) return;
        try {
            line(*p, states[*p], l);
        } catch (const Error& e) {
            errors[*p] = damaged(source, number, e);
        }
    });
    for (const auto& e : errors)
        if (e) throw *e;
}

void Reader::apply(const std::vector<Change>& changes) const {
    for (const auto& part : layout_.parts())
        if (const auto* g = std::get_if<GridPart>(&part))
            if (auto* grid = registry_.find<GridControl>(g->name)) grid->clearRows();
    // A grid whose rows the document does not count gets all of its rows at
    // once: one new row at a time would lay out the whole grid again for each.
    std::map<GridControl*, int> rows;
    std::set<GridControl*> counted;
    for (const Change& ch : changes) {
        if (ch.what != Change::What::Rows && ch.what != Change::What::Cell) continue;
        auto* g = static_cast<GridControl*>(ch.control);
        if (ch.what == Change::What::Rows) counted.insert(g);
        if (ch.what == Change::What::Cell) rows[g] = std::max(rows[g], ch.number + 1);
    }
    for (const auto& [g, n] : rows)
        if (!counted.count(g) && g->grid().rowCount() < n) g->grid().setRowCount(n);
    for (const Change& ch : changes) {
        Control* c = ch.control;
        switch (ch.what) {
            case Change::What::Text:
                static_cast<EditControl*>(c)->setText(ch.text);
                break;
            case Change::What::Amount:
                static_cast<AmountControl*>(c)->setValue(ch.amount);
                break;
            case Change::What::Date:
                static_cast<DateControl*>(c)->setDate(ch.date);
                break;
            case Change::What::Check:
                static_cast<CheckBoxControl*>(c)->setChecked(ch.number);
                break;
            case Change::What::Radio:
                static_cast<RadioGroupControl*>(c)->setItemIndex(ch.number);
                break;
            case Change::What::Memo:
                static_cast<MemoControl*>(c)->setLines(ch.lines);
                break;
            case Change::What::ComboIndex:
                static_cast<ComboControl*>(c)->setItemIndex(ch.number);
                break;
            case Change::What::ComboText:
                static_cast<ComboControl*>(c)->setText(ch.text);
                break;
            case Change::What::Rows:
                static_cast<GridControl*>(c)->grid().setRowCount(ch.number);
                break;
            case Change::What::Cell: {
                Grid& g = static_cast<GridControl*>(c)->grid();
                if (g.rowCount() <= ch.number) g.setRowCount(ch.number + 1);
                g.setCell(ch.col, ch.number, ch.text);
                break;
            }
            case Change::What::Tag:
                static_cast<GridControl*>(c)->setTag(ch.number);
                break;
        }
    }
}

}  // namespace

QString separatorRetka(LineStyle style) {
    switch (style) {
        case LineStyle::RedakKosa:
            return QStringLiteral("/");
        case LineStyle::RedakDolar:
            return kDolar;
        case LineStyle::RedakZarez:
        case LineStyle::GridBrRd:
            break;
    }
    return QStringLiteral(",");
}

DocumentLayout::DocumentLayout(LineStyle style, MemoJoin memoJoin)
    : style_(style), memoJoin_(memoJoin) {}

DocumentLayout& DocumentLayout::family(const QString& prefix, int count) {
    parts_.emplace_back(Family{prefix, count});
    return *this;
}

DocumentLayout& DocumentLayout::grid(const QString& name, int firstRow, int firstCol, int lastCol) {
    return grid(GridPart{name, firstRow, firstCol, lastCol, gridStyleOf(style_)});
}

DocumentLayout& DocumentLayout::grid(const GridPart& part) {
    parts_.emplace_back(part);
    return *this;
}

QStringList DocumentLayout::write(const ControlRegistry& registry) const {
    QStringList out;
    for (const Part& part : parts_) {
        if (const auto* f = std::get_if<Family>(&part))
            spremi(out, registry, f->prefix, f->count, style_, memoJoin_);
        else if (const auto* g = std::get_if<GridPart>(&part))
            if (const auto* grid = registry.find<GridControl>(g->name)) writeGrid(out, *grid, *g);
    }
    return out;
}

void DocumentLayout::read(ControlRegistry& registry, const QStringList& lines,
                          const QString& source) const {
    Reader reader(*this, registry);
    reader.apply(reader.read(viewsOf(lines), source));
}

void DocumentLayout::check(const ControlRegistry& registry, const QStringList& lines,
                           const QString& source) const {
    // Reading only gathers the changes; the controls are left alone.
    Reader(*this, const_cast<ControlRegistry&>(registry), false)
        .check(
            [&lines](const LineSink& sink) {
                for (const QString& l : lines) sink(l);
            },
            source);
}

void DocumentLayout::save(const ControlRegistry& registry, const QString& path) const {
    saveLines(registry, write(registry), path);
}

void DocumentLayout::saveLines(const ControlRegistry& registry, const QStringList& lines,
                               const QString& path) const {
    saveProduced(
        registry,
        [&lines](const LineSink& sink) {
            for (const QString& l : lines) sink(l);
        },
        path);
}

void DocumentLayout::saveProduced(const ControlRegistry& registry,
                                  const std::function<void(const LineSink&)>& produce,
                                  const QString& path) const {
    for (const Part& part : parts_)
        if (const auto* f = std::get_if<Family>(&part))
            for (int n = 1; n <= f->count; ++n)
                if (const auto* a = registry.find<AmountControl>(f->prefix + QString::number(n)))
                    checkAmountForSave(*a);
    // The lines go to the file and come back from it piece by piece: a long
    // document is never held whole.
    saveVerifiedInPieces(
        path,
        [&](const text::ByteSink& bytes) {
            text::Cp1250LineWriter writer(bytes);
            produce([&writer](QStringView line) { writer.line(line); });
            writer.flush();
        },
        [&](const QString& temporary) {
            Reader(*this, const_cast<ControlRegistry&>(registry), false)
                .check([&temporary](
                           const LineSink& sink) { text::forEachCp1250Line(temporary, sink); },
                       path);
        });
}

void DocumentLayout::open(ControlRegistry& registry, const QString& path) const {
    read(registry, text::readCp1250Lines(path), path);
}

void checkAmountForSave(const AmountControl& amount) {
    if (!IznosUGranicama(amount.value()))
        throw Error(PorukaPrevelikIznos(amount.text(), amount.name()) +
                    QStringLiteral(" Dokument nije spremljen."));
}

void saveVerified(const QString& path, const QByteArray& bytes,
                  const std::function<void(const QString& temporary)>& reopen) {
    saveVerifiedInPieces(
        path, [&bytes](const text::ByteSink& sink) { sink(bytes.constData(), bytes.size()); },
        reopen);
}

void saveVerifiedInPieces(const QString& path,
                          const std::function<void(const text::ByteSink&)>& produce,
                          const std::function<void(const QString& temporary)>& reopen) {
    // Whatever the program saves it must open again.
    text::writeFileSafelyInPieces(path, produce, QString(), [&](const QString& temporary) {
        try {
            reopen(temporary);
        } catch (const Error& e) {
            throw Error(QStringLiteral("Dokument \"%1\" nije spremljen jer se ne bi mogao "
                                       "ponovo otvoriti (%2) Prethodni dokument je sačuvan.")
                            .arg(path, e.message()));
        }
    });
}

void spremi(QStringList& lines, const ControlRegistry& registry, const QString& prefix, int count,
            LineStyle style, MemoJoin memoJoin) {
    const QString sep = separatorRetka(style);
    for (int n = 1; n <= count; ++n) {
        const Control* c = registry.find(prefix + QString::number(n));
        if (!c) continue;
        if (const auto value = valueOf(*c, style, memoJoin))
            lines << c->name() + sep + oneLine(*value);
    }
}

void SpremiGridDisk(QStringList& lines, const GridControl& grid, int firstRow, int lastCol,
                    int firstCol) {
    SpremiGridDisk(appendTo(lines), grid, firstRow, lastCol, firstCol);
}

void SpremiGridDisk(const LineSink& lines, const GridControl& grid, int firstRow, int lastCol,
                    int firstCol) {
    cellLines(lines, grid.grid(), firstRow, firstCol, lastCol, grid.name(), u'/', notEmpty);
}

void IznosiBrisi(ControlRegistry& registry, const QString& prefix, int count) {
    for (int n = 1; n <= count; ++n)
        if (auto* a = registry.find<AmountControl>(prefix + QString::number(n))) a->setValue(0);
}

QString tekst_Spremljenih_naz_komp(const QString& line) {
    const qsizetype at = line.indexOf(u',');
    return at < 0 ? QString() : line.left(at);
}

QString tekst_Spremljenih_podataka(const QString& line) {
    const qsizetype at = line.indexOf(u',');
    return at < 0 ? line : line.mid(at + 1);
}

}  // namespace veltrano::dokument

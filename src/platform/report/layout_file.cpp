/*
 * Turns report descriptions into Tab-separated text records and back. On reading, the bytes are
 * split into lines and each line into fields; a Reader checks and unescapes them, and the first
 * word picks the function that fills the Report. Sub-reports are looked up by name in the report
 * built so far, so a record can refer only to what an earlier line has described. A failed check
 * throws a Damage, which the parsing loop turns into an Error with file name and line number.
 * Writing walks the same name tables in the other direction and puts out records in an order the
 * reading side accepts.
 */
#include "platform/report/layout_file.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cmath>

#include "platform/base/error.h"
#include "platform/text/text.h"

namespace veltrano::report {
namespace {

// These counts include the record word itself, which is field 0. A plain report line thus has
// indexes 0 to 8, and the optional page limit sits at index 9, that is at kReportFields.
constexpr int kReportFields = 9;
constexpr int kSubReportFields = 5;
constexpr int kBandFields = 5;
constexpr int kPageFields = 8;
constexpr int kItemFields = 17;

// One row ties a word of the file to the three Item members it sets. Reading copies all three, so
// rows for which shape or direction has no meaning carry Rectangle and Horizontal, the same values
// a fresh Item starts with.
struct KindName {
    const char* name;
    ItemKind kind;
    // Tells rows apart only when the kind is Shape.
    ShapeKind shape;
    // Tells rows apart only when the kind is Line.
    LineDir dir;
};

// Lines and shapes name their direction and outline in the kind, as the
// bands' builders (hline, vline) do.
constexpr KindName kKinds[] = {
    {"label", ItemKind::Label, ShapeKind::Rectangle, LineDir::Horizontal},
    {"datatext", ItemKind::DataText, ShapeKind::Rectangle, LineDir::Horizontal},
    {"memo", ItemKind::Memo, ShapeKind::Rectangle, LineDir::Horizontal},
    {"richtext", ItemKind::RichText, ShapeKind::Rectangle, LineDir::Horizontal},
    {"hline", ItemKind::Line, ShapeKind::Rectangle, LineDir::Horizontal},
    {"vline", ItemKind::Line, ShapeKind::Rectangle, LineDir::Vertical},
    {"rectangle", ItemKind::Shape, ShapeKind::Rectangle, LineDir::Horizontal},
    {"roundrect", ItemKind::Shape, ShapeKind::RoundRect, LineDir::Horizontal},
    {"ellipse", ItemKind::Shape, ShapeKind::Ellipse, LineDir::Horizontal},
    {"picture", ItemKind::Picture, ShapeKind::Rectangle, LineDir::Horizontal},
    {"checkbox", ItemKind::CheckBox, ShapeKind::Rectangle, LineDir::Horizontal},
    {"pagenumber", ItemKind::PageNumber, ShapeKind::Rectangle, LineDir::Horizontal},
};

// Used in both directions: reading looks words up here, and formatLayout writes bands and items in
// this order.
constexpr std::pair<const char*, BandKind> kBands[] = {{"title", BandKind::Title},
                                                       {"header", BandKind::Header},
                                                       {"detail", BandKind::Detail},
                                                       {"summary", BandKind::Summary},
                                                       {"footer", BandKind::Footer}};

constexpr std::pair<const char*, Align> kAligns[] = {
    {"left", Align::Left}, {"center", Align::Center}, {"right", Align::Right}};

// Finds the word for an item. The kind alone settles it except for lines and shapes: a vertical
// line passes over the "hline" row because the direction differs and stops at "vline"; an ellipse
// passes over "rectangle" and "roundrect" in the same way.
const char* kindName(const Item& it) {
    for (const KindName& k : kKinds) {
        if (k.kind != it.kind) continue;
        if (it.kind == ItemKind::Line && k.dir != it.dir) continue;
        if (it.kind == ItemKind::Shape && k.shape != it.shape) continue;
        return k.name;
    }
    // Reached only when no row fits, as with a kind that has been added to the enum but not to
    // kKinds. A new kind needs its row there to survive writing and reading.
    return "label";
}

// The reverse of Reader::choice. The array is taken by reference so that its length N is deduced;
// a value that is not in the table gets the first row's name.
template <typename T, size_t N>
const char* nameOf(const std::pair<const char*, T> (&table)[N], T value) {
    for (const auto& [name, v] : table)
        if (v == value) return name;
    return table[0].first;
}

// Goes over the text once, so the backslashes it adds are not escaped again. A Tab becomes the two
// characters \t, while a backslash followed by the letter t becomes \\t, and Reader::text can tell
// the two apart.
QString escaped(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

// The shortest text that reads back as the same number.
QString number(double v) {
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// Lists what departs from a fresh Item, so a plain visible item gives an empty field. Visibility
// is written inverted, as "hidden". The order here is fixed, but readItem accepts the flags in any
// order.
QString flags(const Item& it) {
    QStringList f;
    if (it.font.bold) f << QStringLiteral("bold");
    if (it.font.italic) f << QStringLiteral("italic");
    if (it.font.underline) f << QStringLiteral("underline");
    if (it.wordWrap) f << QStringLiteral("wrap");
    if (it.stretch) f << QStringLiteral("stretch");
    if (it.checked) f << QStringLiteral("checked");
    if (!it.visible) f << QStringLiteral("hidden");
    return f.join(u',');
}

// A damage found on the line being read; the reader adds file and line.
struct Damage {
    QString what;
};

// Holds the fields of one line, still escaped, and converts them on request. The index is not
// checked in the accessors: a record function must settle the number of fields first, through
// expect or size.
class Reader {
public:
    explicit Reader(QStringList fields) : f_(std::move(fields)) {}

    // The count takes in the record word, so "band" with its four values is expected as 5.
    void expect(int count, const char* record) const {
        if (f_.size() != count)
            throw Damage{QStringLiteral("redak \"%1\" treba %2 polja odvojenih tabulatorom, a ima "
                                        "ih %3")
                             .arg(QLatin1String(record))
                             .arg(count)
                             .arg(f_.size())};
    }

    // Undoes escaped. Each backslash must be followed by a backslash, t, n or r; anything else is
    // reported as damage instead of being kept as it stands.
    QString text(int i) const {
        const QString& s = f_[i];
        QString out;
        out.reserve(s.size());
        for (int k = 0; k < s.size(); ++k) {
            if (s[k] != u'\\') {
                out += s[k];
                continue;
            }
            // A backslash at the very end of a field has no partner; the null QChar stands for
            // that and leads to the message about the end of the field.
            const QChar next = k + 1 < s.size() ? s[k + 1] : QChar();
            if (next == u'\\')
                out += u'\\';
            else if (next == u't')
                out += u'\t';
            else if (next == u'n')
                out += u'\n';
            else if (next == u'r')
                out += u'\r';
            else
                throw Damage{
                    QStringLiteral("u polju %1 iza \"\\\" ne smije stajati \"%2\"")
                        .arg(i + 1)
                        .arg(next.isNull() ? QStringLiteral("kraj polja") : QString(next))};
            // Steps over the second character of the pair, so that in \\t the second backslash
            // does not start an escape of its own.
            ++k;
        }
        return out;
    }

    // Reads with a decimal point whatever the user's locale, so "12.5" passes and "12,5" does not.
    // An empty field is not a number either. Negative values are refused unless the caller allows
    // them, as readItem does for positions.
    double number(int i, const char* what, bool mayBeNegative = false) const {
        bool ok = false;
        const double v = f_[i].toDouble(&ok);
        if (!ok || !std::isfinite(v))
            throw Damage{QStringLiteral("%1 \"%2\" nije broj").arg(QString::fromUtf8(what), f_[i])};
        if (v < 0 && !mayBeNegative)
            throw Damage{QStringLiteral("%1 ne smije biti negativna (%2)")
                             .arg(QString::fromUtf8(what), f_[i])};
        return v;
    }

    // Compares letter for letter, so "Left" does not match "left". The text in `unknown` must
    // contain %1, which takes the field found in the file.
    template <typename T, size_t N>
    T choice(int i, const std::pair<const char*, T> (&table)[N], const char* unknown) const {
        for (const auto& [name, v] : table)
            if (f_[i] == QLatin1String(name)) return v;
        throw Damage{QString::fromUtf8(unknown).arg(f_[i])};
    }

    // Gives true for the first word and false for the second, so the order of the arguments
    // decides the meaning. There is no default: an empty field is damage, and a caller with an
    // optional field tests raw first.
    bool either(int i, const char* yes, const char* no) const {
        if (f_[i] == QLatin1String(yes)) return true;
        if (f_[i] == QLatin1String(no)) return false;
        // Fields are numbered from 1 in messages. The three texts go into one arg call, which
        // fills them in a single pass, so a percent sign from the file is not taken for a
        // placeholder.
        throw Damage{QStringLiteral("u polju %1 stoji \"%2\", a smije \"%3\" ili \"%4\"")
                         .arg(i + 1)
                         .arg(f_[i], QLatin1String(yes), QLatin1String(no))};
    }

    // The field as it stands in the file, for fixed words, numbers and tests for emptiness; names
    // and texts go through text, which removes the escapes.
    const QString& raw(int i) const { return f_[i]; }
    int size() const { return f_.size(); }

private:
    QStringList f_;
};

// Finds the sub-report that a page, band or item line belongs to, without regard to case. A
// missing one is damage and is not created, so a misspelt name cannot add a sub-report unnoticed.
SubReport& declared(Report& r, const QString& name) {
    SubReport* s = r.subReport(name);
    if (!s)
        throw Damage{
            QStringLiteral("podizvještaj \"%1\" nije opisan u retku \"subreport\" prije ovoga")
                .arg(name)};
    return *s;
}

// Accepts 9 or 10 fields. With any other number expect throws, and its message names 9.
void readReport(Report& r, const Reader& f) {
    // The page limit is optional, so that layouts without one stay as they are.
    if (f.size() != kReportFields + 1) f.expect(kReportFields, "report");
    r.name = f.text(1);
    r.orientation =
        f.either(2, "landscape", "portrait") ? Orientation::Landscape : Orientation::Portrait;
    r.margins.left = f.number(3, "lijeva margina");
    r.margins.top = f.number(4, "gornja margina");
    r.margins.right = f.number(5, "desna margina");
    r.margins.bottom = f.number(6, "donja margina");
    r.fontFamily = f.text(7);
    r.duplex = f.either(8, "duplex", "simplex");
    // Zero means no limit and is also what a line without the tenth field gives; formatLayout
    // leaves that field out for zero.
    r.maxPages = 0;
    if (f.size() > kReportFields) {
        bool ok = false;
        r.maxPages = f.raw(kReportFields).toInt(&ok);
        if (!ok || r.maxPages < 0)
            throw Damage{QStringLiteral("najveći broj stranica \"%1\" nije cijeli broj od 0 naviše")
                             .arg(f.raw(kReportFields))};
    }
}

// Only a text pipeline may have more than 5 fields. For "subreport, A, visible, newpage, text,
// code, name" the size is 7, and fields 5 and 6 name columns 0 and 1 of the data file.
void readSubReport(Report& r, const Reader& f) {
    if (f.size() < kSubReportFields) f.expect(kSubReportFields, "subreport");
    const QString name = f.text(1);
    if (name.isEmpty()) throw Damage{QStringLiteral("podizvještaj nema imena")};
    // Lookup ignores case and returns the first match, so "List" and "list" would clash and the
    // later one could never be reached by name.
    if (r.subReport(name))
        throw Damage{QStringLiteral("podizvještaj \"%1\" je već opisan").arg(name)};
    const bool visible = f.either(2, "visible", "hidden");
    const bool newPage = f.either(3, "newpage", "continue");
    std::shared_ptr<Pipeline> pipeline;
    if (f.either(4, "text", "none")) {
        QStringList fields;
        for (int i = kSubReportFields; i < f.size(); ++i) fields << f.text(i);
        pipeline = std::make_shared<Pipeline>(Pipeline::text(fields));
    } else {
        // Without a text pipeline there is nothing the extra fields could name, so the count must
        // be exactly 5.
        f.expect(kSubReportFields, "subreport");
    }
    SubReport& s = r.addSubReport(name);
    s.visible = visible;
    s.newPage = newPage;
    s.pipeline = std::move(pipeline);
}

// A sub-report's own pages: its orientation and margins, each empty for the
// report's, and whose pages its page numbers count.
void readPage(Report& r, const Reader& f) {
    f.expect(kPageFields, "page");
    SubReport& s = declared(r, f.text(1));
    // Both settings are cleared first, so a second page line for the same sub-report replaces the
    // earlier one completely.
    s.orientation.reset();
    if (!f.raw(2).isEmpty())
        s.orientation =
            f.either(2, "landscape", "portrait") ? Orientation::Landscape : Orientation::Portrait;
    s.margins.reset();
    // The four margins are set together or not at all. Once one is filled in, number is asked for
    // all four and an empty one is damage. A margin of "0" counts as filled in.
    bool anyMargin = false;
    for (int i = 3; i <= 6; ++i) anyMargin = anyMargin || !f.raw(i).isEmpty();
    if (anyMargin) {
        Margins m;
        m.left = f.number(3, "lijeva margina");
        m.top = f.number(4, "gornja margina");
        m.right = f.number(5, "desna margina");
        m.bottom = f.number(6, "donja margina");
        s.margins = m;
    }
    s.ownPageNumbers = f.either(7, "own", "report");
}

// Sets height and visibility only and leaves the items alone, so it may stand before or after the
// band's item lines.
void readBand(Report& r, const Reader& f) {
    f.expect(kBandFields, "band");
    SubReport& s = declared(r, f.text(1));
    Band& b = s.band(f.choice(2, kBands, "traka \"%1\" nije poznata"));
    b.height = f.number(3, "visina trake");
    b.visible = f.either(4, "visible", "hidden");
}

// Builds the item apart and appends it at the end, once every field has passed. Items keep the
// order of the file within their band, and an equal name is not refused.
void readItem(Report& r, const Reader& f) {
    f.expect(kItemFields, "item");
    SubReport& s = declared(r, f.text(1));
    Band& b = s.band(f.choice(2, kBands, "traka \"%1\" nije poznata"));
    const KindName* kind = nullptr;
    for (const KindName& k : kKinds)
        if (f.raw(3) == QLatin1String(k.name)) kind = &k;
    if (!kind) throw Damage{QStringLiteral("vrsta stavke \"%1\" nije poznata").arg(f.raw(3))};
    Item it;
    it.kind = kind->kind;
    it.shape = kind->shape;
    it.dir = kind->dir;
    it.name = f.text(4);
    it.x = f.number(5, "vodoravni položaj", true);
    it.y = f.number(6, "okomiti položaj", true);
    it.width = f.number(7, "širina");
    it.height = f.number(8, "visina");
    it.font.family = f.text(9);
    it.font.size = f.number(10, "veličina slova");
    // number lets zero through, which is fine for a width or a pen but not for a font size.
    if (it.font.size <= 0) throw Damage{QStringLiteral("veličina slova mora biti veća od nule")};
    it.align = f.choice(11, kAligns, "poravnanje \"%1\" nije poznato");
    // Splitting an empty text gives one empty flag, which would be refused as unknown, so an empty
    // field is tested first.
    if (!f.raw(12).isEmpty())
        for (const QString& flag : f.raw(12).split(u',')) {
            if (flag == QLatin1String("bold"))
                it.font.bold = true;
            else if (flag == QLatin1String("italic"))
                it.font.italic = true;
            else if (flag == QLatin1String("underline"))
                it.font.underline = true;
            else if (flag == QLatin1String("wrap"))
                it.wordWrap = true;
            else if (flag == QLatin1String("stretch"))
                it.stretch = true;
            else if (flag == QLatin1String("checked"))
                it.checked = true;
            else if (flag == QLatin1String("hidden"))
                it.visible = false;
            else
                throw Damage{QStringLiteral("oznaka \"%1\" nije poznata").arg(flag)};
        }
    it.pen = f.number(13, "debljina crte");
    // Static, so the expression is built once and not for each item.
    static const QRegularExpression colour(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    it.fill = f.text(14);
    if (!it.fill.isEmpty() && !colour.match(it.fill).hasMatch())
        throw Damage{QStringLiteral("boja ispune \"%1\" nije oblika #rrggbb").arg(it.fill)};
    it.field = f.text(15);
    it.text = f.text(16);
    b.items.push_back(std::move(it));
}

}  // namespace

// Fills one Report line by line. Any damage ends the reading at once, and the half-filled report
// is released with its unique_ptr.
std::unique_ptr<Report> parseLayout(const QByteArray& data, const QString& fileName) {
    auto report = std::make_unique<Report>();
    bool haveReport = false;
    const QList<QByteArray> lines = data.split('\n');
    // Declared outside the try block so that the handler can still name the line. It counts blank
    // and comment lines too and so agrees with what an editor shows.
    int number = 0;
    try {
        for (QByteArray bytes : lines) {
            ++number;
            // Drops the CR of a CR LF line end, which would otherwise cling to the last field and
            // turn "simplex" into an unknown word. A carriage return that belongs to a text is
            // written as \r and is not affected.
            if (bytes.endsWith('\r')) bytes.chop(1);
            // A stateless decoder reports a character cut off at the end of the line as an error
            // instead of waiting for more bytes. Splitting the bytes at line feeds beforehand is
            // sound, as that byte does not occur inside a longer UTF-8 sequence.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString line = utf8(bytes);
            if (utf8.hasError()) throw Damage{QStringLiteral("redak nije ispisan u UTF-8")};
            // Also passes over the empty piece that split gives after the final line feed.
            if (line.isEmpty() || line.startsWith(u'#')) continue;
            // Every Tab here separates fields, since one inside a text is written as \t.
            const Reader f(line.split(u'\t'));
            const QString& record = f.raw(0);
            if (record == QLatin1String("report")) {
                if (haveReport) throw Damage{QStringLiteral("izvještaj je već opisan")};
                readReport(*report, f);
                haveReport = true;
                continue;
            }
            if (!haveReport)
                throw Damage{
                    QStringLiteral("prvi redak mora biti redak \"report\" s opisom "
                                   "izvještaja")};
            if (record == QLatin1String("subreport"))
                readSubReport(*report, f);
            else if (record == QLatin1String("band"))
                readBand(*report, f);
            else if (record == QLatin1String("page"))
                readPage(*report, f);
            else if (record == QLatin1String("item"))
                readItem(*report, f);
            else
                throw Damage{QStringLiteral("vrsta retka \"%1\" nije poznata").arg(record)};
        }
        if (!haveReport) {
            number = 1;
            throw Damage{QStringLiteral("nema retka \"report\" s opisom izvještaja")};
        }
    } catch (const Damage& d) {
        throw Error(QStringLiteral("Predložak ispisa \"%1\" je oštećen (redak %2): %3.")
                        .arg(fileName)
                        .arg(number)
                        .arg(d.what));
    }
    return report;
}

std::unique_ptr<Report> readLayoutFile(const QString& path) {
    return parseLayout(text::readFile(path), path);
}

// Writes each sub-report's line before its page, bands and items, because the reader resolves
// names as it goes.
QByteArray formatLayout(const Report& r, const QString& comment) {
    QStringList out;
    // Each line of the comment gets its own '#', or the reader would take the second one for a
    // record. trimmed turns an empty comment line into a bare "#".
    if (!comment.isEmpty())
        for (const QString& line : comment.split(u'\n')) out << QString(u"# " + line).trimmed();
    const auto record = [&out](const QStringList& fields) { out << fields.join(u'\t'); };
    QStringList head{QStringLiteral("report"),
                     escaped(r.name),
                     r.orientation == Orientation::Landscape ? QStringLiteral("landscape")
                                                             : QStringLiteral("portrait"),
                     number(r.margins.left),
                     number(r.margins.top),
                     number(r.margins.right),
                     number(r.margins.bottom),
                     escaped(r.fontFamily),
                     r.duplex ? QStringLiteral("duplex") : QStringLiteral("simplex")};
    if (r.maxPages > 0) head << QString::number(r.maxPages);
    record(head);
    for (const SubReport& s : r.subReports()) {
        // Only the field names of a text pipeline are written. A just-in-time one comes out as
        // "none", since its values come from a function.
        const bool text = s.pipeline && s.pipeline->isText();
        QStringList sub{QStringLiteral("subreport"), escaped(s.name),
                        s.visible ? QStringLiteral("visible") : QStringLiteral("hidden"),
                        s.newPage ? QStringLiteral("newpage") : QStringLiteral("continue"),
                        text ? QStringLiteral("text") : QStringLiteral("none")};
        if (text)
            for (const QString& field : s.pipeline->fields()) sub << escaped(field);
        record(sub);
        // Left out when all three settings are at their defaults, which is what the reader gives a
        // sub-report without a page line.
        if (s.orientation || s.margins || s.ownPageNumbers) {
            QStringList page{QStringLiteral("page"), escaped(s.name)};
            page << (!s.orientation                             ? QString()
                     : *s.orientation == Orientation::Landscape ? QStringLiteral("landscape")
                                                                : QStringLiteral("portrait"));
            // Without margins of its own the sub-report gets four empty fields. Writing the zeros
            // from this list would read back as real margins of 0 mm.
            for (double v : {s.margins ? s.margins->left : 0, s.margins ? s.margins->top : 0,
                             s.margins ? s.margins->right : 0, s.margins ? s.margins->bottom : 0})
                page << (s.margins ? number(v) : QString());
            page << (s.ownPageNumbers ? QStringLiteral("own") : QStringLiteral("report"));
            record(page);
        }
        // A visible band of height 0 equals a fresh one and needs no line.
        for (const auto& [bandName, kind] : kBands) {
            const Band& b = s.band(kind);
            if (b.height != 0 || !b.visible)
                record({QStringLiteral("band"), escaped(s.name), QLatin1String(bandName),
                        number(b.height),
                        b.visible ? QStringLiteral("visible") : QStringLiteral("hidden")});
        }
        // Items are written even for a band that got no line above, as readItem reaches the band
        // through its sub-report.
        for (const auto& [bandName, kind] : kBands)
            for (const Item& it : s.band(kind).items)
                record({QStringLiteral("item"), escaped(s.name), QLatin1String(bandName),
                        QLatin1String(kindName(it)), escaped(it.name), number(it.x), number(it.y),
                        number(it.width), number(it.height), escaped(it.font.family),
                        number(it.font.size), QLatin1String(nameOf(kAligns, it.align)), flags(it),
                        number(it.pen), escaped(it.fill), escaped(it.field), escaped(it.text)});
    }
    return (out.join(u'\n') + u'\n').toUtf8();
}

void writeLayoutFile(const Report& report, const QString& path, const QString& comment) {
    text::writeFileSafely(path, formatLayout(report, comment));
}

}  // namespace veltrano::report

/*
 * Fills an XML template in memory and saves the result. The document is one text with a sorted
 * list of the places where values went in; a Replacement is built the same way, but holds its
 * values unescaped. Replacements by text run through insertParts to replaceEach, which finds the
 * hits outside those places, and writeParts, which escapes the new values and records where they
 * lie. Markup stays findable from call to call, so order counts: blocks need their anchor or
 * closing tag still there, and empty elements can be dropped only once the values are in.
 */
#include "common/xml/xml_predlozak.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <utility>

#include "common/formati.h"
#include "common/identifikatori.h"
#include "common/paths.h"
#include "common/xml/xml_iznos.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/text/text.h"

namespace veltrano::xml {
namespace {

// A value as character data, or inside a tag as an attribute value, appended
// to the document. Characters that XML 1.0 cannot carry at all are left out.
// Runs of characters that stay as they are go in whole.
void appendEscaped(QString& out, QStringView value, bool inTag) {
    // `run` is the start of the stretch not yet copied. In "a&b" the "&" at 1 sends out "a" and
    // sets run to 2; the append after the loop brings the "b".
    qsizetype run = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        const bool plain = (c >= 0x20 && c < 0xD800 && c != u'&' && c != u'<' && c != u'>' &&
                            ((c != u'"' && c != u'\'') || !inTag)) ||
                           (c >= 0xE000 && c < 0xFFFE) || c == 0x09 || c == 0x0A || c == 0x0D;
        if (plain) continue;
        out.append(value.mid(run, i - run));
        run = i + 1;
        // A proper surrogate pair is one valid character and must stay. For a pair at 4 and 5, i
        // moves on to 5 and run goes back to 4, so both halves leave with the next stretch.
        if (QChar::isHighSurrogate(c) && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
            ++i;
            run = i - 1;
            continue;
        }
        switch (c) {
            case u'&':
                out += u"&amp;";
                break;
            case u'<':
                out += u"&lt;";
                break;
            case u'>':
                out += u"&gt;";
                break;
            case u'"':
                out += u"&quot;";
                break;
            case u'\'':
                out += u"&apos;";
                break;
            default:
                break;  // a control character, a lone surrogate, U+FFFE or U+FFFF
        }
    }
    out.append(value.mid(run));
}

// An "&" of markup that does not begin an entity or a character reference.
QString escapeBareAmpersands(const QString& markup) {
    if (!markup.contains(u'&')) return markup;
    // \G ties the match to offset i. Without it the search would find a reference further on and
    // take a bare "&" for its beginning. "R&D &amp; B" becomes "R&amp;D &amp; B".
    static const QRegularExpression reference(
        QStringLiteral("\\G&(#[0-9]+|#x[0-9A-Fa-f]+|[A-Za-z_:][A-Za-z0-9._:-]*);"));
    QString out;
    for (qsizetype i = 0; i < markup.size(); ++i) {
        if (markup[i] == u'&' && !reference.match(markup, i).hasMatch())
            out += u"&amp;";
        else
            out += markup[i];
    }
    return out;
}

// Whether text that follows this markup stands inside a tag. Values hold no
// "<" nor ">" once escaped, so the whole document before a place tells.
bool inTagAfter(QStringView markup, bool before) {
    // Only the last angle bracket counts, so the search runs from the end. Markup without one
    // leaves the state as it was in `before`.
    for (qsizetype i = markup.size(); i-- > 0;) {
        if (markup[i] == u'<') return true;
        if (markup[i] == u'>') return false;
    }
    return before;
}

// The field's name for a message is made only when there is one to give.
template <typename Name>
QString isoDate(const Name& name, const QString& text) {
    // An empty date is no fault: it gives an empty value, and removeEmptyElements can then drop
    // its element.
    if (text.trimmed().isEmpty()) return QString();
    const QDate d = tekstUDatum(text.trimmed());
    if (!d.isValid())
        throw Error(QStringLiteral("Polje %1: \"%2\" nije dobar datum.").arg(name(), text));
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Empty text gives "0.00" here, where isoDate gives an empty value. The error of xmlIznos is
// thrown again with the field's name in front.
template <typename Name>
QString xmlAmount(const Name& name, const QString& text) {
    try {
        return xmlIznos(text);
    } catch (const Error& e) {
        throw Error(QStringLiteral("Polje %1: %2").arg(name(), e.message()));
    }
}

// Makes the document again, in one pass into one text, with what `write`
// appends in place of every occurrence of `old` in its markup; a hit that
// reaches into a value is none. `write` records the places of the values it
// puts in, which are never searched again. `growth` and `values` are what one
// occurrence adds, roughly: characters and values. Returns the count.
template <typename Spans, typename Write>
int replaceEach(QString& text, Spans& frozen, const QString& old, qsizetype growth,
                std::size_t values, const Write& write) {
    if (old.isEmpty()) return 0;
    std::vector<qsizetype> hits;
    // Hits and value places both come in rising order, so f only moves forward and the two lists
    // are walked once.
    std::size_t f = 0;
    for (qsizetype from = 0, at; (at = text.indexOf(old, from)) >= 0;) {
        while (f < frozen.size() && frozen[f].end <= at) ++f;
        // The hit touches a value, so the search goes on after that value. No good hit is lost:
        // one that began later but still before the value's end would touch it too.
        if (f < frozen.size() && frozen[f].start < at + old.size()) {
            from = frozen[f].end;
            continue;
        }
        hits.push_back(at);
        from = at + old.size();
    }
    if (hits.empty()) return 0;

    QString out;
    out.reserve(text.size() + qsizetype(hits.size()) * std::max<qsizetype>(growth - old.size(), 0));
    Spans outFrozen;
    outFrozen.reserve(frozen.size() + hits.size() * values);
    qsizetype copied = 0;
    f = 0;
    // Copies the untouched text up to `end` and moves the value places in it along. If 5
    // characters at 10 gave way to 8, then copied is 15 and out holds 18, so a value at 20 to 25
    // is recorded at 23 to 28.
    const auto copyUpTo = [&](qsizetype end) {
        const qsizetype shift = out.size() - copied;
        for (; f < frozen.size() && frozen[f].start < end; ++f)
            outFrozen.push_back({frozen[f].start + shift, frozen[f].end + shift});
        out += QStringView(text).mid(copied, end - copied);
        copied = end;
    };
    for (const qsizetype at : hits) {
        // The text before the hit must go out first: `write` adds its own places at the end of the
        // list, which has to stay sorted for the next search.
        copyUpTo(at);
        write(out, outFrozen);
        copied = at + old.size();
    }
    copyUpTo(text.size());
    text = std::move(out);
    frozen = std::move(outFrozen);
    return int(hits.size());
}

// Appends replacements one after another: their markup as it is, their
// values escaped, each value's place recorded. `part(i)` gives the i-th
// replacement's text and the places of its values.
template <typename Spans, typename Part>
void writeParts(QString& out, Spans& frozen, qsizetype count, const Part& part) {
    // Whether quotes need escaping depends on where the value lands, so the state starts from the
    // document written so far and is carried on through the markup of each part.
    bool inTag = inTagAfter(out, false);
    for (qsizetype i = 0; i < count; ++i) {
        const auto [text, places] = part(i);
        qsizetype from = 0;
        for (const auto& v : *places) {
            const QStringView markup = text.mid(from, v.start - from);
            out += markup;
            inTag = inTagAfter(markup, inTag);
            const qsizetype start = out.size();
            appendEscaped(out, text.mid(v.start, v.end - v.start), inTag);
            // A value that lost all its characters in escaping gets no place, so recorded places
            // are never empty.
            if (out.size() > start) frozen.push_back({start, out.size()});
            from = v.end;
        }
        out += text.mid(from);
        inTag = inTagAfter(text.mid(from), inTag);
    }
}

// In place of every occurrence of `old`, `count` replacements one after
// another, as writeParts writes them.
template <typename Spans, typename Part>
int insertParts(QString& text, Spans& frozen, const QString& old, qsizetype count,
                const Part& part) {
    // An estimate for reserving memory, with an eighth added for escapes: 800 characters of parts
    // reserve 900. A count of 0 is allowed and simply deletes every occurrence of `old`.
    qsizetype size = 0;
    std::size_t values = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const auto [t, places] = part(i);
        size += t.size();
        values += places->size();
    }
    return replaceEach(text, frozen, old, size + size / 8, values,
                       [&](QString& out, Spans& f) { writeParts(out, f, count, part); });
}

}  // namespace

// Bare ampersands are escaped here, once. Values are not, since writeParts does that when it knows
// their place.
Replacement& Replacement::markup(const QString& text) {
    if (!text.isEmpty()) text_ += escapeBareAmpersands(text);
    return *this;
}

Replacement& Replacement::value(const QString& text) {
    if (text.isEmpty()) return *this;
    const qsizetype start = text_.size();
    text_ += text;
    values_.push_back({start, text_.size()});
    return *this;
}

// The places of the other text move by the length already here: a value at 5 to 9 added after 20
// characters lies at 25 to 29.
Replacement& Replacement::append(const Replacement& other) {
    const qsizetype shift = text_.size();
    text_ += other.text_;
    for (const Span& v : other.values_) values_.push_back({v.start + shift, v.end + shift});
    return *this;
}

Replacement& Replacement::element(const QString& tag, const QString& value) {
    // Only a tag with an "&" needs the escaping of markup(); others are appended directly, which
    // spares the temporary strings.
    if (tag.contains(u'&'))
        return markup(u'<' + tag + u'>').value(value).markup(QStringLiteral("</") + tag + u'>');
    text_ += u'<';
    text_ += tag;
    text_ += u'>';
    this->value(value);
    text_ += u"</";
    text_ += tag;
    text_ += u'>';
    return *this;
}

namespace {

// A grid cell as the value of its field in a block.
QString cellValue(const BlockField& f, const QStringList& cells) {
    static const QString none;
    // A column outside the row counts as an empty cell: "0.00" for an amount, an empty value for a
    // date or text. `none` is static because `cell` is a reference.
    const QString& cell = f.column >= 0 && f.column < cells.size() ? cells[f.column] : none;
    const auto where = [&f] { return QStringLiteral("%1 (stupac %2)").arg(f.tag).arg(f.column); };
    switch (f.kind) {
        case CellKind::Amount:
            return xmlAmount(where, cell);
        case CellKind::Date:
            return isoDate(where, cell);
        case CellKind::Text:
            break;
    }
    // The cut applies to text cells only: with maxLength 3, "0123" becomes "012". A negative
    // length means no cut.
    return f.maxLength >= 0 ? cell.left(f.maxLength) : cell;
}

}  // namespace

Replacement rowBlock(const QString& startTag, const QStringList& cells,
                     const QList<BlockField>& fields, const QString& endTag) {
    Replacement block(startTag);
    for (const BlockField& f : fields) block.element(f.tag, cellValue(f, cells));
    return block.markup(endTag);
}

// `firstRow` must not be negative. A row with only blanks in its cells counts as empty.
QList<QStringList> dataRows(const ValueSource& source, const QString& grid, int firstRow) {
    QList<QStringList> rows = source.gridRows(grid);
    QList<QStringList> out;
    for (qsizetype r = firstRow; r < rows.size(); ++r) {
        const QStringList& cells = rows[r];
        if (std::any_of(cells.begin(), cells.end(),
                        [](const QString& c) { return !c.trimmed().isEmpty(); }))
            out.append(cells);
    }
    return out;
}

// No value and an empty value differ: without one fillFields leaves the placeholder standing,
// while an empty edit replaces it with nothing.
std::optional<QString> fieldValue(const ValueSource& source, const QString& name) {
    const ControlValue c = source.control(name);
    if (!c.kind) return std::nullopt;
    const auto named = [&name] { return name; };
    switch (*c.kind) {
        case ControlKind::Edit:
        case ControlKind::Memo:
            return c.text;
        case ControlKind::Amount:
            return xmlAmount(named, c.text);
        case ControlKind::Date:
            return isoDate(named, c.text);
        default:
            return std::nullopt;
    }
}

QByteArray Utf8Zamjena(const QString& text) {
    return text.toUtf8();
}

// predlozak_ copies text_ and so relies on text_ being declared before it in the class.
XmlPredlozak::XmlPredlozak(const QString& text)
    : text_(escapeBareAmpersands(text::joinCrLf(text::splitLines(text)))), predlozak_(text_) {}

// `put` is the stack of open elements and `tekst` the text since the last tag. Clearing it at each
// start and end means that a parent does not take over its child's text. When a path occurs more
// than once, the first placeholder is kept.
QHash<QString, QString> XmlPredlozak::poljaPredloska() const {
    static const QRegularExpression ime(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    QHash<QString, QString> polja;
    QStringList put;
    QString tekst;
    QXmlStreamReader r(predlozak_);
    while (!r.atEnd()) {
        switch (r.readNext()) {
            case QXmlStreamReader::StartElement:
                put << r.name().toString();
                tekst.clear();
                break;
            case QXmlStreamReader::Characters:
                tekst += r.text();
                break;
            case QXmlStreamReader::EndElement: {
                const QString t = tekst.trimmed();
                const QString kljuc = put.join(u'/');
                // The whole trimmed text must look like a name: "DI_8" is taken, "0.00" and the
                // blanks between elements are not.
                if (ime.match(t).hasMatch() && !polja.contains(kljuc)) polja.insert(kljuc, t);
                if (!put.isEmpty()) put.removeLast();
                tekst.clear();
                break;
            }
            default:
                break;
        }
    }
    return polja;
}

XmlPredlozak XmlPredlozak::ucitaj(const QString& imePredloska) {
    const QString path = paths::MapaPrograma() + QStringLiteral("xml/") + imePredloska;
    return XmlPredlozak(text::fromCp1250(text::readFile(path)));
}

// An empty replacement deletes the text. `old` must be the template's exact markup, since escaping
// and line ends were settled when it was loaded.
int XmlPredlozak::ReplaceText(const QString& old, const Replacement& with) {
    return insertParts(text_, frozen_, old, 1, [&](qsizetype) {
        return std::pair(QStringView(with.text_), &with.values_);
    });
}

void XmlPredlozak::fillFields(const ValueSource& source, const QString& prefix, int from, int to,
                              const FieldRule& rule) {
    for (int n = from; n <= to; ++n) {
        const QString name = prefix + QString::number(n);
        // The value is read before the rule is asked, so a bad amount or date throws even for a
        // number that the rule would handle itself.
        const std::optional<QString> value = fieldValue(source, name);
        if (rule && rule(n, value)) continue;
        // The ">" and "</" around the name make the match exact: ">DI_1</" is not found in
        // ">DI_10</".
        if (value)
            ReplaceText(
                u'>' + name + QStringLiteral("</"),
                Replacement(QStringLiteral(">")).value(*value).markup(QStringLiteral("</")));
    }
}

void XmlPredlozak::insertBlocksBefore(const QString& closingTag, const QList<Replacement>& blocks) {
    if (blocks.isEmpty()) return;
    // The blocks go in straight, with no text of them all made first.
    const Replacement closing(closingTag);
    // The closing tag goes back in as the last part and as markup, so that later calls still find
    // it.
    insertParts(text_, frozen_, closingTag, blocks.size() + 1, [&](qsizetype i) {
        const Replacement& b = i < blocks.size() ? blocks[i] : closing;
        return std::pair(QStringView(b.text_), &b.values_);
    });
}

void XmlPredlozak::insertBlocksAtAnchor(const QString& anchor, const QList<Replacement>& blocks,
                                        const QString& listElement) {
    insertParts(text_, frozen_, anchor, blocks.size(), [&](qsizetype i) {
        return std::pair(QStringView(blocks[i].text_), &blocks[i].values_);
    });
    // With no blocks the anchor is already gone, and the two tags become one. This expects a start
    // tag without attributes and nothing else in the list; every element of that name is changed.
    if (blocks.isEmpty() && !listElement.isEmpty()) {
        ReplaceText(u'<' + listElement + u'>', QString(u'<' + listElement + QStringLiteral(" />")));
        ReplaceText(QStringLiteral("</") + listElement + u'>', Replacement());
    }
}

// Names are taken in the order given, so an inner element must come before the outer one that it
// leaves empty: for "<A><B></B></A>", B then A removes both, A then B leaves "<A></A>".
void XmlPredlozak::removeEmptyElements(const QStringList& names) {
    for (const QString& n : names) {
        const QString open = u'<' + n + u'>', close = QStringLiteral("</") + n + u'>';
        ReplaceText(open + close, Replacement());
        // A telephone or fax that is only its dialling prefix holds no number:
        // the schemas refuse it where they would take no element.
        for (qsizetype f = frozen_.size(); f-- > 0;) {
            // Places are visited from the last one down, so that erasing one does not disturb
            // those still to come.
            const Replacement::Span v = frozen_[f];
            const qsizetype start = v.start - open.size();
            if (start < 0 || QStringView(text_).mid(start, open.size()) != open ||
                QStringView(text_).mid(v.end, close.size()) != close ||
                !SamoPozivniBroj(text_.mid(v.start, v.end - v.start)))
                continue;
            // With "<Fax>" and "+385" at 20 to 24, start is 15 and length 24 + 6 - 15 = 15. The
            // places after it move back by that much, or later replacements would protect the
            // wrong characters.
            const qsizetype length = v.end + close.size() - start;
            text_.remove(start, length);
            frozen_.erase(frozen_.begin() + f);
            for (std::size_t i = f; i < frozen_.size(); ++i) {
                frozen_[i].start -= length;
                frozen_[i].end -= length;
            }
        }
    }
}

void XmlPredlozak::insertGuid() {
    QString guid = Clock::newGuid().toLower();
    guid.remove(u'{');
    guid.remove(u'}');
    static const QRegularExpression shape(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    // Checked before anything is replaced, so a malformed identifier leaves the document as it
    // was.
    if (!shape.match(guid).hasMatch())
        throw Error(QStringLiteral("Nije moguće napraviti identifikator dokumenta."));
    ReplaceText(QStringLiteral(">sguidubaci</"),
                Replacement(QStringLiteral(">")).value(guid).markup(QStringLiteral("</")));
}

void XmlPredlozak::spremi(const QString& path) const {
    text::writeFileSafely(path, bytes());
}

bool spremiXml(const XmlPredlozak& dokument, const std::function<QString()>& chooseFile,
               const std::function<void(const QString& path)>& written) {
    // A missing chooseFile counts as a cancel. When spremi throws, `written` is not called.
    const QString path = chooseFile ? chooseFile() : QString();
    if (path.isEmpty()) return false;
    dokument.spremi(path);
    if (written) written(path);
    return true;
}

}  // namespace veltrano::xml

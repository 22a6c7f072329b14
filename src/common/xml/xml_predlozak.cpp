#include "common/xml/xml_predlozak.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include "common/formati.h"
#include "common/paths.h"
#include "common/xml/xml_iznos.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/text/text.h"

namespace veltrano::xml {
namespace {

bool allowedInXml(char32_t c) {
    if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    return c != 0xFFFE && c != 0xFFFF;
}

// A value as character data, or inside a tag as an attribute value. Characters
// that XML 1.0 cannot carry at all are left out.
QString escapeValue(const QString& value, bool inTag) {
    QString out;
    out.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c.isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
            out += c;
            out += value[++i];
            continue;
        }
        if (!allowedInXml(c.unicode())) continue;
        switch (c.unicode()) {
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
                out += inTag ? u"&quot;" : u"\"";
                break;
            case u'\'':
                out += inTag ? u"&apos;" : u"'";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// An "&" of markup that does not begin an entity or a character reference.
QString escapeBareAmpersands(const QString& markup) {
    if (!markup.contains(u'&')) return markup;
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

// Whether text that follows this markup stands inside a tag.
bool inTagAfter(const QString& markup, bool before) {
    const qsizetype lt = markup.lastIndexOf(u'<');
    const qsizetype gt = markup.lastIndexOf(u'>');
    if (lt == gt) return before;  // neither
    return lt > gt;
}

QString isoDate(const QString& name, const QString& text) {
    if (text.trimmed().isEmpty()) return QString();
    const QDate d = tekstUDatum(text.trimmed());
    if (!d.isValid())
        throw Error(QStringLiteral("Polje %1: \"%2\" nije dobar datum.").arg(name, text));
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QString xmlAmount(const QString& name, const QString& text) {
    try {
        return xmlIznos(text);
    } catch (const Error& e) {
        throw Error(QStringLiteral("Polje %1: %2").arg(name, e.message()));
    }
}

}  // namespace

Replacement& Replacement::markup(const QString& text) {
    if (!text.isEmpty()) pieces_.append({escapeBareAmpersands(text), false});
    return *this;
}

Replacement& Replacement::value(const QString& text) {
    pieces_.append({text, true});
    return *this;
}

Replacement& Replacement::append(const Replacement& other) {
    pieces_.append(other.pieces_);
    return *this;
}

Replacement& Replacement::element(const QString& tag, const QString& value) {
    return markup(u'<' + tag + u'>').value(value).markup(QStringLiteral("</") + tag + u'>');
}

Replacement rowBlock(const QString& startTag, const QStringList& cells,
                     const QList<BlockField>& fields, const QString& endTag) {
    Replacement block(startTag);
    for (const BlockField& f : fields) {
        const QString cell = cells.value(f.column);
        const QString where = QStringLiteral("%1 (stupac %2)").arg(f.tag).arg(f.column);
        switch (f.kind) {
            case CellKind::Amount:
                block.element(f.tag, xmlAmount(where, cell));
                break;
            case CellKind::Date:
                block.element(f.tag, isoDate(where, cell));
                break;
            case CellKind::Text:
                block.element(f.tag, f.maxLength >= 0 ? cell.left(f.maxLength) : cell);
                break;
        }
    }
    return block.markup(endTag);
}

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

std::optional<QString> fieldValue(const ValueSource& source, const QString& name) {
    const ControlValue c = source.control(name);
    if (!c.kind) return std::nullopt;
    switch (*c.kind) {
        case ControlKind::Edit:
        case ControlKind::Memo:
            return c.text;
        case ControlKind::Amount:
            return xmlAmount(name, c.text);
        case ControlKind::Date:
            return isoDate(name, c.text);
        default:
            return std::nullopt;
    }
}

QByteArray Utf8Zamjena(const QString& text) {
    return text.toUtf8();
}

XmlPredlozak::XmlPredlozak(const QString& text) {
    const QString normalized = escapeBareAmpersands(text::joinCrLf(text::splitLines(text)));
    if (!normalized.isEmpty()) pieces_.push_back({normalized, false});
    predlozak_ = normalized;
}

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

int XmlPredlozak::ReplaceText(const QString& old, const Replacement& with) {
    if (old.isEmpty()) return 0;
    int count = 0;
    bool inTag = false;
    std::vector<Piece> out;
    const auto emitMarkup = [&](const QString& s) {
        if (s.isEmpty()) return;
        inTag = inTagAfter(s, inTag);
        if (!out.empty() && !out.back().frozen)
            out.back().text += s;
        else
            out.push_back({s, false});
    };
    for (const Piece& p : pieces_) {
        if (p.frozen) {
            out.push_back(p);
            continue;
        }
        qsizetype from = 0;
        for (qsizetype at; (at = p.text.indexOf(old, from)) >= 0; from = at + old.size()) {
            ++count;
            emitMarkup(p.text.mid(from, at - from));
            for (const Replacement::Piece& r : with.pieces()) {
                if (!r.isValue) {
                    emitMarkup(r.text);
                } else if (const QString v = escapeValue(r.text, inTag); !v.isEmpty()) {
                    out.push_back({v, true});
                }
            }
        }
        emitMarkup(p.text.mid(from));
    }
    pieces_ = std::move(out);
    return count;
}

void XmlPredlozak::fillFields(const ValueSource& source, const QString& prefix, int from, int to,
                              const FieldRule& rule) {
    for (int n = from; n <= to; ++n) {
        const QString name = prefix + QString::number(n);
        const std::optional<QString> value = fieldValue(source, name);
        if (rule && rule(n, value)) continue;
        if (value)
            ReplaceText(
                u'>' + name + QStringLiteral("</"),
                Replacement(QStringLiteral(">")).value(*value).markup(QStringLiteral("</")));
    }
}

void XmlPredlozak::insertBlocksBefore(const QString& closingTag, const QList<Replacement>& blocks) {
    if (blocks.isEmpty()) return;
    Replacement all;
    for (const Replacement& b : blocks) all.append(b);
    ReplaceText(closingTag, all.markup(closingTag));
}

void XmlPredlozak::insertBlocksAtAnchor(const QString& anchor, const QList<Replacement>& blocks,
                                        const QString& listElement) {
    Replacement all;
    for (const Replacement& b : blocks) all.append(b);
    ReplaceText(anchor, all);
    if (blocks.isEmpty() && !listElement.isEmpty()) {
        ReplaceText(u'<' + listElement + u'>', QString(u'<' + listElement + QStringLiteral(" />")));
        ReplaceText(QStringLiteral("</") + listElement + u'>', Replacement());
    }
}

void XmlPredlozak::removeEmptyElements(const QStringList& names) {
    for (const QString& n : names)
        ReplaceText(u'<' + n + QStringLiteral("></") + n + u'>', Replacement());
}

void XmlPredlozak::insertGuid() {
    QString guid = Clock::newGuid().toLower();
    guid.remove(u'{');
    guid.remove(u'}');
    static const QRegularExpression shape(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    if (!shape.match(guid).hasMatch())
        throw Error(QStringLiteral("Nije moguće napraviti identifikator dokumenta."));
    ReplaceText(QStringLiteral(">sguidubaci</"),
                Replacement(QStringLiteral(">")).value(guid).markup(QStringLiteral("</")));
}

QString XmlPredlozak::text() const {
    QString out;
    for (const Piece& p : pieces_) out += p.text;
    return out;
}

void XmlPredlozak::spremi(const QString& path) const {
    text::writeFileSafely(path, bytes());
}

bool spremiXml(const XmlPredlozak& dokument, const std::function<QString()>& chooseFile,
               const std::function<void(const QString& path)>& written) {
    const QString path = chooseFile ? chooseFile() : QString();
    if (path.isEmpty()) return false;
    dokument.spremi(path);
    if (written) written(path);
    return true;
}

}  // namespace veltrano::xml

#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "common/xml/value_source.h"

// The e-filing documents are filled from templates in the program's folder
// "xml": placeholders in the template's text are replaced by the form's values,
// repeated blocks are added from grids, optional elements dropped and a new
// document identifier put in.
namespace veltrano::xml {

// Text that goes into a template in place of a placeholder: markup, which later
// replacements may still find (tags, anchors), and values, which go in escaped
// and are never searched again. Both lie in one text, the values marked.
class Replacement {
public:
    Replacement() = default;
    Replacement(const QString& markup) { this->markup(markup); }

    Replacement& markup(const QString& text);
    Replacement& value(const QString& text);
    Replacement& append(const Replacement& other);
    // "<tag>" + value + "</tag>"
    Replacement& element(const QString& tag, const QString& value);

private:
    friend class XmlPredlozak;
    struct Span {
        qsizetype start = 0;
        qsizetype end = 0;
    };
    QString text_;
    std::vector<Span> values_;
};

// How a grid cell goes into its element of a block.
enum class CellKind { Text, Amount, Date };
struct BlockField {
    QString tag;
    int column = 0;
    CellKind kind = CellKind::Text;
    int maxLength = -1;  // code cells may be cut to their first characters
};

// A grid row as a block: the start tag, one element per field, the end tag.
Replacement rowBlock(const QString& startTag, const QStringList& cells,
                     const QList<BlockField>& fields, const QString& endTag);

// The rows of a list grid from its first data row on, without the rows that
// hold nothing: a list keeps one empty row when it has none.
QList<QStringList> dataRows(const ValueSource& source, const QString& grid, int firstRow);

// The value that a control gives to its placeholder: an edit's or a memo's
// text, an amount in the XML style, a date as "yyyy-MM-dd". Other kinds of
// control have none. Throws veltrano::Error naming the control when an amount
// or a date is not one.
std::optional<QString> fieldValue(const ValueSource& source, const QString& name);

// Characters as UTF-8 bytes, every one of them (the ten Croatian letters
// among them: Č is C4 8C, ž is C5 BE).
QByteArray Utf8Zamjena(const QString& text);

class XmlPredlozak {
public:
    // A template's text. Line ends become CR LF; an "&" of the text that does
    // not begin an entity is escaped, while the template's own entities stay.
    explicit XmlPredlozak(const QString& text);

    // Reads "xml/" + the file name from the program's folder, in code page
    // 1250. Throws veltrano::Error naming the file when it cannot be read.
    static XmlPredlozak ucitaj(const QString& imePredloska);

    // Replaces every occurrence of a text in the template's markup (never in
    // the values put in) in one pass, case-sensitive. Returns the count.
    int ReplaceText(const QString& old, const Replacement& with);

    // A rule of a form for one field number: true when it has handled the
    // number, so the common replacement does not run. The value is that of
    // fieldValue.
    using FieldRule = std::function<bool(int number, const std::optional<QString>& value)>;

    // For every number from `from` to `to`: the form's rule, else
    // ">" + prefix + number + "</" becomes ">" + value + "</".
    void fillFields(const ValueSource& source, const QString& prefix, int from, int to,
                    const FieldRule& rule = {});

    // The blocks, in order, before every occurrence of a closing tag.
    void insertBlocksBefore(const QString& closingTag, const QList<Replacement>& blocks);
    // The blocks in place of an anchor element. Without blocks the anchor goes
    // and the list element is written empty ("<Stavke />").
    void insertBlocksAtAnchor(const QString& anchor, const QList<Replacement>& blocks,
                              const QString& listElement);
    // Deletes "<name></name>" for each name, and such an element that holds
    // only a telephone dialling prefix ("+385", "+3851"): no number either.
    void removeEmptyElements(const QStringList& names);
    // ">sguidubaci</" gets a new identifier: lower case, hyphenated, no braces.
    void insertGuid();

    QString text() const { return text_; }
    QByteArray bytes() const { return Utf8Zamjena(text_); }
    // The template's field placeholders by the path of their element from the
    // root ("ObrazacDI/Zaglavlje/Obveznik/OIB" to "DI_8"), so that a fault
    // the schema finds in an element can name the form's field.
    QHash<QString, QString> poljaPredloska() const;
    // Writes the document through a temporary file renamed over the target.
    void spremi(const QString& path) const;

private:
    // The document in one text; the escaped values in it, in order, are never
    // searched by a replacement.
    QString text_;
    std::vector<Replacement::Span> frozen_;
    // The template as loaded, before any replacement.
    QString predlozak_;
};

// The save step of an export: asks for the file (an empty answer is a cancel,
// and nothing is written), writes it safely, and only then calls `written`,
// which shows a form's success message. Returns whether the file was written.
bool spremiXml(const XmlPredlozak& dokument, const std::function<QString()>& chooseFile,
               const std::function<void(const QString& path)>& written = {});

}  // namespace veltrano::xml

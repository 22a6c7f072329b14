#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "platform/report/report.h"

// Our own RTF documents: the decision templates, saved decisions and the
// opinions of the tax administration. The reader takes the subset such files
// use (code page 1250 with \'xx, \uN, the font table, paragraphs and their
// alignment, bold, italic, underline, font size, tabs, line breaks) and skips
// what it does not know, destinations included; the writer writes the model
// back in one canonical form, so a second round gives the same bytes.
//
// The model is paragraphs of runs. A run's text holds '\t' for a tab and
// U+2028 for a line break within the paragraph. In positions the paragraphs
// are joined by one character, as a text editor counts them.
namespace veltrano::rtf {

enum class Align { Left, Center, Right, Justify };

struct Format {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 24;  // the font size in half points, RTF's \fs

    bool operator==(const Format&) const = default;
};

struct Run {
    QString text;
    Format format;

    bool operator==(const Run&) const = default;
};

struct Paragraph {
    Align align = Align::Left;
    std::vector<Run> runs;

    QString text() const;
    int length() const { return static_cast<int>(text().size()); }
    bool operator==(const Paragraph&) const = default;
};

inline constexpr char16_t kLineBreak = 0x2028;

struct Document {
    QString fontName = QStringLiteral("Arial");
    std::vector<Paragraph> paragraphs;

    // The paragraphs' texts joined by '\n'.
    QString plainText() const;
    int length() const;
    bool operator==(const Document&) const = default;
};

// Reads RTF. Throws veltrano::Error("Dokument nije u RTF formatu.") for
// bytes that do not begin as RTF.
Document read(const QByteArray& rtf);
QByteArray write(const Document& document);

// The same on files. readFile throws veltrano::Error naming the file when it
// cannot be read or is no RTF; writeFile writes through a temporary file, so
// a failed write leaves the old file as it was, and throws
// veltrano::Error("Mapa ... ne postoji.") when the folder is missing.
Document readFile(const QString& path);
void writeFile(const QString& path, const Document& document);

// Joins neighbouring runs of the same format and drops empty runs; the
// reader and every edit leave a document in this form.
void normalize(Document& document);

// The first occurrence of the text at or after the position, -1 when none;
// a match may cross runs but not paragraphs.
int find(const Document& document, const QString& text, int from,
         Qt::CaseSensitivity cs = Qt::CaseSensitive);
// Replaces `length` characters from the position by the text, which takes
// the format of the first character replaced (of the one before when
// nothing is replaced). Paragraph ends inside the range are not removed;
// a '\n' in the text is kept as a line break.
void replace(Document& document, int position, int length, const QString& text);
// Replaces the first occurrence at or after `from`; returns the position
// after the new text, or -1 (nothing changed) when there is none.
int replaceFirst(Document& document, const QString& what, const QString& with, int from);
// Removes the paragraph that holds the position, with its end.
void removeParagraph(Document& document, int position);
// The index of the paragraph holding the position and the offset in it.
std::pair<int, int> locate(const Document& document, int position);

// The part of the document from one position up to another (excluded), with
// its formats and alignments: the paragraphs it touches, the first and the
// last cut at the positions; an empty range gives no paragraph.
Document slice(const Document& document, int from, int to);

// The report's rich text: the document's font at the runs' sizes.
report::RichText toReport(const Document& document);

}  // namespace veltrano::rtf

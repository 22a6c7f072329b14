/*
 * Converts between the RTF model and a QTextDocument in both directions. toTextDocument() fills
 * the target block by block through one cursor, and fromTextDocument() walks the blocks and their
 * fragments back into paragraphs and runs. Small helpers map formats and alignments; sizes are
 * half points in the model and points in Qt.
 */
#include "platform/rtf/ui/rtf_text_document.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace veltrano::rtf {
namespace {

QTextCharFormat charFormat(const Format& f, const QString& family) {
    QTextCharFormat c;
    c.setFontFamilies({family});
    c.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    c.setFontItalic(f.italic);
    c.setFontUnderline(f.underline);
    // 23 half points become 11.5 pt, and format() doubles and rounds that back to 23.
    c.setFontPointSize(f.halfPoints / 2.0);
    return c;
}

Qt::Alignment alignment(Align a) {
    switch (a) {
        case Align::Center:
            return Qt::AlignHCenter;
        case Align::Right:
            return Qt::AlignRight;
        case Align::Justify:
            return Qt::AlignJustify;
        case Align::Left:
            break;
    }
    return Qt::AlignLeft;
}

Format format(const QTextCharFormat& c) {
    Format f;
    // Qt has a scale of weights and the model one flag: DemiBold and heavier count as bold.
    f.bold = c.fontWeight() >= QFont::DemiBold;
    f.italic = c.fontItalic();
    f.underline = c.fontUnderline();
    // fontPointSize() is 0 when the format sets no size; the model's default then stays.
    if (c.fontPointSize() > 0) f.halfPoints = qRound(c.fontPointSize() * 2);
    return f;
}

}  // namespace

void toTextDocument(const Document& document, QTextDocument& target) {
    target.clear();
    QTextCursor cursor(&target);
    Format last;
    bool first = true;
    for (const Paragraph& p : document.paragraphs) {
        QTextBlockFormat block;
        block.setAlignment(alignment(p.align));
        // An empty paragraph keeps the size of the text before it.
        const QTextCharFormat mark =
            charFormat(p.runs.empty() ? last : p.runs.front().format, document.fontName);
        // A cleared document still has one block, which the first paragraph takes over; inserting
        // a block for it would leave an empty one in front.
        if (first) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(mark);
        } else {
            cursor.insertBlock(block, mark);
        }
        first = false;
        for (const Run& r : p.runs) {
            cursor.insertText(r.text, charFormat(r.format, document.fontName));
            last = r.format;
        }
    }
}

Document fromTextDocument(const QTextDocument& source, const QString& fontName) {
    Document d;
    d.fontName = fontName;
    for (QTextBlock b = source.begin(); b.isValid(); b = b.next()) {
        Paragraph p;
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            p.align = Align::Center;
        else if (a & Qt::AlignRight)
            p.align = Align::Right;
        else if (a & Qt::AlignJustify)
            p.align = Align::Justify;
        // A block without fragments gives a paragraph without runs.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.isValid()) p.runs.push_back(Run{f.text(), format(f.charFormat())});
        }
        d.paragraphs.push_back(std::move(p));
    }
    normalize(d);
    return d;
}

}  // namespace veltrano::rtf

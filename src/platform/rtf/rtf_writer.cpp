/*
 * Writes a Document as ASCII RTF. write() emits a header with one font, then each paragraph as
 * \pard, its alignment and its runs, and puts out format words only where a run differs from the
 * text before it. appendText() escapes the characters of both the font name and the runs.
 */
#include "platform/rtf/rtf.h"
#include "platform/text/text.h"

namespace veltrano::rtf {
namespace {

void appendText(QByteArray& out, const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u == kLineBreak || u == u'\n') {
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x7f) {
            out += static_cast<char>(u);
        } else if (u < 0x20 || u == 0x7f) {
            continue;
        } else if (const int b = text::cp1250Byte(u); b >= 0x80) {
            out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
        } else {
            out += "\\u" + QByteArray::number(static_cast<qint16>(u)) + '?';
        }
    }
}

}  // namespace

QByteArray write(const Document& document) {
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 ";
    appendText(out, document.fontName);
    out += ";}}\r\n\\viewkind4\\uc1\\f0\r\n";
    // Carried across paragraphs, because \pard resets the paragraph's settings and not the
    // character format.
    Format cur;
    for (const Paragraph& p : document.paragraphs) {
        out += "\\pard";
        switch (p.align) {
            case Align::Center:
                out += "\\qc";
                break;
            case Align::Right:
                out += "\\qr";
                break;
            case Align::Justify:
                out += "\\qj";
                break;
            case Align::Left:
                break;
        }
        bool control = true;
        const auto word = [&](const QByteArray& w) {
            out += w;
            control = true;
        };
        for (const Run& r : p.runs) {
            // A run that writes no text would leave its format words behind,
            // which read back as nothing: the second round would differ.
            QByteArray text;
            appendText(text, r.text);
            if (text.isEmpty()) continue;
            const Format& f = r.format;
            if (f.bold != cur.bold) word(f.bold ? "\\b" : "\\b0");
            if (f.italic != cur.italic) word(f.italic ? "\\i" : "\\i0");
            if (f.underline != cur.underline) word(f.underline ? "\\ul" : "\\ulnone");
            if (f.halfPoints != cur.halfPoints) word("\\fs" + QByteArray::number(f.halfPoints));
            cur = f;
            // The space ends the control word before it; without it a run starting with a letter
            // or digit could be read as part of that word. Between runs with no format word none
            // is written, since it would count as text.
            if (control) out += ' ';
            control = false;
            out += text;
        }
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

}  // namespace veltrano::rtf

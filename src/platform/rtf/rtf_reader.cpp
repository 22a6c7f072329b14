/*
 * Turns RTF bytes into a Document in a single pass. run() walks the input and keeps a stack of
 * State that follows the braces: an opening brace copies the current state and a closing one drops
 * it, so formatting set in a group ends with the group. control() parses a backslash sequence and
 * hands ordinary words to apply(). Decoded characters go through text(), which collects the font
 * name, drops them or adds them to the paragraph being built, and endParagraph() moves that
 * paragraph into the document. run() moves the result out, so a Reader serves for one call.
 */
#include <QHash>
#include <cctype>

#include "platform/base/error.h"
#include "platform/rtf/rtf.h"
#include "platform/text/text.h"

namespace veltrano::rtf {
namespace {

// Destinations whose text is no part of the document.
bool skippedDestination(const QByteArray& word) {
    static const QHash<QByteArray, bool> words = {{"colortbl", true},
                                                  {"stylesheet", true},
                                                  {"info", true},
                                                  {"pict", true},
                                                  {"object", true},
                                                  {"header", true},
                                                  {"headerl", true},
                                                  {"headerr", true},
                                                  {"headerf", true},
                                                  {"footer", true},
                                                  {"footerl", true},
                                                  {"footerr", true},
                                                  {"footerf", true},
                                                  {"footnote", true},
                                                  {"fldinst", true},
                                                  {"listtable", true},
                                                  {"listoverridetable", true},
                                                  {"revtbl", true},
                                                  {"rsidtbl", true},
                                                  {"generator", true},
                                                  {"xmlnstbl", true},
                                                  {"themedata", true},
                                                  {"colorschememapping", true},
                                                  {"latentstyles", true},
                                                  {"datastore", true},
                                                  {"filetbl", true},
                                                  {"pgdsctbl", true}};
    return words.contains(word);
}

// The settings that belong to one brace group; the outer group's values are back when it closes.
struct State {
    Format format;
    Align align = Align::Left;
    // Copied into nested groups, so a skipped destination stays silent down to its closing brace.
    bool skip = false;
    bool fontTable = false;
    int uc = 1;
};

class Reader {
public:
    explicit Reader(const QByteArray& b) : b_(b) {}

    Document run() {
        if (!b_.startsWith("{\\rtf")) throw Error(QStringLiteral("Dokument nije u RTF formatu."));
        // The bottom state is not tied to a brace and is not popped, so st() has an element even
        // when the input has surplus closing braces.
        stack_.push_back(State{});
        while (i_ < b_.size()) {
            const char c = b_[i_];
            if (c == '{') {
                ++i_;
                stack_.push_back(stack_.back());
                pendingDestination_ = true;
            } else if (c == '}') {
                ++i_;
                if (stack_.size() > 1) stack_.pop_back();
                pendingDestination_ = false;
            } else if (c == '\\') {
                control();
            } else if (c == '\r' || c == '\n') {
                // Raw line breaks only wrap the source. pendingDestination_ is left as it is, so a
                // break between a brace and its first word changes nothing.
                ++i_;
            } else {
                // A stretch of plain text goes in at once: large documents
                // are mostly such stretches.
                const qsizetype start = i_;
                while (i_ < b_.size()) {
                    const char d = b_[i_];
                    if (d == '{' || d == '}' || d == '\\' || d == '\r' || d == '\n') break;
                    ++i_;
                }
                // One cp1250 byte gives one UTF-16 unit, so the length is known beforehand and the
                // loop fills the uninitialized string completely.
                QString t(i_ - start, Qt::Uninitialized);
                const auto& tablica = text::cp1250Table();
                for (qsizetype k = 0; k < t.size(); ++k)
                    t[k] = QChar(tablica[static_cast<unsigned char>(b_[start + k])]);
                text(t);
            }
        }
        if (!paragraph_.runs.empty()) endParagraph();
        if (doc_.fontName.isEmpty()) doc_.fontName = Document{}.fontName;
        normalize(doc_);
        return std::move(doc_);
    }

private:
    State& st() { return stack_.back(); }

    void control() {
        ++i_;
        if (i_ >= b_.size()) return;
        const char c = b_[i_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++i_;
            // \* only announces the destination word, so that word still counts as the first in
            // its group.
            if (c != '*') pendingDestination_ = false;
            switch (c) {
                case '\'': {
                    const auto hex = [this](qsizetype k) {
                        if (k >= b_.size()) return -1;
                        const char h = b_[k];
                        if (h >= '0' && h <= '9') return h - '0';
                        if (h >= 'a' && h <= 'f') return h - 'a' + 10;
                        if (h >= 'A' && h <= 'F') return h - 'A' + 10;
                        return -1;
                    };
                    const int hi = hex(i_);
                    const int lo = hex(i_ + 1);
                    // Both digit positions are passed even when they hold no hex digits, and then
                    // nothing is added. With \'e8, hi is 14 and lo is 8, which gives table index
                    // 232.
                    i_ += 2;
                    if (hi >= 0 && lo >= 0)
                        text(QString(QChar(text::cp1250Table()[(hi << 4) | lo])));
                    break;
                }
                case '\\':
                case '{':
                case '}':
                    text(QString(QChar::fromLatin1(c)));
                    break;
                case '~':
                    text(QString(QChar(0xa0)));
                    break;
                case '_':
                    text(QStringLiteral("-"));
                    break;
                case '*':
                    starred_ = true;
                    break;
                case '\r':
                case '\n':
                    endParagraph();
                    break;
                default:
                    break;
            }
            return;
        }
        const qsizetype start = i_;
        while (i_ < b_.size() && std::isalpha(static_cast<unsigned char>(b_[i_]))) ++i_;
        const QByteArray word = b_.mid(start, i_ - start);
        bool hasParam = false;
        int param = 0;
        const qsizetype p = i_;
        if (i_ < b_.size() && (b_[i_] == '-' || std::isdigit(static_cast<unsigned char>(b_[i_])))) {
            ++i_;
            while (i_ < b_.size() && std::isdigit(static_cast<unsigned char>(b_[i_]))) ++i_;
            // toInt clears hasParam for a lone minus or a number beyond int, and the word is then
            // treated as if it had no parameter.
            param = b_.mid(p, i_ - p).toInt(&hasParam);
        }
        // One space ends the word and is no text; a second one is kept as text.
        if (i_ < b_.size() && b_[i_] == ' ') ++i_;
        // Both flags are cleared before the branches below, which return early; a stale one would
        // make a later word in the group look like a destination.
        const bool first = pendingDestination_;
        const bool starred = starred_;
        pendingDestination_ = false;
        starred_ = false;
        if (first && (starred || skippedDestination(word))) {
            st().skip = true;
            return;
        }
        if (word == "fonttbl") {
            // Both flags are needed: text() tests fontTable first and can still collect the font
            // name, while skip marks the group as no document text.
            st().fontTable = true;
            st().skip = true;
            return;
        }
        if (st().fontTable) {
            if (word == "f") {
                fontName_.clear();
                wantedFont_ = hasParam && param == 0;
            }
            return;
        }
        apply(word, hasParam, param);
    }

    // Words not listed here change nothing, so unknown formatting is passed over while the text
    // after it is kept. Changes go to the top state and end with its group.
    void apply(const QByteArray& w, bool hasParam, int param) {
        Format& f = st().format;
        const bool on = !hasParam || param != 0;
        if (w == "par") {
            endParagraph();
        } else if (w == "pard") {
            st().align = Align::Left;
        } else if (w == "plain") {
            f = Format{};
        } else if (w == "b") {
            f.bold = on;
        } else if (w == "i") {
            f.italic = on;
        } else if (w == "ul") {
            f.underline = on;
        } else if (w == "ulnone") {
            f.underline = false;
        } else if (w == "fs") {
            if (hasParam && param > 0) f.halfPoints = param;
        } else if (w == "ql") {
            st().align = Align::Left;
        } else if (w == "qc") {
            st().align = Align::Center;
        } else if (w == "qr") {
            st().align = Align::Right;
        } else if (w == "qj") {
            st().align = Align::Justify;
        } else if (w == "tab") {
            text(QStringLiteral("\t"));
        } else if (w == "line") {
            text(QString(QChar(kLineBreak)));
        } else if (w == "uc") {
            if (hasParam && param >= 0) st().uc = param;
        } else if (w == "u") {
            if (!hasParam) return;
            text(QString(QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param))));
            skipFallback(st().uc);
        } else if (w == "emdash") {
            text(QString(QChar(0x2014)));
        } else if (w == "endash") {
            text(QString(QChar(0x2013)));
        } else if (w == "bullet") {
            text(QString(QChar(0x2022)));
        } else if (w == "lquote" || w == "rquote") {
            text(QString(QChar(w == "lquote" ? 0x2018 : 0x2019)));
        } else if (w == "ldblquote" || w == "rdblquote") {
            text(QString(QChar(w == "ldblquote" ? 0x201c : 0x201d)));
        }
    }

    // The characters that stand for a \uN in readers without Unicode.
    void skipFallback(int count) {
        while (count > 0 && i_ < b_.size()) {
            const char c = b_[i_];
            if (c == '{' || c == '}') return;
            if (c == '\\') {
                if (i_ + 1 < b_.size() && b_[i_ + 1] == '\'') {
                    i_ += 4;
                } else {
                    ++i_;
                    while (i_ < b_.size() && std::isalpha(static_cast<unsigned char>(b_[i_]))) ++i_;
                    while (i_ < b_.size() &&
                           (b_[i_] == '-' || std::isdigit(static_cast<unsigned char>(b_[i_]))))
                        ++i_;
                    if (i_ < b_.size() && b_[i_] == ' ') ++i_;
                }
            } else if (c == '\r' || c == '\n') {
                ++i_;
                continue;
            } else {
                ++i_;
            }
            --count;
        }
    }

    // Text in a font table goes to fontName_ up to the semicolon, and text in a skipped group is
    // dropped. The rest extends the last run when its format is equal and otherwise opens a new
    // run.
    void text(const QString& t) {
        pendingDestination_ = false;
        if (st().fontTable) {
            if (wantedFont_) {
                for (const QChar c : t) {
                    if (c == u';') {
                        if (doc_.fontName.isEmpty()) doc_.fontName = fontName_.trimmed();
                        wantedFont_ = false;
                        break;
                    }
                    // A font name holds no control characters; the writer
                    // would drop them and the next reading would differ.
                    if (c.unicode() >= 0x20 && c.unicode() != 0x7f) fontName_ += c;
                }
            }
            return;
        }
        if (st().skip) return;
        if (!paragraph_.runs.empty() && paragraph_.runs.back().format == st().format)
            paragraph_.runs.back().text += t;
        else
            paragraph_.runs.push_back(Run{t, st().format});
    }

    void endParagraph() {
        // Paragraph ends inside a skipped group must not split the paragraph around it.
        if (st().skip || st().fontTable) return;
        paragraph_.align = st().align;
        doc_.paragraphs.push_back(std::move(paragraph_));
        paragraph_ = Paragraph{};
    }

    // Held by reference: the byte array must outlive the Reader, which read() ensures by using it
    // within one expression.
    const QByteArray& b_;
    qsizetype i_ = 0;
    std::vector<State> stack_;
    // The font name starts empty, not as the model's default, so that text() can tell whether one
    // was found; run() fills in the default at the end.
    Document doc_{QString(), {}};
    Paragraph paragraph_;
    QString fontName_;
    bool wantedFont_ = false;
    // True from an opening brace to the first control word, text or symbol other than \*; skipped
    // destinations are recognised only in this position.
    bool pendingDestination_ = false;
    bool starred_ = false;
};

}  // namespace

Document read(const QByteArray& rtf) {
    return Reader(rtf).run();
}

}  // namespace veltrano::rtf

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "platform/base/error.h"
#include "platform/rtf/rtf.h"
#include "platform/text/text.h"

namespace veltrano::rtf {

QString Paragraph::text() const {
    if (runs.size() == 1) return runs.front().text;
    qsizetype n = 0;
    for (const Run& r : runs) n += r.text.size();
    QString out;
    out.reserve(n);
    for (const Run& r : runs) out += r.text;
    return out;
}

QString Document::plainText() const {
    // Sized once: the opinions' documents run to tens of megabytes.
    qsizetype n = paragraphs.empty() ? 0 : qsizetype(paragraphs.size()) - 1;
    for (const Paragraph& p : paragraphs)
        for (const Run& r : p.runs) n += r.text.size();
    QString out;
    out.reserve(n);
    bool first = true;
    for (const Paragraph& p : paragraphs) {
        if (!first) out += u'\n';
        first = false;
        for (const Run& r : p.runs) out += r.text;
    }
    return out;
}

int Document::length() const {
    return static_cast<int>(plainText().size());
}

void normalize(Document& document) {
    for (Paragraph& p : document.paragraphs) {
        std::vector<Run> runs;
        for (Run& r : p.runs) {
            if (r.text.isEmpty()) continue;
            if (!runs.empty() && runs.back().format == r.format)
                runs.back().text += r.text;
            else
                runs.push_back(std::move(r));
        }
        p.runs = std::move(runs);
    }
}

std::pair<int, int> locate(const Document& document, int position) {
    int start = 0;
    const int n = static_cast<int>(document.paragraphs.size());
    for (int i = 0; i < n; ++i) {
        const int len = document.paragraphs[i].length();
        if (position <= start + len || i == n - 1) return {i, std::clamp(position - start, 0, len)};
        start += len + 1;
    }
    return {-1, 0};
}

Document slice(const Document& document, int from, int to) {
    Document part;
    part.fontName = document.fontName;
    if (to <= from) return part;
    int start = 0;
    for (const Paragraph& p : document.paragraphs) {
        const int len = p.length();
        const int end = start + len;
        if (start < to && (end > from || start >= from)) {
            // The paragraph's own range within [from, to).
            const int a = std::max(from - start, 0);
            const int b = std::min(to - start, len);
            Paragraph cut{p.align, {}};
            int at = 0;
            for (const Run& r : p.runs) {
                const int rl = static_cast<int>(r.text.size());
                const int ra = std::max(a - at, 0);
                const int rb = std::min(b - at, rl);
                if (rb > ra) cut.runs.push_back(Run{r.text.mid(ra, rb - ra), r.format});
                at += rl;
            }
            part.paragraphs.push_back(std::move(cut));
        }
        start = end + 1;
        if (start > to) break;
    }
    return part;
}

int find(const Document& document, const QString& text, int from, Qt::CaseSensitivity cs) {
    if (text.isEmpty()) return -1;
    int start = 0;
    for (const Paragraph& p : document.paragraphs) {
        const QString t = p.text();
        if (from <= start + t.size()) {
            const int at = static_cast<int>(t.indexOf(text, std::max(0, from - start), cs));
            if (at >= 0) return start + at;
        }
        start += static_cast<int>(t.size()) + 1;
    }
    return -1;
}

namespace {

// Splits the paragraph's runs so that one begins at the offset; returns the
// index of that run (the run count at the end).
size_t splitAt(Paragraph& p, int offset) {
    int start = 0;
    for (size_t i = 0; i < p.runs.size(); ++i) {
        const int len = static_cast<int>(p.runs[i].text.size());
        if (offset == start) return i;
        if (offset < start + len) {
            Run tail{p.runs[i].text.mid(offset - start), p.runs[i].format};
            p.runs[i].text.truncate(offset - start);
            p.runs.insert(p.runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
            return i + 1;
        }
        start += len;
    }
    return p.runs.size();
}

// The format at the offset: of the character there, else of the one before.
Format formatAt(const Paragraph& p, int offset, const Format& fallback) {
    int start = 0;
    const Run* before = nullptr;
    for (const Run& r : p.runs) {
        const int len = static_cast<int>(r.text.size());
        if (offset < start + len) return r.format;
        before = &r;
        start += len;
    }
    return before ? before->format : fallback;
}

}  // namespace

void replace(Document& document, int position, int length, const QString& text) {
    if (document.paragraphs.empty()) document.paragraphs.emplace_back();
    const auto [index, offset] = locate(document, position);
    Paragraph& p = document.paragraphs[static_cast<size_t>(index)];
    Format fallback;
    for (int i = index - 1; i >= 0 && fallback == Format{}; --i)
        if (!document.paragraphs[static_cast<size_t>(i)].runs.empty())
            fallback = document.paragraphs[static_cast<size_t>(i)].runs.back().format;
    const Format format = formatAt(p, offset, fallback);
    const int end = std::min(offset + std::max(length, 0), p.length());
    const size_t from = splitAt(p, offset);
    const size_t to = splitAt(p, end);
    p.runs.erase(p.runs.begin() + static_cast<std::ptrdiff_t>(from),
                 p.runs.begin() + static_cast<std::ptrdiff_t>(to));
    QString t = text;
    t.replace(u'\n', QChar(kLineBreak));
    p.runs.insert(p.runs.begin() + static_cast<std::ptrdiff_t>(from), Run{t, format});
    normalize(document);
}

int replaceFirst(Document& document, const QString& what, const QString& with, int from) {
    const int at = find(document, what, from);
    if (at < 0) return -1;
    replace(document, at, static_cast<int>(what.size()), with);
    return at + static_cast<int>(with.size());
}

void removeParagraph(Document& document, int position) {
    const int index = locate(document, position).first;
    if (index < 0) return;
    document.paragraphs.erase(document.paragraphs.begin() + index);
}

Document readFile(const QString& path) {
    const QByteArray bytes = text::readFile(path);
    try {
        return read(bytes);
    } catch (const Error&) {
        throw Error(
            QStringLiteral("Datoteka %1 nije u RTF formatu.").arg(QDir::toNativeSeparators(path)));
    }
}

void writeFile(const QString& path, const Document& document) {
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        throw Error(QStringLiteral("Mapa %1 ne postoji. Dokument nije spremljen.")
                        .arg(QDir::toNativeSeparators(info.absolutePath())));
    text::writeFileSafely(path, write(document));
}

report::RichText toReport(const Document& document) {
    report::RichText out;
    report::Font last;
    last.family = document.fontName;
    last.size = Format{}.halfPoints / 2.0;
    for (const Paragraph& p : document.paragraphs) {
        report::RichParagraph rp;
        rp.align = p.align == Align::Center  ? report::Align::Center
                   : p.align == Align::Right ? report::Align::Right
                                             : report::Align::Left;
        rp.justify = p.align == Align::Justify;
        for (const Run& r : p.runs) {
            report::Font f;
            f.family = document.fontName;
            f.size = r.format.halfPoints / 2.0;
            f.bold = r.format.bold;
            f.italic = r.format.italic;
            f.underline = r.format.underline;
            rp.runs.push_back(report::RichRun{r.text, f});
            last = f;
        }
        rp.mark = last;
        out.push_back(std::move(rp));
    }
    return out;
}

}  // namespace veltrano::rtf

#include "platform/report/layout.h"

#include <QRegularExpression>
#include <algorithm>

namespace veltrano::report {
namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;
constexpr double kEpsilon = 0.001;

QStringList paragraphs(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    return text.split(breaks);
}

bool present(const Band& band) {
    return band.visible && band.height > 0;
}

// A band laid out in its own coordinates, ready to be placed on a page.
struct LaidBand {
    std::vector<Element> elements;
    double height = 0;
};

class Layouter {
public:
    Layouter(Report& report, const TextMetrics& metrics) : r_(report), m_(metrics) {
        doc_.orientation = report.orientation;
        doc_.duplex = report.duplex;
        const bool landscape = report.orientation == Orientation::Landscape;
        pageWidth_ = landscape ? 297 : 210;
        pageHeight_ = landscape ? 210 : 297;
    }

    Document run() {
        for (SubReport& s : r_.subReports()) {
            if (!s.visible) continue;
            if (!pageOpen_ || s.newPage)
                newPage(s, false);
            else
                current_ = &s;
            if (present(s.title)) place(s, lay(s, s.title, -1), false);
            if (present(s.header)) place(s, lay(s, s.header, -1), false);
            if (present(s.detail)) details(s);
            if (present(s.summary)) place(s, lay(s, s.summary, -1), true);
        }
        if (pageOpen_) closePage();
        if (doc_.pages.empty()) doc_.pages.push_back(emptyPage());
        if (r_.maxPages > 0 && doc_.pageCount() > r_.maxPages)
            doc_.pages.resize(static_cast<size_t>(r_.maxPages));
        numberPages();
        return std::move(doc_);
    }

private:
    Page emptyPage() const {
        Page p;
        p.width = pageWidth_;
        p.height = pageHeight_;
        return p;
    }

    double limit() const {
        const double footer = current_ && present(current_->footer) ? current_->footer.height : 0;
        return pageHeight_ - r_.margins.bottom - footer;
    }

    void details(SubReport& s) {
        if (!s.pipeline) {
            place(s, lay(s, s.detail, -1), true);
            return;
        }
        Pipeline& p = *s.pipeline;
        p.open();
        const int first = p.firstRecord();
        const int count = p.recordCount();
        for (int rec = first; rec < first + count; ++rec) {
            if (s.onRecord) s.onRecord(rec);
            place(s, lay(s, s.detail, rec), true);
        }
    }

    Font effective(const Font& f) const {
        Font e = f;
        if (e.family.isEmpty()) e.family = r_.fontFamily;
        return e;
    }

    LaidBand lay(SubReport& s, Band& band, int record) {
        // Field values first: a just-in-time pipeline may restyle the line
        // while it answers, as the forms' field handlers do.
        std::vector<QString> values(band.items.size());
        for (size_t i = 0; i < band.items.size(); ++i) {
            const Item& it = band.items[i];
            if (it.visible && !it.field.isEmpty() && s.pipeline && record >= 0)
                values[i] = s.pipeline->value(record, it.field);
        }
        LaidBand out;
        out.height = band.height;
        for (size_t i = 0; i < band.items.size(); ++i) {
            const Item& it = band.items[i];
            if (!it.visible) continue;
            Element e;
            e.kind = it.kind;
            e.name = it.name;
            e.x = it.x;
            e.y = it.y;
            e.width = it.width;
            e.height = it.height;
            e.font = effective(it.font);
            e.align = it.align;
            e.checked = it.checked;
            e.shape = it.shape;
            e.dir = it.dir;
            e.pen = it.pen;
            e.fill = it.fill;
            e.lineHeight = m_.lineHeight(e.font);
            switch (it.kind) {
                case ItemKind::Label:
                case ItemKind::PageNumber:
                case ItemKind::DataText:
                case ItemKind::Memo: {
                    const QString text = it.field.isEmpty() ? it.text : values[i];
                    e.lines = it.wordWrap ? wrapText(text, e.font, it.width, m_) : paragraphs(text);
                    if (it.kind == ItemKind::Memo && it.stretch) {
                        e.height = std::max(it.height, e.lines.size() * e.lineHeight);
                        // The band grows by what the memo grew, keeping its padding below.
                        out.height = std::max(out.height, band.height + e.height - it.height);
                    }
                    break;
                }
                case ItemKind::RichText:
                case ItemKind::Picture:
                    e.content = it.text;
                    break;
                default:
                    break;
            }
            out.elements.push_back(std::move(e));
        }
        // Lines and shapes that stretch follow the band's growth: vertical
        // rules and boxes get longer, a horizontal rule stays at the bottom.
        const double growth = out.height - band.height;
        for (size_t i = 0, k = 0; i < band.items.size(); ++i) {
            const Item& it = band.items[i];
            if (!it.visible) continue;
            Element& e = out.elements[k++];
            if (!it.stretch || (it.kind != ItemKind::Line && it.kind != ItemKind::Shape)) continue;
            if (it.kind == ItemKind::Line && it.dir == LineDir::Horizontal)
                e.y += growth;
            else
                e.height += growth;
        }
        return out;
    }

    void newPage(SubReport& s, bool withHeader) {
        if (pageOpen_) closePage();
        doc_.pages.push_back(emptyPage());
        pageOpen_ = true;
        current_ = &s;
        y_ = r_.margins.top;
        if (withHeader && present(s.header)) putWhole(lay(s, s.header, -1));
        bodyTop_ = y_;
    }

    void closePage() {
        if (current_ && present(current_->footer)) {
            y_ = limit();
            putWhole(lay(*current_, current_->footer, -1));
        }
        pageOpen_ = false;
    }

    void putWhole(const LaidBand& band) {
        Page& page = doc_.pages.back();
        for (const Element& e : band.elements) {
            Element c = e;
            c.x += r_.margins.left;
            c.y += y_;
            page.elements.push_back(std::move(c));
        }
        y_ += band.height;
    }

    void place(SubReport& s, const LaidBand& band, bool repeatHeader) {
        if (!pageOpen_) newPage(s, repeatHeader);
        if (y_ + band.height > limit() + kEpsilon && y_ > bodyTop_ + kEpsilon)
            newPage(s, repeatHeader);
        if (y_ + band.height <= limit() + kEpsilon) {
            putWhole(band);
            return;
        }
        split(s, band, repeatHeader);
    }

    // A band taller than a whole page: its memos go on line by line over as
    // many pages as they need, so that no text is lost.
    void split(SubReport& s, const LaidBand& band, bool repeatHeader) {
        double from = 0;
        while (from < band.height - kEpsilon) {
            double room = limit() - y_;
            if (room < 1) {
                newPage(s, repeatHeader);
                room = limit() - y_;
            }
            double to = std::min(band.height, from + std::max(room, 1.0));
            Page& page = doc_.pages.back();
            double next = to;
            for (const Element& e : band.elements) {
                const bool memo = e.kind == ItemKind::Memo && e.lines.size() > 1;
                const bool tall = e.kind == ItemKind::Shape || e.kind == ItemKind::Line;
                if (memo) {
                    Element c = e;
                    c.lines.clear();
                    double top = -1;
                    for (int i = 0; i < e.lines.size(); ++i) {
                        const double lt = e.y + i * e.lineHeight;
                        if (lt < from - kEpsilon) continue;
                        if (lt + e.lineHeight > to + kEpsilon) {
                            if (lt > from + kEpsilon) next = std::min(next, lt);
                            break;
                        }
                        if (top < 0) top = lt;
                        c.lines << e.lines[i];
                    }
                    if (c.lines.isEmpty()) continue;
                    c.x += r_.margins.left;
                    c.y = y_ + top - from;
                    c.height = c.lines.size() * e.lineHeight;
                    page.elements.push_back(std::move(c));
                } else if (tall && e.height > 0) {
                    const double top = std::max(e.y, from), bottom = std::min(e.y + e.height, to);
                    if (bottom <= top) continue;
                    Element c = e;
                    c.x += r_.margins.left;
                    c.y = y_ + top - from;
                    c.height = bottom - top;
                    page.elements.push_back(std::move(c));
                } else if (e.y >= from - kEpsilon && e.y < to - kEpsilon) {
                    Element c = e;
                    c.x += r_.margins.left;
                    c.y += y_ - from;
                    page.elements.push_back(std::move(c));
                }
            }
            if (next <= from + kEpsilon) next = to;
            y_ += next - from;
            from = next;
            if (from < band.height - kEpsilon) newPage(s, repeatHeader);
        }
    }

    void numberPages() {
        const QString total = QString::number(doc_.pages.size());
        for (size_t p = 0; p < doc_.pages.size(); ++p)
            for (Element& e : doc_.pages[p].elements)
                if (e.kind == ItemKind::PageNumber) {
                    QString t = e.lines.join(u'\n');
                    t.replace(QStringLiteral("{page}"), QString::number(p + 1));
                    t.replace(QStringLiteral("{pages}"), total);
                    e.lines = paragraphs(t);
                }
    }

    Report& r_;
    const TextMetrics& m_;
    Document doc_;
    double pageWidth_ = 210, pageHeight_ = 297;
    bool pageOpen_ = false;
    SubReport* current_ = nullptr;
    double y_ = 0;
    double bodyTop_ = 0;
};

}  // namespace

double ApproximateMetrics::width(const QString& text, const Font& font) const {
    return text.size() * font.size * kMmPerPoint * (font.bold ? 0.55 : 0.5);
}

double ApproximateMetrics::lineHeight(const Font& font) const {
    return font.size * kMmPerPoint * 1.2;
}

QStringList wrapText(const QString& text, const Font& font, double width,
                     const TextMetrics& metrics) {
    const QStringList paras = paragraphs(text);
    if (width <= 0) return paras;
    QStringList out;
    for (const QString& para : paras) {
        QString line;
        bool started = false;
        for (const QString& word : para.split(u' ')) {
            const QString candidate = started ? line + u' ' + word : word;
            if (!started || metrics.width(candidate, font) <= width) {
                line = candidate;
                started = true;
                if (metrics.width(line, font) <= width) continue;
            } else {
                out << line;
                line = word;
            }
            // A word wider than the line is cut where it no longer fits.
            while (line.size() > 1 && metrics.width(line, font) > width) {
                int n = 1;
                while (n < line.size() && metrics.width(line.left(n + 1), font) <= width) ++n;
                out << line.left(n);
                line = line.mid(n);
            }
        }
        out << line;
    }
    return out;
}

std::vector<std::pair<int, const Element*>> Document::find(const QString& name) const {
    std::vector<std::pair<int, const Element*>> found;
    for (size_t p = 0; p < pages.size(); ++p)
        for (const Element& e : pages[p].elements)
            if (e.name.compare(name, Qt::CaseInsensitive) == 0)
                found.emplace_back(static_cast<int>(p), &e);
    return found;
}

QString Document::text(const QString& name, int page) const {
    for (const auto& [p, e] : find(name))
        if (page < 0 || p == page) return e->text();
    return {};
}

QStringList Document::texts(int page) const {
    QStringList out;
    if (page < 0 || page >= pageCount()) return out;
    for (const Element& e : pages[page].elements)
        if (!e.lines.isEmpty()) out << e.text();
    return out;
}

Document layout(Report& report, const TextMetrics& metrics) {
    return Layouter(report, metrics).run();
}

Document prepare(Report& report, const TextMetrics& metrics) {
    if (report.beforePrint) report.beforePrint(report);
    return layout(report, metrics);
}

}  // namespace veltrano::report

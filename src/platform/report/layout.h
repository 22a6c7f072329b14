#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/report/report.h"

// The layout of a report into pages: every visible item of every printed band
// at its place on its page, with the texts it shows already broken into
// lines. The renderer draws exactly this; tests read it.
namespace veltrano::report {

// How wide a text is and how far apart its lines stand, in millimetres. The
// renderer measures with the fonts it draws with; the approximation serves
// headless layout.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual double width(const QString& text, const Font& font) const = 0;
    virtual double lineHeight(const Font& font) const = 0;
    // From a line's top to its baseline.
    virtual double ascent(const Font& font) const { return lineHeight(font) * 0.8; }
};

class ApproximateMetrics : public TextMetrics {
public:
    double width(const QString& text, const Font& font) const override;
    double lineHeight(const Font& font) const override;
};

// Breaks a text into lines that fit the width: at line breaks, between words,
// and inside a word that is wider than the whole line.
QStringList wrapText(const QString& text, const Font& font, double width,
                     const TextMetrics& metrics);

// A piece of rich text in one font, placed from the element's left edge.
struct RichFragment {
    double x = 0;
    QString text;
    Font font;
    bool afterTab = false;  // stands at a tab stop
};
// One line of a rich-text element, from the element's top.
struct RichLine {
    double y = 0, height = 0, baseline = 0;
    std::vector<RichFragment> fragments;
    // The fragments' texts, a tab before each that stands at a tab stop.
    QString text() const;
};

// Breaks rich paragraphs into lines of the width: between words, at tabs
// (every 12.7 mm) and line breaks, each line aligned or justified as its
// paragraph asks. Spaces that a line ends with are not carried over.
std::vector<RichLine> wrapRich(const RichText& text, double width, const TextMetrics& metrics);

struct Element {
    ItemKind kind = ItemKind::Label;
    QString name;
    double x = 0, y = 0, width = 0, height = 0;  // millimetres from the page's corner
    Font font;
    Align align = Align::Left;
    QStringList lines;  // texts; a single entry for a label without wrapping
    double lineHeight = 0;
    QString content;  // rich text (HTML) or picture file
    // Rich text laid out by the report; `lines` then holds the lines' texts.
    std::vector<RichLine> richLines;
    bool checked = false;
    ShapeKind shape = ShapeKind::Rectangle;
    LineDir dir = LineDir::Horizontal;
    double pen = 0.2;
    QString fill;

    QString text() const { return lines.join(u'\n'); }
};

struct Page {
    double width = 210, height = 297;
    std::vector<Element> elements;
};

struct Document {
    std::vector<Page> pages;
    Orientation orientation = Orientation::Portrait;
    bool duplex = false;

    int pageCount() const { return static_cast<int>(pages.size()); }
    // The elements of a name in page order, with their 0-based page.
    std::vector<std::pair<int, const Element*>> find(const QString& name) const;
    // The text of the first element of that name (on that page, or on any
    // page when page is -1); empty when there is none.
    QString text(const QString& name, int page = -1) const;
    // Every text printed on a page, in the order placed.
    QStringList texts(int page) const;
};

// Lays the visible sub-reports out in order. Runs no hooks.
Document layout(Report& report, const TextMetrics& metrics);

// What printing does before output: the report's before-print hook, then the
// layout. Pair with Report::finishPrint once the output is done.
Document prepare(Report& report, const TextMetrics& metrics);

}  // namespace veltrano::report

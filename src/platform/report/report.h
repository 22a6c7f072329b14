#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTemporaryDir;

// The description of a printed form: a report of sub-reports, each with its
// bands and the items placed on them in millimetres, and the data the form
// feeds in. The form fills it before printing; layout.h turns it into pages.
namespace veltrano::report {

// The built-in PDF writer, offered first among the printers.
QString builtInPdfWriter();

struct Font {
    QString family;   // empty: the report's family
    double size = 9;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

enum class Align { Left, Center, Right };
enum class ItemKind { Label, DataText, Memo, RichText, Line, Shape, Picture, CheckBox, PageNumber };
enum class ShapeKind { Rectangle, RoundRect, Ellipse };
enum class LineDir { Horizontal, Vertical };

// Rich text as the report lays it out itself: paragraphs of runs, each run
// in its own font. Tabs stand at every 12.7 mm; U+2028 breaks a line within
// its paragraph. A rich-text item that carries these is broken into lines
// like a memo, so it can stretch and go on over the next pages.
struct RichRun {
    QString text;
    Font font;
};
struct RichParagraph {
    Align align = Align::Left;
    bool justify = false;  // both edges even, but for the paragraph's last line
    std::vector<RichRun> runs;
    // The height of an empty paragraph; a paragraph with runs takes theirs.
    Font mark;
};
using RichText = std::vector<RichParagraph>;

// One component on a band, its position relative to the band's top left corner.
struct Item {
    ItemKind kind = ItemKind::Label;
    QString name;
    double x = 0, y = 0, width = 0, height = 0;  // millimetres
    bool visible = true;
    Font font;
    Align align = Align::Left;
    // Label caption, memo text, rich text (HTML), picture file, or the page
    // number's format with "{page}" and "{pages}".
    QString text;
    QString field;  // data text and data memo: the pipeline field
    // A rich-text item's paragraphs; while there are none, `text` holds HTML.
    RichText rich;
    bool wordWrap = false;  // a label breaks its caption into lines within its box
    // A memo grows with its text; a line or shape grows with its band.
    bool stretch = false;
    bool checked = false;
    ShapeKind shape = ShapeKind::Rectangle;
    LineDir dir = LineDir::Horizontal;
    double pen = 0.2;  // line width in millimetres
    QString fill;      // shape fill colour ("#rrggbb"), empty for none
    // Left out on its sub-report's first page, or on its last (the last
    // page is known when its footer is laid out).
    bool hiddenOnFirstPage = false;
    bool hiddenOnLastPage = false;

    Item& setBold(bool on = true) {
        font.bold = on;
        return *this;
    }
    Item& setItalic(bool on = true) {
        font.italic = on;
        return *this;
    }
    Item& setSize(double points) {
        font.size = points;
        return *this;
    }
    Item& setAlign(Align a) {
        align = a;
        return *this;
    }
    Item& setWordWrap(bool on = true) {
        wordWrap = on;
        return *this;
    }
    Item& setStretch(bool on = true) {
        stretch = on;
        return *this;
    }
    Item& setPen(double mm) {
        pen = mm;
        return *this;
    }
    Item& setFill(const QString& colour) {
        fill = colour;
        return *this;
    }
    Item& setRich(RichText paragraphs) {
        rich = std::move(paragraphs);
        return *this;
    }
    Item& setField(const QString& name) {
        field = name;
        return *this;
    }
};

enum class BandKind { Title, Header, Detail, Summary, Footer };

// A band prints when it has a height. Title: once at the start of its
// sub-report; header: at the top of each of its pages (below the title on the
// first); detail: once per record; summary: after the last record; footer: at
// the bottom of each page.
struct Band {
    double height = 0;
    bool visible = true;
    // As the items' flags of the same names, for the whole band.
    bool hiddenOnFirstPage = false;
    bool hiddenOnLastPage = false;
    std::deque<Item> items;

    Item& label(const QString& name, double x, double y, double w, double h,
                const QString& text = {});
    Item& dataText(const QString& name, double x, double y, double w, double h,
                   const QString& field);
    Item& memo(const QString& name, double x, double y, double w, double h,
               const QString& text = {});
    Item& richText(const QString& name, double x, double y, double w, double h,
                   const QString& html = {});
    Item& hline(const QString& name, double x, double y, double w);
    Item& vline(const QString& name, double x, double y, double h);
    Item& shape(const QString& name, ShapeKind kind, double x, double y, double w, double h);
    Item& picture(const QString& name, double x, double y, double w, double h, const QString& file);
    Item& checkBox(const QString& name, double x, double y, double size);
    Item& pageNumber(const QString& name, double x, double y, double w, double h,
                     const QString& format = QStringLiteral("{page}"));

private:
    Item& add(ItemKind kind, const QString& name, double x, double y, double w, double h,
              const QString& text = {});
};

// Records of a sub-report: either a just-in-time pipeline whose field values
// the form answers, or a text pipeline over a Tab-separated CP1250 file whose
// fields are named by position.
class Pipeline {
public:
    using FieldValue = std::function<QString(int record, const QString& field)>;

    static Pipeline jit(int first, int count, FieldValue value);
    static Pipeline text(QStringList fields);

    bool isText() const { return text_; }
    // The field names of a text pipeline, by position.
    const QStringList& fields() const { return fields_; }
    void setRange(int first, int count);
    int firstRecord() const { return first_; }
    int recordCount() const;

    void setFileName(const QString& path);
    const QString& fileName() const { return fileName_; }
    // Reads the text file; without a file name there are no records.
    // Throws veltrano::Error when the file cannot be read.
    void open();
    void close();

    // The field of a record (first .. first + count - 1); a field name
    // matches without regard to case; an unknown one gives the empty text.
    QString value(int record, const QString& field) const;

private:
    bool text_ = false;
    int first_ = 0;
    int count_ = 0;
    FieldValue value_;
    QStringList fields_;
    QString fileName_;
    QStringList lines_;
};

enum class Orientation { Portrait, Landscape };

// What a page hook of a sub-report knows of the page: its number among the
// sub-report's pages (0 the first), the records printed on earlier pages
// (the last one, -1 for none) and on this one (first and last, -1 for none;
// at the page's start none yet), and at its end whether it is the
// sub-report's last page.
struct PageInfo {
    int page = 0;
    int lastRecordBefore = -1;
    int firstRecord = -1;
    int lastRecord = -1;
    bool lastPage = false;
};

struct Margins {
    double left = 10, top = 10, right = 10, bottom = 10;
};

class SubReport {
public:
    explicit SubReport(QString name) : name(std::move(name)) {}

    QString name;
    bool visible = true;
    bool newPage = true;  // starts on a page of its own; else goes on below the one before
    Band title, header, detail, summary, footer;
    std::shared_ptr<Pipeline> pipeline;  // none: the detail band prints once
    // Runs before each record's detail band: the form may change the band's
    // items (visible, bold, widths) for that record.
    std::function<void(int record)> onRecord;
    // Whether a record's detail band prints at all; none: every record.
    std::function<bool(int record)> printsRecord;
    // Run as each of its pages opens, before the page's header is laid out,
    // and as it closes, before its footer: the form may set the texts that
    // header and footer show (sums carried from page to page).
    std::function<void(const PageInfo&)> onPageStart;
    std::function<void(const PageInfo&)> onPageEnd;
    // Pages of its own (a landscape list inside a portrait form): the
    // orientation and margins of its pages; none, the report's. A sub-report
    // of another page setup than the page open before it starts a new page.
    std::optional<Orientation> orientation;
    std::optional<Margins> margins;
    // "{page}" and "{pages}" on its pages count its own pages only.
    bool ownPageNumbers = false;

    Band& band(BandKind kind);
    const Band& band(BandKind kind) const;
};

class Report {
public:
    explicit Report(QString name = {});
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString name;
    Orientation orientation = Orientation::Portrait;
    Margins margins;
    QString fontFamily = QStringLiteral("DejaVu Sans");
    bool duplex = false;
    // The most pages a print has; what would follow is not printed. 0: no limit.
    int maxPages = 0;
    std::function<void(Report&)> beforePrint;
    std::function<void(Report&)> afterPrint;

    SubReport& addSubReport(const QString& name);
    std::deque<SubReport>& subReports() { return subReports_; }
    const std::deque<SubReport>& subReports() const { return subReports_; }
    SubReport* subReport(const QString& name);
    void hideAllSubReports();

    // Items by name, over all sub-reports and bands, letters compared
    // without case; nullptr when there is none.
    Item* item(const QString& name);
    // Each returns false when the report has no item of that name.
    bool setText(const QString& name, const QString& text);
    bool setChecked(const QString& name, bool checked);
    bool setVisible(const QString& name, bool visible);
    QString text(const QString& name);

    // Writes a print file for a text pipeline into the report's private
    // temporary folder: one line per row, cells joined by a Tab, CP1250, CR LF.
    // Returns its path. Tabs and line breaks inside a cell become blanks so
    // that a record never spills into the next one.
    QString writeTabFile(const QString& fileName, const QList<QStringList>& rows);
    // After printing: the after-print hook, pipelines closed and their file
    // names cleared, the temporary print files removed.
    void finishPrint();

private:
    std::deque<SubReport> subReports_;
    std::unique_ptr<QTemporaryDir> temp_;
};

}  // namespace veltrano::report

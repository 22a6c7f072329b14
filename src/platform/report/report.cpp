/*
 * Implements the building, filling and clearing up of a report in memory. Band methods append
 * items, Pipeline answers field values by record number, and Report finds sub-reports and items by
 * name. For data in a file, writeTabFile returns a path that the caller hands to a text pipeline
 * with setFileName; open then loads its lines and value cuts cells out of them. finishPrint ends
 * this cycle by closing the text pipelines and dropping the temporary folder.
 */
#include "platform/report/report.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/base/error.h"
#include "platform/text/text.h"

namespace veltrano::report {

QString builtInPdfWriter() {
    return QStringLiteral("Veltrano PDF");
}

// Members not passed in keep the defaults of Item. The items are in a deque, so appending another
// leaves references to earlier ones valid. Names are not checked for duplicates.
Item& Band::add(ItemKind kind, const QString& name, double x, double y, double w, double h,
                const QString& text) {
    Item& it = items.emplace_back();
    it.kind = kind;
    it.name = name;
    it.x = x;
    it.y = y;
    it.width = w;
    it.height = h;
    it.text = text;
    return it;
}

Item& Band::label(const QString& name, double x, double y, double w, double h,
                  const QString& text) {
    return add(ItemKind::Label, name, x, y, w, h, text);
}

Item& Band::dataText(const QString& name, double x, double y, double w, double h,
                     const QString& field) {
    return add(ItemKind::DataText, name, x, y, w, h).setField(field);
}

// Word wrap is switched on here; a label starts without it.
Item& Band::memo(const QString& name, double x, double y, double w, double h, const QString& text) {
    return add(ItemKind::Memo, name, x, y, w, h, text).setWordWrap();
}

Item& Band::richText(const QString& name, double x, double y, double w, double h,
                     const QString& html) {
    return add(ItemKind::RichText, name, x, y, w, h, html);
}

// Only the length is given; the height stays 0, as the thickness comes from the item's pen.
Item& Band::hline(const QString& name, double x, double y, double w) {
    Item& it = add(ItemKind::Line, name, x, y, w, 0);
    it.dir = LineDir::Horizontal;
    return it;
}

Item& Band::vline(const QString& name, double x, double y, double h) {
    Item& it = add(ItemKind::Line, name, x, y, 0, h);
    it.dir = LineDir::Vertical;
    return it;
}

Item& Band::shape(const QString& name, ShapeKind kind, double x, double y, double w, double h) {
    Item& it = add(ItemKind::Shape, name, x, y, w, h);
    it.shape = kind;
    return it;
}

Item& Band::picture(const QString& name, double x, double y, double w, double h,
                    const QString& file) {
    return add(ItemKind::Picture, name, x, y, w, h, file);
}

Item& Band::checkBox(const QString& name, double x, double y, double size) {
    return add(ItemKind::CheckBox, name, x, y, size, size);
}

Item& Band::pageNumber(const QString& name, double x, double y, double w, double h,
                       const QString& format) {
    return add(ItemKind::PageNumber, name, x, y, w, h, format);
}

// An empty `value` is allowed: each field then reads as the empty text.
Pipeline Pipeline::jit(int first, int count, FieldValue value) {
    Pipeline p;
    p.first_ = first;
    p.count_ = count;
    p.value_ = std::move(value);
    return p;
}

Pipeline Pipeline::text(QStringList fields) {
    Pipeline p;
    p.text_ = true;
    p.fields_ = std::move(fields);
    return p;
}

// For a text pipeline only `first` has an effect, shifting the record numbers; its count comes
// from the lines loaded.
void Pipeline::setRange(int first, int count) {
    first_ = first;
    count_ = count;
}

// A text pipeline has 0 records until open has run, and again after close.
int Pipeline::recordCount() const {
    return text_ ? static_cast<int>(lines_.size()) : count_;
}

// Drops the old file's lines first, so they cannot be served under the new name. The new file is
// not read until open.
void Pipeline::setFileName(const QString& path) {
    close();
    fileName_ = path;
}

// Reads the whole file again on each call. Does nothing for a just-in-time pipeline.
void Pipeline::open() {
    if (!text_) return;
    lines_ = fileName_.isEmpty() ? QStringList() : text::readCp1250Lines(fileName_);
}

// Keeps the file name, so open can load the same file again.
void Pipeline::close() {
    lines_.clear();
}

// A just-in-time pipeline gets the record number as it is, without a range check.
QString Pipeline::value(int record, const QString& field) const {
    if (!text_) return value_ ? value_(record, field) : QString();
    const int line = record - first_;
    if (line < 0 || line >= lines_.size()) return {};
    int column = -1;
    // Stops at the first match, so of two equal field names the left column counts.
    for (int i = 0; i < fields_.size() && column < 0; ++i)
        if (fields_[i].compare(field, Qt::CaseInsensitive) == 0) column = i;
    if (column < 0) return {};
    const QStringList cells = lines_[line].split(u'\t');
    // A row may have fewer cells than there are field names; the missing ones read as empty.
    return column < cells.size() ? cells[column] : QString();
}

// A kind without a case of its own ends up at the footer, so a new BandKind needs one here.
Band& SubReport::band(BandKind kind) {
    switch (kind) {
        case BandKind::Title:
            return title;
        case BandKind::Header:
            return header;
        case BandKind::Detail:
            return detail;
        case BandKind::Summary:
            return summary;
        case BandKind::Footer:
            break;
    }
    return footer;
}

// The cast is sound because the other overload only picks a member and changes nothing.
const Band& SubReport::band(BandKind kind) const {
    return const_cast<SubReport*>(this)->band(kind);
}

Report::Report(QString name) : name(std::move(name)) {}
// Defined here and not in the header, where QTemporaryDir is only declared and unique_ptr could
// not delete it.
Report::~Report() = default;

// Does not look for an existing name; subReport would find only the first of two. References to
// earlier sub-reports stay valid, as they are in a deque.
SubReport& Report::addSubReport(const QString& name) {
    return subReports_.emplace_back(name);
}

SubReport* Report::subReport(const QString& name) {
    for (SubReport& s : subReports_)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

void Report::hideAllSubReports() {
    for (SubReport& s : subReports_) s.visible = false;
}

// Searches sub-reports in the order they were added and bands from title to footer, hidden ones
// included. The first match wins.
Item* Report::item(const QString& name) {
    static constexpr BandKind kinds[] = {BandKind::Title, BandKind::Header, BandKind::Detail,
                                         BandKind::Summary, BandKind::Footer};
    for (SubReport& s : subReports_)
        for (BandKind k : kinds)
            for (Item& it : s.band(k).items)
                if (it.name.compare(name, Qt::CaseInsensitive) == 0) return &it;
    return nullptr;
}

bool Report::setText(const QString& name, const QString& text) {
    Item* it = item(name);
    if (it) it->text = text;
    return it != nullptr;
}

bool Report::setChecked(const QString& name, bool checked) {
    Item* it = item(name);
    if (it) it->checked = checked;
    return it != nullptr;
}

bool Report::setVisible(const QString& name, bool visible) {
    Item* it = item(name);
    if (it) it->visible = visible;
    return it != nullptr;
}

// The empty text can mean an empty item or no such item; item tells them apart.
QString Report::text(const QString& name) {
    Item* it = item(name);
    return it ? it->text : QString();
}

// The folder is made on the first call and shared by later ones until finishPrint, so files in use
// together need different names.
QString Report::writeTabFile(const QString& fileName, const QList<QStringList>& rows) {
    if (!temp_) {
        temp_ = std::make_unique<QTemporaryDir>();
        if (!temp_->isValid()) {
            // Forgets the failed folder, so that a later call tries again.
            temp_.reset();
            throw Error(QStringLiteral("Ne mogu napraviti privremenu mapu za ispis."));
        }
    }
    // The name is ours, but a path in it must still not leave the folder.
    const QString path = temp_->filePath(QFileInfo(fileName).fileName());
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList& row : rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QString& c : row) {
            QString clean = c;
            // Pairs go first, so a CR LF becomes one blank and not two; the loop below then
            // catches single ones.
            clean.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            for (QChar bad : {QChar(u'\t'), QChar(u'\r'), QChar(u'\n')}) clean.replace(bad, u' ');
            cells << clean;
        }
        lines << cells.join(u'\t');
    }
    text::writeCp1250Lines(path, lines);
    return path;
}

void Report::finishPrint() {
    // The hook runs first, while the pipelines still have their lines and the print files still
    // exist.
    if (afterPrint) afterPrint(*this);
    for (SubReport& s : subReports_)
        if (s.pipeline && s.pipeline->isText()) {
            s.pipeline->close();
            // The file may be gone after this, and without a name a later open gives no records
            // instead of looking for it.
            s.pipeline->setFileName(QString());
        }
    // Destroying the QTemporaryDir removes the folder with its files; the next writeTabFile makes
    // a new one.
    temp_.reset();
}

}  // namespace veltrano::report

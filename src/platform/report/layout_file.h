#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/report/report.h"

// Print layouts kept as data: a UTF-8 text file, one record a line, fields
// separated by a Tab; empty lines and lines starting with '#' are passed over.
//
//   report     name  portrait|landscape  left  top  right  bottom  font family  simplex|duplex
//              [most pages]
//   subreport  name  visible|hidden  newpage|continue  none|text  [field ...]
//   page       sub-report  [portrait|landscape]  [left  top  right  bottom]  own|report
//   band       sub-report  title|header|detail|summary|footer  height  visible|hidden
//   item       sub-report  band  kind  name  x  y  width  height  font family  size
//              left|center|right  flags  pen  fill  field  text
//
// The report line comes first, and a sub-report is described before its page,
// bands and items. A page line gives a sub-report pages of its own: an empty
// orientation or empty margins are the report's; "own" numbers its pages
// apart from the rest of the report. Item kinds: label, datatext, memo, richtext, hline, vline,
// rectangle, roundrect, ellipse, picture, checkbox, pagenumber. Flags are
// comma-separated: bold, italic, underline, wrap, stretch, checked, hidden.
// Lengths are millimetres and the font size points, with a decimal point; an
// empty font family is the report's. In names and texts a backslash escapes
// itself, a Tab (\t), a line feed (\n) and a carriage return (\r).
// Hooks, just-in-time pipelines and record handlers are code: the form
// attaches them to the report it has read.
namespace veltrano::report {

// Reads a layout file. Throws veltrano::Error naming the file and the line
// of the first damage; nothing is returned then.
std::unique_ptr<Report> readLayoutFile(const QString& path);
// The same from the file's bytes; `fileName` names it in messages.
std::unique_ptr<Report> parseLayout(const QByteArray& data, const QString& fileName);

// The layout of a report in that format, headed by `comment` as '#' lines
// when it is given. Reading it back gives the same report.
QByteArray formatLayout(const Report& report, const QString& comment = {});
// Writes it safely (a temporary file renamed over the old one).
void writeLayoutFile(const Report& report, const QString& path, const QString& comment = {});

}  // namespace veltrano::report

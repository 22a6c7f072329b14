#pragma once

#include <QStringList>

#include "platform/controls/registry.h"

class QLabel;
class QStackedWidget;
class QTabWidget;
class QWidget;

namespace veltrano {

// Builds a page of a form from its layout table: one line per row with the
// label and the control's widget, grids and memos across the page below
// their label. A row with an empty label stands on the line of the row before
// it, beside the field before it (a return's tax beside its base), and a row
// in column kBeside stands there with its label; a row with an empty name
// leaves a gap. Headings, when given, stand above the control
// columns, and rows with a column of their own stand in it. Fields are as
// wide as what they hold, and long labels wrap, so that a page fits the width
// of its window. Throws veltrano::Error when the registry lacks a control of
// the table or holds it as another kind.
QWidget* buildPage(ControlRegistry& registry, const FieldTable& table, QWidget* parent = nullptr,
                   const QStringList& headings = {});

// Sizes a control's widget to what it holds: an edit to its length (a
// two-character code narrow, a name wide but never wider than a line), a
// read-only edit also to its text (a timestamp the form writes shows whole),
// amounts alike, dates to a date, combos to their items. An edit follows a
// length or text the form sets later.
void sizeFieldWidget(QWidget* widget, const Control& control);

// A field's label as a page shows it: a long one wraps, so that its fields
// stay in view.
QLabel* fieldLabel(const QString& text, QWidget* parent);

// The stack (or the tab widget's pages) takes the size of the page it shows,
// not of its largest page.
void sizeToCurrentPage(QStackedWidget* stack);
void sizeToCurrentPage(QTabWidget* tabs);

}  // namespace veltrano

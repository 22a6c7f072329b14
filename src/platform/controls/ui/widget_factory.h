#pragma once

#include <QStringList>

#include "platform/controls/registry.h"

class QWidget;

namespace veltrano {

// Builds a page of a form from its layout table: one line per row with the
// label and the control's widget, grids and memos across the page below
// their label. A row with an empty label stands on the line of the row before
// it, in the next column (a return's tax beside its base); a row with an
// empty name leaves its cell empty. Headings, when given, stand above the
// control columns. Throws veltrano::Error when the registry
// lacks a control of the table or holds it as another kind.
QWidget* buildPage(ControlRegistry& registry, const FieldTable& table, QWidget* parent = nullptr,
                   const QStringList& headings = {});

}  // namespace veltrano

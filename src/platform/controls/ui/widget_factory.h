#pragma once

#include "platform/controls/registry.h"

class QWidget;

namespace veltrano {

// Builds a page of a form from its layout table: one line per row with the
// label and the control's widget, grids and memos across the page below
// their label. Throws veltrano::Error when the registry lacks a control of the
// table or holds it as another kind.
QWidget* buildPage(ControlRegistry& registry, const FieldTable& table, QWidget* parent = nullptr);

}  // namespace veltrano

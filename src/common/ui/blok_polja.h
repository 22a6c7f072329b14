#pragma once

class QWidget;

namespace veltrano {

class ControlRegistry;
struct BlokPolja;

// A block of fields built from its table, framed under its heading when it
// has one: the pages of the forms and the dialogs built from tables alike.
QWidget* blokPolja(ControlRegistry& kontrole, const BlokPolja& blok, QWidget* parent);

}  // namespace veltrano

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/controls/control_kind.h"

// What an XML export reads from a form: its controls by name and its grids by
// rows. The control model of the forms implements it; tests use a table.
namespace veltrano::xml {

struct ControlValue {
    // Empty when the form has no control of that name. A time is an edit
    // holding "hh:mm:ss"; labels, buttons and page controls hold no value.
    std::optional<ControlKind> kind;
    // Edit and memo: the text (a memo's lines each followed by CR LF). Amount:
    // the text it shows or is being typed ("1.234,56"). Date: "dd.MM.yyyy".
    // Combo and radio group: the chosen item's text, empty when none.
    QString text = {};
    bool checked = false;  // check box
    int index = -1;        // combo and radio group: the chosen item, -1 for none
};

class ValueSource {
public:
    virtual ~ValueSource() = default;
    virtual ControlValue control(const QString& name) const = 0;
    // Every row of a grid, the fixed rows included, row 0 first; empty when
    // there is no grid of that name.
    virtual QList<QStringList> gridRows(const QString& name) const = 0;
};

}  // namespace veltrano::xml

#pragma once

// The kinds of control a form holds, on their own so that readers of a form's
// values need not pull in the controls.
namespace veltrano {

enum class ControlKind {
    Edit,
    Amount,
    Date,
    Combo,
    CheckBox,
    RadioGroup,
    Memo,
    PageControl,
    Grid,
    Label,
    Button,
    SpinEdit,
    CheckList,
    Panel,
    Tree,
};

}  // namespace veltrano

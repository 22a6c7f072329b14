#pragma once

#include "platform/controls/controls.h"

namespace veltrano::pd {

// The months field "TRXSPINEDIT": an edit that holds a whole number within
// its bounds, which the window shows as a spin box. It stands apart from the
// shared controls so that it can give way to a spin control of theirs.
class SpinPolje : public EditControl {
    Q_OBJECT
public:
    explicit SpinPolje(const QString& name, QObject* parent = nullptr) : EditControl(name, parent) {
        setNumbersOnly(true);
        setMaxLength(2);
    }
    int najmanje() const { return najmanje_; }
    int najvise() const { return najvise_; }
    void setRaspon(int najmanje, int najvise) {
        najmanje_ = najmanje;
        najvise_ = najvise;
    }
    void setValue(int v) { setText(QString::number(v)); }

private:
    int najmanje_ = 1, najvise_ = 12;
};

}  // namespace veltrano::pd

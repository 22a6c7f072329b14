#pragma once

#include "common/xml/value_source.h"

namespace veltrano {
class ControlRegistry;
}

namespace veltrano::xml {

// A form's values for its XML export, read from its controls by name.
class ControlValueSource : public ValueSource {
public:
    explicit ControlValueSource(const ControlRegistry& kontrole) : kontrole_(kontrole) {}

    ControlValue control(const QString& name) const override;
    QList<QStringList> gridRows(const QString& name) const override;

private:
    const ControlRegistry& kontrole_;
};

}  // namespace veltrano::xml

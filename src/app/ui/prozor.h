#pragma once

#include <QString>

#include "common/ui/prozor.h"

namespace veltrano {

// The settings window. The settings file, its fields and pages come with the
// settings; here it knows whether this is the first run of the program.
class TfPodaci : public Prozor {
    Q_OBJECT
public:
    explicit TfPodaci(QWidget* parent = nullptr);
    void FormCreate() override;

    // The first-run marker: "prvo" when the settings file was not found.
    QString lb_prvoOtvaranje;
    // The settings file.
    static QString PutIni();
    void SpremiIni();
};

}  // namespace veltrano

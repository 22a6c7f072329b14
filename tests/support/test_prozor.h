#pragma once

#include "common/ui/okvir_prozor.h"
#include "test_obrazac.h"

namespace veltrano::test {

// The test form as a window on the frame: its fields in the window's
// registry, its page described to the frame's document handlers.
class TestProzor : public ProzorObrasca {
public:
    explicit TestProzor(const QString& instanca = QStringLiteral("fr_test"));

    const OpisDokumenta* opisDokumenta() const override { return &opis; }
    EditControl& naziv();
    AmountControl& osnovica();
    DateControl& datum();

    OpisDokumenta opis = TestObrazac::opis();
};

}  // namespace veltrano::test

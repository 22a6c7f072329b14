#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "app/ui/aplikacija.h"
#include "common/ui/okvir_prozor.h"

namespace veltrano::test {

// The program started for a test of a form window: its messages and the
// errors of its handlers collected in `poruke`, the catalogue at hand.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the catalogue row of that code as the "Otvori obrazac" button
    // does; the window of that instance, or nullptr.
    ProzorObrasca* otvori(const QString& kod, const QString& instanca);

    QStringList poruke;
    std::unique_ptr<Aplikacija> app;

private:
    QString instanca_;
};

}  // namespace veltrano::test

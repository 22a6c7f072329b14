#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "app/ui/aplikacija.h"
#include "common/ui/okvir_prozor.h"
#include "korisnik_obrasca.h"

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
    // The row of the archive list that names the file, or -1.
    int redArhive(const QString& put) const;
    // Opens the archive list's row of the file as a double click does; false
    // when the list has no row for it.
    bool otvoriIzArhive(const QString& put);
    // The settings' data folder ("de_Podaci"), where reports and lists go.
    static void postaviMapuPodataka(const QString& put);

    QStringList poruke;
    std::unique_ptr<Aplikacija> app;

private:
    QString instanca_;
};

}  // namespace veltrano::test

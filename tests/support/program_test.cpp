#include "program_test.h"

#include "app/settings/postavke.h"
#include "app/ui/prozori_obrazaca.h"
#include "app/ui/registr.h"
#include "common/arhiva.h"
#include "common/ui/poruka.h"
#include "platform/controls/ui/control_widgets.h"
#include "platform/grid/ui/grid_view.h"

namespace veltrano::test {

void ProgramTest::SetUp() {
    postaviHandlerPoruka([this](const QString& t) { poruke << t; });
    setControlErrorReporter([this](const QString& m, QWidget*) { poruke << m; });
    // A Da / Ne / Odustani question no test expects is seen in `poruke`.
    postaviHandlerTrostrukogPitanja([this](const QString&, const QString& t) {
        poruke << t;
        return Odgovor::Ne;
    });
    // An OK / Cancel question no test expects (replacing the file a test saves
    // again) is answered OK, as the test's own action asks; never a real box.
    postaviHandlerPitanja([](const QString&, const QString&) { return true; });
    app = std::make_unique<Aplikacija>();
    app->pokreni();
    // The first run's settings window would open modally whenever a test's
    // window becomes active; its own test calls it directly.
    postavke().lb_prvoOtvaranje.clear();
}

void ProgramTest::TearDown() {
    if (QWidget* w = ProzoriObrazaca::instanca().trenutni(instanca_)) delete w;
    app.reset();
    setControlErrorReporter(nullptr);
    postaviHandlerTrostrukogPitanja(nullptr);
    postaviHandlerPitanja(nullptr);
    postaviHandlerPoruka(nullptr);
}

ProzorObrasca* ProgramTest::otvori(const QString& kod, const QString& instanca) {
    instanca_ = instanca;
    TRegistr& r = *app->registr();
    for (int row = 1; row < r.sg_obrasci.rowCount(); ++row)
        if (r.sg_obrasci.cell(1, row) == kod && r.sg_obrasci.displayRowOf(row) >= 0)
            r.sg_obrasciView()->setCurrentRealRow(row);
    r.bt_obrazacClick();
    return qobject_cast<ProzorObrasca*>(ProzoriObrazaca::instanca().trenutni(instanca));
}

int ProgramTest::redArhive(const QString& put) const {
    // The archive's page reads a list whose reading the start put off, as
    // it does when a person opens it; the page shown stays as it was.
    arhivaObrazaca().ucitajOdgodjeno();
    const Grid& g = app->registr()->sg_arhiva;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r)
        if (g.cell(arh::File, r) == put) return r;
    return -1;
}

bool ProgramTest::otvoriIzArhive(const QString& put) {
    const int red = redArhive(put);
    if (red < 0) return false;
    TRegistr& r = *app->registr();
    r.sg_arhivaView()->setCurrentRealRow(red);
    r.OtvaranjeIzArhive();
    return true;
}

void ProgramTest::postaviMapuPodataka(const QString& put) {
    postavke().postaviTekst(QStringLiteral("de_Podaci"), put);
}

}  // namespace veltrano::test

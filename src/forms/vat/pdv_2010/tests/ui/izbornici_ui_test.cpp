#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "common/usluge.h"
#include "korisnik_pdv_2010.h"

using namespace veltrano;
using namespace veltrano::test;

namespace {

using S = QString;
using ProzorPdv2010 = test::KorisnikPdv2010;

QStringList natpisi(const QList<QAction*>& stavke) {
    QStringList n;
    for (const QAction* a : stavke) n << a->text();
    return n;
}

}  // namespace

// "&Obrazac" reads as the icon table captions its items; "&Pomoć" holds the
// window's own item, which keeps its caption and opens the user guide
// (offline it only says so).
TEST_F(ProzorPdv2010, TheMenusReadAsTheIconTableGivesThemAndTheHelpItemOpensTheGuide) {
    otvoriObrazac("PDV-2010");
    const QList<QAction*> izbornici = w->menuBar()->actions();
    EXPECT_EQ(natpisi(izbornici), (QStringList{S("&Obrazac"), S("&Pomoć")}));
    EXPECT_EQ(
        natpisi(w->MainMenu1()->actions()),
        (QStringList{S("Novi"), S("Otvori"), S("Spremi kao ..."), S("Ispiši"), S("Ispiši u PDF"),
                     S("Izradi xml dokument za eporeznu"), S("Ubaci osnovne podatke obveznika"),
                     S("Ubaci osnovne podatke servisa"), S("Briši iznose"), S("Izlaz")}));
    ASSERT_EQ(izbornici.size(), 2);
    const QList<QAction*> pomoc = izbornici[1]->menu()->actions();
    ASSERT_EQ(natpisi(pomoc), QStringList{S("Osnovni podaci o poduzeću")});

    PostavkeUsluga& p = postavkeUsluga();
    const struct Vrati {
        PostavkeUsluga prije = postavkeUsluga();
        ~Vrati() { postavkeUsluga() = prije; }
    } vrati;
    p.posluziteljPreuzimanja = S("https://preuzimanja.example");
    p.provjeraInterneta = S("127.0.0.1");
    p.provjeraInternetaPort = 1;  // nothing listens there
    poruke.clear();
    pomoc[0]->trigger();
    EXPECT_EQ(poruke, QStringList{S("Ne mogu uspostaviti vezu s Internetom.")});
}

#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <memory>

#include "common/paths.h"
#include "forms/books/erv/erv.h"
#include "platform/base/clock.h"
#include "platform/controls/calendar.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/text/text.h"

// A company "Alfa d.o.o." (101) with three workers and its saved August 2010:
// Ana Šarić (1001) 8 hours on the 21 weekdays that are no holiday, 2 hours
// on the Sunday holiday 15.8. and 7,5 hours of sick leave on the 31st; Ivo
// Čop (1002) employed until July; Eva Kraj (1003) 4,25 hours on the 3rd.
namespace veltrano::erv::test {

// The real row of a worker's day in the month record.
inline int redDana(const Grid& g, const QString& sifra, int dan) {
    for (int r = kPrviDan; r < g.rowCount(); ++r)
        if (g.cell(kSifraUEvidenciji, r) == sifra && g.cell(kDan, r).toInt() == dan) return r;
    ADD_FAILURE() << sifra.toStdString() << " " << dan;
    return 0;
}

// Writes the company, its workers, the year's holidays and the month.
inline void spremiKolovoz2010() {
    using S = QString;
    ControlRegistry k;
    ObrazacErv m(k);
    m.sg_drustva().setCell(kNazivDrustva, 1, S("Alfa d.o.o."));
    m.bt_spremi_0Click();
    RadniciPocetno(m.radnici(), S("101"), QDate(2010, 8, 20));
    Grid& r = m.sg_radnici();
    const QStringList radnici[] = {{S("1001"), S("Ana"), S("Šarić"), {}},
                                   {S("1002"), S("Ivo"), S("Čop"), S("31.07.2010")},
                                   {S("1003"), S("Eva"), S("Kraj"), {}}};
    r.setRowCount(4);
    for (int i = 0; i < 3; ++i) {
        r.setCell(kSifraRadnika, i + 1, radnici[i][0]);
        r.setCell(kIme, i + 1, radnici[i][1]);
        r.setCell(kPrezime, i + 1, radnici[i][2]);
        r.setCell(kPrestanak, i + 1, radnici[i][3]);
        r.setCell(kNocOd, i + 1, S("22:00"));
        r.setCell(kNocDo, i + 1, S("6:00"));
    }
    GridDatoteka::save(r, PutDatoteke(Radnici, S("101")));
    text::writeCp1250Lines(PutPraznika(2010), {S("5.8.2010\tDan domovinske zahvalnosti"),
                                               S("15.8.2010\tVelika Gospa")});

    ControlRegistry k2;
    ObrazacErv o(k2);
    o.oznaci(o.cvorDrustva(S("101")));
    o.oznaci(o.cvorSvi());
    o.kal_od().setDay(QDate(2010, 8, 2));
    o.bt_filtrirajClick();
    ASSERT_TRUE(o.otvorena()) << o.poruke().join(u'\n').toStdString();
    Grid& e = o.sg_evidencija();
    for (int dan = 1; dan <= 31; ++dan) {
        if (QDate(2010, 8, dan).dayOfWeek() > 5 || dan == 5) continue;
        const int d = redDana(e, S("1001"), dan);
        e.setCell(kPocetak, d, S("8:00"));
        e.setCell(kZavrsetak, d, S("16:00"));
        e.setCell(6, d, S("8\r\n(8:00-16:00)"));
        e.setCell(28, d, S("8"));
    }
    e.setCell(9, redDana(e, S("1001"), 15), S("2"));
    e.setCell(17, redDana(e, S("1001"), 31), S("7,5"));
    e.setCell(18, redDana(e, S("1001"), 31), S("7,5"));
    e.setCell(6, redDana(e, S("1003"), 3), S("4,25"));
    e.setCell(28, redDana(e, S("1003"), 3), S("4,25"));
    ASSERT_TRUE(o.bt_spremiClick());
}

// The records engine as the tests make it: the clock stands at `sada`, the
// records' folder is empty before and after each test, and `stvori()` makes
// the engine anew on a fresh registry.
struct OkolinaErv : ::testing::Test {
    std::unique_ptr<ControlRegistry> kontrole;
    std::unique_ptr<ObrazacErv> m;

    explicit OkolinaErv(QDateTime sada) : sada_(std::move(sada)) {}
    void SetUp() override {
        Clock::setNowSource([s = sada_] { return s; });
        QDir(paths::MapaErv()).removeRecursively();
    }
    void TearDown() override {
        m.reset();
        kontrole.reset();
        QDir(paths::MapaErv()).removeRecursively();
        Clock::reset();
    }
    ObrazacErv& stvori() {
        m.reset();
        kontrole = std::make_unique<ControlRegistry>();
        m = std::make_unique<ObrazacErv>(*kontrole);
        return *m;
    }

private:
    QDateTime sada_;
};

struct MjesecErv : OkolinaErv {
    QStringList pitanja;
    bool odgovor = true;
    QList<int> napredak;

    MjesecErv() : OkolinaErv(QDateTime(QDate(2010, 8, 20), QTime(10, 0))) {}
    ObrazacErv& stvori() {
        OkolinaErv::stvori();
        m->postaviPitanje([this](const QString& t) {
            pitanja << t;
            return odgovor;
        });
        m->postaviNapredak([this](int n) { napredak << n; });
        return *m;
    }
    int red(const QString& sifra, int dan) const { return redDana(m->sg_evidencija(), sifra, dan); }
    // The saved month; the company chosen with all workers, no record open.
    void spremiKolovoz() {
        spremiKolovoz2010();
        stvori();
        m->oznaci(m->cvorDrustva(QStringLiteral("101")));
        m->oznaci(m->cvorSvi());
        ASSERT_EQ(m->drustvo(), QStringLiteral("101")) << m->poruke().join(u'\n').toStdString();
    }
};

}  // namespace veltrano::erv::test

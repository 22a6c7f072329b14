#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <memory>

#include "common/klijent.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/okvir_obveznik.h"
#include "common/paths.h"
#include "forms/vat/ppo/ppo.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"

// What the tests of the monthly reverse-charge reports share: the window's
// controls and engine as the frame makes them from the page's descriptor,
// the user's choices and rows, and the printed texts.
namespace veltrano::vat {

inline TKlijent KlijentPpo(const QString& vrsta, const QString& naziv, const QString& ime,
                           const QString& prezime, const QString& oib) {
    TKlijent k;
    for (int i = 0; i < TKlijent::BrojStupaca; ++i) k.stupci << QString();
    k.stupci[TKlijent::Vrsta] = vrsta;
    k.stupci[TKlijent::Naziv] = naziv;
    k.stupci[TKlijent::Ime] = ime;
    k.stupci[TKlijent::Prezime] = prezime;
    k.stupci[TKlijent::Mjesto] = QStringLiteral("Čakovec");
    k.stupci[TKlijent::Ulica] = QStringLiteral("Ulica 5/1");
    k.stupci[TKlijent::Broj] = QStringLiteral("7b");
    k.stupci[TKlijent::Oib] = oib;
    return k;
}

struct ProzorPpo {
    OpisStranice opis;
    ControlRegistry reg;
    std::unique_ptr<MotorStranice> motor;
    std::vector<TKlijent> klijenti = {
        KlijentPpo(TKlijent::Drustvo(), QStringLiteral("Žitna polja d.o.o."), {}, {},
                   QStringLiteral(" 63285790380 ")),
        KlijentPpo(TKlijent::Osoba(), QStringLiteral("Obrt Kovač"), QStringLiteral("Ana"),
                   QStringLiteral("Kovač"), QStringLiteral("69435151530")),
    };

    explicit ProzorPpo(OpisStranice o) : opis(std::move(o)) {
        QDir(paths::MapaVK()).removeRecursively();
        postaviIzvorKlijenata([this] { return klijenti; });
        for (const PanelStranice& p : opis.paneli)
            for (const BlokPolja& b : p.blokovi) reg.addFields(b.polja);
        reg.addFields(opis.uzStablo.polja);
        motor = opis.motor(reg);
    }
    ~ProzorPpo() { postaviIzvorKlijenata({}); }

    static QString polje(int n) { return QStringLiteral("ppo_1_%1").arg(n); }
    EditControl& tekst(int n) { return reg.get<EditControl>(polje(n)); }
    void t(int n, const char* v) { tekst(n).setText(QString::fromUtf8(v)); }
    CheckBoxControl& kvacica(int n) { return reg.get<CheckBoxControl>(polje(n)); }
    DateControl& datum(int n) { return reg.get<DateControl>(polje(n)); }
    GridControl& grid() { return reg.get<GridControl>(GridPpo(1)); }
    QString zbroj(int n) { return reg.get<AmountControl>(ZbrojPpo(n)).text(); }
    void klik(const char* gumb) { reg.get<ButtonControl>(QLatin1String(gumb)).click(); }

    // The year and the month as the user picks them.
    void odaberi(const QString& godina, const QString& mjesec) {
        auto& g = reg.get<ComboControl>(QStringLiteral("ppo_1_godina"));
        g.userSelect(g.indexOfText(godina));
        auto& m = reg.get<ComboControl>(QStringLiteral("ppo_1_mjesec"));
        m.setItemIndex(0);
        m.userSelect(m.indexOfText(mjesec));
    }
    // A row typed at the end of the list, column by column from column 1;
    // empty texts are passed over. The messages of the cells, joined.
    QString redak(const QStringList& celije) {
        Grid& g = grid().grid();
        int red = g.rowCount() - 1;
        const QStringList zadnji = g.rowCells(red);
        if (std::any_of(zadnji.begin() + 1, zadnji.end(),
                        [](const QString& c) { return !c.isEmpty(); })) {
            klik("ppo_sg_plus_1");
            red = g.rowCount() - 1;
        }
        QStringList poruke;
        for (int s = 0; s < celije.size(); ++s) {
            if (celije[s].isEmpty()) continue;
            try {
                grid().editCell(s + 1, red, celije[s]);
            } catch (const Error& e) {
                poruke << e.message();
            }
        }
        return poruke.join(u'\n');
    }
    // Every text of the printed form, page after page.
    QString ispis() {
        std::unique_ptr<report::Report> r = opis.ispis->izvjestaj();
        opis.ispis->pripremi(*r, reg);
        const report::Document d = report::layout(*r, report::ApproximateMetrics());
        QStringList tekstovi;
        for (int s = 0; s < d.pageCount(); ++s) tekstovi << d.texts(s);
        return tekstovi.join(u'\n');
    }
};

}  // namespace veltrano::vat

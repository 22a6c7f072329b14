#include <QDate>

#include "common/dokument/dokument.h"
#include "forms/profit/pd_2016/pd_2016.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/text/text.h"

// The ".pdb" file: "db_N,value" for the saved controls in the order of
// their numbers, then the account table as "sg_racuni_broj_redova/N" and a
// line "sg_racuni_red_R/account/bank/seat" per row, "x" for an empty cell.
// Other programs read its lines of total revenue and dividends, so the
// format stays as it is.
namespace veltrano::pd2016 {
namespace {

using S = QString;

const S kRacuni = S("sg_racuni");
// What the masked date edit's text is while the date is empty.
const S kPrazanDatum = S("  .  .    ");

dokument::DocumentLayout raspored() {
    dokument::DocumentLayout l(dokument::LineStyle::RedakZarez);
    l.family(S("db_"), kBrojPolja);
    l.grid(dokument::GridPart{kRacuni, 1, 1, 3, dokument::GridStyle::RedakZarez});
    return l;
}

bool linijaRacuna(const QString& linija) {
    return linija.startsWith(kRacuni + S("_broj_redova"), Qt::CaseInsensitive) ||
           linija.startsWith(kRacuni + S("_red_"), Qt::CaseInsensitive);
}

}  // namespace

QStringList linijeDokumenta(const ControlRegistry& kontrole) {
    QStringList linije = raspored().write(kontrole);
    for (QString& l : linije) {
        const auto* d = kontrole.find<DateControl>(dokument::tekst_Spremljenih_naz_komp(l));
        if (d && !d->date().isValid()) l = d->name() + u',' + kPrazanDatum;
    }
    return linije;
}

void citajLinije(ControlRegistry& kontrole, const QStringList& linije, const QString& izvor) {
    // The row count must not promise rows the file does not hold.
    int brojRedova = -1, redovaRacuna = 0;
    for (const QString& l : linije) {
        if (l.startsWith(kRacuni + S("_broj_redova/"), Qt::CaseInsensitive))
            brojRedova = l.section(u'/', 1).trimmed().toInt();
        else if (l.startsWith(kRacuni + S("_red_"), Qt::CaseInsensitive))
            ++redovaRacuna;
    }
    if (brojRedova > redovaRacuna + 1)
        throw Error(S("Datoteka %1 je oštećena: tablica računa trebala bi imati %2 redova, a "
                      "zapisano ih je %3.")
                        .arg(izvor)
                        .arg(brojRedova - 1)
                        .arg(redovaRacuna));
    const bool imaRacune =
        std::any_of(linije.begin(), linije.end(), [](const QString& l) { return linijaRacuna(l); });
    // A file without accounts leaves the table as it is.
    const Grid& g = kontrole.get<GridControl>(kRacuni).grid();
    std::vector<QStringList> prije;
    for (int r = 0; r < g.rowCount(); ++r) {
        QStringList red;
        for (int c = 0; c < g.colCount(); ++c) red << g.cell(c, r);
        prije.push_back(red);
    }
    raspored().read(kontrole, linije, izvor);
    if (imaRacune) return;
    auto& racuni = kontrole.get<GridControl>(kRacuni);
    racuni.grid().setRowCount(static_cast<int>(prije.size()));
    for (int r = 0; r < static_cast<int>(prije.size()); ++r)
        for (int c = 0; c < prije[static_cast<size_t>(r)].size(); ++c)
            racuni.setCell(c, r, prije[static_cast<size_t>(r)][c]);
}

OpisDokumenta opisDokumenta() {
    OpisDokumenta d;
    d.naslov = S("Obrazac PD");
    d.raspored = raspored();
    d.filter = S("PD (*.pdb)|*.pdb");
    d.filterOtvaranja = S("Tekst (*.txt)|*.txt|") + d.filter;
    d.kodListe = S("DOBIT_13");
    d.kodArhive = S("PD");
    d.forma = kForma;
    d.tab = 0;
    d.poljeNaziva = db(13);
    d.poljeImena = db(14);
    d.poljePrezimena = db(18);
    d.poljeGodine = S("dePgOd");
    d.datotekaUNaslovu = true;
    d.pisi = [](const ControlRegistry& k, const QString& put) {
        raspored().saveLines(k, linijeDokumenta(k), put);
    };
    d.citaj = [](ControlRegistry& k, const QString& put) {
        citajLinije(k, text::readCp1250Lines(put), put);
    };
    return d;
}

}  // namespace veltrano::pd2016

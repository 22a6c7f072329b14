#include <optional>

#include "common/obrazac/izbornik_obrasca.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/paths.h"
#include "forms/income/du/du.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"
#include "platform/report/layout_file.h"
#include "platform/report/report.h"
#include "platform/text/text.h"

namespace veltrano {
namespace du {
namespace {

using S = QString;

dokument::DocumentLayout raspored() {
    return dokument::DocumentLayout(dokument::LineStyle::GridBrRd)
        .family(S("obr_"), kBrojPolja)
        .grid(kTablica, kPrviRed, 0, kStupaca - 1);
}

// The year of a document's "obr_5" line; none when it has no such line.
std::optional<int> godina(const QStringList& redci, const QString& izvor) {
    const QString pocetak = polje(5) + u',';
    for (int i = 0; i < redci.size(); ++i) {
        if (!redci[i].startsWith(pocetak, Qt::CaseInsensitive)) continue;
        bool ok = false;
        const QString t = redci[i].mid(pocetak.size()).trimmed();
        const int g = t.toInt(&ok);
        if (!ok || g < 0 || g > 9999)
            throw Error(S("Dokument \"%1\" je oštećen u %2. retku: \"%3\" nije godina. Podaci "
                          "obrasca nisu promijenjeni.")
                            .arg(izvor)
                            .arg(i + 1)
                            .arg(t));
        return g;
    }
    return std::nullopt;
}

void citaj(ControlRegistry& k, const QString& put) {
    const QStringList redci = text::readCp1250Lines(put);
    const dokument::DocumentLayout r = raspored();
    // The whole document is checked before anything of the window changes.
    r.check(k, redci, put);
    const std::optional<int> g = godina(redci, put);
    // A field the file does not hold stays empty, never the last report's.
    for (int n : {1, 2, 3, 6}) k.get<EditControl>(polje(n)).setText({});
    r.read(k, redci, put);
    if (g) k.get<SpinEditControl>(polje(5)).setValue(*g);
}

void pisi(const ControlRegistry& k, const QString& put) {
    raspored().saveLines(k, DuRedci(k), put);
}

}  // namespace

QStringList DuRedci(const ControlRegistry& k) {
    QStringList redci;
    for (int n = 1; n <= kBrojPolja; ++n) {
        QString vrijednost;
        if (n == 4)
            vrijednost = k.get<ComboControl>(polje(4)).text();
        else if (n == 5)
            vrijednost = QString::number(k.get<SpinEditControl>(polje(5)).value());
        else if (const QString t = k.get<EditControl>(polje(n)).text(); !t.isEmpty())
            vrijednost = QString(t).replace(u'\r', u' ').replace(u'\n', u' ');
        else
            continue;
        redci << polje(n) + u',' + vrijednost;
    }
    redci << dokument::DocumentLayout(dokument::LineStyle::GridBrRd)
                 .grid(kTablica, kPrviRed, 0, kStupaca - 1)
                 .write(k);
    return redci;
}

std::unique_ptr<report::Report> IzvjestajDu() {
    return report::readLayoutFile(paths::MapaIspisa() + S("du.txt"));
}

void IspisDu(report::Report& r, const ControlRegistry& k) {
    const auto t = [&k](int n) { return k.get<EditControl>(polje(n)).text(); };
    for (int n : {1, 2, 3, 6}) r.setText(S("ispis_%1").arg(n), t(n));
    r.setText(S("ispis_4"), S("U MJESECU ") + k.get<ComboControl>(polje(4)).text() + S(" GODINE ") +
                                QString::number(k.get<SpinEditControl>(polje(5)).value()) + u'.');
    report::SubReport* sr = r.subReport(S("sr_du"));
    if (!sr) throw Error(S("Ispis obrasca DU nema svoj dio izvještaja."));
    const Grid* g = &k.get<GridControl>(kTablica).grid();
    sr->pipeline = std::make_shared<report::Pipeline>(report::Pipeline::jit(
        kPrviRed, g->rowCount() - kPrviRed, [g](int red, const QString& ime) -> QString {
            if (!ime.startsWith(S("Iznos"), Qt::CaseInsensitive)) return {};
            bool ok = false;
            const int stupac = ime.mid(5).toInt(&ok) - 1;
            if (!ok || stupac < 0 || stupac >= kStupaca) return {};
            const QString c = g->cell(stupac, red);
            if (stupac == StRedniBroj) return c + u'.';
            return stupac == StDividenda || stupac == StUdjel ? IznosZaIspis(c) : c;
        }));
}

OpisDokumenta OpisDokumentaDu() {
    OpisDokumenta d;
    d.naslov = S("Obrazac DU");
    d.raspored = raspored();
    d.filter = S("DVD (*.dvd)|*.dvd");
    d.kodArhive = S("DU");
    d.forma = kForma;
    d.tab = 0;
    d.poljeNaziva = polje(1);
    d.redSamoSObveznikom = true;
    d.datotekaUNaslovu = true;
    // "Novi" leaves the month and the year.
    d.noviZadrzava = {polje(4), polje(5)};
    d.nazivDatoteke = NazivDatoteke;
    d.citaj = citaj;
    d.pisi = pisi;
    return d;
}

}  // namespace du

// The report on dividends and profit shares paid DU.
void registriraj_du(RegistarObrazaca& r) {
    using S = QString;
    OpisStranice s;
    s.tabSheet = S("ts_dividende");
    s.naslov = S("IZVJEŠĆE O ISPLAĆENIM DIVIDENDAMA I UDJELIMA U DOBITI");
    s.motor = [](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        return std::make_unique<du::ObrazacDu>(k);
    };
    s.paneli = {
        {S("Obrazac DU"),
         S("pn_1"),
         {{S("PODACI O ISPLATITELJU"), du::PoljaObrasca()}, {S("Alati"), AlatiRedova::Polja()}}},
    };
    s.dokument = du::OpisDokumentaDu();
    s.klijent = du::Klijent;
    IspisStranice ispis;
    ispis.izvjestaj = du::IzvjestajDu;
    ispis.pripremi = du::IspisDu;
    ispis.nazivPdf = du::NazivDatoteke;
    s.ispis = std::move(ispis);

    OpisObrasca o;
    o.forma = du::kForma;
    o.naslov = S("Dividende");
    o.sirina = 1000;
    o.gumbi = {Radnja::Novi,  Radnja::Otvori, Radnja::Spremi, Radnja::Klijenti,
               Radnja::Ispis, Radnja::Pdf,    Radnja::Izlaz};
    o.izbornici = {IzbornikObrazac(), IzbornikAlataRedova()};
    o.stranice.push_back(std::move(s));
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano

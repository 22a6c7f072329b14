#include "forms/settlements/kompenzacije/subjekti.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "common/datoteke.h"
#include "common/identifikatori.h"
#include "common/paths.h"
#include "forms/settlements/kompenzacije/tablica.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_datoteka.h"

namespace veltrano::komp {
namespace {

const char16_t* const kNaslovi[sb::Stupaca] = {u"Sifra",  u"Naziv",     u"OIB",     u"Adresa",
                                               u"Mjesto", u"Telefon",   u"Fax",     u"Email",
                                               u"IBAN",   u"Zastupnik", u"Br. poj."};
constexpr int kSirine[sb::Stupaca] = {50, 120, 73, 80, 80, 60, 60, 80, 60, 80, 40};
constexpr int kPrvaSifra = 10000;

// The combo lists its names as the sorted Windows combo does: letter case
// ignored, Croatian letters in their place.
void sortirano(ComboControl& combo, QStringList nazivi) {
    QCollator poredak{QLocale(QLocale::Croatian, QLocale::Croatia)};
    poredak.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(nazivi.begin(), nazivi.end(),
                     [&](const QString& a, const QString& b) { return poredak.compare(a, b) < 0; });
    combo.setItems(nazivi);
}

QString spoji(const QString& a, const QString& b) {
    return QString(a + u' ' + b).trimmed();
}

}  // namespace

Subjekti::Subjekti(ControlRegistry& kontrole)
    : sg_subjekti(kontrole.add<GridControl>(QStringLiteral("sg_subjekti"))),
      cb_subjekti(kontrole.add<ComboControl>(QStringLiteral("cb_subjekti"))),
      cb_baza(kontrole.add<ComboControl>(QStringLiteral("cb_baza"))) {
    Grid& g = sg_subjekti.grid();
    g.setColCount(sb::Stupaca);
    g.setRowCount(2);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setMultiLineCells(true);
    for (int c = 0; c < sb::Stupaca; ++c) g.setCell(c, 0, QString::fromUtf16(kNaslovi[c]));
    sg_subjekti.setCanEdit([](int stupac, int red) { return stupac != sb::Sifra && red >= 1; });
    sg_subjekti.setOnCellEdit(
        [this](int stupac, int red) { sg_subjektiCellValidate(stupac, red); });
    cb_subjekti.setHint(
        QStringLiteral("Odabrati subjekta iz abecedno poredane padajuće liste naziva subjekata\r\n"
                       "-------------------------------\r\n"
                       "Lista se automatski puni nakon spremanja tablice (gumb Spremiti) "));
    cb_subjekti.setOnChange([this] { cb_subjektiChange(); });
    cb_baza.setHint(
        QStringLiteral("Odabrati klijenta iz baze klijenata pa spremiti tablicu (gumb Spremiti)."));
    cb_baza.setOnChange([this] { cb_bazaChange(); });
}

QString Subjekti::Put() {
    return paths::MapaKompenzacija() + QStringLiteral("SubjektiKomp.txt");
}

void Subjekti::FormCreate(const std::vector<TKlijent>& klijenti) {
    Grid& g = sg_subjekti.grid();
    for (int c = 0; c < sb::Stupaca; ++c) g.setColWidth(c, kSirine[c]);
    klijenti_ = klijenti;
    QStringList drustva;
    for (const TKlijent& k : klijenti_)
        if (k[TKlijent::Vrsta] == TKlijent::Drustvo()) drustva << k[TKlijent::Naziv];
    sortirano(cb_baza, drustva);

    QString greska;
    const QString put = Put();
    if (QFileInfo::exists(put)) {
        Grid procitano(sb::Stupaca, 2);
        try {
            const GridDatoteka::LoadReport izvjestaj = GridDatoteka::load(procitano, put);
            if (izvjestaj.damaged()) {
                // What could not be read stays in a copy, since "Spremiti"
                // writes the table over its file.
                GridDatoteka::keepDamaged(put, GridDatoteka::Keep::Copy);
                greska = GridDatoteka::damagedLinesMessage(put, izvjestaj);
            }
            if (procitano.colCount() < sb::Stupaca) procitano.setColCount(sb::Stupaca);
            if (procitano.rowCount() < 2) procitano.setRowCount(2);
            g.setColCount(procitano.colCount());
            g.setRowCount(procitano.rowCount());
            for (int c = 0; c < procitano.colCount(); ++c) {
                g.setColWidth(c, procitano.colWidth(c));
                for (int r = 0; r < procitano.rowCount(); ++r)
                    g.setCell(c, r, procitano.cell(c, r));
            }
        } catch (const Error& e) {
            greska = e.message();
        }
    }
    cb_subjekti_puni(cb_subjekti);
    if (!greska.isEmpty()) throw Error(greska);
}

QString Subjekti::celija(int red, int stupac) const {
    return sg_subjekti.grid().cell(stupac, red);
}

int Subjekti::trazi(int stupac, const QString& tekst) {
    Grid& g = sg_subjekti.grid();
    for (int r = g.fixedRows(); r < g.rowCount(); ++r)
        if (g.cell(stupac, r).compare(tekst, Qt::CaseInsensitive) == 0) {
            g.setCurrentCell(stupac, r);
            return r;
        }
    return -1;
}

void Subjekti::SpeedButton27Click() {
    Grid& g = sg_subjekti.grid();
    const int zadnji = g.rowCount() - 1;
    g.setCurrentCell(sb::Naziv, zadnji);
    int najveca = 0;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r)
        najveca = std::max(najveca, g.cell(sb::Sifra, r).trimmed().toInt());
    const int sifra = najveca + 1 == 1 ? kPrvaSifra : najveca + 1;
    if (!g.cell(sb::Sifra, 1).isEmpty()) g.setRowCount(g.rowCount() + 1);
    const int novi = g.rowCount() - 1;
    g.setCell(sb::Sifra, novi, QString::number(sifra));
    g.setCurrentCell(sb::Naziv, novi);
    sg_subjekti.requestFocus();
}

void Subjekti::cb_bazaChange() {
    Grid& g = sg_subjekti.grid();
    const int red = g.currentRow();
    if (red < g.fixedRows() || red >= g.rowCount() || g.cell(sb::Sifra, red).isEmpty()) {
        // Nothing stays chosen, so that the same client can be picked after "+".
        cb_baza.setItemIndex(-1);
        throw Error(QStringLiteral("Nije postavljena šifra novog subjekta! Odabrati \"+\""));
    }
    const QString naziv = cb_baza.text();
    const auto k = std::find_if(klijenti_.begin(), klijenti_.end(), [&](const TKlijent& t) {
        return t[TKlijent::Naziv].compare(naziv, Qt::CaseInsensitive) == 0;
    });
    if (k == klijenti_.end()) return;
    const TKlijent& t = *k;
    g.setCell(sb::Naziv, red, t[TKlijent::Naziv]);
    g.setCell(sb::Oib, red, t[TKlijent::Oib]);
    g.setCell(sb::Adresa, red, spoji(t[TKlijent::Ulica], t[TKlijent::Broj]));
    g.setCell(sb::Mjesto, red, t[TKlijent::Mjesto]);
    g.setCell(sb::Email, red, t[TKlijent::Email]);
    g.setCell(sb::Iban, red, RacunUIban(t[TKlijent::Ziro1]));
    g.setCell(sb::Zastupnik, red, spoji(t[TKlijent::Ime], t[TKlijent::Prezime]));
}

void Subjekti::SpeedButton28Click() {
    Grid& g = sg_subjekti.grid();
    const int red = g.currentRow();
    if (red < g.fixedRows() || red >= g.rowCount()) return;
    if (g.cell(sb::BrPoj, red).trimmed().toInt() > 0)
        throw Error(QStringLiteral("Subjekt je uključen u neku od izjava pa se ne može obrisati."));
    UkloniRedTablice(g, red);
}

void Subjekti::SubjektiSpremi() {
    const QString put = Put();
    if (!paths::napraviMapu(QFileInfo(put).absolutePath()))
        throw Error(QStringLiteral("Ne mogu napraviti mapu \"%1\".")
                        .arg(QDir::toNativeSeparators(QFileInfo(put).absolutePath())));
    ZapisiUzRezervu(put, [&] { GridDatoteka::save(sg_subjekti.grid(), put); });
    cb_subjekti_puni(cb_subjekti);
}

void Subjekti::cb_subjektiChange() {
    const int red = trazi(sb::Naziv, cb_subjekti.text());
    if (red >= 0) sg_subjekti.requestFocus();
}

void Subjekti::sg_subjektiCellValidate(int stupac, int red) {
    if (stupac != sb::Oib) return;
    const QString oib = celija(red, sb::Oib);
    // Clearing the OIB is no wrong OIB.
    if (!oib.isEmpty() && !OibIspravan(oib)) throw Error(QStringLiteral("OIB nije dobar!"));
}

void Subjekti::cb_subjekti_puni(ComboControl& combo) const {
    const Grid& g = sg_subjekti.grid();
    QStringList nazivi;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r) nazivi << g.cell(sb::Naziv, r);
    sortirano(combo, nazivi);
}

QString Subjekti::SifraSubjekta(const QString& naziv) {
    const int red = trazi(sb::Naziv, naziv);
    return red < 0 ? QString() : celija(red, sb::Sifra);
}

QString Subjekti::NazivSubjekta(const QString& sifra) {
    const int red = trazi(sb::Sifra, sifra.trimmed());
    return red < 0 ? QString() : celija(red, sb::Naziv);
}

int Subjekti::RedSubjekta(const QString& sifra, const QString& naziv) {
    if (!sifra.isEmpty()) return trazi(sb::Sifra, sifra);
    if (!naziv.isEmpty()) return trazi(sb::Naziv, naziv);
    return -1;
}

QString Subjekti::KontaktSubjekta(const QString& sifra) {
    const int red = trazi(sb::Sifra, sifra);
    if (red < 0) return {};
    return celija(red, sb::Adresa) + QStringLiteral(", ") + celija(red, sb::Mjesto) +
           QStringLiteral("; Telefon: ") + celija(red, sb::Telefon) + QStringLiteral("; Fax: ") +
           celija(red, sb::Fax) + QStringLiteral("; Email: ") + celija(red, sb::Email) +
           QStringLiteral("; ");
}

QString Subjekti::IdentitetSubjekta(const QString& sifra) {
    const int red = trazi(sb::Sifra, sifra);
    if (red < 0) return {};
    return QStringLiteral("OIB: ") + celija(red, sb::Oib) + QStringLiteral("; IBAN: ") +
           celija(red, sb::Iban) + QStringLiteral("; Zastupan od: ") + celija(red, sb::Zastupnik);
}

void Subjekti::PovecajBrojPonavljanjaUSubjekti(const QString& sifra) {
    const int red = trazi(sb::Sifra, sifra);
    if (red < 0) return;
    const QString broj = celija(red, sb::BrPoj).trimmed();
    sg_subjekti.grid().setCell(sb::BrPoj, red, QString::number(broj.toInt() + 1));
    SubjektiSpremi();
}

}  // namespace veltrano::komp

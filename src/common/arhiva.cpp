#include "common/arhiva.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <utility>

#include "common/broj_forme.h"
#include "common/formati.h"
#include "common/paths.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/grid/grid_datoteka.h"

namespace veltrano {
namespace {

constexpr StupacPopisa kStupci[arh::Stupaca] = {
    {u"Red. br.", 60}, {u"Obrazac", 70}, {u"Klijent", 300}, {u"Datum", 90},
    {u"File", 600},    {u"Forma", 30},   {u"Tab", 30},
};

bool& izArhive() {
    static bool v = false;
    return v;
}

// A drive letter or a backslash: a path of the Windows program.
bool windowsPut(QStringView put) {
    const bool pogon = put.size() >= 2 && put[1] == u':' &&
                       ((put[0] >= u'A' && put[0] <= u'Z') || (put[0] >= u'a' && put[0] <= u'z'));
    return pogon || put.contains(u'\\');
}

}  // namespace

void postaviStupce(Grid& g, std::span<const StupacPopisa> stupci, int od) {
    for (int c = od; c < static_cast<int>(stupci.size()); ++c) {
        g.setCell(c, 0, QString::fromUtf16(stupci[c].naslov));
        g.setColWidth(c, stupci[c].sirina);
    }
}

QString PutArhive() {
    return paths::MapaPostavki() + QStringLiteral("Arhiva.csv");
}

QString sviObrasci() {
    return QStringLiteral("Svi obrasci");
}

QStringList arhivaKodoviObrazaca() {
    return {sviObrasci(),
            QStringLiteral("DI"),
            QStringLiteral("DNR"),
            QStringLiteral("DOH"),
            QStringLiteral("DOH-2024"),
            QStringLiteral("DOH-Z"),
            QStringLiteral("DPOM"),
            QStringLiteral("DU"),
            QStringLiteral("EPOM"),
            QStringLiteral("GFI-POD"),
            QStringLiteral("HGK"),
            QStringLiteral("ID"),
            QStringLiteral("IDD"),
            QStringLiteral("IDD-1"),
            QStringLiteral("IPP"),
            QStringLiteral("IPP-SD"),
            QStringLiteral("JOPPD"),
            QStringLiteral("KD"),
            QStringLiteral("KPR"),
            QStringLiteral("OKFŠ"),
            QStringLiteral("PD"),
            QStringLiteral("PD-2017"),
            QStringLiteral("PD-2024"),
            QStringLiteral("PD-IPO"),
            QStringLiteral("PD-NN"),
            QStringLiteral("PDMO"),
            QStringLiteral("PDV"),
            QStringLiteral("PDV-K"),
            QStringLiteral("PDV-K 2012"),
            QStringLiteral("PP-MI-PO"),
            QStringLiteral("SR"),
            QStringLiteral("TSI-POD"),
            QStringLiteral("TZ"),
            QStringLiteral("URA-2019")};
}

QStringList arhivaUsporedbe() {
    return {QStringLiteral("Svi"), QStringLiteral(">="), QStringLiteral(">"),
            QStringLiteral("<="),  QStringLiteral("<"),  QStringLiteral("=")};
}

QString putOvogSustava(const QString& put) {
    if (put.isEmpty()) return put;
    return QDir::cleanPath(QFileInfo(put).absoluteFilePath());
}

bool istiPut(QStringView a, QStringView b) {
    if (a == b) return true;
    const bool windows = windowsPut(a) || windowsPut(b);
    return windows && a.compare(b, Qt::CaseInsensitive) == 0;
}

ArhivaObrazaca::ArhivaObrazaca() {
    sg_arhiva.setFixedRows(1);
    sg_arhiva.setFixedCols(1);
    isprazni();
    // A sort, a filter, a removed row or an edited cell makes the file older
    // than the list: the next save writes it whole.
    const auto promijenjen = [this] {
        if (!svojaPromjena_) oznaka_.reset();
    };
    QObject::connect(&sg_arhiva, &Grid::layoutChanged, &sg_arhiva, promijenjen);
    QObject::connect(&sg_arhiva, &Grid::cellChanged, &sg_arhiva, promijenjen);
}

void ArhivaObrazaca::ArhivaGrid() {
    postaviStupce(sg_arhiva, kStupci);
}

void ArhivaObrazaca::isprazni() {
    sg_arhiva.beginUpdate();
    sg_arhiva.setFilterActive(false);
    sg_arhiva.filter().clear();
    sg_arhiva.setColCount(arh::Stupaca);
    sg_arhiva.setRowCount(2);
    sg_arhiva.clear();
    ArhivaGrid();
    sg_arhiva.setColumnSortStyle(arh::Datum, Grid::SortStyle::Date);
    sg_arhiva.endUpdate();
    zakljucana_.clear();
    odgodjena_.clear();
    obavijest_.clear();
    oznaka_.reset();
}

void ArhivaObrazaca::odgodiUcitavanje(const QString& put) {
    isprazni();
    odgodjena_ = put;
}

void ArhivaObrazaca::ucitajOdgodjeno() {
    if (odgodjena_.isEmpty()) return;
    const QString put = std::exchange(odgodjena_, QString());
    ucitaj(put);
}

void ArhivaObrazaca::ucitaj(const QString& put) {
    isprazni();
    GridDatoteka::LoadReport izvjestaj;
    try {
        izvjestaj = GridDatoteka::load(sg_arhiva, put);
    } catch (const Error& e) {
        // Nothing was read: the file goes aside and the list starts empty.
        const QString sklonjena = GridDatoteka::keepDamaged(put, GridDatoteka::Keep::Move);
        if (sklonjena.isEmpty()) {
            // Without a copy aside the list must not be written over it.
            zakljucana_ = put;
            throw Error(e.message() + QStringLiteral("\nPopis arhive neće se spremati dok se "
                                                     "datoteka ne popravi ili ukloni."));
        }
        throw Error(e.message() + QStringLiteral("\nOštećena datoteka sačuvana je kao \"%1\"; "
                                                 "popis arhive počinje prazan.")
                                      .arg(sklonjena));
    }
    if (izvjestaj.damaged()) {
        // Every good row is in the list; the file as it was stays beside it
        // before a save writes the list over it.
        const QString kopija = GridDatoteka::keepDamaged(put, GridDatoteka::Keep::Copy);
        obavijest_ = GridDatoteka::damagedLinesMessage(put, izvjestaj);
        if (kopija.isEmpty()) {
            zakljucana_ = put;
            obavijest_ += QStringLiteral(
                "\nPopis arhive neće se spremati dok se datoteka ne "
                "popravi ili ukloni.");
        } else {
            obavijest_ += QStringLiteral("\nIzvorna datoteka sačuvana je kao \"%1\".").arg(kopija);
        }
    }
    sg_arhiva.beginUpdate();
    const int stupaca = sg_arhiva.colCount();
    // Lists of older versions end at File: Forma and Tab are added empty.
    if (stupaca < arh::Stupaca) {
        sg_arhiva.setColCount(arh::Stupaca);
        postaviStupce(sg_arhiva, kStupci, stupaca);
    }
    if (sg_arhiva.rowCount() < 2) sg_arhiva.setRowCount(2);
    sg_arhiva.endUpdate();
    oznaka_ = GridDatoteka::markFile(sg_arhiva, put, &izvjestaj);
}

QString ArhivaObrazaca::uzmiObavijest() {
    return std::exchange(obavijest_, QString());
}

void ArhivaObrazaca::spremi(const QString& put) {
    ucitajOdgodjeno();
    if (!zakljucana_.isEmpty() && istiPut(putOvogSustava(put), putOvogSustava(zakljucana_)))
        throw Error(QStringLiteral("Popis arhive \"%1\" nije spremljen jer se postojeća datoteka "
                                   "nije mogla učitati.")
                        .arg(put));
    paths::napraviMapu(QFileInfo(put).absolutePath());
    oznaka_.reset();
    GridDatoteka::save(sg_arhiva, put);
    oznaka_ = GridDatoteka::markFile(sg_arhiva, put);
}

void ArhivaObrazaca::spremiDodani(const QString& put, int red) {
    if (oznaka_ && zakljucana_.isEmpty() && oznaka_->path == put && red >= oznaka_->rows &&
        GridDatoteka::appendRows(sg_arhiva, *oznaka_))
        return;
    spremi(put);
}

bool ArhivaObrazaca::UArhivi(const QString& put) const {
    const bool windows = windowsPut(put);
    for (int r = sg_arhiva.fixedRows(); r < sg_arhiva.rowCount(); ++r) {
        const QStringView f = sg_arhiva.cellView(arh::File, r);
        // Letter case changes no length, so most rows are passed over at once.
        if (f.isEmpty() || f.size() != put.size()) continue;
        // Paths of one folder differ at their ends: most rows end at the last
        // character, in either letter case.
        if (f.back() != put.back() && f.back().toCaseFolded() != put.back().toCaseFolded())
            continue;
        if (f == put) return true;
        if ((windows || windowsPut(f)) && f.compare(put, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

std::optional<bool> ArhivaObrazaca::dodajNeucitanoj(const TArhivaStavka& s, const QString& put,
                                                    const QString& putArhive) {
    // Paths of the Windows program compare ignoring letter case, which a
    // search of the bytes cannot; a path of this system matches only itself.
    if (odgodjena_.isEmpty() || odgodjena_ != putArhive || windowsPut(put)) return std::nullopt;
    auto oznaka = GridDatoteka::markUnread(putArhive, arh::Stupaca);
    if (!oznaka || oznaka->rows <= sg_arhiva.fixedRows()) return std::nullopt;
    // The new row follows an entry numbered as the last of a list in order;
    // a list whose numbers are out of order is numbered anew, which takes all
    // of it.
    const int red = oznaka->rows;
    const auto zadnji = GridDatoteka::lastRow(*oznaka);
    if (!zadnji || (*zadnji)[arh::RedBr] != QString::number(red - 1) ||
        ((*zadnji)[arh::Obrazac].isEmpty() && (*zadnji)[arh::File].isEmpty()))
        return std::nullopt;
    const auto listan = GridDatoteka::holdsCell(*oznaka, arh::File, sg_arhiva.fixedRows(), put);
    if (!listan) return std::nullopt;
    if (*listan) return false;
    Grid novi(arh::Stupaca, 1);
    novi.setCell(arh::RedBr, 0, QString::number(red));
    novi.setCell(arh::Obrazac, 0, s.obrazac);
    novi.setCell(arh::Klijent, 0, s.klijent);
    novi.setCell(arh::Datum, 0, datumUTekst(Clock::today()));
    novi.setCell(arh::File, 0, put);
    novi.setCell(arh::Forma, 0, QString::number(s.forma));
    novi.setCell(arh::Tab, 0, QString::number(s.tab));
    if (!GridDatoteka::appendRowsOf(novi, *oznaka)) return std::nullopt;
    return true;
}

bool ArhivaObrazaca::Arhiviraj(const TArhivaStavka& s, const QString& putArhive) {
    const QString put = putOvogSustava(s.put);
    // The first saves after the start leave a long list unread: the row goes
    // to the end of its file.
    if (const auto dodan = dodajNeucitanoj(s, put, putArhive)) return *dodan;
    ucitajOdgodjeno();
    if (UArhivi(put)) return false;
    QScopedValueRollback<bool> svoja(svojaPromjena_, true);
    sg_arhiva.beginUpdate();
    int red = sg_arhiva.rowCount() - 1;
    const bool prazanRed = red >= sg_arhiva.fixedRows() &&
                           sg_arhiva.cell(arh::Obrazac, red).isEmpty() &&
                           sg_arhiva.cell(arh::File, red).isEmpty();
    if (!prazanRed) {
        sg_arhiva.insertRows(sg_arhiva.rowCount());
        red = sg_arhiva.rowCount() - 1;
    }
    sg_arhiva.setCell(arh::Obrazac, red, s.obrazac);
    sg_arhiva.setCell(arh::Klijent, red, s.klijent);
    sg_arhiva.setCell(arh::Datum, red, datumUTekst(Clock::today()));
    sg_arhiva.setCell(arh::File, red, put);
    sg_arhiva.setCell(arh::Forma, red, QString::number(s.forma));
    sg_arhiva.setCell(arh::Tab, red, QString::number(s.tab));
    sg_arhiva.endUpdate();
    numerirajDodani(red);
    spremiDodani(putArhive, red);
    return true;
}

void ArhivaObrazaca::numeriraj() {
    sg_arhiva.renumberColumn(arh::RedBr);
}

void ArhivaObrazaca::numerirajDodani(int red) {
    const int prikazan = sg_arhiva.displayRowOf(red);
    if (prikazan < 0) return;
    const int broj = prikazan - sg_arhiva.fixedRows() + 1;
    const bool uRedu =
        prikazan == sg_arhiva.displayRowCount() - 1 &&
        (broj == 1 || sg_arhiva.cellView(arh::RedBr, sg_arhiva.realRow(prikazan - 1)) ==
                          QString::number(broj - 1));
    if (uRedu) {
        sg_arhiva.setCell(arh::RedBr, red, QString::number(broj));
        return;
    }
    sg_arhiva.beginUpdate();
    numeriraj();
    sg_arhiva.endUpdate();
    oznaka_.reset();
}

void ArhivaObrazaca::cb_arhiva_obrasciChange(const QString& kod, const QString& usporedba,
                                             const QDate& datum) {
    sg_arhiva.beginUpdate();
    sg_arhiva.filter().clear();
    sg_arhiva.setFilterActive(false);
    if (kod != sviObrasci()) {
        sg_arhiva.filter().push_back({arh::Obrazac, kod, false});
        const QString d = datumUTekst(datum);
        if (usporedba == u"=")
            sg_arhiva.filter().push_back(
                {arh::Datum, QStringLiteral(">=") + d + QStringLiteral("&<=") + d, false});
        else if (usporedba != u"Svi" && !usporedba.isEmpty())
            sg_arhiva.filter().push_back({arh::Datum, usporedba + d, false});
        sg_arhiva.setFilterActive(true);
    }
    numeriraj();
    sg_arhiva.endUpdate();
}

bool ArhivaObrazaca::bt_tablica_red_brisiClick(int red) {
    if (red <= sg_arhiva.fixedRows() || red >= sg_arhiva.rowCount()) return false;
    sg_arhiva.beginUpdate();
    sg_arhiva.removeRows(red);
    numeriraj();
    sg_arhiva.endUpdate();
    return true;
}

void ArhivaObrazaca::sg_arhivaClickSort() {
    sg_arhiva.beginUpdate();
    numeriraj();
    sg_arhiva.endUpdate();
}

std::optional<OtvaranjeArhive> ArhivaObrazaca::zaOtvaranje(int red) const {
    if (red < sg_arhiva.fixedRows() || red >= sg_arhiva.rowCount()) return std::nullopt;
    const QString forma = sg_arhiva.cell(arh::Forma, red).trimmed();
    const QString tab = sg_arhiva.cell(arh::Tab, red).trimmed();
    if (forma.isEmpty() || tab.isEmpty()) return std::nullopt;
    bool ok1 = false, ok2 = false;
    OtvaranjeArhive o{forma.toInt(&ok1), tab.toInt(&ok2), sg_arhiva.cell(arh::File, red)};
    if (!ok1 || !ok2 || !jeBrojForme(o.forma) || o.tab < 0) {
        const QString broj = sg_arhiva.cell(arh::RedBr, red);
        throw Error(QStringLiteral("Red %1 popisa arhive je oštećen: obrazac \"%2\" i stranica "
                                   "\"%3\" ne označavaju obrazac programa, pa se ništa ne otvara.")
                        .arg(broj.isEmpty() ? QString::number(red) : broj, forma, tab));
    }
    return o;
}

ArhivaObrazaca& arhivaObrazaca() {
    static ArhivaObrazaca a;
    return a;
}

bool IzArhive() {
    return izArhive();
}
IzArhiveOznaka::IzArhiveOznaka() {
    izArhive() = true;
}
IzArhiveOznaka::~IzArhiveOznaka() {
    izArhive() = false;
}

}  // namespace veltrano

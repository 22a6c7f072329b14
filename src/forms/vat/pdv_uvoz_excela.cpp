/*
 * Imports rows from a spreadsheet into an EU list in two steps that must run in order. The first
 * click reads the first sheet into a helper grid, checks it and normalises its amounts there; the
 * second copies the grid's rows to the page's list. The light and the enabled state of the import
 * button carry the result of the check from one step to the other, and a failed load or check
 * turns both off. The folder is read from the settings when the dialog is built and written back
 * when it closes.
 */
#include "forms/vat/pdv_uvoz_excela.h"

#include <QDir>
#include <QFileInfo>

#include "common/identifikatori.h"
#include "common/paths.h"
#include "forms/vat/pdv_eu_liste.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/grid/grid.h"
#include "platform/ini/ini_file.h"
#include "platform/sheets/workbook.h"

namespace veltrano::vat {
namespace {

using S = QString;
using K = ControlKind;

// The constructor reads and FormClose() writes under this section and key, so a change here makes
// a folder saved earlier go unnoticed.
const QString kSekcija = QStringLiteral("Postavke");
const QString kKljuc = QStringLiteral("Mapa");

QString nijePoPropisu() {
    return QStringLiteral("Tablice nisu u skladu s propisom!");
}

QString navodnici(int broj) {
    return u'"' + QString::number(broj) + u'"';
}

// A static inside a function is built on first use, so the view can be registered at any point of
// start-up. It stays empty until then.
PrikazUvoza& prikaz() {
    static PrikazUvoza p;
    return p;
}

}  // namespace

QString DatotekaPostavkiUvoza() {
    return paths::MapaVK() + QStringLiteral("pdv_s_zp.ini");
}

// These names are the keys for every lookup in the registry below, so a renamed control must be
// renamed there as well. The light "sb_excel_1" is a label whose text tells its state.
FieldTable UvozExcela::raspored() {
    return {
        {S("Mapa uvoznih dokumenata"), S("ed_adr_mapa"), K::Edit},
        {{}, S("sb_excel"), K::Button},
        {{}, S("Label2"), K::Label},
        {S("Datoteka"), S("lb_excel_1"), K::Label},
        {{}, S("lb_br_redova"), K::Label},
        {{}, S("lb_br_kolona"), K::Label},
        {{}, S("sb_excel_1"), K::Label},
        {{}, S("sg_adr_1"), K::Grid},
        {{}, S("bt_napuni"), K::Button},
    };
}

UvozExcela::UvozExcela(StranicaListe* stranica, QObject* parent)
    : QObject(parent), stranica_(stranica) {
    kontrole_.addFields(raspored());
    auto& mapa = kontrole_.get<EditControl>(S("ed_adr_mapa"));
    mapa.setHint(
        S("U ovoj mapi moraju biti datoteke \"zp.xls\" i \"pdvs.xls\".\r\n"
          "Program pamti upisanu mapu.\r\n"
          "Upisuje se bez navodnika i bez završne kose crte,\r\n"
          "npr. /home/korisnik/Veltrano/PDV"));
    auto& puni = kontrole_.get<ButtonControl>(S("sb_excel"));
    puni.setCaption(S("Puni"));
    puni.setHint(S("Napuni pomoćnu tablicu za uvoz"));
    auto& uvezi = kontrole_.get<ButtonControl>(S("bt_napuni"));
    uvezi.setCaption(S("Uvezi"));
    // The light starts green although nothing is loaded, so this disabled button is what blocks an
    // import before the first check.
    uvezi.setEnabled(false);
    // Only the button handlers emit the signal. Code that calls the click methods directly gets
    // the messages as the return value alone.
    puni.setOnChange([this] {
        const QStringList p = sb_excelClick();
        if (!p.isEmpty()) Q_EMIT poruke(p);
    });
    uvezi.setOnChange([this] {
        const QStringList p = bt_napuniClick();
        if (!p.isEmpty()) Q_EMIT poruke(p);
    });
    auto& upitnik = kontrole_.get<LabelControl>(S("Label2"));
    upitnik.setText(S("?"));
    upitnik.setHint(
        S("1. Upišite mapu u kojoj je datoteka.\r\n"
          "2. \"Puni\" učitava i provjerava tablicu.\r\n"
          "3. Kad je svjetlo zeleno, \"Uvezi\" dodaje redove u obrazac."));
    Grid& g = kontrole_.get<GridControl>(S("sg_adr_1")).grid();
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setRowCount(1);
    svjetlo(true);

    const QString ini = DatotekaPostavkiUvoza();
    // Without a settings file, as before the first save, the folder stays empty.
    if (QFileInfo(ini).isFile()) {
        try {
            mapa.setText(IniFile(ini).value(kSekcija, kKljuc));
        } catch (const Error&) {
            // An unreadable settings file leaves the folder empty.
        }
    }
}

// Flag and label change together here, so the light shown always agrees with what bt_napuniClick()
// tests.
void UvozExcela::svjetlo(bool zeleno) {
    zeleno_ = zeleno;
    kontrole_.get<LabelControl>(S("sb_excel_1")).setText(zeleno ? S("zeleno") : S("crveno"));
}

QString UvozExcela::putDatoteke() const {
    const QString datoteka = stranica_ ? stranica_->tablica().datoteka : QString();
    return QDir::toNativeSeparators(kontrole_.get<EditControl>(S("ed_adr_mapa")).text() + u'/' +
                                    datoteka);
}

// The grid is emptied before anything can fail, so rows of an earlier load cannot remain. A
// missing file, a workbook without sheets and an empty sheet return no message: the grid of one
// row left behind is then refused by ProvjeriTablicu(), which reports it.
QStringList UvozExcela::OtvoriExcel() {
    Grid& g = kontrole_.get<GridControl>(S("sg_adr_1")).grid();
    g.beginUpdate();
    g.clear();
    g.setRowCount(1);
    g.setColCount(1);
    g.endUpdate();
    const QString put = putDatoteke();
    if (!stranica_ || !QFileInfo(put).isFile()) return {};
    const sheets::Workbook knjiga = sheets::Workbook::read(put);
    const QStringList listovi = knjiga.sheetNames();
    if (listovi.isEmpty()) return {};
    // The reader cannot tell the active sheet of a ".xls": the first one is read.
    const sheets::ReadSheet& list = *knjiga.sheet(listovi.first());
    // Tested before the grid is enlarged, so an oversized sheet costs no cells. The limit itself
    // is still accepted.
    if (list.lastRow() > najviseRedova_)
        return {S("Tablica ima %1 redova, a uvoz prima najviše %2 redova. Ništa nije učitano.")
                    .arg(list.lastRow())
                    .arg(najviseRedova_)};
    if (list.lastRow() == 0) return {};
    // One column past the list's own is enough for the check to refuse a
    // wider sheet; a cell far to the right would otherwise make a table of
    // millions of empty cells.
    const int stupaca = std::min(list.lastCol(), stranica_->tablica().stupaca() + 1);
    g.beginUpdate();
    g.setColCount(stupaca);
    g.setRowCount(list.lastRow());
    // The sheet counts rows and columns from 1, the grid from 0 and with the column first: row 2,
    // column 3 of the sheet goes to setCell(2, 1).
    list.forEachCell([&g, stupaca](int r, int c, const QString& t) {
        if (c <= stupaca) g.setCell(c - 1, r - 1, t);
    });
    for (int c = 0; c < g.colCount(); ++c) g.setColWidth(c, c < 2 ? 50 : 100);
    g.endUpdate();
    return {};
}

// Starts by refusing, so every early return leaves the import blocked; only the end of the method
// allows it.
QStringList UvozExcela::ProvjeriTablicu() {
    kontrole_.get<ButtonControl>(S("bt_napuni")).setEnabled(false);
    svjetlo(false);
    if (!stranica_) return {nijePoPropisu()};
    const ListaEu& t = stranica_->tablica();
    Grid& g = kontrole_.get<GridControl>(S("sg_adr_1")).grid();
    const int redaka = g.rowCount();
    const int stupaca = g.colCount();
    kontrole_.get<LabelControl>(S("lb_br_redova"))
        .setText(S("Broj redova: ") + QString::number(redaka));
    kontrole_.get<LabelControl>(S("lb_br_kolona"))
        .setText(S("Broj kolona: ") + QString::number(stupaca));
    auto& naslov = kontrole_.get<LabelControl>(S("lb_excel_1"));
    naslov.setText({});
    // The width must match exactly, and two rows are the least: the heading and one row of data.
    if (stupaca != t.stupaca() || redaka < 2)
        return {S("Dokument ") + putDatoteke() + S(" nije napravljen po propisu!"),
                nijePoPropisu()};
    naslov.setText(t.datoteka);

    g.beginUpdate();
    QStringList poruke;
    // Row 0 is the heading. The test of poruke in the condition is needed because a break among
    // the columns leaves only the inner loop; with it, checking stops at the first faulty row.
    for (int r = 1; r < redaka && poruke.isEmpty(); ++r) {
        // Messages count from 1 as the user sees the sheet, so grid column 1 is reported as "2"
        // and r = 4 as row "5".
        if (!JeEuDrzava(g.cell(1, r))) {
            poruke << S("Polje (EU oznaka) u koloni broj ") + navodnici(2) + S(" i redu broj ") +
                          navodnici(r + 1) + S(" ne sadrži ispravnu vrijednost!");
            break;
        }
        // Amounts begin at grid column 3. Empty ones are accepted, and columns 0 and 2 are not
        // checked.
        for (int c = 3; c < stupaca; ++c) {
            const QString tekst = g.cell(c, r);
            if (tekst.isEmpty()) continue;
            QString poruka;
            if (!JeBroj(tekst, &poruka)) {
                poruke << poruka
                       << S("Polje u koloni broj ") + navodnici(c + 1) + S(" i redu broj ") +
                              navodnici(r + 1) + S(" ne sadrži ispravnu vrijednost!");
                break;
            }
            try {
                // The normalised text replaces the original in the helper grid, so the import
                // later copies it without converting again. Text that passed JeBroj() may still
                // raise an error here.
                g.setCell(c, r, IznosNormiraj(tekst));
            } catch (const Error& e) {
                poruke << e.message()
                       << S("Polje u koloni broj ") + navodnici(c + 1) + S(" i redu broj ") +
                              navodnici(r + 1) + S(" ne sadrži ispravnu vrijednost!");
                break;
            }
        }
    }
    // The loops leave by break and not by return, so the update is closed after a refused row too.
    g.endUpdate();
    if (!poruke.isEmpty()) return poruke << nijePoPropisu();
    svjetlo(true);
    kontrole_.get<ButtonControl>(S("bt_napuni")).setEnabled(true);
    return {};
}

QStringList UvozExcela::sb_excelClick() {
    QStringList poruke;
    try {
        poruke = OtvoriExcel();
    } catch (const Error& e) {
        // An earlier load may have left the button enabled, and ProvjeriTablicu() is not reached
        // on this path, so it has to be blocked here.
        kontrole_.get<ButtonControl>(S("bt_napuni")).setEnabled(false);
        svjetlo(false);
        return {e.message()};
    }
    if (!poruke.isEmpty()) {
        kontrole_.get<ButtonControl>(S("bt_napuni")).setEnabled(false);
        svjetlo(false);
        return poruke;
    }
    return ProvjeriTablicu();
}

// Tests the state again because it can be called without the button. New rows continue from the
// highest number in the list: after 1, 2 and 5 comes 6. Text that is no number counts as 0.
QStringList UvozExcela::bt_napuniClick() {
    auto& uvezi = kontrole_.get<ButtonControl>(S("bt_napuni"));
    if (!zeleno_ || !uvezi.enabled() || !stranica_) return {};
    const ListaEu& t = stranica_->tablica();
    const Grid& izvor = kontrole_.get<GridControl>(S("sg_adr_1")).grid();
    Grid& cilj = stranica_->lista().grid();
    // The heading is left out. A passed check guarantees at least one row of data.
    const int novih = izvor.rowCount() - 1;
    // The highest number so far; the rows go on from it, gaps left as they are.
    int zadnji = 0;
    for (int r = 1; r < cilj.rowCount(); ++r)
        zadnji = std::max(zadnji, cilj.cell(0, r).trimmed().toInt());
    cilj.beginUpdate();
    int red = cilj.rowCount();
    // A list with a single unnumbered row counts as empty, and that row is filled instead of being
    // left above the new ones. For three new rows only two are inserted, and numbering starts at
    // 1.
    if (cilj.rowCount() == 2 && cilj.cell(0, 1).isEmpty()) {
        red = 1;
        zadnji = 0;
        cilj.insertRows(cilj.rowCount(), novih - 1);
    } else {
        cilj.insertRows(cilj.rowCount(), novih);
    }
    for (int r = 1; r <= novih; ++r, ++red) {
        // The sheet's own first column is ignored in favour of the running number; the other
        // columns keep their positions.
        cilj.setCell(0, red, QString::number(++zadnji));
        for (int c = 1; c < t.stupaca(); ++c) cilj.setCell(c, red, izvor.cell(c, r));
    }
    cilj.endUpdate();
    // The same rows are not imported twice: "Puni" must run again first.
    uvezi.setEnabled(false);
    // The rows are already in the list, so an error in the totals is reported but does not take
    // them back.
    try {
        stranica_->zbrojevi();
    } catch (const Error& e) {
        return {e.message()};
    }
    return {};
}

void UvozExcela::FormClose() {
    try {
        IniFile ini(DatotekaPostavkiUvoza());
        ini.writeString(kSekcija, kKljuc, kontrole_.get<EditControl>(S("ed_adr_mapa")).text());
        // The folder has to exist before save() writes the file into it.
        paths::napraviMapu(paths::MapaVK());
        ini.save();
    } catch (const Error&) {
        // The folder is only a convenience; the import has been done.
    }
}

void postaviPrikazUvoza(PrikazUvoza p) {
    prikaz() = std::move(p);
}

// The dialog lives only for this call, so the view must not return before the user has finished,
// nor keep the reference afterwards.
void otvoriUvozExcela(StranicaListe* stranica) {
    UvozExcela dijalog(stranica);
    if (prikaz()) prikaz()(dijalog);
    dijalog.FormClose();
}

}  // namespace veltrano::vat

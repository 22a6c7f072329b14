/*
 * Writes a form's control lines followed by the cells of its fixed tables, and reads such a
 * document back all or nothing. Reading runs in two passes: procitaj sorts each line into a
 * control line or a table cell and throws at the first that is neither, and only then does read
 * change the form. Saving and opening go through the same write and read, so both agree on the
 * line format.
 */
#include "common/dokument/fiksna_tablica.h"

#include <QSet>

#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"
#include "platform/text/text.h"

namespace veltrano::dokument {
namespace {

// A whole number from 0 up, as a cell's address is written.
int adresa(const QString& tekst) {
    // Gives -1 for text that is no such number, so "-3", "+3" and "x" fall outside a table whose
    // bounds start at 0.
    bool ok = false;
    const int n = tekst.toInt(&ok);
    return ok && n >= 0 && !tekst.startsWith(u'+') ? n : -1;
}

}  // namespace

DokumentSTablicama::DokumentSTablicama(DocumentLayout raspored, std::vector<FiksnaTablica> tablice)
    : raspored_(std::move(raspored)), tablice_(std::move(tablice)) {}

QStringList DokumentSTablicama::write(const ControlRegistry& registry) const {
    QStringList out = raspored_.write(registry);
    for (const FiksnaTablica& t : tablice_) {
        const auto* g = registry.find<GridControl>(t.ime);
        // A table whose grid the form lacks writes no lines, while procitaj refuses lines that
        // name it.
        if (!g) continue;
        for (int r = t.prviRed; r <= t.zadnjiRed; ++r)
            for (int c = t.prviStupac; c <= t.zadnjiStupac; ++c) {
                QString tekst = g->grid().cell(c, r);
                // A cell must stay on one line, so a line break in its text is saved as spaces and
                // does not come back.
                tekst.replace(u'\r', u' ').replace(u'\n', u' ');
                out << QStringLiteral("%1/%2/%3/%4").arg(t.ime).arg(c).arg(r).arg(tekst);
            }
    }
    return out;
}

std::vector<DokumentSTablicama::Celija> DokumentSTablicama::procitaj(
    const ControlRegistry& registry, const QStringList& lines, const QString& source,
    QStringList& retciPolja) const {
    // Exact names of the family controls: prefix "pdv_14_" with count 3 allows pdv_14_1 to
    // pdv_14_3. Grid parts of the layout add nothing here.
    QSet<QString> polja;
    for (const auto& dio : raspored_.parts())
        if (const auto* f = std::get_if<DocumentLayout::Family>(&dio))
            for (int n = 1; n <= f->count; ++n) polja.insert(f->prefix + QString::number(n));
    const QString sep = separatorRetka(raspored_.style());
    std::vector<Celija> celije;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const auto osteceno = [&](const QString& sto) {
            return Error(QStringLiteral("Dokument \"%1\" je oštećen u %2. retku: %3 Podaci "
                                        "obrasca nisu promijenjeni.")
                             .arg(source, QString::number(i + 1), sto));
        };
        if (line.isEmpty()) continue;
        const QStringList dijelovi = line.split(u'/');
        const FiksnaTablica* tablica = nullptr;
        // Four parts are the least a cell line has; an empty cell "t/0/1/" still splits into four,
        // the last one empty.
        for (const FiksnaTablica& t : tablice_)
            if (dijelovi.size() >= 4 && dijelovi[0] == t.ime) tablica = &t;
        if (tablica) {
            const int c = adresa(dijelovi[1]);
            const int r = adresa(dijelovi[2]);
            auto* g = const_cast<GridControl*>(registry.find<GridControl>(tablica->ime));
            if (!g || !tablica->sadrzi(c, r))
                throw osteceno(
                    QStringLiteral("tablica %1 nema polja u stupcu \"%2\" i retku \"%3\".")
                        .arg(tablica->ime, dijelovi[1], dijelovi[2]));
            // The text is the rest of the line, a "/" in it included.
            celije.push_back({g, c, r, dijelovi.mid(3).join(u'/')});
            continue;
        }
        // The first separator ends the name, so later ones belong to the value.
        const qsizetype at = line.indexOf(sep);
        if (at < 0 || !polja.contains(line.left(at)) || !registry.find(line.left(at)))
            throw osteceno(
                QStringLiteral("redak \"%1\" nije podatak ovog obrasca.").arg(line.left(60)));
        retciPolja << line;
    }
    // The layout checks the values before any cell is handed back, so a bad one also stops read
    // early.
    raspored_.check(registry, retciPolja, source);
    return celije;
}

void DokumentSTablicama::read(ControlRegistry& registry, const QStringList& lines,
                              const QString& source) const {
    QStringList retciPolja;
    const std::vector<Celija> celije = procitaj(registry, lines, source, retciPolja);
    // The cells go in after the layout's read, which empties the layout's own grids first.
    raspored_.read(registry, retciPolja, source);
    for (const Celija& c : celije) c.tablica->grid().setCell(c.stupac, c.red, c.tekst);
}

void DokumentSTablicama::save(const ControlRegistry& registry, const QString& path) const {
    raspored_.saveLines(registry, write(registry), path);
}

void DokumentSTablicama::open(ControlRegistry& registry, const QString& path) const {
    read(registry, text::readCp1250Lines(path), path);
}

void DokumentSTablicama::isprazni(ControlRegistry& registry) const {
    // Clears just the cells within each table's bounds; headings outside them and the family
    // controls keep their contents.
    for (const FiksnaTablica& t : tablice_)
        if (auto* g = registry.find<GridControl>(t.ime))
            for (int r = t.prviRed; r <= t.zadnjiRed; ++r)
                for (int c = t.prviStupac; c <= t.zadnjiStupac; ++c) g->grid().setCell(c, r, {});
}

}  // namespace veltrano::dokument

#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "common/dokument/dokument.h"

namespace veltrano {
class ControlRegistry;
}

namespace veltrano::dokument {

// What stands between a control's name and its value in a line of the style:
// "," "/" or "$X$X$".
QString separatorRetka(LineStyle style);

// A table of fixed lines in a document (a form's sheet whose rows never
// change): every cell of its rows and columns in a GridKosa line
// "name/column/row/text", rows outermost, the empty cells too, and read back
// into the same cell, so that the sheet's line texts stay where they are.
struct FiksnaTablica {
    QString ime;
    int prviRed = 0, zadnjiRed = 0, prviStupac = 0, zadnjiStupac = 0;
    bool sadrzi(int stupac, int red) const {
        return stupac >= prviStupac && stupac <= zadnjiStupac && red >= prviRed && red <= zadnjiRed;
    }
};

// A document of a layout's control lines followed by the cells of its fixed
// tables. Every line must be a line of a control of the layout's families or
// a cell of one of the tables: any other line (a document of another form)
// makes the document damaged.
class DokumentSTablicama {
public:
    DokumentSTablicama(DocumentLayout raspored, std::vector<FiksnaTablica> tablice);

    QStringList write(const ControlRegistry& registry) const;
    // The whole document is checked before anything is applied: a damaged
    // line throws veltrano::Error naming `source` and the line, and the form
    // keeps what it had. The cells take the file's texts; nothing else of
    // the tables changes.
    void read(ControlRegistry& registry, const QStringList& lines, const QString& source) const;
    // Written safely and read back before it replaces the old file.
    void save(const ControlRegistry& registry, const QString& path) const;
    void open(ControlRegistry& registry, const QString& path) const;
    // "Novi": the tables' cells emptied.
    void isprazni(ControlRegistry& registry) const;

    const DocumentLayout& raspored() const { return raspored_; }

private:
    struct Celija {
        GridControl* tablica;
        int stupac, red;
        QString tekst;
    };
    std::vector<Celija> procitaj(const ControlRegistry& registry, const QStringList& lines,
                                 const QString& source, QStringList& retciPolja) const;

    DocumentLayout raspored_;
    std::vector<FiksnaTablica> tablice_;
};

}  // namespace veltrano::dokument

#include "common/ui/ikone_ui.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include "common/ikone.h"
#include "common/paths.h"
#include "common/ui/poruka.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"

namespace veltrano {
namespace {
// One icon per picture for the whole run, shared by every button and menu
// item that shows it: its file is read once, and each size is drawn once,
// when first painted, and kept.
QIcon slika(const QString& datoteka) {
    static QHash<QString, QIcon> ucitane;
    const QString put = putSlike(datoteka);
    if (const auto it = ucitane.constFind(put); it != ucitane.cend()) return *it;
    // A damaged drawing gives an empty icon, and the bitmap is taken instead.
    QIcon ikona;
    if (put.endsWith(QLatin1String(".svg"))) ikona = QIcon(put);
    if (ikona.isNull()) {
        const QString bmp = paths::MapaPrograma() + QStringLiteral("Slike/") + datoteka;
        QPixmap p;
        if (!QFileInfo(bmp).isFile() || !p.load(bmp))
            throw Error(QStringLiteral("Ne mogu učitati sliku \"%1\".").arg(bmp));
        ikona = QIcon(p);
    }
    ucitane.insert(put, ikona);
    return ikona;
}

void primijeni(QWidget* prozor, const Grid& t, int red, VarijantaIkona v) {
    const QString ime = t.cell(ikone::Komponenta, red);
    // A window's own table names components it gives no picture (the frame's
    // hidden tool bar): those keep their look rather than stop the table.
    if (v == VarijantaIkona::D && t.cell(ikone::Ikona, red).isEmpty()) return;
    if (auto* gumb = prozor->findChild<QAbstractButton*>(ime)) {
        gumb->setIcon(slika(t.cell(ikone::Ikona, red)));
        gumb->setToolTip(t.cell(ikone::HintIkona, red));
        if (v == VarijantaIkona::D && !t.cell(5, red).isEmpty()) gumb->setText(t.cell(5, red));
        gumb->update();
        return;
    }
    if (v == VarijantaIkona::C || v == VarijantaIkona::D) return;
    if (auto* stavka = prozor->findChild<QAction*>(ime)) {
        stavka->setIcon(slika(t.cell(ikone::Ikona, red)));
        stavka->setText(t.cell(ikone::HintMenu, red));
        const QString tekst = t.cell(ikone::Kratica, red);
        if (!tekst.isEmpty()) {
            const auto k = procitajKraticu(tekst);
            stavka->setShortcut(k ? uKombinaciju(*k) : QKeySequence());
        }
    }
}
}  // namespace

QKeySequence uKombinaciju(const Kratica& k) {
    if (k.tipka.size() == 1) {
        // A single character is the key of its upper-case code, also for
        // letters outside Latin-1 (Š, Ž, Č) that the notation parser misses.
        Qt::KeyboardModifiers m;
        if (k.ctrl) m |= Qt::ControlModifier;
        if (k.alt) m |= Qt::AltModifier;
        if (k.shift) m |= Qt::ShiftModifier;
        return QKeySequence(
            QKeyCombination(m, static_cast<Qt::Key>(k.tipka[0].toUpper().unicode())));
    }
    QString tekst;
    if (k.ctrl) tekst += QLatin1String("Ctrl+");
    if (k.alt) tekst += QLatin1String("Alt+");
    if (k.shift) tekst += QLatin1String("Shift+");
    return QKeySequence::fromString(tekst + k.tipka, QKeySequence::PortableText);
}

void IkonePostavi3(QWidget* prozor, VarijantaIkona v, const Grid* vlastita) {
    const Grid* t = v == VarijantaIkona::D ? vlastita : tablicaIkona();
    if (!prozor || !t) return;
    for (int red = 1; red < t->rowCount(); ++red) {
        if (t->cell(ikone::Komponenta, red).isEmpty()) break;
        if (v == VarijantaIkona::B) {
            try {
                primijeni(prozor, *t, red, v);
            } catch (const Error& e) {
                prikaziGresku(e, prozor);
            }
        } else {
            primijeni(prozor, *t, red, v);
        }
    }
}

}  // namespace veltrano

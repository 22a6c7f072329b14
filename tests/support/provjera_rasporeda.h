#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace veltrano {
class ProzorObrasca;
}

namespace veltrano::test {

// The layout check of a form window as a user sees it on the screen it
// opened on: the window fits the screen's available area, every visible
// input stands within the width the page shows, every field's label stands
// on the field's row to its left, every visible button lies inside the
// window, a read-only text shows whole, and a field of a form window that
// takes a name (30 characters or more) is wide enough for 30 of them. Each
// finding names the place ("JOPPD / B / 11.-13.5.") and the field.
QStringList provjeriVidljivo(QWidget* prozor, const QString& mjesto);

// Every page of the window, and every tab and panel of each, shown in turn
// and checked; each is also written to `mapaSlika` (when not empty) as a PNG
// named after the window and the page.
QStringList provjeriSveStranice(ProzorObrasca* prozor, const QString& naziv,
                                const QString& mapaSlika);

}  // namespace veltrano::test

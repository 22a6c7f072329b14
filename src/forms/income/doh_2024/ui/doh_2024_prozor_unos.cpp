/*
 * Adds key, scrolling and button behaviour to pages whose views already exist. An event filter on
 * each view sends the Delete key to the motor with the grid, column and row, and the motor's
 * answer decides whether the view still gets the key. pripremiUnos installs these filters, then
 * adjusts the combo boxes, the grid at index 33 and the page of the grid at index 31. Widgets that
 * are not found are skipped.
 */
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/ui/poruka.h"
#include "forms/income/doh_2024/ui/doh_2024_prozor.h"
#include "platform/base/error.h"
#include "platform/grid/ui/sheet_view.h"

namespace veltrano {
namespace {

// The Delete key of one of the return's grids, by the return's own table.
class DeleteDohodak : public QObject {
public:
    // The view is the filter's parent, so the filter is deleted with it. The motor is held by
    // reference and must outlive the filter.
    DeleteDohodak(SheetView* view, doh::Dohodak2024& motor, int grid, QWidget* prozor)
        : QObject(view), view_(view), motor_(motor), grid_(grid), prozor_(prozor) {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* obj, QEvent* event) override {
        // The type test comes first because the cast is valid only for key events.
        if (obj != view_ || event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_Delete)
            return QObject::eventFilter(obj, event);
        // An open editor takes its own keys; the view gets those of a cell.
        const QModelIndex i = view_->currentIndex();
        // False lets the view handle the key itself.
        if (!i.isValid()) return false;
        try {
            return motor_.tipkaDelete(grid_, i.column(), i.row());
        } catch (const Error& e) {
            prikaziGresku(e, prozor_);
            // After an Error the key counts as handled, so the view doesn't act on it as well.
            return true;
        }
    }

private:
    SheetView* view_;
    doh::Dohodak2024& motor_;
    int grid_;
    QWidget* prozor_;
};

}  // namespace

void Tfr_dohodak::pripremiUnos() {
    // The loop index is both the place in pogledi_ and the grid number the motor receives.
    for (int n = 0; n < doh::kBrojGridova; ++n)
        if (SheetView* v = pogledi_[static_cast<size_t>(n)]) new DeleteDohodak(v, *motor_, n, this);

    // The contribution pickers open as wide as their widest item.
    for (const char* ime : {"cb_428_7", "cb_428_9", "cb_428_10", "cb_428_11"})
        if (auto* cb = findChild<QComboBox*>(QString::fromLatin1(ime)); cb && cb->count() > 0)
            SetComboDropDownWidth(cb, 0);

    // Choosing a person scrolls the page to its top.
    if (SheetView* v = pogledi_[33])
        connect(v->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this] { ScrollBox1()->verticalScrollBar()->setValue(0); });

    // The young taxpayers' buttons above 9.6.
    if (SheetView* v = pogledi_[31]) {
        QWidget* stranica = v->parentWidget();
        auto* l = qobject_cast<QVBoxLayout*>(stranica ? stranica->layout() : nullptr);
        if (l) {
            auto* h = new QHBoxLayout;
            const QString savjet = QStringLiteral(
                "Članak 46. stavak 2. Zakona o porezu na dohodak: godišnji porez umanjuje se za "
                "100% osobama do 25 godina života i za 50% osobama od 26 do 30 godina života, u "
                "dijelu poreza na dohodak od nesamostalnog rada (plaće) koji se odnosi na dio "
                "porezne osnovice oporeziv nižom stopom.");
            const struct {
                const char* ime;
                const char* natpis;
                void (doh::Dohodak2024::*radnja)();
            } gumbi[] = {
                {"fcShapeBtn8", "do 25 godina", &doh::Dohodak2024::fcShapeBtn8Click},
                {"fcShapeBtn7", "26-30 godina", &doh::Dohodak2024::fcShapeBtn7Click},
            };
            for (const auto& g : gumbi) {
                auto* b = new QPushButton(QString::fromUtf8(g.natpis), stranica);
                b->setObjectName(QString::fromLatin1(g.ime));
                b->setToolTip(savjet);
                // A copy for the lambda, since the table is local to this block.
                const auto radnja = g.radnja;
                connect(b, &QPushButton::clicked, this, [this, radnja] {
                    try {
                        (motor_.get()->*radnja)();
                    } catch (const Error& e) {
                        prikaziGresku(e, this);
                    }
                });
                h->addWidget(b);
            }
            h->addStretch(1);
            // Inserting at the grid's index pushes the grid down: with the grid at 2, the buttons
            // take 2 and the grid moves to 3.
            l->insertLayout(l->indexOf(v), h);
        }
    }
}

}  // namespace veltrano

#include "platform/grid/ui/sheet_sort.h"

#include <QPointer>

#include "platform/grid/grid_progress.h"
#include "platform/grid/ui/sheet_view.h"

namespace veltrano {

void sortOnTitleRowClick(SheetView* view, int row, std::function<void(int col)> sort) {
    QPointer<SheetView> v = view;
    QObject::connect(view, &QAbstractItemView::clicked, view,
                     [v, row, sort = std::move(sort)](const QModelIndex& i) {
                         if (!v || !v->sheet() || i.row() != row) return;
                         if (sort)
                             sort(i.column());
                         else
                             sortByClick(v->sheet()->grid(), i.column());
                     });
}

}  // namespace veltrano

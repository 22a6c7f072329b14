/*
 * Supplies the callback that fills a working grid through tablice().PuniCsv.
 */
#include "common/tablice/gfi_uvoz.h"
#include "common/tablice/tablice.h"

namespace veltrano {

GfiUvoz::PuniMapu mapeIzArhive() {
    return [](const QString& clan, Grid& grid) { tablice().PuniCsv(clan, grid); };
}

}  // namespace veltrano

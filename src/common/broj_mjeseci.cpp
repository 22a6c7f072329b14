#include "common/broj_mjeseci.h"

namespace veltrano {

int broj_mjeseci(const QDate& od, const QDate& do_) {
    if (!od.isValid() || !do_.isValid()) return 0;
    if (od.year() != do_.year() || do_.month() < od.month()) return 0;
    if (od.day() == 1) return do_.month() - od.month() + 1;
    if (do_.month() > od.month()) return do_.month() - od.month();
    return 1;
}

}  // namespace veltrano

#pragma once

#include <QStringList>

#include "common/dokument/dokument.h"

namespace veltrano::dokument {

// The lines of a document of name/value lines and GridKosa grids (RedakKosa)
// that name a member of its layout exactly, by the text before the line's
// first "/": a family's prefix followed by a number from 1 to its count
// ("ob_12"), or one of its grids; letters compared without case. The line of
// another control that merely contains a family's prefix ("ob_10_dt",
// "cb_ob_50") is passed over.
QStringList TocneLinije(const QStringList& lines, const DocumentLayout& layout);

}  // namespace veltrano::dokument

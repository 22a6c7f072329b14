#pragma once

#include <QString>
#include <QStringList>

namespace veltrano::erv {

// Whether the lines are a holiday list of the year as the download server
// publishes it: at least one line, and every line but empty ones a date of
// that year ("1.5.2024"), a Tab and a name. An error page or a list of
// another year is none.
bool PopisPraznikaIspravan(const QStringList& linije, int godina);

// Fetches the year's holiday list "<year>.txt" from the download server of
// the settings into the records' data folder when a server is set and the
// internet is reachable. The answer is kept only when it is such a list;
// otherwise, and when the download fails, no file is written. True when the
// file was written.
bool PreuzmiPraznike(int godina);

}  // namespace veltrano::erv

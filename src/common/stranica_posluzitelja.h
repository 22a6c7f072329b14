#pragma once

#include <QString>
#include <functional>

// A file of the download server that a form's engine opens, such as the list
// of tax offices behind a page's link. The view layer opens it with the
// desktop's handler, or says where the server is set when none is; tests
// watch it. Without a view nothing opens.
namespace veltrano {

// The file on the server ("Ispostave.pdf") and what the user knows it as
// ("Ispostave"), for the message when no server is set.
using OtvaranjeStranice = std::function<void(const QString& datoteka, const QString& sto)>;
void postaviOtvaranjeStranice(OtvaranjeStranice otvaranje);
void otvoriStranicuPosluzitelja(const QString& datoteka, const QString& sto);

}  // namespace veltrano

#pragma once

#include <QString>

// Dates of the controls written into e-filing documents.
namespace veltrano::xml {

// The date text of control `kontrola` ("dd.MM.yyyy") as the documents write
// it ("yyyy-MM-dd"). An empty text or one that is no date throws
// veltrano::GreskaPolja naming the control.
QString datumPoljaUIso(const QString& tekst, const QString& kontrola);

}  // namespace veltrano::xml

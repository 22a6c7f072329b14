#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

// A date as an accountant types it: day, month and a four-digit year
// separated by dots, with or without leading zeros, a closing dot and
// blanks after the dots ("15.2.2024", "15.02.2024", "15.02.2024.",
// "15. 2. 2024."). Anything else, and a day the calendar lacks, is no date.
namespace veltrano {

std::optional<QDate> CitajDatum(QStringView tekst);
// The date typed in the form the documents keep, "dd.MM.yyyy"; the text
// unchanged when it is no date.
QString DatumUTekst(const QString& tekst);
// The same for a date that must be one: the empty (or blank) text stays
// empty; any other text that is no date throws veltrano::Error with
// PorukaNijeDatum.
QString UpisaniDatum(const QString& tekst);
// "\"1.3.\" nije datum. Upišite dan, mjesec i godinu, npr. 1.3.2024 ili 01.03.2024."
QString PorukaNijeDatum(const QString& tekst);

}  // namespace veltrano

/*
 * Turns typed text into a date with one anchored pattern and writes it back as "dd.MM.yyyy"; the
 * two text functions share that reader and differ in whether text that is no date comes back
 * unchanged or raises an Error.
 */
#include "platform/base/datum_unos.h"

#include <QRegularExpression>

#include "platform/base/error.h"

namespace veltrano {

std::optional<QDate> CitajDatum(QStringView tekst) {
    static const QRegularExpression datum(
        QStringLiteral("\\A([0-9]{1,2})\\. *([0-9]{1,2})\\. *([0-9]{4})\\.?\\z"));
    const QRegularExpressionMatch m = datum.match(tekst.trimmed().toString());
    if (!m.hasMatch()) return std::nullopt;
    // 31.2.2024 fits the pattern, but QDate makes it invalid, so it ends as no date.
    const QDate d(m.capturedView(3).toInt(), m.capturedView(2).toInt(), m.capturedView(1).toInt());
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

QString DatumUTekst(const QString& tekst) {
    const std::optional<QDate> d = CitajDatum(tekst);
    return d ? d->toString(QStringLiteral("dd.MM.yyyy")) : tekst;
}

QString UpisaniDatum(const QString& tekst) {
    // Tested first, because the pattern refuses blank text and the call would throw.
    if (tekst.trimmed().isEmpty()) return QString();
    const std::optional<QDate> d = CitajDatum(tekst);
    if (!d) throw Error(PorukaNijeDatum(tekst));
    return d->toString(QStringLiteral("dd.MM.yyyy"));
}

QString PorukaNijeDatum(const QString& tekst) {
    return QStringLiteral(
               "\"%1\" nije datum. Upišite dan, mjesec i godinu, npr. 1.3.2024 ili "
               "01.03.2024.")
        .arg(tekst);
}

}  // namespace veltrano

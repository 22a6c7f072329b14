/*
 * Keeps the one set of formats in a static made on first use, which formati() exposes read-only.
 * The start-up call replaces that set and returns the machine's separators in the form
 * vratiSeparatore takes. The two date functions read the short format from the set at each call.
 */
#include "platform/base/formati.h"

#include <QLocale>
#include <clocale>

namespace veltrano {
namespace {
Formati& stanje() {
    static Formati f;
    return f;
}
}  // namespace

const Formati& formati() {
    return stanje();
}

Formati postaviHrvatskeFormate() {
    Formati prethodni;
    const QLocale sustav = QLocale::system();
    // [0] needs at least one character, so an empty separator falls back to a fixed one.
    // znakDatuma is not read from the system and keeps its default.
    prethodni.decimalniZnak =
        sustav.decimalPoint().isEmpty() ? QChar(u'.') : sustav.decimalPoint()[0];
    prethodni.znakTisucica =
        sustav.groupSeparator().isEmpty() ? QChar(u',') : sustav.groupSeparator()[0];
    prethodni.kratkiDatum = sustav.dateFormat(QLocale::ShortFormat);

    stanje() = Formati{};
    QLocale hr(QLocale::Croatian, QLocale::Croatia);
    hr.setNumberOptions(QLocale::DefaultNumberOptions);
    QLocale::setDefault(hr);
    // Qt's application object takes the C locale from the environment; the
    // program's own parsers must not see a machine's "." or ",".
    std::setlocale(LC_NUMERIC, "C");
    return prethodni;
}

void vratiSeparatore(const Formati& prethodni) {
    stanje().decimalniZnak = prethodni.decimalniZnak;
    stanje().znakTisucica = prethodni.znakTisucica;
}

QString datumUTekst(const QDate& datum) {
    return datum.isValid() ? datum.toString(formati().kratkiDatum) : QString();
}

QDate tekstUDatum(const QString& tekst) {
    return QDate::fromString(tekst.trimmed(), formati().kratkiDatum);
}

}  // namespace veltrano

/*
 * Formats a double by a printf-like pattern with a decimal comma. formatFloat copies the literal
 * text and works out one item; for "f" and "n" it takes the digits from roundedDecimal, which have
 * a decimal point, exchanges the point for a comma and, for "n", passes the text to grouped. That
 * order matters, since grouped finds the end of the whole part by its comma.
 */
#include "platform/base/float_format.h"

#include <algorithm>
#include <cmath>

#include "platform/base/zaokruzivanje.h"

namespace veltrano {
namespace {

// "1234567,5" -> "1.234.567,5"
QString grouped(const QString& plain) {
    const qsizetype comma = plain.indexOf(u',');
    const qsizetype intEnd = comma < 0 ? plain.size() : comma;
    // The sign stays out of the counting; otherwise "-123456,00" would get a dot right after the
    // minus.
    const qsizetype intStart = plain.startsWith(u'-') ? 1 : 0;
    QString out = plain.left(intStart);
    for (qsizetype i = intStart; i < intEnd; ++i) {
        if (i > intStart && (intEnd - i) % 3 == 0) out += u'.';
        out += plain[i];
    }
    out += plain.mid(intEnd);
    return out;
}

}  // namespace

QString roundedDecimal(double value, int decimals) {
    if (!std::isfinite(value)) return QString::number(value);
    const DecimalniZapis z = zaokruziDecimalno(value, std::clamp(decimals, 0, 18));
    QString out;
    if (z.negativan) out += u'-';
    // znamenke holds the whole digits and the decimals in one run, with no point between them.
    out += QLatin1String(z.znamenke, z.cijelih);
    if (z.decimala > 0) {
        out += u'.';
        out += QLatin1String(z.znamenke + z.cijelih, z.decimala);
    }
    return out;
}

QString formatFloat(double value, const QString& format) {
    QString out;
    bool done = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c != u'%') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        // %[-][width][.precision]type
        qsizetype j = i + 1;
        bool left = false;
        if (j < format.size() && format[j] == u'-') {
            left = true;
            ++j;
        }
        int width = 0;
        while (j < format.size() && format[j].isDigit())
            width = width * 10 + format[j++].digitValue();
        int precision = -1;
        if (j < format.size() && format[j] == u'.') {
            precision = 0;
            ++j;
            while (j < format.size() && format[j].isDigit())
                precision = precision * 10 + format[j++].digitValue();
        }
        const QChar type = j < format.size() ? format[j].toLower() : QChar(u'g');
        i = j;
        // i now stands on the type letter, so a second item is dropped whole.
        if (done) continue;  // one value, one item
        done = true;

        QString item;
        if (type == u'f' || type == u'n') {
            item = roundedDecimal(value, precision < 0 ? 2 : precision).replace(u'.', u',');
            if (type == u'n') item = grouped(item);
        } else {
            item = QString::number(value, 'g', precision <= 0 ? 15 : precision);
            item.replace(u'.', u',').replace(u'e', u'E');
        }
        // The width counts separators too: "%8.2f" of 1234.5 gives seven characters, "1234,50", so
        // one blank goes in front.
        if (item.size() < width) {
            const QString pad(width - item.size(), u' ');
            item = left ? item + pad : pad + item;
        }
        out += item;
    }
    return out;
}

}  // namespace veltrano

/*
 * Turns amounts into texts and texts into amounts for controls and document lines. Display and
 * cent rounding go through zaokruzi(). Reading has three routes: tryParse() for document texts,
 * tryParseTyped() for typed ones and readNumber() for texts with a decimal point. A failed read
 * ends in the one message of notAnAmount().
 */
#include "platform/controls/amounts.h"

#include <charconv>
#include <cmath>

#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/base/zaokruzivanje.h"

namespace veltrano::amounts {
namespace {

// Reads a plain decimal number ("-1234.5", "1e3"); nothing else may follow.
std::optional<long double> readNumber(QString t) {
    // std::from_chars takes no leading plus, so one is dropped; "+-5" keeps its plus and fails.
    if (t.startsWith(u'+') && t.size() > 1 && t[1] != u'-') t.remove(0, 1);
    if (t.isEmpty()) return std::nullopt;
    // Without this check from_chars would also accept "inf" and "nan".
    for (QChar ch : t)
        if (!(ch.isDigit() && ch.unicode() < 128) && ch != u'.' && ch != u'-' && ch != u'e' &&
            ch != u'E' && ch != u'+')
            return std::nullopt;
    const QByteArray b = t.toLatin1();
    long double v = 0;
    const auto r = std::from_chars(b.constData(), b.constData() + b.size(), v);
    // The whole text must be used up: "1-2" stops after the 1 and is refused.
    if (r.ec != std::errc() || r.ptr != b.constData() + b.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

Error notAnAmount(const QString& text) {
    return Error(QStringLiteral("\"%1\" nije ispravan iznos.").arg(text));
}

}  // namespace

// Rounding and display go through the program's one money module.
QString display(long double value) {
    return BrojUIznos(zaokruzi(value, 2));
}

QString pointText(long double value) {
    return BrojUTekstXml(value);
}

long double roundToCents(long double value) {
    return zaokruzi(value, 2);
}

std::optional<long double> tryParse(const QString& text) {
    // The program's one amount reader; only the message of a bad text is ours.
    try {
        // Every veltrano::Error, even the one about the decimal separator, becomes nullopt here.
        return IznosUBroj(text);
    } catch (const Error&) {
        return std::nullopt;
    }
}

long double parse(const QString& text) {
    if (const auto v = tryParse(text)) return *v;
    throw notAnAmount(text);
}

std::optional<long double> tryParseTyped(const QString& text) {
    return CitajUtipkano(text, 2);
}

long double parseTyped(const QString& text) {
    if (const auto v = tryParseTyped(text)) return *v;
    throw notAnAmount(text);
}

long double parsePoint(const QString& text) {
    QString t = text;
    t.remove(u' ');
    if (t.isEmpty()) return 0;
    if (const auto v = readNumber(t)) return *v;
    throw notAnAmount(text);
}

}  // namespace veltrano::amounts

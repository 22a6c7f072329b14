#include "common/xml/xml_iznos.h"

#include "platform/base/error.h"

namespace veltrano::xml {
namespace {

// Adds one to a string of decimal digits.
QString increment(QString digits) {
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return u'1' + digits;
}

bool allDigits(const QString& s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace

QString xmlIznos(const QString& tekst) {
    QString t = tekst;
    t.remove(QStringLiteral("kn"));
    t.remove(u' ');
    t.remove(QChar(0x00A0));
    if (t.isEmpty()) return QStringLiteral("0.00");

    const auto bad = [&] { return Error(QStringLiteral("\"%1\" nije dobar iznos.").arg(tekst)); };
    bool negative = false;
    if (t.startsWith(u'-')) {
        negative = true;
        t.remove(0, 1);
    }
    t.remove(u'.');
    const qsizetype comma = t.indexOf(u',');
    QString whole = comma < 0 ? t : t.left(comma);
    QString cents = comma < 0 ? QString() : t.mid(comma + 1);
    if ((whole.isEmpty() && cents.isEmpty()) || !allDigits(whole) || !allDigits(cents)) throw bad();

    if (whole.isEmpty()) whole = QStringLiteral("0");
    if (cents.size() > 2) {
        const bool up = cents[2] >= u'5';
        cents.truncate(2);
        if (up) {
            const QString sum = increment(whole + cents);
            whole = sum.left(sum.size() - 2);
            cents = sum.right(2);
        }
    }
    cents = cents.leftJustified(2, u'0');
    while (whole.size() > 1 && whole.startsWith(u'0')) whole.remove(0, 1);
    if (whole == u"0" && cents == u"00") negative = false;
    return (negative ? QStringLiteral("-") : QString()) + whole + u'.' + cents;
}

}  // namespace veltrano::xml

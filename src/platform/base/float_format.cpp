#include "platform/base/float_format.h"

#include <array>
#include <charconv>
#include <cmath>

namespace veltrano {
namespace {

// "1234567,5" -> "1.234.567,5"
QString grouped(const QString& plain) {
    const qsizetype comma = plain.indexOf(u',');
    const qsizetype intEnd = comma < 0 ? plain.size() : comma;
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
    decimals = std::max(decimals, 0);
    std::array<char, 400> buf{};
    const auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed);
    std::string text(buf.data(), res.ptr);

    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.erase(0, 1);
    const auto point = text.find('.');
    std::string intPart = point == std::string::npos ? text : text.substr(0, point);
    std::string frac = point == std::string::npos ? std::string() : text.substr(point + 1);

    const bool roundUp = frac.size() > static_cast<size_t>(decimals) && frac[decimals] >= '5';
    frac.resize(decimals, '0');
    std::string digits = intPart + frac;
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0)
            ++digits[i];
        else
            digits.insert(digits.begin(), '1');
    }
    const size_t intLen = digits.size() - decimals;
    std::string out = digits.substr(0, intLen);
    if (decimals > 0) out += '.' + digits.substr(intLen);
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (negative && !zero) out.insert(out.begin(), '-');
    return QString::fromLatin1(out);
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
        if (item.size() < width) {
            const QString pad(width - item.size(), u' ');
            item = left ? item + pad : pad + item;
        }
        out += item;
    }
    return out;
}

}  // namespace veltrano

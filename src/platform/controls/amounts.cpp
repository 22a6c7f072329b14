#include "platform/controls/amounts.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/base/error.h"

namespace veltrano::amounts {
namespace {

// A value rounded to cents: its sign and its digits with two decimals, at
// least three of them ("005" for 0.05).
struct Cents {
    bool negative = false;
    std::string digits;
};

Cents toCents(long double value) {
    if (!std::isfinite(value)) throw Error(QStringLiteral("Iznos nije konačan broj."));
    // The shortest text that reads back as the same value: 2.675 stays
    // "2.675", so the half is seen where the user wrote it. A value that came
    // from a double (a grid cell read as a number) is written as that double.
    std::array<char, 6000> buf;
    const double asDouble = static_cast<double>(value);
    const auto r =
        static_cast<long double>(asDouble) == value
            ? std::to_chars(buf.data(), buf.data() + buf.size(), asDouble, std::chars_format::fixed)
            : std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed);
    if (r.ec != std::errc()) throw Error(QStringLiteral("Iznos je prevelik."));
    std::string s(buf.data(), r.ptr);
    Cents c;
    if (!s.empty() && s[0] == '-') {
        c.negative = true;
        s.erase(0, 1);
    }
    const auto dot = s.find('.');
    std::string whole = dot == std::string::npos ? s : s.substr(0, dot);
    std::string frac = dot == std::string::npos ? std::string() : s.substr(dot + 1);
    frac.resize(std::max<size_t>(frac.size(), 3), '0');
    c.digits = whole + frac.substr(0, 2);
    if (frac[2] >= '5') {
        int i = static_cast<int>(c.digits.size()) - 1;
        while (i >= 0 && c.digits[i] == '9') c.digits[i--] = '0';
        if (i >= 0)
            ++c.digits[i];
        else
            c.digits.insert(c.digits.begin(), '1');
    }
    const auto firstNonZero = c.digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        c.negative = false;
        c.digits = "000";
    } else {
        c.digits.erase(0, std::min(firstNonZero, c.digits.size() - 3));
    }
    if (c.digits.size() < 3) c.digits.insert(0, 3 - c.digits.size(), '0');
    return c;
}

// Reads a plain decimal number ("-1234.5", "1e3"); nothing else may follow.
std::optional<long double> readNumber(QString t) {
    if (t.startsWith(u'+') && t.size() > 1 && t[1] != u'-') t.remove(0, 1);
    if (t.isEmpty()) return std::nullopt;
    for (QChar ch : t)
        if (!(ch.isDigit() && ch.unicode() < 128) && ch != u'.' && ch != u'-' && ch != u'e' &&
            ch != u'E' && ch != u'+')
            return std::nullopt;
    const QByteArray b = t.toLatin1();
    long double v = 0;
    const auto r = std::from_chars(b.constData(), b.constData() + b.size(), v);
    if (r.ec != std::errc() || r.ptr != b.constData() + b.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

Error notAnAmount(const QString& text) {
    return Error(QStringLiteral("\"%1\" nije ispravan iznos.").arg(text));
}

}  // namespace

QString display(long double value) {
    if (value == 0) return QStringLiteral("0,00");
    const Cents c = toCents(value);
    const std::string whole = c.digits.substr(0, c.digits.size() - 2);
    QString out;
    if (c.negative) out += u'-';
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) out += u'.';
        out += QChar(whole[i]);
    }
    out += u',';
    out += QLatin1String(c.digits.data() + c.digits.size() - 2, 2);
    return out;
}

QString pointText(long double value) {
    const Cents c = toCents(value);
    const size_t w = c.digits.size() - 2;
    return QString::fromLatin1((c.negative ? "-" : "") + c.digits.substr(0, w) + "." +
                               c.digits.substr(w));
}

long double roundToCents(long double value) {
    return *readNumber(pointText(value));
}

std::optional<long double> tryParse(const QString& text) {
    if (text.isEmpty() || text == u"0,00" || text == u"0") return 0.0L;
    QString t = text;
    t.remove(QStringLiteral(" kn"));
    t.remove(QStringLiteral("kn"));
    t.remove(u' ');
    t.remove(u'.');
    t.replace(u',', u'.');
    return readNumber(t);
}

long double parse(const QString& text) {
    if (const auto v = tryParse(text)) return *v;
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

/*
 * Turns cell texts into numbers and dates and tests them against filter patterns. The MatchPattern
 * constructor parses a pattern once into parts, with comparison values already converted;
 * matches() then puts a cell through partMatches() for the parts and joins the answers from left
 * to right. Comparing parts read the cell with cellNumber() or cellDate(), the others go to
 * wildcardMatch(). cellFloat() stands apart with looser rules of its own, and literalPattern()
 * prepares plain text so that the constructor neither cuts nor trims it.
 */
#include "platform/grid/grid_match.h"

#include <charconv>
#include <string>

namespace veltrano {
namespace {

// ASCII digits only: QChar::isDigit would also take digits of other scripts, which cellNumber()
// and cellFloat() could not narrow to char.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Parses "[-]digits[.digits]" in Latin-1 as a double; the whole text must be used.
std::optional<double> parsePlain(const std::string& s) {
    if (s.empty()) return std::nullopt;
    double v = 0;
    // from_chars ignores the locale and stops at the first character it cannot use, so "1.2.3"
    // leaves ptr short of the end and is refused; a value out of range sets ec. It takes no
    // leading "+", so the callers drop that sign.
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

int compareValues(auto a, auto b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool isOperator(QChar c) {
    return c == u'&' || c == u';' || c == u'^';
}

}  // namespace

std::optional<double> cellNumber(QStringView text) {
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    std::string s;
    s.reserve(n + 1);
    if (i < n && (t[i] == u'-' || t[i] == u'+')) {
        if (t[i] == u'-') s += '-';
        ++i;
    }
    qsizetype lead = 0;
    while (i < n && isDigit(t[i])) {
        s += char(t[i++].unicode());
        ++lead;
    }
    qsizetype digits = lead;
    if (i < n && t[i] == u'.') {
        // Thousands groups: one to three digits, then "." and exactly three.
        if (lead < 1 || lead > 3) return std::nullopt;
        // Each pass takes one group: "1.234.567" appends 234, then 567. "1.2345" fails on its
        // fourth digit, and "01.05.2024" fails because only two digits follow the first dot.
        while (i < n && t[i] == u'.') {
            ++i;
            for (int k = 0; k < 3; ++k, ++i) {
                if (i >= n || !isDigit(t[i])) return std::nullopt;
                s += char(t[i].unicode());
            }
            digits += 3;
            if (i < n && isDigit(t[i])) return std::nullopt;
        }
    }
    if (i < n && t[i] == u',') {
        ++i;
        s += '.';
        while (i < n && isDigit(t[i])) {
            s += char(t[i++].unicode());
            ++digits;
        }
    }
    // Leftover text or a lack of digits fails, so "-" and "," are no numbers, while "5," and ",5"
    // pass as 5 and 0.5.
    if (i != n || digits == 0) return std::nullopt;
    return parsePlain(s);
}

std::optional<QDate> cellDate(QStringView text) {
    const QStringView t = text.trimmed();
    int parts[3] = {0, 0, 0};
    int lengths[3] = {0, 0, 0};
    int p = 0;
    // p counts the dots and selects day, month or year. The length is checked at every digit, so a
    // long run of digits is refused before the int can overflow.
    for (QChar c : t) {
        if (c == u'.') {
            if (++p > 2) return std::nullopt;
        } else if (isDigit(c)) {
            parts[p] = parts[p] * 10 + c.digitValue();
            if (++lengths[p] > 4) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (p != 2 || lengths[0] < 1 || lengths[0] > 2 || lengths[1] < 1 || lengths[1] > 2 ||
        lengths[2] != 4)
        return std::nullopt;
    // QDate knows the calendar: "31.02.2024" passes the length checks but still gives nothing.
    const QDate d(parts[2], parts[1], parts[0]);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// Strips the text down and then parses it: "(1.234,50 kn)" loses its parentheses, which set the
// negative flag, then the tail after the last digit, then the dot, and gives -1234.5. When the
// result is false, value is left untouched.
bool cellFloat(const QString& text, double& value) {
    QStringView t = QStringView(text).trimmed();
    if (t.isEmpty()) {
        value = 0;
        return true;
    }
    bool negative = false;
    if (t.size() >= 2 && t.front() == u'(' && t.back() == u')') {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    auto numeric = [](QChar c) { return isDigit(c) || c == u','; };
    qsizetype b = 0, e = t.size();
    while (b < e && !numeric(t[b]) && t[b] != u'-' && t[b] != u'+') ++b;
    while (e > b && !numeric(t[e - 1])) --e;
    std::string s;
    s.reserve(e - b);
    // Dots are skipped without checking the groups, so "1.2" reads as 12 here, while cellNumber()
    // refuses it. A sign counts only in first place, so "5-3" fails.
    for (qsizetype i = b; i < e; ++i) {
        const QChar c = t[i];
        if (c == u'.') continue;
        if (c == u',') {
            s += '.';
        } else if (isDigit(c) || ((c == u'-' || c == u'+') && i == b)) {
            if (c != u'+') s += char(c.unicode());
        } else {
            return false;
        }
    }
    const auto v = parsePlain(s);
    if (!v) return false;
    value = negative ? -*v : *v;
    return true;
}

bool wildcardMatch(QStringView text, QStringView pattern, bool caseSensitive) {
    auto same = [caseSensitive](QChar a, QChar b) {
        return a == b || (!caseSensitive && a.toUpper() == b.toUpper());
    };
    // star is the last "*" met and mark the text position from which the pattern after it is being
    // tried. On a mismatch that "*" swallows one more character and the rest is tried again:
    // "a*bd" on "abcbd" fails at "c", moves mark on to the second "b" and matches. Going back to
    // the last "*" is enough, so no recursion is needed.
    qsizetype t = 0, p = 0, star = -1, mark = 0;
    const qsizetype n = text.size(), m = pattern.size();
    while (t < n) {
        if (p < m && pattern[p] != u'*' && (pattern[p] == u'?' || same(pattern[p], text[t]))) {
            ++p;
            ++t;
        } else if (p < m && pattern[p] == u'*') {
            star = p++;
            mark = t;
        } else if (star >= 0) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < m && pattern[p] == u'*') ++p;
    return p == m;
}

MatchPattern::MatchPattern(const QString& pattern, bool caseSensitive)
    : caseSensitive_(caseSensitive) {
    const QString p = pattern.trimmed();
    // Blanks next to the joining signs do not count.
    QString q;
    q.reserve(p.size());
    // Drops a run of blanks that touches a joining sign on either side and keeps other runs whole:
    // "a b & c" becomes "a b&c".
    for (qsizetype i = 0; i < p.size(); ++i) {
        if (p[i] == u' ') {
            qsizetype j = i;
            while (j < p.size() && p[j] == u' ') ++j;
            const bool nextToOperator =
                (!q.isEmpty() && isOperator(q.back())) || (j < p.size() && isOperator(p[j]));
            if (!nextToOperator) q += p.mid(i, j - i);
            i = j - 1;
            continue;
        }
        q += p[i];
    }

    bool orNext = false;
    qsizetype start = 0;
    // The end of the text closes a part just as a sign does, so there is at least one part. An
    // empty pattern gives a single empty wildcard part, which matches only an empty cell.
    for (qsizetype i = 0; i <= q.size(); ++i) {
        if (i < q.size() && !isOperator(q[i])) continue;
        QString s = q.mid(start, i - start);
        Part part;
        part.orWithPrevious = orNext;
        if (s.startsWith(u'!')) {
            part.negate = true;
            s.remove(0, 1);
        }
        int sign = 0;
        // The two-character signs are tested first, since ">=5" also begins with ">" and would
        // otherwise be compared with "=5".
        if (s.startsWith(QLatin1String(">="))) {
            part.kind = Kind::GreaterEqual, sign = 2;
        } else if (s.startsWith(QLatin1String("<="))) {
            part.kind = Kind::LessEqual, sign = 2;
        } else if (s.startsWith(u'>')) {
            part.kind = Kind::Greater, sign = 1;
        } else if (s.startsWith(u'<')) {
            part.kind = Kind::Less, sign = 1;
        }
        if (sign > 0) {
            s.remove(0, sign);
            // The value runs up to a blank, "|" or the end.
            qsizetype end = 0;
            while (end < s.size() && s[end] != u' ' && s[end] != u'|') ++end;
            s.truncate(end);
            part.number = cellNumber(s);
            part.date = cellDate(s);
        }
        part.text = caseSensitive ? s : s.toUpper();
        parts_.push_back(std::move(part));
        // The sign that closes this part decides how the next one is joined to it.
        if (i < q.size()) orNext = q[i] != u'&';
        start = i + 1;
    }
}

bool MatchPattern::partMatches(const Part& part, const QString& cell) const {
    bool result;
    if (part.kind == Kind::Wildcard) {
        result = wildcardMatch(cell, part.text, caseSensitive_);
    } else {
        int cmp;
        std::optional<double> n;
        std::optional<QDate> d;
        // Numbers are compared only when both sides are numbers: ">100" accepts "1.050,00" as
        // 1050, though as text it sorts below "100". An empty cell is no number, so it falls
        // through to the text comparison and sorts before any value.
        if (part.number && (n = cellNumber(cell))) {
            cmp = compareValues(*n, *part.number);
        } else if (part.date && (d = cellDate(cell))) {
            cmp = compareValues(*d, *part.date);
        } else {
            cmp = QString::compare(caseSensitive_ ? cell : cell.toUpper(), part.text);
        }
        switch (part.kind) {
            case Kind::Less:
                result = cmp < 0;
                break;
            case Kind::LessEqual:
                result = cmp <= 0;
                break;
            case Kind::Greater:
                result = cmp > 0;
                break;
            default:
                result = cmp >= 0;
                break;
        }
    }
    // Inequality of two booleans flips the result when the part is negated.
    return result != part.negate;
}

// "&" does not bind tighter than ";": "a;b&c" means (a or b) and c. Parts that can no longer
// change the result are not evaluated.
bool MatchPattern::matches(const QString& cell) const {
    bool result = false;
    for (size_t i = 0; i < parts_.size(); ++i) {
        const Part& p = parts_[i];
        if (i == 0)
            result = partMatches(p, cell);
        else if (p.orWithPrevious)
            result = result || partMatches(p, cell);
        else
            result = result && partMatches(p, cell);
    }
    return result;
}

QString literalPattern(const QString& text) {
    static const QString kZnakovi = QStringLiteral("&;^!<>=*?");
    QString p = text;
    // Each sign is replaced one for one, so the length a cell must have stays the same; "A&B"
    // becomes "A?B", which also matches "AxB".
    for (QChar& c : p)
        if (kZnakovi.contains(c)) c = u'?';
    // Blanks at the ends would be trimmed by the MatchPattern constructor, so they become "?" too.
    // Blanks inside can stay, as no joining sign is left beside them.
    for (qsizetype i = 0; i < p.size() && p[i].isSpace(); ++i) p[i] = u'?';
    for (qsizetype i = p.size() - 1; i >= 0 && p[i].isSpace(); --i) p[i] = u'?';
    return p;
}

}  // namespace veltrano

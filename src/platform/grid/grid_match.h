#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace veltrano {

// The number a cell text stands for when cells are compared or sorted: an
// optional sign, digits with "." between groups of three or without grouping,
// and an optional decimal comma ("1.234,56", "-12", "0,5"). Blanks around are
// ignored. A date such as 01.05.2024 is not a number.
std::optional<double> cellNumber(QStringView text);

// A date in the short date format "dd.MM.yyyy" (day and month may have one digit).
std::optional<QDate> cellDate(QStringView text);

// The grids' own float conversion: an empty text is 0; "." between thousands
// and characters around the number are dropped; a text in parentheses is
// negative. False when what is left is no number.
bool cellFloat(const QString& text, double& value);

// The whole text against a pattern in which "*" stands for any run of
// characters (also none) and "?" for exactly one.
bool wildcardMatch(QStringView text, QStringView pattern, bool caseSensitive);

// The match syntax of the grids' filter conditions, pattern finds and look-ups:
// the pattern is trimmed and cut at "&" (and), ";" and "^" (or), evaluated left
// to right; a part beginning with ">", ">=", "<" or "<=" compares the cell with
// the value after the sign as numbers, else as dates, else as texts; any other
// part matches the whole cell with "*" and "?"; a leading "!" negates a part.
// Case is ignored unless asked (both sides are compared in upper case).
class MatchPattern {
public:
    explicit MatchPattern(const QString& pattern, bool caseSensitive = false);
    bool matches(const QString& cell) const;

private:
    enum class Kind { Wildcard, Less, LessEqual, Greater, GreaterEqual };
    struct Part {
        Kind kind = Kind::Wildcard;
        bool negate = false;
        bool orWithPrevious = false;
        QString text;  // upper case unless case-sensitive
        std::optional<double> number;
        std::optional<QDate> date;
    };
    bool partMatches(const Part& part, const QString& cell) const;

    std::vector<Part> parts_;
    bool caseSensitive_;
};

// A pattern that matches the text as a whole and nothing but it, up to the
// characters the syntax reads as signs ("&", ";", "^", "!", "<", ">", "=",
// "*", "?") and blanks at either end: each stands as "?", which matches any
// one character and so itself.
QString literalPattern(const QString& text);

inline bool matchesPattern(const QString& cell, const QString& pattern,
                           bool caseSensitive = false) {
    return MatchPattern(pattern, caseSensitive).matches(cell);
}

}  // namespace veltrano

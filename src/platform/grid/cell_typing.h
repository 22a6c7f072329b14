#pragma once

#include <QString>
#include <vector>

namespace veltrano {

struct CellFormat;

// How far a text typed into an editor goes: refused as it is typed, not yet
// whole (a mask with places still to fill), or a text the cell may take.
enum class TypedState { Invalid, Intermediate, Acceptable };

// An input mask in the notation the forms' tables use ("00000000000" for an
// OIB, "!0000" for a code, "+9999999999999" for a telephone):
//   0 a digit that must be typed, 9 a digit that may be left out,
//   # a digit or sign that may be left out, L (l) a letter that must (may)
//   be typed, A (a) a letter or digit, C (c) any character;
//   > turns the letters after it into capitals, < into small letters, <> stops;
//   ! and everything from the first ";" on do not bind the typing;
//   \ takes the next character as it is; any other character is a fixed
//   character of the text ("+", "-", "/"), written in as the user types past it.
class InputMask {
public:
    explicit InputMask(const QString& mask);

    const QString& mask() const { return mask_; }
    // Puts the fixed characters into a typed text as it is typed and the
    // letters into the mask's case. Invalid when a character does not fit its
    // place or the text is longer than the mask; Intermediate while a place
    // that must be filled is empty. The empty text, and a text of fixed
    // characters only (which `value` makes empty), is Acceptable.
    TypedState check(QString& text) const;
    // The text a finished edit leaves in the cell: empty when only fixed
    // characters were typed.
    QString value(const QString& text) const;

private:
    enum class Case { Keep, Upper, Lower };
    struct Place {
        bool fixed = false;
        QChar ch;  // the fixed character, or the kind of place
        bool required = false;
        Case letterCase = Case::Keep;
    };
    static bool fits(const Place& p, QChar c);

    QString mask_;
    std::vector<Place> places_;
};

// What a cell's editor makes of the text typed so far: the capitals editor
// writes capitals, the number, digits, date and time editors keep to their
// characters, an input mask puts in its fixed characters, and no text is
// longer than the cell's maximum length. Invalid when the editor refuses the
// text; Intermediate while a mask is not filled.
TypedState shapeTyped(const CellFormat& format, QString& text);

// Whether the cell's editor shapes what is typed beyond a plain text's
// length: the capitals editor, an input mask.
bool shapesTyping(const CellFormat& format);

// The decimals of a cell of the float editor: those of its display format
// ("%.3n": 3), else two; -1 for a cell of any other editor.
int cellDecimals(const CellFormat& format);

// A number typed into a cell of `decimals` decimals, read by the money
// module's reader of typed numbers, as the cell keeps it: in the Croatian
// style ("320.50" gives "320,50", "1,234.5" gives "1.234,5"). The empty text
// and a lone "-" (nothing to declare) stay. Throws veltrano::Error with a
// Croatian message for a text that is not a number.
QString typedNumberCell(const QString& typed, int decimals);

// A time of day typed into a time cell, as the cell keeps it: "H:mm" from
// "8:30", "08:30", "8.30" or "8,30", and "8:00" from "8". The empty text
// stays. Hours run 0 to 23, minutes 0 to 59; anything else throws
// veltrano::Error with a Croatian message.
QString typedTimeCell(const QString& typed);

}  // namespace veltrano

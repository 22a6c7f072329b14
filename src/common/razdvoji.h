#pragma once

#include <QString>
#include <QStringList>

// Splitting texts: the lines of document files and typed lists.
namespace veltrano {

// The pieces of the text between the occurrences of the delimiter text, empty
// pieces included: n delimiters give n + 1 pieces, the empty text one empty
// piece. The second form adds the pieces to the given list.
QStringList Razdvoji(const QString& tekst, const QString& granica);
QStringList& Razdvoji(const QString& tekst, const QString& granica, QStringList& lista);

// Clears the list and fills it as a comma text: the delimiter (letters
// compared without case) stands for a comma, blanks separate pieces as well,
// double quotation marks group a piece, and a final comma adds no piece
// ("1. 2. 2012" with "." gives 1, 2 and 2012; "1..2" gives 1, an empty piece
// and 2).
void RazdvojiUListu(const QString& granica, const QString& tekst, QStringList& lista);

// From the 1-based position, skips delimiters and returns the piece up to the
// next delimiter; the position moves just past that delimiter (past the end
// when there is none). At the end the piece is empty.
QString SljedeciDio(const QString& tekst, QChar granica, qsizetype& pozicija);

// Adds the pieces of the text to the list (not cleared): runs of delimiters
// count as one and leading ones are skipped; a text ending in two or more
// delimiters adds one final empty piece ("a//b/" gives a and b; "a//" gives a
// and an empty piece).
void RazdvojiZnakom(const QString& tekst, QChar granica, QStringList& lista);

// The text before the first ",", empty without a comma; and the text after it,
// the whole text without a comma. They read the "name,value" lines of the
// document files.
QString DioPrijeZareza(const QString& tekst);
QString DioIzaZareza(const QString& tekst);
inline QString DioPrijeZareza2(const QString& tekst) {
    return DioPrijeZareza(tekst);
}
inline QString DioIzaZareza2(const QString& tekst) {
    return DioIzaZareza(tekst);
}

}  // namespace veltrano

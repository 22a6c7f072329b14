#pragma once

class QDateTimeEdit;

namespace veltrano {

// Lets a date editor take a date typed as people write it, "05.03.2024" or
// "5.3.2024". Qt's editor moves on to the month by itself once the day can
// take no further digit, and then treats the dot typed next as "skip to the
// year", so "05.03.2024" would leave the month behind. The dot right after
// such a move is swallowed; a dot typed anywhere else moves on as before.
void datumPrimaTockeKaoUpis(QDateTimeEdit* editor);

}  // namespace veltrano

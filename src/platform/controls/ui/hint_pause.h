#pragma once

#include <QString>

class QWidget;

namespace veltrano {

// How long a hint stays on the screen once shown. The program's windows keep
// a hint up for a while per character, so that a hint of several lines stays
// until it is read; a few windows keep every hint for a fixed time instead.
struct HintPause {
    int perCharacterMs = 500;
    int fixedMs = 0;  // when above 0, every hint stays this long whatever its length
};

// The pause of that hint under the rule, in milliseconds (at least 1).
int hintPauseMs(const QString& hint, HintPause rule = {});

// Shows every widget's own hint for the pause of its window's rule (500 ms a
// character unless the window sets another), program-wide. A widget given a
// hint time of its own keeps it. Call once, after the application exists.
void installHintPause();

// The rule of that window and everything in it.
void setHintPause(QWidget* window, HintPause rule);
// The rule a widget's hints follow: its window's, or the program's.
HintPause hintPauseOf(const QWidget* widget);

}  // namespace veltrano

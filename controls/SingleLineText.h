#pragma once

#include <QString>

namespace controls {

// What a single-line edit field of the desktop takes of a pasted or dropped text: the part up
// to its first line break (CR, LF, or Unicode's line or paragraph separator), so that a line
// copied with its break pastes as the line alone.
QString FirstLine(const QString &text);

// The run of characters that a double click at a caret position (0 to the text's length)
// selects: the characters between blanks around it, so that "-273,15" or "1E308" is one run.
// Where the position stands in blanks only, the blanks around it.
struct TextRun {
    qsizetype start = 0;
    qsizetype length = 0;
};
TextRun RunAt(const QString &text, qsizetype position);

} // namespace controls

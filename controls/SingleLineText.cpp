#include "SingleLineText.h"

#include <algorithm>

namespace controls {

QString FirstLine(const QString &text)
{
    const auto lineBreak = std::find_if(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
    return text.first(lineBreak - text.cbegin());
}

TextRun RunAt(const QString &text, qsizetype position)
{
    position = std::clamp<qsizetype>(position, 0, text.size());
    // The character after the position, unless the one before it belongs to a run and this
    // one does not: a click just behind the last character of a number takes the number.
    qsizetype at = position;
    if (at == text.size() || (at > 0 && text[at].isSpace() && !text[at - 1].isSpace()))
        --at;
    if (at < 0)
        return {};
    const bool blank = text[at].isSpace();
    qsizetype start = at;
    qsizetype end = at + 1;
    while (start > 0 && text[start - 1].isSpace() == blank)
        --start;
    while (end < text.size() && text[end].isSpace() == blank)
        ++end;
    return {start, end - start};
}

} // namespace controls

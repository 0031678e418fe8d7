#include "AcceleratorMarks.h"

#include <QString>

namespace controls {

QString WithoutAcceleratorMarks(const QString &caption)
{
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A mark stands for the character after it, which is kept, even a second "&".
        if (caption[i] == u'&' && ++i == caption.size())
            break;
        text.append(caption[i]);
    }
    return text;
}

} // namespace controls

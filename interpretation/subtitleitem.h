#pragma once

#include <QRect>
#include <QString>

// One subtitle entry: an optional source line above its translation. The
// rectangles are in the canvas's coordinates; srcRect stays empty while source
// lines are hidden.
struct SubtitleItem
{
    QString src;
    QRect srcRect;
    QString dst;
    QRect dstRect;
    QRect itemRect;
};

#pragma once

#include "fadingtoast.h"

// The screen capture's "Already copied" notice: lives 3 s, then hides; it has
// no pointer handling.
class CTCopyTip : public FadingToast
{
    Q_OBJECT

public:
    explicit CTCopyTip(QWidget *parent = nullptr);
};

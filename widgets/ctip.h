#pragma once

#include "fadingtoast.h"

// An error toast owned and reused by its window: lives 5 s, then hides; a click
// on its cross hides it at once. Each new showing fades from full opacity.
class CTip : public FadingToast
{
    Q_OBJECT

public:
    explicit CTip(QWidget *parent = nullptr);
};

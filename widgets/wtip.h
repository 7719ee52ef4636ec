#pragma once

#include "fadingtoast.h"

// A message toast: lives 10 s, then closes and deletes itself; a click on its
// cross ends it at once. Create one per message and keep no pointer to it.
class WTip : public FadingToast
{
    Q_OBJECT

public:
    explicit WTip(QWidget *parent = nullptr);

    // A toast centred over parent's window (the screen when it is hidden); an
    // empty text shows the server-abnormal text. GUI thread only.
    static void showMessage(QWidget *parent, const QString &text);
};

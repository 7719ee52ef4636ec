#include "wtip.h"

WTip::WTip(QWidget *parent)
    : FadingToast(parent, 10, Ending::DeleteSelf, true)
{
}

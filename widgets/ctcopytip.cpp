/*
 * Leaves all behaviour to FadingToast and only picks its constructor arguments.
 */
#include "ctcopytip.h"

CTCopyTip::CTCopyTip(QWidget *parent)
    : FadingToast(parent, 3, Ending::Hide, false)
{
}

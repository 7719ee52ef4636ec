/*
 * Leaves all behaviour to FadingToast and only picks its constructor arguments.
 */
#include "ctip.h"

CTip::CTip(QWidget *parent)
    : FadingToast(parent, 5, Ending::Hide, true)
{
}

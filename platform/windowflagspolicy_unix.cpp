#include "windowflagspolicy.h"

Qt::WindowFlags WindowFlagsPolicy::frameless()
{
    return Qt::FramelessWindowHint;
}

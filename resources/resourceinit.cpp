/*
 * Makes Qt register the vornelle resources; the macro used must stay outside any namespace.
 */
#include "resourceinit.h"

#include <QtGlobal>

void initVornelleResources()
{
    Q_INIT_RESOURCE(vornelle);
}

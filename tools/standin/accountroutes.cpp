#include "standinroutes.h"

#include "standinserver.h"

void registerAccountRoutes(StandinServer &)
{
}

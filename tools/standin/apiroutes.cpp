#include "standinroutes.h"

#include "standinserver.h"

void registerApiRoutes(StandinServer &)
{
}

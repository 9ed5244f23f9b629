/*
 * Hands out the simulated board's event socket, which the caller closes.
 */
#include "nxuevent.h"

#include "nxsimuevents.h"

int NxUevent::openSocket()
{
    return NxSim::Uevents::open();
}

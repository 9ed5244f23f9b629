/*
 * Holds the state texts in the order of NxTcpIpState::Value.
 */
#include "boardmanager/Network/nxtcpipstate.h"

const char* const NxTcpIpState::tpc_i_tcpIpState[NxTcpIpState::COUNT] = {
    "idle", "failure", "association", "configuration", "ready", "disconnect", "online",
};

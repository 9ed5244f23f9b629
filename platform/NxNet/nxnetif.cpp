/*
 * Copies the simulated board's interface list in its order, turning each state word into flags:
 * "running" sets both, "up" sets only up.
 */
#include "nxnetif.h"

#include "nxsimnet.h"

namespace NxNet {

std::vector<NxNetInterface> interfaces()
{
    std::vector<NxNetInterface> result;
    for (const NxSim::NetInterface& itf : NxSim::Net::list()) {
        NxNetInterface out;
        out.name = itf.name;
        out.hardwareAddress = itf.mac;
        out.running = itf.state == "running";
        out.up = out.running || itf.state == "up";
        result.push_back(out);
    }
    return result;
}

} // namespace NxNet

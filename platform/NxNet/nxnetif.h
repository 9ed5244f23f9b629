#pragma once

#include <string>
#include <vector>

// One network interface of the operating system.
struct NxNetInterface {
    std::string name;
    std::string hardwareAddress; // "AA:BB:CC:DD:EE:FF"
    bool up = false;
    bool running = false; // up with a link
};

namespace NxNet {

// The system's network interfaces in the order it lists them.
std::vector<NxNetInterface> interfaces();

} // namespace NxNet

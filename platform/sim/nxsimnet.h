#pragma once

#include <string>
#include <vector>

namespace NxSim {

// One network interface of the simulated board: "down", "up" or "running" (up with a link).
struct NetInterface {
    std::string name;
    std::string state;
    std::string mac; // "AA:BB:CC:DD:EE:FF"
};

// The board's interface list, one value per interface in the "net" group ("<state> <mac>").
// A fresh board has "lo" (running) and "eth0" (down); any other interface exists once set.
class Net {
public:
    // "lo", then "eth0", then the others by name; absent ones left out.
    static std::vector<NetInterface> list();
    // state "absent", "down", "up" or "running"; an empty mac keeps the current one.
    static bool set(const std::string& name, const std::string& state, const std::string& mac = std::string());
    // Upper-case "AA:BB:CC:DD:EE:FF" of a colon-separated address; "" when it is not one.
    static std::string normalizeMac(const std::string& mac);
    static bool validState(const std::string& state);
};

} // namespace NxSim

#pragma once

#include <string>

namespace NxSim {

// Kernel device events (uevents) of the simulated board.
//
// The instrument reads them from a NETLINK_KOBJECT_UEVENT socket. Here every socket is a
// local datagram socket of its process, bound to "<board>/uevents/<pid>-<n>.sock" and
// passing the sender's credentials; broadcast() sends one message to every such socket
// of the board, as the kernel multicasts to every listener. Sockets of processes that
// have gone are removed by the next broadcast.
class Uevents {
public:
    // A new listening socket (the caller closes it); -1 when it cannot be made.
    static int open();
    // Sends the bytes, as one datagram, to every listener of the current board.
    static void broadcast(const std::string& message);
    // The kernel's message for a partition of a medium (0 SD card, 1 USB key) being
    // added or removed: "add@<devpath>", NUL, then the KEY=value lines, each NUL-ended.
    static std::string partitionMessage(int device, bool added);
};

} // namespace NxSim

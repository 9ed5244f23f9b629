#pragma once

// Kernel device events (uevents) for a listener of the caller's own.
//
// On the instrument the descriptor is a NETLINK_KOBJECT_UEVENT socket bound to the
// multicast groups 0x11; on the simulated board it is a local datagram socket of the
// process in the board folder, to which `nxsim media insert|remove sd|usb` sends the
// kernel's messages. Either way each receive gives one message, "action@devpath", NUL,
// then the KEY=value lines; the sender's credentials are passed (SO_PASSCRED).
namespace NxUevent {
// A new descriptor, owned and closed by the caller; -1 when it cannot be opened.
int openSocket();
} // namespace NxUevent

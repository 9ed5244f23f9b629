#pragma once

#include <pthread.h>

#include <string>

namespace NxControlPanel {

// Starts a transport or discovery thread with the attributes of the remote control's
// threads: real-time round robin at three quarters of its priority range is asked for,
// the inheritance attribute is left as it is (so the request takes effect only where the
// creating thread runs that way itself). Returns true when the thread runs.
bool startTransportThread(pthread_t* thread, void* (*entry)(void*), void* argument);

// Names the calling thread; the system keeps 15 characters.
void setTransportThreadName(const std::string& name);

// The peer of a socket or device is gone: the connection reset or closed both ways, the
// serial line hung up.
bool transportPeerGone(int fd);

} // namespace NxControlPanel

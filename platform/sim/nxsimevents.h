#pragma once

namespace NxSim {

// Interrupt lines of the simulated board, across processes.
//
// Each process that asks for a handle gets, per event source, one end of a local
// socket pair on which an event is urgent data read inline: poll() reports POLLPRI until
// the event is read, and a read gives 2 bytes ("1\n", like a GPIO value file). Reads
// never block; with nothing pending they fail with EAGAIN. Events that arrive while one
// is still unread are merged, as an edge interrupt would be: the reader sees the latest
// state when it reads the register.
//
// The process also creates a named FIFO "<board>/events/<pid>.fifo" and a small thread
// that turns the bytes written there into events on its handles; signal() writes the
// source number into every FIFO of the board, so `nxsim key press 3` in one process
// wakes a poller in another. FIFOs of processes that have gone are removed by the next
// signal.
class Events {
public:
    // The handle of a source (0..5) for the current board folder; the same descriptor on
    // every call in a process. -1 when it cannot be made.
    static int handle(int source);
    // Raises a source in every process that holds handles on the current board.
    static void signal(int source);
};

} // namespace NxSim

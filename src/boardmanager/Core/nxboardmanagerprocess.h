#pragma once

// Start-up of the board-manager service: command line, holders, bus name and
// objects, then the event loop. Returns the exit status.
namespace NxBoardManagerProcess {

int run(int argc, char* argv[]);

// SIGCHLD handler: one line on standard output, async-signal-safe. It does not
// reap: children belong to the facility that started them.
void sig_handler(int signum);

} // namespace NxBoardManagerProcess

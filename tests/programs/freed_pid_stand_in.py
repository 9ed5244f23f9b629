# A process that took a freed pid, for the tests of the run's end. Named as the process whose
# pid it took, it notes its pid in READY once it listens for the stop signals, and again in
# SIGNALLED at each one it gets. It starts no process of its own: one started while the next
# freed pid is handed out would take it. The tests write it out behind a "#!" line naming the
# interpreter by its own path: a wrapper such as pyenv's shim execs several times, and each exec
# empties what the run reads of its environment meanwhile.
# Usage: STAND_IN NAME READY SIGNALLED
import os
import signal
import sys

name, ready, signalled = sys.argv[1:4]
with open("/proc/self/comm", "w") as f:
    f.write(name)


def note(path):
    with open(path, "a") as f:
        f.write(f"{os.getpid()}\n")


for s in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
    signal.signal(s, lambda *_: note(signalled))
note(ready)
while True:
    signal.pause()

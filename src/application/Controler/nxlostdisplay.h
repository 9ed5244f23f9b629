#pragma once

#include <functional>

class QString;

namespace NxControler {

// The display server gone from under the program. Qt's X11 platform reports a broken
// connection with one warning and then calls exit(1) from the GUI thread while the
// measurement, storage and remote-control threads still run, so that the static objects
// they use are destroyed under them. The warning is taken as the power key instead: the
// ordered power-off runs there, on the GUI thread, and the process then ends at once.
class NxLostDisplay {
public:
    using PowerOff = std::function<void()>;

    // From now on the toolkit's messages pass through here (the handler before still gets
    // every one of them). A lost display runs `powerOff` once, then ends the process with
    // status 1; with no power-off (the one under way cannot be finished from inside it) the
    // process ends at once.
    static void install(PowerOff powerOff);
    // Whether a toolkit message reports the display connection broken.
    static bool reportsLostDisplay(QString const& message);
};

} // namespace NxControler

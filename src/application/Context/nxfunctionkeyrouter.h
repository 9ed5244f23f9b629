#pragma once

#include "Context/nxcontextid.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace NxCtx {

class NxContext;
class NxContextMgr;
class NxContextRecording;

// The measurement keys of the front panel (alarm, waveform, power, energy, trend, transient,
// inrush, monitoring, harmonic): one route each, read by one press and one release handler.
// A press lights the home screen's button and goes to a message showing over the target; a
// release does nothing on the target's own screens, goes to a message showing over it, and
// otherwise cuts the history back to home and opens the target.
class NxFunctionKeyRouter {
public:
    struct Route {
        NxContextId target;
        int homeButton;
        // Screens, beside the target's own, on which the key does nothing.
        std::vector<NxContextId> inert;
        NxContext* context;
        // Prepares the context and gives the sub-mode it opens in.
        std::function<QVariant()> enter;
        // A recording screen that served a monitoring campaign goes back to its own folder.
        NxContextRecording* recording = nullptr;
        QString recordingFolder;
        int rescan = -1;
    };

    explicit NxFunctionKeyRouter(NxContextMgr& manager);

    void pressed(NxContextId target);
    void released(NxContextId target);

private:
    Route const* route(NxContextId target) const;

    NxContextMgr& m_manager;
    std::vector<Route> m_routes;
};

} // namespace NxCtx

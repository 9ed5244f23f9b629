#pragma once

#include "Common/nxacquisitionrequest.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "StateMachines/nxrecordingstatus.h"

#include <functional>

#include <log4cplus/logger.h>

namespace Nx {
class NxEvent;
}
namespace NxConf {
class NxConfiguration;
class NxConfProgRec;
} // namespace NxConf

namespace NxCtx {

class NxContextMgr;
class NxContextStateMachines;
class NxRecordingState;

// What tells one recording kind from another to its start/stop controller.
struct NxRecordingKind {
    NxRecordingState* (NxContextStateMachines::*state)();
    NxConf::NxConfProgRec* (*programme)(NxConf::NxConfiguration& configuration, bool changed);
    NxAcquisitionRequest start;
    NxAcquisitionRequest stop;
    // The trend and transient start requests set the status again under the state-machines
    // lock inside the context manager: they go out once the controller has released it.
    bool startAfterRelease;
    bool stopAfterRelease;
};

// The start, stop and report handling that the five recording controllers share. Every
// status is read and changed under the state-machines lock, which is released before
// anything that takes it again (global warnings, the trend and transient starts). GUI thread.
class NxRecordingControl {
public:
    static constexpr int ACCEPTED = 0;
    static constexpr int REFUSED = 5;

    NxRecordingControl(NxContextMgr* manager, NxRecordingKind const& kind, log4cplus::Logger const& logger);

    // The kind becomes idle (ready to start).
    void activate();
    // From idle while recording is allowed: stamps the time source, goes standby and asks
    // for the start; whileHeld runs under the lock just before the request. 0 or 5.
    int start(std::function<void()> const& whileHeld = {});
    // From standby or in progress: goes stopping and asks for the stop. 0 or 5.
    int stop(NxConf::NxStopType type);
    // Stamps the kind's programmed recording with the time source and whether the clock is
    // synchronised; the caller holds the state-machines lock (taken before the configuration).
    void updateProgWithTimeSource();

    // Status 1 (in progress) and 2 (idle), and the acquisition errors: warning 700, then the
    // kind's own stop with "Error". False for every other report.
    bool receiveCommon(Nx::NxEvent const* event, std::function<int(NxConf::NxStopType)> const& ownStop);
    // Error codes that raise warning 700 and stop the recording.
    static bool isAcquisitionError(int code);

    void setStatus(NxRecordingStatus status);

private:
    // A kind of a monitoring session (alarm, transient, trend) while the session waits or
    // records: the session started it.
    bool ofWaitingSession() const;
    void stopOnError(std::function<int(NxConf::NxStopType)> const& ownStop);
    // Warning 703, then the stop as "Memory Full": the session's when one runs.
    void stopOnFullCard(std::function<int(NxConf::NxStopType)> const& ownStop);

    NxContextMgr* m_manager;
    NxRecordingKind m_kind;
    log4cplus::Logger m_logger;
};

} // namespace NxCtx

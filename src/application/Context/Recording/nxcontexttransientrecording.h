#pragma once

#include "ConfigurationEnums/nxstoptype.h"
#include "Context/Recording/nxrecordingcontrol.h"
#include "Context/nxcontext.h"

#include <log4cplus/logger.h>

namespace NxCtx {

// Start and stop controller of the transient and surge recording; it has no screen of its own. Alone it
// moves the transient status to standby and stopping and asks the measurement side to start or
// stop; the transient processor's reports come back through the context manager.
class NxContextTransientRecording : public NxContext {
    Q_OBJECT
public:
    explicit NxContextTransientRecording(NxContextMgr* manager);
    ~NxContextTransientRecording() override;

    // The recording becomes idle (ready to start).
    void activate() override;
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxContextId type() override { return CONTEXT_TRANSIENT_RECORDING; }

    // 0 accepted, 5 refused (not idle, or recording not allowed).
    int startTransient();
    // 0 accepted, 5 refused (neither standby nor in progress).
    int stopTransient(NxConf::NxStopType type);
    // Status and error reports of the transient processor (sub-modes 0 and -1).
    void receiveNewAcquisitionStatus(Nx::NxEvent* event) override;
    void updateProgWithTimeSource();

private:
    log4cplus::Logger m_logger;
    NxRecordingControl m_control;
};

} // namespace NxCtx

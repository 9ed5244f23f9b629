#pragma once

#include "ConfigurationEnums/nxstoptype.h"
#include "Context/Recording/nxrecordingcontrol.h"
#include "Context/nxcontext.h"

#include <log4cplus/logger.h>

namespace NxCtx {

// Names of the monitoring request and status numbers, for the logs and the documents.
extern const char* const Nx_MONITOR_REC_REQUEST_JSON[3];
extern const char* const Nx_MONITOR_REC_STATUS_JSON[5];

// Start and stop controller of the monitoring recording; it has no screen of its own. A
// session runs the alarm, transient and trend recordings inside its folder: this controller
// starts and stops them through their own controllers, and once the session has ended gives
// the user's profile back in place of the monitoring profile.
class NxContextMonitorRecording : public NxContext {
    Q_OBJECT
public:
    explicit NxContextMonitorRecording(NxContextMgr* manager);
    ~NxContextMonitorRecording() override;

    // The recording becomes idle (ready to start).
    void activate() override;
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxContextId type() override { return CONTEXT_MONITOR_RECORDING; }

    // 0 accepted, 5 refused (not idle, or recording not allowed).
    int startMonitor();
    // 0 accepted, 5 refused (neither standby nor in progress). With a sub-recording still
    // running its stop is asked, and the measurement side ends the session by itself.
    int stopMonitor(NxConf::NxStopType type);
    // Status and error reports of the monitoring processor (sub-modes 0 and -1).
    void receiveNewAcquisitionStatus(Nx::NxEvent* event) override;
    void updateProgWithTimeSource();

private:
    // The session folder is ready: the three sub-recordings start, all or none.
    void startSubRecordings();
    void endSession();

    log4cplus::Logger m_logger;
    NxRecordingControl m_control;
};

} // namespace NxCtx

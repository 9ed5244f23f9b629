#pragma once

#include "ConfigurationEnums/nxstoptype.h"
#include "Context/Recording/nxrecordingcontrol.h"
#include "Context/nxcontext.h"

#include <log4cplus/logger.h>

namespace NxCtx {

// Names of the trend request and status numbers, for the logs and the documents.
extern const char* const Nx_TREND_REC_REQUEST_JSON[3];
extern const char* const Nx_TREND_REC_STATUS_JSON[5];

// Start and stop controller of the trend recording; it has no screen of its own. Alone it
// moves the trend status to standby and stopping and asks the measurement side to start or
// stop; the trend processor's reports come back through the context manager.
class NxContextTrendRecording : public NxContext {
    Q_OBJECT
public:
    explicit NxContextTrendRecording(NxContextMgr* manager);
    ~NxContextTrendRecording() override;

    // The recording becomes idle (ready to start).
    void activate() override;
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxContextId type() override { return CONTEXT_TREND_RECORDING; }

    // 0 accepted, 5 refused (not idle, or recording not allowed).
    int startTrend();
    // 0 accepted, 5 refused (neither standby nor in progress).
    int stopTrend(NxConf::NxStopType type);
    // Status and error reports of the trend processor (sub-modes 0 and -1).
    void receiveNewAcquisitionStatus(Nx::NxEvent* event) override;
    void updateProgWithTimeSource();

private:
    log4cplus::Logger m_logger;
    NxRecordingControl m_control;
};

} // namespace NxCtx

#pragma once

#include "nxrecordingworker.h"
#include "nxtimespec.h"

#include <QString>
#include <cstdint>

namespace NxConf {
class NxConfProgTrend;
class NxConfTrend;
class NxStopType;
} // namespace NxConf

namespace NxAcquisition {

// The trend recording. No trend is written yet: a start only remembers the frames the
// campaign asked for, so that its stop unlinks them again.
class NxProcessorTrend : public NxRecordingWorker {
    Q_OBJECT
public:
    NxProcessorTrend(NxProcessorSrcBase* source, QObject* parent, QObject* contextMgr);
    ~NxProcessorTrend() override;

    int startTrend(NxConf::NxConfProgTrend& programmed, NxConf::NxConfTrend& trend, QString const& folder);
    // Emits disconnectAllFrameTrend with the mask of the last start.
    int stopTrend(NxConf::NxStopType const& stopType);
    NxStatusRec statusTrend() const { return STATUS_REC_IDLE; }
    bool moveStartTrend(Nx::NxTimeSpec const& start);
    bool moveStopTrendProgmmed(NxConf::NxConfProgTrend& programmed, Nx::NxTimeSpec* stop);

signals:
    void newStatusRec(NxAcquisition::NxStatusRec status, NxConf::NxConfProgRec const& programmed);
    void disconnectAllFrameTrend(uint16_t mask);

private:
    uint16_t m_frameMask = 0;
};

} // namespace NxAcquisition

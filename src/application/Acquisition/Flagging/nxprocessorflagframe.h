#pragma once

#include "Acquisition/nxprocessorsinkbase.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "Common/nxtimestamp.h"
#include "ConfigurationEnums/nxaggregationperiod.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "FrameRaw/nxframe.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <deque>
#include <list>
#include <vector>

namespace NxConf {
class NxConfProgTrend;
}

namespace NxAcquisition {

class NxProcessorDisturbance;
struct NxDisturbanceSig;

// Events of one start instant still running: per channel slot, the OR of their type bits.
struct NxDisturbanceRun {
    Nx::NxTimeSpec startTime = Nx::DEFAULT_TIME;
    std::array<unsigned int, 11> flags{};
};

// One finished event, or one minute bucket of them.
struct NxDisturbanceEnd {
    Nx::NxTimeSpec startTime = Nx::DEFAULT_TIME;
    Nx::NxTimeSpec endTime = Nx::DEFAULT_TIME;
    std::array<unsigned int, 11> flags{};
};

// The last accepted frame of one type.
struct NxTimeFrame {
    Nx::NxTimeSpec startTime = Nx::DEFAULT_TIME;
    Nx::NxTimeSpec endTime = Nx::DEFAULT_TIME;
    unsigned short number = 0;
};

void resetNxTimeFrame(NxTimeFrame& frame);
bool operator==(NxTimeFrame const& a, NxTimeFrame const& b);
bool operator!=(NxTimeFrame const& a, NxTimeFrame const& b);

// Why a frame does not follow the previous one of its type.
enum class FrameTimeError : uint8_t {
    NoError = 0,
    EndBeforeStart = 1,
    DurationTooLong = 2,
    // Broken where the frames are re-aligned on the 10-minute clock.
    TickContinuity = 3,
    Continuity = 4
};

// Marks every aggregated and trend frame with the voltage events that overlap it, per
// channel. A frame is held until the detector has analysed past its end, then flagged and
// passed on; held frames share the acquisition buffer and leave in type order.
class NxProcessorFlagFrame : public QObject, public NxProcessorSinkBase, public NxProcessorSrcBase {
    Q_OBJECT
public:
    NxProcessorFlagFrame(NxProcessorSrcBase* source, NxProcessorDisturbance* disturbance, QObject* parent);
    ~NxProcessorFlagFrame() override;

    bool process(NxFrame& frame) override;

    // True when flagging was stopped and runs again.
    bool startFlag();
    // Passes every held frame on and forgets every event; frames then pass unflagged.
    bool stopFlag();
    void resetFlag();

    void startTrend(NxConf::NxConfProgTrend& programmed);
    // Passes the held trend frames on; trend frames then pass unflagged.
    void stopTrend();
    void setDistributionSystem(NxConf::NxDistributionSystem const& system) { m_distributionSystem = system; }

    // Whether the detector has analysed past the frame's end; if so, merges the running events.
    bool testPushFrame(NxFrame& frame);
    bool flagDisturbanceEnd(NxDisturbanceEnd& end, NxFrame& frame);
    // Whether the frame follows the previous accepted one of its type; a failure is logged.
    bool testTimeFrame(NxFrame& frame);
    void toLogTimeError(FrameTimeError const& error, NxFrameRaw::NxFrameType const& type, unsigned short number,
                        unsigned short previousNumber, Nx::NxTimeSpec const& start, Nx::NxTimeSpec const& end,
                        Nx::NxTimeSpec const& previousEnd, Nx::NxTimeSpec const& limit);

signals:
    void errorFlagging();

public slots:
    void StartDisturbance(std::list<NxAcquisition::NxDisturbanceSig>* plo_a_listDisturbance);
    void EndDisturbance(std::list<NxAcquisition::NxDisturbanceSig>* plo_a_listDisturbance);
    void newTimeEnd(Nx::NxTimeSpec end);

private:
    using Flags = std::array<unsigned int, 11>;

    void passOn(NxFrame& frame);
    void flushQueue(int type);
    void minuteFold(Nx::NxTimeSpec const& frameStart);
    void placeBucket(NxDisturbanceEnd const& bucket, Nx::NxTimeSpec const& earliestSlowStart);
    Nx::NxTimeSpec earliestSlow(bool ends) const;

    std::array<std::deque<NxFrame>, NxFrameRaw::FRAME_TYPE_COUNT> m_frameQueues;
    std::vector<NxDisturbanceRun> m_runList;
    std::deque<NxDisturbanceEnd> m_endList;
    std::deque<NxDisturbanceEnd> m_minuteBuckets;
    std::array<NxTimeFrame, NxFrameRaw::FRAME_TYPE_COUNT> m_timeFrames;
    Nx::NxTimeSpec m_timeEnd = Nx::DEFAULT_TIME;
    bool m_stopped = false;
    NxConf::NxDistributionSystem m_distributionSystem;
    uint32_t m_slowMask;
    bool m_trendStopped = true;
    Nx::NxTimeSpec m_trendStart = Nx::DEFAULT_TIME;
    uint16_t m_trendFrames = 0;
    uint16_t m_slowTrendFrames = 0;
    NxConf::AggregationPeriod m_aggregationPeriod = NxConf::AGGREGATION_NONE;
    Nx::NxTimeSpec m_lastPruneTime = Nx::DEFAULT_TIME;
    uint8_t m_tenSecondCount = 0;
};

} // namespace NxAcquisition

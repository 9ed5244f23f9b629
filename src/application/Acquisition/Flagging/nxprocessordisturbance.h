#pragma once

#include "Acquisition/Flagging/nxdisturbance.h"
#include "Acquisition/Flagging/nxdisturbancervc.h"
#include "Acquisition/Flagging/nxdisturbancesig.h"
#include "Acquisition/Flagging/nxmanagedisturbance.h"
#include "Acquisition/nxprocessorsinkbase.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "Common/nxtimestamp.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxnominalfreq.h"
#include "FrameRaw/nxframe.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <list>

namespace NxAcquisition {

// Detects dips, swells, interruptions and rapid voltage changes on the half-cycle frames and
// mains-signalling events on the 10/12-cycle frames, channel by channel, marks each analysed
// half-cycle frame's flag words and forwards it, and aggregates the channel events into
// polyphase ones. The lists the signals carry belong to the detector and are emptied as soon
// as each signal returns: receivers connect directly, in the measurement thread, and copy
// what they keep.
class NxProcessorDisturbance : public QObject, public NxProcessorSrcBase, public NxProcessorSinkBase {
    Q_OBJECT
public:
    NxProcessorDisturbance(NxProcessorSrcBase* source, QObject* parent);
    ~NxProcessorDisturbance() override;

    bool process(NxFrame& frame) override;

    // Every setter drops the detection state (events in progress are lost, not emitted).
    void setUDinPtoN(float const& volts);
    void setUDinPtoP(float const& volts);
    void setNominalFreq(NxConf::NxNominalFreq const& frequency);
    void setDistributionSystem(NxConf::NxDistributionSystem const& system);
    void setHystDip(float value);
    void setThresholdDip(float value);
    void setHystSwell(float value);
    void setThresholdSwell(float value);
    void setHystInterrupt(float value);
    void setThresholdInterrupt(float value);
    void setHystRvc(float value);
    void setThresholdRvc(float value);
    void setThresholdMsv(float value);
    void setDurationMsv(unsigned int seconds);

    float uDinPtoN() const { return m_uDinPtoN; }
    float uDinPtoP() const { return m_uDinPtoP; }
    float hystDip() const { return m_hystDip; }
    float thresholdDip() const { return m_thresholdDip; }
    float hystSwell() const { return m_hystSwell; }
    float thresholdSwell() const { return m_thresholdSwell; }
    float hystInterrupt() const { return m_hystInterrupt; }
    float thresholdInterrupt() const { return m_thresholdInterrupt; }
    float hystRvc() const { return m_hystRvc; }
    float thresholdRvc() const { return m_thresholdRvc; }
    float thresholdMsv() const { return m_thresholdMsv; }
    // Whole seconds.
    unsigned int durationMsv() const { return m_durationMsv.seconds; }

    // Driven by the flagging front stage: stopped, frames pass through unchanged.
    bool startDisturbance();
    bool stopDisturbance();

    // The polyphase events being aggregated (read by the event-log writer to force ends).
    NxDisturbance const& disturbanceVDip() const { return aggregate(MEASURE_V, KIND_DIP); }
    NxDisturbance const& disturbanceVSwell() const { return aggregate(MEASURE_V, KIND_SWELL); }
    NxDisturbance const& disturbanceVInterrupt() const { return aggregate(MEASURE_V, KIND_INTERRUPT); }
    NxDisturbance const& disturbanceVRvc() const { return aggregate(MEASURE_V, KIND_RVC); }
    NxDisturbance const& disturbanceVMsv1() const { return aggregate(MEASURE_V, KIND_MSV1); }
    NxDisturbance const& disturbanceVMsv2() const { return aggregate(MEASURE_V, KIND_MSV2); }
    NxDisturbance const& disturbanceUDip() const { return aggregate(MEASURE_U, KIND_DIP); }
    NxDisturbance const& disturbanceUSwell() const { return aggregate(MEASURE_U, KIND_SWELL); }
    NxDisturbance const& disturbanceUInterrupt() const { return aggregate(MEASURE_U, KIND_INTERRUPT); }
    NxDisturbance const& disturbanceURvc() const { return aggregate(MEASURE_U, KIND_RVC); }
    NxDisturbance const& disturbanceUMsv1() const { return aggregate(MEASURE_U, KIND_MSV1); }
    NxDisturbance const& disturbanceUMsv2() const { return aggregate(MEASURE_U, KIND_MSV2); }
    // The rapid voltage changes being detected, windows included.
    NxDisturbanceRvc const& disturbanceVRvcInProgress() const { return m_measures[MEASURE_V].rvc; }
    NxDisturbanceRvc const& disturbanceURvcInProgress() const { return m_measures[MEASURE_U].rvc; }

signals:
    void newDisturbance(std::list<NxDisturbance>* listDisturbance);
    void newStartDisturbanceVoice(std::list<NxDisturbanceSig>* listDisturbance);
    void newEndDisturbanceVoice(std::list<NxDisturbanceSig>* listDisturbance);
    void newTimeEnd(Nx::NxTimeSpec end);

private:
    enum MeasureSlot { MEASURE_V = 0, MEASURE_U = 1, MEASURE_SLOTS = 2 };
    enum KindSlot { KIND_DIP, KIND_SWELL, KIND_INTERRUPT, KIND_RVC, KIND_MSV1, KIND_MSV2, KIND_SLOTS };
    static constexpr int HALF_CYCLES_MAX = 24;
    static constexpr int CHANNELS = NxDisturbance::VOICE_COUNT;

    // The working events (per-channel state), aggregates and aggregators of one measure.
    struct MeasureEvents {
        NxDisturbance dip;
        NxDisturbance swell;
        NxDisturbance interrupt;
        NxDisturbanceRvc rvc;
        NxDisturbance msv1;
        NxDisturbance msv2;
        std::array<NxDisturbance, KIND_SLOTS> aggregates;
        std::array<NxManageDisturbance, KIND_SLOTS> managers;

        NxDisturbance& working(int kind);
    };

    // A measure's half-cycle values and stamps, copied out of the packed frame.
    struct HalfCycles {
        float values[CHANNELS][HALF_CYCLES_MAX];
        Nx::NxTimeSpec times[CHANNELS][HALF_CYCLES_MAX];
    };

    NxDisturbance const& aggregate(int measure, int kind) const { return m_measures[measure].aggregates[kind]; }

    void processFrame1b(NxFrame& frame);
    void processFrame1a(NxFrame& frame);
    Nx::NxTimeSpec analyseMeasure(int measure, NxFrame& frame, unsigned int* flags);
    void startIndices(int measure, uint16_t frameIndex, HalfCycles const& data, int* starts);
    void sortChannel(int measure, HalfCycles const& data, int const* starts);
    void initDisturbanceWithUdin(NxDisturbance& event);
    void prepare(int measure, int kind, uint16_t frameIndex);
    void resetDisturbance();
    void releaseHeldFrame();
    void emitLists();

    void findSwellDip(float** values, NxDisturbance& working, Nx::NxTimeSpec** times, unsigned int* flags,
                      int* starts, NxDisturbance& aggregate, NxManageDisturbance& manager,
                      Nx::NxTimeSpec const& horizon);
    void findInterrup(float** values, NxDisturbance& working, Nx::NxTimeSpec** times, unsigned int* flags,
                      int* starts, NxDisturbance& aggregate, NxManageDisturbance& manager,
                      Nx::NxTimeSpec const& horizon);
    void findRvc(float** values, NxDisturbanceRvc& working, Nx::NxTimeSpec** times, unsigned int* flags,
                 int* starts, NxDisturbance& aggregate, NxManageDisturbance& manager, Nx::NxTimeSpec const& horizon);
    void findMsv(float* levels, NxDisturbance& working, Nx::NxTimeSpec const& frameStart,
                 Nx::NxTimeSpec const& frameEnd, unsigned int* flags, NxDisturbance& aggregate,
                 NxManageDisturbance& manager);
    // Dips and interruptions (falling below) and swells (rising above) share one walk.
    void findLevelCrossing(float** values, NxDisturbance& working, Nx::NxTimeSpec** times, unsigned int* flags,
                           int* starts, NxDisturbance& aggregate, NxManageDisturbance& manager,
                           Nx::NxTimeSpec const& horizon, float startThreshold, float endThreshold, bool below,
                           bool openEnd);
    int firstStart(int measure, int const* starts) const;

    int m_halfCycles = 20;
    float m_uDinPtoN = 0;
    float m_uDinPtoP = 0;
    float m_hystDip = 0;
    float m_thresholdDip = 0;
    float m_hystSwell = 0;
    float m_thresholdSwell = 0;
    float m_hystInterrupt = 0;
    float m_thresholdInterrupt = 0;
    float m_hystRvc = 0;
    float m_thresholdRvc = 0;
    Nx::NxTimeSpec m_durationMsv;
    float m_thresholdMsv = 0;
    uint8_t m_vMask = 0;
    uint8_t m_vCount = 0;
    uint8_t m_uMask = 0;
    uint8_t m_uCount = 0;
    NxConf::NxDistributionSystem m_distribution;

    std::array<MeasureEvents, MEASURE_SLOTS> m_measures;
    // Per NxMeasureType 0, 1 and 2: the channels in the order their half-cycles are visited.
    int8_t m_channelOrder[3][CHANNELS] = {{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}};
    // The last analysed half-cycle frame, kept to find where a resynchronised one starts.
    NxFrame m_heldFrame1b;
    NxFrame const m_emptyFrame1b;
    bool m_firstFrame = true;
    bool m_stopped = false;
    std::list<NxDisturbanceSig> m_startList;
    std::list<NxDisturbanceSig> m_endList;
    std::list<NxDisturbance> m_finishedList;
};

} // namespace NxAcquisition

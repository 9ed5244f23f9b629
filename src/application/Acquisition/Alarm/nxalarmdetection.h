#pragma once

#include "Acquisition/Alarm/nxalarmacq.h"
#include "Acquisition/nxstatusrec.h"

#include <QObject>

#include <array>

namespace NxAcquisition {

class NxFrame;

// The 40 alarm slots of the alarm settings, one detector per target channel, read straight
// out of the raw frames: threshold crossings become alarm events, announced when active
// (newStartAlarm) and when ended (newAlarm). Measurement thread only.
class NxAlarmDetection : public QObject {
    Q_OBJECT
public:
    static constexpr int SLOT_COUNT = NxAlarmSettings::SLOT_COUNT;

    // Reads the locating settings and every configured slot under the configuration lock.
    explicit NxAlarmDetection(QObject* parent = nullptr);
    ~NxAlarmDetection() override;

    void setAlarmConf(unsigned char slot, NxConf::NxAlarmParameters const& parameters);
    void setNominalFreq(NxConf::NxNominalFreq frequency) { m_nominalFreq = frequency; }
    void setHarmonicRatioRef(NxConf::NxHarmRatiosRef reference) { m_harmRatiosRef = reference; }
    void setDistributionSystem(NxConf::NxDistributionSystem system) { m_distribution = system; }
    NxConf::NxNominalFreq nominalFreq() const { return m_nominalFreq; }
    NxConf::NxHarmRatiosRef harmonicRatioRef() const { return m_harmRatiosRef; }
    NxConf::NxDistributionSystem distributionSystem() const { return m_distribution; }

    void resetAllAlarm();
    // Every detector idle and outside the window: called at each campaign start.
    void initStartAlarmDetection();
    // One frame through every detector of its type inside [start, stop). last receives the
    // last time stamp examined. True while the frame lies in the window (status 0: from
    // start, otherwise only before stop); false for an invalid sample time stamp.
    bool alarmProcess(NxFrame& frame, Nx::NxTimeSpec const& start, Nx::NxTimeSpec const& stop, Nx::NxTimeSpec* last,
                      NxStatusRec status);
    // Active alarms end with that ending and time; pending ones are dropped silently.
    void forceEndAllAlarm(NxTools::NxAlarm::NxAlarmTypeOfEnding ending, Nx::NxTimeSpec const& time);

    NxAlarmAcq const& slot(int index) const { return m_slots[size_t(index)]; }

    void alarmDetection(NxAlarmTarget& target, float value, Nx::NxTimeSpec const& time, uint32_t const* marking,
                        uint32_t const* flags);
    void startAlarm(NxAlarmTarget& target, float value, Nx::NxTimeSpec const& time);
    void stopAlarm(NxAlarmTarget& target, Nx::NxTimeSpec const& time, NxTools::NxAlarm::NxAlarmTypeOfEnding ending);
    static bool testThreshold(NxConf::NxAlarmComparatorType comparator, float value, float threshold);
    static bool testReturnLevel(NxConf::NxAlarmComparatorType comparator, float value, float level);
    static void testExtremum(NxAlarmTarget& target, float value, Nx::NxTimeSpec const& time);

signals:
    void newStartAlarm(NxAcquisition::NxAlarmTarget target);
    void newAlarm(NxAcquisition::NxAlarmTarget target);

private:
    std::array<NxAlarmAcq, SLOT_COUNT> m_slots;
    NxConf::NxNominalFreq m_nominalFreq;
    NxConf::NxHarmRatiosRef m_harmRatiosRef;
    NxConf::NxDistributionSystem m_distribution;
};

} // namespace NxAcquisition

Q_DECLARE_METATYPE(NxAcquisition::NxAlarmTarget)

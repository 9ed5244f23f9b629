#pragma once

#include "Common/nxtimestamp.h"
#include "Configuration/Alarm/nxalarm.h"
#include "ConfigurationEnums/nxalarmcomparatortype.h"
#include "ConfigurationEnums/nxalarmmeasurement.h"
#include "ConfigurationEnums/nxchannel.h"
#include "ConfigurationEnums/nxharmratiosref.h"
#include "ConfigurationEnums/nxperiod.h"
#include "FrameRaw/nxframesomtype.h"
#include "FrameRaw/nxframetype.h"

#include <cstdint>

namespace NxAcquisition {

// One alarm detector and, copied out, one alarm event: a plain value record copied whole
// into the signals, the alarm events of the screens and the alarm event log.
struct NxAlarmTarget {
    // Detection states.
    static constexpr int32_t STATE_IDLE = 0;
    static constexpr int32_t STATE_PENDING = 1;
    static constexpr int32_t STATE_ACTIVE = 2;
    static constexpr int32_t STATE_ENDED = 3;

    NxConf::NxAlarmMeasurement AlarmType{NxConf::ALARM_MEAS_HZ};
    NxConf::NxPeriod Period{NxConf::PERIOD_HALF_CYCLE};
    uint8_t HarmonicOrder = 0;
    Nx::NxTimeSpec ExtremumTime;
    Nx::NxTimeSpec StartTime;
    Nx::NxTimeSpec EndTime;
    Nx::NxTimeSpec MinimumDuration;
    Nx::NxTimeSpec ReservedTime;
    float ExtremumValue = 0.0f;
    float Threshold = 0.0f;
    float ReturnLevel = 0.0f;
    NxTools::NxAlarm::NxAlarmTypeOfEnding TypeOfEnding{NxTools::NxAlarm::ALARM_END_THRESHOLD_CROSSING};
    int32_t DetectionState = STATE_IDLE;
    NxConf::NxAlarmComparatorType InequalityDirection{NxConf::ALARM_COMPARATOR_LOWER};
    uint32_t Marking[2] = {0, 0};
    // ChannelIndex order: V1, A1, U1, V2, A2, U2, V3, A3, U3, VN, AN.
    uint32_t Flag[11] = {};
    NxConf::NxChannel Channel{NxConf::CHANNEL_L1};
    uint32_t ValueOffset = 0;
    uint32_t TimeOffset = 0;
    uint32_t FlagChannelMask = 0;
    NxFrameRaw::NxFrameType FrameType = NxFrameRaw::NxFrameType(0);
    NxFrameSomType FrameSomType = NxFrameSomType(0);
    uint32_t ValuesPerFrame = 0;
    NxConf::NxHarmRatiosRef HarmonicRatioRef{NxConf::HARM_RATIOS_REF_FUNDAMENTAL};
    bool InTimeWindow = false;
    // Slot 0 to 39 (the event log writes it plus one).
    uint8_t AlarmConfNum = 0;

    // Back to idle: accumulated marking and flags cleared, the last alarm's times, values
    // and ending kept.
    void resetMeasure()
    {
        DetectionState = STATE_IDLE;
        Marking[0] = Marking[1] = 0;
        for (uint32_t& word : Flag)
            word = 0;
        ReservedTime = Nx::DEFAULT_TIME;
    }
    // No measurement: nothing located, never evaluated.
    void resetAll()
    {
        resetMeasure();
        AlarmType = NxConf::NxAlarmMeasurement(NxConf::ALARM_MEAS_END);
        FrameType = NxFrameRaw::FRAME_NONE;
        FrameSomType = FRAME_SOM_NONE;
        ValuesPerFrame = 1;
        ValueOffset = 0;
        TimeOffset = 0;
        FlagChannelMask = 0;
        InTimeWindow = false;
    }
};

} // namespace NxAcquisition

#pragma once

#include "Monitor/Tools/nxzeltor3helperfunctions.h"

#include <QtGlobal>

namespace NxMonit {

// The dip, swell, interruption and rapid-voltage-change thresholds of a report in volts, as
// the event statistics count them; seven places per threshold list.
struct NxAlarmParams {
    static constexpr int NUM_THRESHOLDS = 7;

    bool withV = false;
    bool withU = false;
    qint32 numDipsV = 0;
    qint32 numSwellsV = 0;
    qint32 numDipsU = 0;
    qint32 numSwellsU = 0;
    quint32 dipsHysteresisPerMil = 0;
    quint32 swellsHysteresisPerMil = 0;
    double rvcThresholdV = 0;
    double rvcThresholdU = 0;
    double dipsThresholdsV[NUM_THRESHOLDS] = {};
    double dipsThresholdsU[NUM_THRESHOLDS] = {};
    double swellsThresholdsV[NUM_THRESHOLDS] = {};
    double swellsThresholdsU[NUM_THRESHOLDS] = {};
    quint8 rvcPrefixV = PrefixNone; // SIPrefixCode
    quint8 rvcPrefixU = PrefixNone; // SIPrefixCode
    quint16 shortInterruptionMinDuration = 0;
    quint16 dipsMinDuration = 0;
    quint16 swellsMinDuration = 0;
    quint16 dipsMaxDuration = 0;
    quint16 swellsMaxDuration = 0;
    quint8 shortInterruptionUnits = UnitCentiseconds; // SecMinCs
    quint8 dipsMinDurationUnits = UnitCentiseconds;
    quint8 swellsMinDurationUnits = UnitCentiseconds;
    quint8 dipsMaxDurationUnits = UnitCentiseconds;
    quint8 swellsMaxDurationUnits = UnitCentiseconds;
};

} // namespace NxMonit

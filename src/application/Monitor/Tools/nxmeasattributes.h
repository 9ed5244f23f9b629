#pragma once

#include "Monitor/Tools/nxzeltor3helperfunctions.h"

#include <QString>
#include <QtGlobal>

// What each quantity allows and how it is shown: alarm capabilities and digits, channel
// kinds, neutral, half-cycle extremes, base labels, graph groups and trend field groups.
// Constant tables, callable from any thread. A quantity of 196 or above answers as an
// unknown quantity that cannot be alarmed (0, false, no text).
namespace NxMonit {

// Graph group 0 to 30 of the recorded-curve screens.
using GraphGroupType = unsigned;
inline constexpr unsigned GRAPH_GROUP_COUNT = 31;
inline constexpr unsigned GRAPH_GROUP_SIZE = 24;

enum TrendHarmonicType : int {
    TrendHarmonic = 0,
    TrendHarmonicAngleMax = 1,
    TrendHarmonicAngleMin = 2,
    TrendInterharmonic = 3,
    TrendInterharmonicAngleMax = 4,
    TrendInterharmonicAngleMin = 5,
    // The same numbers as the harmonic series of a trend set-up.
    ThtUh = 0,
    ThtVh = 1,
    ThtAh = 2,
    ThtUih = 3,
    ThtVih = 4,
    ThtAih = 5,
    ThtNone = 6,
};

bool GetMeasAlarmIsAvailable(MeasurementType m);
bool GetMeasAlarmHasTarget3L(MeasurementType m);
bool GetMeasAlarmHasNeutral(MeasurementType m);
bool GetMeasAlarmHasSum(MeasurementType m);
bool GetMeasAlarmHasMean(MeasurementType m);
// The alarm threshold carries an SI prefix.
bool GetMeasAlarmHasPrefixCodes(MeasurementType m);
unsigned GetAlarmNumDigitsResolutionAfter0(MeasurementType m);
// 10 to the alarm digits: the steps of an alarm threshold in one unit.
double GetAlarmInverseResolution(MeasurementType m);

// 1 (one value, on channel 3), 3 (the phases) or 4 (the phases and the neutral, mean or
// other channel). Real-time lookups read 27 as 2 and 29 as 4.
unsigned GetNumChanIndexTypes(MeasurementType m, bool realtime);
bool GetHasNeutral(MeasurementType m, bool realtime);
bool GetHasHalfCycleMinMax(MeasurementType m);
// Whether the quantity has the pair's channel at all, whatever the connection scheme.
bool IsChanInUse(ChanMeas cm, bool realtime);

// Entry `index` of a graph group; the list ends with MeasNone, 0 after it.
MeasurementType GetMeasureInGraphGroup(GraphGroupType group, unsigned index);
// The field group of a trend descriptor's quantity (0 to 101), 0 above.
unsigned GetMeasTypeByMeas(MeasurementType m);

void GetIsHarmonicOrInterHarmonic(TrendHarmonicType type, bool& harmonic, bool& interharmonic);
// The over-range marker.
bool IsOverRange(double x);
// Ratios to the RMS above 100 % and angles above 360 degrees cannot be values.
bool IsNARange(double x, MeasurementType m);

// Resource-text identifiers of the labels (GetResourceString); 0 for none.
unsigned GetBaseLabelOfMeas(MeasurementType m);
unsigned GetBaseLabelOfChanMeas(ChanMeas cm);
QString GetBaseLabelOfMeasString(MeasurementType m);

} // namespace NxMonit

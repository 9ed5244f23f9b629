#pragma once

#include "Monitor/Tools/nxmonittimestamp.h"
#include "Monitor/Tools/nxmonittools.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The measurement vocabulary shared by the session model, the trend decoder, the profile
// and the monitoring report: session kinds, quantities and their predicates, connection
// schemes, channels, SI prefixes, availability and the min/max/average accumulator. Pure
// functions and small value types, callable from any thread.
namespace NxMonit {

// Kind of recorded session.
enum DataType : int {
    DataTypeAlarm = 1,
    DataTypeTrend = 2,
    DataTypeTransient = 3,
    DataTypeInrush = 4,
    DataTypeUnprefixed = 5,
    DataTypeMonitoring = 6,
    DataTypeUndefined = 7,
};
// The two letters of the profile and state documents' suffixes ("ac", "tr", "ts", "is",
// "ms"); empty for the other kinds.
QString GetFile2LetterPrefixOfType(DataType type);

// Connection scheme, numbered as the configuration's distribution system.
enum SetupConnections : int {
    SetupSinglePhase2Wires = 1,
    SetupSinglePhase3Wires = 2,
    SetupSplitPhase2Wires = 3,
    SetupSplitPhase3Wires = 4,
    SetupSplitPhase4Wires = 5,
    SetupThreePhase3Wires = 6,
    SetupThreePhase4Wires = 7,
    SetupThreePhase5Wires = 8,
};
bool GetHasVNeutral(SetupConnections s);
bool GetHasVNeutralFromConnections(SetupConnections s);
// Channel positions up to and including the neutral (3): 4 means the phases and the neutral.
unsigned GetNumVPhasesIncludingNeutral(SetupConnections s);
unsigned GetNumPhasesNotCountingAOrVNeutral(SetupConnections s);
unsigned GetNumAPhasesIncludingNeutral(SetupConnections s);
bool GetIs2OrMorePhases(SetupConnections s);
bool GetIs3OrMorePhases(SetupConnections s);

// Channel in display order; the neutral is also the only channel of one-channel quantities.
enum ChanIndexType : quint8 {
    ChanPhase1 = 0,
    ChanPhase2 = 1,
    ChanPhase3 = 2,
    ChanNeutral = 3,
    ChanEnd = 4,
};

// Phase-to-neutral voltage, phase-to-phase voltage, current, power and everything else.
enum VUIPType : quint8 {
    VuipV = 0,
    VuipU = 1,
    VuipI = 2,
    VuipP = 3,
    VuipNone = 4,
};

enum SIPrefixCode : int {
    PrefixMilli = 0,
    PrefixNone = 1,
    PrefixKilo = 2,
    PrefixMega = 3,
    PrefixGiga = 4,
    PrefixTera = 5,
    PrefixPeta = 6,
    PrefixExa = 7,
};

enum SecMinCs : int {
    UnitSeconds = 0,
    UnitMinutes = 1,
    UnitCentiseconds = 2,
};

// Which stored value of a datapoint.
enum AvgMinMaxType : int {
    AmmAverage = 0,
    AmmMin = 1,
    AmmMinTime = 2,
    AmmMax = 3,
    AmmMaxTime = 4,
    AmmNone = 5,
};

// How values of one quantity combine over time.
enum ConcatenationType : int {
    ConcatMean = 0,
    ConcatRms = 1,
    ConcatMin = 2,
    ConcatMax = 3,
    ConcatCubic = 4,
};

enum SampleAvailability : int {
    SaAvailable = 1,
    SaNotAvailable = 2,
    SaBelowRange = 3,
    SaAboveRange = 4,
    SaAboveRangeAlt = 5,
    SaInvalid = 6,
};
// The double standing for a state (0 for an available value: the value itself is used).
double GetNotAvailableDouble(SampleAvailability availability);
SampleAvailability GetSaAvailableFromDouble(double x);

// Quantity number 0 to 195, as the shared label tables number them; 196 is no quantity.
enum MeasurementType : quint16 {
    MeasTimeStamp = 0,
    MeasFrequency = 1,
    MeasArms = 2,
    MeasUrms = 3,
    MeasVrms = 4,
    MeasNone = 196,
};

bool IsMeasFrequency(MeasurementType m);
bool IsMeasRMS_AndNotHarmonic(MeasurementType m);
bool IsMeasFlicker(MeasurementType m);
bool IsMeasUnbalance(MeasurementType m);
bool IsMeasUnbIEEE(MeasurementType m);
bool IsMeasTHD(MeasurementType m);
bool IsStoredHarmonicType(MeasurementType m);
bool IsMeasHarmonicOrInterRMS(MeasurementType m);
bool IsMeasHarmonicRMS(MeasurementType m);
bool IsMeasInterharmonicRMS(MeasurementType m);
bool IsMeasHarmonicOrInterPercentF(MeasurementType m);
bool IsMeasHarmonicPercentF(MeasurementType m);
bool IsMeasInterharmonicPercentF(MeasurementType m);
bool IsMeasHarmonicOrInterPercentR(MeasurementType m);
bool IsMeasHarmonicPercentR(MeasurementType m);
bool IsMeasInterharmonicPercentR(MeasurementType m);
bool IsMeasHarmonicPercentIL(MeasurementType m);
bool IsMeasInterharmonic(MeasurementType m);
bool IsMeasHarmonicAngle(MeasurementType m);
bool IsMeasHarmonicAngleMin(MeasurementType m);
bool IsMeasHarmonicAngleMax(MeasurementType m);
bool DoesMeasHaveHarmonicAngles(MeasurementType m);
bool DoesMeasHaveHarmonicOrder(MeasurementType m);
bool IsMeasEnergyOrCost(MeasurementType m);
bool IsMeasCost(MeasurementType m);
bool IsMeasEvents(MeasurementType m);

int GetIndexFromFirstStoredHarmonic(MeasurementType m);
// The stored harmonic quantity (45 to 50) a harmonic quantity is read from; MeasNone else.
MeasurementType GetTrendBaseHarmonic(MeasurementType m);
// Real-time lookups read the RMS quantity in place of the fundamental-relative THD.
void AdjustMeasLookupIfRealtime(MeasurementType& m);
// The RMS quantity an IEEE unbalance is computed from.
bool GetMeasForUnbIEEE(MeasurementType m, MeasurementType& source);
// m = numerator x 100 / denominator.
bool GetMeasForDivOf2(MeasurementType m, MeasurementType& numerator, MeasurementType& denominator);
// The recorded quantity m is derived from; MeasNone and false for a recorded quantity.
bool GetMeasDerivedFrom(MeasurementType m, MeasurementType& source);
VUIPType GetVUIPOfMeas(MeasurementType m, bool hasVNeutral);
ConcatenationType GetConcatenationMethod(MeasurementType m);
// Identifier of the quantity's base unit, 0 for none; 887 is the currency of the costs.
quint32 GetBaseUnitsID(MeasurementType m);
// The currency for the costs, empty for every other quantity.
QString GetBaseUnits(MeasurementType m, QString currency);

// A quantity on a channel, with its harmonic order (1 the fundamental).
struct ChanMeas {
    ChanMeas() = default;
    ChanMeas(ChanIndexType channel, MeasurementType type, quint32 harmonic)
        : chanIndex(channel), measType(type), nHarmonic(harmonic)
    {
    }
    void SetPhaseNum0ToN(unsigned n);
    VUIPType GetVUI(bool hasVNeutral) const;

    ChanIndexType chanIndex = ChanPhase1;
    MeasurementType measType = MeasNone;
    quint32 nHarmonic = 1;
};

// A channel with its kind of quantity.
struct ChanVUI {
    ChanVUI() = default;
    ChanVUI(ChanIndexType channel, VUIPType type) : chanIndex(channel), kind(type) {}
    // The channel given (the first in display order by default), kind V.
    void GetFirstDisplayOrderedChan(ChanIndexType channel = ChanPhase1);
    // The label of the pair: the channel label of 147 (V), 148 (U), 149 (I) or 36.
    QString GetString() const;

    ChanIndexType chanIndex = ChanPhase1;
    VUIPType kind = VuipV;
};

// Whether the scheme carries the quantity on the channel, and the quantity at all. The
// phase-to-phase IEEE unbalances need ieeeAllowed. A scheme outside 1 to 8 or a channel
// above 3 carries nothing.
bool IsChanInUse(ChanMeas cm, SetupConnections s, bool ieeeAllowed);
bool GetIsMeasIncludedWithConnectionSetup(MeasurementType m, SetupConnections s, bool ieeeAllowed);

ChanIndexType GetPhaseNumFrom0(ChanIndexType c);
ChanIndexType GetFromPhaseNum0ToN(unsigned n);
ChanIndexType GetFirstDisplayOrderedChan();
// 0, 1, 2, 3, then ChanEnd, which stays.
void GetNextDisplayOrderedChan(ChanIndexType& c);

double GetPrefixCodeMultiplier(SIPrefixCode code);
QString GetPrefixCodeString(SIPrefixCode code, bool blankForNone);
int GetPrefixCodeDigitsAfter0(SIPrefixCode code);

// The minimum, maximum and combined value of one quantity and channel over time.
struct MinMaxAvgType {
    MinMaxAvgType() { InitToNA(); }

    void InitToNA();
    void InitToCompareStart();
    void InitToCompareStartMinMaxTotal();
    // x is an available value.
    void CompareValIsValid(double x, ConcatenationType method);
    void CompareValIsValid(long long x, ConcatenationType method);
    void EndCompare(ConcatenationType method);
    // Compares x when available (and returns whether it was).
    bool CompareValMinMaxTotal(double x);
    void CompareMinMaxTotal(MinMaxAvgType other);
    void EndCompareMinMaxTotal();
    double GetVal(AvgMinMaxType type) const;

    double dMin;
    double dMax;
    double dAvg;
    double dLast;
    quint32 nCount;
    // A value other than F_NA_VALUE was offered, usable or not.
    bool bAnyValue;
};

// Session helpers: names of session kinds and channels, search names, nominal and alarm
// arithmetic, sensor-ratio rules, durations and aggregations, stored time stamps, raw
// readers of open files and the parameter names of the PC synchronisation software.
// The texts come from GetResourceString; identifiers it does not hold give empty texts.

// Current sensor kinds 1 to 13, numbered as the recording side's settings (1 no sensor).
enum SensorType : quint8 {
    SensorTypeNone = 1,
    SensorTypeLast = 13,
};
// How the channels of one family share their ratios.
enum RatiosChanSetup : quint8 {
    RatiosOneToOne = 1,
    RatiosAllFromChan1 = 2,
    RatiosPhasesFromChan1 = 3,
    RatiosEachOwn = 4,
};
// Alarm hysteresis 1 %, 2 %, 5 %, 10 %.
enum eAlarmHysteresis : int {
    AlarmHysteresis1 = 0,
    AlarmHysteresis2 = 1,
    AlarmHysteresis5 = 2,
    AlarmHysteresis10 = 3,
};

QString GetDataTypeName(DataType type);
// Keeps only "A" to "Z", "0" to "9", "&", "_" and "-"; "_" when nothing is left.
void CorrectSearchName(QString& name);

QString GetChanIndexTypeString(ChanIndexType c, bool hasNeutral);
QString GetLineNameOfChanMeas(ChanMeas cm);
QString GetCurrentPhaseName(unsigned n);
unsigned GetLongStrIDOFSetupConnection(SetupConnections s);
QString GetLongStrOFSetupConnection(SetupConnections s);
QString GetNAString(SampleAvailability a);

unsigned GetUNominalFromV(unsigned v);
unsigned GetVNominalFromU(unsigned u);
// Above 1000 V a network is of medium voltage up to the threshold (36 kV or 35 kV), high from it.
void GetVoltageLevel(bool use36kV, unsigned nominal, bool& isMedium, bool& isHigh);
// The threshold perMil of nominal, with its prefix, at the quantity's alarm resolution;
// false (outputs untouched) above 9,999,000.
bool SetAlarmFromNominalAndPerMil(double nominal, unsigned perMil, SIPrefixCode& prefix, double& value,
                                  MeasurementType m);
unsigned GetHysteresisPerMilFromAlarmHysteresisEnum(eAlarmHysteresis h);

bool DoesProbeTypeUseRatio(SensorType t, bool& flag);
bool GetIsVRatioChans1To1(RatiosChanSetup s);
bool GetIsVRatioChanFromChan1(RatiosChanSetup s, ChanIndexType c);
double GetRatioFromComponents(SIPrefixCode p, double primary, bool divideBySqrt3, double secondary,
                              bool multiplyBySqrt3);
QString GetCurrentRatio3Part(unsigned a, unsigned b, double x);

unsigned GetMSFromSecMinCs(SecMinCs u);
quint32 GetTotalMS(unsigned short n, SecMinCs u);
double GetSeconds(unsigned short n, SecMinCs u);
QString getUnitFromSecMinCs(SecMinCs u);
QString GetAggregationString(unsigned seconds);
// How many stored intervals (0 the 200 ms one) make one aggregation; 0 when not whole.
unsigned GetExactRatioOfAgg_0ForNone(unsigned aggregation, unsigned interval);

// 8 stored bytes: little-endian seconds and nanoseconds; FE FF FF FF seconds is no time.
NxTimespec DecodeTimespecZeltor3(const unsigned char* bytes);
bool GetTimespecZeltor3FromBytes(const unsigned char* bytes, NxTimespec& t);
bool GetTimespecZeltor3_DiffFromBytes(const unsigned char* bytes, NxTimespec& t);

// Little-endian values at a position of an open file; false, v untouched, when the position
// cannot be reached or fewer bytes are there.
bool GetUINT16FromFile(QFile* f, unsigned long long position, unsigned short& v);
bool GetUINT32FromFile(QFile* f, unsigned long long position, unsigned int& v);
// The order of trend data files: their names, letter case ignored.
bool FirstTrendFileLessThan2nd(QFile const* a, QFile const* b);
QString GetMegaByteString(long long bytes);

// "\" becomes "\0", "," "\1", ";" "\2"; quotes are dropped.
QString FilterKorvexIparmParam(QString const& text);
QString FormatKorvexIParmName(QString const& a, QString const& b, QString const& c);
QString FormatKorvexIParmName(QString const& a, QString const& b, QString const& c, QString const& d);
QString FormatKorvexIParmName(unsigned t, unsigned n, QString const& a, QString const& b, QString const& c);
QString GetIParmRef(unsigned id);

unsigned GetIntUsedInFormattedString(unsigned id);
QString GetFormattedStringWithInt(unsigned id, int n);
QString GetFormattedStringWithConstInt(unsigned id);
// The titles of the alarm list's 14 columns (STR_ID_ALARM_LIST_COLS), translated.
void GetAlarmListCols(QStringList& columns);

} // namespace NxMonit

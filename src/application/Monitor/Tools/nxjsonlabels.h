#pragma once

#include "Monitor/Tools/nxzeltor3helperfunctions.h"

#include <QChar>
#include <QJsonValue>
#include <QPair>
#include <QString>

// The enumerated texts of the campaign documents turned into values and back. No decoder
// fails loudly: an unknown text gives the "none" value of its kind, and a caller that must
// tell success apart has an `ok` flag where one is given. Any thread.
namespace NxMonit {

enum AlarmAggregation : int {
    Aggregation10_12c = 0,
    Aggregation150_180c = 1,
    AggregationHalfCycle = 2,
    Aggregation200ms = 3,
    Aggregation3s = 4,
    Aggregation10s = 5,
    Aggregation10min = 6,
    Aggregation2h = 7,
};

enum HarmonicSubType : int {
    HarmonicValue = 0,
    HarmonicAngleMax = 1,
    HarmonicAngleMin = 2,
    HarmonicRms = 3,
};

// Why a campaign ended, in the order of STR_JSON_LABELS_OF_SCHEDULE_TYPES.
enum ScheduleEndType : int {
    EndDateReached = 0,
    EndManual = 1,
    EndMemoryFull = 2,
    EndError = 3,
    EndAutomaticShutdown = 4,
    EndMaxNumberCampaign = 5,
    EndUnknown = 6,
};

enum TimeSyncType : int {
    TimeSynchronized = 0,
    TimeUnsynchronized = 1,
};

// Trend descriptors and the alarm and monitoring documents.
QString GetAlarmMeasTypeJSONString(MeasurementType m);
MeasurementType GetAlarmMeasTypeFromJSONString(QString const& text);
MeasurementType GetMonitoringMeasTypeFromJSONString(QString const& text);
MeasurementType GetTRDDMeasTypeFromJSONString(QString const& text);
ChanIndexType GetTRDDChanIndexTypeFromJSONString(QString const& text);
AvgMinMaxType GetTRDD_AMM_TypeFromJSONString(QString const& text);
HarmonicSubType GetHSTFromJSONString(QString const& text, bool& fundamental);
MeasurementType GetMeasTypeFromUnbJSONString(MeasurementType base, QString const& text);
MeasurementType GetMeasTypeFromUTCJSONString(MeasurementType base, QString const& text);
// (0 the value or 2 its time stamp, the quantity); (5, base) for an unknown key.
QPair<int, MeasurementType> GetTRDD_PowerSubFieldTypeFromJSONString(MeasurementType base, QString const& text);
AlarmAggregation GetAggregationFromJSONString(QString const& text, AlarmAggregation fallback);
// "3s" for 4 and for any value outside 0 to 7.
QString GetFromAggregationJSONString(AlarmAggregation aggregation);
int GetTimeSourceFromJSON_String(QString const& text, bool& ok);
TimeSyncType GetTimeSyncFromJSON_String(QString const& text, bool& ok);
// Blanks are read as "_".
ScheduleEndType GetScheduledEndFromJSON_String(QString const& text, bool& ok);
// The "Major_RO", "Minor_RO" and "Patch_RO" numbers of a version object; nothing changes
// when the node is no object.
void LoadFromJSON_FirmwareLevels(QJsonValue const& node, unsigned& major, unsigned& minor, unsigned& patch);

// Inrush and transient descriptors.
VUIPType GetVUITypeFromJSON_Char(QChar c, QChar special);
ChanIndexType GetChanTypeFromJSON_Char(QChar c);
VUIPType GetVUITypeFromJSONString_Transient_ctw(QString const& text);
VUIPType GetVUITypeFromJSONString_Inrush_icw(QString const& text);
VUIPType GetVUITypeFromJSONString_Inrush_icd(QString const& text);
ChanVUI GetChanVUIFromJSONString_Transient_ctc(QString const& text, bool& count);
int GetFromJSONString_CTW_and_ICW_FieldType(QString const& text);
int GetFromJSONString_CTW_and_ICW_OtherFieldType(QString const& text);
int GetFromJSONString_InrushICDFieldType(QString const& text);
int GetFromJSONString_InrushICD_OtherFieldType(QString const& text);
int GetFromJSONString_TransientCTC_FieldType(QString const& text);
int GetFromJSONString_TransientCTC_OtherFieldType(QString const& text);
int GetFromJSONString_TransientSTC_FieldType(QString const& text);
int GetFromJSONString_TransientSTC_OtherFieldType(QString const& text);
ChanIndexType GetChanFromJSONString_Transient_stc(QString const& text);
int GetFromJSONString_TransientSTW_FieldType(QString const& text);
int GetFromJSONString_TransientSTW_OtherFieldType(QString const& text);
ChanIndexType GetChanFromJSONString_Transient_stw(QString const& text);

} // namespace NxMonit

/*
 * Turns the short texts of measurement documents into enumeration values or small field codes, and
 * alarm measures and aggregations back into text. A decoder either hands key rows to one of two
 * helpers, where the first matching row decides, looks the text up in a label table whose index is
 * the result, or tests prefixes in a fixed order. Because of that, the order of rows, tests and
 * table entries is part of the result. No function keeps state between calls.
 */
#include "Monitor/Tools/nxjsonlabels.h"

#include "Common/nxconsttable.h"
#include "Common/nxmonitconstants.h"
#include "Common/nxmonitlabels.h"
#include "Configuration/nxsettingreader.h"
#include "Monitor/Tools/nxmeasattributes.h"

#include <QJsonObject>

#include <initializer_list>

namespace NxMonit {

namespace {

// One row of a decoder: the first row whose key the text holds (or equals) decides.
struct KeyResult {
    // Only the pointer is kept, so the key must outlive the row; the string literals used here do.
    const char* key;
    int result;
};

// Looks for each key anywhere in the text, case included, from the first row to the last. A key
// that is part of a longer one must stand after it: with "RawSamples" ahead of "RawSamplesMax",
// the longer text would stop at the shorter key.
int firstContained(QString const& text, std::initializer_list<KeyResult> rows, int notFound)
{
    for (KeyResult const& r : rows)
        if (text.contains(QLatin1String(r.key)))
            return r.result;
    return notFound;
}

// Compares the whole text, so a key that begins another cannot catch it and the order of distinct
// keys does not matter.
int firstEqual(QString const& text, std::initializer_list<KeyResult> rows, int notFound,
               Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    for (KeyResult const& r : rows)
        if (text.compare(QLatin1String(r.key), cs) == 0)
            return r.result;
    return notFound;
}

// Plain cast without a range check; the callers pass a loop index, a table index or a number fixed
// in this code.
MeasurementType labelMeas(int n)
{
    return static_cast<MeasurementType>(n);
}

// Last measure number, itself included, that the alarm decoder searches; the monitoring decoder
// goes on up to MeasNone.
constexpr int tc_c_lastTrendField = 80;
// Returned with the caller's base for a key outside the table. The rows use only 0 and 2, so it
// cannot be taken for a hit.
constexpr int tc_c_codeUnknown = 5;

// Power sub-fields: the key, its code and its quantity (-1 the caller's base).
struct PowerKey {
    const char* key;
    int code;
    int quantity;
};

// Keys are compared whole and without regard to case, so two rows must not differ in case alone:
// the later one would never be reached. "PNTime" gives code 2 with quantity 82, while "NTime"
// gives code 2 with the caller's base.
constexpr PowerKey tc_c_powerKeys[] = {
    {"D", 0, -1},        {"N", 0, -1},        {"P", 0, -1},         {"P1", 0, -1},       {"Pdc", 0, -1},
    {"PF", 0, -1},       {"PF1", 0, -1},      {"Q1", 0, -1},        {"S", 0, -1},        {"S1", 0, -1},
    {"tan phi", 0, -1},  {"DTime", 2, -1},    {"NTime", 2, -1},     {"PdcTime", 2, -1},  {"PP", 0, 81},
    {"PPTime", 2, 81},   {"PN", 0, 82},       {"PNTime", 2, 82},    {"P1P", 0, 83},      {"P1N", 0, 84},
    {"Pfp", 0, 85},      {"Pfn", 0, 86},      {"PF1P", 0, 87},      {"PF1N", 0, 88},     {"Q1IP", 0, 89},
    {"Q1IPTime", 2, 89}, {"Q1IN", 0, 90},     {"Q1INTime", 2, 90},  {"Q1CP", 0, 91},     {"Q1CPTime", 2, 91},
    {"Q1CN", 0, 92},     {"Q1CNTime", 2, 92}, {"SP", 0, 93},        {"SPTime", 2, 93},   {"SN", 0, 94},
    {"SNTime", 2, 94},   {"S1P", 0, 95},      {"S1N", 0, 96},       {"TANP", 0, 97},     {"TANN", 0, 98},
};

} // namespace

QString GetAlarmMeasTypeJSONString(MeasurementType m)
{
    return Nx::tableEntry(STR_JSON_LABELS_OF_ALARM, int(m));
}

// Searches upwards and skips measures that have no alarm, so a label shared by several measures
// gives the lowest available number.
MeasurementType GetAlarmMeasTypeFromJSONString(QString const& text)
{
    for (int m = 0; m <= tc_c_lastTrendField; ++m)
        if (GetMeasAlarmIsAvailable(labelMeas(m)) && STR_JSON_LABELS_OF_ALARM[m] == text)
            return labelMeas(m);
    return MeasNone;
}

MeasurementType GetMonitoringMeasTypeFromJSONString(QString const& text)
{
    for (int m = 0; m < MeasNone; ++m) {
        // Besides the measures that can raise an alarm, monitoring accepts 102, 103 and 130 to
        // 134, which the alarm decoder never returns because its search ends at 80.
        const bool accepted = GetMeasAlarmIsAvailable(labelMeas(m)) || m == 102 || m == 103 || (m >= 130 && m <= 134);
        if (accepted && STR_JSON_LABELS_OF_ALARM[m] == text)
            return labelMeas(m);
    }
    return MeasNone;
}

// The position in the label table is the measure number, so the table must keep the order of the
// enumeration.
MeasurementType GetTRDDMeasTypeFromJSONString(QString const& text)
{
    const int i = Nx::tableIndexOf(STR_JSON_LABELS_OF_MEASUREMENT_TYPE, text);
    return i < 0 ? MeasNone : labelMeas(i);
}

// Only the three phases are searched. Any other text, an unknown one included, reads as neutral,
// so the result does not show whether the text was recognised.
ChanIndexType GetTRDDChanIndexTypeFromJSONString(QString const& text)
{
    for (int c = ChanPhase1; c <= ChanPhase3; ++c)
        if (STR_JSON_LABELS_OF_CHAN_LABEL_TYPES[c] == text)
            return ChanIndexType(c);
    return ChanNeutral;
}

AvgMinMaxType GetTRDD_AMM_TypeFromJSONString(QString const& text)
{
    const QString upper = text.toUpper();
    // A text with "UTC" names the time of an extremum, not the extremum itself: "UtcMin" gives
    // AmmMinTime, "Min" gives AmmMin. There is no time for the average, so "RMS" together with
    // "UTC" gives AmmNone.
    if (upper.contains(QLatin1String("UTC")))
        return AvgMinMaxType(firstContained(upper, {{"MIN", AmmMinTime}, {"MAX", AmmMaxTime}}, AmmNone));
    return AvgMinMaxType(firstContained(upper, {{"MIN", AmmMin}, {"MAX", AmmMax}, {"RMS", AmmAverage}}, AmmNone));
}

HarmonicSubType GetHSTFromJSONString(QString const& text, bool& fundamental)
{
    fundamental = false;
    // The fallback is -1 because 0 is a real result, HarmonicValue. These keys are tested before
    // "Fund", so a text that holds one of them leaves the fundamental flag false.
    const int r = firstContained(text, {{"Min", HarmonicAngleMin}, {"Max", HarmonicAngleMax}, {"rms", HarmonicRms}}, -1);
    if (r >= 0)
        return HarmonicSubType(r);
    if (text.contains(QLatin1String("Fund"))) {
        fundamental = true;
        return HarmonicRms;
    }
    return HarmonicValue;
}

// Picks the quantity from the base measure and the component named in the text. Base 20 with
// "Seqn" gives 53; bases 20 and 22 share 51 for "Seqp". A component that the base does not have
// gives MeasNone, while "Unbn" and "Unbz" keep the base.
MeasurementType GetMeasTypeFromUnbJSONString(MeasurementType base, QString const& text)
{
    const int b = int(base);
    if (text.contains(QLatin1String("Seqn")))
        return b == 20 ? labelMeas(53) : b == 21 ? labelMeas(54) : MeasNone;
    if (text.contains(QLatin1String("Seqp")))
        return (b == 20 || b == 22) ? labelMeas(51) : (b == 21 || b == 23) ? labelMeas(52) : MeasNone;
    if (text.contains(QLatin1String("Seqz")))
        return b == 22 ? labelMeas(55) : b == 23 ? labelMeas(56) : MeasNone;
    if (text.contains(QLatin1String("Unbn")) || text.contains(QLatin1String("Unbz")))
        return base;
    return MeasNone;
}

MeasurementType GetMeasTypeFromUTCJSONString(MeasurementType base, QString const& text)
{
    if (base != MeasTimeStamp)
        return MeasNone;
    // The longer prefixes must be tested before the bare "Utc", which would otherwise claim them:
    // "UtcEnd" keeps the time stamp measure, "UtcClasseA" is refused, and any other "Utc" text
    // gives 101.
    if (text.startsWith(QLatin1String("UtcEnd")))
        return MeasTimeStamp;
    if (text.startsWith(QLatin1String("UtcClasseA")))
        return MeasNone;
    if (text.startsWith(QLatin1String("Utc")))
        return labelMeas(101);
    return MeasNone;
}

QPair<int, MeasurementType> GetTRDD_PowerSubFieldTypeFromJSONString(MeasurementType base, QString const& text)
{
    for (PowerKey const& k : tc_c_powerKeys)
        if (text.compare(QLatin1String(k.key), Qt::CaseInsensitive) == 0)
            return {k.code, k.quantity < 0 ? base : labelMeas(k.quantity)};
    return {tc_c_codeUnknown, base};
}

// The match is exact and case-sensitive; any other text, an empty one included, gives the caller's
// fallback.
AlarmAggregation GetAggregationFromJSONString(QString const& text, AlarmAggregation fallback)
{
    return AlarmAggregation(firstEqual(text,
                                       {{"0.5c", AggregationHalfCycle},
                                        {"10/12c", Aggregation10_12c},
                                        {"150/180c", Aggregation150_180c},
                                        {"200ms", Aggregation200ms},
                                        {"3s", Aggregation3s},
                                        {"10s", Aggregation10s},
                                        {"10min", Aggregation10min},
                                        {"2h", Aggregation2h}},
                                       fallback));
}

QString GetFromAggregationJSONString(AlarmAggregation aggregation)
{
    // Indexed by the enumeration value, so the order must follow AlarmAggregation: "0.5c" stands
    // third because AggregationHalfCycle is 2.
    static const char* const tc_c_texts[] = {"10/12c", "150/180c", "0.5c", "200ms", "3s", "10s", "10min", "2h"};
    const int a = int(aggregation);
    return QLatin1String(a >= 0 && a <= Aggregation2h ? tc_c_texts[a] : tc_c_texts[Aggregation3s]);
}

// An unknown text returns 0, which is also a valid index; only ok tells the two apart.
int GetTimeSourceFromJSON_String(QString const& text, bool& ok)
{
    const int i = Nx::tableIndexOf(STR_JSON_TIME_SOURCES, text);
    ok = i >= 0;
    return ok ? i : 0;
}

// An unknown text returns TimeSynchronized, so a caller has to look at ok before relying on the
// state.
TimeSyncType GetTimeSyncFromJSON_String(QString const& text, bool& ok)
{
    const int i = Nx::tableIndexOf(STR_JSON_TIME_SYNC, text);
    ok = i >= 0;
    return ok ? TimeSyncType(i) : TimeSynchronized;
}

ScheduleEndType GetScheduledEndFromJSON_String(QString const& text, bool& ok)
{
    QString underscored = text;
    // The table is searched with underscores, so blanks are replaced in a copy first; the caller's
    // text stays as it is.
    underscored.replace(QLatin1Char(' '), QLatin1Char('_'));
    const int i = Nx::tableIndexOf(STR_JSON_LABELS_OF_SCHEDULE_TYPES, underscored);
    ok = i >= 0;
    return ok ? ScheduleEndType(i) : EndUnknown;
}

void LoadFromJSON_FirmwareLevels(QJsonValue const& node, unsigned& major, unsigned& minor, unsigned& patch)
{
    if (!node.isObject())
        return;
    // All three are cleared once the node is known to be an object, so a missing or non-numeric
    // level ends as 0 instead of keeping the caller's earlier number.
    major = 0;
    minor = 0;
    patch = 0;
    const QJsonObject o = node.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!it.value().isDouble())
            continue;
        const unsigned v = NxConf::NxSettingReader::toUInt32(it.value());
        if (it.key() == QLatin1String("Major_RO"))
            major = v;
        else if (it.key() == QLatin1String("Minor_RO"))
            minor = v;
        else if (it.key() == QLatin1String("Patch_RO"))
            patch = v;
    }
}

VUIPType GetVUITypeFromJSON_Char(QChar c, QChar special)
{
    // Tested before the letter table, so the caller's own letter wins. The callers pass 'L' or
    // 'H', the letter that stands for VuipP in their texts.
    if (c == special)
        return VuipP;
    return VUIPType(firstEqual(QString(c), {{"A", VuipI}, {"U", VuipU}, {"V", VuipV}}, VuipNone));
}

// A character other than 1, 2, 3 or N gives ChanEnd, which marks "no channel" for the callers.
ChanIndexType GetChanTypeFromJSON_Char(QChar c)
{
    return ChanIndexType(
        firstEqual(QString(c), {{"1", ChanPhase1}, {"2", ChanPhase2}, {"3", ChanPhase3}, {"N", ChanNeutral}}, ChanEnd));
}

// The kind is the letter before an 'x', either at the start or at the end of the text: "Ux" gives
// VuipU. When the second character is 'x' but the first is no known letter, the end is still
// tried.
VUIPType GetVUITypeFromJSONString_Transient_ctw(QString const& text)
{
    const QChar special = QLatin1Char('L');
    if (text.size() < 2)
        return VuipNone;
    if (text.at(1) == QLatin1Char('x')) {
        const VUIPType k = GetVUITypeFromJSON_Char(text.at(0), special);
        if (k != VuipNone)
            return k;
    }
    if (text.endsWith(QLatin1Char('x')))
        return GetVUITypeFromJSON_Char(text.at(text.size() - 2), special);
    return VuipNone;
}

VUIPType GetVUITypeFromJSONString_Inrush_icw(QString const& text)
{
    return text.isEmpty() ? VuipNone : GetVUITypeFromJSON_Char(text.at(0), QLatin1Char('L'));
}

VUIPType GetVUITypeFromJSONString_Inrush_icd(QString const& text)
{
    if (text.isEmpty())
        return VuipNone;
    // Must come before the letter test, which would read the 'U' of "Utc" as VuipU.
    if (text.startsWith(QLatin1String("Utc")))
        return VuipP;
    const VUIPType k = GetVUITypeFromJSON_Char(text.at(0), QLatin1Char('H'));
    return k == VuipNone ? VuipP : k;
}

// The prefix gives the kind and whether the field is a count, the last character gives the
// channel: "TransNbV2" gives phase 2, VuipV and count true. An unknown last character keeps the
// kind but gives ChanEnd.
ChanVUI GetChanVUIFromJSONString_Transient_ctc(QString const& text, bool& count)
{
    count = false;
    if (text.size() < 2)
        return ChanVUI(ChanEnd, VuipNone);
    struct Prefix {
        const char* text;
        VUIPType kind;
        bool count;
    };
    static const Prefix tc_c_prefixes[] = {
        {"TransCharacA", VuipI, false}, {"TransCharacV", VuipV, false}, {"TransCharacU", VuipU, false},
        {"TransNbA", VuipI, true},      {"TransNbV", VuipV, true},      {"TransNbU", VuipU, true},
    };
    for (Prefix const& p : tc_c_prefixes) {
        if (text.startsWith(QLatin1String(p.text))) {
            count = p.count;
            return ChanVUI(GetChanTypeFromJSON_Char(text.at(text.size() - 1)), p.kind);
        }
    }
    // Fields that belong to no single channel are filed under the neutral channel with VuipP,
    // which keeps them apart from the unknown result below.
    for (const char* other : {"TransTrigChannel", "Marking", "Reserved"})
        if (text.startsWith(QLatin1String(other)))
            return ChanVUI(ChanNeutral, VuipP);
    return ChanVUI(ChanEnd, VuipNone);
}

// The Max and Min keys stand ahead of "RawSamples" and "ScaleSamples", which are part of them. No
// match gives 8, one past the last field code.
int GetFromJSONString_CTW_and_ICW_FieldType(QString const& text)
{
    return firstContained(text,
                          {{"RawSamplesMax", 1},
                           {"RawSamplesMin", 2},
                           {"ScaleSamplesMax", 4},
                           {"ScaleSamplesMin", 5},
                           {"ZeroCrossingSamples", 6},
                           {"TransFirstSample", 7},
                           {"RawSamples", 0},
                           {"ScaleSamples", 3}},
                          8);
}

int GetFromJSONString_CTW_and_ICW_OtherFieldType(QString const& text)
{
    return firstContained(text, {{"UtcSamples", 0}, {"UtcStepSamples", 1}}, 4);
}

int GetFromJSONString_InrushICDFieldType(QString const& text)
{
    return firstContained(text, {{"pk+0.5c", 0}, {"pk-0.5c", 1}, {"rms0.5c", 2}}, 4);
}

// Whole texts are compared here, so "Hz" does not catch "Hz0.5c"; both spellings of the time
// stamp, with and without the underscore, give 4.
int GetFromJSONString_InrushICD_OtherFieldType(QString const& text)
{
    return firstEqual(text,
                      {{"Flag", 0}, {"Hz", 1}, {"Hz0.5c", 2}, {"Marking", 3}, {"Utc_HZ0.5c", 4}, {"UtcHZ0.5c", 4}}, 5,
                      Qt::CaseInsensitive);
}

// "UtcPeakValue" holds "PeakValue" and has to be tested first, or the time stamp would be read as
// the value.
int GetFromJSONString_TransientCTC_FieldType(QString const& text)
{
    return firstContained(text, {{"RmsValue", 1}, {"UtcFirstSample", 2}, {"UtcPeakValue", 3}, {"PeakValue", 0}}, 4);
}

int GetFromJSONString_TransientCTC_OtherFieldType(QString const& text)
{
    return firstEqual(text, {{"Marking", 0}, {"Reserved", 1}, {"TransTrigChannel", 2}}, 3);
}

int GetFromJSONString_TransientSTC_FieldType(QString const& text)
{
    return firstContained(text, {{"UtcPeakValue", 1}, {"UtcTrig", 2}, {"PeakValue", 0}}, 3);
}

// The codes differ from those of the per-channel decoder above: "UtcPeakValue" is 3 here and 1
// there, so the two results must not be mixed.
int GetFromJSONString_TransientSTC_OtherFieldType(QString const& text)
{
    return firstContained(text,
                          {{"UtcPeakValue", 3},
                           {"UtcTrig", 4},
                           {"TriggeredChannels", 2},
                           {"TrigChannel", 1},
                           {"PeakValue", 0},
                           {"Marking", 5},
                           {"SurgeTValue", 6},
                           {"SurgeTwValue", 7},
                           {"Reserved", 8}},
                          9);
}

ChanIndexType GetChanFromJSONString_Transient_stc(QString const& text)
{
    const int i = Nx::tableIndexOf(STR_JSON_LABELS_OF_TransientSTC_CHAN_TYPE, text);
    // The table may match beyond the neutral channel; such an index is refused with ChanEnd like
    // an unknown text.
    return i >= 0 && i <= ChanNeutral ? ChanIndexType(i) : ChanEnd;
}

int GetFromJSONString_TransientSTW_FieldType(QString const& text)
{
    return firstContained(text, {{"RawSamples", 0}, {"ScaleSamples", 1}}, 2);
}

int GetFromJSONString_TransientSTW_OtherFieldType(QString const& text)
{
    // "SurgeUtcStep" comes before "SurgeUtc", which it contains. The -1 marks a miss because 0 is
    // a valid code; only then are the two whole-text keys tried.
    const int r = firstContained(text, {{"SurgeUtcStep", 1}, {"SurgeUtc", 0}}, -1);
    return r >= 0 ? r : firstEqual(text, {{"Marking", 2}, {"Reserved", 3}}, 4);
}

ChanIndexType GetChanFromJSONString_Transient_stw(QString const& text)
{
    return ChanIndexType(firstContained(
        text, {{"SamplesV1E", ChanPhase1}, {"SamplesV2E", ChanPhase2}, {"SamplesV3E", ChanPhase3}, {"SamplesVNE", ChanNeutral}},
        ChanEnd));
}

} // namespace NxMonit

/*
 * Pins how JSON label texts turn into the codes of the monitoring enums and, for aggregations and
 * alarm quantities, back again. Larger input sets are tables run through a loop, so a new label
 * usually needs just a new row. The decoders differ in whether letter case counts and in what they
 * return for unknown text, so a result pinned for one can't be carried over to another.
 */
#include "Common/nxmonitlabels.h"
#include "Monitor/Tools/nxjsonlabels.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <functional>

using namespace NxMonit;

namespace {

// Lets the tables hold plain numbers and lets a test pass a code as far out as 60000.
MeasurementType labelsMeas(int n)
{
    return static_cast<MeasurementType>(n);
}

} // namespace

// One row per decoder case: the decoder as a function of its text, the text, the result.
TEST(NxJsonLabelsTest, DecodersTakeTheLongerKeyFirstAndFallBackToNone)
{
    const std::function<int(QString const&)> waveform = GetFromJSONString_CTW_and_ICW_FieldType;
    const std::function<int(QString const&)> characteristic = GetFromJSONString_TransientCTC_FieldType;
    const auto amm = [](QString const& t) { return int(GetTRDD_AMM_TypeFromJSONString(t)); };
    const auto alarm = [](QString const& t) { return int(GetAlarmMeasTypeFromJSONString(t)); };
    const auto monitoring = [](QString const& t) { return int(GetMonitoringMeasTypeFromJSONString(t)); };
    const auto trdd = [](QString const& t) { return int(GetTRDDMeasTypeFromJSONString(t)); };
    const auto chan = [](QString const& t) { return int(GetTRDDChanIndexTypeFromJSONString(t)); };
    // The base quantity is captured by value because the inner lambda outlives this call; a
    // reference to it would dangle by the time the table rows run.
    const auto unb = [](int base) {
        return [base](QString const& t) { return int(GetMeasTypeFromUnbJSONString(labelsMeas(base), t)); };
    };
    const auto utc = [](int base) {
        return [base](QString const& t) { return int(GetMeasTypeFromUTCJSONString(labelsMeas(base), t)); };
    };
    // The second argument is the fallback: "3 s" and "3S" match no label and come back as
    // Aggregation10min.
    const auto aggregation = [](QString const& t) { return int(GetAggregationFromJSONString(t, Aggregation10min)); };
    // Several texts contain a shorter label, so the order of the tests inside a decoder matters:
    // "RawSamplesMax" must give 1, not the 0 of "RawSamples", and "VrmsMinUtc" must give
    // AmmMinTime, not AmmMin. Tables also differ between decoders: "Uunb_IEEE112" is 102 for
    // monitoring but MeasNone for alarms.
    struct Case {
        const char* decoder;
        std::function<int(QString const&)> decode;
        const char* text;
        int expected;
    } cases[] = {
        {"waveform", waveform, "RawSamplesMax", 1},
        {"waveform", waveform, "RawSamples", 0},
        {"waveform", waveform, "AxScaleSamplesMin", 5},
        {"waveform", waveform, "Samples", 8},
        {"characteristic", characteristic, "UtcPeakValue", 3},
        {"characteristic", characteristic, "PeakValue", 0},
        {"amm", amm, "VrmsMinUtc", AmmMinTime},
        {"amm", amm, "VrmsMaxUtc", AmmMaxTime},
        {"amm", amm, "Utc", AmmNone},
        {"amm", amm, "VrmsMax", AmmMax},
        {"amm", amm, "vrmsmin", AmmMin},
        {"amm", amm, "Vrms", AmmAverage},
        {"amm", amm, "Hz", AmmNone},
        {"alarm", alarm, "Uunb_IEEE112", MeasNone},
        {"alarm", alarm, "|cos phi|", 43},
        {"alarm", alarm, "", MeasNone},
        {"monitoring", monitoring, "Uunb_IEEE112", 102},
        {"monitoring", monitoring, "Vtihdnf", 134},
        {"monitoring", monitoring, "Vrms", 4},
        {"monitoring", monitoring, "", MeasNone},
        {"trdd", trdd, "tan phi", 44},
        {"trdd", trdd, "Reserved", 80},
        {"trdd", trdd, "vrms", MeasNone},
        {"channel", chan, "L3", ChanPhase3},
        {"channel", chan, "N", ChanNeutral},
        {"channel", chan, "L4", ChanNeutral},
        {"unbalance 20", unb(20), "Seqn", 53},
        {"unbalance 22", unb(22), "Seqn", MeasNone},
        {"unbalance 23", unb(23), "Seqp", 52},
        {"unbalance 21", unb(21), "Seqz", MeasNone},
        {"unbalance 22", unb(22), "Seqz", 55},
        {"unbalance 21", unb(21), "Unbn", 21},
        {"unbalance 21", unb(21), "Other", MeasNone},
        {"utc 0", utc(0), "UtcEnd", 0},
        {"utc 0", utc(0), "UtcClasseA", MeasNone},
        {"utc 0", utc(0), "UtcStart", 101},
        {"utc 4", utc(4), "Utc", MeasNone},
        {"aggregation", aggregation, "0.5c", AggregationHalfCycle},
        {"aggregation", aggregation, "2h", Aggregation2h},
        {"aggregation", aggregation, "3 s", Aggregation10min},
        {"aggregation", aggregation, "3S", Aggregation10min},
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.decode(QString::fromLatin1(c.text)), c.expected) << c.decoder << " \"" << c.text << "\"";
}

TEST(NxJsonLabelsTest, EndReasonsTimeSourcesAndSync)
{
    bool ok = false;
    EXPECT_EQ(GetScheduledEndFromJSON_String(QStringLiteral("Automatic shutdown"), ok), EndAutomaticShutdown);
    EXPECT_TRUE(ok);
    EXPECT_EQ(GetScheduledEndFromJSON_String(QStringLiteral("Manual"), ok), EndManual);
    EXPECT_TRUE(ok);
    // Letter case counts here: "Manual" is known, "manual" is not. The shared flag is rewritten by
    // the call, so it has to be read before the next one.
    EXPECT_EQ(GetScheduledEndFromJSON_String(QStringLiteral("manual"), ok), EndUnknown);
    EXPECT_FALSE(ok);
    EXPECT_EQ(GetTimeSourceFromJSON_String(QStringLiteral("GPS"), ok), 2);
    EXPECT_TRUE(ok);
    EXPECT_EQ(GetTimeSourceFromJSON_String(QStringLiteral("gps"), ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(GetTimeSyncFromJSON_String(QStringLiteral("Unsynchronized"), ok), TimeUnsynchronized);
    EXPECT_TRUE(ok);
    // Unknown text returns TimeSynchronized, which looks like a normal state. The false flag alone
    // tells the caller that nothing was recognised.
    EXPECT_EQ(GetTimeSyncFromJSON_String(QStringLiteral("Unsynchronised"), ok), TimeSynchronized);
    EXPECT_FALSE(ok);
}

TEST(NxJsonLabelsTest, EncodersInvertTheirDecoders)
{
    // Codes 0 to 7 must survive the round trip, while 8 and 9 both end as Aggregation3s. The
    // decoder gets a different fallback, Aggregation10_12c, so a text it doesn't know can't pass
    // as 3s.
    for (int a = 0; a <= 9; ++a) {
        const QString text = GetFromAggregationJSONString(static_cast<AlarmAggregation>(a));
        const int back = GetAggregationFromJSONString(text, Aggregation10_12c);
        EXPECT_EQ(back, a <= 7 ? a : int(Aggregation3s)) << a;
    }
    EXPECT_EQ(GetFromAggregationJSONString(static_cast<AlarmAggregation>(9)), QLatin1String("3s"));
    EXPECT_EQ(GetFromAggregationJSONString(static_cast<AlarmAggregation>(-1)), QLatin1String("3s"));
    // Compares just codes up to 80 whose label is not empty and is known to the alarm decoder.
    // This shows that no such label leads to another quantity, not that a given code has a label.
    // Above 80 the loop merely calls the encoder.
    for (int q = 0; q < 196; ++q) {
        const QString label = GetAlarmMeasTypeJSONString(labelsMeas(q));
        if (q <= 80 && !label.isEmpty() && GetAlarmMeasTypeFromJSONString(label) != MeasNone) {
            EXPECT_EQ(GetAlarmMeasTypeFromJSONString(label), labelsMeas(q));
        }
    }
    EXPECT_TRUE(GetAlarmMeasTypeJSONString(MeasNone).isEmpty());
    EXPECT_TRUE(GetAlarmMeasTypeJSONString(labelsMeas(60000)).isEmpty());
}

TEST(NxJsonLabelsTest, PowerSubFields)
{
    // Each row starts from base quantity 36. The first result tells the kind of sub-field, the
    // second the quantity: "SN" gives 0 and 94, "SNTime" gives 2 and the same 94. Unmatched keys
    // such as "Pinst" or the empty one give 5 and keep 36. Letter case is ignored, as "pNtIME"
    // shows.
    struct Case {
        const char* key;
        int code;
        int quantity;
    } cases[] = {
        {"pNtIME", 2, 82}, {"SNTime", 2, 94}, {"SN", 0, 94},     {"P", 0, 36},   {"tan PHI", 0, 36},
        {"DTime", 2, 36},  {"PF1N", 0, 88},   {"tann", 0, 98}, {"Pinst", 5, 36}, {"", 5, 36},
    };
    for (Case const& c : cases) {
        const QPair<int, MeasurementType> r = GetTRDD_PowerSubFieldTypeFromJSONString(labelsMeas(36), QLatin1String(c.key));
        EXPECT_EQ(r.first, c.code) << c.key;
        EXPECT_EQ(r.second, labelsMeas(c.quantity)) << c.key;
    }
}

TEST(NxJsonLabelsTest, HarmonicSubTypesAndFirmwareLevels)
{
    // Starts as true so that the first call has to clear it; the flag is written both ways, not
    // just set for a fundamental.
    bool fundamental = true;
    EXPECT_EQ(GetHSTFromJSONString(QStringLiteral("V-hMin"), fundamental), HarmonicAngleMin);
    EXPECT_FALSE(fundamental);
    EXPECT_EQ(GetHSTFromJSONString(QStringLiteral("V-hFund"), fundamental), HarmonicRms);
    EXPECT_TRUE(fundamental);
    EXPECT_EQ(GetHSTFromJSONString(QStringLiteral("V-h"), fundamental), HarmonicValue);
    EXPECT_FALSE(fundamental);

    unsigned major = 7, minor = 7, patch = 7;
    LoadFromJSON_FirmwareLevels(QJsonValue(QStringLiteral("1.2.3")), major, minor, patch);
    EXPECT_EQ(major + minor + patch, 21u) << "no object, nothing changes";
    // Once an object arrives, the three numbers are rewritten: the text "2" is not converted and
    // the missing patch level does not keep its 7, so both become 0.
    LoadFromJSON_FirmwareLevels(QJsonObject{{"Major_RO", 1}, {"Minor_RO", "2"}}, major, minor, patch);
    EXPECT_EQ(major, 1u);
    EXPECT_EQ(minor, 0u);
    EXPECT_EQ(patch, 0u);
    // A negative or fractional number is read as 0; 2.5 is not cut to 2.
    LoadFromJSON_FirmwareLevels(QJsonObject{{"Major_RO", -1}, {"Minor_RO", 2.5}, {"Patch_RO", 12}}, major, minor,
                                patch);
    EXPECT_EQ(major, 0u);
    EXPECT_EQ(minor, 0u);
    EXPECT_EQ(patch, 12u);
}

TEST(NxJsonLabelsTest, TransientAndInrushFields)
{
    EXPECT_EQ(GetVUITypeFromJSON_Char(QLatin1Char('L'), QLatin1Char('L')), VuipP);
    EXPECT_EQ(GetVUITypeFromJSON_Char(QLatin1Char('A'), QLatin1Char('L')), VuipI);
    EXPECT_EQ(GetVUITypeFromJSON_Char(QLatin1Char('x'), QLatin1Char('L')), VuipNone);
    EXPECT_EQ(GetChanTypeFromJSON_Char(QLatin1Char('N')), ChanNeutral);
    // The single character '4' gives ChanEnd, whereas the text "L4" gives ChanNeutral in the TRDD
    // channel decoder.
    EXPECT_EQ(GetChanTypeFromJSON_Char(QLatin1Char('4')), ChanEnd);

    // The same text can mean different things to the three decoders: "RawSamplesAx" is VuipI,
    // VuipNone and VuipP in turn. The last one also answers VuipP for "Hz" and "Qx", so VuipP from
    // it does not prove that the text named a power channel.
    struct Kind {
        const char* text;
        VUIPType ctw, icw, icd;
    } kinds[] = {
        {"Ux", VuipU, VuipU, VuipU},         {"Lx", VuipP, VuipP, VuipP},     {"RawSamplesAx", VuipI, VuipNone, VuipP},
        {"Qx", VuipNone, VuipNone, VuipP},   {"U", VuipNone, VuipU, VuipU},   {"", VuipNone, VuipNone, VuipNone},
        {"UtcSamples", VuipNone, VuipU, VuipP}, {"Hz", VuipNone, VuipNone, VuipP},
    };
    for (Kind const& k : kinds) {
        const QString t = QLatin1String(k.text);
        EXPECT_EQ(GetVUITypeFromJSONString_Transient_ctw(t), k.ctw) << k.text;
        EXPECT_EQ(GetVUITypeFromJSONString_Inrush_icw(t), k.icw) << k.text;
        EXPECT_EQ(GetVUITypeFromJSONString_Inrush_icd(t), k.icd) << k.text;
    }

    bool count = true;
    ChanVUI c = GetChanVUIFromJSONString_Transient_ctc(QStringLiteral("TransCharacU2"), count);
    EXPECT_EQ(c.chanIndex, ChanPhase2);
    EXPECT_EQ(c.kind, VuipU);
    EXPECT_FALSE(count);
    c = GetChanVUIFromJSONString_Transient_ctc(QStringLiteral("TransNbAN"), count);
    EXPECT_EQ(c.chanIndex, ChanNeutral);
    EXPECT_EQ(c.kind, VuipI);
    EXPECT_TRUE(count);
    // "Marking" comes back as ChanNeutral with VuipP, a pair that could also belong to a channel,
    // while "X" gives ChanEnd with VuipNone. The pair alone therefore can't single out keys
    // without a channel.
    c = GetChanVUIFromJSONString_Transient_ctc(QStringLiteral("Marking"), count);
    EXPECT_EQ(c.chanIndex, ChanNeutral);
    EXPECT_EQ(c.kind, VuipP);
    EXPECT_FALSE(count);
    c = GetChanVUIFromJSONString_Transient_ctc(QStringLiteral("X"), count);
    EXPECT_EQ(c.chanIndex, ChanEnd);
    EXPECT_EQ(c.kind, VuipNone);

    // The numbers have meaning just within their own decoder: 3 is "marking" for one and "Other"
    // for the next. Longer names must again win over those they contain, as with "SurgeUtcStep"
    // (1) and "SurgeUtc" (0).
    struct Field {
        std::function<int(QString const&)> decode;
        const char* text;
        int expected;
    } fields[] = {
        {GetFromJSONString_CTW_and_ICW_OtherFieldType, "UtcStepSamples", 1},
        {GetFromJSONString_CTW_and_ICW_OtherFieldType, "Utc", 4},
        {GetFromJSONString_InrushICDFieldType, "Apk-0.5c", 1},
        {GetFromJSONString_InrushICDFieldType, "Arms", 4},
        {GetFromJSONString_InrushICD_OtherFieldType, "utchz0.5C", 4},
        {GetFromJSONString_InrushICD_OtherFieldType, "HZ", 1},
        {GetFromJSONString_InrushICD_OtherFieldType, "Hz 0.5c", 5},
        {GetFromJSONString_TransientCTC_OtherFieldType, "TransTrigChannel", 2},
        {GetFromJSONString_TransientCTC_OtherFieldType, "marking", 3},
        {GetFromJSONString_TransientSTC_FieldType, "SurgeCharacV1EUtcTrig", 2},
        {GetFromJSONString_TransientSTC_FieldType, "Other", 3},
        {GetFromJSONString_TransientSTC_OtherFieldType, "TriggeredChannels", 2},
        {GetFromJSONString_TransientSTC_OtherFieldType, "TrigChannel", 1},
        {GetFromJSONString_TransientSTC_OtherFieldType, "SurgeTwValue", 7},
        {GetFromJSONString_TransientSTC_OtherFieldType, "Nothing", 9},
        {[](QString const& t) { return int(GetChanFromJSONString_Transient_stc(t)); }, "SurgeCharacVNE", 3},
        {[](QString const& t) { return int(GetChanFromJSONString_Transient_stc(t)); }, "SurgeCharac", 4},
        {[](QString const& t) { return int(GetChanFromJSONString_Transient_stc(t)); }, "Reserved", 4},
        {GetFromJSONString_TransientSTW_FieldType, "SamplesV2EScaleSamples", 1},
        {GetFromJSONString_TransientSTW_FieldType, "Marking", 2},
        {GetFromJSONString_TransientSTW_OtherFieldType, "SurgeUtcStep", 1},
        {GetFromJSONString_TransientSTW_OtherFieldType, "SurgeUtc", 0},
        {GetFromJSONString_TransientSTW_OtherFieldType, "Reserved", 3},
        {GetFromJSONString_TransientSTW_OtherFieldType, "Reserved1", 4},
        {[](QString const& t) { return int(GetChanFromJSONString_Transient_stw(t)); }, "RawSamplesV3E", 2},
        {[](QString const& t) { return int(GetChanFromJSONString_Transient_stw(t)); }, "RawSamples", 4},
    };
    for (Field const& f : fields)
        EXPECT_EQ(f.decode(QLatin1String(f.text)), f.expected) << f.text;
    // The tables and the decoders agree on the waveform names.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(GetFromJSONString_CTW_and_ICW_FieldType(STR_JSON_LABELS_OF_TransientCTW_VUI[i]), i);
}

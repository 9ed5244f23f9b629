/*
 * Reads one event block from JSON and turns the nanosecond duration of a rapid change into
 * milliseconds. Times, the flag and the numbers sit in small objects under a "Value" key, and the
 * load picks out the keys it knows while skipping the rest. Rounding the times is a separate step
 * that the owner runs after loading.
 */
#include "Monitor/ClassA/nxclassaeventchandata.h"

#include "Monitor/Tools/nxjsonreader.h"

#include <QJsonValue>
#include <QString>

#include <cmath>
#include <limits>

namespace NxMonit {

namespace {

const QString tc_c_classAValue = QStringLiteral("Value");

void classALoadTime(QJsonObject const& node, NxTimeAndOffset& time)
{
    // Without the check, a missing Value would be handed on as an empty string instead of leaving
    // the time alone.
    if (node.contains(tc_c_classAValue))
        time.LoadFromJSONString(node.value(tc_c_classAValue).toString());
}

void classALoadNumber(QJsonObject const& node, double& value)
{
    if (node.contains(tc_c_classAValue))
        value = NxJsonReader::GetJSON_DoubleFromElementStringOrInt(node.value(tc_c_classAValue));
}

} // namespace

NxClassAEventChanData::NxClassAEventChanData()
{
    // The qualified call spells out what happens in a constructor anyway: virtual dispatch does
    // not reach a derived Init here.
    NxClassAEventChanData::Init();
}

NxClassAEventChanData::NxClassAEventChanData(NxClassAEventChanData const& other)
{
    NxClassAEventChanData::Init();
    *this = other;
}

void NxClassAEventChanData::Init()
{
    tStart = NxTimeAndOffset();
    tEnd = NxTimeAndOffset();
    bForceEnd = false;
    dResVal = 0.0;
    dDUmax = 0.0;
    dDUss = 0.0;
    nRvcDurationMS = 0;
}

void NxClassAEventChanData::RoundTimesToMilliseconds()
{
    tStart.RoundToMillisec();
    tEnd.RoundToMillisec();
}

quint64 NxClassAEventChanData::GetRvcDurationMSFromNanosec(double nanoseconds)
{
    if (!(nanoseconds >= 0.0)) // NaN too
        return 0;
    // Half a millisecond is added before the truncating division: 20,500,000 becomes 21,000,000
    // and gives 21, while 20,499,999 gives 20.
    const double sum = nanoseconds + 500000.0;
    // 2^64 exactly: the first double the 64-bit count cannot hold.
    constexpr double limit = 18446744073709551616.0;
    // Converting a double outside the target range is undefined in C++, so the limit is tested
    // before the cast.
    const quint64 truncated = sum >= limit ? std::numeric_limits<quint64>::max() : quint64(sum);
    return truncated / 1000000u;
}

void NxClassAEventChanData::LoadFromJSON(QJsonObject const& block)
{
    for (auto it = block.constBegin(); it != block.constEnd(); ++it) {
        if (!it.value().isObject())
            continue;
        const QJsonObject node = it.value().toObject();
        const QString key = it.key();
        if (key == QLatin1String("StartTime")) {
            classALoadTime(node, tStart);
        } else if (key == QLatin1String("EndTime")) {
            classALoadTime(node, tEnd);
        } else if (key == QLatin1String("ForceEnd")) {
            const QJsonValue v = node.value(tc_c_classAValue);
            // Unlike the times and numbers, this field is overwritten even when Value is missing
            // or not a boolean; it then becomes false.
            bForceEnd = v.isBool() && v.toBool();
        } else if (key == QLatin1String("ResVal")) {
            classALoadNumber(node, dResVal);
        } else if (key == QLatin1String("Rvc")) {
            for (auto r = node.constBegin(); r != node.constEnd(); ++r) {
                // An entry that is not an object turns into an empty one here, so the fields below
                // stay as they were.
                const QJsonObject item = r.value().toObject();
                if (r.key() == QLatin1String("DUmax")) {
                    classALoadNumber(item, dDUmax);
                } else if (r.key() == QLatin1String("DUss")) {
                    classALoadNumber(item, dDUss);
                } else if (r.key() == QLatin1String("Duration") && item.contains(tc_c_classAValue)) {
                    nRvcDurationMS = GetRvcDurationMSFromNanosec(item.value(tc_c_classAValue).toDouble());
                }
            }
        }
    }
}

} // namespace NxMonit

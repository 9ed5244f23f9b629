/*
 * Adds the trend set-up number and integration period to the base schedule. LoadFromJSON offers
 * each entry to the base class first and parses the leftover texts with
 * trendScheduleLeadingNumber, which gives 0 for text without a number.
 */
#include "Monitor/Profile/nxtrendscheduletype.h"

#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/pubnxlogger.h"

#include <algorithm>

namespace NxMonit {

namespace {

const QString tc_c_trendScheduleClassName = QStringLiteral("NxTrendScheduleType");

// The number of the whole text "<digits><suffix>" or "<prefix><digits>", as a scanf of
// "%ds" or "Trend%hu" reads it (0 when it does not read); digits saturate far above any limit.
long long trendScheduleLeadingNumber(QString const& text, int from)
{
    long long n = 0;
    int i = from;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    const int digitsAt = i;
    // The second test is needed because isDigit also accepts digits of other scripts, for which
    // subtracting '0' would give a wrong value. Whatever follows the digits is ignored: "10s"
    // gives 10.
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
        // Capping at each step keeps n * 10 far from overflow however long the text is:
        // "5000000000" ends as 100000000.
        n = std::min(100000000LL, n * 10 + (text[i].unicode() - '0'));
        ++i;
    }
    if (i == digitsAt)
        return 0;
    return negative ? -n : n;
}

} // namespace

NxTrendScheduleType::NxTrendScheduleType()
{
    Init();
    NxLogger::instance()->appendLog(tc_c_trendScheduleClassName);
}

void NxTrendScheduleType::Init()
{
    NxBaseScheduleType::Init();
    m_recordingProfileNumFrom1 = 1;
    m_integrationPeriod_0For200ms = 0;
}

void NxTrendScheduleType::LoadFromJSON(QJsonObject const& schedule, int level)
{
    // There is no call to Init here, so a missing key keeps its earlier value.
    for (auto it = schedule.begin(); it != schedule.end(); ++it) {
        if (!it.value().isObject())
            continue;
        if (LoadFromJSONLevel(schedule, it.key(), level, false))
            continue;
        const QString text = it.value().toObject().value(QStringLiteral("Value")).toString().trimmed();
        if (it.key() == QLatin1String("IntegrationPeriod")) {
            const long long seconds = trendScheduleLeadingNumber(text, 0);
            // Text without a number and numbers below 1 both select the 200 ms period.
            if (seconds < 1) {
                m_integrationPeriod_0For200ms = 0;
            } else if (seconds > 3600) {
                NxLogger::instance()->info(tc_c_trendScheduleClassName, "invalid seconds {}", seconds);
                m_integrationPeriod_0For200ms = 1;
            } else {
                m_integrationPeriod_0For200ms = int(seconds);
            }
        } else if (it.key() == QLatin1String("NumberTrend")) {
            // The number is read from just after the five letters of "Trend": "Trend3" gives 3,
            // while "Trend7" or another prefix gives 0.
            const long long n = text.startsWith(QLatin1String("Trend")) ? trendScheduleLeadingNumber(text, 5) : 0;
            m_recordingProfileNumFrom1 = n >= 1 && n <= 4 ? int(n) : 0;
        }
    }
}

} // namespace NxMonit

#include "Monitor/Params/nxmonitoringsupplyinterruptionsparams.h"

#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/pubnxlogger.h"

#include <QJsonValue>

#include <algorithm>

namespace NxMonit {

namespace {

const QString tc_c_interruptionsClassName = QStringLiteral("NxMonitoringSupplyInterruptionsParams");

QJsonValue interruptionsValueOf(QJsonValue const& node)
{
    return node.toObject().value(QStringLiteral("Value"));
}

} // namespace

NxMonitoringSupplyInterruptionsParams::NxMonitoringSupplyInterruptionsParams()
{
    Init();
    NxLogger::instance()->appendLog(tc_c_interruptionsClassName);
}

void NxMonitoringSupplyInterruptionsParams::Init()
{
    LoadDefaults(EN50160);
}

void NxMonitoringSupplyInterruptionsParams::LoadDefaults(MonitoringReportType report)
{
    m_isIncluded = false;
    m_hasDurations = report == IEC62749;
    m_shortInterruptionUnits = UnitCentiseconds;
    m_minLongInterruptionMinutes = 1;
    m_minShortInterruption = 1;
    m_rvcThresholdPerMil = 10;
    if (report == IEC62749)
        m_durationsMs = {10, 200, 500, 1000, 5000, 60000, 0};
    else
        m_durationsMs.fill(0);
}

unsigned NxMonitoringSupplyInterruptionsParams::GetNumDurations() const
{
    unsigned n = 0;
    while (n < NUM_SLOTS && m_durationsMs[n] != 0)
        ++n;
    return n;
}

bool NxMonitoringSupplyInterruptionsParams::GetIsDefault() const
{
    if (!m_isIncluded)
        return false;
    return m_minLongInterruptionMinutes == 1 && m_minShortInterruption == 1 &&
           m_shortInterruptionUnits == UnitCentiseconds && m_rvcThresholdPerMil == 10;
}

void NxMonitoringSupplyInterruptionsParams::AddSortedDuration(unsigned ms)
{
    if (ms < 10 || ms > 999999) {
        NxLogger::instance()->info(tc_c_interruptionsClassName, "invalid sorted duration {}", ms);
        return;
    }
    const unsigned used = GetNumDurations();
    if (used >= unsigned(NUM_SLOTS)) {
        NxLogger::instance()->info(tc_c_interruptionsClassName, "Nombre de conf interruption deja atteinte", ms);
        return;
    }
    if (std::find(m_durationsMs.begin(), m_durationsMs.begin() + used, ms) != m_durationsMs.begin() + used)
        return;
    m_durationsMs[used] = ms;
    std::sort(m_durationsMs.begin(), m_durationsMs.begin() + used + 1);
}

void NxMonitoringSupplyInterruptionsParams::CopyFrom(NxMonitoringSupplyInterruptionsParams const* other)
{
    if (other != nullptr)
        *this = *other;
}

bool NxMonitoringSupplyInterruptionsParams::operator==(NxMonitoringSupplyInterruptionsParams const* other) const
{
    if (other == nullptr)
        return false;
    if (m_hasDurations && m_durationsMs != other->m_durationsMs)
        return false;
    return m_isIncluded == other->m_isIncluded && m_minLongInterruptionMinutes == other->m_minLongInterruptionMinutes &&
           m_minShortInterruption == other->m_minShortInterruption &&
           m_shortInterruptionUnits == other->m_shortInterruptionUnits &&
           m_rvcThresholdPerMil == other->m_rvcThresholdPerMil && m_hasDurations == other->m_hasDurations;
}

void NxMonitoringSupplyInterruptionsParams::LoadFromJSON(QJsonObject const& obj)
{
    Init();
    NxLogger* log = NxLogger::instance();
    for (auto it = obj.constBegin(); it != obj.constEnd(); ++it) {
        const QString key = it.key();
        const QJsonValue value = interruptionsValueOf(it.value());
        if (key == QLatin1String("DurationNumConfiguration")) {
            const QJsonObject entries = it.value().toObject();
            for (auto e = entries.constBegin(); e != entries.constEnd(); ++e) {
                if (!e.key().contains(QLatin1String("DurationNum")))
                    continue;
                const QJsonObject entry = e.value().toObject();
                if (!entry.contains(QLatin1String("Duration")) || !entry.contains(QLatin1String("DurationEnabled")))
                    continue;
                if (!interruptionsValueOf(entry.value(QLatin1String("DurationEnabled"))).toBool())
                    continue;
                const int d = interruptionsValueOf(entry.value(QLatin1String("Duration"))).toInt(1);
                AddSortedDuration(unsigned(std::max(d, 0)));
            }
        } else if (key == QLatin1String("HasDuration")) {
            m_hasDurations = value.toBool();
        } else if (key == QLatin1String("MinLongDuration") || key == QLatin1String("MinShortDuration")) {
            const bool isLong = key == QLatin1String("MinLongDuration");
            const int v = value.toInt(1);
            // A negative duration would read as a huge unsigned one: it is refused.
            if (v < 0) {
                log->info(tc_c_interruptionsClassName,
                          isLong ? "invalid MinLongDuration {}" : "invalid MinShortDuration {}", v);
                continue;
            }
            const int max = isLong ? 10 : 99;
            (isLong ? m_minLongInterruptionMinutes : m_minShortInterruption) = quint32(std::min(v, max));
        } else if (key == QLatin1String("MinShortDurationUnits")) {
            const QString s = value.toString();
            if (s == QLatin1String("x 10 ms"))
                m_shortInterruptionUnits = UnitCentiseconds;
            else if (s == QLatin1String("s"))
                m_shortInterruptionUnits = UnitSeconds;
            else if (s == QLatin1String("min"))
                m_shortInterruptionUnits = UnitMinutes;
            else
                log->info(tc_c_interruptionsClassName, "invalid MinShortDurationUnits {}", s);
        } else if (key == QLatin1String("ThresholdPercentOfNominal")) {
            const int v = value.toInt(0);
            if (v >= 30 && v <= 49)
                m_rvcThresholdPerMil = v;
            else
                log->info(tc_c_interruptionsClassName, "invalid ThresholdPercentOfNominal {}", v);
        }
    }
}

QJsonObject NxMonitoringSupplyInterruptionsParams::SaveToJSON() const
{
    auto node = [](QJsonValue const& v) { return QJsonObject{{QStringLiteral("Value"), v}}; };
    QJsonObject obj;
    QJsonObject durations;
    for (unsigned i = 0; i < GetNumDurations(); ++i)
        durations.insert(QStringLiteral("DurationNum%1").arg(i + 1),
                         QJsonObject{{QStringLiteral("Duration"), node(int(m_durationsMs[i]))},
                                     {QStringLiteral("DurationEnabled"), node(true)}});
    obj.insert(QStringLiteral("DurationNumConfiguration"), durations);
    obj.insert(QStringLiteral("HasDuration"), node(m_hasDurations));
    obj.insert(QStringLiteral("MinLongDuration"), node(int(m_minLongInterruptionMinutes)));
    obj.insert(QStringLiteral("MinShortDuration"), node(int(m_minShortInterruption)));
    const char* units = m_shortInterruptionUnits == UnitSeconds   ? "s"
                        : m_shortInterruptionUnits == UnitMinutes ? "min"
                                                                  : "x 10 ms";
    obj.insert(QStringLiteral("MinShortDurationUnits"), node(QLatin1String(units)));
    // The reader keeps its own threshold unless the document's is one it takes.
    if (m_rvcThresholdPerMil >= 30 && m_rvcThresholdPerMil <= 49)
        obj.insert(QStringLiteral("ThresholdPercentOfNominal"), node(int(m_rvcThresholdPerMil)));
    return obj;
}

} // namespace NxMonit

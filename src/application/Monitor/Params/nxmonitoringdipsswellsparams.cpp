#include "Monitor/Params/nxmonitoringdipsswellsparams.h"

#include "Monitor/Tools/nxjsonreader.h"
#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/pubnxlogger.h"

#include <QRegularExpression>

#include <algorithm>

namespace NxMonit {

namespace {

const QString tc_c_dipsSwellsClassName = QStringLiteral("NxMonitoringDipsSwellsParams");

bool dipsSwellsKeyIs(QString const& key, const char* name)
{
    return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// "5%" → 5; 0 when the text is no whole number followed by a percent sign.
int dipsSwellsHysteresisPercent(QString const& text)
{
    static const QRegularExpression tc_c_percent(QStringLiteral("^\\s*([+-]?\\d{1,9})\\s*%"));
    const QRegularExpressionMatch m = tc_c_percent.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

NxMonitoringDipsSwellsParams::NxMonitoringDipsSwellsParams(bool isDips) : m_isDips(isDips)
{
    Init();
    NxLogger::instance()->appendLog(tc_c_dipsSwellsClassName);
}

void NxMonitoringDipsSwellsParams::Init()
{
    LoadDefaults(EN50160);
}

void NxMonitoringDipsSwellsParams::LoadDefaults(MonitoringReportType report)
{
    m_isIncluded = report != PowerReport;
    m_hysteresis = AlarmHysteresis2;
    m_minDuration10ms = 1;
    if (m_isDips) {
        m_thresholdsPerMil = {50, 400, 700, 800, 900};
        m_durationsMs = {200, 500, 1000, 5000, 60000};
    } else {
        m_thresholdsPerMil = {1100, 1200};
        m_durationsMs = {500, 5000, 60000};
    }
}

unsigned NxMonitoringDipsSwellsParams::GetThresholdPerMil(unsigned i) const
{
    if (i >= GetNumThresholds()) {
        NxLogger::instance()->info(tc_c_dipsSwellsClassName, "invalid threshold ‰ {}", i);
        return 0;
    }
    return m_thresholdsPerMil[int(i)];
}

void NxMonitoringDipsSwellsParams::SetThresholdPerMil(unsigned i, unsigned perMil)
{
    if (i >= GetNumThresholds()) {
        NxLogger::instance()->info(tc_c_dipsSwellsClassName, "invalid threshold ‰ {}", i);
        return;
    }
    m_thresholdsPerMil[int(i)] = perMil;
}

unsigned NxMonitoringDipsSwellsParams::GetNumDurations() const
{
    unsigned n = 0;
    while (int(n) < m_durationsMs.size() && m_durationsMs[int(n)] != 0)
        ++n;
    return n;
}

unsigned NxMonitoringDipsSwellsParams::GetDurationMS(unsigned i) const
{
    if (i >= GetNumDurations()) {
        NxLogger::instance()->info(tc_c_dipsSwellsClassName, "invalid duration 10ms {}", i);
        return 0;
    }
    return m_durationsMs[int(i)];
}

void NxMonitoringDipsSwellsParams::SetDurationMS(unsigned i, unsigned ms)
{
    if (i >= GetNumDurations()) {
        NxLogger::instance()->info(tc_c_dipsSwellsClassName, "invalid duration ms {}", i);
        return;
    }
    m_durationsMs[int(i)] = ms;
}

unsigned NxMonitoringDipsSwellsParams::GetMaxDuration_10ms() const
{
    const unsigned n = GetNumDurations();
    const unsigned max = n == 0 ? 0 : (m_durationsMs[int(n) - 1] + 5) / 10;
    if (max < m_minDuration10ms) {
        NxLogger::instance()->info(tc_c_dipsSwellsClassName, "invalid max duration 10ms {}", max);
        return m_minDuration10ms;
    }
    return max;
}

void NxMonitoringDipsSwellsParams::AddSortedThreshold(unsigned perMil)
{
    const bool inRange = m_isDips ? (perMil >= 31 && perMil <= 1000) : (perMil >= 1000 && perMil <= 9990);
    if (!inRange) {
        NxLogger::instance()->info(tc_c_dipsSwellsClassName, "invalid sorted threshold {}", perMil);
        return;
    }
    if (m_thresholdsPerMil.contains(perMil))
        return;
    // The alarm parameters hold seven places per list.
    if (m_thresholdsPerMil.size() >= MAX_CLASSES) {
        NxLogger::instance()->info(tc_c_dipsSwellsClassName, "Nombre de conf interruption deja atteinte", perMil);
        return;
    }
    m_thresholdsPerMil.append(perMil);
    std::sort(m_thresholdsPerMil.begin(), m_thresholdsPerMil.end());
}

void NxMonitoringDipsSwellsParams::AddSortedDuration(unsigned ms)
{
    if (ms < 10 || ms > 99999) {
        NxLogger::instance()->info(tc_c_dipsSwellsClassName, "invalid sorted duration {}", ms);
        return;
    }
    if (GetNumDurations() >= unsigned(MAX_CLASSES)) {
        NxLogger::instance()->info(tc_c_dipsSwellsClassName, "Nombre de conf interruption deja atteinte", ms);
        return;
    }
    if (m_durationsMs.contains(ms))
        return;
    m_durationsMs.append(ms);
    std::sort(m_durationsMs.begin(), m_durationsMs.end());
}

void NxMonitoringDipsSwellsParams::CopyFrom(NxMonitoringDipsSwellsParams const* other)
{
    if (other == nullptr || other == this)
        return;
    m_isIncluded = other->m_isIncluded;
    m_hysteresis = other->m_hysteresis;
    m_minDuration10ms = other->m_minDuration10ms;
    m_thresholdsPerMil = other->m_thresholdsPerMil;
    m_durationsMs = other->m_durationsMs.mid(0, int(other->GetNumDurations()));
}

bool NxMonitoringDipsSwellsParams::operator==(NxMonitoringDipsSwellsParams const* other) const
{
    if (other == nullptr)
        return false;
    if (m_isIncluded != other->m_isIncluded || m_hysteresis != other->m_hysteresis ||
        m_minDuration10ms != other->m_minDuration10ms)
        return false;
    for (unsigned i = 0; i < GetNumThresholds(); ++i)
        if (m_thresholdsPerMil[int(i)] != other->GetThresholdPerMil(i))
            return false;
    for (unsigned i = 0; i < GetNumDurations(); ++i)
        if (m_durationsMs[int(i)] != other->GetDurationMS(i))
            return false;
    return true;
}

void NxMonitoringDipsSwellsParams::LoadFromJSON(QJsonObject const& obj)
{
    Init();
    NxLogger* log = NxLogger::instance();
    for (auto it = obj.constBegin(); it != obj.constEnd(); ++it) {
        const QString key = it.key();
        const QJsonObject o = it.value().toObject();
        if (dipsSwellsKeyIs(key, "Hysteresis")) {
            const int percent = dipsSwellsHysteresisPercent(o.value(QStringLiteral("Value")).toString());
            switch (percent) {
            case 1: m_hysteresis = AlarmHysteresis1; break;
            case 2: m_hysteresis = AlarmHysteresis2; break;
            case 5: m_hysteresis = AlarmHysteresis5; break;
            case 10: m_hysteresis = AlarmHysteresis10; break;
            default:
                log->info(tc_c_dipsSwellsClassName, "invalid hysteresis {}", percent);
                m_hysteresis = AlarmHysteresis1;
            }
        } else if (dipsSwellsKeyIs(key, "MinimumDuration")) {
            const quint64 v = NxJsonReader::GetJSON_Value_UINT(o);
            if (v >= 1 && v <= 100)
                m_minDuration10ms = quint32(v);
            else
                log->info(tc_c_dipsSwellsClassName, "invalid min duration {}", v);
        } else if (m_isDips ? dipsSwellsKeyIs(key, "DipsThresholdNumConfiguration")
                            : key == QLatin1String("SwellsThresholdNumConfiguration")) {
            loadThresholdEntries(o);
        } else if (dipsSwellsKeyIs(key, m_isDips ? "DipsDurationNumConfiguration" : "SwellsDurationNumConfiguration")) {
            loadDurationEntries(o);
        }
    }
}

// An enabled entry without a value of its own is skipped: it would otherwise take whatever
// an earlier entry held.
void NxMonitoringDipsSwellsParams::loadThresholdEntries(QJsonObject const& entries)
{
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        if (!it.key().contains(QLatin1String("ThresholdNum")) ||
            it.key().contains(QLatin1String("ThresholdNumDescription")))
            continue;
        const QJsonObject entry = it.value().toObject();
        bool enabled = false;
        bool hasValue = false;
        unsigned threshold = 0;
        for (auto m = entry.constBegin(); m != entry.constEnd(); ++m) {
            if (!m.value().isObject())
                continue;
            if (m.key().contains(QLatin1String("ThresholdEnabled"))) {
                enabled = m.value().toObject().value(QStringLiteral("Value")).toBool();
            } else if (m.key().contains(QLatin1String("Threshold"))) {
                threshold = unsigned(NxJsonReader::GetJSON_Value_UINT(m.value().toObject()));
                hasValue = true;
            }
        }
        if (enabled && hasValue)
            AddSortedThreshold(threshold);
    }
}

void NxMonitoringDipsSwellsParams::loadDurationEntries(QJsonObject const& entries)
{
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        if (!it.key().contains(QLatin1String("DurationNum")) ||
            it.key().contains(QLatin1String("DurationNumDescription")))
            continue;
        const QJsonObject entry = it.value().toObject();
        bool enabled = false;
        bool hasValue = false;
        unsigned duration = 0;
        for (auto m = entry.constBegin(); m != entry.constEnd(); ++m) {
            if (!m.value().isObject())
                continue;
            if (m.key().contains(QLatin1String("DurationEnabled"))) {
                enabled = m.value().toObject().value(QStringLiteral("Value")).toBool();
            } else if (m.key().contains(QLatin1String("Duration"))) {
                duration = unsigned(NxJsonReader::GetJSON_Value_Int(m.value().toObject(), 10, 99999));
                hasValue = true;
            }
        }
        if (enabled && hasValue)
            AddSortedDuration(duration);
    }
}

QJsonObject NxMonitoringDipsSwellsParams::SaveToJSON() const
{
    auto node = [](QJsonValue const& v) { return QJsonObject{{QStringLiteral("Value"), v}}; };
    static const int tc_c_hysteresisPercent[] = {1, 2, 5, 10};
    const int h = int(m_hysteresis);
    QJsonObject obj;
    obj.insert(QStringLiteral("Hysteresis"),
               node(QStringLiteral("%1%").arg(h >= 0 && h < 4 ? tc_c_hysteresisPercent[h] : 1)));
    obj.insert(QStringLiteral("MinimumDuration"), node(int(m_minDuration10ms)));
    const QString kind = m_isDips ? QStringLiteral("Dips") : QStringLiteral("Swells");
    QJsonObject thresholds;
    for (unsigned i = 0; i < GetNumThresholds(); ++i)
        thresholds.insert(QStringLiteral("ThresholdNum%1").arg(i + 1),
                          QJsonObject{{QStringLiteral("Threshold"), node(int(m_thresholdsPerMil[int(i)]))},
                                      {QStringLiteral("ThresholdEnabled"), node(true)}});
    obj.insert(kind + QStringLiteral("ThresholdNumConfiguration"), thresholds);
    QJsonObject durations;
    for (unsigned i = 0; i < GetNumDurations(); ++i)
        durations.insert(QStringLiteral("DurationNum%1").arg(i + 1),
                         QJsonObject{{QStringLiteral("Duration"), node(int(m_durationsMs[int(i)]))},
                                     {QStringLiteral("DurationEnabled"), node(true)}});
    obj.insert(kind + QStringLiteral("DurationNumConfiguration"), durations);
    return obj;
}

} // namespace NxMonit

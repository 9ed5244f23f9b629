#pragma once

#include "Monitor/Params/nxmonitoringreporttype.h"
#include "Monitor/Tools/nxzeltor3helperfunctions.h"

#include <QJsonObject>
#include <QList>

namespace NxMonit {

// The classes voltage dips (or swells) are counted in: residual-voltage boundaries per mil of
// the nominal voltage and duration boundaries in milliseconds, each ascending, without
// duplicates and at most seven; the shortest event counted and the hysteresis.
class NxMonitoringDipsSwellsParams {
public:
    static constexpr int MAX_CLASSES = 7;

    explicit NxMonitoringDipsSwellsParams(bool isDips);

    void Init();
    void LoadDefaults(MonitoringReportType report);

    bool GetIsDips() const { return m_isDips; }
    bool GetIsIncluded() const { return m_isIncluded; }
    void GetIsIncluded(bool included) { m_isIncluded = included; }

    unsigned GetNumThresholds() const { return unsigned(m_thresholdsPerMil.size()); }
    unsigned GetThresholdPerMil(unsigned i) const;
    void SetThresholdPerMil(unsigned i, unsigned perMil);
    unsigned GetNumDurations() const;
    unsigned GetDurationMS(unsigned i) const;
    void SetDurationMS(unsigned i, unsigned ms);
    unsigned GetMinDuration_10ms() const { return m_minDuration10ms; }
    void SetMinDuration_10ms(unsigned d) { m_minDuration10ms = d; }
    // The longest class boundary in units of 10 ms, never below the shortest event counted.
    unsigned GetMaxDuration_10ms() const;
    eAlarmHysteresis GetHysteresisEnum() const { return m_hysteresis; }
    void SetHysteresisEnum(eAlarmHysteresis h) { m_hysteresis = h; }

    void AddSortedThreshold(unsigned perMil);
    void AddSortedDuration(unsigned ms);

    void CopyFrom(NxMonitoringDipsSwellsParams const* other);
    bool operator==(NxMonitoringDipsSwellsParams const* other) const;

    // "DipsConfiguration" or "SwellsConfiguration": what the document enables is added to
    // the default classes.
    void LoadFromJSON(QJsonObject const& obj);
    // The object LoadFromJSON reads back into these classes.
    QJsonObject SaveToJSON() const;

private:
    void loadThresholdEntries(QJsonObject const& entries);
    void loadDurationEntries(QJsonObject const& entries);

    bool m_isDips;
    bool m_isIncluded = true;
    QList<unsigned int> m_thresholdsPerMil;
    quint32 m_minDuration10ms = 1;
    QList<unsigned int> m_durationsMs;
    eAlarmHysteresis m_hysteresis = AlarmHysteresis2;
};

} // namespace NxMonit

#pragma once

#include "Monitor/Params/nxmonitoringreporttype.h"
#include "Monitor/Tools/nxzeltor3helperfunctions.h"

#include <QJsonObject>

#include <array>

namespace NxMonit {

// How supply interruptions and rapid voltage changes are counted: the shortest short and
// long interruption, the interruption duration classes (used slots first, ascending, 0 for
// an unused slot) and the rapid-voltage-change threshold per mil of the nominal voltage.
class NxMonitoringSupplyInterruptionsParams {
public:
    static constexpr int NUM_SLOTS = 7;

    NxMonitoringSupplyInterruptionsParams();

    void Init();
    void LoadDefaults(MonitoringReportType report);

    bool GetIsIncluded() const { return m_isIncluded; }
    void GetIsIncluded(bool included) { m_isIncluded = included; }
    unsigned GetMinDurationOfLongInterruptionMinutes() const { return m_minLongInterruptionMinutes; }
    void SetMinDurationOfLongInterruptionMinutes(unsigned m) { m_minLongInterruptionMinutes = m; }
    unsigned GetMinDurationOfShortInterruption() const { return m_minShortInterruption; }
    void SetMinDurationOfShortInterruption(unsigned d) { m_minShortInterruption = d; }
    SecMinCs GetUnitsOfMinDurationOfShortInterruption() const { return SecMinCs(m_shortInterruptionUnits); }
    void SetUnitsOfMinDurationOfShortInterruption(SecMinCs u) { m_shortInterruptionUnits = quint8(u); }
    qint32 GetRVCThresholdPerMil() const { return m_rvcThresholdPerMil; }
    bool GetHasDurations() const { return m_hasDurations; }
    unsigned GetDurationMS(unsigned i) const { return i < NUM_SLOTS ? m_durationsMs[i] : 0; }
    unsigned GetNumDurations() const;
    bool GetIsDefault() const;

    void AddSortedDuration(unsigned ms);
    void CopyFrom(NxMonitoringSupplyInterruptionsParams const* other);
    bool operator==(NxMonitoringSupplyInterruptionsParams const* other) const;
    // "InterruptionsConfiguration", from the EN 50160 defaults.
    void LoadFromJSON(QJsonObject const& obj);
    // The object LoadFromJSON reads back into these parameters (the inclusion is not part
    // of it).
    QJsonObject SaveToJSON() const;

private:
    bool m_isIncluded = false;
    quint32 m_minLongInterruptionMinutes = 1;
    quint32 m_minShortInterruption = 1;
    quint8 m_shortInterruptionUnits = UnitCentiseconds;
    qint32 m_rvcThresholdPerMil = 10;
    bool m_hasDurations = false;
    std::array<unsigned, NUM_SLOTS> m_durationsMs{};
};

} // namespace NxMonit

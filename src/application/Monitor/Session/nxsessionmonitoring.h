#pragma once

#include "Monitor/Dashboard/nxmonitordivisiontype.h"
#include "Monitor/Profile/nxbasescheduletype.h"
#include "Monitor/Session/nxsessionelement.h"
#include "Monitor/Session/nxsessiontrendelement.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

namespace NxMonit {

class NxMonitoringParams;
class NxMonitoringResult;
class NxMonitoringResults;

// A recorded monitoring campaign opened from its folder and judged: its schedule comes from
// the start and stop state documents, its period bounds the class-A events read; loading
// reads the trend campaign of its "Trend" folder and judges every slow-variation condition
// of the profile against it (NxMonitoringResults), then classes the voltage events. The long
// loops keep the FPGA watchdog fed (Nx::NxWatchdogFeed). GUI thread.
class NxSessionMonitoring : public NxSessionElement {
    Q_OBJECT
public:
    explicit NxSessionMonitoring(QObject* parent = nullptr);
    ~NxSessionMonitoring() override;

    DataType GetDataType() const override;
    NxTimeAndOffset GetStartTime() const override;
    // The actual end of the recording.
    NxTimeAndOffset GetEndTime() const override;
    QString GetSearchName() const override;
    // The session's documents, then the first trend campaign of the "Trend" folder that
    // loads, then the report. True only with trend data and a computed report.
    bool LoadFromDir(QString const& dir) override;
    // Computes the report.
    void AfterLoadFromDir() override;
    // The start document whole and the stop document's stop conditions, or the stop
    // document whole when there is no start document.
    void LoadSearchSettingsFromJSON(bool hasStart, QJsonObject const& start, bool hasStop,
                                    QJsonObject const& stop) override;

    void clear();
    NxMonitoringParams* GetMonitoringParams() const;
    TrendAggregationInfo GetTaftAggInfo() const { return m_taftInfo; }
    void SetIfTrendHasTHDN();
    // Start and end from the trend data when the schedule's have no valid year.
    void AdjustSchedTimesIfNeeded();
    NxMonitoringResult const* GetNextResultWithAggregation(unsigned index, unsigned& aggSeconds,
                                                           unsigned defaultSeconds, unsigned& count,
                                                           QList<unsigned>& seen) const;
    void AddMonitoringResultsFromBuffer(TrendAggregationInfo const& info, unsigned rows,
                                        QMap<NxMonitorDivisionType, QList<QVariant>>& settings);
    int AddMonitoringResultsFromBufferToAResult(TrendAggregationInfo const& info, NxMonitoringResult* result,
                                                ChanVUI chan, QList<QVariant>& list);
    // Sorts points (each value set to its aggregate first) and sets the statistics and the
    // outcome; 1 when the condition failed.
    int CalculateMonitoringResultFromVals(NxMonitoringResult* result, ConcatenationType method,
                                          QVector<NxDataPoint>& points, double unbalance);
    QMap<NxMonitorDivisionType, QList<QVariant>>& getAllSettings() { return m_allSettings; }
    NxMonitoringResults& GetResults() { return *m_results; }
    NxMonitoringResults const& GetResults() const { return *m_results; }
    bool IsTrendLoaded() const { return m_trendLoaded; }
    bool AreResultsComputed() const { return m_resultsComputed; }

    NxBaseScheduleType const& GetSchedule() const { return m_schedule; }
    // Never null; unloaded when no trend campaign loaded.
    NxSessionTrendElement const& GetTrendElement() const { return *m_trendElement; }
    NxSessionTrendElement& GetTrendElement() { return *m_trendElement; }

private:
    NxBaseScheduleType m_schedule;
    std::unique_ptr<NxSessionTrendElement> m_trendElement;
    std::unique_ptr<NxMonitoringResults> m_results;
    bool m_resultsComputed = false;
    bool m_trendLoaded = false;
    TrendAggregationInfo m_taftInfo;
    QMap<NxMonitorDivisionType, QList<QVariant>> m_allSettings;
};

} // namespace NxMonit

#pragma once

#include "Monitor/ClassA/nxclassaeventtype.h"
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

class NxClassAEvent;
class NxMonitoringDipsSwellsParams;
class NxMonitoringIssuesModel;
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
    // A campaign judged cut short (a crash, a power cut) is read up to its data file still
    // open at the cut; one still being written, or stopped, from its closed files only.
    void SetCutShort(bool cutShort) { m_cutShort = cutShort; }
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

    // The division side, read by the monitoring model (NxMonitor).
    bool isMonitored(NxMonitorDivisionType type) const;
    // Whether the profile judges the division: its inclusion flag for the event divisions, a
    // condition of its measurements for the others.
    bool isJudged(NxMonitorDivisionType type) const;
    // Replaces the settings map's entry of type with the profile's settings lines.
    void setDivisionSettings(NxMonitorDivisionType const& type);
    int fillSettingsFromConfigProfile(QList<QVariant>& list, NxMonitorDivisionType type) const;
    void fillFreqParams(QList<QVariant>& list) const;
    void fillVRmsParams(QList<QVariant>& list) const;
    void fillARmsParams(QList<QVariant>& list) const;
    void fillUnbalanceParams(QList<QVariant>& list) const;
    void fillFlickerParams(QList<QVariant>& list) const;
    void fillHarmThdParams(QList<QVariant>& list) const;
    void fillHarmThdAParams(QList<QVariant>& list) const;
    void fillRvcParams(QList<QVariant>& list) const;
    void fillThresholdsAndDurations(NxMonitoringDipsSwellsParams const* params, QList<QVariant>& list) const;
    void fillHysteresisFromClassA(QList<QVariant>& list, ClassAEventType type) const;
    // 0 and a log line for a type outside 0 to 10.
    int retrieveDivisionIssues(NxMonitorDivisionType type, NxMonitoringIssuesModel* model) const;
    int retrieveDipsIssues(NxMonitoringIssuesModel* model) const;
    int retrieveInterruptIssues(NxMonitoringIssuesModel* model) const;
    int retrieveSwellIssues(NxMonitoringIssuesModel* model) const;
    int retrieveRvcIssues(NxMonitoringIssuesModel* model) const;
    int retrieveUnbalanceIssues(NxMonitoringIssuesModel* model) const;
    int retrieveHarmonicIssues(NxMonitoringIssuesModel* model) const;
    int retrieveFlickerIssues(NxMonitoringIssuesModel* model) const;
    int retrieveVRmsIssues(NxMonitoringIssuesModel* model) const;
    int retrieveFreqIssues(NxMonitoringIssuesModel* model) const;
    int retrieveARmsIssues(NxMonitoringIssuesModel* model) const;
    int retrieveHarmonicAIssues(NxMonitoringIssuesModel* model) const;
    // The division's conditions that did not pass for want of any value of their period.
    QVector<NxMonitoringResult const*> retrieveDivisionResultsWithoutValues(NxMonitorDivisionType type) const;
    // Dips, interruptions or swells of the class-A log as issues; the model's row count.
    int fillModelWithDisturbances(NxMonitoringIssuesModel* model, ClassAEventType type) const;
    // Residual, depth in percent of the nominal and channel of a dip or swell. A log without
    // a nominal uses the session's for the event's kind; the depth is 0 when none is known.
    void computeExceedanceIssue(NxClassAEvent event, double& residual, double& depth, ChanIndexType& channel) const;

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
    bool m_cutShort = false;
    TrendAggregationInfo m_taftInfo;
    QMap<NxMonitorDivisionType, QList<QVariant>> m_allSettings;
};

} // namespace NxMonit

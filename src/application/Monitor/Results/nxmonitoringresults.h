/*
 * Declares the sort keys of the result rows, the orders of the voltage-event records, and the
 * class that holds both kinds of results for one session. Rapid voltage changes and interruptions
 * are stored by start time and then copied into one multiset per sort order, so a table can read
 * its order straight from the matching set. Dips and swells are also counted by threshold and
 * duration. Because the sets hold copies, merging has to be finished before records are copied or
 * counted, and SetOtherResultTypes() keeps that order.
 */
#pragma once

#include "Monitor/ClassA/nxclassaevent.h"
#include "Monitor/Results/nxmonitoringresult.h"
#include "Monitor/Tools/nxtimeandoffset.h"
#include "Monitor/Tools/nxzeltor3helperfunctions.h"

#include <QList>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <set>
#include <vector>

namespace NxMonit {

class NxMonitoringIssuesModel;
class NxMonitoringParams;
class NxSessionMonitoring;
class NxSessionTrendElement;

// The keys two result rows compare by.
enum ExceedanceSortFields : int {
    EsfCondition = 0,
    EsfPhase = 1,
    EsfNominal = 2,
    EsfLowRelative = 3,
    EsfLow = 4,
    EsfHighRelative = 5,
    EsfHigh = 6,
    EsfAggregation = 7,
    EsfCoverage = 8,
    EsfLabel = 9,
    EsfShareInside = 10,
    EsfCount = 11,
    EsfOutside = 12,
    EsfMinimum = 13,
    EsfMaximum = 14,
    EsfAverage = 15,
    // The size of m_views, not a key. Values from 0 up to just below it can select a view in
    // GetExceedanceResultConst().
    EsfNumViews = 17,
    // A second value for the key of EsfHigh. It lies above EsfNumViews, so it can compare rows but
    // selects no view.
    EsfHighAlso = 19,
};

// The key FirstResultLessThan2nd_m_esf sorts by.
extern ExceedanceSortFields m_esfdForSorting;

bool FirstResultGreaterThan2nd(NxMonitoringResult const* a, NxMonitoringResult const* b,
                               ExceedanceSortFields field);
bool FirstResultLessThan2nd_m_esf(NxMonitoringResult const* a, NxMonitoringResult const* b);

// One supply interruption, possibly merged over phases.
struct structMonitoringVInterruptEvent {
    bool phaseToNeutral = true;
    // True once the duration reaches the configured minimum; merging overlapping records can turn
    // false into true.
    bool isLong = false;
    NxTimeAndOffset start;
    NxTimeAndOffset end;
    // The highest of channel blocks 0 to 3 that carries the event, or 0 if none does. A merged
    // record keeps the channel of its earliest part.
    quint32 channel = 0;
};

// The orders of the event records; equal keys keep their insertion order in a multiset.
struct RVC_Before {
    bool operator()(NxMonitoringRVCEvent const& a, NxMonitoringRVCEvent const& b) const;
};
// Orders by duration; changes of equal length follow their start.
struct RVC_Shortest {
    bool operator()(NxMonitoringRVCEvent const& a, NxMonitoringRVCEvent const& b) const;
};
// Orders by maxChange, then by start and duration.
struct RVC_Col4 {
    bool operator()(NxMonitoringRVCEvent const& a, NxMonitoringRVCEvent const& b) const;
};
// Orders by steadyStateChange, then by start and duration.
struct RVC_Col5 {
    bool operator()(NxMonitoringRVCEvent const& a, NxMonitoringRVCEvent const& b) const;
};
struct VInterrupt_Before {
    bool operator()(structMonitoringVInterruptEvent const& a, structMonitoringVInterruptEvent const& b) const;
};
struct VInterrupt_Shortest {
    bool operator()(structMonitoringVInterruptEvent const& a, structMonitoringVInterruptEvent const& b) const;
};
struct VInterrupt_EndsBefore {
    bool operator()(structMonitoringVInterruptEvent const& a, structMonitoringVInterruptEvent const& b) const;
};
// Short interruptions come before long ones, because false sorts before true.
struct VInterrupt_LongOrShort {
    bool operator()(structMonitoringVInterruptEvent const& a, structMonitoringVInterruptEvent const& b) const;
};
struct VInterrupt_Chan {
    bool operator()(structMonitoringVInterruptEvent const& a, structMonitoringVInterruptEvent const& b) const;
};
// Orders by start alone. Merging relies on this: once one record starts too late to overlap, the
// records after it do too.
struct NxDipsSwellsBefore {
    bool operator()(NxMonitoringDipsSwells const& a, NxMonitoringDipsSwells const& b) const;
};

// Every result of an opened monitoring session: one row per applicable slow-variation
// condition and phase, judged by the session, and the statistics of the class-A voltage
// events (rapid voltage changes, interruptions, dips and swells). Owns the rows; views,
// issue models and screens borrow them. GUI thread.
class NxMonitoringResults {
public:
    // Group 0 holds both voltage kinds, group 1 the phase-to-neutral changes and group 2 the
    // phase-to-phase ones.
    static constexpr unsigned tc_c_rvcGroups = 3;
    // Group 0 is the common one. Groups 1 and 5 cover phase to neutral and phase to phase as a
    // whole, and each is followed by three groups for channels 0 to 2.
    static constexpr unsigned tc_c_interruptGroups = 9;
    // Limits the thresholds as well as the duration columns, since it sizes the last two
    // dimensions of m_counts. Configured entries beyond seven are not used for classing.
    static constexpr unsigned tc_c_classes = 7;

    explicit NxMonitoringResults(NxSessionMonitoring* session);
    // The trend sub-session whose channels are counted is the session's own unless another
    // is given.
    NxMonitoringResults(NxSessionMonitoring* session, NxSessionTrendElement* trend);
    ~NxMonitoringResults();
    // The rows are owned through raw pointers, so a copied object would delete them a second time.
    NxMonitoringResults(NxMonitoringResults const&) = delete;
    NxMonitoringResults& operator=(NxMonitoringResults const&) = delete;

    // Session data.
    void setRecordingDataToMonitoringResults();
    void SetSessionTimes();
    NxTimeAndOffset GetRecordingStart() const { return m_recordingStart; }
    NxTimeAndOffset GetRecordingEnd() const { return m_recordingEnd; }
    unsigned GetOriginalAggregationSeconds() const { return m_originalAggregationSeconds; }
    int GetNumVChannelsInUse() const { return m_vChannels; }
    int GetNumUChannelsInUse() const { return m_uChannels; }
    bool GetHasUPhaseToPhase() const { return m_phaseToPhase; }

    unsigned GetDefaultAggregationPeriodS() const;
    unsigned GetMaxHarmonicForTHDCalculation() const;
    unsigned GetNominalV_V() const;
    unsigned GetNominalU_V() const;
    bool GetHasVNeutral() const { return m_phaseToNeutral; }
    double GetNominalV_AdjustedForType(bool phaseToNeutral) const;
    double GetNominalVoltage() const;
    QString GetNominalVoltageString() const;
    // The limits of a row in absolute units; relative when they follow a nominal.
    void GetAdjustedThresholdsAndNominal(bool& relative, double& nominal, bool& lowerUsed, double& lower,
                                         bool& upperUsed, double& upper, NxMonitoringResult const* row) const;

    // Exceedance rows.
    void CopyApplicableMonitoringConditionsAndClearResults();
    void AddResult(NxMonitoringResult const& row);
    void ClearExceedanceResults();
    void SetExceedanceResultFields();
    int GetNumExceedanceResultRows(MeasurementType type) const;
    int GetNumExceedanceResultRows(QList<MeasurementType> const& types,
                                   QVector<NxMonitoringResult const*>& rows) const;
    NxMonitoringResult* GetExceedanceResult(unsigned index);
    NxMonitoringResult const* GetExceedanceResultConst(int sortField, unsigned index) const;
    // The literal repeats the size of m_applicable and has to change with it. A slot beyond the
    // array is reported as not applicable.
    bool IsConditionApplicable(unsigned slot) const { return slot < 240 && m_applicable[slot]; }

    // The slow-variation issue table.
    int GetNumSlowVarIssueRows(QList<MeasurementType> types) const;
    int appendSlowVarIssuesToModel(NxMonitoringIssuesModel* model, QList<MeasurementType> types) const;
    int fillModelWithSlowVariations(NxMonitoringIssuesModel* model, QList<MeasurementType> const& types) const;
    // The rows of these types that did not pass for want of any value of their period: they
    // have no issue, and their statistics are not available.
    QVector<NxMonitoringResult const*> GetResultsWithoutValues(QList<MeasurementType> const& types) const;

    // Event statistics.
    void SetOtherResultTypes();
    // Empties the interruptions, dips, swells and counts. The rapid voltage changes are emptied by
    // SetOtherResultTypes() itself.
    void ClearOtherResultTypes();
    void ResetNumDipsSwells();
    void AddRVCFromEvent(NxClassAEvent const& event);
    void AddInterruptFromEvent(NxClassAEvent const& event, long longMinimumSeconds);
    void AddDipSwell(NxClassAEvent const& event, bool isDip, unsigned const* thresholdsPerMil, unsigned count);
    void SetSortFieldsRVC();
    void SetSortFieldsVInterrupt();
    void CombineVInterupts(unsigned longMinimumMinutes);
    void CombineDipsSwells(bool isDip);
    void SetSummaryResultsOfDipsSwells(bool isDip);
    static unsigned GetVInterruptType(bool phaseToNeutral, unsigned channel);
    structMonitoringVInterruptEvent const* GetVInterrupt(int sortField, bool fromEnd, bool phaseToNeutral,
                                                         unsigned channel, int index) const;
    int GetNumEventsDipsSwells(bool isDip, unsigned thresholdRow, unsigned durationColumn, bool phaseToNeutral,
                               unsigned channel) const;
    QString GetResultsStringDipsSwells(bool isDip, unsigned row, unsigned durationColumn, bool phaseToNeutral,
                                       unsigned channel) const;
    QString GetDurationStringDipsSwells(bool isDip, unsigned durationColumn) const;
    QString GetLimitsPercentStringDipsSwells(bool isDip, unsigned row) const;
    int fillModelWithRVC(NxMonitoringIssuesModel* model) const;
    int appendRVCIssueToModel(NxMonitoringIssuesModel* model) const;

    std::multiset<NxMonitoringRVCEvent, RVC_Before> const& GetRVCBefore(unsigned group) const
    {
        // An out-of-range group falls back to group 0 here, whereas GetNumVInterrupts() answers 0
        // for one.
        return m_rvcBefore[group < tc_c_rvcGroups ? group : 0];
    }
    std::multiset<NxMonitoringRVCEvent, RVC_Col4> const& GetRVCCol4(unsigned group) const
    {
        return m_rvcCol4[group < tc_c_rvcGroups ? group : 0];
    }
    // When phases are combined, SetOtherResultTypes() leaves merged records in these sets, so
    // their number can be lower than that of the accepted events.
    std::multiset<NxMonitoringDipsSwells, NxDipsSwellsBefore> const& GetDipsSwells(bool isDip) const
    {
        return isDip ? m_dips : m_swells;
    }
    std::size_t GetNumVInterrupts(unsigned group) const
    {
        return group < tc_c_interruptGroups ? m_interruptBefore[group].size() : 0;
    }

private:
    // The dip (or swell) thresholds taking part, at most seven.
    unsigned thresholds(bool isDip, unsigned* out) const;

    // This pointer and the two after it are borrowed: the destructor does not delete them, and
    // they have to stay valid while the methods that read them are in use.
    NxSessionMonitoring* m_session;
    NxMonitoringParams* m_params = nullptr;
    NxSessionTrendElement* m_trend = nullptr;
    NxTimeAndOffset m_recordingStart;
    NxTimeAndOffset m_recordingEnd;
    unsigned m_originalAggregationSeconds = 1;
    bool m_phaseToNeutral = false;
    bool m_phaseToPhase = false;
    int m_vChannels = 0;
    int m_uChannels = 0;
    // These three flags are set together in SetOtherResultTypes() and are true when the phases are
    // not evaluated separately.
    bool m_combineInterruptions = false;
    bool m_combineDips = false;
    bool m_combineSwells = false;
    // Indexed by condition slot, not by row; one applicable slot can lead to several rows.
    bool m_applicable[240] = {};
    std::vector<NxMonitoringResult*> m_results;
    // One list per sort field with the same pointers as m_results. Nothing is deleted through
    // these lists.
    std::vector<NxMonitoringResult*> m_views[EsfNumViews];
    // This nominal and the next are copied from the parameters in SetOtherResultTypes() for use by
    // AddRVCFromEvent(), and are 0 until then.
    quint64 m_nominalV = 0;
    quint64 m_nominalU = 0;

    std::multiset<NxMonitoringRVCEvent, RVC_Before> m_rvcBefore[tc_c_rvcGroups];
    // This array and the two after it are filled from m_rvcBefore by SetSortFieldsRVC().
    std::multiset<NxMonitoringRVCEvent, RVC_Shortest> m_rvcShortest[tc_c_rvcGroups];
    std::multiset<NxMonitoringRVCEvent, RVC_Col4> m_rvcCol4[tc_c_rvcGroups];
    std::multiset<NxMonitoringRVCEvent, RVC_Col5> m_rvcCol5[tc_c_rvcGroups];
    // Group 0 is the source. The other groups and the four arrays below are derived from it once
    // merging is done.
    std::multiset<structMonitoringVInterruptEvent, VInterrupt_Before> m_interruptBefore[tc_c_interruptGroups];
    std::multiset<structMonitoringVInterruptEvent, VInterrupt_Shortest> m_interruptShortest[tc_c_interruptGroups];
    std::multiset<structMonitoringVInterruptEvent, VInterrupt_EndsBefore> m_interruptEndsBefore[tc_c_interruptGroups];
    std::multiset<structMonitoringVInterruptEvent, VInterrupt_LongOrShort> m_interruptLongOrShort[tc_c_interruptGroups];
    std::multiset<structMonitoringVInterruptEvent, VInterrupt_Chan> m_interruptChan[tc_c_interruptGroups];
    std::multiset<NxMonitoringDipsSwells, NxDipsSwellsBefore> m_dips;
    std::multiset<NxMonitoringDipsSwells, NxDipsSwellsBefore> m_swells;
    // [dip 0, swell 1][V 0, U 1][channel row, 3 all][threshold row][duration column]
    int m_counts[2][2][4][tc_c_classes][tc_c_classes] = {};
};

} // namespace NxMonit

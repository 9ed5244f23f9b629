/*
 * Builds and keeps the slow-variation results of a session, one heap-allocated row per applicable
 * condition and phase. setRecordingDataToMonitoringResults() comes first, because it settles
 * whether voltages are taken phase to neutral or phase to phase, and
 * CopyApplicableMonitoringConditionsAndClearResults() reads that choice while creating rows
 * through AddResult(). Once the rows have been judged, SetExceedanceResultFields() turns their
 * statistics and verdicts into limits and texts, which the counting and model-filling methods then
 * read. m_results owns the rows and m_views shares the same pointers, so both are filled and
 * cleared together.
 */
#include "Monitor/Results/nxmonitoringresults.h"

#include "Common/nxmonitconstants.h"
#include "Common/nxwatchdogfeed.h"
#include "Monitor/Dashboard/nxmonitoringissue.h"
#include "Monitor/Dashboard/nxmonitoringissuesmodel.h"
#include "Monitor/Params/nxmonitoringparams.h"
#include "Monitor/Session/nxsessionmonitoring.h"
#include "Monitor/Session/nxsessiontrendelement.h"
#include "Monitor/Tools/nxmonittools.h"
#include "Monitor/Tools/pubnxlogger.h"

#include <QVariant>

#include <algorithm>

namespace NxMonit {

// Read by FirstResultLessThan2nd_m_esf(), which takes just two rows and so has no parameter for
// the key. Set it before a sort starts and leave it alone until the sort ends, or the order
// becomes inconsistent.
ExceedanceSortFields m_esfdForSorting = EsfCondition;

namespace {

const QString tc_c_resultsClassName = QStringLiteral("NxMonitoringResults");

void resultsLog(const char* message)
{
    NxLogger::instance()->info(tc_c_resultsClassName, message, 0);
}

bool resultsTypeIn(MeasurementType t, QList<MeasurementType> const& types)
{
    return types.contains(t);
}

// Key 0: the condition text, then the phase, then creation order (the rows' addresses
// follow creation within one vector only, so the caller's order stands for it).
int resultsCompareCondition(NxMonitoringResult const* a, NxMonitoringResult const* b)
{
    // This comparison is case-sensitive, so texts that differ in case alone count as different and
    // the phase is not looked at.
    const int text = QString::compare(a->parameterText, b->parameterText);
    if (text != 0)
        return text;
    if (a->channel.chanIndex != b->channel.chanIndex)
        return a->channel.chanIndex < b->channel.chanIndex ? -1 : 1;
    return 0;
}

// Widens integers to double so that one comparison serves all numeric fields. For EsfCondition,
// EsfLabel and other values without a case it returns false and leaves key untouched; a new
// numeric field needs a case here, or its sort falls back to the condition order.
bool resultsNumericKey(NxMonitoringResult const* r, ExceedanceSortFields field, double& key)
{
    switch (int(field)) {
    case EsfPhase: key = double(r->channel.chanIndex); return true;
    case EsfNominal: key = r->nominal; return true;
    case EsfLowRelative: key = r->lowLimitRelative; return true;
    case EsfLow: key = r->lowLimit; return true;
    case EsfHighRelative: key = r->highLimitRelative; return true;
    case EsfHigh:
    case EsfHighAlso: key = r->highLimit; return true;
    case EsfAggregation: key = double(r->aggregationSeconds); return true;
    case EsfCoverage: key = double(r->condition.coveragePerMil); return true;
    case EsfShareInside: key = r->shareInside; return true;
    case EsfCount: key = double(r->count); return true;
    case EsfOutside: key = double(r->outside); return true;
    case EsfMinimum: key = r->minimum; return true;
    case EsfMaximum: key = r->maximum; return true;
    case EsfAverage: key = r->average; return true;
    default: return false;
    }
}

} // namespace

// The chosen field decides first, then the condition text and the phase break ties. With EsfCount,
// counts of 5 and 3 give true at once, while 5 and 5 go on to resultsCompareCondition(). Rows
// equal in all of these give false in both directions, as a strict ordering requires.
bool FirstResultGreaterThan2nd(NxMonitoringResult const* a, NxMonitoringResult const* b, ExceedanceSortFields field)
{
    if (a == nullptr || b == nullptr)
        return false;
    if (field == EsfLabel) {
        const int label = QString::compare(a->outcomeText, b->outcomeText);
        if (label != 0)
            return label > 0;
    } else if (field != EsfCondition) {
        double ka = 0, kb = 0;
        if (resultsNumericKey(a, field, ka) && resultsNumericKey(b, field, kb)) {
            if (ka != kb)
                return ka > kb;
        } else {
            // The rows are still ordered, by condition and phase. The message is written per
            // comparison, so a single sort can log it many times.
            resultsLog("invalid exceedance sort field");
        }
    }
    return resultsCompareCondition(a, b) > 0;
}

bool FirstResultLessThan2nd_m_esf(NxMonitoringResult const* a, NxMonitoringResult const* b)
{
    // Swapping the arguments gives a strict "less". Negating the result instead would make equal
    // rows compare as less, which std::sort does not allow.
    return FirstResultGreaterThan2nd(b, a, m_esfdForSorting);
}

// The session is tested before its trend element is requested, because the call would otherwise go
// through a null pointer.
NxMonitoringResults::NxMonitoringResults(NxSessionMonitoring* session)
    : NxMonitoringResults(session, session != nullptr ? &session->GetTrendElement() : nullptr)
{
}

NxMonitoringResults::NxMonitoringResults(NxSessionMonitoring* session, NxSessionTrendElement* trend)
    : m_session(session)
{
    // Without a session or its parameters, m_params and m_trend stay null. The getters then return
    // their fallback values and no rows are created.
    if (session != nullptr && session->GetMonitoringParams() != nullptr) {
        m_params = session->GetMonitoringParams();
        m_trend = trend;
        ResetNumDipsSwells();
        NxLogger::instance()->appendLog(tc_c_resultsClassName);
    }
}

NxMonitoringResults::~NxMonitoringResults()
{
    ClearExceedanceResults();
}

// Used both when rows are created and when their fields are filled, so the two steps agree on the
// period of a condition. Without parameters it is 600.
unsigned NxMonitoringResults::GetDefaultAggregationPeriodS() const
{
    return m_params ? m_params->GetDefaultAggregationPeriodS() : 600;
}

unsigned NxMonitoringResults::GetMaxHarmonicForTHDCalculation() const
{
    return m_params ? m_params->GetMaxHarmonicForTHDCalculation() : 40;
}

// Missing parameters give a nominal of 0, so code that divides by it has to test it first, as
// AddDipSwell() does.
unsigned NxMonitoringResults::GetNominalV_V() const
{
    return m_params ? m_params->GetNominalV_V() : 0;
}

unsigned NxMonitoringResults::GetNominalU_V() const
{
    return m_params ? m_params->GetNominalU_V() : 0;
}

double NxMonitoringResults::GetNominalV_AdjustedForType(bool phaseToNeutral) const
{
    return phaseToNeutral ? double(GetNominalV_V()) : double(GetNominalU_V());
}

// Depends on the flag set by setRecordingDataToMonitoringResults(). Until that call the flag is
// false and the phase-to-phase nominal is returned.
double NxMonitoringResults::GetNominalVoltage() const
{
    return GetNominalV_AdjustedForType(m_phaseToNeutral);
}

QString NxMonitoringResults::GetNominalVoltageString() const
{
    return GetStringFloatingPointPreferNoTrailingZeros(GetNominalVoltage(), 3, false, false) + QLatin1Char(' ') +
           GetResourceString(1400);
}

// At most one of the two voltage kinds is in use afterwards, and the channel count of the other is
// 0. Without a trend element nothing changes, not even the session times.
void NxMonitoringResults::setRecordingDataToMonitoringResults()
{
    if (m_trend == nullptr)
        return;
    SetSessionTimes();
    const SetupConnections setup = m_trend->GetConnectionSetup();
    m_vChannels = 0;
    m_uChannels = 0;
    m_phaseToNeutral = m_trend->GetHasVNeutral();
    m_phaseToPhase = !m_phaseToNeutral;
    // Stops at the first phase that is not in use, so the used phases are expected to start at 0
    // without a gap: phases 0 and 1 in use give 2.
    auto count = [setup](MeasurementType type) {
        int n = 0;
        for (unsigned phase = 0; phase < 3; ++phase) {
            ChanMeas cm(ChanPhase1, type, 1);
            cm.SetPhaseNum0ToN(phase);
            if (!IsChanInUse(cm, setup, false))
                break;
            ++n;
        }
        return n;
    };
    if (m_phaseToNeutral) {
        m_vChannels = count(MeasVrms);
        if (m_vChannels == 0)
            m_phaseToNeutral = false;
    }
    if (m_phaseToPhase) {
        m_uChannels = count(MeasUrms);
        if (m_uChannels == 0)
            m_phaseToPhase = false;
    }
}

void NxMonitoringResults::SetSessionTimes()
{
    if (m_session == nullptr) {
        resultsLog("default session monitoring");
        m_recordingStart = NxTimeAndOffset();
        m_recordingEnd = NxTimeAndOffset();
        m_originalAggregationSeconds = 1;
        return;
    }
    // Has to run before the two reads below so that they pick up the adjusted times.
    m_session->AdjustSchedTimesIfNeeded();
    m_recordingStart = m_session->GetStartTime();
    m_recordingEnd = m_session->GetEndTime();
    // A missing trend or a base of 0 becomes 1 below, so the stored period is never 0.
    const int base = m_trend ? m_trend->GetTrendOriginalAggregationSeconds_0For200ms() : 0;
    m_originalAggregationSeconds = base > 0 ? unsigned(base) : 1;
}

// With a null row, nominal, lower and upper are not written, and nominal is meaningful just when
// relative is true. Callers should initialise all three, as SetExceedanceResultFields() does, and
// check lowerUsed and upperUsed before using a limit.
void NxMonitoringResults::GetAdjustedThresholdsAndNominal(bool& relative, double& nominal, bool& lowerUsed,
                                                          double& lower, bool& upperUsed, double& upper,
                                                          NxMonitoringResult const* row) const
{
    relative = false;
    lowerUsed = upperUsed = false;
    if (row == nullptr)
        return;
    NxMonitoringCondition const& c = row->condition;
    lowerUsed = c.IsThreshMinUsed();
    upperUsed = c.IsThreshMaxUsed();
    // This call both decides and computes: on true it has supplied the nominal and both limits,
    // and the conversions below must not overwrite them.
    if (m_params != nullptr && m_params->IsNominalValueUsed(c, nominal, lower, upper)) {
        relative = true;
        return;
    }
    if (c.measType == 15 || c.measType == 16) {
        // Flicker severities are stored in thousandths ("1000" is 1.000), not in the tenths
        // of a percent GetThreshMax reads them as: a limit of 100 could never be exceeded.
        lower = double(c.threshMin) / 1000.0 * GetPrefixCodeMultiplier(SIPrefixCode(c.prefixMin));
        upper = double(c.threshMax) / 1000.0 * GetPrefixCodeMultiplier(SIPrefixCode(c.prefixMax));
        return;
    }
    lower = c.GetThreshMin();
    upper = c.GetThreshMax();
}

// Row pointers handed out earlier are invalid after this. The views hold the same pointers and
// have to be emptied in the same step.
void NxMonitoringResults::ClearExceedanceResults()
{
    for (NxMonitoringResult* r : m_results)
        delete r;
    m_results.clear();
    for (auto& view : m_views)
        view.clear();
}

// Stores a copy, so the caller can reuse one row as a template and change just its channel between
// calls.
void NxMonitoringResults::AddResult(NxMonitoringResult const& row)
{
    auto* copy = new NxMonitoringResult(row);
    m_results.push_back(copy);
    for (auto& view : m_views)
        view.push_back(copy);
}

// Needs the phase-to-neutral flag from setRecordingDataToMonitoringResults(), since the channel
// kind of a row is derived from it. Old rows and flags are dropped before the checks, so a missing
// session, parameter set or trend leaves an empty result rather than the previous rows.
void NxMonitoringResults::CopyApplicableMonitoringConditionsAndClearResults()
{
    ClearExceedanceResults();
    std::fill(std::begin(m_applicable), std::end(m_applicable), false);
    if (m_session == nullptr || m_params == nullptr || m_trend == nullptr) {
        resultsLog("invalid configuration profile");
        return;
    }
    const SetupConnections setup = m_trend->GetConnectionSetup();
    const unsigned phases = GetNumPhasesNotCountingAOrVNeutral(setup);
    const unsigned defaultSeconds = GetDefaultAggregationPeriodS();
    // The slot also indexes m_applicable, so NUM_CONDITIONS must not grow beyond that array's 240
    // entries.
    for (unsigned slot = 0; slot < NxMonitoringParams::NUM_CONDITIONS; ++slot) {
        NxMonitoringCondition const* c = m_params->GetCondition(slot);
        if (c == nullptr || int(c->measType) >= 196)
            continue;
        TrendAggregationInfo info;
        info.aggregationSeconds = c->GetAggSeconds(defaultSeconds);
        // Has to succeed before the availability test further down, which reads info.level. A
        // period the trend cannot supply drops the condition.
        if (!m_trend->GetTrendAggInfo(info.aggregationSeconds, info)) {
            NxLogger::instance()->info(tc_c_resultsClassName, "invalid trend agg info {}", info.aggregationSeconds);
            continue;
        }
        if (!GetIsMeasIncludedWithConnectionSetup(c->measType, setup, true) ||
            !m_trend->MeasIsAvailable(c->measType, info.level))
            continue;
        m_applicable[slot] = true;
        NxMonitoringResult row;
        row.included = true;
        row.condition = *c;
        row.channel.kind = c->GetEvui(GetHasVNeutral());
        row.parameterText = GetMonitoringConditionString(*c, ConditionDescriptionParam, defaultSeconds);
        // Phase selection 1 judges the phases together.
        if (c->IsWithPhasesChoice() && c->phaseTarget != 1) {
            // The rows of one condition differ only in chanIndex and share their text, which is
            // why resultsCompareCondition() needs the phase as its second key.
            for (unsigned phase = 0; phase < phases && phase < 3; ++phase) {
                row.channel.chanIndex = GetFromPhaseNum0ToN(phase);
                AddResult(row);
            }
        } else {
            row.channel.chanIndex = ChanNeutral;
            AddResult(row);
        }
    }
}

// Run this after the rows have been judged, because the outcome text depends on count and passed.
// The limits and texts are overwritten on each run.
void NxMonitoringResults::SetExceedanceResultFields()
{
    const unsigned defaultSeconds = GetDefaultAggregationPeriodS();
    for (NxMonitoringResult* row : m_results) {
        // Fed once per row so that a long list does not let the watchdog expire.
        Nx::NxWatchdogFeed::feed();
        bool relative = false, lowerUsed = false, upperUsed = false;
        double nominal = F_NA_VALUE, lower = F_NA_VALUE, upper = F_NA_VALUE;
        GetAdjustedThresholdsAndNominal(relative, nominal, lowerUsed, lower, upperUsed, upper, row);
        row->nominal = relative ? nominal : F_NA_VALUE;
        row->updateError();
        row->lowLimitRelative = row->lowLimit = row->highLimitRelative = row->highLimit = F_NA_VALUE;
        // The absolute field gets the computed limit, the relative one the threshold number as
        // stored in the condition. Without a nominal the relative fields stay at F_NA_VALUE.
        if (lowerUsed) {
            row->lowLimit = lower;
            if (relative)
                row->lowLimitRelative = double(row->condition.threshMin);
        }
        if (upperUsed) {
            row->highLimit = upper;
            if (relative)
                row->highLimitRelative = double(row->condition.threshMax);
        }
        row->aggregationSeconds = row->condition.GetAggSeconds(defaultSeconds);
        // The count is tested first, so a row without values gets text 612 even if passed is set.
        // A row without a threshold has nothing to judge and gets an empty text.
        if (row->GetHasThreshold())
            row->outcomeText = GetResourceString(row->count == 0 ? 612 : row->passed ? 6585 : 6586);
        else
            row->outcomeText.clear();
    }
}

// Type 0 means no filter. Unlike the overload below, this count ignores the included flag.
int NxMonitoringResults::GetNumExceedanceResultRows(MeasurementType type) const
{
    if (int(type) == 0)
        return int(m_results.size());
    return int(std::count_if(m_results.begin(), m_results.end(),
                             [type](NxMonitoringResult const* r) { return r->condition.measType == type; }));
}

// Appends without clearing the vector and returns the number added by this call, not the vector's
// size.
int NxMonitoringResults::GetNumExceedanceResultRows(QList<MeasurementType> const& types,
                                                    QVector<NxMonitoringResult const*>& rows) const
{
    int n = 0;
    for (NxMonitoringResult const* r : m_results) {
        if (r->included && r->IsConditionIncludedInMeasDisplay(types)) {
            rows.append(r);
            ++n;
        }
    }
    return n;
}

NxMonitoringResult* NxMonitoringResults::GetExceedanceResult(unsigned index)
{
    if (index >= m_results.size()) {
        NxLogger::instance()->info(tc_c_resultsClassName, "invalid exceedance result at index {}", index);
        return nullptr;
    }
    return m_results[index];
}

// EsfHighAlso (19) is rejected here although the comparison functions accept it, because it lies
// beyond the views.
NxMonitoringResult const* NxMonitoringResults::GetExceedanceResultConst(int sortField, unsigned index) const
{
    if (sortField < 0 || sortField >= EsfNumViews || index >= m_views[sortField].size()) {
        NxLogger::instance()->info(tc_c_resultsClassName, "invalid vector index {}", index);
        return nullptr;
    }
    return m_views[sortField][index];
}

// An empty list means all types here, which fillModelWithSlowVariations() relies on. In
// appendSlowVarIssuesToModel() an empty list matches nothing.
int NxMonitoringResults::GetNumSlowVarIssueRows(QList<MeasurementType> types) const
{
    int n = 0;
    for (NxMonitoringResult const* r : m_results)
        if (types.isEmpty() || resultsTypeIn(r->condition.measType, types))
            n += r->issues().size();
    return n;
}

int NxMonitoringResults::appendSlowVarIssuesToModel(NxMonitoringIssuesModel* model,
                                                    QList<MeasurementType> types) const
{
    if (model == nullptr)
        return 0;
    int n = 0;
    for (NxMonitoringResult const* r : m_results) {
        // Rows that passed are left out even if they hold issues, so fewer issues may be appended
        // than GetNumSlowVarIssueRows() counts for the same types.
        if (r->passed || !resultsTypeIn(r->condition.measType, types))
            continue;
        for (NxMonitoringIssue* issue : r->issues()) {
            model->appendIssue(issue);
            ++n;
        }
    }
    return n;
}

QVector<NxMonitoringResult const*> NxMonitoringResults::GetResultsWithoutValues(QList<MeasurementType> const& types) const
{
    QVector<NxMonitoringResult const*> rows;
    for (NxMonitoringResult const* r : m_results)
        if (r != nullptr && r->included && !r->passed && r->count == 0 && types.contains(r->condition.measType))
            rows.append(r);
    return rows;
}

int NxMonitoringResults::fillModelWithSlowVariations(NxMonitoringIssuesModel* model,
                                                     QList<MeasurementType> const& types) const
{
    // Tests the issues of all types, not just the requested ones. If there are none, the model's
    // headers are not touched.
    if (model == nullptr || GetNumSlowVarIssueRows({}) == 0)
        return 0;
    auto has = [&types](std::initializer_list<int> list) {
        for (int t : list)
            if (types.contains(MeasurementType(t)))
                return true;
        return false;
    };
    // Stands for a position without a header code, so that the list has nine entries on every
    // path. Type 21 alone gives 0, 1, empty, empty, empty, 5, 8, empty, empty.
    const QVariant empty;
    QList<QVariant> columns{0, 1, empty};
    const bool harmonics = has({45, 47, 50, 105, 107, 108, 110, 111, 113, 116, 130, 132, 134});
    // The rows of one order on the three phases differ only by their phase, which is shown.
    columns.append(has({16, 15, 4, 2}) || harmonics ? QVariant(3) : empty);
    // Harmonic types take precedence: a list with both 45 and 21 gets columns 4 and 7, not 5 and
    // 8.
    if (harmonics)
        columns << QVariant(4) << QVariant(7) << empty;
    else if (has({21}))
        columns << empty << QVariant(5) << QVariant(8);
    else
        columns << empty << QVariant(7) << QVariant(8);
    columns << empty << empty;
    model->createHeaders(columns);
    return appendSlowVarIssuesToModel(model, types);
}

} // namespace NxMonit

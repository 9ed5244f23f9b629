// The division side of a judged monitoring session: which divisions it monitored, the
// settings lines each shows from the campaign's profile and the issues of each.
#include "Monitor/ClassA/nxclassaevent.h"
#include "Monitor/Dashboard/nxmonitordashboardvalue.h"
#include "Monitor/Dashboard/nxmonitoringissue.h"
#include "Monitor/Dashboard/nxmonitoringissuesmodel.h"
#include "Monitor/Params/nxmonitoringcondition.h"
#include "Monitor/Params/nxmonitoringdipsswellsparams.h"
#include "Monitor/Params/nxmonitoringparams.h"
#include "Monitor/Params/nxmonitoringsupplyinterruptionsparams.h"
#include "Monitor/Results/nxmonitoringresults.h"
#include "Monitor/Session/nxsessionmonitoring.h"
#include "Monitor/Tools/pubnxlogger.h"

#include <cmath>

namespace NxMonit {

namespace {

// Each scan of the profile's conditions in this code stops at this slot, so a condition held
// beyond it is neither listed nor counted as judged. GetCondition can return null for a slot, and
// every scan skips nulls instead of ending on them.
constexpr unsigned tc_c_divisionConditionSlots = 240;
// One nominal line and four lines per condition: at most two conditions listed.
constexpr int tc_c_divisionMaxLinesBeforeCondition = 8;

// Appends one settings line. The title is a DSI_ identifier, not text; titleOption carries a value
// that goes with the title, such as a coverage, and valueOption an identifier standing for the
// value. Lines keep the order of the calls, so moving a call moves its line.
void divisionLine(QList<QVariant>& list, int title, QVariant const& value, QVariant const& titleOption = QVariant(),
                  int valueOption = DSI_NONE)
{
    list.append(NxMonitorDashboardValue(title, value, titleOption, valueOption).toVariant());
}

// Turns a coverage in thousandths into percent text without a unit: 950 gives "95" and 995 gives
// "99.5". Dividing by 10.0 keeps the decimal, and the 'g' format drops trailing zeros. Callers add
// " %" themselves where the line needs it.
QString divisionCoverage(NxMonitoringCondition const& c)
{
    return QString::number(c.coveragePerMil / 10.0, 'g', 6);
}

} // namespace

// Answered by the trend data alone. A division can be monitored here and still have no condition
// in the profile, which is what isJudged tells.
bool NxSessionMonitoring::isMonitored(NxMonitorDivisionType type) const
{
    return GetTrendElement().checkTypeMonitored(type);
}

void NxSessionMonitoring::setDivisionSettings(NxMonitorDivisionType const& type)
{
    // Starting from an empty list keeps a repeated call from piling up lines, and keeps the line
    // cap of the limit listings counting from zero.
    QList<QVariant> list;
    fillSettingsFromConfigProfile(list, type);
    // A division without settings lines still gets an entry, holding an empty list.
    m_allSettings.insert(type, list);
}

// Appends the division's lines to list and returns the size of the whole list, including whatever
// the caller had already put in it. Without monitoring parameters, or for an unknown division, the
// list is left as it came.
int NxSessionMonitoring::fillSettingsFromConfigProfile(QList<QVariant>& list, NxMonitorDivisionType type) const
{
    NxConfigFullProfile const& profile = GetConfigProfile();
    NxMonitoringParams const* params = GetMonitoringParams();
    if (params == nullptr)
        return list.size();
    switch (type) {
    case DIV_DIPS:
    case DIV_INTERRUPTIONS:
    // The three voltage event divisions open with the same four lines (connection, frequency, two
    // nominals), then add their own thresholds. The nominals come from the configuration profile,
    // the thresholds from the monitoring parameters.
    case DIV_SWELLS: {
        // The connection text is found by adding the set-up number to DSI_TYPE, so set-up 3 shows
        // DSI_TYPE + 3. This relies on the eight identifiers following DSI_TYPE in set-up order.
        const int setup = int(GetConnectionSetup());
        // Outside the eight known set-ups the connection shows no text.
        divisionLine(list, DSI_ELECTRICAL_CONNECTION, QString(), QVariant(),
                     (setup >= 1 && setup <= 8) ? DSI_TYPE + setup : DSI_NONE);
        divisionLine(list, DSI_FREQUENCY_F, QString::number(profile.GetNominalFreq_Hz()) + " Hz");
        divisionLine(list, DSI_NOMINAL_VALUE_V, QString::number(profile.GetNominalVFromProfile()) + " V");
        divisionLine(list, DSI_NOMINAL_VALUE_U, QString::number(profile.GetNominalUFromProfile()) + " V");
        if (type == DIV_DIPS) {
            fillThresholdsAndDurations(params->GetDips(), list);
            divisionLine(list, DSI_HYSTERESIS, QString::number(params->getDipsHysteresis()) + " %");
        } else if (type == DIV_SWELLS) {
            fillThresholdsAndDurations(params->GetSwells(), list);
            divisionLine(list, DSI_HYSTERESIS, QString::number(params->getSwellHysteresis()) + " %");
        } else if (NxMonitoringSupplyInterruptionsParams const* si = params->GetSupplyInterruptions()) {
            // The units are read once because they decide both the scaling and the unit text
            // below; the two must be changed together. When there are no interruption parameters,
            // this whole branch is skipped and only the four common lines remain.
            const SecMinCs units = si->GetUnitsOfMinDurationOfShortInterruption();
            unsigned shortDuration = si->GetMinDurationOfShortInterruption();
            // A duration in centiseconds is written in milliseconds, so 50 becomes 500. Durations
            // in the other units are written unscaled.
            if (units == UnitCentiseconds)
                shortDuration *= 10;
            divisionLine(list, DSI_MIN_SHORT_INTERRUPTION,
                         QString::number(shortDuration) + " " + getUnitFromSecMinCs(units));
            divisionLine(list, DSI_MIN_LONG_INTERRUPTION,
                         QString::number(si->GetMinDurationOfLongInterruptionMinutes()) + " min");
            divisionLine(list, DSI_THRESHOLD_PERCENT, QString::number(params->GetInterruptThreshold()) + " %");
            // Unlike dips and swells, whose hysteresis is a parameter, this one is read from a
            // recorded interruption, so the line is absent when the log holds none.
            fillHysteresisFromClassA(list, ClassAEventType::Interruption);
        }
        break;
    }
    case DIV_RVC:
        fillRvcParams(list);
        break;
    case DIV_UNBALANCE:
        fillUnbalanceParams(list);
        break;
    case DIV_HARMONICS:
        fillHarmThdParams(list);
        break;
    case DIV_FLICKER:
        fillFlickerParams(list);
        break;
    case DIV_VRMS:
        fillVRmsParams(list);
        break;
    case DIV_FREQUENCY:
        fillFreqParams(list);
        break;
    case DIV_ARMS:
        fillARmsParams(list);
        break;
    case DIV_HARMONICS_CURRENT:
        fillHarmThdAParams(list);
        break;
    default:
        break;
    }
    return list.size();
}

namespace {

// The frequency and phase-voltage lines: the nominal, then per condition of the type its
// coverage, limits and aggregation period.
void divisionFillLimits(NxMonitoringParams const& params, unsigned defaultAgg, QList<QVariant>& list,
                        MeasurementType measType, QString const& unit)
{
    // Conditions are listed in slot order, which decides which ones are kept when the cap below is
    // reached.
    for (unsigned i = 0; i < tc_c_divisionConditionSlots; ++i) {
        NxMonitoringCondition const* c = params.GetCondition(i);
        if (c == nullptr || c->measType != measType)
            continue;
        // The cap counts lines, not conditions. With the nominal line already in, the size is 1
        // before the first condition, 5 before the second and 9 before a third, which ends the
        // loop. A caller passing a list that already holds other lines gets fewer conditions.
        if (list.size() > tc_c_divisionMaxLinesBeforeCondition)
            break;
        // This line has no value of its own: the coverage travels as the title's option and heads
        // the three lines that follow.
        divisionLine(list, DSI_LIMITS_FOR_TIME, QString(), divisionCoverage(*c));
        double nominal = 0.0;
        double low = 0.0;
        double high = 0.0;
        // The call fills low and high as well as choosing the layout. When the condition is
        // relative to a nominal, each limit shows its percentage followed by the resulting value
        // in the unit; otherwise the thresholds are shown directly in the unit.
        if (params.IsNominalValueUsed(*c, nominal, low, high)) {
            divisionLine(list, DSI_LOW_LIMIT,
                         c->GetFormatedPercentMin() + " %" + " ( " + QString::number(low, 'f', 2) + " " + unit + " ) ");
            divisionLine(list, DSI_HIGH_LIMIT,
                         c->GetFormatedPercentMax() + " %" + " ( " + QString::number(high, 'f', 2) + " " + unit + " ) ");
        } else {
            divisionLine(list, DSI_LOW_LIMIT, QString::number(c->GetThreshMin(), 'f', 2) + " " + unit);
            divisionLine(list, DSI_HIGH_LIMIT, QString::number(c->GetThreshMax(), 'f', 2) + " " + unit);
        }
        divisionLine(list, DSI_AGGREGATION_PERIOD, QString::number(c->GetAggSeconds(defaultAgg)) + " s");
    }
}

// The coverage and high-limit lines of every condition of the types.
template <typename F>
void divisionForConditions(NxMonitoringParams const& params, std::initializer_list<int> types, F&& f)
{
    // Runs f once for each matching condition, in slot order and not in the order of types: with
    // {15, 16}, a 16 in slot 3 comes before a 15 in slot 9. There is no cap on the number of
    // conditions here.
    for (unsigned i = 0; i < tc_c_divisionConditionSlots; ++i) {
        NxMonitoringCondition const* c = params.GetCondition(i);
        if (c == nullptr)
            continue;
        for (int t : types) {
            if (int(c->measType) == t) {
                f(*c);
                // Leaving at the first match keeps a condition from being handed to f twice if a
                // type were repeated in the list.
                break;
            }
        }
    }
}

// The first three lines are written even when no condition has the given type; each matching
// condition then adds its limit and its coverage.
void divisionFillHarmonics(NxMonitoringParams const& params, int measType, QList<QVariant>& list)
{
    divisionLine(list, DSI_MAX_HARMONIC_FOR_THD, QVariant(unsigned(params.GetMaxHarmonicForTHDCalculation())));
    // Only the number of orders is shown; the lists are filled just to be counted.
    QList<QVariant> orders;
    params.getHarmonicOrders(orders);
    divisionLine(list, DSI_NB_HARMONICS, QString::number(orders.size()));
    QList<QVariant> inter;
    params.getInterHarmonicOrders(inter);
    divisionLine(list, DSI_NB_INTERHARMONICS, QString::number(inter.size()));
    divisionForConditions(params, {measType}, [&list](NxMonitoringCondition const& c) {
        divisionLine(list, DSI_HIGH_THD_LIMIT, c.GetFormatedPercentMax() + " %f");
        divisionLine(list, DSI_OCCURENCES_WITHIN_LIMIT, divisionCoverage(c) + " %");
    });
}

} // namespace

void NxSessionMonitoring::fillFreqParams(QList<QVariant>& list) const
{
    NxMonitoringParams const* params = GetMonitoringParams();
    if (params == nullptr)
        return;
    // The nominal line must come before the limits, since divisionFillLimits counts it towards its
    // line cap.
    divisionLine(list, DSI_NOMINAL_VALUE, QString::number(params->GetNominalFreq_Hz()) + " Hz");
    divisionFillLimits(*params, GetResults().GetDefaultAggregationPeriodS(), list, MeasFrequency, "Hz");
}

void NxSessionMonitoring::fillVRmsParams(QList<QVariant>& list) const
{
    NxMonitoringParams const* params = GetMonitoringParams();
    if (params == nullptr)
        return;
    divisionLine(list, DSI_NOMINAL_VALUE, QString::number(params->GetNominalV_V()) + " V");
    divisionFillLimits(*params, GetResults().GetDefaultAggregationPeriodS(), list, MeasVrms, "V");
}

// Uses the same layout and cap as the frequency and voltage listings, but its limits are always
// plain thresholds in amperes, with no percentage of a nominal.
void NxSessionMonitoring::fillARmsParams(QList<QVariant>& list) const
{
    NxMonitoringParams const* params = GetMonitoringParams();
    if (params == nullptr)
        return;
    const unsigned defaultAgg = GetResults().GetDefaultAggregationPeriodS();
    // An empty value keeps the nominal line in place, so the cap below admits two conditions as it
    // does for the other listings.
    divisionLine(list, DSI_NOMINAL_VALUE, QString());
    for (unsigned i = 0; i < tc_c_divisionConditionSlots; ++i) {
        NxMonitoringCondition const* c = params->GetCondition(i);
        // The same type number stands for DIV_ARMS in slowVariationTypesOf; the two must stay in
        // step, or the lines shown would differ from the conditions judged.
        if (c == nullptr || c->measType != MeasurementType(2))
            continue;
        if (list.size() > tc_c_divisionMaxLinesBeforeCondition)
            break;
        divisionLine(list, DSI_LIMITS_FOR_TIME, QString(), divisionCoverage(*c));
        divisionLine(list, DSI_LOW_LIMIT, QString::number(c->GetThreshMin(), 'f', 2) + " A");
        divisionLine(list, DSI_HIGH_LIMIT, QString::number(c->GetThreshMax(), 'f', 2) + " A");
        divisionLine(list, DSI_AGGREGATION_PERIOD, QString::number(c->GetAggSeconds(defaultAgg)) + " s");
    }
}

void NxSessionMonitoring::fillUnbalanceParams(QList<QVariant>& list) const
{
    NxMonitoringParams const* params = GetMonitoringParams();
    if (params == nullptr)
        return;
    const unsigned defaultAgg = GetResults().GetDefaultAggregationPeriodS();
    // Three lines per condition, with no nominal line and no cap, so a profile without this type
    // adds nothing at all.
    divisionForConditions(*params, {21}, [&list, defaultAgg](NxMonitoringCondition const& c) {
        divisionLine(list, DSI_AGGREGATION_PERIOD, QString::number(c.GetAggSeconds(defaultAgg)) + " s");
        divisionLine(list, DSI_HIGH_LIMIT, c.GetFormatedPercentMax() + " %");
        divisionLine(list, DSI_OCCURENCES_WITHIN_LIMIT, divisionCoverage(c) + " %");
    });
}

void NxSessionMonitoring::fillFlickerParams(QList<QVariant>& list) const
{
    NxMonitoringParams const* params = GetMonitoringParams();
    if (params == nullptr)
        return;
    divisionForConditions(*params, {15, 16}, [&list](NxMonitoringCondition const& c) {
        // A line without a value heads each condition's group, telling the two flicker types
        // apart; type 16 takes the two-hour title and type 15 the ten-minute one. A stored limit
        // of 1000 then reads "1" and 800 reads "0.8".
        divisionLine(list, int(c.measType) == 16 ? DSI_PLT_2H : DSI_PST_10MIN, QString());
        // The limit is stored in thousandths, as the judging reads it.
        divisionLine(list, DSI_HIGH_LIMIT, QString::number(c.threshMax / 1000.0, 'g', 6));
        divisionLine(list, DSI_OCCURENCES_WITHIN_LIMIT, divisionCoverage(c) + " %");
    });
}

void NxSessionMonitoring::fillHarmThdParams(QList<QVariant>& list) const
{
    // Only conditions of type 132 are listed, although DIV_HARMONICS is judged on several more
    // types, so the division can have issues from a condition that has no settings line.
    if (NxMonitoringParams const* params = GetMonitoringParams())
        divisionFillHarmonics(*params, 132, list);
}

void NxSessionMonitoring::fillHarmThdAParams(QList<QVariant>& list) const
{
    // As for the voltage side, one type is listed, here 130, out of the several that
    // DIV_HARMONICS_CURRENT is judged on.
    if (NxMonitoringParams const* params = GetMonitoringParams())
        divisionFillHarmonics(*params, 130, list);
}

void NxSessionMonitoring::fillRvcParams(QList<QVariant>& list) const
{
    NxMonitoringParams const* params = GetMonitoringParams();
    if (params == nullptr)
        return;
    // The threshold comes from the parameters and is always shown, while the hysteresis depends on
    // such an event having been recorded.
    divisionLine(list, DSI_THRESHOLD_PERCENT, QString::number(params->GetRVCThreshold()) + " %");
    fillHysteresisFromClassA(list, ClassAEventType::Rvc);
}

void NxSessionMonitoring::fillThresholdsAndDurations(NxMonitoringDipsSwellsParams const* params,
                                                     QList<QVariant>& list) const
{
    if (params == nullptr)
        return;
    // Each set goes into a single line whose value is a list, so the model receives two lines
    // whatever the number of thresholds. Thresholds are converted from thousandths to percent, 900
    // giving 90, and durations stay in milliseconds. An empty set still writes its line, with an
    // empty list.
    QVariantList thresholds;
    for (unsigned i = 0; i < params->GetNumThresholds(); ++i)
        thresholds.append(params->GetThresholdPerMil(i) / 10.0);
    divisionLine(list, DSI_THRESHOLDS_PERCENT, thresholds);
    QVariantList durations;
    for (unsigned j = 0; j < params->GetNumDurations(); ++j)
        durations.append(unsigned(params->GetDurationMS(j)));
    divisionLine(list, DSI_DURATIONS_MS, durations);
}

void NxSessionMonitoring::fillHysteresisFromClassA(QList<QVariant>& list, ClassAEventType type) const
{
    NxSessionTrendElement const& trend = GetTrendElement();
    const unsigned n = trend.GetNumEventsAll(ChanEnd);
    // The first event of the type speaks for all of them: its hysteresis is written and the search
    // ends. With no such event, no line is added.
    for (unsigned i = 0; i < n; ++i) {
        const NxClassAEvent event = trend.GetEventAll(i, ChanEnd);
        if (event.eType == type) {
            divisionLine(list, DSI_HYSTERESIS, QString::number(event.dHysteresis, 'g', 6) + " %");
            return;
        }
    }
}

// Returns the count given by the division's own method. Dips, interruptions and swells are built
// here from the class-A events; the other divisions are filled by the computed results, so they
// depend on the report.
int NxSessionMonitoring::retrieveDivisionIssues(NxMonitorDivisionType type, NxMonitoringIssuesModel* model) const
{
    switch (type) {
    case DIV_DIPS: return retrieveDipsIssues(model);
    case DIV_INTERRUPTIONS: return retrieveInterruptIssues(model);
    case DIV_SWELLS: return retrieveSwellIssues(model);
    case DIV_RVC: return retrieveRvcIssues(model);
    case DIV_UNBALANCE: return retrieveUnbalanceIssues(model);
    case DIV_HARMONICS: return retrieveHarmonicIssues(model);
    case DIV_FLICKER: return retrieveFlickerIssues(model);
    case DIV_VRMS: return retrieveVRmsIssues(model);
    case DIV_FREQUENCY: return retrieveFreqIssues(model);
    case DIV_ARMS: return retrieveARmsIssues(model);
    case DIV_HARMONICS_CURRENT: return retrieveHarmonicAIssues(model);
    default:
        NxLogger::instance()->info(QStringLiteral("NxSessionMonitoring"), "invalid div {}", int(type));
        return 0;
    }
}

namespace {

QList<MeasurementType> divisionTypes(std::initializer_list<int> types)
{
    QList<MeasurementType> out;
    for (int t : types)
        out.append(MeasurementType(t));
    return out;
}

// The slow-variation measurements a division judges; none for the event divisions.
QList<MeasurementType> slowVariationTypesOf(NxMonitorDivisionType type)
{
    // The one table that ties a division to its measurement types, used by isJudged, by the issue
    // retrieval and by the search for results without values; a type added here reaches all three.
    // The settings listings carry their own type numbers and do not follow it. An empty list means
    // the division is not judged through conditions.
    switch (type) {
    case DIV_UNBALANCE: return divisionTypes({21});
    case DIV_HARMONICS: return divisionTypes({47, 107, 113, 50, 110, 116, 134, 132});
    case DIV_FLICKER: return divisionTypes({16, 15});
    case DIV_VRMS: return divisionTypes({4});
    case DIV_FREQUENCY: return divisionTypes({1});
    case DIV_ARMS: return divisionTypes({2});
    case DIV_HARMONICS_CURRENT: return divisionTypes({45, 105, 111, 48, 108, 114, 130});
    default: return {};
    }
}

} // namespace

bool NxSessionMonitoring::isJudged(NxMonitorDivisionType type) const
{
    NxMonitoringParams const* params = GetMonitoringParams();
    // Without parameters there is nothing to rule a division out, so it counts as judged.
    if (params == nullptr)
        return true;
    switch (type) {
    case DIV_DIPS:
        return params->GetEnableDips();
    case DIV_INTERRUPTIONS:
        return params->GetEnableInterrupts();
    case DIV_SWELLS:
        return params->GetEnableSwells();
    case DIV_RVC:
        return params->GetEnableRVC();
    default:
        break;
    }
    const QList<MeasurementType> types = slowVariationTypesOf(type);
    // A division that is neither an event division nor in the table also counts as judged.
    if (types.isEmpty())
        return true;
    // One matching condition is enough: DIV_UNBALANCE is judged as soon as any slot holds type 21.
    for (unsigned i = 0; i < tc_c_divisionConditionSlots; ++i) {
        NxMonitoringCondition const* c = params->GetCondition(i);
        if (c != nullptr && types.contains(c->measType))
            return true;
    }
    return false;
}

QVector<NxMonitoringResult const*> NxSessionMonitoring::retrieveDivisionResultsWithoutValues(
    NxMonitorDivisionType type) const
{
    const QList<MeasurementType> types = slowVariationTypesOf(type);
    // Divisions without types, rapid changes among them, get an empty answer directly, so the
    // results are never queried with an empty type list.
    return types.isEmpty() ? QVector<NxMonitoringResult const*>() : GetResults().GetResultsWithoutValues(types);
}

int NxSessionMonitoring::retrieveDipsIssues(NxMonitoringIssuesModel* model) const
{
    return fillModelWithDisturbances(model, ClassAEventType::Dip);
}

int NxSessionMonitoring::retrieveInterruptIssues(NxMonitoringIssuesModel* model) const
{
    return fillModelWithDisturbances(model, ClassAEventType::Interruption);
}

int NxSessionMonitoring::retrieveSwellIssues(NxMonitoringIssuesModel* model) const
{
    return fillModelWithDisturbances(model, ClassAEventType::Swell);
}

int NxSessionMonitoring::retrieveRvcIssues(NxMonitoringIssuesModel* model) const
{
    // Rapid changes take their rows from the results, not from fillModelWithDisturbances, whose
    // division choice covers only dips, interruptions and swells.
    return GetResults().fillModelWithRVC(model);
}

int NxSessionMonitoring::retrieveUnbalanceIssues(NxMonitoringIssuesModel* model) const
{
    return GetResults().fillModelWithSlowVariations(model, slowVariationTypesOf(DIV_UNBALANCE));
}

int NxSessionMonitoring::retrieveHarmonicIssues(NxMonitoringIssuesModel* model) const
{
    return GetResults().fillModelWithSlowVariations(model, slowVariationTypesOf(DIV_HARMONICS));
}

int NxSessionMonitoring::retrieveFlickerIssues(NxMonitoringIssuesModel* model) const
{
    return GetResults().fillModelWithSlowVariations(model, slowVariationTypesOf(DIV_FLICKER));
}

int NxSessionMonitoring::retrieveVRmsIssues(NxMonitoringIssuesModel* model) const
{
    return GetResults().fillModelWithSlowVariations(model, slowVariationTypesOf(DIV_VRMS));
}

int NxSessionMonitoring::retrieveFreqIssues(NxMonitoringIssuesModel* model) const
{
    return GetResults().fillModelWithSlowVariations(model, slowVariationTypesOf(DIV_FREQUENCY));
}

int NxSessionMonitoring::retrieveARmsIssues(NxMonitoringIssuesModel* model) const
{
    return GetResults().fillModelWithSlowVariations(model, slowVariationTypesOf(DIV_ARMS));
}

int NxSessionMonitoring::retrieveHarmonicAIssues(NxMonitoringIssuesModel* model) const
{
    return GetResults().fillModelWithSlowVariations(model, slowVariationTypesOf(DIV_HARMONICS_CURRENT));
}

int NxSessionMonitoring::fillModelWithDisturbances(NxMonitoringIssuesModel* model, ClassAEventType type) const
{
    if (model == nullptr)
        return 0;
    const bool interruption = type == ClassAEventType::Interruption;
    // Seven headers in both cases, so the columns keep their positions. Interruptions leave the
    // last two null, as their residual and depth are the same constants on every row.
    model->createHeaders(interruption ? QList<QVariant>{0, 1, 2, QVariant(), QVariant(), QVariant(), QVariant()}
                                      : QList<QVariant>{0, 1, 2, QVariant(), QVariant(), 7, 8});
    // Any type other than an interruption or a dip is labelled as a swell, so callers must pass
    // one of those three.
    const NxMonitorDivisionType division =
        interruption ? DIV_INTERRUPTIONS : (type == ClassAEventType::Dip ? DIV_DIPS : DIV_SWELLS);
    for (NxClassAEvent const& event : GetTrendElement().getClassAEvents(ChanEnd)) {
        if (event.eType != type)
            continue;
        // These starting values are final for an interruption: neutral channel, nothing left of
        // the voltage, a depth of 100 percent.
        ChanIndexType channel = ChanNeutral;
        double residual = 0.0;
        double error = 100.0;
        if (!interruption) {
            // The depth is reset because computeExceedanceIssue leaves its outputs untouched when
            // no channel has the event; without this, such a dip or swell would be shown with the
            // depth of an interruption.
            error = 0.0;
            computeExceedanceIssue(event, residual, error, channel);
        }
        auto* issue = new NxMonitoringIssue(division, event.GetStartTime(), event.GetDuration(ChanEnd), channel,
                                            residual, error, event.GetEventChansDescriptor());
        model->appendIssue(issue);
    }
    // Counts the rows of the model as it stands, not the events appended by this call.
    return model->rowCount(QModelIndex());
}

// Finds the channel with the worst residual, then measures its distance from the nominal. The
// three outputs must be initialised by the caller, since an event without any channel leaves them
// as they were.
void NxSessionMonitoring::computeExceedanceIssue(NxClassAEvent event, double& residual, double& depth,
                                                 ChanIndexType& channel) const
{
    int first = -1;
    // The bound is inclusive: the entry at ChanEnd is examined as well, so chanData needs ChanEnd
    // + 1 entries.
    for (int i = 0; i <= int(ChanEnd); ++i) {
        if (event.chanData[i].HasEventForChan()) {
            first = i;
            break;
        }
    }
    if (first < 0)
        return;
    channel = ChanIndexType(first);
    // Only dips and swells have their residual read from the channels; for another kind the
    // channel is the first one with the event, and the depth is worked out from the residual the
    // caller passed in.
    if (event.eType == ClassAEventType::Dip || event.eType == ClassAEventType::Swell) {
        const bool dip = event.eType == ClassAEventType::Dip;
        residual = event.chanData[first].dResVal;
        for (int i = first + 1; i <= int(ChanEnd); ++i) {
            if (!event.chanData[i].HasEventForChan())
                continue;
            const double v = event.chanData[i].dResVal;
            // The worst value is the lowest for a dip and the highest for a swell. The comparison
            // is strict, so equal values keep the earlier channel: a dip with 180, 150 and 150
            // reports 150 on the second of them.
            if (dip ? v < residual : v > residual) {
                residual = v;
                channel = ChanIndexType(i);
            }
        }
    }
    // A log may lack the nominal: the session's for the event's kind, as the statistics use.
    double nominal = event.dNominalValue;
    // A NaN, infinite, zero or negative nominal is treated as absent. The fallback is chosen by
    // whether the event was measured phase to neutral, because the two kinds of voltage have
    // different nominals.
    if (!(std::isfinite(nominal) && nominal > 0.0))
        nominal = GetResults().GetNominalV_AdjustedForType(event.bPhaseToNeutral);
    // The depth is a distance, positive in both directions: with a nominal of 230, a dip to 184
    // gives 46 * 100 / 230 = 20 and a swell to 253 gives 10. The nominal is tested again because
    // the session's may be unusable too, and dividing by it would be meaningless.
    const double d = (std::isfinite(nominal) && nominal > 0.0) ? std::fabs(residual - nominal) * 100.0 / nominal : 0.0;
    // A residual that is not a number, or a nominal so small that the quotient overflows, would
    // still give a non-finite depth; it becomes 0, as when the nominal is unknown.
    depth = std::isfinite(d) ? d : 0.0;
}

} // namespace NxMonit

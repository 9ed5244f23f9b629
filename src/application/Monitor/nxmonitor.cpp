/*
 * Builds one division per entry of a fixed table and condenses their statuses into a single global
 * status. Each division's statusChanged signal leads back to evaluateGlobalStatus, so a verdict
 * set while a session is being judged reaches the global one without a separate call.
 * setCurrentCampaign stores the time zone and date format that fillMonitorDivisions later hands to
 * the issue models, so the campaign has to be set before the divisions are filled. A division's
 * type doubles as its position in the table and in m_divisions.
 */
#include "Monitor/nxmonitor.h"

#include "Campaign/Monitor/nxcampaignmonitor.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/nxconfiguration.h"
#include "Monitor/Dashboard/nxmonitordivision.h"
#include "Monitor/Dashboard/nxmonitoringissuesmodel.h"
#include "Monitor/Session/nxsessionmonitoring.h"

namespace NxMonit {

namespace {

struct MonitorDivisionEntry {
    // Untranslated source text; createMonitorDivision passes it through tr() when the division is
    // built, which is why the table entries are only marked for translation.
    const char* name;
    int icon;
};

// In division-type order.
const MonitorDivisionEntry tc_c_monitorDivisionTable[] = {
    {QT_TRANSLATE_NOOP("NxMonit::NxMonitor", "DIPS"), 290},
    {QT_TRANSLATE_NOOP("NxMonit::NxMonitor", "INTERRUPTIONS"), 293},
    {QT_TRANSLATE_NOOP("NxMonit::NxMonitor", "SWELLS"), 296},
    {QT_TRANSLATE_NOOP("NxMonit::NxMonitor", "RAPID VOLT. CHANGE"), 295},
    {QT_TRANSLATE_NOOP("NxMonit::NxMonitor", "PHASE BALANCING"), 288},
    {QT_TRANSLATE_NOOP("NxMonit::NxMonitor", "HARMONICS THD"), 292},
    {QT_TRANSLATE_NOOP("NxMonit::NxMonitor", "FLICKER"), 289},
    {QT_TRANSLATE_NOOP("NxMonit::NxMonitor", "VRMS_"), 294},
    {QT_TRANSLATE_NOOP("NxMonit::NxMonitor", "FREQUENCY"), 291},
    {QT_TRANSLATE_NOOP("NxMonit::NxMonitor", "ARMS_"), 287},
    {QT_TRANSLATE_NOOP("NxMonit::NxMonitor", "HARMONICS THD - CURRENT"), 292},
};

// Bounds both the constructor's loop and the check in createMonitorDivision, so a new table row
// creates a further division and needs a division type of the same number.
constexpr int tc_c_monitorDivisionCount = int(sizeof(tc_c_monitorDivisionTable) / sizeof(tc_c_monitorDivisionTable[0]));

} // namespace

NxMonitor::NxMonitor()
{
    registerMonitorDivisionMetaTypes();
    // Appending in ascending type order is what lets getMonitorDivision use the type as a list
    // index.
    for (int t = 0; t < tc_c_monitorDivisionCount; ++t) {
        NxMonitorDivision* division = createMonitorDivision(NxMonitorDivisionType(t));
        m_divisions.append(division);
        m_divisionsModel.appendDivision(division);
        connect(division, &NxMonitorDivision::statusChanged, this, &NxMonitor::evaluateGlobalStatus);
    }
    evaluateGlobalStatus();
}

NxMonitor::~NxMonitor()
{
    // The model only refers to the divisions.
    m_divisionsModel.clear();
    // Cuts the link to evaluateGlobalStatus first, so that no status signal can make it walk the
    // list while qDeleteAll is freeing the divisions. They have no parent, so this list owns them.
    for (NxMonitorDivision* division : m_divisions)
        division->disconnect(this);
    qDeleteAll(m_divisions);
}

NxMonitorDivision* NxMonitor::getMonitorDivision(NxMonitorDivisionType type) const
{
    return (type >= 0 && type < m_divisions.size()) ? m_divisions[type] : nullptr;
}

NxMonitoringIssuesModel* NxMonitor::getDivisionIssuesModel(NxMonitorDivisionType type) const
{
    NxMonitorDivision* division = getMonitorDivision(type);
    return division != nullptr ? division->getIssuesModel() : nullptr;
}

void NxMonitor::setGlobalStatus(NxMonitorDivisionStatus::Status status)
{
    m_globalStatus = status;
    emit globalStatusChanged(status);
}

void NxMonitor::clearStatus()
{
    setGlobalStatus(NxMonitorDivisionStatus::UNKNOWN);
}

// One failing division decides at once, whatever the others hold. CLEAN needs at least one clean
// division and no failing one: ten UNKNOWN and one CLEAN give CLEAN, eleven UNKNOWN give UNKNOWN.
void NxMonitor::evaluateGlobalStatus()
{
    bool clean = false;
    for (NxMonitorDivision const* division : m_divisions) {
        const NxMonitorDivisionStatus::Status s = division->status();
        // A division judged without any value of a condition's period did not pass either.
        if (s == NxMonitorDivisionStatus::ISSUES || s == NxMonitorDivisionStatus::NOT_AVAILABLE) {
            setGlobalStatus(NxMonitorDivisionStatus::ISSUES);
            return;
        }
        clean = clean || s == NxMonitorDivisionStatus::CLEAN;
    }
    setGlobalStatus(clean ? NxMonitorDivisionStatus::CLEAN : NxMonitorDivisionStatus::UNKNOWN);
}

NxMonitorDivision* NxMonitor::createMonitorDivision(NxMonitorDivisionType type)
{
    if (type < 0 || type >= tc_c_monitorDivisionCount)
        return nullptr;
    MonitorDivisionEntry const& e = tc_c_monitorDivisionTable[type];
    return new NxMonitorDivision(type, tr(e.name), e.icon);
}

NxCamp::NxCampaignMonitor* NxMonitor::getCampaign() const
{
    return m_campaign.data();
}

void NxMonitor::setCurrentCampaign(NxCamp::NxCampaignMonitor* campaign)
{
    m_campaign = campaign;
    // Without a campaign the two texts are emptied, but the time zone, daylight saving and date
    // format keep their last values.
    if (campaign == nullptr) {
        m_campaignStart.clear();
        m_campaignEnd.clear();
        return;
    }
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfDateTime const* settings = conf->dateTime(false);
    // These members are assigned before the call below because it formats the start and stop with
    // them.
    m_timeZone = campaign->timeZone();
    m_daylightSaving = campaign->daylightSavingTime();
    m_dateFormat = settings->dateFormat();
    settings->getStartStopDateTimeString(campaign->start(), campaign->stop(), m_timeZone, m_daylightSaving, false,
                                         m_campaignStart, m_campaignEnd);
    // Cut short with nothing on the card that tells when: the error, no date.
    if (!campaign->stop().isValid())
        m_campaignEnd = tr("Error");
}

void NxMonitor::fillMonitorDivisions(NxSessionMonitoring* session)
{
    if (session == nullptr)
        return;
    for (int t = 0; t < m_divisions.size(); ++t) {
        const auto type = NxMonitorDivisionType(t);
        NxMonitorDivision* division = m_divisions[t];
        NxMonitoringIssuesModel* model = division->getIssuesModel();
        // Neither recorded nor judged by the profile: the division takes no part in the verdict.
        if (!session->isMonitored(type) || !session->isJudged(type)) {
            // The loop goes on to the next type here, so the division gets neither issues nor
            // highlights from this session.
            division->reset();
            continue;
        }
        if (model == nullptr)
            continue;
        // Issues of an earlier session must go before new ones are retrieved, otherwise
        // evaluateIssues would count both.
        model->clear();
        model->setDateTimeFormat(m_timeZone, m_daylightSaving, m_dateFormat);
        session->retrieveDivisionIssues(type, model);
        const unsigned n = model->evaluateIssues();
        // No value out of the limits is no pass when a condition had no value at all.
        const QVector<NxMonitoringResult const*> withoutValues = session->retrieveDivisionResultsWithoutValues(type);
        // Issues found take precedence over missing values: 3 issues plus a condition without
        // values give ISSUES, 0 issues plus such a condition give NOT_AVAILABLE, which
        // evaluateGlobalStatus then counts as a failure.
        const bool unjudged = n == 0 && !withoutValues.isEmpty();
        division->setStatus(n != 0     ? NxMonitorDivisionStatus::ISSUES
                            : unjudged ? NxMonitorDivisionStatus::NOT_AVAILABLE
                                       : NxMonitorDivisionStatus::CLEAN);
        division->setNbIssues(n);
        session->setDivisionSettings(type);
        // An unjudged division has no issue to highlight, so its highlights are built from the
        // conditions that lacked values.
        division->setHighlights(unjudged ? NxMonitoringIssuesModel::evaluateHighlightsWithoutValues(withoutValues)
                                         : model->evaluateHighlights(type));
    }
}

// Unlike fillMonitorDivisions, this accepts a null session: the divisions are still reset and
// emptied, only their settings are not refreshed.
void NxMonitor::clearMonitorDivisions(NxSessionMonitoring* session)
{
    for (int t = 0; t < m_divisions.size(); ++t) {
        NxMonitorDivision* division = m_divisions[t];
        division->reset();
        NxMonitoringIssuesModel* model = division->getIssuesModel();
        if (model == nullptr)
            continue;
        model->clear();
        if (session != nullptr)
            session->setDivisionSettings(NxMonitorDivisionType(t));
        division->setHighlights(QList<QVariant>());
    }
}

void NxMonitor::setAllSettings(QMap<NxMonitorDivisionType, QList<QVariant>> const& settings)
{
    // Divisions absent from the map keep their settings, and keys outside the division range are
    // skipped through the null result.
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        if (NxMonitorDivision* division = getMonitorDivision(it.key()))
            division->setSettings(it.value());
    }
}

} // namespace NxMonit

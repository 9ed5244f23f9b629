// The alarm context's record list (the campaigns on the card) and record data (the alarms
// of one campaign).
#include "Context/Recording/nxcontextalarm.h"

#include "Campaign/Alarm/nxalarmstruct.h"
#include "Campaign/Alarm/nxcampaignalarm.h"
#include "Campaign/Alarm/nxcampaignreaderalarm.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxconfssi.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/nxcontexthistoryitem.h"

namespace NxCtx {

namespace {

using Configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>;

const NxKeyboard::NxKey tc_c_alarmRecordsNoKey = NxKeyboard::NxKey(32);

// Filters of the record data by the campaign's distribution system, index 0 first.
QVector<Nx::FilterMode> alarmFilters(NxConf::NxDistributionSystem system)
{
    using namespace Nx;
    switch (system.value()) {
    case NxConf::DISTRIBUTION_1P_3W:
        return {FILTER_ANY, FILTER_L1, FILTER_N};
    case NxConf::DISTRIBUTION_SPLIT_3W:
        return {FILTER_ANY, FILTER_L1, FILTER_L2, FILTER_SUM};
    case NxConf::DISTRIBUTION_SPLIT_4W:
        return {FILTER_ANY, FILTER_L1, FILTER_L2, FILTER_N, FILTER_SUM};
    case NxConf::DISTRIBUTION_3P_3W:
    case NxConf::DISTRIBUTION_3P_4W:
        return {FILTER_ANY, FILTER_L1, FILTER_L2, FILTER_L3, FILTER_SUM};
    case NxConf::DISTRIBUTION_3P_5W:
        return {FILTER_ANY, FILTER_L1, FILTER_L2, FILTER_L3, FILTER_N, FILTER_SUM};
    default:
        return {};
    }
}

} // namespace

int NxContextAlarm::selectedCampaignIndex() const
{
    if (m_selectedRecord < 1 || m_selectedRecord > m_recordList.size())
        return -1;
    return m_recordList.at(m_selectedRecord - 1);
}

NxCamp::NxCampaign* NxContextAlarm::getCampaign(int index) const
{
    if (index == -1) {
        index = selectedCampaignIndex();
        if (index < 0)
            return nullptr;
    }
    return m_campaignReader != nullptr ? m_campaignReader->getCampaign(index) : nullptr;
}

int NxContextAlarm::getCampaignDataCount(int campaign)
{
    return m_campaignReader->getCampaignDataCount(campaign);
}

NxCamp::NxAlarmStruct* NxContextAlarm::getCampaignData(int campaign, int i)
{
    return static_cast<NxCamp::NxAlarmStruct*>(m_campaignReader->getCampaignData(campaign, i));
}

void NxContextAlarm::startCampaignScan(bool flush, bool force)
{
    NxAlarmSubMode mode;
    if (!force && !(currentSubMode(&mode) && mode == ALARM_SUBMODE_RECORD_LIST))
        return;
    NxModel model = MODEL_MIDDLE;
    if (Configuration::isProvided())
        model = Configuration::get()->ssi(false)->instrumentModel();
    const QString root = QStringLiteral("/%1/%2").arg(model, 0, 16).arg(m_recordingPath);
    m_readingFinished = false;
    m_campaignReader->startParsing(root, 2, flush, true, false);
}

void NxContextAlarm::updateFilterMap(NxConf::NxDistributionSystem system)
{
    Nx::NxFilterMap_t map;
    const QVector<Nx::FilterMode> filters = alarmFilters(system);
    for (int i = 0; i < filters.size(); ++i)
        map.insert(uint8_t(i), filters.at(i));
    setFilters(map, 0);
}

bool NxContextAlarm::filterPasses(NxCamp::NxAlarmStruct const* alarm) const
{
    if (m_filterMap.isEmpty())
        return true;
    switch (selectedFilterMode()) {
    case Nx::FILTER_ANY:
        return true;
    case Nx::FILTER_L1:
        return alarm->channel == NxConf::CHANNEL_L1;
    case Nx::FILTER_L2:
        return alarm->channel == NxConf::CHANNEL_L2;
    case Nx::FILTER_L3:
        return alarm->channel == NxConf::CHANNEL_L3;
    case Nx::FILTER_N:
        return alarm->channel == NxConf::CHANNEL_N;
    case Nx::FILTER_SUM:
        return alarm->channel == NxConf::CHANNEL_S;
    default:
        return false;
    }
}

// ---- Record list -------------------------------------------------------------------------

void NxContextAlarm::updateRecordList(bool flag)
{
    NxAlarmSubMode mode;
    bool shown = currentSubMode(&mode) && mode == ALARM_SUBMODE_RECORD_LIST;
    NxMonitorSubMode monitor = MONITOR_SUBMODE_NONE;
    if (!shown && m_contextMgr != nullptr)
        shown = m_contextMgr->currentSubMode(m_contextMgr->contextMonitor(), monitor) &&
                monitor == MONITOR_SUBMODE_RECORD_DATA;
    if (!shown)
        return;
    if (flag) {
        const int valid = m_campaignReader->getCampaignValidCount();
        if (valid < 1)
            m_recordListPage->reset();
        else
            m_recordListPage->setLast(uint16_t((valid - 1) / RECORDS_PER_PAGE + 1));
        emit newRecordListSubPage();

        m_recordList.clear();
        const int skip = (m_recordListPage->current() - 1) * RECORDS_PER_PAGE;
        int counted = 0;
        for (int i = 0; i < m_campaignReader->getCampaignCount() && m_recordList.size() < RECORDS_PER_PAGE; ++i) {
            NxCamp::NxCampaign* c = m_campaignReader->getCampaign(i);
            if (c == nullptr || !c->valid())
                continue;
            ++counted;
            // Cut short with nothing recording it any more.
            c->judgeCutShort(isThisFileBeingWritten(c->directory()));
            if (counted > skip)
                m_recordList.append(i);
        }
        if (m_recordList.isEmpty())
            m_selectedRecord = 0;
        else if (m_selectedRecord == 0)
            m_selectedRecord = 1;
        else if (m_selectedRecord > m_recordList.size())
            m_selectedRecord = uint8_t(m_recordList.size());
        emit newRecordSelected();
    }
    m_readingFinished = flag;
    emit newRecordList(flag);
    emit newMenuButtons();
    updateWarnings();
}

void NxContextAlarm::recordListUpDown(bool up)
{
    stepRecordListRow(up, RECORDS_PER_PAGE, [this] { updateRecordList(true); });
}

void NxContextAlarm::recordListPaging(bool next, bool pressed)
{
    if (m_recordListPage->count() < 2)
        return;
    const uint8_t button = next ? 1 : 0;
    if (pressed) {
        highlight(button, true);
        cancelDelete();
        clearAndAnnounceWarnings();
        return;
    }
    if (next)
        m_recordListPage->next();
    else
        m_recordListPage->previous();
    m_selectedRecord = 0;
    updateRecordList(true);
    highlight(button, false);
}

void NxContextAlarm::cancelDelete()
{
    if (!m_deleteSelected)
        return;
    m_deleteSelected = false;
    highlight(6, false);
    emit deleteRequested(false);
}

void NxContextAlarm::recordListMenu7(bool pressed)
{
    if (pressed) {
        if (m_selectedRecord != 0) {
            m_deleteSelected = !m_deleteSelected;
            highlight(6, true);
        }
        clearAndAnnounceWarnings();
        return;
    }
    if (m_selectedRecord == 0)
        return;
    highlight(6, false);
    NxCamp::NxCampaign* c = getCampaign(-1);
    if (m_deleteSelected && c != nullptr && isThisFileBeingWritten(c->directory())) {
        m_deleteSelected = false;
        addWarning(111);
        emit newWarnings();
        emit deleteRequested(false);
        return;
    }
    emit deleteRequested(m_deleteSelected);
}

void NxContextAlarm::recordListEnter()
{
    NxCamp::NxCampaign* c = getCampaign(-1);
    if (c == nullptr)
        return;
    if (m_deleteSelected) {
        cancelDelete();
        // The recording may have started writing it since the delete was asked.
        if (isThisFileBeingWritten(c->directory())) {
            addWarning(111);
            emit newWarnings();
            return;
        }
        m_campaignReader->startRemoving(c->directory());
        return;
    }
    // One that ended in error opens too: its alarms are on the card up to the end.
    openCampaign(selectedCampaignIndex());
}

void NxContextAlarm::openCampaign(int campaign)
{
    auto* c = qobject_cast<NxCamp::NxCampaignAlarm*>(m_campaignReader->getCampaign(campaign));
    if (c == nullptr)
        return;
    m_contextMgr->appendToHistory(this, QVariant::fromValue(ALARM_SUBMODE_RECORD_DATA), 0, false);
    setSubMode(ALARM_SUBMODE_RECORD_DATA);
    updateWarnings();
    m_recordDataPage->reset();
    m_campaignReader->flushCampaignData(campaign);
    m_readingFinished = false;
    m_campaignReader->startParsing(c->directory(), 1, false, false, true);
    m_contextMgr->sendNewDisplay();
    updateFilterMap(c->distributionSystem());
    updateRecordData(false);
}

// ---- Record data -------------------------------------------------------------------------

void NxContextAlarm::updateRecordData(bool flag)
{
    NxAlarmSubMode mode;
    if (!currentSubMode(&mode) || mode != ALARM_SUBMODE_RECORD_DATA)
        return;
    const int campaign = selectedCampaignIndex();
    if (campaign >= 0) {
        m_sortedAlarms.clear();
        const int count = getCampaignDataCount(campaign);
        for (int i = 0; i < count; ++i) {
            NxCamp::NxAlarmStruct const* alarm = getCampaignData(campaign, i);
            if (alarm == nullptr || !filterPasses(alarm))
                continue;
            if (count > 99) {
                // Long logs are not sorted: the newest comes first.
                m_sortedAlarms.prepend(i);
                continue;
            }
            int at = m_sortedAlarms.size();
            for (int k = 0; k < m_sortedAlarms.size(); ++k) {
                if (getCampaignData(campaign, m_sortedAlarms.at(k))->dateTime > alarm->dateTime) {
                    at = k;
                    break;
                }
            }
            m_sortedAlarms.insert(at, i);
        }
    }
    m_alarmList.clear();
    const int first = (m_recordDataPage->current() - 1) * ALARMS_PER_PAGE;
    for (int k = first; k < first + ALARMS_PER_PAGE && k < m_sortedAlarms.size(); ++k)
        m_alarmList.append(m_sortedAlarms.at(k));
    emit newRecordData(flag);
    if (m_sortedAlarms.isEmpty())
        m_recordDataPage->reset();
    else
        m_recordDataPage->setLast(uint16_t((m_sortedAlarms.size() - 1) / ALARMS_PER_PAGE + 1));
    emit newRecordDataSubPage();
    updateWarnings();
    emit newMenuButtons();
}

void NxContextAlarm::recordDataUpDown(bool up)
{
    const int campaign = selectedCampaignIndex();
    if (!m_filterMap.isEmpty() && campaign >= 0 && getCampaignDataCount(campaign) > 0) {
        m_filterSelected = steppedFilter(m_filterSelected, m_filterMap.size(), up);
        emit newFilterSelected(uint8_t(m_filterSelected));
        m_recordDataPage->reset();
        updateRecordData(true);
    }
    emitFilterUpDownSelected(up, false);
}

void NxContextAlarm::recordDataPaging(bool next, bool pressed)
{
    if (m_recordDataPage->count() < 2)
        return;
    const uint8_t button = next ? 1 : 0;
    const short held = next ? 101 : 102;
    if (pressed) {
        highlight(button, true);
        clearWarnings();
        addWarning(held);
        emit newWarnings();
        return;
    }
    if (next)
        m_recordDataPage->next();
    else
        m_recordDataPage->previous();
    updateRecordData(true);
    highlight(button, false);
    removeWarnings({held});
}

// ---- Warnings ----------------------------------------------------------------------------

QVector<short> NxContextAlarm::checkWarnings(NxKeyboard::NxKey key, bool flag)
{
    Q_UNUSED(key)
    Q_UNUSED(flag)
    m_warnings.clear();
    NxAlarmSubMode mode;
    if (!currentSubMode(&mode))
        return m_warnings;
    if (mode == ALARM_SUBMODE_RECORD_LIST) {
        for (int index : m_recordList) {
            NxCamp::NxCampaign* c = m_campaignReader->getCampaign(index);
            if (c == nullptr)
                continue;
            switch (c->abort().value()) {
            case NxConf::STOP_TYPE_MEMORY_FULL:
                addWarning(110);
                break;
            case NxConf::STOP_TYPE_ERROR:
                addWarning(112);
                break;
            case NxConf::STOP_TYPE_AUTOMATIC_SHUTDOWN:
                addWarning(108);
                break;
            case NxConf::STOP_TYPE_MAX_NUMBER_CAMPAIGN:
                addWarning(109);
                break;
            default:
                break;
            }
        }
    } else if (mode == ALARM_SUBMODE_RECORD_DATA) {
        const int campaign = selectedCampaignIndex();
        for (int i : m_alarmList) {
            NxCamp::NxAlarmStruct const* alarm = getCampaignData(campaign, i);
            if (alarm == nullptr)
                continue;
            switch (alarm->typeOfEnding) {
            case 3:
                addWarning(104);
                break;
            case 4:
                addWarning(107);
                break;
            case 5:
                addWarning(106);
                break;
            case 7:
                addWarning(103);
                break;
            case 8:
                addWarning(105);
                break;
            case 9:
                addWarning(113);
                break;
            default:
                break;
            }
        }
        NxCamp::NxCampaign* c = getCampaign(-1);
        if (!isCampaignReading() && c != nullptr && c->getError() != NxCamp::CampaignNoError)
            addWarning(100);
    }
    return m_warnings;
}

} // namespace NxCtx

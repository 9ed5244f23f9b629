#include "Context/Recording/nxcontextmonitor.h"

#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignreader.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxlocator.h"
#include "Context/StateMachine/nxcontextstatemachines.h"
#include "FileSystem/nxfilesystem.h"

namespace NxCtx {

NxContextMonitor::NxContextMonitor(NxContextMgr* manager) : NxContextRecording(manager, QStringLiteral("Monitoring"))
{
    m_campaignParser = new NxCamp::NxCampaignParser(NxFileSystem::NxFileSystem::mountDir(NxFileSystem::SD_CARD));
    m_campaignRemover = new NxCamp::NxCampaignRemover();
    // The kind's campaign reader comes with its record screens.
    // Its status follows the monitoring state: the other recordings' starts test it.
    if (Nx::NxLocatorMt<NxContextStateMachines>::isProvided()) {
        auto machines = Nx::NxLocatorMt<NxContextStateMachines>::get();
        m_recordingStatus = machines->monitorState()->status();
        connect(machines->monitorState(), &NxRecordingState::newStatus, this, &NxContextMonitor::updateRecordingStatus,
                Qt::QueuedConnection);
    }
}

NxContextMonitor::~NxContextMonitor() = default;

void NxContextMonitor::init()
{
    m_subMode = defaultSubMode;
}

NxCamp::NxCampaign* NxContextMonitor::getCampaign(int index) const
{
    if (index == -1)
        index = m_selectedRecord;
    return m_campaignReader ? m_campaignReader->getCampaign(index) : nullptr;
}

void NxContextMonitor::startCampaignScan(bool force)
{
    Q_UNUSED(force)
    ++m_scanRequests;
}

} // namespace NxCtx

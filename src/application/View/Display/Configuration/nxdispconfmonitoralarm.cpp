/*
 * Adapts the alarm page to the monitoring mode by supplying its title, recording status and
 * read-only state. The read-only state is cached: init reads it, a configuration signal refreshes
 * it, and getContextInfos hands out the cached value.
 */
#include "View/Display/Configuration/nxdispconfmonitoralarm.h"

#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextmgr.h"
#include "View/Widget/nxtitle.h"

namespace NxView {
namespace NxDisp {

namespace nx_dispconfmonitoralarm {

constexpr NxIconId TITLE_ICON = 138;

} // namespace nx_dispconfmonitoralarm

NxDispConfMonitorAlarm::NxDispConfMonitorAlarm(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConfAlarm(manager, menu, id)
{
}

// The state is read before the base's init, so that a call to getContextInfos from there gets a
// current value. Without a manager the page is read-only.
void NxDispConfMonitorAlarm::init()
{
    NxCtx::NxContextMgr* manager = contextMgr();
    m_readOnly = !manager || manager->isRelevantConfWriteProtected();
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        connect(&*conf, &NxConf::NxConfiguration::signalMonitorConfigListUpdated, this,
                &NxDispConfMonitorAlarm::refreshReadOnly, Qt::QueuedConnection);
    }
    NxDispConfAlarm::init();
}

void NxDispConfMonitorAlarm::refreshReadOnly()
{
    NxCtx::NxContextMgr* manager = contextMgr();
    const bool readOnly = !manager || manager->isRelevantConfWriteProtected();
    // An update that leaves the protection as it was must not move the focus back to the start.
    if (readOnly == m_readOnly)
        return;
    // Stored before the two calls below, so whatever they ask of getContextInfos reflects the new
    // state.
    m_readOnly = readOnly;
    manageNewRecordingState(NxCtx::RECORDING_IDLE);
    updateFocus(0, 0);
}

void NxDispConfMonitorAlarm::getContextInfos(bool& recording, bool& readOnly)
{
    NxCtx::NxContextConfiguration* context = configurationContext();
    readOnly = m_readOnly;
    recording = context && context->getMonitorRecordingStatus();
}

void NxDispConfMonitorAlarm::updateTitleBar()
{
    setTitle(QObject::tr("MONITORING MODE - ALARM"), nx_dispconfmonitoralarm::TITLE_ICON);
    QString name;
    {
        // The name is copied out under the lock, which is released before the title widget is
        // touched.
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        conf->getNameConfigBeingEditable(name);
    }
    title()->setProfileText(name);
}

NxCtx::NxRecordingStatus NxDispConfMonitorAlarm::recordingStatus() const
{
    NxCtx::NxContextMgr* manager = contextMgr();
    return manager ? manager->getRecordingStatus(NxCamp::NxCampaignType(3)) : NxCtx::RECORDING_NOT_READY;
}

} // namespace NxDisp
} // namespace NxView

/*
 * Turns the live transient page into the profile's page by replacing its title, the recording it
 * follows, its row lock and one soft key. Set-up is done in init() and not in the constructor,
 * when these overrides are already in effect.
 */
#include "View/Display/Configuration/nxdispconfmonitortransientmeas.h"

#include "View/Display/Configuration/nxdispconfpagekit.h"

namespace NxView {
namespace NxDisp {

NxDispConfMonitorTransientMeas::NxDispConfMonitorTransientMeas(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                               NxDisplayId id)
    : NxDispConfTransientMeas(manager, menu, id)
{
}

void NxDispConfMonitorTransientMeas::init()
{
    setObjectName(QStringLiteral("DispConfTransient"));
    initPage(true);
}

void NxDispConfMonitorTransientMeas::updateTitleBar()
{
    setTitle(QObject::tr("MONITORING MODE - TRANSIENT"), 139);
    showEditedProfileName();
}

void NxDispConfMonitorTransientMeas::updateMenuButtons()
{
    // The live page's keys but the quick start, which the profile's pages do not offer.
    NxDispConfTransientMeas::updateMenuButtons();
    // Must follow the base call, which lays out the keys again each time.
    NxDispConfPageKit::setSoftKey(menu(), 1, 0, false, false);
}

bool NxDispConfMonitorTransientMeas::followedRecordingRuns() const
{
    return monitorRecordingRuns(configurationContext());
}

bool NxDispConfMonitorTransientMeas::rowsLocked() const
{
    // Kept apart from followedRecordingRuns, since rows can be locked with no recording running.
    return monitorRowsLocked(configurationContext());
}

} // namespace NxDisp
} // namespace NxView

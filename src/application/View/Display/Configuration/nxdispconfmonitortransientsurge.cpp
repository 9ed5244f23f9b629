/*
 * Specialises the live surge page for the edited profile through overrides, leaving layout and
 * editing to the base class. The work starts in init(), because virtual calls made from a base
 * constructor would not reach these overrides.
 */
#include "View/Display/Configuration/nxdispconfmonitortransientsurge.h"

#include "View/Display/Configuration/nxdispconfpagekit.h"

namespace NxView {
namespace NxDisp {

NxDispConfMonitorTransientSurge::NxDispConfMonitorTransientSurge(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                                 NxDisplayId id)
    : NxDispConfTransientSurge(manager, menu, id)
{
}

void NxDispConfMonitorTransientSurge::init()
{
    setObjectName(QStringLiteral("DispConfTransientSurge"));
    initSurge(true);
}

void NxDispConfMonitorTransientSurge::updateTitleBar()
{
    setTitle(QObject::tr("MONITORING MODE - SURGE"), 139);
    showEditedProfileName();
}

void NxDispConfMonitorTransientSurge::updateMenuButtons()
{
    // The live page's keys but the quick start, which the profile's pages do not offer.
    NxDispConfTransientSurge::updateMenuButtons();
    // Blanks key 1 on every refresh, as the base call before it sets the keys afresh.
    NxDispConfPageKit::setSoftKey(menu(), 1, 0, false, false);
}

bool NxDispConfMonitorTransientSurge::followedRecordingRuns() const
{
    return monitorRecordingRuns(configurationContext());
}

bool NxDispConfMonitorTransientSurge::rowsLocked() const
{
    // Both queries pass the current context to shared helpers, so no lock state is stored here.
    return monitorRowsLocked(configurationContext());
}

} // namespace NxDisp
} // namespace NxView

/*
 * Runs the trend measures page on the edited monitoring profile by overriding its row lock, title
 * and soft keys. The rows and the keys are decided separately, each from the context's recording
 * state and the profile's read-only flag, so a change to one rule may need the same change in the
 * other. Profile data is read under the configuration lock.
 */
#include "View/Display/Configuration/nxdispconfmonitortrendmeas.h"

#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxmonitorconfiginfo.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Widget/nxtitle.h"

#include <QLabel>

namespace NxView {
namespace NxDisp {

namespace nx_dispconfmonitortrendmeas {

constexpr NxIconId TITLE_ICON = 140;

} // namespace nx_dispconfmonitortrendmeas

NxDispConfMonitorTrendMeas::NxDispConfMonitorTrendMeas(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                       NxDisplayId id)
    : NxDispConfTrendMeas(manager, menu, id)
{
}

void NxDispConfMonitorTrendMeas::init()
{
    // The base set-up goes first, so that the label's visibility decided below is final.
    NxDispConfTrendMeas::init();
    // A profile has one trend configuration: no "n/4" here.
    configurationLabel()->setVisible(getDisplayId() == DISPLAY_CONF_TREND_MEASURES);
}

bool NxDispConfMonitorTrendMeas::rowsEditable(bool atConstruction)
{
    Q_UNUSED(atConstruction)
    NxCtx::NxContextConfiguration* context = configurationContext();
    // With no context, or during a monitoring recording, the answer is no and the configuration
    // lock is not taken.
    if (!context || context->getMonitorRecordingStatus())
        return false;
    // Starts as true, so the rows stay locked if the lookup leaves the flag untouched.
    bool readOnly = true;
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    conf->getRoAttrConfigBeingEditable(readOnly);
    return !readOnly;
}

void NxDispConfMonitorTrendMeas::updateTitleBar()
{
    setTitle(QObject::tr("MONITORING MODE - TREND"), nx_dispconfmonitortrendmeas::TITLE_ICON);
    QString name;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        conf->getNameConfigBeingEditable(name);
    }
    title()->setProfileText(name);
}

void NxDispConfMonitorTrendMeas::updateMenuButtons()
{
    NxMTab::NxMenu* bar = menu();
    NxDispConfPageKit::clearSoftKeys(bar);
    NxCtx::NxContextConfiguration* context = configurationContext();
    // In edition mode the keys stay cleared.
    if (!bar || !context || context->editionMode())
        return;
    NxDispConfPageKit::setSoftKey(bar, 0, 207, true);
    NxDispConfPageKit::setSoftKey(bar, 2, 160, false);
    NxDispConfPageKit::setSoftKey(bar, 3, 158, false);
    bool editable = false;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxMonitorConfigInfo info(QString(), true, QDateTime());
        // Needs both a successful lookup and a writable profile; a failed lookup counts as not
        // editable.
        editable = conf->getDescrConfigBeingEditable(info) && !info.getReadOnly();
    }
    // A trend recording turns off keys 6 and 7 as well, although rowsEditable does not consider
    // it.
    editable = editable && !context->getTrendRecordingStatus() && !context->getMonitorRecordingStatus();
    if (editable) {
        // A password keeps the usual icons 47 and 50 but makes the keys inactive; icons 48 and 51
        // stand for the profile or recording lock.
        NxDispConfPageKit::setSoftKey(bar, 6, 47, false, !passwordSet());
        NxDispConfPageKit::setSoftKey(bar, 7, 50, false, !passwordSet());
    } else {
        NxDispConfPageKit::setSoftKey(bar, 6, 48, false, false);
        NxDispConfPageKit::setSoftKey(bar, 7, 51, false, false);
    }
}

} // namespace NxDisp
} // namespace NxView

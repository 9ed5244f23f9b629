/*
 * Adapts the shared set-up grid to the monitoring profile being edited. The constructor builds the
 * grid, applies this page's exceptions and then wires the buttons to the press and release
 * handlers. A new sub-menu in the context runs updateComponents again, so the exceptions survive a
 * change of menu. Configuration data is copied inside short blocks that hold the lock, and the
 * title and soft keys are drawn from the copies afterwards.
 */
#include "View/Display/Configuration/nxdispconfmonitoroverview.h"

#include "Configuration/nxconfiguration.h"
#include "Configuration/nxmonitorconfiginfo.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Widget/nxtexticonbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/nxmenu.h"

namespace NxView {
namespace NxDisp {

namespace nx_dispconfmonitoroverview {

constexpr NxIconId TITLE_ICON = 137;
constexpr short WARNING_NO_PROFILE = 222;

} // namespace nx_dispconfmonitoroverview

NxDispConfMonitorOverview::NxDispConfMonitorOverview(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConfiguration(manager, menu, id, false)
{
    setTitle(QObject::tr("MONITORING MODE"), nx_dispconfmonitoroverview::TITLE_ICON);
    setObjectName(QStringLiteral("DispConfMonitor"));
    // The grid comes first: updateComponents and updateWarnings index the two button columns
    // without checking their size.
    NxDispConfiguration::buildUI();
    updateComponents();
    NxDispConfiguration::updateAppColors();
    updateWarnings();

    NxCtx::NxContextConfiguration* context = configurationContext();
    if (context)
        connect(context, &NxCtx::NxContextConfiguration::newSubMenu, this,
                &NxDispConfMonitorOverview::updateComponents);
    for (QList<NxWidget::NxTextIconButton*> const* column : {&column1Buttons, &column2Buttons}) {
        for (NxWidget::NxTextIconButton* button : *column) {
            connect(button, &NxWidget::NxTextIconButton::pressed, this,
                    &NxDispConfMonitorOverview::manageObjectPressed);
            connect(button, &NxWidget::NxTextIconButton::released, this,
                    &NxDispConfMonitorOverview::manageObjectReleased);
        }
    }
    // The context's menu-key and delete-request signals reach the bases' slots already.
    if (context)
        handleDeleteRequest(context->deleteSelected());
    // Runs after the delete request is taken over, because key 6 is drawn from the context's
    // deleteSelected state.
    updateMenuButtons();

    QString name;
    {
        // A failed lookup leaves the name empty, so the title then carries no profile name.
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        if (!conf->getNameConfigBeingEditable(name))
            name.clear();
    }
    title()->setProfileText(name);
}

void NxDispConfMonitorOverview::updateComponents()
{
    // The base refresh goes first, so the states set below have the last word.
    NxDispConfiguration::updateComponents();
    // Rows from 1: inrush (1, 3), monitoring (2, 2), energy (2, 3), nameplate (2, 5) are not
    // parts of a profile; connection, calculation and sensors are shared with the live set-up.
    column1Buttons.at(2)->setEnabled(false);
    column2Buttons.at(1)->setEnabled(false);
    column2Buttons.at(2)->setEnabled(false);
    // Indices are one less than the rows listed above: nameplate, (2, 5), is at(4) of the second
    // column.
    column2Buttons.at(4)->setEnabled(false);
    column1Buttons.at(3)->setBold(true);
    column1Buttons.at(4)->setBold(true);
    column2Buttons.at(3)->setBold(true);
}

void NxDispConfMonitorOverview::updateMenuButtons()
{
    NxMTab::NxMenu* bar = menu();
    if (!bar)
        return;
    bool readOnly = false;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxMonitorConfigInfo info(QString(), false, QDateTime());
        if (conf->getDescrConfigBeingEditable(info))
            readOnly = info.getReadOnly();
    }
    NxDispConfPageKit::clearSoftKeys(bar);
    NxDispConfPageKit::setSoftKey(bar, 0, 126, false);
    NxDispConfPageKit::setSoftKey(bar, 1, 181, false);
    NxDispConfPageKit::setSoftKey(bar, 2, readOnly ? 80 : 56, true, false);
    NxCtx::NxContextConfiguration* context = configurationContext();
    // Without a context no recording is assumed. Key 6 gets icon 61 only when the profile is
    // writable and no monitoring recording runs; a writable profile during a recording gets icon
    // 62, like a read-only one.
    const bool monitoring = context && context->getMonitorRecordingStatus();
    if (!readOnly && !monitoring)
        NxDispConfPageKit::setSoftKey(bar, 6, 61, context && context->deleteSelected());
    else
        NxDispConfPageKit::setSoftKey(bar, 6, 62, false, false);
}

int16_t NxDispConfMonitorOverview::updateWarnings()
{
    NxCtx::NxContextMgr* manager = contextMgr();
    NxCtx::NxContextConfiguration* context = manager ? manager->contextConfiguration() : nullptr;
    if (!context)
        return 0;
    int16_t shown = 0;
    for (short warning : qAsConst(*context->getWarnings())) {
        QString text;
        NxIconId icon = 0;
        short stop = 0;
        // Warning 222 is the only one this page handles. The test on its number comes first, so
        // the message is not looked up for the others, and they are not counted in the result.
        if (warning != nx_dispconfmonitoroverview::WARNING_NO_PROFILE || !warningMessage(warning, &text, &icon, &stop))
            continue;
        // The tile's own icon comes back with the next sub-menu.
        column2Buttons.at(1)->setPixmap(icon, 1.0f);
        ++shown;
    }
    return shown;
}

} // namespace NxDisp
} // namespace NxView

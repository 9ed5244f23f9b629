/*
 * Rebuilds its rows, page number and soft keys from the campaign list in the shared configuration,
 * which is read under a lock held for one block at a time. The context holds the modes, the page
 * position and the copy state; signals from it and from the list bring changes here. The layout
 * has to be built before the first refill, since the refill switches between widgets that buildUI
 * makes. A refill that finds campaigns ends with a step that may delete the page.
 */
#include "View/Display/Configuration/nxdispconfmemorycampaign.h"

#include "Configuration/Sections/nxconfmemory.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxcampaigntype.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Widget/nxcheckboxlabel.h"
#include "View/Widget/nxresetbutton.h"
#include "View/Widget/nxverticalbargraphmemory.h"

#include <QLabel>
#include <QPointer>
#include <QStackedLayout>

namespace NxView {
namespace NxDisp {

namespace nx_dispconfmemorycampaign {

constexpr uint8_t SUBMENU_SD_CAMPAIGNS = 3;
constexpr uint8_t SUBMENU_USB_CAMPAIGNS = 4;

struct KindTitle {
    int kind;
    const char* title;
    NxIconId icon;
};

// The titles stay untranslated literals, only marked for extraction. buildCampaignUI translates
// them with QObject::tr, so the context named here has to remain "QObject".
constexpr KindTitle KIND_TITLES[] = {
    {NxCamp::CAMPAIGN_ALARM, QT_TRANSLATE_NOOP("QObject", "MEMORY MANAGER - ALARM"), 4},
    {NxCamp::CAMPAIGN_INRUSH, QT_TRANSLATE_NOOP("QObject", "MEMORY MANAGER - INRUSH"), 112},
    {NxCamp::CAMPAIGN_MONITORING, QT_TRANSLATE_NOOP("QObject", "MEMORY MANAGER - MONITORING"), 137},
    {NxCamp::CAMPAIGN_TRANSIENT, QT_TRANSLATE_NOOP("QObject", "MEMORY MANAGER - TRANSIENT"), 227},
    {NxCamp::CAMPAIGN_TREND, QT_TRANSLATE_NOOP("QObject", "MEMORY MANAGER - TREND"), 231},
    {NxCamp::CAMPAIGN_SNAPSHOTS, QT_TRANSLATE_NOOP("QObject", "MEMORY MANAGER - SNAPSHOT"), 166},
};

} // namespace nx_dispconfmemorycampaign

// The base gets an empty title and icon 0 because both depend on the campaign kind, which
// buildCampaignUI asks of the context.
NxDispConfMemoryCampaign::NxDispConfMemoryCampaign(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                   NxDisplayId id)
    : NxDispConfMemory(manager, menu, id, STORAGE_SD, QString(), 0)
{
    setObjectName(QStringLiteral("NxDispConfMemoryCampaign"));
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // Queued, so the slot runs from the event loop once the emitter has returned, not inside
        // code that may hold the configuration lock.
        connect(conf->memoryCampaign(false), &NxConf::NxConfMemory::setSelectedSignal, this,
                &NxDispConfMemoryCampaign::computeSizeSelectedItemSlot, Qt::QueuedConnection);
    }
    NxCtx::NxContextConfiguration* context = configurationContext();
    if (context)
        connect(context, &NxCtx::NxContextConfiguration::transfertModeSelected, this,
                &NxDispConfMemoryCampaign::manageTransfertMode);
    buildCampaignUI();
    updateAppColors();
    updateDisplay(true);
    for (NxWidget::NxCheckboxLabel* box : qAsConst(checkboxes)) {
        connect(box, &NxWidget::NxCheckboxLabel::pressed, this, &NxDispConfMemoryCampaign::manageObjectPressed);
        connect(box, &NxWidget::NxCheckboxLabel::released, this, &NxDispConfMemoryCampaign::manageObjectReleased);
    }
    updateWarnings();
    // The signals report only later changes, so a delete or transfer mode already on when the page
    // opens is applied here. Without a context both calls get false.
    manageDeleteMode(context && context->deleteSelected());
    manageTransfertMode(context && context->getTransfertFlipFlop());
}

void NxDispConfMemoryCampaign::buildCampaignUI()
{
    NxCtx::NxContextConfiguration* context = configurationContext();
    const int kind = context ? int(context->recordTypeDisplayedInIntoModeSubMenu()) : 0;
    QString text;
    NxIconId icon = 0;
    // A kind that is not in the table leaves the text empty and the icon 0; CAMPAIGN_TREND gives
    // the TREND title with icon 231.
    for (auto const& entry : nx_dispconfmemorycampaign::KIND_TITLES)
        if (entry.kind == kind) {
            text = QObject::tr(entry.title);
            icon = entry.icon;
        }
    setTitle(text, icon);
    buildUI();
    // Stands in front until updateComponents shows the rows or the empty-list text. It has to
    // follow buildUI, as stackedLayout is null before that.
    setMessage(QObject::tr("In progress..."));
    if (QLabel* message = messageLabel())
        stackedLayout->setCurrentWidget(message);
}

// Sizes are cleared first, as they belong to the rows about to be replaced. Whether the list is
// empty is kept in a local, so the lock is already released when the message, page label and
// in-use marks are handled.
void NxDispConfMemoryCampaign::updateComponents()
{
    if (bargraph)
        bargraph->setFolderSize(0);
    hideSizeItems();
    bool empty = true;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfMemory* list = conf->memoryCampaign(false);
        empty = list->count() <= 0;
        if (!empty) {
            updateFocus(list);
            stackedLayout->setCurrentWidget(rowsFrame);
        }
    }
    if (empty) {
        setMessage(QObject::tr("No campaign to display"));
        if (QLabel* message = messageLabel())
            stackedLayout->setCurrentWidget(message);
    }
    updatePageLabel();
    // Last: the events processed for the marks may delete the page.
    NxCtx::NxContextConfiguration* context = configurationContext();
    // Slots run by the processed events can take the configuration lock, which is free by now. An
    // empty list has no row to mark.
    if (!empty && context)
        refreshInUseMarks(context->getTransferedFolder());
}

void NxDispConfMemoryCampaign::updateFocusedItemSlot()
{
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        updateFocus(conf->memoryCampaign(false));
    }
    updatePageLabel();
}

// The context counts pages from 0: currentPage 0 with lastPage 2 reads "1/3". A single page hides
// the label, and so does a missing context, which is why the pointer needs no test after the early
// return.
void NxDispConfMemoryCampaign::updatePageLabel()
{
    NxCtx::NxContextConfiguration* context = configurationContext();
    const int last = context ? context->lastPage() : 0;
    if (last < 1) {
        pageLabel->hide();
        return;
    }
    pageLabel->setText(QStringLiteral("%1/%2").arg(context->currentPage() + 1).arg(last + 1));
    pageLabel->show();
}

void NxDispConfMemoryCampaign::updateMenuButtons()
{
    NxMTab::NxMenu* keys = menu();
    if (!keys)
        return;
    NxCtx::NxContextConfiguration* context = configurationContext();
    uint8_t selected = 0;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        selected = conf->memoryCampaign(false)->getCountOfSelectedItems();
    }
    const uint8_t menuNumber = subMenu();
    const bool paged = context && context->lastPage() > 0;
    const bool copying = context && context->getCopyRunning();
    // Clearing first matters because some slots are set only under a condition: slot 4, for
    // instance, is left as cleared outside the USB campaign sub-menu.
    NxDispConfPageKit::clearSoftKeys(keys);
    NxDispConfPageKit::setSoftKey(keys, 0, paged ? 160 : 161, false, paged);
    NxDispConfPageKit::setSoftKey(keys, 1, paged ? 158 : 159, false, paged);
    if (menuNumber == nx_dispconfmemorycampaign::SUBMENU_USB_CAMPAIGNS)
        NxDispConfPageKit::setSoftKey(keys, 4, 250, true, false);
    // A running copy takes slot 5 in either sub-menu, ahead of the SD card icon.
    if (copying)
        NxDispConfPageKit::setSoftKey(keys, 5, 162, false);
    else if (menuNumber == nx_dispconfmemorycampaign::SUBMENU_SD_CAMPAIGNS)
        NxDispConfPageKit::setSoftKey(keys, 5, 131, true, false);
    // Needs a checked item and no running copy: 2 checked campaigns during a copy still give icon
    // 62.
    if (selected > 0 && !copying)
        NxDispConfPageKit::setSoftKey(keys, 6, 61, context && context->deleteSelected());
    else
        NxDispConfPageKit::setSoftKey(keys, 6, 62, false, false);
    // Slot 7 serves the copy from the card to the key, so it is filled only for the SD card list.
    if (menuNumber != nx_dispconfmemorycampaign::SUBMENU_SD_CAMPAIGNS)
        return;
    NxCtx::NxContextMgr* manager = contextMgr();
    NxCtx::NxContextDevice* device = manager ? manager->contextDevice() : nullptr;
    // The tests below go by priority: a missing key wins over a running copy, and a copy or the
    // transfer mode wins over the selection. With a key mounted and neither of those active, 3
    // checked items give icon 194 and none gives 195.
    const bool keyMounted = device && device->usbKeyMounted();
    // Without a key the press still reaches the context, which says so.
    if (!keyMounted)
        NxDispConfPageKit::setSoftKey(keys, 7, 195, false, true);
    else if (copying || (context && context->getTransfertFlipFlop()))
        NxDispConfPageKit::setSoftKey(keys, 7, 194, true, true);
    else if (selected > 0)
        NxDispConfPageKit::setSoftKey(keys, 7, 194, false, true);
    else
        NxDispConfPageKit::setSoftKey(keys, 7, 195, false, false);
}

int16_t NxDispConfMemoryCampaign::updateWarnings()
{
    return placeWarnings({{200, 7, 0},
                          {201, 7, 0},
                          {202, 7, 0},
                          {203, 7, 0},
                          {204, 6, 0},
                          {205, 6, 0},
                          {206, 6, 0},
                          {211, 7, 0},
                          {212, 7, 0},
                          {214, 7, 0},
                          {216, 7, 0}});
}

// The button is wired by the mode but shown only without a warning: mode on with a warning active
// passes on = true and show = false. A missing context counts as no warning.
void NxDispConfMemoryCampaign::manageTransfertMode(bool on)
{
    updateWarnings();
    NxCtx::NxContext* context = getContext();
    const bool warned = context && !context->getWarnings()->isEmpty();
    wireEnterButton(transferButton, on, on && !warned);
}

} // namespace NxDisp
} // namespace NxView

/*
 * Shows the profiles as three centred check boxes with the delete button below, and offers their
 * reset through soft key 6. It lays itself out without buildUI, so the bar graph, message stack
 * and page label made there are not available to code added here. The list in the shared
 * configuration is the source of the check marks: the rows are filled from it under its lock, and
 * a queued signal brings each later change of a mark.
 */
#include "View/Display/Configuration/nxdispconfmemoryinternal.h"

#include "Configuration/Sections/nxconfmemoryinternal.h"
#include "Configuration/Sections/nxconfprofile.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Widget/nxcheckboxlabel.h"
#include "View/Widget/nxresetbutton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace nx_dispconfmemoryinternal {
constexpr int PROFILE_ROWS = 3;
}

// The row is selected before the signal is connected, so that first selection reaches the boxes
// through updateComponents and not through setSelectedSlot. The boxes must exist by then, hence
// buildInternalUI comes first.
NxDispConfMemoryInternal::NxDispConfMemoryInternal(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                   NxDisplayId id)
    : NxDispConfMemory(manager, menu, id, STORAGE_EMMC, QObject::tr("MEMORY MANAGER - INTERNAL"), 116)
{
    setObjectName(QStringLiteral("NxDispConfMemoryInternal"));
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfMemoryInternal* list = conf->internalMemory(false);
        // Set before the selection below, which works on this same list.
        list->setCurrentUser(conf->profile(false)->currentProfile());
        // Always the first profile that may be reset, whatever was selected before.
        if (NxCtx::NxContextConfiguration* context = configurationContext())
            context->selectNextOrPreviousRow(list, 0, NxKeyboard::KEY_DOWN, -1);
        // Connected to setSelectedSlot where the campaign page uses computeSizeSelectedItemSlot: a
        // profile has no folder size to work out, only a mark to update.
        connect(list, &NxConf::NxConfMemory::setSelectedSignal, this, &NxDispConfMemoryInternal::setSelectedSlot,
                Qt::QueuedConnection);
    }
    buildInternalUI();
    updateComponents();
    updateFocusedItemSlot();
    updateAppColors();
    for (NxWidget::NxCheckboxLabel* box : qAsConst(checkboxes)) {
        connect(box, &NxWidget::NxCheckboxLabel::pressed, this, &NxDispConfMemoryInternal::manageObjectPressed);
        connect(box, &NxWidget::NxCheckboxLabel::released, this, &NxDispConfMemoryInternal::manageObjectReleased);
    }
    updateMenuButtons();
    updateWarnings();
}

// The boxes and inner layouts are created without a parent; they get one when the outer layout,
// installed on body(), takes them in, so nothing here is deleted by hand.
void NxDispConfMemoryInternal::buildInternalUI()
{
    QFont font = NxDispConfPageKit::rowFont();
    auto* rows = new QVBoxLayout();
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    // Three boxes of 50 with two gaps of 10 make a block 170 high, which the stretches keep in the
    // middle.
    for (int i = 0; i < nx_dispconfmemoryinternal::PROFILE_ROWS; ++i) {
        auto* box = new NxWidget::NxCheckboxLabel(QString(), true, 32, 32);
        box->setFont(font);
        box->setFixedSize(200, 50);
        rows->addWidget(box);
        checkboxes.append(box);
    }
    auto* centred = new QHBoxLayout();
    centred->addStretch(1);
    centred->addLayout(rows);
    centred->addStretch(1);

    // The bottom row is cut in eighths to line the button up with slot 6: a width of 800 gives 600
    // of space, a button of 100 and 100 after it. The width is read once, so a later resize does
    // not move the button.
    const int pageWidth = width();
    auto* bottom = new QHBoxLayout();
    bottom->setSpacing(0);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addSpacing(pageWidth * 3 / 4);
    NxWidget::NxResetButton* deleteKey = deleteButton();
    deleteKey->setFixedWidth(pageWidth / 8);
    bottom->addWidget(deleteKey);
    bottom->addSpacing(pageWidth / 8);

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addLayout(centred);
    layout->addStretch(1);
    layout->addLayout(bottom);
}

void NxDispConfMemoryInternal::updateComponents()
{
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    // The wrapper has to live until updateFocus returns, since the list is read under its lock.
    updateFocus(conf->internalMemory(false));
}

void NxDispConfMemoryInternal::updateFocusedItemSlot()
{
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    updateFocus(conf->internalMemory(false));
}

void NxDispConfMemoryInternal::setSelectedSlot(signed char rowIndex, bool checked)
{
    // Rows without a box are ignored: with three boxes, -1 and 3 both do nothing.
    if (rowIndex >= 0 && rowIndex < checkboxes.size())
        checkboxes.at(rowIndex)->setChecked(checked);
}

void NxDispConfMemoryInternal::updateMenuButtons()
{
    NxMTab::NxMenu* keys = menu();
    if (!keys)
        return;
    uint8_t selected = 0;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        selected = conf->internalMemory(false)->getCountOfSelectedItems();
    }
    NxCtx::NxContextConfiguration* context = configurationContext();
    NxDispConfPageKit::clearSoftKeys(keys);
    // Slots 3, 4 and 5 carry the title icons of the internal, USB key and SD card pages; this
    // page's own key is the one marked and not pressable.
    NxDispConfPageKit::setSoftKey(keys, 3, 116, true, false);
    NxDispConfPageKit::setSoftKey(keys, 4, 250, false);
    NxDispConfPageKit::setSoftKey(keys, 5, 131, false);
    // A profile reset does not wait for a copy to the key.
    if (selected > 0)
        NxDispConfPageKit::setSoftKey(keys, 6, 61, context && context->deleteSelected());
    else
        NxDispConfPageKit::setSoftKey(keys, 6, 62, false, false);
}

// Slots 4, 5 and 6 are also those of the USB key, SD card and delete keys set in
// updateMenuButtons.
int16_t NxDispConfMemoryInternal::updateWarnings()
{
    return placeWarnings({{204, 6, 0}, {207, 2, 0}, {209, 5, 0}, {210, 4, 0}});
}

} // namespace NxDisp
} // namespace NxView

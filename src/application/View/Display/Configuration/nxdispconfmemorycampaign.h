#pragma once

#include "View/Display/Configuration/nxdispconfmemory.h"

namespace NxView {
namespace NxDisp {

// The campaigns of one recording kind on the SD card or the USB key, six a page, with the page
// number, the delete mode and the copy from the card to the key.
class NxDispConfMemoryCampaign : public NxDispConfMemory {
    Q_OBJECT
public:
    NxDispConfMemoryCampaign(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;

protected slots:
    void updateFocusedItemSlot() override;
    void manageTransfertMode(bool on);

protected:
    void updateComponents() override;

private:
    void buildCampaignUI();
    void updatePageLabel();
};

} // namespace NxDisp
} // namespace NxView

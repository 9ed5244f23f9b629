#pragma once

#include "View/Display/Configuration/nxdispconfmemory.h"

namespace NxView {
namespace NxDisp {

// The six data folders of the SD card with the size of each checked one and the card's bar
// graph; folders in use (being copied, written or recording) are marked.
class NxDispConfMemorySdcard : public NxDispConfMemory {
    Q_OBJECT
public:
    NxDispConfMemorySdcard(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

public slots:
    int16_t updateWarnings() override;

protected slots:
    void updateFocusedItemSlot() override;

protected:
    void updateComponents() override;
};

} // namespace NxDisp
} // namespace NxView

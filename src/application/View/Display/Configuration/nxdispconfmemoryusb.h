#pragma once

#include "View/Display/Configuration/nxdispconfmemory.h"

namespace NxView {
namespace NxDisp {

// The six data folders of the USB key with the size of each checked one and the key's bar
// graph.
class NxDispConfMemoryUsb : public NxDispConfMemory {
    Q_OBJECT
public:
    NxDispConfMemoryUsb(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

public slots:
    int16_t updateWarnings() override;

protected slots:
    void updateFocusedItemSlot() override;

protected:
    void updateComponents() override;
};

} // namespace NxDisp
} // namespace NxView

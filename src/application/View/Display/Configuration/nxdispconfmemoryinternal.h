#pragma once

#include "View/Display/Configuration/nxdispconfmemory.h"

namespace NxView {
namespace NxDisp {

// The three user profiles of the internal memory, checked for a reset; no sizes, no bar graph.
class NxDispConfMemoryInternal : public NxDispConfMemory {
    Q_OBJECT
public:
    NxDispConfMemoryInternal(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;

protected slots:
    void updateFocusedItemSlot() override;
    void setSelectedSlot(signed char rowIndex, bool checked);

protected:
    void updateComponents() override;

private:
    void buildInternalUI();
};

} // namespace NxDisp
} // namespace NxView

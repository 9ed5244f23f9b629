#pragma once

#include "View/Display/nxdisplay.h"

namespace NxView {
namespace NxDisp {

// Stands in for the inrush screens on the model without the inrush function: one centred
// sentence, the main window's keys lead away.
class NxDispNotAllowed : public NxDisplay {
    Q_OBJECT
public:
    NxDispNotAllowed(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override { Q_UNUSED(container) }

protected:
    // Screens whose function this build does not offer yet show the same look.
    NxDispNotAllowed(NxCtx::NxContextMgr* manager, NxCtx::NxContext* context, NxMTab::NxMenu* menu, NxDisplayId id,
                     NxHead::NxHeader* header, QString const& objectName);

private:
    void buildUI();
};

} // namespace NxDisp
} // namespace NxView

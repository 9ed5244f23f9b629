#pragma once

#include "View/Display/Recording/nxdisprecordlist.h"

namespace NxView {
namespace NxDisp {

// Display 82: the transient campaigns on the card.
class NxDispTransientRecordList : public NxDispRecordList {
    Q_OBJECT
public:
    NxDispTransientRecordList(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
};

} // namespace NxDisp
} // namespace NxView

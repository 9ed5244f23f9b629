#pragma once

#include "View/Display/Recording/nxdisprecordlist.h"

namespace NxView {
namespace NxDisp {

// Display 55: the inrush campaigns on the card.
class NxDispInrushRecordList : public NxDispRecordList {
    Q_OBJECT
public:
    NxDispInrushRecordList(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
};

} // namespace NxDisp
} // namespace NxView

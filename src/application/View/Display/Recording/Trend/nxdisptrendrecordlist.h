#pragma once

#include "View/Display/Recording/nxdisprecordlist.h"

namespace NxView {
namespace NxDisp {

// Display 88: the trend campaigns on the card.
class NxDispTrendRecordList : public NxDispRecordList {
    Q_OBJECT
public:
    NxDispTrendRecordList(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
};

} // namespace NxDisp
} // namespace NxView

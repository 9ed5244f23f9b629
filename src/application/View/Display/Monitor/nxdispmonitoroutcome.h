#pragma once

#include "View/Display/nxdispstandardframe.h"

#include <cstdint>

namespace NxCtx {
class NxContextMonitorOutcome;
}

namespace NxView {
namespace NxDisp {

// Common frame of the monitoring outcome screens: the eleven divisions paged four at a time
// on soft keys 4 to 7 (the menu shift, kept by the context), the key of the shown division
// lit, and each division's verdict icon on the warning slot over its key.
class NxDispMonitorOutcome : public NxDispStandardFrame {
    Q_OBJECT
public:
    NxDispMonitorOutcome(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id, QString title,
                         NxIconId titleIcon, NxHead::NxHeader* header);

    NxCtx::NxContextMonitorOutcome* getContext() const;
    // Lights the soft key of a division when it is on the current page.
    void shiftHighlight(uchar division);

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
    void slotUpdateMenuDistribution(uint8_t shift);

protected:
    int16_t menuShift() const { return m_menuShift; }

private:
    int16_t m_menuShift = 0;
};

} // namespace NxDisp
} // namespace NxView

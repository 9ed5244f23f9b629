#pragma once

#include "View/Display/Configuration/nxdispconf.h"

#include <QString>

#include <cstdint>

namespace NxView {
namespace NxDisp {

// Display 41: the configuration lock. With no password set, the one entered is stored and the
// set-up locks; with one set, the same password unlocks it. The value only ever shows the mask.
// Wrong passwords raise warning 500, the lock-out after the third one warning 501.
class NxDispConfSystem : public NxDispConf {
    Q_OBJECT
public:
    NxDispConfSystem(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispConfSystem() override;

    void updateMenuButtons() override;
    void manageEditionMode(bool on = false, bool accept = false) override;
    int16_t updateWarnings() override;
    void updateFocus(uint8_t row = 0, uint8_t column = 0) override;

    // `lock` is what the settings announce (a verifier, or empty when unlocked).
    void passwordChangedSlot(QString const& lock);

private:
    void buildUI();
    void raiseWarning(short code);
};

} // namespace NxDisp
} // namespace NxView

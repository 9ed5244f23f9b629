#pragma once

#include "Configuration/Sections/nxconfwap.h"
#include "View/Display/Configuration/nxdispconfnetwork.h"

namespace NxView {
namespace NxDisp {

// Display 35, the instrument's own access point: channel and security changed with the
// arrows, the pass phrase typed or generated (key 8) on the keyboard, the name and address
// shown read-only. The pass phrase is shown in clear, on the page and in the keyboard: it is
// what a PC or phone needs to join, and the instrument in hand is where it is read.
class NxDispConfNetworkWap : public NxDispConfNetwork {
    Q_OBJECT
public:
    static constexpr uint8_t ROW_CHANNEL = 1;
    static constexpr uint8_t ROW_SECURITY = 3;
    static constexpr uint8_t ROW_PASSPHRASE = 4;

    NxDispConfNetworkWap(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
    void manageEditionMode(bool on = false, bool accept = false) override;
    void updateWapConfig(bool enabled, uint16_t channel, QString ssid, NxConf::NxWapSecurity security,
                         QString passphrase, QString address);

private:
    void buildUI();

    NxWidget::NxButton* m_ssidValue = nullptr;
    NxWidget::NxButton* m_addressValue = nullptr;
};

} // namespace NxDisp
} // namespace NxView

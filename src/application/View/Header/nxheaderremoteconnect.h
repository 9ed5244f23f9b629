#pragma once

#include "Context/Network/nxcontextnetworktcpip.h"
#include "Context/Network/nxcontextnetworkwifi.h"

#include <QLabel>

namespace NxView {
namespace NxHead {

// Network link (Ethernet, access point or Wi-Fi with its level), with the "WIFI" and "BT" LEDs.
class NxHeaderRemoteConnect : public QLabel {
    Q_OBJECT
public:
    NxHeaderRemoteConnect();
    void updateAppColors();
    void displayImage();

public slots:
    void enetConnectedSlot(bool connected);
    void wapConnectedSlot(bool connected);
    void wifiConnectedSlot(bool connected);
    void wifiEmissionLevelSlot(NxCtx::NxWifiEmissionLevel level);
    void wifiConnectionStateSlot(NxCtx::NxConnectionState state);
    void wapConnectionStateSlot(NxCtx::NxConnectionState state);

private:
    bool m_ethernet = false;
    bool m_wap = false;
    bool m_wifi = false;
    NxCtx::NxWifiEmissionLevel m_level = NxCtx::NxWifiEmissionLevel(0);
};

} // namespace NxHead
} // namespace NxView

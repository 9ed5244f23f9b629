/*
 * Shows the network link as one picture and reports connection progress on two LEDs. The connected
 * flags and the Wi-Fi level feed displayImage(); the connection state slots feed the LEDs and
 * store nothing. Picture and LEDs therefore change independently.
 */
#include "View/Header/nxheaderremoteconnect.h"

#include "Context/Device/nxcontextdevice.h"
#include "View/Header/nxheaderimage.h"

namespace NxView {
namespace NxHead {

namespace {

// Connecting and disconnecting both blink; a state not listed turns the LED off.
NxCtx::NxLedState remoteConnectLed(NxCtx::NxConnectionState state)
{
    switch (state) {
    case NxCtx::CONNECTION_CONNECTED:
        return NxCtx::LED_ON;
    case NxCtx::CONNECTION_CONNECTING:
    case NxCtx::CONNECTION_DISCONNECTING:
        return NxCtx::LED_BLINK_1HZ;
    default:
        return NxCtx::LED_OFF;
    }
}

} // namespace

NxHeaderRemoteConnect::NxHeaderRemoteConnect() : QLabel(nullptr)
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(18, 32);
    setAlignment(Qt::AlignCenter);
    displayImage();
    NxCtx::NxContextDevice::TellLedStatus(NxCtx::LED_WIFI, NxCtx::LED_OFF);
    NxCtx::NxContextDevice::TellLedStatus(NxCtx::LED_BT, NxCtx::LED_OFF);
}

void NxHeaderRemoteConnect::enetConnectedSlot(bool connected)
{
    m_ethernet = connected;
    displayImage();
}

void NxHeaderRemoteConnect::wapConnectedSlot(bool connected)
{
    m_wap = connected;
    displayImage();
}

void NxHeaderRemoteConnect::wifiConnectedSlot(bool connected)
{
    m_wifi = connected;
    displayImage();
}

void NxHeaderRemoteConnect::wifiEmissionLevelSlot(NxCtx::NxWifiEmissionLevel level)
{
    // Kept even while Wi-Fi is down, so the latest level shows as soon as the link is up.
    m_level = level;
    displayImage();
}

void NxHeaderRemoteConnect::wifiConnectionStateSlot(NxCtx::NxConnectionState state)
{
    NxCtx::NxContextDevice::TellLedStatus(NxCtx::LED_WIFI, remoteConnectLed(state));
}

void NxHeaderRemoteConnect::wapConnectionStateSlot(NxCtx::NxConnectionState state)
{
    // The access point state goes to the BT LED.
    NxCtx::NxContextDevice::TellLedStatus(NxCtx::LED_BT, remoteConnectLed(state));
}

void NxHeaderRemoteConnect::updateAppColors()
{
    displayImage();
}

void NxHeaderRemoteConnect::displayImage()
{
    // With several links up, Ethernet wins over the access point, and that over Wi-Fi. Levels 1 to
    // 4 give icons 279 to 282, so level 3 gives 281; another level gives 278.
    NxIconId icon = 77;
    if (m_ethernet)
        icon = 78;
    else if (m_wap)
        icon = 264;
    else if (m_wifi)
        icon = (m_level >= 1 && m_level <= 4) ? 278 + int(m_level) : 278;
    setPixmap(headerImage(icon));
    update();
}

} // namespace NxHead
} // namespace NxView

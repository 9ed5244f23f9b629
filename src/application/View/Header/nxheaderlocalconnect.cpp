/*
 * Shows one of two pictures for the USB link, starting as disconnected until usbConnectedSlot()
 * reports otherwise.
 */
#include "View/Header/nxheaderlocalconnect.h"

#include "View/Header/nxheaderimage.h"

namespace NxView {
namespace NxHead {

NxHeaderLocalConnect::NxHeaderLocalConnect() : QLabel(nullptr)
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(18, 32);
    setAlignment(Qt::AlignCenter);
    displayImage();
}

void NxHeaderLocalConnect::usbConnectedSlot(bool connected)
{
    m_connected = connected;
    displayImage();
}

void NxHeaderLocalConnect::updateAppColors()
{
    // Fetches the picture again, since the icon service follows the current theme.
    displayImage();
}

void NxHeaderLocalConnect::displayImage()
{
    setPixmap(headerImage(m_connected ? 252 : 251));
}

} // namespace NxHead
} // namespace NxView

/*
 * Shows whether a USB key is mounted, using two pictures fetched once at construction.
 */
#include "View/Header/nxheaderusbkey.h"

#include "View/Header/nxheaderimage.h"
#include "nxfaccess.h"

namespace NxView {
namespace NxHead {

// Asks the storage layer for the initial state, so a key inserted before this widget exists is
// shown without waiting for usbKeyMountSlot().
NxHeaderUsbKey::NxHeaderUsbKey()
    : QLabel(nullptr), m_mounted(NxFaccess().isDeviceInserted(STORAGE_USB)), m_absent(headerImage(253)),
      m_present(headerImage(254))
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(18, 32);
    setAlignment(Qt::AlignCenter);
    displayImage();
}

void NxHeaderUsbKey::usbKeyMountSlot(bool mounted)
{
    m_mounted = mounted;
    displayImage();
}

void NxHeaderUsbKey::updateAppColors()
{
    displayImage();
}

void NxHeaderUsbKey::displayImage()
{
    setPixmap(m_mounted ? m_present : m_absent);
    update();
}

} // namespace NxHead
} // namespace NxView

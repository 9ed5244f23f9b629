#include "View/Header/nxheaderbattery.h"

#include "View/Header/nxheaderimage.h"

namespace NxView {
namespace NxHead {

namespace {

struct NxBatteryImages {
    NxIconId first;
    NxIconId second;
};

// By level 0 to 6: steady images, then the flashing pairs.
constexpr NxBatteryImages tc_c_batterySteadyImages[7] = {{0, 0},   {28, 28}, {23, 23}, {24, 24},
                                                         {25, 25}, {26, 26}, {27, 27}};
constexpr NxBatteryImages tc_c_batteryFlashImages[7] = {{21, 28}, {21, 22}, {22, 23}, {23, 24},
                                                        {24, 25}, {25, 26}, {21, 27}};

} // namespace

NxHeaderBattery::NxHeaderBattery() : QLabel(nullptr), m_first(headerImage(0)), m_second(headerImage(0))
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(32, 32);
    setAlignment(Qt::AlignCenter);
}

void NxHeaderBattery::setBatteryFlash(bool flash)
{
    m_flash = flash;
    loadPixmaps();
}

void NxHeaderBattery::setBatteryLevel(NxConf::NxBatteryLevel const& level)
{
    m_level = level;
    loadPixmaps();
}

void NxHeaderBattery::updateBlinkingImage()
{
    displayImage();
    m_blinkPhase = !m_blinkPhase;
}

void NxHeaderBattery::updateAppColors()
{
    displayImage();
}

void NxHeaderBattery::displayImage()
{
    setUpdatesEnabled(false);
    setPixmap(m_blinkPhase ? m_first : m_second);
    setUpdatesEnabled(true);
}

void NxHeaderBattery::loadPixmaps()
{
    const int level = int(m_level);
    if (level < 0 || level > 6)
        return;
    const NxBatteryImages& images = m_flash ? tc_c_batteryFlashImages[level] : tc_c_batterySteadyImages[level];
    m_first = headerImage(images.first);
    m_second = headerImage(images.second);
}

} // namespace NxHead
} // namespace NxView

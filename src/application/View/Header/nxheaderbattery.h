#pragma once

#include "Configuration/Sections/nxconfalimentation.h"

#include <QLabel>
#include <QPixmap>

namespace NxView {
namespace NxHead {

// Battery level; two images alternate on the blink ticks while it charges or runs empty.
class NxHeaderBattery : public QLabel {
    Q_OBJECT
public:
    NxHeaderBattery();

    void updateBlinkingImage();
    void updateAppColors();
    void displayImage();

public slots:
    void setBatteryFlash(bool flash);
    void setBatteryLevel(NxConf::NxBatteryLevel const& level);

private:
    // New images show at the next tick.
    void loadPixmaps();

    bool m_flash = false;
    NxConf::NxBatteryLevel m_level = NxConf::BATTERY_LEVEL_0;
    bool m_blinkPhase = false;
    QPixmap m_first;
    QPixmap m_second;
};

} // namespace NxHead
} // namespace NxView

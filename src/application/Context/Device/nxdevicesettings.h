#pragma once

#include "Common/nxinstalled.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <utility>

namespace NxCtx {

// Where the device context puts what the board manager tells it into the settings:
// the power-supply state (battery bars and blinking), the update package source
// (1 none, 2 SD card, 3 USB key) and the display's backlight level, and where it reads
// the stored backlight mode and level at construction. The application points them at
// the configuration sections; a hook left empty is skipped.
struct NxDeviceSettings {
    std::function<void(uint8_t level, bool blinking)> batteryDisplay;
    std::function<void(int source)> updateSource;
    // The settings' answer: 0 stored, 2 refused (a level above 12).
    std::function<int(uint8_t level)> brightnessLevel;
    // False when there is no stored setting to send.
    std::function<bool(bool& automatic, uint8_t& level)> backlightSetting;
    // Makes every later change of the stored backlight mode or level call apply, for as
    // long as receiver lives (in receiver's thread).
    std::function<void(QObject* receiver, std::function<void(bool automatic, uint8_t level)> apply)>
        followBacklightSetting;

    static void install(NxDeviceSettings value) { Nx::NxInstalled<NxDeviceSettings>::install(std::move(value)); }
    static NxDeviceSettings installed() { return Nx::NxInstalled<NxDeviceSettings>::installed(); }
};

} // namespace NxCtx

#pragma once

namespace NxCtx {

// Day or night colours and icons for every screen. The display layer lies above the contexts:
// it provides the switch in the locator, and the configuration context turns it when the
// night-mode setting changes.
class NxNightModeSwitch {
public:
    virtual ~NxNightModeSwitch() = default;
    virtual void applyNightMode(bool on) = 0;
};

} // namespace NxCtx

#pragma once

#include "Context/Configuration/nxnightmodeswitch.h"

namespace NxView {

// Replaces the colour and icon services of the locator by their day or night set.
class NxUiTheme : public NxCtx::NxNightModeSwitch {
public:
    void applyNightMode(bool on) override;
};

} // namespace NxView

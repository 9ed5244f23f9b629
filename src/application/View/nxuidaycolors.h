#pragma once

#include "nxuicolors.h"

namespace NxView {

class NxUiDayColors : public NxUiColors {
public:
    QColor background() const override { return QColor(0xF2, 0xF2, 0xF2); }
    QColor text() const override { return QColor(0x20, 0x20, 0x20); }
};

} // namespace NxView

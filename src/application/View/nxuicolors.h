#pragma once

#include <QColor>

namespace NxView {

// Colour service of the interface; the day and night themes implement it.
class NxUiColors {
public:
    virtual ~NxUiColors() = default;
    virtual QColor background() const = 0;
    virtual QColor text() const = 0;
};

} // namespace NxView

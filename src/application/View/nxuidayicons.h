#pragma once

#include "nxuiicons.h"

namespace NxView {

class NxUiDayIcons : public NxUiIcons {
public:
    QString icon(int iconId, int background) const override
    {
        return QStringLiteral(":/NxApp/images/day/%1_%2").arg(iconId).arg(background);
    }
};

} // namespace NxView

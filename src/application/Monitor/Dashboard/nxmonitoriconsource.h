#pragma once

#include <QString>
#include <functional>

namespace NxMonit {

// The icon service belongs to the screens, above the monitoring model: the screens' start-up
// installs how an icon id and a background kind become a resource path. Until then a division
// has no icon path.
using NxMonitorIconResolver = std::function<QString(int iconId, int background)>;

void setMonitorIconResolver(NxMonitorIconResolver resolver);
QString monitorIconPath(int iconId, int background);

} // namespace NxMonit

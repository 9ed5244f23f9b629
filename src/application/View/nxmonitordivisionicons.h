#pragma once

namespace NxView {

// Lets the monitoring dashboard's divisions name their icons through the icon service
// installed at the time of each read (a theme switch replaces it).
void installMonitorDivisionIcons();

} // namespace NxView

#include "Monitor/Dashboard/nxmonitordivisiontype.h"

namespace NxMonit {

void registerMonitorDivisionMetaTypes()
{
    qRegisterMetaType<NxMonitorDivisionType>("NxMonit::NxMonitorDivisionType");
    qRegisterMetaType<NxMonitorDivisionStatus::Status>("NxMonit::NxMonitorDivisionStatus::Status");
}

} // namespace NxMonit

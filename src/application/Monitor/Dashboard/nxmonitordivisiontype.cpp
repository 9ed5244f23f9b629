#include "Monitor/Dashboard/nxmonitordivisiontype.h"

#include <QString>
#include <cstdint>

namespace NxMonit {

void registerMonitorDivisionMetaTypes()
{
    static bool const registered = [] {
        qRegisterMetaType<NxMonitorDivisionType>("NxMonit::NxMonitorDivisionType");
        // Views and delegates read the type as a number or its text.
        QMetaType::registerConverter<NxMonitorDivisionType, int>([](NxMonitorDivisionType t) { return int(t); });
        QMetaType::registerConverter<NxMonitorDivisionType, QString>(
            [](NxMonitorDivisionType t) { return QString::number(int(t)); });
        return true;
    }();
    (void)registered;
    qRegisterMetaType<NxMonitorDivisionStatus::Status>("NxMonit::NxMonitorDivisionStatus::Status");
    // The issue-count signal's argument, for spies and queued connections.
    qRegisterMetaType<uint32_t>("uint32_t");
}

} // namespace NxMonit

/*
 * Builds dashboard lines and wraps them in a QVariant; both constructors written out here make
 * sure the type is registered with Qt's meta-type system.
 */
#include "Monitor/Dashboard/nxmonitordashboardvalue.h"

namespace NxMonit {

namespace {
int dashboardValueMetaTypeId()
{
    // The function-local static registers on first use; later calls just return the stored id.
    static int const id = qRegisterMetaType<NxMonitorDashboardValue>("NxMonit::NxMonitorDashboardValue");
    return id;
}
} // namespace

NxMonitorDashboardValue::NxMonitorDashboardValue() : m_title(DSI_NONE), m_valueOption(DSI_NONE)
{
    dashboardValueMetaTypeId();
}

NxMonitorDashboardValue::NxMonitorDashboardValue(int title, QVariant const& value, QVariant const& titleOption,
                                                 int valueOption)
    : m_title(title), m_titleOption(titleOption), m_value(value), m_valueOption(valueOption)
{
    dashboardValueMetaTypeId();
}

QVariant NxMonitorDashboardValue::toVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace NxMonit

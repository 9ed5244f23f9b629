#include "nxconfalarmquickstart.h"

namespace NxConf {

NxConfAlarmQuickstart::NxConfAlarmQuickstart(QObject* parent) : QObject(parent) {}

NxConfAlarmQuickstart::~NxConfAlarmQuickstart() = default;

NxConfAlarmQuickstart& NxConfAlarmQuickstart::operator=(NxConfAlarmQuickstart const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf

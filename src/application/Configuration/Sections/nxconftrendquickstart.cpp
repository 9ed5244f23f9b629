#include "nxconftrendquickstart.h"

namespace NxConf {

NxConfTrendQuickstart::NxConfTrendQuickstart(QObject* parent) : QObject(parent) {}

NxConfTrendQuickstart::~NxConfTrendQuickstart() = default;

NxConfTrendQuickstart& NxConfTrendQuickstart::operator=(NxConfTrendQuickstart const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf

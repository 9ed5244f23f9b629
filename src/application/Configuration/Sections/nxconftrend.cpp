#include "nxconftrend.h"

namespace NxConf {

NxConfTrend::NxConfTrend(QObject* parent) : QObject(parent) {}

NxConfTrend::~NxConfTrend() = default;

NxConfTrend& NxConfTrend::operator=(NxConfTrend const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf

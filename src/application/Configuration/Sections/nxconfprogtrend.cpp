#include "nxconfprogtrend.h"

namespace NxConf {

NxConfProgTrend::NxConfProgTrend(QObject* parent) : NxConfProgRec(parent) {}

NxConfProgTrend::~NxConfProgTrend() = default;

NxConfProgTrend& NxConfProgTrend::operator=(NxConfProgTrend const& other)
{
    NxConfProgRec::operator=(other);
    return *this;
}

} // namespace NxConf

#include "nxconfprogtransient.h"

namespace NxConf {

NxConfProgTransient::NxConfProgTransient(QObject* parent) : NxConfProgRec(parent) {}

NxConfProgTransient::~NxConfProgTransient() = default;

NxConfProgTransient& NxConfProgTransient::operator=(NxConfProgTransient const& other)
{
    NxConfProgRec::operator=(other);
    return *this;
}

} // namespace NxConf

#include "nxconfenergy.h"

namespace NxConf {

NxConfEnergy::NxConfEnergy(QObject* parent) : QObject(parent) {}

NxConfEnergy::~NxConfEnergy() = default;

NxConfEnergy& NxConfEnergy::operator=(NxConfEnergy const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf

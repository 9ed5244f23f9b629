#include "nxconfmemory.h"

namespace NxConf {

NxConfMemory::NxConfMemory(QObject* parent) : QObject(parent) {}

NxConfMemory::~NxConfMemory() = default;

NxConfMemory& NxConfMemory::operator=(NxConfMemory const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf

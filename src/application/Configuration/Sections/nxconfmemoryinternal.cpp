#include "nxconfmemoryinternal.h"

namespace NxConf {

NxConfMemoryInternal::NxConfMemoryInternal(QObject* parent) : QObject(parent) {}

NxConfMemoryInternal::~NxConfMemoryInternal() = default;

NxConfMemoryInternal& NxConfMemoryInternal::operator=(NxConfMemoryInternal const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf

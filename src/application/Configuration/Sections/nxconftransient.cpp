#include "nxconftransient.h"

namespace NxConf {

NxConfTransient::NxConfTransient(QObject* parent) : QObject(parent) {}

NxConfTransient::~NxConfTransient() = default;

NxConfTransient& NxConfTransient::operator=(NxConfTransient const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf

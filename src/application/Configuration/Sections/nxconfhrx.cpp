#include "nxconfhrx.h"

namespace NxConf {

NxConfHrx::NxConfHrx(QObject* parent) : QObject(parent) {}

NxConfHrx::~NxConfHrx() = default;

NxConfHrx& NxConfHrx::operator=(NxConfHrx const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf

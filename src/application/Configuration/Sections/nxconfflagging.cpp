#include "nxconfflagging.h"

namespace NxConf {

NxConfFlagging::NxConfFlagging(QObject* parent) : QObject(parent) {}

NxConfFlagging::~NxConfFlagging() = default;

NxConfFlagging& NxConfFlagging::operator=(NxConfFlagging const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf

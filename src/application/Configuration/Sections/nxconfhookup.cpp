#include "nxconfhookup.h"

namespace NxConf {

NxConfHookUp::NxConfHookUp(QObject* parent) : QObject(parent) {}

NxConfHookUp::~NxConfHookUp() = default;

NxConfHookUp& NxConfHookUp::operator=(NxConfHookUp const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf

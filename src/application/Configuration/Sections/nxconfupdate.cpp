#include "nxconfupdate.h"

namespace NxConf {

NxConfUpdate::NxConfUpdate(QObject* parent) : QObject(parent) {}

NxConfUpdate::~NxConfUpdate() = default;

NxConfUpdate& NxConfUpdate::operator=(NxConfUpdate const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf

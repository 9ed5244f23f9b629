#include "nxconfcolors.h"

namespace NxConf {

NxConfColors::NxConfColors(QObject* parent) : QObject(parent) {}

NxConfColors::~NxConfColors() = default;

NxConfColors& NxConfColors::operator=(NxConfColors const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf

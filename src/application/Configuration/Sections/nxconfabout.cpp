#include "nxconfabout.h"

namespace NxConf {

NxConfAbout::NxConfAbout(QObject* parent) : QObject(parent) {}

NxConfAbout::~NxConfAbout() = default;

NxConfAbout& NxConfAbout::operator=(NxConfAbout const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf

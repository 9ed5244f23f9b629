#include "nxconflcd.h"

namespace NxConf {

NxConfLcd::NxConfLcd(QObject* parent) : QObject(parent) {}

NxConfLcd::~NxConfLcd() = default;

NxConfLcd& NxConfLcd::operator=(NxConfLcd const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf

#include "nxconfsensorsratios.h"

namespace NxConf {

NxConfSensorsRatios::NxConfSensorsRatios(QObject* parent) : QObject(parent) {}

NxConfSensorsRatios::~NxConfSensorsRatios() = default;

NxConfSensorsRatios& NxConfSensorsRatios::operator=(NxConfSensorsRatios const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf

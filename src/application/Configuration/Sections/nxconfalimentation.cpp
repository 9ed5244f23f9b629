/*
 * Stores the battery level and flash state and passes each on by signal. Assignment uses the same
 * setters, so copying also notifies followers.
 */
#include "Configuration/Sections/nxconfalimentation.h"

#include "Configuration/nxsection.h"

namespace NxConf {

NxConfAlimentation::NxConfAlimentation(QObject* parent) : QObject(parent) {}

NxConfAlimentation::~NxConfAlimentation() = default;

NxConfAlimentation& NxConfAlimentation::operator=(NxConfAlimentation const& other)
{
    setBatteryLevel(other.m_batteryLevel);
    setFlash(other.m_flash);
    return *this;
}

void NxConfAlimentation::setBatteryLevel(NxBatteryLevel level)
{
    // The last argument asks for the signal even when the level is unchanged.
    NxSection::store(
        m_batteryLevel, level, [this](NxBatteryLevel v) { emit newBatteryLevel(v); }, true);
}

void NxConfAlimentation::setFlash(bool flash)
{
    NxSection::store(
        m_flash, flash, [this](bool v) { emit newBatteryFlashState(v); }, true);
}

} // namespace NxConf

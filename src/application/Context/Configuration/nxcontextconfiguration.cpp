#include "nxcontextconfiguration.h"

namespace NxCtx {

NxContextConfiguration::NxContextConfiguration(NxContextMgr* manager) : NxContext(manager) {}

NxContextConfiguration::~NxContextConfiguration() = default;

void NxContextConfiguration::init()
{
    m_subMode = defaultSubMode;
}

// Every row of the alarm table is selectable until its pages say otherwise.
uint8_t NxContextConfiguration::nextSelectedObjRowAlarm(uint8_t column, uint8_t row, uint8_t count) const
{
    Q_UNUSED(column)
    return row < count ? row : 0;
}

void NxContextConfiguration::updateSensors(NxAcquisition::TSensorsInfos const* infos)
{
    if (infos == nullptr)
        return;
    for (std::size_t i = 0; i < m_sensors.size(); ++i)
        m_sensors[i] = infos[i];
    ++m_sensorUpdates;
    emit sensorsUpdated();
}

} // namespace NxCtx

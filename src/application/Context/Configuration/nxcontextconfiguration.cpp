#include "Context/Configuration/nxcontextconfiguration.h"

#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxnightmodeswitch.h"
#include "Context/Configuration/nxpopupvalue.h"

#include <memory>

namespace NxCtx {

NxContextConfiguration::NxContextConfiguration(NxContextMgr* manager) : NxContext(manager)
{
    m_popUpValue = new NxPopUpValue();
    if (Nx::NxLocatorMt<NxConf::NxConfiguration>::isProvided()) {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // Direct: both services are replaced before the queued restyle of newAppColors runs.
        connect(conf->colors(false), &NxConf::NxConfColors::newNightModeActivated, this,
                &NxContextConfiguration::updateNightModeActivated, Qt::DirectConnection);
    }
}

void NxContextConfiguration::updateNightModeActivated(bool on)
{
    if (Nx::NxLocator<NxNightModeSwitch>::isProvided())
        Nx::NxLocator<NxNightModeSwitch>::get().applyNightMode(on);
}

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

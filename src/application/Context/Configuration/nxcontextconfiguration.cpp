#include "nxcontextconfiguration.h"

#include "nxconfiguration.h"
#include "nxpopupvalue.h"
#include "nxuidaycolors.h"
#include "nxuidayicons.h"
#include "nxuinightcolors.h"
#include "nxuinighticons.h"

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
    if (on) {
        Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiNightColors>());
        Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiNightIcons>());
    } else {
        Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiDayColors>());
        Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiDayIcons>());
    }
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

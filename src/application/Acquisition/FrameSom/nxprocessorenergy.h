#pragma once

#include "Acquisition/FrameSom/nxcalcenergy.h"
#include "Acquisition/FrameSom/nxframeenergy.h"
#include "Acquisition/FrameSom/nxframesom.h"
#include "Acquisition/nxprocessorsinkbase.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "Common/nxcountingrequest.h"
#include "Configuration/Sections/nxconfenergy.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

#include <QString>

#include <array>

namespace NxAcquisition {

// The energy meter: turns every power frame into energies and, while counting is started,
// adds them to the energy counters and prices them by the tariff in force at the frame's
// time. Runs in the measurement thread; tariffs are read at construction and on every
// reset-to-start, never while counting.
class NxProcessorEnergy : public NxProcessorSrcBase, public NxProcessorSinkBase {
public:
    // Takes the configuration lock: do not build one while holding the configuration wrapper.
    explicit NxProcessorEnergy(NxProcessorSrcBase* source);
    ~NxProcessorEnergy() override;

    bool process(NxFrame& frame) override;
    void setRequest(NxCtx::NxCountingRequest const& request);

    void setHeader(NxFrameRaw::NxFrameHeaderFull const* header);
    void setHeaderCumulateFlag(NxFrameRaw::NxFrameHeaderFull const* header);
    void resetFlag();

private:
    void readTariffs();
    void clearCounters();

    NxFrameEnergy m_record;
    NxEnergyTotals m_energyTotals;
    NxEnergyTotals m_moneyTotals;
    NxFrameSom m_som;
    uint32_t m_state = NxCtx::NxCountingRequest::RESET;
    uint32_t m_previousState = NxCtx::NxCountingRequest::PAUSE;
    NxEnergySom m_frameEnergy;
    bool m_pendingClear = false;
    float m_framePeriod = 0.2f;
    float m_baseTariff = 0.0f;
    std::array<NxConf::NxBillingTimeWindow, NxConf::NxConfEnergy::WINDOW_COUNT> m_windows{};
    QString m_zoneLabel;
    bool m_daylightSaving = false;
    // Built once per tariff reload rather than per frame.
    NxTools::NxDateTimeZone m_zone;
};

} // namespace NxAcquisition

#pragma once

#include "Acquisition/EnergyPower/nxprocessordisplayenergypower.h"
#include "FrameRaw/nxframe.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw2.h"
#include "FrameRaw/nxframeraw3.h"
#include "FrameRaw/nxframeraw4.h"
#include "tools/Lias/nxlias.h"

#include <optional>

namespace NxContainer {
class NxContPower;
}

namespace NxAcquisition {

// The power and motor screens: powers per phase and in total, the voltage-current phase
// shifts and the motor estimates. Pairs Frame1a with Frame2 in real-time mode 1 and Frame3
// with Frame4 in mode 2, holding at most one frame of each type until its partner comes.
class NxProcessorPower : public NxProcessorDisplayEnergyPower {
    Q_OBJECT
public:
    // Also copies the motor name plate under the configuration lock.
    NxProcessorPower(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer);
    ~NxProcessorPower() override;

    bool process(NxFrame& frame) override;

    // The motor settings own the name plate and the GUI thread changes it: a copy is taken,
    // under the configuration lock (never call with that lock held). Null: no motor.
    void setNamePlateInfo(NxTools::NxLias::NxNamePlateInfo* info);

    void setMeasurePower(NxFrameRaw::NxEnergy const& energy, NxContainer::NxContPower* container);
    void SetMeasureContainer200ms(NxFrameRaw::NxFrameRaw1a const& frame1a, NxFrameRaw::NxFrameRaw2 const& frame2,
                                  NxContainer::NxContPower* container);
    void SetMeasureContainer3s(NxFrameRaw::NxFrameRaw3 const& frame3, NxFrameRaw::NxFrameRaw4 const& frame4,
                               NxContainer::NxContPower* container);

private:
    void setMotor(float totalPower, NxContainer::NxContPower* container);

    NxFrame m_frame1a = o_g_frameNull;
    NxFrame m_frame2 = o_g_frameNull;
    NxFrame m_frame3 = o_g_frameNull;
    NxFrame m_frame4 = o_g_frameNull;
    NxTools::NxLias::NxAppLias m_lias;
    std::optional<NxTools::NxLias::NxNamePlateInfo> m_namePlate;
};

} // namespace NxAcquisition

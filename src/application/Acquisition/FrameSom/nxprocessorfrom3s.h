/*
 * Declares the stage that accumulates 3 s spectra into one record member. The init step overwrites
 * the held spectra and the max step raises them, so an init must come first.
 */
#pragma once

#include "Acquisition/FrameSom/nxframesom.h"
#include "Acquisition/FrameSom/nxframevaluesfrom3seconds.h"
#include "Acquisition/FrameSom/nxprocessorfromcycle.h"

namespace NxFrameRaw {
struct NxFrameRaw4;
}

namespace NxAcquisition {

// Held maxima of the two 3 s voltage spectra, re-emitted with every "Frame4".
class NxProcessorFrom3S : public NxProcessorFromCycle {
public:
    explicit NxProcessorFrom3S(NxProcessorSrcBase* source);
    ~NxProcessorFrom3S() override;

    bool process(NxFrame& frame) override;

    void initframe3s(NxFrameRaw::NxFrameRaw4 const& frame) { setInitP2PP2N(frame); }
    void minMaxframe3s(NxFrameRaw::NxFrameRaw4 const& frame) { setMaxP2PP2N(frame); }
    void setInitP2PP2N(NxFrameRaw::NxFrameRaw4 const& frame);
    void setMaxP2PP2N(NxFrameRaw::NxFrameRaw4 const& frame);
    void setUtc(NxFrameRaw::NxFrameRaw4 const& frame);
    void setHeader(NxFrameRaw::NxFrameRaw4 const& frame);

private:
    // m_som is built with the address of this member and with nofreeSom, so the record must be
    // declared before it.
    NxFrameValuesFrom3Seconds m_record;
    NxFrameSom m_som;
};

} // namespace NxAcquisition
